#pragma once
// The named item lists of the tabbed list print: the stored names with the
// three lists the program makes itself, which entry a new panel shows, and
// the lists of the address list window's own columns.
#include <string>
#include <vector>

#include "print/core/ListPrintSettings.h"

inline constexpr char16_t kShownColumnsList[] = u"(表示項目)";
inline constexpr char16_t kInitialList[] = u"(初期設定)";
inline constexpr char16_t kPreviousList[] = u"(前回の設定)";
// The name list holds at most this many entries.
constexpr int kMaxListPrintNames = 30;

enum class ListPrintListKind { kShownColumns, kInitial, kPrevious, kOrdinary };
ListPrintListKind ListPrintListKindOf(const std::u16string& name);
bool IsSpecialListPrintName(const std::u16string& name);

// The entries of the name list: "(前回の設定)" when it is stored, then
// "(表示項目)", then the stored names.
std::vector<std::u16string> ListPrintNameEntries(bool previousStored, const std::vector<std::u16string>& stored);
// The entry a new panel shows: the one last used unless that is
// "(初期設定)", else the first.
int PreselectedListPrintName(const std::vector<std::u16string>& entries, const std::u16string& lastUsed);
// The entry of name whatever the case of its letters, or -1.
int FindListPrintName(const std::vector<std::u16string>& entries, const std::u16string& name);

struct ListPrintNameButtons {
    bool store = false;     // 記憶(&O)
    bool remove = false;    // 削除(&X)
    bool registerNew = false;  // 登録(&M)...
};
ListPrintNameButtons ListPrintNameButtonsOf(const std::vector<std::u16string>& entries, int selected);

// "(表示項目)": the number column, then each column the list window shows
// as printed and each hidden one as not printed, at the window's widths.
void FillShownColumnItems(const std::vector<std::int16_t>& columns, const ListPrintColumnLookup& lookup,
                          CListPrintItemArray& printed, CListPrintItemArray& notPrinted);
