#include "render/PageText.h"

#include <chrono>
#include <thread>

#include "platform/File.h"

namespace qel {

namespace {

// One attempt; fileLength tells the caller what the file held at that moment.
PageTextRead readOnce(const std::string& path, uint32_t position, std::string& text,
                      uint64_t& fileLength) {
    text.clear();
    fileLength = 0;
    File file;
    if (!file.openReadWaiting(path.c_str(), File::Share::All)) return PageTextRead::NotOpened;
    fileLength = file.length();
    if (position >= fileLength) return PageTextRead::Exhausted;
    file.seek(position);
    text.resize(static_cast<size_t>(pageTextLength(fileLength - position)));
    const size_t got = text.empty() ? 0 : file.read(&text[0], text.size());
    if (got != text.size()) {
        text.clear();
        return PageTextRead::ShortRead;
    }
    return PageTextRead::Read;
}

// A program that saves by truncating the file and writing it again leaves it empty, or
// shorter than it was a moment ago, for the time of its write.
bool mayBeMidSave(PageTextRead result, uint64_t fileLength) {
    return result == PageTextRead::ShortRead ||
           (result == PageTextRead::Exhausted && fileLength == 0);
}

}  // namespace

PageTextRead readPageText(const std::string& path, uint32_t position, std::string& text) {
    using Clock = std::chrono::steady_clock;
    const Clock::time_point start = Clock::now();
    for (;;) {
        uint64_t fileLength = 0;
        const PageTextRead result = readOnce(path, position, text, fileLength);
        if (!mayBeMidSave(result, fileLength) ||
            Clock::now() - start >= std::chrono::milliseconds(kSharingWaitMilliseconds))
            return result;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
}

}  // namespace qel
