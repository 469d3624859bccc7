/*
 * Implements the file class on Win32 handles, stored as integers in handle_. Every open closes the
 * earlier file first and stores the handle only on success, so a failure leaves the object closed.
 * openReadWaiting makes the same attempt as openRead but tells a refusal by another program apart
 * from other errors, because only the former is worth repeating. Length, seek and read throw on
 * failure; opening and writing return false.
 */
#include "platform/File.h"

#include <windows.h>

#include "platform/SharingWait.h"

namespace qel {

namespace {
// INVALID_HANDLE_VALUE is -1 as an integer, the same value that invalid() gives.
HANDLE asHandle(intptr_t h) { return reinterpret_cast<HANDLE>(h); }
}  // namespace

File::~File() { close(); }

namespace {

HANDLE openForReading(const char* path, File::Share share) {
    // With FILE_SHARE_READ alone the open also fails if another program already has the file open
    // for writing. Neither mode shares deletion, so the file cannot be deleted or renamed while it
    // is open here.
    const DWORD shareMode = share == File::Share::ReadOnly ? FILE_SHARE_READ
                                                           : (FILE_SHARE_READ | FILE_SHARE_WRITE);
    return CreateFileA(path, GENERIC_READ, shareMode, nullptr, OPEN_EXISTING,
                       FILE_ATTRIBUTE_NORMAL, nullptr);
}

constexpr DWORD kSharingRetryMilliseconds = 10;

}  // namespace

bool File::openRead(const char* path, Share share) {
    close();
    if (path == nullptr || *path == '\0') return false;
    HANDLE h = openForReading(path, share);
    if (h == INVALID_HANDLE_VALUE) return false;
    handle_ = reinterpret_cast<intptr_t>(h);
    return true;
}

bool File::openReadWaiting(const char* path, Share share) {
    close();
    if (path == nullptr || *path == '\0') return false;
    const auto attempt = [&] {
        HANDLE h = openForReading(path, share);
        if (h != INVALID_HANDLE_VALUE) {
            handle_ = reinterpret_cast<intptr_t>(h);
            return OpenAttempt::Opened;
        }
        // Read straight after the failed open, before another call can replace the error code.
        const DWORD error = GetLastError();
        // Only these two errors mean that someone else holds the file. A missing file or denied
        // access is Failed.
        return error == ERROR_SHARING_VIOLATION || error == ERROR_LOCK_VIOLATION
                   ? OpenAttempt::Refused
                   : OpenAttempt::Failed;
    };
    return openWhileRefused(attempt, [] { return static_cast<uint32_t>(GetTickCount()); },
                            [](uint32_t ms) { Sleep(ms); }, kSharingWaitMilliseconds,
                            kSharingRetryMilliseconds);
}

bool File::openAppend(const char* path) {
    close();
    if (path == nullptr || *path == '\0') return false;
    // Append access without general write access makes the system put each write at the current
    // end of the file, even with several writers. Sharing deletion lets others rename or delete
    // the file meanwhile.
    HANDLE h = CreateFileA(path, FILE_APPEND_DATA,
                           FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                           OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (h == INVALID_HANDLE_VALUE) return false;
    handle_ = reinterpret_cast<intptr_t>(h);
    return true;
}

uint64_t File::length() {
    LARGE_INTEGER size;
    if (!GetFileSizeEx(asHandle(handle_), &size)) throw FileError("size failed");
    return static_cast<uint64_t>(size.QuadPart);
}

void File::seek(uint64_t offset) {
    LARGE_INTEGER to;
    to.QuadPart = static_cast<LONGLONG>(offset);
    if (!SetFilePointerEx(asHandle(handle_), to, nullptr, FILE_BEGIN))
        throw FileError("seek failed");
}

size_t File::read(void* buffer, size_t count) {
    size_t total = 0;
    auto* out = static_cast<char*>(buffer);
    while (total < count) {
        // ReadFile takes a 32-bit count, so large requests go in pieces of at most 0x10000000
        // bytes (256 MiB); 600 MiB is read as 256, 256 and 88.
        DWORD chunk = count - total > 0x10000000u ? 0x10000000u
                                                  : static_cast<DWORD>(count - total);
        DWORD got = 0;
        if (!ReadFile(asHandle(handle_), out + total, chunk, &got, nullptr))
            throw FileError("read failed");
        // Success with zero bytes is how ReadFile reports the end of a file.
        if (got == 0) break;
        total += got;
    }
    return total;
}

bool File::write(const void* data, size_t count) {
    DWORD written = 0;
    return WriteFile(asHandle(handle_), data, static_cast<DWORD>(count), &written, nullptr) &&
           written == count;
}

void File::close() {
    if (handle_ != invalid()) {
        CloseHandle(asHandle(handle_));
        // Resetting the handle makes a second close(), such as the destructor's, do nothing.
        handle_ = invalid();
    }
}

}  // namespace qel
