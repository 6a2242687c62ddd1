/* placeholder */
#ifndef VORNA_NOTIFICATIONS_H
#define VORNA_NOTIFICATIONS_H
#include "base.h"
#endif
