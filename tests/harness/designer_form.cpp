/*
 * Makes the two buttons and the handle control in the start routine, then, in the ready event,
 * moves window and buttons to fixed pixel positions and runs the test's body.
 */
#include "harness/designer_form.h"

namespace vt::designer {

void in_form(const char *caption, Place first, const std::function<void()> &more_controls,
             const std::function<void()> &body, const Handler &on_event)
{
    Run run;
    run.start = [&] {
        VN_FORM(T("main"), T(""), T(caption), 2, 2, 70, 26, T(""));
        VN_SUBCLASS(1);
        VN_BUTTON(kFirst, 1, 1, 8, 2, T("First"), T(""));
        VN_BUTTON(kSecond, 1, 1, 8, 2, T("Second"), T(""));
        if (more_controls)
            more_controls();
        VN_HANDLECTRL(kHandles, 0, 0, 2, 2, T("H"));
        VN_SUBCLASS(0);
        VN_SETGRID(8, 8);
    };
    run.on_event = on_event;
    in_ready_form(run, [&] {
        // Both buttons were made at the same place; these moves part them, and settle() has the
        // moves handled before the body drags anything.
        SetWindowPos(form_window("main"), HWND_TOP, 20, 20, 420, 340, SWP_SHOWWINDOW);
        MoveWindow(control(kFirst), first.x, first.y, first.width, first.height, TRUE);
        MoveWindow(control(kSecond), 200, 200, 80, 24, TRUE);
        settle();
        body();
        VN_SUBCLASSMODE(0);
    });
}

} // namespace vt::designer
