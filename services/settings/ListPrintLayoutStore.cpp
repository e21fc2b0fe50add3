/*
 * Routes list-print layouts to one of two sets in the user settings by the `simple` flag each call
 * takes. The block size and, for writes and deletes, the name are checked here before the settings
 * are called. The separate m_store serves the installation of setup's layouts, done for both sets
 * on construction; m_settings is a reference and must outlive the object.
 */
#include "services/settings/ListPrintLayoutStore.h"

#include "services/settings/LayoutBlock.h"
#include "services/settings/UserSettings.h"

namespace {
}  // namespace

CListPrintLayoutStore::CListPrintLayoutStore(CUserSettings& settings)
    : m_settings(settings), m_path(ProductRootName() + "\\User\\System") {
    m_store.Open(m_path.c_str(), kLayoutStoreFlags);
    // Both calls use m_store and need it open.
    InstallDefaultListPrintLayouts(false);
    InstallDefaultListPrintLayouts(true);
}

CListPrintLayoutStore::~CListPrintLayoutStore() { m_store.Close(); }

bool CListPrintLayoutStore::InstallDefaultListPrintLayouts(bool simple) {
    return InstallSetupLayouts(m_store, m_path.c_str(), simple ? "LISTPRINTSIMPLE" : "LISTPRINTMANAGE",
                               kListPrintLayoutSize);
}

bool CListPrintLayoutStore::SetListPrintLayout(const char* name, const void* block, std::uint32_t size,
                                               bool simple) {
    if (!block || size != kListPrintLayoutSize || !IsLayoutNameUsable(name))
        return false;
    return simple ? m_settings.SetListPrintSimple(name, block, size)
                  : m_settings.SetListPrintLayout(name, block, size);
}

bool CListPrintLayoutStore::GetListPrintLayout(const char* name, void* buffer, std::uint32_t size,
                                               bool simple) const {
    if (size != kListPrintLayoutSize)
        return false;
    // Both getters share one signature, so the flag just picks the member pointer and a single
    // helper reads either set.
    return ReadLayoutBlock(m_settings, simple ? &CUserSettings::GetListPrintSimple : &CUserSettings::GetListPrintLayout,
                           name, buffer, size);
}

bool CListPrintLayoutStore::GetListPrintLayoutName(CString& name, int index, bool simple) const {
    return simple ? m_settings.GetListPrintSimpleName(index, name) : m_settings.GetListPrintLayoutName(index, name);
}

bool CListPrintLayoutStore::DeleteListPrintLayout(const char* name, bool simple) {
    if (!IsLayoutNameUsable(name))
        return false;
    return simple ? m_settings.DeleteListPrintSimple(name) : m_settings.DeleteListPrintLayout(name);
}
