#include "app/commands/ImportMapping.h"

#include <algorithm>
#include <filesystem>
#include <map>

#include "address/EngineValues.h"
#include "address/io/FieldMappingStore.h"

namespace {

constexpr DWORD kNoItemNames = 0x0F80F0E2;
constexpr int kMaxParts = 6;
constexpr int kAnswerStop = 4;
constexpr int kKindText = 1, kKindChoice = 2;

std::wstring ImportText(const CSprString& text) { return std::wstring(text.View().begin(), text.View().end()); }

// Send/receive columns are written and read through their own records.
bool IsSendReceiveKind(const CSprData* kind) {
    const int value = kind && !kind->IsNil() ? kind->ToInt32() : 0;
    return value >= 6 && value <= 8;
}

// writableOnly: the items an import may fill; else those an export writes.
std::vector<std::pair<int, std::wstring>> ItemsWithNames(bool writableOnly) {
    std::vector<std::pair<int, std::wstring>> items;
    CSprData names, readOnly, kinds;
    if (ADL_GetMandataRow(2, 20, names) != 0)
        return items;
    ADL_GetMandataRow(2, 8, readOnly);
    ADL_GetMandataRow(2, 2, kinds);
    for (int id = 1; id <= 4096; ++id) {
        const CSprData* name = names.Find(id);
        if (!name || name->IsNil())
            continue;
        if (const CSprData* locked = readOnly.Find(id);
            writableOnly && locked && !locked->IsNil() && locked->ToInt32() != 0)
            continue;
        if (!writableOnly && IsSendReceiveKind(kinds.Find(id)))
            continue;
        const std::wstring text = ImportText(name->ToText());
        if (!text.empty())
            items.emplace_back(id, text);
    }
    return items;
}

// The columns whose first-row heading the dictionaries know go to their
// items; a first row that placed any column is taken for headings.
void MatchFirstRow(ImportMapping& mapping) {
    CFieldMappingStore store;
    std::vector<MappedColumn> found;
    if (!AutoAssignToTargets(store, mapping.items, found))
        return;
    mapping.columns.assign(found.size(), ImportColumnChoice{});
    for (size_t k = 0; k < found.size(); ++k) {
        if (found[k].target == 0)
            continue;
        mapping.columns[k] = {found[k].target, found[k].slot};
        mapping.skipFirstRow = true;
    }
}

// Texts of several columns make one text, or one entry of a choice list;
// a mark, a date or a number comes from one column.
bool IsJoinableItem(int item) {
    CSprData kind;
    if (ADL_GetMandataOne(2, item, 2, kind) != 0)
        return true;
    const int value = IntOf(kind, 0);
    return value == kKindText || value == kKindChoice;
}

}  // namespace

bool AskImportRowLimit(IAddressBookUi& ui, bool append, int records, int& rowLimit) {
    // What does not fit is left out only when the user agrees.
    const int present = append ? std::max(0, ADL_GetRecordCount(-2, -2, 0)) : 0;
    rowLimit = -1;
    if (records + present <= kMaxBookRecords)
        return true;
    if (ui.Ask(kAskReadToTheLimit) == kAnswerStop)
        return false;
    rowLimit = kMaxBookRecords - present;
    return true;
}

std::vector<std::pair<int, std::wstring>> WritableItems() { return ItemsWithNames(true); }

std::vector<std::pair<int, std::wstring>> ExportableItems() { return ItemsWithNames(false); }

bool BuildImportOrder(const ImportMapping& mapping, ImportOrder& order) {
    order = {};
    order.skipFirstRow = mapping.skipFirstRow;
    // The columns of each item by part; a part taken twice keeps the first.
    std::map<int, std::map<int, std::pair<int, bool>>> parts;
    for (size_t i = 0; i < mapping.columns.size(); ++i) {
        const ImportColumnChoice& choice = mapping.columns[i];
        const int column = static_cast<int>(i) + 1;
        order.items.At(column).SetLong(0);
        if (choice.target < 1 || choice.target > static_cast<int>(mapping.items.size()) || choice.part < 1 ||
            choice.part > kMaxParts)
            continue;
        parts[choice.target].emplace(choice.part, std::make_pair(column, choice.spaceAfter));
    }
    int joined = 0;
    for (const auto& [target, columns] : parts) {
        // The item's first column names it; the others only join in.
        const int item = mapping.items[static_cast<size_t>(target - 1)];
        order.items.At(columns.begin()->second.first).SetLong(item);
        if (columns.size() < 2)
            continue;
        CSprData& row = order.joins.At(++joined);
        int part = 0;
        for (auto it = columns.begin(); it != columns.end(); ++it) {
            row.At(1).At(++part).SetLong(it->second.first);
            if (std::next(it) != columns.end())
                row.At(2).At(part).SetLong(it->second.second ? 1 : 0);
        }
    }
    return !parts.empty();
}

int MapImportColumns(IAddressBookUi& ui, const std::wstring& path, bool append, ImportOrder& order) {
    ImportMapping mapping;
    mapping.fileName = std::filesystem::path(path).filename().wstring();
    for (auto& [id, name] : WritableItems()) {
        mapping.items.push_back(id);
        mapping.itemNames.push_back(std::move(name));
        mapping.joinable.push_back(IsJoinableItem(id));
    }
    mapping.records = ADL_GetOrderNum();
    if (mapping.records < 1 || mapping.items.empty()) {
        ADL_CancelOrder();
        return mapping.records < 1 ? -10 : -2;
    }
    int rowLimit = -1;
    if (!AskImportRowLimit(ui, append, mapping.records, rowLimit)) {
        ADL_CancelOrder();
        return 2;
    }
    if (rowLimit >= 0)
        mapping.records = std::min(mapping.records, rowLimit);
    MatchFirstRow(mapping);
    const int chosen = ui.ChooseImportMapping(mapping);
    if (chosen != 1) {
        ADL_CancelOrder();
        return chosen == 2 ? 2 : -1;
    }
    if (mapping.records - (mapping.skipFirstRow ? 1 : 0) < 1) {
        ADL_CancelOrder();
        return -10;
    }
    if (!BuildImportOrder(mapping, order)) {
        ADL_CancelOrder();
        ui.Show(kNoItemNames);
        return 2;
    }
    order.rowLimit = rowLimit;
    return 1;
}
