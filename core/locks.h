// Critical sections and slim locks held for a scope, and the state of a run that calls on any
// thread share. Used by the worker threads and the thread events.
#pragma once

#include <windows.h>

#include <memory>
#include <utility>

namespace vn {

using TryEnterFn = BOOL(WINAPI *)(LPCRITICAL_SECTION);

class Section {
public:
    Section() noexcept { InitializeCriticalSection(&section_); }
    ~Section() { DeleteCriticalSection(&section_); }
    Section(const Section &) = delete;
    Section &operator=(const Section &) = delete;

    void enter() noexcept { EnterCriticalSection(&section_); }
    void leave() noexcept { LeaveCriticalSection(&section_); }
    // Without the entry point to try with, waits for the section.
    bool try_enter(TryEnterFn try_enter) noexcept
    {
        if (!try_enter) {
            enter();
            return true;
        }
        return try_enter(&section_) != 0;
    }

private:
    CRITICAL_SECTION section_;
};

class Hold {
public:
    explicit Hold(Section &section) noexcept : section_(section) { section_.enter(); }
    ~Hold() { section_.leave(); }
    Hold(const Hold &) = delete;
    Hold &operator=(const Hold &) = delete;

private:
    Section &section_;
};

class Exclusive {
public:
    explicit Exclusive(SRWLOCK &lock) noexcept : lock_(lock) { AcquireSRWLockExclusive(&lock_); }
    ~Exclusive() { ReleaseSRWLockExclusive(&lock_); }
    Exclusive(const Exclusive &) = delete;
    Exclusive &operator=(const Exclusive &) = delete;

private:
    SRWLOCK &lock_;
};

// A run's state that any thread may reach: a call holds what current() gave it while it uses it,
// so once the run retires the state, it is deleted when the last such call lets go.
template <class State> class SharedRunState {
public:
    std::shared_ptr<State> current() noexcept
    {
        AcquireSRWLockShared(&lock_);
        std::shared_ptr<State> state = state_;
        ReleaseSRWLockShared(&lock_);
        return state;
    }
    void start(std::shared_ptr<State> state) noexcept
    {
        Exclusive hold(lock_);
        state_ = std::move(state);
    }
    std::shared_ptr<State> retire() noexcept
    {
        Exclusive hold(lock_);
        return std::move(state_);
    }

private:
    SRWLOCK lock_ = SRWLOCK_INIT; // guards the pointer only
    std::shared_ptr<State> state_;
};

} // namespace vn
