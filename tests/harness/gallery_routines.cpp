/*
 * Turns the harness's strings into temporary texts for the gallery's C routines and frees them
 * afterwards; value and cancel keep their addresses, so changes reach the caller.
 */
#include "harness/gallery_routines.h"

extern "C" {
#include "gallery.h"
}

namespace vt {

void gallery_design_routine(const std::string &form)
{
    VNTEXT name = T(form);
    gallery_design(&name);
    SysFreeString(name);
}

void gallery_event_routine(const Event &event, int32_t &value, int32_t &cancel)
{
    VNTEXT name = T(event.form);
    int32_t cid = event.cid, code = event.code;
    gallery_event(&name, &cid, &code, &value, &cancel);
    SysFreeString(name);
}

} // namespace vt
