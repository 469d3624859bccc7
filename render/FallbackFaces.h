// The faces that draw a character the chosen face lacks: a short list by script, listed
// once, and the order in which the scripts are searched for one character. Each script
// names the faces Windows ships for it first and then those of the free font packages
// (Noto Sans CJK, IPAGothic, WenQuanYi Zen Hei, DejaVu Sans), so that a machine with
// either draws every character; a face that is not installed is passed over.
#pragma once

#include <cstddef>
#include <cstdint>

namespace qel {

enum class FaceScript : uint8_t {
    Japanese,
    SimplifiedChinese,
    TraditionalChinese,
    Korean,
    WideCoverage,  // Greek, Cyrillic, symbols and whatever else the face in use lacks
};
constexpr size_t kFaceScriptCount = 5;

struct FallbackFace {
    FaceScript script;
    const char* name;  // ASCII
};

struct FallbackFaceList {
    const FallbackFace* faces;
    size_t count;
};

FallbackFaceList fallbackFaces();

// The scripts whose faces are searched for a character, best first: kana in the Japanese
// faces, Hangul in the Korean ones, Bopomofo in the Traditional Chinese ones, other East
// Asian wide characters (the ideographs shared by all four) in the faces of the system's
// code page (936 Simplified, 950 Traditional, 949 Korean, else Japanese), anything else in
// the face of wide coverage first; then the rest in the list's order.
struct ScriptOrder {
    FaceScript scripts[kFaceScriptCount];
};
ScriptOrder fallbackScriptOrder(char32_t point, uint32_t systemCodePage);

}  // namespace qel
