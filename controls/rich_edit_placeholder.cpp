// Placeholder until rich-edit streaming lands: nothing goes in, nothing comes out.
#include "controls/rich_edit.h"

namespace vn {

void set_rich_text(HWND, std::string_view, bool, bool) {}
std::string RICHSTREAMOUTTEXT(HWND, bool, bool) { return {}; }
int32_t rich_text_length(HWND, bool, bool) { return 0; }

} // namespace vn
