/*
 * Lets the user pick a text item, a conversion method, kinds of character and a range of records,
 * then hands them to the engine as one numbered list. The profile is loaded when the dialog object
 * is built, and OnInitDialog puts its values into the controls. From then on the controls hold the
 * state: MethodOption and TickedFlags read them back whenever they are needed. OnOK checks the
 * input, saves the profile and calls the engine.
 */
#include "address/tools/CharKindConvertDlg.h"

#include <algorithm>
#include <span>
#include <string>

#include "address/EngineValues.h"
#include "address/dialogs/ItemTableRows.h"
#include "addressbook/Adl.h"
#include "misc/win/WideText.h"
#include "runtime/core/SprArray.h"
#include "uilib/dialog/QxMessageBox.h"

namespace {

constexpr WORD kCharKindProfileId = 2;
constexpr int kCharKindTextTypes[] = {1, 2, 8, 9};
constexpr int kCharKindRowIds = 1, kCharKindRowNames = 20;
constexpr RecordRangeIds kCharKindRangeIds{CCharKindConvertDlg::kAllShown, CCharKindConvertDlg::kRun,
                                   CCharKindConvertDlg::kSelected, CCharKindConvertDlg::kFrom,
                                   CCharKindConvertDlg::kTo, 10091, 10092, 10090, 10093};
// The kind boxes of full and half width, and their flags.
constexpr int kWidthKinds[][2] = {{CCharKindConvertDlg::kDigits, 1}, {CCharKindConvertDlg::kKatakana, 4},
                                  {CCharKindConvertDlg::kLetters, 8}, {CCharKindConvertDlg::kSymbols, 16}};
// These flags reuse the value 1 of the width kinds, so a flag value means something only together
// with its method.
constexpr int kDigitKinds[][2] = {{CCharKindConvertDlg::kHalfDigits, 1}, {CCharKindConvertDlg::kFullDigits, 2}};

// The first row holds the item ids and the second their names, both counted from 1; callers must
// allow for an empty result.
std::vector<CSprData> TextItemRows() { return ReadItemRows(kCharKindTextTypes, {kCharKindRowIds, kCharKindRowNames}); }

}  // namespace

CCharKindConvertProfile::CCharKindConvertProfile() : CDialogProfile(kCharKindProfileId) { Load(kExchangeLoad); }

void CCharKindConvertProfile::ExchangeItem(int id, int kind, int mode)
{
    // Ids 2 to 4 index this array as id - 2, so id 3 is flags. Its order is the stored layout:
    // changing it would load old profiles into the wrong fields.
    std::int16_t* const shorts[] = {&method, &flags, &range};
    if (kind == kItemInt && (id == 1 || id == 5 || id == 6))
        ExchangeInt(id, id == 1 ? item : id == 5 ? from : to, kind, mode);
    else if (kind == kItemShort && id >= 2 && id <= 4)
        ExchangeShort(id, *shorts[id - 2], kind, mode);
}

// The last two options share method 4 and differ only in the flag, 1 or 2. They ignore the ticks,
// so their flags are never 0 and pass the check in OnOK.
CharKindRequest CharKindRequestOf(int methodOption, int tickedFlags)
{
    CharKindRequest r;
    switch (methodOption) {
    case 0: r.method = 1; r.flags = tickedFlags; break;
    case 1: r.method = 2; r.flags = tickedFlags; break;
    case 2: r.method = 3; r.flags = tickedFlags; break;
    case 3: r.method = 4; r.flags = 1; break;
    default: r.method = 4; r.flags = 2; break;
    }
    return r;
}

CSprData CharKindRequestList(const CharKindRequest& r)
{
    CSprData list;
    auto& assoc = list.MakeAssoc();
    // The position is the key: item goes under 1, to under 6. The engine finds the values by these
    // numbers, so the order must stay.
    const int values[] = {r.item, r.method, r.flags, r.range, r.from, r.to};
    for (int i = 0; i < 6; ++i)
        assoc.Insert(qn::spr::Key::Int(i + 1)).SetLong(values[i]);
    return list;
}

CCharKindConvertDlg::CCharKindConvertDlg() : CQxDialog(kTemplateId, nullptr), m_range(kCharKindRangeIds)
{
    m_wDialogOptions |= kDialogNoWindowless;  // items stay windows, read by id
}

BOOL CCharKindConvertDlg::OnInitDialog()
{
    CQxDialog::OnInitDialog();
    HWND d = m_hWnd;
    ::SendDlgItemMessageW(d, kItemBox, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(L"(すべての文字列項目)"));
    ::SendDlgItemMessageW(d, kItemBox, CB_SETCURSEL, 0, 0);
    m_range.Init(d, m_profile.range, true);
    m_range.SetRun(1, 1);
    const std::vector<CSprData> rows = TextItemRows();
    // Without text items only the line for all of them is offered, and the stored method and ticks
    // are not restored.
    if (rows.empty()) {
        ShowKinds();
        return TRUE;
    }
    for (int n = 1; n <= qn::spr::Count(&rows[0]); ++n) {
        m_items.push_back(IntOf(rows[0], n));
        const std::wstring name = qn::misc::ToWide(TextOf(rows[1], n));
        ::SendDlgItemMessageW(d, kItemBox, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(name.c_str()));
    }
    const auto stored = std::find(m_items.begin(), m_items.end(), m_profile.item);
    if (m_profile.item != 0 && stored != m_items.end())
        ::SendDlgItemMessageW(d, kItemBox, CB_SETCURSEL, static_cast<WPARAM>(stored - m_items.begin() + 1), 0);
    // The stored number indexes kMethods, so it is forced into 0 to 4 first.
    const int method = std::clamp<int>(m_profile.method, 0, 4);
    ::CheckRadioButton(d, kMethods[0], kMethods[4], kMethods[method]);
    for (const auto& kinds : {std::span<const int[2]>(kWidthKinds), std::span<const int[2]>(kDigitKinds)})
        for (const auto& k : kinds)
            ::CheckDlgButton(d, k[0], BST_UNCHECKED);
    // Only the set that belongs to the method takes the flags. For methods 3 and 4 the stored flag
    // comes from the method itself and ticks nothing.
    if (method <= 1)
        for (const auto& k : kWidthKinds)
            ::CheckDlgButton(d, k[0], (m_profile.flags & k[1]) ? BST_CHECKED : BST_UNCHECKED);
    else if (method == 2)
        for (const auto& k : kDigitKinds)
            ::CheckDlgButton(d, k[0], (m_profile.flags & k[1]) ? BST_CHECKED : BST_UNCHECKED);
    // A stored run comes back only while it still lies within the list.
    if (m_range.Option() == CRecordRangeBox::kRun && m_profile.from >= 1 && m_profile.to >= 1 &&
        m_profile.from <= m_range.Shown() && m_profile.to <= m_range.Shown())
        m_range.SetRun(m_profile.from, m_profile.to);
    // This reads the radio buttons, so it has to come after they are set.
    ShowKinds();
    return TRUE;
}

int CCharKindConvertDlg::MethodOption() const
{
    for (int i = 0; i < 5; ++i)
        if (::IsDlgButtonChecked(m_hWnd, kMethods[i]) == BST_CHECKED)
            return i;
    // With no button checked the first method counts as chosen.
    return 0;
}

int CCharKindConvertDlg::TickedFlags() const
{
    const int method = MethodOption();
    // The flags are joined bit by bit: digits and letters ticked give 1 | 8 = 9. Boxes of the
    // other set may keep ticks while hidden, so only the set of the current method is read.
    int flags = 0;
    if (method <= 1)
        for (const auto& k : kWidthKinds)
            flags |= ::IsDlgButtonChecked(m_hWnd, k[0]) == BST_CHECKED ? k[1] : 0;
    else if (method == 2)
        for (const auto& k : kDigitKinds)
            flags |= ::IsDlgButtonChecked(m_hWnd, k[0]) == BST_CHECKED ? k[1] : 0;
    return flags;
}

void CCharKindConvertDlg::ShowKinds()
{
    const int method = MethodOption();
    for (const auto& k : kWidthKinds)
        ::ShowWindow(::GetDlgItem(m_hWnd, k[0]), method <= 1 ? SW_SHOW : SW_HIDE);
    for (const auto& k : kDigitKinds)
        ::ShowWindow(::GetDlgItem(m_hWnd, k[0]), method == 2 ? SW_SHOW : SW_HIDE);
    ::ShowWindow(::GetDlgItem(m_hWnd, kKanjiNote), method >= 3 ? SW_SHOW : SW_HIDE);
}

BOOL CCharKindConvertDlg::OnCommand(WPARAM wParam, LPARAM lParam)
{
    const int id = LOWORD(wParam);
    if (HIWORD(wParam) == BN_CLICKED) {
        if (m_range.OnClicked(id))
            return TRUE;
        if (std::find(std::begin(kMethods), std::end(kMethods), id) != std::end(kMethods)) {
            ShowKinds();
            return TRUE;
        }
    }
    return CQxDialog::OnCommand(wParam, lParam);
}

void CCharKindConvertDlg::OnOK()
{
    HWND d = m_hWnd;
    const int at = static_cast<int>(::SendDlgItemMessageW(d, kItemBox, CB_GETCURSEL, 0, 0));
    int item = 0;
    if (at > 0) {
        // The table is read again: the item must still be there.
        const std::vector<CSprData> rows = TextItemRows();
        if (rows.empty() || at > qn::spr::Count(&rows[0])) {
            EndDialog(IDCANCEL);
            return;
        }
        item = IntOf(rows[0], at);
    }
    CharKindRequest request = CharKindRequestOf(MethodOption(), TickedFlags());
    // No kind is ticked, so there is nothing to convert; the dialog stays open for another try.
    if (request.flags == 0) {
        ShowErrorCode(kNoKind);
        return;
    }
    if (!m_range.CheckRun(false))
        return;
    request.item = item;
    request.range = m_range.Code();
    request.from = m_range.From();
    request.to = m_range.To();
    m_profile.item = item;
    // The option is stored rather than the engine's method code, since code 4 stands for two
    // options and could not be turned back into one button.
    m_profile.method = static_cast<std::int16_t>(MethodOption());
    m_profile.flags = static_cast<std::int16_t>(request.flags);
    m_profile.range = static_cast<std::int16_t>(m_range.Option());
    m_profile.from = request.from;
    m_profile.to = request.to;
    // The choices are saved before the engine call, so they are kept whatever its outcome.
    m_profile.Save();
    ::SetCursor(::LoadCursorW(nullptr, MAKEINTRESOURCEW(32514)));
    if (ADL_ExeConvertString(CharKindRequestList(request)) != 0)
        ShowErrorCode(ADL_GetLastError());
    m_converted = item;
    EndDialog(IDOK);
}
