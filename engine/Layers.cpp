#include "engine/Layers.h"

#include <cstdlib>
#include <utility>

#include "engine/LayerCompose.h"

namespace qel {

namespace {

// Bytes of one layer, or 0 when the geometry is empty or the size does not fit 32 bits.
uint32_t layerBytes(int32_t width, int32_t height) {
    if (width <= 0 || height <= 0) return 0;
    uint64_t bytes = static_cast<uint64_t>(width) * static_cast<uint64_t>(height) * 4u;
    if (bytes > UINT32_MAX || bytes > SIZE_MAX) return 0;
    return static_cast<uint32_t>(bytes);
}

// Layers start on a 64-byte line, and each one at its own offset within a 4 KiB page, so
// that the rows composition reads and writes together never fall on the same cache sets.
constexpr uintptr_t kPage = 4096;
constexpr uintptr_t kLayerStagger = 1024;  // slot k starts k * 1 KiB into its page
constexpr size_t kLayerSlack = 2 * kPage;

// A block of bytes whose start lies slot * kLayerStagger past a page boundary; the block
// that malloc gave is kept just before it.
Pixel* allocateLayer(uint32_t bytes, unsigned slot) {
    const size_t total = static_cast<size_t>(bytes) + kLayerSlack;
    if (total < kLayerSlack) return nullptr;  // beyond the address space
    void* raw = std::malloc(total);
    if (!raw) return nullptr;
    const uintptr_t after = reinterpret_cast<uintptr_t>(raw) + sizeof(void*);
    const uintptr_t start = (after + kPage - 1) / kPage * kPage + slot * kLayerStagger;
    reinterpret_cast<void**>(start)[-1] = raw;
    return reinterpret_cast<Pixel*>(start);
}

}  // namespace

void Layers::FreeBlock::operator()(Pixel* block) const {
    if (block) std::free(reinterpret_cast<void**>(block)[-1]);
}

Layers::Layers(Layers&& other) noexcept { swap(other); }

Layers& Layers::operator=(Layers&& other) noexcept {
    if (this != &other) {
        free();
        swap(other);
    }
    return *this;
}

void Layers::swap(Layers& other) noexcept {
    std::swap(blocks_, other.blocks_);
    std::swap(width_, other.width_);
    std::swap(height_, other.height_);
    std::swap(ring_, other.ring_);
    std::swap(columns_, other.columns_);
    std::swap(surface_, other.surface_);
}

bool Layers::allocate(int32_t width, int32_t height) {
    free();
    const uint32_t bytes = layerBytes(width, height);
    if (bytes == 0) return false;
    for (unsigned slot = 0; slot < kSlots; ++slot) {
        blocks_[slot].reset(allocateLayer(bytes, slot));
        if (!blocks_[slot]) {
            free();
            return false;
        }
    }
    width_ = width;
    height_ = height;
    return true;
}

void Layers::free() {
    for (auto& block : blocks_) block.reset();
    width_ = 0;
    height_ = 0;
    ring_ = TextRing{};
    columns_.forget();
    surface_.reset();
}

void Layers::bringAheadIn() {
    std::swap(blocks_[kPage], blocks_[kAhead]);
    columns_.forget();
}

void Layers::compose() {
    if (!held()) return;
    const size_t w = static_cast<size_t>(width_);
    const size_t h = static_cast<size_t>(height_);
    composeFlippedRing(output(), text(), ring_, background(), w, h, composeOptionsFor(w, h));
}

BitmapInfoHeader Layers::header() const {
    BitmapInfoHeader header;
    header.biSize = 40;
    header.biWidth = width_;
    header.biHeight = height_;
    header.biPlanes = 1;
    header.biBitCount = 32;
    header.biCompression = 0;
    header.biSizeImage =
        static_cast<uint32_t>(((32u * static_cast<uint32_t>(width_) + 31u) / 8u) & ~3u) *
        static_cast<uint32_t>(height_);
    return header;
}

}  // namespace qel
