/* Vorna: the GUI run-time library vorna45.dll. The one header an application includes.
 *
 * Every export is __stdcall. Texts are VNTEXT handles (see vorna/base.h): an export frees the
 * texts it is given, and a text it returns belongs to the caller. Positions and sizes are in
 * character units unless an export says pixels. Forms are named by text, controls by (form, ID);
 * ID 0 is the form itself. Failures give 0, -1 or an empty text and nothing else. */
#ifndef VORNA_H
#define VORNA_H

#include "vorna/base.h"
#include "vorna/events.h"
#include "vorna/records.h"

#include "vorna/attributes.h"
#include "vorna/autosize.h"
#include "vorna/canvas.h"
#include "vorna/colors.h"
#include "vorna/components.h"
#include "vorna/constructors.h"
#include "vorna/control_lists.h"
#include "vorna/control_text.h"
#include "vorna/controls.h"
#include "vorna/custom_controls.h"
#include "vorna/date_time.h"
#include "vorna/designer.h"
#include "vorna/dialogs.h"
#include "vorna/drawing.h"
#include "vorna/file_list.h"
#include "vorna/fonts.h"
#include "vorna/form_state.h"
#include "vorna/forms.h"
#include "vorna/geometry.h"
#include "vorna/gl.h"
#include "vorna/gradients.h"
#include "vorna/images.h"
#include "vorna/layers.h"
#include "vorna/list_view.h"
#include "vorna/lists.h"
#include "vorna/mdi.h"
#include "vorna/menus.h"
#include "vorna/message_boxes.h"
#include "vorna/monitors.h"
#include "vorna/notifications.h"
#include "vorna/owner_draw.h"
#include "vorna/pictures.h"
#include "vorna/property_list.h"
#include "vorna/rich_edit.h"
#include "vorna/run.h"
#include "vorna/services.h"
#include "vorna/splitters.h"
#include "vorna/sprites.h"
#include "vorna/status_bar.h"
#include "vorna/subclass.h"
#include "vorna/superclasses.h"
#include "vorna/tab_control.h"
#include "vorna/themes.h"
#include "vorna/threads.h"
#include "vorna/toolbar.h"
#include "vorna/tooltips.h"
#include "vorna/tree_view.h"
#include "vorna/turtle.h"

#endif
