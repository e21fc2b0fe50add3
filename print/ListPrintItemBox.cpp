/*
 * Keeps the two item list boxes and their move buttons in step with the printed and not-printed
 * arrays. The arrays are the master: a move reads the selections from the boxes, changes the
 * arrays, then fills both boxes anew and sets the buttons. Box lines and array elements share
 * their indexes, which the selections rely on.
 */
#include "print/ListPrintItemBox.h"

#include <algorithm>

#include "services/panes/PaneHost.h"
#include "uilib/dialog/QxMessageBox.h"
#include "uilib/text/WideString.h"

namespace {

ListPrintSelection SelectionOf(HWND dialog, const ListPrintMoveIds& ids)
{
    // A box without a selection gives LB_ERR, which is -1.
    return {static_cast<int>(::SendDlgItemMessageW(dialog, ids.printedBox, LB_GETCURSEL, 0, 0)),
            static_cast<int>(::SendDlgItemMessageW(dialog, ids.notPrintedBox, LB_GETCURSEL, 0, 0))};
}

}  // namespace

CUserSettings* ListPrintUserSettings()
{
    const IPaneHost* host = GetPaneHost();
    return host ? host->GetUserSettings() : nullptr;
}

std::string ListPrintStoredName(const std::u16string& name) { return WideToCp932(WideOf(name)); }

// The selection is clamped to the lines present, the empty last one included: with 3 items, 5
// becomes 3 and -1 becomes 0. Redrawing is off during the fill, so the box has to be invalidated
// afterwards.
void FillListPrintItemBox(HWND box, const CListPrintItemArray& items, int selection)
{
    ::SendMessageW(box, WM_SETREDRAW, FALSE, 0);
    ::SendMessageW(box, LB_RESETCONTENT, 0, 0);
    for (const CListPrintItem& item : items)
        ::SendMessageW(box, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(WideOf(item.name).c_str()));
    ::SendMessageW(box, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(L""));
    ::SendMessageW(box, LB_SETCURSEL, static_cast<WPARAM>(std::clamp(selection, 0, static_cast<int>(items.size()))), 0);
    ::SendMessageW(box, WM_SETREDRAW, TRUE, 0);
    ::InvalidateRect(box, nullptr, TRUE);
}

// An id that matches none of the first four counts as kIn, so pass only ids of move buttons.
ListPrintMove ListPrintMoveOf(const ListPrintMoveIds& ids, int button)
{
    return button == ids.top    ? ListPrintMove::kTop
           : button == ids.up   ? ListPrintMove::kUp
           : button == ids.down ? ListPrintMove::kDown
           : button == ids.out  ? ListPrintMove::kOut
                                : ListPrintMove::kIn;
}

void EnableListPrintMoves(HWND dialog, const ListPrintMoveIds& ids, const CListPrintItemArray& printed,
                          const CListPrintItemArray& notPrinted)
{
    const ListPrintMoveStates states = ListPrintMoveStatesOf(static_cast<int>(printed.size()),
                                                             static_cast<int>(notPrinted.size()), SelectionOf(dialog, ids));
    ::EnableWindow(::GetDlgItem(dialog, ids.top), states.top);
    ::EnableWindow(::GetDlgItem(dialog, ids.up), states.up);
    ::EnableWindow(::GetDlgItem(dialog, ids.down), states.down);
    ::EnableWindow(::GetDlgItem(dialog, ids.out), states.out);
    ::EnableWindow(::GetDlgItem(dialog, ids.in), states.in);
}

bool MoveListPrintItemInBoxes(HWND dialog, const ListPrintMoveIds& ids, ListPrintMove move, CListPrintItemArray& printed,
                              CListPrintItemArray& notPrinted)
{
    ListPrintSelection selection = SelectionOf(dialog, ids);
    bool moved = false;
    // A nonzero code is shown to the user, but the result depends on moved alone.
    if (const std::uint32_t code = MoveListPrintItem(move, printed, notPrinted, selection, moved))
        ShowErrorCode(code);
    if (moved) {
        FillListPrintItemBox(::GetDlgItem(dialog, ids.printedBox), printed, selection.printed);
        FillListPrintItemBox(::GetDlgItem(dialog, ids.notPrintedBox), notPrinted, selection.notPrinted);
    }
    // The buttons are set after a refused move as well.
    EnableListPrintMoves(dialog, ids, printed, notPrinted);
    return moved;
}
