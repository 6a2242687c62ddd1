/* placeholder */
#ifndef VORNA_CONTROLS_H
#define VORNA_CONTROLS_H
#include "base.h"
#endif
