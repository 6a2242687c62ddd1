// Form definition: VN_FORM, its letters and the one-shot settings of the next form.
#pragma once

#include <windows.h>

#include <cstdint>
#include <string>
#include <string_view>

#include "vorna/base.h"

namespace vn {

void form_definition_start() noexcept;

// The form on which the control constructors act.
const std::string &current_form_name() noexcept;
void set_current_form_name(std::string_view name);

struct FormArguments {
    std::string name, parent, caption, letters;
    float x = 0, y = 0, width = 0, height = 0;
};
void make_form(FormArguments form);

// While set, a form name may begin with "[" and the form is a component form.
void set_component_flag(bool on) noexcept;

} // namespace vn
