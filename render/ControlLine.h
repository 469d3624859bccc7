// Control lines of the text: a line that begins with "_" is never shown; the byte after the
// underscore (either case) names a command that changes the size or colour of later lines.
#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/Color.h"

namespace qel {

constexpr int32_t kMinControlFontSize = 6;
constexpr int32_t kMaxControlFontSize = 128;

struct ControlCommand {
    enum class Kind {
        None,       // unknown letter, a bare "_", or a colour command without nine digits
        FontSize,   // "_s": the measuring font is selected again in every case
        TextColor,  // "_y", "_r", "_g", "_b", "_c" with nine digits
    };
    Kind kind = Kind::None;
    bool hasSize = false;  // FontSize: a number from 6 to 128 followed the letter
    int32_t fontSize = 0;
    ColorValue color = 0;
};

// Reads the command of a control line; bytes[0] is the underscore, count covers the bytes
// that belong to the command.
ControlCommand parseControlLine(const char* bytes, size_t count);

}  // namespace qel
