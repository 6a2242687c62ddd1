// Monitors and window effects: entry points looked up by name, the monitor queries, the work area,
// animated showing and hiding, layered forms, and the ANSI / UTF-16 conversions.
#include "core/monitors.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <string>

#include "core/dispatch.h"
#include "core/edge.h"
#include "core/geometry.h"
#include "core/lookup.h"
#include "core/ole_text.h"
#include "core/redraw.h"
#include "core/strings.h"
#include "core/work_area.h"
#include "vorna.h"

namespace vn {
namespace {

constexpr size_t kEntryNameLength = 64;
constexpr const char *kUser32 = "user32.dll";
constexpr size_t kDeviceNameLength = 32;

using EnumDisplayMonitorsFn = BOOL(WINAPI *)(HDC, LPCRECT, MONITORENUMPROC, LPARAM);
using GetMonitorInfoFn = BOOL(WINAPI *)(HMONITOR, LPMONITORINFO);
using MonitorFromPointFn = HMONITOR(WINAPI *)(POINT, DWORD);
using MonitorFromRectFn = HMONITOR(WINAPI *)(LPCRECT, DWORD);
using MonitorFromWindowFn = HMONITOR(WINAPI *)(HWND, DWORD);
using AnimateWindowFn = BOOL(WINAPI *)(HWND, DWORD, DWORD);
using SetLayeredWindowAttributesFn = BOOL(WINAPI *)(HWND, COLORREF, BYTE, DWORD);

// MONITORFUNCTIONS: nothing is looked up beyond EnumDisplayMonitors when that is missing.
struct MonitorFunctions {
    bool present = false;
    EnumDisplayMonitorsFn enumerate = nullptr;
    GetMonitorInfoFn info = nullptr;
    MonitorFromPointFn from_point = nullptr;
    MonitorFromRectFn from_rect = nullptr;
    MonitorFromWindowFn from_window = nullptr;
} g_monitors;

// The effect entry points, each looked up on first use and kept for the run.
template <class Function> struct LazyEntry {
    bool looked_up = false;
    Function address = nullptr;

    Function get(const char *name) noexcept
    {
        if (!looked_up) {
            looked_up = true;
            address = entry_point<Function>(GETSYSTEMPROC(kUser32, name));
        }
        return address;
    }
};
LazyEntry<AnimateWindowFn> g_animate;
LazyEntry<SetLayeredWindowAttributesFn> g_layered;

struct MonitorInfo {
    RECT monitor{}, work{};
    bool primary = false;
    std::string name;
};

MonitorInfo read_monitor(HMONITOR monitor)
{
    MonitorInfo result;
    MONITORINFOEXA info{};
    info.cbSize = sizeof info;
    if (!g_monitors.info || !monitor || !g_monitors.info(monitor, &info))
        return result;
    result.monitor = info.rcMonitor;
    result.work = info.rcWork;
    result.primary = (info.dwFlags & MONITORINFOF_PRIMARY) != 0;
    std::string name(info.szDevice, kDeviceNameLength);
    std::replace(name.begin(), name.end(), '\0', ' ');
    result.name = trim(name);
    return result;
}

enum class Query { kCount = 1, kName, kMonitorArea, kWorkArea, kIndex };

// The enumeration record the callback fills.
struct Enumeration {
    explicit Enumeration(Query what, int n = 0) noexcept : kind(what), wanted(n) {}

    Query kind;
    int wanted; // 1-based index of a name or rectangle query
    int count = 0;
    HMONITOR monitor = nullptr; // of an index query
    int index = 0;              // its answer
    MonitorInfo found;
};

BOOL CALLBACK count_monitor(HMONITOR monitor, HDC, LPRECT, LPARAM data)
{
    auto &query = *reinterpret_cast<Enumeration *>(data);
    ++query.count;
    try {
        if (query.kind == Query::kIndex) {
            if (monitor == query.monitor)
                query.index = query.count;
        } else if (query.kind != Query::kCount && query.count == query.wanted) {
            query.found = read_monitor(monitor);
        }
    } catch (...) {
    }
    return TRUE;
}

// Runs a query over every monitor; false without the monitor functions or when enumerating fails.
bool enumerate(Enumeration &query)
{
    if (!g_monitors.present || !g_monitors.enumerate)
        return false;
    if (!g_monitors.enumerate(nullptr, nullptr, count_monitor, reinterpret_cast<LPARAM>(&query))) {
        query = Enumeration(query.kind);
        return false;
    }
    return true;
}

int monitor_number(HWND window)
{
    if (!window || !g_monitors.from_window)
        return 0;
    const HMONITOR monitor = g_monitors.from_window(window, MONITOR_DEFAULTTONULL);
    if (!monitor)
        return 0;
    Enumeration query(Query::kIndex);
    query.monitor = monitor;
    return enumerate(query) ? query.index : 0;
}

RECT system_work_area() noexcept
{
    RECT area{};
    if (!SystemParametersInfoA(SPI_GETWORKAREA, 0, &area, 0))
        area = {0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
    return area;
}

RECT virtual_screen() noexcept
{
    const int left = GetSystemMetrics(SM_XVIRTUALSCREEN), top = GetSystemMetrics(SM_YVIRTUALSCREEN);
    return {left, top, left + GetSystemMetrics(SM_CXVIRTUALSCREEN), top + GetSystemMetrics(SM_CYVIRTUALSCREEN)};
}

// ---- Animation ----

enum class Effect { kRoll, kSlide, kCentre, kBlend };
enum class Direction { kLeft, kRight, kUp, kDown };

struct EffectLetter {
    char letter;
    Effect effect;
};
constexpr std::array<EffectLetter, 3> kEffectLetters = {
    {{'S', Effect::kSlide}, {'X', Effect::kCentre}, {'B', Effect::kBlend}}};

struct DirectionLetter {
    char letter;
    Direction direction;
    DWORD showing, hiding;
};
constexpr std::array<DirectionLetter, 4> kDirectionLetters = {{
    {'L', Direction::kLeft, AW_HOR_NEGATIVE, AW_HOR_POSITIVE},
    {'R', Direction::kRight, AW_HOR_POSITIVE, AW_HOR_NEGATIVE},
    {'U', Direction::kUp, AW_VER_NEGATIVE, AW_VER_POSITIVE},
    {'D', Direction::kDown, AW_VER_POSITIVE, AW_VER_NEGATIVE},
}};

constexpr DWORD kBaseDuration = 200, kDurationStep = 100, kLongestDuration = 0x7FFFFFFF;

void animate(HWND window, std::string_view letters)
{
    if (!window || !IsWindow(window))
        return;
    const AnimateWindowFn animate_window = g_animate.get("AnimateWindow");
    if (!animate_window)
        return;
    Effect effect = Effect::kRoll;
    const DirectionLetter *direction = &kDirectionLetters[0];
    uint64_t steps = 0;
    for (const char c : upper(letters)) {
        if (c == '+')
            ++steps;
        for (const EffectLetter &entry : kEffectLetters)
            if (entry.letter == c)
                effect = entry.effect;
        for (const DirectionLetter &entry : kDirectionLetters)
            if (entry.letter == c)
                direction = &entry;
    }
    if (effect == Effect::kBlend && ISCHILDWINDOW(window))
        effect = Effect::kCentre; // child windows cannot blend
    const bool hide = (GetWindowLongA(window, GWL_STYLE) & WS_VISIBLE) != 0;
    DWORD flags = hide ? AW_HIDE : 0;
    switch (effect) {
    case Effect::kRoll: flags |= hide ? direction->hiding : direction->showing; break;
    case Effect::kSlide: flags |= AW_SLIDE | (hide ? direction->hiding : direction->showing); break;
    case Effect::kCentre: flags |= AW_CENTER; break;
    case Effect::kBlend: flags |= AW_BLEND; break;
    }
    const auto duration =
        static_cast<DWORD>(std::min<uint64_t>(kBaseDuration + kDurationStep * steps, kLongestDuration));
    animate_window(window, duration, flags);
}

// ---- Layered forms ----

void set_layered_attributes(std::string_view form, COLORREF key, float alpha, std::string_view letters)
{
    const SetLayeredWindowAttributesFn set_attributes = g_layered.get("SetLayeredWindowAttributes");
    if (!set_attributes)
        return;
    const BYTE opacity = static_cast<BYTE>(round_even(255.0 * std::clamp<double>(alpha, 0.0, 100.0) / 100.0));
    const std::string wanted = upper(letters);
    DWORD flags = 0;
    if (has_letter(wanted, 'A'))
        flags |= LWA_ALPHA;
    if (has_letter(wanted, 'T'))
        flags |= LWA_COLORKEY;
    const HWND window = CONTROLHANDLE(form, 0, true);
    if (!window || !IsWindow(window) || ISCHILDWINDOW(window))
        return;
    const LONG style = GetWindowLongA(window, GWL_EXSTYLE);
    const LONG changed = flags ? (style | WS_EX_LAYERED) : (style & ~WS_EX_LAYERED);
    if (changed != style)
        SetWindowLongA(window, GWL_EXSTYLE, changed);
    if (flags)
        set_attributes(window, key, opacity, flags);
    if (has_letter(wanted, 'R'))
        redraw_form(form);
}

// ---- Code-page conversions ----

std::string ansi_to_utf16(std::string_view text, bool terminate)
{
    if (!text.empty() && text.back() == '\0')
        text.remove_suffix(1);
    const int length = static_cast<int>(std::min<size_t>(text.size(), 0x3FFFFFFF));
    std::wstring converted(static_cast<size_t>(length), L'\0'); // units not written stay 0
    if (length > 0)
        MultiByteToWideChar(CP_ACP, 0, text.data(), length, converted.data(), length);
    std::string units(2 * converted.size(), '\0');
    std::memcpy(units.data(), converted.data(), units.size());
    if (terminate)
        units.append(2, '\0');
    return units;
}

std::string utf16_to_ansi(std::string_view bytes, bool terminate)
{
    // An odd last byte is no code unit and is not read.
    size_t units = bytes.size() / 2;
    if (units > 0 && bytes[2 * units - 2] == '\0' && bytes[2 * units - 1] == '\0')
        --units;
    const int count = static_cast<int>(std::min<size_t>(units, 0x3FFFFFFF));
    std::string text(static_cast<size_t>(count), '\0');
    if (count > 0) {
        // Text is read from a copy: the bytes of a text handle need not be aligned for wchar_t.
        std::wstring source(static_cast<size_t>(count), L'\0');
        std::memcpy(source.data(), bytes.data(), 2 * static_cast<size_t>(count));
        // A double-byte code page may need more than one byte per unit: what fits is kept.
        std::string converted(2 * static_cast<size_t>(count), '\0');
        const int written = WideCharToMultiByte(CP_ACP, 0, source.data(), count, converted.data(),
                                                static_cast<int>(converted.size()), nullptr, nullptr);
        std::memcpy(text.data(), converted.data(),
                    std::min<size_t>(text.size(), static_cast<size_t>(std::max(written, 0))));
    }
    if (terminate)
        text.push_back('\0');
    return text;
}

} // namespace

FARPROC GETSYSTEMPROC(std::string_view module, std::string_view function)
{
    const std::string module_name(module.substr(0, kEntryNameLength));
    const std::string function_name(function.substr(0, kEntryNameLength));
    const HMODULE mapped = GetModuleHandleA(module_name.c_str());
    return mapped ? GetProcAddress(mapped, function_name.c_str()) : nullptr;
}

void LOADMONITORFUNCTIONS() noexcept
{
    g_monitors = {};
    g_monitors.enumerate = entry_point<EnumDisplayMonitorsFn>(GETSYSTEMPROC(kUser32, "EnumDisplayMonitors"));
    if (!g_monitors.enumerate)
        return;
    g_monitors.present = true;
    g_monitors.info = entry_point<GetMonitorInfoFn>(GETSYSTEMPROC(kUser32, "GetMonitorInfoA"));
    g_monitors.from_point = entry_point<MonitorFromPointFn>(GETSYSTEMPROC(kUser32, "MonitorFromPoint"));
    g_monitors.from_rect = entry_point<MonitorFromRectFn>(GETSYSTEMPROC(kUser32, "MonitorFromRect"));
    g_monitors.from_window = entry_point<MonitorFromWindowFn>(GETSYSTEMPROC(kUser32, "MonitorFromWindow"));
}

void FREEMONITORFUNCTIONS() noexcept
{
    g_monitors = {};
    g_animate = {};
    g_layered = {};
}

int display_count() noexcept
{
    Enumeration query(Query::kCount);
    return enumerate(query) ? query.count : 0;
}

RECT GETWORKAREA(HWND window, int mode)
{
    RECT area = system_work_area();
    if (window && display_count() > 1) {
        if (SENDFORMEVENT(window, VNE_WORKAREA_QUERY, 0)) {
            area = virtual_screen();
        } else if (g_monitors.from_window) {
            const MonitorInfo info = read_monitor(g_monitors.from_window(window, MONITOR_DEFAULTTONULL));
            if (!IsRectEmpty(&info.work))
                area = info.work;
        }
    }
    if (mode == 1) {
        if (area.left > 0) {
            area.right -= area.left;
            area.left = 0;
        }
        if (area.top > 0) {
            area.bottom -= area.top;
            area.top = 0;
        }
    }
    return area;
}

} // namespace vn

using namespace vn;

VN_EXPORT(int32_t) VN_VDISPLAYCOUNT(void) { return display_count(); }

VN_EXPORT(VNTEXT) VN_VDISPLAYNAME(int32_t n)
{
    return guarded<BSTR>(nullptr, [&] {
        Enumeration query(Query::kName, n);
        enumerate(query);
        return make_text(query.found.name);
    });
}

VN_EXPORT(void) VN_GETVDISPLAYAREA(int32_t n, float *x, float *y, float *width, float *height, int32_t mode)
{
    guarded([&] {
        RECT area{};
        if (mode >= 1 && mode <= 4) {
            Enumeration query(mode <= 2 ? Query::kMonitorArea : Query::kWorkArea, n);
            if (enumerate(query))
                area = mode <= 2 ? query.found.monitor : query.found.work;
        }
        const bool pixels = mode == 2 || mode == 4;
        const auto along_x = [&](int32_t value) { return pixels ? static_cast<float>(value) : x_units(value); };
        const auto along_y = [&](int32_t value) { return pixels ? static_cast<float>(value) : y_units(value); };
        put(x, along_x(area.left));
        put(y, along_y(area.top));
        put(width, along_x(area.right - area.left));
        put(height, along_y(area.bottom - area.top));
    });
}

VN_EXPORT(int32_t) VN_GETFORMVDISPLAY(VNTEXT form)
{
    TextArg name(form);
    return guarded(0, [&] { return monitor_number(CONTROLHANDLE(name.view(), 0, true)); });
}

VN_EXPORT(int32_t) VN_GETCTRLVDISPLAY(VNTEXT form, int32_t id)
{
    TextArg name(form);
    return guarded(0, [&] { return monitor_number(CONTROLHANDLE(name.view(), id, true)); });
}

VN_EXPORT(void) VN_ANIMATEFORM(VNTEXT form, VNTEXT letters)
{
    TextArg name(form), effect(letters);
    guarded([&] { animate(CONTROLHANDLE(name.view(), 0, true), effect.view()); });
}

VN_EXPORT(void) VN_ANIMATECONTROL(VNTEXT form, int32_t id, VNTEXT letters)
{
    TextArg name(form), effect(letters);
    guarded([&] {
        if (id != 0)
            animate(CONTROLHANDLE(name.view(), id, true), effect.view());
    });
}

VN_EXPORT(void) VN_SETFORMATTREX(VNTEXT form, COLORREF key, float alpha, VNTEXT letters)
{
    TextArg name(form), flags(letters);
    guarded([&] { set_layered_attributes(name.view(), key, alpha, flags.view()); });
}

VN_EXPORT(VNTEXT) VN_ANSITOUNICODE(VNTEXT text, int32_t flag)
{
    TextArg bytes(text);
    return guarded<BSTR>(nullptr, [&] { return make_text(ansi_to_utf16(bytes.view(), flag != 0)); });
}

VN_EXPORT(VNTEXT) VN_UNICODETOANSI(VNTEXT text, int32_t flag)
{
    TextArg bytes(text);
    return guarded<BSTR>(nullptr, [&] { return make_text(utf16_to_ansi(bytes.view(), flag != 0)); });
}
