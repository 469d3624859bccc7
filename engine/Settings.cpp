/*
 * Stores every row's default text, then passes texts and font records in and out as whole copies
 * under one lock. A reader on another thread thus gets the old or the new value, not a mixture.
 * The integer accessors stay outside this lock.
 */
#include "engine/Settings.h"

#include <cstring>

#include "engine/ParamRows.h"

namespace qel {

std::atomic<int32_t> checkLength{0};

ParamField Settings::Fields::operator[](const ParamRow& row) const { return row.field(values_); }

Settings::Settings() {
    // Holds the non-recursive lock until the constructor ends, so a copy or set call inside the
    // loop would deadlock.
    const Fields fields(*this);
    for (const ParamRow& row : kParamTable) storeParamText(fields, row, row.defaultText);
}

std::string Settings::copyText(const char* text, size_t size) const {
    std::lock_guard<std::mutex> guard(lock_);
    // A title that fills all 128 bytes without a terminator yields 128 characters; strnlen looks
    // no further.
    return std::string(text, strnlen(text, size));
}

FontRecord Settings::copyFont(const FontRecord& font) const {
    std::lock_guard<std::mutex> guard(lock_);
    FontRecord f = font;
    f.lfFaceName[kFaceNameSize - 1] = '\0';
    return f;
}

std::string Settings::copyTextFileName() const {
    return copyText(values_.textFileName, sizeof values_.textFileName);
}

std::string Settings::copyTitleStr() const {
    return copyText(values_.titleStr, sizeof values_.titleStr);
}

std::string Settings::copyBgFileName() const {
    return copyText(values_.bgFileName, sizeof values_.bgFileName);
}

FontRecord Settings::copyTextFont() const { return copyFont(values_.textFont); }

FontRecord Settings::copyTitleFont() const { return copyFont(values_.titleFont); }

void Settings::setTextFont(const FontRecord& font) {
    std::lock_guard<std::mutex> guard(lock_);
    values_.textFont = font;
}

void Settings::setTitleFont(const FontRecord& font) {
    std::lock_guard<std::mutex> guard(lock_);
    values_.titleFont = font;
}

}  // namespace qel
