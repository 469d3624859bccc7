// Bytes that the target code page does not read as characters, and a whole text that reads
// as the text of another code page.
#pragma once

#include <string>

#include "tools/CodePage.h"
#include "tools/FindingCollector.h"

namespace qeltool {

// The first byte of the line that is no character of the code page. where: "PATH:LINE";
// the finding adds ":COLUMN", counted in characters.
void checkLineBytes(const std::string& where, const std::string& line, CodePage& codePage,
                    FindingCollector& c);

// For a single-byte code page: a text whose bytes above 0x7F read, nearly all in pairs, as
// the characters of code page 932 or 936 was likely written for that one.
void checkOtherCodePage(const std::string& path, const std::string& text, const CodePage& target,
                        FindingCollector& c);

}  // namespace qeltool
