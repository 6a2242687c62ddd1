// Rebar bands: VN_ADDRBFORM makes a page form inside a rebar and puts it in a new band with the
// band's text, image, header, background picture, colours and letters.
#include <windows.h>

#include <commctrl.h>

#include <array>
#include <cstddef>
#include <string>
#include <string_view>

#include "core/dispatch.h"
#include "core/edge.h"
#include "core/form_definition.h"
#include "core/form_table.h"
#include "core/form_window.h"
#include "core/geometry.h"
#include "core/lookup.h"
#include "core/ole_text.h"
#include "core/runtime.h"
#include "core/strings.h"
#include "resources/color_table.h"
#include "resources/image_table.h"
#include "vorna.h"

namespace vn {
namespace {

struct BandLetter {
    char letter;
    UINT with, without;
};
constexpr std::array kBandLetters{
    BandLetter{'.', RBBS_BREAK, 0},
    BandLetter{'E', RBBS_CHILDEDGE, 0},
    BandLetter{'?', 0, RBBS_FIXEDSIZE},
    BandLetter{'>', RBBS_USECHEVRON, 0},
    BandLetter{'|', RBBS_GRIPPERALWAYS, RBBS_NOGRIPPER},
    BandLetter{'H', RBBS_HIDDEN, 0},
    BandLetter{'V', RBBS_VARIABLEHEIGHT, 0},
};
constexpr std::string_view kPageFormLetters = "SK#F"; // passed on to the page form, in this order
constexpr std::string_view kRebarClass = "REBARWINDOW32";
constexpr UINT kBandInfoSize = 80; // the band fields up to the header size
static_assert(offsetof(REBARBANDINFOA, cxHeader) + sizeof(UINT) == kBandInfoSize);

struct BandArguments {
    std::string parent;
    int32_t rebar_id = 0;
    float width = 0, height = 0;
    std::string child, text;
    int32_t image = -1, header = -1;
    std::string picture, letters;
};

void add_rebar_form(BandArguments band)
{
    if (!running())
        return;
    const HWND rebar = CONTROLHANDLE(band.parent, band.rebar_id, true);
    if (!rebar || WINDOWCLASSNAME(rebar) != kRebarClass)
        return;
    if (upper_trim(band.parent) == "{ME}")
        band.parent = FORMNAMEBYHANDLE(mestack_top());
    std::string letters = upper(band.letters);
    const int32_t foreground = current_foreground(), background = current_background();
    std::string form_letters = "P";
    for (char letter : kPageFormLetters) {
        if (has_letter(letters, letter)) {
            form_letters += letter;
            std::erase(letters, letter);
        }
    }
    const bool existed = FORMHANDLEBYNAME(band.child) != nullptr;
    set_band_parent(rebar);
    make_form({band.child, band.parent, {}, form_letters, 0, 0, band.width, band.height});
    // A refused form leaves the one-shot parent set; the next, unrelated form must not take it.
    set_band_parent(nullptr);
    // The design routine of the page may have unloaded the rebar.
    const HWND page = FORMHANDLEBYNAME(band.child);
    if (existed || !page || !IsWindow(rebar) || GetParent(page) != rebar)
        return;

    REBARBANDINFOA info{};
    info.cbSize = kBandInfoSize;
    info.fMask = RBBIM_STYLE | RBBIM_CHILD | RBBIM_CHILDSIZE | RBBIM_SIZE | RBBIM_ID | RBBIM_IDEALSIZE;
    if (foreground != -1 && background != -1)
        info.fMask |= RBBIM_COLORS;
    if (band.image >= 0)
        info.fMask |= RBBIM_IMAGE;
    if (!band.text.empty())
        info.fMask |= RBBIM_TEXT;
    if (band.header >= 0)
        info.fMask |= RBBIM_HEADERSIZE;
    const auto picture = static_cast<HBITMAP>(image_handle(band.picture));
    if (picture)
        info.fMask |= RBBIM_BACKGROUND;
    for (const BandLetter &entry : kBandLetters)
        info.fStyle |= has_letter(letters, entry.letter) ? entry.with : entry.without;
    info.clrFore = color_value(foreground, true);
    info.clrBack = color_value(background, false);
    info.lpText = band.text.data();
    info.cch = 0;
    info.iImage = band.image;
    info.hwndChild = page;
    info.cxMinChild = static_cast<UINT>(x_pixels(band.width));
    info.cyMinChild = static_cast<UINT>(y_pixels(band.height));
    info.cx = static_cast<UINT>(x_pixels(band.width));
    info.hbmBack = picture;
    const auto bands = static_cast<UINT>(SendMessageA(rebar, RB_GETBANDCOUNT, 0, 0));
    info.wID = bands + static_cast<UINT>(band.rebar_id) + 1;
    info.cyChild = static_cast<UINT>(y_pixels(band.height));
    info.cyMaxChild = static_cast<UINT>(y_pixels(3 * band.height));
    info.cyIntegral = static_cast<UINT>(y_pixels(0.5f));
    info.cxIdeal = static_cast<UINT>(x_pixels(band.width));
    info.lParam = 0;
    info.cxHeader = static_cast<UINT>(band.header);
    SendMessageA(rebar, RB_INSERTBANDA, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(&info));
}

} // namespace

} // namespace vn

using namespace vn;

VN_EXPORT(void)
VN_ADDRBFORM(VNTEXT parent_form, int32_t rebar_id, float width, float height, VNTEXT child_form, VNTEXT band_text,
             int32_t image, int32_t header_size, VNTEXT picture, VNTEXT letters)
{
    TextArg parent(parent_form), child(child_form), text(band_text), name(picture), l(letters);
    guarded([&] {
        add_rebar_form(
            {parent.str(), rebar_id, width, height, child.str(), text.str(), image, header_size, name.str(), l.str()});
    });
}
