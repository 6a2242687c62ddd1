/* Types and calling conventions shared by every part of the Vorna interface. */
#ifndef VORNA_BASE_H
#define VORNA_BASE_H

#include <windows.h>

#include <oleauto.h>
#include <stdint.h>

#ifdef VORNA_BUILDING_DLL
#define VN_API __declspec(dllexport)
#else
#define VN_API __declspec(dllimport)
#endif

#ifdef __cplusplus
#define VN_EXTERN_C extern "C"
#define VN_STATIC_ASSERT(condition, message) static_assert(condition, message)
#else
#define VN_EXTERN_C
#define VN_STATIC_ASSERT(condition, message) _Static_assert(condition, message)
#endif

#define VN_CALL __stdcall

/* Declares (and, inside the library, defines) one export. Every export is declared exactly once,
 * with this macro, in a header of this folder; the build checks the module against that list. */
#define VN_EXPORT(result) VN_EXTERN_C VN_API result VN_CALL

/* A text: an OLE byte string made by SysAllocStringByteLen (8-bit characters and a 32-bit length).
 * An export owns every text argument and frees it before it returns; a text result is new and
 * belongs to the caller, who frees it with SysFreeString. A null handle is an empty text. */
typedef BSTR VNTEXT;

/* The application's routines. Every argument is passed by reference. The form-name text handed
 * to them belongs to the library. */
typedef void(VN_CALL *VNSTARTPROC)(int32_t *start_value);
typedef void(VN_CALL *VNEVENTPROC)(VNTEXT *form, int32_t *cid, int32_t *cmsg, int32_t *cval, int32_t *cancel);
typedef void(VN_CALL *VNDESIGNPROC)(VNTEXT *form);
/* A form's own routines, given by VN_FORMEX (the form's name is implied). */
typedef void(VN_CALL *VNFORMEVENTPROC)(int32_t *cid, int32_t *cmsg, int32_t *cval, int32_t *cancel);
typedef void(VN_CALL *VNFORMDESIGNPROC)(void);

#endif
