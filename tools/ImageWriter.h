// 24-bit PNG and BMP files through stb_image_write.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace qeltool {

// An image of width x height, rows top-down, three bytes red, green, blue per pixel.
struct RgbImage {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgb;

    RgbImage() = default;
    RgbImage(int w, int h, uint8_t fill = 0)
        : width(w), height(h), rgb(static_cast<size_t>(w) * static_cast<size_t>(h) * 3, fill) {}
    uint8_t* at(int x, int y) { return &rgb[(static_cast<size_t>(y) * width + x) * 3]; }
    const uint8_t* at(int x, int y) const { return &rgb[(static_cast<size_t>(y) * width + x) * 3]; }
};

// False when the file cannot be written.
bool writePng(const std::string& path, const RgbImage& image);
// An uncompressed 24-bit bottom-up BMP with a 40-byte information header, as the plug-in's
// picture reader takes it. False when the file cannot be written.
bool writeBmp(const std::string& path, const RgbImage& image);

}  // namespace qeltool
