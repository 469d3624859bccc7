// Follows the pages of one playback by the colour each presented frame shows most: page k is
// drawn in colour k % colours. Every frame the plug-in presents is seen, so a colour that
// comes out of turn means pages that were never shown.
#pragma once

namespace qeltest {

class PageSequence {
public:
    PageSequence(int pagesPerPlayback, int colours)
        : pagesPerPlayback_(pagesPerPlayback), colours_(colours) {}

    // A frame whose dominant page colour is colour (-1: no page colour dominates).
    void frame(int colour) {
        if (colour < 0 || colour == shownColour_) return;
        shownColour_ = colour;
        const int expected = page_ + 1;
        int next = expected;
        while (next % colours_ != colour) ++next;
        missing_ += next - expected;
        page_ = next;
        ++shown_;
    }

    // The playback ended: it must have reached its last page; the next starts at page 0.
    void playbackEnded() {
        if (page_ < pagesPerPlayback_ - 1) missing_ += pagesPerPlayback_ - 1 - page_;
        page_ = -1;
        shownColour_ = -1;
        ++playbacks_;
    }

    long long shown() const { return shown_; }
    long long missing() const { return missing_; }
    long long playbacks() const { return playbacks_; }

private:
    int pagesPerPlayback_;
    int colours_;
    int page_ = -1;
    int shownColour_ = -1;
    long long shown_ = 0;
    long long missing_ = 0;
    long long playbacks_ = 0;
};

}  // namespace qeltest
