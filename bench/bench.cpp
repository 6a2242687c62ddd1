// Runs each workload through the library and as hand-written Win32, alternating in one run, and
// prints the ratio of their medians (library / Win32) beside its target. Under emulation only the
// ratios mean anything.
#include <vorna.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

VNTEXT T(const std::string &text) { return SysAllocStringByteLen(text.data(), static_cast<UINT>(text.size())); }

std::string S(VNTEXT text)
{
    std::string bytes(text ? reinterpret_cast<const char *>(text) : "", text ? SysStringByteLen(text) : 0);
    SysFreeString(text);
    return bytes;
}

double now_ms()
{
    LARGE_INTEGER count, frequency;
    QueryPerformanceCounter(&count);
    QueryPerformanceFrequency(&frequency);
    return 1000.0 * static_cast<double>(count.QuadPart) / static_cast<double>(frequency.QuadPart);
}

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

struct Row {
    std::string name;
    double library_ms, reference_ms, target;
};
std::vector<Row> g_rows;

// Alternates the two sides for a number of rounds and keeps the medians.
void compare(const std::string &name, double target, int rounds, const std::function<void()> &library,
             const std::function<void()> &reference)
{
    std::vector<double> a, b;
    for (int round = 0; round < rounds; ++round) {
        double start = now_ms();
        library();
        a.push_back(now_ms() - start);
        start = now_ms();
        reference();
        b.push_back(now_ms() - start);
    }
    g_rows.push_back({name, median(a), median(b), target});
}

int32_t g_clicks = 0;
void VN_CALL on_event(VNTEXT *, int32_t *, int32_t *code, int32_t *, int32_t *)
{
    if (*code == VNE_CLICK)
        ++g_clicks;
}

int g_controls = 0; // buttons the design routine places
void VN_CALL design(VNTEXT *)
{
    for (int i = 0; i < g_controls; ++i)
        VN_BUTTON(100 + i, static_cast<float>(i % 20) * 4, static_cast<float>(i / 20), 4, 1, T("b"), T(""));
}

LRESULT CALLBACK plain_procedure(HWND window, UINT message, WPARAM wparam, LPARAM lparam)
{
    return DefWindowProcA(window, message, wparam, lparam);
}

HWND win32_form(int controls)
{
    HWND form = CreateWindowExA(0, "BENCHFORM", "", WS_POPUP, 0, 0, 800, 600, nullptr, nullptr,
                                GetModuleHandleA(nullptr), nullptr);
    for (int i = 0; i < controls; ++i)
        CreateWindowExA(0, "BUTTON", "b", WS_CHILD | WS_VISIBLE, (i % 20) * 32, (i / 20) * 16, 32, 16, form,
                        reinterpret_cast<HMENU>(static_cast<INT_PTR>(100 + i)), GetModuleHandleA(nullptr), nullptr);
    return form;
}

// The time of n WM_COMMAND clicks of a button through the library's form procedure.
double click_time(HWND form, HWND button, int n)
{
    const double start = now_ms();
    for (int i = 0; i < n; ++i)
        SendMessageA(form, WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(button), BN_CLICKED), reinterpret_cast<LPARAM>(button));
    return now_ms() - start;
}

double subclass_time(HWND control, int n)
{
    const double start = now_ms();
    for (int i = 0; i < n; ++i)
        SendMessageA(control, WM_USER + 7, 0, 0);
    return now_ms() - start;
}

// A 1024 x 768 picture drawn with each of the 22 effects, against the same drawing through a 32-bit
// copy written by hand without one; the slowest effect is the row.
void bench_picture_effects()
{
    constexpr int kWidth = 1024, kHeight = 768;
    const std::string name = S(VN_CREATEPICTURE(kWidth, kHeight));
    const HBITMAP picture = VN_IMAGEHANDLE(T(name));
    HDC screen = GetDC(nullptr);
    HDC target = CreateCompatibleDC(screen);
    HBITMAP surface = CreateCompatibleBitmap(screen, kWidth, kHeight);
    HGDIOBJ old = SelectObject(target, surface);
    {
        HDC source = VN_STARTPICTUREDRAW(T(name));
        for (int y = 0; y < kHeight; y += 16)
            for (int x = 0; x < kWidth; x += 16)
                SetPixel(source, x, y, RGB(x % 256, y % 256, (x + y) % 256));
        VN_ENDPICTUREDRAW();
    }
    auto plain = [&] {
        BITMAPINFO info{};
        info.bmiHeader = {sizeof(BITMAPINFOHEADER), kWidth, -kHeight, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
        const std::unique_ptr<uint32_t[]> pixels(new uint32_t[static_cast<size_t>(kWidth) * kHeight]);
        HDC memory = CreateCompatibleDC(screen);
        GetDIBits(memory, picture, 0, kHeight, pixels.get(), &info, DIB_RGB_COLORS);
        DeleteDC(memory);
        const int mode = SetStretchBltMode(target, COLORONCOLOR);
        StretchDIBits(target, 0, 0, kWidth, kHeight, 0, 0, kWidth, kHeight, pixels.get(), &info, DIB_RGB_COLORS,
                      SRCCOPY);
        SetStretchBltMode(target, mode);
    };
    Row worst{};
    for (int effect = -1; effect >= -22; --effect) {
        compare(
            "effect", 2.5, 7,
            [&] { VN_DCDRAWPICTUREEX(target, 0, 0, kWidth, kHeight, picture, effect, RGB(40, 90, 200)); }, plain);
        const Row row = g_rows.back();
        g_rows.pop_back();
        if (worst.name.empty() || row.library_ms / row.reference_ms > worst.library_ms / worst.reference_ms) {
            worst = row;
            worst.name =
                "1024 x 768 VN_DCDRAWPICTUREEX, slowest effect (" + std::to_string(effect) + ") / Win32 without one";
        }
    }
    g_rows.push_back(worst);
    SelectObject(target, old);
    DeleteObject(surface);
    DeleteDC(target);
    ReleaseDC(nullptr, screen);
    VN_FREEIMAGE(T(name));
}

void VN_CALL start(int32_t *)
{
    WNDCLASSA kind{};
    kind.lpfnWndProc = plain_procedure;
    kind.hInstance = GetModuleHandleA(nullptr);
    kind.lpszClassName = "BENCHFORM";
    RegisterClassA(&kind);

    compare(
        "make and destroy a form of 500 controls", 1.5, 7,
        [] {
            g_controls = 500;
            VN_FORM(T("big"), T(""), T(""), 0, 0, 80, 30, T("H"));
            g_controls = 0;
            DestroyWindow(VN_HANDLE(T("big"), 0));
        },
        [] { DestroyWindow(win32_form(500)); });

    g_controls = 1;
    VN_FORM(T("text"), T(""), T(""), 0, 0, 20, 5, T("H"));
    g_controls = 0;
    const HWND text_form = VN_HANDLE(T("text"), 0);
    compare(
        "VN_SETTEXT + VN_GETTEXT, 2000 times", 1.5, 9,
        [] {
            for (int i = 0; i < 2000; ++i) {
                VN_SETTEXT(T("text"), 100, T("hello"));
                S(VN_GETTEXT(T("text"), 100));
            }
        },
        [&] {
            char buffer[64];
            for (int i = 0; i < 2000; ++i) {
                const HWND control = GetDlgItem(text_form, 100);
                SetWindowTextA(control, "hello");
                GetWindowTextA(control, buffer, sizeof buffer);
            }
        });

    // One form with one control, then 150 forms with 1,400 controls: the same click and message.
    g_controls = 1;
    VN_FORM(T("one"), T(""), T(""), 0, 0, 20, 5, T("H"));
    g_controls = 0;
    const HWND one = VN_HANDLE(T("one"), 0), one_button = VN_HANDLE(T("one"), 100);
    std::vector<double> small_clicks, small_messages;
    for (int round = 0; round < 7; ++round) {
        small_clicks.push_back(click_time(one, one_button, 2000));
        small_messages.push_back(subclass_time(one_button, 20000));
    }
    for (int f = 0; f < 149; ++f) {
        g_controls = f < 140 ? 10 : 0;
        VN_FORM(T("many" + std::to_string(f)), T(""), T(""), 0, 0, 80, 10, T("H"));
    }
    g_controls = 0;
    std::vector<double> large_clicks, large_messages;
    for (int round = 0; round < 7; ++round) {
        large_clicks.push_back(click_time(one, one_button, 2000));
        large_messages.push_back(subclass_time(one_button, 20000));
    }
    g_rows.push_back({"button click to the event routine: 150 forms, 1,400 controls / 1 form", median(large_clicks),
                      median(small_clicks), 1.2});
    g_rows.push_back({"message through a mode-0 subclassed control: 150 forms / 1 form", median(large_messages),
                      median(small_messages), 1.2});
    for (int f = 0; f < 149; ++f)
        DestroyWindow(VN_HANDLE(T("many" + std::to_string(f)), 0));
    DestroyWindow(one);
    DestroyWindow(text_form);

    // Shapes on an open canvas: VN_CDRAW against the GDI calls it makes, with a pen made for each.
    VN_FORM(T("canvas"), T(""), T(""), 0, 0, 80, 30, T("H"));
    const HWND canvas_form = VN_HANDLE(T("canvas"), 0);
    CreateWindowExA(0, "VORNA_CANVAS_32", "", WS_CHILD | WS_VISIBLE, 0, 0, 640, 480, canvas_form,
                    reinterpret_cast<HMENU>(static_cast<INT_PTR>(100)), GetModuleHandleA(nullptr), nullptr);
    VN_COLOR(12, 9);
    VN_STARTDRAW(T("canvas"), 100, 0, 0, T(""));
    const HDC canvas = VN_ACTIVECANVASDC();
    const COLORREF pen_color = VN_COLORVAL(12, 0);
    const HBRUSH brush = VN_BRUSHHANDLE(9);
    compare(
        "10,000 VN_CDRAW rectangles", 1.2, 9,
        [] {
            for (int i = 0; i < 10000; ++i)
                VN_CDRAW(1, i % 600, i % 440, i % 600 + 30, i % 440 + 30, 1, 1);
        },
        [&] {
            for (int i = 0; i < 10000; ++i) {
                const HPEN pen = CreatePen(PS_INSIDEFRAME, 1, pen_color);
                const int mode = SetBkMode(canvas, OPAQUE);
                const HGDIOBJ old_brush = SelectObject(canvas, brush), old_pen = SelectObject(canvas, pen);
                Rectangle(canvas, i % 600, i % 440, i % 600 + 31, i % 440 + 31);
                SelectObject(canvas, old_pen);
                DeleteObject(pen);
                SelectObject(canvas, old_brush);
                SetBkMode(canvas, mode);
            }
        });
    VN_ENDDRAW();
    VN_COLOR(-1, -1);
    DestroyWindow(canvas_form);
    bench_picture_effects();
}

} // namespace

int main()
{
    VN_GUIRUN(GetModuleHandleA(nullptr), 0, "", SW_HIDE, start, on_event, design, nullptr);
    std::printf("%-75s %10s %10s %7s %7s\n", "workload", "library", "reference", "ratio", "target");
    int missed = 0;
    for (const Row &row : g_rows) {
        const double ratio = row.library_ms / row.reference_ms;
        missed += ratio > row.target;
        std::printf("%-75s %8.2fms %8.2fms %7.2f %7.2f%s\n", row.name.c_str(), row.library_ms, row.reference_ms, ratio,
                    row.target, ratio > row.target ? "  missed" : "");
    }
    std::printf("%d of %zu targets missed\n", missed, g_rows.size());
    return 0;
}
