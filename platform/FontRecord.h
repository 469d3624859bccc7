// The plug-in's font record: the 60-byte layout of the Win32 LOGFONTA, kept as a plain
// record so that the platform-neutral core can carry it without the Windows headers.
#pragma once

#include <cstddef>
#include <cstdint>

namespace qel {

struct FontRecord {
    int32_t lfHeight = 0;
    int32_t lfWidth = 0;
    int32_t lfEscapement = 0;
    int32_t lfOrientation = 0;
    int32_t lfWeight = 0;
    uint8_t lfItalic = 0;
    uint8_t lfUnderline = 0;
    uint8_t lfStrikeOut = 0;
    uint8_t lfCharSet = 0;
    uint8_t lfOutPrecision = 0;
    uint8_t lfClipPrecision = 0;
    uint8_t lfQuality = 0;
    uint8_t lfPitchAndFamily = 0;
    char lfFaceName[32] = {};
};

static_assert(sizeof(FontRecord) == 60, "font record must be 60 bytes");
static_assert(offsetof(FontRecord, lfWeight) == 16, "font record layout");
static_assert(offsetof(FontRecord, lfItalic) == 20, "font record layout");
static_assert(offsetof(FontRecord, lfFaceName) == 28, "font record layout");

// The record every instance starts with: cell height 16, face "Arial", all else 0.
FontRecord defaultFontRecord();

}  // namespace qel
