// qeltool.exe as an operator runs it under Windows: the shared tables of bad inputs for
// check and convert (the native build must give the same results), preview and plan (the
// pages of a preview against the DLL's frames are in PreviewPagesTest.cpp).
#include <gtest/gtest.h>
#include <windows.h>

#include <cstdio>
#include <string>

#include "engine/TextFileCheck.h"
#include "tests/shared/ToolCases.h"
#include "tests/win32/ChildProcess.h"
#include "tests/win32/HostHarness.h"
#include "tools/ImageWriter.h"

namespace qeltest {
namespace {

struct Ran {
    int code = -1;
    std::string output;  // stdout and stderr
};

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

Ran runTool(const ScratchDir& dir, const std::string& arguments) {
    return runCaptured(dir, "qeltool.exe " + arguments);
}

std::string companionFor(const std::string& text, int length) {
    const size_t n = std::min(text.size(), static_cast<size_t>(length));
    const uint16_t crc = qel::BlockCheck(reinterpret_cast<const uint8_t*>(text.data()),
                                         static_cast<int16_t>(n), 1);
    return std::string("QTIM") + static_cast<char>(crc >> 8) + static_cast<char>(crc & 0xFF);
}

TEST(ToolProgram, CheckReportsEachBadInputWithItsExitCode) {
    for (const CheckCase& c : checkCases()) {
        SCOPED_TRACE(c.name);
        ScratchDir dir;
        const std::string file = dir.write("t.txt", c.text);
        switch (c.companion) {
            case Companion::Made: dir.write("t.txt.Tim", companionFor(c.text, c.madeFor)); break;
            case Companion::Missing: break;
            case Companion::TooShort: dir.write("t.txt.Tim", "QTI"); break;
            case Companion::Stale: dir.write("t.txt.Tim", companionFor(c.text + "x", c.madeFor)); break;
        }
        const Ran r = runTool(dir, "check \"" + file + "\" " + c.args);
        EXPECT_EQ(c.exitCode, r.code) << r.output;
        if (*c.expect) {
            EXPECT_NE(std::string::npos, r.output.find(c.expect)) << r.output;
        }
        if (*c.mustNot) {
            EXPECT_EQ(std::string::npos, r.output.find(c.mustNot)) << r.output;
        }
    }
}

// A folder or a device given as the text: one line with the cause and exit status 1, as in
// the native build.
TEST(ToolProgram, NoReadableTextIsOneLineWithItsCause) {
    ScratchDir dir;
    const std::string folder = dir.path("folder.txt");
    ASSERT_TRUE(CreateDirectoryA(folder.c_str(), nullptr));
    const std::pair<NoText, std::string> made[] = {
        {NoText::Missing, dir.path("none.txt")}, {NoText::Folder, folder}, {NoText::Device, "NUL"}};
    for (const auto& [command, pattern] : textCommands()) {
        for (const auto& [kind, path] : made) {
            for (const NoTextCase& c : noTextCases()) {
                if (c.kind != kind) continue;
                SCOPED_TRACE(std::string(command) + " " + path);
                const Ran r = runTool(dir, withPath(pattern, path));
                EXPECT_EQ(1, r.code) << r.output;
                EXPECT_NE(std::string::npos, r.output.find(path + " " + c.cause)) << r.output;
            }
        }
    }
    RemoveDirectoryA(folder.c_str());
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
            EXPECT_EQ(companionFor(c.output, 1000), readAll(dir.path("out.txt.Tim")));
        } else {
            EXPECT_FALSE(exists(dir.path("out.txt"))) << "nothing is written";
        }
    }
}

TEST(ToolProgram, MaketimUnderBothNames) {
    ScratchDir dir;
    const std::string text = "Hello, world, a little longer than ten bytes\r\n";
    const std::string file = dir.write("t.txt", text);
    for (const char* program : {"qeltool.exe maketim", "qel-maketim.exe"}) {
        SCOPED_TRACE(program);
        const Ran r = runCaptured(dir, std::string(program) + " \"" + file + "\" 10");
        EXPECT_EQ(0, r.code) << r.output;
        EXPECT_EQ(companionFor(text, 10), readAll(file + ".Tim"));
        EXPECT_EQ(2, runCaptured(dir, std::string(program) + " \"" + file + "\" ten").code);
    }
}

std::string pageText(int lines) {
    std::string text;
    for (int i = 0; i < lines; ++i) text += "Line " + std::to_string(i + 1) + " of the text\r\n";
    return text;
}

TEST(ToolProgram, PreviewWritesEveryPageAndAContactSheet) {
    ScratchDir dir;
    const std::string text = dir.writeText("t.txt", pageText(10), 1000);
    const std::string out = dir.path("pages");
    const Ran r = runTool(dir, "preview \"" + text + "\" --out \"" + out +
                                   "\" --width 160 --height 64 --set \"TextFontSize=16\" --set \"TextColor=#FFFFFF\"");
    ASSERT_EQ(0, r.code) << r.output;
    EXPECT_NE(std::string::npos, r.output.find("3 pages")) << r.output;
    EXPECT_NE(std::string::npos, r.output.find("TextColor=#FFFFFF\" taken as 16777215")) << r.output;
    for (const char* name : {"page-001.png", "page-002.png", "page-003.png", "pages.png"}) {
        const std::string png = readAll(out + "\\" + name);
        EXPECT_EQ(0u, png.find("\x89PNG\r\n")) << name;
    }
    EXPECT_FALSE(exists(out + "\\page-004.png"));
    for (const char* name : {"page-001.png", "page-002.png", "page-003.png", "pages.png"})
        DeleteFileA((out + "\\" + name).c_str());
    RemoveDirectoryA(out.c_str());

    EXPECT_EQ(1, runTool(dir, "preview \"" + dir.path("none.txt") + "\" --out \"" + out + "\"").code);
    RemoveDirectoryA(out.c_str());
    EXPECT_EQ(2, runTool(dir, "preview \"" + text + "\"").code) << "no --out";
    EXPECT_EQ(2, runTool(dir, "preview \"" + text + "\" --out x --set \"Nope=1\"").code);
}

// preview and plan lay pages out in the system's code page; given another, they say so.
TEST(ToolProgram, PreviewSaysWhenTheSystemCodePageDiffers) {
    ScratchDir dir;
    const std::string text = dir.writeText("t.txt", pageText(2), 1000);
    const std::string out = dir.path("pages");
    const std::string common = "preview \"" + text + "\" --out \"" + out + "\" --width 160 --height 64";
    Ran r = runTool(dir, common + " --codepage 932");
    EXPECT_EQ(0, r.code) << r.output;
    EXPECT_NE(std::string::npos, r.output.find("qeltool preview: warning: this system reads texts in code page 1252, not 932, "
                                               "and the pages show as it reads them: run this where the code page is 932"))
        << r.output;
    r = runTool(dir, common + " --codepage 1252");
    EXPECT_EQ(0, r.code) << r.output;
    EXPECT_EQ(std::string::npos, r.output.find("warning")) << r.output;
    r = runTool(dir, common + " --codepage 12");
    EXPECT_EQ(2, r.code) << r.output;
    EXPECT_NE(std::string::npos, r.output.find("qeltool preview: code page 12 is not known here; use one such as 1252, 932 or 936")) << r.output;
    r = runTool(dir, "plan \"" + text + "\" --codepage 936");
    EXPECT_EQ(0, r.code) << r.output;
    EXPECT_NE(std::string::npos, r.output.find("qeltool plan: warning: this system reads texts in code page 1252, not 936")) << r.output;
    for (const char* name : {"page-001.png", "pages.png"}) DeleteFileA((out + "\\" + name).c_str());
    RemoveDirectoryA(out.c_str());
}

TEST(ToolProgram, PlanTimesEveryPageAndOnePass) {
    ScratchDir dir;
    const std::string text = dir.writeText("t.txt", pageText(10), 1000);
    const std::string common = "plan \"" + text + "\" --width 160 --height 64 --set \"TextFontSize=16\" --interval 20";
    Ran r = runTool(dir, common + " --set \"Transition In=3\" --set \"Delay=2\" --csv");
    ASSERT_EQ(0, r.code) << r.output;
    // WipeBottomToTop: one step a row, 20 ms each; then two seconds of hold.
    EXPECT_NE(std::string::npos, r.output.find("1,64,")) << r.output;
    EXPECT_NE(std::string::npos, r.output.find(",1.28,2.00,3.28\n")) << r.output;
    EXPECT_NE(std::string::npos, r.output.find("\npass,,,")) << r.output;
    r = runTool(dir, common + " --set \"Transition In=2\"");
    ASSERT_EQ(0, r.code) << r.output;
    EXPECT_NE(std::string::npos, r.output.find("effect MoveLeft, one step every 20 ms")) << r.output;
    EXPECT_NE(std::string::npos, r.output.find("one pass: 3 pages")) << r.output;
    EXPECT_EQ(std::string::npos, r.output.find("stopped after")) << r.output;
    // At the page limit it says which limit and how to raise it.
    r = runTool(dir, common + " --max-pages 2 --csv");
    ASSERT_EQ(0, r.code) << r.output;
    EXPECT_NE(std::string::npos, r.output.find("qeltool plan: stopped after 2 pages (the limit; --max-pages N for more)\n")) << r.output;
    EXPECT_EQ(std::string::npos, r.output.find("\n3,")) << r.output;
}

// qelhost tells what will not play and why, and does not claim success for a black window.
TEST(HostTruth, FindingsBeforeTheRunAndExitOneWhenNothingWasShown) {
    ScratchDir dir;
    const std::string text = dir.write("t.txt", "Hello\r\n");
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
    EXPECT_EQ(std::string::npos, r.output.find("error:")) << r.output;
    r = runCaptured(dir, "qelhost.exe --text \"" + text + "\" --width 80 --height 40 --set \"Delay=0\" --seconds 2");
    EXPECT_EQ(0, r.code) << r.output;
}

TEST(HostTruth, WarnsAboutValuesAndTakesHashColours) {
    ScratchDir dir;
    const Ran r = runCaptured(dir, "qelhost.exe --set \"TextColor=#FF8000\" --set \"Delay=abc\" --set \"BgColor=12\" --list");
    EXPECT_EQ(0, r.code) << r.output;
    EXPECT_NE(std::string::npos, r.output.find("11  TextColor              33023\n")) << r.output;
    EXPECT_NE(std::string::npos, r.output.find("warning: \"TextColor=#FF8000\" taken as 33023")) << r.output;
    EXPECT_NE(std::string::npos, r.output.find("warning: \"Delay=abc\" is not a number; the plug-in stores 0")) << r.output;
    EXPECT_EQ(std::string::npos, r.output.find("BgColor=12")) << "a plain number draws no warning";
}

// Every line of the shared table as qelhost prints it before it plays, and as plan prints
// it for the same --set.
TEST(HostTruth, EveryValueThatShowsNothingOrSurprisesIsNamed) {
    ScratchDir dir;
    const std::string text = dir.writeText("t.txt", pageText(3), 1000);
    std::string warned;  // every value that only warns, in one run
    for (const SetCase& c : setCases()) {
        if (c.stops) {
            SCOPED_TRACE(c.set);
            const Ran host = runCaptured(dir, "qelhost.exe --list --set \"" + c.set + "\"");
            EXPECT_EQ(2, host.code) << host.output;
            EXPECT_NE(std::string::npos, host.output.find(std::string("qelhost: ") + c.line)) << host.output;
            const Ran plan = runTool(dir, "plan \"" + text + "\" --set \"" + c.set + "\"");
            EXPECT_EQ(2, plan.code) << plan.output;
            EXPECT_NE(std::string::npos, plan.output.find(std::string("qeltool plan: ") + c.line)) << plan.output;
        } else {
            warned += " --set \"" + c.set + "\"";
        }
    }
    const Ran host = runCaptured(dir, "qelhost.exe --list" + warned);
    EXPECT_EQ(0, host.code) << host.output;
    // A transition that never ends would keep plan going: it stops there.
    const Ran stopped = runTool(dir, "plan \"" + text + "\" --set \"Transition In=42\"");
    EXPECT_EQ(2, stopped.code) << stopped.output;
    EXPECT_NE(std::string::npos, stopped.output.find("qeltool plan: \"Transition In=42\": 42 is no transition")) << stopped.output;
    const Ran plan = runTool(dir, "plan \"" + text + "\" --width 160 --height 64" + warned +
                                      " --set \"Transition In=0\" --set \"TextFontSize=16\"");
    EXPECT_EQ(0, plan.code) << plan.output;
    for (const SetCase& c : setCases()) {
        if (c.stops) continue;
        SCOPED_TRACE(c.set);
        EXPECT_NE(std::string::npos, host.output.find(std::string("qelhost: warning: ") + c.line)) << host.output;
        if (c.set.rfind("Transition In", 0) != 0) {
            EXPECT_NE(std::string::npos, plan.output.find(std::string("qeltool plan: warning: ") + c.line)) << plan.output;
        }
    }
}

// A PNG as the background: qelhost names the reason and the command for its display, and
// the BMP that the Windows build of that command writes is taken.
TEST(HostTruth, APictureItCannotUseGetsTheCommandThatMendsIt) {
    ScratchDir dir;
    const std::string text = dir.writeText("t.txt", "Hello\r\n", 1000);
    qeltool::RgbImage image(8, 4, 200);
    const std::string png = dir.path("back.png"), bmp = dir.path("back.bmp");
    ASSERT_TRUE(qeltool::writePng(png, image));
    const std::string host = "qelhost.exe --text \"" + text + "\" --width 80 --height 40 --set \"Delay=0\" --seconds 1 "
                             "--set \"BgMode=1\" --set \"BgFileName=";
    Ran r = runCaptured(dir, host + png + "\"");
    EXPECT_NE(std::string::npos, r.output.find("qelhost: warning: " + png + " is a PNG picture, and the plug-in reads only BMP files, "
                                               "so the background shows black: make a BMP of it with: qeltool picture " +
                                               png + " " + bmp + " --width 80 --height 40\n"))
        << r.output;
    r = runTool(dir, "picture \"" + png + "\" \"" + bmp + "\" --width 80 --height 40");
    ASSERT_EQ(0, r.code) << r.output;
    r = runCaptured(dir, host + bmp + "\"");
    EXPECT_EQ(0, r.code) << r.output;
    EXPECT_EQ(std::string::npos, r.output.find("warning")) << r.output;
    DeleteFileA(png.c_str());
    DeleteFileA(bmp.c_str());
}

// The window's title follows the plug-in's state until the playback has ended.
TEST(HostTruth, TitleFollowsTheStateToTheEnd) {
    ScratchDir dir;
    const std::string text = dir.writeText("t.txt", "Short\r\n", 1000);
    std::string commandLine = "qelhost.exe --text \"" + text + "\" --width 80 --height 40 --set \"Delay=1\" --seconds 8";
    STARTUPINFOA si{};
    si.cb = sizeof si;
    PROCESS_INFORMATION pi{};
    ASSERT_TRUE(CreateProcessA(nullptr, &commandLine[0], nullptr, nullptr, FALSE, 0, nullptr, nullptr, &si, &pi));
    auto title = [] {
        char shown[256] = "";
        HWND w = FindWindowA("QelHostWindow", nullptr);
        if (w) GetWindowTextA(w, shown, sizeof shown);
        return std::string(shown);
    };
    EXPECT_TRUE(pumpUntil([&] { return title().find("running") != std::string::npos; }, 4000)) << title();
    EXPECT_TRUE(pumpUntil([&] { return title().find("stopped") != std::string::npos; }, 6000)) << title();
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
    EXPECT_NE(std::string::npos, r.output.find(":2:2: byte 0x82 starts a double-byte character of code page 932")) << r.output;
    EXPECT_EQ(std::string::npos, r.output.find(":1:")) << r.output;
}

// Windows gives a program its arguments in the system's code page, a "?" for each character
// that it cannot hold: such a path is reported as that, not as a missing file.
TEST(ToolProgram, APathTheSystemCodePageCannotHoldIsNamedAsSuch) {
    ScratchDir dir;
    const std::string ansiFolder = dir.path("");
    std::wstring folder(ansiFolder.begin(), ansiFolder.end());  // the scratch folder's name is ASCII
    const std::wstring name = folder + L"\x65E5\x672C.txt";  // 日本.txt
    for (const std::wstring& file : {name, name + L".Tim"}) {
        HANDLE h = CreateFileW(file.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
        ASSERT_NE(INVALID_HANDLE_VALUE, h);
        DWORD written = 0;
        WriteFile(h, "Hello\r\n", 7, &written, nullptr);
        CloseHandle(h);
    }
    const std::string log = dir.path("tool-output-wide.txt");
    SECURITY_ATTRIBUTES inherit{sizeof inherit, nullptr, TRUE};
    HANDLE out = CreateFileA(log.c_str(), GENERIC_WRITE, FILE_SHARE_READ, &inherit, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(INVALID_HANDLE_VALUE, out);
    std::wstring commandLine = L"qeltool.exe check \"" + name + L"\"";
    STARTUPINFOW si{};
    si.cb = sizeof si;
    si.dwFlags = STARTF_USESTDHANDLES;
    si.hStdOutput = out;
    si.hStdError = out;
    PROCESS_INFORMATION pi{};
    ASSERT_TRUE(CreateProcessW(nullptr, &commandLine[0], nullptr, nullptr, TRUE, 0, nullptr, nullptr, &si, &pi));
    DWORD code = 99;
    EXPECT_EQ(WAIT_OBJECT_0, WaitForSingleObject(pi.hProcess, 60000));
    GetExitCodeProcess(pi.hProcess, &code);
    CloseHandle(pi.hThread);
    CloseHandle(pi.hProcess);
    CloseHandle(out);
    const std::string output = readAll(log);
    EXPECT_EQ(1u, code) << output;
    EXPECT_NE(std::string::npos, output.find(ansiFolder + "??.txt cannot be opened: its name holds characters that code page 1252 "
                                             "cannot hold (each became \"?\"), and programs and the plug-in take paths in that "
                                             "code page only: rename the file or its folder with characters of code page 1252"))
        << output;
    DeleteFileW(name.c_str());
    DeleteFileW((name + L".Tim").c_str());
}

}  // namespace
}  // namespace qeltest
