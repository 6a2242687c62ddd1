// The bad-input sweep: every export with bad arguments, outside any run and inside one beside a
// control of every kind (the machinery, its values and the crash reports are in test_bad_input.h).
#include "test_bad_input.h"

using namespace sweep;

TEST_CASE("every export of the module has a row, and values for each of its arguments")
{
    install_guards();
    std::set<std::string> rows;
    for (const Row &row : kRows)
        rows.insert(row.name);
    const auto names = exported_names();
    CHECK(names.size() == rows.size());
    for (const std::string &name : names)
        if (!rows.count(name))
            FAIL_CHECK(name << " is exported but has no row");
    std::vector<std::string> missing;
    plans(missing);
    for (const std::string &m : missing)
        FAIL_CHECK(m);
}

TEST_CASE("every export outside any run")
{
    install_guards();
    make_handles();
    g_world.in_run = false;
    g_world.form_window = nullptr;
    g_world.ids.clear();
    g_world.controls.clear();
    sweep_all();
    check_no_failures();
}

TEST_CASE("every export inside a run, beside a control of every kind")
{
    install_guards();
    make_handles();
    vt::in_start([] {
        g_world.in_run = true;
        const UINT_PTR menu_timer = SetTimer(nullptr, 0, 200, end_menus);
        build_fixture();
        MESSAGE(g_world.ids.size(), " controls in the fixture");
        CHECK(g_world.ids.size() >= 30);
        sweep_all();
        g_world.in_run = false;
        KillTimer(nullptr, menu_timer);
        close_all_forms();
    });
    check_no_failures();
}
