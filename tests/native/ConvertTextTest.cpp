// Convert's steps below the program: normalisation form C by utf8proc on the table the
// Windows build is held to as well, and the look-alikes of code pages 932 and 936.
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>

#include "tests/shared/NormalizeCases.h"
#include "tools/CodePage.h"
#include "tools/Convert.h"
#include "tools/LookAlikeCharacters.h"
#include "tools/UnicodeNormalize.h"

namespace qel {
namespace {

TEST(ConvertText, NormalisesToFormC) {
    for (const qeltest::NormalizeCase& c : qeltest::normalizeCases()) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.nfc, qeltool::normalizeToNfc(c.text));
    }
}

// Every row names a character its code page lacks and a stand-in it holds, each listed
// once: a row for a character the code page holds would never be used.
TEST(ConvertText, LookAlikesAreMissingFromTheirCodePageAndTheirStandInsAreNot) {
    const qeltool::LookAlikeList list = qeltool::lookAlikeCharacters();
    std::set<std::pair<int, char32_t>> seen;
    for (size_t i = 0; i < list.count; ++i) {
        const qeltool::LookAlike& row = list.rows[i];
        SCOPED_TRACE(testing::Message() << row.codePage << " U+" << std::hex
                                        << static_cast<uint32_t>(row.written));
        EXPECT_TRUE(seen.insert({row.codePage, row.written}).second) << "listed twice";
        std::string error;
        std::unique_ptr<qeltool::CodePage> cp = qeltool::openCodePage(row.codePage, error);
        ASSERT_TRUE(cp) << error;
        std::string bytes;
        EXPECT_FALSE(cp->encode(row.written, bytes));
        EXPECT_TRUE(cp->encode(row.windows, bytes));
        EXPECT_EQ(2u, bytes.size());
    }
}

TEST(ConvertText, EachLookAlikeIsNotedOnceAndMissingOnesStayMissing) {
    std::string error;
    std::unique_ptr<qeltool::CodePage> cp932 = qeltool::openCodePage(932, error);
    ASSERT_TRUE(cp932) << error;
    // 〜 twice, − once, and a Hangul syllable that 932 has no form for.
    const qeltool::Conversion c =
        qeltool::convertToCodePage("\xE3\x80\x9C" "a\xE3\x80\x9C\xE2\x88\x92\xED\x95\x9C", *cp932);
    ASSERT_TRUE(c.decoded);
    EXPECT_EQ("\x81\x60" "a\x81\x60\x81\x7C?", c.bytes);
    ASSERT_EQ(2u, c.substituted.size());
    EXPECT_EQ("U+301C \xE3\x80\x9C written as 0x8160", qeltool::describeSubstitution(c.substituted[0]));
    EXPECT_EQ("U+2212 \xE2\x88\x92 written as 0x817C", qeltool::describeSubstitution(c.substituted[1]));
    ASSERT_EQ(1u, c.missing.size());
    EXPECT_EQ(5u, c.missing[0].column);

    const qeltool::Conversion utf8 = qeltool::convertToUtf8("\xE3\x80\x9C");
    EXPECT_EQ("\xEF\xBB\xBF\xE3\x80\x9C", utf8.bytes) << "UTF-8 holds every character";
    EXPECT_TRUE(utf8.substituted.empty());
    EXPECT_FALSE(qeltool::convertToUtf8("\xC3(").decoded);
}

}  // namespace
}  // namespace qel
