/* placeholder */
#ifndef VORNA_COLORS_H
#define VORNA_COLORS_H
#include "base.h"
#endif
