/*
 * Turns the command line into a HostOptions in one pass from left to right, then checks the
 * display size. Options that need a value take the next argument, whatever it looks like. Plug-in
 * parameters are only collected as name and value texts, in the order given; their names are not
 * checked here. The first bad argument ends the parse with a message, and what earlier arguments
 * set stays in the result.
 */
#include "host/HostOptions.h"

#include <cstdlib>
#include <cstring>

const char* const kHostUsage =
    "usage: qelhost [options]\n"
    "  --text FILE          the text file (parameter \"Text File Name\")\n"
    "  --set NAME=VALUE     any of the 28 parameters by name, e.g. --set \"Transition In=3\"\n"
    "                       (docs/parameters.md; colours also as #RRGGBB)\n"
    "  --width N --height N display size in pixels (default 400 x 400)\n"
    "  --interval MS        frame interval in milliseconds (default 1)\n"
    "  --check N            bytes of the text file checked against FILE.Tim (default 1000;\n"
    "                       above 1000 the check is off)\n"
    "  --options            open the options dialog before playing\n"
    "  --no-run             do not start at once (press R)\n"
    "  --seconds S          quit after S seconds\n"
    "  --record DIR         write the window's frames as BMP files into DIR\n"
    "  --every MS           milliseconds between recorded frames (default 100)\n"
    "  --frames N           at most N recorded frames (default 600)\n"
    "  --list               print the parameters and their values, then quit\n"
    "keys: R run/resume, P pause, S stop, O options, Esc quit\n";

namespace {

// The whole text must be a number: "12x" fails because end stops at the x, and an empty text
// because end never moves. Fractions and exponents pass, so "1e3" is 1000. The comparison with 0
// turns away NaN as well as negatives, but not infinity.
bool number(const char* text, double& out) {
    char* end = nullptr;
    out = std::strtod(text, &end);
    return end != text && *end == '\0' && out >= 0;
}

// The integer options are stored in 32-bit fields: a value beyond them has no meaning and
// its conversion none either.
constexpr double kLargestInteger = 2147483647.0;

}  // namespace

bool parseHostOptions(int argc, char** argv, HostOptions& out, std::string& error) {
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        // Moves i onto the value, so the loop does not read it again as an option.
        auto value = [&](const char*& v) {
            if (i + 1 >= argc) {
                error = "missing value after " + arg;
                return false;
            }
            v = argv[++i];
            return true;
        };
        const char* v = nullptr;
        double n = 0;
        if (arg == "--help" || arg == "-h" || arg == "/?") {
            out.help = true;
        } else if (arg == "--options") {
            out.openOptions = true;
        } else if (arg == "--no-run") {
            out.autoRun = false;
        } else if (arg == "--list") {
            out.listParams = true;
        } else if (arg == "--text") {
            if (!value(v)) return false;
            out.params.emplace_back("Text File Name", v);
        } else if (arg == "--set") {
            if (!value(v)) return false;
            const char* eq = std::strchr(v, '=');
            if (!eq) {
                error = std::string("--set needs NAME=VALUE, got ") + v;
                return false;
            }
            // Splits at the first equals sign: "Transition In=3" gives "Transition In" and "3",
            // while "A=b=c" gives "A" and "b=c". Either side may be empty.
            out.params.emplace_back(std::string(v, eq), std::string(eq + 1));
        } else if (arg == "--record") {
            if (!value(v)) return false;
            out.recordDir = v;
        } else if (arg == "--width" || arg == "--height" || arg == "--interval" ||
                   arg == "--check" || arg == "--seconds" || arg == "--every" ||
                   arg == "--frames") {
            if (!value(v)) return false;
            if (!number(v, n)) {
                error = "not a number after " + arg + ": " + v;
                return false;
            }
            // Seconds stay a double and need no limit. For the others this must come before the
            // casts below, which drop the fraction: 2.9 becomes 2.
            if (arg != "--seconds" && n > kLargestInteger) {
                error = "too large a number after " + arg + ": " + v;
                return false;
            }
            if (arg == "--width") out.width = static_cast<unsigned>(n);
            if (arg == "--height") out.height = static_cast<unsigned>(n);
            if (arg == "--interval") out.frameInterval = static_cast<unsigned>(n);
            if (arg == "--check") out.checkLength = static_cast<int>(n);
            if (arg == "--seconds") out.seconds = n;
            // Shorter capture intervals, 0 included, are raised to 10 ms.
            if (arg == "--every") out.captureEvery = n < 10 ? 10 : static_cast<unsigned>(n);
            if (arg == "--frames") out.maxFrames = static_cast<unsigned>(n);
        } else {
            error = "unknown argument " + arg;
            return false;
        }
    }
    // Checked after the loop, so the order of the options does not matter. A width of 0.5 has
    // become 0 by now and is refused here.
    if (out.width == 0 || out.height == 0 || out.width > 4096 || out.height > 4096) {
        error = "the display must be 1 to 4096 pixels wide and high";
        return false;
    }
    return true;
}
