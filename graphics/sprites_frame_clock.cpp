// The frame clock that paces sprite animation: a timer (the performance counter, else the tick
// count), the start of the frame, and the figures of the last frame.
#include <algorithm>
#include <cmath>

#include "core/edge.h"
#include "core/message_loop.h"
#include "core/strings.h"
#include "graphics/drawing_state.h"
#include "vorna.h"

namespace vn {
namespace {

// Stays untested until the first count or frequency is asked for; afterwards the choice is kept,
// since counts of one timer mean nothing against the frequency of the other.
enum class Timer { untested, performance_counter, tick_count };
enum FrameItem : int32_t { kBehind = 0, kSkip = 1, kRate = 2, kWorkTime = 3, kWaitTime = 4 };
enum WaitMode : int32_t { kStart = 0, kEndPumping = 1, kEndQuiet = -1 };
constexpr int64_t kTickFrequency = 1000;

// Both modes of FRAMEWAIT zero the three figures first, so a rate of 0 means that no finished
// frame has been measured yet.
struct FrameClock {
    Timer timer = Timer::untested;
    int64_t frequency = 0;
    int64_t start = 0;
    int32_t target = 1;
    double work = 0, wait = 0, rate = 0; // seconds, seconds, frames per second
} g_clock;

void choose_timer() noexcept
{
    if (g_clock.timer != Timer::untested)
        return;
    LARGE_INTEGER frequency{};
    if (QueryPerformanceFrequency(&frequency) && frequency.QuadPart > 0) {
        g_clock.timer = Timer::performance_counter;
        g_clock.frequency = frequency.QuadPart;
    } else {
        g_clock.timer = Timer::tick_count;
        g_clock.frequency = kTickFrequency;
    }
}

// PERFCOUNTER: the timer's count (kind 0) or its frequency (kind 1).
int64_t PERFCOUNTER(int32_t kind) noexcept
{
    choose_timer();
    if (kind == 1)
        return g_clock.frequency;
    if (g_clock.timer == Timer::performance_counter) {
        LARGE_INTEGER count{};
        QueryPerformanceCounter(&count);
        return count.QuadPart;
    }
    return GetTickCount();
}

// The count is divided in double to keep fractions of a second; the lower bound of 1 rules out a
// division by zero.
double seconds_now() noexcept
{
    return static_cast<double>(PERFCOUNTER(0)) / static_cast<double>(std::max<int64_t>(PERFCOUNTER(1), 1));
}

// Mode kStart only notes the count. The end modes spin until a full frame has passed since that
// count, then publish the figures. At 1000 counts a second and 60 frames, the integer division
// gives 16 counts, so the frame lasts 16 ms.
void FRAMEWAIT(int32_t mode, int32_t rate)
{
    g_clock.work = g_clock.wait = g_clock.rate = 0;
    g_clock.target = std::max(rate, 1);
    if (mode == kStart) {
        g_clock.start = PERFCOUNTER(0);
        return;
    }
    const int64_t frequency = std::max<int64_t>(PERFCOUNTER(1), 1);
    const int32_t target = g_clock.target;
    int64_t start = g_clock.start;
    int64_t end = start + frequency / target;
    // Taken before the loop, so that time spent spinning or handling events counts as waiting and
    // not as work.
    const int64_t work_end = PERFCOUNTER(0);
    // Event routines may run while messages are handled: the frame's own values stay local.
    const bool pump = mode == kEndPumping && drawing_allowed();
    for (;;) {
        const int64_t count = PERFCOUNTER(0);
        if (start > count) { // the counter ran over
            // Moves the deadline to the restarted count: what remains in end is the frame's length
            // alone. Without it, an end above the counter's largest value would never be reached.
            end -= start;
            start = 0;
        }
        if (count >= end) {
            const double f = static_cast<double>(frequency);
            g_clock.work = std::max(0.0, static_cast<double>(work_end - start) / f);
            g_clock.wait = std::max(0.0, static_cast<double>(count - work_end) / f);
            // The rate follows from the work alone, without the wait: 5 ms of work gives 200 even
            // if the frame was held to 60. The inner bound avoids dividing by zero.
            g_clock.rate = std::max(1.0, f / static_cast<double>(std::max<int64_t>(1, work_end - start)));
            // An event routine run by do_events may have called FRAMEWAIT with another rate, so
            // this frame's target is put back beside its figures.
            g_clock.target = target;
            return;
        }
        if (pump)
            do_events(1);
    }
}

int32_t frame_info(int32_t item) noexcept
{
    switch (item) {
    case kBehind: return g_clock.rate < g_clock.target ? 1 : 0;
    case kSkip:
        // Nothing to skip before a frame has been measured.
        if (g_clock.rate <= 0 || g_clock.rate >= g_clock.target)
            return 0;
        // With a target of 60 and a rate of 25 the quotient 2.4 rounds up to 3, so 2 frames are to
        // be skipped.
        return saturate(std::ceil(g_clock.target / g_clock.rate)) - 1;
    case kRate: return round_even(g_clock.rate);
    case kWorkTime: return round_even(g_clock.work * 1000);
    case kWaitTime: return round_even(g_clock.wait * 1000);
    default: return 0;
    }
}

// Times 100 * 480 * 640 increments, and less time gives a larger result: 190 ms yields 1000. A
// time of zero counts as 1 ms.
int32_t estimate_speed() noexcept
{
    volatile int32_t turns = 0; // the loop must really run
    const double start = seconds_now();
    for (int32_t i = 0; i < 100; ++i)
        for (int32_t j = 0; j < 480; ++j)
            for (int32_t k = 0; k < 640; ++k)
                turns = turns + 1;
    double ms = (seconds_now() - start) * 1000;
    if (ms <= 0)
        ms = 1;
    return saturate(std::ceil(190000 / ms));
}

} // namespace
} // namespace vn

using namespace vn;

VN_EXPORT(double) VN_GETPTIME(void) { return seconds_now(); }

VN_EXPORT(int32_t) VN_ESTIMATECPUSPEED(void) { return estimate_speed(); }

VN_EXPORT(void) VN_STARTFRAME(void) { FRAMEWAIT(kStart, 0); }

VN_EXPORT(void) VN_ENDFRAME(int32_t fps, int32_t pump)
{
    guarded([&] { FRAMEWAIT(pump ? kEndPumping : kEndQuiet, fps); });
}

VN_EXPORT(int32_t) VN_GETFRAMEINFO(int32_t item) { return frame_info(item); }
