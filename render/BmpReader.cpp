// Reads the Windows device-independent bitmap file format (BITMAPFILEHEADER followed by
// BITMAPINFOHEADER, as documented for Windows GDI): uncompressed files only.
#include "render/BmpReader.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

#include "platform/ByteSource.h"
#include "platform/File.h"
#include "render/LittleEndianReader.h"
#include "render/PictureStore.h"

namespace qel {

namespace {

constexpr size_t kFileHeaderSize = 14;
constexpr size_t kInfoHeaderSize = 40;
constexpr size_t kHeadersSize = kFileHeaderSize + kInfoHeaderSize;
constexpr uint16_t kBitmapMagic = 0x4D42;  // "BM"
constexpr uint32_t kRowBufferSize = static_cast<uint32_t>(kPictureColumns) * 4;
constexpr size_t kColourTableEntries = 256;

// Header fields, by offset from the start of the file.
constexpr size_t kOffBits = 10;
constexpr size_t kInfoSize = 14;
constexpr size_t kWidth = 18;
constexpr size_t kHeight = 22;
constexpr size_t kBitCount = 28;
constexpr size_t kCompression = 30;

bool supportedDepth(uint16_t bitCount) {
    return bitCount == 32 || bitCount == 24 || bitCount == 16 || bitCount == 8 ||
           bitCount == 4;
}

bool addChecked(uint64_t a, uint64_t b, uint64_t& sum) {
    if (a > UINT64_MAX - b) return false;
    sum = a + b;
    return true;
}

bool mulChecked(uint64_t a, uint64_t b, uint64_t& product) {
    if (a != 0 && b > UINT64_MAX / a) return false;
    product = a * b;
    return true;
}

// Where a depth puts its rows and how much of each this reader takes.
//
// Cropping: a picture wider than the store keeps its left kPictureColumns pixels. Only the
// bytes of those pixels are read into the row buffer, but the whole row as the format lays
// it out (rowBytes: the pixels' bytes, for 4 bits the whole stride) must lie inside the file,
// so a file cut short inside a row fails whether or not the missing bytes would be shown.
// A picture no wider than the store reads exactly rowBytes, at most kRowBufferSize.
struct RowPlan {
    uint64_t stride = 0;       // distance between the starts of two stored rows
    uint64_t rowBytes = 0;     // bytes of one row that must be in the file
    uint32_t readBytes = 0;    // bytes read into the row buffer
    uint32_t keptPixels = 0;   // pixels converted per row
};

RowPlan planRows(uint32_t width, uint16_t bitCount) {
    const uint64_t w = width;
    RowPlan plan;
    plan.keptPixels = std::min<uint32_t>(width, kPictureColumns);
    const uint32_t kept = plan.keptPixels;
    uint32_t keptBytes = 0;
    switch (bitCount) {
        case 32:
            plan.stride = 4 * w;
            plan.rowBytes = 4 * w;
            keptBytes = 4 * kept;
            break;
        case 24:
            plan.stride = (3 * w + 3) / 4 * 4;
            plan.rowBytes = 3 * w;
            keptBytes = 3 * kept;
            break;
        case 16:
            plan.stride = (2 * w + 3) / 4 * 4;
            plan.rowBytes = 2 * w;
            keptBytes = 2 * kept;
            break;
        case 8:
            plan.stride = (w + 3) / 4 * 4;
            plan.rowBytes = w;
            keptBytes = kept;
            break;
        default:  // 4
            plan.stride = (w + 7) / 8 * 4;
            plan.rowBytes = plan.stride;
            keptBytes = (kept + 1) / 2;
            break;
    }
    plan.readBytes = width <= static_cast<uint32_t>(kPictureColumns)
                         ? static_cast<uint32_t>(plan.rowBytes)
                         : keptBytes;
    return plan;
}

// The colour table as pixels; entries that the file does not hold stay black.
void readColourTable(ByteSource& source, uint64_t offset, size_t entries, Pixel* table) {
    uint8_t bytes[kColourTableEntries * 4] = {};
    source.readAt(offset, bytes, entries * 4);
    for (size_t e = 0; e < entries; ++e) {
        const uint8_t* quad = bytes + e * 4;  // blue, green, red, reserved
        table[e] = (static_cast<Pixel>(quad[2]) << 16) | (static_cast<Pixel>(quad[1]) << 8) |
                   quad[0];
    }
}

// Bytes that a row of this many pixels takes at the depth.
size_t pixelBytes(uint16_t bitCount, uint32_t pixels) {
    return bitCount == 4 ? (static_cast<size_t>(pixels) + 1) / 2
                         : static_cast<size_t>(pixels) * (bitCount / 8);
}

Pixel rgb(uint8_t red, uint8_t green, uint8_t blue) {
    return (static_cast<Pixel>(red) << 16) | (static_cast<Pixel>(green) << 8) | blue;
}

// Converts one stored row. A row buffer holding fewer bytes than the pixels need converts
// only the pixels it holds whole.
void convertRow(uint16_t bitCount, const uint8_t* row, size_t rowSize, const Pixel* table,
                uint32_t pixels, Pixel* out) {
    while (pixels > 0 && pixelBytes(bitCount, pixels) > rowSize) --pixels;
    switch (bitCount) {
        case 32:
            for (uint32_t x = 0; x < pixels; ++x, row += 4) out[x] = rgb(row[2], row[1], row[0]);
            break;
        case 24:
            for (uint32_t x = 0; x < pixels; ++x, row += 3) out[x] = rgb(row[2], row[1], row[0]);
            break;
        case 16:
            for (uint32_t x = 0; x < pixels; ++x, row += 2) {
                const uint32_t word = row[0] | (static_cast<uint32_t>(row[1]) << 8);
                out[x] = (((word >> 10) & 0x1Fu) << 19) | (((word >> 5) & 0x1Fu) << 11) |
                         ((word & 0x1Fu) << 3);
            }
            break;
        case 8:
            for (uint32_t x = 0; x < pixels; ++x) out[x] = table[row[x]];
            break;
        default:  // 4: the high half of a byte is the left pixel
            for (uint32_t x = 0; x + 1 < pixels; x += 2) {
                out[x] = table[row[x / 2] >> 4];
                out[x + 1] = table[row[x / 2] & 0x0F];
            }
            if (pixels % 2 != 0) out[pixels - 1] = table[row[pixels / 2] >> 4];
            break;
    }
}

}  // namespace

bool readPicture(ByteSource& source, ConvertedRows& converted) {
    converted = ConvertedRows{};
    uint8_t headers[kHeadersSize];
    if (source.readAt(0, headers, kHeadersSize) < kHeadersSize) return false;
    const LittleEndianReader header(headers, sizeof headers);
    if (header.u16(0) != kBitmapMagic || header.u32(kCompression) != 0) return false;

    const uint16_t bitCount = header.u16(kBitCount);
    Pixel table[kColourTableEntries] = {};
    if (bitCount == 8 || bitCount == 4) {
        // A longer information header pushes the table back by its extra bytes.
        const uint32_t infoSize = header.u32(kInfoSize);
        const uint64_t tableOffset =
            infoSize > kInfoHeaderSize ? kFileHeaderSize + static_cast<uint64_t>(infoSize)
                                       : kHeadersSize;
        readColourTable(source, tableOffset, bitCount == 8 ? 256 : 16, table);
    }
    if (!supportedDepth(bitCount)) return false;

    const int32_t width = header.i32(kWidth);
    const int32_t height = header.i32(kHeight);
    if (width < 0) return false;  // no layout of rows has a negative width
    if (height <= 0 || width == 0) return true;  // top-down or empty: nothing to convert

    const RowPlan plan = planRows(static_cast<uint32_t>(width), bitCount);
    if (plan.readBytes > kRowBufferSize) return false;
    const uint64_t offBits = header.u32(kOffBits);
    const uint64_t sourceLength = source.length();

    // Stored row i is picture row height-1-i; the store keeps picture rows 0 to
    // kPictureRows-1, so the stored rows below those are not read at all. Rows lie at rising
    // offsets, so a row that is in the file vouches for every row stored before it.
    const uint32_t rows = static_cast<uint32_t>(height);
    const uint32_t firstKept = rows > static_cast<uint32_t>(kPictureRows)
                                   ? rows - static_cast<uint32_t>(kPictureRows)
                                   : 0;
    converted.columns = static_cast<int32_t>(plan.keptPixels);
    // The rows converted so far run from picture row rows-i up to rows-1-firstKept.
    converted.top = static_cast<int32_t>(rows - firstKept);
    uint8_t rowBuffer[kRowBufferSize];
    for (uint32_t i = firstKept; i < rows; ++i) {
        uint64_t start = 0;
        uint64_t end = 0;
        if (!mulChecked(i, plan.stride, start) || !addChecked(start, offBits, start) ||
            !addChecked(start, plan.rowBytes, end) || end > sourceLength)
            return false;
        if (source.readAt(start, rowBuffer, plan.readBytes) < plan.readBytes) return false;
        const size_t pictureRow = rows - 1 - i;
        convertRow(bitCount, rowBuffer, plan.readBytes, table, plan.keptPixels,
                   pictureStore + pictureRow * kPictureColumns);
        converted.top = static_cast<int32_t>(pictureRow);
        ++converted.count;
    }
    return true;
}

bool LoadPicture(const char* path) {
    std::memset(pictureStore, 0, sizeof pictureStore);

    File file;
    if (!file.openRead(path, File::Share::ReadOnly)) return false;
    FileBytes source(file);
    ConvertedRows converted;
    return readPicture(source, converted);
}

}  // namespace qel
