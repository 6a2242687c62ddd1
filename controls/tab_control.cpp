// Four small common controls whose constructors or operations do more than the creation core:
// the tab control (tabs from a list), the up-down control (range 0..100 at 0), the animation
// control (an AVI file and play commands) and the pager (which holds a form made for it).
#include "controls/tab_control.h"

#include <commctrl.h>

#include <algorithm>
#include <array>
#include <string>

#include "controls/base_constructors.h"
#include "controls/common_controls.h"
#include "controls/creation.h"
#include "core/edge.h"
#include "core/form_definition.h"
#include "core/form_table.h"
#include "core/form_window.h"
#include "core/lookup.h"
#include "core/ole_text.h"
#include "core/runtime.h"
#include "core/strings.h"
#include "resources/image_table.h"
#include "vorna.h"

namespace vn {
namespace {

constexpr size_t kTabTextLength = 79;
constexpr std::string_view kAnimationClass = "SYSANIMATE32";
constexpr std::string_view kPagerClass = "SYSPAGER";
constexpr std::string_view kPageLetters = "SK#|F"; // passed on to the page form, in this order
constexpr int32_t kLastFrame = 65535;
constexpr int32_t kHighestLoopStart = 65536;
constexpr WPARAM kForever = static_cast<WPARAM>(-1);

// ---- Constructors ----

void make_tab_control(KindCall call)
{
    offer_loading_event(call, Offered::kCaption);
    const HWND tab = make_kind(call, kTabControl, FILTERSTYLELETTERS(call.letters, "GTDHZMRSFB_=LO<>U!"));
    if (tab) {
        ADDTABITEMS(tab, call.text, 0);
        SETUPCONTROLTOOLTIP(call.id, TCM_GETTOOLTIPS);
    }
    FINISHNEWCONTROL();
}

void make_up_down(KindCall call)
{
    offer_loading_event(call, Offered::kCaption);
    if (const HWND up_down = make_kind(call, kUpDown, FILTERSTYLELETTERS(call.letters, "GTDHS"))) {
        SendMessageA(up_down, UDM_SETRANGE32, 0, 100);
        SendMessageA(up_down, UDM_SETPOS32, 0, 0);
    }
    FINISHNEWCONTROL();
}

void open_animation(HWND animation, std::string_view file)
{
    const std::string path = IMAGEFOLDERPATH(file);
    SendMessageA(animation, ACM_OPENA, 0, reinterpret_cast<LPARAM>(path.c_str()));
}

void make_animation(KindCall call)
{
    offer_loading_event(call, Offered::kImage);
    const HWND animation = make_kind(call, kAnimation, FILTERSTYLELETTERS(call.letters, "GTDHSFRAIC"));
    if (animation && !call.text.empty())
        open_animation(animation, call.text);
    FINISHNEWCONTROL();
}

// ---- Animation commands ----

// A frame number the control can take: beyond the last one it means the first.
WORD frame(int32_t number) noexcept { return static_cast<WORD>(number > kLastFrame ? 0 : number); }

void play(HWND animation, WPARAM repeat, int32_t from, int32_t to)
{
    SendMessageA(animation, ACM_PLAY, repeat, MAKELPARAM(frame(from), frame(to)));
}

void play_all(HWND animation, std::string_view) { play(animation, kForever, 0, kLastFrame); }

void show_frame(HWND animation, std::string_view rest)
{
    const int32_t n = std::max(round_even(read_number(trim(rest))), 0);
    play(animation, 1, n, n);
}

void loop(HWND animation, std::string_view rest)
{
    rest = trim(rest);
    const size_t comma = rest.find(',');
    const int32_t first = std::clamp(round_even(read_number(rest.substr(0, comma))), 0, kHighestLoopStart);
    const int32_t last = comma == std::string_view::npos ? 0 : round_even(read_number(rest.substr(comma + 1)));
    play(animation, kForever, first, std::max(last, first));
}

void stop(HWND animation, std::string_view) { SendMessageA(animation, ACM_STOP, 0, 0); }

struct AnimationCommand {
    std::string_view word; // the first four characters, upper case
    void (*run)(HWND animation, std::string_view rest);
};
constexpr std::array kAnimationCommands{AnimationCommand{"PLAY", play_all}, AnimationCommand{"GOTO", show_frame},
                                        AnimationCommand{"LOOP", loop}, AnimationCommand{"STOP", stop}};

void animate(std::string_view form, int32_t id, std::string_view command)
{
    const HWND animation = control_of_class(form, id, kAnimationClass);
    if (!animation)
        return;
    const std::string word = upper(command.substr(0, 4));
    for (const AnimationCommand &entry : kAnimationCommands) {
        if (entry.word == word) {
            entry.run(animation, command.substr(4));
            return;
        }
    }
    open_animation(animation, command);
}

// ---- Pager forms ----

HWND held_child(HWND pager) noexcept { return reinterpret_cast<HWND>(GetWindowLongPtrA(pager, GWLP_USERDATA)); }

void hold_child(HWND pager, HWND child) noexcept
{
    SetWindowLongPtrA(pager, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(child));
    SendMessageA(pager, PGM_SETCHILD, 0, reinterpret_cast<LPARAM>(child));
}

// The child the pager holds goes: a form of the library is destroyed, any other window asked to close.
void release_child(HWND pager)
{
    const HWND child = held_child(pager);
    SetWindowLongPtrA(pager, GWLP_USERDATA, 0);
    // The slot may name a window that is long gone, or that is no longer the pager's.
    if (!child || !IsWindow(child) || GetParent(child) != pager)
        return;
    if (WINDOWCLASSNAME(child).starts_with("VORNA_TYPE"))
        DestroyWindow(child);
    else
        SendMessageA(child, WM_CLOSE, 0, 0);
}

void add_pager_form(std::string_view form, int32_t id, float width, float height, std::string_view child,
                    std::string_view letters)
{
    const HWND pager = control_of_class(form, id, kPagerClass);
    if (!pager)
        return;
    release_child(pager);
    if (!IsWindow(pager)) // the closing form's events may have unloaded the pager
        return;
    const std::string upper_letters = upper(letters);
    std::string page_letters = "P";
    for (const char letter : kPageLetters)
        if (has_letter(upper_letters, letter))
            page_letters += letter;

    const bool taken = FORMSLOTBYNAME(child) != 0;
    set_band_parent(pager);
    make_form({std::string(child), current_form_name(), {}, page_letters, 0, 0, width, height});
    // A refused form leaves the one-shot parent set; the next, unrelated form must not take it.
    set_band_parent(nullptr);
    if (!IsWindow(pager)) // the page's design routine may have unloaded the pager
        return;
    HWND page = taken ? nullptr : CONTROLHANDLE(child, 0, false);
    if (page && GetParent(page) != pager)
        page = nullptr;
    hold_child(pager, page);
}

} // namespace

void ADDTABITEMS(HWND tab, std::string_view list, int32_t first)
{
    int32_t index = first;
    for (const std::string_view piece : split(list, item_delimiter())) {
        if (!IsWindow(tab))
            return;
        std::array<char, kTabTextLength + 1> text{};
        std::copy_n(piece.begin(), std::min(piece.size(), kTabTextLength), text.begin());
        TCITEMA item{};
        item.mask = TCIF_TEXT;
        item.pszText = text.data();
        SendMessageA(tab, TCM_INSERTITEMA, static_cast<WPARAM>(index++), reinterpret_cast<LPARAM>(&item));
    }
}

void construct_tab_control(KindCall call) { make_tab_control(std::move(call)); }

} // namespace vn

using namespace vn;

VN_EXPORT(void)
VN_TABCONTROL(int32_t id, float x, float y, float width, float height, VNTEXT tabs, VNTEXT letters)
{
    TextArg t(tabs), l(letters);
    guarded([&] {
        if (on_gui_thread())
            make_tab_control({id, x, y, width, height, t.str(), l.str()});
    });
}

VN_EXPORT(void) VN_UPDOWN(int32_t id, float x, float y, float width, float height, VNTEXT letters)
{
    TextArg l(letters);
    guarded([&] {
        if (on_gui_thread())
            make_up_down({id, x, y, width, height, {}, l.str()});
    });
}

VN_EXPORT(void) VN_ANIMATE(int32_t id, float x, float y, float width, float height, VNTEXT file, VNTEXT letters)
{
    TextArg f(file), l(letters);
    guarded([&] {
        if (on_gui_thread())
            make_animation({id, x, y, width, height, f.str(), l.str()});
    });
}

VN_EXPORT(void) VN_SETANIMATE(VNTEXT form, int32_t id, VNTEXT command)
{
    TextArg name(form), c(command);
    guarded([&] {
        if (on_gui_thread())
            animate(name.view(), id, c.view());
    });
}

VN_EXPORT(void)
VN_ADDPGFORM(VNTEXT form, int32_t id, float width, float height, VNTEXT child_form, VNTEXT letters)
{
    TextArg name(form), child(child_form), l(letters);
    guarded([&] {
        if (on_gui_thread())
            add_pager_form(name.view(), id, width, height, child.view(), l.view());
    });
}
