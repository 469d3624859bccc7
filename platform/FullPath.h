// Resolving a relative file name against the process's current directory.
#pragma once

#include <cstddef>

namespace qel {

// Writes the full path of name into out; false (out untouched) when it does not fit in
// capacity characters including the terminating zero, or cannot be resolved.
bool fullPath(const char* name, char* out, size_t capacity);

}  // namespace qel
