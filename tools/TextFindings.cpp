/*
 * Examines a text file before playback and gathers one-line findings, each with a kind that says
 * whether it blocks the playback. The checks run from the outside in: can the file be read, does
 * its name fit the code page, is it empty, does its companion match, which encoding is it in, and
 * finally what each line holds. A finding that makes the later checks pointless ends the
 * examination early. The checks share one collector that writes to the result list, and the line
 * checks group repeated findings, which have to be closed after the last line.
 */
#include "tools/TextFindings.h"

#include "render/UnicodeDecoder.h"

#include <algorithm>
#include <cstdio>

#include "engine/TextFileCheck.h"
#include "render/ControlLine.h"
#include "tools/CodePageFindings.h"
#include "tools/Companion.h"
#include "tools/EscapeFindings.h"
#include "tools/FindingCollector.h"
#include "tools/PathNames.h"
#include "tools/EffectLineCheck.h"
#include "tools/Unicode.h"
#include "tools/UserFile.h"

namespace qeltool {

namespace {

constexpr size_t kLineBytes = 510;      // the layout keeps at most this many bytes of a line
std::string number(long long v) { return std::to_string(v); }

using Collector = FindingCollector;
using Group = LineGroup;

std::string convertCommand(const std::string& path, int codePage) {
    return "qeltool convert " + shellQuote(path) + " " + shellQuote(path) + " --codepage " +
           number(codePage);
}

// Compares the checksum stored in the companion with the one computed from the text for the host's
// check length. A match adds nothing; otherwise one finding is added, with the command that mends
// it. On a mismatch the other lengths are tried, to tell a companion made for another length from
// a stale one.
void checkCompanion(const std::string& path, const std::string& text, int32_t checkLength,
                    Collector& c) {
    if (checkLength > qel::kCheckOffLength) {
        c.add(Finding::Kind::Notes, path + ": the check length " + number(checkLength) +
                                        " is above 1000, so the companion is not checked");
        return;
    }
    // A negative length counts as 0. With the early return above, length lies between 0 and
    // kCheckOffLength and can be used as an index below.
    const int32_t length = std::max<int32_t>(checkLength, 0);
    const std::string remake = "qeltool maketim " + shellQuote(path) + " " + number(length);
    const std::string companion = path + ".Tim";
    const UserFile file = readUserFile(companion);
    if (file.trouble == UserFile::Trouble::Missing) {
        c.add(Finding::Kind::Blocks, companion + " is missing, and without it nothing plays; make it with: " + remake);
        return;
    }
    if (file.trouble != UserFile::Trouble::None) {
        c.add(Finding::Kind::Blocks, userFileTrouble(companion, file, "remove it and make the companion with: " + remake));
        return;
    }
    const std::string& head = file.bytes;
    // The checksum sits in bytes 4 and 5, so six bytes are the least that can be read.
    if (head.size() < 6) {
        c.add(Finding::Kind::Blocks, companion + " holds " + number(static_cast<long long>(head.size())) +
                                         " bytes, too few for a check; remake it with: " + remake);
        return;
    }
    // High byte first: 0x12 followed by 0x34 gives 0x1234. The uint8_t casts matter where char is
    // signed, since a byte from 0x80 up would otherwise spread its sign over the high bits.
    const uint16_t stored = static_cast<uint16_t>((static_cast<uint8_t>(head[4]) << 8) |
                                                  static_cast<uint8_t>(head[5]));
    // One checksum per check length, indexed by that length, so the vector must reach index
    // kCheckOffLength for the lookups below.
    const std::vector<uint16_t> crcs = companionCrcs(text);
    if (crcs[static_cast<size_t>(length)] == stored) return;
    // Made for another check length?
    const int32_t size = static_cast<int32_t>(std::min<size_t>(text.size(), qel::kCheckOffLength));
    // Goes upwards, so the smallest length that fits is reported. For a text of 300 bytes checked
    // with 100, a match first found at 300 is told as the whole text, with --check 300 as the
    // remedy.
    for (int32_t other = 0; other <= qel::kCheckOffLength; ++other) {
        if (crcs[static_cast<size_t>(other)] != stored) continue;
        const std::string which =
            other >= size ? "the whole text (any check length from " + number(size) + ")"
                          : "check length " + number(other);
        c.add(Finding::Kind::Blocks, companion + " was made for " + which + ", not " + number(length) +
                                         ": give the host --check " + number(other) +
                                         ", or remake it with: " + remake);
        return;
    }
    c.add(Finding::Kind::Blocks, companion + " is stale (the text changed after it was made), so nothing plays; remake it with: " + remake);
}

// Splits the text at '\n' and checks each line by itself. A last line without a newline still
// counts, while a newline at the very end opens no further line. Line numbers start at 1. codePage
// may be null, and checkBytes is false when the bytes are already known to be in another encoding.
void checkLines(const std::string& path, const std::string& text, CodePage* codePage,
                bool checkBytes, Collector& c) {
    size_t lineNo = 0;
    size_t start = 0;
    while (start < text.size()) {
        ++lineNo;
        size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        std::string line = text.substr(start, end - start);
        start = end + 1;
        // Removes every '\r', not just one before the newline, so the length test below does not
        // count them: 510 bytes plus CR LF pass, 511 are warned about.
        line.erase(std::remove(line.begin(), line.end(), '\r'), line.end());
        const std::string where = path + ":" + number(static_cast<long long>(lineNo)) + ": ";

        if (line.size() > kLineBytes)
            c.addRepeated(Group::Long, Finding::Kind::Warns,
                          where + "the line is " + number(static_cast<long long>(line.size())) +
                              " bytes long; only its first 510 are kept, the rest is cut: break it into shorter lines");

        if (!line.empty() && line[0] == '_') {
            // Setting bit 0x20 folds ASCII capitals to small letters: 'S' (0x53) becomes 's'
            // (0x73). A line that is just "_" gets '\0', which matches none of the command letters
            // below.
            const char letter = line.size() > 1 ? static_cast<char>(line[1] | 0x20) : '\0';
            const qel::ControlCommand cmd = qel::parseControlLine(line.data(), line.size());
            // One chain, so a line gets at most one of these findings. The specific cases come
            // first, and the last branch takes what no earlier one explained; a valid size or
            // colour line passes through all of them silently.
            if (letter == 's' && !cmd.hasSize) {
                c.addRepeated(Group::Size, Finding::Kind::Warns,
                              where + "\"" + line.substr(0, 20) +
                                  "\" sets no size: give a number from 6 to 128, as in _s24");
            } else if (letter == 'c' && cmd.kind == qel::ControlCommand::Kind::None) {
                c.addRepeated(Group::Colour, Finding::Kind::Warns,
                              where + "\"" + line.substr(0, 20) +
                                  "\" sets no colour: give nine digits RRRGGGBBB right after _c, as in _c255000000 for red");
            } else if (const std::string wrong = effectLineProblem(line); !wrong.empty()) {
                c.addRepeated(Group::Hidden, Finding::Kind::Warns, where + wrong);
            } else if (letter != 's' && letter != 'c' && letter != 'y' && letter != 'r' &&
                       letter != 'g' && letter != 'b' && !isEffectLetter(letter)) {
                c.addRepeated(Group::Hidden, Finding::Kind::Warns,
                              where + "the line starts with \"_\" but is no control command, so it is hidden; "
                                      "to show it, put a space in front of the \"_\"");
            }
        }

        const std::string at = path + ":" + number(static_cast<long long>(lineNo));
        // Control lines and shown lines part here: a line starting with "_" has its colour
        // checked, any other its escapes.
        if (!line.empty() && line[0] == '_')
            checkControlColour(at, line, c);
        else
            checkEscapes(at, line, codePage, c);
        // checkLineBytes takes a reference, so the pointer has to be tested first.
        if (checkBytes && codePage) checkLineBytes(at, line, *codePage, c);
    }
    // Must come after the last addRepeated, and before checkTextFile returns the list.
    c.closeGroups(path);
}

// Each sequence of a Unicode text that is no character (drawn as U+FFFD), with its line and
// column in characters, both from 1.
void listInvalidSequences(const std::string& path, const std::string& text, const qel::EncodingMark& mark,
                          Collector& c) {
    size_t line = 1, column = 1;
    for (size_t at = mark.length; at < text.size();) {
        const qel::DecodedCharacter d = qel::readCharacter(mark.encoding, text.data() + at, text.size() - at);
        if (d.status == qel::DecodeStatus::End) break;
        if (d.status != qel::DecodeStatus::Character)
            c.add(Finding::Kind::Warns, path + ":" + std::to_string(line) + ":" + std::to_string(column) +
                                            ": a byte sequence that is no character, drawn as ï¿½; "
                                            "correct it in an editor that saves the text's encoding");
        // Moves on by at least one byte, so a result of length 0 cannot hold the loop in place.
        at += d.length > 0 ? d.length : 1;
        if (d.point == '\n') {
            ++line;
            column = 1;
        } else if (d.point != '\r') {
            ++column;
        }
    }
}

}  // namespace

std::vector<Finding> checkTextFile(const std::string& path, const TextCheckOptions& options) {
    std::vector<Finding> findings;
    Collector c(findings);
    const UserFile file = readUserFile(path);
    if (file.trouble != UserFile::Trouble::None) {
        c.add(Finding::Kind::Blocks,
              userFileTrouble(path, file, "give the path of the text in \"Text File Name\" (qelhost --text)"));
        return findings;
    }
    const std::string& text = file.bytes;
    if (options.codePage) {
        // An empty result means that the code page holds every character of the name. This comes
        // before the test for an empty text, so such a file can get both findings.
        const std::string unheld = charactersNotHeld(path, *options.codePage);
        const std::string cp = number(options.codePage->number());
        if (!unheld.empty())
            c.add(Finding::Kind::Warns, path + ": its name holds " + unheld + ", which code page " + cp +
                                            " cannot hold, so where that is the code page the plug-in cannot open it: "
                                            "rename it and its folder with characters of code page " + cp);
    }
    if (text.empty()) {
        c.add(Finding::Kind::Blocks, path + " is empty, so no page shows: write the text into it");
        return findings;
    }
    checkCompanion(path, text, options.checkLength, c);

    const int cp = options.codePage ? options.codePage->number() : 0;
    const UnicodeForm form = detectUnicodeForm(text);
    bool checkBytes = true;
    const qel::EncodingMark mark = qel::detectEncodingMark(text.data(), text.size());
    if (mark.encoding != qel::TextEncoding::CodePage) {
        // Plays as written on any system; only sequences that are no character are told.
        listInvalidSequences(path, text, mark, c);
        return findings;
    }
    // Reached when detectEncodingMark took the text for code page text, yet its bytes look like
    // UTF-16. Line checks would be meaningless on such bytes, so one finding replaces them.
    if (form == UnicodeForm::Utf16LE || form == UnicodeForm::Utf16BE) {
        c.add(Finding::Kind::Warns, path + " is UTF-16 text, which shows as garbage; convert it with: " +
                                        convertCommand(path, cp));
        return findings;
    }
    // 65001 is the UTF-8 code page itself, where such text reads correctly. Pure ASCII does not
    // count as a problem either, because isUtf8WithNonAscii is false for it.
    if (cp != 65001 && isUtf8WithNonAscii(text)) {
        c.add(Finding::Kind::Warns, path + " is UTF-8 text with non-ASCII characters, which code page " + number(cp) +
                                        " shows garbled; save it as UTF-8 with a byte-order mark, or convert it with: " +
                                        convertCommand(path, cp));
        // One warning covers the whole file. Without this, the byte checks could report the same
        // cause again, line by line; the control line and escape checks still run.
        checkBytes = false;
    }
    if (checkBytes && options.codePage) checkOtherCodePage(path, text, *options.codePage, c);
    checkLines(path, text, options.codePage, checkBytes, c);
    return findings;
}

// Warnings and notes do not count, and an empty list gives true.
bool willPlay(const std::vector<Finding>& findings) {
    return std::none_of(findings.begin(), findings.end(),
                        [](const Finding& f) { return f.kind == Finding::Kind::Blocks; });
}

std::string formatFindings(const std::vector<Finding>& findings) {
    std::string out;
    for (const Finding& f : findings) {
        out += f.kind == Finding::Kind::Blocks ? "error: " : f.kind == Finding::Kind::Warns ? "warning: " : "note: ";
        out += f.text;
        out += '\n';
    }
    return out;
}

// A path with none of the listed characters comes back unchanged, so ordinary commands stay easy
// to read. An empty path becomes a pair of quotes and so still takes its place as an argument.
std::string shellQuote(const std::string& path) {
    if (!path.empty() && path.find_first_of(" \t\"'&;|<>()$`") == std::string::npos) return path;
    return "\"" + path + "\"";
}

}  // namespace qeltool
