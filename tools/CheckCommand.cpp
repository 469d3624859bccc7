// qeltool check: whether the plug-in will play a text, and if not, why and what to do.
#include <cstdio>
#include <memory>

#include "tools/CodePage.h"
#include "tools/CommandLine.h"
#include "tools/Commands.h"
#include "tools/TextFindings.h"

namespace qeltool {

// Opens the code page before it checks the text, so a wrong command line or an unknown code page
// ends with 2 and no findings. The findings go to stdout first and the verdict line after them;
// willPlay() settles both that line and the exit status.
int checkCommand(const Args& args) {
    std::string text, picture;
    long long checkLength = 1000, cp = systemCodePage();
    CommandLine line("qeltool check", "qeltool check TEXT [--check N] [--codepage CP] [--picture BMP]",
                     "  Says whether the plug-in will play TEXT and, if not, why and what to do, one finding a\n"
                     "  line. Exit status 0: it will play; 1: it will not.\n");
    line.positional("TEXT", text, "the text file");
    line.number("--check", checkLength, -2147483647LL - 1, 2147483647LL, "a whole number such as 1000",
                "the check length the host passes (default 1000;\nabove 1000 no check)");
    line.number("--codepage", cp, 1, 65535, "a code page number such as 1252, 932 or 936",
                "the ANSI code page of the playing machine\n(default: this system's)");
    line.app().add_option("--picture", picture, "also check the background picture")->type_name("BMP");
    line.onExtraArgument([](const std::string& a) { return "one text at a time; \"" + a + "\" is one too many"; });
    // parse() gives -1 to go on, so a value from zero up is an exit status: 0 after the help, 2
    // after an error.
    if (const int code = line.parse(args); code >= 0) return code;
    // The positional is not declared as required, so a missing TEXT passes parse() and shows here
    // as an empty string.
    if (text.empty()) return line.fail("name the text file, as in: qeltool check news.txt");
    std::string error;
    std::unique_ptr<CodePage> codePage = openCodePage(static_cast<int>(cp), error);
    if (!codePage) {
        std::fprintf(stderr, "qeltool check: %s\n", error.c_str());
        return 2;
    }
    TextCheckOptions options;
    options.checkLength = static_cast<int32_t>(checkLength);
    // A borrowed pointer: codePage keeps the ownership and has to outlive the check.
    options.codePage = codePage.get();
    std::vector<Finding> findings = checkTextFile(text, options);
    // Joined to the list before willPlay() looks at it, so the verdict is taken over text and
    // picture together.
    if (!picture.empty())
        for (Finding& f : checkPicture(picture)) findings.push_back(f);
    std::printf("%s", formatFindings(findings).c_str());
    const bool plays = willPlay(findings);
    std::printf("%s %s (check length %lld, code page %lld)\n", text.c_str(),
                plays ? "will play" : "will not play", checkLength, cp);
    return plays ? 0 : 1;
}

}  // namespace qeltool
