// The list data of a dialog template: the strings that fill its combo boxes before the
// page's values are loaded. Layout of the resource (type 240), records back to back with
// no padding:
//   uint16 control id (0 ends the data), uint16 message (0x0403: add to a combo box),
//   uint32 byte count n, n bytes of text in the template language's ANSI code page,
//   ending with a zero byte.
// The page code turns each text into UTF-16 with that code page and adds it with
// CB_ADDSTRING, so the lists read right whatever the process's own code page is.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace qel {

constexpr uint16_t kListAddString = 0x0403;

struct ListDataEntry {
    uint16_t controlId = 0;
    std::string text;  // bytes up to the first zero, in the template's code page
};

// Reads the records of a list data block of `size` bytes. Stops at the end marker, at a
// record whose message is not kListAddString, and at a record that does not fit in the
// block: what was read until then is returned.
std::vector<ListDataEntry> parseListData(const uint8_t* data, size_t size);

}  // namespace qel
