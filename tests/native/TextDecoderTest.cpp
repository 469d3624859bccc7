// The seam between a text's bytes and its layout: the characters the code-page decoder reads
// (what each stores, which text bytes it spans, its code point and break properties, where
// a line ends), and the units the reader groups them into.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "render/TextDecoder.h"
#include "render/TextUnits.h"
#include "tests/native/CodePages.h"

namespace qel {
namespace {

using test::CodePage;

// One character as "stored bytes@start-end", the code point's first hex digits left out
// (ASCII shows itself, anything else "?"), and the properties w (wide), b (may not begin),
// e (may not end), o (open); then "|LF" or "|END" for how the reading stopped.
std::string readAll(const std::string& text, CodePage::Id id, const ReadRules& rules) {
    const TextDecoder decoder(test::textCodePage(id));
    // The state goes from call to call, so each next() carries on behind the character read
    // before; a state made anew inside the loop would start over at byte 0 every time.
    ReadState state;
    std::string out;
    for (;;) {
        TextCharacter c;
        const ReadStep step = decoder.next(text, state, rules, c);
        // Only a line end reports the position, which lies behind the LF: "ab\ncd" stops at 3,
        // where the next line begins. The character c is not used on this path or at the text's
        // end.
        if (step == ReadStep::LineEnd) return out + "|LF@" + std::to_string(state.position);
        if (step == ReadStep::TextEnd) return out + "|END";
        char hex[8];
        for (uint8_t i = 0; i < c.count; ++i) {
            // Without the cast a signed byte above 0x7F would be widened with its sign: 0xE9 would
            // become FFFFFFE9, cut to seven digits by the buffer.
            std::snprintf(hex, sizeof hex, "%02X", static_cast<uint8_t>(c.bytes[i]));
            out += hex;
        }
        // The span can be longer than the stored bytes, since skipped bytes belong to it: 82 0D A0
        // stores two bytes but gives 82A0@0-3.
        out += "@" + std::to_string(c.textStart) + "-" + std::to_string(c.textEnd);
        // A space shows as itself and the separator follows, so the expected strings have two
        // blanks after 20@2-3.
        out += c.codePoint < 0x80 ? std::string(1, static_cast<char>(c.codePoint)) : "?";
        // The properties are independent bits and are written in the fixed order w, b, e, o; an
        // opening bracket that is also wide therefore reads "we".
        if (c.properties & TextCharacter::kWide) out += "w";
        if (c.properties & TextCharacter::kNoBegin) out += "b";
        if (c.properties & TextCharacter::kNoEnd) out += "e";
        if (c.properties & TextCharacter::kOpen) out += "o";
        out += " ";
    }
}

constexpr CodePage::Id k1252 = CodePage::Id::Cp1252;
constexpr CodePage::Id k932 = CodePage::Id::Cp932;
constexpr CodePage::Id k936 = CodePage::Id::Cp936;
constexpr ReadRules kEndLine{LineFeeds::EndLine, false};
constexpr ReadRules kSkip{LineFeeds::Skip, false};
// Here an LF becomes a space only between two single-byte characters that are not spaces;
// otherwise it is dropped as with kSkip.
constexpr ReadRules kSpace{LineFeeds::SkipOrSpace, false};
// The second member joins two neighbouring bytes from 0x80 up into one character, but only in a
// code page without lead bytes: E9 FC becomes one character in 1252, while A1 A2 stay two in 932.
constexpr ReadRules kPairs{LineFeeds::Skip, true};

TEST(TextDecoder, CharactersAsTheLineBufferReceivesThem) {
    const struct {
        const char* what;
        // A std::string and not a plain pointer, because one text holds a NUL: it is built with
        // its length of 4, where a bare literal would end after the CR.
        std::string text;
        CodePage::Id codePage;
        ReadRules rules;
        const char* expected;
    } cases[] = {
        {"CR and NUL never stored", std::string("a\r\0b", 4), k1252, kEndLine,
         "61@0-1a 62@3-4b |END"},
        {"an LF ends the line, the state behind it", "ab\ncd", k1252, kEndLine,
         "61@0-1a 62@1-2b |LF@3"},
        {"or is skipped", "a\n\nb", k1252, kSkip, "61@0-1a 62@3-4b |END"},
        {"a double-byte character and its properties", "\x82\xA0\x81\x42\x81\x75", k932, kEndLine,
         "82A0@0-2?w 8142@2-4?wb 8175@4-6?we |END"},
        {"a trail byte that looks like a backslash", "\x83\x5C\\", k932, kEndLine,
         "835C@0-2?w 5C@2-3\\ |END"},
        {"a CR between lead and trail is passed over", "\x82\r\xA0", k932, kEndLine,
         "82A0@0-3?w |END"},
        {"an LF that ends the line leaves the lead byte alone", "\x82\n\xA0", k932, kEndLine,
         "82@0-1?o |LF@2"},
        {"a skipped LF does not", "\x82\n\xA0", k932, kSkip, "82A0@0-3?w |END"},
        {"a lead byte at the end", "a\xD6", k936, kEndLine, "61@0-1a D6@1-2?o |END"},
        {"ASCII rules of 932: brackets and punctuation", "(a).", k932, kEndLine,
         "28@0-1(e 61@1-2a 29@2-3)b 2E@3-4.b |END"},
        {"1252: every byte a character", "\xE9\xFC\x93", k1252, kSkip,
         "E9@0-1? FC@1-2? 93@2-3?e |END"},
        {"1252 in modes 1 and 2: two high bytes together", "\xE9\xFC\xDF", k1252, kPairs,
         "E9FC@0-2? DF@2-3?o |END"},
        {"any byte below 0x80 parts them, CR and LF too",
         "\xE9\r\xFC\n\xDF"
         "a",
         k1252, kPairs, "E9@0-1?o FC@2-3?o DF@4-5?o 61@5-6a |END"},
        {"no pairs where the code page has lead bytes: half-width stop and bracket",
         "\x82\xA0\xA1\xA2", k932, kPairs, "82A0@0-2?w A1@2-3?b A2@3-4?e |END"},
        {"an LF between two words reads as a space", "ab\ncd", k1252, kSpace,
         "61@0-1a 62@1-2b 20@2-3  63@3-4c 64@4-5d |END"},
        {"not after a space, a double-byte character or at the end", "a \nb\x82\xA0\nc\n", k932,
         kSpace, "61@0-1a 20@1-2  62@3-4b 82A0@4-6?w 63@7-8c |END"},
        {"nor before one",
         "a\n\x82\xA0"
         "b\r\n c",
         k932, kSpace, "61@0-1a 82A0@2-4?w 62@4-5b 20@7-8  63@8-9c |END"},
    };
    // A failed row is reported by its description and the rows after it still run. The comparison
    // is by content, as one side is a std::string.
    for (const auto& c : cases)
        EXPECT_EQ(c.expected, readAll(c.text, c.codePage, c.rules)) << c.what;
}

// The units of a line as "kind:bytes", kinds C (character), S (space), E (escape), B (lone
// backslash); then how the line ended.
std::string unitsOf(const std::string& text, const ReadRules& rules, bool escapes,
                    bool controlAfterFirst = false) {
    // Code page 932 is used for every row, since its trail bytes can be 0x5C: the pair 95 5C must
    // come out as one character and not as the start of an escape.
    const TextDecoder decoder(test::textCodePage(k932));
    UnitReader reader(text, 0, decoder, rules, escapes);
    std::string out;
    TextUnit u;
    // The flag is true for the first unit only, so the switch to a control line happens once,
    // right behind the character that introduces it.
    for (bool first = true;; first = false) {
        const ReadStep step = reader.read(u);
        if (step != ReadStep::Character) return out + (step == ReadStep::LineEnd ? "|LF" : "|END");
        // The letters are picked by the numeric value of u.kind, so their order must follow that
        // enumeration. A further kind needs a letter here, or the index runs past the array.
        const char kinds[] = {'C', 'S', 'E', 'B'};
        out += kinds[static_cast<int>(u.kind)];
        // The bytes are those the unit keeps, without the skipped ones: a colour escape broken up
        // by CR and LF still prints as \c000111222, with the start of its backslash at 0.
        out += ":" + std::string(u.bytes, u.count) + "@" + std::to_string(u.textStart()) + " ";
        if (first && controlAfterFirst) reader.readControlLine();
    }
}

TEST(TextDecoder, UnitsAreCharactersSpacesEscapesAndLoneBackslashes) {
    const struct {
        const char* what;
        std::string text;
        ReadRules rules;
        // When false, a backslash is an ordinary character of kind C, not a lone backslash of kind
        // B.
        bool escapes;
        const char* expected;
    } cases[] = {
        {"letters, colours, spaces", "a\\R b\\c255000128.", kEndLine, true,
         "C:a@0 E:\\R@1 S: @3 C:b@4 E:\\c255000128@5 C:.@16 |END"},
        {"no escape: a lone backslash", "\\x\\c12\\", kEndLine, true,
         "B:\\@0 C:x@1 B:\\@2 C:c@3 C:1@4 C:2@5 B:\\@6 |END"},
        {"an escape over a skipped LF and CR", "\\\r\nc000\n111222", kSkip, true,
         "E:\\c000111222@0 |END"},
        {"not over an LF that ends the line", "\\\nr", kEndLine, true, "B:\\@0 |LF"},
        {"nor over one read as a space", "a\\\nr", kSpace, true, "C:a@0 B:\\@1 S: @2 C:r@3 |END"},
        {"a trail byte 0x5C starts none", "\x95\\r", kEndLine, true, "C:\x95\\@0 C:r@2 |END"},
        {"backslashes are characters without escapes", "\\r", kEndLine, false, "C:\\@0 C:r@1 |END"},
        {"a control line: escapes end and so does its LF", "_\\r\nx", kSkip, true,
         "C:_@0 C:\\@1 C:r@2 |LF"},
    };
    // A text that begins with an underscore is read as a control line; the other rows stay in
    // normal reading throughout.
    for (const auto& c : cases)
        EXPECT_EQ(c.expected, unitsOf(c.text, c.rules, c.escapes, c.text[0] == '_')) << c.what;
}

}  // namespace
}  // namespace qel
