// The exported edge: nothing thrown inside the library leaves it, through an export or a window
// procedure.
#pragma once

#include <windows.h>

#include <utility>

namespace vn {

// Runs the body of an export; any exception becomes the export's neutral result.
template <class Result, class Body> Result guarded(Result neutral, Body &&body) noexcept
{
    try {
        return std::forward<Body>(body)();
    } catch (...) {
        return neutral;
    }
}

template <class Body> void guarded(Body &&body) noexcept
{
    try {
        std::forward<Body>(body)();
    } catch (...) {
    }
}

// Runs the body of a window procedure of the library's own classes; an exception gives the default
// processing of the message.
inline LRESULT guarded_message(LRESULT (*body)(HWND, UINT, WPARAM, LPARAM), HWND window, UINT message, WPARAM wparam,
                               LPARAM lparam) noexcept
{
    try {
        return body(window, message, wparam, lparam);
    } catch (...) {
        return DefWindowProcA(window, message, wparam, lparam);
    }
}

// Writes an out-argument of an export; the application may pass none.
template <class T> void put(T *target, T value) noexcept
{
    if (target)
        *target = value;
}

} // namespace vn
