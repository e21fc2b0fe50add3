/*
 * Checks list view layouts before handing them to the user settings, which hold the data. Its own
 * m_store is opened on the user's system key so that setup's layouts can be installed there, which
 * the constructor does at once. Reads, writes and deletes by name go through m_settings, a
 * reference, so the settings object must outlive this one.
 */
#include "services/settings/ListLayoutStore.h"

#include "services/settings/LayoutBlock.h"
#include "services/settings/UserSettings.h"

namespace {
constexpr char kViewSection[] = "VIEWMANAGE";
}  // namespace

CListLayoutStore::CListLayoutStore(CUserSettings& settings)
    : m_settings(settings), m_path(ProductRootName() + "\\User\\System") {
    // The install works through m_store, so the store has to be open first.
    m_store.Open(m_path.c_str(), kLayoutStoreFlags);
    InstallDefaultViewLayouts();
}

CListLayoutStore::~CListLayoutStore() { m_store.Close(); }

bool CListLayoutStore::InstallDefaultViewLayouts() {
    return InstallSetupLayouts(m_store, m_path.c_str(), kViewSection, kViewLayoutSize);
}

bool CListLayoutStore::SetViewLayout(const char* name, const void* block, std::uint32_t size) {
    if (!block || size != kViewLayoutSize || !IsLayoutNameUsable(name))
        return false;
    return m_settings.SetViewLayout(name, block, size);
}

bool CListLayoutStore::GetViewLayout(const char* name, void* buffer, std::uint32_t size) const {
    return size == kViewLayoutSize &&
           ReadLayoutBlock(m_settings, &CUserSettings::GetViewLayout, name, buffer, size);
}

bool CListLayoutStore::GetViewLayoutName(CString& name, int index) const {
    return m_settings.GetViewLayoutName(index, name);
}

int CListLayoutStore::GetViewLayoutCount() const { return m_settings.GetViewLayoutCount(); }

bool CListLayoutStore::DeleteViewLayout(const char* name) {
    // An unusable name is refused before the settings see it.
    return IsLayoutNameUsable(name) && m_settings.DeleteViewLayout(name);
}

bool CListLayoutStore::GetSenderViewLayoutName(CString& name, int index) const {
    return m_settings.GetSenderViewLayoutName(index, name);
}

bool CListLayoutStore::DeleteSenderViewLayout(const char* name) {
    return IsLayoutNameUsable(name) && m_settings.DeleteSenderViewLayout(name);
}
