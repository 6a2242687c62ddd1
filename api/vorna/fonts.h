/* placeholder */
#ifndef VORNA_FONTS_H
#define VORNA_FONTS_H
#include "base.h"
#endif
