#include "render/LineBreakCharacters.h"

#include <iterator>

namespace qel {

namespace {

const uint32_t kMayNotBegin[] = {
    // ASCII closing brackets and punctuation: ) ] } , . ? ! : ;
    0x0029, 0x005D, 0x007D, 0x002C, 0x002E, 0x003F, 0x0021, 0x003A, 0x003B,
    // Quotation marks that close: ' " (right single and double)
    0x2019, 0x201D,
    // Ideographic comma and full stop, full-width comma, full stop, middle dot, colon,
    // semicolon, question and exclamation marks, prolonged sound mark
    0x3001, 0x3002, 0xFF0C, 0xFF0E, 0x30FB, 0xFF1A, 0xFF1B, 0xFF1F, 0xFF01, 0x30FC,
    // Full-width closing brackets: ) ] } and the corner, lenticular, tortoise-shell and
    // angle brackets
    0xFF09, 0xFF3D, 0xFF5D, 0x300D, 0x300F, 0x3015, 0x3009, 0x300B, 0x3011, 0x3017, 0x3019,
    // Small hiragana
    0x3041, 0x3043, 0x3045, 0x3047, 0x3049, 0x3063, 0x3083, 0x3085, 0x3087, 0x308E,
    // Small katakana
    0x30A1, 0x30A3, 0x30A5, 0x30A7, 0x30A9, 0x30C3, 0x30E3, 0x30E5, 0x30E7, 0x30EE, 0x30F5,
    0x30F6,
    // Iteration marks
    0x3005, 0x309D, 0x309E, 0x30FD, 0x30FE,
    // Half-width full stop, closing corner bracket, comma, middle dot, prolonged sound mark,
    // small katakana, voiced and semi-voiced sound marks
    0xFF61, 0xFF63, 0xFF64, 0xFF65, 0xFF70, 0xFF67, 0xFF68, 0xFF69, 0xFF6A, 0xFF6B, 0xFF6C,
    0xFF6D, 0xFF6E, 0xFF6F, 0xFF9E, 0xFF9F,
};

const uint32_t kMayNotEnd[] = {
    // ASCII opening brackets: ( [ {
    0x0028, 0x005B, 0x007B,
    // Quotation marks that open: left single and double
    0x2018, 0x201C,
    // Full-width opening brackets: ( [ { and the corner, tortoise-shell, angle and
    // lenticular brackets
    0xFF08, 0xFF3B, 0xFF5B, 0x300C, 0x300E, 0x3014, 0x3008, 0x300A, 0x3010, 0x3016, 0x3018,
    // Half-width opening corner bracket
    0xFF62,
};

}  // namespace

CodePointList mayNotBeginLine() { return {kMayNotBegin, std::size(kMayNotBegin)}; }
CodePointList mayNotEndLine() { return {kMayNotEnd, std::size(kMayNotEnd)}; }

}  // namespace qel
