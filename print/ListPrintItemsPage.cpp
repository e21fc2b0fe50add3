/*
 * Manages the named item lists of a list print: choosing, registering, storing and deleting them,
 * and moving items between printed and not printed. The items themselves live in the panel's
 * arrays; the page loads a list into them, and writes them back as fixed-size blobs. Ordinary
 * lists and the initial one are kept in the user settings, the previous print's list in the preset
 * store, and the shown-columns list is built from the book. m_loaded holds the combo index of the
 * list now in the panel, so code that adds, removes or selects entries must keep it in step.
 */
#include "print/ListPrintItemsPage.h"

#include <algorithm>

#include "address/dialogs/NameEntryDlg.h"
#include "print/ListPrintBookSource.h"
#include "print/ListPrintItemBox.h"
#include "print/ListPrintTabPanel.h"
#include "print/core/ListPrintNamedLists.h"
#include "services/panes/PaneHost.h"
#include "services/settings/ListPrintPresetStore.h"
#include "services/settings/UserSettings.h"
#include "uilib/dialog/MessageInsertText.h"
#include "uilib/dialog/QxMessageBox.h"
#include "uilib/text/WideString.h"

namespace {

constexpr UINT kNameEntryTemplate = 2502;
constexpr ListPrintMoveIds kMoveIds{CListPrintItemsPage::kMoveTop,     CListPrintItemsPage::kMoveUp,
                                    CListPrintItemsPage::kMoveDown,    CListPrintItemsPage::kMoveOut,
                                    CListPrintItemsPage::kMoveIn,      CListPrintItemsPage::kPrintedList,
                                    CListPrintItemsPage::kNotPrintedList};

std::vector<std::u16string> StoredNames()
{
    std::vector<std::u16string> names;
    if (CUserSettings* settings = ListPrintUserSettings()) {
        CString name;
        // The first index the settings do not answer ends the list. The names come in code page
        // 932 and are widened for the combo.
        for (int i = 0; settings->GetListPrintLayoutName(i, name); ++i)
            names.push_back(U16Of(Cp932ToWide(static_cast<const char*>(name))));
    }
    return names;
}

bool ReadStored(const std::u16string& name, std::uint8_t* blob)
{
    CUserSettings* settings = ListPrintUserSettings();
    // A list counts as read only when the full blob size comes back; a shorter one, or no settings
    // at all, is a failure.
    return settings &&
           settings->GetListPrintLayout(ListPrintStoredName(name).c_str(), blob, kListPrintBlobSize) == static_cast<int>(kListPrintBlobSize);
}

bool WriteStored(const std::u16string& name, const std::vector<ListPrintBlobEntry>& entries)
{
    std::uint8_t blob[kListPrintBlobSize] = {};
    CUserSettings* settings = ListPrintUserSettings();
    // Entries that cannot be encoded stop here, so a blob stored earlier under the name is not
    // overwritten.
    return settings && EncodeListPrintBlob(entries, blob) &&
           settings->SetListPrintLayout(ListPrintStoredName(name).c_str(), blob, kListPrintBlobSize);
}

int Ask(std::uint32_t code, const std::u16string& name)
{
    // Ampersands are doubled so that the message shows them instead of taking them as access key
    // marks: A&B is passed as A&&B.
    const QxMessageInsert inserts[] = {{CString("PLACE01"), CString(WideToCp932(DoubleAmpersands(WideOf(name))).c_str())}};
    return AskMessageCode(code, inserts);
}

// The registration dialog keeps the three lists the program makes itself.
class CListNameEntryDlg : public CNameEntryDlg {
public:
    CListNameEntryDlg(std::vector<std::wstring> existing, CFwWnd* parent)
        : CNameEntryDlg(kNameEntryTemplate, L"", std::move(existing), Rules(), parent) {}

private:
    // Static, because it runs while the base class's constructor arguments are being made, before
    // the object exists.
    static NameEntryRules Rules()
    {
        NameEntryRules rules = ListSettingNameRules();
        rules.reserved = {WideOf(kShownColumnsList), WideOf(kInitialList), WideOf(kPreviousList)};
        return rules;
    }
};

}  // namespace

CListPrintItemsPage::CListPrintItemsPage(CListPrintTabPanel& panel) : CListPrintTabPage(kTemplateId, panel) {}

BOOL CListPrintItemsPage::OnInitDialog()
{
    CListPrintTabPage::OnInitDialog();
    const HWND names = ::GetDlgItem(m_hWnd, kNames);
    m_previous.assign(kListPrintBlobSize, 0);
    const bool previous = CListPrintPresetStore().GetPreset(ListPrintStoredName(kPreviousList).c_str(), m_previous.data(),
                                                             kListPrintBlobSize);
    // An empty m_previous stands for no previous list. The same flag decides below whether the
    // name list gets that entry, so the entry is offered only with data behind it.
    if (!previous)
        m_previous.clear();
    const std::vector<std::u16string> entries = ListPrintNameEntries(previous, StoredNames());
    for (const std::u16string& entry : entries)
        ::SendMessageW(names, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(WideOf(entry).c_str()));
    const int selected = PreselectedListPrintName(entries, m_panel.RegistrationName());
    if (selected >= 0) {
        ::SendMessageW(names, CB_SETCURSEL, static_cast<WPARAM>(selected), 0);
        LoadSelected();
    }
    UpdateButtons();
    return TRUE;
}

std::vector<std::u16string> CListPrintItemsPage::Entries() const
{
    std::vector<std::u16string> entries;
    const LRESULT count = ::SendDlgItemMessageW(m_hWnd, kNames, CB_GETCOUNT, 0, 0);
    for (LRESULT i = 0; i < count; ++i)
        entries.push_back(EntryAt(static_cast<int>(i)));
    return entries;
}

std::u16string CListPrintItemsPage::EntryAt(int index) const
{
    // An index outside the combo, such as -1 for no selection, gives CB_ERR here and so an empty
    // name. Delete and Store call this with the selection unchecked.
    const LRESULT length = ::SendDlgItemMessageW(m_hWnd, kNames, CB_GETLBTEXTLEN, static_cast<WPARAM>(index), 0);
    if (length <= 0)
        return {};
    std::wstring text(static_cast<std::size_t>(length) + 1, L'\0');
    ::SendDlgItemMessageW(m_hWnd, kNames, CB_GETLBTEXT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(text.data()));
    text.resize(static_cast<std::size_t>(length));
    return U16Of(text);
}

int CListPrintItemsPage::Selected() const
{
    return static_cast<int>(::SendDlgItemMessageW(m_hWnd, kNames, CB_GETCURSEL, 0, 0));
}

// Loads the selected list into the panel and shows it. The blob is read before anything in the
// panel changes, so an unreadable list leaves the current items as they were.
void CListPrintItemsPage::LoadSelected()
{
    int index = Selected();
    // Choosing the loaded entry again does nothing, which keeps moves made since. To force a
    // reload, set m_loaded to -1 first, as Delete does.
    if (index < 0 || index == m_loaded)
        return;
    std::u16string name = EntryAt(index);
    ListPrintListKind kind = ListPrintListKindOf(name);
    std::uint8_t blob[kListPrintBlobSize] = {};
    // Only these two kinds are read from the user settings; the others need no blob from there.
    if (kind == ListPrintListKind::kInitial || kind == ListPrintListKind::kOrdinary) {
        if (!ReadStored(name, blob)) {
            // A list that cannot be read leaves the name list.
            ::SendDlgItemMessageW(m_hWnd, kNames, CB_DELETESTRING, static_cast<WPARAM>(index), 0);
            // Removing an entry shifts the later ones down: with list 4 loaded and entry 2
            // removed, the loaded list is now at 3.
            if (m_loaded > index)
                --m_loaded;
            ::SendDlgItemMessageW(m_hWnd, kNames, CB_SETCURSEL, 0, 0);
            UpdateButtons();
            if (index != 0)
                return;
            // The entry after the removed first one now stands at 0 and is tried in turn. Each
            // round removes one entry, so this ends at the latest with an empty combo, where the
            // selection is negative.
            return LoadSelected();
        }
    }
    m_loaded = index;
    // RegistrationName returns a reference, so this changes the name held by the panel.
    m_panel.RegistrationName() = name;
    m_panel.itemsModified = false;
    CListPrintItemArray& printed = m_panel.PrintedItems();
    CListPrintItemArray& notPrinted = m_panel.NotPrintedItems();
    const std::vector<std::int16_t>& columns = m_panel.Columns();
    try {
        switch (kind) {
        case ListPrintListKind::kShownColumns:
            FillShownColumnItems(columns, &CListPrintBookSource::LookUpColumn, printed, notPrinted);
            break;
        case ListPrintListKind::kInitial:
            LoadListPrintItems(DecodeListPrintBlob(blob), columns, &CListPrintBookSource::LookUpColumn, true, printed,
                               notPrinted);
            // The initial list is the one kind written back on loading, in the form it has after
            // being matched with the book's columns.
            WriteStored(name, ListPrintBlobOf(printed, notPrinted));
            break;
        case ListPrintListKind::kPrevious:
            LoadListPrintItems(DecodeListPrintBlob(m_previous.data()), columns, &CListPrintBookSource::LookUpColumn,
                               false, printed, notPrinted);
            break;
        case ListPrintListKind::kOrdinary:
            LoadListPrintItems(DecodeListPrintBlob(blob), columns, &CListPrintBookSource::LookUpColumn, false, printed,
                               notPrinted);
            break;
        }
    } catch (...) {
        // A load that throws may have filled the arrays in part; both are emptied so that no half
        // list is shown or printed.
        printed.clear();
        notPrinted.clear();
    }
    ShowLists();
    UpdateButtons();
    // The panel is told last, when the items, the name and the modified flag all belong to the new
    // list.
    m_panel.Refresh(CListPrintPanelBase::kChangeEvent);
}

// Fills both boxes before setting the buttons, because the button states are worked out from the
// boxes' selections.
void CListPrintItemsPage::ShowLists()
{
    FillListPrintItemBox(::GetDlgItem(m_hWnd, kPrintedList), m_panel.PrintedItems(), 0);
    FillListPrintItemBox(::GetDlgItem(m_hWnd, kNotPrintedList), m_panel.NotPrintedItems(), 0);
    EnableListPrintMoves(m_hWnd, kMoveIds, m_panel.PrintedItems(), m_panel.NotPrintedItems());
}

void CListPrintItemsPage::UpdateButtons()
{
    const std::vector<std::u16string> entries = Entries();
    const ListPrintNameButtons buttons = ListPrintNameButtonsOf(entries, Selected());
    ::EnableWindow(::GetDlgItem(m_hWnd, kStore), buttons.store);
    ::EnableWindow(::GetDlgItem(m_hWnd, kDelete), buttons.remove);
    // With an empty name list the register button keeps the state it has.
    if (!entries.empty())
        ::EnableWindow(::GetDlgItem(m_hWnd, kRegister), buttons.registerNew);
    EnableListPrintMoves(m_hWnd, kMoveIds, m_panel.PrintedItems(), m_panel.NotPrintedItems());
}

// Refills the printed box alone, which puts its selection on the first line; the not-printed box
// keeps its selection. A page without a window yet has nothing to update.
void CListPrintItemsPage::Activated()
{
    if (!m_hWnd)
        return;
    FillListPrintItemBox(::GetDlgItem(m_hWnd, kPrintedList), m_panel.PrintedItems(), 0);
    EnableListPrintMoves(m_hWnd, kMoveIds, m_panel.PrintedItems(), m_panel.NotPrintedItems());
}

void CListPrintItemsPage::Register()
{
    m_cancelled = false;
    std::vector<std::wstring> existing;
    for (const std::u16string& entry : Entries())
        existing.push_back(WideOf(entry));
    CListNameEntryDlg entry(existing, this);
    if (entry.DoModal() != IDOK || entry.Name().empty())
        return;
    const std::u16string name = U16Of(entry.Name());
    const std::vector<ListPrintBlobEntry> blob = ListPrintBlobOf(m_panel.PrintedItems(), m_panel.NotPrintedItems());
    // Nothing is added to the combo unless the list was really written, so a new name always has a
    // stored list behind it.
    if (blob.empty() || !WriteStored(name, blob))
        return;
    const HWND names = ::GetDlgItem(m_hWnd, kNames);
    // A name already in the combo keeps its entry and its stored list is replaced; only a new name
    // adds a line.
    int at = FindListPrintName(Entries(), name);
    if (at < 0)
        at = static_cast<int>(::SendMessageW(names, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(WideOf(name).c_str())));
    ::SendMessageW(names, CB_SETCURSEL, static_cast<WPARAM>(at), 0);
    // The panel already holds these items, so the entry is marked as loaded without going through
    // LoadSelected.
    m_loaded = at;
    // Read back from the combo, so the panel takes the name as the entry spells it, even where the
    // lookup matched an existing one.
    m_panel.RegistrationName() = EntryAt(at);
    UpdateButtons();
}

void CListPrintItemsPage::Delete()
{
    m_cancelled = false;
    const int index = Selected();
    const std::u16string name = EntryAt(index);
    // The program's own lists cannot be deleted, and without a selection there is nothing to
    // delete.
    if (index < 0 || IsSpecialListPrintName(name)) {
        UpdateButtons();
        return;
    }
    if (Ask(kAskDelete, name) != kAnswerYes)
        return;
    if (CUserSettings* settings = ListPrintUserSettings())
        settings->DeleteListPrintLayout(ListPrintStoredName(name).c_str());
    const HWND names = ::GetDlgItem(m_hWnd, kNames);
    ::SendMessageW(names, CB_DELETESTRING, static_cast<WPARAM>(index), 0);
    // The selection stays at the same index, or moves to the new last entry: of 5 entries,
    // deleting index 4 leaves 4 and selects 3, while deleting index 2 selects the one that
    // followed it. When none are left, -1 clears the selection.
    const int count = static_cast<int>(::SendMessageW(names, CB_GETCOUNT, 0, 0));
    ::SendMessageW(names, CB_SETCURSEL, static_cast<WPARAM>(std::min(index, count - 1)), 0);
    // The index may be the same as before but now names another list; without this LoadSelected
    // would take it as already loaded.
    m_loaded = -1;
    LoadSelected();
    UpdateButtons();
}

int CListPrintItemsPage::AskAboutList(std::uint32_t code, const std::u16string& name) { return Ask(code, name); }

bool CListPrintItemsPage::StoreNamedList(const std::u16string& name, const CListPrintItemArray& printed,
                                         const CListPrintItemArray& notPrinted)
{
    // Refuses the program's own names, so a caller cannot overwrite those lists through this
    // method.
    return !IsSpecialListPrintName(name) && WriteStored(name, ListPrintBlobOf(printed, notPrinted));
}

// Writes the panel's current items under the selected name. Any answer but yes leaves the stored
// list and the modified flag alone.
void CListPrintItemsPage::Store()
{
    const std::u16string name = EntryAt(Selected());
    if (Ask(kAskStore, name) != kAnswerYes || IsSpecialListPrintName(name))
        return;
    m_panel.itemsModified = false;
    StoreNamedList(name, m_panel.PrintedItems(), m_panel.NotPrintedItems());
}

void CListPrintItemsPage::Move(int command)
{
    // A move that changed nothing neither marks the items as modified nor refreshes the panel.
    if (!MoveListPrintItemInBoxes(m_hWnd, kMoveIds, ListPrintMoveOf(kMoveIds, command), m_panel.PrintedItems(),
                                  m_panel.NotPrintedItems()))
        return;
    m_panel.itemsModified = true;
    m_panel.Refresh(CListPrintPanelBase::kChangeEvent);
}

void CListPrintItemsPage::KeepAfterPrint()
{
    const std::vector<ListPrintBlobEntry> entries = ListPrintBlobOf(m_panel.PrintedItems(), m_panel.NotPrintedItems());
    std::vector<std::uint8_t> blob(kListPrintBlobSize, 0);
    // The second call runs only if the encoding worked, and a failure of either leaves the page as
    // it was.
    if (!EncodeListPrintBlob(entries, blob.data()) ||
        !CListPrintPresetStore().SetPreset(ListPrintStoredName(kPreviousList).c_str(), blob.data(), kListPrintBlobSize))
        return;
    // The name list switches to the previous print's entry only for items marked as modified;
    // otherwise the chosen name stays selected.
    if (!m_panel.itemsModified || !m_hWnd)
        return;
    m_previous = blob;
    const HWND names = ::GetDlgItem(m_hWnd, kNames);
    // The previous list's place is index 0, so looking there is enough to avoid a second entry.
    // CB_INSERTSTRING puts it there even in a sorted combo.
    if (EntryAt(0) != kPreviousList) {
        ::SendMessageW(names, CB_INSERTSTRING, 0, reinterpret_cast<LPARAM>(WideOf(kPreviousList).c_str()));
    }
    ::SendMessageW(names, CB_SETCURSEL, 0, 0);
    // Index 0 is marked as loaded by hand: CB_SETCURSEL sends no notification, and the panel
    // already holds the printed items.
    m_loaded = 0;
    m_panel.RegistrationName() = kPreviousList;
    UpdateButtons();
}

BOOL CListPrintItemsPage::OnCommand(WPARAM wParam, LPARAM lParam)
{
    const int id = LOWORD(wParam);
    const int code = HIWORD(wParam);
    switch (id) {
    case kNames:
        // A list is loaded when the choice is confirmed, not while the user moves through the open
        // list.
        if (code == CBN_SELENDOK && !m_cancelled) {
            LoadSelected();
        } else if (code == CBN_SELENDCANCEL) {
            // A cancel is only noted here; the selection returns to the loaded entry once the list
            // closes, since browsing may have moved it.
            m_cancelled = true;
        } else if (code == CBN_CLOSEUP && m_cancelled) {
            ::SendDlgItemMessageW(m_hWnd, kNames, CB_SETCURSEL, static_cast<WPARAM>(m_loaded), 0);
            m_cancelled = false;
        } else if (code == CBN_DROPDOWN) {
            // Opening the list clears a cancel left from before and starts from the entry that is
            // really loaded.
            m_cancelled = false;
            ::SendDlgItemMessageW(m_hWnd, kNames, CB_SETCURSEL, static_cast<WPARAM>(m_loaded), 0);
        }
        // LoadSelected can return early without setting the buttons, for instance when the loaded
        // entry is chosen again, so they are set here too.
        if (code == CBN_SELENDOK || code == CBN_CLOSEUP)
            UpdateButtons();
        return TRUE;
    case kRegister:
        if (code == BN_CLICKED)
            Register();
        return TRUE;
    case kDelete:
        if (code == BN_CLICKED)
            Delete();
        return TRUE;
    case kStore:
        if (code == BN_CLICKED)
            Store();
        return TRUE;
    case kPrintedList:
    case kNotPrintedList:
        // Which moves are possible depends on the selected lines, so each change of selection sets
        // the buttons again.
        if (code == LBN_SELCHANGE)
            EnableListPrintMoves(m_hWnd, kMoveIds, m_panel.PrintedItems(), m_panel.NotPrintedItems());
        return TRUE;
    case kMoveTop:
    case kMoveUp:
    case kMoveDown:
    case kMoveIn:
    case kMoveOut:
        if (code == BN_CLICKED)
            Move(id);
        return TRUE;
    default:
        return CListPrintTabPage::OnCommand(wParam, lParam);
    }
}
