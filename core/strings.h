// The one place for the library's text rules: upper-casing, trimming, splitting, letter tests,
// reading numbers and rounding.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace vn {

// "a".."z" and the seven code-page-437 lower-case letters become upper case; other bytes stay.
char upper_char(char c) noexcept;
std::string upper(std::string_view text);

// Removes blanks (32 only) at both ends.
std::string_view trim(std::string_view text) noexcept;
std::string upper_trim(std::string_view text);

// Every blank removed, then upper-cased: the key form of form names.
std::string key_form(std::string_view text);

// The pieces between delimiters; a text ending with the delimiter gives no empty last piece.
std::vector<std::string_view> split(std::string_view text, char delimiter);

// Whether a letter occurs anywhere in the text.
inline bool has_letter(std::string_view text, char letter) noexcept
{
    return text.find(letter) != std::string_view::npos;
}

// Removes every occurrence of a macro such as "{DIB}" from letters; true when there was one.
bool take_macro(std::string &letters, std::string_view macro);

// Reads a number from the start of a text, after blanks: sign, digits, fraction and exponent,
// or "&H" with hexadecimal digits (a 32-bit pattern). Stops at the first character that does
// not belong; gives 0 when nothing can be read. The locale never matters.
double read_number(std::string_view text) noexcept;

// Conversions to int32 that saturate instead of overflowing; NaN gives 0.
int32_t round_even(double value) noexcept; // to nearest, halves to the even neighbour
int32_t floor_int(double value) noexcept;
int32_t saturate(double value) noexcept; // truncates toward zero

// Decimal text of a number, with a leading blank for 0 and above (how numbers reach the application as text).
std::string number_text(long long value);

} // namespace vn
