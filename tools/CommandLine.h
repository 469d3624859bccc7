// The command line of one program or command, declared once with CLI11: the declarations
// parse the arguments and write the --help text. Errors come out as one line in the tools'
// style, "PROGRAM: what is wrong; what to do", and a wrong command line exits with 2.
#pragma once

#include <CLI/CLI.hpp>

#include <functional>
#include <string>
#include <vector>

namespace qeltool {

class CommandLine {
public:
    // program: as the user calls it ("qeltool check"); usage: what follows "usage: " on the
    // first line of the help; about: the lines between the usage and the options.
    CommandLine(std::string program, std::string usage, std::string about);

    CLI::App& app() { return app_; }
    const std::string& program() const { return program_; }

    // A whole number within [low, high]; what says which, as in "a whole number such as 1000".
    CLI::Option* number(const std::string& name, long long& value, long long low, long long high,
                        const std::string& what, const std::string& help);
    // The text of a positional argument, as TEXT.
    CLI::Option* positional(const std::string& name, std::string& value, const std::string& help);

    // The line for a positional argument that finds no place, given the argument.
    void onExtraArgument(std::function<std::string(const std::string&)> line) { extra_ = std::move(line); }

    // Parses args (without the program's name). Returns -1 to go on; 0 when the help was
    // printed; 2 after printing the error line.
    int parse(std::vector<std::string> args);

    // Prints "PROGRAM: line" on standard error and returns 2, for the checks after parse().
    int fail(const std::string& line) const;

    std::string help() const;

private:
    std::string program_;
    CLI::App app_;
    std::function<std::string(const std::string&)> extra_;
};

}  // namespace qeltool
