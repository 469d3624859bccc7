// The owners of GDI handles and global blocks give back what they hold, once, at the end of
// their scope, and the selection guards put the previous object back into their own context.
#include <gtest/gtest.h>
#include <windows.h>

#include <vector>

#include "platform/GdiHandles.h"
#include "tests/win32/GdiCallTracker.h"

namespace qel {
namespace {

using testing::GdiCallTracker;

TEST(GdiHandles, ScopedDCDeletesItsContext) {
    GdiCallTracker tracker;
    // A copy of the handle that outlives the owner, so the test can ask afterwards whether the
    // context is really gone.
    HDC raw = nullptr;
    {
        ScopedDC dc(CreateCompatibleDC(nullptr));
        raw = dc.get();
        ASSERT_TRUE(dc);
        EXPECT_EQ(static_cast<DWORD>(OBJ_MEMDC), GetObjectType(raw));
        EXPECT_EQ(1u, tracker.liveDCs());
    }
    // GetObjectType returns 0 for a handle that is no longer valid. This asks the system itself,
    // while the tracker shows that the delete call was made and succeeded.
    EXPECT_EQ(0u, GetObjectType(raw));
    EXPECT_EQ(0u, tracker.liveDCs());
    { ScopedDC empty; EXPECT_FALSE(empty); }
}

TEST(GdiHandles, ScopedDCDeletesADisplayContext) {
    GdiCallTracker tracker;
    {
        // A context from CreateDC must end with DeleteDC, so it belongs to the same owner as a
        // memory context and not to ScopedWindowDC.
        ScopedDC dc(CreateDCA("DISPLAY", nullptr, nullptr, nullptr));
        ASSERT_TRUE(dc);
        EXPECT_GT(GetDeviceCaps(dc.get(), BITSPIXEL), 0);
        EXPECT_EQ(1u, tracker.liveDCs());
    }
    EXPECT_EQ(0u, tracker.liveDCs());
}

TEST(GdiHandles, ScopedWindowDCReleasesToItsWindow) {
    GdiCallTracker tracker;
    HWND desktop = GetDesktopWindow();
    {
        // A null window stands for the whole screen and is a valid argument of GetDC, so this
        // owner must hold and release a context too.
        ScopedWindowDC screen(nullptr);
        ScopedWindowDC window(desktop);
        ASSERT_TRUE(screen);
        ASSERT_TRUE(window);
        EXPECT_EQ(desktop, window.window());
        // The count adds up GetDC calls, so it is 2 whether or not the system hands out different
        // handles.
        EXPECT_EQ(2u, tracker.liveWindowDCs());
    }
    EXPECT_EQ(0u, tracker.liveWindowDCs());
}

TEST(GdiHandles, ScopedGdiObjectDeletesOnResetAndAtScopeEnd) {
    GdiCallTracker tracker;
    HBRUSH first = nullptr, second = nullptr;
    {
        ScopedBrush brush(CreateSolidBrush(RGB(1, 2, 3)));
        first = brush.get();
        EXPECT_EQ(static_cast<DWORD>(OBJ_BRUSH), GetObjectType(first));
        // The new brush is made before reset() runs, so for a moment both exist. The count of 1
        // below shows that reset() deleted the first.
        brush.reset(CreateSolidBrush(RGB(4, 5, 6)));
        second = brush.get();
        EXPECT_EQ(1u, tracker.liveObjects());
        EXPECT_EQ(static_cast<DWORD>(OBJ_BRUSH), GetObjectType(second));
    }
    EXPECT_EQ(0u, tracker.liveObjects());
    EXPECT_EQ(0u, GetObjectType(second));
    // Two creations prove that the wrappers saw the calls; without this, a live count of 0 could
    // also mean that nothing was counted.
    EXPECT_EQ(2u, tracker.creations());
}

// After release() the owner is empty and the end of its scope must leave the font alone; the test
// then has to delete it itself.
TEST(GdiHandles, ScopedGdiObjectReleaseHandsOwnershipOver) {
    GdiCallTracker tracker;
    HFONT kept = nullptr;
    {
        ScopedFont font(CreateFontA(12, 0, 0, 0, 0, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0, 0,
                                    "Arial"));
        kept = font.release();
        EXPECT_FALSE(font);
    }
    EXPECT_EQ(static_cast<DWORD>(OBJ_FONT), GetObjectType(kept));
    EXPECT_EQ(1u, tracker.liveObjects());
    DeleteObject(kept);
    EXPECT_EQ(0u, tracker.liveObjects());
}

// The first context is a control: nothing is selected into it, so its font must stay the same
// while the second one changes and is restored.
TEST(GdiHandles, ScopedSelectRestoresInItsOwnContext) {
    ScopedDC first(CreateCompatibleDC(nullptr));
    ScopedDC second(CreateCompatibleDC(nullptr));
    ScopedFont font(CreateFontA(20, 0, 0, 0, 0, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0, 0, "Arial"));
    ScopedBrush brush(CreateSolidBrush(RGB(9, 9, 9)));
    const HGDIOBJ firstFont = GetCurrentObject(first.get(), OBJ_FONT);
    const HGDIOBJ secondFont = GetCurrentObject(second.get(), OBJ_FONT);
    const HGDIOBJ secondBrush = GetCurrentObject(second.get(), OBJ_BRUSH);
    {
        // The guards sit in an inner scope so that they end before the font and brush do. An
        // object should be out of its context before it is deleted.
        ScopedSelect fontInSecond(second.get(), font.get());
        ScopedSelect brushInSecond(second.get(), brush.get());
        EXPECT_EQ(second.get(), fontInSecond.dc());
        EXPECT_EQ(secondFont, fontInSecond.previous());
        EXPECT_EQ(font.get(), GetCurrentObject(second.get(), OBJ_FONT));
        EXPECT_EQ(brush.get(), GetCurrentObject(second.get(), OBJ_BRUSH));
        EXPECT_EQ(firstFont, GetCurrentObject(first.get(), OBJ_FONT));
    }
    EXPECT_EQ(secondFont, GetCurrentObject(second.get(), OBJ_FONT));
    EXPECT_EQ(secondBrush, GetCurrentObject(second.get(), OBJ_BRUSH));
    EXPECT_EQ(firstFont, GetCurrentObject(first.get(), OBJ_FONT));
}

// A null object or a null context makes the guard do nothing, both when it is built and when it
// ends.
TEST(GdiHandles, ScopedSelectOfNothingChangesNothing) {
    ScopedDC dc(CreateCompatibleDC(nullptr));
    const HGDIOBJ before = GetCurrentObject(dc.get(), OBJ_FONT);
    {
        ScopedSelect none(dc.get(), nullptr);
        EXPECT_EQ(nullptr, none.previous());
    }
    { ScopedSelect noContext(nullptr, GetStockObject(SYSTEM_FONT)); }
    EXPECT_EQ(before, GetCurrentObject(dc.get(), OBJ_FONT));
}

TEST(GdiHandles, ScopedSelectPaletteRestoresThePrevious) {
    GdiCallTracker tracker;
    ScopedDC dc(CreateCompatibleDC(nullptr));
    // LOGPALETTE has room for a single entry, so the second one is placed directly behind it,
    // where CreatePalette reads on for palNumEntries = 2.
    struct {
        LOGPALETTE header;
        PALETTEENTRY more[1];
    } table{};
    table.header.palVersion = 0x300;
    table.header.palNumEntries = 2;
    table.header.palPalEntry[0] = {255, 0, 0, 0};
    table.more[0] = {0, 0, 255, 0};
    ScopedGdiObject<HPALETTE> palette(CreatePalette(&table.header));
    ASSERT_TRUE(palette);
    const HGDIOBJ before = GetCurrentObject(dc.get(), OBJ_PAL);
    {
        // Palettes have a guard of their own because SelectObject does not accept them; they need
        // SelectPalette.
        ScopedSelectPalette selected(dc.get(), palette.get());
        EXPECT_EQ(before, selected.previous());
        EXPECT_EQ(palette.get(), GetCurrentObject(dc.get(), OBJ_PAL));
    }
    EXPECT_EQ(before, GetCurrentObject(dc.get(), OBJ_PAL));
}

TEST(GdiHandles, ScopedGlobalLocksUnlocksAndFrees) {
    GdiCallTracker tracker;
    HGLOBAL raw = nullptr;
    {
        // A movable block has a lock count to check, which a fixed one does not keep. The
        // zero-fill flag is what makes the 64 bytes below predictable.
        ScopedGlobal block(GMEM_MOVEABLE | GMEM_ZEROINIT, 64);
        ASSERT_TRUE(block);
        raw = block.get();
        {
            ScopedGlobalLock locked(block.get());
            ASSERT_TRUE(locked);
            const auto* bytes = static_cast<const unsigned char*>(locked.data());
            EXPECT_EQ(std::vector<unsigned char>(64, 0), std::vector<unsigned char>(bytes, bytes + 64));
            // The lock count sits in the low bits of the flags. The system and the tracker must
            // agree on one lock here and on none after the inner scope.
            EXPECT_EQ(1u, GlobalFlags(raw) & GMEM_LOCKCOUNT);
            EXPECT_EQ(1u, tracker.liveLocks());
        }
        EXPECT_EQ(0u, GlobalFlags(raw) & GMEM_LOCKCOUNT);
        EXPECT_EQ(0u, tracker.liveLocks());
        // Ending the lock must not free the block, which is still held until its own scope ends.
        EXPECT_EQ(1u, tracker.liveGlobals());
    }
    EXPECT_EQ(0u, tracker.liveGlobals());
    { ScopedGlobalLock none(nullptr); EXPECT_FALSE(none); }
}

}  // namespace
}  // namespace qel
