// The bad-input sweep: every export with bad arguments outside any run, and half of them inside one
// beside a control of every kind (the other half in test_bad_input_more.cpp) (the machinery, its values and the crash
// reports are in test_bad_input.h).
#include "test_bad_input.h"

#include "harness/pixels.h"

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

// A routine that pops one argument fewer than it is given: the thunk must see it.
int32_t __stdcall two_arguments(int32_t a, int32_t b) { return a + b; }

TEST_CASE("the thunk sees a routine that leaves the stack unbalanced")
{
    const uint32_t words[3] = {1, 2, 3};
    int32_t esp_error = 0;
    CHECK(static_cast<int32_t>(
              vt_call_stdcall(reinterpret_cast<const void *>(&two_arguments), words, 2, &esp_error, 0)) == 3);
    CHECK(esp_error == 0);
    vt_call_stdcall(reinterpret_cast<const void *>(&two_arguments), words, 3, &esp_error, 0);
    CHECK(esp_error == -4);
    vt_call_stdcall(reinterpret_cast<const void *>(&two_arguments), words, 1, &esp_error, 0);
    CHECK(esp_error == 4);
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

TEST_CASE("every other export inside a run, beside a control of every kind")
{
    sweep_in_run(0, 2); // the other rows: test_bad_input_more
}

// A filled polygon is clipped to the DC before it is drawn (a point far outside once made the fill
// walk billions of rows). What shows must not change: the same polygon on a DC wide enough for all
// of it, where nothing is clipped, paints the same pixels. The clipped edges end on whole pixels, so
// a pixel along an edge may differ.
TEST_CASE("a filled polygon reaching far beyond the DC paints what it paints unclipped")
{
    vt::in_start([] {
        constexpr int kOffset = 200; // where the small DC's square lies on the wide one
        vt::Surface wide(300, 64), small(64, 64);
        VN_COLOR(0, 12);
        VN_DEFPOLY(T("(1,0)(1,1)(-2,0.5)")); // a wedge from 128 pixels to the left, beyond the clipping box
        VN_DCDRAW(wide.dc(), 50, kOffset, 0, kOffset + 63, 63, 0, 1);
        VN_DCDRAW(small.dc(), 50, 0, 0, 63, 63, 0, 1);
        int painted = 0, different = 0;
        for (int y = 0; y < 64; ++y) {
            for (int x = 0; x < 64; ++x) {
                painted += small.at(x, y) != RGB(255, 255, 255);
                different += small.at(x, y) != wide.at(kOffset + x, y);
            }
        }
        CHECK(painted > 3000);
        CHECK(painted < 3800);
        CHECK(different <= 64);
        MESSAGE(painted << " pixels painted, " << different << " differ");
    });
}
