// qeltool convert: a Unicode text into the ANSI code page the plug-in reads, with its
// companion.
#include <cstdio>
#include <fstream>
#include <memory>

#include "tools/CodePage.h"
#include "tools/CommandLine.h"
#include "tools/Commands.h"
#include "tools/Companion.h"
#include "tools/Convert.h"
#include "tools/UserFile.h"

namespace qeltool {

namespace {

// UTF-8 has no code page of the plug-in's: it is written with its mark.
constexpr long long kUtf8 = 65001;

// The spellings must match exactly; a mixed form such as "Utf-8" goes on to readNumber like other
// text.
bool isUtf8Name(const std::string& value) {
    return value == "utf-8" || value == "UTF-8" || value == "utf8" || value == "UTF8" ||
           value == "65001";
}

}  // namespace

// Parses, opens the code page, reads, converts, reports, then writes the text and its companion.
// OUT is not touched until every check on the input has passed. A code page that cannot be opened
// returns 2; trouble with reading, decoding, unmappable characters or writing returns 1.
int convertCommand(const Args& args) {
    std::string in, out;
    long long cp = systemCodePage(), checkLength = 1000;
    bool lossy = false;
    CommandLine line("qeltool convert", "qeltool convert IN OUT [--codepage CP] [--check N] [--lossy]",
                     "  Converts IN (UTF-8 with or without a byte-order mark, or UTF-16) into code page CP\n"
                     "  (default: this system's; 1252, 932, 936 ...) or, with CP utf-8, into UTF-8 with its\n"
                     "  mark, line ends kept, and writes OUT and its companion OUT.Tim for check length N\n"
                     "  (default 1000). IN and OUT may be the same file. The text is normalised to NFC first.\n"
                     "  Characters that CP cannot hold are listed and nothing is written, unless --lossy is\n"
                     "  given: then each becomes '?'.\n");
    const std::string both = "name the input and the output, as in: qeltool convert news-utf8.txt news.txt --codepage 1252";
    line.positional("IN", in, "the Unicode text");
    line.positional("OUT", out, "the text in the code page");
    line.app()
        .add_option_function<std::string>(
            "--codepage",
            [&cp](const std::string& text) {
                if (isUtf8Name(text)) {
                    cp = kUtf8;
                } else if (!readNumber(text, 1, 65535, cp)) {
                    throw CLI::ValidationError("--codepage takes utf-8 or a code page number such as 1252, 932 or 936, not \"" + text + "\"");
                }
            },
            "the code page of the playing machine, or utf-8")
        ->type_name("CP");
    line.number("--check", checkLength, 0, 2147483647LL, "a number from 0, such as 1000",
                "the check length of the companion (default 1000)");
    line.app().add_flag("--lossy", lossy, "write '?' for characters CP cannot hold");
    line.onExtraArgument([both](const std::string&) { return both; });
    // A code from 0 up means the command line is already dealt with, by help or an error; a
    // negative one means go on.
    if (const int code = line.parse(args); code >= 0) return code;
    // With only one path given, out is still empty here.
    if (out.empty()) return line.fail(both);
    std::string error;
    std::unique_ptr<CodePage> codePage;
    // codePage stays null for UTF-8. After the check below, null can only mean UTF-8, and the
    // later choices of converter and target name rely on that.
    if (cp != kUtf8) codePage = openCodePage(static_cast<int>(cp), error);
    if (cp != kUtf8 && !codePage) {
        std::fprintf(stderr, "qeltool convert: %s\n", error.c_str());
        return 2;
    }
    // The whole input is in memory before OUT is opened with trunc; this is what lets IN and OUT
    // be the same file.
    const UserFile source = readUserFile(in);
    if (source.trouble != UserFile::Trouble::None) {
        std::fprintf(stderr, "qeltool convert: %s\n",
                     userFileTrouble(in, source, "give the path of the text to convert").c_str());
        return 1;
    }
    const std::string& input = source.bytes;
    const Conversion c = codePage ? convertToCodePage(input, *codePage) : convertToUtf8(input);
    const std::string target = codePage ? "code page " + std::to_string(cp) : "UTF-8";
    if (!c.decoded) {
        // The offset counts from 0, the message from 1: an error at offset 0 is reported as byte
        // 1.
        std::fprintf(stderr, "qeltool convert: %s is not UTF-8 or UTF-16 text (at byte %zu: %s); if it is already in a code page, check it with: qeltool check %s\n",
                     in.c_str(), c.error.offset + 1, c.error.what.c_str(), in.c_str());
        return 1;
    }
    for (const Substitution& s : c.substituted)
        std::printf("%s: %s\n", in.c_str(), describeSubstitution(s).c_str());
    // Listed with --lossy too, so the user sees where each '?' went. convertToUtf8 leaves missing
    // empty, so UTF-8 output gets past this and the next check.
    for (const Unmappable& m : c.missing)
        std::printf("%s:%zu:%zu: %s has no form in code page %lld\n", in.c_str(), m.line, m.column,
                    describeCharacter(m.code).c_str(), cp);
    if (!c.missing.empty() && !lossy) {
        std::fprintf(stderr, "qeltool convert: nothing written: %zu %s no form in code page %lld; replace %s, choose another code page, or give --lossy to write '?' instead\n",
                     c.missing.size(), c.missing.size() == 1 ? "character has" : "characters have", cp,
                     c.missing.size() == 1 ? "it" : "them");
        return 1;
    }
    {
        // The block closes the stream before writeCompanion, which is given only the path, works
        // on the file. Binary mode keeps the line ends as converted.
        std::ofstream file(out, std::ios::binary | std::ios::trunc);
        // The flush brings out errors, such as a full disk, that a buffered write alone may not
        // show.
        if (!file || !file.write(c.bytes.data(), static_cast<std::streamsize>(c.bytes.size())) || !file.flush()) {
            std::fprintf(stderr, "qeltool convert: cannot write %s: make the folder writable and retry\n", out.c_str());
            return 1;
        }
    }
    uint16_t crc = 0;
    size_t covered = 0;
    // The cast cannot overflow, because --check was limited to 2147483647 when parsed.
    if (!writeCompanion(out, static_cast<int32_t>(checkLength), crc, covered, error)) {
        std::fprintf(stderr, "qeltool convert: %s\n", error.c_str());
        return 1;
    }
    // Reached with missing characters only under --lossy; otherwise the text is empty.
    const std::string lost =
        c.missing.empty() ? ""
        : c.missing.size() == 1 ? ", 1 character written as '?'"
                                : ", " + std::to_string(c.missing.size()) + " characters written as '?'";
    std::printf("%s: %zu bytes in %s%s; %s.Tim holds CRC 0x%04X of %zu bytes\n",
                out.c_str(), c.bytes.size(), target.c_str(), lost.c_str(), out.c_str(), crc, covered);
    return 0;
}

}  // namespace qeltool
