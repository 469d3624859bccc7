// qeltool check: whether the plug-in will play a text, and if not, why and what to do.
#include <cstdio>
#include <memory>

#include "tools/CodePage.h"
#include "tools/Commands.h"
#include "tools/TextFindings.h"

namespace qeltool {

namespace {

const char* const kUsage =
    "usage: qeltool check TEXT [--check N] [--codepage CP] [--picture BMP]\n"
    "  Says whether the plug-in will play TEXT and, if not, why and what to do, one finding a\n"
    "  line. Exit status 0: it will play; 1: it will not.\n"
    "  --check N      the check length the host passes (default 1000; above 1000 no check)\n"
    "  --codepage CP  the ANSI code page of the playing machine (default: this system's)\n"
    "  --picture BMP  also check the background picture\n";

}  // namespace

int checkCommand(const Args& args) {
    if (wantsHelp(args)) {
        std::printf("%s", kUsage);
        return 0;
    }
    std::string text, picture;
    long long checkLength = 1000, cp = systemCodePage();
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        const bool hasValue = i + 1 < args.size();
        if ((a == "--check" || a == "--codepage" || a == "--picture") && !hasValue) {
            std::fprintf(stderr, "qeltool check: %s needs a value; see qeltool check --help\n", a.c_str());
            return 2;
        }
        if (a == "--check") {
            if (!readNumber(args[++i], -2147483647LL - 1, 2147483647LL, checkLength)) {
                std::fprintf(stderr, "qeltool check: --check takes a whole number such as 1000, not \"%s\"\n", args[i].c_str());
                return 2;
            }
        } else if (a == "--codepage") {
            if (!readNumber(args[++i], 1, 65535, cp)) {
                std::fprintf(stderr, "qeltool check: --codepage takes a code page number such as 1252, 932 or 936, not \"%s\"\n", args[i].c_str());
                return 2;
            }
        } else if (a == "--picture") {
            picture = args[++i];
        } else if (!a.empty() && a[0] == '-') {
            std::fprintf(stderr, "qeltool check: unknown option %s; see qeltool check --help\n", a.c_str());
            return 2;
        } else if (text.empty()) {
            text = a;
        } else {
            std::fprintf(stderr, "qeltool check: one text at a time; \"%s\" is one too many\n", a.c_str());
            return 2;
        }
    }
    if (text.empty()) {
        std::fprintf(stderr, "qeltool check: name the text file, as in: qeltool check news.txt\n");
        return 2;
    }
    std::string error;
    std::unique_ptr<CodePage> codePage = openCodePage(static_cast<int>(cp), error);
    if (!codePage) {
        std::fprintf(stderr, "qeltool check: %s\n", error.c_str());
        return 2;
    }
    TextCheckOptions options;
    options.checkLength = static_cast<int32_t>(checkLength);
    options.codePage = codePage.get();
    std::vector<Finding> findings = checkTextFile(text, options);
    if (!picture.empty())
        for (Finding& f : checkPicture(picture)) findings.push_back(f);
    std::printf("%s", formatFindings(findings).c_str());
    const bool plays = willPlay(findings);
    std::printf("%s %s (check length %lld, code page %lld)\n", text.c_str(),
                plays ? "will play" : "will not play", checkLength, cp);
    return plays ? 0 : 1;
}

}  // namespace qeltool
