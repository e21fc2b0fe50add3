#pragma once
// A registry root of the test's own (below HKCU "Software\PortacdTest\<pid>")
// that every profile object of the process uses while the fixture lives;
// the machine store is a sibling key. Removed afterwards.
#include <windows.h>

#include <memory>
#include <string>

#include "services/settings/ProfileStore.h"
#include "common/TestSupport.h"
#include "misc/core/SettingsStore.h"
#include "misc/win/RegistryKeyStore.h"

class SettingsTestRoot {
public:
    SettingsTestRoot() {
        std::string name = pctest::UniqueName("Software\\PortacdTest\\root");
        m_root.assign(name.begin(), name.end());
        ::RegDeleteTreeW(HKEY_CURRENT_USER, m_root.c_str());
        m_user = std::make_unique<qn::misc::RegistryKeyStore>(HKEY_CURRENT_USER, m_root + L"\\User");
        m_machine = std::make_unique<qn::misc::RegistryKeyStore>(HKEY_CURRENT_USER, m_root + L"\\Machine");
        m_store = std::make_unique<qn::misc::SettingsStore>(*m_user, *m_machine);
        SetProfileBackend(m_store.get());
    }
    ~SettingsTestRoot() {
        SetProfileBackend(nullptr);
        ::RegDeleteTreeW(HKEY_CURRENT_USER, m_root.c_str());
        ::RegDeleteKeyW(HKEY_CURRENT_USER, m_root.c_str());
    }
    SettingsTestRoot(const SettingsTestRoot&) = delete;
    SettingsTestRoot& operator=(const SettingsTestRoot&) = delete;

    // The maker's key of the user store, below HKCU.
    std::wstring UserRoot() const { return m_root + L"\\User"; }
    qn::misc::SettingsStore& Store() { return *m_store; }

private:
    std::wstring m_root;
    std::unique_ptr<qn::misc::RegistryKeyStore> m_user;
    std::unique_ptr<qn::misc::RegistryKeyStore> m_machine;
    std::unique_ptr<qn::misc::SettingsStore> m_store;
};
