// The Text page: display flag, text file, transition and line mode, text colour and font,
// text height, line space and delay.
#pragma once

#include <windows.h>

#include <cstdint>
#include <string>

#include "platform/ColorButton.h"
#include "platform/Controls.h"
#include "platform/PropertyPage.h"

class CDlgText : public qel::PropertyPage {
public:
    static constexpr const char* kClassName = "CDlgText";

    CDlgText();

    int32_t lineMode = 0;
    int32_t transition = 0;
    COLORREF textColor = 0;
    COLORREF textBgColor = 0;  // passes through: no control shows it
    LOGFONTA font{};
    qel::UpDownControl delaySpin;
    qel::UpDownControl textHeightSpin;
    qel::UpDownControl lineSpaceSpin;
    qel::ComboBoxControl lineModeList;
    qel::ComboBoxControl transitionList;
    int32_t displayFlag = 0;
    std::string textFilePath;
    std::string fontName;
    int32_t textHeight = 0;
    int32_t lineSpace = 0;
    int32_t delay = 0;
    CColorButton colorButton;

protected:
    void DoDataExchange(qel::DataExchange& dx) override;
    BOOL OnInitDialog() override;
    BOOL OnApply() override;
    bool OnCommand(int id, int code) override;

private:
    void onTransitionChanged();
    void onChooseFile();
    void onChooseColor();
    void onChooseFont();
};
