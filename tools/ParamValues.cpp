/*
 * Checks parameter texts against the parameter table and its descriptions before they are handed
 * on. readParamValue looks up both rows for a name, then treats the value as text with a length
 * limit, as a "#RRGGBB" colour to convert, or as a number whose stored form is judged by
 * rangeWarning. Only a converted colour changes the text; other findings go into the warning
 * beside it. unknownParamLine serves names that are not in the table and ranks the table's names
 * by edit distance.
 */
#include "tools/ParamValues.h"

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <cstdio>
#include <utility>
#include <vector>

#include "tools/ParamDocs.h"

namespace qeltool {

namespace {

// Gives -1 for a character that is no hexadecimal digit; parseHashColour tests for it before using
// the value.
int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// A whole decimal number with an optional sign and white space around it.
bool isPlainNumber(const std::string& s) {
    size_t i = 0;
    while (i < s.size() && std::isspace(static_cast<unsigned char>(s[i]))) ++i;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
    const size_t digits = i;
    while (i < s.size() && s[i] >= '0' && s[i] <= '9') ++i;
    // At least one digit is required, so an empty text, blanks alone or a lone sign is no number.
    if (i == digits) return false;
    while (i < s.size() && std::isspace(static_cast<unsigned char>(s[i]))) ++i;
    // Anything left after the trailing white space spoils the number: "12 " passes, "12x" and "1
    // 2" do not.
    return i == s.size();
}

std::string quoted(const std::string& name, const std::string& value) {
    return "\"" + name + "=" + value + "\"";
}

// What a number that the plug-in stores will show, when that is nothing or a surprise.
std::string rangeWarning(const std::string& name, int32_t v) {
    // v is the value after parsing, so the message shows what is stored, which can differ from
    // what was typed.
    const std::string n = std::to_string(v);
    if (name == "Transition In" && (v < 0 || v > 8))
        return n + " is no transition: the page is never shown; give 0 to 8 (qeltool params lists them)";
    if ((name == "TextFontSize" || name == "TitleFontSize") && (v < 6 || v > 128))
        return n + " is outside the sizes 6 to 128 that a _s line takes: " +
               (v <= 0 ? std::string("Windows picks a height of its own") : "lines this high leave little of the page") +
               "; give 6 to 128";
    if (name == "TurnLine Mode" && (v < 0 || v > 4))
        return n + " is no line mode and reads as 0: lines are cut at the right edge; give 0 to 4";
    // The sign after wrapping decides the message. Delay -1 gives -1000, so no page is held;
    // -3000000 gives -3000000000, which wraps to 1294967296 milliseconds and is reported as
    // 1294967 seconds.
    if (name == "Delay" && v < 0) {
        // The hold in milliseconds as the worker computes it: Delay x 1000 in 32 bits.
        const int32_t hold = static_cast<int32_t>(static_cast<uint32_t>(v) * 1000u);
        return n + " is a negative delay: " +
               (hold <= 0 ? std::string("no page is held, each gives way at once to the next")
                          : "the 32-bit hold wraps round and each page is held " + std::to_string(hold / 1000) + " seconds") +
               "; give 0 or more seconds";
    }
    return "";
}

// Case and spaces do not count when names are compared.
std::string folded(const std::string& name) {
    std::string out;
    // Only the space character is dropped, not tabs. The cast to unsigned char matters because
    // tolower is undefined for negative char values.
    for (char c : name)
        if (c != ' ') out += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

// Counts the single-letter insertions, deletions and replacements that turn a into b, keeping one
// row of the table: after round i, row[j] is the distance from the first i letters of a to the
// first j of b. "dely" to "delay" is 1.
size_t editDistance(const std::string& a, const std::string& b) {
    std::vector<size_t> row(b.size() + 1);
    for (size_t j = 0; j <= b.size(); ++j) row[j] = j;
    for (size_t i = 1; i <= a.size(); ++i) {
        size_t diagonal = row[0];
        row[0] = i;
        for (size_t j = 1; j <= b.size(); ++j) {
            // The old row[j] is the next column's diagonal, so it must be saved before the line
            // below overwrites it.
            const size_t above = row[j];
            row[j] = std::min({row[j] + 1, row[j - 1] + 1, diagonal + (a[i - 1] == b[j - 1] ? 0 : 1)});
            diagonal = above;
        }
    }
    return row[b.size()];
}

}  // namespace

bool parseHashColour(const std::string& text, int& value) {
    // The length test comes first so that the indexes 1 to 6 below exist. On failure value is left
    // as it was.
    if (text.size() != 7 || text[0] != '#') return false;
    int rgb[3];
    for (int k = 0; k < 3; ++k) {
        const int hi = hexDigit(text[1 + 2 * k]), lo = hexDigit(text[2 + 2 * k]);
        if (hi < 0 || lo < 0) return false;
        rgb[k] = hi * 16 + lo;
    }
    // Red goes into the lowest byte: "#FF8000" is 255 + 128 x 256 + 0 = 33023.
    value = rgb[0] + rgb[1] * 256 + rgb[2] * 65536;
    return true;
}

ParamValue readParamValue(const std::string& name, const std::string& value) {
    ParamValue out{value, "", false};
    const qel::ParamRow* row = findParamRow(name);
    const ParamDoc* doc = findParamDoc(name);
    if (!row || !doc) return out;
    // Text is settled before colours and numbers, so a text value that begins with "#" is passed
    // on as typed. A value of exactly the limit is accepted.
    if (row->kind == qel::ParamKind::Text) {
        const size_t limit = textLimit(*row);
        if (value.size() > limit) {
            out.refused = true;
            out.warning = "\"" + name + "\" holds at most " + std::to_string(limit) + " bytes, and the " +
                          std::to_string(value.size()) + " given are refused: shorten the value";
        }
        return out;
    }
    int colour = 0;
    // A successful conversion still sets the warning, to tell the decimal form: "#FF0000" becomes
    // 255. A warning therefore does not mean that the value was rejected.
    if (doc->colour && parseHashColour(value, colour)) {
        out.text = std::to_string(colour);
        out.warning = quoted(name, value) + " taken as " + out.text +
                      " (the plug-in stores colours as decimal 0x00BBGGRR; give " + out.text +
                      " to other hosts)";
        return out;
    }
    // Parsed before the form is checked because both outcomes below report the number that will be
    // stored.
    const int32_t stored = qel::parseDecimal(value.c_str());
    if (isPlainNumber(value)) {
        const std::string range = rangeWarning(name, stored);
        if (!range.empty()) out.warning = quoted(name, value) + ": " + range;
        return out;
    }
    std::string hint = doc->colour ? "a decimal colour such as 255 for red, or #RRGGBB"
                                   : "a decimal number";
    out.warning = quoted(name, value) + " is not a number; the plug-in stores " +
                  std::to_string(stored) + ": give " + hint;
    return out;
}

std::string unknownParamLine(const std::string& name) {
    const std::string key = folded(name);
    std::vector<std::pair<size_t, const char*>> near;
    for (const qel::ParamRow& r : qel::kParamTable) {
        const std::string other = folded(r.name);
        // The allowance depends on the table's name, not the typed one: "Delay" has 5 letters and
        // allows 2 slips, "TitleFontSize" has 13 and allows 4.
        const size_t d = editDistance(key, other);
        // Close enough to be a slip: a third of the name, at least two letters.
        if (d <= std::max<size_t>(2, other.size() / 3)) near.emplace_back(d, r.name);
    }
    // A stable sort keeps names of equal distance in table order, so the suggestions come out the
    // same on each run.
    std::stable_sort(near.begin(), near.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    // Relies on the sort above, which puts a distance of 0 first.
    if (!near.empty() && near.front().first == 0) near.resize(1);  // the same but for case or spaces
    std::string line = "no parameter is named \"" + name + "\"";
    if (!near.empty()) {
        line += ": did you mean ";
        const size_t shown = std::min<size_t>(near.size(), 3);
        for (size_t i = 0; i < shown; ++i) {
            // The last name is joined by "or", earlier ones by commas: "A, B or C", or "A or B"
            // for two.
            if (i > 0) line += i + 1 == shown ? " or " : ", ";
            line += near[i].second;
        }
        line += "? (qeltool params lists the 28 names)";
    } else {
        line += ": qeltool params lists the 28 names";
    }
    return line;
}

}  // namespace qeltool
