/*
 * Wraps CLI11 so that declarations, help and errors come out in one style. number() and
 * positional() bind options to the caller's variables; parse() then fills those and turns what
 * CLI11 throws or leaves over into a printed line and an exit status. The bound variables must
 * outlive parse().
 */
#include "tools/CommandLine.h"

#include <cstdio>
#include <memory>

#include "tools/Commands.h"

namespace qeltool {

namespace {

// The help as the tools write it: the usage line, what the command does, then the options
// as declared.
class HelpFormatter : public CLI::Formatter {
public:
    explicit HelpFormatter(std::string usage) : usage_(std::move(usage)) { column_width(24); }

    std::string make_help(const CLI::App* app, std::string, CLI::AppFormatMode mode) const override {
        const std::string footer = app->get_footer();
        return "usage: " + usage_ + "\n" + app->get_description() + make_groups(app, mode) +
               (footer.empty() ? "" : footer + "\n");
    }
    std::string make_group(std::string, bool, std::vector<const CLI::Option*> options) const override {
        std::string out = "options:\n";
        for (const CLI::Option* o : options) out += make_option(o, false);
        return out;
    }
    std::string make_option_opts(const CLI::Option* o) const override {
        // A type size of zero marks a flag, which takes no value to name.
        return o->get_type_size() == 0 ? "" : " " + o->get_type_name();
    }

private:
    std::string usage_;
};

// A lone "-" counts as a plain argument.
bool looksLikeOption(const std::string& a) { return a.size() > 1 && a[0] == '-'; }

}  // namespace

// program_ is declared before app_, so it already holds the name when app_ is built from it.
CommandLine::CommandLine(std::string program, std::string usage, std::string about)
    : program_(std::move(program)), app_(std::move(about), program_) {
    app_.formatter(std::make_shared<HelpFormatter>(std::move(usage)));
    app_.set_help_flag("-h,--help", "prints this help");
    // Leaves unmatched arguments in remaining() instead of throwing, so that parse() can word the
    // error itself.
    app_.allow_extras();
    // The default line captures this, so the object has to stay where it was built.
    extra_ = [this](const std::string& a) {
        return "\"" + a + "\" is one argument too many; see " + program_ + " --help";
    };
}

CLI::Option* CommandLine::number(const std::string& name, long long& value, long long low,
                                 long long high, const std::string& what, const std::string& help) {
    return app_
        .add_option_function<std::string>(
            name,
            [&value, low, high, name, what](const std::string& text) {
                // A refused text leaves value as it was, and an absent option does not get here,
                // so the caller's initial value serves as the default.
                if (!readNumber(text, low, high, value))
                    throw CLI::ValidationError(name + " takes " + what + ", not \"" + text + "\"");
            },
            help)
        ->type_name(name == "--codepage" ? "CP" : "N");
}

CLI::Option* CommandLine::positional(const std::string& name, std::string& value,
                                     const std::string& help) {
    return app_.add_option(name, value, help)->type_name("");
}

int CommandLine::parse(std::vector<std::string> args) {
    for (std::string& a : args)
        if (a == "/?") a = "--help";
    // CLI11 takes the arguments last first.
    std::vector<std::string> reversed(args.rbegin(), args.rend());
    try {
        // The other exception types caught here derive from ParseError, so its handler comes last;
        // placed first, it would take a request for help as an error.
        app_.parse(reversed);
    } catch (const CLI::CallForHelp&) {
        std::printf("%s", help().c_str());
        return 0;
    } catch (const CLI::ArgumentMismatch& e) {
        // "--check: 1 required N missing": the option is named before the colon.
        const std::string what = e.what();
        // Without a colon find() gives npos, and substr() keeps the whole message.
        return fail(what.substr(0, what.find(':')) + " needs a value; see " + program_ + " --help");
    } catch (const CLI::ValidationError& e) {
        return fail(e.what());
    } catch (const CLI::ParseError& e) {
        return fail(std::string(e.what()) + "; see " + program_ + " --help");
    }
    const std::vector<std::string> extras = app_.remaining();
    if (extras.empty()) return -1;
    // Only the first leftover is named: a mistyped --chek gets the unknown option line, a second
    // text the line from extra_.
    const std::string& first = extras.front();
    if (looksLikeOption(first)) return fail("unknown option " + first + "; see " + program_ + " --help");
    return fail(extra_(first));
}

int CommandLine::fail(const std::string& line) const {
    std::fprintf(stderr, "%s: %s\n", program_.c_str(), line.c_str());
    return 2;
}

std::string CommandLine::help() const { return app_.help(); }

}  // namespace qeltool
