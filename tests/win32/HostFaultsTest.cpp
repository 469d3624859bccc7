// What hosts and operators really do around a playback: destroy the window under it, stop
// and destroy the instance from inside the window's own messages, save the text while it
// plays, leave the log unwritable, and change settings from another thread while the
// options dialog is open. Nothing may crash, hang, or escape to the host.
#include <gtest/gtest.h>
#include <windows.h>
#include <prsht.h>

#include <atomic>
#include <memory>
#include <string>
#include <thread>

#include "plugin/Log.h"
#include "tests/win32/DialogHarness.h"
#include "tests/win32/HostHarness.h"
#include "tests/win32/Player.h"

namespace qeltest {
namespace {

// GoogleTest builds this fixture anew for each test, so each one starts with its own plug-in
// object and an empty scratch folder. The fatal assertion in SetUp keeps the test body from
// running when the DLL did not load. Players are locals of the test bodies and therefore go before
// the plug-in they were made from.
class HostFaultsTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(plugin.loaded()); }
    Plugin plugin;
    ScratchDir dir;
};

// The unsigned subtraction stays right when the tick count wraps: from 0xFFFFFFF0 to 0x10 gives
// 0x20, 32 ms.
DWORD timed(const std::function<void()>& f) {
    const DWORD start = GetTickCount();
    f();
    return GetTickCount() - start;
}

// Each case pulls the window away at a different stage of the playback, then requires stop and
// destroy to return within 2.5 seconds each and a second Player to draw again with the same loaded
// DLL.
TEST_F(HostFaultsTest, WindowDestroyedUnderAPlayback) {
    const std::string text = dir.writeText("pages.txt", manyPages(400), 1000);
    struct Case {
        const char* name;
        const char* effect;
        const char* delay;
    } cases[] = {
        {"while a page is shown", "0", "5"},
        {"while a transition runs", "1", "0"},  // MoveUp, one row per step
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Window and Player are held by pointer so that the test picks the order of their ends:
        // the HWND first, then the instance, and last the TestWindow object, whose own
        // DestroyWindow then merely fails on the dead handle.
        auto first = std::make_unique<TestWindow>(kPlayerWidth, kPlayerHeight, kPlayerMagenta);
        auto p = std::make_unique<Player>(plugin, text, first->hwnd());
        p->set(QEL_PARAM_TRANSITION_IN, c.effect);
        p->set(QEL_PARAM_DELAY, c.delay);
        ASSERT_EQ(1, p->run());
        // White pixels prove that the playback has begun to draw; without this wait the window
        // could vanish before anything used it.
        ASSERT_TRUE(pumpUntil([&] { return p->count(kPlayerWhite) > 20; }, 5000));
        DestroyWindow(first->hwnd());
        // The playback gets 300 ms to run into the dead window by itself before anyone asks it to
        // stop.
        pumpFor(300);
        EXPECT_LT(timed([&] { plugin.stop(p->instance()); }), 2500u) << "stop hung";
        EXPECT_EQ(QEL_STATE_STOPPED, p->state());
        EXPECT_LT(timed([&] { p->destroy(); }), 2500u) << "destroy hung";
        first.reset();

        Player next(plugin, text);
        ASSERT_EQ(1, next.run());
        EXPECT_TRUE(pumpUntil([&] { return next.count(kPlayerWhite) > 20; }, 5000))
            << "the next run on a new window shows nothing";
    }
}

// A window whose handler stops and destroys its instance on WM_CLOSE or WM_DESTROY.
struct ClosingWindow {
    // The window procedure is a plain callback, so what it needs is kept in statics. The test sets
    // plugin, endsOn and ended first, and instance only once the playback draws; until then the
    // handler passes each message straight on.
    static Plugin* plugin;
    static QelInstance* instance;
    static UINT endsOn;
    static std::atomic<bool> ended;

    static LRESULT CALLBACK proc(HWND w, UINT msg, WPARAM wp, LPARAM lp) {
        // Clearing instance makes this happen once per window. Afterwards the message still
        // reaches DefWindowProcA, which answers WM_CLOSE by destroying the window, so the window's
        // end completes after its instance is gone.
        if (msg == endsOn && instance) {
            plugin->stop(instance);
            plugin->destroy(instance);
            instance = nullptr;
            ended = true;
        }
        return DefWindowProcA(w, msg, wp, lp);
    }

    static HWND create() {
        WNDCLASSA wc{};
        wc.lpfnWndProc = proc;
        wc.hInstance = GetModuleHandleA(nullptr);
        wc.lpszClassName = "QelClosingWindow";
        // On the second call the class already exists and registering it fails; the result is
        // ignored because CreateWindowA finds the earlier registration, which has the same
        // procedure.
        RegisterClassA(&wc);
        HWND w = CreateWindowA(wc.lpszClassName, "closing", WS_POPUP | WS_VISIBLE, 0, 0,
                               kPlayerWidth, kPlayerHeight, nullptr, nullptr, wc.hInstance,
                               nullptr);
        UpdateWindow(w);
        return w;
    }
};
Plugin* ClosingWindow::plugin = nullptr;
QelInstance* ClosingWindow::instance = nullptr;
UINT ClosingWindow::endsOn = 0;
std::atomic<bool> ClosingWindow::ended{false};

TEST_F(HostFaultsTest, StopAndDestroyFromInsideTheWindowsCloseAndDestroyMessages) {
    const std::string text = dir.writeText("pages.txt", manyPages(400), 1000);
    for (UINT message : {WM_CLOSE, WM_DESTROY}) {
        SCOPED_TRACE(message == WM_CLOSE ? "WM_CLOSE" : "WM_DESTROY");
        HWND w = ClosingWindow::create();
        ASSERT_TRUE(w != nullptr);
        ClosingWindow::plugin = &plugin;
        ClosingWindow::endsOn = message;
        ClosingWindow::ended = false;
        // Owned by the window's handler from here on.
        auto* p = new Player(plugin, text, w);
        p->set(QEL_PARAM_TRANSITION_IN, "1");
        ASSERT_EQ(1, p->run());
        ASSERT_TRUE(pumpUntil([&] { return p->count(kPlayerWhite) > 20; }, 5000));
        ClosingWindow::instance = p->instance();
        // WM_CLOSE is posted in both cases. When endsOn is WM_DESTROY, the handler lets WM_CLOSE
        // through, DefWindowProcA destroys the window, and the resulting WM_DESTROY ends the
        // instance. Posting makes the handler run from the message loop in pumpUntil, as it would
        // in a host.
        PostMessageA(w, WM_CLOSE, 0, 0);
        EXPECT_TRUE(pumpUntil([] { return ClosingWindow::ended.load(); }, 5000))
            << "the handler did not come back";
        // pumpUntil looks at its condition only after a dispatch has returned, so by now
        // DefWindowProcA has finished with WM_CLOSE as well and the window must be gone.
        EXPECT_FALSE(IsWindow(w));
        // The instance is gone; the Player must not destroy it again.
        p->forget();
        delete p;
    }
}

// Both ways of saving put back the same bytes, so the companion written by writeText still matches
// and the playback has the same last page to reach.
TEST_F(HostFaultsTest, TextSavedDuringPlayback) {
    const std::string content = manyPages(40);
    struct Case {
        const char* name;
        bool rename;
    } cases[] = {
        {"a new copy renamed over the text", true},
        {"the text truncated, and rewritten 200 ms later", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string text = dir.writeText("saved.txt", content, 1000);
        Player p(plugin, text);
        ASSERT_EQ(1, p.run());
        ASSERT_TRUE(pumpUntil([&] { return p.count(kPlayerWhite) > 50; }, 5000));
        if (c.rename) {
            const std::string fresh = dir.write("saved.txt.new", content);
            bool moved = false;
            // Windows can refuse to replace a file while a reader has it open, so the move is
            // tried up to 100 times, 5 ms apart, about half a second in all.
            for (int i = 0; i < 100 && !moved; ++i) {
                moved = MoveFileExA(fresh.c_str(), text.c_str(), MOVEFILE_REPLACE_EXISTING) != 0;
                if (!moved) Sleep(5);
            }
            EXPECT_TRUE(moved);
        } else {
            // Sharing both read and write lets the playback open the text while this handle is
            // held. TRUNCATE_EXISTING empties the file at once, so for the next 200 ms a reader
            // finds no bytes in it.
            HANDLE h = CreateFileA(text.c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                   nullptr, TRUNCATE_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
            ASSERT_NE(INVALID_HANDLE_VALUE, h);
            pumpFor(200);
            DWORD written = 0;
            WriteFile(h, content.data(), static_cast<DWORD>(content.size()), &written, nullptr);
            CloseHandle(h);
            EXPECT_EQ(content.size(), written);
        }
        EXPECT_TRUE(p.endedOnTheLastPage(10000)) << "the playback ended before its last page";
    }
}

// Returns an empty string for a file that cannot be opened, just as for an empty one. Sharing
// write access allows reading a log that another handle still has open for writing.
std::string readAll(const std::string& path) {
    std::string bytes;
    HANDLE h = CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                           OPEN_EXISTING, 0, nullptr);
    if (h == INVALID_HANDLE_VALUE) return bytes;
    char buffer[4096];
    DWORD got = 0;
    while (ReadFile(h, buffer, sizeof buffer, &got, nullptr) && got > 0) bytes.append(buffer, got);
    CloseHandle(h);
    return bytes;
}

// A text that is no file on a disk, with the companion check off so that the layout itself
// reads it: a device and a pipe whose server stays connected and sends bytes. The playback
// shows what it can and ends; a failure of the read leaves one line with the layout's mark.
TEST_F(HostFaultsTest, TextThatIsADeviceOrAPipeEndsCleanly) {
    char home[MAX_PATH];
    GetCurrentDirectoryA(sizeof home, home);
    const std::string pipe = "\\\\.\\pipe\\qeltest-text-" + std::to_string(GetCurrentProcessId());
    struct Case {
        const char* name;
        std::string path;
        bool pipeServer;
    } cases[] = {{"the null device", "NUL", false}, {"a pipe", pipe, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets a folder of its own and creates its Player with that folder current, so
        // the log read below holds lines of this case alone.
        const std::string folder = dir.path(std::string("odd-") + (c.pipeServer ? "pipe" : "device"));
        CreateDirectoryA(folder.c_str(), nullptr);
        SetCurrentDirectoryA(folder.c_str());
        Player p(plugin, c.path);
        SetCurrentDirectoryA(home);
        plugin.setParams(p.instance(), kPlayerWidth, kPlayerHeight, 0, 0, 1, 0, 0, 0, 1001);
        HANDLE server = INVALID_HANDLE_VALUE;
        std::thread talker;
        std::atomic<bool> done{false};
        if (c.pipeServer) {
            // The pipe exists before run() is called, so the playback finds it at its first
            // attempt to open the text.
            server = CreateNamedPipeA(c.path.c_str(), PIPE_ACCESS_OUTBOUND, PIPE_TYPE_BYTE | PIPE_WAIT,
                                      PIPE_UNLIMITED_INSTANCES, 4096, 0, 0, nullptr);
            ASSERT_NE(INVALID_HANDLE_VALUE, server);
            talker = std::thread([server, &done] {
                // ERROR_PIPE_CONNECTED means that the client arrived between the creation of the
                // pipe and this call, which is as good as a connection made here.
                if (!ConnectNamedPipe(server, nullptr) && GetLastError() != ERROR_PIPE_CONNECTED) return;
                DWORD written = 0;
                WriteFile(server, "Hello\r\nWorld\r\n", 14, &written, nullptr);
                while (!done) Sleep(10);
            });
        }
        ASSERT_EQ(1, p.run());
        EXPECT_TRUE(p.waitStopped(5000)) << "the playback of a text that is no file did not end";
        // Must be set before the join, since the talker's loop ends on nothing else.
        done = true;
        if (c.pipeServer) {
            // A server still waiting for a client is released by one.
            HANDLE client = CreateFileA(c.path.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
            talker.join();
            if (client != INVALID_HANDLE_VALUE) CloseHandle(client);
            DisconnectNamedPipe(server);
            CloseHandle(server);
        }
        p.destroy();
        const std::string log = readAll(folder + "\\" + qel::kLogFileName);
        // Checks the text after each "] ", the end of a log line's time stamp. The 18 characters
        // compared are the bracket and space, the 15 letters of the mark and the carriage return,
        // so a longer message with the same beginning fails too. An empty log passes.
        for (size_t at = 0; (at = log.find("] ", at)) != std::string::npos; at += 2)
            EXPECT_EQ(0u, log.compare(at, 18, "] TExtDataProcess\r")) << log;
        // The scratch folder's destructor deletes only files directly inside it, so subfolders
        // have to be emptied and removed here.
        DeleteFileA((folder + "\\" + qel::kLogFileName).c_str());
        RemoveDirectoryA(folder.c_str());
    }
}

// Each case makes the log unwritable in another way, provokes a failure that would be logged, and
// then plays a good text with the same instance. The writable case is the control that shows the
// failure does produce a log line.
TEST_F(HostFaultsTest, LogThatCannotBeWritten) {
    const std::string text = dir.writeText("logged.txt", manyPages(3), 1000);
    const std::string earlier = "[2001-01-01 00:00:00] run\r\n";
    struct Case {
        const char* name;
        enum { Writable, HeldWithoutSharing, FolderInItsPlace, FolderRemoved } log;
    } cases[] = {
        // The tests may run with the rights to write a read-only file; a file that another
        // program keeps to itself is as unwritable everywhere.
        {"writable", Case::Writable},
        {"held by another program without sharing", Case::HeldWithoutSharing},
        {"a folder in its place", Case::FolderInItsPlace},
        {"folder removed", Case::FolderRemoved},
    };
    char home[MAX_PATH];
    GetCurrentDirectoryA(sizeof home, home);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string folder = dir.path(std::string("log-") + std::to_string(c.log));
        CreateDirectoryA(folder.c_str(), nullptr);
        const std::string log = folder + "\\" + qel::kLogFileName;
        HANDLE holder = INVALID_HANDLE_VALUE;
        if (c.log == Case::HeldWithoutSharing) {
            // The file is written before the holder opens it: with a share mode of 0, each later
            // attempt to open it fails until the holder is closed.
            dir.write(std::string("log-") + std::to_string(c.log) + "\\" + qel::kLogFileName,
                      earlier);
            holder = CreateFileA(log.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
            ASSERT_NE(INVALID_HANDLE_VALUE, holder);
        } else if (c.log == Case::FolderInItsPlace) {
            ASSERT_TRUE(CreateDirectoryA(log.c_str(), nullptr));
        }
        // The log path is taken from the current directory when an instance is created.
        SetCurrentDirectoryA(folder.c_str());
        Player p(plugin, text);
        SetCurrentDirectoryA(home);
        // Removal has to wait until the current directory is home again, because Windows does not
        // remove a folder that is a process's current directory.
        if (c.log == Case::FolderRemoved) {
            ASSERT_TRUE(RemoveDirectoryA(folder.c_str()));
        }

        // A text that is a pipe closed at once fails the check's read in the system: the
        // worker logs its failure and ends.
        const std::string pipe = "\\\\.\\pipe\\qeltest-log-" + std::to_string(GetCurrentProcessId());
        HANDLE server = CreateNamedPipeA(pipe.c_str(), PIPE_ACCESS_OUTBOUND, PIPE_TYPE_BYTE | PIPE_WAIT,
                                         1, 0, 0, 0, nullptr);
        ASSERT_NE(INVALID_HANDLE_VALUE, server);
        std::thread closer([server] {
            ConnectNamedPipe(server, nullptr);
            DisconnectNamedPipe(server);
            CloseHandle(server);
        });
        p.set(QEL_PARAM_TEXT_FILE_NAME, pipe);
        ASSERT_EQ(1, p.run());
        EXPECT_TRUE(p.waitStopped(3000));
        closer.join();
        // The window still shows its fill in every pixel, so the failed run drew nothing.
        EXPECT_EQ(kPlayerWidth * kPlayerHeight, p.count(kPlayerMagenta));
        p.set(QEL_PARAM_TEXT_FILE_NAME, text);

        switch (c.log) {
            case Case::Writable:
                EXPECT_NE(std::string::npos, readAll(log).find("] Disp\r\n"))
                    << "the failure was not logged: the test provokes nothing";
                break;
            case Case::HeldWithoutSharing:
                // The holder must let go first; otherwise readAll could not open the file and
                // would return an empty string instead of the earlier line.
                CloseHandle(holder);
                EXPECT_EQ(earlier, readAll(log));
                break;
            case Case::FolderInItsPlace:
                EXPECT_TRUE(GetFileAttributesA(log.c_str()) & FILE_ATTRIBUTE_DIRECTORY);
                RemoveDirectoryA(log.c_str());
                break;
            case Case::FolderRemoved:
                // The plug-in must not create the missing folder again just to write its log.
                EXPECT_EQ(INVALID_FILE_ATTRIBUTES, GetFileAttributesA(folder.c_str()));
                break;
        }
        // The playback goes on as before once the text can be read.
        ASSERT_EQ(1, p.run());
        EXPECT_TRUE(p.endedOnTheLastPage(8000)) << "no playback after the failure";
        DeleteFileA(log.c_str());
        RemoveDirectoryA(folder.c_str());
    }
}

TEST_F(HostFaultsTest, OptionsDialogOpenWhileThePlaybackRunsAndAThirdThreadSetsSettings) {
    qel::test::OptionsDll dll;
    ASSERT_TRUE(dll.loaded());
    const std::string a = dir.writeText("a.txt", manyPages(2000), 1000);
    const std::string b = dir.writeText("b.txt", manyPages(2000), 1000);
    Player p(plugin, a);
    p.set(QEL_PARAM_DELAY, "0");
    p.set(QEL_PARAM_DISP_TITLE_FLAG, "1");
    ASSERT_EQ(1, p.run());
    ASSERT_TRUE(pumpUntil([&] { return p.count(kPlayerWhite) > 20; }, 5000));

    std::atomic<bool> sheetClosed{false};
    std::atomic<int> changes{0};
    // From n = 1 on, each pass switches the text file and font, and steps the size through 20 to
    // 49, the title through 0 to 99 letters and the transition through 0 to 8. Pass 31, for
    // example, sets b.txt, size 21, 31 letters, Courier New and transition 4.
    std::thread third([&] {
        unsigned n = 0;
        while (!sheetClosed) {
            ++n;
            p.set(QEL_PARAM_TEXT_FILE_NAME, n % 2 ? b : a);
            p.set(QEL_PARAM_TEXT_FONT_SIZE, std::to_string(20 + n % 30));
            p.set(QEL_PARAM_TITLE_STR, std::string(n % 100, 'T'));
            p.set(QEL_PARAM_FONT_NAME, n % 2 ? "Courier New" : "Arial");
            p.set(QEL_PARAM_TRANSITION_IN, std::to_string(n % 9));
            p.set(QEL_PARAM_BG_COLOR, std::to_string(n % 0x1000000));
            ++changes;
            Sleep(1);
        }
        // The last values, which the cancelled sheet must leave alone.
        p.set(QEL_PARAM_TEXT_FONT_SIZE, "33");
        p.set(QEL_PARAM_TITLE_STR, "third thread");
        p.set(QEL_PARAM_TEXT_FILE_NAME, b);
    });
    // The three tabs stay up for 300 ms each while the settings change underneath. Even if
    // Sleep(1) lasts a timer tick of about 16 ms, that leaves time for some fifty passes, far
    // above the 10 required below.
    const uint8_t result = qel::test::runSheet(dll, p.instance(), [&](qel::test::SheetDriver& d) {
        for (int tab = 0; tab < 3; ++tab) {
            d.selectTab(tab);
            Sleep(300);
        }
        d.press(PSBTN_CANCEL);
    });
    // The flag has to be set before the join, as it ends the thread's loop. The join then ensures
    // that the three last values are in place before they are read back.
    sheetClosed = true;
    third.join();
    EXPECT_EQ(1, result);
    EXPECT_GT(changes.load(), 10);
    // The state is read once because the playback may end between two reads; both comparisons and
    // the failure message then speak of the same value.
    const uint8_t state = p.state();
    EXPECT_TRUE(state == QEL_STATE_RUNNING || state == QEL_STATE_STOPPED) << int(state);
    EXPECT_EQ("33", dll.get(p.instance(), QEL_PARAM_TEXT_FONT_SIZE));
    EXPECT_EQ("third thread", dll.get(p.instance(), QEL_PARAM_TITLE_STR));
    EXPECT_EQ(b, dll.get(p.instance(), QEL_PARAM_TEXT_FILE_NAME));
    EXPECT_EQ(0, p.count(kPlayerMagenta)) << "the playback drew nothing";
    EXPECT_LT(timed([&] { plugin.stop(p.instance()); }), 2500u);
    EXPECT_EQ(QEL_STATE_STOPPED, p.state());
}

}  // namespace
}  // namespace qeltest
