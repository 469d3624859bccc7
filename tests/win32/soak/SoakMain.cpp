// qel_soak: instances of the plug-in play for a long time while a second thread saves their
// texts again every few seconds, alternately by renaming a fresh copy over them and by
// truncating and rewriting them in place; each playback reads its text in the next of three
// encodings (the code page, UTF-8, UTF-16). Every sample interval the process's handle count,
// GDI high-water mark, busy heap bytes and private bytes are taken; every frame the plug-in
// presents is seen (PresentWitness), so each page shown is counted and a page that never
// showed is found. The run ends with a table and the trend of each figure.
//
//   qel_soak.exe MINUTES [TABLE_FILE]     one 320 x 80 instance, MoveUp, Delay 1
//   qel_soak.exe --pages N [TABLE_FILE]   small instances and one 1920 x 1080 instance at
//                                         Delay 0 until N pages have been shown in all
//
// Exit status 0 when no figure grows over the run's second half (Theil-Sen slope within its
// limit), no page went missing and the plug-in's log stayed empty; 1 otherwise, with one
// line per reason.
#include <windows.h>

#include <algorithm>
#include <cmath>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/TextFileCheck.h"
#include "plugin/Log.h"
#include "tests/shared/PageSequence.h"
#include "tests/shared/Trend.h"
#include "tests/win32/GdiHighWater.h"
#include "tests/win32/HostHarness.h"
#include "tests/win32/PresentWitness.h"
#include "tests/win32/soak/ProcessFigures.h"

namespace {

using qeltest::Plugin;

constexpr int kPagesPerText = 36;
constexpr int kRewriteMs = 3000;
constexpr int kLineHeight = 40;  // the text's font size: one line of text a row of 40 pixels

// Page k is drawn in kPalette[k % 6]; none of these colours occurs in the picture.
constexpr uint32_t kPalette[] = {0xFF0000, 0x00FF00, 0x0000FF, 0xFFFF00, 0xFFFFFF, 0x00FFFF};
constexpr int kColours = sizeof kPalette / sizeof kPalette[0];

// How one instance plays.
struct PlayerSetup {
    int width;
    int height;
    int effect;  // Transition In
    int delay;   // seconds
};

// kPagesPerText pages of height / kLineHeight lines, the same glyphs on every page (fonts and
// glyph caches settle in the first page), page k in the colour kPalette[k % 6].
std::string pageText(int height) {
    const int lines = std::max(1, height / kLineHeight);
    std::string text;
    for (int k = 0; k < kPagesPerText; ++k) {
        const uint32_t c = kPalette[k % kColours];
        char line[64];
        std::snprintf(line, sizeof line, "_c%03u%03u%03u\r\n", (c >> 16) & 0xFF, (c >> 8) & 0xFF,
                      c & 0xFF);
        text += line;
        for (int i = 0; i < lines; ++i) text += i % 2 ? "WORLD TEXT\r\n" : "HELLO SOAK\r\n";
    }
    return text;
}

// The encodings a text is saved in, in turn from one playback to the next: the system's code
// page, UTF-8 and UTF-16 with their marks. The page text is ASCII, so every form shows the
// same pages.
enum class TextForm { Ansi, Utf8, Utf16 };
constexpr TextForm kForms[] = {TextForm::Ansi, TextForm::Utf8, TextForm::Utf16};

std::string inForm(const std::string& ascii, TextForm form) {
    switch (form) {
        case TextForm::Ansi: return ascii;
        case TextForm::Utf8: return "\xEF\xBB\xBF" + ascii;
        case TextForm::Utf16: {
            std::string out = "\xFF\xFE";
            for (char c : ascii) {
                out += c;
                out += '\0';
            }
            return out;
        }
    }
    return ascii;
}

// A 24-bit picture of width x height whose channels stay between 16 and 111.
std::string backgroundPicture(int width, int height) {
    const int stride = (width * 3 + 3) / 4 * 4;
    const uint32_t imageSize = static_cast<uint32_t>(stride * height);
    std::string file(54 + imageSize, '\0');
    auto put32 = [&](size_t at, uint32_t v) {
        for (int i = 0; i < 4; ++i) file[at + i] = static_cast<char>((v >> (8 * i)) & 0xFF);
    };
    file[0] = 'B';
    file[1] = 'M';
    put32(2, static_cast<uint32_t>(file.size()));
    put32(10, 54);
    put32(14, 40);
    put32(18, static_cast<uint32_t>(width));
    put32(22, static_cast<uint32_t>(height));
    file[26] = 1;
    file[28] = 24;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const size_t at = 54 + static_cast<size_t>(y) * stride + static_cast<size_t>(x) * 3;
            file[at] = static_cast<char>(16 + (x * 95) / width);
            file[at + 1] = static_cast<char>(16 + (y * 95) / height);
            file[at + 2] = static_cast<char>(16 + ((x + y) * 95) / (width + height));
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
    // The text that later saves write; call with the rewriter held.
    void setText(std::string text) { text_ = std::move(text); }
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

std::string companionOf(const std::string& text) {
    const uint16_t crc = qel::BlockCheck(reinterpret_cast<const uint8_t*>(text.data()),
                                         static_cast<int16_t>(std::min<size_t>(text.size(), 1000)),
                                         1);
    return {'S', 'O', 'A', 'K', static_cast<char>(crc >> 8), static_cast<char>(crc & 0xFF)};
}

// One instance in a window of its own, with its text, picture and rewriter, and the pages
// it was seen to present.
class Player {
public:
    Player(Plugin& plugin, const PlayerSetup& setup, const std::string& folder, int id)
        : plugin_(plugin),
          setup_(setup),
          window_(setup.width, setup.height, 0x00FF00FF),
          textPath_(folder + "\\soak" + std::to_string(id) + ".txt"),
          picturePath_(folder + "\\soak" + std::to_string(id) + ".bmp"),
          text_(pageText(setup.height)),
          rewriter_(textPath_, text_),
          pages_(kPagesPerText, kColours) {}
    ~Player() {
        finish();
        for (const std::string& f : {textPath_, textPath_ + ".Tim", textPath_ + ".new", picturePath_})
            DeleteFileA(f.c_str());
    }

    // Writes the files, creates the instance and starts it; false with a line when it fails.
    bool start() {
        if (!writeWhole(textPath_, text_) || !writeWhole(textPath_ + ".Tim", companionOf(text_)) ||
            !writeWhole(picturePath_, backgroundPicture(setup_.width, setup_.height))) {
            std::printf("cannot write the files of a %dx%d instance\n", setup_.width, setup_.height);
            return false;
        }
        instance_ = plugin_.create();
        plugin_.setParams(instance_, setup_.width, setup_.height, 0, 0, 10, 0, 0, 0, 1000);
        plugin_.setParent(instance_, window_.hwnd());
        plugin_.setParamValue(instance_, QEL_PARAM_TEXT_FILE_NAME, textPath_.c_str());
        plugin_.setParamValue(instance_, QEL_PARAM_TRANSITION_IN,
                              std::to_string(setup_.effect).c_str());
        plugin_.setParamValue(instance_, QEL_PARAM_TEXT_FONT_SIZE,
                              std::to_string(kLineHeight).c_str());
        plugin_.setParamValue(instance_, QEL_PARAM_BG_MODE, "1");
        plugin_.setParamValue(instance_, QEL_PARAM_BG_FILE_NAME, picturePath_.c_str());
        plugin_.setParamValue(instance_, QEL_PARAM_DELAY, std::to_string(setup_.delay).c_str());
        if (plugin_.run(instance_) != 1) {
            std::printf("QEL_Run failed\n");
            return false;
        }
        rewriter_.start();
        return true;
    }

    // Stops the rewriter and the instance: the instance presents nothing more.
    void finish() {
        rewriter_.stop();
        if (instance_) {
            plugin_.stop(instance_);
            plugin_.destroy(instance_);
            instance_ = nullptr;
        }
    }

    // A playback that ended by itself is counted and started again; false when that fails.
    bool restartIfEnded() {
        if (plugin_.getState(instance_) != QEL_STATE_STOPPED) return true;
        {
            std::lock_guard<std::mutex> lock(pagesLock_);
            pages_.playbackEnded();
        }
        // The next playback reads the text in the next encoding, saved with its companion
        // while no other save is under way.
        form_ = (form_ + 1) % (sizeof kForms / sizeof kForms[0]);
        const std::string text = inForm(text_, kForms[form_]);
        rewriter_.hold();
        const bool saved = writeWhole(textPath_, text) && writeWhole(textPath_ + ".Tim", companionOf(text));
        rewriter_.setText(text);
        rewriter_.release();
        if (!saved) std::printf("the text could not be saved in its next encoding\n");
        return saved && plugin_.run(instance_) == 1;
    }

    // Called on the presenting thread for every frame of the process's instances.
    void frame(const qeltest::PresentedFrame& f) {
        if (WindowFromDC(f.dc) != window_.hwnd() || !f.bits || f.width <= 0 || f.height <= 0) return;
        const auto* bits = static_cast<const uint32_t*>(f.bits);
        // About 4,000 pixels of a grid over the frame; a page colour that holds at least one
        // in 170 of them is the page shown.
        const int step = std::max(1, static_cast<int>(std::sqrt(f.width * 1.0 * f.height / 4096)));
        int counts[kColours] = {};
        int probes = 0;
        for (int y = 0; y < f.height; y += step)
            for (int x = 0; x < f.width; x += step, ++probes) {
                const uint32_t p = bits[static_cast<size_t>(y) * f.width + x] & 0x00FFFFFFu;
                for (int c = 0; c < kColours; ++c)
                    if (p == kPalette[c]) ++counts[c];
            }
        const int best = static_cast<int>(std::max_element(counts, counts + kColours) - counts);
        std::lock_guard<std::mutex> lock(pagesLock_);
        pages_.frame(counts[best] * 170 >= probes ? best : -1);
    }

    bool running() const { return plugin_.getState(instance_) == QEL_STATE_RUNNING; }
    void pause() { plugin_.pause(instance_); }
    void resume() {
        if (plugin_.getState(instance_) == QEL_STATE_PAUSED) plugin_.run(instance_);
    }
    TextRewriter& rewriter() { return rewriter_; }
    long long shown() {
        std::lock_guard<std::mutex> lock(pagesLock_);
        return pages_.shown();
    }
    long long missing() {
        std::lock_guard<std::mutex> lock(pagesLock_);
        return pages_.missing();
    }
    long long playbacks() {
        std::lock_guard<std::mutex> lock(pagesLock_);
        return pages_.playbacks();
    }
    const PlayerSetup& setup() const { return setup_; }

private:
    Plugin& plugin_;
    PlayerSetup setup_;
    qeltest::TestWindow window_;
    std::string textPath_, picturePath_, text_;
    TextRewriter rewriter_;
    QelInstance* instance_ = nullptr;
    std::mutex pagesLock_;
    qeltest::PageSequence pages_;
    size_t form_ = 0;  // index in kForms of the text's encoding now
};

struct Sample {
    int second = 0;
    unsigned long handles = 0;
    unsigned gdi = 0;
    unsigned long long heap = 0;
    unsigned long long privateUse = 0;
    long long pages = 0;  // pages shown since the previous sample
};

// A figure of the samples: its column name, how it is read, the growth per hour over the
// run's second half that it may show (a month at most 1 MB for the byte figures; no handle
// and no GDI object at all), and the least growth over that half that counts, as a number
// and as a share of the figure: the noise of what is under way at a sample. Handles come
// and go by a few with the worker threads and the events the system makes for locks the
// first time they are contended (a leak of one a page or a playback would be thousands);
// the private bytes move by the pages the system commits for a full-HD instance's layers.
struct Figure {
    const char* name;
    double (*get)(const Sample&);
    double limitPerHour;
    double leastGrowth;
    double leastShare;
};
const Figure kFigures[] = {
    {"handles", [](const Sample& s) { return static_cast<double>(s.handles); }, 0, 16, 0},
    {"GDI high-water slot", [](const Sample& s) { return static_cast<double>(s.gdi); }, 0, 1, 0},
    {"heap busy bytes", [](const Sample& s) { return static_cast<double>(s.heap); },
     1048576.0 / (30 * 24), 4096, 0},
    {"private bytes", [](const Sample& s) { return static_cast<double>(s.privateUse); },
     1048576.0 / (30 * 24), 4096, 0.02},
};

double slopeOf(const std::vector<Sample>& samples, const Figure& figure) {
    std::vector<qeltest::TrendPoint> points;
    for (const Sample& s : samples) points.push_back({static_cast<double>(s.second), figure.get(s)});
    return qeltest::slopePerHour(qeltest::secondHalf(points));
}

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
        std::snprintf(row, sizeof row, "| %.2f | %lu | %u | %s | %s | %lld |\n", s.second / 60.0,
                      s.handles, s.gdi, withCommas(s.heap).c_str(),
                      withCommas(s.privateUse).c_str(), s.pages);
        out += row;
    }
    char row[256];
    std::snprintf(row, sizeof row, "| slope per hour, second half | %.1f | %.1f | %.0f | %.0f | |\n",
                  slopeOf(samples, kFigures[0]), slopeOf(samples, kFigures[1]),
                  slopeOf(samples, kFigures[2]), slopeOf(samples, kFigures[3]));
    out += row;
    return out;
}

int growthFailures(const std::vector<Sample>& samples) {
    int failures = 0;
    const double halfHours = samples.back().second / 2 / 3600.0;
    for (const Figure& figure : kFigures) {
        const double slope = slopeOf(samples, figure);
        const double least =
            std::max(figure.leastGrowth, figure.leastShare * figure.get(samples.back()));
        if (slope > figure.limitPerHour && slope * halfHours >= least) {
            std::printf("%s grew by %.1f per hour over the run's second half (at most %.1f)\n",
                        figure.name, slope, figure.limitPerHour);
            ++failures;
        }
    }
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

// What the command line asks for: a number of minutes or a number of pages.
struct RunLength {
    double minutes = 0;
    long long pages = 0;
    const char* tableFile = nullptr;
};

bool parseArguments(int argc, char** argv, RunLength& run) {
    int next = 1;
    if (argc > 2 && std::strcmp(argv[1], "--pages") == 0) {
        run.pages = std::atoll(argv[2]);
        next = 3;
        if (run.pages <= 0) return false;
    } else {
        run.minutes = argc > 1 ? std::atof(argv[1]) : 60.0;
        next = 2;
        if (run.minutes <= 0) return false;
    }
    if (argc > next) run.tableFile = argv[next];
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    RunLength run;
    if (!parseArguments(argc, argv, run)) {
        std::fprintf(stderr,
                     "qel_soak: give MINUTES (a positive number) or --pages N, e.g. qel_soak 60\n");
        return 2;
    }
    setvbuf(stdout, nullptr, _IONBF, 0);
    // A run by minutes plays one instance with MoveUp and a hold; a run by pages plays pages
    // as fast as the plug-in makes them, on three small displays and one of full HD.
    const std::vector<PlayerSetup> setups =
        run.pages > 0 ? std::vector<PlayerSetup>{{320, 40, 0, 0},
                                                 {320, 40, 0, 0},
                                                 {320, 40, 0, 0},
                                                 {1920, 1080, 0, 0}}
                      : std::vector<PlayerSetup>{{320, 80, 1, 1}};
    // Runs of ten minutes or more sample every minute, shorter ones every 15 s; a run by
    // pages, a month in a quarter of an hour, every 15 s, so that its second half has enough
    // samples for a trend.
    const int sampleSeconds = run.pages == 0 && run.minutes >= 10 ? 60 : 15;

    const std::string folder = scratchFolder();
    SetCurrentDirectoryA(folder.c_str());  // the log lands here
    const std::string logPath = folder + "\\" + qel::kLogFileName;
    DeleteFileA(logPath.c_str());

    Plugin plugin;
    if (!plugin.loaded()) {
        std::fprintf(stderr, "qel_soak: QelText.dll cannot be loaded; run it from the bin folder\n");
        return 2;
    }
    std::vector<std::unique_ptr<Player>> players;
    for (size_t i = 0; i < setups.size(); ++i)
        players.push_back(std::make_unique<Player>(plugin, setups[i], folder, static_cast<int>(i)));
    qeltest::PresentWitness witness(plugin.module(), [&players](const qeltest::PresentedFrame& f) {
        for (auto& p : players) p->frame(f);
    });
    if (!witness.installed()) {
        std::fprintf(stderr, "qel_soak: the frames QelText.dll presents cannot be followed\n");
        return 2;
    }
    for (auto& p : players)
        if (!p->start()) return 2;

    auto totalShown = [&players] {
        long long n = 0;
        for (auto& p : players) n += p->shown();
        return n;
    };
    std::vector<Sample> samples;
    const DWORD start = GetTickCount();
    int nextSample = sampleSeconds;
    long long shownBefore = 0;
    bool failedRestart = false;
    for (;;) {
        qeltest::pumpFor(20);
        for (auto& p : players)
            if (!p->restartIfEnded()) {
                std::printf("QEL_Run failed after playback %lld\n", p->playbacks());
                failedRestart = true;
            }
        if (failedRestart) break;
        const int elapsed = static_cast<int>((GetTickCount() - start) / 1000);
        const bool done = run.pages > 0 ? totalShown() >= run.pages
                                        : elapsed >= static_cast<int>(run.minutes * 60);
        if (elapsed < nextSample && !done) continue;
        // Figures are taken with the workers idle and no rewrite under way, so that no
        // object of a tick in progress is counted.
        std::vector<bool> wasRunning;
        for (auto& p : players) {
            wasRunning.push_back(p->running());
            if (wasRunning.back()) p->pause();
        }
        qeltest::pumpFor(150);
        for (auto& p : players) p->rewriter().hold();
        Sample s;
        s.second = done ? elapsed : nextSample;
        s.handles = qeltest::handleCount();
        s.gdi = qel::testing::gdiHighWater();
        s.heap = qeltest::busyHeapBytes();
        s.privateUse = qeltest::privateBytes();
        for (auto& p : players) p->rewriter().release();
        for (size_t i = 0; i < players.size(); ++i)
            if (wasRunning[i]) players[i]->resume();
        const long long shownNow = totalShown();
        s.pages = shownNow - shownBefore;
        shownBefore = shownNow;
        samples.push_back(s);
        std::printf("minute %.2f: handles %lu, GDI slot %u, heap %llu, private %llu, pages %lld\n",
                    s.second / 60.0, s.handles, s.gdi, s.heap, s.privateUse, s.pages);
        if (done) break;
        nextSample += sampleSeconds;
    }

    int failures = failedRestart ? 1 : 0;
    long long missing = 0, playbacks = 0, shown = totalShown();
    int rewrites = 0, rewriteFailures = 0;
    for (auto& p : players) p->finish();
    for (auto& p : players) {
        missing += p->missing();
        playbacks += p->playbacks();
        rewrites += p->rewriter().rewrites();
        rewriteFailures += p->rewriter().failures();
    }
    players.clear();

    const std::string report = table(samples);
    std::printf("\n%s\n", report.c_str());
    std::printf("%lld pages shown by %zu instances; %lld playbacks ended and restarted; %d rewrites "
                "of the texts, %d failed\n",
                shown, setups.size(), playbacks, rewrites, rewriteFailures);
    if (samples.size() >= 3) {
        failures += growthFailures(samples);
    } else {
        std::printf("too few samples to judge a trend\n");
        ++failures;
    }
    if (missing > 0) {
        std::printf("%lld pages were missing\n", missing);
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
    if (rewriteFailures > 0) {
        std::printf("the texts could not be saved %d times\n", rewriteFailures);
        ++failures;
    }
    if (run.tableFile) {
        FILE* f = std::fopen(run.tableFile, "wb");
        if (f) {
            std::fputs(report.c_str(), f);
            std::fclose(f);
        }
    }
    DeleteFileA(logPath.c_str());
    RemoveDirectoryA(folder.c_str());
    std::printf(failures == 0 ? "soak passed\n" : "soak FAILED\n");
    return failures == 0 ? 0 : 1;
}
