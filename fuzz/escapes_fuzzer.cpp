// libFuzzer target for the colour-escape splitter: any bytes, in a single-byte and in a
// double-byte code page. The runs must be non-empty, lie in the line in order, and together
// with the escapes they leave out cover it.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "render/ColorEscapes.h"

namespace {

bool cp932Lead(uint8_t b) { return (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC); }
bool noLead(uint8_t) { return false; }

void check(const std::string& line, const qel::LeadBytePredicate& isLead) {
    const auto segments = qel::splitColorEscapes(line, 0x00ABCDEF, isLead);
    size_t drawn = 0;
    size_t from = 0;
    for (const auto& s : segments) {
        if (s.bytes.empty() || (s.color & 0xFF000000u) != 0) std::abort();
        const size_t at = line.find(s.bytes, from);
        if (at == std::string::npos) std::abort();
        from = at + s.bytes.size();
        drawn += s.bytes.size();
    }
    if (drawn > line.size()) std::abort();
    if (line.find('\\') == std::string::npos && drawn != line.size()) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string line(reinterpret_cast<const char*>(data), size);
    check(line, cp932Lead);
    check(line, noLead);
    return 0;
}
