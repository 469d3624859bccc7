// Runs a program of the build as an operator would, from a shell, and keeps what it said.
#pragma once

#include <sys/wait.h>

#include <cstdio>
#include <string>

namespace qel {

struct Ran {
    int code = -1;
    std::string output;  // stdout and stderr
};

// arguments: the program's name in the build's bin folder and what follows it.
inline Ran run(const std::string& arguments) {
    Ran r;
    const std::string command = std::string(QEL_BIN_DIR) + "/" + arguments + " 2>&1";
    FILE* p = popen(command.c_str(), "r");
    if (!p) return r;
    char buffer[4096];
    size_t n;
    while ((n = fread(buffer, 1, sizeof buffer, p)) > 0) r.output.append(buffer, n);
    const int status = pclose(p);
    r.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return r;
}

}  // namespace qel
