// DrswTextData: the page that the layout laid out becomes pixels in the page layer. The drawing
// itself belongs to the platform (GDI in the product); a failure is logged here.
#include "engine/Playback.h"
#include "platform/FailureReport.h"

namespace qel {

TitleSettings Playback::titleNow() const {
    TitleSettings title;
    title.shown = settings_.dispTitleFlag() != 0;
    title.text = settings_.copyTitleStr();
    title.font = settings_.copyTitleFont();
    title.fontSize = settings_.titleFontSize();
    title.color = settings_.titleColor();
    title.backColor = settings_.titleBgColor();
    title.autoCenter = settings_.titleAutoCenter() != 0;
    title.height = settings_.titleHeight();
    return title;
}

PageToRender Playback::pageToRender(const PageCursor& c, Pixel* layer) {
    PageToRender page;
    page.title = titleNow();
    page.lines = c.lineTable;
    page.lineCount = c.lineCount;
    page.displayWidth = layers_.width();
    page.displayHeight = layers_.height();
    page.pageTopOffset = c.pageTopOffset;
    page.cutLines = c.linesCut;
    page.unicode = c.encoding != TextEncoding::CodePage;
    page.pageLayer = layer;
    page.surface = &layers_.surface();
    return page;
}

PageToRender Playback::pageToRender() { return pageToRender(cursor, layers_.page()); }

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
