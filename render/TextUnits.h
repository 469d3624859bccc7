// The units a line is never cut inside, read from the text through its decoder: characters,
// spaces, colour escapes (a backslash with r, g, b or y, or with c and nine digits) and lone
// backslashes, which vanish when drawn. The one reader of the text for every line mode.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

#include "render/TextCharacter.h"
#include "render/TextDecoder.h"

namespace qel {

enum class UnitKind : uint8_t { Character, Space, Escape, Backslash };

struct TextUnit {
    static constexpr size_t kEscapeCharacters = 11;  // a backslash, c and nine digits
    static constexpr size_t kMaxBytes = kEscapeCharacters * TextCharacter::kMaxBytes;

    UnitKind kind = UnitKind::Character;
    uint8_t count = 0;           // its stored bytes
    TextCharacter first{};       // its first character as the decoder read it; all of it but
                                 // for an escape
    char bytes[kMaxBytes] = {};  // its stored bytes; count of them are set

    size_t textStart() const { return first.textStart; }
    // The properties of its first character; they matter for Character units.
    bool wide() const { return first.properties & TextCharacter::kWide; }
    bool mayNotBeginLine() const { return first.properties & TextCharacter::kNoBegin; }
    bool mayNotEndLine() const { return first.properties & TextCharacter::kNoEnd; }
    bool open() const { return first.properties & TextCharacter::kOpen; }
    // Drawn with a width of its own (spaces aside).
    bool visible() const { return kind == UnitKind::Character; }
    // Bytes that reach the screen: escapes and lone backslashes draw nothing.
    size_t drawnCount() const { return visible() || kind == UnitKind::Space ? count : 0; }
    // As the first unit of a line: the line is a control line.
    bool opensControlLine() const { return kind == UnitKind::Character && first.codePoint == '_'; }
};

// Reads units from a position of the text on. A copy reads on from where the original
// stood, independently of it.
class UnitReader {
public:
    // escapes: backslashes start colour escapes; without it they are characters.
    UnitReader(const std::string& text, size_t position, const TextDecoder& decoder,
               const ReadRules& rules, bool escapes)
        : text_(&text), decoder_(&decoder), state_{position, 0}, rules_(rules), escapes_(escapes) {}

    // Reads the next unit. LineEnd or TextEnd: the line ended before one began. Always in
    // line: it is the inner loop of every collector, which the compiler would not see.
    __attribute__((always_inline)) ReadStep read(TextUnit& unit) {
        const ReadStep step = decoder_->next(*text_, state_, rules_, unit.first);
        if (step != ReadStep::Character) return step;
        const TextCharacter& c = unit.first;
        unit.count = c.count;
        std::memcpy(unit.bytes, c.bytes, sizeof c.bytes);
        if (c.codePoint == '\\' && escapes_) {
            readEscape(unit);
        } else {
            // Arithmetic, no branch: spaces come and go too often to be foreseen.
            static_assert(static_cast<int>(UnitKind::Character) == 0 &&
                              static_cast<int>(UnitKind::Space) == 1,
                          "a space is the character kind plus one");
            unit.kind = static_cast<UnitKind>(c.codePoint == ' ');
        }
        return ReadStep::Character;
    }
    // The next character alone, as the decoder gives it: no escape is looked for.
    ReadStep readCharacter(TextCharacter& character) {
        return decoder_->next(*text_, state_, rules_, character);
    }
    size_t position() const { return state_.position; }
    // Reads on from position as from the start of a line.
    void restartAt(size_t position) { state_ = {position, 0}; }
    // From here on the line is a control line: an LF ends it, a backslash is a character.
    void readControlLine() {
        rules_.lineFeeds = LineFeeds::EndLine;
        escapes_ = false;
    }

private:
    size_t escapeCharacters() const;
    void readEscape(TextUnit& unit);

    const std::string* text_;
    const TextDecoder* decoder_;
    ReadState state_;
    ReadRules rules_;
    bool escapes_;
};

}  // namespace qel
