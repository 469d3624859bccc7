// Reading the stretch of the text file that one page is laid out from.
#pragma once

#include <cstdint>
#include <string>

namespace qel {

// A page reads at most 500 pieces of 100 bytes plus the remainder of the rest below 100:
// never more than 50,099 bytes.
constexpr uint64_t kTextPieceSize = 100;
constexpr uint64_t kMaxTextPieces = 500;

enum class PageTextRead {
    Read,       // text holds the bytes from the position on
    NotOpened,  // the file cannot be opened
    Exhausted,  // the position lies at or beyond the end of the file
    ShortRead,  // the file delivered fewer bytes than its length promised
};

// How many bytes a page reads when rest bytes remain behind its start.
constexpr uint64_t pageTextLength(uint64_t rest) {
    return (rest / kTextPieceSize < kMaxTextPieces ? rest / kTextPieceSize : kMaxTextPieces) *
               kTextPieceSize +
           rest % kTextPieceSize;
}

// Opens path (others may read and write it meanwhile), reads the page's bytes from position
// on into text and closes the file again. File errors of the platform throw FileError.
// A file held by another program without sharing, found empty, or cut short while it is
// read is taken for one being saved: the read is tried again for up to
// kSharingWaitMilliseconds before its result stands.
PageTextRead readPageText(const std::string& path, uint32_t position, std::string& text);

}  // namespace qel
