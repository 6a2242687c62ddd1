// Superclasses registered by the application: bases by code, the one call that hands over the base
// procedure, controls made with them, the fifty window properties with their texts, and clean-up.
#include <doctest/doctest.h>

#include <windows.h>

#include <string>

#include "harness/harness.h"
#include "harness/window_queries.h"

using vt::class_of;
using vt::class_registered;
using vt::S;
using vt::T;

namespace {

// The application's superclass procedure: keeps the base procedure it is handed, counts clicks.
int32_t g_base = 0;
int g_registration_calls = 0, g_clicks = 0;
int32_t g_address_inside = 0;

LRESULT CALLBACK button_procedure(HWND window, UINT message, WPARAM wparam, LPARAM lparam)
{
    if (!window && message == WM_CREATE) {
        ++g_registration_calls;
        g_address_inside = VN_GETSUPERADDRESS();
        g_base = g_address_inside;
        return 0;
    }
    if (message == WM_LBUTTONUP)
        ++g_clicks;
    return VN_CALLSUPERPROC(g_base, window, message, static_cast<int32_t>(wparam), static_cast<int32_t>(lparam));
}

LRESULT CALLBACK quiet_procedure(HWND window, UINT message, WPARAM wparam, LPARAM lparam)
{
    return DefWindowProcA(window, message, wparam, lparam);
}

} // namespace

TEST_CASE("a superclass is registered on its base, hands over the base procedure once, and makes controls")
{
    vt::in_start([] {
        // The base procedure is readable only inside the registration call.
        VN_SUPERCLASS(T("MYBUTTON"), T("@BT"), button_procedure);
        WNDCLASSEXA button{};
        button.cbSize = sizeof button;
        GetClassInfoExA(nullptr, "BUTTON", &button);
        CHECK(class_registered("MYBUTTON"));
        CHECK(g_registration_calls == 1);
        CHECK(g_address_inside == static_cast<int32_t>(reinterpret_cast<INT_PTR>(button.lpfnWndProc)));
        CHECK(VN_GETSUPERADDRESS() == 0);

        // "@CVS": the canvas with a DC of its own; an unknown code and an unknown class register nothing.
        VN_SUPERCLASS(T("MYCANVAS"), T("@CVS"), quiet_procedure);
        WNDCLASSEXA canvas{};
        CHECK(class_registered("MYCANVAS", &canvas));
        CHECK((canvas.style & CS_OWNDC) != 0);
        VN_SUPERCLASS(T("NOCODE"), T("@ZZ"), quiet_procedure);
        VN_SUPERCLASS(T("NOBASE"), T("NoSuchClass"), quiet_procedure);
        CHECK_FALSE(class_registered("NOCODE"));
        CHECK_FALSE(class_registered("NOBASE"));
        // A plain class name is a base too.
        VN_SUPERCLASS(T("MYEDIT"), T("Edit"), quiet_procedure);
        CHECK(class_registered("MYEDIT"));
        // "@DH": the drag-handle class is registered first when no handles were made yet.
        VN_SUPERCLASS(T("MYHANDLES"), T("@DH"), quiet_procedure);
        CHECK(class_registered("MYHANDLES"));

        VN_FORM(T("main"), T(""), T("Superclasses"), 2, 2, 40, 12, T(""));
        const HWND form = VN_HANDLE(T("main"), 0);
        vt::wait_until([&] { return IsWindowVisible(form) != 0; });

        // A name never registered leaves the next control as it is; a registered one is used once.
        VN_USESUPERCLASS(T("NOCODE"));
        VN_BUTTON(1, 1, 1, 10, 2, T("plain"), T(""));
        CHECK(class_of(VN_HANDLE(T("main"), 1)) == "Button");
        VN_USESUPERCLASS(T("MYBUTTON"));
        VN_BUTTON(2, 1, 4, 10, 2, T("super"), T(""));
        VN_BUTTON(3, 1, 7, 10, 2, T("after"), T(""));
        const HWND super = VN_HANDLE(T("main"), 2);
        CHECK(class_of(super) == "MYBUTTON");
        CHECK(class_of(VN_HANDLE(T("main"), 3)) == "Button");

        // The library treats it as a button: a real click is event 1, and went through the procedure.
        vt::clear_events();
        vt::click(super, 5, 5);
        CHECK(vt::wait_until([] { return vt::count("MAIN", VNE_CLICK) == 1; }));
        CHECK(vt::find("MAIN", VNE_CLICK) >= 0);
        CHECK(vt::events()[static_cast<size_t>(vt::find("MAIN", VNE_CLICK))].cid == 2);
        CHECK(g_clicks == 1);
        VN_UNLOADFORM(T("main"));

        // At most a hundred per run, counting the ones above (refused names do not count).
        for (int i = 5; i <= 100; ++i)
            VN_SUPERCLASS(T("MANY" + std::to_string(i)), T("@ST"), quiet_procedure);
        CHECK(class_registered("MANY100"));
        VN_SUPERCLASS(T("MANY101"), T("@ST"), quiet_procedure);
        CHECK_FALSE(class_registered("MANY101"));
    });
    // The run's clean-up unregisters them.
    CHECK_FALSE(class_registered("MYBUTTON"));
    CHECK_FALSE(class_registered("MANY100"));
}

TEST_CASE("fifty window properties per window hold values and texts")
{
    vt::in_start([] {
        HWND window = CreateWindowExA(0, "STATIC", "", 0, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
        REQUIRE(window != nullptr);
        VN_INITSUPERCLASSPROPS(window);
        CHECK(GetPropA(window, "VORNA_SPC50") == nullptr);
        VN_SETSUPERCLASSPROP(window, 50, 77);
        CHECK(VN_GETSUPERCLASSPROP(window, 50) == 77);
        CHECK(GetPropA(window, "VORNA_SPC50") == reinterpret_cast<HANDLE>(77));
        for (int32_t n : {0, 51, -1}) {
            VN_SETSUPERCLASSPROP(window, n, 5);
            CHECK(VN_GETSUPERCLASSPROP(window, n) == 0);
        }
        CHECK(VN_GETSUPERCLASSPROP(nullptr, 1) == 0);

        // A text: stored with its length, locked in place, copied out, replaced, freed.
        VN_SETSUPERCLASSSTRING(window, 3, T(std::string("a\0b", 3)));
        const char *bytes = nullptr;
        int32_t length = -1;
        VN_LOCKSUPERCLASSSTRING(window, 3, &bytes, &length);
        REQUIRE(bytes != nullptr);
        CHECK(length == 3);
        CHECK(std::string(bytes, 3) == std::string("a\0b", 3));
        VN_UNLOCKSUPERCLASSSTRING(window, 3);
        CHECK(S(VN_GETSUPERCLASSSTRING(window, 3)) == std::string("a\0b", 3));
        VN_SETSUPERCLASSSTRING(window, 3, T("longer text"));
        CHECK(S(VN_GETSUPERCLASSSTRING(window, 3)) == "longer text");
        VN_SETSUPERCLASSSTRING(window, 3, T(""));
        CHECK(VN_GETSUPERCLASSPROP(window, 3) == 0);
        CHECK(S(VN_GETSUPERCLASSSTRING(window, 3)).empty());
        VN_SETSUPERCLASSSTRING(window, 4, T("x"));
        VN_FREESUPERCLASSSTRING(window, 4);
        CHECK(VN_GETSUPERCLASSPROP(window, 4) == 0);

        // A value that is no text of ours is never read, locked or freed as one.
        VN_SETSUPERCLASSPROP(window, 5, 0x12345);
        bytes = reinterpret_cast<const char *>(1);
        length = 9;
        VN_LOCKSUPERCLASSSTRING(window, 5, &bytes, &length);
        CHECK(bytes == nullptr);
        CHECK(length == 0);
        CHECK(S(VN_GETSUPERCLASSSTRING(window, 5)).empty());
        VN_FREESUPERCLASSSTRING(window, 5);
        VN_LOCKSUPERCLASSSTRING(window, 5, nullptr, nullptr);

        VN_FREESUPERCLASSPROPS(window);
        CHECK(GetPropA(window, "VORNA_SPC50") == nullptr);
        CHECK(VN_GETSUPERCLASSPROP(window, 50) == 0);
        DestroyWindow(window);
    });
}
