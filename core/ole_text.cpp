/*
 * Moves raw bytes in and out of BSTR handles by byte count, so zero bytes and odd lengths survive.
 */
#include "core/ole_text.h"

namespace vn {

std::string_view text_view(BSTR text) noexcept
{
    if (!text)
        return {};
    return {reinterpret_cast<const char *>(text), SysStringByteLen(text)};
}

BSTR make_text(std::string_view bytes) noexcept
{
    return SysAllocStringByteLen(bytes.data(), static_cast<UINT>(bytes.size()));
}

void replace_text(BSTR *target, std::string_view bytes) noexcept
{
    if (!target)
        return;
    BSTR made = make_text(bytes);
    // Freed only after the copy is made, since the bytes may be a view of this very text.
    SysFreeString(*target);
    *target = made;
}

} // namespace vn
