// The clipboard in three formats: text, bitmaps (named pictures) and rich text.
#include <windows.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

#include "core/edge.h"
#include "core/ole_text.h"
#include "core/runtime.h"
#include "resources/image_table.h"
#include "resources/services.h"
#include "vorna.h"

namespace vn {
namespace {

constexpr const char *kRichTextFormat = "Rich Text Format";

UINT g_format = CF_TEXT;
UINT g_rich_text = 0; // registered on first use, kept for the process

UINT rich_text_format() noexcept
{
    if (!g_rich_text)
        g_rich_text = RegisterClipboardFormatA(kRichTextFormat);
    return g_rich_text;
}

class OpenClipboardScope {
public:
    OpenClipboardScope() noexcept : open_(OpenClipboard(nullptr) != 0) {}
    ~OpenClipboardScope()
    {
        if (open_)
            CloseClipboard();
    }
    OpenClipboardScope(const OpenClipboardScope &) = delete;
    OpenClipboardScope &operator=(const OpenClipboardScope &) = delete;
    explicit operator bool() const noexcept { return open_; }

private:
    bool open_;
};

// The data as a movable block: every NUL a blank, one NUL at the end. Null when memory ran out.
HGLOBAL text_block(std::string_view data) noexcept
{
    const HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, data.size() + 1);
    if (!block)
        return nullptr;
    auto *bytes = static_cast<char *>(GlobalLock(block));
    if (!bytes) {
        GlobalFree(block);
        return nullptr;
    }
    std::replace_copy(data.begin(), data.end(), bytes, '\0', ' ');
    bytes[data.size()] = '\0';
    GlobalUnlock(block);
    return block;
}

void set_clipboard(std::string_view data)
{
    HANDLE object = nullptr;
    if (g_format == CF_BITMAP) {
        const HBITMAP picture = image_handle(data);
        if (!picture)
            return;
        object = CopyImage(picture, IMAGE_BITMAP, 0, 0, LR_DEFAULTCOLOR);
    } else {
        object = text_block(data);
    }
    if (!object)
        return;
    bool taken = false;
    if (const OpenClipboardScope clipboard; clipboard) {
        EmptyClipboard();
        taken = SetClipboardData(g_format, object) != nullptr;
    }
    // Until the clipboard takes the data, it is still ours.
    if (!taken) {
        if (g_format == CF_BITMAP)
            DeleteObject(object);
        else
            GlobalFree(object);
    }
}

std::string get_clipboard()
{
    if (!IsClipboardFormatAvailable(g_format))
        return {};
    const OpenClipboardScope clipboard;
    if (!clipboard)
        return {};
    const HANDLE object = GetClipboardData(g_format);
    if (!object)
        return {};
    if (g_format == CF_BITMAP) {
        const HANDLE copy = CopyImage(object, IMAGE_BITMAP, 0, 0, LR_DEFAULTCOLOR);
        if (!copy)
            return {};
        std::string name = name_image(copy, kBitmapImage);
        if (name.empty())
            DeleteObject(copy); // no slot took it
        return name;
    }
    const auto *bytes = static_cast<const char *>(GlobalLock(object));
    if (!bytes)
        return {};
    const std::string_view block(bytes, GlobalSize(object));
    std::string text(block.substr(0, block.find('\0')));
    GlobalUnlock(object);
    return text;
}

} // namespace

void clipboard_start() noexcept { g_format = CF_TEXT; }

} // namespace vn

using namespace vn;

VN_EXPORT(void) VN_SETCLIPBOARDFORMAT(int32_t format)
{
    guarded([&] {
        switch (format) {
        case 1: g_format = CF_BITMAP; break;
        case 2: g_format = rich_text_format(); break;
        default: g_format = CF_TEXT; break;
        }
    });
}

VN_EXPORT(void) VN_SETCLIPBOARD(VNTEXT data)
{
    TextArg text(data);
    guarded([&] {
        if (on_gui_thread())
            set_clipboard(text.view());
    });
}

VN_EXPORT(VNTEXT) VN_GETCLIPBOARD(void)
{
    return guarded<VNTEXT>(nullptr, [] { return make_text(on_gui_thread() ? get_clipboard() : std::string()); });
}
