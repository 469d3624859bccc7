/*
 * Warns about outline, shadow and alignment lines that the plug-in would not understand. The
 * verdict comes from qel::parseControlLine itself, so the warning agrees with the parser, and only
 * the advice is worded here, by letter.
 */
#include "tools/EffectLineCheck.h"

#include "render/ControlLine.h"

namespace qeltool {

bool isEffectLetter(char letter) {
    // Setting bit 0x20 makes an ASCII capital small: 'O' (0x4F) becomes 'o' (0x6F).
    const char l = static_cast<char>(letter | 0x20);
    return l == 'o' || l == 'h' || l == 'a';
}

std::string effectLineProblem(const std::string& line) {
    if (line.size() < 2 || line[0] != '_' || !isEffectLetter(line[1])) return "";
    if (qel::parseControlLine(line.data(), line.size()).kind != qel::ControlCommand::Kind::None)
        return "";
    // At most 20 bytes are quoted, to keep the message short.
    const std::string quoted = "\"" + line.substr(0, 20) + "\"";
    const char letter = static_cast<char>(line[1] | 0x20);
    if (letter == 'a')
        return quoted + " sets no alignment: write _a0 (left), _a1 (centred) or _a2 (right); "
                        "as written the line is hidden and the lines keep their alignment";
    const std::string what = letter == 'o' ? "outline" : "shadow";
    const std::string example = letter == 'o' ? "_o2" : "_h2";
    return quoted + " sets no " + what + ": write one digit 0 to 8 right after _" +
           std::string(1, letter) + ", then nothing (black) or nine digits RRRGGGBBB, as in " +
           example + " or " + example + "000000128; as written the line is hidden and the " +
           what + " stays as it was";
}

}  // namespace qeltool
