// The lines of modes 0 to 2 and the control lines, and where modes 1 and 2 cut them.
#include <algorithm>

#include "render/LineCollectors.h"

namespace qel {

namespace {

// Stores the unit's bytes while the line has room: an escape whole or not at all, anything
// else byte for byte. A character that is never cut and does not fit fills the line: nothing
// behind it is stored either.
void append(LineBytes& bytes, const TextUnit& u, bool& full) {
    if (full) return;
    if (u.first.properties & TextCharacter::kWhole && u.kind != UnitKind::Escape) {
        if (bytes.size() + u.count <= kMaxLineBytes)
            bytes.append(u.bytes, u.count);
        else
            full = true;
        return;
    }
    if (u.kind == UnitKind::Escape) {
        if (bytes.size() + u.count <= kMaxLineBytes) bytes.append(u.bytes, u.count);
        return;
    }
    bytes.append(u.bytes, std::min<size_t>(u.count, kMaxLineBytes - bytes.size()));
}

// The escapes right before a unit, and the unit: where they begin.
struct Run {
    size_t textStart = 0;  // text offset of the run's first unit
    size_t lineStart = 0;  // line length before it
};

// Where a line that the unit just read overflowed goes on: the unit starts the next line,
// with the escapes right before it; escapes that would leave the line empty stay. Returns the
// line's new length and sets resume, or returns npos when nothing is cut.
size_t overflowCut(const Run& run, const TextUnit& unit, size_t unitLineStart, size_t& resume) {
    if (run.lineStart > 0) {
        resume = run.textStart;
        return run.lineStart;
    }
    if (unit.kind == UnitKind::Escape) return std::string::npos;
    if (unitLineStart > 0) {
        resume = unit.textStart();
        return unitLineStart;
    }
    resume = run.textStart;  // a unit wider than the display: the line stays empty
    return 0;
}

}  // namespace

void collectCharacterLine(const LineSource& source, LineMode mode, CollectedLine& line) {
    line.bytes.clear();
    line.controlLine = false;
    line.commandLength = std::string::npos;
    const LineFeeds feeds = dropsLineFeeds(mode) ? LineFeeds::Skip : LineFeeds::EndLine;
    UnitReader reader(source.text, line.next, source.decoder, {feeds, true}, mode != LineMode::Cut);
    // What the line can still take, as the look-ahead of the measurer reads it.
    UnitReader ahead(source.text, line.next, source.decoder, {feeds, false}, true);
    // Modes 1 and 2 measure the line after each unit, until the width ends a control line
    // (which then runs on to its LF).
    bool measures = mode != LineMode::Cut;
    bool lastWasEscape = false;
    bool full = false;
    Run run;
    TextUnit u;
    while (reader.read(u) == ReadStep::Character) {
        const bool escape = u.kind == UnitKind::Escape;
        const size_t unitLineStart = line.bytes.size();
        if (!lastWasEscape) run = {u.textStart(), unitLineStart};
        lastWasEscape = escape;
        append(line.bytes, u, full);
        if (unitLineStart == 0 && u.opensControlLine()) {
            line.controlLine = true;
            reader.readControlLine();
        }
        if (!measures || u.open()) continue;

        ahead.restartAt(reader.position());
        const int32_t w = source.measurer.width(line.bytes, &ahead);
        if (w < source.displayWidth) continue;
        if (w == source.displayWidth && mode == LineMode::AutoTurn) continue;
        size_t resume = reader.position();
        size_t keep = std::string::npos;
        if (w > source.displayWidth) {
            keep = overflowCut(run, u, unitLineStart, resume);
        } else if (escape && run.lineStart > 0) {
            // Reached the width exactly with escapes: their colour belongs to the next line.
            keep = run.lineStart;
            resume = run.textStart;
        }
        if (keep != std::string::npos) line.bytes.resize(std::min(line.bytes.size(), keep));
        if (line.bytes.empty()) line.controlLine = false;
        if (!line.controlLine) {
            line.next = resume;
            return;
        }
        // The command is what fitted before the cut; the rest of the line is still consumed.
        measures = false;
        line.commandLength = line.bytes.size();
        reader.restartAt(resume);
    }
    line.next = reader.position();
}

}  // namespace qel
