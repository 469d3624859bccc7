/*
 * Walks a block of list records from front to back, putting little-endian fields together byte by
 * byte, so neither alignment nor the host's byte order matters.
 */
#include "platform/ListData.h"

#include <cstring>

namespace qel {

namespace {

uint16_t readU16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | (p[1] << 8)); }
uint32_t readU32(const uint8_t* p) {
    return static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) |
           (static_cast<uint32_t>(p[2]) << 16) | (static_cast<uint32_t>(p[3]) << 24);
}

constexpr size_t kRecordHead = 8;  // id, message, byte count

}  // namespace

std::vector<ListDataEntry> parseListData(const uint8_t* data, size_t size) {
    std::vector<ListDataEntry> entries;
    if (!data) return entries;
    size_t at = 0;
    while (size - at >= 2) {
        const uint16_t id = readU16(data + at);
        if (id == 0) break;
        if (size - at < kRecordHead) break;
        const uint16_t message = readU16(data + at + 2);
        const uint32_t count = readU32(data + at + 4);
        if (message != kListAddString) break;
        // Compared by subtraction, since adding a large count to the offset could overflow: with
        // 20 bytes left, a count up to 12 passes.
        if (count > size - at - kRecordHead) break;
        const char* text = reinterpret_cast<const char*>(data + at + kRecordHead);
        ListDataEntry entry;
        entry.controlId = id;
        // The count includes the closing zero: "OK" with count 3 gives two characters, while the
        // offset moves on by 11.
        entry.text.assign(text, strnlen(text, count));
        entries.push_back(std::move(entry));
        at += kRecordHead + count;
    }
    return entries;
}

}  // namespace qel
