#include "tools/CodePageFindings.h"

#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

namespace qeltool {

namespace {

// True when every byte above 0x7F is a character of the code page and at least half of them
// stand in double-byte characters whose two bytes are both above 0x7F, as in Japanese or
// Chinese text and hardly ever in accented Latin text.
bool readsAs(const std::string& text, CodePage& other) {
    size_t high = 0, paired = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        const auto b = static_cast<uint8_t>(text[i]);
        if (b < 0x80) continue;
        ++high;
        if (other.isLeadByte(b)) {
            if (i + 1 >= text.size()) return false;
            const auto trail = static_cast<uint8_t>(text[i + 1]);
            if (!other.isPair(b, trail)) return false;
            ++i;
            if (trail >= 0x80) {
                ++high;
                paired += 2;
            }
            continue;
        }
        if (!other.isCharacter(b)) return false;
    }
    return paired >= 4 && paired * 2 >= high;
}

// True when more than half of the bytes above 0x7F that follow a byte below 0x80, or a
// character, lie in 0x81 to 0x9F, where Japanese double-byte characters begin.
bool mostlyLowLeads(const std::string& text) {
    size_t leads = 0, low = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        const auto b = static_cast<uint8_t>(text[i]);
        if (b < 0x80) continue;
        ++leads;
        if (b <= 0x9F) ++low;
        ++i;  // the trail byte
    }
    return low * 2 > leads;
}

const char* language(int codePage) { return codePage == 932 ? "Japanese" : "Chinese"; }

}  // namespace

void checkLineBytes(const std::string& where, const std::string& line, CodePage& codePage,
                    FindingCollector& c) {
    const std::string cp = std::to_string(codePage.number());
    size_t column = 1;
    for (size_t i = 0; i < line.size(); ++i, ++column) {
        const auto b = static_cast<uint8_t>(line[i]);
        const std::string at = where + ":" + std::to_string(column) + ": ";
        if (codePage.isLeadByte(b)) {
            if (i + 1 < line.size() && codePage.isPair(b, static_cast<uint8_t>(line[i + 1]))) {
                ++i;
                continue;
            }
            const std::string what =
                i + 1 < line.size()
                    ? "the bytes " + hexByte(b) + " " + hexByte(static_cast<uint8_t>(line[i + 1])) +
                          " are no character of code page " + cp
                    : "byte " + hexByte(b) + " starts a double-byte character of code page " + cp +
                          " that does not follow";
            c.addRepeated(LineGroup::Bytes, Finding::Kind::Warns,
                          at + what + ", so the line shows garbled from there; the file may be in another code page");
            return;
        }
        if (!codePage.isCharacter(b)) {
            c.addRepeated(LineGroup::Bytes, Finding::Kind::Warns,
                          at + "byte " + hexByte(b) + " is no character of code page " + cp +
                              ", so it shows as a box or not at all; the file may be in another code page");
            return;
        }
    }
}

void checkOtherCodePage(const std::string& path, const std::string& text, const CodePage& target,
                        FindingCollector& c) {
    if (!target.isSingleByte()) return;
    std::vector<int> matches;
    for (int other : {932, 936}) {
        std::string error;
        std::unique_ptr<CodePage> page = openCodePage(other, error);
        if (page && readsAs(text, *page)) matches.push_back(other);
    }
    if (matches.empty()) return;
    // Most Japanese characters open with 0x81 to 0x9F; the common Chinese ones with 0xA1 and above.
    if (matches.size() == 2 && !mostlyLowLeads(text)) std::swap(matches[0], matches[1]);
    const int first = matches[0];
    std::string names;
    for (int m : matches) names += (names.empty() ? "" : " or ") + std::to_string(m) + " (" + language(m) + ")";
    c.add(Finding::Kind::Warns,
          path + " reads as text of code page " + names + ", which code page " + std::to_string(target.number()) +
              " shows as other letters and signs: play it where the code page is " + std::to_string(first) +
              " (check it with --codepage " + std::to_string(first) + "), or convert its UTF-8 original with --codepage " +
              std::to_string(target.number()));
}

}  // namespace qeltool
