#include <doctest/doctest.h>

#include "harness/harness.h"

TEST_CASE("later") {}
