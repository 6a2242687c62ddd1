/* placeholder */
#ifndef VORNA_CONSTRUCTORS_H
#define VORNA_CONSTRUCTORS_H
#include "base.h"
#endif
