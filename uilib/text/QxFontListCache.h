#pragma once
// CQxFontListCache: one enumerated font list per set of enumeration flags,
// kept until the cache goes (fonts were added or removed, or the program
// ends).
#include <windows.h>

#include <memory>
#include <vector>

#include "uilib/text/QxFontList.h"

class CQxFontListCache {
public:
    // The list enumerated with key, made on the first request; null when
    // the enumeration failed (nothing is kept then).
    CQxFontList* GetList(DWORD key, int a, int b, int kind);
    int GetCount() const { return static_cast<int>(m_lists.size()); }
    // Room for lists: 10 at first, 5 more each time it runs out.
    int GetCapacity() const { return m_nCapacity; }

private:
    std::vector<std::unique_ptr<CQxFontList>> m_lists;
    int m_nCapacity = 0;
};
