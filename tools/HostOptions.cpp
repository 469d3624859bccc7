/*
 * Declares the options of a host that plays a text, and checks them. Each option carries a
 * callback or a bound field that stores straight into the caller's HostOptions during the parse,
 * so that object must outlive the CommandLine. Numbers share one reader, addNumber, which refuses
 * bad text and values too large for their field. Limits on the display size are checked in a
 * separate step after the parse, which callers of declareDisplayOptions have to run themselves.
 */
#include "tools/HostOptions.h"

#include <cmath>
#include <cstdlib>

namespace qeltool {

namespace {

// The integer options are stored in 32-bit fields: a value beyond them has no meaning and
// its conversion none either.
constexpr double kLargestInteger = 2147483647.0;

// A number from 0 (fractions allowed, as in --seconds 1.5), at most limit.
CLI::Option* addNumber(CommandLine& line, const std::string& name, const std::string& help,
                       double limit, std::function<void(double)> store) {
    // The callback runs during the parse, after this function has returned, so it holds name,
    // limit and store by value.
    return line.app()
        .add_option_function<std::string>(
            name,
            [name, limit, store](const std::string& text) {
                char* end = nullptr;
                const double n = std::strtod(text.c_str(), &end);
                // *end refuses trailing text such as "5px", and !(n >= 0) refuses NaN as well as
                // negative numbers, which n < 0 would not.
                if (text.empty() || end == text.c_str() || *end != '\0' || !(n >= 0))
                    throw CLI::ValidationError(name + " takes a number from 0, not \"" + text + "\"");
                // Nothing exceeds a limit of HUGE_VAL, so the message's cast to long long is
                // reached only with a finite limit.
                if (n > limit)
                    throw CLI::ValidationError(name + " takes at most " + std::to_string(static_cast<long long>(limit)) +
                                               ", not \"" + text + "\"");
                store(n);
            },
            help)
        ->type_name(name == "--seconds" ? "S" : name == "--interval" || name == "--every" ? "MS" : "N");
}

}  // namespace

void declareDisplayOptions(CommandLine& line, HostOptions& o) {
    // --text and --set keep their order: the last value given for a parameter counts.
    line.app()
        .add_option_function<std::string>(
            "--text", [&o](const std::string& v) { o.params.emplace_back("Text File Name", v); },
            "the text file (parameter \"Text File Name\")")
        ->type_name("FILE")
        ->trigger_on_parse();
    // trigger_on_parse runs the callback at each occurrence, so --text and --set land in o.params
    // mixed just as they were typed.
    line.app()
        .add_option_function<std::string>(
            "--set",
            [&o](const std::string& v) {
                // The first "=" divides name from value, so a value may contain more of them:
                // "A=b=c" sets A to "b=c".
                const size_t eq = v.find('=');
                if (eq == std::string::npos)
                    throw CLI::ValidationError("--set needs NAME=VALUE, as in --set \"Delay=5\", not \"" + v + "\"");
                o.params.emplace_back(v.substr(0, eq), v.substr(eq + 1));
            },
            "any of the 28 parameters by name, e.g.\n--set \"Transition In=3\" (qeltool params;\ncolours also as #RRGGBB)")
        ->type_name("NAME=VALUE")
        ->trigger_on_parse();
    // The cast drops fractions: 400.9 becomes 400, and 0.5 becomes 0, which checkDisplayOptions
    // then refuses.
    addNumber(line, "--width", "display width in pixels (default 400)", kLargestInteger,
              [&o](double n) { o.width = static_cast<unsigned>(n); });
    addNumber(line, "--height", "display height in pixels (default 400)", kLargestInteger,
              [&o](double n) { o.height = static_cast<unsigned>(n); });
    addNumber(line, "--interval", "frame interval in milliseconds (default 1)", kLargestInteger,
              [&o](double n) { o.frameInterval = static_cast<unsigned>(n); });
}

bool checkDisplayOptions(const HostOptions& o, std::string& error) {
    if (o.width == 0 || o.height == 0 || o.width > 4096 || o.height > 4096) {
        error = "the display must be 1 to 4096 pixels wide and high: give --width and --height within that";
        return false;
    }
    return true;
}

// Returns the parser's code when it is 0 or more, and -1 only when the options have also passed
// the display check.
int parseHostCommandLine(const std::vector<std::string>& args, HostOptions& o) {
    CommandLine line("qelhost", "qelhost [options]",
                     "  Plays a text with QelText.dll in a window of the display's size.\n");
    declareDisplayOptions(line, o);
    addNumber(line, "--check",
              "bytes of the text file checked against FILE.Tim\n(default 1000; above 1000 the check is off)",
              kLargestInteger, [&o](double n) { o.checkLength = static_cast<int>(n); });
    line.app().add_flag_callback("--options", [&o] { o.openOptions = true; },
                                 "open the options dialog before playing");
    line.app().add_flag_callback("--no-run", [&o] { o.autoRun = false; }, "do not start at once (press R)");
    // Seconds are kept as a double, so fractions count and no integer limit applies.
    addNumber(line, "--seconds", "quit after S seconds", HUGE_VAL, [&o](double n) { o.seconds = n; });
    line.app().add_option("--record", o.recordDir, "write the window's frames as BMP files into DIR")->type_name("DIR");
    // Values below 10 are raised to 10 without a message, so --every 3 records every 10
    // milliseconds.
    addNumber(line, "--every", "milliseconds between recorded frames (default 100)", kLargestInteger,
              [&o](double n) { o.captureEvery = n < 10 ? 10 : static_cast<unsigned>(n); });
    addNumber(line, "--frames", "at most N recorded frames (default 600)", kLargestInteger,
              [&o](double n) { o.maxFrames = static_cast<unsigned>(n); });
    line.app().add_flag("--list", o.listParams, "print the parameters and their values, then quit");
    line.app().footer("keys: R run/resume, P pause, S stop, O options, Esc quit");
    line.onExtraArgument([](const std::string& a) {
        return "unknown argument \"" + a + "\": every value follows its option; see qelhost --help";
    });
    if (const int code = line.parse(args); code >= 0) return code;
    std::string error;
    // Width and height are judged only after the whole line is parsed, so the defaults count for
    // whichever was not given.
    if (!checkDisplayOptions(o, error)) return line.fail(error);
    return -1;
}

}  // namespace qeltool
