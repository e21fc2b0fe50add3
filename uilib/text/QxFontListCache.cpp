/*
 * Finds lists by key alone and stores a new one only after its enumeration succeeds.
 */
#include "uilib/text/QxFontListCache.h"

CQxFontList* CQxFontListCache::GetList(DWORD key, int a, int b, int kind) {
    if (m_nCapacity == 0)
        m_nCapacity = 10;
    // The kind is not compared: the first request with a key settles it.
    for (const auto& list : m_lists)
        if (list->GetKey() == key)
            return list.get();
    auto list = std::make_unique<CQxFontList>();
    if (!list->Enumerate(key, a, b, kind))
        return nullptr;
    if (GetCount() >= m_nCapacity)
        m_nCapacity += 5;
    m_lists.push_back(std::move(list));
    return m_lists.back().get();
}
