/* placeholder */
#ifndef VORNA_SUBCLASS_H
#define VORNA_SUBCLASS_H
#include "base.h"
#endif
