/*
 * Swaps a loaded module's import entry for StretchDIBits with a forwarder that calls back around
 * the real function. The constructor finds the entry, fills the process-wide pointers and only
 * then writes the entry, so the forwarder has its original from the first call on. The pointers
 * are atomic because frames may be presented on another thread than the one that installs or
 * removes the witness. Only calls made through this module's import table are seen.
 */
#include "tests/win32/PresentWitness.h"

#include <atomic>
#include <cstring>

namespace qeltest {

namespace {

using StretchDIBitsFn = int(WINAPI*)(HDC, int, int, int, int, int, int, int, int, const void*,
                                     const BITMAPINFO*, UINT, DWORD);

std::atomic<StretchDIBitsFn> original{nullptr};
std::atomic<PresentWitness::Callback*> callback{nullptr};
std::atomic<PresentWitness::Callback*> returnedCallback{nullptr};

// Runs on the presenting thread. The frame only borrows the caller's pointers, so a callback must
// copy what it wants to keep.
int WINAPI forward(HDC dc, int x, int y, int w, int h, int sx, int sy, int sw, int sh,
                   const void* bits, const BITMAPINFO* info, UINT usage, DWORD rop) {
    const PresentedFrame frame{dc, bits, info, w, h};
    if (PresentWitness::Callback* seen = callback.load()) (*seen)(frame);
    const int result = original.load()(dc, x, y, w, h, sx, sy, sw, sh, bits, info, usage, rop);
    if (PresentWitness::Callback* after = returnedCallback.load()) (*after)(frame);
    return result;
}

// The import-table slot through which module calls gdi32's StretchDIBits; null if none.
void** importSlot(HMODULE module) {
    auto* base = reinterpret_cast<BYTE*>(module);
    auto* dos = reinterpret_cast<IMAGE_DOS_HEADER*>(base);
    if (dos->e_magic != IMAGE_DOS_SIGNATURE) return nullptr;
    auto* nt = reinterpret_cast<IMAGE_NT_HEADERS*>(base + dos->e_lfanew);
    const IMAGE_DATA_DIRECTORY& dir = nt->OptionalHeader.DataDirectory[IMAGE_DIRECTORY_ENTRY_IMPORT];
    if (dir.VirtualAddress == 0) return nullptr;
    for (auto* imp = reinterpret_cast<IMAGE_IMPORT_DESCRIPTOR*>(base + dir.VirtualAddress);
         imp->Name != 0; ++imp) {
        if (_stricmp(reinterpret_cast<const char*>(base + imp->Name), "gdi32.dll") != 0) continue;
        // The loader overwrites the FirstThunk array with addresses, so names are read from the
        // parallel OriginalFirstThunk array where there is one.
        auto* names = reinterpret_cast<IMAGE_THUNK_DATA*>(
            base + (imp->OriginalFirstThunk ? imp->OriginalFirstThunk : imp->FirstThunk));
        auto* slots = reinterpret_cast<IMAGE_THUNK_DATA*>(base + imp->FirstThunk);
        for (; names->u1.AddressOfData != 0; ++names, ++slots) {
            // An import by ordinal carries no name to compare.
            if (IMAGE_SNAP_BY_ORDINAL(names->u1.Ordinal)) continue;
            auto* byName = reinterpret_cast<IMAGE_IMPORT_BY_NAME*>(base + names->u1.AddressOfData);
            if (std::strcmp(reinterpret_cast<const char*>(byName->Name), "StretchDIBits") == 0)
                return reinterpret_cast<void**>(&slots->u1.Function);
        }
    }
    return nullptr;
}

void writeSlot(void** slot, void* value) {
    DWORD was = 0;
    // The import table may lie in read-only memory, so the page is made writable for this one
    // store.
    if (!VirtualProtect(slot, sizeof *slot, PAGE_READWRITE, &was)) return;
    *slot = value;
    VirtualProtect(slot, sizeof *slot, was, &was);
}

}  // namespace

PresentWitness::PresentWitness(HMODULE module, Callback cb, Callback returned) {
    // A set callback doubles as the sign that another witness is up.
    if (!module || callback.load()) return;
    void** slot = importSlot(module);
    if (!slot) return;
    original_ = *slot;
    original = reinterpret_cast<StretchDIBitsFn>(original_);
    callback = new Callback(std::move(cb));
    returnedCallback = returned ? new Callback(std::move(returned)) : nullptr;
    writeSlot(slot, reinterpret_cast<void*>(&forward));
    slot_ = slot;
}

PresentWitness::~PresentWitness() {
    if (!slot_) return;
    // The forwarder's original stays set, as a call already under way still needs it.
    writeSlot(slot_, original_);
    // A present already inside forward() may still use the callback: it stays allocated.
    callback = nullptr;
    returnedCallback = nullptr;
}

}  // namespace qeltest
