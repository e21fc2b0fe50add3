#include "address/card/CardTmplUser.h"

#include "address/card/CardEntryHost.h"
#include "address/card/core/RecordItems.h"
#include "address/card/core/RecordOperations.h"
#include "addressbook/Adl.h"
#include "commands/CommandIds.h"

namespace {
constexpr int kFirstMemo = 112;
constexpr int kUserCheck1 = 117;
constexpr int kUserCheck2 = 118;
int CheckControl(int item) { return item == kUserCheck1 ? CCardTmplUser::kCheck1 : CCardTmplUser::kCheck2; }
}  // namespace

BOOL CCardTmplUser::OnInitDialog()
{
    CCardChild::OnInitDialog();
    ReadCaptions();
    return FALSE;
}

void CCardTmplUser::ReadCaptions()
{
    // Memos 1-5, then the two checks; the first name not given ends it.
    for (int item = kFirstMemo; item <= kUserCheck2; ++item) {
        CSprString name;
        if (ADL_GetUserItemName(2, item, name) != 0 || name.Str().empty())
            break;
        const std::u16string text = name.Str();
        const int control = item < kUserCheck1 ? kFirstCaption + (item - kFirstMemo) : CheckControl(item);
        ::SetDlgItemTextW(m_hWnd, control, std::wstring(text.begin(), text.end()).c_str());
    }
}

void CCardTmplUser::ShowCheck(int rid, int item)
{
    const bool on = !GetRecordItemText(rid, item).empty();
    ::CheckDlgButton(m_hWnd, CheckControl(item), on ? BST_CHECKED : BST_UNCHECKED);
}

bool CCardTmplUser::LoadRecord(int rid)
{
    ShowCheck(rid, kUserCheck1);
    ShowCheck(rid, kUserCheck2);
    return CCardChild::LoadRecord(rid);
}

BOOL CCardTmplUser::OnCommand(WPARAM wParam, LPARAM lParam)
{
    const int id = LOWORD(wParam);
    if ((id == kCheck1 || id == kCheck2) && HIWORD(wParam) == BN_CLICKED) {
        // Checked stores the item's first mark value, unchecked the empty text.
        const int item = id == kCheck1 ? kUserCheck1 : kUserCheck2;
        std::u16string value;
        if (::IsDlgButtonChecked(m_hWnd, id) == BST_CHECKED && !MarkValueText(item, 1, value))
            return TRUE;
        if (Container() && Container()->IsReady())
            Container()->WriteItem(item, value);
        return TRUE;
    }
    // The names are the book's: the main window renames them, and the
    // change event it sends brings the new captions here.
    if (id == kItemNamesButton) {
        if (HIWORD(wParam) == BN_CLICKED)
            SendMainFrameCommand(ID_項目名の変更);
        return TRUE;
    }
    return CCardChild::OnCommand(wParam, lParam);
}

LRESULT CCardTmplUser::WindowProc(UINT msg, WPARAM wParam, LPARAM lParam)
{
    if (msg == kMsgEngineEvent && wParam == 11)
        ReadCaptions();
    // A check written elsewhere (items without a control of their own).
    if (msg == kMsgItemChanged && lParam == 6 && (wParam == kUserCheck1 || wParam == kUserCheck2) && Container())
        ShowCheck(Container()->RecordId(), static_cast<int>(wParam));
    return CCardChild::WindowProc(msg, wParam, lParam);
}
