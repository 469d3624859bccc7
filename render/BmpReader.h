// The background picture reader: an uncompressed Windows bitmap of 32, 24, 16, 8 or 4 bits
// per pixel, decoded into pictureStore from a file or from bytes in memory.
#pragma once

#include <cstdint>

namespace qel {

class ByteSource;

// The store rows that a read wrote: rows top to top+count-1, columns 0 to columns-1 of
// each. Nothing else of the store is touched.
struct ConvertedRows {
    int32_t top = 0;
    int32_t count = 0;
    int32_t columns = 0;
};

// Converts the picture that source holds into the top-left corner of pictureStore, the
// picture's top row in store row 0, without clearing the store first. True when every row
// that the store keeps was read; false when the bytes are no supported bitmap or end inside
// a row (rows converted before that stay). converted tells which rows were written, also on
// failure. Throws FileError when the operating system fails a read or seek. The caller
// holds pictureStoreLock.
bool readPicture(ByteSource& source, ConvertedRows& converted);

// Clears pictureStore, then reads the picture of the file at path (readPicture); false as
// well when the file cannot be opened. The caller holds pictureStoreLock while the store is
// in use.
bool LoadPicture(const char* path);

}  // namespace qel
