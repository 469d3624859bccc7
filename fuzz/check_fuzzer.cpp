// Any bytes as the text file and as its ".Tim" companion, with any check length.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>

#include "engine/TextFileCheck.h"
#include "fuzz/ScratchFolder.h"

namespace {
// Two files are written per input, in the scratch folder.
bool writeFile(const std::string& path, const uint8_t* data, size_t size) {
    // Mode "wb" empties the file first, so no tail of a longer previous input remains.
    FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) return false;
    // fwrite returns 0 for a size of 0, so an empty file counts as written without calling it.
    bool ok = size == 0 || std::fwrite(data, size, 1, f) == 1;
    return std::fclose(f) == 0 && ok;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 4) return 0;
    const int32_t length = static_cast<int32_t>(static_cast<uint32_t>(data[0]) |
                                                (static_cast<uint32_t>(data[1]) << 8) |
                                                (static_cast<uint32_t>(data[2]) << 16) |
                                                (static_cast<uint32_t>(data[3]) << 24));
    data += 4;
    size -= 4;
    // Ranges from 0 to size, so either file can be empty. With 4 bytes left and a first byte of 7,
    // 7 % 5 = 2: two bytes go to each file. The byte that picks the split stays in the data.
    const size_t split = size > 0 ? data[0] % (size + 1) : 0;
    // The process id keeps fuzzers running in parallel from overwriting each other's files.
    static const std::string base = scratchFolder() + "/qel-check-fuzz-" + std::to_string(getpid());
    writeFile(base, data, split);
    writeFile(base + ".Tim", data + split, size - split);
    (void)qel::CheckTextFile(base.c_str(), length);
    (void)qel::BlockCheck(data, static_cast<int16_t>(size > 32767 ? 32767 : size),
                         size > 0 ? data[0] & 3 : 1);
    return 0;
}
