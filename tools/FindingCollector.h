// Gathers the findings of one text: line findings of a kind that may repeat are listed up to
// a number and then counted in one closing line.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "tools/TextFindings.h"

namespace qeltool {

// The kinds of line findings, each listed up to kReportedPerKind times.
enum class LineGroup { Long, Hidden, Size, Colour, Bytes, EscapeAsText, ShortEscape, ColourAbove255, Backslash, Count };

class FindingCollector {
public:
    static constexpr size_t kReportedPerKind = 20;

    explicit FindingCollector(std::vector<Finding>& out) : out_(out) {}
    void add(Finding::Kind kind, std::string text) { out_.push_back({kind, std::move(text)}); }
    void addRepeated(LineGroup group, Finding::Kind kind, std::string text) {
        if (counts_[static_cast<size_t>(group)]++ < kReportedPerKind) add(kind, std::move(text));
    }
    void closeGroups(const std::string& path) {
        for (size_t count : counts_)
            if (count > kReportedPerKind)
                add(Finding::Kind::Warns, path + ": " + std::to_string(count - kReportedPerKind) +
                                              " more lines like the ones above");
    }

private:
    std::vector<Finding>& out_;
    size_t counts_[static_cast<size_t>(LineGroup::Count)] = {};
};

inline std::string hexByte(uint8_t b) {
    char text[8];
    std::snprintf(text, sizeof text, "0x%02X", b);
    return text;
}

}  // namespace qeltool
