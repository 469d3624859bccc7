/*
 * Draws a small two-colour picture and encodes it into strings held in memory. For PNG and JPEG,
 * stb_image_write hands its output to append, which gathers it in the string passed as context.
 * The GIF is put together byte by byte: header and palette first, then the pixel codes packed by
 * CodeWriter and cut into length-prefixed blocks. The static and no-stdio settings must stand
 * before the stb include, because they shape the implementation compiled here.
 */
#include "tests/native/PictureFixtures.h"

#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STB_IMAGE_WRITE_STATIC
#define STBI_WRITE_NO_STDIO
#include <stb_image_write.h>

#include <algorithm>
#include <vector>

namespace qel {

namespace {

// The encoder may deliver its output in several pieces, so each is added to the end.
void append(void* context, void* data, int size) {
    static_cast<std::string*>(context)->append(static_cast<const char*>(data), static_cast<size_t>(size));
}

// Codes of three bits, least significant first, as GIF packs them.
class CodeWriter {
public:
    // Codes run across byte borders: after two codes six bits are used, and the third puts its
    // highest bit into the next byte. Code 4 followed by code 1 gives 4 + (1 << 3) = 0x0C.
    void put(unsigned code) {
        for (int bit = 0; bit < 3; ++bit) {
            if (used_ == 0) bytes_.push_back(0);
            if (code & (1u << bit)) bytes_.back() = static_cast<char>(bytes_.back() | (1 << used_));
            used_ = (used_ + 1) % 8;
        }
    }
    const std::string& bytes() const { return bytes_; }

private:
    std::string bytes_;
    int used_ = 0;
};

}  // namespace

qeltool::RgbImage twoColourPicture(int width, int height) {
    qeltool::RgbImage image(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            uint8_t* p = image.at(x, y);
            // The division rounds down, so with an odd width the middle column is blue.
            p[0] = x < width / 2 ? 255 : 0;
            p[2] = x < width / 2 ? 0 : 255;
        }
    return image;
}

std::string pngBytes(const qeltool::RgbImage& image) {
    std::string out;
    stbi_write_png_to_func(append, &out, image.width, image.height, 3, image.rgb.data(), image.width * 3);
    return out;
}

std::string jpegBytes(const qeltool::RgbImage& image) {
    std::string out;
    stbi_write_jpg_to_func(append, &out, image.width, image.height, 3, image.rgb.data(), 95);
    return out;
}

std::string gifBytes(const qeltool::RgbImage& image) {
    // Palette: 0 red, 1 blue, 2 green, 3 black; LZW with a minimum code size of 2. A clear
    // code before every two pixels keeps the codes three bits wide.
    std::string out = "GIF89a";
    auto le16 = [&](int v) {
        out += static_cast<char>(v & 0xFF);
        out += static_cast<char>((v >> 8) & 0xFF);
    };
    le16(image.width);
    le16(image.height);
    out += '\x81';  // a global table of 4 colours
    out += '\0';
    out += '\0';
    // The length is given because the palette contains zero bytes, at the first of which a plain C
    // string would end.
    out += std::string("\xFF\x00\x00" "\x00\x00\xFF" "\x00\xFF\x00" "\x00\x00\x00", 12);
    out += ',';
    le16(0);
    le16(0);
    le16(image.width);
    le16(image.height);
    out += '\0';
    out += '\x02';
    CodeWriter codes;
    // These follow from the minimum code size of 2: the colours take codes 0 to 3, clear is 1 << 2
    // and end is the next one.
    const unsigned kClear = 4, kEnd = 5;
    size_t n = 0;
    for (int y = 0; y < image.height; ++y)
        for (int x = 0; x < image.width; ++x, ++n) {
            if (n % 2 == 0) codes.put(kClear);
            const uint8_t* p = image.at(x, y);
            // The order decides between bright channels: a pixel with both red and blue above 127
            // counts as red. One with no channel above 127 becomes black.
            codes.put(p[0] > 127 ? 0 : p[2] > 127 ? 1 : p[1] > 127 ? 2 : 3);
        }
    codes.put(kEnd);
    const std::string& data = codes.bytes();
    // A block's length has to fit in one byte, so 300 bytes of codes become blocks of 255 and 45.
    // The zero length written after the loop ends the list.
    for (size_t at = 0; at < data.size(); at += 255) {
        const size_t block = std::min<size_t>(255, data.size() - at);
        out += static_cast<char>(block);
        out += data.substr(at, block);
    }
    out += '\0';
    out += ';';
    return out;
}

}  // namespace qel
