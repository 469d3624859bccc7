// The options sheet's copy between the settings and its three pages, walked over the
// parameter rows: each row names the page field its value travels to (engine/ParamRows.h),
// one direction before the sheet opens and the other after OK.
#pragma once

#include "dialog/DlgBg.h"
#include "dialog/DlgText.h"
#include "dialog/DlgTitle.h"
#include "engine/ParamRows.h"
#include "engine/Settings.h"

namespace qel::dialog {

struct OptionPages {
    CDlgText text;
    CDlgTitle title;
    CDlgBg background;
};

// Calls visit(pageValue) with the page field that `field` names.
template <typename Visit>
void visitPageField(OptionPages& pages, SheetField field, Visit&& visit) {
    CDlgText& text = pages.text;
    CDlgTitle& title = pages.title;
    CDlgBg& background = pages.background;
    // clang-format off
    switch (field) {
        case SheetField::TextDisplayFlag: return visit(text.displayFlag);
        case SheetField::TextFilePath: return visit(text.textFilePath);
        case SheetField::TextTransition: return visit(text.transition);
        case SheetField::TextLineMode: return visit(text.lineMode);
        case SheetField::TextColor: return visit(text.textColor);
        case SheetField::TextBgColor: return visit(text.textBgColor);
        case SheetField::TextHeight: return visit(text.textHeight);
        case SheetField::TextLineSpace: return visit(text.lineSpace);
        case SheetField::TextDelay: return visit(text.delay);
        case SheetField::TextFont: return visit(text.font);
        case SheetField::TitleDisplayFlag: return visit(title.displayFlag);
        case SheetField::TitleAutoCenter: return visit(title.autoCenterFlag);
        case SheetField::TitleText: return visit(title.titleText);
        case SheetField::TitleHeight: return visit(title.titleHeight);
        case SheetField::TitleFontHeight: return visit(title.fontHeight);
        case SheetField::TitleColor: return visit(title.titleColor);
        case SheetField::TitleBgColor: return visit(title.titleBgColor);
        case SheetField::TitleFont: return visit(title.font);
        case SheetField::BackgroundMode: return visit(background.backgroundMode);
        case SheetField::BackgroundColor: return visit(background.backgroundColor);
        case SheetField::BackgroundPicture: return visit(background.picturePath);
    }
    // clang-format on
}

// Calls copy(setting, pageValue) for every row, with the lock that `fields` holds. The
// nineteen rows of their own travel alone; the nine inside a font record travel with the
// whole record, once for each of them (the copies are the same).
template <typename Copy>
void forEachCopyRow(const Settings::Fields& fields, OptionPages& pages, Copy&& copy) {
    for (const ParamRow& row : kParamTable) {
        const ParamField setting = fields[row];
        visitPageField(pages, row.sheet, [&](auto& pageValue) { copy(setting, pageValue); });
    }
}

}  // namespace qel::dialog
