#include "app/commands/AssistCommands.h"

#include <string>
#include <utility>
#include <vector>

#include "address/AddressUndoGroup.h"
#include "address/assist/AddressAssist.h"
#include "address/assist/PostalEntrySource.h"
#include "services/panes/CardPostalFill.h"
#include "services/records/RecordItems.h"
#include "address/card/core/RecordOperations.h"
#include "addressbook/Adl.h"
#include "app/commands/BookCommandUi.h"
#include "app/commands/FocusedAddressTab.h"
#include "commands/CommandIds.h"

namespace {

// Writes the items in order, each into the record the previous write went to,
// and announces each one written.
void WriteAssistItems(int record, const std::vector<std::pair<int, std::u16string>>& items) {
    CAddressUndoGroup undo;
    std::int32_t rid = record;
    for (const auto& [item, text] : items) {
        if (item <= 0)
            continue;
        const std::int32_t written = WriteRecordItem(rid, item, text, 2);
        if (written > 0) {
            rid = written;
            NotifyRecordItemChanged(rid, item);
        }
    }
}

}  // namespace

bool CAssistCommands::Run(UINT id) {
    switch (id) {
    case ID_郵便番号検索_一覧画面: SearchPostalCode(); return true;
    case ID_電話番号検索_一覧画面: LookupPhone(); return true;
    default: return false;
    }
}

void CAssistCommands::SearchPostalCode() {
    m_ui.FinishPendingEdits();
    int record = 0, tab = 0;
    if (!GetFocusedAddressTab(record, tab) || record <= 0)
        return;
    const bool companyTab = ADL_GetAddrExistKaisya(tab) > 0;
    const int postalItem = ADL_GetAddrTab2Item(tab, kRolePostalCode);
    const int line1Item = ADL_GetAddrTab2Item(tab, kRoleAddress1);
    const int line2Item = ADL_GetAddrTab2Item(tab, kRoleAddress2);
    const int companyItem = companyTab ? ADL_GetAddrTab2Item(tab, kRoleCompany) : 0;
    CardPostalFill fill;
    fill.postalCode = GetRecordItemText(record, postalItem);
    fill.line1 = GetRecordItemText(record, line1Item);
    fill.line2 = GetRecordItemText(record, line2Item);
    fill.company = companyItem > 0 ? GetRecordItemText(record, companyItem) : std::u16string();
    fill.companyTab = companyTab;
    if (!SearchPostalFields(fill))
        return;
    std::vector<std::pair<int, std::u16string>> items{{postalItem, fill.postalCode}, {line1Item, fill.line1}};
    if (companyTab && !fill.line2.empty())
        items.emplace_back(line2Item, fill.line2);
    WriteAssistItems(record, items);
}

void CAssistCommands::LookupPhone() {
    m_ui.FinishPendingEdits();
    int record = 0, tab = 0;
    if (!GetFocusedAddressTab(record, tab) || record <= 0)
        return;
    AddressAssistItems items;
    if (RunAddressAssistDialog(::GetActiveWindow(), record, tab, items))
        WriteAssistItems(record, items);
}
