/*
 * Keeps a list box, its buttons and the keyboard in step for the dialogs derived from it. Lines
 * are added through InsertLine, which reports a refusal; replacing and moving insert first and
 * remove afterwards, so a failed insert loses nothing. Those line changes leave the choice and the
 * buttons alone, which is the work of ChooseLine: it selects, measures the width and calls
 * UpdateButtons. OnCommand and PreTranslateKey lead button clicks and the Delete key to the
 * derived Add, Change and Delete.
 */
#include "address/dialogs/BookListDlg.h"

#include <algorithm>

#include "address/dialogs/LimitEditToChars.h"
#include "address/dialogs/NameEntryDlg.h"
#include "uilib/dialog/QxMessageBox.h"
#include "uilib/text/WideString.h"

namespace {


std::wstring LineText(HWND list, int line)
{
    const LRESULT length = ::SendMessageW(list, LB_GETTEXTLEN, static_cast<WPARAM>(line), 0);
    if (length == LB_ERR)
        return {};
    // LB_GETTEXTLEN leaves out the terminating null that LB_GETTEXT writes, hence one character
    // more; the resize cuts it off again.
    std::wstring text(static_cast<std::size_t>(length) + 1, L'\0');
    text.resize(static_cast<std::size_t>(
        ::SendMessageW(list, LB_GETTEXT, static_cast<WPARAM>(line), reinterpret_cast<LPARAM>(text.data()))));
    return text;
}

}  // namespace

CBookListDlg::CBookListDlg(UINT templateId, int listId, CFwWnd* parent) : CQxDialog(templateId, parent), m_listId(listId)
{
    m_wDialogOptions |= kDialogNoWindowless;  // items stay windows, read by id
}

int CBookListDlg::Selection() const { return static_cast<int>(::SendMessageW(List(), LB_GETCURSEL, 0, 0)); }

bool CBookListDlg::FillList(const std::vector<std::wstring>& names, bool emptyEndLine, int selection)
{
    HWND list = List();
    ::SendMessageW(list, WM_SETREDRAW, FALSE, 0);
    ::SendMessageW(list, LB_RESETCONTENT, 0, 0);
    // The first refused line ends the filling, but ChooseLine still runs, so the buttons fit the
    // lines that got in.
    bool filled = true;
    for (std::size_t i = 0; filled && i < names.size(); ++i)
        filled = InsertLine(static_cast<int>(i), names[i]);
    if (filled && emptyEndLine)
        filled = InsertLine(static_cast<int>(names.size()), L"");
    ::SendMessageW(list, WM_SETREDRAW, TRUE, 0);
    ::InvalidateRect(list, nullptr, TRUE);
    ChooseLine(selection);
    return filled;
}

bool CBookListDlg::InsertLine(int at, const std::wstring& name)
{
    // LB_INSERTSTRING does not sort, so a line stays at the index the caller gave.
    const LRESULT put = ::SendMessageW(List(), LB_INSERTSTRING, static_cast<WPARAM>(at), reinterpret_cast<LPARAM>(name.c_str()));
    if (put == LB_ERR || put == LB_ERRSPACE) {
        ShowMessageCode(put == LB_ERRSPACE ? kOutOfMemory : kListError);
        return false;
    }
    return true;
}

bool CBookListDlg::ReplaceLine(int at, const std::wstring& name)
{
    // The new line goes in before the old one leaves: a refusal keeps the old.
    if (!InsertLine(at, name))
        return false;
    RemoveLine(at + 1);
    return true;
}

bool CBookListDlg::MoveLine(int from, int to)
{
    if (from == to)
        return true;
    if (!InsertLine(to > from ? to + 1 : to, LineText(List(), from)))
        return false;
    RemoveLine(to > from ? from : from + 1);
    return true;
}

void CBookListDlg::RemoveLine(int at) { ::SendMessageW(List(), LB_DELETESTRING, static_cast<WPARAM>(at), 0); }

void CBookListDlg::ChooseLine(int at)
{
    HWND list = List();
    const int lines = static_cast<int>(::SendMessageW(list, LB_GETCOUNT, 0, 0));
    // An index of 5 among three lines becomes 2. An empty list gets no choice, yet its buttons are
    // still updated.
    if (lines > 0)
        ::SendMessageW(list, LB_SETCURSEL, static_cast<WPARAM>(std::clamp(at, 0, lines - 1)), 0);
    UpdateExtent();
    // LB_SETCURSEL sends no LBN_SELCHANGE, so OnCommand would not do this.
    UpdateButtons();
}

bool CBookListDlg::HasChosenLine()
{
    if (Selection() != LB_ERR)
        return true;
    ShowMessageCode(kListError);
    return false;
}

void CBookListDlg::UpdateExtent()
{
    HWND list = List();
    HDC dc = ::GetDC(list);
    // A fresh DC carries the system font; without the dialog's font the measured widths would not
    // fit the names.
    HGDIOBJ old = ::SelectObject(dc, reinterpret_cast<HGDIOBJ>(::SendMessageW(m_hWnd, WM_GETFONT, 0, 0)));
    int widest = 0;
    const int lines = static_cast<int>(::SendMessageW(list, LB_GETCOUNT, 0, 0));
    for (int i = 0; i < lines; ++i) {
        const std::wstring name = LineText(list, i);
        SIZE size{};
        ::GetTextExtentPoint32W(dc, name.c_str(), static_cast<int>(name.size()), &size);
        widest = std::max(widest, static_cast<int>(size.cx));
    }
    ::SelectObject(dc, old);
    ::ReleaseDC(list, dc);
    ::SendMessageW(list, LB_SETHORIZONTALEXTENT, static_cast<WPARAM>(widest + 8), 0);
}

void CBookListDlg::EnableButtons(std::span<const std::pair<int, bool>> states)
{
    for (const auto& [id, on] : states) {
        HWND button = ::GetDlgItem(m_hWnd, id);
        // The focus moves on before the button is disabled, since a disabled window that keeps it
        // would swallow the keyboard.
        if (!on && ::GetFocus() == button)
            ::SendMessageW(m_hWnd, WM_NEXTDLGCTL, 0, FALSE);
        ::EnableWindow(button, on);
    }
}

bool CBookListDlg::AskDelete(DWORD code, const std::wstring& kindWord)
{
    const QxMessageInsert kind[] = {{CString("PLACE01"), CString(WideToCp932(kindWord).c_str())}};
    const int answer = AskMessageCode(code, kind);
    // Only kAnswerNo and -1 stop the deletion.
    return answer != kAnswerNo && answer != -1;
}

INT_PTR CBookListDlg::RunNameEntry(CNameEntryDlg& entry) { return entry.DoModal(); }

BOOL CBookListDlg::PreTranslateKey(MSG* msg)
{
    if (msg->message == WM_KEYDOWN && msg->wParam == VK_DELETE && msg->hwnd == ::GetDlgItem(m_hWnd, m_listId)) {
        // The key obeys the button's state; it is consumed even when the button is grey.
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
