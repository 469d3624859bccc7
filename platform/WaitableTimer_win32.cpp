#include "platform/WaitableTimer.h"

#include <windows.h>

namespace qel {

namespace {

// Not in every header set yet; the value the kernel has taken since Windows 10 1803.
#ifndef CREATE_WAITABLE_TIMER_HIGH_RESOLUTION
#define CREATE_WAITABLE_TIMER_HIGH_RESOLUTION 0x00000002
#endif

using CreateTimerEx = HANDLE(WINAPI*)(LPSECURITY_ATTRIBUTES, LPCWSTR, DWORD, DWORD);

// Looked up rather than imported, so that the DLL still loads where the function is missing.
CreateTimerEx createTimerEx() {
    HMODULE kernel = GetModuleHandleW(L"kernel32.dll");
    if (!kernel) return nullptr;
    return reinterpret_cast<CreateTimerEx>(
        reinterpret_cast<void*>(GetProcAddress(kernel, "CreateWaitableTimerExW")));
}

}  // namespace

WaitableTimer::WaitableTimer() {
    if (CreateTimerEx create = createTimerEx()) {
        handle_ = create(nullptr, nullptr, CREATE_WAITABLE_TIMER_HIGH_RESOLUTION,
                         TIMER_MODIFY_STATE | SYNCHRONIZE);
        highResolution_ = handle_ != nullptr;
    }
    // Systems without the high-resolution kind refuse the flag.
    if (!handle_) handle_ = CreateWaitableTimerW(nullptr, FALSE, nullptr);
}

WaitableTimer::~WaitableTimer() {
    if (handle_) CloseHandle(static_cast<HANDLE>(handle_));
}

bool WaitableTimer::wait(uint64_t microseconds) {
    if (!handle_) return false;
    // A due time below zero is relative, in units of 100 ns. Capped at a day: no wait of the
    // worker comes near it.
    const uint64_t capped = microseconds < 86400000000ull ? microseconds : 86400000000ull;
    LARGE_INTEGER due;
    due.QuadPart = -static_cast<LONGLONG>(capped * 10);
    if (!SetWaitableTimer(static_cast<HANDLE>(handle_), &due, 0, nullptr, nullptr, FALSE))
        return false;
    // A timer that never fired would hold the thread for ever: give it a generous limit.
    const DWORD limit = static_cast<DWORD>(capped / 1000 + 1000);
    return WaitForSingleObject(static_cast<HANDLE>(handle_), limit) == WAIT_OBJECT_0;
}

}  // namespace qel
