// The run: start-up, the end of a run, and runs one after another.
#include <doctest/doctest.h>

#include "harness/harness.h"

using vt::S;
using vt::T;

TEST_CASE("a start routine that makes no form ends the run at once, after event -100")
{
    const int32_t result = vt::in_start([] {});
    CHECK(result == 0);
    REQUIRE(vt::events().size() == 1);
    CHECK(vt::events()[0].form == "{APP}");
    CHECK(vt::events()[0].code == VNE_APP_END);
}
