#pragma once
// CListLayoutStore: the named layouts of the address list views (488-byte
// blocks) and the sender view, with setup's view layouts installed into
// the user's settings the first time the user has none.
#include <cstdint>
#include <string>

#include "services/settings/ProfileStore.h"
#include "framework/String.h"

class CUserSettings;

constexpr std::uint32_t kViewLayoutSize = 488;

class CListLayoutStore {
public:
    explicit CListLayoutStore(CUserSettings& settings);
    ~CListLayoutStore();
    CListLayoutStore(const CListLayoutStore&) = delete;
    CListLayoutStore& operator=(const CListLayoutStore&) = delete;

    bool InstallDefaultViewLayouts();

    // Blocks of any size but kViewLayoutSize are refused.
    bool SetViewLayout(const char* name, const void* block, std::uint32_t size);
    bool GetViewLayout(const char* name, void* buffer, std::uint32_t size) const;
    bool GetViewLayoutName(CString& name, int index) const;
    int GetViewLayoutCount() const;
    bool DeleteViewLayout(const char* name);

    bool GetSenderViewLayoutName(CString& name, int index) const;
    bool DeleteSenderViewLayout(const char* name);

private:
    CUserSettings& m_settings;
    CProfileStore m_store;
    std::string m_path;
};
