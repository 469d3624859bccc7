// Pages laid out and rendered a thousand times leave no GDI object and no heap block behind.
#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/Playback.h"
#include "plugin/ParamTable.h"
#include "tests/win32/GdiHighWater.h"
#include "tests/win32/HostHarness.h"

namespace {

// Busy blocks in all heaps of the process, or -1 where the heaps cannot be walked.
long busyHeapBlocks() {
    HANDLE heaps[64];
    DWORD n = GetProcessHeaps(64, heaps);
    // GetProcessHeaps returns the number of heaps even when the array is too small for them, so a
    // result above 64 means that the list is not usable.
    if (n == 0 || n > 64) return -1;
    long busy = 0;
    for (DWORD i = 0; i < n; ++i) {
        if (!HeapLock(heaps[i])) return -1;
        // A zeroed entry tells HeapWalk to start at the first block; each call then moves it on.
        // The heap stays locked so that other threads cannot change it during the walk.
        PROCESS_HEAP_ENTRY e{};
        while (HeapWalk(heaps[i], &e))
            if (e.wFlags & PROCESS_HEAP_ENTRY_BUSY) ++busy;
        HeapUnlock(heaps[i]);
    }
    return busy;
}

TEST(GdiLeak, AThousandPagesLeaveNothingBehind) {
    qeltest::ScratchDir dir;
    std::string text = "_s14\r\n";
    for (int i = 0; i < 120; ++i)
        text += "Line " + std::to_string(i) + " with \\rred\\y and \\c000255000green\r\n";
    const std::string path = dir.write("pages.txt", text);

    qel::Settings settings;
    qel::Layers layers;
    qel::Playback p(settings, layers);
    p.SetGeometry(240, 120);
    settings.setDispTitleFlag(1);
    settings.setTitleHeight(20);
    ASSERT_EQ(1, qel::setParamValue(settings, 1, path.c_str()) ? 1 : 0);
    ASSERT_TRUE(p.AllocateLayers());
    p.TExtDataProcess(1);
    // When a call with 0 gives no page, the text is started again with 1 and the next try must
    // succeed, so a short text can supply any count.
    auto pages = [&](int count) {
        for (int i = 0; i < count; ++i) {
            if (!p.TExtDataProcess(0)) {
                p.TExtDataProcess(1);
                ASSERT_TRUE(p.TExtDataProcess(0));
            }
            ASSERT_TRUE(p.DrswTextData());
        }
    };
    // Ten pages first, so that whatever is set up once is already part of the baseline.
    pages(10);
    const unsigned gdiAfter10 = qel::testing::gdiHighWater();
    const long heapAfter10 = busyHeapBlocks();
    pages(990);
    const unsigned gdiAfter1000 = qel::testing::gdiHighWater();
    const long heapAfter1000 = busyHeapBlocks();
    // The slack of 2 is small against 990 pages: one object lost per page would go far beyond it.
    EXPECT_LE(gdiAfter1000, gdiAfter10 + 2) << "GDI objects leak";
    if (heapAfter10 >= 0 && heapAfter1000 >= 0) {
        EXPECT_LE(heapAfter1000, heapAfter10 + 8) << "heap blocks leak";
    }
    p.FreeLayers();
}

}  // namespace
