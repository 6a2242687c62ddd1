/* Components: compound controls written with the library, each a child form with a design routine
 * and an event routine of its own, defined by name (often by a plug-in module) and placed on a form
 * like a control. The host talks to a placed component through numbered attributes (1 foreground,
 * 2 background, 3 font; 4..75 the component's own), property texts and command texts; the
 * component sees them as events 230..239. */
#ifndef VORNA_COMPONENTS_H
#define VORNA_COMPONENTS_H

#include "base.h"

/* Defines a component (at most 100): its name (trimmed, upper case), its property text (fields
 * separated by "|"; the first holds extra form letters) and its two routines. */
VN_EXPORT(void)
VN_DEFCOMPONENT(VNTEXT name, VNTEXT properties, VNFORMDESIGNPROC design_routine, VNFORMEVENTPROC event_routine);
/* Loads a plug-in module and calls its VN_INITCOMPONENT(parameter) (__stdcall; the parameter is
 * the library's copy, valid during the call), which defines its components. The module stays
 * loaded until the run ends. The number of modules loaded, or 0 on any failure. */
VN_EXPORT(int32_t) VN_LOADCOMPONENT(VNTEXT file, VNTEXT parameter);
/* Places a component on a host form as control id: a child form named "[" name "|" number "]"
 * that takes the letters S H F Z V B K # | + and the component's extra letters. Event 87 follows. */
VN_EXPORT(void)
VN_ADDCOMPONENT(VNTEXT host, int32_t id, VNTEXT component, VNTEXT caption, float x, float y, float width, float height,
                VNTEXT letters);
/* Component index (1..count): its name and stored property text (fields separated by character 1);
 * both empty otherwise. The texts replace those the variables held. */
VN_EXPORT(void) VN_GETCOMPONENTDATA(int32_t index, VNTEXT *name, VNTEXT *properties);
/* The field separator of stored property texts: the character 1. New text, the caller's. */
VN_EXPORT(VNTEXT) VN_E(void);
/* Attribute n of the component (form, id): set (with an id other than 0 the component then gets
 * event 231), or read (0 for no component). */
VN_EXPORT(void) VN_SETCMPATTR(VNTEXT form, int32_t id, int32_t n, int32_t value);
VN_EXPORT(int32_t) VN_GETCMPATTR(VNTEXT form, int32_t id, int32_t n);
/* Inside a component's routine: its attributes 1, 2 and 3; 0 elsewhere. */
VN_EXPORT(int32_t) VN_CMPFG(void);
VN_EXPORT(int32_t) VN_CMPBG(void);
VN_EXPORT(int32_t) VN_CMPFONT(void);
/* Hands a command (upper-cased) with data to the component (event 238); nothing for id 0. */
VN_EXPORT(void) VN_SETCMP(VNTEXT form, int32_t *id, VNTEXT command, VNTEXT data);
/* Asks the component for a command's data (event 239, where it answers with VN_CMPSETDATA); empty
 * when it gives none or for id 0. New text, the caller's. */
VN_EXPORT(VNTEXT) VN_GETCMP(VNTEXT form, int32_t *id, VNTEXT command);
/* Inside events 238 and 239: the command and its data (replacing the variables' texts), and the
 * data to give back. */
VN_EXPORT(void) VN_CMPGETDATA(VNTEXT *command, VNTEXT *data);
VN_EXPORT(void) VN_CMPSETDATA(VNTEXT data);
/* The form name of the component (form, id); empty when it is none. New text, the caller's. */
VN_EXPORT(VNTEXT) VN_CMPNAME(VNTEXT form, int32_t id);

#endif
