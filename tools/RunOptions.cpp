#include "tools/RunOptions.h"

#include "host/HostOptions.h"
#include "tools/ParamDocs.h"
#include "tools/ParamValues.h"

namespace qeltool {

const char* const kRunOptionsHelp =
    "  --set NAME=VALUE     any of the 28 parameters by name (see qeltool params)\n"
    "  --width N --height N display size in pixels (default 400 x 400)\n"
    "  --interval MS        frame interval in milliseconds (default 1)\n"
    "  --max-pages N        stop after N pages (default 500; a text whose characters are\n"
    "                       wider than the display never ends)\n";

bool parseRunCommandLine(const Args& args, bool takesOut, bool takesCsv, RunCommandLine& out,
                         std::string& error) {
    std::vector<std::string> host = {"qeltool"};
    std::string text;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        if (a == "--out" && takesOut) {
            if (i + 1 >= args.size()) return error = "--out needs a folder", false;
            out.outDir = args[++i];
        } else if (a == "--csv" && takesCsv) {
            out.csv = true;
        } else if (a == "--max-pages") {
            long long n = 0;
            if (i + 1 >= args.size() || !readNumber(args[i + 1], 1, 100000, n))
                return error = "--max-pages takes a number from 1 to 100000", false;
            out.settings.maxPages = static_cast<size_t>(n);
            ++i;
        } else if (a == "--text" || a == "--set" || a == "--width" || a == "--height" ||
                   a == "--interval" || a == "--check" || a == "--seconds" || a == "--every" ||
                   a == "--frames" || a == "--record") {
            host.push_back(a);
            if (i + 1 < args.size()) host.push_back(args[++i]);
        } else if (!a.empty() && a[0] != '-' && text.empty()) {
            text = a;
        } else {
            host.push_back(a);
        }
    }
    std::vector<char*> argv;
    for (std::string& h : host) argv.push_back(&h[0]);
    HostOptions options;
    if (!parseHostOptions(static_cast<int>(argv.size()), argv.data(), options, error)) return false;
    bool named = false;
    for (auto& [name, value] : options.params) {
        if (name == "Text File Name") named = true;
        if (!findParamRow(name))
            return error = "no parameter is named \"" + name + "\": qeltool params lists the 28 names", false;
        ParamValue v = readParamValue(name, value);
        if (!v.warning.empty()) out.warnings.push_back(v.warning);
        out.settings.params.emplace_back(name, v.text);
    }
    if (!text.empty()) {
        out.settings.params.insert(out.settings.params.begin(), {"Text File Name", text});
        named = true;
    }
    if (!named) return error = "name the text file, as in: news.txt --width 640 --height 200", false;
    if (takesOut && out.outDir.empty()) return error = "give the folder for the pictures with --out DIR", false;
    out.settings.width = static_cast<int>(options.width);
    out.settings.height = static_cast<int>(options.height);
    out.settings.frameInterval = options.frameInterval;
    return true;
}

}  // namespace qeltool
