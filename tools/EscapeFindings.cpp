/*
 * Warns about colour codes that likely do something unintended. slashesOf walks a line once and
 * sorts its backslashes by effect, and checkEscapes then words a warning for each doubtful one,
 * using the word around it to tell a path from a meant colour. Control lines with a colour share
 * the test for parts above 255. The warnings go through the collector's groups, which limit how
 * many of a kind are listed.
 */
#include "tools/EscapeFindings.h"

#include <cctype>
#include <cstdint>
#include <vector>

#include "platform/Color.h"
#include "render/ColorCodes.h"

namespace qeltool {

namespace {

bool isDigit(char c) { return c >= '0' && c <= '9'; }

bool isSpace(char c) { return c == ' ' || c == '\t'; }

const char* colourName(char letter) {
    // Called for backslashes of kind Letter only, so the default stands for 'y'.
    switch (letter | 0x20) {
        case 'r': return "red";
        case 'g': return "green";
        case 'b': return "blue";
        default: return "yellow";
    }
}

// What a backslash at a character start does.
enum class Slash { Letter, NineDigits, FewDigits, Vanishes };

// index is a byte offset for cutting the line; column counts characters from 1 for the message.
// They part after a two-byte character.
struct SlashAt {
    size_t index;
    size_t column;
    Slash kind;
    size_t digits;  // FewDigits: the digits after "\c"
};

// The backslashes of the line where characters begin, as the splitter finds them.
std::vector<SlashAt> slashesOf(const std::string& line, const CodePage* codePage) {
    std::vector<SlashAt> out;
    size_t column = 1;
    for (size_t i = 0; i < line.size(); ++column) {
        // The second byte of a two-byte character can be 0x5C, the backslash's own value, as in
        // code page 932, so both bytes are skipped as one column. A lead byte at the very end
        // moves i past the size, which just ends the loop.
        if (codePage && codePage->isLeadByte(static_cast<uint8_t>(line[i]))) {
            i += 2;
            continue;
        }
        if (line[i] != '\\') {
            ++i;
            continue;
        }
        // A backslash at the end of the line has no next character; the zero byte stands in for
        // it.
        const char next = i + 1 < line.size() ? line[i + 1] : '\0';
        qel::ColorValue colour = 0;
        SlashAt at{i, column, Slash::Vanishes, 0};
        // A backslash without a colour takes only itself, so the character after it is looked at
        // afresh: in "\\r" the first vanishes and the second is a colour letter.
        size_t taken = 1;
        if (next == 'c' || next == 'C') {
            while (at.digits < qel::kColorDigits && i + 2 + at.digits < line.size() && isDigit(line[i + 2 + at.digits]))
                ++at.digits;
            at.kind = at.digits == qel::kColorDigits ? Slash::NineDigits : Slash::FewDigits;
            // With too few digits only "\c" is taken, and the digits are walked as ordinary
            // characters: "\c255" takes 2 bytes, "\c255000000" takes 11.
            taken = at.kind == Slash::NineDigits ? 2 + qel::kColorDigits : 2;
        } else if (qel::letterColor(next, colour)) {
            at.kind = Slash::Letter;
            taken = 2;
        }
        out.push_back(at);
        i += taken;
        // The loop adds one column itself, so only the rest is added here: after "\r" at column 5
        // the next character is at column 7.
        column += taken - 1;
    }
    return out;
}

size_t wordStart(const std::string& line, size_t at) {
    while (at > 0 && !isSpace(line[at - 1])) --at;
    return at;
}

size_t wordEnd(const std::string& line, size_t at) {
    while (at < line.size() && !isSpace(line[at])) ++at;
    return at;
}

// A colour letter in a word that reads as a path: a drive (C:\), a network path (\\server),
// another backslash that is no escape (bin\new), or a file name with an extension at its end.
bool inAPath(const std::string& line, const std::vector<SlashAt>& slashes, const SlashAt& escape) {
    // Words end at a space or tab, so a path with spaces in it is judged piece by piece.
    const size_t start = wordStart(line, escape.index), end = wordEnd(line, escape.index);
    for (const SlashAt& s : slashes) {
        // The escape itself is among the slashes, so in "C:\bin" its own preceding colon is
        // enough.
        if (s.index < start || s.index >= end) continue;
        if (s.kind == Slash::Vanishes) return true;
        if (s.index > start && line[s.index - 1] == ':') return true;
    }
    if (line.compare(start, 2, "\\\\") == 0) return true;
    // The word's last dot must come after the backslash and be followed by one to four letters or
    // digits. In "\readme.txt" the dot is at 7 and the end at 11, so it reads as a file name; in
    // "\rStop." nothing follows the dot, so it does not.
    const size_t dot = line.rfind('.', end == 0 ? 0 : end - 1);
    if (dot == std::string::npos || dot <= escape.index || dot + 1 >= end || end - dot > 5) return false;
    for (size_t k = dot + 1; k < end; ++k)
        if (!std::isalnum(static_cast<unsigned char>(line[k]))) return false;
    return true;
}

// The word around the backslash, as the author wrote it.
std::string wordAround(const std::string& line, size_t at) {
    // Stops 30 bytes from the backslash on either side, so that long text without spaces does not
    // swamp the message.
    size_t start = at, end = at;
    while (start > 0 && !isSpace(line[start - 1]) && at - start < 30) --start;
    while (end < line.size() && !isSpace(line[end]) && end - at < 30) ++end;
    return line.substr(start, end - start);
}

// The three parts of nine digits, each with the value the plug-in keeps.
struct ColourParts {
    unsigned given[3];
};

ColourParts partsOf(const char* digits) {
    ColourParts p{};
    // The caller must have made sure of nine digits. i / 3 picks the part: "300000128" gives 300,
    // 0 and 128.
    for (int i = 0; i < 9; ++i) p.given[i / 3] = p.given[i / 3] * 10 + static_cast<unsigned>(digits[i] - '0');
    return p;
}

// "gives red 300, above 255: it is taken as 44" for the first part above 255, or empty.
std::string above255(const char* digits) {
    static const char* const kNames[3] = {"red", "green", "blue"};
    const ColourParts p = partsOf(digits);
    // Reports the first part that is too large and leaves the rest; 300 % 256 gives the 44 named
    // in the message.
    for (int k = 0; k < 3; ++k)
        if (p.given[k] > 255)
            return std::string("gives ") + kNames[k] + " " + std::to_string(p.given[k]) +
                   ", above 255, and it is taken as " + std::to_string(p.given[k] % 256) +
                   ": give 000 to 255 for each of RRR, GGG and BBB";
    return "";
}

}  // namespace

void checkEscapes(const std::string& where, const std::string& line, const CodePage* codePage,
                  FindingCollector& c) {
    const std::vector<SlashAt> slashes = slashesOf(line, codePage);
    for (const SlashAt& s : slashes) {
        const std::string at = where + ":" + std::to_string(s.column) + ": ";
        switch (s.kind) {
            case Slash::FewDigits:
                c.addRepeated(LineGroup::ShortEscape, Finding::Kind::Warns,
                              at + "\"" + line.substr(s.index, 2 + s.digits) + "\" has " + std::to_string(s.digits) +
                                  (s.digits == 1 ? " digit" : " digits") + ", not nine, so it is no colour: \"" +
                                  line.substr(s.index + 1, 1 + s.digits) +
                                  "\" shows as text without the backslash; give nine digits RRRGGGBBB, as in \\c255000000");
                break;
            case Slash::NineDigits: {
                // Two bytes on from the backslash are the nine digits that slashesOf has already
                // counted.
                const std::string big = above255(line.data() + s.index + 2);
                if (!big.empty())
                    c.addRepeated(LineGroup::ColourAbove255, Finding::Kind::Warns,
                                  at + "\"" + line.substr(s.index, 2 + qel::kColorDigits) + "\" " + big);
                break;
            }
            case Slash::Letter:
                // A colour letter is normal use and gives no warning unless its word looks like a
                // path.
                if (inAPath(line, slashes, s))
                    c.addRepeated(LineGroup::EscapeAsText, Finding::Kind::Warns,
                                  at + "\"\\" + line.substr(s.index + 1, 1) + "\" in \"" + wordAround(line, s.index) +
                                      "\" turns the rest of the line " + colourName(line[s.index + 1]) +
                                      " and is not shown; if it is text, as in a path, write \"/\" instead of \"\\\"");
                break;
            case Slash::Vanishes:
                // At the end of the line there is no word to point to after the backslash, so the
                // message names the place instead.
                c.addRepeated(LineGroup::Backslash, Finding::Kind::Warns,
                              at + (s.index + 1 >= line.size() ? std::string("the backslash at the end of the line")
                                                               : "the backslash in \"" + wordAround(line, s.index) + "\"") +
                                  " is not shown: every backslash vanishes, and only \\r, \\g, \\b, \\y and \\c with nine "
                                  "digits change the colour; if it is a path, write \"/\" instead");
                break;
        }
    }
}

void checkControlColour(const std::string& where, const std::string& line, FindingCollector& c) {
    // The length test comes first, as it makes reading line[1] and the digits valid. line[0] is
    // not tested: the caller passes a control line.
    if (line.size() < 2 + qel::kColorDigits || (line[1] | 0x20) != 'c') return;
    for (size_t k = 0; k < qel::kColorDigits; ++k)
        if (!isDigit(line[2 + k])) return;
    const std::string big = above255(line.data() + 2);
    if (!big.empty())
        c.addRepeated(LineGroup::ColourAbove255, Finding::Kind::Warns,
                      where + ": \"" + line.substr(0, 2 + qel::kColorDigits) + "\" " + big);
}

}  // namespace qeltool
