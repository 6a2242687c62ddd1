// Placeholder until the property list and file list land: their slots stay free.
#include "controls/custom_classes.h"

namespace vn {
void register_own_list_classes() {}
} // namespace vn
