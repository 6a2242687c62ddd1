// The turtle command language: a command text read one command at a time, apart from any drawing.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace vn {

// One command of a turtle text.
struct TurtleCommand {
    static constexpr size_t kMaxArguments = 10;

    // 0 when the text is finished, '?' for a bad command, else the upper-case command letter.
    char letter = 0;
    // The numbers given, rounded down and clamped to the letter's ranges; those not given are 0.
    std::array<int32_t, kMaxArguments> arguments{};
    // How many arguments were given (also those beyond the ten that are kept).
    size_t count = 0;
    // The string of "T", a view into the command text.
    std::string_view string;

    // Argument n as the language counts them, from 1.
    int32_t arg(size_t n) const noexcept { return n >= 1 && n <= kMaxArguments ? arguments[n - 1] : 0; }
    void set_arg(size_t n, int32_t value) noexcept
    {
        if (n >= 1 && n <= kMaxArguments)
            arguments[n - 1] = value;
    }
};

// Reads the command at `position` (from 0) and moves `position` behind it. At the end of the text the
// letter is 0; a bad command gives '?' and leaves `position` where it was.
TurtleCommand TURTLEPARSECOMMAND(std::string_view text, size_t &position);

} // namespace vn
