// The cases that qeltool must handle alike in its native and its Windows build: the same
// inputs, the same expected exit codes, findings and converted bytes. Both test suites run
// the programs on these tables, so the two builds are held to identical results.
#pragma once

#include <string>
#include <vector>

namespace qeltest {

// How the case's companion ".Tim" is made.
enum class Companion {
    Made,       // for the check length in madeFor
    Missing,
    TooShort,   // three bytes
    Stale,      // for other text
};

struct CheckCase {
    const char* name;
    std::string text;
    Companion companion;
    int madeFor;        // the check length the companion was made for
    std::string args;   // after "check FILE"
    int exitCode;
    const char* expect;     // a finding that must be printed (empty: none)
    const char* mustNot;    // text that must not be printed (empty: no condition)
};

inline std::vector<CheckCase> checkCases() {
    const std::string longLine(600, 'x');
    return {
        {"clean text", "_s24\r\n_y\r\nHello\r\n", Companion::Made, 1000, "", 0, "will play", "warning"},
        {"empty file", "", Companion::Made, 1000, "", 1, "is empty", ""},
        {"companion missing", "Hello\r\n", Companion::Missing, 1000, "", 1, ".Tim is missing, and without it nothing plays; make it with: qeltool maketim", ""},
        {"companion too short", "Hello\r\n", Companion::TooShort, 1000, "", 1, "too few for a check", ""},
        {"companion stale", "Hello\r\n", Companion::Stale, 1000, "", 1, "is stale", ""},
        {"made for a shorter check", "A text longer than nine bytes\r\n", Companion::Made, 9, "", 1, "was made for check length 9, not 1000", ""},
        {"made for the whole text", "A text longer than nine bytes\r\n", Companion::Made, 1000, "--check 9", 1, "was made for the whole text (any check length from 31), not 9", ""},
        {"check off", "Hello\r\n", Companion::Missing, 1000, "--check 1001", 0, "is not checked", "error"},
        {"UTF-8 byte-order mark", "\xEF\xBB\xBF_r\r\nHello\r\n", Companion::Made, 1000, "--codepage 1252", 0, "byte-order mark", ""},
        {"UTF-8 text", "Caf\xC3\xA9\r\n", Companion::Made, 1000, "--codepage 1252", 0, "is UTF-8 text with non-ASCII characters, which code page 1252 shows garbled; convert it with: qeltool convert", ""},
        {"UTF-16 with mark", std::string("\xFF\xFEH\0i\0\r\0\n\0", 10), Companion::Made, 1000, "", 0, "is UTF-16 text", ""},
        {"UTF-16 without mark", std::string("H\0e\0l\0l\0o\0", 10), Companion::Made, 1000, "", 0, "is UTF-16 text", ""},
        {"line too long", longLine + "\r\n", Companion::Made, 1000, "", 0, ":1: the line is 600 bytes long", ""},
        {"hidden line", "Shown\r\n_xylophone\r\n", Companion::Made, 1000, "", 0, ":2: the line starts with \"_\" but is no control command, so it is hidden", ""},
        {"size too small", "_s5\r\nText\r\n", Companion::Made, 1000, "", 0, "\"_s5\" sets no size", ""},
        {"size too large", "_S129\r\nText\r\n", Companion::Made, 1000, "", 0, "\"_S129\" sets no size", ""},
        {"size without number", "_s\r\nText\r\n", Companion::Made, 1000, "", 0, "sets no size", ""},
        {"colour with eight digits", "_c25500000\r\nText\r\n", Companion::Made, 1000, "", 0, "\"_c25500000\" sets no colour", ""},
        {"outline, shadow and alignment lines", "_o2\r\n_H3000000255\r\n_a1\r\n_o0\r\nText\r\n", Companion::Made, 1000, "", 0, "will play", "warning"},
        {"outline of two digits", "_o12\r\nText\r\n", Companion::Made, 1000, "", 0, ":1: \"_o12\" sets no outline: write one digit 0 to 8 right after _o, then nothing (black) or nine digits RRRGGGBBB, as in _o2 or _o2000000128; as written the line is hidden and the outline stays as it was", "no control command"},
        {"shadow colour of five digits", "Text\r\n_h312345\r\n", Companion::Made, 1000, "", 0, ":2: \"_h312345\" sets no shadow", "no control command"},
        {"shadow written as a word", "_hello\r\nText\r\n", Companion::Made, 1000, "", 0, "\"_hello\" sets no shadow", "no control command"},
        {"alignment out of range", "_A7\r\nText\r\n", Companion::Made, 1000, "", 0, ":1: \"_A7\" sets no alignment: write _a0 (left), _a1 (centred) or _a2 (right); as written the line is hidden and the lines keep their alignment", ""},
        {"stray lead byte", "A\x82\r\nB\r\n", Companion::Made, 1000, "--codepage 932", 0, ":1: byte 2 (0x82) starts a double-byte character of code page 932 that does not follow", ""},
        {"double-byte text", "\x93\xFA\x96\x7B\r\n", Companion::Made, 1000, "--codepage 932", 0, "will play", "warning"},
        {"bad check length", "Hello\r\n", Companion::Made, 1000, "--check ten", 2, "", ""},
        {"unknown code page", "Hello\r\n", Companion::Made, 1000, "--codepage 12", 2, "", ""},
    };
}

struct ConvertCase {
    const char* name;
    std::string input;
    std::string args;       // after "convert IN OUT"
    int exitCode;
    std::string output;     // the bytes of OUT when the exit code is 0
    const char* expect;     // printed (empty: no condition)
};

inline std::vector<ConvertCase> convertCases() {
    return {
        {"UTF-8 with mark, CRLF kept", "\xEF\xBB\xBF_r\r\nCaf\xC3\xA9 \xE2\x82\xAC\r\n", "--codepage 1252", 0, "_r\r\nCaf\xE9 \x80\r\n", ""},
        {"LF kept", "a\nb\n", "--codepage 1252", 0, "a\nb\n", ""},
        {"UTF-16LE", std::string("\xFF\xFE\xE9\0\r\0\n\0", 8), "--codepage 1252", 0, "\xE9\r\n", ""},
        {"UTF-16BE", std::string("\xFE\xFF\0\xE9\0\n", 6), "--codepage 1252", 0, "\xE9\n", ""},
        {"Japanese", "\xE6\x97\xA5\xE6\x9C\xAC\xE8\xAA\x9E\r\n", "--codepage 932", 0, "\x93\xFA\x96\x7B\x8C\xEA\r\n", ""},
        {"Chinese", "\xE4\xB8\xAD\xE6\x96\x87\n", "--codepage 936", 0, "\xD6\xD0\xCE\xC4\n", ""},
        {"character outside the code page", "ab\n\xF0\x9F\x98\x80x\n", "--codepage 1252", 1, "", ":2:1: U+1F600"},
        {"written lossy", "ab\n\xF0\x9F\x98\x80x\n", "--codepage 1252 --lossy", 0, "ab\n?x\n", ""},
        {"a wave dash only by best fit", "\xE3\x80\x9C", "--codepage 932", 1, "", ":1:1: U+301C"},
        {"no Unicode text", "abc\xC3(", "--codepage 1252", 1, "", ""},
        {"no code page given right", "abc", "--codepage x", 2, "", ""},
    };
}

}  // namespace qeltest
