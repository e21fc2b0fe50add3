#include "address/dialogs/BookListDlg.h"

#include <algorithm>

#include "address/dialogs/LimitEditToChars.h"
#include "address/dialogs/NameEntryDlg.h"
#include "uilib/dialog/QxMessageBox.h"
#include "uilib/text/WideString.h"

namespace {

constexpr int kAnswerNo = 6;

}  // namespace

CBookListDlg::CBookListDlg(UINT templateId, int listId, CFwWnd* parent) : CQxDialog(templateId, parent), m_listId(listId)
{
    m_wDialogOptions |= kDialogNoWindowless;  // items stay windows, read by id
}

int CBookListDlg::Selection() const
{
    return static_cast<int>(::SendDlgItemMessageW(m_hWnd, m_listId, LB_GETCURSEL, 0, 0));
}

void CBookListDlg::FillList(const std::vector<std::wstring>& names, bool emptyEndLine, int selection)
{
    HWND list = ::GetDlgItem(m_hWnd, m_listId);
    ::SendMessageW(list, WM_SETREDRAW, FALSE, 0);
    ::SendMessageW(list, LB_RESETCONTENT, 0, 0);
    HDC dc = ::GetDC(list);
    HGDIOBJ old = ::SelectObject(dc, reinterpret_cast<HGDIOBJ>(::SendMessageW(m_hWnd, WM_GETFONT, 0, 0)));
    int widest = 0;
    for (const std::wstring& name : names) {
        ::SendMessageW(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(name.c_str()));
        SIZE size{};
        ::GetTextExtentPoint32W(dc, name.c_str(), static_cast<int>(name.size()), &size);
        widest = std::max(widest, static_cast<int>(size.cx));
    }
    ::SelectObject(dc, old);
    ::ReleaseDC(list, dc);
    if (emptyEndLine)
        ::SendMessageW(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(L""));
    ::SendMessageW(list, LB_SETHORIZONTALEXTENT, static_cast<WPARAM>(widest + 8), 0);
    const int lines = static_cast<int>(::SendMessageW(list, LB_GETCOUNT, 0, 0));
    if (lines > 0)
        ::SendMessageW(list, LB_SETCURSEL, static_cast<WPARAM>(std::clamp(selection, 0, lines - 1)), 0);
    ::SendMessageW(list, WM_SETREDRAW, TRUE, 0);
    ::InvalidateRect(list, nullptr, TRUE);
    UpdateButtons();
}

void CBookListDlg::EnableButtons(std::span<const std::pair<int, bool>> states)
{
    for (const auto& [id, on] : states) {
        HWND button = ::GetDlgItem(m_hWnd, id);
        if (!on && ::GetFocus() == button)
            ::SendMessageW(m_hWnd, WM_NEXTDLGCTL, 0, FALSE);
        ::EnableWindow(button, on);
    }
}

bool CBookListDlg::AskDelete(DWORD code, const std::wstring& kindWord)
{
    const QxMessageInsert kind[] = {{CString("PLACE01"), CString(WideToCp932(kindWord).c_str())}};
    const int answer = AskMessageCode(code, kind);
    return answer != kAnswerNo && answer != -1;
}

INT_PTR CBookListDlg::RunNameEntry(CNameEntryDlg& entry) { return entry.DoModal(); }

BOOL CBookListDlg::PreTranslateKey(MSG* msg)
{
    if (msg->message == WM_KEYDOWN && msg->wParam == VK_DELETE && msg->hwnd == ::GetDlgItem(m_hWnd, m_listId)) {
        if (::IsWindowEnabled(::GetDlgItem(m_hWnd, kDelete)))
            Delete();
        return TRUE;
    }
    return CQxDialog::PreTranslateKey(msg);
}

BOOL CBookListDlg::OnCommand(WPARAM wParam, LPARAM lParam)
{
    const int id = LOWORD(wParam);
    if (id == m_listId) {
        if (HIWORD(wParam) == LBN_SELCHANGE)
            UpdateButtons();
        return TRUE;
    }
    switch (id) {
    case kAdd: Add(); return TRUE;
    case kChange: Change(); return TRUE;
    case kDelete: Delete(); return TRUE;
    default: return CQxDialog::OnCommand(wParam, lParam);
    }
}
