#include "address/dialogs/SendRecvItemsDlg.h"
#include "address/dialogs/DialogFailed.h"

#include <algorithm>

#include "address/EngineValues.h"
#include "addressbook/Adl.h"
#include "runtime/core/SprArray.h"
#include "uilib/dialog/QxMessageBox.h"

namespace {

constexpr wchar_t kKindWord[] = L"送受項目";

NameEntryRules KindNameRules()
{
    NameEntryRules rules;
    rules.edit = CAddSendRecvItemDlg::kNameEdit;
    rules.emptyWord = rules.takenWord = kKindWord;
    rules.maxChars = CAddSendRecvItemDlg::kMaxNameChars;
    rules.liveLimit = true;
    return rules;
}

// The engine's row of a kind slot: {in use, mourning kind, name}.
CSprData KindRow(int used, int mourning, const std::wstring& name)
{
    CSprData row;
    auto& a = row.MakeAssoc();
    a.Insert(qn::spr::Key::Int(1)).SetLong(used);
    a.Insert(qn::spr::Key::Int(2)).SetLong(mourning);
    a.Insert(qn::spr::Key::Int(3)).SetText(std::u16string(name.begin(), name.end()));
    return row;
}

}  // namespace

CAddSendRecvItemDlg::CAddSendRecvItemDlg(std::wstring name, std::vector<std::wstring> others, CFwWnd* parent)
    : CNameEntryDlg(kTemplateId, std::move(name), std::move(others), KindNameRules(), parent)
{
}

BOOL CSendRecvItemsDlg::OnInitDialog()
{
    CQxDialog::OnInitDialog();
    CSprData all;
    if (ADL_GetMimaiInfoAll(all) == -1) {
        SetPendingErrorCode(ADL_GetLastError());
        EndDialog(kDialogFailed);
        return TRUE;
    }
    for (int slot = 1; slot <= kMaxKinds; ++slot)
        if (const CSprData* row = all.Deref().Find(slot); row && IntOf(*row, 1) == 1) {
            const std::u16string name = TextOf(*row, 3);
            m_kinds.push_back({slot, std::wstring(name.begin(), name.end())});
        }
    // A list that cannot show the kinds was reported; nothing to edit then.
    if (!FillList(NamesOf(m_kinds), false, 0))
        EndDialog(IDCANCEL);
    return TRUE;
}

bool CSendRecvItemsDlg::Editable(int line) const
{
    // 年賀状 and 暑中見舞い (slots 1 and 2) belong to every book.
    return line >= 0 && line < static_cast<int>(m_kinds.size()) && m_kinds[static_cast<std::size_t>(line)].slot != 1 &&
           m_kinds[static_cast<std::size_t>(line)].slot != 2;
}

void CSendRecvItemsDlg::UpdateButtons()
{
    const bool editable = Editable(Selection());
    const std::pair<int, bool> states[] = {
        {kAdd, static_cast<int>(m_kinds.size()) < kMaxKinds}, {kChange, editable}, {kDelete, editable}};
    EnableButtons(states);
}

std::wstring CSendRecvItemsDlg::AskName(const std::wstring& caption, const std::wstring& name, int except)
{
    CAddSendRecvItemDlg entry(name, NamesOf(m_kinds, except), this);
    entry.SetCaption(caption);
    return RunNameEntry(entry) == IDOK ? entry.Name() : std::wstring();
}

void CSendRecvItemsDlg::Add()
{
    if (static_cast<int>(m_kinds.size()) >= kMaxKinds)
        return;
    const std::wstring name = AskName(L"", L"", -1);
    const int at = static_cast<int>(m_kinds.size());
    if (name.empty() || !InsertLine(at, name))
        return;
    m_kinds.push_back({-1, name});
    ChooseLine(at);
}

void CSendRecvItemsDlg::Change()
{
    if (!HasChosenLine())
        return;
    const int line = Selection();
    if (!Editable(line))
        return;
    Kind& kind = m_kinds[static_cast<std::size_t>(line)];
    const std::wstring name = AskName(L"送受項目名の変更", kind.name, line);
    if (name.empty() || !ReplaceLine(line, name))
        return;
    kind.name = name;
    ChooseLine(line);
}

void CSendRecvItemsDlg::Delete()
{
    const int line = Selection();
    if (!Editable(line))
        return;
    const Kind kind = m_kinds[static_cast<std::size_t>(line)];
    // A kind added in this dialog goes without a question: the book never had it.
    if (kind.slot != -1) {
        if (!AskDelete(kAskDeleteEntry, kKindWord))
            return;
        m_deleted.push_back(kind.slot);
    }
    RemoveLine(line);
    m_kinds.erase(m_kinds.begin() + line);
    ChooseLine(line);
}

int WriteSendRecvKinds(const std::vector<CSendRecvItemsDlg::Kind>& kinds, const std::vector<int>& deletedSlots)
{
    ADL_CancelUndoData();
    for (int slot : deletedSlots)
        if (ADL_SetMimaiInfoOne(slot, KindRow(0, 0, L"")) == -1)
            return -1;
    if (ADL_ResetMimaiOrder() == -1)
        return -1;
    for (std::size_t b = 0; b < kinds.size(); ++b) {
        const int slot = static_cast<int>(b) + 1;
        CSprData info;
        if (ADL_GetMimaiInfoOne(slot, info) == -1)
            return -1;
        const bool added = kinds[b].slot == -1;
        const CSprData row = KindRow(added ? 1 : IntOf(info, 1), added ? 0 : IntOf(info, 2), kinds[b].name);
        if (ADL_SetMimaiInfoOne(slot, row) == -1)
            return -1;
    }
    return 0;
}
