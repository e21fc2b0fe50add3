/*
 * Edits the list of address types and writes such a list to the engine. OnInitDialog copies the
 * engine's tabs into m_types; Add, Change and Delete then alter only that copy and the list
 * control, noting removed tabs in m_deleted. WriteAddressTypes takes a list of types and one of
 * deleted tabs and makes the engine match. A tab of -1 marks a type the engine doesn't have yet.
 */
#include "address/dialogs/AddressTypesDlg.h"
#include "address/dialogs/DialogFailed.h"

#include "address/EngineValues.h"
#include "addressbook/Adl.h"
#include "runtime/core/SprArray.h"
#include "uilib/dialog/QxMessageBox.h"

namespace {

// The range of tab numbers searched for a free place when a type is added.
constexpr int kFirstUserTab = 13, kLastUserTab = 15;

NameEntryRules TypeNameRules()
{
    NameEntryRules rules;
    rules.edit = CAddAddressTypeDlg::kNameEdit;
    rules.emptyWord = L"種別";
    rules.takenWord = L"住所";
    rules.maxChars = CAddAddressTypeDlg::kMaxNameChars;
    rules.liveLimit = true;
    return rules;
}

// The engine's name for a tab; ok turns false when the call fails, so an empty name alone doesn't
// mean failure.
std::wstring TabName(int tab, bool& ok)
{
    CSprString name;
    ok = ADL_GetAddrTab2Name(tab, name) != -1;
    const std::u16string text = name.Str();
    return std::wstring(text.begin(), text.end());
}

}  // namespace

CAddAddressTypeDlg::CAddAddressTypeDlg(std::wstring name, std::vector<std::wstring> others, bool company,
                                       bool hadCompany, CFwWnd* parent)
    : CNameEntryDlg(kTemplateId, std::move(name), std::move(others), TypeNameRules(), parent), m_company(company),
      m_hadCompany(hadCompany)
{
}

BOOL CAddAddressTypeDlg::OnInitDialog()
{
    CNameEntryDlg::OnInitDialog();
    ::CheckDlgButton(m_hWnd, kCompany, m_company ? BST_CHECKED : BST_UNCHECKED);
    return TRUE;
}

// Stores the company choice only when the name is accepted.
bool CAddAddressTypeDlg::AcceptName(const std::wstring&)
{
    const bool company = ::IsDlgButtonChecked(m_hWnd, kCompany) == BST_CHECKED;
    // Giving up the company items empties them on every record: asked first.
    if (m_hadCompany && !company) {
        const int answer = AskMessageCode(kAskDropCompany);
        // A question that could not be shown (-1) counts as a no, so nothing is given up without
        // consent.
        if (answer == kAnswerNo || answer == -1)
            return false;
    }
    m_company = company;
    return true;
}

BOOL CAddressTypesDlg::OnInitDialog()
{
    CQxDialog::OnInitDialog();
    CSprData ids;
    const int count = ADL_GetAddrTabArray(ids);
    // The engine's error code is kept for the caller, who learns of the failure from
    // kDialogFailed.
    if (count == -1) {
        SetPendingErrorCode(ADL_GetLastError());
        EndDialog(kDialogFailed);
        return TRUE;
    }
    for (int i = 1; i <= count && i <= kMaxTypes; ++i) {
        const int tab = IntOf(ids, i);
        bool ok = false;
        std::wstring name = TabName(tab, ok);
        if (!ok) {
            SetPendingErrorCode(ADL_GetLastError());
            EndDialog(kDialogFailed);
            return TRUE;
        }
        // Stored twice: one value follows the user's edits, the other keeps what the engine had,
        // so that writing can compare them.
        const bool company = ADL_GetAddrExistKaisya(tab) != 0;
        m_types.push_back({std::move(name), tab, company, company});
    }
    if (!FillList(NamesOf(m_types), false, 0))
        EndDialog(IDCANCEL);
    return TRUE;
}

// False for the home and work types and for a line outside the list, such as -1, so callers can
// pass Selection() unchecked.
bool CAddressTypesDlg::Editable(int line) const
{
    if (line < 0 || line >= static_cast<int>(m_types.size()))
        return false;
    const int tab = m_types[static_cast<std::size_t>(line)].tab;
    return tab != kHomeTab && tab != kWorkTab;
}

void CAddressTypesDlg::UpdateButtons()
{
    const bool editable = Editable(Selection());
    const std::pair<int, bool> states[] = {
        {kAdd, static_cast<int>(m_types.size()) < kMaxTypes}, {kChange, editable}, {kDelete, editable}};
    EnableButtons(states);
}

bool CAddressTypesDlg::AskType(const std::wstring& caption, Type& type, int except)
{
    // On a change, except is the line being edited: its own name must not count as taken.
    CAddAddressTypeDlg entry(type.name, NamesOf(m_types, except), type.company, type.hadCompany, this);
    entry.SetCaption(caption);
    if (RunNameEntry(entry) != IDOK || entry.Name().empty())
        return false;
    type.name = entry.Name();
    type.company = entry.Company();
    return true;
}

void CAddressTypesDlg::Add()
{
    if (static_cast<int>(m_types.size()) >= kMaxTypes)
        return;
    Type type;
    const int at = static_cast<int>(m_types.size());
    // The line goes into the control first; m_types grows only if that worked, which keeps the two
    // in step.
    if (!AskType(L"", type, -1) || !InsertLine(at, type.name))
        return;
    m_types.push_back(type);
    ChooseLine(at);
}

void CAddressTypesDlg::Change()
{
    const int line = Selection();
    if (!Editable(line))
        return;
    // Works on a copy, so a cancelled entry or a failed line change leaves the stored type as it
    // was.
    Type type = m_types[static_cast<std::size_t>(line)];
    if (!AskType(L"宛先住所の変更", type, line) || !ReplaceLine(line, type.name))
        return;
    m_types[static_cast<std::size_t>(line)] = type;
    ChooseLine(line);
}

void CAddressTypesDlg::Delete()
{
    const int line = Selection();
    if (!Editable(line))
        return;
    const int tab = m_types[static_cast<std::size_t>(line)].tab;
    // A type not yet in the engine goes without a question and isn't noted in m_deleted, as there
    // is nothing to delete there.
    if (tab != -1) {
        if (!AskDelete(kAskDeleteEntry, L"宛先住所"))
            return;
        m_deleted.push_back(tab);
    }
    RemoveLine(line);
    m_types.erase(m_types.begin() + line);
    ChooseLine(line);
}

// Answers 0, or -1 at the first engine call that fails, without going on to the remaining types.
int WriteAddressTypes(const std::vector<CAddressTypesDlg::Type>& types, const std::vector<int>& deletedTabs)
{
    ADL_CancelUndoData();
    // Deletions come first, so the tab numbers they free can be taken by new types below.
    for (int tab : deletedTabs)
        if (ADL_DelAddrTab(tab) == -1)
            return -1;
    for (const CAddressTypesDlg::Type& type : types) {
        if (type.tab == -1) {
            // Takes the lowest free number: with 13 in use and 14 free, the new type becomes 14.
            int tab = kFirstUserTab;
            while (tab <= kLastUserTab && ADL_ChkExistAddrTab(tab) != 0)
                ++tab;
            if (ADL_AddAddrTab(tab, type.name.c_str(), type.company ? 1 : 0) == -1)
                return -1;
            continue;
        }
        bool ok = false;
        const std::wstring current = TabName(type.tab, ok);
        // The name is written only if it differs from the engine's present one.
        if (!ok || (current != type.name && ADL_SetAddrTab2Name(type.tab, type.name.c_str()) == -1))
            return -1;
        // Only a difference between the two flags reaches the engine; company items unticked and
        // ticked again before saving cause no call, so their contents aren't deleted.
        if (type.hadCompany && !type.company && ADL_DelAddrKaisya(type.tab) == -1)
            return -1;
        if (!type.hadCompany && type.company && ADL_AddAddrKaisya(type.tab) == -1)
            return -1;
    }
    return 0;
}
