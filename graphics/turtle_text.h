// The turtle renderer's text boxes: the text that the next rectangle shows and the font it is drawn in.
#pragma once

#include <windows.h>

#include <cstdint>
#include <string>
#include <string_view>

namespace vn {

struct TurtleText {
    std::string face = "Arial", letters; // the letters in upper case
    std::string pending;                 // empty: the next rectangle is drawn as a shape
};

// T: "text", or "face[,letters]|text", which sets the font as well.
void read_turtle_text(std::string_view string, TurtleText &text);

// Draws the pending text centred in the box (both corners inclusive), in the largest character height
// of 1..128 whose text fits (height 1 when none does), in the colour; the pending text is used up.
void draw_turtle_text(HDC dc, TurtleText &text, int64_t left, int64_t top, int64_t right, int64_t bottom,
                      COLORREF colour);

} // namespace vn
