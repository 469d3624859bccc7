// DrswTextData: the page that the layout laid out becomes pixels in the page layer. The drawing
// itself belongs to the platform (GDI in the product); a failure is logged here.
#include "engine/TextPlugin.h"
#include "platform/FailureReport.h"

namespace qel {

PageToRender TextPlugin::pageToRender() {
    PageToRender page;
    page.title.shown = settings.dispTitleFlag() != 0;
    page.title.text = settings.copyTitleStr();
    page.title.font = settings.copyTitleFont();
    page.title.fontSize = settings.titleFontSize();
    page.title.color = settings.titleColor();
    page.title.backColor = settings.titleBgColor();
    page.title.autoCenter = settings.titleAutoCenter() != 0;
    page.title.height = settings.titleHeight();
    page.lines = cursor.lineTable;
    page.lineCount = cursor.lineCount;
    page.displayWidth = layers.width();
    page.displayHeight = layers.height();
    page.pageTopOffset = cursor.pageTopOffset;
    page.cutLines = cursor.linesCut;
    page.pageLayer = layers.page();
    page.surface = &layers.surface();
    return page;
}

bool TextPlugin::DrswTextData() {
    layers.columns().forget();
    try {
        services.renderPage(pageToRender());
        return true;
    } catch (...) {
        reportFailure("DrswTextData\r\n");
        return false;
    }
}

}  // namespace qel
