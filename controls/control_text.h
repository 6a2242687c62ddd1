// Control text, check state and ranges, showing ranges of controls, user strings and component
// property texts, as the rest of the library calls them.
#pragma once

#include <windows.h>

#include <cstdint>
#include <string>
#include <string_view>

namespace vn {

// What GETCONTROLTEXT and WINDOWTEXT read besides an item: the length as a number text, or the text.
constexpr int32_t kTextLength = -1;
constexpr int32_t kWholeText = -2;

void SETCONTROLTEXT(std::string_view form, int32_t id, std::string_view text);
std::string GETCONTROLTEXT(std::string_view form, int32_t id, int32_t item);
// kTextLength: the length as a number text; any other item: the window text.
std::string WINDOWTEXT(HWND window, int32_t item);
// SetWindowTextA with at most the first 65529 characters.
void SETWINDOWTEXTLIMITED(HWND window, std::string_view text);
// For a WS_EX_TRANSPARENT window: redraws its rectangle in its parent, so the background shows through.
void REDRAWTRANSPARENT(HWND window);
// Item `index` of a list box: kTextLength mode gives its length as a number text, an owner-drawn
// list without strings its item data as a number text, else its text; empty outside the list.
std::string LISTBOXITEMTEXT(HWND window, int32_t index, int32_t mode);
constexpr bool HASSTYLEBITS(DWORD style, DWORD bits) noexcept { return (style & bits) == bits; }

int32_t GETBUTTONCHECK(std::string_view form, int32_t id);
void SETBUTTONCHECK(std::string_view form, int32_t id, int32_t state);

// Bar letter "V" or "H" for the form's own bars (ID 0); controls ignore it.
void SETCONTROLRANGE(std::string_view form, int32_t id, std::string_view bar, int32_t min, int32_t max, int32_t page,
                     int32_t position);
void SETSCROLLALL(HWND window, int bar, int32_t min, int32_t max, int32_t page, int32_t position);

void SHOWCONTROLRANGE(std::string_view form, int32_t first, int32_t last, int command);
void SHOWFORMSCROLLBAR(std::string_view form, std::string_view which, bool show);

// Row n (1..50) of a plain form's user strings: sets it to the text, or gives it (set false).
std::string USERSTRING(std::string_view form, int32_t n, std::string_view text, bool set);
// Property text n (1..32768) of a component control: sets it (character 1 removed), or gives it.
std::string COMPONENTTEXT(std::string_view form, int32_t id, int32_t n, std::string_view text, bool set);

void control_text_start();
void control_text_end() noexcept;

} // namespace vn
