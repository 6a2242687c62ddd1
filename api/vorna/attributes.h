/* placeholder */
#ifndef VORNA_ATTRIBUTES_H
#define VORNA_ATTRIBUTES_H
#include "base.h"
#endif
