// The subcommands of qeltool. Each takes the arguments after its name, prints its findings
// or results on stdout and its errors on stderr, one line each, and returns the exit code:
// 0 done, 1 the job failed or the text will not play, 2 the command line is wrong.
#pragma once

#include <string>
#include <vector>

namespace qeltool {

using Args = std::vector<std::string>;

int checkCommand(const Args& args);
int convertCommand(const Args& args);
int maketimCommand(const Args& args, const char* program = "qeltool maketim");
int previewCommand(const Args& args);
int planCommand(const Args& args);
int paramsCommand(const Args& args);
int pictureCommand(const Args& args);

// Reads a whole decimal number within [low, high]; false for anything else.
bool readNumber(const std::string& text, long long low, long long high, long long& value);

}  // namespace qeltool
