/*
 * Lists the linked items of a container and applies each button at once to the selected ones, so
 * there is no result to collect at the end. m_rows and the list box run in parallel: the same
 * index means the same link in both, and every insertion or removal has to be made in both.
 * Selection flows from the list box through ReadSelection into the rows, the handlers act on the
 * rows, and ShowRow and ShowDetails write the outcome back to the controls.
 */
#include "uilib/ole/OleLinksDialog.h"

#include <shlwapi.h>

#include <algorithm>
#include <cwchar>
#include <cwctype>

#include "uilib/dialog/QxMessageBox.h"
#include "uilib/ole/OleDialogText.h"
#include "uilib/ole/QxOleRegistry.h"
#include "uilib/ole/QxOleUIItem.h"
#include "uilib/text/WideString.h"

namespace {

using qxole::SameText;
using qxole::Text;

constexpr UINT kLockedText = 65382, kAutomaticText = 65383, kManualText = 65384;
constexpr UINT kChooserTitle = 65385, kAllFiles = 65386, kTypeFiles = 65387;
constexpr DWORD kBreakQuestion = 0x040102EF, kSourceRefused = 0x040102F2;
// The list's columns in dialog units, of its 184.
constexpr int kColumnStops[] = {75, 110, 145};
// Column widths are shares of the list's client width. At 368 pixels the file gets 368 * 75 / 184
// = 150 and each name 368 * 35 / 184 = 70. They must agree with the tab stops, 75, 75 + 35 and 75
// + 35 + 35, or a text runs past its column.
constexpr int kListUnits = 184, kFileUnits = 75, kNameUnits = 35;

std::wstring Upper(std::wstring text)
{
    if (!text.empty())
        ::CharUpperBuffW(text.data(), static_cast<DWORD>(text.size()));
    return text;
}

// The text cut to `pixels` in the window's font: a path loses its middle
// folders, any other text its end.
std::wstring Shortened(HWND window, const std::wstring& text, int pixels, bool path)
{
    // Without a usable width the text is returned whole.
    if (text.empty() || pixels <= 0)
        return text;
    HDC dc = ::GetDC(window);
    // A new DC holds the system font, so the window's own font has to be selected for the measured
    // width to match what is displayed.
    HGDIOBJ old = ::SelectObject(dc, reinterpret_cast<HFONT>(::SendMessageW(window, WM_GETFONT, 0, 0)));
    std::wstring out;
    if (path) {
        // PathCompactPathW expects room for at least MAX_PATH characters. A 10-character path gets
        // 260 and one of 300 gets 301, the extra one being the closing zero.
        std::vector<wchar_t> buffer(std::max<std::size_t>(text.size() + 1, MAX_PATH));
        std::copy(text.begin(), text.end(), buffer.begin());
        ::PathCompactPathW(dc, buffer.data(), static_cast<UINT>(pixels));
        out = buffer.data();
    } else {
        std::vector<wchar_t> buffer(text.begin(), text.end());
        // DT_MODIFYSTRING may lengthen the text by up to four characters when it adds the
        // ellipsis, and the fifth is the closing zero. DT_CALCRECT keeps the call from drawing
        // anything.
        buffer.resize(text.size() + 5, L'\0');
        RECT rc{0, 0, pixels, 100};
        ::DrawTextW(dc, buffer.data(), static_cast<int>(text.size()), &rc,
                    DT_SINGLELINE | DT_NOPREFIX | DT_END_ELLIPSIS | DT_MODIFYSTRING | DT_CALCRECT);
        out = buffer.data();
    }
    ::SelectObject(dc, old);
    ::ReleaseDC(window, dc);
    return out;
}

// What a failed open tells the user; 0 for what it leaves unsaid.
DWORD OpenFailureMessage(HRESULT hr)
{
    switch (hr) {
    case OLE_E_STATIC: return 0x04010352;
    case MK_E_CANTOPENFILE: return 0x040103F2;
    case CO_E_APPNOTFOUND: return 0x04010354;
    case CO_E_ERRORINAPP: return 0x04010351;
    case E_OUTOFMEMORY: return 0x04010353;
    default: return 0;
    }
}

}  // namespace

COleLinksDialog::COleLinksDialog(CFwWnd* parent) : CQxDialog(kTemplateId, parent)
{
    m_wDialogOptions |= kDialogNoWindowless;
}

UINT COleLinksDialog::UpdateTextId(const Row& row) const
{
    // A lock hides the update mode: a locked automatic link shows the locked text. ShowDetails
    // also compares these ids to see whether rows agree.
    return row.locked ? kLockedText : row.automatic ? kAutomaticText : kManualText;
}

BOOL COleLinksDialog::OnInitDialog()
{
    CQxDialog::OnInitDialog();
    HWND list = Item(kList);
    ::SendMessageW(list, LB_SETTABSTOPS, std::size(kColumnStops), reinterpret_cast<LPARAM>(kColumnStops));
    RECT rc{};
    ::GetClientRect(list, &rc);
    // Both widths must be known before the first ShowRow or ShowDetails, which scale or cut their
    // texts by them.
    m_listWidth = rc.right;
    ::GetClientRect(Item(kFile), &rc);
    m_fileWidth = rc.right;
    if (m_list) {
        std::size_t position = m_list->GetHeadPosition();
        while (CQxOleUIItem* item = m_list->GetNext(position)) {
            // Items of any other type are skipped, so the handlers may call the link methods on
            // every row's item.
            if (item->GetOleType() != 1)
                continue;
            Row row{item, {}, {}, {}};
            item->GetLinkSource(&row.file, &row.itemName);
            item->GetUserTypeName(row.type);
            row.file = Upper(row.file);
            row.itemName = Upper(row.itemName);
            row.type = Upper(row.type);
            row.locked = item->GetLinkLock() != FALSE;
            row.automatic = item->GetAutoUpdate() != FALSE;
            // The row and an empty list string are added first because ShowRow replaces an
            // existing string at that index.
            m_rows.push_back(std::move(row));
            ::SendMessageW(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(L""));
            ShowRow(static_cast<int>(m_rows.size()) - 1);
        }
    }
    ResetDetails();
    ::SetFocus(list);
    ::SendMessageW(list, LB_SETCARETINDEX, 0, FALSE);
    ::InvalidateRect(list, nullptr, TRUE);
    // FALSE tells the dialog manager that focus has been set here; TRUE would let it move focus to
    // its own choice.
    return FALSE;
}

// A list box string cannot be edited in place, so it is deleted and inserted again at the same
// index. That loses its selection, which is put back from row.selected; the flag must therefore be
// current before this is called.
void COleLinksDialog::ShowRow(int at)
{
    const Row& row = m_rows[static_cast<std::size_t>(at)];
    HWND list = Item(kList);
    const std::wstring text = Shortened(list, row.file, m_listWidth * kFileUnits / kListUnits, true) + L"\t" +
                              Shortened(list, row.itemName, m_listWidth * kNameUnits / kListUnits, false) + L"\t" +
                              Shortened(list, row.type, m_listWidth * kNameUnits / kListUnits, false) + L"\t" +
                              Text(UpdateTextId(row));
    ::SendMessageW(list, LB_DELETESTRING, at, 0);
    ::SendMessageW(list, LB_INSERTSTRING, at, reinterpret_cast<LPARAM>(text.c_str()));
    ::SendMessageW(list, LB_SETSEL, row.selected, at);
}

void COleLinksDialog::ReadSelection()
{
    HWND list = Item(kList);
    // LB_GETSEL gives a positive value for a selected row, 0 for an unselected one and -1 on
    // error, so an error counts as unselected.
    for (std::size_t i = 0; i < m_rows.size(); ++i)
        m_rows[i].selected = ::SendMessageW(list, LB_GETSEL, i, 0) > 0;
}

void COleLinksDialog::ResetDetails()
{
    for (int id : {kAutomatic, kManual, kLock})
        ::CheckDlgButton(m_hWnd, id, BST_UNCHECKED);
    for (int id : {kUpdateLabel, kAutomatic, kManual, kLock, kUpdate, kOpen, kChangeSource, kBreak, kSelectNone})
        Enable(id, false);
    // Select all is the one button that can still work without a selection, provided there are
    // rows.
    Enable(kSelectAll, !m_rows.empty());
    for (int id : {kFile, kItem, kType})
        ::SetDlgItemTextW(m_hWnd, id, L"");
}

void COleLinksDialog::ShowAutomatic(bool automatic)
{
    ::CheckRadioButton(m_hWnd, kAutomatic, kManual, automatic ? kAutomatic : kManual);
}

void COleLinksDialog::ShowDetails()
{
    // These pointers go into m_rows, which must not grow or shrink while they are in use.
    std::vector<const Row*> chosen;
    for (const Row& row : m_rows)
        if (row.selected)
            chosen.push_back(&row);
    if (chosen.empty()) {
        ResetDetails();
        return;
    }
    // A detail that differs between the chosen rows shows empty.
    const Row& first = *chosen.front();
    // The first row is also compared with itself, so a single selection always agrees. One locked
    // row among several is enough to set anyLocked.
    bool sameFile = true, sameItem = true, sameType = true, sameUpdate = true, anyLocked = false;
    for (const Row* row : chosen) {
        sameFile = sameFile && SameText(row->file, first.file);
        sameItem = sameItem && SameText(row->itemName, first.itemName);
        sameType = sameType && SameText(row->type, first.type);
        sameUpdate = sameUpdate && UpdateTextId(*row) == UpdateTextId(first);
        anyLocked = anyLocked || row->locked;
    }
    ::SetDlgItemTextW(m_hWnd, kFile, sameFile ? Shortened(Item(kFile), first.file, m_fileWidth, true).c_str() : L"");
    ::SetDlgItemTextW(m_hWnd, kItem, sameItem ? first.itemName.c_str() : L"");
    ::SetDlgItemTextW(m_hWnd, kType, sameType ? first.type.c_str() : L"");
    Enable(kSelectNone, true);
    Enable(kLock, true);
    ::CheckDlgButton(m_hWnd, kLock, anyLocked ? BST_CHECKED : BST_UNCHECKED);
    // Pointless once every row is chosen: with 3 of 3 selected it is disabled, with 2 of 3 it is
    // enabled.
    Enable(kSelectAll, chosen.size() < m_rows.size());
    for (int id : {kUpdateLabel, kAutomatic, kManual, kUpdate, kBreak})
        Enable(id, !anyLocked);
    // Opening and changing the source also require that the chosen rows share one file.
    for (int id : {kOpen, kChangeSource})
        Enable(id, !anyLocked && sameFile);
    if (anyLocked)
        return;
    // No chosen row is locked here, so the text ids differ only by mode. One automatic and one
    // manual row leave both radio buttons clear, since 0 is not a button in the range.
    if (chosen.size() == 1)
        ShowAutomatic(first.automatic);
    else if (sameUpdate)
        ShowAutomatic(UpdateTextId(first) == kAutomaticText);
    else
        ::CheckRadioButton(m_hWnd, kAutomatic, kManual, 0);
}

BOOL COleLinksDialog::OnCommand(WPARAM wParam, LPARAM lParam)
{
    const int id = LOWORD(wParam);
    const int code = HIWORD(wParam);
    if (id == kList && code == LBN_SELCHANGE) {
        ReadSelection();
        ShowDetails();
        return TRUE;
    }
    // Notifications other than clicks go to the base class, so the switch below sees only clicks.
    if (code != BN_CLICKED)
        return CQxDialog::OnCommand(wParam, lParam);
    switch (id) {
    case kUpdate:
        for (Row& row : m_rows)
            if (row.selected)
                row.item->UpdateNow();
        return TRUE;
    case kOpen: OnOpen(); return TRUE;
    case kAutomatic:
    case kManual: OnAutomatic(id == kAutomatic); return TRUE;
    case kLock: OnLock(); return TRUE;
    case kChangeSource: OnChangeSource(); return TRUE;
    case kBreak: OnBreak(); return TRUE;
    case kSelectAll:
    case kSelectNone: SelectAll(id == kSelectAll); return TRUE;
    default: return CQxDialog::OnCommand(wParam, lParam);
    }
}

void COleLinksDialog::OnOpen()
{
    for (Row& row : m_rows) {
        if (!row.selected)
            continue;
        const HRESULT hr = row.item->DoVerb(-1);
        // A failure does not stop the loop: the remaining selected rows are still opened, and each
        // failure with a message is reported separately.
        if (FAILED(hr)) {
            if (const DWORD message = OpenFailureMessage(hr))
                ShowErrorCode(message);
        }
    }
}

void COleLinksDialog::OnAutomatic(bool automatic)
{
    // A locked row ends the walk: it and the rows after it keep their mode.
    for (std::size_t i = 0; i < m_rows.size(); ++i) {
        Row& row = m_rows[i];
        if (!row.selected)
            continue;
        if (row.locked)
            break;
        // The row takes the new mode only when its item accepted it, so the list keeps showing the
        // item's actual mode.
        if (FAILED(row.item->SetAutoUpdate(automatic)))
            continue;
        row.automatic = automatic;
        ShowRow(static_cast<int>(i));
    }
}

void COleLinksDialog::OnLock()
{
    // Read once before the loop, as the same value goes to every selected row.
    const bool locked = ::IsDlgButtonChecked(m_hWnd, kLock) == BST_CHECKED;
    for (std::size_t i = 0; i < m_rows.size(); ++i) {
        Row& row = m_rows[i];
        if (!row.selected || FAILED(row.item->SetLinkLock(locked)))
            continue;
        row.locked = locked;
        ShowRow(static_cast<int>(i));
    }
    // The box is set again from the rows. If two links are unlocked and one refuses, that row is
    // still locked, so the box returns to checked and the other controls stay disabled.
    ShowDetails();
}

// A file passes when its class can be found, is not the refused one and has a server.
bool COleLinksDialog::AcceptsSource(const std::wstring& file) const
{
    CLSID id = CLSID_NULL;
    if (FAILED(::GetClassFile(file.c_str(), &id)))
        return false;
    LPOLESTR progId = nullptr;
    // The ProgID is cut to the length of m_refused, which makes this a prefix test without case:
    // "Foo.Doc" also refuses "foo.doc.1", but not the shorter "Foo". A class without a ProgID
    // skips the test. The string is allocated by ProgIDFromCLSID and freed before either outcome
    // returns.
    if (!m_refused.empty() && SUCCEEDED(::ProgIDFromCLSID(id, &progId))) {
        const bool refused = ::CompareStringOrdinal(progId, static_cast<int>(std::min(std::wcslen(progId), m_refused.size())),
                                                    m_refused.c_str(), static_cast<int>(m_refused.size()), TRUE) == CSTR_EQUAL;
        ::CoTaskMemFree(progId);
        if (refused)
            return false;
    }
    return CQxOleRegistry::ClassHasServer(id);
}

void COleLinksDialog::OnChangeSource()
{
    // The first selected row supplies the starting path and the filter; the button is enabled only
    // while all chosen rows share that file.
    auto first = std::find_if(m_rows.begin(), m_rows.end(), [](const Row& row) { return row.selected; });
    if (first == m_rows.end() || !m_chooser)
        return;
    // The first filter is the source's own kind of file, named by its last three letters.
    const std::wstring extension = first->file.size() >= 3 ? first->file.substr(first->file.size() - 3) : first->file;
    // "C:\A\BOOK.XLS" gives "XLS" for the filter's caption and "*.xls" for its pattern.
    std::wstring lower = extension;
    std::transform(lower.begin(), lower.end(), lower.begin(), [](wchar_t c) { return std::towlower(c); });
    std::wstring typeText = Text(kTypeFiles);
    if (const std::size_t at = typeText.find(L"%s"); at != std::wstring::npos)
        typeText.replace(at, 2, lower);
    QxLinkSourceRequest request{Text(kChooserTitle),
                                {{Upper(extension) + typeText, L"*." + lower}, {Text(kAllFiles), L"*.*"}},
                                first->file};
    const auto chosen = m_chooser(m_hWnd, request);
    if (!chosen)
        return;
    // Checked before any row is touched, so a refused file leaves all links as they were.
    if (!AcceptsSource(*chosen)) {
        ShowErrorCode(kSourceRefused);
        return;
    }
    for (std::size_t i = 0; i < m_rows.size(); ++i) {
        Row& row = m_rows[i];
        if (!row.selected || FAILED(row.item->SetLinkSource(chosen->c_str(), L"")))
            continue;
        // The path keeps the case the chooser returned, unlike the upper-cased rows from
        // OnInitDialog; this does not matter to ShowDetails, which compares without case. The item
        // name is emptied to match the empty one passed above, and the type is read again because
        // the new file may be of another class.
        row.file = *chosen;
        row.itemName.clear();
        row.item->GetUserTypeName(row.type);
        ShowRow(static_cast<int>(i));
    }
    // A row whose item refused the new source keeps its old file, so the selection may now be
    // mixed and lose the buttons that need a common file.
    ShowDetails();
}

void COleLinksDialog::OnBreak()
{
    if (AskMessageCode(kBreakQuestion) != kAnswerYes)
        return;
    // A link the object could not break stays listed.
    std::vector<bool> broken(m_rows.size(), false);
    for (std::size_t i = 0; i < m_rows.size(); ++i)
        broken[i] = m_rows[i].selected && SUCCEEDED(m_rows[i].item->BreakLink());
    HWND list = Item(kList);
    // Rows are removed from the end so that the remaining indexes stay right. With 1 and 3 broken,
    // 3 goes first; removing 1 first would move the other to 2.
    for (std::size_t i = m_rows.size(); i-- > 0;) {
        if (!broken[i])
            continue;
        m_rows.erase(m_rows.begin() + static_cast<std::ptrdiff_t>(i));
        ::SendMessageW(list, LB_DELETESTRING, i, 0);
    }
    // Deleting strings changes the list's selection, so the flags are read again; a link that
    // failed to break is still there to be shown.
    ReadSelection();
    ShowDetails();
    // ShowDetails may just have disabled the clicked button, so focus moves to the list, or to the
    // cancel button when the list is empty and disabled as well.
    if (!m_rows.empty()) {
        ::SetFocus(list);
        return;
    }
    Enable(kList, false);
    Enable(kSelectAll, false);
    ::SetFocus(Item(IDCANCEL));
}

// Focus leaves the clicked button first, because ShowDetails is about to disable it: select all
// once everything is chosen, select none once nothing is. Index -1 makes LB_SETSEL apply to every
// row. That message sends no LBN_SELCHANGE, so the flags and details have to be refreshed here.
void COleLinksDialog::SelectAll(bool on)
{
    ::SetFocus(Item(IDCANCEL));
    ::SendMessageW(Item(kList), LB_SETSEL, on, -1);
    ReadSelection();
    ShowDetails();
}
