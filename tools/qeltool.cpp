// qeltool: prepares and inspects texts for the plug-in.
//   qeltool check | convert | maketim | preview | plan | params | picture ...
#include <cstdio>
#include <cstring>
#include <exception>
#include <utility>

#include "tools/Commands.h"
#include "tools/PathNames.h"

namespace {

// The command names here and those in main's table are separate lists: a new command needs a line
// in both.
const char* const kUsage =
    "usage: qeltool COMMAND [arguments]   (qeltool COMMAND --help for each)\n"
    "  check TEXT [--check N] [--codepage CP]  will the plug-in play it? if not, why\n"
    "  convert IN OUT [--codepage CP] [--check N] [--lossy]\n"
    "                                          UTF-8 or UTF-16 into the code page, with companion\n"
    "  maketim TEXT [N]                        write the .Tim companion for check length N\n"
    "  preview TEXT --out DIR [host options]   every page as PNG and a contact sheet (Windows)\n"
    "  plan TEXT [host options] [--csv]        time of every page and of one pass (Windows)\n"
    "  params                                  the 28 parameters (docs/parameters.md)\n"
    "  picture IN OUT.bmp [--width W --height H]\n"
    "                                          a PNG, JPEG, GIF or BMP as the BMP the plug-in reads\n";

}  // namespace

// Looks the first argument up in a table and hands the rest to that command, whose result becomes
// the exit code. Code 2 means that no known command was given, 1 that an exception ended one.
int main(int argc, char** argv) {
    qeltool::notePathArguments(argc, argv);
    // The count is tested first, since argv[1] is no string to compare when no argument was given.
    if (argc < 2 || !std::strcmp(argv[1], "--help") || !std::strcmp(argv[1], "-h") ||
        !std::strcmp(argv[1], "help")) {
        // Help that was asked for is a success on stdout; a missing command is an error on stderr,
        // which keeps it out of piped output.
        std::fprintf(argc < 2 ? stderr : stdout, "%s", kUsage);
        return argc < 2 ? 2 : 0;
    }
    const std::string command = argv[1];
    const qeltool::Args args(argv + 2, argv + argc);
    using Command = int (*)(const qeltool::Args&);
    // maketimCommand takes a second argument, which a Command pointer cannot pass; the lambda
    // calls it with its default.
    const std::pair<const char*, Command> commands[] = {
        {"check", qeltool::checkCommand},     {"convert", qeltool::convertCommand},
        {"maketim", [](const qeltool::Args& a) { return qeltool::maketimCommand(a); }},
        {"preview", qeltool::previewCommand}, {"plan", qeltool::planCommand},
        {"params", qeltool::paramsCommand},   {"picture", qeltool::pictureCommand},
    };
    for (const auto& [name, run] : commands) {
        // One side is a std::string, so this compares the characters, not the pointers.
        if (command != name) continue;
        // The commands report what they expect; anything else still ends in one line.
        try {
            return run(args);
        } catch (const std::exception& e) {
            std::fprintf(stderr, "qeltool %s: stopped: %s; please report this with the command line\n", name, e.what());
            return 1;
        }
    }
    std::fprintf(stderr, "qeltool: no command \"%s\"; qeltool --help lists them\n", command.c_str());
    return 2;
}
