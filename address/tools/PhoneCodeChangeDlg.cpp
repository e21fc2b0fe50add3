/*
 * Lets the user rewrite phone numbers by the known renumberings or by up to three before/after
 * patterns, and turns the choice into lists for the engine. The known rules are loaded at first
 * need and shared by the arrow buttons, the browse buttons and OK. OnOK checks the range and the
 * patterns, asks for confirmation and saves the profile before it fills m_result and closes. The
 * dialog itself changes no record: ApplyPhoneCodeChange does, from a result that is complete only
 * after IDOK.
 */
#include "address/tools/PhoneCodeChangeDlg.h"

#include <ctime>
#include <string>

#include "address/assist/CodeChangeList.h"
#include "address/dialogs/DialogFailed.h"
#include "address/dialogs/ItemTableRows.h"
#include "address/tools/AllowedCharsEdit.h"
#include "address/tools/PhoneCodePatternDlg.h"
#include "address/tools/core/PhonePatternRows.h"
#include "addressbook/Adl.h"
#include "runtime/core/SprArray.h"
#include "uilib/dialog/DialogItemText.h"
#include "uilib/dialog/QxMessageBox.h"

namespace {

constexpr WORD kPhoneProfileId = 24;
constexpr int kPhoneClasses[] = {109, 110, 111, 112, 113};
constexpr int kPhoneRowIds = 1, kPhoneRowClass = 3;
constexpr wchar_t kPatternChars[] = L"0123456789-xX";
constexpr RecordRangeIds kPhoneRangeIds{CPhoneCodeChangeDlg::kAllShown, CPhoneCodeChangeDlg::kRun,
                                   CPhoneCodeChangeDlg::kSelected, CPhoneCodeChangeDlg::kFrom,
                                   CPhoneCodeChangeDlg::kTo, 10233, 10234, 10232, 10235};
// What the own-pattern choice brings to life: the rows and their examples.
constexpr int kPatternLabels[] = {10227, 10228, 10229, 10230, 10231};

// The phone items of the book; false when the item table cannot be read.
bool PhoneItems(CSprData& items)
{
    // One column is asked for, so rows[0] is the whole answer; no rows at all means the read
    // failed.
    const std::vector<CSprData> rows = ReadItemRows(kPhoneClasses, {kPhoneRowIds}, kPhoneRowClass);
    if (rows.empty())
        return false;
    items = rows[0];
    return true;
}

// Copies character by character with no code page, which is right only for ASCII; the fields are
// kept to kPatternChars for that reason too.
std::string PatternBytes(const std::wstring& text) { return std::string(text.begin(), text.end()); }

std::wstring PatternText(const std::string& ascii) { return std::wstring(ascii.begin(), ascii.end()); }

// Keys count from 1, so the first text sits under key 1, not 0.
CSprData PatternList(const std::vector<std::string>& texts)
{
    CSprData list;
    auto& assoc = list.MakeAssoc();
    for (std::size_t i = 0; i < texts.size(); ++i)
        assoc.Insert(qn::spr::Key::Int(static_cast<int>(i) + 1)).SetText(std::u16string(texts[i].begin(), texts[i].end()));
    return list;
}

}  // namespace

// Load has to be called here and not in the base constructor, where a virtual call could not yet
// reach this class's ExchangeItem.
CPhoneCodeChangeProfile::CPhoneCodeChangeProfile() : CDialogProfile(kPhoneProfileId) { Load(kExchangeLoad); }

// Serves loading and saving alike, the direction being in mode. Item 2 is the method and item 3
// the range; other items and kinds are ignored.
void CPhoneCodeChangeProfile::ExchangeItem(int item, int kind, int mode)
{
    if (kind == kItemInt && (item == 2 || item == 3))
        ExchangeInt(item, item == 2 ? method : range, kind, mode);
}

CPhoneCodeChangeDlg::CPhoneCodeChangeDlg() : CQxDialog(kTemplateId, nullptr), m_range(kPhoneRangeIds)
{
    m_wDialogOptions |= kDialogNoWindowless;  // items stay windows, read by id
}

BOOL CPhoneCodeChangeDlg::OnInitDialog()
{
    CQxDialog::OnInitDialog();
    CSprData items;
    // Read only to fail early: these items are dropped, and OnOK reads the table again for the
    // result.
    if (!PhoneItems(items)) {
        SetPendingErrorCode(ADL_GetLastError());
        EndDialog(kDialogFailed);
        return FALSE;
    }
    ::CheckRadioButton(m_hWnd, kAllRules, kOwnPatterns, m_profile.method == 1 ? kOwnPatterns : kAllRules);
    for (int row = 0; row < 3; ++row)
        for (int id : {kBefore[row], kAfter[row]}) {
            KeepEditToChars(::GetDlgItem(m_hWnd, id), kPatternChars);
            ::SendDlgItemMessageW(m_hWnd, id, EM_LIMITTEXT, 63, 0);
        }
    m_range.Init(m_hWnd, m_profile.range, false);
    EnablePatterns();
    return TRUE;
}

// Goes by the radio button's state in the window, so it must be called after the button is set, as
// OnInitDialog and OnCommand do.
void CPhoneCodeChangeDlg::EnablePatterns()
{
    const bool own = ::IsDlgButtonChecked(m_hWnd, kOwnPatterns) == BST_CHECKED;
    for (int row = 0; row < 3; ++row)
        for (int id : {kBefore[row], kAfter[row], kArrow[row], kBrowse[row]})
            ::EnableWindow(::GetDlgItem(m_hWnd, id), own);
    for (int id : kPatternLabels)
        ::EnableWindow(::GetDlgItem(m_hWnd, id), own);
}

bool CPhoneCodeChangeDlg::EnsureList()
{
    if (!m_loaded) {
        // The right side counts only after a failed load, when m_rules holds whatever was read. A
        // complete load of an empty list also counts as loaded and is not repeated.
        m_rules.clear();
        // A list cut short is still offered as far as it was read; a
        // missing one is told by the load and tried again next time.
        m_loaded = LoadCodeChangeList(m_rules, false) || !m_rules.empty();
    }
    return m_loaded;
}

void CPhoneCodeChangeDlg::FillAfter(int row)
{
    if (!EnsureList())
        return;
    const std::string before = PatternBytes(DialogItemText(m_hWnd, kBefore[row]));
    std::vector<qn::assist::PatternPair> known;
    for (const auto& rule : m_rules)
        known.push_back({rule.oldPattern, rule.newPattern});
    // When no rule matches, the old pattern itself is copied over, giving the user a text to edit.
    const std::optional<std::string> after = qn::assist::ConvertByPatternTable(known, before);
    ::SetDlgItemTextW(m_hWnd, kAfter[row], PatternText(after.value_or(before)).c_str());
    ::SetFocus(::GetDlgItem(m_hWnd, kAfter[row]));
}

void CPhoneCodeChangeDlg::Browse(int row)
{
    if (!EnsureList())
        return;
    CPhoneCodePatternDlg chooser(m_rules);
    std::string before, after;
    // Chosen refuses a rule with an empty side, so both fields then keep what they had.
    if (chooser.DoModal() == IDOK && chooser.Chosen(before, after)) {
        ::SetDlgItemTextW(m_hWnd, kBefore[row], PatternText(before).c_str());
        ::SetDlgItemTextW(m_hWnd, kAfter[row], PatternText(after).c_str());
    }
}

BOOL CPhoneCodeChangeDlg::OnCommand(WPARAM wParam, LPARAM lParam)
{
    const int id = LOWORD(wParam);
    if (HIWORD(wParam) == BN_CLICKED) {
        if (m_range.OnClicked(id))
            return TRUE;
        if (id == kAllRules || id == kOwnPatterns) {
            // The explanation between them ends the buttons' group: each is set here.
            ::CheckRadioButton(m_hWnd, kAllRules, kOwnPatterns, id);
            EnablePatterns();
            return TRUE;
        }
        for (int row = 0; row < 3; ++row) {
            if (id == kArrow[row]) {
                FillAfter(row);
                return TRUE;
            }
            if (id == kBrowse[row]) {
                Browse(row);
                return TRUE;
            }
        }
    }
    return CQxDialog::OnCommand(wParam, lParam);
}

void CPhoneCodeChangeDlg::OnOK()
{
    // With false the two numbers are checked whichever option is set, since both go into the
    // result in each case.
    if (!m_range.CheckRun(false))
        return;
    const bool own = ::IsDlgButtonChecked(m_hWnd, kOwnPatterns) == BST_CHECKED;
    qn::tools::PatternRows rows;
    for (int row = 0; row < 3; ++row)
        rows[static_cast<std::size_t>(row)] = {PatternBytes(DialogItemText(m_hWnd, kBefore[row])),
                                               PatternBytes(DialogItemText(m_hWnd, kAfter[row]))};
    if (own) {
        // With all rows empty the focus goes to the first before field, otherwise to the after
        // field of the row the check names.
        const qn::tools::RowsCheck check = qn::tools::CheckPatternRows(rows);
        if (check.verdict != qn::tools::RowsVerdict::Good) {
            HWND field = ::GetDlgItem(m_hWnd, check.verdict == qn::tools::RowsVerdict::AllEmpty ? kBefore[0]
                                                                                               : kAfter[check.row]);
            ::SetFocus(field);
            ShowErrorCode(kBadPatterns);
            ::SetFocus(field);  // the message box hands the focus back where it likes
            return;
        }
    }
    // Up to here nothing is stored, so any answer but yes returns to the dialog with the profile
    // unchanged.
    if (AskMessageCode(kAskToChange) != kAnswerYes)
        return;
    m_profile.method = own ? 1 : 0;
    // The profile keeps the option (0 to 2), the result further down the engine's code (2 to 4): a
    // numbered run is 1 here and 3 there.
    m_profile.range = m_range.Option();
    m_profile.Save();
    if (!PhoneItems(m_result.items)) {
        SetPendingErrorCode(ADL_GetLastError());
        EndDialog(kDialogFailed);
        return;
    }
    std::vector<qn::assist::PatternPair> pairs;
    if (own)
        pairs = qn::tools::PatternsOfRows(rows);
    else {
        EnsureList();
        // Today's date in Japan decides which of the rules apply.
        pairs = qn::tools::PatternsInForce(m_rules, qn::assist::JapanDayOf(static_cast<std::int64_t>(std::time(nullptr))));
    }
    // The pairs are split into two lists that belong together by key: A→B and C→D become before
    // {1: A, 2: C} and after {1: B, 2: D}. Leaving an entry out of one list would shift the pairs
    // behind it.
    std::vector<std::string> before, after;
    for (const auto& p : pairs) {
        before.push_back(p.oldPattern);
        after.push_back(p.newPattern);
    }
    m_result.before = PatternList(before);
    m_result.after = PatternList(after);
    m_result.range = m_range.Code();
    m_result.from = m_range.From();
    m_result.to = m_range.To();
    EndDialog(IDOK);
}

int ApplyPhoneCodeChange(const PhoneCodeChange& c)
{
    // Must precede the engine call, or undo would keep the numbers already changed.
    ADL_SaveUndoData();
    return ADL_ChgTelNoAll(c.items, c.before, c.after, c.range, c.from, c.to);
}
