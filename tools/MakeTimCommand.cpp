// qeltool maketim: the ".Tim" companion of a text file, so that the plug-in plays it.
#include <cstdio>

#include "engine/TextFileCheck.h"
#include "tools/Commands.h"
#include "tools/Companion.h"

namespace qeltool {

int maketimCommand(const Args& args, const char* program) {
    if (wantsHelp(args)) {
        std::printf("usage: %s TEXT [CHECKLENGTH]\n"
                    "  Writes TEXT.Tim with the CRC-16/XMODEM of the first CHECKLENGTH bytes of TEXT\n"
                    "  (default 1000, at most 1000). Use the check length the host passes.\n",
                    program);
        return 0;
    }
    if (args.empty() || args.size() > 2) {
        std::fprintf(stderr, "%s: name the text file, as in: %s news.txt 1000\n", program, program);
        return 2;
    }
    long long length = 1000;
    if (args.size() == 2 && !readNumber(args[1], 0, 2147483647LL, length)) {
        std::fprintf(stderr, "%s: the check length must be a number from 0, such as 1000, not \"%s\"\n",
                     program, args[1].c_str());
        return 2;
    }
    if (length > qel::kCheckOffLength)
        std::fprintf(stderr, "%s: a check length above %d turns the check off; writing the CRC of the first %d bytes\n",
                     program, qel::kCheckOffLength, qel::kCheckOffLength);
    uint16_t crc = 0;
    size_t covered = 0;
    std::string error;
    if (!writeCompanion(args[0], static_cast<int32_t>(length), crc, covered, error)) {
        std::fprintf(stderr, "%s: %s\n", program, error.c_str());
        return 1;
    }
    std::printf("%s.Tim: CRC 0x%04X of %zu bytes\n", args[0].c_str(), crc, covered);
    return 0;
}

}  // namespace qeltool
