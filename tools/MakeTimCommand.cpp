// qeltool maketim: the ".Tim" companion of a text file, so that the plug-in plays it.
#include <cstdio>

#include "engine/TextFileCheck.h"
#include "tools/CommandLine.h"
#include "tools/Commands.h"
#include "tools/Companion.h"

namespace qeltool {

// Returns 0 once the companion is written and 1 when writing it failed; the other exits return
// what line.parse or line.fail gives.
int maketimCommand(const Args& args, const char* program) {
    std::string text, lengthText;
    CommandLine line(program, std::string(program) + " TEXT [CHECKLENGTH]",
                     "  Writes TEXT.Tim with the CRC-16/XMODEM of the first CHECKLENGTH bytes of TEXT\n"
                     "  (default 1000, at most 1000). Use the check length the host passes.\n");
    line.positional("TEXT", text, "the text file");
    line.positional("CHECKLENGTH", lengthText, "the check length");
    const std::string usage = std::string("name the text file, as in: ") + program + " news.txt 1000";
    // An argument after CHECKLENGTH gets the same message as a missing TEXT. The lambda holds its
    // own copy of usage.
    line.onExtraArgument([usage](const std::string&) { return usage; });
    if (const int code = line.parse(args); code >= 0) return code;
    if (text.empty()) return line.fail(usage);
    // The default stands when no length is given. The upper limit of 2147483647 keeps the later
    // cast to int32_t exact.
    long long length = 1000;
    if (!lengthText.empty() && !readNumber(lengthText, 0, 2147483647LL, length))
        return line.fail("the check length must be a number from 0, such as 1000, not \"" + lengthText + "\"");
    // Only a warning: the length is passed on as typed and the command goes on to write the
    // companion.
    if (length > qel::kCheckOffLength)
        std::fprintf(stderr, "%s: a check length above %d turns the check off; writing the CRC of the first %d bytes\n",
                     program, qel::kCheckOffLength, qel::kCheckOffLength);
    uint16_t crc = 0;
    size_t covered = 0;
    std::string error;
    if (!writeCompanion(text, static_cast<int32_t>(length), crc, covered, error)) {
        std::fprintf(stderr, "%s: %s\n", program, error.c_str());
        return 1;
    }
    // Prints covered, which writeCompanion fills in, rather than the length asked for.
    std::printf("%s.Tim: CRC 0x%04X of %zu bytes\n", text.c_str(), crc, covered);
    return 0;
}

}  // namespace qeltool
