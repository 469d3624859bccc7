// Any bytes as a background picture, read from memory. The store outside the rows and
// columns that the header allows is poisoned for AddressSanitizer, so a write there stops
// the run at the writing line. Beyond that, the rows the reader reports must lie inside that
// area, every pixel in them must have bits 24-31 clear, and the rows next to them must be
// untouched. Only the rows the previous input wrote are cleared before the next one.
#include <sanitizer/asan_interface.h>

#include <cstdint>
#include <cstdlib>
#include <mutex>

#include "platform/ByteSource.h"
#include "render/BmpReader.h"
#include "render/PictureStore.h"

namespace {

using qel::kPictureColumns;
using qel::kPictureRows;
using qel::Pixel;
using qel::pictureStore;

int32_t headerField(const uint8_t* data, size_t size, size_t offset) {
    if (size < offset + 4) return 0;
    return static_cast<int32_t>(static_cast<uint32_t>(data[offset]) |
                                (static_cast<uint32_t>(data[offset + 1]) << 8) |
                                (static_cast<uint32_t>(data[offset + 2]) << 16) |
                                (static_cast<uint32_t>(data[offset + 3]) << 24));
}

Pixel* storeRow(int32_t row) { return pictureStore + static_cast<size_t>(row) * kPictureColumns; }

// The checks are no code under test: their branches would only crowd the coverage map.
#define QEL_NOT_COVERED __attribute__((no_sanitize("coverage")))

QEL_NOT_COVERED Pixel rowBits(int32_t row, int32_t columns) {
    const Pixel* p = storeRow(row);
    Pixel bits = 0;
    for (int32_t c = 0; c < columns; ++c) bits |= p[c];
    return bits;
}

bool rowIsClear(int32_t row, int32_t columns) { return rowBits(row, columns) == 0; }

QEL_NOT_COVERED void clearRows(const qel::ConvertedRows& rows) {
    for (int32_t r = rows.top; r < rows.top + rows.count; ++r)
        for (int32_t c = 0; c < rows.columns; ++c) storeRow(r)[c] = 0;
}

qel::ConvertedRows previous;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (reinterpret_cast<uintptr_t>(pictureStore) % 8 != 0) std::abort();  // poison granules
    std::lock_guard<std::mutex> hold(qel::pictureStoreLock);

    // Back to an all-black store: only the previous input's rows were written.
    ASAN_UNPOISON_MEMORY_REGION(pictureStore, sizeof pictureStore);
    clearRows(previous);

    const int32_t width = headerField(data, size, 18);
    const int32_t height = headerField(data, size, 22);
    const int32_t columns = width > 0 ? (width < kPictureColumns ? width : kPictureColumns) : 0;
    const int32_t rows = height > 0 ? (height < kPictureRows ? height : kPictureRows) : 0;
    ASAN_POISON_MEMORY_REGION(pictureStore, sizeof pictureStore);
    for (int32_t r = 0; r < rows && columns > 0; ++r)
        ASAN_UNPOISON_MEMORY_REGION(storeRow(r), static_cast<size_t>(columns) * sizeof(Pixel));

    qel::MemoryBytes source(data, size);
    qel::ConvertedRows converted;
    qel::readPicture(source, converted);

    if (converted.count < 0 || converted.count > rows) std::abort();
    if (converted.count > 0) {
        if (converted.columns != columns) std::abort();
        if (converted.top < 0 || converted.top + converted.count > rows) std::abort();
        for (int32_t r = converted.top; r < converted.top + converted.count; ++r)
            if ((rowBits(r, columns) >> 24) != 0) std::abort();
        if (converted.top > 0 && !rowIsClear(converted.top - 1, columns)) std::abort();
        if (converted.top + converted.count < rows &&
            !rowIsClear(converted.top + converted.count, columns))
            std::abort();
    } else if (rows > 0 && columns > 0 && (!rowIsClear(0, columns) || !rowIsClear(rows - 1, columns))) {
        std::abort();
    }
    previous = converted;
    return 0;
}
