// The bad-input sweep again with the library's tables full: small limits, then colours, fonts,
// images, menus, forms and window rows defined until no more fit, then every export with bad
// arguments (the machinery is in test_bad_input.h).
#include "test_bad_input.h"

using namespace sweep;

namespace {

// Defines more of each than the limits allow; returns how many forms could be made.
int fill_tables(const VNLIMITS &limits)
{
    for (int32_t n = 0; n <= limits.colors + 4; ++n)
        VN_DEFCOLOR(n, n % 256, 7, 9);
    for (int32_t slot = 0; slot <= limits.fonts + 4; ++slot)
        VN_DEFFONT(slot, T("Arial"), 9, T(""));
    for (int32_t i = 0; i < limits.images + 4; ++i) {
        int32_t pixels = 0;
        vt::S(VN_CREATEDIBPICTURE(32, 4, 4, T(""), &pixels));
    }
    VN_SETFORM(T(g_world.form), 0);
    for (int32_t i = 0; i < limits.menus + 4; ++i)
        VN_DEFSUBMENU(9000 + i, T("Menu"), T(""));
    int forms = 0;
    for (int i = 0; i < 1100; ++i) {
        const std::string name = "FILL" + std::to_string(i);
        VN_FORM(T(name), T(""), T(name), 1, 1, 5, 3, T("H"));
        if (!VN_HANDLE(T(name), 0))
            break;
        ++forms;
    }
    return forms;
}

} // namespace

TEST_CASE("every export with the tables full")
{
    install_guards();
    make_handles();
    static const VNLIMITS limits{8, 4, 4, 60, 150, 16};
    vt::Run run;
    run.limits = &limits;
    run.start = [] {
        g_world.in_run = true;
        const UINT_PTR menu_timer = SetTimer(nullptr, 0, 200, end_menus);
        build_fixture();
        const int forms = fill_tables(limits);
        MESSAGE(forms << " forms besides the fixture's");
        CHECK(forms < 1100); // the form table filled up
        sweep_all();
        g_world.in_run = false;
        KillTimer(nullptr, menu_timer);
        close_all_forms();
    };
    vt::run(run);
    check_no_failures();
}
