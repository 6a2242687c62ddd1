/* Visual themes, resources of modules and memory copies.
 *
 * The theme calls work only while the theme library is in use: when it was already mapped into the
 * process at start-up, or when the application answered the start-up event -9 with the cancel flag.
 * Otherwise they do nothing and give 0, and the library draws without visual styles. */
#ifndef VORNA_THEMES_H
#define VORNA_THEMES_H

#include "base.h"

/* 1 when the state holds, else 0. Codes: 1 the application module holds a manifest resource (seen at
 * start-up, with the theme library); 2 a file named as the application module plus ".manifest"
 * exists; 3 the application is themed; 4 the theme is active; 0 all four; -1 all but the file. */
VN_EXPORT(int32_t) VN_GETTHEMESTATUS(int32_t code);
/* The next control made gets no visual style. */
VN_EXPORT(void) VN_USENOTHEME(void);
/* Takes the visual style from a form (id 0) or control. */
VN_EXPORT(void) VN_SETTHEMEOFF(VNTEXT form, int32_t id);
/* The visual-style class of a control ("BUTTON", "EDIT" ..., "WINDOW" for kinds without one); empty
 * when there is no such window. */
VN_EXPORT(VNTEXT) VN_GETTHEMECLASS(VNTEXT form, int32_t id);
/* Themed drawing on, in the visual style of this control, until VN_ENDTHEME: the library's edges
 * and frame-control glyphs follow the theme. Nothing without a theme. */
VN_EXPORT(void) VN_STARTTHEME(VNTEXT form, int32_t id);
VN_EXPORT(void) VN_ENDTHEME(void);
/* Opens the theme data of a window for a class list (";" separated): a list starting with ";" gets
 * the window's class in front, one ending with ";" gets it appended, an empty list is the class
 * alone. The handle (0 when none) is the caller's, closed with VN_ENDTHEMEEX. */
VN_EXPORT(HANDLE) VN_STARTTHEMEEX(HWND window, VNTEXT classes);
VN_EXPORT(void) VN_ENDTHEMEEX(HANDLE theme);

/* The names of a module's resources of a standard type 1..20, separated by the item delimiter; a
 * resource with an integer ID is listed as "#" and its number. Module kind: 0 the application,
 * 1 the image library (when loaded), 2 this library, 3 the pattern library (when loaded), 4 the
 * module given. */
VN_EXPORT(VNTEXT) VN_GETRESOURCENAMES(int32_t kind, int32_t type, HMODULE module);
/* The bytes of a resource of the application ("#" and a number for an integer ID); with test
 * non-zero "YES" or "NO" for whether it exists. Empty when it cannot be read. */
VN_EXPORT(VNTEXT) VN_GETRESOURCEDATA(VNTEXT name, int32_t type, int32_t test);
/* Copies length bytes from source to target (the areas may overlap). The caller vouches for both. */
VN_EXPORT(void) VN_MOVEMEM(const void *source, void *target, int32_t length);

#endif
