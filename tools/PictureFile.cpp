/*
 * Recognises, decodes and scales pictures in memory. pictureFormat looks only at signatures, while
 * decodePicture lets stb_image examine the data itself and yields three bytes per pixel with
 * transparency already blended away. fitPicture works on that result, so it needs no alpha
 * channel.
 */
#include "tools/PictureFile.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>

#define STB_IMAGE_IMPLEMENTATION
#define STB_IMAGE_STATIC
#define STBI_NO_STDIO
#define STBI_ONLY_PNG
#define STBI_ONLY_JPEG
#define STBI_ONLY_GIF
#define STBI_ONLY_BMP
// Bounds one side of a picture and must stand before the include to count. kMostPixels is still
// needed: 16384 x 16384 is four times that limit.
#define STBI_MAX_DIMENSIONS 16384
#include <stb_image.h>
#define STB_IMAGE_RESIZE_IMPLEMENTATION
#define STB_IMAGE_RESIZE_STATIC
#include <stb_image_resize.h>

namespace qeltool {

namespace {

// More pixels than any display shows many times over; a decode of more is refused.
constexpr long long kMostPixels = 64LL * 1024 * 1024;

// Lets unique_ptr release the decoder's buffer with stb_image's own function on any way out.
struct Freed {
    void operator()(stbi_uc* p) const { stbi_image_free(p); }
};

bool startsWith(const std::string& bytes, const char* signature, size_t n) {
    return bytes.size() >= n && bytes.compare(0, n, signature, n) == 0;
}

}  // namespace

PictureFormat pictureFormat(const std::string& bytes) {
    if (startsWith(bytes, "\x89PNG\r\n\x1A\n", 8)) return PictureFormat::Png;
    if (startsWith(bytes, "\xFF\xD8\xFF", 3)) return PictureFormat::Jpeg;
    if (startsWith(bytes, "GIF87a", 6) || startsWith(bytes, "GIF89a", 6)) return PictureFormat::Gif;
    if (startsWith(bytes, "BM", 2)) return PictureFormat::Bmp;
    return PictureFormat::Unknown;
}

const char* formatName(PictureFormat format) {
    switch (format) {
        case PictureFormat::Png: return "PNG";
        case PictureFormat::Jpeg: return "JPEG";
        case PictureFormat::Gif: return "GIF";
        case PictureFormat::Bmp: return "BMP";
        case PictureFormat::Unknown: break;
    }
    return "unknown";
}

bool decodePicture(const std::string& bytes, RgbImage& out, std::string& error) {
    const auto* data = reinterpret_cast<const stbi_uc*>(bytes.data());
    // stb_image takes the length as an int, so a larger size is capped instead of turning
    // negative.
    const int length = static_cast<int>(std::min<size_t>(bytes.size(), 0x7FFFFFFF));
    int w = 0, h = 0, channels = 0;
    // Reads the dimensions alone, so that an oversized picture is refused before its pixels are
    // decoded.
    if (!stbi_info_from_memory(data, length, &w, &h, &channels)) {
        error = stbi_failure_reason();
        return false;
    }
    if (static_cast<long long>(w) * h > kMostPixels) {
        error = std::to_string(w) + " x " + std::to_string(h) + " pixels are more than this command takes";
        return false;
    }
    // The final 4 asks for RGBA whatever the file holds; the loop below depends on it when it
    // steps by 4 and reads p[3].
    std::unique_ptr<stbi_uc, Freed> rgba(stbi_load_from_memory(data, length, &w, &h, &channels, 4));
    if (!rgba) {
        error = stbi_failure_reason();
        return false;
    }
    out = RgbImage(w, h);
    const stbi_uc* p = rgba.get();
    // Scales each colour by its alpha with rounding: 200 at alpha 128 gives (25600 + 127) / 255 =
    // 100. Alpha 255 leaves the colour unchanged and alpha 0 gives 0.
    for (size_t i = 0; i < static_cast<size_t>(w) * static_cast<size_t>(h); ++i, p += 4)
        for (int k = 0; k < 3; ++k) out.rgb[i * 3 + k] = static_cast<uint8_t>((p[k] * p[3] + 127) / 255);
    return true;
}

RgbImage fitPicture(const RgbImage& picture, int width, int height) {
    RgbImage out(width, height);
    if (picture.width <= 0 || picture.height <= 0 || width <= 0 || height <= 0) return out;
    // The smaller ratio makes both sides fit. For 800 x 600 in 640 x 200 it is 1/3, which gives
    // 267 x 200 placed 186 pixels from the left.
    const double scale = std::min(static_cast<double>(width) / picture.width,
                                  static_cast<double>(height) / picture.height);
    // The clamp keeps a very thin picture at least one pixel wide and stops rounding from passing
    // the edge of the display.
    const int w = std::clamp(static_cast<int>(std::lround(picture.width * scale)), 1, width);
    const int h = std::clamp(static_cast<int>(std::lround(picture.height * scale)), 1, height);
    RgbImage scaled(w, h);
    if (w == picture.width && h == picture.height) {
        scaled = picture;
    } else {
        // The zero strides mean rows packed without padding, 3 bytes to a pixel.
        stbir_resize_uint8(picture.rgb.data(), picture.width, picture.height, 0, scaled.rgb.data(), w, h, 0, 3);
    }
    const int left = (width - w) / 2, top = (height - h) / 2;
    for (int y = 0; y < h; ++y)
        std::copy_n(scaled.at(0, y), static_cast<size_t>(w) * 3, out.at(left, top + y));
    return out;
}

}  // namespace qeltool
