// The import wrappers behind GdiCallTracker.
#include "tests/win32/GdiCallTracker.h"

#include <map>
#include <mutex>
#include <stdexcept>
#include <string>

namespace qel::testing {

namespace {

// The kind is part of the key because one handle can be held in two ways: a global block and the
// lock on it share the same HGLOBAL. It also keeps contexts that end with DeleteDC apart from
// those that end with ReleaseDC.
enum class Kind { Object, DC, WindowDC, Global, Lock };

// The state shared by the wrappers and the tracker. The mutex guards every other field, as the
// counted calls may come from several threads.
struct Ledger {
    std::mutex mutex;
    bool active = false;
    // How many times each handle is held. A count is needed and not just a set, since a block
    // locked twice must be unlocked twice. Entries that reach zero are erased.
    std::map<std::pair<Kind, const void*>, long> held;
    // Grows with each counted add, GetDC and GlobalLock calls included, and does not fall when
    // something is released.
    size_t creations = 0;

    // A null handle means that the real call failed, so there is nothing to give back and nothing
    // is counted.
    void add(Kind kind, const void* handle) {
        if (!handle) return;
        std::lock_guard<std::mutex> guard(mutex);
        if (!active) return;
        ++held[{kind, handle}];
        ++creations;
    }
    // Does not look at the active flag: once counting has stopped the map is empty, and the search
    // finds nothing to remove.
    void remove(Kind kind, const void* handle) {
        std::lock_guard<std::mutex> guard(mutex);
        auto it = held.find({kind, handle});
        if (it == held.end()) return;  // created before counting began
        if (--it->second == 0) held.erase(it);
    }
    // Adds up the counts and not the entries: one block locked twice gives 2.
    size_t count(Kind kind) {
        std::lock_guard<std::mutex> guard(mutex);
        size_t n = 0;
        for (const auto& entry : held)
            if (entry.first.first == kind) n += static_cast<size_t>(entry.second);
        return n;
    }
};

// Built on first use, so it exists before the first wrapper or tracker touches it, whatever the
// order of static initialization.
Ledger& ledger() {
    static Ledger l;
    return l;
}

// The real functions, filled when the wrappers are put in place.
decltype(&CreateFontA) realCreateFontA;
decltype(&CreateFontIndirectA) realCreateFontIndirectA;
decltype(&CreateSolidBrush) realCreateSolidBrush;
decltype(&CreateCompatibleBitmap) realCreateCompatibleBitmap;
decltype(&CreateDIBSection) realCreateDIBSection;
decltype(&CreatePalette) realCreatePalette;
decltype(&DeleteObject) realDeleteObject;
decltype(&CreateDCA) realCreateDCA;
decltype(&CreateCompatibleDC) realCreateCompatibleDC;
decltype(&DeleteDC) realDeleteDC;
decltype(&GetDC) realGetDC;
decltype(&ReleaseDC) realReleaseDC;
decltype(&GlobalAlloc) realGlobalAlloc;
decltype(&GlobalFree) realGlobalFree;
decltype(&GlobalLock) realGlobalLock;
decltype(&GlobalUnlock) realGlobalUnlock;

// Each wrapper has the exact signature and calling convention of the function it stands for,
// because callers reach it through the import slot of the real one.
HFONT WINAPI trackCreateFontA(int h, int w, int e, int o, int weight, DWORD italic,
                              DWORD underline, DWORD strike, DWORD charset, DWORD out,
                              DWORD clip, DWORD quality, DWORD pitch, LPCSTR face) {
    // The call must go through the saved pointer. A plain CreateFontA here would use the patched
    // import slot and come back to this wrapper without end.
    HFONT f = realCreateFontA(h, w, e, o, weight, italic, underline, strike, charset, out,
                              clip, quality, pitch, face);
    ledger().add(Kind::Object, f);
    return f;
}
HFONT WINAPI trackCreateFontIndirectA(const LOGFONTA* font) {
    HFONT f = realCreateFontIndirectA(font);
    ledger().add(Kind::Object, f);
    return f;
}
HBRUSH WINAPI trackCreateSolidBrush(COLORREF color) {
    HBRUSH b = realCreateSolidBrush(color);
    ledger().add(Kind::Object, b);
    return b;
}
HBITMAP WINAPI trackCreateCompatibleBitmap(HDC dc, int w, int h) {
    HBITMAP b = realCreateCompatibleBitmap(dc, w, h);
    ledger().add(Kind::Object, b);
    return b;
}
HBITMAP WINAPI trackCreateDIBSection(HDC dc, const BITMAPINFO* info, UINT usage, void** bits,
                                     HANDLE section, DWORD offset) {
    HBITMAP b = realCreateDIBSection(dc, info, usage, bits, section, offset);
    ledger().add(Kind::Object, b);
    return b;
}
HPALETTE WINAPI trackCreatePalette(const LOGPALETTE* palette) {
    HPALETTE p = realCreatePalette(palette);
    ledger().add(Kind::Object, p);
    return p;
}
WINBOOL WINAPI trackDeleteObject(HGDIOBJ object) {
    WINBOOL ok = realDeleteObject(object);
    // A failed delete leaves the object counted, because it still exists. Handles that were not
    // recorded, such as stock objects, are ignored by remove().
    if (ok) ledger().remove(Kind::Object, object);
    return ok;
}
HDC WINAPI trackCreateDCA(LPCSTR driver, LPCSTR device, LPCSTR port, const DEVMODEA* mode) {
    HDC dc = realCreateDCA(driver, device, port, mode);
    ledger().add(Kind::DC, dc);
    return dc;
}
HDC WINAPI trackCreateCompatibleDC(HDC dc) {
    HDC m = realCreateCompatibleDC(dc);
    ledger().add(Kind::DC, m);
    return m;
}
WINBOOL WINAPI trackDeleteDC(HDC dc) {
    WINBOOL ok = realDeleteDC(dc);
    if (ok) ledger().remove(Kind::DC, dc);
    return ok;
}
HDC WINAPI trackGetDC(HWND window) {
    HDC dc = realGetDC(window);
    ledger().add(Kind::WindowDC, dc);
    return dc;
}
int WINAPI trackReleaseDC(HWND window, HDC dc) {
    int released = realReleaseDC(window, dc);
    // ReleaseDC returns 0 when the context was not released; it then stays on the ledger as held.
    if (released) ledger().remove(Kind::WindowDC, dc);
    return released;
}
HGLOBAL WINAPI trackGlobalAlloc(UINT flags, SIZE_T bytes) {
    HGLOBAL g = realGlobalAlloc(flags, bytes);
    ledger().add(Kind::Global, g);
    return g;
}
HGLOBAL WINAPI trackGlobalFree(HGLOBAL g) {
    HGLOBAL result = realGlobalFree(g);
    // GlobalFree reports success with null and hands the block back on failure, so the test is the
    // reverse of the other wrappers.
    if (!result) ledger().remove(Kind::Global, g);
    return result;
}
LPVOID WINAPI trackGlobalLock(HGLOBAL g) {
    LPVOID p = realGlobalLock(g);
    // Recorded under the handle and not the returned address, since GlobalUnlock is given the
    // handle.
    if (p) ledger().add(Kind::Lock, g);
    return p;
}
WINBOOL WINAPI trackGlobalUnlock(HGLOBAL g) {
    WINBOOL stillLocked = realGlobalUnlock(g);
    // Removes one lock whatever the result: GlobalUnlock returns 0 when the last lock goes, so 0
    // does not by itself mean failure.
    ledger().remove(Kind::Lock, g);
    return stillLocked;
}

// Finds the real function, then overwrites each slot of this program's import table that holds its
// address. The pointer is stored before a slot changes, so a wrapper has its target from the first
// call on. Throws when the module is not loaded or lacks the name.
template <typename F>
void route(const char* module, const char* name, F& real, F wrapper) {
    HMODULE dll = GetModuleHandleA(module);
    if (!dll) throw std::runtime_error(std::string("module not loaded: ") + module);
    real = reinterpret_cast<F>(reinterpret_cast<void*>(GetProcAddress(dll, name)));
    if (!real) throw std::runtime_error(std::string("no entry point: ") + name);

    // A null name gives the executable itself, so calls made from inside other DLLs keep their own
    // import tables and are not counted. The offsets in the headers below are relative to this
    // base.
    auto* base = reinterpret_cast<BYTE*>(GetModuleHandleA(nullptr));
    const auto* dos = reinterpret_cast<const IMAGE_DOS_HEADER*>(base);
    const auto* nt = reinterpret_cast<const IMAGE_NT_HEADERS*>(base + dos->e_lfanew);
    const IMAGE_DATA_DIRECTORY& imports =
        nt->OptionalHeader.DataDirectory[IMAGE_DIRECTORY_ENTRY_IMPORT];
    auto* descriptor = reinterpret_cast<IMAGE_IMPORT_DESCRIPTOR*>(base + imports.VirtualAddress);
    // The import table has no length field that is used here; a descriptor with a zero Name ends
    // it, as a zero Function ends each list of slots.
    for (; descriptor->Name; ++descriptor) {
        auto* thunk = reinterpret_cast<IMAGE_THUNK_DATA*>(base + descriptor->FirstThunk);
        for (; thunk->u1.Function; ++thunk) {
            // The loader has already replaced the slots with resolved addresses, so the match is
            // by address and the DLL named in the descriptor does not matter.
            if (thunk->u1.Function != reinterpret_cast<DWORD_PTR>(real)) continue;
            DWORD old = 0;
            // The page of the slot may be read-only, and writing to it would then fault; its
            // former protection is put back afterwards.
            VirtualProtect(&thunk->u1.Function, sizeof thunk->u1.Function, PAGE_READWRITE, &old);
            thunk->u1.Function = reinterpret_cast<DWORD_PTR>(wrapper);
            VirtualProtect(&thunk->u1.Function, sizeof thunk->u1.Function, old, &old);
        }
    }
    // A function that this program never imports needs no wrapper.
}

// Patches the imports once per process, and the wrappers then stay in place. If a route throws,
// the flag stays unset and the next tracker tries again, which does no harm to slots already
// changed.
void routeAll() {
    static std::once_flag once;
    std::call_once(once, [] {
        route("gdi32.dll", "CreateFontA", realCreateFontA, &trackCreateFontA);
        route("gdi32.dll", "CreateFontIndirectA", realCreateFontIndirectA,
              &trackCreateFontIndirectA);
        route("gdi32.dll", "CreateSolidBrush", realCreateSolidBrush, &trackCreateSolidBrush);
        route("gdi32.dll", "CreateCompatibleBitmap", realCreateCompatibleBitmap,
              &trackCreateCompatibleBitmap);
        route("gdi32.dll", "CreateDIBSection", realCreateDIBSection, &trackCreateDIBSection);
        route("gdi32.dll", "CreatePalette", realCreatePalette, &trackCreatePalette);
        route("gdi32.dll", "DeleteObject", realDeleteObject, &trackDeleteObject);
        route("gdi32.dll", "CreateDCA", realCreateDCA, &trackCreateDCA);
        route("gdi32.dll", "CreateCompatibleDC", realCreateCompatibleDC,
              &trackCreateCompatibleDC);
        route("gdi32.dll", "DeleteDC", realDeleteDC, &trackDeleteDC);
        route("user32.dll", "GetDC", realGetDC, &trackGetDC);
        route("user32.dll", "ReleaseDC", realReleaseDC, &trackReleaseDC);
        route("kernel32.dll", "GlobalAlloc", realGlobalAlloc, &trackGlobalAlloc);
        route("kernel32.dll", "GlobalFree", realGlobalFree, &trackGlobalFree);
        route("kernel32.dll", "GlobalLock", realGlobalLock, &trackGlobalLock);
        route("kernel32.dll", "GlobalUnlock", realGlobalUnlock, &trackGlobalUnlock);
    });
}

}  // namespace

// The ledger is shared by all trackers, so use one at a time: a second one would wipe the counts
// of the first.
GdiCallTracker::GdiCallTracker() {
    routeAll();
    Ledger& l = ledger();
    std::lock_guard<std::mutex> guard(l.mutex);
    l.held.clear();
    l.creations = 0;
    l.active = true;
}

// Ends the counting but leaves the wrappers routed; from here on they just pass calls through.
GdiCallTracker::~GdiCallTracker() {
    Ledger& l = ledger();
    std::lock_guard<std::mutex> guard(l.mutex);
    l.active = false;
    l.held.clear();
}

size_t GdiCallTracker::liveObjects() const { return ledger().count(Kind::Object); }
size_t GdiCallTracker::liveDCs() const { return ledger().count(Kind::DC); }
size_t GdiCallTracker::liveWindowDCs() const { return ledger().count(Kind::WindowDC); }
size_t GdiCallTracker::liveGlobals() const { return ledger().count(Kind::Global); }
size_t GdiCallTracker::liveLocks() const { return ledger().count(Kind::Lock); }
// Each term takes the lock by itself, so the sum is one consistent picture only while no other
// thread creates or releases.
size_t GdiCallTracker::liveTotal() const {
    return liveObjects() + liveDCs() + liveWindowDCs() + liveGlobals() + liveLocks();
}
size_t GdiCallTracker::creations() const {
    Ledger& l = ledger();
    std::lock_guard<std::mutex> guard(l.mutex);
    return l.creations;
}

}  // namespace qel::testing
