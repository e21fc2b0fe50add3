#pragma once
// CQxToolBitmapCache: the pictures and strings a toolbar loads while it
// restores many items at once (a state block), so that a strip shared by
// twenty buttons is read once. Sixteen slots; a full cache gives up the slot
// used least. Everything goes when the cache does.
#include <windows.h>

#include <array>
#include <cstdint>
#include <functional>
#include <string>

#include "uilib/bars/QxToolRecords.h"

class CQxToolBitmapCache {
public:
    static constexpr size_t kSlots = 16;
    using BitmapLoader = std::function<HBITMAP(HMODULE, LPCSTR)>;
    using StringLoader = std::function<bool(HMODULE, std::uint32_t, std::wstring&)>;

    CQxToolBitmapCache(BitmapLoader bitmaps, StringLoader strings);
    ~CQxToolBitmapCache();
    CQxToolBitmapCache(const CQxToolBitmapCache&) = delete;
    CQxToolBitmapCache& operator=(const CQxToolBitmapCache&) = delete;

    // key: what else the loaded picture depends on (the colours remapped).
    // The cache keeps the bitmap; null when it cannot be loaded.
    HBITMAP Bitmap(HMODULE module, const ToolResourceName& name, int key);
    // The string, or null when it cannot be loaded.
    const std::wstring* String(HMODULE module, std::uint32_t id);

private:
    enum Kind : int { kNone = 0, kBitmapKind = 2, kStringKind = 6 };
    struct Slot {
        HMODULE module = nullptr;
        ToolResourceName name;
        int kind = kNone;
        int key = 0;
        unsigned uses = 0;
        HBITMAP bitmap = nullptr;
        std::wstring text;
    };
    Slot* Find(HMODULE module, const ToolResourceName& name, int kind, int key);
    // A free slot, or the least used one emptied.
    Slot& Vacant();
    static void Empty(Slot& slot);

    BitmapLoader m_loadBitmap;
    StringLoader m_loadString;
    std::array<Slot, kSlots> m_slots;
};
