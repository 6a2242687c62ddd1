/* placeholder */
#ifndef VORNA_CONTROL_TEXT_H
#define VORNA_CONTROL_TEXT_H
#include "base.h"
#endif
