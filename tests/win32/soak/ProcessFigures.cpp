/*
 * Takes each figure afresh from the calling process, scanning handle values or the address space
 * when the system's own counter fails or reads zero.
 */
#include "tests/win32/soak/ProcessFigures.h"

#include <windows.h>
#include <psapi.h>

#include <cstdint>

namespace qeltest {

unsigned long long busyHeapBytes() {
    HANDLE heaps[64];
    const DWORD n = GetProcessHeaps(64, heaps);
    // Above 64, the result is the size needed and the array cannot be used.
    if (n == 0 || n > 64) return 0;
    unsigned long long busy = 0;
    for (DWORD i = 0; i < n; ++i) {
        // Other threads must not change the heap mid-walk; a heap that cannot be locked is left
        // out.
        if (!HeapLock(heaps[i])) continue;
        PROCESS_HEAP_ENTRY e{};
        while (HeapWalk(heaps[i], &e))
            if (e.wFlags & PROCESS_HEAP_ENTRY_BUSY) busy += e.cbData;
        HeapUnlock(heaps[i]);
    }
    return busy;
}

unsigned long handleCount() {
    DWORD n = 0;
    if (GetProcessHandleCount(GetCurrentProcess(), &n) && n > 0) return n;
    unsigned long open = 0;
    // Handle values are multiples of four, so this makes 16,383 probes, 4 to 0xFFFC.
    for (uintptr_t value = 4; value < 0x10000; value += 4) {
        DWORD flags = 0;
        if (GetHandleInformation(reinterpret_cast<HANDLE>(value), &flags)) ++open;
    }
    return open;
}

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
        // A region at 0x10000 of 0x2000 bytes leads to 0x12000; an address wrapping past the top
        // would restart the walk.
        if (next <= at) break;
        at = next;
    }
    return total;
}

}  // namespace qeltest
