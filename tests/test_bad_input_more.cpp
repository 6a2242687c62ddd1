// The bad-input sweep inside a run for the rows test_bad_input leaves out (one run of Wine each,
// to keep both short; the machinery is in test_bad_input.h).
#include "test_bad_input.h"

using namespace sweep;

TEST_CASE("the other exports inside a run, beside a control of every kind") { sweep_in_run(1, 2); }
