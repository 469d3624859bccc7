// qel_soak: one instance plays for a given number of minutes with MoveUp over a background
// picture while a second thread saves the text file again every few seconds, alternately
// by renaming a fresh copy over it and by truncating and rewriting it in place. Every
// sample interval the process's handle count, GDI high-water mark, busy heap bytes and
// private bytes are taken and the pages shown are counted; the run ends with a table.
//
//   qel_soak.exe MINUTES [TABLE_FILE]
//
// Exit status 0 when no figure grew by more than 1 % after the warm-up, no page went
// missing and the plug-in's log stayed empty; 1 otherwise, with one line per reason.
#include <windows.h>
#include <psapi.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include "engine/TextFileCheck.h"
#include "plugin/Log.h"
#include "tests/win32/DibSurface.h"
#include "tests/win32/GdiHighWater.h"
#include "tests/win32/HostHarness.h"

namespace {

using qeltest::Plugin;

constexpr int kWidth = 320;
constexpr int kHeight = 80;  // two lines of 40 pixels: every page holds two lines
constexpr int kPages = 36;
constexpr int kRewriteMs = 3000;
constexpr int kPollMs = 40;
constexpr int kDominantPixels = 150;  // text pixels that make a page's colour the one shown

// Page k is drawn in kPalette[k % 6]; none of these colours occurs in the picture.
constexpr uint32_t kPalette[] = {0xFF0000, 0x00FF00, 0x0000FF, 0xFFFF00, 0xFFFFFF, 0x00FFFF};
constexpr int kColours = sizeof kPalette / sizeof kPalette[0];

std::string pageText() {
    std::string text;
    for (int k = 0; k < kPages; ++k) {
        const uint32_t c = kPalette[k % kColours];
        char line[64];
        std::snprintf(line, sizeof line, "_c%03u%03u%03u\r\n", (c >> 16) & 0xFF, (c >> 8) & 0xFF,
                      c & 0xFF);
        text += line;
        // The same glyphs on every page: fonts and glyph caches settle in the first page.
        text += "HELLO SOAK\r\nWORLD TEXT\r\n";
    }
    return text;
}

// A 24-bit picture of the display's size whose channels stay between 16 and 111.
std::string backgroundPicture() {
    const int stride = (kWidth * 3 + 3) / 4 * 4;
    const uint32_t imageSize = static_cast<uint32_t>(stride * kHeight);
    std::string file(54 + imageSize, '\0');
    auto put32 = [&](size_t at, uint32_t v) {
        for (int i = 0; i < 4; ++i) file[at + i] = static_cast<char>((v >> (8 * i)) & 0xFF);
    };
    file[0] = 'B';
    file[1] = 'M';
    put32(2, static_cast<uint32_t>(file.size()));
    put32(10, 54);
    put32(14, 40);
    put32(18, kWidth);
    put32(22, kHeight);
    file[26] = 1;
    file[28] = 24;
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x) {
            const size_t at = 54 + static_cast<size_t>(y) * stride + static_cast<size_t>(x) * 3;
            file[at] = static_cast<char>(16 + (x * 95) / kWidth);
            file[at + 1] = static_cast<char>(16 + (y * 95) / kHeight);
            file[at + 2] = static_cast<char>(16 + ((x + y) * 95) / (kWidth + kHeight));
        }
    return file;
}

bool writeWhole(const std::string& path, const std::string& bytes) {
    HANDLE h = CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                           FILE_ATTRIBUTE_NORMAL, nullptr);
    if (h == INVALID_HANDLE_VALUE) return false;
    DWORD written = 0;
    const bool ok = WriteFile(h, bytes.data(), static_cast<DWORD>(bytes.size()), &written,
                              nullptr) &&
                    written == bytes.size();
    CloseHandle(h);
    return ok;
}

// The text saved again in the three ways programs save: a fresh copy renamed over it, and
// truncated to 0 bytes then rewritten, once with others allowed to read meanwhile and once
// holding the file to itself.
class TextRewriter {
public:
    TextRewriter(std::string path, std::string text)
        : path_(std::move(path)), temp_(path_ + ".new"), text_(std::move(text)) {
        InitializeCriticalSection(&lock_);
    }
    ~TextRewriter() {
        stop();
        DeleteCriticalSection(&lock_);
    }
    void start() { thread_ = std::thread([this] { loop(); }); }
    void stop() {
        stopping_ = true;
        if (thread_.joinable()) thread_.join();
    }
    // Held while the samples are taken, so that no rewrite is half done then.
    void hold() { EnterCriticalSection(&lock_); }
    void release() { LeaveCriticalSection(&lock_); }
    int rewrites() const { return rewrites_; }
    int failures() const { return failures_; }

private:
    void loop() {
        int way = 0;
        while (!stopping_) {
            for (int waited = 0; waited < kRewriteMs && !stopping_; waited += 50) Sleep(50);
            if (stopping_) break;
            hold();
            const bool ok = way == 0 ? renameOver() : truncateAndWrite(way == 1);
            release();
            ++(ok ? rewrites_ : failures_);
            way = (way + 1) % 3;
        }
    }

    bool renameOver() {
        if (!writeWhole(temp_, text_)) return false;
        // A reader that has the text open refuses the replacement for a moment.
        for (int attempt = 0; attempt < 100; ++attempt) {
            if (MoveFileExA(temp_.c_str(), path_.c_str(), MOVEFILE_REPLACE_EXISTING)) return true;
            Sleep(10);
        }
        DeleteFileA(temp_.c_str());
        return false;
    }

    bool truncateAndWrite(bool sharing) {
        const DWORD share = sharing ? (FILE_SHARE_READ | FILE_SHARE_WRITE) : 0;
        HANDLE h = INVALID_HANDLE_VALUE;
        for (int attempt = 0; attempt < 100 && h == INVALID_HANDLE_VALUE; ++attempt) {
            h = CreateFileA(path_.c_str(), GENERIC_WRITE, share, nullptr, TRUNCATE_EXISTING,
                            FILE_ATTRIBUTE_NORMAL, nullptr);
            if (h == INVALID_HANDLE_VALUE) Sleep(10);
        }
        if (h == INVALID_HANDLE_VALUE) return false;
        Sleep(5);  // the moment in which the file is empty
        DWORD written = 0;
        const bool ok = WriteFile(h, text_.data(), static_cast<DWORD>(text_.size()), &written,
                                  nullptr) &&
                        written == text_.size();
        CloseHandle(h);
        return ok;
    }

    std::string path_, temp_, text_;
    CRITICAL_SECTION lock_;
    std::thread thread_;
    std::atomic<bool> stopping_{false};
    std::atomic<int> rewrites_{0}, failures_{0};
};

// Bytes in busy blocks of all heaps of the process; 0 where the heaps cannot be walked.
unsigned long long busyHeapBytes() {
    HANDLE heaps[64];
    const DWORD n = GetProcessHeaps(64, heaps);
    if (n == 0 || n > 64) return 0;
    unsigned long long busy = 0;
    for (DWORD i = 0; i < n; ++i) {
        if (!HeapLock(heaps[i])) continue;
        PROCESS_HEAP_ENTRY e{};
        while (HeapWalk(heaps[i], &e))
            if (e.wFlags & PROCESS_HEAP_ENTRY_BUSY) busy += e.cbData;
        HeapUnlock(heaps[i]);
    }
    return busy;
}

// Open handles of the process. Where the system does not count them (Wine), every handle
// value up to 64 K is asked for its flags, which only an open handle has.
unsigned long handleCount() {
    DWORD n = 0;
    if (GetProcessHandleCount(GetCurrentProcess(), &n) && n > 0) return n;
    unsigned long open = 0;
    for (uintptr_t value = 4; value < 0x10000; value += 4) {
        DWORD flags = 0;
        if (GetHandleInformation(reinterpret_cast<HANDLE>(value), &flags)) ++open;
    }
    return open;
}

// Committed private memory of the process: the system's figure, or where it reports none
// (Wine), the sum of the committed private regions of the address space.
unsigned long long privateBytes() {
    PROCESS_MEMORY_COUNTERS_EX counters{};
    counters.cb = sizeof counters;
    if (GetProcessMemoryInfo(GetCurrentProcess(),
                             reinterpret_cast<PROCESS_MEMORY_COUNTERS*>(&counters),
                             sizeof counters) &&
        counters.PrivateUsage > 0)
        return counters.PrivateUsage;
    unsigned long long total = 0;
    MEMORY_BASIC_INFORMATION region;
    const char* at = nullptr;
    while (VirtualQuery(at, &region, sizeof region) == sizeof region) {
        if (region.State == MEM_COMMIT && region.Type == MEM_PRIVATE) total += region.RegionSize;
        const char* next = static_cast<const char*>(region.BaseAddress) + region.RegionSize;
        if (next <= at) break;
        at = next;
    }
    return total;
}

struct Sample {
    int second = 0;
    unsigned long handles = 0;
    unsigned gdi = 0;
    unsigned long long heap = 0;
    unsigned long long privateUse = 0;
    int pages = 0;  // pages shown since the previous sample
};

// Follows the pages shown: the colour of the text that covers most of the window says which
// page of the cycle is up, and each playback must show all kPages in order.
class PageCounter {
public:
    explicit PageCounter(HWND window) : window_(window), surface_(kWidth, kHeight) {}

    void poll() {
        {
            qel::ScopedWindowDC dc(window_);
            if (!dc) return;
            surface_.copyFrom(dc.get(), 0, 0);
        }
        int counts[kColours] = {};
        const uint32_t* bits = surface_.bits();
        for (int i = 0; i < kWidth * kHeight; ++i) {
            const uint32_t p = bits[i] & 0x00FFFFFFu;
            for (int c = 0; c < kColours; ++c)
                if (p == kPalette[c]) ++counts[c];
        }
        const int best = static_cast<int>(std::max_element(counts, counts + kColours) - counts);
        if (counts[best] < kDominantPixels || best == shownColour_) return;
        shownColour_ = best;
        const int expected = page_ + 1;
        if (best == expected % kColours) {
            page_ = expected;
        } else {
            // Pages were skipped: move on to the next page of that colour.
            int next = expected;
            while (next % kColours != best) ++next;
            missing_ += next - expected;
            page_ = next;
            std::printf("pages %d to %d were not seen\n", expected, next - 1);
        }
        ++shown_;
    }

    // The playback ended: it must have reached its last page. The next one starts again.
    void playbackEnded() {
        if (page_ < kPages - 1) {
            std::printf("a playback ended after page %d of %d\n", page_, kPages - 1);
            missing_ += kPages - 1 - page_;
        }
        page_ = -1;
        shownColour_ = -1;
        ++playbacks_;
    }

    int takeShown() {
        const int n = shown_;
        shown_ = 0;
        return n;
    }
    int missing() const { return missing_; }
    int playbacks() const { return playbacks_; }

private:
    HWND window_;
    qeltest::DibSurface surface_;
    int page_ = -1;
    int shownColour_ = -1;
    int shown_ = 0;
    int missing_ = 0;
    int playbacks_ = 0;
};

std::string withCommas(unsigned long long v) {
    std::string digits = std::to_string(v), out;
    for (size_t i = 0; i < digits.size(); ++i) {
        if (i > 0 && (digits.size() - i) % 3 == 0) out += ',';
        out += digits[i];
    }
    return out;
}

std::string table(const std::vector<Sample>& samples) {
    std::string out =
        "| minute | handles | GDI high-water slot | heap busy bytes | private bytes | pages shown |\n"
        "| ---: | ---: | ---: | ---: | ---: | ---: |\n";
    for (const Sample& s : samples) {
        char row[256];
        std::snprintf(row, sizeof row, "| %.2f | %lu | %u | %s | %s | %d |\n", s.second / 60.0,
                      s.handles, s.gdi, withCommas(s.heap).c_str(),
                      withCommas(s.privateUse).c_str(), s.pages);
        out += row;
    }
    return out;
}

// Figures of samples after the reference one may exceed it by at most 1 %.
int growthFailures(const std::vector<Sample>& samples, size_t reference) {
    int failures = 0;
    auto check = [&](const char* name, auto get) {
        const double base = static_cast<double>(get(samples[reference]));
        for (size_t i = reference + 1; i < samples.size(); ++i) {
            const double v = static_cast<double>(get(samples[i]));
            if (v > base * 1.01) {
                std::printf("%s grew from %.0f to %.0f by minute %.2f\n", name, base, v,
                            samples[i].second / 60.0);
                ++failures;
                return;
            }
        }
    };
    check("handle count", [](const Sample& s) { return s.handles; });
    check("GDI high-water slot", [](const Sample& s) { return s.gdi; });
    check("heap busy bytes", [](const Sample& s) { return s.heap; });
    check("private bytes", [](const Sample& s) { return s.privateUse; });
    return failures;
}

std::string scratchFolder() {
    char temp[MAX_PATH];
    GetTempPathA(sizeof temp, temp);
    char name[MAX_PATH + 64];
    std::snprintf(name, sizeof name, "%sqel-soak-%lu", temp, GetCurrentProcessId());
    CreateDirectoryA(name, nullptr);
    return name;
}

}  // namespace

int main(int argc, char** argv) {
    const double minutes = argc > 1 ? std::atof(argv[1]) : 60.0;
    const char* tableFile = argc > 2 ? argv[2] : nullptr;
    if (minutes <= 0) {
        std::fprintf(stderr, "qel_soak: MINUTES must be a positive number\n");
        return 2;
    }
    setvbuf(stdout, nullptr, _IONBF, 0);
    // Short runs sample every 15 s and compare with their first sample; an hour samples every
    // minute and compares with minute 5.
    const int totalSeconds = static_cast<int>(minutes * 60);
    const int sampleSeconds = minutes >= 10 ? 60 : 15;
    const size_t reference = minutes >= 10 ? 4 : 0;

    const std::string folder = scratchFolder();
    SetCurrentDirectoryA(folder.c_str());  // the log lands here
    const std::string textPath = folder + "\\soak.txt";
    const std::string picturePath = folder + "\\soak.bmp";
    const std::string logPath = folder + "\\" + qel::kLogFileName;
    DeleteFileA(logPath.c_str());
    const std::string text = pageText();
    const uint16_t crc = qel::BlockCheck(reinterpret_cast<const uint8_t*>(text.data()),
                                         static_cast<int16_t>(std::min<size_t>(text.size(), 1000)),
                                         1);
    const std::string companion = {'S', 'O', 'A', 'K', static_cast<char>(crc >> 8),
                                   static_cast<char>(crc & 0xFF)};
    if (!writeWhole(textPath, text) || !writeWhole(textPath + ".Tim", companion) ||
        !writeWhole(picturePath, backgroundPicture())) {
        std::fprintf(stderr, "qel_soak: cannot write the files in %s\n", folder.c_str());
        return 2;
    }

    Plugin plugin;
    if (!plugin.loaded()) {
        std::fprintf(stderr, "qel_soak: QelText.dll cannot be loaded; run it from the bin folder\n");
        return 2;
    }
    qeltest::TestWindow window(kWidth, kHeight, 0x00FF00FF);
    QelInstance* p = plugin.create();
    plugin.setParams(p, kWidth, kHeight, 0, 0, 10, 0, 0, 0, 1000);
    plugin.setParent(p, window.hwnd());
    plugin.setParamValue(p, QEL_PARAM_TEXT_FILE_NAME, textPath.c_str());
    plugin.setParamValue(p, QEL_PARAM_TRANSITION_IN, "1");  // MoveUp
    plugin.setParamValue(p, QEL_PARAM_TEXT_FONT_SIZE, "40");
    plugin.setParamValue(p, QEL_PARAM_BG_MODE, "1");
    plugin.setParamValue(p, QEL_PARAM_BG_FILE_NAME, picturePath.c_str());
    plugin.setParamValue(p, QEL_PARAM_DELAY, "1");
    if (plugin.run(p) != 1) {
        std::fprintf(stderr, "qel_soak: QEL_Run failed\n");
        return 2;
    }

    TextRewriter rewriter(textPath, text);
    rewriter.start();
    PageCounter pages(window.hwnd());
    std::vector<Sample> samples;
    samples.reserve(static_cast<size_t>(totalSeconds / sampleSeconds) + 2);
    const DWORD start = GetTickCount();
    int nextSample = sampleSeconds;
    for (;;) {
        qeltest::pumpFor(kPollMs);
        pages.poll();
        if (plugin.getState(p) == QEL_STATE_STOPPED) {
            pages.playbackEnded();
            if (plugin.run(p) != 1) {
                std::printf("QEL_Run failed after playback %d\n", pages.playbacks());
                break;
            }
        }
        const int elapsed = static_cast<int>((GetTickCount() - start) / 1000);
        if (elapsed < nextSample) continue;
        // Figures are taken with the worker idle and no rewrite under way, so that no
        // object of a tick in progress is counted.
        const bool wasRunning = plugin.getState(p) == QEL_STATE_RUNNING;
        if (wasRunning) plugin.pause(p);
        qeltest::pumpFor(150);
        rewriter.hold();
        Sample s;
        s.second = nextSample;
        s.handles = handleCount();
        s.gdi = qel::testing::gdiHighWater();
        s.heap = busyHeapBytes();
        s.privateUse = privateBytes();
        rewriter.release();
        if (wasRunning && plugin.getState(p) == QEL_STATE_PAUSED) plugin.run(p);
        s.pages = pages.takeShown();
        samples.push_back(s);
        std::printf("minute %.2f: handles %lu, GDI slot %u, heap %llu, private %llu, pages %d\n",
                    s.second / 60.0, s.handles, s.gdi, s.heap, s.privateUse, s.pages);
        if (nextSample >= totalSeconds) break;
        nextSample += sampleSeconds;
    }
    rewriter.stop();
    plugin.stop(p);
    plugin.destroy(p);

    int failures = 0;
    const std::string report = table(samples);
    std::printf("\n%s\n", report.c_str());
    std::printf("%d playbacks ended and restarted; %d rewrites of the text, %d failed\n",
                pages.playbacks(), rewriter.rewrites(), rewriter.failures());
    if (samples.size() > reference + 1) {
        failures += growthFailures(samples, reference);
    } else {
        std::printf("too few samples to compare\n");
        ++failures;
    }
    if (pages.missing() > 0) {
        std::printf("%d pages were missing\n", pages.missing());
        ++failures;
    }
    for (const Sample& s : samples)
        if (s.pages == 0) {
            std::printf("no page was shown in the interval ending at minute %.2f\n",
                        s.second / 60.0);
            ++failures;
        }
    HANDLE log = CreateFileA(logPath.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE,
                             nullptr, OPEN_EXISTING, 0, nullptr);
    if (log != INVALID_HANDLE_VALUE) {
        char line[256] = {};
        DWORD got = 0;
        ReadFile(log, line, sizeof line - 1, &got, nullptr);
        CloseHandle(log);
        if (got > 0) {
            std::printf("the log has lines, the first: %s\n", line);
            ++failures;
        }
    }
    if (rewriter.failures() > 0) {
        std::printf("the text could not be saved %d times\n", rewriter.failures());
        ++failures;
    }
    if (tableFile) {
        FILE* f = std::fopen(tableFile, "wb");
        if (f) {
            std::fputs(report.c_str(), f);
            std::fclose(f);
        }
    }
    DeleteFileA(textPath.c_str());
    DeleteFileA((textPath + ".Tim").c_str());
    DeleteFileA((textPath + ".new").c_str());
    DeleteFileA(picturePath.c_str());
    DeleteFileA(logPath.c_str());
    RemoveDirectoryA(folder.c_str());
    std::printf(failures == 0 ? "soak passed\n" : "soak FAILED\n");
    return failures == 0 ? 0 : 1;
}
