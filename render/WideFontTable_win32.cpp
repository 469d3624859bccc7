/*
 * Keeps the glyph numbers of a font and hands one table to every caller whose LOGFONTW is equal
 * byte for byte. Blocks of BMP characters are published once under the table's lock and then read
 * through atomic pointers without it, while characters beyond the BMP sit in a map that needs the
 * lock for reads as well. The cache of tables has a lock of its own.
 */
#include "render/WideFontTable_win32.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace qel {

const WideFontTable::Block* WideFontTable::publish(char32_t point, std::unique_ptr<Block> block) {
    const size_t index = (point >> 8) & 0xFF;
    // Readers may already hold the first block's pointer, so a second build of the same block is
    // dropped instead of replacing it. U+4E2D falls in slot 0x4E.
    if (!owned_[index]) {
        owned_[index] = std::move(block);
        // The release pairs with the acquire in block(): a reader that sees the pointer also sees
        // the filled arrays.
        blocks_[index].store(owned_[index].get(), std::memory_order_release);
    }
    return owned_[index].get();
}

bool WideFontTable::findBeyond(char32_t point, WideGlyph& glyph) const {
    const auto it = beyond_.find(point);
    if (it == beyond_.end()) return false;
    glyph = it->second;
    return true;
}

void WideFontTable::keepBeyond(char32_t point, const WideGlyph& glyph) {
    constexpr size_t kMaxBeyond = 4096;  // rare characters; a text of nothing else stays bounded
    if (beyond_.size() >= kMaxBeyond) beyond_.clear();
    beyond_[point] = glyph;
}

namespace {

class TableCache {
public:
    std::shared_ptr<WideFontTable> find(const LOGFONTW& font) {
        std::lock_guard<std::mutex> guard(lock_);
        for (size_t i = 0; i < tables_.size(); ++i) {
            if (std::memcmp(&tables_[i]->font(), &font, sizeof font) == 0) {
                std::shared_ptr<WideFontTable> found = tables_[i];
                tables_.erase(tables_.begin() + static_cast<std::ptrdiff_t>(i));
                tables_.push_back(found);  // the most recent last
                return found;
            }
        }
        // The front is the table unused for longest; holders of its shared_ptr keep it alive after
        // it leaves the cache.
        if (tables_.size() == kSize) tables_.erase(tables_.begin());
        tables_.push_back(std::make_shared<WideFontTable>(font));
        return tables_.back();
    }

private:
    static constexpr size_t kSize = 16;
    std::mutex lock_;
    std::vector<std::shared_ptr<WideFontTable>> tables_;
};

}  // namespace

std::shared_ptr<WideFontTable> sharedWideFontTable(const LOGFONTW& font) {
    static TableCache cache;
    return cache.find(font);
}

bool selectedLogFont(HDC dc, LOGFONTW& font) {
    std::memset(&font, 0, sizeof font);
    HGDIOBJ selected = dc ? GetCurrentObject(dc, OBJ_FONT) : nullptr;
    if (!selected || GetObjectW(selected, sizeof font, &font) != sizeof font) return false;
    const size_t n = sizeof font.lfFaceName / sizeof font.lfFaceName[0];
    font.lfFaceName[n - 1] = L'\0';
    bool ended = false;
    // Stale characters behind the terminator would make the memcmp in TableCache::find miss an
    // equal font.
    for (size_t i = 0; i < n; ++i) {
        if (ended) font.lfFaceName[i] = L'\0';
        if (font.lfFaceName[i] == L'\0') ended = true;
    }
    return true;
}

}  // namespace qel
