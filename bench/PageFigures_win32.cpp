// Page preparation under real GDI: the layout, rendering and copy into pageLayer of full
// pages of prose as the worker makes them, and the layout against the literal algorithm
// that measures every prefix of a growing line alone.
#include <windows.h>

#include <cstdio>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "bench/Figures.h"
#include "engine/Playback.h"
#include "plugin/ParamTable.h"
#include "render/GdiMeasurer_win32.h"
#include "render/PageBuilder.h"
#include "render/PageText.h"
#include "tests/win32/LiteralMeasurer.h"
#include "tests/win32/LiteralRenderer.h"

namespace qel::bench {

namespace {

std::string prose() {
    std::string s;
    while (s.size() < 60000)
        s += "Signage text runs across the screen in lines that wrap at its edge; every word "
             "is measured in the font it is drawn in, and \\rred\\y words stand out. A longer "
             "paragraph follows, which goes on without a line end for a while so that it has "
             "to be broken several times before the next one starts.\r\n";
    return s;
}

// The prose in a file of the temporary folder, removed at the end; head goes before it.
class ProseFile {
public:
    explicit ProseFile(const std::string& name = "qel_figures_prose.txt",
                       const std::string& head = "", const std::string& body = prose()) {
        char dir[MAX_PATH] = {};
        GetTempPathA(sizeof dir, dir);
        path_ = std::string(dir) + name;
        FILE* f = std::fopen(path_.c_str(), "wb");
        if (!f) return;
        const std::string text = head + body;
        std::fwrite(text.data(), 1, text.size(), f);
        std::fclose(f);
    }
    ~ProseFile() { DeleteFileA(path_.c_str()); }
    const std::string& path() const { return path_; }

private:
    std::string path_;
};

LeadBytePredicate leadBytes() {
    return [](uint8_t b) { return IsDBCSLeadByte(b) != 0; };
}

// The pages the worker prepares, one after another, with the product's own code; the time
// of the whole, and of its layout alone.
double productPage(Playback& p, double* layout = nullptr) {
    double laidOut = 0;
    const double whole = millisecondsOf([&] {
        laidOut = millisecondsOf([&] {
            if (!p.TExtDataProcess(0)) {
                p.TExtDataProcess(1);
                p.TExtDataProcess(0);
            }
        });
        p.DrswTextData();
    });
    if (layout) *layout = laidOut;
    return whole;
}

// The same pages the literal way: every prefix measured alone, a new screen bitmap per page
// read back at 24 bits.
struct LiteralPages {
    LiteralPages(const std::string& file, int32_t w, int32_t h, LineMode mode)
        : path(file), pixels(static_cast<size_t>(w) * h) {
        settings.mode = mode;
        settings.displayWidth = w;
        settings.displayHeight = h;
        cursor.currentFont = defaultFontRecord();
    }
    double page() {
        return millisecondsOf([&] {
            std::string text;
            if (readPageText(path, position, text) != PageTextRead::Read) {
                position = 0;
                readPageText(path, position, text);
            }
            cursor.lineCount = 0;
            resetLineTable(cursor);
            testing::LiteralMeasurer m;
            m.selectFont(cursor.currentFont, cursor.currentFontSize);
            position += static_cast<uint32_t>(layOutPage(cursor, text, &m, settings));
            PageToRender view;
            view.lines = cursor.lineTable;
            view.lineCount = cursor.lineCount;
            view.displayWidth = settings.displayWidth;
            view.displayHeight = settings.displayHeight;
            view.pageLayer = pixels.data();
            testing::renderPageLiterally(view, leadBytes());
        });
    }
    std::string path;
    uint32_t position = 0;
    PageSettings settings;
    PageCursor cursor;
    std::vector<Pixel> pixels;
};

// The layout of one page from the start of the text, with the given measurer.
double layoutOnce(const std::string& text, TextMeasurer& m, LineMode mode, int32_t w, int32_t h) {
    return millisecondsOf([&] {
        PageCursor cursor;
        m.selectFont(cursor.currentFont, cursor.currentFontSize);
        PageSettings s;
        s.mode = mode;
        s.displayWidth = w;
        s.displayHeight = h;
        layOutPage(cursor, text, &m, s);
    });
}

// The pages of two texts prepared side by side at 1920x1080 in line modes 0, 1 and 3: the
// ratio of the first's time to the second's, and both times.
std::string sideBySidePages(const std::string& first, const std::string& second, int pages) {
    std::string measured;
    for (int mode : {0, 1, 3}) {
        Settings settingsA, settingsB;
        Layers layersA, layersB;
        Playback a(settingsA, layersA), b(settingsB, layersB);
        for (auto [p, settings, path] : {std::tuple{&a, &settingsA, &first},
                                         std::tuple{&b, &settingsB, &second}}) {
            p->SetGeometry(1920, 1080);
            settings->setTurnLineMode(mode);
            setParamValue(*settings, 1, path->c_str());
            if (!p->AllocateLayers()) return "no layers";
            p->PrepareLayers();
            p->TExtDataProcess(1);
            productPage(*p);
        }
        const Pair t = sideBySide([&] { productPage(a); }, [&] { productPage(b); }, pages, 1);
        a.FreeLayers();
        b.FreeLayers();
        measured += std::string(mode ? "; " : "") + "mode " + std::to_string(mode) + " " +
                    format("%.2fx", t.ratio()) + format(" (%.1f ms", t.a) +
                    format(" against %.1f ms)", t.b);
    }
    return measured;
}

}  // namespace

void pageFigures(const Options& o) {
    const ProseFile file;
    const std::string text = prose();
    struct Size { int32_t w, h; const char* now; const char* goal; };
    const Size sizes[] = {{1920, 1080, "32.6 / 36.0 ms (3.3-3.6 ticks)", "<= 8 ms"},
                          {400, 400, "4.4 ms", "<= 1.5 ms"}};
    const int pages = o.smoke ? 2 : 24;
    for (const Size& s : sizes) {
        std::string measured;
        for (int mode : {0, 1, 2, 3, 4}) {
            Settings settings;
            Layers layers;
            Playback p(settings, layers);
            p.SetGeometry(s.w, s.h);
            settings.setTurnLineMode(mode);
            setParamValue(settings, 1, file.path().c_str());
            if (!p.AllocateLayers()) return;
            p.PrepareLayers();
            p.TExtDataProcess(1);
            LiteralPages literal(file.path(), s.w, s.h, lineModeOf(mode));
            productPage(p);  // the first page makes the kept surface
            literal.page();
            std::vector<double> fast, layouts, slow;
            for (int i = 0; i < pages; ++i) {
                double layout = 0;
                fast.push_back(productPage(p, &layout));
                layouts.push_back(layout);
                if (i % 4 == 0) slow.push_back(literal.page());
            }
            p.FreeLayers();
            measured += std::string(mode ? "; " : "") + "mode " + std::to_string(mode) + " " +
                        format("%.1f ms", median(fast)) + format(" (layout %.1f ms", median(layouts)) +
                        format(", literal path %.0f ms)", median(slow));
        }
        printRow(o, "page preparation, prose page " + std::to_string(s.w) + "x" +
                        std::to_string(s.h) + ", Arial 16 px (layout + render + copy)",
                 s.now, s.goal, measured);
    }

    {
        // The same pages with an outline and a shadow, side by side with the plain ones.
        const ProseFile stroked("qel_figures_stroked.txt", "_o2\r\n_h2\r\n");
        printRow(o, "page preparation with _o2 and _h2 / the same page without, prose 1920x1080, "
                    "Arial 16 px",
                 "- (no outline or shadow)", "<= 1.5", sideBySidePages(stroked.path(), file.path(), pages));
    }
    {
        // The prose with accented letters, in UTF-8 with its mark and in code page 1252.
        std::string ansi = prose(), utf8;
        for (size_t at = 0; (at = ansi.find("every word", at)) != std::string::npos; at += 14)
            ansi.replace(at, 10, "every caf\xE9 word");
        for (unsigned char c : ansi) {
            if (c < 0x80) {
                utf8 += static_cast<char>(c);
            } else {
                utf8 += static_cast<char>(0xC0 | (c >> 6));
                utf8 += static_cast<char>(0x80 | (c & 0x3F));
            }
        }
        const ProseFile inUtf8("qel_figures_utf8.txt", "\xEF\xBB\xBF", utf8);
        const ProseFile inAnsi("qel_figures_ansi.txt", "", ansi);
        printRow(o, "page preparation of a UTF-8 text / the same page in code page 1252, prose "
                    "1920x1080, Arial 16 px",
                 "- (UTF-8 not read)", "<= 1.25", sideBySidePages(inUtf8.path(), inAnsi.path(), pages));
    }

    for (const Size& s : sizes) {
        std::string measured;
        for (LineMode mode : {LineMode::AutoTurn, LineMode::IgnoreEnter, LineMode::WordWrap,
                              LineMode::WordWrapIgnoreEnter}) {
            GdiMeasurer product;
            testing::LiteralMeasurer literal;
            const Pair t = sideBySide([&] { layoutOnce(text, literal, mode, s.w, s.h); },
                                      [&] { layoutOnce(text, product, mode, s.w, s.h); },
                                      o.smoke ? 1 : 5, 1);
            measured += std::string(mode == LineMode::AutoTurn ? "" : ", ") + "mode " +
                        std::to_string(static_cast<int>(mode)) + " " + format("%.0fx", t.ratio()) +
                        format(" (%.2f ms", t.b) + format(" against %.1f ms)", t.a);
        }
        const bool big = s.w > 1000;
        printRow(o, "layout, literal algorithm / product, same pages, " + std::to_string(s.w) + "x" +
                        std::to_string(s.h),
                 big ? "14x" : "7x", big ? ">= 60x" : ">= 20x", measured);
    }
}

}  // namespace qel::bench
