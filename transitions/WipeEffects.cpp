// The four wipes: one full row or column of the page per step, from the named edge.
#include "transitions/PixelCopy.h"

namespace qel {

namespace {

enum class Axis { Rows, Columns };
enum class From { Start, End };

// Copies only line n, so covering the whole page takes one call for every n from 0 to count - 1.
bool wipe(const TransitionFrame& f, int32_t n, int32_t finish, Axis axis, From from) {
    keepInOrder(f);
    const int32_t count = axis == Axis::Rows ? f.height : f.width;
    // An empty frame has count 0, so any n returns true here with nothing copied.
    if (n < 0 || n >= count) return true;
    // With count 100, From::End maps n = 0 to index 99 and n = 99 to index 0.
    const int32_t index = from == From::Start ? n : count - 1 - n;
    if (axis == Axis::Rows)
        copyRows(f, index, 1);
    else
        copyColumn(f, index);
    // A nonzero finish takes effect only after this step's line is copied, and the helper's result
    // replaces the last-step test.
    if (finish) return closeWithFirstPixelCleared(f);
    return n == count - 1;
}

}  // namespace

bool WipeBottomToTopStep(const TransitionFrame& f, int32_t n, int32_t finish) {
    return wipe(f, n, finish, Axis::Rows, From::End);
}

bool WipeTopToBottomStep(const TransitionFrame& f, int32_t n, int32_t finish) {
    return wipe(f, n, finish, Axis::Rows, From::Start);
}

// Starts at column width - 1 and moves down to column 0.
bool WipeRightToLeftStep(const TransitionFrame& f, int32_t n, int32_t finish) {
    return wipe(f, n, finish, Axis::Columns, From::End);
}

bool WipeLeftToRightStep(const TransitionFrame& f, int32_t n, int32_t finish) {
    return wipe(f, n, finish, Axis::Columns, From::Start);
}

}  // namespace qel
