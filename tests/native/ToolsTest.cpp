// The pieces of qeltool: the Unicode decoders, parameter values as operators type them, the
// parameter reference, the companion CRCs and the page plan; and a run of the instance on
// its own clock, counted page by page.
#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <iterator>

#include "engine/TextFileCheck.h"
#include "plugin/ParamTable.h"
#include "tests/native/TempDir.h"
#include "tests/shared/ToolCases.h"
#include "tools/CodePage.h"
#include "tools/Companion.h"
#include "tools/ContactSheet.h"
#include "tools/PagePlan.h"
#include "tools/PageRun.h"
#include "tools/ParamDocs.h"
#include "tools/ParamValues.h"
#include "tools/Unicode.h"

namespace qel {
namespace {

TEST(Unicode, DecodersRefuseWhatIsNoUnicodeAndSayWhere) {
    struct Case {
        const char* name;
        std::string bytes;
        bool utf16;
        bool ok;
        // Where decoding fails, this is the offset of the first byte of the bad sequence, not of
        // the byte that gave it away: for E2 28 A1 it is 0, although 28 is the wrong one.
        size_t offset;
        std::u32string text;
    };
    // The refused UTF-8 rows are well-formed in their bits but not allowed, or broken off: C0 AF
    // spells 2F in two bytes, ED A0 80 is the surrogate U+D800, F4 90 80 80 is U+110000. The
    // UTF-16 rows put the low byte first: 3D D8 00 DE is the pair D83D DE00, that is 0x10000 +
    // 0x3D * 0x400 + 0x200 = U+1F600. Their lengths are given because a zero byte would otherwise
    // end the string.
    const Case cases[] = {
        {"ASCII", "ab", false, true, 0, U"ab"},
        {"two to four bytes", "\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80", false, true, 0, U"\u00E9\u20AC\U0001F600"},
        {"overlong", "a\xC0\xAF", false, false, 1, U""},
        {"overlong three bytes", "\xE0\x80\xAF", false, false, 0, U""},
        {"surrogate", "ab\xED\xA0\x80", false, false, 2, U""},
        {"beyond U+10FFFF", "\xF4\x90\x80\x80", false, false, 0, U""},
        {"cut by the end", "ab\xE2\x82", false, false, 2, U""},
        {"bad continuation", "\xE2\x28\xA1", false, false, 0, U""},
        {"stray continuation", "a\x80", false, false, 1, U""},
        {"UTF-16 pair", std::string("\x3D\xD8\x00\xDE", 4), true, true, 0, U"\U0001F600"},
        {"UTF-16 low alone", std::string("a\0\x00\xDC", 4), true, false, 2, U""},
        {"UTF-16 high alone", std::string("\x3D\xD8" "a\0", 4), true, false, 0, U""},
        {"UTF-16 high at the end", std::string("a\0\x3D\xD8", 4), true, false, 2, U""},
        {"UTF-16 odd length", std::string("a\0b", 3), true, false, 2, U""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::u32string out;
        qeltool::DecodeError error;
        const bool ok = c.utf16 ? qeltool::decodeUtf16(c.bytes, 0, true, out, error)
                                : qeltool::decodeUtf8(c.bytes, 0, out, error);
        EXPECT_EQ(c.ok, ok);
        if (ok) {
            EXPECT_EQ(c.text, out);
        } else {
            // The offset is fixed, but of the reason only that there is one, so its wording can
            // change freely.
            EXPECT_EQ(c.offset, error.offset);
            EXPECT_FALSE(error.what.empty());
        }
    }
}

TEST(Unicode, FormsByMarkAndByNulBytes) {
    using F = qeltool::UnicodeForm;
    EXPECT_EQ(F::Utf8Bom, qeltool::detectUnicodeForm("\xEF\xBB\xBFx"));
    EXPECT_EQ(F::Utf16LE, qeltool::detectUnicodeForm("\xFF\xFE"));
    EXPECT_EQ(F::Utf16BE, qeltool::detectUnicodeForm("\xFE\xFF"));
    // Without a mark the place of the zero bytes decides: after each letter means low byte first,
    // before it, as in the next line, high byte first.
    EXPECT_EQ(F::Utf16LE, qeltool::detectUnicodeForm(std::string("H\0i\0", 4)));
    EXPECT_EQ(F::Utf16BE, qeltool::detectUnicodeForm(std::string("\0H\0i", 4)));
    EXPECT_EQ(F::None, qeltool::detectUnicodeForm("Hello"));
    // High bytes alone, without a mark or zero bytes, are not taken for UTF-16.
    EXPECT_EQ(F::None, qeltool::detectUnicodeForm("\x93\xFA\x96\x7B"));
    EXPECT_TRUE(qeltool::isUtf8WithNonAscii("Caf\xC3\xA9"));
    // Plain ASCII is valid UTF-8 too, but the function answers true only when something beyond
    // ASCII is there.
    EXPECT_FALSE(qeltool::isUtf8WithNonAscii("Cafe"));
    // E9 opens a sequence of three bytes in UTF-8, and here nothing follows it.
    EXPECT_FALSE(qeltool::isUtf8WithNonAscii("Caf\xE9"));
}

// Natively the system's code page is the one Wine gives a program under the same language.
TEST(CodePage, SystemCodePageFollowsTheLanguageAsUnderWine) {
    // The pointers serve later only to tell whether a variable was set. The values are copied to
    // keep, since changing the environment may invalidate what getenv returned.
    const char* saved[3];
    const char* names[3] = {"LC_ALL", "LC_CTYPE", "LANG"};
    std::string keep[3];
    for (int i = 0; i < 3; ++i) {
        saved[i] = std::getenv(names[i]);
        if (saved[i]) keep[i] = saved[i];
        unsetenv(names[i]);
    }
    const std::pair<const char*, int> cases[] = {
        {"ja_JP.UTF-8", 932}, {"zh_CN.UTF-8", 936}, {"en_US.UTF-8", 1252}, {"C", 1252}};
    for (auto [lang, cp] : cases) {
        setenv("LANG", lang, 1);
        // The checks up to the restoring loop do not leave the test when they fail. An ASSERT
        // would return early and leave the changed language to the tests that follow.
        EXPECT_EQ(cp, qeltool::systemCodePage()) << lang;
    }
    setenv("LANG", "en_US.UTF-8", 1);
    setenv("LC_ALL", "ja_JP.UTF-8", 1);
    EXPECT_EQ(932, qeltool::systemCodePage()) << "LC_ALL wins";
    // A variable that was not set before is removed again rather than set to an empty value.
    for (int i = 0; i < 3; ++i) {
        if (saved[i]) setenv(names[i], keep[i].c_str(), 1);
        else unsetenv(names[i]);
    }
}

TEST(ParamValues, NumbersThatAreNoNumbersWarnAndHashColoursConvert) {
    struct Case {
        const char* name;
        const char* value;
        const char* text;  // handed to the plug-in
        bool warns;
    };
    // A colour typed as #RRGGBB becomes the decimal number with red in the lowest byte: #FF0000
    // gives 255, #00ff00 gives 255 * 256 = 65280, #0000FF gives 255 * 65536 = 16711680. The
    // conversion is reported as a warning too. Anything that cannot be converted is handed on
    // exactly as typed, with its blanks, and only the warning tells of it.
    const Case cases[] = {
        {"TextColor", "#FF0000", "255", true},
        {"BgColor", "#00ff00", "65280", true},
        {"TitleBgColor", "#0000FF", "16711680", true},
        {"TextColor", "255", "255", false},
        {"TextColor", "#GG0000", "#GG0000", true},
        {"TextColor", "#FF00", "#FF00", true},
        {"Delay", "abc", "abc", true},
        {"Delay", "3s", "3s", true},
        {"Delay", " 5 ", " 5 ", false},
        {"Delay", " -5 ", " -5 ", true},  // holds no page
        {"Delay", "#FF0000", "#FF0000", true},  // no colour: not converted
        {"IsBold", "7", "7", false},
        {"Font Name", "Arial", "Arial", false},
        {"TitleStr", "#FF0000", "#FF0000", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.name) + "=" + c.value);
        const qeltool::ParamValue v = qeltool::readParamValue(c.name, c.value);
        EXPECT_EQ(c.text, v.text);
        EXPECT_EQ(c.warns, !v.warning.empty()) << v.warning;
    }
    EXPECT_NE(std::string::npos, qeltool::readParamValue("Delay", "abc").warning.find("stores 0"));
}

// The lines of the shared table, as qelhost, preview and plan print them.
TEST(ParamValues, EveryValueThatShowsNothingOrSurprisesHasItsLine) {
    for (const qeltest::SetCase& c : qeltest::setCases()) {
        SCOPED_TRACE(c.set);
        // The split is at the first equals sign, so a value may hold further ones. Every row of
        // the table needs at least one.
        const size_t eq = c.set.find('=');
        const std::string name = c.set.substr(0, eq), value = c.set.substr(eq + 1);
        // An unknown name never reaches readParamValue; its line comes from unknownParamLine
        // instead.
        const std::string line = qeltool::findParamRow(name) ? qeltool::readParamValue(name, value).warning
                                                             : qeltool::unknownParamLine(name);
        EXPECT_NE(std::string::npos, line.find(c.line)) << line;
        // Two things stop a run: a name without a row, and a value marked as refused. A value that
        // only warns goes through.
        EXPECT_EQ(c.stops, !qeltool::findParamRow(name) || qeltool::readParamValue(name, value).refused);
    }
    // The hold wraps as the worker computes it: Delay x 1000 in 32 bits.
    EXPECT_NE(std::string::npos, qeltool::readParamValue("Delay", "-4294000").warning.find("each page is held 967 seconds"))
        << qeltool::readParamValue("Delay", "-4294000").warning;
    // The last three values must stay silent. 8 is the highest effect number that has a step
    // function.
    EXPECT_TRUE(qeltool::readParamValue("TitleStr", std::string(127, 'x')).warning.empty());
    EXPECT_TRUE(qeltool::readParamValue("Transition In", "8").warning.empty());
    EXPECT_TRUE(qeltool::readParamValue("TextFontSize", "6").warning.empty());
}

TEST(ParamDocs, OneDescriptionPerRowUnderTheSameName) {
    // The two tables are matched by position, so a new parameter needs its description at the same
    // index, not just somewhere in the list.
    for (size_t i = 0; i < kParamCount; ++i) {
        EXPECT_STREQ(kParamTable[i].name, qeltool::kParamDocs[i].name) << i;
        EXPECT_GT(std::strlen(qeltool::kParamDocs[i].effect), 0u);
    }
    // The colour parameters are those whose default the host reads as a colour.
    for (const char* name : {"TextColor", "TextBgColor", "BgColor", "TitleColor", "TitleBgColor"})
        EXPECT_TRUE(qeltool::findParamDoc(name)->colour) << name;
    // The counterpart to the loop above: a number that is no colour must not carry the mark.
    EXPECT_FALSE(qeltool::findParamDoc("Delay")->colour);
}

TEST(ParamDocs, TheCommittedReferenceIsTheGeneratedOne) {
    // Binary mode keeps the line ends as they are in the file, so the comparison below is byte for
    // byte.
    std::ifstream in(std::string(QEL_SOURCE_DIR) + "/docs/parameters.md", std::ios::binary);
    ASSERT_TRUE(in) << "docs/parameters.md is missing: write it with qeltool params";
    // The extra parentheses around the first iterator are needed: without them the line would
    // declare a function.
    const std::string committed((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(qeltool::parametersMarkdown(), committed)
        << "docs/parameters.md is out of date: qeltool params > docs/parameters.md";
    // Each parameter appears under its exact name with its default.
    for (const ParamRow& r : kParamTable)
        EXPECT_NE(std::string::npos, committed.find(std::string("| `") + r.name + "` |")) << r.name;
}

TEST(Companion, CrcsOfEveryLengthMatchTheCheck) {
    std::string text;
    // The factor 37 is odd, so the bytes run through all 256 values before they repeat: 11, 48, 85
    // and so on. High bytes are thus covered as well.
    for (int i = 0; i < 700; ++i) text += static_cast<char>((i * 37 + 11) & 0xFF);
    const std::vector<uint16_t> crcs = qeltool::companionCrcs(text);
    // The index is the check length itself, from 0 to 1000, which makes 1001 entries.
    ASSERT_EQ(1001u, crcs.size());
    // The lengths lie on both sides of the text's 700 bytes. From 700 on the check stays that of
    // the whole text, so entries 700, 701 and 1000 are equal.
    for (int n : {0, 1, 9, 255, 699, 700, 701, 1000}) {
        const size_t covered = std::min<size_t>(n, text.size());
        EXPECT_EQ(BlockCheck(reinterpret_cast<const uint8_t*>(text.data()),
                             static_cast<int16_t>(covered), 1),
                  crcs[static_cast<size_t>(n)])
            << n;
    }
}

TEST(PagePlan, StepTimeFollowsTheTenMillisecondTick) {
    // The interval is rounded up to the next multiple of ten, with ten as the least: 11 gives 20,
    // 25 gives 30, and 0 still gives 10.
    const std::pair<unsigned, unsigned> cases[] = {{0, 10}, {1, 10}, {10, 10}, {11, 20}, {25, 30}, {40, 40}};
    for (auto [interval, step] : cases) EXPECT_EQ(step, qeltool::stepMilliseconds(interval)) << interval;
}

TEST(PagePlan, HoldsPagesOnlyForEffectsThatHoldThem) {
    // The run is filled in by hand, so the plan's arithmetic is tested without showing a page.
    qeltool::RunResult run;
    run.pages.resize(2);
    run.pages[0].steps = 100;
    run.pages[1].steps = 50;
    run.closingSteps = 10;
    qeltool::RunSettings settings;
    settings.frameInterval = 20;
    settings.params = {{"Transition In", "3"}, {"Delay", "2"}};
    qeltool::Plan plan = qeltool::makePlan(run, settings);
    EXPECT_EQ("WipeBottomToTop", plan.effect);
    ASSERT_EQ(2u, plan.rows.size());
    EXPECT_DOUBLE_EQ(2.0, plan.rows[0].transitionSeconds);
    EXPECT_DOUBLE_EQ(4.0, plan.rows[0].totalSeconds);
    EXPECT_DOUBLE_EQ(3.0, plan.rows[1].totalSeconds);
    // At 20 ms a step the pages take 100 * 0.02 = 2 s and 50 * 0.02 = 1 s, each with 2 s of hold,
    // and the closing 10 steps take 0.2 s: 4 + 3 + 0.2 = 7.2.
    EXPECT_DOUBLE_EQ(7.2, plan.passSeconds);
    settings.params = {{"Transition In", "2"}, {"Delay", "2"}};
    plan = qeltool::makePlan(run, settings);
    // The delay is still set to 2, but effect 2 ignores it, so the page time in the table below is
    // the transition's 2.00 alone.
    EXPECT_DOUBLE_EQ(0.0, plan.rows[0].holdSeconds) << "the ticker does not hold";
    const std::string csv = qeltool::formatPlanCsv(plan);
    EXPECT_EQ(0u, csv.find("page,steps,first_line_px,transition_s,hold_s,page_s\n1,100,0,2.00,0.00,2.00\n"))
        << csv;
}

// Natively the layout measures nothing, so lines end only at their line ends: a text of
// 25 lines of 16 rows on a display of 160 rows makes three pages of ten lines.
TEST(PageRun, ShowsEveryPageOnceWithTheStepsOfItsTransition) {
    TempDir dir;
    std::string text;
    for (int i = 0; i < 25; ++i) text += "line " + std::to_string(i) + "\r\n";
    const std::string file = dir.write("t.txt", text);
    struct Case {
        const char* effect;
        int32_t steps;  // of every page
    };
    // The instant effect needs one step; effects 1 and 3 move or uncover one row per step and so
    // need as many as the display has rows.
    const Case cases[] = {{"0", 1}, {"1", 160}, {"3", 160}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.effect);
        qeltool::RunSettings s;
        s.width = 50;
        s.height = 160;
        s.params = {{"Text File Name", file}, {"Transition In", c.effect}, {"Delay", "30"}};
        const qeltool::RunResult run = qeltool::runPages(s);
        EXPECT_TRUE(run.error.empty()) << run.error;
        EXPECT_TRUE(run.reachedEnd);
        ASSERT_EQ(3u, run.pages.size());
        for (const qeltool::ShownPage& p : run.pages) {
            EXPECT_EQ(c.steps, p.steps);
            // Each page is kept as a full frame of width times height pixels, whatever its text
            // fills.
            EXPECT_EQ(50u * 160u, p.pixels.size());
        }
    }
}

TEST(PageRun, StopsATextThatNeverEndsAndRefusesUnknownNames) {
    TempDir dir;
    qeltool::RunSettings s;
    s.width = 40;
    s.height = 40;
    // The limit is above the one page that the text makes, so the page count below shows that the
    // last page is not counted again while it stays.
    s.maxPages = 4;
    s.params = {{"Text File Name", dir.write("t.txt", "a\r\n")}, {"Transition In", "9"}};
    // Effect 9 never closes: the last page stays until stopped.
    qeltool::RunResult run = qeltool::runPages(s);
    // Being stopped is no error: the field stays empty although the effect did not close.
    EXPECT_TRUE(run.error.empty()) << run.error;
    EXPECT_EQ(1u, run.pages.size());
    // The list is replaced as a whole, so the effect number set above no longer applies either.
    s.params = {{"Text File Name", dir.path("none.txt")}};
    run = qeltool::runPages(s);
    EXPECT_TRUE(run.pages.empty());
    s.params = {{"No Such", "1"}};
    EXPECT_NE(std::string::npos, qeltool::runPages(s).error.find("No Such"));
}

TEST(ContactSheet, PagesInAGridReducedAndNumbered) {
    std::vector<qeltool::RgbImage> pages;
    for (int i = 0; i < 5; ++i) {
        qeltool::RgbImage p(400, 100);
        // Page i is a plain grey of 40 * (i + 1): 40 for the first, 80 for the second, 200 for the
        // fifth. An even colour keeps its value when the page is reduced, so one pixel tells which
        // page fills a cell.
        for (uint8_t& b : p.rgb) b = static_cast<uint8_t>(40 * (i + 1));
        pages.push_back(p);
    }
    const qeltool::RgbImage sheet = qeltool::makeContactSheet(pages, 4, 200);
    // Four columns of 200 x 50 cells and two rows, gaps of 8 and a label strip of 22 rows.
    EXPECT_EQ(8 + 4 * 208, sheet.width);
    // A cell is 50 rows high because 400 x 100 is reduced to a width of 200. With label and gap a
    // row of cells takes 80, which gives 8 + 160 = 168.
    EXPECT_EQ(8 + 2 * (50 + 22 + 8), sheet.height);
    // The probe lies ten pixels inside the cell, away from gaps and edges.
    EXPECT_EQ(80, sheet.at(8 + 208 + 10, 8 + 10)[0]) << "page 2 in the second column";
    EXPECT_EQ(200, sheet.at(8 + 10, 8 + 80 + 10)[0]) << "page 5 starts the second row";
    // Full white is counted because no page has it: the brightest grey is 200. The strip is rows
    // 58 to 79 under the first cell, and more than ten white pixels prove a number without fixing
    // its shape.
    int ink = 0;  // the number under page 1
    for (int y = 8 + 50; y < 8 + 50 + 22; ++y)
        for (int x = 8; x < 8 + 200; ++x) ink += sheet.at(x, y)[0] == 255;
    EXPECT_GT(ink, 10);
}

}  // namespace
}  // namespace qel
