// The cases that qeltool must handle alike in its native and its Windows build: the same
// inputs, the same expected exit codes, findings and converted bytes. Both test suites run
// the programs on these tables, so the two builds are held to identical results.
#pragma once

#include <string>
#include <utility>
#include <vector>

namespace qeltest {

// How the case's companion ".Tim" is made.
enum class Companion {
    // The check length it was made for still decides the outcome. Made for 9 it fails the default
    // check of 1000, and made for 1000 it covers the whole 31-byte text of its row, which then
    // fails under --check 9.
    Made,       // for the check length in madeFor
    // Its absence is an error with exit code 1 while the check is on. With --check 1001 the same
    // absence is accepted, and the run ends with 0.
    Missing,
    // Kept apart from Stale because the expected finding differs: there are too few bytes to
    // compare at all.
    TooShort,   // three bytes
    // Long enough to be compared but not matching, so this reaches the comparison that TooShort
    // never gets to.
    Stale,      // for other text
};

// One row is one run of the check command on a file holding text. The exit code, the finding that
// must appear and the words that must not are conditions on that same run, so a row passes only if
// all of them hold.
struct CheckCase {
    const char* name;
    // Raw bytes, not characters. The UTF-16 rows pass an explicit length because a plain literal
    // would end at its first zero byte. Literals such as "A\xA0" "B" are split because a hex
    // escape takes in every hex digit that follows it.
    std::string text;
    Companion companion;
    // Has a meaning only together with Companion::Made; the rows without a usable companion carry
    // 1000 as a filler. Only the shorter-check row uses another value, 9.
    int madeFor;        // the check length the companion was made for
    // Empty leaves the check length at its default of 1000, as the finding "not 1000" shows. Rows
    // with single-byte, double-byte or UTF-8 text beyond ASCII name their code page, so their
    // result does not hang on a default.
    std::string args;   // after "check FILE"
    // 0 also covers texts with warnings, since they still play; 1 stands for an empty text or a
    // companion that does not fit; 2 for arguments that are refused. A new warning row therefore
    // expects 0.
    int exitCode;
    // A part of the output is enough. A text with several findings gets one row for each: in "Run
    // C:\bin\new now" the backslash at column 7 starts a colour and the one at column 11 merely
    // vanishes.
    const char* expect;     // a finding that must be printed (empty: none)
    // Clean rows forbid "warning" because exit code 0 and "will play" alone would not show that
    // nothing was reported. The outline and shadow rows forbid "no control command", so a
    // malformed known command must not also be reported as an unknown one.
    const char* mustNot;    // text that must not be printed (empty: no condition)
};

// Columns in the findings count characters from 1, not bytes: after C and a two-byte é the bad
// byte 0xFF is at column 3, and after one double-byte character the next is at column 2. Colour
// parts above 255 keep their low byte: 300 - 256 = 44, and 999 - 3 * 256 = 231. The sizes 5 and
// 129 lie just outside the range 6 to 128.
inline std::vector<CheckCase> checkCases() {
    // The finding must say 600 although the row adds CR and LF, so the line end is not part of the
    // counted length.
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
        {"UTF-8 byte-order mark plays", "\xEF\xBB\xBF_r\r\nCaf\xC3\xA9 \xE6\x97\xA5\r\n", Companion::Made, 1000, "--codepage 1252", 0, "will play", "warning"},
        {"invalid UTF-8 with its line and column", "\xEF\xBB\xBF_r\r\nC\xC3\xA9\xFFx\r\n", Companion::Made, 1000, "--codepage 1252", 0, ":2:3: a byte sequence that is no character", ""},
        {"UTF-8 text", "Caf\xC3\xA9\r\n", Companion::Made, 1000, "--codepage 1252", 0, "is UTF-8 text with non-ASCII characters, which code page 1252 shows garbled; save it as UTF-8 with a byte-order mark, or convert it with: qeltool convert", ""},
        {"UTF-16 with mark plays", std::string("\xFF\xFEH\0i\0\r\0\n\0", 10), Companion::Made, 1000, "", 0, "will play", "warning"},
        {"UTF-16 without mark", std::string("H\0e\0l\0l\0o\0", 10), Companion::Made, 1000, "", 0, "is UTF-16 text", ""},
        {"line too long", longLine + "\r\n", Companion::Made, 1000, "", 0, ":1: the line is 600 bytes long", ""},
        {"hidden line", "Shown\r\n_xylophone\r\n", Companion::Made, 1000, "", 0, ":2: the line starts with \"_\" but is no control command, so it is hidden", ""},
        {"size too small", "_s5\r\nText\r\n", Companion::Made, 1000, "", 0, "\"_s5\" sets no size", ""},
        {"size too large", "_S129\r\nText\r\n", Companion::Made, 1000, "", 0, "\"_S129\" sets no size", ""},
        {"size without number", "_s\r\nText\r\n", Companion::Made, 1000, "", 0, "sets no size", ""},
        {"colour with eight digits", "_c25500000\r\nText\r\n", Companion::Made, 1000, "", 0, "\"_c25500000\" sets no colour", ""},
        {"stray lead byte", "A\x82\r\nB\r\n", Companion::Made, 1000, "--codepage 932", 0, ":1:2: byte 0x82 starts a double-byte character of code page 932 that does not follow, so the line shows garbled from there", ""},
        {"no pair of the code page", "\x93\xFA\x85\x40\r\n", Companion::Made, 1000, "--codepage 932", 0, ":1:2: the bytes 0x85 0x40 are no character of code page 932", ""},
        {"no character of 932", "A\xA0" "B\r\n", Companion::Made, 1000, "--codepage 932", 0, ":1:2: byte 0xA0 is no character of code page 932, so it shows as a box or not at all", ""},
        {"no character of 1252", "Ab\x81\r\n", Companion::Made, 1000, "--codepage 1252", 0, ":1:3: byte 0x81 is no character of code page 1252", ""},
        {"Japanese text checked for 1252", "\x82\xB1\x82\xF1\x82\xC9\x82\xBF\x82\xCD\r\n", Companion::Made, 1000, "--codepage 1252", 0, "t.txt reads as text of code page 932 (Japanese) or 936 (Chinese), which code page 1252 shows as other letters and signs: play it where the code page is 932 (check it with --codepage 932)", ""},
        {"Chinese text checked for 1252", "\xD6\xD0\xCE\xC4\xD7\xD6\r\n", Companion::Made, 1000, "--codepage 1252", 0, "t.txt reads as text of code page 936 (Chinese), which code page 1252 shows", ""},
        {"accented Latin text", "Caf\xE9 cr\xE8me br\xFBl\xE9" "e, \xE0 la fran\xE7" "aise\r\n", Companion::Made, 1000, "--codepage 1252", 0, "will play", "warning"},
        {"a path's backslash read as a colour", "Run C:\\bin\\new now\r\n", Companion::Made, 1000, "", 0, ":1:7: \"\\b\" in \"C:\\bin\\new\" turns the rest of the line blue and is not shown; if it is text, as in a path, write \"/\" instead of \"\\\"", ""},
        {"a path's backslash vanishes", "Run C:\\bin\\new now\r\n", Companion::Made, 1000, "", 0, ":1:11: the backslash in \"C:\\bin\\new\" is not shown: every backslash vanishes", ""},
        {"the backslash that ends a line", "Trailing\\\r\n", Companion::Made, 1000, "", 0, ":1:9: the backslash at the end of the line is not shown", ""},
        {"escapes as meant", "\\rRed \\gGreen \\c000000255Blue\r\n", Companion::Made, 1000, "", 0, "will play", "warning"},
        {"an escape with few digits", "Sky \\c12 blue\r\n", Companion::Made, 1000, "", 0, ":1:5: \"\\c12\" has 2 digits, not nine, so it is no colour: \"c12\" shows as text without the backslash; give nine digits RRRGGGBBB", ""},
        {"escape digits above 255", "Hot \\c300000000red\r\n", Companion::Made, 1000, "", 0, ":1:5: \"\\c300000000\" gives red 300, above 255, and it is taken as 44: give 000 to 255", ""},
        {"control line digits above 255", "_c000999000\r\nText\r\n", Companion::Made, 1000, "", 0, ":1: \"_c000999000\" gives green 999, above 255, and it is taken as 231", ""},
        {"a backslash in a double-byte character", "\x95\x5C\x8E\xA6\r\n", Companion::Made, 1000, "--codepage 932", 0, "will play", "warning"},
        {"outline, shadow and alignment lines", "_o2\r\n_H3000000255\r\n_a1\r\n_o0\r\nText\r\n", Companion::Made, 1000, "", 0, "will play", "warning"},
        {"outline of two digits", "_o12\r\nText\r\n", Companion::Made, 1000, "", 0, ":1: \"_o12\" sets no outline: write one digit 0 to 8 right after _o, then nothing (black) or nine digits RRRGGGBBB, as in _o2 or _o2000000128; as written the line is hidden and the outline stays as it was", "no control command"},
        {"shadow colour of five digits", "Text\r\n_h312345\r\n", Companion::Made, 1000, "", 0, ":2: \"_h312345\" sets no shadow", "no control command"},
        {"shadow written as a word", "_hello\r\nText\r\n", Companion::Made, 1000, "", 0, "\"_hello\" sets no shadow", "no control command"},
        {"alignment out of range", "_A7\r\nText\r\n", Companion::Made, 1000, "", 0, ":1: \"_A7\" sets no alignment: write _a0 (left), _a1 (centred) or _a2 (right); as written the line is hidden and the lines keep their alignment", ""},
        {"double-byte text", "\x93\xFA\x96\x7B\r\n", Companion::Made, 1000, "--codepage 932", 0, "will play", "warning"},
        {"bad check length", "Hello\r\n", Companion::Made, 1000, "--check ten", 2, "", ""},
        {"unknown code page", "Hello\r\n", Companion::Made, 1000, "--codepage 12", 2, "", ""},
    };
}

// One row is one run of the convert command from input to a second file. Where the exit code is
// not 0, output stays empty and states nothing about that file.
struct ConvertCase {
    const char* name;
    // Holds marked UTF-8, both byte orders of UTF-16, and UTF-8 without a mark. Zero bytes again
    // need the explicit length.
    std::string input;
    // The target must be named in each row. The spellings utf-8, UTF-8 and utf8 must all be
    // accepted, and --lossy turns the failing emoji row from exit code 1 into 0.
    std::string args;       // after "convert IN OUT"
    // 1 means the text itself cannot be converted, being no valid Unicode or holding a character
    // the code page lacks; 2 means the code page argument is refused.
    int exitCode;
    std::string output;     // the bytes of OUT when the exit code is 0
    // Also used on successful runs: a look-alike substitution ends with 0 but must still be
    // announced with its code point and the bytes written.
    const char* expect;     // printed (empty: no condition)
};

// Composition has to come before the code page lookup: e and U+0301 become é and then the byte
// 0xE9, while the accent alone has no byte in 1252. Lossy output writes one question mark for the
// character, not one for each of its four UTF-8 bytes. U+30FB is a substitution in 936 but an
// exact character in 932, so the look-alikes must be kept per code page.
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
        {"a wave dash written as its look-alike", "\xE3\x80\x9C", "--codepage 932", 0, "\x81\x60", "U+301C \xE3\x80\x9C written as 0x8160"},
        {"every look-alike of 932", "\xE3\x80\x9C\xE2\x80\x96\xE2\x88\x92\xC2\xA2\xC2\xA3\xC2\xAC\xE2\x80\x94\xC2\xA6\xE3\x80\x9C", "--codepage 932", 0,
         "\x81\x60\x81\x61\x81\x7C\x81\x91\x81\x92\x81\xCA\x81\x5C\xFA\x55\x81\x60", "U+00A6 \xC2\xA6 written as 0xFA55"},
        {"a look-alike of 936", "\xE3\x83\xBB", "--codepage 936", 0, "\xA1\xA4", "U+30FB \xE3\x83\xBB written as 0xA1A4"},
        {"look-alikes belong to their code page", "\xE3\x83\xBB", "--codepage 932", 0, "\x81\x45", ""},
        {"decomposed accents become one character", "Cafe\xCC\x81 A\xCC\x8A\n", "--codepage 1252", 0, "Caf\xE9 \xC5\n", ""},
        {"decomposed kana become one character", "\xE3\x81\x8B\xE3\x82\x99", "--codepage 932", 0, "\x82\xAA", ""},
        {"UTF-8 with its mark", "\xE6\x97\xA5 \xD0\x96\r\n", "--codepage utf-8", 0, "\xEF\xBB\xBF\xE6\x97\xA5 \xD0\x96\r\n", "in UTF-8"},
        {"UTF-8 from UTF-16, composed", std::string("\xFF\xFE" "A\0\x01\x03\x12\x11\x61\x11\xAB\x11", 12), "--codepage UTF-8", 0, "\xEF\xBB\xBF\xC3\x81\xED\x95\x9C", ""},
        {"UTF-8 keeps its one mark", "\xEF\xBB\xBFx", "--codepage utf8", 0, "\xEF\xBB\xBFx", ""},
        {"no Unicode text", "abc\xC3(", "--codepage 1252", 1, "", ""},
        {"no code page given right", "abc", "--codepage x", 2, "", ""},
    };
}

// A parameter value as qelhost, preview and plan take it with --set, and the one line it
// draws. A value that stops the program (exit status 2) is set nothing at all.
struct SetCase {
    // The name must match exactly, in case and spaces: "textfontsize" and "TransitionIn" are
    // refused, not corrected.
    std::string set;     // NAME=VALUE
    // Some rows give only the beginning, so compare it as a prefix and not for equality.
    const char* line;    // the warning or error line, or its beginning
    // False means a warning only, and the run goes on with the value as the line describes it,
    // such as 0 for "abc".
    bool stops;          // qelhost exits with 2 (refused value, no such name)
};

// #FF8000 becomes 33023 because red sits in the low byte: 0xFF + 0x80 * 256 + 0 * 65536 = 255 +
// 32768. The title of 128 bytes is one above the limit of 127. The last row is too far from any
// name for a suggestion, so it must point to the list instead. The count 28 in the texts has to
// follow the number of parameters.
inline std::vector<SetCase> setCases() {
    return {
        {"Transition In=42", "\"Transition In=42\": 42 is no transition: the page is never shown; give 0 to 8", false},
        {"Transition In=-1", "\"Transition In=-1\": -1 is no transition: the page is never shown", false},
        {"TextFontSize=200", "\"TextFontSize=200\": 200 is outside the sizes 6 to 128 that a _s line takes: lines this high", false},
        {"TitleFontSize=0", "\"TitleFontSize=0\": 0 is outside the sizes 6 to 128 that a _s line takes: Windows picks a height of its own", false},
        {"Delay=-1", "\"Delay=-1\": -1 is a negative delay: no page is held, each gives way at once to the next", false},
        {"TurnLine Mode=7", "\"TurnLine Mode=7\": 7 is no line mode and reads as 0: lines are cut at the right edge; give 0 to 4", false},
        {"Delay=abc", "\"Delay=abc\" is not a number; the plug-in stores 0", false},
        {"TextColor=#FF8000", "\"TextColor=#FF8000\" taken as 33023", false},
        {"TitleStr=" + std::string(128, 'x'), "\"TitleStr\" holds at most 127 bytes, and the 128 given are refused: shorten the value", true},
        {"textfontsize=20", "no parameter is named \"textfontsize\": did you mean TextFontSize? (qeltool params lists the 28 names)", true},
        {"Text Font Size=20", "no parameter is named \"Text Font Size\": did you mean TextFontSize?", true},
        {"TransitionIn=3", "no parameter is named \"TransitionIn\": did you mean Transition In?", true},
        {"Dleay=3", "no parameter is named \"Dleay\": did you mean Delay?", true},
        {"Nothing Like It=1", "no parameter is named \"Nothing Like It\": qeltool params lists the 28 names", true},
    };
}

// What a command is given as its text when that is no readable file; each suite makes the
// path of the kind on its platform.
enum class NoText { Missing, Folder, Device };

// Ties a kind of unusable path to its explanation, so that a folder or a device is not reported as
// a missing file.
struct NoTextCase {
    NoText kind;
    // Stops after "give the path of", so a row does not fix the words that follow.
    const char* cause;  // the words of the one line that say what the path is
};

// The rows differ only in the middle of the sentence, and name no command, so they can be combined
// with any entry of textCommands.
inline std::vector<NoTextCase> noTextCases() {
    return {
        {NoText::Missing, "cannot be opened: there is no such file; give the path of"},
        {NoText::Folder, "cannot be opened: it is a folder, not a file; give the path of"},
        {NoText::Device, "cannot be opened: it is a device or a pipe, not a file; give the path of"},
    };
}

// The commands that read a text, with the arguments around it ("%s": the path).
inline std::vector<std::pair<const char*, const char*>> textCommands() {
    // The quotes keep a path with spaces together as one argument. convert names the path twice,
    // its output being the input path with .out added, which is why withPath must replace more
    // than the first "%s".
    return {{"check", "check \"%s\""}, {"convert", "convert \"%s\" \"%s.out\""}, {"maketim", "maketim \"%s\""}};
}

// The pattern with every "%s" replaced by the path.
inline std::string withPath(std::string pattern, const std::string& path) {
    // The search resumes behind the inserted path, so a path that itself contains "%s" is neither
    // altered nor replaced without end. With check "%s" and t.txt, the match is at 7 and the next
    // search starts at 7 + 5 = 12, the closing quote.
    for (size_t at = pattern.find("%s"); at != std::string::npos; at = pattern.find("%s", at + path.size()))
        pattern.replace(at, 2, path);
    // The pattern was taken by value, so the caller's text is unchanged; one without "%s" comes
    // back as it was.
    return pattern;
}

}  // namespace qeltest
