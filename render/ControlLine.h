// Control lines of the text: a line that begins with "_" is never shown; the byte after the
// underscore (either case) names a command that changes the size, colour, outline, shadow
// or alignment of later lines.
#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/Color.h"
#include "render/TextEffects.h"

namespace qel {

constexpr int32_t kMinControlFontSize = 6;
constexpr int32_t kMaxControlFontSize = 128;

struct ControlCommand {
    enum class Kind {
        None,       // unknown letter, a bare "_", or a command in none of the forms below
        FontSize,   // "_s": the measuring font is selected again in every case
        TextColor,  // "_y", "_r", "_g", "_b", "_c" with nine digits
        Outline,    // "_o" and a digit 0 to 8, alone or followed by nine digits
        Shadow,     // "_h", the same
        Align,      // "_a" and 0, 1 or 2, not followed by a further digit
    };
    Kind kind = Kind::None;
    bool hasSize = false;  // FontSize: a number from 6 to 128 followed the letter
    int32_t fontSize = 0;
    ColorValue color = 0;
    Stroke stroke;                   // Outline, Shadow: black when no digits follow
    LineAlign align = LineAlign::Left;  // Align
};

// Reads the command of a control line; bytes[0] is the underscore, count covers the bytes
// that belong to the command.
ControlCommand parseControlLine(const char* bytes, size_t count);

// Carries out an Outline, Shadow or Align command on the effects of the lines that follow.
void applyEffectCommand(const ControlCommand& command, TextEffects& effects);

}  // namespace qel
