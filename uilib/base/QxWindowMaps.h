#pragma once
// The process-wide window-handle maps: control window -> control dispatch
// object, item window -> dialog-item window object. Both exist before the
// application starts and are emptied once at exit.
#include <windows.h>

#include "framework/FwMap.h"

class CQxWindowHandleMap : public CFwMapPtrToPtr {
public:
    CQxWindowHandleMap() : CFwMapPtrToPtr(10) { InitHashTable(17); }
    void* Find(HWND hwnd) const;
    void Set(HWND hwnd, void* object) { SetAt(hwnd, object); }
    void Remove(HWND hwnd) { RemoveKey(hwnd); }
    // Empties the map; a second call does nothing.
    void Destroy();

private:
    bool m_bDestroyed = false;
};

class CQxControlMap : public CQxWindowHandleMap {
public:
    static CQxControlMap& Instance();
};

class CQxItemWindowMap : public CQxWindowHandleMap {
public:
    static CQxItemWindowMap& Instance();
};

// The fixed objects that stand for the insert-after handles HWND_TOP,
// HWND_BOTTOM, HWND_NOTOPMOST and HWND_TOPMOST.
class CQxInsertAfterObject : public CFwObject {
public:
    explicit CQxInsertAfterObject(HWND handle) : m_hInsertAfter(handle) {}
    HWND m_hInsertAfter;
};

// The library window object of a handle: the fixed object for 0, 1, -2 and -1
// without consulting the map, else the item window map's entry or null.
CFwObject* FindWindowObject(HWND hwnd);
