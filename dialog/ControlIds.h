// Ids of the option page templates and of their controls (QelTextDialog.rc).
// Written by QelTextDialogRc.py with the resources: change the tables there.
#pragma once

namespace qel::dialog {

namespace title {
constexpr int kTemplate = 6001;
constexpr int kDisplayFlag = 6008;
constexpr int kTitleText = 6009;
constexpr int kFontName = 6016;
constexpr int kColorButton = 6017;
constexpr int kTitleHeight = 6013;
constexpr int kAutoCenter = 6015;
constexpr int kFontButton = 6023;
constexpr int kFontHeight = 6024;
constexpr int kFontHeightSpin = 6025;
}  // namespace title

namespace text {
constexpr int kTemplate = 6002;
constexpr int kListData = 6002;
constexpr int kDisplayFlag = 6001;
constexpr int kFilePath = 6002;
constexpr int kFileButton = 6003;
constexpr int kTransitionList = 6004;
constexpr int kLineModeList = 6006;
constexpr int kFontName = 6005;
constexpr int kColorButton = 6007;
constexpr int kFontButton = 6008;
constexpr int kLineSpace = 6019;
constexpr int kTextHeight = 6020;
constexpr int kLineSpaceSpin = 6021;
constexpr int kTextHeightSpin = 6022;
constexpr int kDelay = 6023;
constexpr int kDelaySpin = 6024;
}  // namespace text

namespace background {
constexpr int kTemplate = 6004;
constexpr int kColorRadio = 6010;
constexpr int kPictureRadio = 6011;
constexpr int kColorButton = 6008;
constexpr int kPicturePath = 6012;
constexpr int kFileButton = 6018;
}  // namespace background

}  // namespace qel::dialog
