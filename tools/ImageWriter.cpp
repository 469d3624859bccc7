/*
 * Encodes an RGB image as PNG or BMP and writes it to a path. Both public functions go through one
 * helper that opens the file, runs the encoder and closes it; the encoder hands its bytes to a
 * callback, and a sink carries the open file and any failure from one call to the next.
 */
#include "tools/ImageWriter.h"

#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STB_IMAGE_WRITE_STATIC
#define STBI_WRITE_NO_STDIO
#include <stb_image_write.h>

#include <cstdio>

namespace qeltool {

namespace {

struct Sink {
    std::FILE* file;
    bool ok;
};

void writeTo(void* context, void* data, int size) {
    Sink* s = static_cast<Sink*>(context);
    // After one failed write the later chunks are dropped, so ok stays false to the end.
    if (s->ok && size > 0 && std::fwrite(data, static_cast<size_t>(size), 1, s->file) != 1)
        s->ok = false;
}

// Writes the file through one of the library's writers.
template <typename Write>
bool writeWith(const std::string& path, const RgbImage& image, Write write) {
    if (image.width <= 0 || image.height <= 0) return false;
    Sink sink{std::fopen(path.c_str(), "wb"), true};
    if (!sink.file) return false;
    const int written = write(&sink);
    // Closing comes before the verdict, because buffered bytes may fail to reach the disk only
    // here.
    const bool closed = std::fclose(sink.file) == 0;
    return written != 0 && sink.ok && closed;
}

}  // namespace

bool writePng(const std::string& path, const RgbImage& image) {
    return writeWith(path, image, [&](Sink* sink) {
        return stbi_write_png_to_func(writeTo, sink, image.width, image.height, 3, image.rgb.data(),
                                      image.width * 3);
    });
}

bool writeBmp(const std::string& path, const RgbImage& image) {
    return writeWith(path, image, [&](Sink* sink) {
        return stbi_write_bmp_to_func(writeTo, sink, image.width, image.height, 3, image.rgb.data());
    });
}

}  // namespace qeltool
