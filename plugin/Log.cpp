/*
 * Appends time-stamped lines to one file whose path the whole module shares behind a mutex.
 * resolveLogPath has to succeed once before anything is written: until then the path is empty and
 * WriteLog returns without opening a file. WriteLog works on a copy of the path, so the mutex is
 * not held during file access.
 */
#include "plugin/Log.h"

#include <cstdio>
#include <cstring>
#include <mutex>

#include "platform/FailureReport.h"
#include "platform/File.h"
#include "platform/FullPath.h"

namespace qel {

namespace {

std::mutex& pathLock() {
    static std::mutex lock;
    return lock;
}

char logPathBuffer[kLogPathSize] = {};

bool localNow(std::tm& out) {
    std::time_t now = std::time(nullptr);
#if defined(_WIN32)
    return localtime_s(&out, &now) == 0;
#else
    return localtime_r(&now, &out) != nullptr;
#endif
}

}  // namespace

void resolveLogPath() {
    setFailureSink(&WriteLog);
    // The path is built in a local buffer, so a failed call leaves the shared one intact.
    char resolved[kLogPathSize];
    if (!fullPath(kLogFileName, resolved, sizeof resolved)) return;
    std::lock_guard<std::mutex> guard(pathLock());
    std::memcpy(logPathBuffer, resolved, sizeof logPathBuffer);
}

std::string logPath() {
    std::lock_guard<std::mutex> guard(pathLock());
    return logPathBuffer;
}

size_t formatLogEntry(const std::tm& local, const char* marker, char* out, size_t capacity) {
    int n = std::snprintf(out, capacity, "[%02d-%02d-%02d %02d:%02d:%02d] %s",
                          local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour,
                          local.tm_min, local.tm_sec, marker ? marker : "");
    if (n < 0) return 0;
    // snprintf returns the length the whole entry would need: 1100 characters against a capacity
    // of 1024 give 1023, the number really stored.
    return static_cast<size_t>(n) < capacity ? static_cast<size_t>(n) : capacity - 1;
}

void WriteLog(const char* marker) noexcept {
    try {
        std::tm local{};
        if (!localNow(local)) return;
        char line[1024];
        size_t length = formatLogEntry(local, marker, line, sizeof line);
        std::string path = logPath();
        if (path.empty()) return;
        File file;
        if (!file.openAppend(path.c_str())) return;
        file.write(line, length);
        file.close();
    } catch (...) {
        // The log is the last resort of every catch block; nothing may leave it.
    }
}

}  // namespace qel
