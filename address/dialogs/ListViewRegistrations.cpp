#include "address/dialogs/ListViewRegistrations.h"

#include "address/dialogs/ListColumnsDlg.h"
#include "framework/String.h"
#include "uilib/text/WideString.h"

std::vector<std::wstring> CListViewRegistrations::Names() const
{
    std::vector<std::wstring> names;
    const int count = m_store.GetViewLayoutCount();
    for (int i = 0; i < count; ++i) {
        CString name;
        if (m_store.GetViewLayoutName(name, i))
            names.push_back(Cp932ToWide(name.GetString()));
    }
    return names;
}

std::optional<ListViewSetting> CListViewRegistrations::Load(const std::wstring& name) const
{
    ListViewSettingBytes record{};
    if (!m_store.GetViewLayout(WideToCp932(name).c_str(), record.data(), static_cast<std::uint32_t>(record.size())))
        return std::nullopt;
    return UnpackListViewSetting(record.data(), record.size());
}

bool CListViewRegistrations::Store(const std::wstring& name, const ListViewSettingBytes& record)
{
    return m_store.SetViewLayout(WideToCp932(name).c_str(), record.data(), static_cast<std::uint32_t>(record.size()));
}

bool CListViewRegistrations::Delete(const std::wstring& name)
{
    return !name.empty() && m_store.DeleteViewLayout(WideToCp932(name).c_str());
}

std::wstring StoredSettingName(const std::wstring& name) { return Cp932ToWide(WideToCp932(name)); }

bool ApplyListViewSettingByIndex(CUserSettings& settings, int index)
{
    CListViewRegistrations registrations(settings);
    const std::vector<std::wstring> names = registrations.Names();
    if (index < 0 || index >= static_cast<int>(names.size()))
        return false;
    const std::optional<ListViewSetting> setting = registrations.Load(names[static_cast<std::size_t>(index)]);
    const std::optional<std::vector<ListColumn>> current = ReadListColumns();
    if (!setting || !current)
        return false;
    std::vector<int> removed;
    const CListColumnLayout layout = LayoutFromSetting(*setting, *current, removed);
    return ApplyListColumns(layout, removed);
}
