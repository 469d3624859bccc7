// Normalisation form C in the Windows build of qeltool (NormalizeString), on the table the
// native build (utf8proc) is held to.
#include <gtest/gtest.h>

#include "tests/shared/NormalizeCases.h"
#include "tools/UnicodeNormalize.h"

namespace {

TEST(ConvertNormalize, NormalisesToFormCAsTheNativeBuild) {
    for (const qeltest::NormalizeCase& c : qeltest::normalizeCases()) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.nfc, qeltool::normalizeToNfc(c.text));
    }
}

}  // namespace
