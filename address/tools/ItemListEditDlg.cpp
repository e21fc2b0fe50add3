/*
 * Edits the eight value lists on copies in m_lists and gives them to the book only on OK, so
 * leaving the dialog otherwise changes nothing there. OnInitDialog reads the lists, and the tab
 * control decides which one is shown and worked on. Each edit changes the copy and then calls
 * Refill, which rebuilds the list box and sets the buttons anew. Adding and changing ask for the
 * text in a small second dialog, which enforces the length limit of the list and refuses an empty
 * entry.
 */
#include "address/tools/ItemListEditDlg.h"

#include <commctrl.h>

#include "address/EngineValues.h"
#include "address/dialogs/LimitEditToChars.h"
#include "addressbook/Adl.h"
#include "misc/core/Cp932.h"
#include "runtime/core/SprArray.h"
#include "uilib/dialog/DialogItemText.h"
#include "uilib/dialog/QxMessageBox.h"

namespace {

// The lists in tab order: the engine's list n + 1 under its set 3.
constexpr int kItemListSet = 3;
// The tab number indexes this table, the lengths below and m_lists, and tab + 1 is the engine's
// list number. All of them must keep the same order and kListCount entries.
constexpr const wchar_t* kItemListCaptions[] = {L"敬称", L"関係", L"会社名", L"部署名1", L"部署名2", L"役職名", L"性別", L"血液型"};
constexpr int kItemListMaxLengths[] = {6, 40, 60, 60, 60, 60, 60, 60};

std::wstring EntryText(const std::u16string& text) { return std::wstring(text.begin(), text.end()); }

}  // namespace

// Neither this nor MaxLength checks the tab; it must lie within 0 to kListCount - 1.
const wchar_t* CItemListEditDlg::Caption(int tab) { return kItemListCaptions[tab]; }
int CItemListEditDlg::MaxLength(int tab) { return kItemListMaxLengths[tab]; }

CAddListItemDlg::CAddListItemDlg(int tab, bool change, std::wstring text)
    : CQxDialog(kTemplateId, nullptr), m_tab(tab), m_change(change), m_text(std::move(text))
{
    m_wDialogOptions |= kDialogNoWindowless;
}

BOOL CAddListItemDlg::OnInitDialog()
{
    CQxDialog::OnInitDialog();
    ::SetWindowTextW(m_hWnd, m_change ? L"リスト変更" : L"リスト追加");
    ::SetDlgItemTextW(m_hWnd, kLabel, (std::wstring(CItemListEditDlg::Caption(m_tab)) + L"(&I)").c_str());
    ::SendDlgItemMessageW(m_hWnd, kText, EM_LIMITTEXT, static_cast<WPARAM>(CItemListEditDlg::MaxLength(m_tab)), 0);
    ::SetDlgItemTextW(m_hWnd, kText, m_text.c_str());
    ::SendDlgItemMessageW(m_hWnd, kText, EM_SETSEL, 0, -1);
    ::SetFocus(::GetDlgItem(m_hWnd, kText));
    // FALSE tells Windows that the focus has been set here; TRUE would move it to the first
    // control.
    return FALSE;
}

BOOL CAddListItemDlg::OnCommand(WPARAM wParam, LPARAM lParam)
{
    // A paste may bring more than fits; it is cut where a character ends.
    if (LOWORD(wParam) == kText && HIWORD(wParam) == EN_CHANGE)
        LimitEditToChars(::GetDlgItem(m_hWnd, kText), static_cast<std::size_t>(CItemListEditDlg::MaxLength(m_tab)));
    return CQxDialog::OnCommand(wParam, lParam);
}

void CAddListItemDlg::OnOK()
{
    // The field's text replaces m_text, so Text() gives the new entry after OK.
    m_text = DialogItemText(m_hWnd, kText);
    if (m_text.empty()) {
        const std::wstring caption = CItemListEditDlg::Caption(m_tab);
        // The caption of the list is put into the message in place of PLACE01, converted to code
        // page 932 first.
        const std::string place = qn::misc::Utf16ToCp932(std::u16string(caption.begin(), caption.end()));
        const QxMessageInsert insert{CString("PLACE01"), CString(place.c_str())};
        ShowErrorCode(kEmptyEntry, std::span<const QxMessageInsert>(&insert, 1));
        ::SetFocus(::GetDlgItem(m_hWnd, kText));
        return;
    }
    EndDialog(IDOK);
}

CItemListEditDlg::CItemListEditDlg() : CQxDialog(kTemplateId, nullptr)
{
    m_wDialogOptions |= kDialogNoWindowless;  // items stay windows, worked by id
}

BOOL CItemListEditDlg::OnInitDialog()
{
    CQxDialog::OnInitDialog();
    // Mode 0 holds for the whole loop and 1 is set after it; a return added in between would leave
    // the mode at 0.
    ADL_SetDispMode(0);
    HWND tabs = ::GetDlgItem(m_hWnd, kTabs);
    for (int i = 0; i < kListCount; ++i) {
        TCITEMW item{};
        item.mask = TCIF_TEXT;
        // The structure wants a writable pointer, but inserting a tab only reads the text.
        item.pszText = const_cast<wchar_t*>(kItemListCaptions[i]);
        ::SendMessageW(tabs, TCM_INSERTITEMW, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(&item));
        CSprData list;
        // 0 entries is an empty list, as is a list the book does not keep.
        if (ADL_GetListArray(kItemListSet, i + 1, list) > 0)
            m_lists[static_cast<std::size_t>(i)] = qn::tools::CEntryList(TextsOf(list));
    }
    ADL_SetDispMode(1);
    ShowTab(0);
    return TRUE;
}

int CItemListEditDlg::Tab() const
{
    // The control answers -1 when no tab is selected. Falling back to 0 keeps the result usable as
    // an index into m_lists.
    const int tab = static_cast<int>(::SendDlgItemMessageW(m_hWnd, kTabs, TCM_GETCURSEL, 0, 0));
    return tab >= 0 && tab < kListCount ? tab : 0;
}

int CItemListEditDlg::Selected() const
{
    // The box counts from 0 and answers -1 for no selection, so adding 1 gives the 1-based line,
    // or 0 for none.
    return static_cast<int>(::SendDlgItemMessageW(m_hWnd, kList, LB_GETCURSEL, 0, 0)) + 1;
}

void CItemListEditDlg::ShowTab(int tab)
{
    ::SendDlgItemMessageW(m_hWnd, kTabs, TCM_SETCURSEL, static_cast<WPARAM>(tab), 0);
    // Setting the tab by message sends no TCN_SELCHANGE, so the list has to be refilled here.
    Refill(1);
}

// Shows the entries and one blank line after them, which gives a new entry a place at the end: 3
// entries make 4 lines. The line to select is 1-based. Redrawing is off during the rebuild to
// avoid flicker.
void CItemListEditDlg::Refill(int select)
{
    HWND list = ::GetDlgItem(m_hWnd, kList);
    ::SendMessageW(list, WM_SETREDRAW, FALSE, 0);
    ::SendMessageW(list, LB_RESETCONTENT, 0, 0);
    for (const std::u16string& entry : m_lists[static_cast<std::size_t>(Tab())].Entries())
        ::SendMessageW(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(EntryText(entry).c_str()));
    ::SendMessageW(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(L""));
    ::SendMessageW(list, LB_SETCURSEL, static_cast<WPARAM>(select - 1), 0);
    ::SendMessageW(list, WM_SETREDRAW, TRUE, 0);
    ::InvalidateRect(list, nullptr, TRUE);
    // Selecting by message sends no LBN_SELCHANGE, so the buttons must be updated by hand.
    UpdateButtons();
}

void CItemListEditDlg::UpdateButtons()
{
    const qn::tools::EntryButtons b =
        qn::tools::EntryButtonsFor(Selected(), m_lists[static_cast<std::size_t>(Tab())].Lines());
    const std::pair<int, bool> states[] = {{kTop, b.top},       {kUp, b.up},         {kDown, b.down},
                                           {kChange, b.change}, {kDelete, b.remove}, {kAdd, b.add}};
    HWND focus = ::GetFocus();
    for (const auto& [id, on] : states) {
        HWND button = ::GetDlgItem(m_hWnd, id);
        // A disabled button that keeps the focus would swallow the keyboard, so the focus moves on
        // before the button is disabled.
        if (!on && focus == button)
            ::SendMessageW(m_hWnd, WM_NEXTDLGCTL, 0, FALSE);
        ::EnableWindow(button, on);
    }
}

void CItemListEditDlg::Add()
{
    const int tab = Tab();
    CAddListItemDlg entry(tab, false);
    if (entry.DoModal() != IDOK)
        return;
    // The new entry goes in at the selected line and is selected there; when Insert refuses it the
    // list box is left as it was.
    const int at = Selected();
    if (m_lists[static_cast<std::size_t>(tab)].Insert(at, std::u16string(entry.Text().begin(), entry.Text().end())))
        Refill(at);
}

void CItemListEditDlg::Change()
{
    const int tab = Tab(), at = Selected();
    const auto& entries = m_lists[static_cast<std::size_t>(tab)].Entries();
    if (at < 1 || at > static_cast<int>(entries.size()))
        return;
    CAddListItemDlg entry(tab, true, EntryText(entries[static_cast<std::size_t>(at - 1)]));
    if (entry.DoModal() != IDOK)
        return;
    m_lists[static_cast<std::size_t>(tab)].Change(at, std::u16string(entry.Text().begin(), entry.Text().end()));
    Refill(at);
}

void CItemListEditDlg::Remove()
{
    const int at = Selected();
    m_lists[static_cast<std::size_t>(Tab())].Remove(at);
    // The same line is selected again, so repeated deleting works down the list.
    Refill(at);
}

void CItemListEditDlg::Move(int id)
{
    qn::tools::CEntryList& list = m_lists[static_cast<std::size_t>(Tab())];
    const int at = Selected();
    // Each move returns the line to select afterwards, so the selection follows the entry. An id
    // other than kTop or kUp moves down; callers pass only the three.
    Refill(id == kTop ? list.MoveToTop(at) : id == kUp ? list.MoveUp(at) : list.MoveDown(at));
}

BOOL CItemListEditDlg::OnCommand(WPARAM wParam, LPARAM lParam)
{
    const int id = LOWORD(wParam);
    const int code = HIWORD(wParam);
    if (id == kList && code == LBN_SELCHANGE) {
        UpdateButtons();
        return TRUE;
    }
    if (code == BN_CLICKED) {
        switch (id) {
        case kAdd: Add(); return TRUE;
        case kChange: Change(); return TRUE;
        case kDelete: Remove(); return TRUE;
        case kTop: case kUp: case kDown: Move(id); return TRUE;
        default: break;
        }
    }
    return CQxDialog::OnCommand(wParam, lParam);
}

BOOL CItemListEditDlg::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result)
{
    const auto* header = reinterpret_cast<const NMHDR*>(lParam);
    if (header->idFrom == static_cast<UINT_PTR>(kTabs) && header->code == TCN_SELCHANGE) {
        // The control has already switched when this notice comes, so Tab() gives the new list.
        Refill(1);
        return TRUE;
    }
    return CQxDialog::OnNotify(wParam, lParam, result);
}

// Before the dialog's own keys: those would take Ctrl+Tab for moving the focus.
BOOL CItemListEditDlg::PreTranslateMessage(MSG* msg)
{
    const bool mine = msg->hwnd == m_hWnd || ::IsChild(m_hWnd, msg->hwnd);
    if (mine && msg->message == WM_KEYDOWN && msg->wParam == VK_TAB && ::GetKeyState(VK_CONTROL) < 0) {
        // The remainder leads from the last tab back to the first: (7 + 1) % 8 = 0.
        ShowTab((Tab() + 1) % kListCount);
        return TRUE;
    }
    // The Delete key counts only in the list box, and the button's state decides whether the line
    // can be removed, so UpdateButtons holds that rule for both ways.
    if (msg->message == WM_KEYDOWN && msg->wParam == VK_DELETE && msg->hwnd == ::GetDlgItem(m_hWnd, kList) &&
        ::IsWindowEnabled(::GetDlgItem(m_hWnd, kDelete))) {
        Remove();
        return TRUE;
    }
    return CQxDialog::PreTranslateMessage(msg);
}

void CItemListEditDlg::OnOK()
{
    ADL_SetDispMode(0);
    bool written = true;
    for (int i = 0; i < kListCount; ++i) {
        CSprData copy;
        auto& assoc = copy.MakeAssoc();
        const auto& entries = m_lists[static_cast<std::size_t>(i)].Entries();
        // Keys start at 1; a list without entries is written as an empty one, which clears it in
        // the book.
        for (std::size_t n = 0; n < entries.size(); ++n)
            assoc.Insert(qn::spr::Key::Int(static_cast<int>(n) + 1)).SetText(entries[n]);
        // The call stands left of && so that it runs for each list even after one has failed; the
        // other way round, the first failure would skip the rest.
        written = ADL_SetListArray(kItemListSet, i + 1, copy) >= 0 && written;
    }
    ADL_SetDispMode(1);
    // A list the book refused is told rather than closed over as saved.
    if (!written)
        ShowErrorCode(ADL_GetLastError());
    EndDialog(IDOK);
}
