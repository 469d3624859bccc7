// DrswTextData: the page that the layout laid out becomes pixels in pageLayer. The drawing
// itself belongs to the platform (GDI in the product); a failure is logged here.
#include "plugin/Log.h"
#include "plugin/TextPlugin.h"

namespace qel {

bool TextPlugin::DrswTextData() {
    try {
        services.renderPage(*this);
        return true;
    } catch (...) {
        WriteLog("DrswTextData\r\n");
        return false;
    }
}

}  // namespace qel
