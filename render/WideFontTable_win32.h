// For one font: which face draws each character and how far it advances there, shared by
// every measurer and renderer that uses the same font (the same LOGFONTW) and filled in
// lazily, 256 characters of the BMP at a time, for the characters the pages use. The
// table holds numbers only; the fonts of the fallback faces belong to each user
// (FallbackFonts), so no GDI object outlives the instance that made it.
#pragma once

#include <windows.h>

#include <array>
#include <atomic>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>

namespace qel {

struct WideGlyph {
    int32_t width = 0;  // advance in the face that draws it
    uint8_t face = 0;   // 0: the font's own face; k: fallbackFaces()[k - 1]
    bool exact = true;  // widths of its block add up to what GDI measures for a string
};

class WideFontTable {
public:
    static constexpr uint8_t kOwnFace = 0;
    static constexpr size_t kBlockSize = 256;

    struct Block {
        std::array<int32_t, kBlockSize> width{};
        std::array<uint8_t, kBlockSize> face{};
        bool exact = true;
    };

    explicit WideFontTable(const LOGFONTW& font) : font_(font) {}

    const LOGFONTW& font() const { return font_; }

    // The built block of a BMP character, or null: readable without the lock.
    const Block* block(char32_t point) const {
        return blocks_[(point >> 8) & 0xFF].load(std::memory_order_acquire);
    }
    // Under lock(): publishes a block built for the block of point; the first one stays.
    const Block* publish(char32_t point, std::unique_ptr<Block> block);

    // Characters beyond the BMP, one at a time, under lock().
    bool findBeyond(char32_t point, WideGlyph& glyph) const;
    void keepBeyond(char32_t point, const WideGlyph& glyph);

    std::unique_lock<std::mutex> lock() { return std::unique_lock<std::mutex>(mutex_); }

private:
    LOGFONTW font_;
    std::mutex mutex_;
    std::array<std::atomic<const Block*>, 256> blocks_{};
    std::array<std::unique_ptr<Block>, 256> owned_;
    std::map<char32_t, WideGlyph> beyond_;
};

// The table of a font, shared with the other users of the same font; the last few fonts'
// tables are kept.
std::shared_ptr<WideFontTable> sharedWideFontTable(const LOGFONTW& font);

// The LOGFONTW of the font selected in dc, with the face name's unused tail cleared, so
// that two records of the same font compare equal byte for byte.
bool selectedLogFont(HDC dc, LOGFONTW& font);

}  // namespace qel
