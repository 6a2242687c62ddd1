/* Superclasses: window classes of the application's own, each built on a standard, common or
 * library control class with a window procedure that hands what it does not handle to the base
 * class's procedure. The library treats their controls as controls of the base class. Fifty
 * numbered window properties, which may hold texts, carry the data of such procedures. */
#ifndef VORNA_SUPERCLASSES_H
#define VORNA_SUPERCLASSES_H

#include "base.h"

/* Registers class name on a base: a class name, or a code "@BT" button, "@CB" combo box, "@LB" list
 * box, "@ED" edit, "@ST" static, "@SB" scroll bar, "@TB" tab control, "@PB" progress bar, "@UP"
 * up-down, "@LV" list view, "@TV" tree view, "@TK" track bar, "@AN" animation, "@DT" date picker,
 * "@CL" month calendar, "@RB" rebar, "@PG" pager, "@SH" shape, "@CV" canvas ("@CVS" with its own
 * DC), "@PL" property list, "@FL" file list, "@MC" MCI control, "@DH" drag handles, "@TU" turtle
 * picture, "@R1"/"@R2" rich edit 1/2. The procedure is called once with window 0 and WM_CREATE,
 * when VN_GETSUPERADDRESS gives the base procedure it must keep. At most 100 per run. */
VN_EXPORT(void) VN_SUPERCLASS(VNTEXT name, VNTEXT base, WNDPROC procedure);
/* The next control is made with this class, when VN_SUPERCLASS registered it (exact name). */
VN_EXPORT(void) VN_USESUPERCLASS(VNTEXT name);
/* The base class's procedure while VN_SUPERCLASS calls the new procedure; 0 at any other time. */
VN_EXPORT(int32_t) VN_GETSUPERADDRESS(void);
/* Hands a message to the kept base procedure (DefWindowProc when it is 0) and gives its result. */
VN_EXPORT(int32_t) VN_CALLSUPERPROC(int32_t procedure, HWND window, uint32_t message, int32_t wparam, int32_t lparam);
/* Window property n (1..50) of a window; other n or no window: nothing, or 0. */
VN_EXPORT(void) VN_SETSUPERCLASSPROP(HWND window, int32_t n, int32_t value);
VN_EXPORT(int32_t) VN_GETSUPERCLASSPROP(HWND window, int32_t n);
/* All fifty properties set to 0, or removed (texts held in them are then not freed). */
VN_EXPORT(void) VN_INITSUPERCLASSPROPS(HWND window);
VN_EXPORT(void) VN_FREESUPERCLASSPROPS(HWND window);
/* Property n holds a copy of the text (0 for an empty text); the text held before is freed. */
VN_EXPORT(void) VN_SETSUPERCLASSSTRING(HWND window, int32_t n, VNTEXT text);
/* The bytes and length of the text held in property n, locked until VN_UNLOCKSUPERCLASSSTRING;
 * 0 and 0 when it holds none. */
VN_EXPORT(void) VN_LOCKSUPERCLASSSTRING(HWND window, int32_t n, const char **bytes, int32_t *length);
VN_EXPORT(void) VN_UNLOCKSUPERCLASSSTRING(HWND window, int32_t n);
/* A copy of the text held in property n; empty when none. New text, the caller's. */
VN_EXPORT(VNTEXT) VN_GETSUPERCLASSSTRING(HWND window, int32_t n);
/* Frees the text held in property n and sets the property to 0. */
VN_EXPORT(void) VN_FREESUPERCLASSSTRING(HWND window, int32_t n);

#endif
