// The 32-bit DLL's vector composition against the plain rule, for widths around the vector
// steps, with a guard after the frame.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "engine/LayerCompose.h"

namespace qel {
namespace {

TEST(ComposeSse2, MatchesThePlainRuleForEveryWidth) {
    // The comparison below says something about the vector code only when the DLL really takes
    // that path.
    EXPECT_TRUE(composeUsesSse2());
    constexpr Pixel kCanary = 0xDEADBEEF;
    for (size_t w : {1u, 2u, 3u, 4u, 5u, 7u, 8u, 9u, 12u, 15u, 16u, 17u, 401u}) {
        for (size_t h : {1u, 3u}) {
            const size_t n = w * h;
            std::vector<Pixel> text(n), back(n), fast(n + 8, kCanary), plain(n + 8, kCanary);
            for (size_t i = 0; i < n; ++i) {
                const uint32_t x = static_cast<uint32_t>(i) * 2654435761u;
                // About half the pixels become 0, so the back shows through. The rest are 1, the
                // smallest non-zero value, or x itself, whose top bit is set here. For i = 1, x is
                // 0x9E3779B1, whose bit 28 is set, so the pixel is 1.
                text[i] = (x >> 29) < 4 ? 0 : ((x >> 28) & 1 ? 1u : x);
                back[i] = 0x00010203u + static_cast<uint32_t>(i);
            }
            composeFlipped(fast.data(), text.data(), back.data(), w, h);
            composeFlippedPlain(plain.data(), text.data(), back.data(), w, h);
            // Compares the eight guard pixels too, so a write past the frame by the fast version
            // alone fails here.
            EXPECT_EQ(plain, fast) << w << "x" << h;
            for (size_t r = 0; r < h; ++r)
                for (size_t c = 0; c < w; ++c) {
                    const Pixel t = text[r * w + c];
                    // Source row 0 comes out last: with h = 3 it is checked in row 2.
                    ASSERT_EQ(t != 0 ? t : back[r * w + c], fast[(h - 1 - r) * w + c])
                        << w << "x" << h << " row " << r << " col " << c;
                }
        }
    }
}

}  // namespace
}  // namespace qel
