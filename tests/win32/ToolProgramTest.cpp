// qeltool.exe as an operator runs it under Windows: the shared tables of bad inputs for
// check and convert (the native build must give the same results), preview and plan; and
// the pages of a preview against the frames the DLL presents for the same text.
#include <gtest/gtest.h>
#include <windows.h>

#include <cstdio>
#include <string>

#include "engine/TextFileCheck.h"
#include "include/qeltext.h"
#include "plugin/ParamTable.h"
#include "tests/shared/ToolCases.h"
#include "tests/win32/ChildProcess.h"
#include "tests/win32/DibSurface.h"
#include "tests/win32/HostHarness.h"
#include "tools/PageRun.h"

namespace qeltest {
namespace {

// Runs the built programs as child processes and judges them by exit code, printed text and the
// files they leave. Tests write their inputs to a scratch folder and pass a command line through
// runTool or runCaptured, which hand back the exit code and the output with its CRs removed. The
// code keeps its -1 when the output file cannot be created, so no expected exit code matches. Two
// tests work differently: one starts the host itself to watch its window title while it runs, and
// one compares pages computed in this process with pixels read back from a window.
struct Ran {
    int code = -1;
    std::string output;  // stdout and stderr
};

// Binary mode keeps CR LF pairs as they are, which the byte-for-byte comparisons need. A file that
// cannot be opened reads as empty, so use exists() where a missing file must be told from an empty
// one.
std::string readAll(const std::string& path) {
    std::string bytes;
    FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) return bytes;
    char buffer[4096];
    size_t n;
    while ((n = std::fread(buffer, 1, sizeof buffer, f)) > 0) bytes.append(buffer, n);
    std::fclose(f);
    return bytes;
}

// True for folders as well as files.
bool exists(const std::string& path) {
    return GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES;
}

// Runs a program of the build folder with its output into a file of the scratch folder.
Ran runCaptured(const ScratchDir& dir, const std::string& commandLineIn, DWORD timeoutMs = 60000) {
    Ran r;
    // A file of its own for every run: a process that Wine starts on the side may inherit
    // and keep the handle of an earlier one.
    static int serial = 0;
    const std::string log = dir.path("tool-output-" + std::to_string(++serial) + ".txt");
    // The handle must be inheritable for the child to write to it. FILE_SHARE_READ below lets
    // readAll open the log even while another process still holds the handle.
    SECURITY_ATTRIBUTES inherit{sizeof inherit, nullptr, TRUE};
    HANDLE out = CreateFileA(log.c_str(), GENERIC_WRITE, FILE_SHARE_READ, &inherit, CREATE_ALWAYS,
                             FILE_ATTRIBUTE_NORMAL, nullptr);
    if (out == INVALID_HANDLE_VALUE) return r;
    r.code = runToEnd(commandLineIn, timeoutMs, out);
    CloseHandle(out);
    // Standard output is in text mode: line ends are CR LF.
    for (char c : readAll(log))
        if (c != '\r') r.output += c;
    return r;
}

// The arguments go into the command line as they stand, so callers quote paths themselves.
Ran runTool(const ScratchDir& dir, const std::string& arguments) {
    return runCaptured(dir, "qeltool.exe " + arguments);
}

// Builds the expected companion: "QTIM", then the 16-bit check value of the first length bytes,
// high byte first. A value of 0x12AB gives the six bytes "QTIM" 0x12 0xAB. The minimum stops the
// check at the end of a shorter text; the count is narrowed to int16_t, so it must not exceed
// 32767.
std::string companionFor(const std::string& text, int length) {
    const size_t n = std::min(text.size(), static_cast<size_t>(length));
    const uint16_t crc = qel::BlockCheck(reinterpret_cast<const uint8_t*>(text.data()),
                                         static_cast<int16_t>(n), 1);
    return std::string("QTIM") + static_cast<char>(crc >> 8) + static_cast<char>(crc & 0xFF);
}

TEST(ToolProgram, CheckReportsEachBadInputWithItsExitCode) {
    for (const CheckCase& c : checkCases()) {
        SCOPED_TRACE(c.name);
        // A new folder for each case, so that no companion of an earlier case is found where this
        // one wants it missing.
        ScratchDir dir;
        const std::string file = dir.write("t.txt", c.text);
        switch (c.companion) {
            case Companion::Made: dir.write("t.txt.Tim", companionFor(c.text, c.madeFor)); break;
            case Companion::Missing: break;
            case Companion::TooShort: dir.write("t.txt.Tim", "QTI"); break;
            // The extra "x" changes the check value only if madeFor reaches past the text: for 10
            // bytes and madeFor 1000 it covers 11 bytes, but with madeFor 5 the "x" is cut off and
            // the companion matches. Stale cases need a madeFor larger than the text.
            case Companion::Stale: dir.write("t.txt.Tim", companionFor(c.text + "x", c.madeFor)); break;
        }
        const Ran r = runTool(dir, "check \"" + file + "\" " + c.args);
        EXPECT_EQ(c.exitCode, r.code) << r.output;
        if (*c.expect) {
            EXPECT_NE(std::string::npos, r.output.find(c.expect)) << r.output;
        }
        // An empty mustNot has to be skipped: searching for an empty string succeeds at position
        // 0, so the expectation would fail every time.
        if (*c.mustNot) {
            EXPECT_EQ(std::string::npos, r.output.find(c.mustNot)) << r.output;
        }
    }
}

TEST(ToolProgram, ConvertGivesTheBytesOfTheNativeBuild) {
    for (const ConvertCase& c : convertCases()) {
        SCOPED_TRACE(c.name);
        ScratchDir dir;
        const std::string in = dir.write("in.txt", c.input);
        const Ran r = runTool(dir, "convert \"" + in + "\" \"" + dir.path("out.txt") + "\" " + c.args);
        EXPECT_EQ(c.exitCode, r.code) << r.output;
        if (*c.expect) {
            EXPECT_NE(std::string::npos, r.output.find(c.expect)) << r.output;
        }
        if (c.exitCode == 0) {
            EXPECT_EQ(c.output, readAll(dir.path("out.txt")));
            // The converter writes the companion too, over the first 1000 bytes of the converted
            // output, not of the input.
            EXPECT_EQ(companionFor(c.output, 1000), readAll(dir.path("out.txt.Tim")));
        } else {
            EXPECT_FALSE(exists(dir.path("out.txt"))) << "nothing is written";
        }
    }
}

TEST(ToolProgram, MaketimUnderBothNames) {
    ScratchDir dir;
    // Longer than the count of 10 passed below, so a program that ignored the count would give a
    // different check value.
    const std::string text = "Hello, world, a little longer than ten bytes\r\n";
    const std::string file = dir.write("t.txt", text);
    for (const char* program : {"qeltool.exe maketim", "qel-maketim.exe"}) {
        SCOPED_TRACE(program);
        const Ran r = runCaptured(dir, std::string(program) + " \"" + file + "\" 10");
        EXPECT_EQ(0, r.code) << r.output;
        EXPECT_EQ(companionFor(text, 10), readAll(file + ".Tim"));
        // A count that is not a number is wrong usage, exit code 2.
        EXPECT_EQ(2, runCaptured(dir, std::string(program) + " \"" + file + "\" ten").code);
    }
}

// The numbering makes every line different, so that pages cut from the text differ as well.
std::string pageText(int lines) {
    std::string text;
    for (int i = 0; i < lines; ++i) text += "Line " + std::to_string(i + 1) + " of the text\r\n";
    return text;
}

TEST(ToolProgram, PreviewWritesEveryPageAndAContactSheet) {
    ScratchDir dir;
    const std::string text = dir.writeText("t.txt", pageText(10), 1000);
    const std::string out = dir.path("pages");
    // Ten lines at size 16 in 64 rows come to about four a page: 4, 4 and 2, hence three pages.
    const Ran r = runTool(dir, "preview \"" + text + "\" --out \"" + out +
                                   "\" --width 160 --height 64 --set \"TextFontSize=16\" --set \"TextColor=#FFFFFF\"");
    ASSERT_EQ(0, r.code) << r.output;
    EXPECT_NE(std::string::npos, r.output.find("3 pages")) << r.output;
    EXPECT_NE(std::string::npos, r.output.find("TextColor=#FFFFFF\" taken as 16777215")) << r.output;
    for (const char* name : {"page-001.png", "page-002.png", "page-003.png", "pages.png"}) {
        const std::string png = readAll(out + "\\" + name);
        // Position 0 means the file starts with the PNG signature; a missing page reads as empty
        // and fails here too.
        EXPECT_EQ(0u, png.find("\x89PNG\r\n")) << name;
    }
    EXPECT_FALSE(exists(out + "\\page-004.png"));
    for (const char* name : {"page-001.png", "page-002.png", "page-003.png", "pages.png"})
        DeleteFileA((out + "\\" + name).c_str());
    // RemoveDirectoryA removes only an empty folder, so the files are deleted first.
    RemoveDirectoryA(out.c_str());

    // A text that cannot be read is a failed run, exit code 1; the wrong command lines below give
    // 2.
    EXPECT_EQ(1, runTool(dir, "preview \"" + dir.path("none.txt") + "\" --out \"" + out + "\"").code);
    RemoveDirectoryA(out.c_str());
    EXPECT_EQ(2, runTool(dir, "preview \"" + text + "\"").code) << "no --out";
    EXPECT_EQ(2, runTool(dir, "preview \"" + text + "\" --out x --set \"Nope=1\"").code);
}

TEST(ToolProgram, PlanTimesEveryPageAndOnePass) {
    ScratchDir dir;
    const std::string text = dir.writeText("t.txt", pageText(10), 1000);
    const std::string common = "plan \"" + text + "\" --width 160 --height 64 --set \"TextFontSize=16\" --interval 20";
    Ran r = runTool(dir, common + " --set \"Transition In=3\" --set \"Delay=2\" --csv");
    ASSERT_EQ(0, r.code) << r.output;
    // WipeBottomToTop: one step a row, 20 ms each; then two seconds of hold.
    EXPECT_NE(std::string::npos, r.output.find("1,64,")) << r.output;
    // 64 steps of 20 ms make 1.28 s, and the hold of 2.00 s brings the page to 3.28 s.
    EXPECT_NE(std::string::npos, r.output.find(",1.28,2.00,3.28\n")) << r.output;
    // The leading line end ties the match to the start of a row.
    EXPECT_NE(std::string::npos, r.output.find("\npass,,,")) << r.output;
    r = runTool(dir, common + " --set \"Transition In=2\"");
    ASSERT_EQ(0, r.code) << r.output;
    EXPECT_NE(std::string::npos, r.output.find("effect MoveLeft, one step every 20 ms")) << r.output;
    EXPECT_NE(std::string::npos, r.output.find("one pass: 3 pages")) << r.output;
}

// qelhost tells what will not play and why, and does not claim success for a black window.
TEST(HostTruth, FindingsBeforeTheRunAndExitOneWhenNothingWasShown) {
    ScratchDir dir;
    // Written without a companion, which the first run must report.
    const std::string text = dir.write("t.txt", "Hello\r\n");
    // The unsigned difference stays right when the tick counter wraps. Its limit of 12 seconds
    // lies well below the 20 asked for, so it shows that the host ended early.
    const DWORD start = GetTickCount();
    Ran r = runCaptured(dir, "qelhost.exe --text \"" + text + "\" --width 80 --height 40 --record \"" +
                                 dir.path("frames") + "\" --seconds 20");
    // The playback ends at once when the companion is missing, and so does the recording.
    EXPECT_LT(GetTickCount() - start, 12000u);
    EXPECT_EQ(1, r.code) << r.output;
    EXPECT_NE(std::string::npos, r.output.find("qelhost: error: " + text + ".Tim is missing")) << r.output;
    EXPECT_NE(std::string::npos, r.output.find("nothing was shown")) << r.output;
    for (int i = 0; i < 4; ++i) DeleteFileA((dir.path("frames") + "\\frame000" + std::to_string(i) + ".bmp").c_str());
    RemoveDirectoryA(dir.path("frames").c_str());

    // Black text on black: it plays, but shows nothing.
    dir.writeText("t.txt", "Hello\r\n", 1000);
    r = runCaptured(dir, "qelhost.exe --text \"" + text + "\" --width 80 --height 40 --set \"TextColor=0\" --set \"Delay=0\" --seconds 2");
    EXPECT_EQ(1, r.code) << r.output;
    // The exit code alone tells of the black window; nothing is reported as an error.
    EXPECT_EQ(std::string::npos, r.output.find("error:")) << r.output;
    // The same command without the black text colour must succeed, which pins the failure above on
    // the colour.
    r = runCaptured(dir, "qelhost.exe --text \"" + text + "\" --width 80 --height 40 --set \"Delay=0\" --seconds 2");
    EXPECT_EQ(0, r.code) << r.output;
}

TEST(HostTruth, WarnsAboutValuesAndTakesHashColours) {
    ScratchDir dir;
    // #FF8000 shows the byte order, which white could not: red is the low byte, so 255 + 128 * 256
    // = 33023.
    const Ran r = runCaptured(dir, "qelhost.exe --set \"TextColor=#FF8000\" --set \"Delay=abc\" --set \"BgColor=12\" --list");
    EXPECT_EQ(0, r.code) << r.output;
    EXPECT_NE(std::string::npos, r.output.find("11  TextColor              33023\n")) << r.output;
    EXPECT_NE(std::string::npos, r.output.find("warning: \"TextColor=#FF8000\" taken as 33023")) << r.output;
    EXPECT_NE(std::string::npos, r.output.find("warning: \"Delay=abc\" is not a number; the plug-in stores 0")) << r.output;
    EXPECT_EQ(std::string::npos, r.output.find("BgColor=12")) << "a plain number draws no warning";
}

// The window's title follows the plug-in's state until the playback has ended.
TEST(HostTruth, TitleFollowsTheStateToTheEnd) {
    ScratchDir dir;
    const std::string text = dir.writeText("t.txt", "Short\r\n", 1000);
    // Not const, because CreateProcessA takes a writable buffer.
    std::string commandLine = "qelhost.exe --text \"" + text + "\" --width 80 --height 40 --set \"Delay=1\" --seconds 8";
    STARTUPINFOA si{};
    si.cb = sizeof si;
    PROCESS_INFORMATION pi{};
    // Started directly because runCaptured returns only after the run, too late to read the title.
    ASSERT_TRUE(CreateProcessA(nullptr, &commandLine[0], nullptr, nullptr, FALSE, 0, nullptr, nullptr, &si, &pi));
    auto title = [] {
        char shown[256] = "";
        // Found by class name over the whole desktop, so another open host window could be picked
        // up. Until a window exists the title is empty and the polling goes on.
        HWND w = FindWindowA("QelHostWindow", nullptr);
        if (w) GetWindowTextA(w, shown, sizeof shown);
        return std::string(shown);
    };
    EXPECT_TRUE(pumpUntil([&] { return title().find("running") != std::string::npos; }, 4000)) << title();
    EXPECT_TRUE(pumpUntil([&] { return title().find("stopped") != std::string::npos; }, 6000)) << title();
    // Gives the host time to end by itself before the scratch folder with its text goes out of
    // scope.
    WaitForSingleObject(pi.hProcess, 15000);
    CloseHandle(pi.hThread);
    CloseHandle(pi.hProcess);
}

// Without --codepage the check reads with the system's ANSI code page.
TEST(ToolProgram, CheckReadsWithTheSystemCodePageCp932) {
    ScratchDir dir;
    const std::string good = "\x93\xFA\x96\x7B\r\n";  // two characters of code page 932
    const std::string file = dir.writeText("t.txt", good + "A\x82\r\n", 1000);
    const Ran r = runTool(dir, "check \"" + file + "\"");
    EXPECT_EQ(0, r.code) << r.output;
    EXPECT_NE(std::string::npos, r.output.find(":2: byte 2 (0x82) starts a double-byte character of code page 932")) << r.output;
    EXPECT_EQ(std::string::npos, r.output.find(":1:")) << r.output;
}

// The frames the DLL presents into a window, read back, against the preview's pages; an
// outline, a shadow and centred lines included.
TEST(Preview, PagesEqualTheFramesTheDllPresents) {
    ScratchDir dir;
    const int w = 160, h = 64;
    const std::string text = dir.writeText(
        "t.txt", "_r\r\n_o1\r\n_h2000000255\r\n_a1\r\nRed first line\r\n" + pageText(5), 1000);
    // One list feeds both the preview and the DLL, so a difference in pixels cannot come from the
    // settings.
    const std::vector<std::pair<std::string, std::string>> settings = {
        {"Text File Name", text}, {"TextFontSize", "16"}, {"TurnLine Mode", "1"},
        {"BgColor", "32768"}, {"DispTitleFlag", "1"}, {"TitleStr", "News"}, {"TitleHeight", "20"},
        {"TitleFontSize", "16"}, {"Delay", "2"}};

    qeltool::RunSettings s;
    s.width = w;
    s.height = h;
    s.params = settings;
    const qeltool::RunResult preview = qeltool::runPages(s);
    ASSERT_TRUE(preview.error.empty()) << preview.error;
    ASSERT_GE(preview.pages.size(), 2u);
    // Were the two pages equal, the wait for the second would be met by the first and prove
    // nothing.
    ASSERT_NE(preview.pages[0].pixels, preview.pages[1].pixels);

    Plugin plugin;
    ASSERT_TRUE(plugin.loaded());
    TestWindow window(w, h, RGB(255, 0, 255));
    QelInstance* instance = plugin.create();
    plugin.setParams(instance, w, h, 0, 0, 1, 0, 0, 0, 1000);
    plugin.setParent(instance, window.hwnd());
    // The DLL takes parameters by index, so each name is looked up in the table. A name that is
    // not there is passed over silently and would show only as differing pixels.
    for (const auto& [name, value] : settings)
        for (uint32_t i = 0; i < QEL_PARAM_COUNT; ++i)
            if (name == qel::kParamTable[i].name) plugin.setParamValue(instance, i, value.c_str());
    ASSERT_EQ(1, plugin.run(instance));
    auto shows = [&](const std::vector<qel::Pixel>& page) {
        return readWindowPixels(window.hwnd(), 0, 0, w, h) == page;
    };
    // The limit stays just under the two-second hold set by Delay.
    EXPECT_TRUE(pumpUntil([&] { return shows(preview.pages[0].pixels); }, 1900))
        << "the first page as the DLL shows it";
    EXPECT_TRUE(pumpUntil([&] { return shows(preview.pages[1].pixels); }, 5000))
        << "the second page as the DLL shows it";
    // Stopped and destroyed explicitly, so that the instance does not outlive the window it draws
    // into.
    plugin.stop(instance);
    plugin.destroy(instance);
}

}  // namespace
}  // namespace qeltest
