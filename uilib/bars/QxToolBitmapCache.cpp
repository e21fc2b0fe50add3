#include "uilib/bars/QxToolBitmapCache.h"

#include <algorithm>
#include <utility>

CQxToolBitmapCache::CQxToolBitmapCache(BitmapLoader bitmaps, StringLoader strings)
    : m_loadBitmap(std::move(bitmaps)), m_loadString(std::move(strings)) {}

CQxToolBitmapCache::~CQxToolBitmapCache() {
    for (Slot& slot : m_slots)
        Empty(slot);
}

void CQxToolBitmapCache::Empty(Slot& slot) {
    if (slot.bitmap)
        ::DeleteObject(slot.bitmap);
    slot = Slot{};
}

CQxToolBitmapCache::Slot* CQxToolBitmapCache::Find(HMODULE module, const ToolResourceName& name, int kind, int key) {
    for (Slot& slot : m_slots) {
        if (slot.kind != kind || slot.module != module || slot.key != key || slot.name.id != name.id)
            continue;
        // Resource names are not case-sensitive.
        if (!name.id && ::lstrcmpiA(slot.name.name.c_str(), name.name.c_str()) != 0)
            continue;
        ++slot.uses;
        return &slot;
    }
    return nullptr;
}

CQxToolBitmapCache::Slot& CQxToolBitmapCache::Vacant() {
    const auto free = std::find_if(m_slots.begin(), m_slots.end(), [](const Slot& s) { return s.kind == kNone; });
    if (free != m_slots.end())
        return *free;
    Slot& least = *std::min_element(m_slots.begin(), m_slots.end(),
                                    [](const Slot& a, const Slot& b) { return a.uses < b.uses; });
    Empty(least);
    return least;
}

HBITMAP CQxToolBitmapCache::Bitmap(HMODULE module, const ToolResourceName& name, int key) {
    if (Slot* hit = Find(module, name, kBitmapKind, key))
        return hit->bitmap;
    HBITMAP bitmap = m_loadBitmap ? m_loadBitmap(module, name.Resource()) : nullptr;
    if (!bitmap)
        return nullptr;
    Slot& slot = Vacant();
    slot = Slot{module, name, kBitmapKind, key, 1, bitmap, {}};
    return bitmap;
}

const std::wstring* CQxToolBitmapCache::String(HMODULE module, std::uint32_t id) {
    const ToolResourceName name{id, {}};
    if (Slot* hit = Find(module, name, kStringKind, 0))
        return &hit->text;
    std::wstring text;
    if (!m_loadString || !m_loadString(module, id, text))
        return nullptr;
    Slot& slot = Vacant();
    slot = Slot{module, name, kStringKind, 0, 1, nullptr, std::move(text)};
    return &slot.text;
}
