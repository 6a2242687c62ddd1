/* placeholder */
#ifndef VORNA_CONTROL_LISTS_H
#define VORNA_CONTROL_LISTS_H
#include "base.h"
#endif
