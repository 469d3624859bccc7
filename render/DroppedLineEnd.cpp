/*
 * Decides one side of the line-end rule from the code page's form, and from the width where there
 * is none.
 */
#include "render/DroppedLineEnd.h"

#include "render/EastAsianWidth.h"

namespace qel {

bool countsAsOneByteCharacter(char32_t point, CodePageForm form) {
    // Comes before the form, since a space too is held in one byte.
    if (point <= 0x20 || point == 0x7F) return false;
    switch (form) {
        case CodePageForm::OneByte:
            return true;
        case CodePageForm::TwoBytes:
            return false;
        case CodePageForm::None:
            break;
    }
    return !isEastAsianWide(point);
}

}  // namespace qel
