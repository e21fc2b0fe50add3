/*
 * Turns UTF-16 sender names into code page 932 keys and reads, writes and deletes the records the
 * settings hold under them. Load, Save, Remove and MakeCurrent all pass the name through
 * SenderKeyName first, so a refused name never reaches the settings. MakeCurrent also fills the
 * process-wide current sender, and ReplaceAll is built from Save, Names and Remove.
 */
#include "address/assist/SenderStore.h"

#include <algorithm>

#include "services/settings/CurrentSenderLayout.h"
#include "services/settings/UserSettings.h"
#include "misc/core/Cp932.h"
#include "misc/core/Text.h"
#include "runtime/core/SprArray.h"

bool SenderKeyName(std::u16string_view name, std::string& key) {
    // The backslash is looked for in the characters: ソ and 表 end in its byte.
    bool mapped = true;
    key = qn::misc::Utf16ToCp932(name, &mapped);
    return mapped && !key.empty() && name.find(u'\\') == std::u16string_view::npos;
}

std::vector<std::u16string> CSenderStore::Names() const {
    std::vector<std::u16string> names;
    CString name;
    for (int i = 0; m_settings.GetSenderViewLayoutName(i, name); ++i)
        names.push_back(qn::misc::Cp932ToUtf16(name.GetString()));
    return names;
}

bool CSenderStore::Load(std::u16string_view name, CSprData& record) const {
    std::string key;
    CSprData read;
    if (!SenderKeyName(name, key) || !m_settings.GetSenderViewLayout(key.c_str(), read) || !HoldsSenderLayout(read))
        return false;
    // The caller's record is written only after the key, the read and the layout check have
    // passed, so on false it still holds what it held before.
    qn::spr::CopyInto(&record, &read);
    return true;
}

bool CSenderStore::Save(std::u16string_view name, const CSprData& record) {
    std::string key;
    return SenderKeyName(name, key) && m_settings.SetSenderViewLayout(key.c_str(), record);
}

bool CSenderStore::Remove(std::u16string_view name) {
    std::string key;
    return SenderKeyName(name, key) && m_settings.DeleteSenderViewLayout(key.c_str());
}

std::u16string CSenderStore::CurrentName() const {
    CString name;
    return m_settings.GetCurrentSenderViewName(name) ? qn::misc::Cp932ToUtf16(name.GetString()) : std::u16string();
}

bool CSenderStore::MakeCurrent(std::u16string_view name) {
    std::string key;
    CSprData record;
    // Loading comes before storing the name: a name without a usable layout leaves both the stored
    // current name and the process's sender as they were.
    if (!SenderKeyName(name, key) || !Load(name, record) || !m_settings.SetCurrentSenderViewName(key.c_str()))
        return false;
    qn::spr::CopyInto(&CurrentSenderLayout(), &record);
    return true;
}

std::vector<std::u16string> CSenderStore::ReplaceAll(const std::vector<SenderEntry>& senders) {
    std::vector<std::u16string> failed;
    // The loop goes on after a failure so that the caller gets every refused name, not just the
    // first.
    for (const SenderEntry& sender : senders)
        if (!Save(sender.name, sender.record))
            failed.push_back(sender.name);
    if (!failed.empty())
        return failed;
    // Case is ignored: an old "Abc" counts as kept when "ABC" was among the new ones.
    const auto kept = [&](const std::u16string& old) {
        return std::any_of(senders.begin(), senders.end(), [&](const SenderEntry& e) {
            return qn::misc::CompareText(e.name, old, qn::misc::kCompareIgnoreCase) == 0;
        });
    };
    // Names() returns a finished copy, so removing entries here cannot shift the index it walks
    // by.
    for (const std::u16string& old : Names())
        if (!kept(old))
            Remove(old);
    return failed;
}
