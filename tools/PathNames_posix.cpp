// Natively the arguments arrive as they were typed, and files are named in UTF-8.
#include <string>
#include <vector>

#include "tools/PathNames.h"
#include "tools/Unicode.h"

namespace qeltool {

std::vector<std::string> argumentsNotHeld(int, char**) { return {}; }

bool decodePathName(const std::string& path, std::u32string& characters) {
    DecodeError error;
    return decodeUtf8(path, 0, characters, error);
}

}  // namespace qeltool
