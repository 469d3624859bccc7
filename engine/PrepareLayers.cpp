// The layers' starting state at the start of a playback, and the background: a colour,
// the picture of BgFileName, or nothing.
#include <algorithm>
#include <cstddef>
#include <mutex>
#include <string>

#include "engine/Playback.h"
#include "render/BmpReader.h"
#include "render/PictureStore.h"

namespace qel {

namespace {

enum class BackgroundMode : int32_t { Colour = 0, Picture = 1 };

constexpr Pixel kPageLayerStart = 0x000000FF;

// The store's top-left corner, pixel for pixel; display pixels beyond the store stay as
// they are (black after the clearing).
void copyPicture(Pixel* background, int32_t width, int32_t height) {
    const int32_t rows = std::min(height, kPictureRows);
    const int32_t columns = std::min(width, kPictureColumns);
    for (int32_t r = 0; r < rows; ++r)
        std::copy_n(pictureStore + static_cast<size_t>(r) * kPictureColumns, columns,
                    background + static_cast<size_t>(r) * width);
}

}  // namespace

void Playback::PrepareLayers() {
    lastStepTime = 0;
    frameChanged = true;
    outputComposed = false;
    cursor.lineCount = 0;
    forgetAhead();

    if (!layers_.held()) return;
    const size_t pixels = layers_.pixels();
    std::fill_n(layers_.page(), pixels, kPageLayerStart);
    std::fill_n(layers_.text(), pixels, Pixel{0});
    layers_.ring() = TextRing{};
    layers_.columns().forget();
    Pixel* const background = layers_.background();
    std::fill_n(background, pixels, Pixel{0});

    const Pixel colour = colorToPixel(settings_.bgColor());
    switch (static_cast<BackgroundMode>(settings_.bgMode())) {
        case BackgroundMode::Colour:
            std::fill_n(background, pixels, colour);
            break;
        case BackgroundMode::Picture: {
            const std::string path = settings_.copyBgFileName();
            std::lock_guard<std::mutex> hold(pictureStoreLock);
            LoadPicture(path.c_str());  // a failed picture shows as black
            copyPicture(background, layers_.width(), layers_.height());
            break;
        }
        default:
            break;
    }
}

}  // namespace qel
