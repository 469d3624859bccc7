#include "render/PageText.h"

#include "platform/File.h"

namespace qel {

PageTextRead readPageText(const std::string& path, uint32_t position, std::string& text) {
    text.clear();
    File file;
    if (!file.openRead(path.c_str(), File::Share::All)) return PageTextRead::NotOpened;
    const uint64_t length = file.length();
    if (position >= length) return PageTextRead::Exhausted;
    file.seek(position);
    text.resize(static_cast<size_t>(pageTextLength(length - position)));
    const size_t got = text.empty() ? 0 : file.read(&text[0], text.size());
    if (got != text.size()) {
        text.clear();
        return PageTextRead::ShortRead;
    }
    return PageTextRead::Read;
}

}  // namespace qel
