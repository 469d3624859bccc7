// DrswTextData: the page that the layout laid out becomes pixels in pageLayer. The drawing
// itself belongs to the platform (GDI in the product); a failure is logged here.
#include "engine/TextPlugin.h"
#include "platform/FailureReport.h"

namespace qel {

PageToRender TextPlugin::pageToRender() {
    PageToRender page;
    page.title.shown = DispTitleFlag.load() != 0;
    page.title.text = copyTitleStr();
    page.title.font = copyTitleFont();
    page.title.fontSize = TitleFontSize.load();
    page.title.color = static_cast<ColorValue>(TitleColor.load());
    page.title.backColor = static_cast<ColorValue>(TitleBgColor.load());
    page.title.autoCenter = TitleAutoCenter.load() != 0;
    page.title.height = TitleHeight.load();
    page.lines = cursor.lineTable;
    page.lineCount = cursor.lineCount;
    page.displayWidth = displayWidth;
    page.displayHeight = displayHeight;
    page.pageTopOffset = cursor.pageTopOffset;
    page.cutLines = cursor.linesCut;
    page.pageLayer = pageLayer;
    page.surface = &renderSurface;
    return page;
}

bool TextPlugin::DrswTextData() {
    pageColumns.forget();
    try {
        services.renderPage(pageToRender());
        return true;
    } catch (...) {
        reportFailure("DrswTextData\r\n");
        return false;
    }
}

}  // namespace qel
