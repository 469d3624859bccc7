// The units a line is never cut inside, read from the text through its decoder: characters,
// spaces, colour escapes (a backslash with r, g, b or y, or with c and nine digits) and lone
// backslashes, which vanish when drawn. The one reader of the text for every line mode.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "render/TextDecoder.h"

namespace qel {

enum class UnitKind : uint8_t { Character, Space, Escape, Backslash };

struct TextUnit {
    static constexpr size_t kEscapeCharacters = 11;  // a backslash, c and nine digits
    static constexpr size_t kMaxBytes = kEscapeCharacters * TextCharacter::kMaxBytes;

    UnitKind kind = UnitKind::Character;
    uint8_t count = 0;
    char bytes[kMaxBytes];  // the stored bytes of its characters; count of them are set
    size_t textStart = 0;   // text offset of its first byte
    size_t textEnd = 0;     // text offset behind its last byte
    // Of its first character; the break properties and open matter for Character units.
    uint32_t codePoint = kUnnamedCharacter;
    bool wide = false;
    bool noBegin = false;
    bool noEnd = false;
    bool open = false;

    // Drawn with a width of its own (spaces aside).
    bool visible() const { return kind == UnitKind::Character; }
    // Bytes that reach the screen: escapes and lone backslashes draw nothing.
    size_t drawnCount() const { return visible() || kind == UnitKind::Space ? count : 0; }
    // As the first unit of a line: the line is a control line.
    bool opensControlLine() const { return kind == UnitKind::Character && codePoint == '_'; }
};

// Reads units from a position of the text on. A copy reads on from where the original
// stood, independently of it.
class UnitReader {
public:
    // escapes: backslashes start colour escapes; without it they are characters.
    UnitReader(const std::string& text, size_t position, const TextDecoder& decoder,
               const ReadRules& rules, bool escapes)
        : text_(&text), decoder_(&decoder), state_{position, 0}, rules_(rules),
          escapes_(escapes) {}

    // Reads the next unit. LineEnd or TextEnd: the line ended before one began.
    ReadStep read(TextUnit& unit);
    size_t position() const { return state_.position; }
    // From here on the line is a control line: an LF ends it, a backslash is a character.
    void readControlLine() {
        rules_.lineFeeds = LineFeeds::EndLine;
        escapes_ = false;
    }

private:
    size_t escapeCharacters() const;

    const std::string* text_;
    const TextDecoder* decoder_;
    ReadState state_;
    ReadRules rules_;
    bool escapes_;
};

}  // namespace qel
