#include "address/dialogs/ListSendRecvColumnsDlg.h"

#include <commctrl.h>

#include <algorithm>

#include "address/EngineValues.h"
#include "address/card/core/MimaiMarks.h"
#include "addressbook/Adl.h"
#include "runtime/core/SprArray.h"
#include "uilib/dialog/QxMessageBox.h"

namespace {

constexpr int kKindItem = 6;  // the item kind of the send/receive kinds
constexpr int kRowName = 20;
constexpr int kAttrKind = 2;

}  // namespace

std::vector<std::wstring> ReadSendRecvKindNames()
{
    CSprData names, kindNames, kind;
    kind.SetLong(kKindItem);
    std::vector<std::wstring> out;
    if (ADL_GetMandataRow(1, kRowName, names) != 0 || ADL_ChgArrayOnlyManid(1, 5, kAttrKind, kind, names, kindNames) != 0)
        return out;
    for (const std::u16string& name : TextsOf(kindNames))
        out.emplace_back(name.begin(), name.end());
    return out;
}

void WriteSendRecvColumns(const SendRecvColumns& columns, bool withoutUndo)
{
    HCURSOR old = ::SetCursor(::LoadCursorA(nullptr, IDC_WAIT));
    ADL_SetDispMode(0);
    for (int n = 1; n <= 3; ++n) {
        const SendRecvColumn& want = columns[static_cast<size_t>(n - 1)];
        CSprData item;
        if (ADL_GetMimaiDispInfoOne(n, item) == 0 && IntOf(item, 1) == want.kind && IntOf(item, 2) == want.year)
            continue;
        CSprData row;
        auto& list = row.MakeAssoc();
        list.Insert(qn::spr::Key::Int(1)).SetLong(want.kind);
        list.Insert(qn::spr::Key::Int(2)).SetLong(want.year);
        ADL_SetMimaiDispInfoOne(n, row);
    }
    ADL_SetDispMode(1);
    if (withoutUndo)
        ADL_CancelUndoData();
    ::SetCursor(old);
}

int CListSendRecvColumnsDlg::LastYear() { return LastMimaiYear(ThisCalendarYear()); }

BOOL CListSendRecvColumnsDlg::OnInitDialog()
{
    CQxDialog::OnInitDialog();
    const std::vector<std::wstring> kinds = ReadSendRecvKindNames();
    CSprData all;
    const bool known = ADL_GetMimaiDispInfoAll(all) == 0;
    for (int i = 0; i < 3; ++i) {
        HWND box = ::GetDlgItem(m_hWnd, kFirstKindBox + i);
        for (const std::wstring& name : kinds)
            ::SendMessageW(box, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(name.c_str()));
        const CSprData* found = known ? all.Deref().Find(i + 1) : nullptr;
        const CSprData item = found ? found->Deref() : CSprData();
        ::SendMessageW(box, CB_SETCURSEL, static_cast<WPARAM>(IntOf(item, 1, 1) - 1), 0);
        HWND spin = ::GetDlgItem(m_hWnd, kFirstYearSpin + i);
        ::SendMessageW(spin, UDM_SETBUDDY, reinterpret_cast<WPARAM>(::GetDlgItem(m_hWnd, kFirstYearBox + i)), 0);
        ::SendMessageW(spin, UDM_SETRANGE32, kFirstYear, LastYear());
        ::SendMessageW(spin, UDM_SETPOS32, 0, std::clamp(IntOf(item, 2, ThisCalendarYear()), kFirstYear, LastYear()));
    }
    return TRUE;
}

SendRecvColumns CListSendRecvColumnsDlg::Read() const
{
    SendRecvColumns columns{};
    for (int i = 0; i < 3; ++i) {
        SendRecvColumn& c = columns[static_cast<size_t>(i)];
        c.kind = static_cast<int>(::SendDlgItemMessageW(m_hWnd, kFirstKindBox + i, CB_GETCURSEL, 0, 0)) + 1;
        BOOL bad = FALSE;
        const int year = static_cast<int>(::SendDlgItemMessageW(m_hWnd, kFirstYearSpin + i, UDM_GETPOS32, 0,
                                                                reinterpret_cast<LPARAM>(&bad)));
        c.year = std::clamp(year, kFirstYear, LastYear());
    }
    return columns;
}

void CListSendRecvColumnsDlg::OnOK()
{
    const SendRecvColumns columns = Read();
    for (size_t i = 0; i < columns.size(); ++i)
        for (size_t j = i + 1; j < columns.size(); ++j)
            if (columns[i] == columns[j]) {
                ShowErrorCode(kSameTwice);
                return;
            }
    m_chosen = columns;
    EndDialog(IDOK);
}
