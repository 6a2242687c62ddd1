/* placeholder */
#ifndef VORNA_AUTOSIZE_H
#define VORNA_AUTOSIZE_H
#include "base.h"
#endif
