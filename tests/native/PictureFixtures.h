// Small pictures in the usual formats, made in memory for the picture tests: PNG and JPEG
// through stb_image_write, GIF by a small encoder of its own, BMP by BmpBuilder.
#pragma once

#include <cstdint>
#include <string>

#include "tools/ImageWriter.h"

namespace qel {

// width x height, the left half red and the right half blue.
qeltool::RgbImage twoColourPicture(int width, int height);

std::string pngBytes(const qeltool::RgbImage& image);
std::string jpegBytes(const qeltool::RgbImage& image);
// Each pixel is taken as the nearest of red, blue, green and black.
std::string gifBytes(const qeltool::RgbImage& image);

}  // namespace qel
