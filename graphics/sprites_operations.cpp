// The sprite exports: definitions, drawing into frames, assigning, moving and changing sprites by
// name list or slot, queries, hit and collision tests, and the effect capture calls. They change
// records and repaint the rectangles involved; the engine composes.
#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "controls/creation.h"
#include "core/edge.h"
#include "core/lookup.h"
#include "core/ole_text.h"
#include "core/strings.h"
#include "graphics/canvas.h"
#include "graphics/drawing.h"
#include "graphics/drawing_state.h"
#include "graphics/pictures.h"
#include "graphics/sprites.h"
#include "resources/color_table.h"
#include "resources/image_table.h"
#include "vorna.h"

namespace vn {
namespace {

constexpr int32_t kClearColor = 5; // the colour a new frame drawing starts from
constexpr int32_t kMostPictureFrames = 100;
constexpr char kResultSeparator = '|';

// A record of slot 1..n that holds a sprite, else null.
SpriteRecord *sprite_in(int32_t slot) noexcept
{
    SpriteRecord *sprite = slot >= 1 ? sprite_at(slot) : nullptr;
    return sprite && sprite->key ? sprite : nullptr;
}

// Passing the found slot through sprite_in turns both "not found" and an empty record into null,
// so callers need a single test.
SpriteRecord *named(std::string_view name) { return sprite_in(FINDSPRITE(name)); }

// The slots of a name list, in its order; items naming no sprite are skipped.
std::vector<int32_t> listed_slots(std::string_view list)
{
    // A name listed twice yields its slot twice, so a relative move or frame step is then applied
    // twice to that sprite.
    std::vector<int32_t> slots;
    for (const std::string_view item : split(list, item_delimiter()))
        if (const int32_t slot = FINDSPRITE(trim(item)))
            slots.push_back(slot);
    return slots;
}

// The part of the sprite's rectangle inside its canvas's client area is painted anew.
void INVALIDATESPRITE(const SpriteRecord &sprite) noexcept
{
    // The record keeps only a window handle, which can outlive its window, hence the IsWindow
    // test. Whether the sprite itself is visible isn't tested here: a sprite just hidden still
    // needs its rectangle repainted.
    if (!sprite.canvas || !IsWindow(sprite.canvas) || !IsWindowVisible(sprite.canvas))
        return;
    RECT client{}, part{};
    const RECT box = GETSPRITERECT(sprite);
    // IntersectRect fails on an empty overlap, so a sprite wholly outside the client area causes
    // no painting.
    if (GetClientRect(sprite.canvas, &client) && IntersectRect(&part, &box, &client))
        InvalidateRect(sprite.canvas, &part, TRUE);
}

// Leaving the range goes to the opposite end, not to a remainder. With 4 frames, frame 3 plus 5 is
// 8 and gives 1, while 0 or -2 gives 4. The 64-bit sum can't overflow.
int32_t wrapped_frame(const SpriteRecord &sprite, int32_t frame, bool relative) noexcept
{
    const int64_t value = relative ? int64_t{sprite.frame} + frame : frame;
    if (value <= 0)
        return sprite.frames;
    return value > sprite.frames ? 1 : static_cast<int32_t>(value);
}

// Opacity 0..100 percent as the stored translucency; 0 counts as opaque.
int32_t translucency_of(int32_t percent) noexcept
{
    // 30 percent is stored as 70, and 1 as 99. Both 0 and 100 are stored as 0, so no percentage
    // makes a sprite fully invisible; hiding is done through the visible field.
    percent = std::clamp(percent, 0, 100);
    return percent == 0 ? 0 : 100 - percent;
}

void move_sprite(SpriteRecord &sprite, int32_t x, int32_t y, bool relative) noexcept
{
    // The sum is formed in double, which holds any sum of two 32-bit values exactly, and saturate
    // brings it back to the field's type.
    const int32_t new_x = relative ? saturate(double(sprite.x) + x) : x;
    const int32_t new_y = relative ? saturate(double(sprite.y) + y) : y;
    if (new_x != sprite.x || new_y != sprite.y) {
        // The old rectangle has to be marked while the record still holds the old position;
        // otherwise the sprite's former image would stay on the canvas. The call after the block
        // marks the new place, also when nothing moved.
        INVALIDATESPRITE(sprite);
        sprite.x = new_x;
        sprite.y = new_y;
    }
    INVALIDATESPRITE(sprite);
}

// Each sprite of a list in turn; `change` returns whether to repaint it.
template <class Change> void for_each_listed(std::string_view list, Change change)
{
    // All slots are looked up before the first change is made, and each is checked again when its
    // turn comes.
    for (const int32_t slot : listed_slots(list))
        if (SpriteRecord *sprite = sprite_in(slot); sprite && change(*sprite))
            INVALIDATESPRITE(*sprite);
}

// VN_STARTSPRITEDRAW: the strip (frame 0) or one frame, cleared with colour 5, on a new sprite DC.
bool start_sprite_draw(std::string_view name, int32_t frame, HDC *dc, int32_t *x1, int32_t *y1, int32_t *x2,
                       int32_t *y2)
{
    // One sprite drawing can be open at a time. A second start fails until end_sprite_draw has
    // closed the first.
    if (sprite_dc_slot())
        return false;
    const int32_t slot = FINDSPRITE(name);
    SpriteRecord *sprite = sprite_in(slot);
    if (!sprite || !sprite->bitmap)
        return false;
    // The edge map is switched off for the whole strip, even if a single frame is drawn;
    // end_sprite_draw switches it on again only when smoothing is asked for.
    SPRITEEDGEMAP(slot, false);
    // The corners are inclusive, hence the -1. In a sprite with frames 32 wide, frame 3 covers
    // columns 64 to 95.
    RECT area{0, 0, sprite->strip_width() - 1, sprite->frame_height - 1};
    if (frame != 0) {
        // A frame number outside the sprite, negative ones included, falls back to frame 1 and
        // doesn't wrap as wrapped_frame does.
        if (frame < 1 || frame > sprite->frames)
            frame = 1;
        area.left = sprite->frame_width * (frame - 1);
        area.right = sprite->frame_width * frame - 1;
    }
    const HDC drawing = open_sprite_dc(slot);
    if (!drawing)
        return false;
    {
        // The braces confine the colour scope to the clearing, so it has ended before the DC is
        // handed to the caller.
        const CurrentColorsScope colors;
        set_current_colors(kClearColor, kClearColor);
        draw_primitive(drawing, 4, area.left, area.top, area.right, area.bottom, 1, 1);
    }
    // The outputs are written only on success; after each failing return above, the caller's
    // variables are as they were.
    put(dc, drawing);
    put(x1, static_cast<int32_t>(area.left));
    put(y1, static_cast<int32_t>(area.top));
    put(x2, static_cast<int32_t>(area.right));
    put(y2, static_cast<int32_t>(area.bottom));
    return true;
}

void end_sprite_draw(int32_t smoothing)
{
    // Read before the DC is closed, because the edge map and the strength below still need to know
    // which sprite was drawn.
    const int32_t slot = sprite_dc_slot();
    if (!slot)
        return;
    // The DC is closed first, so that the edge map is built from the finished drawing. The map is
    // then switched off and, for a positive smoothing, on again.
    close_sprite_dc();
    SPRITEEDGEMAP(slot, false);
    float strength = 0;
    if (smoothing > 0) {
        SPRITEEDGEMAP(slot, true);
        // 40 is stored as 0.4, and everything from 100 up as 1.0. Zero or a negative smoothing
        // leaves the strength at 0 and the map off.
        strength = static_cast<float>(std::min(smoothing, 100)) / 100.0f;
    }
    if (SpriteRecord *sprite = sprite_at(slot))
        sprite->smoothing = strength;
}

void define_by_picture(std::string_view name, std::string_view picture, int32_t frames, int32_t color,
                       int32_t smoothing)
{
    const HBITMAP bitmap = image_handle(picture);
    int32_t width = 0, height = 0;
    // An empty name or a picture without a size ends the call before any sprite is defined.
    if (name.empty() || !bitmap_size(bitmap, width, height))
        return;
    frames = std::clamp(frames, 1, kMostPictureFrames);
    // The integer division drops a remainder: a picture 100 wide with 3 frames gives frames of 33.
    // If the drawing can't be started afterwards, for instance because another one is open, the
    // sprite stays defined without its picture.
    MAKESPRITE(name, width / frames, height, frames, color, "");
    HDC dc = nullptr;
    int32_t x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    if (!start_sprite_draw(name, 0, &dc, &x1, &y1, &x2, &y2))
        return;
    // The corners are inclusive, so each extent needs the +1. The whole picture goes onto the
    // whole strip; where the division left a remainder, it is fitted to the slightly narrower
    // strip and not cut off.
    DIBDRAWPICTURE(dc, x1, y1, x2 - x1 + 1, y2 - y1 + 1, bitmap, stretch_mode(), copy_raster_operation(), 0, 0);
    end_sprite_draw(smoothing);
}

void free_slot(SpriteRecord &sprite) noexcept
{
    // Has to come before the reset, since the canvas and the rectangle are read from the record.
    if (sprite.visible)
        INVALIDATESPRITE(sprite);
    // A clone shares the bitmap of its parent, so only a record that isn't a clone releases it; a
    // release by each would free the same bitmap twice.
    if (sprite.clone_state != kIsClone)
        release_sprite_bitmap(sprite.bitmap);
    // The empty record has no key, which is how sprite_in recognises a free slot.
    sprite = {};
}

void free_sprite(std::string_view name)
{
    SpriteRecord *sprite = named(name);
    if (!sprite)
        return;
    // Clones are found by the bitmap they share, so they must go while the parent still holds it.
    // Left in place, they would refer to a released bitmap. Freeing a clone leaves its parent and
    // the other clones alone.
    if (sprite->clone_state != kIsClone)
        for (int32_t slot = 1; slot <= sprite_slots(); ++slot)
            if (SpriteRecord *clone = sprite_in(slot);
                clone && clone != sprite && clone->clone_state == kIsClone && clone->bitmap == sprite->bitmap)
                free_slot(*clone);
    free_slot(*sprite);
}

void assign_sprites(std::string_view form, int32_t id, std::string_view names)
{
    HWND canvas = nullptr;
    // An empty form name detaches the sprites from their canvas. A form given without a matching
    // canvas control changes nothing at all.
    if (!form.empty()) {
        canvas = CONTROLOFCLASS(form, id, kCanvasClass);
        if (!canvas)
            return;
    }
    for_each_listed(names, [canvas](SpriteRecord &sprite) {
        // Wherever it was shown, it disappears from there.
        if (sprite.visible)
            INVALIDATESPRITE(sprite);
        // Set only after the repaint above, which needs the old canvas. The sprites arrive hidden
        // and must be shown by a separate call; returning false is right because there is nothing
        // to paint on the new canvas yet.
        sprite.canvas = canvas;
        sprite.visible = 0;
        return false;
    });
}

// A value of -1 leaves its attribute alone, except for frame, where frame_mode decides: -1 keeps
// the frame, 0 sets it, anything else adds to it. However many attributes change, the sprite is
// repainted at most once.
void set_attributes(int32_t slot, int32_t show, int32_t frame, int32_t frame_mode, int32_t mirror_h, int32_t mirror_v,
                    int32_t percent, int32_t redraw)
{
    SpriteRecord *sprite = sprite_in(slot);
    if (!sprite)
        return;
    bool changed = false;
    const auto set = [&changed](int32_t &field, int32_t value) {
        // The comparison must precede the assignment. The flag collects over all fields, so a
        // later unchanged one doesn't clear it.
        changed |= field != value;
        field = value;
    };
    if (show != -1)
        set(sprite->visible, show ? 1 : 0);
    if (frame_mode != -1)
        set(sprite->frame, wrapped_frame(*sprite, frame, frame_mode != 0));
    if (mirror_h != -1)
        set(sprite->mirror_h, mirror_h ? 1 : 0);
    if (mirror_v != -1)
        set(sprite->mirror_v, mirror_v ? 1 : 0);
    if (percent != -1)
        set(sprite->translucency, translucency_of(percent));
    if (changed && redraw)
        INVALIDATESPRITE(*sprite);
}

enum class Property { position, size, frames };

// For an unknown name both outputs are set to 0 and the result is 0, so stale values never remain
// in the caller's variables. For frames, the count comes first and the current frame second.
int32_t GETSPRITEPROPERTY(std::string_view name, int32_t *a, int32_t *b, Property kind)
{
    const SpriteRecord *sprite = named(name);
    int32_t first = 0, second = 0;
    if (sprite) {
        switch (kind) {
        case Property::position: first = sprite->x, second = sprite->y; break;
        case Property::size: first = sprite->frame_width, second = sprite->frame_height; break;
        case Property::frames: first = sprite->frames, second = sprite->frame; break;
        }
    }
    put(a, first);
    put(b, second);
    return sprite ? 1 : 0;
}

// Pairs a key with a pointer to the record's field, so a further int32_t state needs only a new
// row in the table.
struct StateKey {
    std::string_view key;
    int32_t SpriteRecord::*field;
};
// Letters here must be upper case, because sprite_state compares them with the upper-cased key.
constexpr StateKey kStateKeys[] = {{"V", &SpriteRecord::visible},
                                   {"E", &SpriteRecord::translucency},
                                   {">", &SpriteRecord::mirror_h},
                                   {"^", &SpriteRecord::mirror_v}};

int32_t sprite_state(std::string_view name, std::string_view key)
{
    const SpriteRecord *sprite = named(name);
    if (!sprite)
        return 0;
    const std::string wanted = upper_trim(key);
    // The field is returned as stored. For "E" that is the translucency and not the percentage
    // given: a sprite set to 30 percent reports 70. An unknown key gives 0, just like an unknown
    // sprite.
    for (const StateKey &entry : kStateKeys)
        if (entry.key == wanted)
            return sprite->*entry.field;
    return 0;
}

// The pixel at (x, y) of the sprite's current frame, unmirrored; the caller keeps inside the frame.
uint32_t frame_pixel(const SpriteRecord &sprite, int32_t x, int32_t y) noexcept
{
    // The frames lie side by side in the strip, so a row of a frame is found by the strip's width.
    // With 4 frames of 32, pixel (5, 2) of frame 3 is at 2 * 128 + 64 + 5 = 325.
    const int32_t frame = std::clamp(sprite.frame, 1, std::max(sprite.frames, 1));
    return sprite
        .pixels[size_t(y) * size_t(sprite.strip_width()) + size_t(frame - 1) * size_t(sprite.frame_width) + size_t(x)];
}

// Must hold before frame_pixel is used, which reads the pixels without a check of its own.
bool testable(const SpriteRecord &sprite) noexcept { return sprite.key && sprite.visible && sprite.pixels; }

// Only the common rectangle is searched, and the first place where both sprites have a
// non-transparent pixel decides. With a at x 10, 32 wide, and b at x 40, the columns 40 and 41 are
// compared: 30 and 31 of a with 0 and 1 of b. Sprites that merely adjoin have an empty range and
// don't touch.
bool touches(const SpriteRecord &a, const SpriteRecord &b) noexcept
{
    const int64_t left = std::max<int64_t>(a.x, b.x), top = std::max<int64_t>(a.y, b.y);
    const int64_t right = std::min(int64_t{a.x} + a.frame_width, int64_t{b.x} + b.frame_width);
    const int64_t bottom = std::min(int64_t{a.y} + a.frame_height, int64_t{b.y} + b.frame_height);
    for (int64_t y = top; y < bottom; ++y)
        for (int64_t x = left; x < right; ++x)
            if (frame_pixel(a, int32_t(x - a.x), int32_t(y - a.y)) != a.transparent &&
                frame_pixel(b, int32_t(x - b.x), int32_t(y - b.y)) != b.transparent)
                return true;
    return false;
}

std::string collisions(std::string_view name)
{
    const int32_t slot = FINDSPRITE(name);
    const SpriteRecord *sprite = sprite_in(slot);
    if (!sprite || !testable(*sprite))
        return {};
    GdiFlush(); // drawing on an open sprite DC is in the strips first
    std::string result;
    for (int32_t other = 1; other <= sprite_slots(); ++other) {
        const SpriteRecord *candidate = sprite_in(other);
        // The cheap tests stand before touches, which may read every common pixel. Positions count
        // within a canvas, so sprites on different canvases are never compared.
        if (other == slot || !candidate || !testable(*candidate) || candidate->canvas != sprite->canvas ||
            !touches(*sprite, *candidate))
            continue;
        if (!result.empty())
            result += kResultSeparator;
        result += key_text(candidate->key);
    }
    return result;
}

std::string clicked_sprite(std::string_view form, int32_t id, int32_t x, int32_t y)
{
    const HWND canvas = CONTROLOFCLASS(form, id, kCanvasClass);
    if (!canvas)
        return {};
    GdiFlush();
    // Searched from the highest slot down, so where several sprites cover the point, the one in
    // the highest slot is reported.
    for (int32_t slot = sprite_slots(); slot >= 1; --slot) {
        const SpriteRecord *sprite = sprite_in(slot);
        if (!sprite || !testable(*sprite) || sprite->canvas != canvas)
            continue;
        // The differences are taken in 64 bits, as a far position could overflow 32.
        const int64_t dx = int64_t{x} - sprite->x, dy = int64_t{y} - sprite->y;
        if (dx < 0 || dy < 0 || dx >= sprite->frame_width || dy >= sprite->frame_height)
            continue;
        // At a transparent pixel the search goes on, so a click through a hole reaches a sprite in
        // a lower slot.
        if (frame_pixel(*sprite, int32_t(dx), int32_t(dy)) != sprite->transparent)
            return key_text(sprite->key);
    }
    return {};
}

// An export's body, run only inside a run on its thread.
template <class Body> void sprite_call(Body &&body) noexcept
{
    guarded([&] {
        if (drawing_allowed())
            body();
    });
}

template <class Body> int32_t sprite_query(Body &&body) noexcept
{
    // A result of 0 can mean three things to the caller: the query itself gave 0, drawing wasn't
    // allowed, or guarded fell back to its default.
    return guarded(int32_t{0}, [&] { return drawing_allowed() ? body() : int32_t{0}; });
}

} // namespace
} // namespace vn

using namespace vn;

VN_EXPORT(void) VN_DEFSPRITE(VNTEXT name, int32_t width, int32_t height, int32_t frames, int32_t color)
{
    TextArg sprite(name);
    sprite_call([&] {
        if (!sprite.view().empty())
            MAKESPRITE(sprite.view(), width, height, frames, color, "");
    });
}

VN_EXPORT(void) VN_CLONESPRITE(VNTEXT name, VNTEXT parent)
{
    TextArg sprite(name), source(parent);
    sprite_call([&] {
        if (!sprite.view().empty())
            MAKESPRITE(sprite.view(), 0, 0, 0, -1, source.view());
    });
}

VN_EXPORT(void) VN_DEFSPRITEBYPICT(VNTEXT name, VNTEXT picture, int32_t frames, int32_t color, int32_t smoothing)
{
    TextArg sprite(name), image(picture);
    sprite_call([&] { define_by_picture(sprite.view(), image.view(), frames, color, smoothing); });
}

VN_EXPORT(int32_t)
VN_STARTSPRITEDRAW(VNTEXT name, int32_t frame, HDC *dc, int32_t *x1, int32_t *y1, int32_t *x2, int32_t *y2)
{
    TextArg sprite(name);
    return sprite_query([&] { return start_sprite_draw(sprite.view(), frame, dc, x1, y1, x2, y2) ? 1 : 0; });
}

VN_EXPORT(void) VN_ENDSPRITEDRAW(int32_t smoothing)
{
    sprite_call([&] { end_sprite_draw(smoothing); });
}

VN_EXPORT(void) VN_FREESPRITE(VNTEXT name)
{
    TextArg sprite(name);
    sprite_call([&] { free_sprite(sprite.view()); });
}

VN_EXPORT(void) VN_SWAPSPRITEORDER(VNTEXT name1, VNTEXT name2)
{
    TextArg first(name1), second(name2);
    // Both names must exist, else nothing is swapped. As clicked_sprite goes by slot, the swap
    // also changes which of two overlapping sprites gets the click.
    sprite_call([&] {
        const int32_t a = FINDSPRITE(first.view()), b = FINDSPRITE(second.view());
        if (a && b)
            swap_sprite_slots(a, b);
    });
}

VN_EXPORT(void) VN_ASSIGNSPRITES(VNTEXT form, int32_t id, VNTEXT names)
{
    TextArg form_name(form), list(names);
    sprite_call([&] { assign_sprites(form_name.view(), id, list.view()); });
}

VN_EXPORT(int32_t) VN_GETFASTSPINDEX(void) { return drawing_allowed() ? last_made_sprite() : 0; }

VN_EXPORT(void) VN_MOVESPRITES(VNTEXT names, int32_t x, int32_t y, int32_t relative)
{
    TextArg list(names);
    sprite_call([&] {
        // Uses its own loop because move_sprite already repaints both the old and the new
        // rectangle; for_each_listed would mark only the new one.
        for (const int32_t slot : listed_slots(list.view()))
            if (SpriteRecord *sprite = sprite_in(slot))
                move_sprite(*sprite, x, y, relative != 0);
    });
}

VN_EXPORT(void) VN_SHOWSPRITES(VNTEXT names, int32_t show)
{
    TextArg list(names);
    sprite_call([&] {
        for_each_listed(list.view(), [show](SpriteRecord &sprite) {
            const int32_t visible = show ? 1 : 0;
            // std::exchange hands back the old value, so only sprites whose visibility really
            // changes are repainted, those being hidden included.
            return std::exchange(sprite.visible, visible) != visible;
        });
    });
}

VN_EXPORT(void) VN_SETSPRITESEFFECT(VNTEXT names, int32_t percent, int32_t redraw)
{
    TextArg list(names);
    sprite_call([&] {
        // Here -1 doesn't mean "keep" as it does in set_attributes: it's limited to 0 and makes
        // the sprites opaque.
        const int32_t translucency = translucency_of(percent);
        for_each_listed(list.view(), [&](SpriteRecord &sprite) {
            return std::exchange(sprite.translucency, translucency) != translucency && redraw;
        });
    });
}

VN_EXPORT(void) VN_SETSPRITESFRAME(VNTEXT names, int32_t frame, int32_t relative, int32_t redraw)
{
    TextArg list(names);
    sprite_call([&] {
        for_each_listed(list.view(), [&](SpriteRecord &sprite) {
            // Worked out for each sprite by its own frame count: one step forward takes a sprite
            // of 4 frames from 4 to 1, while one of 8 goes on to 5.
            const int32_t next = wrapped_frame(sprite, frame, relative != 0);
            return std::exchange(sprite.frame, next) != next && redraw;
        });
    });
}

VN_EXPORT(void) VN_SETSPRITESFLIP(VNTEXT names, int32_t mirror_h, int32_t mirror_v, int32_t redraw)
{
    TextArg list(names);
    sprite_call([&] {
        for_each_listed(list.view(), [&](SpriteRecord &sprite) {
            // Both directions are set in each call, and any nonzero value mirrors, -1 included.
            // The repaint depends on redraw alone, even if nothing changed.
            sprite.mirror_h = mirror_h ? 1 : 0;
            sprite.mirror_v = mirror_v ? 1 : 0;
            return redraw != 0;
        });
    });
}

VN_EXPORT(void) VN_MOVESP(int32_t slot, int32_t x, int32_t y, int32_t relative)
{
    sprite_call([&] {
        if (SpriteRecord *sprite = sprite_in(slot))
            move_sprite(*sprite, x, y, relative != 0);
    });
}

VN_EXPORT(void)
VN_SETSPATTR(int32_t slot, int32_t show, int32_t frame, int32_t frame_mode, int32_t mirror_h, int32_t mirror_v,
             int32_t percent, int32_t redraw)
{
    sprite_call([&] { set_attributes(slot, show, frame, frame_mode, mirror_h, mirror_v, percent, redraw); });
}

VN_EXPORT(int32_t) VN_GETSPRITEXY(VNTEXT name, int32_t *x, int32_t *y)
{
    TextArg sprite(name);
    return sprite_query([&] { return GETSPRITEPROPERTY(sprite.view(), x, y, Property::position); });
}

VN_EXPORT(int32_t) VN_GETSPRITEWH(VNTEXT name, int32_t *width, int32_t *height)
{
    TextArg sprite(name);
    return sprite_query([&] { return GETSPRITEPROPERTY(sprite.view(), width, height, Property::size); });
}

VN_EXPORT(int32_t) VN_GETSPRITEFR(VNTEXT name, int32_t *frames, int32_t *frame)
{
    TextArg sprite(name);
    return sprite_query([&] { return GETSPRITEPROPERTY(sprite.view(), frames, frame, Property::frames); });
}

VN_EXPORT(int32_t) VN_GETSPRITEST(VNTEXT name, VNTEXT key)
{
    TextArg sprite(name), which(key);
    return sprite_query([&] { return sprite_state(sprite.view(), which.view()); });
}

VN_EXPORT(VNTEXT) VN_TESTSPRITECOLL(VNTEXT name)
{
    TextArg sprite(name);
    // When drawing isn't allowed the caller gets an empty text, the same as for no collision; the
    // null pointer is only guarded's fallback.
    return guarded<VNTEXT>(nullptr,
                           [&] { return make_text(drawing_allowed() ? collisions(sprite.view()) : std::string()); });
}

VN_EXPORT(VNTEXT) VN_TESTSPRITECLICK(VNTEXT form, int32_t id, int32_t x, int32_t y)
{
    TextArg form_name(form);
    return guarded<VNTEXT>(nullptr, [&] {
        return make_text(drawing_allowed() ? clicked_sprite(form_name.view(), id, x, y) : std::string());
    });
}

VN_EXPORT(void) VN_UPDATECLIENT(VNTEXT form, int32_t id)
{
    TextArg form_name(form);
    sprite_call([&] {
        const HWND window = CONTROLHANDLE(form_name.view(), id, true);
        // UpdateWindow paints at once what earlier calls have invalidated, without waiting for the
        // message loop.
        if (window && IsWindowVisible(window))
            UpdateWindow(window);
    });
}

VN_EXPORT(void) VN_CSTARTEFFECTS(int32_t color)
{
    sprite_call([&] { CANVASEFFECTS(1, color, 0, 0, 0, 0); });
}

VN_EXPORT(void) VN_CENDEFFECTS(int32_t mirror_h, int32_t mirror_v, int32_t percent, int32_t smoothing)
{
    // The effect values are passed only at the end of the capture. The percentage is turned into a
    // translucency first, so 0 and 100 both mean opaque, as for sprites.
    sprite_call([&] { CANVASEFFECTS(0, 0, mirror_h, mirror_v, translucency_of(percent), smoothing); });
}
