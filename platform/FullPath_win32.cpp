/*
 * Lets the system build the absolute path in a local buffer and copies it to out only when it fits
 * with its zero byte.
 */
#include "platform/FullPath.h"

#include <cstring>
#include <windows.h>

namespace qel {

bool fullPath(const char* name, char* out, size_t capacity) {
    if (name == nullptr || capacity == 0 || capacity > 0x7FFFFFFF) return false;
    char buffer[MAX_PATH + 1];
    DWORD n = GetFullPathNameA(name, sizeof buffer, buffer, nullptr);
    if (n == 0 || n >= sizeof buffer || n + 1 > capacity) return false;
    std::memcpy(out, buffer, n + 1);
    return true;
}

}  // namespace qel
