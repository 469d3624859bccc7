/*
 * Finds the face that draws each character and its advance there, and makes the fallback fonts
 * this takes. use() comes first: it takes the context's font, the width table for it and its em
 * height. glyph() then reads the character's block of 256 from the table; when the block is
 * absent, buildBlock() probes the own face, then fallback faces for the glyphs it lacks, and
 * publishes the result. Blocks are built under the table's lock, while the fonts in faces_ belong
 * to one instance.
 */
#include "render/FallbackFonts_win32.h"

#include <atomic>
#include <cstring>
#include <vector>

namespace qel {

namespace {

// What GetGlyphIndicesW writes for a character without a glyph when GGI_MARK_NONEXISTING_GLYPHS is
// given.
constexpr WORD kMissingGlyph = 0xFFFF;

// Whether each face of the list is installed, asked once per process.
enum : int8_t { kNotAsked = 0, kAbsent = 1, kInstalled = 2 };
// Indexed by place in the fallback list, one less than the face number. Two threads may both find
// kNotAsked; each then enumerates and stores its answer.
std::atomic<int8_t> installedFaces[FallbackFonts::kMaxFaces];

int CALLBACK noteFamily(const LOGFONTW*, const TEXTMETRICW*, DWORD, LPARAM found) {
    *reinterpret_cast<bool*>(found) = true;
    return 0;  // one is enough
}

// The face is installed when GDI enumerates a family of that name (in any of the names a
// face has, so also where the system gives it a localised one).
bool familyEnumerated(HDC dc, const char* name) {
    LOGFONTW query{};
    query.lfCharSet = DEFAULT_CHARSET;
    // Stops one short of LF_FACESIZE, so the zeros set above still end the name.
    for (size_t i = 0; name[i] && i + 1 < LF_FACESIZE; ++i)
        query.lfFaceName[i] = static_cast<WCHAR>(static_cast<unsigned char>(name[i]));
    // Stays false when no family matches, because noteFamily is then not called.
    bool found = false;
    EnumFontFamiliesExW(dc, &query, noteFamily, reinterpret_cast<LPARAM>(&found), 0);
    return found;
}

bool isControl(char32_t point) { return point < 0x20 || (point >= 0x7F && point < 0xA0); }

}  // namespace

// The glyphs and widths of one face for the 256 characters of a block.
struct FallbackFonts::BlockProbe {
    bool done = false;
    bool ok = false;
    std::array<WORD, WideFontTable::kBlockSize> glyphs{};
    std::array<INT, WideFontTable::kBlockSize> widths{};

    // The face's font must be selected in dc. If either call fails, has() is false for all 256
    // characters.
    void read(HDC dc, const wchar_t* chars, char32_t first) {
        done = true;
        ok = GetGlyphIndicesW(dc, chars, static_cast<int>(WideFontTable::kBlockSize), glyphs.data(),
                              GGI_MARK_NONEXISTING_GLYPHS) != GDI_ERROR &&
             GetCharWidth32W(dc, first, first + WideFontTable::kBlockSize - 1, widths.data());
    }
    bool has(size_t i) const { return ok && glyphs[i] != kMissingGlyph; }
};

FallbackFonts::FallbackFonts() : systemCodePage_(GetACP()) {}

FallbackFonts::~FallbackFonts() = default;

void FallbackFonts::use(HDC dc) {
    dc_ = dc;
    own_ = dc ? static_cast<HFONT>(GetCurrentObject(dc, OBJ_FONT)) : nullptr;
    LOGFONTW font{};
    // Without a font description there is no table, and glyph() returns an empty result.
    if (!selectedLogFont(dc, font)) {
        table_.reset();
        return;
    }
    // An equal font keeps its table and fallback fonts; dc_ and own_ were renewed above because
    // the context or handle may still differ.
    if (table_ && std::memcmp(&font, &logFont_, sizeof font) == 0) return;
    logFont_ = font;
    table_ = sharedWideFontTable(font);
    for (FaceState& f : faces_) {
        f.font.reset();
        f.ascent = 0;
        f.tried = false;
    }
    faces_[WideFontTable::kOwnFace].tried = true;
    TEXTMETRICW metrics{};
    const bool known = GetTextMetricsW(dc, &metrics) != 0;
    faces_[WideFontTable::kOwnFace].ascent = known ? metrics.tmAscent : 0;
    // A cell of 20 with an internal leading of 4 gives an em of 16, which font() requests as a
    // height of -16.
    emHeight_ = known ? metrics.tmHeight - metrics.tmInternalLeading : 0;
}

bool FallbackFonts::faceInstalled(size_t index) {
    if (index >= kMaxFaces) return false;
    std::atomic<int8_t>& state = installedFaces[index];
    int8_t known = state.load();
    if (known == kNotAsked) {
        known = familyEnumerated(dc_, fallbackFaces().faces[index].name) ? kInstalled : kAbsent;
        state.store(known);
    }
    return known == kInstalled;
}

HFONT FallbackFonts::font(uint8_t face) {
    if (face == WideFontTable::kOwnFace) return own_;
    // Face numbers of the list start at 1, so a face equal to the count is the last entry.
    if (face >= kMaxFaces || face > fallbackFaces().count || !table_) return nullptr;
    FaceState& f = faces_[face];
    if (!f.tried) {
        // Set before the attempt, so a face that is absent or cannot be made is not tried again
        // until use() takes a different font.
        f.tried = true;
        if (faceInstalled(face - 1u)) {
            LOGFONTW request = logFont_;
            std::memset(request.lfFaceName, 0, sizeof request.lfFaceName);
            const char* name = fallbackFaces().faces[face - 1u].name;
            for (size_t i = 0; name[i] && i + 1 < LF_FACESIZE; ++i)
                request.lfFaceName[i] = static_cast<WCHAR>(static_cast<unsigned char>(name[i]));
            request.lfCharSet = DEFAULT_CHARSET;
            // The same size of the em as the font's, so that the glyphs of both look alike
            // in size (the same cell height would make East Asian glyphs, whose faces have
            // tall cells, look small).
            if (emHeight_ > 0) {
                // A negative height asks GDI for the em and a positive one for the cell; width 0
                // leaves the proportions to the face.
                request.lfHeight = -emHeight_;
                request.lfWidth = 0;
            }
            f.font.reset(CreateFontIndirectW(&request));
            if (f.font) {
                ScopedSelect in(dc_, f.font.get());
                TEXTMETRICW metrics{};
                f.ascent = GetTextMetricsW(dc_, &metrics) ? metrics.tmAscent : 0;
            }
        }
    }
    return f.font.get();
}

int32_t FallbackFonts::ascent(uint8_t face) {
    // font() has to run first, since making the font is what fills in the ascent of a fallback
    // face.
    return face < kMaxFaces && font(face) ? faces_[face].ascent : 0;
}

const char* FallbackFonts::faceName(uint8_t face) const {
    return face == WideFontTable::kOwnFace || face > fallbackFaces().count
               ? ""
               : fallbackFaces().faces[face - 1u].name;
}

int32_t FallbackFonts::extent(uint8_t face, const wchar_t* units, int count) {
    HFONT f = font(face);
    if (!dc_ || !f || count <= 0) return 0;
    std::unique_ptr<ScopedSelect> in;
    // The own font is already selected. The pointer keeps a fallback font selected until the
    // measuring below is done.
    if (face != WideFontTable::kOwnFace) in = std::make_unique<ScopedSelect>(dc_, f);
    SIZE size{};
    return GetTextExtentPoint32W(dc_, units, count, &size) ? size.cx : 0;
}

WideGlyph FallbackFonts::glyph(char32_t point) {
    if (!table_ || !dc_) return {};
    // U+FFFD lies in the BMP, so lone surrogates and values past U+10FFFF go through the block
    // path below.
    if (point > 0x10FFFF || (point >= 0xD800 && point <= 0xDFFF)) point = 0xFFFD;
    if (point >= 0x10000) {
        // Held from the search to the store, so that the point is not measured twice by users of
        // the same table.
        auto held = table_->lock();
        WideGlyph g;
        if (table_->findBeyond(point, g)) return g;
        // U+1F600 less 0x10000 is 0xF600: its upper bits give 0xD83D and its low ten bits 0xDE00.
        const wchar_t pair[2] = {static_cast<wchar_t>(0xD800 + ((point - 0x10000) >> 10)),
                                 static_cast<wchar_t>(0xDC00 + ((point - 0x10000) & 0x3FF))};
        SIZE size{};
        g.width = GetTextExtentPoint32W(dc_, pair, 2, &size) ? size.cx : 0;
        table_->keepBeyond(point, g);
        return g;
    }
    const WideFontTable::Block* block = table_->block(point);
    if (!block) block = &buildBlock(point);
    const size_t i = point & 0xFF;
    return {block->width[i], block->face[i], block->exact};
}

const WideFontTable::Block& FallbackFonts::buildBlock(char32_t point) {
    auto held = table_->lock();
    // The block may have been published between the look in glyph() and the taking of the lock.
    if (const WideFontTable::Block* built = table_->block(point)) return *built;

    // U+4E2D belongs to the block that starts at U+4E00, at index 0x2D.
    const char32_t first = point & ~static_cast<char32_t>(0xFF);
    std::array<wchar_t, WideFontTable::kBlockSize> chars{};
    for (size_t i = 0; i < chars.size(); ++i) {
        const char32_t c = first + static_cast<char32_t>(i);
        // Surrogate codes are no characters; GDI is asked about U+FFFD in their place.
        chars[i] = static_cast<wchar_t>(c >= 0xD800 && c <= 0xDFFF ? 0xFFFD : c);
    }
    const FallbackFaceList list = fallbackFaces();
    // Slot 0 is the own face and slot k + 1 is list entry k. Fallback slots are read only when a
    // missing character reaches them.
    std::vector<BlockProbe> probes(list.count + 1);
    probes[0].read(dc_, chars.data(), first);

    auto block = std::make_unique<WideFontTable::Block>();
    for (size_t i = 0; i < WideFontTable::kBlockSize; ++i) {
        // A character that no face has keeps this width of the own face.
        block->width[i] = probes[0].ok ? probes[0].widths[i] : 0;
        const char32_t c = first + static_cast<char32_t>(i);
        // If the own face could not be read, nothing shows which glyphs it lacks, so the whole
        // block stays with it.
        if (!probes[0].ok || probes[0].has(i) || isControl(c) || (c >= 0xD800 && c <= 0xDFFF))
            continue;
        const ScriptOrder order = fallbackScriptOrder(c, systemCodePage_);
        bool found = false;
        for (FaceScript script : order.scripts) {
            for (size_t k = 0; k < list.count && !found; ++k) {
                if (list.faces[k].script != script) continue;
                const uint8_t face = static_cast<uint8_t>(k + 1);
                BlockProbe& probe = probes[face];
                if (!probe.done) {
                    HFONT f = font(face);
                    // Marked even when there is no font, so later characters of the block do not
                    // ask for this face again.
                    probe.done = true;
                    if (!f) continue;
                    ScopedSelect in(dc_, f);
                    probe.read(dc_, chars.data(), first);
                }
                if (probe.has(i)) {
                    block->face[i] = face;
                    block->width[i] = probe.widths[i];
                    found = true;
                }
            }
            if (found) break;
        }
    }

    // The widths add up only where GDI measures a string as their sum: each face's
    // characters of the block, as one string, must give the running sums.
    std::vector<wchar_t> run;
    std::vector<INT> extents;
    // One mismatch settles the whole block, so the remaining faces need no measuring.
    for (size_t face = 0; face < probes.size() && block->exact; ++face) {
        if (!probes[face].done || !probes[face].ok) continue;
        run.clear();
        std::vector<int32_t> sums;
        int64_t sum = 0;
        // Widths 8, 8 and 10 give the sums 8, 16 and 26; if GDI puts the third character's end at
        // 25, as kerning can, the block is not exact.
        for (size_t i = 0; i < WideFontTable::kBlockSize; ++i) {
            const char32_t c = first + static_cast<char32_t>(i);
            if (block->face[i] != face || isControl(c) || (c >= 0xD800 && c <= 0xDFFF)) continue;
            run.push_back(chars[i]);
            sum += block->width[i];
            sums.push_back(static_cast<int32_t>(sum));
        }
        if (run.empty()) continue;
        extents.assign(run.size(), 0);
        SIZE total{};
        std::unique_ptr<ScopedSelect> in;
        if (face != WideFontTable::kOwnFace) in = std::make_unique<ScopedSelect>(dc_, font(static_cast<uint8_t>(face)));
        const int n = static_cast<int>(run.size());
        // With a null fit count GDI ignores the maximum width of 0 and fills in the extents of the
        // whole string.
        if (!GetTextExtentExPointW(dc_, run.data(), n, 0, nullptr, extents.data(), &total) ||
            total.cx != sums.back()) {
            block->exact = false;
            break;
        }
        for (size_t i = 0; i < run.size(); ++i) {
            if (extents[i] != sums[i]) {
                block->exact = false;
                break;
            }
        }
    }
    // Published only once complete, because glyph() looks blocks up without holding lock().
    return *table_->publish(point, std::move(block));
}

}  // namespace qel
