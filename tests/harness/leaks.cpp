/*
 * Measures what a test leaves behind: GDI objects, windows, global atoms and OLE texts.
 * watch_ole_strings() points the imports of the test program and of vorna45.dll at wrappers, which
 * call the real oleaut32 routines and keep g_live up to date under g_lock. holdings() takes the
 * counts at one moment, so that two of them can be compared, while live_ole_strings() and
 * windows_by_class() tell what the texts and windows are. Texts are counted only once the watch
 * has begun.
 */
#include "harness/leaks.h"

#include "harness/harness.h"

#include <windows.h>

#include <cstdio>
#include <cstring>
#include <map>

namespace vt {
namespace {

// Texts alive now, by address: a free of a text allocated elsewhere (before the watch, or by the
// system itself) is not counted, nor is a double count possible.
CRITICAL_SECTION g_lock;
// Null until the watch begins, which is how the reports know whether there is anything to tell.
// The wrappers use it unchecked, so it must exist before any import is redirected.
std::map<const void *, void *> *g_live; // text -> the address that allocated it

void allocated(BSTR text, void *caller)
{
    // A failed allocation gives null and leaves nothing to track.
    if (!text)
        return;
    EnterCriticalSection(&g_lock);
    (*g_live)[text] = caller;
    LeaveCriticalSection(&g_lock);
}

void freed(BSTR text)
{
    if (!text)
        return;
    EnterCriticalSection(&g_lock);
    // Erasing an address that is not in the map does nothing, which is what leaves texts from
    // before the watch out of the count.
    g_live->erase(text);
    LeaveCriticalSection(&g_lock);
}

// The originals, found by name in oleaut32.
using AllocString = BSTR(WINAPI *)(const OLECHAR *);
using AllocStringLen = BSTR(WINAPI *)(const OLECHAR *, UINT);
using AllocStringByteLen = BSTR(WINAPI *)(LPCSTR, UINT);
using ReAllocString = INT(WINAPI *)(BSTR *, const OLECHAR *);
using ReAllocStringLen = INT(WINAPI *)(BSTR *, const OLECHAR *, UINT);
using FreeString = void(WINAPI *)(BSTR);
// These serve twice: the wrappers call through them, and redirect_imports() compares import
// entries with them to find what to replace.
AllocString g_alloc_string;
AllocStringLen g_alloc_string_len;
AllocStringByteLen g_alloc_string_byte_len;
ReAllocString g_realloc_string;
ReAllocStringLen g_realloc_string_len;
FreeString g_free_string;

BSTR WINAPI alloc_string(const OLECHAR *text)
{
    BSTR result = g_alloc_string(text);
    // The return address has to be taken in the wrapper itself; inside allocated() it would point
    // back into this code instead of at the code that asked for the text.
    allocated(result, __builtin_return_address(0));
    return result;
}

BSTR WINAPI alloc_string_len(const OLECHAR *text, UINT length)
{
    BSTR result = g_alloc_string_len(text, length);
    allocated(result, __builtin_return_address(0));
    return result;
}

BSTR WINAPI alloc_string_byte_len(LPCSTR text, UINT length)
{
    BSTR result = g_alloc_string_byte_len(text, length);
    allocated(result, __builtin_return_address(0));
    return result;
}

INT WINAPI realloc_string(BSTR *text, const OLECHAR *source)
{
    // Kept because the call overwrites *text with the new address.
    BSTR before = *text;
    const INT done = g_realloc_string(text, source);
    if (done) {
        // The old entry goes before the new one is added: if the text stays at the same address,
        // the other order would erase the entry just made. After a failure the old text is still
        // alive and its entry stays.
        freed(before);
        allocated(*text, __builtin_return_address(0));
    }
    return done;
}

INT WINAPI realloc_string_len(BSTR *text, const OLECHAR *source, UINT length)
{
    BSTR before = *text;
    const INT done = g_realloc_string_len(text, source, length);
    if (done) {
        freed(before);
        allocated(*text, __builtin_return_address(0));
    }
    return done;
}

void WINAPI free_string(BSTR text)
{
    // Forgotten before it is really freed. The other way round, another thread could be given the
    // same address in between, and its new entry would be erased here.
    freed(text);
    g_free_string(text);
}

struct Hook {
    const char *name;
    // The address of the g_ variable, not of the routine, so one table entry leads to the value
    // that was looked up.
    void **original;
    void *replacement;
};

// Replaces, in one module's import table, every entry that points at a hooked routine.
void redirect_imports(HMODULE module, HMODULE oleaut, const Hook *hooks, size_t count)
{
    auto *base = reinterpret_cast<unsigned char *>(module);
    const auto *dos = reinterpret_cast<const IMAGE_DOS_HEADER *>(base);
    const auto *nt = reinterpret_cast<const IMAGE_NT_HEADERS *>(base + dos->e_lfanew);
    const IMAGE_DATA_DIRECTORY &directory = nt->OptionalHeader.DataDirectory[IMAGE_DIRECTORY_ENTRY_IMPORT];
    if (!directory.VirtualAddress)
        return;
    // The descriptor list ends with an entry whose Name is 0, and each descriptor's table of
    // addresses with a zero entry.
    for (auto *entry = reinterpret_cast<const IMAGE_IMPORT_DESCRIPTOR *>(base + directory.VirtualAddress); entry->Name;
         ++entry) {
        // Compared by module handle, so the spelling or case of the name in the import table does
        // not matter.
        if (GetModuleHandleA(reinterpret_cast<const char *>(base + entry->Name)) != oleaut)
            continue;
        for (auto *thunk = reinterpret_cast<IMAGE_THUNK_DATA *>(base + entry->FirstThunk); thunk->u1.Function;
             ++thunk) {
            for (size_t i = 0; i < count; ++i) {
                // The loader has already filled in the real addresses, so comparing them also
                // finds routines imported by ordinal.
                if (reinterpret_cast<void *>(thunk->u1.Function) != *hooks[i].original)
                    continue;
                DWORD protection = 0;
                // The page may be read-only, so it is opened for the one write and then given its
                // former protection back. The second call reuses the variable because
                // VirtualProtect needs somewhere to store the old value.
                VirtualProtect(&thunk->u1.Function, sizeof thunk->u1.Function, PAGE_READWRITE, &protection);
                thunk->u1.Function = reinterpret_cast<DWORD_PTR>(hooks[i].replacement);
                VirtualProtect(&thunk->u1.Function, sizeof thunk->u1.Function, protection, &protection);
            }
        }
    }
}

BOOL CALLBACK count_child(HWND, LPARAM count)
{
    ++*reinterpret_cast<int *>(count);
    return TRUE;
}

BOOL CALLBACK count_top(HWND window, LPARAM count)
{
    ++*reinterpret_cast<int *>(count);
    // EnumChildWindows goes down through all levels by itself, so count_child must not recurse or
    // windows would be counted twice.
    EnumChildWindows(window, count_child, count);
    return TRUE;
}

BOOL CALLBACK census_child(HWND window, LPARAM census)
{
    char name[64] = {};
    GetClassNameA(window, name, sizeof name);
    ++(*reinterpret_cast<std::map<std::string, int> *>(census))[name];
    return TRUE;
}

BOOL CALLBACK census_top(HWND window, LPARAM census)
{
    census_child(window, census);
    EnumChildWindows(window, census_child, census);
    return TRUE;
}

} // namespace

void watch_ole_strings()
{
    // A second call changes nothing: the map and the redirected imports stay as they are.
    if (g_live)
        return;
    InitializeCriticalSection(&g_lock);
    g_live = new std::map<const void *, void *>;
    HMODULE oleaut = LoadLibraryA("oleaut32.dll");
    const auto find = [&](const char *name) { return reinterpret_cast<void *>(GetProcAddress(oleaut, name)); };
    g_alloc_string = reinterpret_cast<AllocString>(find("SysAllocString"));
    g_alloc_string_len = reinterpret_cast<AllocStringLen>(find("SysAllocStringLen"));
    g_alloc_string_byte_len = reinterpret_cast<AllocStringByteLen>(find("SysAllocStringByteLen"));
    g_realloc_string = reinterpret_cast<ReAllocString>(find("SysReAllocString"));
    g_realloc_string_len = reinterpret_cast<ReAllocStringLen>(find("SysReAllocStringLen"));
    g_free_string = reinterpret_cast<FreeString>(find("SysFreeString"));
    const Hook hooks[] = {
        {"SysAllocString", reinterpret_cast<void **>(&g_alloc_string), reinterpret_cast<void *>(alloc_string)},
        {"SysAllocStringLen", reinterpret_cast<void **>(&g_alloc_string_len),
         reinterpret_cast<void *>(alloc_string_len)},
        {"SysAllocStringByteLen", reinterpret_cast<void **>(&g_alloc_string_byte_len),
         reinterpret_cast<void *>(alloc_string_byte_len)},
        {"SysReAllocString", reinterpret_cast<void **>(&g_realloc_string), reinterpret_cast<void *>(realloc_string)},
        {"SysReAllocStringLen", reinterpret_cast<void **>(&g_realloc_string_len),
         reinterpret_cast<void *>(realloc_string_len)},
        {"SysFreeString", reinterpret_cast<void **>(&g_free_string), reinterpret_cast<void *>(free_string)},
    };
    redirect_imports(GetModuleHandleA(nullptr), oleaut, hooks, std::size(hooks));
    // Only calls made through these two import tables are seen. The library must be loaded by now,
    // since its table is read through the module handle.
    redirect_imports(GetModuleHandleA("vorna45.dll"), oleaut, hooks, std::size(hooks));
}

Holdings holdings()
{
    Holdings counts;
    counts.gdi = gdi_objects();
    EnumThreadWindows(GetCurrentThreadId(), count_top, reinterpret_cast<LPARAM>(&counts.windows));
    char name[256];
    // The range in which Windows numbers string atoms. The counter is wider than ATOM on purpose:
    // a 16-bit one would wrap from 0xFFFF to 0 and never end the loop. The global table is shared
    // with other programs, whose atoms are counted as well.
    for (unsigned atom = 0xC000; atom <= 0xFFFF; ++atom)
        counts.atoms += GlobalGetAtomNameA(static_cast<ATOM>(atom), name, sizeof name) != 0;
    if (g_live) {
        EnterCriticalSection(&g_lock);
        counts.ole_strings = static_cast<int>(g_live->size());
        LeaveCriticalSection(&g_lock);
    }
    return counts;
}

std::string describe(const Holdings &counts)
{
    char line[128];
    std::snprintf(line, sizeof line, "%d GDI objects, %d windows, %d atoms, %d OLE texts", counts.gdi, counts.windows,
                  counts.atoms, counts.ole_strings);
    return line;
}

std::string live_ole_strings()
{
    std::string text;
    if (!g_live)
        return text;
    // Held while the texts are read: a free through the wrapper on another thread needs this lock
    // first, so the text cannot vanish meanwhile.
    EnterCriticalSection(&g_lock);
    int shown = 0;
    for (const auto &[live, caller] : *g_live) {
        if (++shown > 12)
            break;
        HMODULE module = nullptr;
        // Finds the module that contains the calling address, without adding a reference that
        // would have to be released.
        GetModuleHandleExA(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                           static_cast<const char *>(caller), &module);
        char where[64];
        // The offset from the module's start does not depend on where it was loaded: a caller at
        // 0x401234 in a program loaded at 0x400000 shows as exe+0x1234.
        std::snprintf(
            where, sizeof where, "%s+0x%lx ", module == GetModuleHandleA(nullptr) ? "exe" : "dll",
            static_cast<unsigned long>(static_cast<const char *>(caller) - reinterpret_cast<const char *>(module)));
        text += where;
        const auto bytes = static_cast<const char *>(live);
        const UINT length = SysStringByteLen(static_cast<BSTR>(const_cast<void *>(live)));
        text += (text.empty() ? "\"" : "\", \"") + std::string(bytes, length < 40 ? length : 40);
    }
    LeaveCriticalSection(&g_lock);
    return text.empty() ? text : text + "\"";
}

std::string windows_by_class()
{
    // The map sorts by class name, so equal sets of windows give equal texts, such as "Button 2,
    // Edit 1".
    std::map<std::string, int> census;
    EnumThreadWindows(GetCurrentThreadId(), census_top, reinterpret_cast<LPARAM>(&census));
    std::string text;
    for (const auto &[name, count] : census)
        text += (text.empty() ? "" : ", ") + name + " " + std::to_string(count);
    return text;
}

} // namespace vt
