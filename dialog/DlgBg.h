// The Background page: colour or picture, the background colour and the picture file.
#pragma once

#include <windows.h>

#include <cstdint>
#include <string>

#include "platform/ColorButton.h"
#include "platform/PropertyPage.h"

class CDlgBg : public qel::PropertyPage {
public:
    static constexpr const char* kClassName = "CDlgBg";

    CDlgBg();

    COLORREF backgroundColor = 0;
    int32_t backgroundMode = -1;
    std::string picturePath;
    CColorButton colorButton;

protected:
    void DoDataExchange(qel::DataExchange& dx) override;
    BOOL OnInitDialog() override;
    bool OnCommand(int id, int code) override;

private:
    void onChooseColor();
    void onChooseFile();
};
