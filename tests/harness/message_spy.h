// A spy on a window: every message it receives while the spy is alive, in order, each handed on
// to the window's own procedure. One spy at a time.
#pragma once

#include <windows.h>

#include <vector>

namespace vt {

struct Spy {
    explicit Spy(HWND window) : window_(window)
    {
        old_ = reinterpret_cast<WNDPROC>(SetWindowLongPtrA(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(proc)));
        current = this;
    }
    ~Spy()
    {
        SetWindowLongPtrA(window_, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(old_));
        current = nullptr;
    }
    Spy(const Spy &) = delete;
    Spy &operator=(const Spy &) = delete;

    bool saw(UINT message) const
    {
        for (const MSG &each : seen)
            if (each.message == message)
                return true;
        return false;
    }

    std::vector<MSG> seen;

private:
    static LRESULT CALLBACK proc(HWND window, UINT message, WPARAM wparam, LPARAM lparam)
    {
        current->seen.push_back({window, message, wparam, lparam, 0, {}});
        return CallWindowProcA(current->old_, window, message, wparam, lparam);
    }
    static inline Spy *current = nullptr;
    HWND window_;
    WNDPROC old_;
};

} // namespace vt
