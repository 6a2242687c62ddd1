// Tab controls, up-down controls, animation controls and pagers, asked through their own messages
// and, for the animation, through the frame it shows on the screen.
#include <doctest/doctest.h>

#include <windows.h>

#include <commctrl.h>

#include <cstdint>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "harness/checks.h"
#include "harness/harness.h"
#include "harness/window_queries.h"

using vt::control;
using vt::S;
using vt::style_of;
using vt::T;

namespace {

void on_main_form(const std::function<void(HWND form)> &body, vt::Handler handler = {})
{
    vt::on_main_form(60, 24, body, std::move(handler));
}

std::vector<std::string> tab_texts(HWND tab)
{
    std::vector<std::string> texts;
    const auto count = SendMessageA(tab, TCM_GETITEMCOUNT, 0, 0);
    for (LRESULT i = 0; i < count; ++i) {
        char text[512] = {};
        TCITEMA item{};
        item.mask = TCIF_TEXT;
        item.pszText = text;
        item.cchTextMax = sizeof text;
        SendMessageA(tab, TCM_GETITEMA, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(&item));
        texts.emplace_back(text);
    }
    return texts;
}

// ---- A small uncompressed AVI file: each frame one colour ----

COLORREF frame_color(int frame) { return RGB(10 * frame, 250 - 10 * frame, 128); }

void put32(std::string &out, uint32_t value) { out.append(reinterpret_cast<const char *>(&value), 4); }
void put16(std::string &out, uint16_t value) { out.append(reinterpret_cast<const char *>(&value), 2); }

std::string chunk(const char *id, const std::string &body)
{
    std::string out(id, 4);
    put32(out, static_cast<uint32_t>(body.size()));
    out += body;
    if (body.size() % 2)
        out += '\0';
    return out;
}

std::string list(const char *type, const std::string &body) { return chunk("LIST", std::string(type, 4) + body); }

std::string avi(int frames, int side)
{
    const int row = (side * 3 + 3) & ~3;
    const auto image = static_cast<uint32_t>(row * side);
    std::string main_header;
    for (uint32_t value : {100000u, 0u, 0u, 0u, static_cast<uint32_t>(frames), 0u, 1u, image,
                           static_cast<uint32_t>(side), static_cast<uint32_t>(side), 0u, 0u, 0u, 0u})
        put32(main_header, value);
    std::string stream_header = "vidsDIB ";
    for (uint32_t value : {0u, 0u, 0u, 1u, 10u, 0u, static_cast<uint32_t>(frames), image, 0xFFFFFFFFu, 0u})
        put32(stream_header, value);
    for (int value : {0, 0, side, side})
        put16(stream_header, static_cast<uint16_t>(value));
    std::string format;
    put32(format, 40);
    put32(format, static_cast<uint32_t>(side));
    put32(format, static_cast<uint32_t>(side));
    put16(format, 1);
    put16(format, 24);
    for (uint32_t value : {0u, image, 0u, 0u, 0u, 0u})
        put32(format, value);
    std::string movie;
    for (int frame = 0; frame < frames; ++frame) {
        std::string pixels(image, '\0');
        const COLORREF color = frame_color(frame);
        for (int y = 0; y < side; ++y)
            for (int x = 0; x < side; ++x) {
                char *at = pixels.data() + y * row + x * 3;
                at[0] = static_cast<char>(GetBValue(color));
                at[1] = static_cast<char>(GetGValue(color));
                at[2] = static_cast<char>(GetRValue(color));
            }
        movie += chunk("00db", pixels);
    }
    const std::string header =
        list("hdrl", chunk("avih", main_header) + list("strl", chunk("strh", stream_header) + chunk("strf", format)));
    std::string file = "RIFF";
    const std::string body = "AVI " + header + list("movi", movie);
    put32(file, static_cast<uint32_t>(body.size()));
    return file + body;
}

std::string write_avi()
{
    char folder[MAX_PATH] = {};
    GetTempPathA(sizeof folder, folder);
    const std::string path = std::string(folder) + "vorna_frames.avi";
    std::ofstream(path, std::ios::binary) << avi(20, 16);
    return path;
}

// Every message of a kind that a window receives while the spy watches it.
struct Spy {
    static inline std::vector<MSG> seen;
    static inline std::vector<std::string> texts; // what lParam pointed to, for ACM_OPENA
    static inline UINT watched = 0;
    static inline WNDPROC old = nullptr;
    static LRESULT CALLBACK proc(HWND window, UINT message, WPARAM wparam, LPARAM lparam)
    {
        if (message == watched) {
            seen.push_back(MSG{window, message, wparam, lparam, 0, {}});
            if (message == ACM_OPENA && lparam)
                texts.emplace_back(reinterpret_cast<const char *>(lparam));
        }
        return CallWindowProcA(old, window, message, wparam, lparam);
    }
    Spy(HWND window, UINT message) : window_(window)
    {
        seen.clear();
        texts.clear();
        watched = message;
        old = reinterpret_cast<WNDPROC>(SetWindowLongPtrA(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(proc)));
    }
    ~Spy() { SetWindowLongPtrA(window_, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(old)); }
    HWND window_;
};

} // namespace

TEST_CASE("outside a run the tab, up-down, animation and pager exports do nothing")
{
    VN_TABCONTROL(1, 0, 0, 10, 2, T("a|b"), T(""));
    VN_UPDOWN(2, 0, 0, 2, 2, T(""));
    VN_ANIMATE(3, 0, 0, 5, 5, T("x.avi"), T(""));
    VN_SETANIMATE(T("main"), 3, T("PLAY"));
    VN_ADDPGFORM(T("main"), 4, 10, 2, T("page"), T(""));
    CHECK(vt::events().empty());
}

TEST_CASE("tab controls take their tabs from the list")
{
    on_main_form([](HWND) {
        struct Case {
            const char *list;
            std::vector<std::string> tabs;
        };
        const std::string long_text(100, 'w');
        const Case cases[] = {
            {"One|Two|Three", {"One", "Two", "Three"}},
            {"One||Three", {"One", "", "Three"}},
            {"|Two", {"", "Two"}},
            {"One|Two|", {"One", "Two"}}, // a final delimiter adds no tab
            {"", {}},
        };
        int32_t id = 20;
        for (const Case &c : cases) {
            CAPTURE(std::string(c.list));
            VN_TABCONTROL(id, 1, 1, 40, 3, T(c.list), T(""));
            CHECK(tab_texts(control(id)) == c.tabs);
            CHECK(vt::count_for(id, VNE_CREATED) == 1);
            ++id;
        }
        // No text is longer than 79 characters, however long it is given.
        VN_TABCONTROL(30, 1, 1, 40, 3, T(long_text + "|" + std::string(5000, 'v')), T(""));
        CHECK(tab_texts(control(30)) == std::vector<std::string>{std::string(79, 'w'), std::string(79, 'v')});
        // The item delimiter separates the tabs; the letters give the tab styles.
        VN_DCHAR(T(";"));
        VN_TABCONTROL(31, 1, 1, 40, 3, T("A;B|C"), T("MB!x"));
        VN_DCHAR(T(""));
        const HWND tab = control(31);
        CHECK(tab_texts(tab) == std::vector<std::string>{"A", "B|C"});
        CHECK((style_of(tab) & (TCS_MULTILINE | TCS_BUTTONS | TCS_TOOLTIPS)) ==
              (TCS_MULTILINE | TCS_BUTTONS | TCS_TOOLTIPS));
        // ID 0 makes nothing and raises no event 87.
        const int before = vt::count(VNE_CREATED);
        VN_TABCONTROL(0, 1, 1, 40, 3, T("A|B"), T(""));
        CHECK(vt::count(VNE_CREATED) == before);
    });
}

TEST_CASE("up-down controls start at 0 in 0..100")
{
    on_main_form([](HWND) {
        for (const char *letters : {"", "GTDHS", "X"}) {
            CAPTURE(std::string(letters));
            VN_UNLOADCONTROL(T("main"), 40);
            VN_UPDOWN(40, 1, 1, 2, 2, T(letters));
            const HWND up_down = control(40);
            CHECK_OR_RETURN(up_down);
            int low = -1, high = -1;
            SendMessageA(up_down, UDM_GETRANGE32, reinterpret_cast<WPARAM>(&low), reinterpret_cast<LPARAM>(&high));
            CHECK(low == 0);
            CHECK(high == 100);
            CHECK(SendMessageA(up_down, UDM_GETPOS32, 0, 0) == 0);
        }
    });
}

TEST_CASE("animation controls open a file and take play commands")
{
    const std::string path = write_avi();
    on_main_form([&](HWND) {
        VN_ANIMATE(50, 1, 1, 10, 5, T(path), T(""));
        const HWND animation = control(50);
        CHECK_OR_RETURN(animation);
        const auto shows = [&](int frame) {
            return vt::wait_until([&] { return vt::pixel(animation, 4, 4) == frame_color(frame); }, 3000);
        };
        {
            Spy spy(animation, ACM_PLAY);
            VN_SETANIMATE(T("main"), 50, T("goto 12"));
            CHECK(shows(12));
            VN_SETANIMATE(T("main"), 50, T("GoTo -3"));
            CHECK(shows(0));
            VN_SETANIMATE(T("main"), 50, T("GOTO 70000")); // beyond the last possible frame: the first
            VN_SETANIMATE(T("main"), 50, T("loop 5,2"));   // frame 5 only, for ever
            CHECK(shows(5));
            VN_SETANIMATE(T("main"), 50, T("LOOP 3 , 9"));
            VN_SETANIMATE(T("main"), 50, T("STOPPED")); // only four characters count
            VN_SETANIMATE(T("main"), 50, T("play"));
            VN_SETANIMATE(T("main"), 50, T("Stop"));
            struct Play {
                WPARAM repeat;
                int from, to;
            };
            const std::vector<Play> expected{{1, 12, 12},        {1, 0, 0},          {1, 0, 0},
                                             {WPARAM(-1), 5, 5}, {WPARAM(-1), 3, 9}, {WPARAM(-1), 0, 65535}};
            CHECK_OR_RETURN(Spy::seen.size() == expected.size());
            for (size_t i = 0; i < expected.size(); ++i) {
                CAPTURE(i);
                CHECK(Spy::seen[i].wParam == expected[i].repeat);
                CHECK(LOWORD(Spy::seen[i].lParam) == expected[i].from);
                CHECK(HIWORD(Spy::seen[i].lParam) == expected[i].to);
            }
        }
        {
            // Any other text is a file to open; an unknown file leaves nothing open.
            Spy spy(animation, ACM_OPENA);
            VN_SETANIMATE(T("main"), 50, T("missing.avi"));
            CHECK_OR_RETURN(Spy::texts.size() == 1);
            CHECK(Spy::texts[0] == "missing.avi");
        }
        VN_SETANIMATE(T("main"), 50, T(path));
        VN_SETANIMATE(T("main"), 50, T("GOTO 7"));
        CHECK(shows(7));
        // Other classes take no command.
        VN_UPDOWN(51, 1, 8, 2, 2, T(""));
        VN_SETANIMATE(T("main"), 51, T("GOTO 3"));
        CHECK(SendMessageA(control(51), UDM_GETPOS32, 0, 0) == 0);
    });
    DeleteFileA(path.c_str());
}

TEST_CASE("a pager holds the form made for it, one at a time")
{
    on_main_form(
        [](HWND) {
            VN_PAGER(60, 1, 1, 30, 4, T(""));
            const HWND pager = control(60);
            CHECK_OR_RETURN(pager);
            const auto held = [&] { return reinterpret_cast<HWND>(GetWindowLongPtrA(pager, GWLP_USERDATA)); };
            const HWND placeholder = held();

            VN_ALLOWLOADINGEVENT(1);
            VN_ADDPGFORM(T("main"), 60, 60, 3, T("first"), T("fk|x#"));
            VN_ALLOWLOADINGEVENT(0);
            const HWND first = VN_HANDLE(T("first"), 0);
            CHECK_OR_RETURN(first);
            CHECK(GetParent(first) == pager);
            CHECK(held() == first);
            CHECK_FALSE(IsWindow(placeholder)); // the pager's own child is gone
            // The form keeps its width, wider than the pager, which scrolls it.
            RECT client{};
            GetClientRect(first, &client);
            CHECK(client.right == VN_X(60));
            CHECK(SendMessageA(pager, PGM_GETBUTTONSTATE, 0, PGB_BOTTOMORRIGHT) == PGF_NORMAL);

            VN_ADDPGFORM(T("main"), 60, 60, 3, T("second"), T(""));
            const HWND second = VN_HANDLE(T("second"), 0);
            CHECK(second);
            CHECK(GetParent(second) == pager);
            CHECK(held() == second);
            CHECK_FALSE(IsWindow(first));
            CHECK_FALSE(VN_HANDLE(T("first"), 0));

            // A name that is already a form is refused: the pager is left empty, and the next form,
            // whatever it is, is not put into the pager.
            VN_ADDPGFORM(T("main"), 60, 60, 3, T("main"), T(""));
            CHECK(held() == nullptr);
            CHECK_FALSE(IsWindow(second));
            VN_FORM(T("later"), T(""), T("Later"), 0, 0, 20, 10, T(""));
            const HWND later = VN_HANDLE(T("later"), 0);
            CHECK(later);
            CHECK(GetParent(later) != pager);
            CHECK(GetAncestor(later, GA_PARENT) == GetDesktopWindow());
            VN_UNLOADFORM(T("later"));

            // VN_SETCOLOR gives the pager its background, -1 the system's window colour.
            VN_SETCOLOR(T("main"), 60, -1, 13);
            CHECK(static_cast<COLORREF>(SendMessageA(pager, PGM_GETBKCOLOR, 0, 0)) == VN_COLORVAL(13, 0));
            VN_SETCOLOR(T("main"), 60, -1, -1);
            CHECK(static_cast<COLORREF>(SendMessageA(pager, PGM_GETBKCOLOR, 0, 0)) == GetSysColor(COLOR_WINDOW));

            // Only a pager takes a form.
            VN_UPDOWN(61, 1, 8, 2, 2, T(""));
            VN_ADDPGFORM(T("main"), 61, 10, 2, T("third"), T(""));
            CHECK_FALSE(VN_HANDLE(T("third"), 0));
        },
        [](const vt::Event &event, int32_t &, int32_t &) {
            // The page form's letters: "P" and those of "SK#|F" that were given, in that order.
            if (event.code == VNE_LOADING && event.form == "FIRST")
                CHECK(S(VN_GETLOADSTR(T("P"))) == "PK#|F");
        });
}

TEST_CASE("the loading event may change a tab control's list, place and letters")
{
    on_main_form(
        [](HWND) {
            VN_ALLOWLOADINGEVENT(1);
            VN_TABCONTROL(70, 1, 1, 20, 3, T("A|B"), T(""));
            VN_ALLOWLOADINGEVENT(0);
            const HWND tab = control(70);
            CHECK_OR_RETURN(tab);
            CHECK(tab_texts(tab) == std::vector<std::string>{"X", "Y", "Z"});
            CHECK((style_of(tab) & TCS_BUTTONS) != 0);
            RECT outline{};
            GetWindowRect(tab, &outline);
            CHECK(outline.right - outline.left == VN_X(30));
        },
        [](const vt::Event &event, int32_t &, int32_t &) {
            if (event.code != VNE_LOADING || event.cid != 70)
                return;
            CHECK(S(VN_GETLOADSTR(T("T"))) == "A|B");
            VN_SETLOADSTR(T("T"), T("X|Y|Z"));
            VN_SETLOADSTR(T("P"), T("B"));
            VN_SETLOADVAL(T("W"), 30);
        });
}
