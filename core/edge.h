// The exported edge: nothing thrown inside the library leaves it.
#pragma once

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

// Writes an out-argument of an export; the application may pass none.
template <class T> void put(T *target, T value) noexcept
{
    if (target)
        *target = value;
}

} // namespace vn
