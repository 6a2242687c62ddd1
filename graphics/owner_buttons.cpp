// The owner-drawn button renderers: 3-D buttons (rectangle, round rectangle, ellipse) and a flat
// coloured button. Each defines the shades of its face in the renderers' reserved colour numbers for
// the length of the call, draws through the library's own drawing routines, and leaves the current
// colours, font and corner size as it found them.
#include "graphics/owner_buttons.h"

#include <algorithm>
#include <string>

#include "controls/control_text.h"
#include "core/edge.h"
#include "core/gdi.h"
#include "core/lookup.h"
#include "core/ole_text.h"
#include "core/strings.h"
#include "graphics/drawing.h"
#include "graphics/drawing_state.h"
#include "graphics/gradients.h"
#include "graphics/owner_draw.h"
#include "graphics/text_macros.h"
#include "graphics/text_output.h"
#include "resources/color_table.h"
#include "resources/font_table.h"
#include "resources/themes.h"
#include "vorna.h"

namespace vn {
namespace {

// The reserved numbers' roles (limit + n).
enum ShadeSlot : int32_t {
    kDarkest = 1,
    kDark = 2,
    kBase = 3,
    kLight = 4,
    kLightest = 5,
    kMix = 6,
    kLightestAgain = 7
};

constexpr int32_t kDrawRectangle = 1, kDrawRoundRect = 2, kDrawEllipse = 3, kDrawLine = 0;
constexpr int32_t kThemedPushButton = 20, kThemedPushedButton = 21;
constexpr int32_t kRendererCorner = 6;
constexpr int32_t kCentredSingleLine = 48; // text alignment: centred both ways
constexpr int32_t kThemedFace = -1;
constexpr int32_t kOutlineColor = 0; // palette black
constexpr BYTE kWhiteGreenThreshold = 200;

// What a renderer changes and gives back: the current colours and font, the corner size, the text
// format (left plain) and the end of the owner drawing.
class RendererScope {
public:
    explicit RendererScope(bool renderer_corner) noexcept
        : foreground_(current_foreground()), background_(current_background()), font_(current_font()),
          corner_(corner_size())
    {
        if (renderer_corner && corner_ <= 0)
            set_corner_size(kRendererCorner);
    }
    ~RendererScope()
    {
        set_text_format({});
        guarded([&] { set_current_colors(foreground_, background_); });
        set_current_font(font_);
        end_owner_draw();
        set_corner_size(corner_);
    }
    RendererScope(const RendererScope &) = delete;
    RendererScope &operator=(const RendererScope &) = delete;

private:
    int32_t foreground_, background_, font_, corner_;
};

// A clip to the button's shape for the scope, so that a round button's gradient stays inside it.
class ShapeClip {
public:
    ShapeClip(HDC dc, int32_t shape, int32_t right, int32_t bottom) noexcept : dc_(dc)
    {
        GdiObject<HRGN> region(shape == kButtonEllipse
                                   ? CreateEllipticRgn(0, 0, right + 2, bottom + 2)
                                   : CreateRoundRectRgn(0, 0, right + 2, bottom + 2, corner_size(), corner_size()));
        if (!region)
            return;
        saved_.reset(CreateRectRgn(0, 0, 0, 0));
        if (saved_ && GetClipRgn(dc, saved_.get()) != 1)
            saved_.reset(); // there was no clip region
        ExtSelectClipRgn(dc, region.get(), RGN_AND);
        active_ = true;
    }
    ~ShapeClip()
    {
        if (active_)
            SelectClipRgn(dc_, saved_.get());
    }
    ShapeClip(const ShapeClip &) = delete;
    ShapeClip &operator=(const ShapeClip &) = delete;

private:
    HDC dc_;
    GdiObject<HRGN> saved_;
    bool active_ = false;
};

struct Button {
    std::string_view form;
    int32_t id;
    OwnerDrawTarget target;
    int32_t text_color;
    int32_t font;
    const ReservedSlots &slots;
    int32_t color(ShadeSlot slot) const noexcept { return slots.color(slot); }
};

// The colour numbers of a gradient "top over middle" (type 6) over the whole button.
void face_gradient(const Button &b, ShadeSlot top, ShadeSlot middle)
{
    set_current_colors(b.color(top), b.color(middle));
    draw_gradient(b.target.dc, 0, 0, b.target.right, b.target.bottom, kGradientOuterRows);
}

void outline(const Button &b, int32_t code, ShadeSlot shade, int32_t inset)
{
    set_current_colors(b.color(shade), current_background());
    draw_primitive(b.target.dc, code, inset, inset, b.target.right - inset, b.target.bottom - inset, 1, 0);
}

void themed_face(const Button &b)
{
    if (!b.form.empty())
        if (const HWND window = CONTROLHANDLE(b.form, b.id, true); window && IsWindow(window))
            start_themed_drawing(window);
    draw_primitive(b.target.dc, b.target.selected ? kThemedPushedButton : kThemedPushButton, 0, 0, b.target.right,
                   b.target.bottom, 1, 1);
    end_themed_drawing();
}

void rectangle_face(const Button &b)
{
    if (b.target.selected) {
        face_gradient(b, kLightest, kDark);
        outline(b, kDrawRectangle, kDarkest, 0);
    } else if (b.target.focus) {
        face_gradient(b, kDark, kLightest);
        outline(b, kDrawRectangle, kDark, 1);
        outline(b, kDrawRectangle, kDarkest, 0);
    } else {
        face_gradient(b, kDarkest, kLight);
        outline(b, kDrawRectangle, kDarkest, 1);
        outline(b, kDrawRectangle, kDarkest, 0);
    }
}

void round_face(const Button &b, int32_t shape)
{
    const int32_t code = shape == kButtonEllipse ? kDrawEllipse : kDrawRoundRect;
    if (b.target.selected) {
        set_current_colors(b.color(kDark), b.color(kLightest));
        draw_primitive(b.target.dc, code, 0, 0, b.target.right, b.target.bottom, 1, 1);
        return;
    }
    {
        const ShapeClip clip(b.target.dc, shape, b.target.right, b.target.bottom);
        if (b.target.focus)
            face_gradient(b, kDark, kLightest);
        else
            face_gradient(b, kDark, kBase);
    }
    outline(b, code, kDark, 0);
    if (b.target.focus)
        outline(b, code, kLightest, 2);
}

// The caption: a shape macro in place of the text, or the text centred on one line with its light.
// A disabled button prints it twice, embossed: first offset in the lightest shade.
void caption(const Button &b, ShadeSlot disabled_shade)
{
    set_current_font(b.font);
    std::string text = GETCONTROLTEXT(b.form, b.id, kWholeText);
    const HDC dc = b.target.dc;
    if (const int32_t code = draw_macro_code(text)) {
        draw_shape_macro(dc, code, 0, 0, b.target.right, b.target.bottom,
                         b.target.disabled ? b.color(disabled_shade) : b.text_color, b.color(kMix));
        return;
    }
    int32_t light = 0;
    if (take_light_macro(text, light))
        draw_light(dc, 0, 0, b.target.bottom, light);
    set_text_format({2, b.target.right, b.target.bottom, kCentredSingleLine, 0});
    if (b.target.disabled) {
        set_current_colors(b.color(kLightest), -1);
        print_text(dc, 2, 2, text);
        set_current_colors(b.color(disabled_shade), -1);
    } else {
        set_current_colors(b.text_color, -1);
    }
    print_text(dc, 0, 0, text);
}

// The face colour's RGB; a palette number is made on first use, as drawing with it would.
COLORREF face_rgb(int32_t face, int32_t text_color)
{
    ENSURECOLORBRUSHES(std::max(face, 0), text_color);
    return color_value(std::max(face, 0), false);
}

void define_shades(ReservedSlots &slots, const Shades &shades, COLORREF mix, bool lightest_again)
{
    slots.define_color(kDarkest, shades.darkest);
    slots.define_color(kDark, shades.dark);
    slots.define_color(kBase, shades.base);
    slots.define_color(kLight, shades.light);
    slots.define_color(kLightest, shades.lightest);
    slots.define_color(kMix, mix);
    if (lightest_again)
        slots.define_color(kLightestAgain, shades.lightest);
}

} // namespace

void DRAW3DBUTTONITEM(std::string_view form, int32_t id, const VNOWNERDRAW *record, int32_t face, int32_t text_color,
                      int32_t font, int32_t shape)
{
    OwnerDrawTarget target;
    if (!start_owner_draw(record, target) || !target.dc)
        return;
    const Shades shades = SHADECOLORS(face_rgb(face, text_color));
    ReservedSlots slots;
    const RendererScope scope(true);
    define_shades(slots, shades, average_color(shades.dark, color_value(text_color, true)), true);
    const Button button{form, id, target, text_color, font, slots};
    if (shape == kButtonRectangle && face == kThemedFace)
        themed_face(button);
    else if (shape == kButtonRectangle)
        rectangle_face(button);
    else
        round_face(button, shape);
    caption(button, kBase);
}

void draw_color_button(std::string_view form, int32_t id, const VNOWNERDRAW *record, int32_t face, int32_t text_color,
                       int32_t font)
{
    OwnerDrawTarget target;
    if (!start_owner_draw(record, target) || !target.dc)
        return;
    const COLORREF rgb = face_rgb(face, text_color);
    Shades shades = SHADECOLORS(rgb);
    if (GetGValue(rgb) > kWhiteGreenThreshold)
        shades.lightest = RGB(255, 255, 255);
    ReservedSlots slots;
    const RendererScope scope(false);
    define_shades(slots, shades, average_color(shades.base, color_value(text_color, true)), false);
    const Button b{form, id, target, text_color, font, slots};
    const HDC dc = target.dc;
    const int32_t right = target.right, bottom = target.bottom;

    if (target.selected) {
        set_current_colors(kOutlineColor, b.color(kBase));
        draw_primitive(dc, kDrawRectangle, 0, 0, right, bottom, 1, 1);
    } else {
        // The bevel: the system edge width, one more with the focus, at most half the button.
        int32_t bevel = GetSystemMetrics(SM_CXEDGE) + (target.focus ? 1 : 0);
        if (2 * bevel >= right)
            bevel = std::min(bevel, round_even(right / 2.0));
        if (2 * bevel >= bottom)
            bevel = std::min(bevel, round_even(bottom / 2.0));
        set_current_colors(b.color(kDarkest), b.color(kBase));
        draw_primitive(dc, kDrawRectangle, 0, 0, right, bottom, bevel, 1);
        set_current_colors(b.color(kLightest), b.color(kBase));
        for (int32_t i = 0; i < bevel; ++i) {
            draw_primitive(dc, kDrawLine, i, i, right - i, i, 1, 0);
            draw_primitive(dc, kDrawLine, i, i, i, bottom - i, 1, 0);
        }
        if (target.focus) {
            set_current_colors(kOutlineColor, b.color(kBase));
            draw_primitive(dc, kDrawRectangle, 0, 0, right, bottom, 1, 0);
            const RECT focus{bevel + 1, bevel + 1, right - bevel, bottom - bevel};
            DrawFocusRect(dc, &focus);
        }
    }
    caption(b, kDark);
}

} // namespace vn

using namespace vn;

VN_EXPORT(void)
VN_DRAW3DBUTTON(VNTEXT form, int32_t id, const VNOWNERDRAW *record, int32_t face, int32_t text_color, int32_t font)
{
    TextArg name(form);
    guarded([&] { DRAW3DBUTTONITEM(name.view(), id, record, face, text_color, font, kButtonRectangle); });
}

VN_EXPORT(void)
VN_DRAW3DBUTTONRR(VNTEXT form, int32_t id, const VNOWNERDRAW *record, int32_t face, int32_t text_color, int32_t font)
{
    TextArg name(form);
    guarded([&] { DRAW3DBUTTONITEM(name.view(), id, record, face, text_color, font, kButtonRoundRectangle); });
}

VN_EXPORT(void)
VN_DRAW3DBUTTONE(VNTEXT form, int32_t id, const VNOWNERDRAW *record, int32_t face, int32_t text_color, int32_t font)
{
    TextArg name(form);
    guarded([&] { DRAW3DBUTTONITEM(name.view(), id, record, face, text_color, font, kButtonEllipse); });
}

VN_EXPORT(void)
VN_DRAWCOLORBUTTON(VNTEXT form, int32_t id, const VNOWNERDRAW *record, int32_t face, int32_t text_color, int32_t font)
{
    TextArg name(form);
    guarded([&] { draw_color_button(name.view(), id, record, face, text_color, font); });
}
