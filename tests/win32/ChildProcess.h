// A program the Win32 tests start, as a user or a script would: ended when the owner goes
// if it still runs, its handles closed on every path.
#pragma once

#include <windows.h>

#include <string>

namespace qeltest {

class ChildProcess {
public:
    // output, when given, receives the program's standard output and error (it must be
    // inheritable).
    explicit ChildProcess(std::string commandLine, HANDLE output = nullptr) {
        STARTUPINFOA si{};
        si.cb = sizeof si;
        if (output) {
            si.dwFlags = STARTF_USESTDHANDLES;
            si.hStdOutput = output;
            si.hStdError = output;
            si.hStdInput = GetStdHandle(STD_INPUT_HANDLE);
        }
        started_ = CreateProcessA(nullptr, &commandLine[0], nullptr, nullptr, output != nullptr,
                                  0, nullptr, nullptr, &si, &info_) != 0;
    }
    ~ChildProcess() {
        if (!started_) return;
        if (WaitForSingleObject(info_.hProcess, 0) != WAIT_OBJECT_0)
            TerminateProcess(info_.hProcess, 99);
        CloseHandle(info_.hThread);
        CloseHandle(info_.hProcess);
    }
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    bool started() const { return started_; }
    DWORD id() const { return info_.dwProcessId; }
    // The exit code, or -1 when it did not start or still runs after timeoutMs.
    int wait(DWORD timeoutMs) const {
        DWORD code = static_cast<DWORD>(-1);
        if (started_ && WaitForSingleObject(info_.hProcess, timeoutMs) == WAIT_OBJECT_0)
            GetExitCodeProcess(info_.hProcess, &code);
        return static_cast<int>(code);
    }

private:
    PROCESS_INFORMATION info_{};
    bool started_ = false;
};

// Runs a command line to its end: its exit code, or -1 when it could not start or hung (a
// hung program is ended).
inline int runToEnd(const std::string& commandLine, DWORD timeoutMs, HANDLE output = nullptr) {
    ChildProcess child(commandLine, output);
    return child.wait(timeoutMs);
}

}  // namespace qeltest
