// A page's text as a line buffer receives it, and the units a line is never cut inside.
//
// StoredBytes reads the bytes that reach the line buffer: CR and NUL never do, and an LF
// either ends the line, is skipped, or (where line feeds are dropped between words) reads as
// one space. readUnit groups them into characters (one byte, or a lead byte and the byte
// after it), spaces, colour escapes (a backslash with r, g, b or y, or with c and nine
// digits) and lone backslashes, which vanish when drawn.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "render/TextCodePage.h"

namespace qel {

enum class LineFeeds {
    EndLine,      // an LF ends the line
    Skip,         // an LF is skipped
    SkipOrSpace,  // an LF between two single-byte characters other than spaces reads as a space
};

class StoredBytes {
public:
    enum class Result { Byte, LineEnd, TextEnd };

    StoredBytes(const std::string& text, size_t position, LineFeeds lineFeeds,
                const TextCodePage& codePage)
        : text_(&text), k_(position), lineFeeds_(lineFeeds), codePage_(&codePage) {}

    // The next stored byte and the text index it came from. At LineEnd the position has moved
    // past the LF; at TextEnd it is the text's length.
    Result next(uint8_t& byte, size_t& at);
    size_t position() const { return k_; }

private:
    bool startsSingleByteCharacter(size_t index) const;

    const std::string* text_;
    size_t k_;
    LineFeeds lineFeeds_;
    const TextCodePage* codePage_;
    bool afterLead_ = false;    // the last stored byte opened a double-byte character
    bool afterSingle_ = false;  // the last stored byte was a single-byte character, no space
};

enum class UnitKind : uint8_t { Single, Double, Space, Escape, Backslash };

struct TextUnit {
    static constexpr size_t kMaxBytes = 11;  // a backslash, c and nine digits

    UnitKind kind = UnitKind::Single;
    uint8_t count = 0;
    char bytes[kMaxBytes] = {};
    size_t textStart = 0;  // text index of the first byte
    size_t textEnd = 0;    // text index behind the last byte

    // Drawn with a width of its own (spaces aside).
    bool visible() const { return kind == UnitKind::Single || kind == UnitKind::Double; }
    // Bytes that reach the screen: escapes and lone backslashes draw nothing.
    size_t drawnCount() const { return visible() || kind == UnitKind::Space ? count : 0; }
};

// Bytes in an escape that starts with the backslash just read from bytes (2 or 11), or 1
// when the backslash starts none. bytes is a copy and is moved on.
size_t escapeLength(StoredBytes bytes);

// Reads the next unit. Anything but Byte means the line ended before one began. Where the
// code page has no lead bytes every byte is a character of its own.
StoredBytes::Result readUnit(StoredBytes& bytes, const TextCodePage& codePage, TextUnit& unit);

}  // namespace qel
