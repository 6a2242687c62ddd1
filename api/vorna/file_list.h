/* The file list (VN_FLISTBOX): images for file types. */
#ifndef VORNA_FILE_LIST_H
#define VORNA_FILE_LIST_H

#include "base.h"

/* Files whose names end in the extension of `name` (which must hold a "."; the last four letters
 * count, any case) show image `image` of the file list's own image list. */
VN_EXPORT(void) VN_REGISTERFILETYPE(VNTEXT name, int32_t image);

#endif
