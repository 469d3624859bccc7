// Points the diagnostic log into a scratch folder for one test and back afterwards, so that
// a test can read exactly the lines its code under test wrote. The current directory is the
// scratch folder while the capture lives, because every new instance resolves the log path
// against it.
#pragma once

#include <filesystem>
#include <string>

#include "plugin/Log.h"
#include "tests/native/TempDir.h"

namespace qel {

class LogCapture {
public:
    LogCapture() : previous_(std::filesystem::current_path()) {
        std::filesystem::current_path(dir_.root());
        resolveLogPath();
    }
    ~LogCapture() {
        std::error_code ec;
        std::filesystem::current_path(previous_, ec);
        resolveLogPath();
    }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    std::string text() const { return dir_.read(kLogFileName); }

    // How many lines of the log end with this marker (marker without its CR LF).
    int count(const std::string& marker) const {
        const std::string all = text();
        const std::string needle = "] " + marker + "\r\n";
        int n = 0;
        for (size_t at = all.find(needle); at != std::string::npos; at = all.find(needle, at + 1))
            ++n;
        return n;
    }

private:
    TempDir dir_;
    std::filesystem::path previous_;
};

}  // namespace qel
