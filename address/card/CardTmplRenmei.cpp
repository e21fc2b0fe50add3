#include "address/card/CardTmplRenmei.h"

#include "address/card/CardEntryHost.h"
#include "address/card/core/PersonItems.h"
#include "address/card/core/RecordItems.h"

bool CCardTmplRenmei::LoadRecord(int rid)
{
    FillHeadPersonChoice(rid);
    return CCardTmplBtnTel::LoadRecord(rid);
}

void CCardTmplRenmei::FillHeadPersonChoice(int rid)
{
    HWND list = ::GetDlgItem(m_hWnd, kItemHeadPerson);
    if (!list)
        return;
    ::SendMessageW(list, CB_RESETCONTENT, 0, 0);
    for (const std::u16string& entry : HeadPersonEntries(rid)) {
        const std::wstring wide(entry.begin(), entry.end());
        ::SendMessageW(list, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(wide.c_str()));
    }
    ::SendMessageW(list, CB_SETCURSEL, static_cast<WPARAM>(HeadPersonSelection(rid) - 1), 0);
}

BOOL CCardTmplRenmei::OnCommand(WPARAM wParam, LPARAM lParam)
{
    if (LOWORD(wParam) == kItemHeadPerson) {
        // The entry's label is stored, not the name it shows.
        if (HIWORD(wParam) == CBN_SELCHANGE && Container() && Container()->IsReady()) {
            const int person = static_cast<int>(::SendMessageW(reinterpret_cast<HWND>(lParam), CB_GETCURSEL, 0, 0));
            if (person >= 0)
                Container()->WriteItem(kItemHeadPerson, HeadPersonLabel(person));
        }
        return TRUE;
    }
    return CCardTmplBtnTel::OnCommand(wParam, lParam);
}

LRESULT CCardTmplRenmei::WindowProc(UINT msg, WPARAM wParam, LPARAM lParam)
{
    // A name changed: the choice shows the new names.
    if (msg == kMsgItemChanged && lParam == 7 && Container())
        LoadRecord(Container()->RecordId());
    return CCardTmplBtnTel::WindowProc(msg, wParam, lParam);
}
