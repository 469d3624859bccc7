// The background picture reader: an uncompressed Windows bitmap file of 32, 24, 16, 8 or 4
// bits per pixel, decoded into pictureStore.
#pragma once

namespace qel {

// Clears pictureStore, then converts the picture of the file at path into its top-left
// corner, the picture's top row in store row 0. True when every row that the store keeps
// was read; false when the file cannot be opened, is no supported bitmap, or ends inside a
// row (rows converted before that stay). Throws FileError when the operating system fails a
// read or seek. The caller holds pictureStoreLock while the store is in use.
bool LoadPicture(const char* path);

}  // namespace qel
