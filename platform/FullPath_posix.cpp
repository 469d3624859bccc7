/*
 * Makes a path absolute by putting the working directory before a relative name; dots and links
 * stay as they are, and out is written only when the whole result fits.
 */
#include "platform/FullPath.h"

#include <climits>
#include <cstring>
#include <string>
#include <unistd.h>

namespace qel {

bool fullPath(const char* name, char* out, size_t capacity) {
    if (name == nullptr || capacity == 0) return false;
    std::string full;
    if (name[0] == '/') {
        full = name;
    } else {
        char cwd[PATH_MAX];
        if (::getcwd(cwd, sizeof cwd) == nullptr) return false;
        full = cwd;
        if (full.empty() || full.back() != '/') full += '/';
        full += name;
    }
    if (full.size() + 1 > capacity) return false;
    std::memcpy(out, full.c_str(), full.size() + 1);
    return true;
}

}  // namespace qel
