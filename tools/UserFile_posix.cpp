/*
 * Reads a whole regular file through POSIX calls and sorts each failure into a trouble. The path
 * is looked at with stat before it is opened, then the open descriptor is checked again, and only
 * then are bytes read. On trouble the returned bytes are empty.
 */
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <exception>

#include "tools/UserFile.h"

namespace qeltool {

namespace {

// Closes the descriptor on every path.
struct Descriptor {
    int fd;
    ~Descriptor() {
        if (fd >= 0) ::close(fd);
    }
};

}  // namespace

UserFile readUserFile(const std::string& path) {
    UserFile f;
    struct stat st;
    // An empty path skips stat, so errno is stale then; the test below asks for the empty path
    // first.
    if (path.empty() || ::stat(path.c_str(), &st) != 0) {
        const int e = errno;
        if (path.empty() || e == ENOENT || e == ENOTDIR) {
            f.trouble = UserFile::Trouble::Missing;
        } else {
            f.trouble = UserFile::Trouble::NoRight;
            f.detail = std::strerror(e);
        }
        return f;
    }
    if (S_ISDIR(st.st_mode)) {
        f.trouble = UserFile::Trouble::Folder;
        return f;
    }
    if (!S_ISREG(st.st_mode)) {
        f.trouble = UserFile::Trouble::NotAFile;
        return f;
    }
    // Non-blocking, so that a pipe put in its place since the look above cannot hang the open.
    Descriptor d{::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK)};
    if (d.fd < 0) {
        f.trouble = UserFile::Trouble::NoRight;
        f.detail = std::strerror(errno);
        return f;
    }
    // Asks about the file really opened, which may differ from the one seen by stat, and renews
    // st_size for the reserve below.
    if (::fstat(d.fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        f.trouble = UserFile::Trouble::NotAFile;
        return f;
    }
    try {
        f.bytes.reserve(static_cast<size_t>(st.st_size));
        char buffer[65536];
        for (;;) {
            const ssize_t n = ::read(d.fd, buffer, sizeof buffer);
            // A signal interrupted the read before any data came; nothing is lost by repeating it.
            if (n < 0 && errno == EINTR) continue;
            if (n < 0) {
                f.trouble = UserFile::Trouble::ReadFailed;
                f.detail = std::strerror(errno);
                f.bytes.clear();
                return f;
            }
            // The end is found by a read of 0 bytes, not by st_size, so a file that grows
            // meanwhile is still read on.
            if (n == 0) break;
            f.bytes.append(buffer, static_cast<size_t>(n));
        }
    } catch (const std::exception&) {  // no memory for it, or more than a string holds
        f = UserFile{};
        f.trouble = UserFile::Trouble::TooLarge;
        f.detail = std::to_string(static_cast<long long>(st.st_size)) + " bytes";
    }
    return f;
}

}  // namespace qeltool
