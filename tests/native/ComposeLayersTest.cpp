// Frame composition: text over background with 0 as the only see-through value, rows turned
// upside down, for every width the vector loop and its tail can meet.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <vector>

#include "engine/LayerCompose.h"
#include "engine/Layers.h"

namespace qel {
namespace {

struct Geometry {
    int32_t width;
    int32_t height;
};

// Widths below, at and around the 4- and 8-pixel steps of the vector loop, and a display.
const Geometry kGeometries[] = {
    {1, 1}, {1, 9}, {2, 3}, {3, 5}, {4, 2}, {5, 4}, {6, 1}, {7, 7},
    {8, 3}, {9, 2}, {11, 3}, {12, 5}, {13, 1}, {17, 4}, {31, 2}, {400, 3},
};

// Text pixels: about half 0, the rest including the darkest non-zero values and values
// with the top byte set, which are not 0 and so must not let the background through.
Pixel textPixel(uint32_t i) {
    const uint32_t h = (i * 2654435761u) >> 7;
    switch (h % 8) {
        case 0: return 0x00000001;
        case 1: return 0xFF000000;
        case 2: return 0x00FFFFFF;
        case 3: return h & 0x00FFFFFF;
        default: return 0;
    }
}
Pixel backPixel(uint32_t i) { return 0x00100000u + i * 7u; }

class ComposeFixture {
public:
    explicit ComposeFixture(Geometry g)
        : w(g.width), h(g.height), text(size()), back(size()),
          out(size() + kGuard, kCanary) {
        for (size_t i = 0; i < size(); ++i) {
            text[i] = textPixel(static_cast<uint32_t>(i));
            back[i] = backPixel(static_cast<uint32_t>(i));
        }
    }
    size_t size() const { return static_cast<size_t>(w) * h; }

    // Checks every output pixel against the rule and the guard after the frame.
    void expectComposed(const std::vector<Pixel>& frame) const {
        for (int32_t r = 0; r < h; ++r)
            for (int32_t c = 0; c < w; ++c) {
                const size_t from = static_cast<size_t>(r) * w + c;
                const size_t to = static_cast<size_t>(h - 1 - r) * w + c;
                const Pixel want = text[from] != 0 ? text[from] : back[from];
                ASSERT_EQ(want, frame[to]) << w << "x" << h << " row " << r << " col " << c;
            }
        for (size_t i = size(); i < frame.size(); ++i)
            ASSERT_EQ(kCanary, frame[i]) << w << "x" << h << ": written past the frame";
    }

    static constexpr size_t kGuard = 16;
    static constexpr Pixel kCanary = 0xDEADBEEF;
    int32_t w, h;
    std::vector<Pixel> text, back, out;
};

TEST(ComposeLayers, BothFormsFollowTheRuleForEveryWidth) {
    using Compose = std::function<void(Pixel*, const Pixel*, const Pixel*, size_t, size_t)>;
    const struct {
        const char* name;
        Compose compose;
    } forms[] = {{"fast", composeFlipped}, {"plain", composeFlippedPlain}};
    for (const auto& form : forms)
        for (const Geometry& g : kGeometries) {
            SCOPED_TRACE(form.name);
            ComposeFixture f(g);
            form.compose(f.out.data(), f.text.data(), f.back.data(), f.w, f.h);
            f.expectComposed(f.out);
        }
}

TEST(ComposeLayers, UnalignedLayersComposeTheSame) {
    // Layers need not start on a 16-byte boundary: shift each by one pixel.
    ComposeFixture f({13, 3});
    std::vector<Pixel> text(f.size() + 1), back(f.size() + 1), out(f.size() + 1 + f.kGuard,
                                                                    f.kCanary);
    std::copy(f.text.begin(), f.text.end(), text.begin() + 1);
    std::copy(f.back.begin(), f.back.end(), back.begin() + 1);
    composeFlipped(out.data() + 1, text.data() + 1, back.data() + 1, f.w, f.h);
    f.expectComposed(std::vector<Pixel>(out.begin() + 1, out.end()));
}

TEST(ComposeLayers, LayersComposeTheirOwn) {
    for (const Geometry& g : {Geometry{1, 1}, Geometry{7, 3}, Geometry{20, 18}}) {
        Layers layers;
        ASSERT_TRUE(layers.allocate(g.width, g.height));
        ComposeFixture f(g);
        std::copy(f.text.begin(), f.text.end(), layers.text());
        std::copy(f.back.begin(), f.back.end(), layers.background());
        layers.compose();
        std::vector<Pixel> frame(layers.output(), layers.output() + f.size());
        frame.resize(f.size() + f.kGuard, f.kCanary);
        f.expectComposed(frame);
    }
}

TEST(ComposeLayers, AllTransparentTextGivesTheBackgroundUpsideDown) {
    Layers layers;
    ASSERT_TRUE(layers.allocate(5, 3));
    for (int i = 0; i < 15; ++i) {
        layers.text()[i] = 0;
        layers.background()[i] = static_cast<Pixel>(i + 1);
    }
    layers.compose();
    const std::vector<Pixel> want = {11, 12, 13, 14, 15, 6, 7, 8, 9, 10, 1, 2, 3, 4, 5};
    EXPECT_EQ(want, std::vector<Pixel>(layers.output(), layers.output() + 15));
}

#if defined(__i386__) || defined(__x86_64__)
TEST(ComposeLayers, UsesSse2OnX86) { EXPECT_TRUE(composeUsesSse2()); }
#endif

}  // namespace
}  // namespace qel
