#include "address/dialogs/GroupsDlg.h"

#include <algorithm>

#include "address/EngineValues.h"
#include "address/dialogs/NameEntryDlg.h"
#include "addressbook/Adl.h"
#include "runtime/core/SprArray.h"
#include "uilib/dialog/QxMessageBox.h"

namespace {

constexpr int kAnswerNo = 6;
constexpr wchar_t kKindWord[] = L"グループ";

std::wstring AskName(CGroupsDlg& owner, const std::wstring& caption, const std::wstring& name,
                     const std::vector<std::wstring>& others)
{
    CNameEntryDlg dialog(CNameEntryDlg::kGroupTemplate, name, others, kKindWord, CGroupsDlg::kMaxNameChars, &owner);
    dialog.SetCaption(caption);
    return dialog.DoModal() == IDOK ? dialog.Name() : std::wstring();
}

CGroupsDlg::NameAsker g_asker = &AskName;

}  // namespace

void CGroupsDlg::SetNameAsker(NameAsker asker) { g_asker = asker ? asker : &AskName; }

BOOL CGroupsDlg::OnInitDialog()
{
    CQxDialog::OnInitDialog();
    CSprData all;
    const int count = ADL_GetGroupInfoAll(all);
    for (int i = 1; i <= count; ++i)
        if (const CSprData* row = all.Deref().Find(i)) {
            const std::u16string name = TextOf(*row, 3);
            m_groups.push_back({IntOf(*row, 1), std::wstring(name.begin(), name.end())});
        }
    Fill(0);
    return TRUE;
}

void CGroupsDlg::Fill(int selection)
{
    HWND list = ::GetDlgItem(m_hWnd, kList);
    ::SendMessageW(list, WM_SETREDRAW, FALSE, 0);
    ::SendMessageW(list, LB_RESETCONTENT, 0, 0);
    HDC dc = ::GetDC(list);
    HGDIOBJ old = ::SelectObject(dc, reinterpret_cast<HGDIOBJ>(::SendMessageW(m_hWnd, WM_GETFONT, 0, 0)));
    int widest = 0;
    for (const Group& g : m_groups) {
        ::SendMessageW(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(g.name.c_str()));
        SIZE size{};
        ::GetTextExtentPoint32W(dc, g.name.c_str(), static_cast<int>(g.name.size()), &size);
        widest = std::max(widest, static_cast<int>(size.cx));
    }
    ::SelectObject(dc, old);
    ::ReleaseDC(list, dc);
    // The empty last line is where a new group is appended.
    if (static_cast<int>(m_groups.size()) < kMaxGroups)
        ::SendMessageW(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(L""));
    ::SendMessageW(list, LB_SETHORIZONTALEXTENT, static_cast<WPARAM>(widest + 8), 0);
    const int lines = static_cast<int>(::SendMessageW(list, LB_GETCOUNT, 0, 0));
    if (lines > 0)
        ::SendMessageW(list, LB_SETCURSEL, static_cast<WPARAM>(std::clamp(selection, 0, lines - 1)), 0);
    ::SendMessageW(list, WM_SETREDRAW, TRUE, 0);
    ::InvalidateRect(list, nullptr, TRUE);
    UpdateButtons();
}

int CGroupsDlg::Selection() const { return static_cast<int>(::SendDlgItemMessageW(m_hWnd, kList, LB_GETCURSEL, 0, 0)); }

void CGroupsDlg::UpdateButtons()
{
    const int line = Selection();
    const int count = static_cast<int>(m_groups.size());
    const bool real = line >= 0 && line < count;
    const std::pair<int, bool> states[] = {{kAdd, count < kMaxGroups}, {kChange, real},         {kDelete, real},
                                           {kToTop, real && line > 0}, {kUp, real && line > 0}, {kDown, real && line + 1 < count}};
    for (const auto& [id, on] : states) {
        HWND button = ::GetDlgItem(m_hWnd, id);
        if (!on && ::GetFocus() == button)
            ::SendMessageW(m_hWnd, WM_NEXTDLGCTL, 0, FALSE);
        ::EnableWindow(button, on);
    }
}

std::vector<std::wstring> CGroupsDlg::Names(int except) const
{
    std::vector<std::wstring> names;
    for (int i = 0; i < static_cast<int>(m_groups.size()); ++i)
        if (i != except)
            names.push_back(m_groups[static_cast<std::size_t>(i)].name);
    return names;
}

void CGroupsDlg::Add()
{
    if (static_cast<int>(m_groups.size()) >= kMaxGroups)
        return;
    const std::wstring name = g_asker(*this, L"", L"", Names(-1));
    if (name.empty())
        return;
    const int at = std::clamp(Selection(), 0, static_cast<int>(m_groups.size()));
    m_groups.insert(m_groups.begin() + at, Group{0, name});
    // The line chosen before stays chosen.
    Fill(at + 1);
}

void CGroupsDlg::Change()
{
    const int line = Selection();
    if (line < 0 || line >= static_cast<int>(m_groups.size()))
        return;
    Group& group = m_groups[static_cast<std::size_t>(line)];
    const std::wstring name = g_asker(*this, L"グループ名の変更", group.name, Names(line));
    if (name.empty())
        return;
    group.name = name;
    Fill(line);
}

void CGroupsDlg::Delete()
{
    const int line = Selection();
    if (line < 0 || line >= static_cast<int>(m_groups.size()))
        return;
    const Group group = m_groups[static_cast<std::size_t>(line)];
    if (group.id != 0) {
        const int answer = AskMessageCode(kAskDelete);
        if (answer == kAnswerNo || answer == -1)
            return;
        m_deleted.push_back(group);
    }
    m_groups.erase(m_groups.begin() + line);
    Fill(line);
}

void CGroupsDlg::MoveTo(int from, int to)
{
    if (from < 0 || from >= static_cast<int>(m_groups.size()) || to < 0 || to >= static_cast<int>(m_groups.size()))
        return;
    Group group = m_groups[static_cast<std::size_t>(from)];
    m_groups.erase(m_groups.begin() + from);
    m_groups.insert(m_groups.begin() + to, std::move(group));
    Fill(to);
}

BOOL CGroupsDlg::OnCommand(WPARAM wParam, LPARAM lParam)
{
    const int line = Selection();
    switch (LOWORD(wParam)) {
    case kAdd: Add(); return TRUE;
    case kChange: Change(); return TRUE;
    case kDelete: Delete(); return TRUE;
    case kToTop: MoveTo(line, 0); return TRUE;
    case kUp: MoveTo(line, line - 1); return TRUE;
    case kDown: MoveTo(line, line + 1); return TRUE;
    case kList:
        if (HIWORD(wParam) == LBN_SELCHANGE)
            UpdateButtons();
        return TRUE;
    default: break;
    }
    return CQxDialog::OnCommand(wParam, lParam);
}

void CGroupsDlg::OnOK()
{
    CSprData deleted, groups;
    auto& gone = deleted.MakeAssoc();
    for (std::size_t i = 0; i < m_deleted.size(); ++i)
        gone.Insert(qn::spr::Key::Int(static_cast<int>(i) + 1)).SetLong(m_deleted[i].id);
    auto& rows = groups.MakeAssoc();
    for (std::size_t i = 0; i < m_groups.size(); ++i) {
        auto& row = rows.Insert(qn::spr::Key::Int(static_cast<int>(i) + 1)).MakeAssoc();
        row.Insert(qn::spr::Key::Int(1)).SetLong(m_groups[i].id);
        const std::u16string name(m_groups[i].name.begin(), m_groups[i].name.end());
        row.Insert(qn::spr::Key::Int(3)).SetText(name);
    }
    if (ADL_EditGroupInfo(deleted, groups) == -1) {
        ShowErrorCode(ADL_GetLastError());
        return;
    }
    EndDialog(IDOK);
}
