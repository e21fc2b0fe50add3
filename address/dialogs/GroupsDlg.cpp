#include "address/dialogs/GroupsDlg.h"

#include <algorithm>
#include <map>

#include "address/EngineValues.h"
#include "address/dialogs/NameEntryDlg.h"
#include "addressbook/Adl.h"
#include "runtime/core/SprArray.h"
#include "uilib/dialog/QxMessageBox.h"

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
    // The empty last line is where a new group is appended.
    if (!FillList(NamesOf(m_groups), static_cast<int>(m_groups.size()) < kMaxGroups, 0))
        EndDialog(IDCANCEL);
    return TRUE;
}

void CGroupsDlg::UpdateButtons()
{
    const int line = Selection();
    const int count = static_cast<int>(m_groups.size());
    const bool real = line >= 0 && line < count;
    const std::pair<int, bool> states[] = {{kAdd, count < kMaxGroups}, {kChange, real},         {kDelete, real},
                                           {kToTop, real && line > 0}, {kUp, real && line > 0}, {kDown, real && line + 1 < count}};
    EnableButtons(states);
}

std::wstring CGroupsDlg::AskName(const std::wstring& caption, const std::wstring& name, int except)
{
    CNameEntryDlg entry(CNameEntryDlg::kGroupTemplate, name, NamesOf(m_groups, except), L"グループ", kMaxNameChars,
                        this);
    entry.SetCaption(caption);
    return RunNameEntry(entry) == IDOK ? entry.Name() : std::wstring();
}

void CGroupsDlg::Add()
{
    if (static_cast<int>(m_groups.size()) >= kMaxGroups)
        return;
    const std::wstring name = AskName(L"", L"", -1);
    if (name.empty())
        return;
    const int at = std::clamp(Selection(), 0, static_cast<int>(m_groups.size()));
    if (!InsertLine(at, name))
        return;
    m_groups.insert(m_groups.begin() + at, Group{0, name});
    // A full list has no place left to append to.
    if (static_cast<int>(m_groups.size()) == kMaxGroups)
        RemoveLine(kMaxGroups);
    // The line chosen before stays chosen.
    ChooseLine(at + 1);
}

void CGroupsDlg::Change()
{
    const int line = Selection();
    if (line < 0 || line >= static_cast<int>(m_groups.size()))
        return;
    Group& group = m_groups[static_cast<std::size_t>(line)];
    const std::wstring name = AskName(L"グループ名の変更", group.name, line);
    if (name.empty() || !ReplaceLine(line, name))
        return;
    group.name = name;
    ChooseLine(line);
}

void CGroupsDlg::Delete()
{
    const int line = Selection();
    if (line < 0 || line >= static_cast<int>(m_groups.size()))
        return;
    const Group group = m_groups[static_cast<std::size_t>(line)];
    if (group.id != 0 && !AskDelete(kAskDelete))
        return;
    // The place to append comes back when a full list loses a group.
    if (static_cast<int>(m_groups.size()) == kMaxGroups && !InsertLine(kMaxGroups, L""))
        return;
    if (group.id != 0)
        m_deleted.push_back(group);
    RemoveLine(line);
    m_groups.erase(m_groups.begin() + line);
    ChooseLine(line);
}

void CGroupsDlg::MoveTo(int from, int to)
{
    if (from < 0 || from >= static_cast<int>(m_groups.size()) || to < 0 || to >= static_cast<int>(m_groups.size()))
        return;
    if (!MoveLine(from, to))
        return;
    Group group = m_groups[static_cast<std::size_t>(from)];
    m_groups.erase(m_groups.begin() + from);
    m_groups.insert(m_groups.begin() + to, std::move(group));
    ChooseLine(to);
}

BOOL CGroupsDlg::OnCommand(WPARAM wParam, LPARAM lParam)
{
    const int line = Selection();
    switch (LOWORD(wParam)) {
    case kToTop: MoveTo(line, 0); return TRUE;
    case kUp: MoveTo(line, line - 1); return TRUE;
    case kDown: MoveTo(line, line + 1); return TRUE;
    default: return CBookListDlg::OnCommand(wParam, lParam);
    }
}

void CGroupsDlg::OnOK()
{
    // A group keeps its marks in the group filter and the bulk registration
    // across a rename or a move: the list written replaces the old one.
    CSprData before;
    std::map<int, std::pair<int, int>> marks;
    const int count = ADL_GetGroupInfoAll(before);
    for (int i = 1; i <= count; ++i)
        if (const CSprData* row = before.Deref().Find(i))
            marks[IntOf(*row, 1)] = {IntOf(*row, 6), IntOf(*row, 7)};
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
        if (const auto kept = marks.find(m_groups[i].id); m_groups[i].id != 0 && kept != marks.end()) {
            row.Insert(qn::spr::Key::Int(6)).SetLong(kept->second.first);
            row.Insert(qn::spr::Key::Int(7)).SetLong(kept->second.second);
        }
    }
    if (ADL_EditGroupInfo(deleted, groups) == -1) {
        ShowErrorCode(ADL_GetLastError());
        return;
    }
    EndDialog(IDOK);
}
