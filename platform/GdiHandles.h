// Owners for GDI and USER handles and for global memory blocks: each type gives its handle
// back in its destructor, on every path out of the scope. Copying is deleted; a handle has
// exactly one owner. A failed creation leaves the owner empty and its destructor does nothing.
#pragma once

#include <windows.h>

#include <cstddef>

namespace qel {

// A device context from CreateDC or CreateCompatibleDC, deleted with DeleteDC.
class ScopedDC {
public:
    explicit ScopedDC(HDC dc = nullptr) : dc_(dc) {}
    ~ScopedDC() {
        if (dc_) DeleteDC(dc_);
    }
    ScopedDC(const ScopedDC&) = delete;
    ScopedDC& operator=(const ScopedDC&) = delete;

    HDC get() const { return dc_; }
    explicit operator bool() const { return dc_ != nullptr; }

private:
    HDC dc_;
};

// The device context of a window (or of the screen for a null window) from GetDC, given back
// with ReleaseDC.
class ScopedWindowDC {
public:
    explicit ScopedWindowDC(HWND window) : window_(window), dc_(GetDC(window)) {}
    ~ScopedWindowDC() {
        if (dc_) ReleaseDC(window_, dc_);
    }
    ScopedWindowDC(const ScopedWindowDC&) = delete;
    ScopedWindowDC& operator=(const ScopedWindowDC&) = delete;

    HDC get() const { return dc_; }
    HWND window() const { return window_; }
    explicit operator bool() const { return dc_ != nullptr; }

private:
    HWND window_;
    HDC dc_;
};

// A font, brush, pen, bitmap, region or palette, deleted with DeleteObject. Stock objects
// must not be given to it.
template <typename T>
class ScopedGdiObject {
public:
    explicit ScopedGdiObject(T object = nullptr) : object_(object) {}
    ~ScopedGdiObject() { reset(); }
    ScopedGdiObject(const ScopedGdiObject&) = delete;
    ScopedGdiObject& operator=(const ScopedGdiObject&) = delete;

    T get() const { return object_; }
    explicit operator bool() const { return object_ != nullptr; }

    // Deletes the object held, if any, and takes the new one.
    void reset(T object = nullptr) {
        if (object_) DeleteObject(object_);
        object_ = object;
    }

    // Gives the object up without deleting it; the caller owns it from then on.
    T release() {
        T object = object_;
        object_ = nullptr;
        return object;
    }

private:
    T object_;
};

using ScopedFont = ScopedGdiObject<HFONT>;
using ScopedBrush = ScopedGdiObject<HBRUSH>;
using ScopedBitmap = ScopedGdiObject<HBITMAP>;
using ScopedPen = ScopedGdiObject<HPEN>;

// Selects an object into a device context and selects the previous one back at the end of
// the scope. It keeps its own copy of the context, so it must end before the context does.
class ScopedSelect {
public:
    ScopedSelect(HDC dc, HGDIOBJ object)
        : dc_(dc), previous_(dc && object ? SelectObject(dc, object) : nullptr) {}
    ~ScopedSelect() {
        if (previous_ && previous_ != HGDI_ERROR) SelectObject(dc_, previous_);
    }
    ScopedSelect(const ScopedSelect&) = delete;
    ScopedSelect& operator=(const ScopedSelect&) = delete;

    HDC dc() const { return dc_; }
    HGDIOBJ previous() const { return previous_; }

private:
    HDC dc_;
    HGDIOBJ previous_;
};

// Selects a palette into a device context in the foreground and realises it; at the end of
// the scope the previous palette goes back in as a background palette and is realised.
class ScopedSelectPalette {
public:
    ScopedSelectPalette(HDC dc, HPALETTE palette)
        : dc_(dc), previous_(dc && palette ? SelectPalette(dc, palette, FALSE) : nullptr) {
        if (previous_) RealizePalette(dc_);
    }
    ~ScopedSelectPalette() {
        if (previous_) {
            SelectPalette(dc_, previous_, TRUE);
            RealizePalette(dc_);
        }
    }
    ScopedSelectPalette(const ScopedSelectPalette&) = delete;
    ScopedSelectPalette& operator=(const ScopedSelectPalette&) = delete;

    HPALETTE previous() const { return previous_; }

private:
    HDC dc_;
    HPALETTE previous_;
};

// Sets the text colour of a device context and puts the previous one back.
class ScopedTextColor {
public:
    ScopedTextColor(HDC dc, COLORREF color) : dc_(dc), previous_(SetTextColor(dc, color)) {}
    ~ScopedTextColor() { SetTextColor(dc_, previous_); }
    ScopedTextColor(const ScopedTextColor&) = delete;
    ScopedTextColor& operator=(const ScopedTextColor&) = delete;

private:
    HDC dc_;
    COLORREF previous_;
};

// A block from GlobalAlloc, freed with GlobalFree.
class ScopedGlobal {
public:
    ScopedGlobal(UINT flags, size_t bytes) : memory_(GlobalAlloc(flags, bytes)) {}
    ~ScopedGlobal() {
        if (memory_) GlobalFree(memory_);
    }
    ScopedGlobal(const ScopedGlobal&) = delete;
    ScopedGlobal& operator=(const ScopedGlobal&) = delete;

    HGLOBAL get() const { return memory_; }
    explicit operator bool() const { return memory_ != nullptr; }

private:
    HGLOBAL memory_;
};

// The lock of a global block: its address while the scope lasts, unlocked at its end.
class ScopedGlobalLock {
public:
    explicit ScopedGlobalLock(HGLOBAL memory)
        : memory_(memory), data_(memory ? GlobalLock(memory) : nullptr) {}
    ~ScopedGlobalLock() {
        if (data_) GlobalUnlock(memory_);
    }
    ScopedGlobalLock(const ScopedGlobalLock&) = delete;
    ScopedGlobalLock& operator=(const ScopedGlobalLock&) = delete;

    void* data() const { return data_; }
    explicit operator bool() const { return data_ != nullptr; }

private:
    HGLOBAL memory_;
    void* data_;
};

}  // namespace qel
