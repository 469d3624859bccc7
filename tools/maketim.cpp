// qel-maketim: writes the ".Tim" companion of a text file, so that the plug-in plays it.
//   qel-maketim TEXTFILE [CHECKLENGTH]
// The companion holds the CRC-16/XMODEM of the first CHECKLENGTH bytes (default 1000, at
// most 1000) at offsets 4 (high byte) and 5 (low byte). Use the check length that the host
// passes to the plug-in.
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/TextFileCheck.h"
#include "platform/File.h"

int main(int argc, char** argv) {
    if (argc < 2 || argc > 3) {
        std::fprintf(stderr, "usage: qel-maketim TEXTFILE [CHECKLENGTH]\n");
        return 2;
    }
    long length = 1000;
    if (argc == 3) {
        char* end = nullptr;
        length = std::strtol(argv[2], &end, 10);
        if (end == argv[2] || *end != '\0' || length < 0) {
            std::fprintf(stderr, "qel-maketim: the check length must be a number from 0\n");
            return 2;
        }
        if (length > qel::kCheckOffLength) {
            std::fprintf(stderr,
                         "qel-maketim: a check length above %d turns the check off; writing "
                         "the CRC of the first %d bytes\n",
                         qel::kCheckOffLength, qel::kCheckOffLength);
            length = qel::kCheckOffLength;
        }
    }
    std::vector<unsigned char> head(static_cast<size_t>(length) + 1);
    size_t got = 0;
    try {
        qel::File text;
        if (!text.openRead(argv[1], qel::File::Share::ReadOnly)) {
            std::fprintf(stderr, "qel-maketim: cannot open %s\n", argv[1]);
            return 1;
        }
        got = text.read(head.data(), static_cast<size_t>(length));
    } catch (const qel::FileError& e) {
        std::fprintf(stderr, "qel-maketim: %s: %s\n", argv[1], e.what());
        return 1;
    }
    const uint16_t crc = qel::BlockCheck(head.data(), static_cast<int16_t>(got), 1);
    const unsigned char companion[6] = {'Q', 'T', 'I', 'M', static_cast<unsigned char>(crc >> 8),
                                        static_cast<unsigned char>(crc & 0xFF)};
    const std::string name = std::string(argv[1]) + ".Tim";
    FILE* out = std::fopen(name.c_str(), "wb");
    if (!out || std::fwrite(companion, sizeof companion, 1, out) != 1 || std::fclose(out) != 0) {
        std::fprintf(stderr, "qel-maketim: cannot write %s\n", name.c_str());
        return 1;
    }
    std::printf("%s: CRC 0x%04X of %u bytes\n", name.c_str(), crc, static_cast<unsigned>(got));
    return 0;
}
