/* System services: the registry, the debug window, help, the tray icon, the clipboard, the
 * application's own libraries and small utilities.
 *
 * Registry roots (any case): CR CLASSES_ROOT HKEY_CLASSES_ROOT, CU CURRENT_USER HKEY_CURRENT_USER,
 * LM LOCAL_MACHINE HKEY_LOCAL_MACHINE, U USERS HKEY_USERS, PD PERFORMANCE_DATA HKEY_PERFORMANCE_DATA,
 * CC CURRENT_CONFIG HKEY_CURRENT_CONFIG, DD DYN_DATA HKEY_DYN_DATA. Key paths are cut to 255
 * characters, value names and classes to 64, string values to 255. Keys are opened with full access.
 * Every registry result is 0 on failure. */
#ifndef VORNA_SERVICES_H
#define VORNA_SERVICES_H

#include "base.h"

/* Creates or opens the key (an empty class is "Unknown") and writes a string value; 1 on success. */
VN_EXPORT(int32_t) VN_SAVEREGSTRING(VNTEXT root, VNTEXT key, VNTEXT key_class, VNTEXT name, VNTEXT text);
/* The same with a 32-bit number value; 1 on success. */
VN_EXPORT(int32_t) VN_SAVEREGDWORD(VNTEXT root, VNTEXT key, VNTEXT key_class, VNTEXT name, int32_t number);
/* Reads a value: a string into *text (replaced; the text given is cut to 255 characters first) gives
 * 1, a 32-bit number into *number gives 2; any other type, a longer string or a missing value 0. */
VN_EXPORT(int32_t) VN_READREG(VNTEXT root, VNTEXT key, VNTEXT name, VNTEXT *text, int32_t *number);
/* 1 when the key can be opened with full access. */
VN_EXPORT(int32_t) VN_REGEXIST(VNTEXT root, VNTEXT key);
/* Deletes the key; 1 on success (what the system does with a key that has subkeys it decides). */
VN_EXPORT(int32_t) VN_REGDELETE(VNTEXT root, VNTEXT key);

/* Makes the debug window, a small form of that name with one text field (ID 100), unless one exists. */
VN_EXPORT(void) VN_DEBUGFORM(VNTEXT form);
/* Appends a line to the debug window: "|" is a line break, an apostrophe a double quote. Past 32000
 * characters the window starts again empty. Nothing without a debug window. */
VN_EXPORT(void) VN_DPRINT(VNTEXT text);

/* WinHelp with the form's window and the help file; commands (any case) Q QUIT, M MACRO (data = the
 * macro), K KEY (data = the keyword), I ID and P POPUP (data = a context number, rounded down), else
 * the contents. The system's result, 0 without a form window. */
VN_EXPORT(int32_t) VN_WINHELP(VNTEXT form, VNTEXT file, VNTEXT data, VNTEXT command);
/* HTML Help with the form's window and the help file; commands (any case) "" the default topic,
 * T TOPIC (data = the topic), I ID (data = a context number, rounded), K KEY (data = a keyword),
 * Q QUIT (closes every help window); anything else does nothing. */
VN_EXPORT(void) VN_HHELP(VNTEXT form, VNTEXT file, VNTEXT data, VNTEXT command);

/* Adds, changes or (empty icon name) removes the form's tray icon. The text is the tip; "/B/" starts
 * a balloon text, in which {i} {!} {X} choose its icon and "//" starts its title; "|" is a line break
 * in the tip and the balloon text; {H+} {H-} hide or show the icon, {S+} {S-} share it. */
VN_EXPORT(void) VN_SETTRAYICON(VNTEXT form, VNTEXT icon, VNTEXT text);
/* The clipboard format of the next calls: 1 bitmaps, 2 rich text, anything else text. */
VN_EXPORT(void) VN_SETCLIPBOARDFORMAT(int32_t format);
/* Puts a text (a NUL becomes a blank) or, for bitmaps, a copy of the named picture on the clipboard. */
VN_EXPORT(void) VN_SETCLIPBOARD(VNTEXT data);
/* The clipboard's text, or for bitmaps the name of a new picture holding a copy; "" when none. */
VN_EXPORT(VNTEXT) VN_GETCLIPBOARD(void);

/* Loads a module into the first free of 50 slots; its handle, 0 for "", a full table or a failure.
 * Every module loaded so is freed when the run ends. */
VN_EXPORT(HMODULE) VN_LOADLIBRARY(VNTEXT file);
/* The address of a module's export (its first 63 characters of name), 0 when missing. */
VN_EXPORT(FARPROC) VN_GETLIBFUNCADDR(HMODULE module, VNTEXT name);
/* Calls a module's __stdcall export and gives its 32-bit result (0 when missing): "name" with no
 * argument; "name|value" with: {APP_INSTANCE} the process's main module, a text between double
 * quotes as a text (every double quote removed), anything else its rounded number. */
VN_EXPORT(int32_t) VN_CALLLIBFUNC(HMODULE module, VNTEXT call);

/* Sleeps round (1000 x seconds) milliseconds, 0 .. 10 seconds; no messages are handled. */
VN_EXPORT(void) VN_SLEEP(float seconds);
/* Waits 0 .. 120 seconds by the clock without handling messages (a wait across midnight restarts). */
VN_EXPORT(void) VN_DELAY(float seconds);
/* A system sound: "*" asterisk, "!" warning, "S" error, "?" question (any case), else the default. */
VN_EXPORT(void) VN_PLAYBEEP(VNTEXT sound);
/* Copies a file over any existing target; both names trimmed and under 256 characters. 1 on success. */
VN_EXPORT(int32_t) VN_COPYFILE(VNTEXT source, VNTEXT target);
/* The application's full file name; "" on failure. */
VN_EXPORT(VNTEXT) VN_GETAPPPATHNAME(void);
/* The application's folder, ending in "\"; "" on failure. */
VN_EXPORT(VNTEXT) VN_APPPATH(void);
/* The path up to and including its last "\"; "" when it has none. */
VN_EXPORT(VNTEXT) VN_GETPATHTEXT(VNTEXT path);
/* The path after its last "\" (the whole path when it has none). */
VN_EXPORT(VNTEXT) VN_GETFILETEXT(VNTEXT path);
/* The Windows version: mode 1 the platform ID, else major x 100 + minor (501 for XP); 0 on failure. */
VN_EXPORT(int32_t) VN_GETOS(int32_t mode);

#endif
