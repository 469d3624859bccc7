// The next page, laid out and drawn while the current one moves or holds, so that the page
// change costs no step. The preparation works on copies of the page state and draws into
// the ahead layer, on a thread of the playback's own (aheadJob_), so that however long the
// drawing takes the worker's steps keep their times; the worker hands it the copies and
// reads what it made only after waiting for its end. At the change the page comes in only
// when it is just what the change would prepare: the same settings and the same bytes at
// the read position. Otherwise (a save of the text, a changed setting) the page is
// prepared at the change, as without it.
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
    if (!aheadThreadless_) return true;
    const int64_t room = microsecondsBetween(now, schedule.nextDue(tickInterval));
    if (room >= static_cast<int64_t>(aheadCost_) || aheadWaits_ >= kAheadPatience) return true;
    ++aheadWaits_;
    return false;
}

bool Playback::beginAhead() {
    aheadJob_.wait();
    Ahead& a = ahead_;
    a.ready = true;
    a.found = false;
    try {
        a.cursor = cursor;
        a.readPosition = readPosition;
        a.readPositionSpent = readPositionSpent;
        a.codePage = codePage;
        a.inputs = pageInputs();
    } catch (...) {
        return false;  // ready and not found: the page is prepared at its change
    }
    return true;
}

void Playback::makeAhead() {
    const uint64_t began = services_.microseconds();
    Ahead& a = ahead_;
    try {
        // No code page: the layout's reset, which makes it, has not run before any page.
        if (a.codePage &&
            layOutNext(a.cursor, a.readPosition, a.readPositionSpent, a.text, a.inputs)) {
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

void Playback::PrepareAhead() {
    if (beginAhead()) makeAhead();
}

void Playback::startAhead() {
    if (aheadThreadless_) {
        PrepareAhead();
        return;
    }
    if (!beginAhead()) return;
    if (!aheadJob_.post([this] { makeAhead(); })) {
        // No thread: this page is prepared at its change, the next ones on this thread.
        aheadThreadless_ = true;
        ahead_.ready = false;
    }
}

void Playback::forgetAhead() {
    aheadJob_.wait();
    ahead_.ready = false;
}

void Playback::endAhead() {
    try {
        aheadJob_.stop();
    } catch (...) {
        // A thread that cannot be joined has ended its job already (wait in stop).
    }
}

bool Playback::takeAhead() {
    aheadJob_.wait();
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
