// The sprite engine: SPRITETABLE, the shared sprite buffer that canvases compose their visible sprites
// into, the edge-smoothing map of a slot, the effect capture in slot 0, and the sprite drawing DC.
#include "graphics/sprites.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "core/edge.h"
#include "core/gdi.h"
#include "core/geometry.h"
#include "core/strings.h"
#include "graphics/drawing_state.h"
#include "graphics/pictures.h"
#include "graphics/sprites_compose.h"
#include "resources/color_table.h"
#include "vorna.h"

namespace vn {
namespace {

// Keeps sprites as records in one table and composes them, pixel by pixel, over a copy of a canvas
// bitmap held in one shared buffer. A run goes from sprites_start through init_sprite_buffers to
// sprites_end; until the buffers are set up, composing and capturing do nothing. Sprites own a
// strip of frames side by side, and clones borrow their parent's. An effect capture swaps slot 0's
// strip into the canvas DC, so ordinary drawing lands there, and at its end composes that strip
// back over the canvas. GDI and direct pixel writes share the same memory, hence the GdiFlush
// calls between them.
constexpr int32_t kStartSlots = 2, kLeastSlots = 10, kMostSlots = 5000;
constexpr int32_t kLeastBufferWidth = 256, kLeastBufferHeight = 257;
constexpr COLORREF kMagenta = RGB(255, 0, 255);
// Names count only by their first eight bytes, so SPRITENUMBER1 and SPRITENUMBER2 give the same
// key.
constexpr size_t kKeyBytes = 8;

// State of the effect capture. The strip outlives a single capture: made stays true after the end,
// so the next one on a canvas of the same size reuses it.
struct Capture {
    bool made = false;    // slot 0 exists
    bool running = false; // drawing goes into slot 0
    HWND canvas = nullptr;
    HDC dc = nullptr;       // the canvas DC slot 0's strip is selected into
    HGDIOBJ kept = nullptr; // the canvas buffer set aside meanwhile
};

// The one sprite DC that may be open. The bitmap it was created with is kept because it must be
// selected back before the DC is deleted.
struct SpriteDrawing {
    HDC dc = nullptr;
    HGDIOBJ previous = nullptr;
    int32_t slot = 0;
};

// All state of the engine, shared by every function here. Assigning {} only forgets the handles
// and deletes none of them.
struct Engine {
    std::vector<SpriteRecord> table; // slots 0..n; empty outside a run
    // Set last in init_sprite_buffers, so true implies that the buffer, its pixels and its DC all
    // exist.
    bool initialized = false;
    HBITMAP buffer = nullptr;
    uint32_t *buffer_pixels = nullptr;
    int32_t buffer_width = 0, buffer_height = 0;
    HDC buffer_dc = nullptr;
    COLORREF default_transparent = kMagenta;
    int32_t last_made = 0;
    Capture capture;
    SpriteDrawing drawing;
} g_engine;

// Pixel order and the interface's RGB order differ in their lowest and third bytes.
uint32_t pixel_order(COLORREF rgb) noexcept { return ((rgb & 0xFFu) << 16) | (rgb & 0xFF00u) | ((rgb >> 16) & 0xFFu); }

// The slot that owns a strip: clones only borrow their parent's.
bool owns_bitmap(const SpriteRecord &sprite) noexcept { return sprite.bitmap && sprite.clone_state != kIsClone; }

// Works in two passes: strips are released while the records still tell owners from clones, and
// only then are the records cleared. Deleting through a clone as well would free the same strip
// twice.
void delete_owned_bitmaps() noexcept
{
    for (SpriteRecord &sprite : g_engine.table)
        if (owns_bitmap(sprite))
            release_sprite_bitmap(sprite.bitmap);
    for (SpriteRecord &sprite : g_engine.table)
        sprite = {};
}

// A running capture whose canvas was closed, resized or destroyed meanwhile is over: its DC no
// longer holds slot 0's strip, and the buffer set aside may be gone.
bool capture_intact() noexcept
{
    const Capture &c = g_engine.capture;
    if (!c.running || g_engine.table.empty())
        return false;
    // A matching canvas and DC are not enough: the DC must still hold slot 0's strip, or selecting
    // the kept bitmap back would push out some other bitmap.
    return c.canvas == open_canvas() && c.dc == canvas_dc() && c.dc &&
           GetCurrentObject(c.dc, OBJ_BITMAP) == g_engine.table[0].bitmap;
}

// Leaves made alone, because slot 0 and its strip still exist.
void forget_capture() noexcept
{
    g_engine.capture.running = false;
    g_engine.capture.canvas = nullptr;
    g_engine.capture.dc = nullptr;
    g_engine.capture.kept = nullptr;
}

// A null canvas matches slot 0 after end_capture, which sets its canvas to null.
bool drawn_on(const SpriteRecord &sprite, HWND canvas) noexcept
{
    return sprite.canvas == canvas && sprite.bitmap && sprite.pixels && sprite.visible;
}

SpriteImage image_of(const SpriteRecord &sprite) noexcept
{
    SpriteImage image;
    image.strip = sprite.pixels;
    image.strip_width = sprite.strip_width();
    image.frame_width = sprite.frame_width;
    image.frame_height = sprite.frame_height;
    // Frames are 1-based: with 4 frames, 9 becomes 4 and 0 becomes 1. The inner max keeps the
    // upper bound at 1 or more, since clamp needs low <= high.
    image.frame = std::clamp(sprite.frame, 1, std::max(sprite.frames, 1));
    image.x = sprite.x;
    image.y = sprite.y;
    image.transparent = sprite.transparent;
    image.mirror_h = sprite.mirror_h != 0;
    image.mirror_v = sprite.mirror_v != 0;
    image.translucency = std::clamp(sprite.translucency, 0, 100);
    image.smoothing = sprite.smoothing;
    return image;
}

void start_capture(int32_t color)
{
    const HWND canvas = open_canvas();
    const HDC dc = canvas_dc();
    RECT client{};
    if (!dc || !GetClientRect(canvas, &client))
        return;
    SpriteRecord &zero = g_engine.table[0];
    // The layer covers the canvas it is started on, whatever size an earlier one had.
    const int32_t width = std::max<int32_t>(client.right, 2), height = std::max<int32_t>(client.bottom, 2);
    // The size above is raised to at least 2 just as MAKESPRITE does it; otherwise a canvas 1
    // pixel wide would never match its strip and would be rebuilt at each start.
    if (g_engine.capture.made && (zero.frame_width != width || zero.frame_height != height || !zero.bitmap)) {
        release_sprite_bitmap(zero.bitmap);
        zero = {};
        g_engine.capture.made = false;
    }
    if (!g_engine.capture.made) {
        MAKESPRITE("", width, height, 1, color, "");
        // MAKESPRITE returns 0 for slot 0 and for failure alike, so the bitmap tells whether it
        // worked.
        g_engine.capture.made = zero.bitmap != nullptr;
        if (!g_engine.capture.made)
            return;
    } else {
        zero.transparent = transparent_of_color(color);
    }
    // A bitmap can be selected into one DC at a time; when this fails, the canvas still has its
    // own buffer and no capture is running.
    const HGDIOBJ kept = SelectObject(dc, zero.bitmap);
    if (!kept)
        return;
    g_engine.capture = {true, true, canvas, dc, kept};
    // The current colours become the transparent colour and stay so.
    if (color < 0)
        set_rgb_colors(g_engine.default_transparent, g_engine.default_transparent);
    else
        set_current_colors(color, color);
    // Written straight into the strip: no raster operation or logical size of the DC can leave a gap.
    GdiFlush();
    std::fill_n(zero.pixels, size_t(zero.strip_width()) * size_t(zero.frame_height), zero.transparent);
}

void end_capture(int32_t mirror_h, int32_t mirror_v, int32_t translucency, int32_t smoothing_percent)
{
    if (!capture_intact()) {
        forget_capture();
        return;
    }
    // Copied first, since forget_capture clears the handles needed below.
    const Capture capture = g_engine.capture;
    forget_capture();
    SelectObject(capture.dc, capture.kept);
    // Codes of an earlier capture are cleared even when no smoothing is wanted, because the strip
    // is reused. A percentage of 30 gives 0.3, and 250 is cut to 1.0.
    SPRITEEDGEMAP(0, false);
    float smoothing = 0;
    if (smoothing_percent > 0) {
        SPRITEEDGEMAP(0, true);
        smoothing = static_cast<float>(std::min(smoothing_percent, 100)) / 100.0f;
    }
    SpriteRecord &zero = g_engine.table[0];
    zero.smoothing = smoothing;
    zero.translucency = translucency;
    zero.mirror_h = mirror_h ? 1 : 0;
    zero.mirror_v = mirror_v ? 1 : 0;
    // Visible with a null canvas is what lets drawn_on accept slot 0 in the RENDERSPRITES call
    // below.
    zero.visible = 1;
    zero.canvas = nullptr;
    RECT client{};
    GetClientRect(capture.canvas, &client);
    const int saved = SaveDC(capture.dc);
    SetMapMode(capture.dc, MM_TEXT);
    // The kept canvas buffer serves as the background; the result is built in the shared buffer
    // and then copied back into the canvas.
    if (const HBITMAP composed = RENDERSPRITES(nullptr, static_cast<HBITMAP>(capture.kept), capture.dc, 0, 0,
                                               client.right, client.bottom, nullptr, nullptr)) {
        const Selection from(g_engine.buffer_dc, composed);
        BitBlt(capture.dc, 0, 0, client.right, client.bottom, g_engine.buffer_dc, 0, 0, SRCCOPY);
    }
    RestoreDC(capture.dc, saved);
}

} // namespace

CurrentColorsScope::CurrentColorsScope() noexcept
    : foreground_(current_foreground()), background_(current_background()), rgb_(rgb_mode()),
      rgb_foreground_(rgb_foreground()), rgb_background_(rgb_background())
{
}

// Restores the numbered colours first and the direct RGB pair after them, if that mode was on.
// Exceptions are swallowed, as one leaving a destructor would end the program.
CurrentColorsScope::~CurrentColorsScope()
{
    try {
        set_current_colors(foreground_, background_);
    } catch (...) {
    }
    if (rgb_)
        set_rgb_colors(rgb_foreground_, rgb_background_);
}

void sprites_start()
{
    g_engine = {};
    // Three records: slot 0 and sprite slots 1 and 2, which init_sprite_buffers later replaces.
    g_engine.table.resize(kStartSlots + 1);
    BUILDBLENDTABLES(0);
}

// The order matters: GDI does not delete a bitmap that is selected into a DC, so each DC lets go
// of its bitmap, or is deleted, before the bitmap is.
void sprites_end() noexcept
{
    // The canvas buffer goes back into its DC, so that slot 0's strip can be deleted.
    if (capture_intact())
        SelectObject(g_engine.capture.dc, g_engine.capture.kept);
    forget_capture();
    close_sprite_dc();
    delete_owned_bitmaps();
    if (g_engine.buffer_dc)
        DeleteDC(g_engine.buffer_dc);
    if (g_engine.buffer)
        DeleteObject(g_engine.buffer);
    g_engine = {};
    FREEBLENDTABLES();
}

void init_sprite_buffers(int32_t sprites, float width, float height)
{
    // An empty table means no run is in progress. If an allocation below fails, initialized stays
    // false and a later call tries again with a fresh table.
    if (g_engine.initialized || g_engine.table.empty())
        return;
    // The earlier sprites are discarded with their strips.
    close_sprite_dc();
    delete_owned_bitmaps();
    g_engine.capture = {};
    g_engine.last_made = 0;
    // The count is held to 10..5000, plus slot 0: asking for 3 gives 11 records, asking for 9000
    // gives 5001.
    g_engine.table.assign(size_t(std::max(kLeastSlots, std::min(sprites, kMostSlots))) + 1, SpriteRecord{});

    // Each side becomes the largest of the screen, the requested size and the minimum. On a 1920
    // by 1080 screen, a request that converts to 2500 by 800 pixels gives 2500 by 1080. Requests
    // of 1 or less are ignored.
    int32_t buffer_width = GetSystemMetrics(SM_CXSCREEN), buffer_height = GetSystemMetrics(SM_CYSCREEN);
    if (width > 1 && buffer_width < x_pixels(width))
        buffer_width = x_pixels(width);
    if (height > 1 && buffer_height < y_pixels(height))
        buffer_height = y_pixels(height);
    buffer_width = std::max(buffer_width, kLeastBufferWidth);
    if (buffer_height < kLeastBufferHeight)
        buffer_height = kLeastBufferHeight;

    void *pixels = nullptr;
    GdiObject<HBITMAP> buffer;
    {
        const WindowDc screen;
        buffer.reset(CREATETOPDOWNDIB(screen.get(), 32, buffer_width, buffer_height, &pixels));
    }
    if (!buffer)
        return;
    const HDC dc = SCREENMEMDC();
    if (!dc)
        return;
    BUILDBLENDTABLES(1);
    // Ownership passes to the engine only once both bitmap and DC exist.
    g_engine.buffer = buffer.release();
    g_engine.buffer_pixels = static_cast<uint32_t *>(pixels);
    g_engine.buffer_width = buffer_width;
    g_engine.buffer_height = buffer_height;
    g_engine.buffer_dc = dc;
    g_engine.initialized = true;
}

// Applies to later conversions only; existing sprites keep the transparent colour stored in their
// record.
void set_default_transparent(COLORREF rgb) noexcept { g_engine.default_transparent = rgb; }
COLORREF default_transparent() noexcept { return g_engine.default_transparent; }

RECT GETSPRITERECT(const SpriteRecord &sprite) noexcept
{
    // Added as double because the int32 sum could overflow: x = 2147483600 with a width of 100
    // ends at 2147483647.
    return {sprite.x, sprite.y, saturate(double(sprite.x) + sprite.frame_width),
            saturate(double(sprite.y) + sprite.frame_height)};
}

int32_t sprite_slots() noexcept { return g_engine.table.empty() ? 0 : static_cast<int32_t>(g_engine.table.size()) - 1; }

SpriteRecord *sprite_at(int32_t slot) noexcept
{
    if (slot < 0 || slot >= static_cast<int32_t>(g_engine.table.size()))
        return nullptr;
    return &g_engine.table[size_t(slot)];
}

// Packs the upper-case bytes with the first one lowest: "ab" gives 0x4241. An empty name gives 0,
// the mark of a free slot.
uint64_t SPRITENAMEKEY(std::string_view name)
{
    const std::string upper_name = upper(name.substr(0, kKeyBytes));
    uint64_t key = 0;
    for (size_t i = 0; i < upper_name.size(); ++i)
        key |= uint64_t{static_cast<unsigned char>(upper_name[i])} << (8 * i);
    return key;
}

std::string key_text(uint64_t key)
{
    std::string text;
    for (; key; key >>= 8)
        text += static_cast<char>(key & 0xFF);
    return text;
}

int32_t FINDSPRITE(std::string_view name)
{
    const uint64_t key = SPRITENAMEKEY(name);
    // Key 0 would match the first free slot.
    if (!key)
        return 0;
    for (int32_t slot = 1; slot <= sprite_slots(); ++slot)
        if (g_engine.table[size_t(slot)].key == key)
            return slot;
    return 0;
}

uint32_t transparent_of_color(int32_t color)
{
    if (color < 0)
        return pixel_order(g_engine.default_transparent);
    {
        // Defines a palette colour on first use, as choosing it would.
        const CurrentColorsScope colors;
        set_current_colors(color, color);
    }
    // For RGB(255, 128, 0), stored as 0x0080FF, the result is 0xFF8000.
    return pixel_order(color_value(color, false));
}

// Checks everything and allocates the strip before touching the target record, so a failed call
// changes nothing in the table.
int32_t MAKESPRITE(std::string_view name, int32_t width, int32_t height, int32_t frames, int32_t color,
                   std::string_view parent)
{
    g_engine.last_made = 0;
    if (g_engine.table.empty())
        return 0;
    const uint64_t key = name.empty() ? 0 : SPRITENAMEKEY(name);
    const uint64_t parent_key = parent.empty() ? 0 : SPRITENAMEKEY(parent);
    // A clone takes its size from the parent, so only a new strip needs one.
    if (!parent_key && (width <= 0 || height <= 0))
        return 0;
    const uint32_t transparent = transparent_of_color(color);

    int32_t slot = 0, parent_slot = 0;
    if (key) {
        // The scan runs to the end even after a free slot turns up, since the same name may sit in
        // a later slot. Clones are passed over as parents, so each clone refers directly to an
        // owner.
        for (int32_t s = 1; s <= sprite_slots(); ++s) {
            const SpriteRecord &record = g_engine.table[size_t(s)];
            if (record.key == key)
                return 0; // the name is taken
            if (parent_key && !parent_slot && record.key == parent_key && record.clone_state != kIsClone)
                parent_slot = s;
            if (!slot && record.key == 0)
                slot = s;
        }
        if ((parent_key && !parent_slot) || !slot)
            return 0;
    } else if (parent_key) {
        return 0; // the capture is never a clone
    }
    SpriteRecord &made = g_engine.table[size_t(slot)];
    if (parent_key) {
        SpriteRecord &source = g_engine.table[size_t(parent_slot)];
        // Copies the whole record, including canvas, position and transparent colour; the width,
        // height, frames and color arguments have no effect on a clone.
        made = source;
        made.key = key;
        made.clone_state = kIsClone;
        source.clone_state = kHasClones;
    } else {
        width = std::max(width, 2);
        height = std::max(height, 2);
        frames = std::max(frames, 1);
        // Computed in 64 bits: 100000 wide by 30000 frames is 3000000000, above INT32_MAX, and is
        // refused.
        const int64_t strip = int64_t{width} * frames;
        if (strip > INT32_MAX)
            return 0;
        void *pixels = nullptr;
        HBITMAP bitmap = nullptr;
        {
            const WindowDc screen;
            bitmap = CREATETOPDOWNDIB(screen.get(), 32, static_cast<int32_t>(strip), height, &pixels);
        }
        if (!bitmap)
            return 0;
        // Only slot 0 is made again in place; its old strip goes once the new one exists.
        if (slot == 0 && owns_bitmap(made))
            release_sprite_bitmap(made.bitmap);
        made = {};
        made.key = key;
        made.frame_width = width;
        made.frame_height = height;
        made.frames = frames;
        made.bitmap = bitmap;
        made.pixels = static_cast<uint32_t *>(pixels);
        made.transparent = transparent;
        made.frame = 1;
    }
    g_engine.last_made = slot;
    return slot;
}

int32_t last_made_sprite() noexcept { return g_engine.last_made; }

void release_sprite_bitmap(HBITMAP bitmap) noexcept
{
    if (!bitmap)
        return;
    // Compares bitmaps, not slots, so a DC opened through a clone is found too. A strip held by
    // the canvas DC is not handled here: the caller must select it out first.
    if (g_engine.drawing.dc && GetCurrentObject(g_engine.drawing.dc, OBJ_BITMAP) == bitmap)
        close_sprite_dc();
    DeleteObject(bitmap);
}

void swap_sprite_slots(int32_t a, int32_t b) noexcept
{
    SpriteRecord *first = sprite_at(a), *second = sprite_at(b);
    if (!first || !second || a == b)
        return;
    std::swap(*first, *second);
    // With the DC open on slot 3, swapping 3 and 7 makes it 7, so the number follows the record.
    int32_t &drawn = g_engine.drawing.slot;
    if (drawn == a)
        drawn = b;
    else if (drawn == b)
        drawn = a;
}

bool CANVASHASSPRITES(HWND canvas, int32_t mode)
{
    if (!g_engine.initialized)
        return false;
    bool any = false;
    for (int32_t slot = 1; slot <= sprite_slots(); ++slot) {
        SpriteRecord &sprite = g_engine.table[size_t(slot)];
        if (sprite.canvas != canvas || !sprite.bitmap)
            continue;
        any = true;
        // Mode 0 can stop at the first match, while mode 1 must go on to hide the rest. Sprites
        // already hidden count as well.
        if (mode != 1)
            return true;
        sprite.visible = 0;
    }
    return any;
}

HBITMAP RENDERSPRITES(HWND canvas, HBITMAP bitmap, HDC dc, int32_t x, int32_t y, int32_t w, int32_t h, HDC paint_dc,
                      HRGN region)
{
    const GdiObject<HRGN> clip(region); // deleted on every path
    if (!g_engine.initialized)
        return nullptr;
    int32_t bitmap_width = 0, bitmap_height = 0;
    if (!dc || !bitmap_size(bitmap, bitmap_width, bitmap_height))
        return nullptr;
    // The area is cut to both the bitmap and the shared buffer: x = -20 with w = 100 covers 0..80.
    // The 64-bit sums keep x + w from overflowing.
    const int32_t left = std::max(x, 0), top = std::max(y, 0);
    const auto right = static_cast<int32_t>(std::min<int64_t>({int64_t{x} + w, bitmap_width, g_engine.buffer_width}));
    const auto bottom =
        static_cast<int32_t>(std::min<int64_t>({int64_t{y} + h, bitmap_height, g_engine.buffer_height}));
    // An empty area still returns the buffer; null is kept for failure.
    if (left >= right || top >= bottom)
        return g_engine.buffer;

    {
        const Selection source(dc, bitmap);
        const Selection target(g_engine.buffer_dc, g_engine.buffer);
        if (paint_dc && clip)
            SelectClipRgn(g_engine.buffer_dc, clip.get());
        // In pixels, whatever logical size an open canvas's DC has.
        const int saved = SaveDC(dc);
        SetMapMode(dc, MM_TEXT);
        BitBlt(g_engine.buffer_dc, left, top, right - left, bottom - top, dc, left, top, SRCCOPY);
        RestoreDC(dc, saved);
        SelectClipRgn(g_engine.buffer_dc, nullptr);
    }
    GdiFlush();

    const PixelPlane plane{g_engine.buffer_pixels, g_engine.buffer_width, g_engine.buffer_height};
    // A null canvas selects slot 0 alone. Otherwise slots are composed in rising order, so a
    // higher slot lies over a lower one.
    const int32_t first = canvas ? 1 : 0, last = canvas ? sprite_slots() : 0;
    for (int32_t slot = first; slot <= last; ++slot) {
        const SpriteRecord &sprite = g_engine.table[size_t(slot)];
        if (!drawn_on(sprite, canvas))
            continue;
        if (paint_dc) {
            const RECT box = GETSPRITERECT(sprite);
            // While painting, a sprite wholly outside the DC's clipping area is skipped.
            if (!RectVisible(paint_dc, &box))
                continue;
        }
        compose_sprite(plane, left, top, right, bottom, image_of(sprite));
    }
    return g_engine.buffer;
}

// Codes are written into the strip itself, so a change shows in the owner and all its clones.
void SPRITEEDGEMAP(int32_t slot, bool build)
{
    SpriteRecord *sprite = sprite_at(slot);
    if (!sprite || !sprite->bitmap || !sprite->pixels)
        return;
    GdiFlush(); // drawing on the strip's DC is finished first
    const size_t count = size_t(sprite->strip_width()) * size_t(sprite->frame_height);
    if (!build)
        clear_edge_codes({sprite->pixels, count});
    else
        build_edge_codes(sprite->pixels, sprite->strip_width(), sprite->frame_height, sprite->transparent);
}

void CANVASEFFECTS(int32_t mode, int32_t color, int32_t mirror_h, int32_t mirror_v, int32_t translucency,
                   int32_t smoothing_percent)
{
    if (!open_canvas() || !g_engine.initialized)
        return;
    // A stale capture is dropped first; otherwise mode 1 would take it for a running one and never
    // start again.
    if (g_engine.capture.running && !capture_intact())
        forget_capture();
    if (mode == 1 && !g_engine.capture.running)
        start_capture(color);
    else if (mode == 0 && g_engine.capture.running)
        end_capture(mirror_h, mirror_v, translucency, smoothing_percent);
}

bool effect_capture_running() noexcept { return g_engine.capture.running; }
void end_effect_capture() { CANVASEFFECTS(0, 0, 0, 0, 0, 0); }

// Counts clones too, as they have keys of their own; the capture slot is left out.
int32_t defined_sprite_count() noexcept
{
    int32_t count = 0;
    for (int32_t slot = 1; slot <= sprite_slots(); ++slot)
        count += g_engine.table[size_t(slot)].key != 0;
    return count;
}

int32_t highest_sprite_slot() noexcept { return sprite_slots(); }

HDC open_sprite_dc(int32_t slot) noexcept
{
    const SpriteRecord *sprite = sprite_at(slot);
    // One sprite DC at a time, and never on slot 0, whose strip is drawn on through the canvas DC.
    if (g_engine.drawing.dc || slot <= 0 || !sprite || !sprite->bitmap)
        return nullptr;
    const HDC dc = SCREENMEMDC();
    if (!dc)
        return nullptr;
    const HGDIOBJ previous = SelectObject(dc, sprite->bitmap);
    if (!previous) {
        DeleteDC(dc);
        return nullptr;
    }
    g_engine.drawing = {dc, previous, slot};
    return dc;
}

int32_t sprite_dc_slot() noexcept { return g_engine.drawing.dc ? g_engine.drawing.slot : 0; }

// Does nothing when no DC is open, so callers need not check. Pending drawing is flushed, then the
// strip is selected out before the DC is deleted, which leaves it free for another DC or for
// deletion.
void close_sprite_dc() noexcept
{
    SpriteDrawing &drawing = g_engine.drawing;
    if (!drawing.dc)
        return;
    GdiFlush();
    SelectObject(drawing.dc, drawing.previous);
    DeleteDC(drawing.dc);
    drawing = {};
}

} // namespace vn

using namespace vn;

VN_EXPORT(void) VN_INITSPRITEBUFFERS(int32_t sprites, float width, float height)
{
    guarded([&] {
        if (drawing_allowed())
            init_sprite_buffers(sprites, width, height);
    });
}

VN_EXPORT(void) VN_SETSPRITEDEFTCOLOR(COLORREF rgb)
{
    if (drawing_allowed())
        set_default_transparent(rgb);
}
