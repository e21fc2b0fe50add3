/*
 * Holds the two process-wide maps from window handles to objects and resolves a handle to its
 * library object. Building both maps during static initialisation fixes their lifetime around the
 * application's, whichever initialiser asks first.
 */
#include "uilib/base/QxWindowMaps.h"

void* CQxWindowHandleMap::Find(HWND hwnd) const {
    void* object = nullptr;
    // The result of Lookup decides, so a missing handle gives null.
    return Lookup(hwnd, object) ? object : nullptr;
}

void CQxWindowHandleMap::Destroy() {
    if (m_bDestroyed)
        return;
    m_bDestroyed = true;
    RemoveAll();
}

// Function-local so that static initialisers of other files may register
// windows first; touched below so that both exist before the application.
CQxControlMap& CQxControlMap::Instance() {
    static CQxControlMap map;
    return map;
}

CQxItemWindowMap& CQxItemWindowMap::Instance() {
    static CQxItemWindowMap map;
    return map;
}

namespace {

struct BuildMapsAtStart {
    BuildMapsAtStart() {
        CQxControlMap::Instance();
        CQxItemWindowMap::Instance();
    }
} g_buildMapsAtStart;

CQxInsertAfterObject g_top(HWND_TOP);
CQxInsertAfterObject g_bottom(HWND_BOTTOM);
CQxInsertAfterObject g_noTopMost(HWND_NOTOPMOST);
CQxInsertAfterObject g_topMost(HWND_TOPMOST);

}  // namespace

CFwObject* FindWindowObject(HWND hwnd) {
    // These values are compared before the map is asked. HWND_TOP is 0, so a null handle yields
    // g_top and not a null pointer.
    if (hwnd == HWND_TOP)
        return &g_top;
    if (hwnd == HWND_BOTTOM)
        return &g_bottom;
    if (hwnd == HWND_NOTOPMOST)
        return &g_noTopMost;
    if (hwnd == HWND_TOPMOST)
        return &g_topMost;
    return static_cast<CFwObject*>(CQxItemWindowMap::Instance().Find(hwnd));
}
