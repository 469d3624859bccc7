// The lines of the word-wrap modes.
#include "render/LineCollectors.h"
#include "render/WordBreak.h"

namespace qel {

namespace {

// Ends the line before the unit over, at the last place wordBreak allows.
void breakBefore(CollectedLine& line, const TextUnit& over) {
    const size_t keep = wordBreak(line.units, over);
    size_t lineBytes = 0;
    size_t drawnBytes = 0;
    for (size_t i = 0; i < keep; ++i) {
        lineBytes += line.units[i].count;
        drawnBytes += line.units[i].drawnCount();
    }
    // The bytes and the drawn text are cut by separate sums because an escape can count
    // differently in each.
    line.bytes.resize(lineBytes);
    line.drawn.resize(drawnBytes);
    // The first unit pushed out opens the next line; if all units stay, the one that did not fit
    // opens it.
    line.next = keep < line.units.size() ? line.units[keep].textStart() : over.textStart();
    line.units.resize(keep);
    line.continues = true;
}

}  // namespace

// Collects one line starting at line.next and leaves there the offset where the following line
// starts. Units are added until the reader stops, the byte limit would be passed or the drawn text
// is wider than the display.
void collectWordLine(const LineSource& source, LineMode mode, CollectedLine& line) {
    line.bytes.clear();
    line.drawn.clear();
    line.units.clear();
    line.controlLine = false;
    line.commandLength = std::string::npos;
    const bool endsAtLineFeeds = mode == LineMode::WordWrap;
    UnitReader reader(source.text, line.next, source.decoder,
                      {endsAtLineFeeds ? LineFeeds::EndLine : LineFeeds::SkipOrSpace, false}, true);
    // Set by breakBefore for the line before, so the spaces at a wrap do not indent the new line.
    bool skipping = line.continues;
    TextUnit u;
    for (;;) {
        if (reader.read(u) != ReadStep::Character) {
            line.next = reader.position();
            line.continues = false;
            return;
        }
        if (skipping) {
            if (u.kind == UnitKind::Space) continue;
            // Escapes go with the word behind them; whatever else stops the skipping.
            if (u.kind != UnitKind::Escape) skipping = false;
        }
        // Only a line still without units can turn into a control line; it is then collected
        // afresh from the opening unit.
        if (line.units.empty() && u.opensControlLine()) {
            line.next = u.textStart();
            collectCharacterLine(
                source, endsAtLineFeeds ? LineMode::AutoTurn : LineMode::IgnoreEnter, line);
            line.continues = false;
            return;
        }
        if (line.bytes.size() + u.count > kMaxLineBytes) {
            breakBefore(line, u);
            return;
        }
        line.units.push_back(u);
        line.bytes.append(u.bytes, u.count);
        line.drawn.append(u.bytes, u.drawnCount());
        // Units that are not visible skip the measuring, so trailing spaces may hang past the
        // display width without causing a break.
        if (!u.visible()) continue;
        if (source.measurer.width(line.drawn, &reader) <= source.displayWidth) continue;
        // The unit is taken out of all three buffers first, since wordBreak expects it apart from
        // the units the line holds.
        line.units.pop_back();
        line.bytes.resize(line.bytes.size() - u.count);
        line.drawn.resize(line.drawn.size() - u.drawnCount());
        breakBefore(line, u);
        return;
    }
}

}  // namespace qel
