#include "tools/ParamDocs.h"

#include <cstring>
#include <iterator>

#include "engine/Settings.h"

namespace qeltool {

namespace {

constexpr const char* kNextRun = "next run (`QEL_Run` after a stop)";
constexpr const char* kNextPage = "next page";

// clang-format off
constexpr ParamDoc kDocs[] = {
    {"Display Text Flag", false, "any number", "Kept and given back; the playback does not read it.", "never", "Text page: \"Display text\" check box"},
    {"Text File Name", false, "a path of at most 259 characters", "The text file to play; it needs its \".Tim\" companion (see the README).", "next run for the companion check; the layout reads the file again at every page", "Text page: \"Filename\" and its \"...\" button"},
    {"Transition In", false, "0 Instant, 1 MoveUp, 2 MoveLeft, 3 WipeBottomToTop, 4 WipeTopToBottom, 5 WipeRightToLeft, 6 WipeLeftToRight, 7 HorizontalBlinds, 8 VerticalBlinds", "How each page comes onto the display. 1 scrolls line by line and shows a last line that does not fit cut, carrying it over; 2 is a ticker that runs on without holding pages.", kNextPage, "Text page: \"Transition in\" list"},
    {"TurnLine Mode", false, "0 cut, 1 auto turn line, 2 ignore enter, 3 word wrap, 4 word wrap, ignore enter; others as 0", "0: a line ends at its line end and is clipped at the right edge; 1: lines also break at the display width, between any two characters; 2: line ends are ignored and lines break only at the width; 3: as 1, but lines break between words (and, in Japanese and Chinese, between characters under the line-breaking rules); 4: as 3 with line ends ignored, a line end between two words reading as a space. See docs/text-format.md.", kNextPage, "Text page: \"Trun line mode\" list"},
    {"Font Name", false, "a face name of at most 31 characters", "The text font's face.", kNextRun, "Text page: \"Font\" and its \"...\" button (font chooser)"},
    {"Underline", false, "0 off, 1 on (0 to 255 are stored)", "Underlines the text.", kNextRun, "Text page: font chooser"},
    {"Deleteline", false, "0 off, 1 on (0 to 255 are stored)", "Strikes the text out.", kNextRun, "Text page: font chooser"},
    {"IsBold", false, "the text font's weight in hundreds: 4 normal, 7 bold, 0 the font's default (the number is cut to 8 bits before x 100)", "The text font's weight, not a yes/no flag.", kNextRun, "Text page: font chooser"},
    {"Is??", false, "0 off, 1 on (0 to 255 are stored)", "Italic text. The name is really \"Is??\".", kNextRun, "Text page: font chooser"},
    {"TextFontSize", false, "pixels; control lines accept 6 to 128", "The text's cell height until a \"_s\" control line changes it.", kNextRun, "Text page: \"Text height\""},
    {"TextLineSpace", false, "pixels, may be negative", "Extra rows between two lines of a page.", kNextPage, "Text page: \"Line space\""},
    {"TextColor", true, "a colour value", "The text's colour until a control line or escape changes it. Black text is invisible (0 is transparent).", kNextRun, "Text page: \"Text color\" button"},
    {"TextBgColor", true, "a colour value", "The colour of the text lines' cells.", kNextRun, "none: the dialog keeps it as it is"},
    {"BgMode", false, "0 colour, 1 picture", "What lies behind the text: the colour BgColor or the picture BgFileName.", kNextRun, "Background page: \"Color\" / \"Picture\""},
    {"BgColor", true, "a colour value", "The background colour when BgMode is 0.", kNextRun, "Background page: \"Back Color\" button"},
    {"BgFileName", false, "a path of at most 259 characters: an uncompressed BMP", "The background picture when BgMode is 1, drawn from its top-left corner; a missing or broken picture shows black.", kNextRun, "Background page: \"FileName\" and its \"...\" button"},
    {"DispTitleFlag", false, "0 off, anything else on", "Shows a title band of TitleHeight rows above the text.", kNextPage, "Title page: \"Display title\" check box"},
    {"TitleAutoCenter", false, "0 left, anything else centred", "Centres the title in its band.", kNextPage, "Title page: \"Auto center\" check box"},
    {"TitleStr", false, "text of at most 127 characters", "The title.", kNextPage, "Title page: the title box"},
    {"TitleColor", true, "a colour value", "The title's colour.", kNextPage, "Title page: \"Font color\" button"},
    {"TitleBgColor", true, "a colour value", "The colour of the title band.", kNextPage, "none: the dialog keeps it as it is"},
    {"TitleHeight", false, "pixels", "The title band's height; the text starts below it.", kNextPage, "Title page: \"Height(dot)\""},
    {"TitleFontSize", false, "pixels", "The title font's cell height.", kNextPage, "Title page: \"Font height\""},
    {"TitleFontName", false, "a face name of at most 31 characters", "The title font's face.", kNextPage, "Title page: \"Font\" and its \"...\" button (font chooser)"},
    {"TitleFontIsUnderLine", false, "0 off, 1 on (0 to 255 are stored)", "Underlines the title.", kNextPage, "Title page: font chooser"},
    {"TitleFontlfItalic", false, "0 off, 1 on (0 to 255 are stored)", "Italic title.", kNextPage, "Title page: font chooser"},
    {"TitleFontlfStrikeOut", false, "the title font's weight in hundreds: 4 normal, 7 bold, 0 the font's default (the whole number x 100)", "The title font's weight, in spite of its name; the title is never struck out through a parameter.", kNextPage, "Title page: font chooser"},
    {"Delay", false, "seconds, 0 or more", "How long a complete page stays before the next one comes.", "at once (the page being held)", "Text page: \"Delay\""},
};
// clang-format on

static_assert(std::size(kDocs) == qel::kParamCount, "one description for every parameter");

std::string typeOf(const qel::ParamRow& row) {
    switch (row.kind) {
        case qel::ParamKind::Int:
            return "int";
        case qel::ParamKind::Byte:
            return "byte";
        case qel::ParamKind::WeightLow8:
        case qel::ParamKind::WeightWhole:
            return "weight";
        case qel::ParamKind::Text: {
            qel::Settings settings;
            return "text(" + std::to_string(qel::Settings::Fields(settings)[row].textSize) + ")" +
                   (row.type == 1 ? ", path" : "");
        }
    }
    return "?";
}

std::string cell(const std::string& text) {
    std::string out;
    for (char c : text) {
        if (c == '|') out += "\\|";
        else out += c;
    }
    return out;
}

struct NamedColour {
    const char* name;
    unsigned r, g, b;
};
constexpr NamedColour kColours[] = {
    {"black (invisible as text)", 0, 0, 0}, {"white", 255, 255, 255}, {"red", 255, 0, 0},
    {"green", 0, 255, 0},  {"blue", 0, 0, 255},       {"yellow", 255, 255, 0},
    {"cyan", 0, 255, 255}, {"magenta", 255, 0, 255},  {"orange", 255, 160, 0},
    {"grey", 128, 128, 128}, {"navy", 0, 0, 128},     {"dark red", 128, 0, 0},
};

}  // namespace

const ParamDoc (&kParamDocs)[qel::kParamCount] = kDocs;

const ParamDoc* findParamDoc(const std::string& name) {
    for (const ParamDoc& d : kDocs)
        if (name == d.name) return &d;
    return nullptr;
}

const qel::ParamRow* findParamRow(const std::string& name) {
    for (const qel::ParamRow& r : qel::kParamTable)
        if (name == r.name) return &r;
    return nullptr;
}

std::string parametersMarkdown() {
    std::string md;
    md += "# Parameters\n\n";
    md += "<!-- Generated by `qeltool params` from the parameter table and tools/ParamDocs.cpp;\n"
          "     a test compares this file with the generated text. -->\n\n";
    md += "A host sets the plug-in's 28 parameters by index or by exact name as texts "
          "(`QEL_SetParamValue`; qelhost: `--set \"NAME=VALUE\"`). Names are used exactly as "
          "written here, spaces and question marks included. Numbers are read as decimal: "
          "white space, one sign, digits up to the first other character; a text without "
          "digits is 0 (qelhost warns). No number is refused or clamped.\n\n";
    md += "\"Takes effect\" says when the playback reads a change: at the next page, or only at the "
          "next run (a new `QEL_Run` after a stop).\n\n";
    md += "| # | Name | Type | Default | Values | What it does | Takes effect | Dialog control |\n";
    md += "|---|---|---|---|---|---|---|---|\n";
    for (size_t i = 0; i < qel::kParamCount; ++i) {
        const qel::ParamRow& r = qel::kParamTable[i];
        const ParamDoc& d = kDocs[i];
        const std::string def = r.defaultText[0] ? std::string("`") + r.defaultText + "`" : "empty";
        md += "| " + std::to_string(r.index) + " | `" + cell(r.name) + "` | " + typeOf(r) +
              (d.colour ? " (colour)" : "") + " | " + def + " | " + cell(d.values) + " | " +
              cell(d.effect) + " | " + cell(d.takesEffect) + " | " + cell(d.control) + " |\n";
    }
    md += "\n## Colours\n\n";
    md += "Colour parameters hold the value 0x00BBGGRR (red in the low byte) written in decimal: "
          "red + green x 256 + blue x 65536. qelhost also takes \"#RRGGBB\" and converts it. "
          "Control lines (`_c`) and escapes (`\\c`) take nine digits RRRGGGBBB instead.\n\n";
    md += "| colour | parameter (decimal) | #RRGGBB | control line |\n|---|---|---|---|\n";
    for (const NamedColour& c : kColours) {
        char hex[8], digits[16];
        std::snprintf(hex, sizeof hex, "#%02X%02X%02X", c.r, c.g, c.b);
        std::snprintf(digits, sizeof digits, "%03u%03u%03u", c.r, c.g, c.b);
        md += std::string("| ") + c.name + " | " + std::to_string(c.r + c.g * 256 + c.b * 65536) +
              " | `" + hex + "` | `_c" + digits + "` |\n";
    }
    md += "\nThe control lines `_r`, `_g`, `_b` and `_y` give red, green, blue and yellow.\n";
    md += "\n## Font weights\n\n";
    md += "`IsBold` and `TitleFontlfStrikeOut` are weights in hundreds: the stored weight is the "
          "number x 100 and reads back divided by 100.\n\n";
    md += "| text | weight | meaning |\n|---|---|---|\n";
    md += "| 0 | 0 | the font's default |\n| 1 | 100 | thin |\n| 2 | 200 | extra light |\n"
          "| 3 | 300 | light |\n| 4 | 400 | normal |\n| 5 | 500 | medium |\n"
          "| 6 | 600 | semi-bold |\n| 7 | 700 | bold |\n| 8 | 800 | extra bold |\n"
          "| 9 | 900 | heavy |\n";
    md += "\n`IsBold` cuts the number to 8 bits first (300 gives weight 4400); "
          "`TitleFontlfStrikeOut` takes it whole (300 gives 30000).\n";
    return md;
}

}  // namespace qeltool
