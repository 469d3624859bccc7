// Any bytes as a background picture file, through LoadPicture. Beyond the sanitizers'
// checks, every pixel must have bits 24-31 clear, and nothing may lie right of the
// picture's kept columns or below its kept rows.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <mutex>
#include <string>
#include <unistd.h>

#include "platform/File.h"
#include "render/BmpReader.h"
#include "render/PictureStore.h"

namespace {

const std::string& picturePath() {
    static const std::string path = [] {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "qel-bmp-fuzz-XXXXXX").string();
        int fd = ::mkstemp(pattern.data());
        if (fd < 0) std::abort();
        ::close(fd);
        return pattern;
    }();
    return path;
}

int32_t headerField(const uint8_t* data, size_t size, size_t offset) {
    if (size < offset + 4) return 0;
    return static_cast<int32_t>(static_cast<uint32_t>(data[offset]) |
                                (static_cast<uint32_t>(data[offset + 1]) << 8) |
                                (static_cast<uint32_t>(data[offset + 2]) << 16) |
                                (static_cast<uint32_t>(data[offset + 3]) << 24));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FILE* out = std::fopen(picturePath().c_str(), "wb");
    if (!out) std::abort();
    if (size > 0 && std::fwrite(data, 1, size, out) != size) std::abort();
    std::fclose(out);

    std::lock_guard<std::mutex> hold(qel::pictureStoreLock);
    qel::LoadPicture(picturePath().c_str());

    const int32_t width = headerField(data, size, 18);
    const int32_t height = headerField(data, size, 22);
    const int32_t columns = width > 0 ? (width < qel::kPictureColumns ? width : qel::kPictureColumns) : 0;
    const int32_t rows = height > 0 ? (height < qel::kPictureRows ? height : qel::kPictureRows) : 0;
    for (int32_t r = 0; r < qel::kPictureRows; ++r) {
        const qel::Pixel* row = qel::pictureStore + static_cast<size_t>(r) * qel::kPictureColumns;
        for (int32_t c = 0; c < qel::kPictureColumns; ++c) {
            if ((row[c] >> 24) != 0) std::abort();
            if (row[c] != 0 && (r >= rows || c >= columns)) std::abort();
        }
    }
    return 0;
}
