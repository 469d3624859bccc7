// The plug-in's file class: a file opened and closed within one call. Opening reports
// failure by its result; a read or seek that the operating system fails throws FileError.
#pragma once

#include <cstddef>
#include <cstdint>
#include <stdexcept>

namespace qel {

class FileError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// How long an open waits for another program to let go of a file.
constexpr unsigned kSharingWaitMilliseconds = 500;

class File {
public:
    enum class Share {
        ReadOnly,  // others may read the file while it is open, but not write it
        All,       // others may read and write it
    };

    File() = default;
    ~File();
    File(const File&) = delete;
    File& operator=(const File&) = delete;

    // Opens an existing file for reading. False when it cannot be opened.
    bool openRead(const char* path, Share share);
    // As openRead, but while another program holds the file in a way that our sharing
    // refuses (an editor in the middle of saving), tries again for up to
    // kSharingWaitMilliseconds before giving up.
    bool openReadWaiting(const char* path, Share share);
    // Opens for appending, creating the file when missing, with full sharing; every
    // write() lands whole at the end of the file.
    bool openAppend(const char* path);

    uint64_t length();
    void seek(uint64_t offset);
    // Reads up to count bytes; returns how many arrived (fewer at the end of the file).
    size_t read(void* buffer, size_t count);
    // Writes all bytes; false on failure.
    bool write(const void* data, size_t count);
    void close();
    bool isOpen() const { return handle_ != invalid(); }

private:
    static intptr_t invalid() { return -1; }
    intptr_t handle_ = -1;
};

}  // namespace qel
