// Where a fuzz target writes the files it hands to the code under test: a folder in memory
// where the machine has one, so that the target's speed is not the disk's.
#pragma once

#include <unistd.h>

#include <filesystem>
#include <string>

inline std::string scratchFolder() {
    return access("/dev/shm", W_OK) == 0 ? std::string("/dev/shm")
                                         : std::filesystem::temp_directory_path().string();
}
