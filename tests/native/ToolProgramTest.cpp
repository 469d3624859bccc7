// qeltool as an operator runs it: the native program on the shared tables of bad inputs,
// with the expected finding and exit code.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <string>

#include "engine/TextFileCheck.h"
#include "tests/native/RunProgram.h"
#include "tests/native/TempDir.h"
#include "tests/shared/ToolCases.h"

namespace qel {
namespace {

// Builds the six bytes that the tests expect in a companion: the letters QTIM, then the block
// check of the first length bytes of the text. The length is cut to the size of the text, so 1000
// for the seven bytes of "Hello\r\n" covers just those seven. The cast to int16_t needs a covered
// length of at most 32767.
std::string companionFor(const std::string& text, int length) {
    const size_t n = std::min(text.size(), static_cast<size_t>(length));
    const uint16_t crc = BlockCheck(reinterpret_cast<const uint8_t*>(text.data()),
                                    static_cast<int16_t>(n), 1);
    // The high byte of the check goes first: a value of 0x1234 is appended as 0x12, then 0x34.
    return std::string("QTIM") + static_cast<char>(crc >> 8) + static_cast<char>(crc & 0xFF);
}

TEST(ToolProgram, CheckReportsEachBadInputWithItsExitCode) {
    // Every case gets a folder of its own, so a companion written for one case cannot be found by
    // the next.
    for (const qeltest::CheckCase& c : qeltest::checkCases()) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        const std::string file = dir.write("t.txt", c.text);
        switch (c.companion) {
            case qeltest::Companion::Made: dir.write("t.txt.Tim", companionFor(c.text, c.madeFor)); break;
            case qeltest::Companion::Missing: break;
            case qeltest::Companion::TooShort: dir.write("t.txt.Tim", "QTI"); break;
            // The stale companion is made from the text with one more byte. That byte counts only
            // where madeFor reaches past the end of the text; with a shorter length it is cut off
            // and the companion would match after all.
            case qeltest::Companion::Stale: dir.write("t.txt.Tim", companionFor(c.text + "x", c.madeFor)); break;
        }
        const Ran r = run("qeltool check \"" + file + "\" " + c.args);
        EXPECT_EQ(c.exitCode, r.code) << r.output;
        // An empty expectation means that the case has nothing to look for.
        if (*c.expect) {
            EXPECT_NE(std::string::npos, r.output.find(c.expect)) << r.output;
        }
        // This guard is needed: an empty string is found at position 0 of any output, so without
        // it each case that forbids nothing would fail.
        if (*c.mustNot) {
            EXPECT_EQ(std::string::npos, r.output.find(c.mustNot)) << r.output;
        }
        // Every finding is one line that tells what to do or what happens.
        if (c.exitCode == 1) {
            EXPECT_NE(std::string::npos, r.output.find("will not play")) << r.output;
        }
    }
}

TEST(ToolProgram, CheckOfAMissingFileSaysSo) {
    TempDir dir;
    const Ran r = run("qeltool check \"" + dir.path("none.txt") + "\"");
    EXPECT_EQ(1, r.code);
    EXPECT_NE(std::string::npos, r.output.find("none.txt cannot be opened: there is no such file")) << r.output;
}

// A folder, a device, a pipe or a file that cannot be read, given as the text: one line
// with the cause and exit status 1, never an abort, never a read that does not end.
TEST(ToolProgram, NoReadableTextIsOneLineWithItsCause) {
    TempDir dir;
    std::filesystem::create_directory(dir.path("folder.txt"));
    // A pipe without a writer blocks whoever opens it for reading in the ordinary way. A tool that
    // did so would hang here instead of failing.
    ASSERT_EQ(0, ::mkfifo(dir.path("pipe.txt").c_str(), 0600));
    struct Made {
        qeltest::NoText kind;
        std::string path;
    };
    // The pipe is listed as a device, so it has to give the same cause as /dev/zero, which would
    // deliver bytes without end.
    const Made made[] = {{qeltest::NoText::Missing, dir.path("none.txt")},
                         {qeltest::NoText::Folder, dir.path("folder.txt")},
                         {qeltest::NoText::Device, "/dev/zero"},
                         {qeltest::NoText::Device, dir.path("pipe.txt")}};
    // Each command that takes a text meets each of the four paths, and then the file whose read
    // fails.
    for (const auto& [command, pattern] : qeltest::textCommands()) {
        for (const Made& m : made) {
            for (const qeltest::NoTextCase& c : qeltest::noTextCases()) {
                // Only the rows of the path's own kind apply. A kind used in the list above
                // therefore needs a row in noTextCases, or the tool is not run for it here.
                if (c.kind != m.kind) continue;
                SCOPED_TRACE(std::string(command) + " " + m.path);
                const Ran r = run("qeltool " + qeltest::withPath(pattern, m.path));
                EXPECT_EQ(1, r.code) << r.output;
                EXPECT_NE(std::string::npos, r.output.find(m.path + " " + c.cause)) << r.output;
                // Line ends are counted, so the last line has to be ended too. The check command
                // prints exactly two lines and the others exactly one; a further message fails the
                // test even when the cause is right.
                const size_t lines = static_cast<size_t>(std::count(r.output.begin(), r.output.end(), '\n'));
                EXPECT_EQ(std::string(command) == "check" ? 2u : 1u, lines) << r.output;
            }
        }
        // The system refuses the read of this one once it is open.
        SCOPED_TRACE(command);
        // Opening this file succeeds, but address 0 of the process is not mapped, so the first
        // read fails with an input/output error. That reaches the handling of a failed read, which
        // the paths above, failing earlier, do not.
        const Ran r = run("qeltool " + qeltest::withPath(pattern, "/proc/self/mem"));
        EXPECT_EQ(1, r.code) << r.output;
        EXPECT_NE(std::string::npos, r.output.find("/proc/self/mem cannot be read to its end (Input/output error): copy it again and retry"))
            << r.output;
    }
    if (::geteuid() != 0) {  // root reads every file
        const std::string locked = dir.write("locked.txt", "Hello\r\n");
        ::chmod(locked.c_str(), 0);
        const Ran r = run("qeltool check \"" + locked + "\"");
        EXPECT_EQ(1, r.code);
        EXPECT_NE(std::string::npos, r.output.find("cannot be opened (Permission denied): give yourself the right to read it"))
            << r.output;
    }
    // The companion, too, may be a folder.
    dir.write("t.txt", "Hello\r\n");
    // The text itself is readable here, so the finding has to come from the companion's path.
    std::filesystem::create_directory(dir.path("t.txt.Tim"));
    const Ran r = run("qeltool check \"" + dir.path("t.txt") + "\"");
    EXPECT_EQ(1, r.code);
    EXPECT_NE(std::string::npos, r.output.find("t.txt.Tim cannot be opened: it is a folder, not a file; remove it and make the companion with: qeltool maketim"))
        << r.output;
}

// A path with characters that the target code page cannot hold: the plug-in on such a
// machine cannot open it, whatever this system does.
TEST(ToolProgram, CheckNamesAPathTheCodePageCannotHold) {
    TempDir dir;
    const std::string text = "Hello\r\n";
    const std::string file = dir.write("\xE6\x97\xA5\xE6\x9C\xAC.txt", text);  // 日本.txt
    // The companion fits the text, so nothing but the name is left to report and the exit code
    // shows the effect of the warning alone.
    dir.write("\xE6\x97\xA5\xE6\x9C\xAC.txt.Tim", companionFor(text, 1000));
    Ran r = run("qeltool check \"" + file + "\" --codepage 1252");
    EXPECT_EQ(0, r.code) << r.output;
    // The code points are those of the name's UTF-8 bytes: E6 97 A5 gives 0x6000 + 0x5C0 + 0x25 =
    // U+65E5. The message is matched up to its line end.
    EXPECT_NE(std::string::npos, r.output.find("warning: " + file + ": its name holds U+65E5 '\xE6\x97\xA5', U+672C '\xE6\x9C\xAC', which code page 1252 "
                                               "cannot hold, so where that is the code page the plug-in cannot open it: "
                                               "rename it and its folder with characters of code page 1252\n"))
        << r.output;
    // Code page 932 holds both characters, so the same file passes without a warning.
    r = run("qeltool check \"" + file + "\" --codepage 932");
    EXPECT_EQ(0, r.code) << r.output;
    EXPECT_EQ(std::string::npos, r.output.find("warning")) << r.output;
}

TEST(ToolProgram, ConvertWritesTheCodePageBytesAndTheCompanion) {
    for (const qeltest::ConvertCase& c : qeltest::convertCases()) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        const std::string in = dir.write("in.txt", c.input);
        const Ran r = run("qeltool convert \"" + in + "\" \"" + dir.path("out.txt") + "\" " + c.args);
        EXPECT_EQ(c.exitCode, r.code) << r.output;
        if (*c.expect) {
            EXPECT_NE(std::string::npos, r.output.find(c.expect)) << r.output;
        }
        if (c.exitCode == 0) {
            EXPECT_EQ(c.output, dir.read("out.txt"));
            // The check covers the converted bytes, not the input. The length of 1000 means that a
            // successful case may ask for another check length only if its output is covered whole
            // either way.
            EXPECT_EQ(companionFor(c.output, 1000), dir.read("out.txt.Tim"));
        } else {
            EXPECT_FALSE(std::filesystem::exists(dir.path("out.txt"))) << "nothing is written";
        }
    }
}

TEST(ToolProgram, ConvertInPlaceAndForAnotherCheckLength) {
    TempDir dir;
    // The literal is split after the mark because a hex escape takes every hex digit that follows:
    // "\xBFCaf" would read C, a and f as part of the number.
    const std::string file = dir.write("news.txt", "\xEF\xBB\xBF" "Caf\xC3\xA9 au lait\r\n");
    // Input and output are the same path, so the input has to be read before the output replaces
    // it.
    const Ran r = run("qeltool convert \"" + file + "\" \"" + file + "\" --codepage 1252 --check 4");
    ASSERT_EQ(0, r.code) << r.output;
    EXPECT_EQ("Caf\xE9 au lait\r\n", dir.read("news.txt"));
    // Four bytes are counted after the conversion: the mark is gone and the two bytes C3 A9 have
    // become E9, so they are exactly "Caf\xE9".
    EXPECT_EQ(companionFor("Caf\xE9", 4), dir.read("news.txt.Tim"));
    EXPECT_EQ(0, run("qeltool check \"" + file + "\" --check 4 --codepage 1252").code);
}

TEST(ToolProgram, MaketimUnderBothNames) {
    TempDir dir;
    const std::string text = "Hello, world, a little longer than ten bytes\r\n";
    const std::string file = dir.write("t.txt", text);
    // Both names work on the same file in turn, and each run has to replace the companion that the
    // run before it left.
    for (const char* program : {"qeltool maketim", "qel-maketim"}) {
        SCOPED_TRACE(program);
        ASSERT_EQ(0, run(std::string(program) + " \"" + file + "\" 10").code);
        // With 10 the check covers "Hello, wor"; the default of 1000 below covers all 46 bytes, so
        // the two companions come from different lengths of text.
        EXPECT_EQ(companionFor(text, 10), dir.read("t.txt.Tim"));
        ASSERT_EQ(0, run(std::string(program) + " \"" + file + "\"").code);
        EXPECT_EQ(companionFor(text, 1000), dir.read("t.txt.Tim"));
        // A bad length is a wrong command line and gives 2, while a text that is missing gives 1.
        EXPECT_EQ(2, run(std::string(program) + " \"" + file + "\" -3").code);
        EXPECT_EQ(1, run(std::string(program) + " \"" + dir.path("none.txt") + "\"").code);
    }
}

TEST(ToolProgram, AWrongCommandLineIsOneLineWithExitTwo) {
    struct Case {
        const char* arguments;
        const char* line;  // the whole output
    };
    // The files named here are not created. Exit code 2 rather than 1 shows that the arguments are
    // judged before a missing file is reported.
    const Case cases[] = {
        {"check", "qeltool check: name the text file, as in: qeltool check news.txt\n"},
        {"check a b", "qeltool check: one text at a time; \"b\" is one too many\n"},
        {"check a --frob", "qeltool check: unknown option --frob; see qeltool check --help\n"},
        {"check a --check", "qeltool check: --check needs a value; see qeltool check --help\n"},
        {"check a --check ten", "qeltool check: --check takes a whole number such as 1000, not \"ten\"\n"},
        {"check a --codepage 0", "qeltool check: --codepage takes a code page number such as 1252, 932 or 936, not \"0\"\n"},
        {"convert a", "qeltool convert: name the input and the output, as in: qeltool convert news-utf8.txt news.txt --codepage 1252\n"},
        {"convert a b c", "qeltool convert: name the input and the output, as in: qeltool convert news-utf8.txt news.txt --codepage 1252\n"},
        {"convert a b --check -1", "qeltool convert: --check takes a number from 0, such as 1000, not \"-1\"\n"},
        {"maketim", "qeltool maketim: name the text file, as in: qeltool maketim news.txt 1000\n"},
        {"maketim a 10 11", "qeltool maketim: name the text file, as in: qeltool maketim news.txt 1000\n"},
        {"maketim a ten", "qeltool maketim: the check length must be a number from 0, such as 1000, not \"ten\"\n"},
        {"qel-maketim", "qel-maketim: name the text file, as in: qel-maketim news.txt 1000\n"},
        {"params x", "qeltool params: takes no arguments; see qeltool params --help\n"},
        {"preview a --out d --record x", "qeltool preview: unknown option --record; see qeltool preview --help\n"},
        {"plan a --max-pages 0", "qeltool plan: --max-pages takes a number from 1 to 100000, not \"0\"\n"},
        {"plan a --set Delay", "qeltool plan: --set needs NAME=VALUE, as in --set \"Delay=5\", not \"Delay\"\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.arguments);
        // A search backwards from position 0 can match only at the start, so this is a prefix
        // test: "qel-maketim" runs as a program of its own, everything else as a command of
        // qeltool.
        const std::string program = std::string(c.arguments).rfind("qel-", 0) == 0 ? "" : "qeltool ";
        const Ran r = run(program + c.arguments);
        EXPECT_EQ(2, r.code);
        // The whole output is compared, so a usage text or a second line after the message fails
        // the case.
        EXPECT_EQ(c.line, r.output);
    }
}

TEST(ToolProgram, EveryCommandHasHelpAndRefusesUnknownOnes) {
    for (const char* command : {"check", "convert", "maketim", "preview", "plan", "params"}) {
        SCOPED_TRACE(command);
        const Ran r = run(std::string("qeltool ") + command + " --help");
        EXPECT_EQ(0, r.code);
        // Position 0 means that the help begins with the usage line; finding it further down is
        // not enough.
        EXPECT_EQ(0u, r.output.find("usage: ")) << r.output;
    }
    EXPECT_EQ(2, run("qeltool frobnicate").code);
    EXPECT_EQ(2, run("qeltool").code);
    // Pages are drawn with the Windows fonts: natively preview and plan say where to go.
    const Ran preview = run("qeltool preview x.txt --out d");
    EXPECT_EQ(2, preview.code);
    EXPECT_NE(std::string::npos, preview.output.find("qeltool.exe")) << preview.output;
}

}  // namespace
}  // namespace qel
