// OLE byte strings: the texts that cross the exported interface.
#pragma once

#include <windows.h>

#include <oleauto.h>

#include <string>
#include <string_view>

namespace vn {

// The bytes of a text handle; a null handle is an empty text. The view lives as long as the handle.
std::string_view text_view(BSTR text) noexcept;

// A new text handle with these bytes, owned by whoever receives it. Never null unless memory ran out.
BSTR make_text(std::string_view bytes) noexcept;

// A text argument of an export: the export owns it, so it is freed when this goes out of scope.
class TextArg {
public:
    explicit TextArg(BSTR text) noexcept : text_(text) {}
    ~TextArg() { SysFreeString(text_); }
    TextArg(const TextArg &) = delete;
    TextArg &operator=(const TextArg &) = delete;

    std::string_view view() const noexcept { return text_view(text_); }
    std::string str() const { return std::string(view()); }

private:
    BSTR text_;
};

// A text the library owns and lends to the application by reference (the form name of an event).
class TextVar {
public:
    explicit TextVar(std::string_view bytes) noexcept : text_(make_text(bytes)) {}
    ~TextVar() { SysFreeString(text_); }
    TextVar(const TextVar &) = delete;
    TextVar &operator=(const TextVar &) = delete;

    BSTR *ref() noexcept { return &text_; }
    std::string_view view() const noexcept { return text_view(text_); }

private:
    BSTR text_;
};

// Replaces the caller's text behind a pointer, freeing the old one.
void replace_text(BSTR *target, std::string_view bytes) noexcept;

} // namespace vn
