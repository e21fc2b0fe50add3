/*
 * Lets the user pick an address book or sender item with its options and puts it on the card as a
 * new frame, or changes the selected frame. The controls hold the state: ReadChoice gathers them,
 * BuildContent turns the choice into elements, WriteContent stores these in the area record and
 * ShowInsertedItemArea lays them out. LoadFromFrame goes the other way when a frame is changed.
 * There ChoiceChanged starts a timer that previews the choice, and the saved content and direction
 * are what Cancel writes back. SaveState runs once on leaving, while the controls still exist.
 */
#include "card/format/InsertFieldDialog.h"

#include <commctrl.h>

#include <algorithm>

#include "addressbook/Adl.h"
#include "card/AreaElementList.h"
#include "card/AreaSelection.h"
#include "card/CardZoom.h"
#include "card/InsertedItemText.h"
#include "card/ScopedWaitCursor.h"
#include "card/format/FormatPage.h"
#include "runtime/core/SprArray.h"
#include "services/content/OperationSounds.h"
#include "services/panes/PaneHost.h"
#include "services/panes/ScreenManager.h"
#include "services/senders/core/SenderFields.h"
#include "services/settings/UserSettings.h"
#include "uilib/dialog/DialogItemText.h"
#include "uilib/dialog/QxMessageBox.h"
#include "uilib/text/WideString.h"

namespace {

using namespace itemframe;

constexpr int kProfileId = 90;
// Keys into the profile's item values; the last two are written only when a frame is changed.
enum : int { kLeftValue = 1, kTopValue = 2, kPreviewValue = 3, kZoomValue = 4 };
// Columns of the engine's item tables.
constexpr int kIdColumn = 1, kTypeColumn = 2, kSubTypeColumn = 3, kNameColumn = 20;
constexpr int kInsertSound = 8;
constexpr int kFramesChangedEvent = 106;
constexpr int kInsertedItemType = 9;
constexpr int kInsertStep = 1000;

// A missing key and a nil value both come back as null, so callers have one test for "not there".
const CSprData* EntryOf(const CSprData& list, int key) {
    const CSprData* e = qn::spr::GetElement(&list.Deref(), qn::spr::Key::Int(key));
    return e && !e->Deref().IsNil() ? &e->Deref() : nullptr;
}

// A missing column reads as 0, which the caller cannot tell from a stored 0.
int IntAt(const CSprData& row, int column) {
    const CSprData* e = EntryOf(row, column);
    return e ? e->ToInt32() : 0;
}

std::wstring TextAt(const CSprData& row, int column) {
    const CSprData* e = EntryOf(row, column);
    return e ? WideOf(e->ToText().Str()) : std::wstring();
}

// Takes a copy, because the saved content has to outlive the record's list: WriteContent clears
// that list on each preview. Null gives an empty string.
std::u16string Own(const PcxChar* text) {
    return text ? std::u16string(reinterpret_cast<const char16_t*>(text)) : std::u16string();
}

Content ContentOf(const PcxAreaRecord& record) {
    Content content;
    const PcxElementList& list = record.elementList;
    // The pointer is tested along with the count, so a list without an array reads as empty.
    for (int i = 0; i < list.elementCount && list.elements; ++i) {
        const PcxListElement& e = list.elements[i];
        content.elements.push_back({e.source, e.item, e.format, Own(e.joinText), Own(e.senderName)});
    }
    content.prefix = Own(list.prefixText);
    content.suffix = Own(list.suffixText);
    // Set when either pointer is there, even to an empty text. A record without texts thus stays
    // distinct from one with empty texts, and WriteContent sets prefix and suffix only for the
    // latter.
    content.hasTexts = list.prefixText || list.suffixText;
    content.wrapCode = record.wrapChar;
    return content;
}

void PlaySound(int id) {
    IPaneHost* host = GetPaneHost();
    if (CUserSettings* settings = host ? host->GetUserSettings() : nullptr)
        PlayOperationSound(*settings, id);
}

// Sent after an insert and on OK, not for each preview.
void TellPanes() {
    if (IPaneHost* host = GetPaneHost())
        host->GetScreenManager().NotifyAll(nullptr, kFramesChangedEvent, 0);
}

void Enable(HWND dialog, int id, bool on) { ::EnableWindow(::GetDlgItem(dialog, id), on ? TRUE : FALSE); }

// The control's rectangle in the dialog's client coordinates, which SetWindowPos expects for child
// windows.
RECT ClientRectOf(HWND dialog, int id) {
    RECT r{};
    HWND item = ::GetDlgItem(dialog, id);
    ::GetWindowRect(item, &r);
    ::MapWindowPoints(nullptr, dialog, reinterpret_cast<POINT*>(&r), 2);
    return r;
}

// Ctrl+Tab steps the tabs: the dialog's own loop gives Tab to the controls,
// so the key is taken before it.
HHOOK g_tabHook = nullptr;
// The hook procedure gets no object, so the dialog it serves is kept at file level. Only one
// dialog owns the hook at a time.
HWND g_tabDialog = nullptr;

LRESULT CALLBACK TabKeyHook(int code, WPARAM wParam, LPARAM lParam) {
    const MSG* msg = reinterpret_cast<const MSG*>(lParam);
    // Only a Ctrl+Tab key press meant for this dialog or one of its children is taken; the high
    // bit of GetKeyState makes the value negative while Ctrl is down.
    if (code == MSGF_DIALOGBOX && msg && msg->message == WM_KEYDOWN && msg->wParam == VK_TAB &&
        ::GetKeyState(VK_CONTROL) < 0 && g_tabDialog &&
        (msg->hwnd == g_tabDialog || ::IsChild(g_tabDialog, msg->hwnd))) {
        ::SendMessageW(g_tabDialog, WM_COMMAND, MAKEWPARAM(CInsertFieldDialog::kTabs, 0), 0);
        // A nonzero return keeps the key from the dialog loop, which would otherwise also move the
        // focus.
        return 1;
    }
    return ::CallNextHookEx(g_tabHook, code, wParam, lParam);
}

}  // namespace

// With change false the dialog stays open and inserts frame after frame; with change true it edits
// the selected frame and closes on OK.
CInsertFieldDialog::CInsertFieldDialog(PCXDOC document, bool change)
    : CDraftDialog(kTemplateId), m_document(document), m_change(change), m_profile(kProfileId) {}

CInsertFieldDialog::~CInsertFieldDialog() = default;

// Fills m_rows, whose order is the order of the list box: a list position is used directly as an
// index into it. False means that one of the engine's tables could not be read, and OnInit then
// gives up.
bool CInsertFieldDialog::BuildItemTable() {
    CSprData all, byId, values, rows;
    if (ADL_GetMandataAll(1, all) == -1 || ADL_GetMandataAll(2, byId) == -1)
        return false;
    auto& kinds = values.MakeAssoc();
    std::vector<int> hidden{3, 6, 7, 8};
    // Pictures can only be changed, not inserted.
    if (m_change)
        hidden.push_back(9);
    // Keys count from 1 here, so kinds 3, 6, 7 and 8 go in under 1 to 4.
    for (std::size_t i = 0; i < hidden.size(); ++i)
        kinds.Insert(qn::spr::Key::Int(static_cast<int>(i) + 1)).SetLong(hidden[i]);
    if (ADL_ChgArrayNotOnlyManid(1, 5, 2, values, all, rows) == -1)
        return false;
    m_rows.clear();
    // Rows are numbered from 1 to n inclusive; a missing one is skipped without ending the loop.
    for (std::int32_t r = 1, n = qn::spr::Count(&rows.Deref()); r <= n; ++r) {
        const CSprData* row = EntryOf(rows, r);
        if (!row)
            continue;
        const int id = IntAt(*row, kIdColumn);
        m_rows.push_back({id, IntAt(*row, kTypeColumn), IntAt(*row, kSubTypeColumn), TextAt(*row, kNameColumn)});
        // When this item is the second of a pair, an entry for both follows directly after it. It
        // has its own id, the type and sub-type of the second item, and both names joined by "＋".
        // If either half is missing from the table, no joined entry is made.
        const int combined = CombinedIdOfSecond(id);
        int first = 0, second = 0;
        if (combined < 0 || !CombinedPair(combined, first, second))
            continue;
        const CSprData* firstRow = EntryOf(byId, first);
        const CSprData* secondRow = EntryOf(byId, second);
        if (!firstRow || !secondRow)
            continue;
        m_rows.push_back({combined, IntAt(*secondRow, kTypeColumn), IntAt(*secondRow, kSubTypeColumn),
                          TextAt(*firstRow, kNameColumn) + L"＋" + TextAt(*secondRow, kNameColumn)});
    }
    return true;
}

// m_filling makes ChoiceChanged return at once while the list is being rebuilt. The box must keep
// the order of m_rows; sorting it would make positions point at other items.
void CInsertFieldDialog::FillAddressItemList() {
    HWND list = ::GetDlgItem(GetHwnd(), kItemList);
    m_filling = true;
    ::SendMessageW(list, LB_RESETCONTENT, 0, 0);
    for (const Row& row : m_rows)
        ::SendMessageW(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(row.name.c_str()));
    ::SendMessageW(list, LB_SETCURSEL, static_cast<WPARAM>(m_lastEntry[0]), 0);
    m_filling = false;
}

void CInsertFieldDialog::FillSenderItemList() {
    std::vector<std::u16string> names;
    ListSenderFieldNames(names);
    m_senderEntries.clear();
    for (const std::u16string& name : names) {
        m_senderEntries.push_back(WideOf(name));
        // The entry for all address lines follows the second address line, and the one for
        // departments follows the second department. They go into m_senderEntries too, so that
        // list positions and indexes stay equal.
        if (name == u"住所2")
            m_senderEntries.push_back(WideOf(kSenderAddresses));
        else if (name == u"部署名2")
            m_senderEntries.push_back(WideOf(kSenderDepartments));
    }
    HWND list = ::GetDlgItem(GetHwnd(), kItemList);
    m_filling = true;
    ::SendMessageW(list, LB_RESETCONTENT, 0, 0);
    for (const std::wstring& name : m_senderEntries)
        ::SendMessageW(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(name.c_str()));
    ::SendMessageW(list, LB_SETCURSEL, static_cast<WPARAM>(m_lastEntry[1]), 0);
    m_filling = false;
}

// Entry 0 stands for the current setting and is there even without any user settings; the named
// senders follow from position 1.
void CInsertFieldDialog::FillSenderNameCombo() {
    HWND combo = ::GetDlgItem(GetHwnd(), kSenderCombo);
    ::SendMessageW(combo, CB_RESETCONTENT, 0, 0);
    ::SendMessageW(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(L"(現在の設定)"));
    IPaneHost* host = GetPaneHost();
    if (CUserSettings* settings = host ? host->GetUserSettings() : nullptr) {
        CString name;
        // Stops at the first index for which the settings give no name, so a gap ends the list.
        for (int i = 0; i <= kMaxSenders && settings->GetSenderViewLayoutName(i, name); ++i) {
            const std::wstring wide = Cp932ToWide(static_cast<const char*>(name));
            ::SendMessageW(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(wide.c_str()));
        }
    }
    ::SendMessageW(combo, CB_SETCURSEL, 0, 0);
}

bool CInsertFieldDialog::SenderTab() const { return m_tab == 1; }

// LB_ERR, no selection, becomes -1, which callers test for before using it as an index.
int CInsertFieldDialog::CurrentEntry() const {
    const auto position = ::SendDlgItemMessageW(GetHwnd(), kItemList, LB_GETCURSEL, 0, 0);
    return position == LB_ERR ? -1 : static_cast<int>(position);
}

// No selection, or a position past the end of the tab's entries, counts as an item without
// options.
int CInsertFieldDialog::PopupForCurrent() const {
    const int entry = CurrentEntry();
    if (entry < 0)
        return kNoOptionPopup;
    if (SenderTab())
        return entry < static_cast<int>(m_senderEntries.size())
                   ? PopupForSenderItem(U16Of(m_senderEntries[static_cast<std::size_t>(entry)]))
                   : kNoOptionPopup;
    if (entry >= static_cast<int>(m_rows.size()))
        return kNoOptionPopup;
    const Row& row = m_rows[static_cast<std::size_t>(entry)];
    return PopupForAddressItem(row.id, row.type, row.subType);
}

// Panes are made when first needed and then kept, hidden and disabled, so a choice made in one is
// still there when its kind of item is picked again. Returns null if the pane has no window.
CFieldOptionPopup* CInsertFieldDialog::ShowOptionPopup() {
    const int popup = PopupForCurrent();
    // Kinds above kNoOptionPopup are capped to its slot, so the index stays within the panes there
    // are.
    const std::size_t slot = static_cast<std::size_t>(std::min(popup, static_cast<int>(kNoOptionPopup)) - kNamePopup);
    auto& shown = m_popups[slot];
    // The picture note and the no-option note share a pane.
    if (shown && shown->Popup() != popup)
        shown.reset();
    if (!shown) {
        shown = std::make_unique<CFieldOptionPopup>(popup, m_profile, [this] { ChoiceChanged(); });
        shown->CreateModeless(GetHwnd());
    }
    for (auto& other : m_popups)
        if (other && other.get() != shown.get() && other->GetHwnd()) {
            ::ShowWindow(other->GetHwnd(), SW_HIDE);
            ::EnableWindow(other->GetHwnd(), FALSE);
        }
    HWND pane = shown->GetHwnd();
    if (!pane)
        return nullptr;
    // Centres the pane on the placeholder. With the placeholder from 200 to 400 and a pane 150
    // wide, x is (200 + 400 - 150) / 2 = 225, which leaves 25 on either side.
    const RECT place = ClientRectOf(GetHwnd(), kPlaceholder);
    RECT size{};
    ::GetWindowRect(pane, &size);
    const int width = size.right - size.left, height = size.bottom - size.top;
    ::SetWindowPos(pane, HWND_TOP, (place.left + place.right - width) / 2, (place.top + place.bottom - height) / 2, 0,
                   0, SWP_NOSIZE);
    ::EnableWindow(pane, TRUE);
    ::ShowWindow(pane, SW_SHOW);
    return shown.get();
}

// Brings visibility, places and enabling in line with the tab, the chosen item and the text box.
// It works from the current state alone, so it can be called after any change.
void CInsertFieldDialog::UpdateControls() {
    HWND dialog = GetHwnd();
    const bool sender = SenderTab();
    ::ShowWindow(::GetDlgItem(dialog, kSenderLabel), sender ? SW_SHOW : SW_HIDE);
    ::ShowWindow(::GetDlgItem(dialog, kSenderCombo), sender ? SW_SHOW : SW_HIDE);
    Enable(dialog, kSenderLabel, sender);
    Enable(dialog, kSenderCombo, sender);
    // The item label takes the sender label's place, or goes a row lower.
    const RECT senderLabel = ClientRectOf(dialog, kSenderLabel);
    const RECT combo = ClientRectOf(dialog, kSenderCombo);
    RECT label = ClientRectOf(dialog, kItemLabel);
    // The sender controls keep their rectangles while hidden, so the sender label's top can be
    // used on the address tab as well.
    const int labelTop = sender ? combo.bottom + 4 : senderLabel.top;
    ::SetWindowPos(::GetDlgItem(dialog, kItemLabel), nullptr, label.left, labelTop, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    // Read again because the label has just moved. The list starts 2 below it and keeps its bottom
    // edge: with the label ending at 60 and the list at 200, the list runs from 62 with height
    // 138.
    label = ClientRectOf(dialog, kItemLabel);
    const RECT list = ClientRectOf(dialog, kItemList);
    ::SetWindowPos(::GetDlgItem(dialog, kItemList), nullptr, list.left, label.bottom + 2, list.right - list.left,
                   list.bottom - (label.bottom + 2), SWP_NOZORDER);
    ::InvalidateRect(::GetDlgItem(dialog, kItemList), nullptr, TRUE);

    const int popup = PopupForCurrent();
    // A picture has no text around it and no writing direction, so those controls go off whatever
    // the boxes say; its pane is only a note, so the option group goes off too.
    const bool picture = popup == kPicturePopup;
    const bool texts = Checked(dialog, kUseTexts) && !picture;
    for (int id : {kPrefixLabel, kSuffixLabel, kPrefixEdit, kSuffixEdit, kPrefixClear, kSuffixClear, kPrefixBreak,
                   kSuffixBreak})
        Enable(dialog, id, texts);
    Enable(dialog, kUseTexts, !picture);
    for (int id : {kPreview, kZoom})
        ::ShowWindow(::GetDlgItem(dialog, id), m_change ? SW_SHOW : SW_HIDE);
    Enable(dialog, kPreview, m_change);
    Enable(dialog, kZoom, m_change && m_zoomAllowed);
    Enable(dialog, kOptionGroup, popup != kNoOptionPopup && !picture);
    Enable(dialog, kVertical, !picture);
    Enable(dialog, kHorizontal, !picture);
}

// Collects what the controls show now, changing nothing. Fields with no valid selection keep the
// defaults of Choice.
Choice CInsertFieldDialog::ReadChoice() const {
    HWND dialog = GetHwnd();
    Choice choice;
    choice.senderTab = SenderTab();
    const int entry = CurrentEntry();
    if (choice.senderTab) {
        if (entry >= 0 && entry < static_cast<int>(m_senderEntries.size()))
            choice.senderItem = U16Of(m_senderEntries[static_cast<std::size_t>(entry)]);
        // Position 0 is the current setting and leaves senderName empty; LoadFromFrame maps an
        // empty name back to that entry.
        if (::SendDlgItemMessageW(dialog, kSenderCombo, CB_GETCURSEL, 0, 0) > 0)
            choice.senderName = U16Of(DialogItemText(dialog, kSenderCombo));
    } else if (entry >= 0 && entry < static_cast<int>(m_rows.size())) {
        choice.itemId = m_rows[static_cast<std::size_t>(entry)].id;
    }
    choice.popup = PopupForCurrent();
    // The slot is worked out as in ShowOptionPopup and the two must agree, or the options would be
    // read from another pane. Without a pane, format and wrapCode keep their defaults.
    const std::size_t slot = static_cast<std::size_t>(std::min(choice.popup, static_cast<int>(kNoOptionPopup)) - kNamePopup);
    if (const auto& popup = m_popups[slot])
        popup->Read(choice.format, choice.wrapCode);
    choice.useTexts = Checked(dialog, kUseTexts);
    choice.prefix = U16Of(DialogItemText(dialog, kPrefixEdit));
    choice.suffix = U16Of(DialogItemText(dialog, kSuffixEdit));
    choice.prefixBreak = Checked(dialog, kPrefixBreak);
    choice.suffixBreak = Checked(dialog, kSuffixBreak);
    return choice;
}

// Replaces the whole element list; without the Clear, each preview would add its elements to those
// of the one before.
void CInsertFieldDialog::WriteContent(PcxAreaRecord& record, const Content& content) const {
    CAreaElementList list;
    list.Attach(&record);
    list.Clear();
    for (const Element& e : content.elements)
        list.AddElement(e.source, e.item, e.format, e.join, e.sender);
    if (content.hasTexts) {
        list.SetPrefix(content.prefix);
        list.SetSuffix(content.suffix);
    }
    list.SetSeparatorClass(content.wrapCode);
}

// The item table has to be there before a tab is selected or a frame loaded, as both fill the list
// from it.
void CInsertFieldDialog::OnInit() {
    HWND dialog = GetHwnd();
    PlaceWindow();
    if (!BuildItemTable()) {
        ShowMessageCode(kTablesUnreadable);
        End(IDCANCEL);
        return;
    }
    HWND tabs = ::GetDlgItem(dialog, kTabs);
    TCITEMW item{};
    item.mask = TCIF_TEXT;
    item.pszText = const_cast<wchar_t*>(L"住所録項目");
    ::SendMessageW(tabs, TCM_INSERTITEMW, 0, reinterpret_cast<LPARAM>(&item));
    item.pszText = const_cast<wchar_t*>(L"差出人項目");
    ::SendMessageW(tabs, TCM_INSERTITEMW, 1, reinterpret_cast<LPARAM>(&item));
    FillSenderNameCombo();
    ::SendDlgItemMessageW(dialog, kPrefixEdit, EM_LIMITTEXT, kMaxTextLength, 0);
    ::SendDlgItemMessageW(dialog, kSuffixEdit, EM_LIMITTEXT, kMaxTextLength, 0);
    // Direction 1 is vertical; any other value ticks the horizontal button.
    SetDirectionButtons(GetNewTextDirection(m_document) != 1);

    if (m_change) {
        ::SetWindowTextW(dialog, L"住所録・差出人項目の変更");
        ::SetDlgItemTextW(dialog, kInsert, L"OK");
        ::SetDlgItemTextW(dialog, IDCANCEL, L"キャンセル");
        const PcxAreaRecord* record = FindSelectedAreaOfType(m_document, kInsertedItemType);
        const PcxDocumentData* data = PCX_GetDocumentData(m_document);
        if (!record) {
            End(IDCANCEL);
            return;
        }
        // The frame is remembered by type and number, not by its record pointer, and
        // FindChangedFrame looks it up again before each use.
        m_areaType = record->areaType;
        m_areaNumber = record->areaNumber;
        m_zoomAllowed = data && data->zoomPercent <= kMaxZoomForZooming;
        // Direction and content are saved before the first preview can write to the frame; these
        // are the values that restoring uses.
        m_savedDirection = record->writingDirection;
        SetDirectionButtons(m_savedDirection != 1);
        m_savedContent = ContentOf(*record);
        if (!LoadFromFrame()) {
            End(IDCANCEL);
            return;
        }
    } else {
        ::SetWindowTextW(dialog, L"住所録・差出人項目の追加");
        SelectTab(0);
    }
    m_inserted = 0;
    // If another dialog already holds the hook it is left alone, and SaveState of this one will
    // not remove it.
    if (!g_tabHook) {
        g_tabDialog = dialog;
        g_tabHook = ::SetWindowsHookExW(WH_MSGFILTER, &TabKeyHook, nullptr, ::GetCurrentThreadId());
    }
    ShowOptionPopup();
    // Must come before the zoom test below, since IsZoomActive asks for an enabled box and it is
    // enabled here. The preview box is ticked only now that the fields are filled, so that filling
    // them cannot start the preview timer.
    UpdateControls();
    ::CheckDlgButton(dialog, kPreview, m_change && m_profile.item[kPreviewValue] ? BST_CHECKED : BST_UNCHECKED);
    ::CheckDlgButton(dialog, kZoom, m_change && m_profile.item[kZoomValue] ? BST_CHECKED : BST_UNCHECKED);
    if (IsZoomActive())
        ZoomIn();
    ::SetFocus(::GetDlgItem(dialog, kItemList));
}

// Keeps the position of the tab being left, then fills the list for the new one, which selects its
// own last position. An item picked at position 4 of the address tab goes to m_lastEntry[0] and is
// selected again on return.
void CInsertFieldDialog::SelectTab(int tab) {
    HWND dialog = GetHwnd();
    // Must run before m_tab changes and the list is refilled, or the position would be stored
    // under the wrong tab or lost. At the first call the list is empty and nothing is stored.
    if (const int entry = CurrentEntry(); entry >= 0)
        m_lastEntry[static_cast<std::size_t>(m_tab)] = entry;
    m_tab = tab;
    TabCtrl_SetCurSel(::GetDlgItem(dialog, kTabs), tab);
    if (tab == 1)
        FillSenderItemList();
    else
        FillAddressItemList();
}

// Shows the saved content in the controls. False means ReadContent could not turn it into a
// choice, and OnInit then closes the dialog without touching the frame.
bool CInsertFieldDialog::LoadFromFrame() {
    HWND dialog = GetHwnd();
    Choice choice;
    if (!ReadContent(m_savedContent, choice))
        return false;
    ::SetDlgItemTextW(dialog, kPrefixEdit, WideOf(choice.prefix).c_str());
    ::SetDlgItemTextW(dialog, kSuffixEdit, WideOf(choice.suffix).c_str());
    ::CheckDlgButton(dialog, kUseTexts, choice.useTexts ? BST_CHECKED : BST_UNCHECKED);
    ::CheckDlgButton(dialog, kPrefixBreak, choice.prefixBreak ? BST_CHECKED : BST_UNCHECKED);
    ::CheckDlgButton(dialog, kSuffixBreak, choice.suffixBreak ? BST_CHECKED : BST_UNCHECKED);
    // Stays -1 if the item is not in the list; the selection made by SelectTab is then left as it
    // is.
    int position = -1;
    if (choice.senderTab) {
        std::u16string sender = choice.senderName.empty() ? u"(現在の設定)" : choice.senderName;
        ::SendDlgItemMessageW(dialog, kSenderCombo, CB_SELECTSTRING, static_cast<WPARAM>(-1),
                              reinterpret_cast<LPARAM>(WideOf(sender).c_str()));
        SelectTab(1);
        const auto found = std::find(m_senderEntries.begin(), m_senderEntries.end(), WideOf(choice.senderItem));
        if (found != m_senderEntries.end())
            position = static_cast<int>(found - m_senderEntries.begin());
    } else {
        SelectTab(0);
        const auto found = std::find_if(m_rows.begin(), m_rows.end(), [&](const Row& r) { return r.id == choice.itemId; });
        if (found != m_rows.end())
            position = static_cast<int>(found - m_rows.begin());
    }
    if (position >= 0)
        ::SendDlgItemMessageW(dialog, kItemList, LB_SETCURSEL, static_cast<WPARAM>(position), 0);
    // Comes after the selection is set, because the pane is chosen by the current entry; only then
    // can it take the saved options.
    if (CFieldOptionPopup* popup = ShowOptionPopup())
        popup->Show(choice.format, choice.wrapCode);
    return true;
}

void CInsertFieldDialog::InsertFrame() {
    const ScopedWaitCursor wait;
    const int count = CreateAreaOfKind(m_document, kInsertedItemType);
    if (count <= 0)
        return;
    // The count includes the area just made, which is the last one: a count of 5 means index 4.
    const int index = count - 1;
    PcxAreaRecord* record = PCX_GetAreaData(m_document, index);
    if (!record)
        return;
    // 1 is vertical, 2 horizontal, the same values as in the record.
    const int direction = Checked(GetHwnd(), kVertical) ? 1 : 2;
    record->writingDirection = direction;
    WriteContent(*record, BuildContent(ReadChoice()));
    // Counted before the position is set, so the first frame goes to 1000, 1000 and the second to
    // 2000, 2000.
    ++m_inserted;
    // Each new frame a step further, so that frames inserted in a row do not hide each other.
    PCX_SetInsertPosition(m_document, m_inserted * kInsertStep, m_inserted * kInsertStep);
    PlaySound(kInsertSound);
    CAddressBookItemSource source;
    // A nonzero code means the frame could not be shown; it is deleted so that no empty frame
    // stays on the card.
    if (const std::uint32_t code = ShowInsertedItemArea(m_document, index, source)) {
        ShowErrorCode(code);
        PCX_DeleteArea(m_document, index);
    }
    // Reached after success and failure alike, so the stepped position does not stay set for later
    // inserts.
    PCX_SetInsertPosition(m_document, -1, -1);
    SetNewTextDirection(m_document, direction);
}

// Searches afresh each time, since an index can shift when areas are added or deleted; -1 if the
// frame is gone.
int CInsertFieldDialog::FindChangedFrame() const {
    for (int i = 0, n = PCX_GetAreaCount(m_document); i < n; ++i)
        if (const PcxAreaRecord* r = PCX_GetAreaData(m_document, i);
            r && r->areaType == m_areaType && r->areaNumber == m_areaNumber)
            return i;
    return -1;
}

// Writes either the controls' choice or, with restore true, the frame as it was when the dialog
// opened, and lays it out. Does nothing if the frame no longer exists.
void CInsertFieldDialog::ApplyToFrame(bool restore) {
    const ScopedWaitCursor wait;
    const int index = FindChangedFrame();
    PcxAreaRecord* record = index >= 0 ? PCX_GetAreaData(m_document, index) : nullptr;
    if (!record)
        return;
    record->writingDirection = restore ? m_savedDirection : (Checked(GetHwnd(), kVertical) ? 1 : 2);
    WriteContent(*record, restore ? m_savedContent : BuildContent(ReadChoice()));
    PlaySound(kInsertSound);
    CAddressBookItemSource source;
    if (const std::uint32_t code = ShowInsertedItemArea(m_document, index, source)) {
        ShowErrorCode(code);
        // The user's frame stays: it gets back what it held.
        if (PcxAreaRecord* again = PCX_GetAreaData(m_document, index)) {
            // What goes back is the state from opening the dialog, so an earlier preview that
            // worked is given up as well.
            again->writingDirection = m_savedDirection;
            WriteContent(*again, m_savedContent);
            ShowInsertedItemArea(m_document, index, source);
        }
    }
    // Read from the record, not the buttons, so that after a restore the direction for new text
    // follows the frame.
    if (const PcxAreaRecord* now = PCX_GetAreaData(m_document, index))
        SetNewTextDirection(m_document, now->writingDirection);
}

void CInsertFieldDialog::SetDirectionButtons(bool horizontal) {
    ::CheckDlgButton(GetHwnd(), kVertical, horizontal ? BST_UNCHECKED : BST_CHECKED);
    ::CheckDlgButton(GetHwnd(), kHorizontal, horizontal ? BST_CHECKED : BST_UNCHECKED);
}

bool CInsertFieldDialog::IsPreviewActive() const { return m_change && Checked(GetHwnd(), kPreview); }

// A tick alone is not enough: the profile may tick the box for a card already shown larger, where
// UpdateControls has it disabled.
bool CInsertFieldDialog::IsZoomActive() const {
    return Checked(GetHwnd(), kZoom) && ::IsWindowEnabled(::GetDlgItem(GetHwnd(), kZoom));
}

// m_zoomed guards the saved values: a second call would store the enlarged zoom as the card's own.
// The middle value is passed on unchanged.
void CInsertFieldDialog::ZoomIn() {
    const PcxDocumentData* data = PCX_GetDocumentData(m_document);
    if (!data || m_zoomed)
        return;
    const ZoomRecord saved = GetDocZoomSettings(*data);
    std::copy(saved.begin(), saved.end(), m_savedZoom.begin());
    const std::int32_t zoom[3] = {1, saved[1], kMaxZoomForZooming};
    PCX_SetDocumentZoom(m_document, zoom);
    m_zoomed = true;
}

// Called both by the box and by SaveState; without a ZoomIn before it, it does nothing.
void CInsertFieldDialog::RestoreZoom() {
    if (!m_zoomed)
        return;
    PCX_SetDocumentZoom(m_document, m_savedZoom.data());
    m_zoomed = false;
}

void CInsertFieldDialog::PlaceWindow() {
    HWND dialog = GetHwnd();
    const int left = m_profile.item[kLeftValue], top = m_profile.item[kTopValue];
    // -1 for both means no place was kept, and the window stays where it was created.
    if (left == -1 && top == -1)
        return;
    RECT work{}, window{};
    if (!::SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0))
        return;
    ::GetWindowRect(dialog, &window);
    const int width = window.right - window.left, height = window.bottom - window.top;
    // Keeps the window inside the work area's right edge: with the edge at 1920 and a width of
    // 500, a kept 1800 becomes 1420. The lower limit of 0 is applied last, so it wins for a window
    // too wide to fit.
    const int x = std::max(0, std::min(left, static_cast<int>(work.right) - width));
    const int y = std::max(0, std::min(top, static_cast<int>(work.bottom) - height));
    ::SetWindowPos(dialog, nullptr, x, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
}

void CInsertFieldDialog::ChoiceChanged() {
    if (m_filling)
        return;
    UpdateControls();
    // Setting the same timer again restarts it, so quick typing ends in one preview after the
    // pause, not one per key.
    if (IsPreviewActive())
        ::SetTimer(GetHwnd(), kPreviewTimer, kPreviewDelayMs, nullptr);
}

// The timer is killed first, so it fires once per change. The box is tested again because it may
// have been cleared while the timer ran.
void CInsertFieldDialog::OnTimer(UINT_PTR id) {
    if (id != kPreviewTimer)
        return;
    ::KillTimer(GetHwnd(), kPreviewTimer);
    if (IsPreviewActive())
        ApplyToFrame(false);
}

bool CInsertFieldDialog::OnCommand(int id, int code) {
    HWND dialog = GetHwnd();
    switch (id) {
    case kInsert:
        if (code != BN_CLICKED)
            return true;
        if (!m_change) {
            InsertFrame();
            TellPanes();
            return true;
        }
        ::KillTimer(dialog, kPreviewTimer);
        // Applied even with the preview on, since a change may still have been waiting for the
        // timer just killed.
        ApplyToFrame(false);
        TellPanes();
        Close(IDOK);
        return true;
    case IDCANCEL:
        ::KillTimer(dialog, kPreviewTimer);
        // With the box off there is nothing to take back: clearing it has already written the
        // saved content. In insert mode this is false, and frames already inserted stay.
        if (IsPreviewActive())
            ApplyToFrame(true);
        Close(IDCANCEL);
        return true;
    case kTabs:
        // Ctrl+Tab: the next tab, from the last back to the first.
        TabCtrl_SetCurSel(::GetDlgItem(dialog, kTabs), (m_tab + 1) % 2);
        // Selecting a tab by message sends no TCN_SELCHANGE, so the change is carried out
        // directly.
        ChangeTab();
        return true;
    case kItemList:
        if (code == LBN_SELCHANGE && CurrentEntry() >= 0) {
            // The pane is switched first, so that the choice read afterwards finds the pane of the
            // newly picked item.
            ShowOptionPopup();
            ChoiceChanged();
        }
        return true;
    case kPrefixEdit:
    case kSuffixEdit:
        if (code == EN_CHANGE)
            ChoiceChanged();
        return true;
    case kSenderCombo:
        if (code == CBN_SELCHANGE)
            ChoiceChanged();
        return true;
    case kPrefixClear:
    case kSuffixClear:
        ::SetDlgItemTextW(dialog, id == kPrefixClear ? kPrefixEdit : kSuffixEdit, L"");
        return true;
    case kVertical:
    case kHorizontal:
        // Both buttons are set here, so exactly one of them is ticked after a click.
        SetDirectionButtons(id == kHorizontal);
        ChoiceChanged();
        return true;
    case kUseTexts:
    case kPrefixBreak:
    case kSuffixBreak:
        ChoiceChanged();
        return true;
    case kPreview:
        // Ticking shows the current choice at once, without the timer; clearing puts the saved
        // frame back.
        if (Checked(dialog, kPreview))
            ApplyToFrame(false);
        else
            ApplyToFrame(true);
        return true;
    case kZoom:
        if (Checked(dialog, kZoom))
            ZoomIn();
        else
            RestoreZoom();
        return true;
    default: return false;
    }
}

void CInsertFieldDialog::OnNotify(const NMHDR& header) {
    if (header.idFrom == static_cast<UINT_PTR>(kTabs) && header.code == TCN_SELCHANGE)
        ChangeTab();
}

// Shared by a click on a tab and Ctrl+Tab, both of which have already moved the tab control.
// SelectTab comes first because it sets m_tab, on which the pane and the controls depend.
void CInsertFieldDialog::ChangeTab() {
    HWND dialog = GetHwnd();
    SelectTab(TabCtrl_GetCurSel(::GetDlgItem(dialog, kTabs)));
    ::SetFocus(::GetDlgItem(dialog, SenderTab() ? kSenderCombo : kItemList));
    ShowOptionPopup();
    UpdateControls();
}

bool CInsertFieldDialog::OnOtherMessage(UINT message, WPARAM, LPARAM) {
    // Catches the ways out that do not go through Close, such as OnInit ending the dialog early.
    if (message == WM_DESTROY)
        SaveState();
    return false;
}

HBRUSH CInsertFieldDialog::OnCtlColorStatic(HDC dc, HWND control) {
    // The two labels stand on the tab's page and show it through.
    const int id = ::GetDlgCtrlID(control);
    if (id != kItemLabel && id != kSenderLabel)
        return nullptr;
    ::SetBkMode(dc, TRANSPARENT);
    // A stock brush, so nobody has to delete it; it paints nothing, and the tab page stays visible
    // behind the text.
    return static_cast<HBRUSH>(::GetStockObject(NULL_BRUSH));
}

void CInsertFieldDialog::SaveState() {
    // Close and WM_DESTROY both lead here; only the first call does the work.
    if (m_saved)
        return;
    m_saved = true;
    HWND dialog = GetHwnd();
    // Only the dialog that set the hook removes it, so closing another one does not take Ctrl+Tab
    // from it.
    if (g_tabHook && g_tabDialog == dialog) {
        ::UnhookWindowsHookEx(g_tabHook);
        g_tabHook = nullptr;
        g_tabDialog = nullptr;
    }
    RECT window{};
    ::GetWindowRect(dialog, &window);
    m_profile.item[kLeftValue] = window.left;
    m_profile.item[kTopValue] = window.top;
    // In insert mode the two boxes are hidden and unticked; storing them would wipe the settings
    // kept for changing a frame.
    if (m_change) {
        m_profile.item[kPreviewValue] = Checked(dialog, kPreview) ? 1 : 0;
        m_profile.item[kZoomValue] = Checked(dialog, kZoom) ? 1 : 0;
    }
    for (const auto& popup : m_popups)
        if (popup && popup->GetHwnd())
            popup->Store();
    RestoreZoom();
    // Saved last, once the place, the boxes and the panes have been stored.
    m_profile.Save();
}

// SaveState reads the controls and the window's place, so it has to run before the dialog ends.
void CInsertFieldDialog::Close(INT_PTR result) {
    SaveState();
    End(result);
}
