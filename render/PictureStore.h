// The background picture store: one fixed pixel array for the whole library, shared by all
// instances. Row 0 is the top of the picture, column 0 its left edge; pixels are 0x00RRGGBB.
#pragma once

#include <cstddef>
#include <cstdint>
#include <mutex>

#include "platform/Color.h"

namespace qel {

constexpr int32_t kPictureRows = 1280;
constexpr int32_t kPictureColumns = 1600;  // also the row stride, in pixels
constexpr size_t kPicturePixels = static_cast<size_t>(kPictureRows) * kPictureColumns;

extern Pixel pictureStore[kPicturePixels];

// Held by a preparation from the clearing of the store in LoadPicture to the end of its copy
// into the background layer, so that two instances started from different threads never
// share the store's content.
extern std::mutex pictureStoreLock;

}  // namespace qel
