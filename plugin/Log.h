// The diagnostic log "VudText.log": one time-stamped marker line for every failure that a
// catch block of the plug-in swallows. One file serves all instances of the library.
#pragma once

#include <cstddef>
#include <ctime>
#include <string>

namespace qel {

constexpr size_t kLogPathSize = 128;
constexpr const char* kLogFileName = "VudText.log";

// Resolves kLogFileName against the current directory into the module-wide log path. A full
// path that does not fit 127 characters leaves the previous path in place. Also makes this
// log the sink of the failures that the layers below report.
void resolveLogPath();

// The module-wide log path as it stands (empty until a creation resolved one).
std::string logPath();

// Formats "[YYYY-MM-DD hh:mm:ss] " followed by the marker into out (capacity bytes, at
// least 1); returns the number of characters written, without a terminating zero.
size_t formatLogEntry(const std::tm& local, const char* marker, char* out, size_t capacity);

// Appends one entry stamped with the current local time. Never throws.
void WriteLog(const char* marker) noexcept;

}  // namespace qel
