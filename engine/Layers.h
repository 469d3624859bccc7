// The pixel layers of one playback, all of one size: the frame shown (output, bottom-up),
// the background, the text shown (through its ring), the page brought in and the next page,
// prepared ahead of its showing; with them
// MoveLeft's copy of page columns and the renderer's surface. One owner holds them all:
// freed by the destructor, moved, never copied; allocate gets every block or none.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>

#include "engine/Services.h"
#include "platform/Color.h"
#include "render/RenderSurface.h"
#include "transitions/PageColumns.h"
#include "transitions/TextRing.h"

namespace qel {

class Layers {
public:
    Layers() = default;
    Layers(Layers&& other) noexcept;
    Layers& operator=(Layers&& other) noexcept;
    Layers(const Layers&) = delete;
    Layers& operator=(const Layers&) = delete;

    // Frees what is held, then takes every layer at width x height. False, holding none,
    // when the size is empty, a layer's bytes do not fit 32 bits, or a block cannot be had.
    bool allocate(int32_t width, int32_t height);
    void free();

    bool held() const { return width_ > 0; }
    int32_t width() const { return width_; }
    int32_t height() const { return height_; }
    size_t pixels() const { return static_cast<size_t>(width_) * static_cast<size_t>(height_); }

    // Null while none are held.
    Pixel* output() const { return blocks_[kOutput].get(); }
    Pixel* background() const { return blocks_[kBackground].get(); }
    Pixel* text() const { return blocks_[kText].get(); }
    Pixel* page() const { return blocks_[kPage].get(); }
    Pixel* ahead() const { return blocks_[kAhead].get(); }
    // The page prepared ahead becomes the page brought in (MoveLeft's columns forgotten);
    // the page before takes its slot, to be drawn over.
    void bringAheadIn();

    // How the shown text lies in text(); read it through this (see TextRing).
    TextRing& ring() { return ring_; }
    const TextRing& ring() const { return ring_; }
    // MoveLeft's copy of the page columns it reads next; forget it whenever page() changes.
    PageColumns& columns() { return columns_; }
    // The renderer's drawing surface, kept from page to page.
    std::unique_ptr<RenderSurface>& surface() { return surface_; }

    // output() = the text over the background, rows turned upside down.
    void compose();
    // The header that describes output() to the window.
    BitmapInfoHeader header() const;

private:
    struct FreeBlock {
        void operator()(Pixel* block) const;
    };
    // The blocks in the order of their cache stagger.
    enum Slot : unsigned { kOutput, kBackground, kText, kPage, kAhead, kSlots };

    void swap(Layers& other) noexcept;

    std::unique_ptr<Pixel, FreeBlock> blocks_[kSlots];
    int32_t width_ = 0;
    int32_t height_ = 0;
    TextRing ring_;
    PageColumns columns_;
    std::unique_ptr<RenderSurface> surface_;
};

}  // namespace qel
