// qelhost's command line, read natively: the values it stores, the order of the parameters,
// and one line with exit status 2 for every wrong one.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tools/HostOptions.h"

namespace qel {
namespace {

using Params = std::vector<std::pair<std::string, std::string>>;

// The parser returns -1 when the program should go on, 0 after printing help and 2 for a wrong
// command line.
TEST(HostCommandLine, StoresEveryOptionAndKeepsTheParametersInOrder) {
    qeltool::HostOptions o;
    // Covers both ways of giving a value, "--height=200" and "--width" followed by "640". "--text"
    // is mixed in with "--set" because it lands in the same parameter list.
    ASSERT_EQ(-1, qeltool::parseHostCommandLine(
                      {"--set", "Delay=5", "--text", "a.txt", "--width", "640", "--height=200",
                       "--interval", "20", "--check", "9", "--options", "--no-run", "--seconds",
                       "1.5", "--record", "frames", "--every", "3", "--frames", "7", "--list",
                       "--set", "Text File Name=b.txt", "--set", "TitleStr=a=b"},
                      o));
    // Repeated names are kept as separate entries rather than merged, so both file names remain,
    // in the order given. "TitleStr=a=b" is split at its first equals sign only, leaving "a=b" as
    // the value.
    EXPECT_EQ((Params{{"Delay", "5"}, {"Text File Name", "a.txt"}, {"Text File Name", "b.txt"},
                      {"TitleStr", "a=b"}}),
              o.params);
    EXPECT_EQ(640u, o.width);
    EXPECT_EQ(200u, o.height);
    EXPECT_EQ(20u, o.frameInterval);
    EXPECT_EQ(9, o.checkLength);
    EXPECT_TRUE(o.openOptions);
    EXPECT_FALSE(o.autoRun);
    EXPECT_DOUBLE_EQ(1.5, o.seconds);
    EXPECT_EQ("frames", o.recordDir);
    // The command line asked for 3, which is raised to the minimum rather than refused.
    EXPECT_EQ(10u, o.captureEvery) << "at least 10 ms between frames";
    EXPECT_EQ(7u, o.maxFrames);
    EXPECT_TRUE(o.listParams);

    // A fresh object, so that nothing set by the first command line can pass for a default.
    qeltool::HostOptions defaults;
    ASSERT_EQ(-1, qeltool::parseHostCommandLine({}, defaults));
    EXPECT_EQ(400u, defaults.width);
    EXPECT_EQ(1000, defaults.checkLength);
    EXPECT_TRUE(defaults.autoRun);
}

TEST(HostCommandLine, AWrongOneIsOneLineThatSaysWhatToDo) {
    struct Case {
        std::vector<std::string> args;
        const char* line;  // the whole error output
    };
    // 4294967396 is 2^32 + 100: cut to 32 bits it would become 100, a valid width, so the limit
    // has to be checked before narrowing. "1e30" counts as a number and is refused for its size,
    // not its form. Widths such as 0 pass the number check and fail the separate display range.
    const Case cases[] = {
        {{"--width"}, "qelhost: --width needs a value; see qelhost --help\n"},
        {{"--width", "abc"}, "qelhost: --width takes a number from 0, not \"abc\"\n"},
        {{"--width", "-5"}, "qelhost: --width takes a number from 0, not \"-5\"\n"},
        {{"--width", "4294967396"}, "qelhost: --width takes at most 2147483647, not \"4294967396\"\n"},
        {{"--frames", "1e30"}, "qelhost: --frames takes at most 2147483647, not \"1e30\"\n"},
        {{"--width", "0"}, "qelhost: the display must be 1 to 4096 pixels wide and high: give --width and --height within that\n"},
        {{"--height", "4097"}, "qelhost: the display must be 1 to 4096 pixels wide and high: give --width and --height within that\n"},
        {{"--set", "Delay"}, "qelhost: --set needs NAME=VALUE, as in --set \"Delay=5\", not \"Delay\"\n"},
        {{"--bogus"}, "qelhost: unknown option --bogus; see qelhost --help\n"},
        {{"news.txt"}, "qelhost: unknown argument \"news.txt\": every value follows its option; see qelhost --help\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args.front());
        qeltool::HostOptions o;
        // Capturing has to start before the parser runs, and GetCapturedStderr ends it, so each
        // case sees its own output alone. Comparing the whole text also catches a second line.
        testing::internal::CaptureStderr();
        const int code = qeltool::parseHostCommandLine(c.args, o);
        EXPECT_EQ(c.line, testing::internal::GetCapturedStderr());
        EXPECT_EQ(2, code);
    }
}

TEST(HostCommandLine, HelpListsTheDeclaredOptionsAndTheKeys) {
    for (const char* asked : {"--help", "-h", "/?"}) {
        SCOPED_TRACE(asked);
        qeltool::HostOptions o;
        testing::internal::CaptureStdout();
        // The valid option in front shows that a help request is still honoured later in the line,
        // with 0 instead of -1.
        EXPECT_EQ(0, qeltool::parseHostCommandLine({"--width", "5", asked}, o));
        const std::string help = testing::internal::GetCapturedStdout();
        // Position 0 means that nothing is printed ahead of the usage line.
        EXPECT_EQ(0u, help.find("usage: qelhost [options]\n")) << help;
        // These are looked up as substrings, so the help may change its order and descriptions,
        // but not the spelling of an option with its value's placeholder.
        for (const char* option : {"--text FILE", "--set NAME=VALUE", "--width N", "--interval MS",
                                   "--check N", "--no-run", "--record DIR", "--list", "keys: R run"})
            EXPECT_NE(std::string::npos, help.find(option)) << option << "\n" << help;
    }
}

}  // namespace
}  // namespace qel
