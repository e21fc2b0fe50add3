#pragma once
// CSenderStore: the senders kept in the user's settings, by name. A sender's
// name is its key in the settings (code page 932); a name that code page 932
// cannot hold cannot be stored and is refused rather than changed.
#include <string>
#include <string_view>
#include <vector>

#include "services/senders/core/SenderCsv.h"
#include "runtime/core/SprData.h"

class CUserSettings;

class CSenderStore {
public:
    explicit CSenderStore(CUserSettings& settings) : m_settings(settings) {}

    // In the order the settings list them.
    std::vector<std::u16string> Names() const;
    bool Load(std::u16string_view name, CSprData& record) const;
    bool Save(std::u16string_view name, const CSprData& record);
    bool Remove(std::u16string_view name);

    std::u16string CurrentName() const;
    // Stores the name as the current one and loads the process's current sender from it.
    bool MakeCurrent(std::u16string_view name);

    // Every stored sender replaced by these: the new ones are all stored
    // before an old one is removed, so that a failure part-way loses nothing
    // that was there. The names that could not be stored (none on success).
    std::vector<std::u16string> ReplaceAll(const std::vector<SenderEntry>& senders);

private:
    CUserSettings& m_settings;
};

// The name as the settings key; false when code page 932 has no form for it.
bool SenderKeyName(std::u16string_view name, std::string& key);
