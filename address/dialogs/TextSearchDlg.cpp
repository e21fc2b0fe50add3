/*
 * Turns the dialog's controls into an engine search condition and moves the engine's cursor from
 * match to match. OnInitDialog ends a running search, fills the controls from the shared profile
 * and starts searching if there is a text. Later changes of text, item, match or boxes start the
 * search again, so the engine follows what the dialog shows. m_filling keeps notices raised during
 * filling from doing this, and m_filled lets OnDestroy save the choices only if the controls were
 * completely filled.
 */
#include "address/dialogs/TextSearchDlg.h"

#include <algorithm>

#include "address/EngineValues.h"
#include "address/dialogs/ItemTableRows.h"
#include "address/dialogs/TextHistory.h"
#include "addressbook/Adl.h"
#include "misc/win/WideText.h"
#include "runtime/core/SprArray.h"
#include "services/commands/BookWaitCursor.h"
#include "uilib/dialog/DialogItemText.h"
#include "uilib/dialog/QxMessageBox.h"

namespace {

constexpr DWORD kItemTableUnreadable = 0x0F800001;
constexpr int kTextKinds[] = {1, 2, 8, 9};
constexpr int kRowIds = 1, kRowListState = 12, kRowNames = 20, kAttrMaxLength = 7;
constexpr int kShownInList = 1;
constexpr int kAllItemsLimit = 250;
constexpr wchar_t kAllItems[] = L"(すべての文字列項目)";
// The order matters: the index is what the profile stores, and StartSearch sends index + 1, so
// で始まる is stored as 2 and sent as 3.
constexpr const wchar_t* kMatches[] = {L"含む", L"すべて一致", L"で始まる", L"で終わる"};
// A text picked from a field's drop-down shows in the field only after the
// notice: the change is handled once it is there.
constexpr UINT kPickedText = WM_APP + 1;

void SetFlag(qn::spr::Assoc& list, int key, int value) { list.Insert(qn::spr::Key::Int(key)).SetLong(value); }

}  // namespace

FW_BEGIN_MESSAGE_MAP(CTextSearchDlg, CQxDialog)
    FW_ON_WM_CLOSE()
    FW_ON_WM_DESTROY()
FW_END_MESSAGE_MAP()

CTextSearchDlg::CTextSearchDlg(TextSearchHooks hooks, const TextSearchControls& controls)
    : CQxDialog(controls.dialog, nullptr), m_hooks(std::move(hooks)), m_ids(controls)
{
    m_wDialogOptions |= kDialogNoWindowless;  // items stay windows, worked by id
}

BOOL CTextSearchDlg::OnInitDialog()
{
    CQxDialog::OnInitDialog();
    CenterWindow();
    if (ADL_EndSearch() != 0)
        return TRUE;  // shown as it is, unfilled
    SetSearchActive(false);
    m_filling = true;
    FillHistory(m_ids.text, m_profile.searched);
    ::SetDlgItemTextW(m_hWnd, m_ids.text, m_profile.searched[0].c_str());
    if (m_ids.replacement) {
        FillHistory(m_ids.replacement, m_profile.replacements);
        ::SetDlgItemTextW(m_hWnd, m_ids.replacement, m_profile.replacements[0].c_str());
    }
    // Without item rows the dialog closes itself. m_filled is still false then, so the stored
    // profile is not overwritten with half-filled controls.
    if (!FillItems()) {
        m_filling = false;
        ShowMessageCode(kItemTableUnreadable);
        OnClose();
        return TRUE;
    }
    // Needs the item selection that FillItems has just made.
    SetTextLimit();
    for (const wchar_t* match : kMatches)
        ::SendDlgItemMessageW(m_hWnd, m_ids.match, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(match));
    ::SendDlgItemMessageW(m_hWnd, m_ids.match, CB_SETCURSEL, std::clamp(m_profile.match, 0, 3), 0);
    // Clamping keeps the button id inside the group of three: a stored 5 selects direction 2.
    SetDirection(std::clamp<int>(m_profile.direction, 0, 2));
    const std::int32_t boxes[] = {m_profile.matchCase, m_profile.matchWidth, m_profile.matchKana};
    for (int i = 0; i < 3; ++i)
        ::CheckDlgButton(m_hWnd, m_ids.firstBox + i, boxes[i] == 1 ? BST_CHECKED : BST_UNCHECKED);
    m_filling = false;
    m_filled = true;
    // A text left from last time is searched for at once; an empty field is no error here, since
    // Restart returns before StartSearch could complain.
    Restart();
    return TRUE;
}

// Position 1 is every text item; then the text items shown as list columns,
// in table order.
bool CTextSearchDlg::FillItems()
{
    // The rows come in the order asked for: rows[0] holds ids, rows[1] names and rows[2] list
    // states.
    const std::vector<CSprData> rows = ReadItemRows(kTextKinds, {kRowIds, kRowNames, kRowListState});
    if (rows.empty())
        return false;
    HWND box = ::GetDlgItem(m_hWnd, m_ids.item);
    ::SendMessageW(box, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(kAllItems));
    // Stays 0, every text item, when the stored item is not among those listed.
    int selected = 0;
    for (int n = 1; n <= qn::spr::Count(&rows[0]); ++n) {
        if (IntOf(rows[2], n) != kShownInList)
            continue;
        const int id = IntOf(rows[0], n);
        const std::wstring name = qn::misc::ToWide(TextOf(rows[1], n));
        ::SendMessageW(box, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(name.c_str()));
        // The size after the push is the drop-down position, because position 0 is taken by the
        // entry for all items: the third id has index 2 and position 3.
        m_items.push_back(id);
        if (id == m_profile.item)
            selected = static_cast<int>(m_items.size());
    }
    ::SendMessageW(box, CB_SETCURSEL, selected, 0);
    return true;
}

void CTextSearchDlg::SetTextLimit()
{
    // The limit is the selected item's own maximum length; for all items, or when no positive
    // maximum can be read, it is 250.
    const int item = SelectedItem();
    int limit = kAllItemsLimit;
    CSprData maximum;
    if (item != 0 && ADL_GetMandataOne(2, item, kAttrMaxLength, maximum) == 0 && IntOf(maximum, 0) > 0)
        limit = IntOf(maximum, 0);
    // The replacement field gets the same limit as the search field. Its id is 0 in the layout
    // without one and is passed over.
    for (int id : {m_ids.text, m_ids.replacement}) {
        if (!id)
            continue;
        const std::wstring text = Text(id);
        ::SendDlgItemMessageW(m_hWnd, id, CB_LIMITTEXT, static_cast<WPARAM>(limit), 0);
        ::SetDlgItemTextW(m_hWnd, id, text.c_str());
    }
}

int CTextSearchDlg::SelectedItem() const
{
    const int position = static_cast<int>(::SendDlgItemMessageW(m_hWnd, m_ids.item, CB_GETCURSEL, 0, 0));
    // Position 0 and CB_ERR (-1) both give 0, which stands for every text item.
    if (position < 1 || position > static_cast<int>(m_items.size()))
        return 0;
    return m_items[static_cast<std::size_t>(position - 1)];
}

std::wstring CTextSearchDlg::Text(int id) const { return DialogItemText(m_hWnd, id); }

void CTextSearchDlg::FillHistory(int id, std::span<const std::wstring> texts)
{
    // CB_RESETCONTENT clears the edit field along with the list, so the shown text is read first
    // and put back at the end.
    const std::wstring shown = Text(id);
    HWND box = ::GetDlgItem(m_hWnd, id);
    ::SendMessageW(box, CB_RESETCONTENT, 0, 0);
    // Stopping at the first empty slot relies on PushTextHistory, which gathers the empty ones at
    // the end.
    for (const std::wstring& text : texts) {
        if (text.empty())
            break;
        ::SendMessageW(box, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text.c_str()));
    }
    ::SetWindowTextW(box, shown.c_str());
}

int CTextSearchDlg::Direction() const
{
    for (int i = 0; i < 3; ++i)
        if (::IsDlgButtonChecked(m_hWnd, m_ids.firstDirection + i) == BST_CHECKED)
            return i;
    return 0;
}

void CTextSearchDlg::SetDirection(int direction)
{
    ::CheckRadioButton(m_hWnd, m_ids.firstDirection, m_ids.firstDirection + 2, m_ids.firstDirection + direction);
}

void CTextSearchDlg::SetSearchActive(bool active)
{
    if (m_hooks.searchActive)
        m_hooks.searchActive(active);
}

bool CTextSearchDlg::RequireSearchText()
{
    if (!Text(m_ids.text).empty())
        return true;
    ShowErrorCode(kNoSearchText);
    ::SetFocus(::GetDlgItem(m_hWnd, m_ids.text));
    return false;
}

int CTextSearchDlg::StartSearch()
{
    if (!RequireSearchText())
        return -1;
    // Any new start ends what the step commands would continue.
    SetSearchActive(false);
    const int item = SelectedItem();
    const int match = static_cast<int>(::SendDlgItemMessageW(m_hWnd, m_ids.match, CB_GETCURSEL, 0, 0));
    // Key 1 is the item, 2 the search text, 3 the replacement and 4 the kind of match.
    CSprData condition;
    auto& keys = condition.MakeAssoc();
    SetFlag(keys, 1, item);
    keys.Insert(qn::spr::Key::Int(2)).SetText(qn::misc::ToU16(Text(m_ids.text)));
    // Key 3 is present only when Replacement returns true. The replace dialog does so for an empty
    // field too, so an empty text is still sent as a replacement.
    if (std::wstring replacement; Replacement(replacement))
        keys.Insert(qn::spr::Key::Int(3)).SetText(qn::misc::ToU16(replacement));
    // With nothing selected the position is -1, which is raised to 0 and sent as 1.
    SetFlag(keys, 4, std::max(match, 0) + 1);
    // 1 ignores a difference: case, width and kana unless their box is ticked.
    CSprData options;
    auto& flags = options.MakeAssoc();
    // Keys 12 to 14 read the three boxes in order: key 13 reads firstBox + 1, and a ticked box
    // sends 0. Keys 15 to 17 are fixed at 1, the others at 0.
    for (int key = 1; key <= 22; ++key) {
        int value = key >= 15 && key <= 17 ? 1 : 0;
        if (key >= 12 && key <= 14)
            value = ::IsDlgButtonChecked(m_hWnd, m_ids.firstBox + key - 12) == BST_CHECKED ? 0 : 1;
        SetFlag(flags, key, value);
    }
    return ADL_StartSearch(condition, 1, options) == 0 ? 0 : -2;
}

int CTextSearchDlg::Restart()
{
    // No text counts as success and shows no message; 0 is returned only when the engine refuses
    // the search.
    if (Text(m_ids.text).empty())
        return 1;
    return StartSearch() == 0 ? 1 : 0;
}

void CTextSearchDlg::SaveTexts()
{
    // Callers check first that the text is not empty. An empty one would take the first slot, and
    // FillHistory would then list nothing.
    PushTextHistory(m_profile.searched, Text(m_ids.text));
    FillHistory(m_ids.text, m_profile.searched);
}

void CTextSearchDlg::FindNext()
{
    if (!RequireSearchText())
        return;
    SaveTexts();
    CBookWaitCursor wait;
    // Directions 1 and 2 step on from the cursor with the condition already started; only
    // direction 0 starts a new search, from the top.
    switch (Direction()) {
    case 1:
        if (ADL_ExeSearch(1, 1) == 0)
            ShowMessageCode(kNotFoundDown);
        break;
    case 2:
        if (ADL_ExeSearch(1, 2) == 0)
            ShowMessageCode(kNotFoundUp);
        break;
    default: {
        if (StartSearch() != 0)
            return;
        ADL_SetDispMode(0);
        ADL_JmpRecordTop();
        ADL_JmpItemTop();
        const int found = ADL_ExeSearch(1, 1);
        // The display mode is set back before a message can appear.
        ADL_SetDispMode(1);
        // Without this change each further press would start at the top and find the same first
        // match again.
        if (found == 1)
            SetDirection(1);  // the next press goes on downward
        else
            ShowMessageCode(kNotFoundFromTop);
        break;
    }
    }
    // The step commands are enabled even when nothing was found; only a search that could not
    // start leaves them off.
    SetSearchActive(true);
}

void CTextSearchDlg::TextChanged(bool fromList)
{
    // The old search ends even if the field is now empty and no new one starts, so the step
    // commands cannot go on with the former text.
    ADL_EndSearch();
    SetSearchActive(false);
    if (fromList || !Text(m_ids.text).empty())
        StartSearch();
}

BOOL CTextSearchDlg::OnCommand(WPARAM wParam, LPARAM lParam)
{
    const int id = LOWORD(wParam), code = HIWORD(wParam);
    if (m_filling)
        return CQxDialog::OnCommand(wParam, lParam);
    if (code == BN_CLICKED) {
        if (id == m_ids.find) {
            FindNext();
            return TRUE;
        }
        if (id == m_ids.close) {
            OnClose();
            return TRUE;
        }
        if (id >= m_ids.firstBox && id < m_ids.firstBox + 3) {
            Restart();
            return TRUE;
        }
    }
    if (id == m_ids.match && code == CBN_SELCHANGE) {
        Restart();
        return TRUE;
    }
    if (id == m_ids.item && code == CBN_SELCHANGE) {
        SetTextLimit();
        Restart();
        return TRUE;
    }
    // The test for a non-zero id keeps a command with id 0 from being taken for the replacement
    // field in the layout that has none.
    if (id == m_ids.text || (m_ids.replacement && id == m_ids.replacement)) {
        if (code == CBN_EDITCHANGE) {
            TextChanged(false);
            return TRUE;
        }
        if (code == CBN_SELCHANGE) {
            ::PostMessageW(m_hWnd, WM_COMMAND, MAKEWPARAM(id, kPickedText), lParam);
            return TRUE;
        }
        // The posted notice returns here with code 0x8001, which fits the 16 bits of HIWORD and
        // equals none of the combo box's own codes.
        if (code == kPickedText) {
            TextChanged(true);
            return TRUE;
        }
    }
    return CQxDialog::OnCommand(wParam, lParam);
}

// A modeless dialog must not be ended with EndDialog, so cancelling takes the same way as closing.
void CTextSearchDlg::OnCancel() { OnClose(); }

void CTextSearchDlg::OnClose()
{
    if (m_hooks.close)
        m_hooks.close();
    else
        DestroyWindow();
}

void CTextSearchDlg::OnDestroy()
{
    if (!m_filled)
        return;
    m_profile.item = SelectedItem();
    m_profile.match = std::max(0, static_cast<int>(::SendDlgItemMessageW(m_hWnd, m_ids.match, CB_GETCURSEL, 0, 0)));
    m_profile.direction = static_cast<std::int16_t>(Direction());
    // The order must match the one in OnInitDialog, since both pair the boxes with the fields by
    // position.
    std::int32_t* const boxes[] = {&m_profile.matchCase, &m_profile.matchWidth, &m_profile.matchKana};
    for (int i = 0; i < 3; ++i)
        *boxes[i] = ::IsDlgButtonChecked(m_hWnd, m_ids.firstBox + i) == BST_CHECKED ? 1 : 0;
    m_profile.Save();
}
