// The sprite engine: SPRITETABLE, composition over canvases, and the effect capture, as the canvas
// control, the sprite exports and the statistics call it.
#pragma once

#include <windows.h>

#include <cstdint>
#include <string>
#include <string_view>

namespace vn {

enum CloneState : int32_t { kHasClones = -1, kNoClones = 0, kIsClone = 1 };

// One slot of SPRITETABLE. Slot 0 is the effect capture; sprites live in 1..n.
struct SpriteRecord {
    uint64_t key = 0; // SPRITENAMEKEY; 0 = free (slot 0 always has 0)
    int32_t frame_width = 0, frame_height = 0, frames = 0;
    HBITMAP bitmap = nullptr; // 32-bit top-down strip of the frames side by side; shared by clones
    uint32_t *pixels = nullptr;
    uint32_t transparent = 0; // in pixel order: blue in the lowest byte
    HWND canvas = nullptr;
    int32_t x = 0, y = 0;
    int32_t frame = 0; // 1-based
    int32_t visible = 0;
    int32_t translucency = 0; // percent of the background that shows through
    int32_t mirror_h = 0, mirror_v = 0;
    float smoothing = 0;
    int32_t clone_state = kNoClones;

    int32_t strip_width() const noexcept { return frame_width * frames; }
};

// (x, y, x + frame width, y + frame height), limited to the int32 range.
RECT GETSPRITERECT(const SpriteRecord &sprite) noexcept;

void sprites_start();        // INITSPRITETABLE and BUILDBLENDTABLES (0)
void sprites_end() noexcept; // the sprite DC closed, FREESPRITEBUFFERS, FREEBLENDTABLES

// VN_INITSPRITEBUFFERS: once per run.
void init_sprite_buffers(int32_t sprites, float width, float height);
void set_default_transparent(COLORREF rgb) noexcept; // VN_SETSPRITEDEFTCOLOR
COLORREF default_transparent() noexcept;

// The highest slot n, and a slot 0..n (null outside). A pointer is good until the table changes:
// take it again after anything that can raise an event or define sprites.
int32_t sprite_slots() noexcept;
SpriteRecord *sprite_at(int32_t slot) noexcept;

uint64_t SPRITENAMEKEY(std::string_view name);
int32_t FINDSPRITE(std::string_view name);
// The name a key stands for: its bytes up to the zero padding.
std::string key_text(uint64_t key);
// Defines a sprite (parent empty) or a clone of the parent; an empty name makes the capture slot 0.
// The slot made, 0 when nothing was.
int32_t MAKESPRITE(std::string_view name, int32_t width, int32_t height, int32_t frames, int32_t color,
                   std::string_view parent);
int32_t last_made_sprite() noexcept; // VN_GETFASTSPINDEX
// A colour number as a sprite's transparent colour in pixel order; negative: the default one.
uint32_t transparent_of_color(int32_t color);

// Deletes a strip that is going away: closes the sprite DC first when it holds it.
void release_sprite_bitmap(HBITMAP bitmap) noexcept;
// Swapping two records moves the slot the sprite DC draws with them.
void swap_sprite_slots(int32_t a, int32_t b) noexcept;

// Mode 0: whether any sprite with a bitmap belongs to the canvas; mode 1: hides each such sprite and
// says whether there was one. 0 while the engine is not initialized.
bool CANVASHASSPRITES(HWND canvas, int32_t mode);
// Composes the area x, y, w, h of a canvas bitmap with the canvas's visible sprites (limited to the
// region, which it deletes) and returns the composed bitmap, which the engine keeps; 0 without it.
HBITMAP RENDERSPRITES(HWND canvas, HBITMAP bitmap, HDC dc, int32_t x, int32_t y, int32_t w, int32_t h, HDC paint_dc,
                      HRGN region);
// Builds (true) or clears the edge-smoothing codes of a slot's strip.
void SPRITEEDGEMAP(int32_t slot, bool build);
// Starts (mode 1) or ends (mode 0) the effect capture on the open canvas; translucency 0..100.
void CANVASEFFECTS(int32_t mode, int32_t color, int32_t mirror_h, int32_t mirror_v, int32_t translucency,
                   int32_t smoothing_percent);
// Whether an effect capture is running on the open canvas, and its end as VN_CENDEFFECTS (0, 0, 0, 0).
bool effect_capture_running() noexcept;
void end_effect_capture();

// SPRITETABLE as the statistics read it: the sprites defined now, and the highest sprite slot (0 until
// the sprite buffers are set up).
int32_t defined_sprite_count() noexcept;
int32_t highest_sprite_slot() noexcept;

// The current colours (numbers and the direct RGB mode), put back at the end of the scope.
class CurrentColorsScope {
public:
    CurrentColorsScope() noexcept;
    ~CurrentColorsScope();
    CurrentColorsScope(const CurrentColorsScope &) = delete;
    CurrentColorsScope &operator=(const CurrentColorsScope &) = delete;

private:
    int32_t foreground_, background_;
    bool rgb_;
    COLORREF rgb_foreground_, rgb_background_;
};

// The sprite drawing DC of VN_STARTSPRITEDRAW .. VN_ENDSPRITEDRAW: a memory DC holding one slot's
// strip. Opening gives null while one is open or when the slot has no strip.
HDC open_sprite_dc(int32_t slot) noexcept;
int32_t sprite_dc_slot() noexcept; // 0 while none is open
void close_sprite_dc() noexcept;

} // namespace vn
