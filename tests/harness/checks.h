// Checks for bodies that run inside the library's callbacks, where nothing may be thrown: a failed
// requirement is reported and ends the body (or the round of a loop) instead.
#pragma once

#include <doctest/doctest.h>

#define CHECK_OR_RETURN(condition)                                                                                     \
    do {                                                                                                               \
        CHECK(condition);                                                                                              \
        if (!(condition))                                                                                              \
            return;                                                                                                    \
    } while (false)
#define CHECK_OR_CONTINUE(condition)                                                                                   \
    CHECK(condition);                                                                                                  \
    if (!(condition))                                                                                                  \
    continue
