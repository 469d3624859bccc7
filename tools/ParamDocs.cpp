/*
 * Builds the Markdown reference of the plug-in's parameters and looks up parameters by name. The
 * reference joins two parallel arrays by position: the plug-in's own table gives index, name, kind
 * and default, and the descriptions here give the wording. A new parameter therefore needs its
 * description at the same position, and the static_assert compares only the number of rows, not
 * their order. The generated text starts with the parameter table, goes on to colours and font
 * weights, and ends with fixed notes on the title band, paths, pictures and unusual values.
 */
#include "tools/ParamDocs.h"

#include <cstring>
#include <iterator>

#include "engine/Settings.h"

namespace qeltool {

namespace {

// For values that a playback reads once, at its start. The backticks are Markdown and reach the
// page unchanged, since cell alters only vertical bars.
constexpr const char* kNextRun = "next run (`QEL_Run` after a stop)";
// For values read again as pages are laid out. Display Text Flag, Text File Name and Delay carry a
// wording of their own, because neither of the two phrases fits them.
constexpr const char* kNextPage = "next page";

// clang-format off
constexpr ParamDoc kDocs[] = {
    {"Display Text Flag", false, "any number", "Kept and given back; the playback does not read it.", "never", "Text page: \"Display text\" check box"},
    {"Text File Name", false, "a path of at most 259 bytes in the system code page: a name with characters that it cannot hold cannot be opened, and the tools say so (see Paths below)", "The text file to play; it needs its \".Tim\" companion (see the README).", "next run for the companion check; the layout reads the file again at every page", "Text page: \"Filename\" and its \"...\" button"},
    {"Transition In", false, "0 Instant, 1 MoveUp, 2 MoveLeft, 3 WipeBottomToTop, 4 WipeTopToBottom, 5 WipeRightToLeft, 6 WipeLeftToRight, 7 HorizontalBlinds, 8 VerticalBlinds", "How each page comes onto the display. 1 scrolls line by line and shows a last line that does not fit cut, carrying it over; 2 is a ticker that runs on without holding pages. Any other number shows no text at all (see Values outside their range).", kNextPage, "Text page: \"Transition in\" list"},
    {"TurnLine Mode", false, "0 cut, 1 auto turn line, 2 ignore enter, 3 word wrap, 4 word wrap, ignore enter; others as 0", "0: a line ends at its line end and is clipped at the right edge; 1: lines also break at the display width, between any two characters; 2: line ends are ignored and lines break only at the width; 3: as 1, but lines break between words (and, in Japanese and Chinese, between characters under the line-breaking rules); 4: as 3 with line ends ignored, a line end between two words reading as a space. See docs/text-format.md.", kNextPage, "Text page: \"Trun line mode\" list"},
    {"Font Name", false, "a face name of at most 31 characters", "The text font's face.", kNextRun, "Text page: \"Font\" and its \"...\" button (font chooser)"},
    {"Underline", false, "0 off, 1 on (0 to 255 are stored)", "Underlines the text.", kNextRun, "Text page: font chooser"},
    {"Deleteline", false, "0 off, 1 on (0 to 255 are stored)", "Strikes the text out.", kNextRun, "Text page: font chooser"},
    {"IsBold", false, "the text font's weight in hundreds: 4 normal, 7 bold, 0 the font's default (the number is cut to 8 bits before x 100)", "The text font's weight, not a yes/no flag.", kNextRun, "Text page: font chooser"},
    {"Is??", false, "0 off, 1 on (0 to 255 are stored)", "Italic text. The name is really \"Is??\".", kNextRun, "Text page: font chooser"},
    {"TextFontSize", false, "pixels, 6 to 128 (the range control lines accept; others are taken as given, see Values outside their range)", "The text's cell height until a \"_s\" control line changes it.", kNextRun, "Text page: \"Text height\""},
    {"TextLineSpace", false, "pixels, may be negative", "Extra rows between two lines of a page; a negative number makes lines overlap.", kNextPage, "Text page: \"Line space\""},
    {"TextColor", true, "a colour value", "The text's colour until a control line or escape changes it. Black text is invisible (0 is transparent).", kNextRun, "Text page: \"Text color\" button"},
    {"TextBgColor", true, "a colour value", "The colour of the box behind each piece of drawn text: as tall as the font size and as wide as the text, not the whole width of the display. Black (0) paints no box: the background shows.", kNextRun, "none: the dialog keeps it as it is"},
    {"BgMode", false, "0 colour, 1 picture", "What lies behind the text: the colour BgColor or the picture BgFileName. Any other number: black.", kNextRun, "Background page: \"Color\" / \"Picture\""},
    {"BgColor", true, "a colour value", "The background colour when BgMode is 0.", kNextRun, "Background page: \"Back Color\" button"},
    {"BgFileName", false, "a path of at most 259 bytes in the system code page: an uncompressed BMP (see Background pictures below; `qeltool picture` makes one of a PNG, JPEG or GIF)", "The background picture when BgMode is 1, drawn from its top-left corner, one picture pixel per display pixel; a missing or unreadable picture shows black.", kNextRun, "Background page: \"FileName\" and its \"...\" button"},
    {"DispTitleFlag", false, "0 off, anything else on", "Shows a title band of TitleHeight rows above the text.", kNextPage, "Title page: \"Display title\" check box"},
    {"TitleAutoCenter", false, "0 left, anything else centred", "Centres the title in its band.", kNextPage, "Title page: \"Auto center\" check box"},
    {"TitleStr", false, "text of at most 127 characters", "The title.", kNextPage, "Title page: the title box"},
    {"TitleColor", true, "a colour value", "The title's colour. Black (0) makes the title invisible.", kNextPage, "Title page: \"Font color\" button"},
    {"TitleBgColor", true, "a colour value", "The colour of the box behind the title's characters (as tall as TitleFontSize and as wide as the title), not of the whole band: the rest of the band shows the background. Black (0) paints no box.", kNextPage, "none: the dialog keeps it as it is"},
    {"TitleHeight", false, "pixels", "The title band's height; the text starts below it, and the title is cut at its bottom edge.", kNextPage, "Title page: \"Height(dot)\""},
    {"TitleFontSize", false, "pixels", "The title font's cell height.", kNextPage, "Title page: \"Font height\""},
    {"TitleFontName", false, "a face name of at most 31 characters", "The title font's face.", kNextPage, "Title page: \"Font\" and its \"...\" button (font chooser)"},
    {"TitleFontIsUnderLine", false, "0 off, 1 on (0 to 255 are stored)", "Underlines the title.", kNextPage, "Title page: font chooser"},
    {"TitleFontlfItalic", false, "0 off, 1 on (0 to 255 are stored)", "Italic title.", kNextPage, "Title page: font chooser"},
    {"TitleFontlfStrikeOut", false, "the title font's weight in hundreds: 4 normal, 7 bold, 0 the font's default (the whole number x 100)", "The title font's weight, in spite of its name; the title is never struck out through a parameter.", kNextPage, "Title page: font chooser"},
    {"Delay", false, "seconds, 0 to 2147483", "How long a complete page stays before the next one comes.", "at once (the page being held)", "Text page: \"Delay\""},
};
// clang-format on

static_assert(std::size(kDocs) == qel::kParamCount, "one description for every parameter");

// Gives the Type column its word. Both weight kinds read "weight" here; that one keeps the low 8
// bits and the other the whole number is told in the section on font weights.
std::string typeOf(const qel::ParamRow& row) {
    switch (row.kind) {
        case qel::ParamKind::Int:
            return "int";
        case qel::ParamKind::Byte:
            return "byte";
        case qel::ParamKind::WeightLow8:
        case qel::ParamKind::WeightWhole:
            return "weight";
        case qel::ParamKind::Text:
            // Shows the size of the field with its terminating zero, which textLimit leaves out: a
            // field of 32 has a limit of 31 and prints as text(32). A row whose type is 1 is
            // marked as a path as well.
            return "text(" + std::to_string(textLimit(row) + 1) + ")" + (row.type == 1 ? ", path" : "");
    }
    // Reached only when the kind matches none of the cases above. A new kind needs its own case,
    // or its rows show a question mark.
    return "?";
}

// Makes a text fit for one cell of a Markdown table. A bare vertical bar would end the cell and
// push the rest of the row one column on, so it gets a backslash in front. Everything else passes
// unchanged, line breaks included, so the descriptions have to stay on one line.
std::string cell(const std::string& text) {
    std::string out;
    for (char c : text) {
        if (c == '|') out += "\\|";
        else out += c;
    }
    return out;
}

// The sections after the tables: the title band, paths, background pictures and values
// outside their range, as the layout, the renderer and the picture reader handle them.
std::string parameterNotesMarkdown() {
    // All of this is fixed text, computed from nothing, so a change in how the layout, the
    // renderer or the picture reader behaves has to be carried over by hand. Each section starts
    // with a line break: the text before it ends with a single one, and the two together make the
    // blank line in front of the heading.
    std::string md;
    // The compiler joins neighbouring literals without adding anything, so each piece that runs on
    // needs its own space at the end, and each paragraph its own two line breaks.
    md += "\n## The title band\n\n"
          "With `DispTitleFlag` on, the top `TitleHeight` rows of the display belong to the "
          "title, and the text starts below them. The band itself is not painted: the "
          "background (colour or picture) shows through it. `TitleStr` is drawn in "
          "`TitleColor` on a box of `TitleBgColor` that is exactly as large as the title's "
          "characters (as wide as the title, `TitleFontSize` tall); with `TitleAutoCenter` on "
          "it is centred across the display and within the band, otherwise it starts at the "
          "band's top-left corner. Whatever of the title reaches below the band is cut off, "
          "and a title wider than the display starts at the left edge and is cut at the right "
          "one. `TextBgColor` does the same for the text: one box behind each piece of drawn "
          "text, not a band across the display.\n\n"
          "Black (0) is never painted, in any colour parameter but `BgColor`: black text, a "
          "black title and black boxes let the background show.\n";
    // The limit of 259 bytes is written out here and in the descriptions of Text File Name and
    // BgFileName. None of the three follows textLimit, so a change to the size of those fields
    // must be made in each place.
    md += "\n## Paths\n\n"
          "`Text File Name` and `BgFileName` are bytes in the system's ANSI code page (1252 on "
          "English and Western European systems, 932 Japanese, 936 Chinese), as the Windows "
          "file functions of that code page take them, at most 259 bytes (a Japanese or "
          "Chinese character takes two). `QEL_SetParamValue` refuses a longer path (result 0, "
          "nothing changes).\n\n"
          "- A file or folder whose name holds a character that the code page has not (a "
          "Japanese name on a Western system, an emoji anywhere) cannot be opened at all: it "
          "plays as if it were missing. Rename it, or give its short name where the volume "
          "keeps short names (`dir /x` shows them).\n"
          "- A relative path is taken from the host program's current folder at the moment of "
          "each opening: the text file at the start and at every page, the picture at every "
          "start.\n"
          "- The text file is read again for every page, so an edit shows from the next page "
          "on; its companion is checked only at the start.\n";
    // The 24-bit row covers the files that writeBmp makes: uncompressed, bottom row first, with a
    // 40-byte information header. The depth table needs the blank line before it, which the end of
    // the paragraph supplies, to be read as a table.
    md += "\n## Background pictures\n\n"
          "With `BgMode` 1 the plug-in reads `BgFileName` at every start (`QEL_Run` after a "
          "stop) and keeps it until the playback ends. It reads Windows bitmap files (`.bmp`) "
          "with an information header of 40 bytes or longer, stored bottom row first, "
          "uncompressed:\n\n"
          "| depth | read |\n|---|---|\n"
          "| 32 bits | yes; the fourth byte of each pixel (alpha) is ignored |\n"
          "| 24 bits | yes |\n"
          "| 16 bits | yes, as 5 bits each of red, green and blue |\n"
          "| 8 bits | yes, with its colour table (entries the file lacks are black) |\n"
          "| 4 bits | yes, with its colour table |\n"
          "| 1 bit | no: black |\n"
          "| run-length compressed (RLE4, RLE8) | no: black |\n"
          "| bit fields (for example 16-bit 5-6-5, or 32-bit files saved with colour masks) | "
          "no: black |\n"
          "| PNG, JPEG, GIF, or any other format, whatever the file's name | no: black |\n\n"
          "A file stored top row first (negative height) shows black as well. The picture's "
          "top-left pixel lands on the display's top-left pixel, one pixel for one, with no "
          "scaling: a larger picture is cut at the right and the bottom, a smaller one leaves "
          "the rest of the display black (not `BgColor`). At most 1600 x 1280 pixels of a "
          "picture are used; a display larger than that is black beyond them. A file cut short "
          "shows the rows it holds (the bottom part of the picture) and black above them. "
          "Nothing is written to the log about a picture: `qeltool check TEXT --picture FILE` "
          "tells whether a file will show.\n";
    // The limits here come from simple sums. A Delay of 2147483 seconds is 2147483000
    // milliseconds, which still fits a signed 32-bit number with its maximum of 2147483647; one
    // second more gives 2147484000, which does not. The colour limit 16777215 is 0xFFFFFF, three
    // full bytes. A weight of 10 stands for 1000, so 11 would already ask for 1100.
    md += "\n## Values outside their range\n\n"
          "The plug-in stores any number (only the byte and weight parameters keep the low 8 "
          "bits, see above). What numbers outside the useful range do:\n\n"
          "| parameter | value | what happens |\n|---|---|---|\n"
          "| `Transition In` | above 8 | no text is ever shown, only the background; the "
          "pages pass unseen, `Delay` seconds each, and after the last one the playback does "
          "not end by itself (`QEL_GetState` reads 2 until `QEL_Stop`) |\n"
          "| `Transition In` | negative | no text is ever shown; the pages pass unseen and the "
          "playback ends after the last one |\n"
          "| `TurnLine Mode` | not 0 to 4 | as 0 (cut) |\n"
          "| `TextFontSize` | 0 | the lines take no room: a page holds 128 lines drawn over "
          "one another at the top, in a size Windows chooses |\n"
          "| `TextFontSize` | negative | each line starts above the one before: only the "
          "first shows, and a page holds 128 lines |\n"
          "| `TextFontSize`, a `_s` line, `TitleHeight` | a line taller than the room below "
          "the band | the line never fits: the same page, empty, comes again and again (with "
          "`Transition In` 1 the same line, cut) and the text does not move on until the "
          "playback is stopped |\n"
          "| `_s` control line | outside 6 to 128 | ignored: the size stays |\n"
          "| `TextLineSpace` | negative | lines overlap by that many rows |\n"
          "| `TitleHeight` | negative, with the band on | no band; the text starts that many "
          "rows above the top of the display, its first rows cut |\n"
          "| `TitleFontSize` | larger than `TitleHeight` | the title is cut at the band's "
          "bottom edge |\n"
          "| `Delay` | negative | pages are not held: the next one comes at once |\n"
          "| `Delay` | above 2147483 (24 days) | the hold, counted in milliseconds in 32 "
          "bits, wraps around: it may be short or none at all |\n"
          "| `BgMode` | not 0 or 1 | black background; `BgColor` is not used |\n"
          "| `BgColor` | above 16777215 or negative | only the low 24 bits (red, green, blue) "
          "count |\n"
          "| `TextColor`, `TextBgColor`, `TitleColor`, `TitleBgColor` | above 16777215 or "
          "negative | Windows reads the top byte as a palette request, not as a colour: the "
          "text or box may not show at all; keep colours within 0 to 16777215 |\n"
          "| `Underline`, `Deleteline`, `Is??`, `TitleFontIsUnderLine`, `TitleFontlfItalic` | "
          "any number | only its low 8 bits are kept (256 is 0, so off); any other kept value "
          "is on |\n"
          "| `IsBold`, `TitleFontlfStrikeOut` | above 10 | weights beyond 1000, which Windows "
          "does not define; what they draw depends on the font |\n"
          "| `DispTitleFlag`, `TitleAutoCenter` | any number but 0 | on |\n"
          "| `Font Name`, `TitleFontName` | a face that is not installed | Windows substitutes "
          "another sans-serif face |\n"
          "| a text parameter | longer than its field | refused: `QEL_SetParamValue` returns 0 "
          "and the value stays |\n";
    return md;
}

// One row of the colour table. The three notations shown for it are computed from r, g and b, so
// they cannot disagree with one another.
struct NamedColour {
    const char* name;
    // Each must lie within 0 to 255: a larger value would need more than two hexadecimal digits
    // and would spill into the next byte of the decimal parameter value.
    unsigned r, g, b;
};
// The rows appear in the document in this order. The names are put into the table without going
// through cell, so they must not contain a vertical bar.
constexpr NamedColour kColours[] = {
    {"black (invisible as text)", 0, 0, 0}, {"white", 255, 255, 255}, {"red", 255, 0, 0},
    {"green", 0, 255, 0},  {"blue", 0, 0, 255},       {"yellow", 255, 255, 0},
    {"cyan", 0, 255, 255}, {"magenta", 255, 0, 255},  {"orange", 255, 160, 0},
    {"grey", 128, 128, 128}, {"navy", 0, 0, 128},     {"dark red", 128, 0, 0},
};

}  // namespace

// A reference, not a copy: users of kParamDocs see the very rows that parametersMarkdown reads,
// while kDocs itself stays in the unnamed namespace. The array size is part of the type, so a loop
// over it needs no separate count.
const ParamDoc (&kParamDocs)[qel::kParamCount] = kDocs;

// The name must match exactly, with its case, spaces and question marks; "Text Color" does not
// find "TextColor". The result points into the static array, so it stays valid and must not be
// freed. An unknown name gives null.
const ParamDoc* findParamDoc(const std::string& name) {
    for (const ParamDoc& d : kDocs)
        if (name == d.name) return &d;
    return nullptr;
}

// The same exact search in the plug-in's own table, for callers that need the index or the kind
// instead of the wording. runPages passes the index of the row found to setParamValue and turns a
// null result into its error message.
const qel::ParamRow* findParamRow(const std::string& name) {
    for (const qel::ParamRow& r : qel::kParamTable)
        if (name == r.name) return &r;
    return nullptr;
}

// Gives the longest text that the row's field can hold, without the terminating zero. For the
// number kinds the result is 0, which means that no text limit applies, not that the text must be
// empty.
size_t textLimit(const qel::ParamRow& row) {
    // This has to come first: for a field with a textSize of 0, the subtraction below would end up
    // as a huge size_t.
    if (row.kind != qel::ParamKind::Text) return 0;
    // A throwaway object, made only so that Fields can tell the size of the row's field. The
    // values in it play no part.
    qel::Settings settings;
    return qel::Settings::Fields(settings)[row].textSize - 1;
}

// Nothing from the run goes into the text, neither settings nor a time, so the same tables give
// the same document on each call. That matters because the document is compared with this output:
// after a change to any string or row here it must be generated again.
std::string parametersMarkdown() {
    std::string md;
    md += "# Parameters\n\n";
    // An HTML comment, so it stays in the Markdown source and does not show on the rendered page.
    md += "<!-- Generated by `qeltool params` from the parameter table and tools/ParamDocs.cpp;\n"
          "     a test compares this file with the generated text. -->\n\n";
    // The 28 is written out here, as it is in an error message of runPages; neither follows
    // kParamCount when a parameter is added. The ranges named at the end repeat those in the
    // descriptions and must change together with them.
    md += "A host sets the plug-in's 28 parameters by index or by exact name as texts "
          "(`QEL_SetParamValue`; qelhost: `--set \"NAME=VALUE\"`). Names are used exactly as "
          "written here, spaces and question marks included. Numbers are read as decimal: "
          "white space, one sign, digits up to the first other character; a text without "
          "digits is 0 (qelhost warns). No number is refused or clamped; qelhost, `qeltool preview` "
          "and `qeltool plan` warn about values that show nothing or surprise (a transition "
          "outside 0 to 8, a font size outside 6 to 128, a negative Delay, a line mode outside "
          "0 to 4), refuse a text longer than its field, and name the nearest names for a name "
          "that is none.\n\n";
    md += "\"Takes effect\" says when the playback reads a change: at the next page, or only at the "
          "next run (a new `QEL_Run` after a stop).\n\n";
    // Eight columns. The separator line below and the rows built in the loop must have the same
    // number of cells.
    md += "| # | Name | Type | Default | Values | What it does | Takes effect | Dialog control |\n";
    md += "|---|---|---|---|---|---|---|---|\n";
    // Position i selects both the table row and its description. No names are compared here, so
    // two swapped descriptions would appear under each other's parameter.
    for (size_t i = 0; i < qel::kParamCount; ++i) {
        const qel::ParamRow& r = qel::kParamTable[i];
        const ParamDoc& d = kDocs[i];
        // An empty default is shown as a plain word, because two backticks with nothing between
        // them do not make a code span in Markdown. The default must not be null, as its first
        // character is read.
        const std::string def = r.defaultText[0] ? std::string("`") + r.defaultText + "`" : "empty";
        // The number shown is the row's own index, not i. The mark for a colour comes from the
        // description's flag, since typeOf has no case for colours. The descriptions go through
        // cell because a bar in their wording would break the row.
        md += "| " + std::to_string(r.index) + " | `" + cell(r.name) + "` | " + typeOf(r) +
              (d.colour ? " (colour)" : "") + " | " + def + " | " + cell(d.values) + " | " +
              cell(d.effect) + " | " + cell(d.takesEffect) + " | " + cell(d.control) + " |\n";
    }
    md += "\n## Colours\n\n";
    // The byte order is the reverse of #RRGGBB, which is easy to get wrong: pure red, #FF0000, is
    // 255 as a parameter, and pure blue, #0000FF, is 16711680.
    md += "Colour parameters hold the value 0x00BBGGRR (red in the low byte) written in decimal: "
          "red + green x 256 + blue x 65536. qelhost also takes \"#RRGGBB\" and converts it. "
          "Control lines (`_c`) and escapes (`\\c`) take nine digits RRRGGGBBB instead.\n\n";
    md += "| colour | parameter (decimal) | #RRGGBB | control line |\n|---|---|---|---|\n";
    for (const NamedColour& c : kColours) {
        // The hex buffer fits exactly: the number sign, six digits and the terminating zero. The
        // nine digits of a control line and their zero take 10 of the 16 bytes.
        char hex[8], digits[16];
        // Two digits per component, zeros included. Orange (255, 160, 0) becomes #FFA000.
        std::snprintf(hex, sizeof hex, "#%02X%02X%02X", c.r, c.g, c.b);
        // The padding to three digits keeps the length at nine: navy (0, 0, 128) becomes
        // 000000128. Without it the borders between the components would be lost.
        std::snprintf(digits, sizeof digits, "%03u%03u%03u", c.r, c.g, c.b);
        // Red stays in the low byte: orange gives 255 + 160 x 256 + 0 = 41215. White gives the
        // largest value, 16777215.
        md += std::string("| ") + c.name + " | " + std::to_string(c.r + c.g * 256 + c.b * 65536) +
              " | `" + hex + "` | `_c" + digits + "` |\n";
    }
    // The line break in front makes a blank line that ends the table; without it this sentence
    // would be taken for another row.
    md += "\nThe control lines `_r`, `_g`, `_b` and `_y` give red, green, blue and yellow.\n";
    md += "\n## Font weights\n\n";
    md += "`IsBold` and `TitleFontlfStrikeOut` are weights in hundreds: the stored weight is the "
          "number x 100 and reads back divided by 100.\n\n";
    // The rows are written out by hand, each weight being the number x 100. They end at 9, though
    // the notes further down count only numbers above 10 as undefined.
    md += "| text | weight | meaning |\n|---|---|---|\n";
    md += "| 0 | 0 | the font's default |\n| 1 | 100 | thin |\n| 2 | 200 | extra light |\n"
          "| 3 | 300 | light |\n| 4 | 400 | normal |\n| 5 | 500 | medium |\n"
          "| 6 | 600 | semi-bold |\n| 7 | 700 | bold |\n| 8 | 800 | extra bold |\n"
          "| 9 | 900 | heavy |\n";
    // The two examples follow from the two weight kinds: 300 cut to 8 bits is 300 - 256 = 44, and
    // 44 x 100 is 4400, while the whole number gives 300 x 100 = 30000.
    md += "\n`IsBold` cuts the number to 8 bits first (300 gives weight 4400); "
          "`TitleFontlfStrikeOut` takes it whole (300 gives 30000).\n";
    // The notes bring their own leading line break, so nothing is added between the two parts.
    md += parameterNotesMarkdown();
    return md;
}

}  // namespace qeltool
