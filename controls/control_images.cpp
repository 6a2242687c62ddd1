// Showing a named image in a control: one way to set and one to read back the shown image for
// each class that can show one.
#include "controls/control_images.h"

#include <optional>
#include <string>

#include "core/edge.h"
#include "core/form_table.h"
#include "core/lookup.h"
#include "core/ole_text.h"
#include "core/private_messages.h"
#include "core/runtime.h"
#include "resources/image_table.h"
#include "vorna.h"

namespace vn {
namespace {

// A component's form window takes a picture or an icon through its host message.
constexpr WPARAM kComponentPicture = 5, kComponentIcon = 6;
constexpr int32_t kComponentPictureSlot = 31, kComponentIconSlot = 32;

struct Image {
    HANDLE handle;
    bool bitmap; // else an icon, system icons included
};

// Outside the image table's life no name is found, so nothing is shown or compared.
std::optional<Image> image_named(std::string_view name) noexcept
{
    if (const HBITMAP bitmap = image_handle(name))
        return Image{bitmap, true};
    if (const HICON icon = icon_handle(name))
        return Image{icon, false};
    return std::nullopt;
}

UINT image_kind(const Image &image) noexcept { return image.bitmap ? IMAGE_BITMAP : IMAGE_ICON; }

using ShowImage = void (*)(HWND control, const Image &image);

void show_in_button(HWND control, const Image &image)
{
    SendMessageA(control, BM_SETIMAGE, image_kind(image), reinterpret_cast<LPARAM>(image.handle));
}

void show_in_static(HWND control, const Image &image)
{
    if (image.bitmap)
        SendMessageA(control, STM_SETIMAGE, IMAGE_BITMAP, reinterpret_cast<LPARAM>(image.handle));
    else
        SendMessageA(control, STM_SETICON, reinterpret_cast<WPARAM>(image.handle), 0);
}

void show_in_component(HWND control, const Image &image)
{
    SendMessageA(control, kComponentNotify, image.bitmap ? kComponentPicture : kComponentIcon,
                 reinterpret_cast<LPARAM>(image.handle));
}

// What the control shows now for the kind of this image.
using ShownImage = HANDLE (*)(HWND control, const Image &image);

HANDLE shown_by_button(HWND control, const Image &image)
{
    return reinterpret_cast<HANDLE>(SendMessageA(control, BM_GETIMAGE, image_kind(image), 0));
}

HANDLE shown_by_static(HWND control, const Image &image)
{
    return reinterpret_cast<HANDLE>(SendMessageA(control, STM_GETIMAGE, image_kind(image), 0));
}

HANDLE shown_by_component(HWND control, const Image &image)
{
    const FormRecord *form = form_of_window(control);
    if (!form)
        return nullptr;
    const int32_t value = form->longs[image.bitmap ? kComponentPictureSlot : kComponentIconSlot];
    return reinterpret_cast<HANDLE>(static_cast<INT_PTR>(value));
}

struct ImageClass {
    std::string_view class_name;
    ShowImage show;
    ShownImage shown;
};
constexpr ImageClass kImageClasses[] = {
    {"BUTTON", show_in_button, shown_by_button},
    {"STATIC", show_in_static, shown_by_static},
    {"VORNA_TYPE3_32", show_in_component, shown_by_component},
};

const ImageClass *image_class_of(HWND control)
{
    const std::string name = WINDOWCLASSNAME(control);
    for (const ImageClass &known : kImageClasses)
        if (known.class_name == name)
            return &known;
    return nullptr;
}

bool ISCURRENTIMAGE(std::string_view form, int32_t id, std::string_view name)
{
    const std::optional<Image> image = image_named(name);
    const HWND control = image ? CONTROLHANDLE(form, id, true) : nullptr;
    if (!control)
        return false;
    const ImageClass *known = image_class_of(control);
    return known && known->shown(control, *image) == image->handle;
}

} // namespace

void set_control_image(std::string_view form, int32_t id, std::string_view name)
{
    const std::optional<Image> image = image_named(name);
    const HWND control = image ? CONTROLHANDLE(form, id, true) : nullptr;
    if (!control)
        return;
    if (const ImageClass *known = image_class_of(control))
        known->show(control, *image);
}

} // namespace vn

using namespace vn;

VN_EXPORT(void) VN_SETIMAGE(VNTEXT form, int32_t id, VNTEXT name)
{
    TextArg form_name(form), image(name);
    guarded([&] {
        if (on_gui_thread())
            set_control_image(form_name.view(), id, image.view());
    });
}

VN_EXPORT(void) VN_SWAPIMAGE(VNTEXT form, int32_t id, VNTEXT first, VNTEXT second)
{
    TextArg form_name(form), one(first), other(second);
    guarded([&] {
        if (!on_gui_thread())
            return;
        const bool showing_first = ISCURRENTIMAGE(form_name.view(), id, one.view());
        set_control_image(form_name.view(), id, showing_first ? other.view() : one.view());
    });
}
