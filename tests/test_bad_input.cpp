// The bad-input sweep: every export with bad arguments outside any run, and half of them inside one
// beside a control of every kind (the other half in test_bad_input_more.cpp) (the machinery, its values and the crash
// reports are in test_bad_input.h).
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
