// How an integer field of an option page reads: the rules of the pages' data exchange,
// kept apart from the controls so that they can be checked on their own.
#pragma once

#include <cstdint>

namespace qel {

// Reads the text of an integer field. Only the first 31 characters count; blanks and tabs
// around the number are skipped; one optional sign, then decimal digits; a value beyond
// 32 bits becomes the largest or smallest 32-bit value. Refused (false, value untouched)
// when anything but blanks and tabs follows the number, or when the result is 0 and the
// first character after the leading blanks is not the digit 0 (an empty field, "+0", "-0").
bool readDialogInteger(const char* text, int32_t& value);

}  // namespace qel
