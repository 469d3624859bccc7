// The order in which the fallback faces are searched for a character, and the list itself.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "render/FallbackFaces.h"

namespace qel {
namespace {

using S = FaceScript;

// Kana, Hangul and Bopomofo settle the first script by themselves, whatever the code page. The
// ideograph and the fullwidth comma follow the code page, with Japanese first on 1252, and the
// Greek, Cyrillic and arrow rows start with the wide-coverage faces.
TEST(FallbackFaces, ScriptsSearchedFirstByTheCharacterAndTheSystem) {
    struct Case {
        const char* name;
        char32_t point;
        uint32_t codePage;
        FaceScript first;
    };
    const Case cases[] = {
        {"hiragana", 0x3042, 936, S::Japanese},
        {"halfwidth katakana", 0xFF71, 1252, S::Japanese},
        {"Hangul syllable", 0xD55C, 932, S::Korean},
        {"Hangul jamo", 0x1100, 1252, S::Korean},
        {"Bopomofo", 0x3105, 1252, S::TraditionalChinese},
        {"ideograph on 1252", 0x4E2D, 1252, S::Japanese},
        {"ideograph on 932", 0x4E2D, 932, S::Japanese},
        {"ideograph on 936", 0x4E2D, 936, S::SimplifiedChinese},
        {"ideograph on 950", 0x4E2D, 950, S::TraditionalChinese},
        {"ideograph on 949", 0x4E2D, 949, S::Korean},
        {"fullwidth comma on 936", 0xFF0C, 936, S::SimplifiedChinese},
        {"Greek", 0x03B1, 932, S::WideCoverage},
        {"Cyrillic", 0x0416, 936, S::WideCoverage},
        {"arrow", 0x2192, 1252, S::WideCoverage},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const ScriptOrder order = fallbackScriptOrder(c.point, c.codePage);
        EXPECT_EQ(c.first, order.scripts[0]);
        // Every script once; after the first, the list's own order.
        std::set<FaceScript> seen(order.scripts, order.scripts + kFaceScriptCount);
        // The set drops repeats, so a full count means that no script was returned twice.
        EXPECT_EQ(kFaceScriptCount, seen.size());
        // Starts at 2 to compare entries 1 and 2 first: entry 0 may have been pulled forward from
        // anywhere, as Korean is for code page 949. The rest must rise in enumerator value, so
        // reordering FaceScript changes what this expects.
        for (size_t i = 2; i < kFaceScriptCount; ++i)
            EXPECT_LT(static_cast<int>(order.scripts[i - 1]), static_cast<int>(order.scripts[i]));
    }
}

TEST(FallbackFaces, EveryScriptHasFacesEachListedOnce) {
    const FallbackFaceList list = fallbackFaces();
    std::set<std::string> names;
    std::set<FaceScript> scripts;
    for (size_t i = 0; i < list.count; ++i) {
        const FallbackFace& f = list.faces[i];
        EXPECT_TRUE(names.insert(f.name).second) << f.name << " listed twice";
        scripts.insert(f.script);
        // Windows keeps a face name in 32 characters including the terminating null.
        EXPECT_LT(std::string(f.name).size(), 32u) << "a face name holds at most 31 characters";
    }
    // Falls short if a script is left without a face.
    EXPECT_EQ(kFaceScriptCount, scripts.size());
}

}  // namespace
}  // namespace qel
