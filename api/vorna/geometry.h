/* placeholder */
#ifndef VORNA_GEOMETRY_H
#define VORNA_GEOMETRY_H
#include "base.h"
#endif
