// Per-window blocks of seven values, kept in window properties named by atoms of this run.
#include "core/window_data.h"

#include <windows.h>

#include <algorithm>

namespace vn {
namespace {

struct BlockProperty {
    const char *name;
    ATOM atom = 0;
    LPCSTR key() const noexcept { return atom ? MAKEINTATOM(atom) : name; }
};
BlockProperty g_properties[] = {{"VORNACUSPRIDATA"}, {"VORNAUSERDATA"}};

const BlockProperty &property_of(DataBlock kind) noexcept { return g_properties[static_cast<int>(kind)]; }

HGLOBAL block_of(HWND window, DataBlock kind) noexcept
{
    return static_cast<HGLOBAL>(GetPropA(window, property_of(kind).key()));
}

} // namespace

void window_data_start() noexcept
{
    for (BlockProperty &property : g_properties)
        property.atom = GlobalAddAtomA(property.name);
}

void window_data_end() noexcept
{
    for (BlockProperty &property : g_properties) {
        if (property.atom)
            GlobalDeleteAtom(property.atom);
        property.atom = 0;
    }
}

void INITDATABLOCK(HWND window, DataBlock kind) noexcept
{
    if (!IsWindow(window))
        return;
    FREEWINDOWDATABLOCK(window, kind);
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, kDataBlockValues * sizeof(int32_t));
    if (block && !SetPropA(window, property_of(kind).key(), block))
        GlobalFree(block);
}

void SETWINDOWDATABLOCK(HWND window, const DataValues &values, DataBlock kind) noexcept
{
    INITDATABLOCK(window, kind);
    HGLOBAL block = block_of(window, kind);
    if (auto *stored = block ? static_cast<int32_t *>(GlobalLock(block)) : nullptr) {
        std::copy(values.begin(), values.end(), stored);
        GlobalUnlock(block);
    }
}

bool GETWINDOWDATABLOCK(HWND window, DataValues &values, DataBlock kind) noexcept
{
    HGLOBAL block = IsWindow(window) ? block_of(window, kind) : nullptr;
    const auto *stored = block ? static_cast<const int32_t *>(GlobalLock(block)) : nullptr;
    if (!stored)
        return false;
    std::copy(stored, stored + values.size(), values.begin());
    GlobalUnlock(block);
    return true;
}

void FREEWINDOWDATABLOCK(HWND window, DataBlock kind) noexcept
{
    // The removal hands back what the property held.
    if (const auto block = static_cast<HGLOBAL>(RemovePropA(window, property_of(kind).key())))
        GlobalFree(block);
}

int32_t GETDATABLOCKVALUE(HWND window, DataBlock kind, WPARAM n) noexcept
{
    HGLOBAL block = block_of(window, kind);
    if (n < 1 || n > kDataBlockValues || !block)
        return 0;
    const auto *values = static_cast<const int32_t *>(GlobalLock(block));
    const int32_t value = values ? values[n - 1] : 0;
    GlobalUnlock(block);
    return value;
}

void SETDATABLOCKVALUE(HWND window, DataBlock kind, WPARAM n, LPARAM value) noexcept
{
    HGLOBAL block = block_of(window, kind);
    if (n < 1 || n > kDataBlockValues || !block)
        return;
    if (auto *values = static_cast<int32_t *>(GlobalLock(block))) {
        values[n - 1] = static_cast<int32_t>(value);
        GlobalUnlock(block);
    }
}

} // namespace vn
