/*
 * Implements the file class on POSIX descriptors, kept in handle_ with -1 for closed. Both open
 * functions close any earlier file first, so one object can be reused, and a failed open leaves it
 * closed. Length, seek and read throw on a system error, while opening and writing report it by
 * their result.
 */
#include "platform/File.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace qel {

File::~File() { close(); }

bool File::openRead(const char* path, Share) {
    close();
    if (path == nullptr || *path == '\0') return false;
    int fd = ::open(path, O_RDONLY | O_CLOEXEC);
    if (fd < 0) return false;
    struct stat st;
    // Opening a directory for reading succeeds on POSIX, so it is turned away here. The descriptor
    // is not yet in handle_ and must be closed by hand.
    if (::fstat(fd, &st) != 0 || S_ISDIR(st.st_mode)) {
        ::close(fd);
        return false;
    }
    handle_ = fd;
    return true;
}

// POSIX files have no sharing modes: nothing to wait for.
bool File::openReadWaiting(const char* path, Share share) { return openRead(path, share); }

bool File::openAppend(const char* path) {
    close();
    if (path == nullptr || *path == '\0') return false;
    // O_APPEND moves to the end of the file as part of each write, so no seek is needed.
    int fd = ::open(path, O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0) return false;
    handle_ = fd;
    return true;
}

uint64_t File::length() {
    struct stat st;
    if (::fstat(static_cast<int>(handle_), &st) != 0) throw FileError("stat failed");
    return static_cast<uint64_t>(st.st_size);
}

void File::seek(uint64_t offset) {
    if (::lseek(static_cast<int>(handle_), static_cast<off_t>(offset), SEEK_SET) < 0)
        throw FileError("seek failed");
}

size_t File::read(void* buffer, size_t count) {
    size_t total = 0;
    auto* out = static_cast<char*>(buffer);
    while (total < count) {
        // A read may deliver less than asked without being at the end, so the loop goes on until
        // count is met or 0 arrives. A signal's interruption is simply retried.
        ssize_t n = ::read(static_cast<int>(handle_), out + total, count - total);
        if (n < 0) {
            if (errno == EINTR) continue;
            throw FileError("read failed");
        }
        if (n == 0) break;
        total += static_cast<size_t>(n);
    }
    return total;
}

bool File::write(const void* data, size_t count) {
    // One write call, so that an entry lands whole behind concurrent appenders.
    ssize_t n = ::write(static_cast<int>(handle_), data, count);
    // A partial write counts as failure, though the bytes already written stay in the file.
    return n >= 0 && static_cast<size_t>(n) == count;
}

void File::close() {
    if (handle_ != invalid()) {
        ::close(static_cast<int>(handle_));
        handle_ = invalid();
    }
}

}  // namespace qel
