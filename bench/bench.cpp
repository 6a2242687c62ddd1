// Runs each workload through the library and as hand-written Win32, alternating in one run, and
// prints the ratio of their medians (library / Win32) beside its target. Under emulation only the
// ratios mean anything.
#include <vorna.h>

#include <commctrl.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

// Copies the bytes into a BSTR whose length counts bytes, so an odd length or a zero byte inside
// the text survives.
VNTEXT T(const std::string &text) { return SysAllocStringByteLen(text.data(), static_cast<UINT>(text.size())); }

// Turns a returned text into a std::string and frees it, so the handle is dead after the call. A
// null handle gives an empty string. Calling it and dropping the result, as the VN_GETTEXT
// workload does, is simply a way to release the text.
std::string S(VNTEXT text)
{
    std::string bytes(text ? reinterpret_cast<const char *>(text) : "", text ? SysStringByteLen(text) : 0);
    SysFreeString(text);
    return bytes;
}

// The counter has an arbitrary starting point, so a single value means nothing; the callers
// subtract two of them.
double now_ms()
{
    LARGE_INTEGER count, frequency;
    QueryPerformanceCounter(&count);
    QueryPerformanceFrequency(&frequency);
    return 1000.0 * static_cast<double>(count.QuadPart) / static_cast<double>(frequency.QuadPart);
}

// Takes its own copy because sorting reorders the values. Seven values give the one at index 3; an
// even count gives the upper of the middle two. The vector must not be empty, so a workload needs
// at least one round.
double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

// One line of the report. The target is the highest accepted quotient library_ms / reference_ms.
// The two figures need not be times: the sprite-move row stores pixel counts in them and sets unit
// to "px".
struct Row {
    std::string name;
    double library_ms, reference_ms, target;
    const char *unit = "ms";
};
// Rows are printed in the order they were pushed. Some workloads also read or pop the last row
// right after compare, so nothing may be pushed in between.
std::vector<Row> g_rows;

// Alternates the two sides for a number of rounds and keeps the medians.
void compare(const std::string &name, double target, int rounds, const std::function<void()> &library,
             const std::function<void()> &reference)
{
    // Everything inside the two callables is timed, including any clearing they do first, so both
    // sides have to carry the same preparation.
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
    // One comparison and one increment keep the routine's own cost tiny, so click_time measures
    // mainly the way a click takes to get here.
    if (*code == VNE_CLICK)
        ++g_clicks;
}

// The design routine receives no count, so this global carries it. Callers set it just before
// VN_FORM and put it back to 0 afterwards; otherwise the next form made would be given buttons
// too.
int g_controls = 0; // buttons the design routine places
void VN_CALL design(VNTEXT *)
{
    // Twenty buttons to a row, with IDs from 100 up. Button 25 gets ID 125, x = 5 * 4 = 20 and y =
    // 25 / 20 = 1; the integer division is what moves it to the second row.
    for (int i = 0; i < g_controls; ++i)
        VN_BUTTON(100 + i, static_cast<float>(i % 20) * 4, static_cast<float>(i / 20), 4, 1, T("b"), T(""));
}

LRESULT CALLBACK plain_procedure(HWND window, UINT message, WPARAM wparam, LPARAM lparam)
{
    return DefWindowProcA(window, message, wparam, lparam);
}

// The hand-written counterpart of design: same IDs, same 20 to a row, in pixels. The class
// "BENCHFORM" must be registered first, which start does. With 0 controls it is a bare parent for
// list windows. The caller destroys the form, and its children go with it.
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
    // Sends what a button sends its parent when clicked: the control ID in the low word,
    // BN_CLICKED in the high word and the button's handle. SendMessage returns after the message
    // is handled, so the loop's time covers the handling.
    for (int i = 0; i < n; ++i)
        SendMessageA(form, WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(button), BN_CLICKED), reinterpret_cast<LPARAM>(button));
    return now_ms() - start;
}

// Times the trip of a message from the range private to window classes through the control's
// window procedure, with no input or painting involved.
double subclass_time(HWND control, int n)
{
    const double start = now_ms();
    for (int i = 0; i < n; ++i)
        SendMessageA(control, WM_USER + 7, 0, 0);
    return now_ms() - start;
}

// ---- List boxes and list views ----

std::vector<std::string> numbered(const char *prefix, int n)
{
    std::vector<std::string> texts;
    // numbered("item ", 3) gives "item 0", "item 1", "item 2".
    for (int i = 0; i < n; ++i)
        texts.push_back(prefix + std::to_string(i));
    return texts;
}

// Texts in a scrambled but repeatable order.
std::vector<std::string> scrambled(int n)
{
    std::vector<std::string> texts;
    // The fixed seed makes every call with the same n return the same keys, so all rounds sort the
    // same data. The unsigned arithmetic wraps at 32 bits by design: the first step gives
    // 3554416254, hence "key 416254". Keys may repeat.
    uint32_t seed = 12345;
    for (int i = 0; i < n; ++i) {
        seed = seed * 1103515245u + 12345u;
        texts.push_back("key " + std::to_string(seed % 1000000u));
    }
    return texts;
}

// The window is a child of parent and is destroyed with it; style is added to the child and
// visible bits.
HWND win32_child(HWND parent, const char *kind, DWORD style)
{
    return CreateWindowExA(0, kind, "", WS_CHILD | WS_VISIBLE | style, 0, 0, 300, 300, parent,
                           reinterpret_cast<HMENU>(1), GetModuleHandleA(nullptr), nullptr);
}

// 10,000 and 1,000 items against n log n: a step is timed on both sizes in alternation, each time
// after an untimed preparation, and the reference is the small median scaled by that growth.
void growth_row(const std::string &name, int rounds, const std::function<void(int)> &prepare,
                const std::function<void(int)> &step)
{
    std::vector<double> small, large;
    for (int round = 0; round < rounds; ++round)
        for (const int n : {1000, 10000}) {
            // Runs before the clock starts, so filling the control is not part of the step's time.
            prepare(n);
            const double start = now_ms();
            step(n);
            (n == 1000 ? small : large).push_back(now_ms() - start);
        }
    // The factor is 10 * ln 10000 / ln 1000 = 13.33. With a small median of 3 ms the reference
    // becomes 40 ms, and the target of 1.0 then asks the large run to take no more than that.
    const double growth = (10000.0 * std::log(10000.0)) / (1000.0 * std::log(1000.0));
    g_rows.push_back({name, median(large), median(small) * growth, 1.0});
}

void list_workloads()
{
    VN_FORM(T("lists"), T(""), T(""), 0, 0, 60, 30, T("H"));
    // The three control calls below name no form, so the form has to be chosen first. Later calls
    // reach the controls as IDs 1, 2 and 3 of "lists".
    VN_SETFORM(T("lists"), 0);
    VN_LISTBOX(1, 0, 0, 30, 20, T(""), T(""));
    VN_LISTVIEW(2, 30, 0, 30, 20, T("One|Two|Three"), T("V"));
    VN_LISTVIEW(3, 30, 0, 30, 20, T("Key"), T("V"));
    const HWND form = win32_form(0);
    const HWND list = win32_child(form, "LISTBOX", 0);

    const std::vector<std::string> items = numbered("item ", 10000);
    std::vector<VNTEXT> handles;
    for (const std::string &item : items)
        handles.push_back(T(item));
    VNTEXTARRAY array{};
    array.elements = handles.data();
    array.flags = VN_ARRAY_DIMENSIONED;
    array.lower = 0;
    // The bounds are inclusive: 10,000 items run from 0 to 9999. The elements pointer refers to
    // the vector's own storage, so handles must not grow once it is taken.
    array.upper = static_cast<int32_t>(handles.size()) - 1;
    compare(
        "adding 10,000 list-box items (VN_ADDLIST)", 1.3, 7,
        [&] {
            VN_CLEAR(T("lists"), 1);
            VN_ADDLIST(T("lists"), 1, &array, array.lower, array.upper);
        },
        [&] {
            SendMessageA(list, LB_RESETCONTENT, 0, 0);
            // Without this the list could repaint while items are being added. Redrawing is
            // switched on again after the loop and the list invalidated, so that it shows the new
            // items.
            SendMessageA(list, WM_SETREDRAW, FALSE, 0);
            for (const std::string &item : items)
                SendMessageA(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(item.c_str()));
            SendMessageA(list, WM_SETREDRAW, TRUE, 0);
            InvalidateRect(list, nullptr, FALSE);
        });
    // All rounds pass the same handles through the array, so they can be freed only after compare
    // has returned.
    for (VNTEXT handle : handles)
        SysFreeString(handle);

    const HWND view = win32_child(form, WC_LISTVIEWA, LVS_REPORT);
    LVCOLUMNA column{};
    column.mask = LVCF_WIDTH;
    column.cx = 60;
    // The columns give subitems 1 and 2 of the rows below their place; the mask makes the width
    // the one field that is read.
    for (int c = 0; c < 3; ++c)
        SendMessageA(view, LVM_INSERTCOLUMNA, c, reinterpret_cast<LPARAM>(&column));
    const std::vector<std::string> rows = numbered("row ", 5000);
    compare(
        "adding 5,000 list-view rows of 3 columns (VN_ADDLVITEM)", 1.3, 5,
        [&] {
            VN_CLEAR(T("lists"), 2);
            // Three calls build one row: column 0 comes first, then columns 1 and 2 of the same
            // row, which makes 15,000 calls a round.
            for (int32_t i = 0; i < 5000; ++i) {
                VN_ADDLVITEM(T("lists"), 2, T(rows[i]), 0, i, 0, T(""));
                VN_ADDLVITEM(T("lists"), 2, T("second"), 0, i, 1, T(""));
                VN_ADDLVITEM(T("lists"), 2, T("third"), 0, i, 2, T(""));
            }
        },
        [&] {
            SendMessageA(view, LVM_DELETEALLITEMS, 0, 0);
            for (int i = 0; i < 5000; ++i) {
                // A fresh item for each row matters: the steps below leave iSubItem at 2, while
                // LVM_INSERTITEM needs it to be 0.
                LVITEMA item{};
                item.mask = LVIF_TEXT | LVIF_PARAM;
                item.iItem = i;
                item.lParam = i;
                item.pszText = const_cast<char *>(rows[static_cast<size_t>(i)].c_str());
                SendMessageA(view, LVM_INSERTITEMA, 0, reinterpret_cast<LPARAM>(&item));
                // LVM_SETITEMTEXT takes the row from wParam and reads the column and text from the
                // structure, so the same item can be reused.
                item.iSubItem = 1;
                item.pszText = const_cast<char *>("second");
                SendMessageA(view, LVM_SETITEMTEXTA, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(&item));
                item.iSubItem = 2;
                item.pszText = const_cast<char *>("third");
                SendMessageA(view, LVM_SETITEMTEXTA, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(&item));
            }
        });
    // Takes the reference list box and list view with it; the two growth rows that follow compare
    // the library with itself.
    DestroyWindow(form);

    // Counts the sorts. Each round sorts both sizes, so halving the count gives them the same
    // direction: counts 0 and 1 give 0, counts 2 and 3 give 1, counts 4 and 5 give 0 again.
    int direction = 0;
    growth_row(
        "VN_SORTLV of 10,000 rows / 1,000 rows, against n log n", 7,
        [](int n) {
            // Clearing and refilling puts the rows back into scrambled order, so no sort starts
            // from the result of the previous one.
            VN_CLEAR(T("lists"), 3);
            const std::vector<std::string> keys = scrambled(n);
            for (int32_t i = 0; i < n; ++i)
                VN_ADDLVITEM(T("lists"), 3, T(keys[static_cast<size_t>(i)]), 0, i, 0, T(""));
        },
        [&](int) { VN_SORTLV(T("lists"), 3, direction++ / 2 % 2); });

    // Entry 0 holds the 1,000 items and entry 1 the 10,000. The step picks one with n == 10000,
    // which is 0 or 1 as an index. Joining happens here, outside the timed part.
    std::string joined[2];
    for (const std::string &item : numbered("item ", 1000))
        joined[0] += item + '|';
    for (const std::string &item : numbered("item ", 10000))
        joined[1] += item + '|';
    growth_row(
        "VN_ADDITEMS of 10,000 items / 1,000 items, against n log n", 9, [](int) { VN_CLEAR(T("lists"), 1); },
        [&](int n) { VN_ADDITEMS(T("lists"), 1, T(joined[n == 10000])); });
    DestroyWindow(VN_HANDLE(T("lists"), 0));
}

// An 800 x 600 gradient against the same lines drawn by hand: a new solid pen per line, selected,
// the line drawn, the old pen selected back and the new one deleted.
void bench_gradients()
{
    constexpr int kWidth = 800, kHeight = 600;
    BITMAPINFO info{};
    // The negative height makes the bitmap top-down, with row 0 first in memory; 32 is the bits
    // per pixel.
    info.bmiHeader = {sizeof(BITMAPINFOHEADER), kWidth, -kHeight, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
    void *bits = nullptr;
    const HDC dc = CreateCompatibleDC(nullptr);
    const HBITMAP bitmap = CreateDIBSection(dc, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    const HGDIOBJ old_bitmap = SelectObject(dc, bitmap);
    VN_COLOR(12, 9); // red to blue
    // Reading the colours back from the library gives both sides the same two end colours.
    const COLORREF start = VN_COLORVAL(12, 0), end = VN_COLORVAL(9, 0);

    // Line i of n from start to end, each channel stepped in single precision and rounded.
    auto by_hand = [&](int n, bool columns) {
        float s[3] = {float(GetRValue(start)), float(GetGValue(start)), float(GetBValue(start))};
        const float e[3] = {float(GetRValue(end)), float(GetGValue(end)), float(GetBValue(end))};
        float step[3];
        for (int c = 0; c < 3; ++c)
            step[c] = (e[c] - s[c]) / float(n - 1);
        for (int i = 0; i < n; ++i) {
            const float t = float(i);
            const COLORREF color =
                RGB(std::lrint(s[0] + step[0] * t), std::lrint(s[1] + step[1] * t), std::lrint(s[2] + step[2] * t));
            const HPEN pen = CreatePen(PS_SOLID, 1, color);
            const HGDIOBJ old = SelectObject(dc, pen);
            // LineTo leaves out its end point, so ending at kHeight or kWidth, one past the last
            // pixel, covers the whole line.
            if (columns) {
                MoveToEx(dc, i, 0, nullptr);
                LineTo(dc, i, kHeight);
            } else {
                MoveToEx(dc, 0, i, nullptr);
                LineTo(dc, kWidth, i);
            }
            // A pen cannot be deleted properly while it is selected into a DC, so the old one goes
            // back first.
            SelectObject(dc, old);
            DeleteObject(pen);
        }
    };
    compare(
        "800 x 600 gradient in columns (VN_DCDRAWGRADIENT type 0)", 1.1, 31,
        [&] { VN_DCDRAWGRADIENT(dc, 0, 0, kWidth - 1, kHeight - 1, 0); }, [&] { by_hand(kWidth, true); });
    compare(
        "800 x 600 gradient in rows (VN_DCDRAWGRADIENT type 2)", 1.1, 31,
        [&] { VN_DCDRAWGRADIENT(dc, 0, 0, kWidth - 1, kHeight - 1, 2); }, [&] { by_hand(kHeight, false); });
    // Replaces the colours set above, so the later workloads do not inherit them.
    VN_COLOR(-1, -1);
    SelectObject(dc, old_bitmap);
    DeleteObject(bitmap);
    DeleteDC(dc);
}

// A 1024 x 768 picture drawn with each of the 22 effects, against the same drawing through a 32-bit
// copy written by hand without one; the slowest effect is the row.
void bench_picture_effects()
{
    constexpr int kWidth = 1024, kHeight = 768;
    // The picture is known by the returned name, kept here as a string because each library call
    // below is given a text of its own.
    const std::string name = S(VN_CREATEPICTURE(kWidth, kHeight));
    const HBITMAP picture = VN_IMAGEHANDLE(T(name));
    HDC screen = GetDC(nullptr);
    HDC target = CreateCompatibleDC(screen);
    // Made from the screen DC, not from target: a new memory DC holds a monochrome 1 x 1 bitmap,
    // and a bitmap compatible with it would be monochrome too.
    HBITMAP surface = CreateCompatibleBitmap(screen, kWidth, kHeight);
    HGDIOBJ old = SelectObject(target, surface);
    {
        // Sets one pixel in each 16 x 16 cell, 64 * 48 = 3072 in all; the one at (272, 16) gets
        // RGB(16, 16, 32). The drawing is ended before plain reads the bitmap, since GetDIBits
        // requires a bitmap that is not selected into a DC.
        HDC source = VN_STARTPICTUREDRAW(T(name));
        for (int y = 0; y < kHeight; y += 16)
            for (int x = 0; x < kWidth; x += 16)
                SetPixel(source, x, y, RGB(x % 256, y % 256, (x + y) % 256));
        VN_ENDPICTUREDRAW();
    }
    auto plain = [&] {
        BITMAPINFO info{};
        info.bmiHeader = {sizeof(BITMAPINFOHEADER), kWidth, -kHeight, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
        // new[] leaves the 3 MB unfilled, whereas a zeroing allocation would add its own cost to
        // the reference. The buffer is made and released within the timed part.
        const std::unique_ptr<uint32_t[]> pixels(new uint32_t[static_cast<size_t>(kWidth) * kHeight]);
        HDC memory = CreateCompatibleDC(screen);
        GetDIBits(memory, picture, 0, kHeight, pixels.get(), &info, DIB_RGB_COLORS);
        DeleteDC(memory);
        const int mode = SetStretchBltMode(target, COLORONCOLOR);
        StretchDIBits(target, 0, 0, kWidth, kHeight, 0, 0, kWidth, kHeight, pixels.get(), &info, DIB_RGB_COLORS,
                      SRCCOPY);
        SetStretchBltMode(target, mode);
    };
    // The empty name marks that no effect has been measured yet, so the first one is taken without
    // dividing by this row's zero times.
    Row worst{};
    for (int effect = -1; effect >= -22; --effect) {
        compare(
            "effect", 2.5, 7,
            [&] { VN_DCDRAWPICTUREEX(target, 0, 0, kWidth, kHeight, picture, effect, RGB(40, 90, 200)); }, plain);
        // A copy, not a reference, because the next line removes the row. Of the 22 rows compare
        // pushes, none stays; the one with the largest ratio is pushed after the loop.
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

// ---- Sprites ----

// 1,000 and 5,000 translucent 32 x 32 sprites composed over an 800 x 600 DIB canvas, against 1,000
// GdiAlphaBlend calls of that size on an 800 x 600 DIB; and the area one move repaints.
void bench_sprites()
{
    constexpr int kWidth = 800, kHeight = 600, kSide = 32, kMost = 5000;
    VN_INITSPRITEBUFFERS(kMost, 0, 0);
    VN_FORM(T("sprites"), T(""), T(""), 0, 0, 110, 45, T("H"));
    const HWND form = VN_HANDLE(T("sprites"), 0);
    // The window is made directly from the canvas class with ID 100, the number by which the
    // sprite calls below address it on the form.
    CreateWindowExA(0, "VORNA_CANVAS_32", "", WS_CHILD | WS_VISIBLE | 8 | 6, 0, 0, kWidth, kHeight, form,
                    reinterpret_cast<HMENU>(static_cast<INT_PTR>(100)), GetModuleHandleA(nullptr), nullptr);
    uint32_t seed = 7;
    // Returns 0 to range - 1. The shift drops the low bits, which repeat after short periods in
    // this kind of generator. Every call advances the shared seed, so adding or moving a call
    // changes all later colours and places.
    auto next = [&seed](int range) {
        seed = seed * 1103515245u + 12345u;
        return static_cast<int32_t>((seed >> 8) % static_cast<uint32_t>(range));
    };
    std::string first_thousand, all;
    for (int i = 0; i < kMost; ++i) {
        const std::string name = "s" + std::to_string(i);
        VN_DEFSPRITE(T(name), kSide, kSide, 1, -1);
        HDC dc = nullptr;
        int32_t x1, y1, x2, y2;
        // Drawing and VN_ENDSPRITEDRAW happen only when the start succeeded. The filled box is 24
        // x 24, leaving a margin of 4 pixels on each side.
        if (VN_STARTSPRITEDRAW(T(name), 1, &dc, &x1, &y1, &x2, &y2)) {
            HBRUSH brush = CreateSolidBrush(RGB(next(256), next(256), next(256)));
            RECT box{4, 4, kSide - 4, kSide - 4};
            FillRect(dc, &box, brush);
            DeleteObject(brush);
            VN_ENDSPRITEDRAW(0);
        }
        (i < 1000 ? first_thousand : all) += name + "|";
    }
    // Until here all held only s1000 to s4999; putting the first thousand in front gives the
    // complete list in the order of definition.
    all = first_thousand + all;
    VN_ASSIGNSPRITES(T("sprites"), 100, T(all));
    VN_SETSPRITESEFFECT(T(all), 50, 0);
    // next(kWidth - kSide) is at most 767, so a 32-pixel sprite ends within the 800 pixels; the
    // height works the same way.
    for (int i = 0; i < kMost; ++i)
        VN_MOVESPRITES(T("s" + std::to_string(i)), next(kWidth - kSide), next(kHeight - kSide), 0);

    // The reference: a 32 x 32 source blended 1,000 times into an 800 x 600 DIB at half strength.
    HDC screen = GetDC(nullptr);
    // Gives a top-down 32-bit bitmap that the caller has to delete. It reads screen, which must
    // therefore be obtained first.
    auto dib = [&](int w, int h) {
        BITMAPINFO info{};
        info.bmiHeader = {sizeof(BITMAPINFOHEADER), w, -h, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
        void *bits = nullptr;
        return CreateDIBSection(screen, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    };
    HDC target = CreateCompatibleDC(screen), source = CreateCompatibleDC(screen);
    HBITMAP target_bitmap = dib(kWidth, kHeight), source_bitmap = dib(kSide, kSide);
    HGDIOBJ old_target = SelectObject(target, target_bitmap), old_source = SelectObject(source, source_bitmap);
    PatBlt(source, 0, 0, kSide, kSide, WHITENESS);
    // The places are drawn once, before timing, so each round blends at the same spots.
    std::vector<POINT> places;
    for (int i = 0; i < 1000; ++i)
        places.push_back({next(kWidth - kSide), next(kHeight - kSide)});
    // A constant strength of 128 out of 255, about half; the final 0 means that the source pixels
    // carry no alpha of their own.
    const BLENDFUNCTION half{AC_SRC_OVER, 0, 128, 0};
    auto alpha_blend = [&] {
        for (const POINT &p : places)
            GdiAlphaBlend(target, p.x, p.y, kSide, kSide, source, 0, 0, kSide, kSide, half);
        // GDI may batch calls; flushing makes sure their work falls inside the measured time.
        GdiFlush();
    };

    VN_SHOWSPRITES(T(first_thousand), 1);
    compare(
        "composing 1,000 translucent 32 x 32 sprites on 800 x 600 / 1,000 GdiAlphaBlend", 0.8, 9,
        [] { VN_DRAWSPRITES(T("sprites"), 100, 1, 0); }, alpha_blend);
    // Must be read before another row is pushed, because it becomes the reference of the
    // 5,000-sprite row. There the target 5.5 allows ten percent over five times the time: from 2
    // ms, up to 11 ms.
    const double thousand = g_rows.back().library_ms;
    VN_SHOWSPRITES(T(all), 1);
    std::vector<double> times;
    for (int round = 0; round < 9; ++round) {
        const double start = now_ms();
        VN_DRAWSPRITES(T("sprites"), 100, 1, 0);
        times.push_back(now_ms() - start);
    }
    g_rows.push_back({"composing 5,000 of those sprites / 1,000", median(times), thousand, 5.5});

    // One move of a sprite on a shown canvas: the area invalidated against its two rectangles.
    ShowWindow(form, SW_SHOWNOACTIVATE);
    const HWND canvas = VN_HANDLE(T("sprites"), 100);
    UpdateWindow(canvas);
    ValidateRect(canvas, nullptr);
    // The first two moves bring the sprite to a known place, and validating afterwards discards
    // the area they marked. What is pending later thus comes from the third move.
    VN_MOVESPRITES(T("s0"), 100, 100, 0);
    VN_MOVESPRITES(T("s0"), 300, 200, 0);
    ValidateRect(canvas, nullptr);
    VN_MOVESPRITES(T("s0"), 500, 400, 0);
    // GetUpdateRgn copies into a region that already exists, so an empty one is made first. FALSE
    // keeps it from sending an erase message.
    HRGN pending = CreateRectRgn(0, 0, 0, 0);
    GetUpdateRgn(canvas, pending, FALSE);
    double repainted = 0;
    // The first call asks for the size in bytes and the second fills the buffer. A size of 0
    // leaves the vector empty and the sum at 0.
    std::vector<char> data(GetRegionData(pending, 0, nullptr));
    if (!data.empty() &&
        GetRegionData(pending, static_cast<DWORD>(data.size()), reinterpret_cast<RGNDATA *>(data.data()))) {
        const auto *region = reinterpret_cast<const RGNDATA *>(data.data());
        const auto *rects = reinterpret_cast<const RECT *>(region->Buffer);
        // The rectangles of a region do not overlap, so their areas add up to the repainted area.
        for (DWORD i = 0; i < region->rdh.nCount; ++i)
            repainted += double(rects[i].right - rects[i].left) * double(rects[i].bottom - rects[i].top);
    }
    DeleteObject(pending);
    // The old place (300, 200) and the new one (500, 400) do not overlap, so the reference is 2 *
    // 32 * 32 = 2048 pixels. Invalidating one rectangle around both would mark 232 * 232 = 53,824
    // pixels, a ratio of about 26.
    g_rows.push_back({"moving one sprite: pixels repainted / pixels of its two rectangles", repainted,
                      2.0 * kSide * kSide, 1.0, "px"});

    SelectObject(target, old_target);
    SelectObject(source, old_source);
    DeleteObject(target_bitmap);
    DeleteObject(source_bitmap);
    DeleteDC(target);
    DeleteDC(source);
    ReleaseDC(nullptr, screen);
    DestroyWindow(form);
}

// Runs all workloads one after the other; their order here is the order of the report. The class
// registration comes first because every win32_form call depends on it.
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
            // Both sides work on the same button, ID 100 of the "text" form. The lookup stays
            // inside the loop because the library calls, too, are given a form and an ID each
            // time.
            char buffer[64];
            for (int i = 0; i < 2000; ++i) {
                const HWND control = GetDlgItem(text_form, 100);
                SetWindowTextA(control, "hello");
                GetWindowTextA(control, buffer, sizeof buffer);
            }
        });

    // One form with one control, then 150 forms with 1,400 controls: the same click and message. The
    // two states alternate round by round, and the small state is measured before and after the large
    // one, so that a change in the machine's load during a round falls on both.
    g_controls = 1;
    VN_FORM(T("one"), T(""), T(""), 0, 0, 20, 5, T("H"));
    g_controls = 0;
    // Looked up once, so that finding the windows is not part of the timed clicks and messages.
    const HWND one = VN_HANDLE(T("one"), 0), one_button = VN_HANDLE(T("one"), 100);
    std::vector<double> small_clicks, small_messages, large_clicks, large_messages;
    for (int round = 0; round < 7; ++round) {
        const double clicks_before = click_time(one, one_button, 10000);
        const double messages_before = subclass_time(one_button, 100000);
        for (int f = 0; f < 149; ++f) {
            // 140 forms of 10 buttons make the 1,400 controls; 9 empty forms and "one" bring the
            // count to 150.
            g_controls = f < 140 ? 10 : 0;
            VN_FORM(T("many" + std::to_string(f)), T(""), T(""), 0, 0, 80, 10, T("H"));
        }
        g_controls = 0;
        large_clicks.push_back(click_time(one, one_button, 10000));
        large_messages.push_back(subclass_time(one_button, 100000));
        // The forms must go before the second small measurement, and the next round makes forms of
        // the same names again.
        for (int f = 0; f < 149; ++f)
            DestroyWindow(VN_HANDLE(T("many" + std::to_string(f)), 0));
        // The mean of the small state before and after: 10 ms and 14 ms count as 12 ms, which
        // evens out a steady drift across the round.
        small_clicks.push_back((clicks_before + click_time(one, one_button, 10000)) / 2);
        small_messages.push_back((messages_before + subclass_time(one_button, 100000)) / 2);
    }
    g_rows.push_back({"button click to the event routine: 150 forms, 1,400 controls / 1 form", median(large_clicks),
                      median(small_clicks), 1.2});
    g_rows.push_back({"message through a mode-0 subclassed control: 150 forms / 1 form", median(large_messages),
                      median(small_messages), 1.2});
    DestroyWindow(one);
    DestroyWindow(text_form);

    // Shapes on an open canvas: VN_CDRAW against the GDI calls it makes, with a pen made for each.
    VN_FORM(T("canvas"), T(""), T(""), 0, 0, 80, 30, T("H"));
    const HWND canvas_form = VN_HANDLE(T("canvas"), 0);
    CreateWindowExA(0, "VORNA_CANVAS_32", "", WS_CHILD | WS_VISIBLE, 0, 0, 640, 480, canvas_form,
                    reinterpret_cast<HMENU>(static_cast<INT_PTR>(100)), GetModuleHandleA(nullptr), nullptr);
    VN_COLOR(12, 9);
    VN_STARTDRAW(T("canvas"), 100, 0, 0, T(""));
    // Taken while the canvas is open, between VN_STARTDRAW and VN_ENDDRAW; the reference draws on
    // this same DC.
    const HDC canvas = VN_ACTIVECANVASDC();
    const COLORREF pen_color = VN_COLORVAL(12, 0);
    const HBRUSH brush = VN_BRUSHHANDLE(9);
    compare(
        "10,000 VN_CDRAW rectangles", 1.2, 9,
        [] {
            // The positions wrap at 600 and 440, so the largest corner, 599 + 30 and 439 + 30,
            // stays inside the 640 x 480 canvas.
            for (int i = 0; i < 10000; ++i)
                VN_CDRAW(1, i % 600, i % 440, i % 600 + 30, i % 440 + 30, 1, 1);
        },
        [&] {
            for (int i = 0; i < 10000; ++i) {
                const HPEN pen = CreatePen(PS_INSIDEFRAME, 1, pen_color);
                const int mode = SetBkMode(canvas, OPAQUE);
                const HGDIOBJ old_brush = SelectObject(canvas, brush), old_pen = SelectObject(canvas, pen);
                // Rectangle leaves out its right and bottom edges, hence 31 here against the 30
                // passed to VN_CDRAW.
                Rectangle(canvas, i % 600, i % 440, i % 600 + 31, i % 440 + 31);
                // The old pen goes back before the new one is deleted. The brush came from the
                // library and is not deleted here.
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
    bench_sprites();
    bench_gradients();

    list_workloads();
}

} // namespace

int main()
{
    // start fills g_rows during this call, so the table can be printed only after it returns.
    VN_GUIRUN(GetModuleHandleA(nullptr), 0, "", SW_HIDE, start, on_event, design, nullptr);
    std::printf("%-75s %10s %10s %7s %7s\n", "workload", "library", "reference", "ratio", "target");
    int missed = 0;
    for (const Row &row : g_rows) {
        const double ratio = row.library_ms / row.reference_ms;
        // The comparison adds 1 or 0. A ratio of 1.25 against 1.20 is a miss; one exactly on the
        // target is not.
        missed += ratio > row.target;
        // Eight places for the number and two for the unit fill the ten of the header's columns.
        std::printf("%-75s %8.2f%-2s %8.2f%-2s %7.2f %7.2f%s\n", row.name.c_str(), row.library_ms, row.unit,
                    row.reference_ms, row.unit, ratio, row.target, ratio > row.target ? "  missed" : "");
    }
    std::printf("%d of %zu targets missed\n", missed, g_rows.size());
    // The exit code is 0 even when targets are missed, so a script has to read the last line of
    // the output.
    return 0;
}
