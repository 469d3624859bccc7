// The next page, laid out and drawn while the current one moves or holds, so that the page
// change costs no step. The preparation works on copies of the page state and draws into
// the ahead layer; at the change the page comes in only when it is just what the change
// would prepare: the same settings and the same bytes at the read position. Otherwise (a
// save of the text, a changed setting) the page is prepared at the change, as without it.
#include <cstring>
#include <string>

#include "engine/Playback.h"
#include "render/PageText.h"
#include "transitions/Effects.h"

namespace qel {

namespace {

// A preparation that found no room in this many ticks of its page is made all the same:
// one late step in the middle of a page rather than at its end.
constexpr int kAheadPatience = 50;

bool sameTitle(const TitleSettings& a, const TitleSettings& b) {
    return a.shown == b.shown && a.text == b.text &&
           std::memcmp(&a.font, &b.font, sizeof a.font) == 0 && a.fontSize == b.fontSize &&
           a.color == b.color && a.backColor == b.backColor && a.autoCenter == b.autoCenter &&
           a.height == b.height;
}

bool sameLayout(const PageSettings& a, const PageSettings& b) {
    return a.mode == b.mode && a.displayWidth == b.displayWidth &&
           a.displayHeight == b.displayHeight && a.lineSpace == b.lineSpace && a.top == b.top &&
           a.splitLastLine == b.splitLastLine && a.codePage == b.codePage;
}

}  // namespace

bool Playback::sameInputs(const PageInputs& a, const PageInputs& b) {
    return a.fileName == b.fileName && sameLayout(a.layout, b.layout) &&
           sameTitle(a.title, b.title);
}

bool Playback::wantsAhead(uint64_t now) {
    if (ahead_.ready || !layers_.held() || needNewPage) return false;
    if (runState.load() != RunState::Running) return false;
    if (pageState == PageState::Holding) return true;
    if (pageState != PageState::Entering) return false;
    const int64_t room = microsecondsBetween(now, schedule.nextDue(tickInterval));
    if (room >= static_cast<int64_t>(aheadCost_) || aheadWaits_ >= kAheadPatience) return true;
    ++aheadWaits_;
    return false;
}

void Playback::PrepareAhead() {
    const uint64_t began = services_.microseconds();
    Ahead& a = ahead_;
    a.ready = true;
    a.found = false;
    a.cursor = cursor;
    a.readPosition = readPosition;
    a.readPositionSpent = readPositionSpent;
    try {
        if (!codePage) return;  // made by the layout's reset, before any page
        a.inputs = pageInputs();
        if (layOutNext(a.cursor, a.readPosition, a.readPositionSpent, a.text, a.inputs)) {
            PageToRender page = pageToRender(a.cursor, layers_.ahead());
            page.title = a.inputs.title;
            services_.renderPage(page);
            a.found = true;
        }
    } catch (...) {
        // Left to the change, which prepares the page again and reports what fails.
        a.found = false;
    }
    aheadCost_ = static_cast<uint64_t>(microsecondsBetween(began, services_.microseconds()));
    aheadWaits_ = 0;
}

bool Playback::takeAhead() {
    Ahead& a = ahead_;
    const bool ready = a.ready && a.found && layers_.held();
    a.ready = false;
    aheadWaits_ = 0;
    if (!ready) return false;
    if (!sameInputs(a.inputs, pageInputs())) return false;
    std::string now;
    try {
        if (readPageText(a.inputs.fileName, readPosition, now) != PageTextRead::Read) return false;
    } catch (...) {
        return false;
    }
    if (now != a.text) return false;
    std::swap(cursor, a.cursor);
    readPosition = a.readPosition;
    readPositionSpent = a.readPositionSpent;
    layers_.bringAheadIn();
    needNewPage = false;
    return true;
}

}  // namespace qel
