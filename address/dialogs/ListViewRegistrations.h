#pragma once
// The named list column settings of the user's settings ("VIEWMANAGE"), by
// their names as the user sees them. The names are kept in code page 932.
#include <optional>
#include <string>
#include <vector>

#include "address/dialogs/ListViewSetting.h"
#include "services/settings/ListLayoutStore.h"

class CUserSettings;

class CListViewRegistrations {
public:
    explicit CListViewRegistrations(CUserSettings& settings) : m_store(settings) {}

    // In the order the settings enumerate them (the list toolbar numbers
    // them from 0 in this order).
    std::vector<std::wstring> Names() const;
    // Nothing for a missing or damaged record.
    std::optional<ListViewSetting> Load(const std::wstring& name) const;
    bool Store(const std::wstring& name, const ListViewSettingBytes& record);
    bool Delete(const std::wstring& name);

private:
    CListLayoutStore m_store;
};

// The name as it comes back from the settings (the user's text through code
// page 932).
std::wstring StoredSettingName(const std::wstring& name);

// Loads registration `index` (0-based, in the settings' order) and writes it
// to the book's columns; false when it is missing, damaged or the book's
// columns cannot be read.
bool ApplyListViewSettingByIndex(CUserSettings& settings, int index);
