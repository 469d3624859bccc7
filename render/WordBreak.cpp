/*
 * Searches backwards from the unit that does not fit, remembering the next visible unit and
 * whether spaces lie before it.
 */
#include "render/WordBreak.h"

namespace qel {

size_t wordBreak(const std::vector<TextUnit>& units, const TextUnit& over) {
    const TextUnit* nextVisible = over.visible() ? &over : nullptr;
    bool spaced = over.kind == UnitKind::Space;  // spaces between a unit and nextVisible
    size_t lastVisible = 0;                      // count the mode-1 break keeps
    for (size_t j = units.size(); j-- > 0;) {
        const TextUnit& u = units[j];
        if (u.kind == UnitKind::Space) spaced = true;
        if (!u.visible()) continue;
        if (lastVisible == 0) lastVisible = j + 1;
        const bool between = spaced || u.wide() || (nextVisible && nextVisible->wide());
        // For the narrow units a, space, b with c over, b has no space behind it but a has, so 1
        // is returned.
        if (between && !u.mayNotEndLine() && !(nextVisible && nextVisible->mayNotBeginLine()))
            return j + 1;
        nextVisible = &u;
        spaced = false;
    }
    return lastVisible != 0 ? lastVisible : units.size();
}

}  // namespace qel
