// The rows that the options sheet copies between an instance and its three pages: listed
// once here, walked in one direction before the sheet opens and in the other after OK.
#pragma once

#include "dialog/DlgBg.h"
#include "dialog/DlgText.h"
#include "dialog/DlgTitle.h"
#include "engine/TextPlugin.h"

namespace qel::dialog {

struct OptionPages {
    CDlgText text;
    CDlgTitle title;
    CDlgBg background;
};

// Calls visit(setting, pageValue) for every row. Nineteen settings travel directly; nine
// more travel inside the two font records, which go whole.
template <typename Visit>
void forEachCopyRow(TextPlugin& plugin, OptionPages& pages, Visit&& visit) {
    CDlgText& text = pages.text;
    CDlgTitle& title = pages.title;
    CDlgBg& background = pages.background;

    visit(plugin.DisplayTextFlag, text.displayFlag);
    visit(plugin.TextFileName, text.textFilePath);
    visit(plugin.TransitionIn, text.transition);
    visit(plugin.TurnLineMode, text.lineMode);
    visit(plugin.TextColor, text.textColor);
    visit(plugin.TextBgColor, text.textBgColor);
    visit(plugin.textFont, text.font);
    visit(plugin.TextFontSize, text.textHeight);
    visit(plugin.TextLineSpace, text.lineSpace);
    visit(plugin.Delay, text.delay);

    visit(plugin.DispTitleFlag, title.displayFlag);
    visit(plugin.TitleAutoCenter, title.autoCenterFlag);
    visit(plugin.TitleStr, title.titleText);
    visit(plugin.TitleHeight, title.titleHeight);
    visit(plugin.TitleFontSize, title.fontHeight);
    visit(plugin.TitleColor, title.titleColor);
    visit(plugin.TitleBgColor, title.titleBgColor);
    visit(plugin.titleFont, title.font);

    visit(plugin.BgMode, background.backgroundMode);
    visit(plugin.BgColor, background.backgroundColor);
    visit(plugin.BgFileName, background.picturePath);
}

}  // namespace qel::dialog
