/*
 * Fills a check list with the book's groups and ticks those the record belongs to, then writes
 * each tick the user changes straight to the record. List notifications arrive in WindowProc,
 * which picks out real changes of a check box and hands them to OnCheckChanged. Filling the list
 * raises the same notifications, so m_filling holds them back until LoadRecord is done.
 */
#include "address/card/CardTmplBunrui.h"

#include <commctrl.h>

#include <algorithm>
#include <string>
#include <vector>

#include "address/card/CardEntryHost.h"
#include "address/card/CardListView.h"
#include "services/records/AddressUndo.h"
#include "services/records/RecordItems.h"
#include "addressbook/Adl.h"
#include "commands/CommandIds.h"
#include "uilib/controls/QxControlClass.h"

namespace {

struct Group {
    int value;
    std::u16string name;
};

// The result sets of the engine count from 1. Column 1 of a row gives the group's value and column
// 3 its name; a row without a value uses its own number, one without a name an empty text.
std::vector<Group> ReadGroups()
{
    std::vector<Group> groups;
    CSprData all;
    const int n = ADL_GetGroupInfoAll(all);
    for (int i = 1; i <= n; ++i) {
        const CSprData* row = all.Find(i);
        if (!row)
            continue;
        const CSprData* value = row->Deref().Find(1);
        const CSprData* name = row->Deref().Find(3);
        groups.push_back({value ? value->Deref().ToInt32() : i, name ? name->Deref().ToText().Str() : u""});
    }
    return groups;
}

// The values returned are compared with Group::value, not with places in the list. A negative
// count from a failed read skips the loop and gives an empty result.
std::vector<int> RecordGroups(int rid)
{
    std::vector<int> values;
    CSprData list;
    // A failing read counts as belonging nowhere.
    const int n = IsNullRecord(rid) ? 0 : ADL_GetGroupRecordAll(rid, list);
    for (int i = 1; i <= n; ++i)
        if (const CSprData* value = list.Find(i))
            values.push_back(value->Deref().ToInt32());
    return values;
}

}  // namespace

bool CCardTmplBunrui::CreatePage(int templateId, CCardEntryHost* container)
{
    // The group list is the system's list view.
    InitCommonControlClasses(ICC_LISTVIEW_CLASSES);
    return CCardChild::CreatePage(templateId, container);
}

BOOL CCardTmplBunrui::OnInitDialog()
{
    CCardChild::OnInitDialog();
    cardlist::SetUpCheckList(::GetDlgItem(m_hWnd, kList));
    return FALSE;
}

BOOL CCardTmplBunrui::OnCommand(WPARAM wParam, LPARAM lParam)
{
    if (LOWORD(wParam) == kGroupsButton) {
        if (HIWORD(wParam) == BN_CLICKED)
            SendMainFrameCommand(ID_項目編集_グループ);
        return TRUE;
    }
    return CCardChild::OnCommand(wParam, lParam);
}

bool CCardTmplBunrui::LoadRecord(int rid)
{
    HWND list = ::GetDlgItem(m_hWnd, kList);
    // Set before the first row goes in and cleared after the last check is set; otherwise loading
    // a record would write its groups back.
    m_filling = true;
    ::SendMessageW(list, WM_SETREDRAW, FALSE, 0);
    ListView_DeleteAllItems(list);
    const std::vector<Group> groups = ReadGroups();
    const std::vector<int> member = RecordGroups(rid);
    for (size_t i = 0; i < groups.size(); ++i) {
        cardlist::InsertListRow(list, static_cast<int>(i), groups[i].name);
        const bool in = std::find(member.begin(), member.end(), groups[i].value) != member.end();
        ListView_SetCheckState(list, static_cast<int>(i), in ? TRUE : FALSE);
    }
    if (!groups.empty())
        cardlist::SelectListRow(list, 0);
    // A book without groups shows an empty list that takes no input.
    ::EnableWindow(list, !groups.empty());
    ::EnableWindow(::GetDlgItem(m_hWnd, kLabel), !groups.empty());
    ::SendMessageW(list, WM_SETREDRAW, TRUE, 0);
    ::InvalidateRect(list, nullptr, TRUE);
    m_filling = false;
    return true;
}

void CCardTmplBunrui::OnCheckChanged(int position, bool checked)
{
    CCardEntryHost* card = Container();
    if (m_filling || !card || !card->IsReady())
        return;
    // Groups are added and removed by their 1-based place in the list.
    card->WriteOutsideItems([&](std::int32_t rid) {
        CAddrUndoScope undo;
        // The callback answers with a record number: a positive result is passed on, 0 stands for
        // the record unchanged, and a negative one becomes -1 for failure.
        const int written = checked ? ADL_AddGroupRecordOne(rid, position) : ADL_DelGroupRecordOne(rid, position);
        return written > 0 ? written : (written == 0 ? rid : -1);
    });
}

LRESULT CCardTmplBunrui::WindowProc(UINT msg, WPARAM wParam, LPARAM lParam)
{
    if (msg == WM_NOTIFY && wParam == kList) {
        const auto* change = reinterpret_cast<const NMLISTVIEW*>(lParam);
        // The list reports selection and focus changes with the same code, so the old and new
        // state are compared in the state image bits alone. Those bits start at bit 12: a box
        // going from empty to checked changes 0x1000 to 0x2000, and the shift below gives 2.
        if (change->hdr.code == LVN_ITEMCHANGED && (change->uChanged & LVIF_STATE) &&
            ((change->uNewState ^ change->uOldState) & LVIS_STATEIMAGEMASK) && change->iItem >= 0) {
            // State image 2 is the checked box, 1 the empty one.
            const UINT image = (change->uNewState & LVIS_STATEIMAGEMASK) >> 12;
            // Image 0 means that the row has no check box yet, as while it is being inserted. The
            // row counts from 0 and the group's place from 1, so row 0 is passed as 1.
            if (image == 1 || image == 2)
                OnCheckChanged(change->iItem + 1, image == 2);
        }
        return 0;
    }
    // This event makes the page read both the groups and the record's membership again, as either
    // may differ from what is listed.
    if (msg == kMsgEngineEvent && wParam == 6 && Container()) {
        LoadRecord(Container()->RecordId());
        return 0;
    }
    return CCardChild::WindowProc(msg, wParam, lParam);
}
