// The Title page: title text, its flags, colour, font, band height and font height.
#pragma once

#include <windows.h>

#include <cstdint>
#include <string>

#include "platform/ColorButton.h"
#include "platform/Controls.h"
#include "platform/PropertyPage.h"

class CDlgTitle : public qel::PropertyPage {
public:
    static constexpr const char* kClassName = "CDlgTitle";
    // Characters the title field takes: what the title setting holds before its zero.
    static constexpr int kTitleLimit = 127;

    CDlgTitle();

    COLORREF titleColor = 0;
    COLORREF titleBgColor = 0;  // passes through: no control shows it
    LOGFONTA font{};
    qel::UpDownControl fontHeightSpin;
    std::string fontName;
    std::string titleText;
    int32_t titleHeight = 0;
    int32_t displayFlag = 0;
    int32_t autoCenterFlag = 0;
    int32_t fontHeight = 0;
    CColorButton colorButton;

protected:
    void DoDataExchange(qel::DataExchange& dx) override;
    BOOL OnInitDialog() override;
    bool OnCommand(int id, int code) override;

private:
    void onChooseFont();
    void onChooseColor();
};
