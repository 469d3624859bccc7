// DrswTextData: the page that the layout laid out becomes pixels in the page layer. The drawing
// itself belongs to the platform (GDI in the product); a failure is logged here.
#include "engine/Playback.h"
#include "platform/FailureReport.h"

namespace qel {

PageToRender Playback::pageToRender() {
    PageToRender page;
    page.title.shown = settings_.dispTitleFlag() != 0;
    page.title.text = settings_.copyTitleStr();
    page.title.font = settings_.copyTitleFont();
    page.title.fontSize = settings_.titleFontSize();
    page.title.color = settings_.titleColor();
    page.title.backColor = settings_.titleBgColor();
    page.title.autoCenter = settings_.titleAutoCenter() != 0;
    page.title.height = settings_.titleHeight();
    page.lines = cursor.lineTable;
    page.lineCount = cursor.lineCount;
    page.displayWidth = layers_.width();
    page.displayHeight = layers_.height();
    page.pageTopOffset = cursor.pageTopOffset;
    page.cutLines = cursor.linesCut;
    page.unicode = cursor.encoding != TextEncoding::CodePage;
    page.pageLayer = layers_.page();
    page.surface = &layers_.surface();
    return page;
}

bool Playback::DrswTextData() {
    layers_.columns().forget();
    try {
        services_.renderPage(pageToRender());
        return true;
    } catch (...) {
        reportFailure("DrswTextData\r\n");
        return false;
    }
}

}  // namespace qel
