// Pictures in the usual formats: told apart by their first bytes, decoded with stb_image
// (PNG, JPEG, GIF's first frame, BMP) and fitted to a display size.
#pragma once

#include <string>

#include "tools/ImageWriter.h"

namespace qeltool {

enum class PictureFormat { Unknown, Bmp, Png, Jpeg, Gif };

// The format that the file's signature names.
PictureFormat pictureFormat(const std::string& bytes);
const char* formatName(PictureFormat format);  // "PNG", "JPEG", "GIF", "BMP"

// Decodes the picture; transparent pixels are laid over black, the colour of a display
// where no picture is. False with error (the decoder's reason) when it cannot.
bool decodePicture(const std::string& bytes, RgbImage& out, std::string& error);

// The picture scaled to fit width x height whole, its proportions kept, centred on black.
RgbImage fitPicture(const RgbImage& picture, int width, int height);

}  // namespace qeltool
