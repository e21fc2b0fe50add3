#include "app/commands/MailAddressees.h"

#include "services/commands/MailProgram.h"

#include "addressbook/Adl.h"
#include "services/records/RecordItems.h"

namespace {

// The address tabs and their two mail items.
struct MailTab {
    int tab;
    int mail1;
    int mail2;
};
constexpr MailTab kMailTabs[] = {{11, 42, 43}, {12, 58, 59}, {13, 131, 132}, {14, 146, 147}, {15, 161, 162}};
constexpr int kNameItem = 14;

std::wstring ItemText(int rid, int item) {
    const std::u16string text = GetRecordItemText(rid, item);
    return std::wstring(text.begin(), text.end());
}

bool Unsafe(const std::wstring& text) { return text.find_first_of(L"\"\r\n") != std::wstring::npos; }

}  // namespace

std::vector<MailAddressee> CollectMailAddressees() {
    std::vector<MailAddressee> rows;
    std::vector<MailTab> tabs;
    std::vector<std::wstring> tabNames;
    for (const MailTab& tab : kMailTabs) {
        if (tab.tab > 12 && ADL_ChkExistAddrTab(tab.tab) == 0)
            continue;
        CSprString name;
        if (ADL_GetAddrTab2Name(tab.tab, name) != 0)
            continue;
        const std::u16string text = name.Str();
        tabs.push_back(tab);
        tabNames.emplace_back(text.begin(), text.end());
    }
    for (int rid = ADL_GetRidTop(-2, -2, -2); rid > 0 && ADL_ChkNullRecord(rid) != 0;
         rid = ADL_GetRidNext(rid, -3, -3, -1)) {
        const bool selected = ADL_ChkSelRecord(rid) > 0;
        std::wstring name;
        bool named = false;
        for (std::size_t t = 0; t < tabs.size(); ++t) {
            const std::wstring mail[2] = {ItemText(rid, tabs[t].mail1), ItemText(rid, tabs[t].mail2)};
            for (int n = 0; n < 2; ++n) {
                if (mail[n].empty())
                    continue;
                if (!named) {
                    name = ItemText(rid, kNameItem);
                    named = true;
                }
                rows.push_back({name, tabNames[t] + L"(ﾒｰﾙ" + std::to_wstring(n + 1) + L")", mail[n], selected});
            }
        }
    }
    return rows;
}

bool BuildAddresseeText(const std::vector<const MailAddressee*>& rows, std::wstring& text,
                        AddresseeRefusal* refused) {
    std::wstring built;
    for (const MailAddressee* row : rows) {
        char32_t outside = FirstCharOutsideMailTemplate(row->name);
        if (outside == 0)
            outside = FirstCharOutsideMailTemplate(row->address);
        if (Unsafe(row->name) || Unsafe(row->address) || outside != 0) {
            if (refused)
                *refused = {row, outside};
            return false;
        }
        if (!built.empty())
            built += L",";
        built += row->name + L"<" + row->address + L">";
    }
    text = std::move(built);
    return true;
}
