/*
 * Turns the arguments shared by the preview and plan commands into a RunCommandLine. The options
 * are declared first, each bound to a local or to a field of out, then parsed, then checked one
 * after another, so the first problem found is the one reported. Problems that still let the pages
 * be made are collected as warnings for the caller to print. Size, frame interval and page limit
 * are copied into the settings at the very end, so out is complete only when the result is -1.
 */
#include "tools/RunOptions.h"

#include "plugin/ParamTable.h"
#include "tools/CodePage.h"
#include "tools/HostOptions.h"
#include "tools/ParamDocs.h"
#include "tools/ParamValues.h"

namespace qeltool {

// Callers treat any result from 0 up as an exit code and go on only with -1.
int parseRunCommandLine(CommandLine& line, const Args& args, bool takesOut, bool takesCsv,
                        RunCommandLine& out) {
    std::string text;
    HostOptions options;
    // The option parser writes to a long long, so the default from the settings is widened here
    // and the result narrowed at the end. The upper bound of 100000 makes that narrowing lossless.
    long long maxPages = static_cast<long long>(out.settings.maxPages);
    const long long system = systemCodePage();
    long long cp = system;
    line.positional("TEXT", text, "the text file");
    if (takesOut)
        line.app().add_option("--out", out.outDir, "the folder for the pictures")->type_name("DIR");
    declareDisplayOptions(line, options);
    line.number("--max-pages", maxPages, 1, 100000, "a number from 1 to 100000",
                "stop after N pages (default 500; a text whose\ncharacters are wider than the display never\nends)");
    line.number("--codepage", cp, 1, 65535, "a code page number such as 1252, 932 or 936",
                "the ANSI code page of the playing machine\n(default: this system's, the only one\nthe pages can be laid out in)");
    if (takesCsv) line.app().add_flag("--csv", out.csv, "the table for spreadsheets");
    line.onExtraArgument([](const std::string& a) { return "one text at a time; \"" + a + "\" is one too many"; });
    if (const int code = line.parse(args); code >= 0) return code;
#ifndef _WIN32
    // Comes after the parse, so help and option errors work on every system. The substr keeps what
    // follows the first space of the program name: "qeltool plan" gives "plan".
    return line.fail("pages are laid out and drawn with the Windows fonts, so use the Windows build: "
                     "wine build/win32/bin/qeltool.exe " + line.program().substr(line.program().find(' ') + 1) + " ...");
#endif
    std::string error;
    if (!checkDisplayOptions(options, error)) return line.fail(error);
    if (!openCodePage(static_cast<int>(cp), error)) return line.fail(error);
    // Another code page is a warning and not an error: the run goes on, with the text read in the
    // system's own page.
    if (cp != system)
        out.warnings.push_back("this system reads texts in code page " + std::to_string(system) + ", not " +
                               std::to_string(cp) + ", and the pages show as it reads them: run this where the code page is " +
                               std::to_string(cp) + " (under Wine, LANG=ja_JP.UTF-8 gives 932, zh_CN.UTF-8 936, en_US.UTF-8 1252)");
    bool named = !text.empty();
    // TEXT goes in ahead of the --set values, so a "Text File Name" given with --set stands later
    // in the list.
    if (named) out.settings.params.emplace_back("Text File Name", text);
    for (auto& [name, value] : options.params) {
        // A text named through --set is enough; TEXT may then be left out.
        if (name == "Text File Name") named = true;
        if (!findParamRow(name)) return line.fail(unknownParamLine(name));
        ParamValue v = readParamValue(name, value);
        if (v.refused) return line.fail(v.warning);
        if (!v.warning.empty()) out.warnings.push_back(v.warning);
        out.settings.params.emplace_back(name, v.text);
    }
    // A page that never comes would keep the run going to its time limit: the last value
    // given counts.
    for (auto p = out.settings.params.rbegin(); p != out.settings.params.rend(); ++p) {
        if (p->first != "Transition In") continue;
        // The unsigned cast lets one comparison refuse both ends: 0 to 8 pass, 9 is too large, and
        // -1 turns into 4294967295.
        if (static_cast<uint32_t>(qel::parseDecimal(p->second.c_str())) > 8)
            return line.fail(readParamValue(p->first, p->second).warning);
        break;
    }
    if (!named) return line.fail("name the text file, as in: " + line.program() + " news.txt --width 640 --height 200");
    if (takesOut && out.outDir.empty()) return line.fail("give the folder for the pictures with --out DIR");
    out.settings.width = static_cast<int>(options.width);
    out.settings.height = static_cast<int>(options.height);
    out.settings.frameInterval = options.frameInterval;
    out.settings.maxPages = static_cast<size_t>(maxPages);
    return -1;
}

}  // namespace qeltool
