#pragma once
// CListPrintLayoutStore: the named list-print layouts (1,202-byte blocks);
// `simple` selects the simple pages' section. Setup's layouts of both
// sections are installed the first time the user has none.
#include <cstdint>
#include <string>

#include "services/settings/ProfileStore.h"
#include "framework/String.h"

class CUserSettings;

constexpr std::uint32_t kListPrintLayoutSize = 1202;

class CListPrintLayoutStore {
public:
    explicit CListPrintLayoutStore(CUserSettings& settings);
    ~CListPrintLayoutStore();
    CListPrintLayoutStore(const CListPrintLayoutStore&) = delete;
    CListPrintLayoutStore& operator=(const CListPrintLayoutStore&) = delete;

    bool InstallDefaultListPrintLayouts(bool simple);

    // Blocks of any size but kListPrintLayoutSize are refused.
    bool SetListPrintLayout(const char* name, const void* block, std::uint32_t size, bool simple);
    bool GetListPrintLayout(const char* name, void* buffer, std::uint32_t size, bool simple) const;
    bool GetListPrintLayoutName(CString& name, int index, bool simple) const;
    bool DeleteListPrintLayout(const char* name, bool simple);

private:
    CUserSettings& m_settings;
    CProfileStore m_store;
    std::string m_path;
};
