/*
 * Runs the simple list-print panel: it loads one of the fixed item lists, takes the font, size,
 * shrinking and stripes from the controls, and passes changes on to the preview. Initialise fills
 * the settings from the saved profile and the book's columns before the base class reads the
 * printer and the record counts. After that, a control's handler writes to m_settings and then
 * calls the base's Refresh, which checks the items and notifies the screens. The user's own list
 * is the one whose items can be moved, and it is stored as soon as a move is made. The profile is
 * written after a print and when a ready panel is destroyed.
 */
#include "print/ListPrintPanel.h"

#include <algorithm>
#include <cmath>
#include <cwchar>
#include <string>

#include "addressbook/Adl.h"
#include "commands/CommandIds.h"
#include "print/ListPrintBookSource.h"
#include "print/ListPrintFontList.h"
#include "print/ListPrintItemBox.h"
#include "print/ListPrintSizeField.h"
#include "print/ListPrintJob.h"
#include "print/PrintProfiles.h"
#include "print/PrinterInfoCache.h"
#include "print/PrinterSetupDlg.h"
#include "print/core/ListPrintSimpleLists.h"
#include "print/core/ListPrintTexts.h"
#include "services/commands/CommandHost.h"
#include "services/panes/PaneHost.h"
#include "services/panes/ScreenManager.h"
#include "services/settings/UserSettings.h"
#include "uilib/dialog/QxMessageBox.h"
#include "uilib/text/WideString.h"
#include "uilib/dialog/DialogItemText.h"

namespace {


// The named list, stored first from its seed when the user has none.
bool ReadSimpleList(const std::u16string& name, const std::vector<std::int16_t>& columns,
                    std::vector<ListPrintBlobEntry>& entries)
{
    CUserSettings* settings = ListPrintUserSettings();
    if (!settings)
        return false;
    std::uint8_t blob[kListPrintBlobSize] = {};
    const std::string stored = ListPrintStoredName(name);
    // A stored list counts only when the read returns the full blob size; with another result the
    // list is built from its seed instead.
    if (settings->GetListPrintSimple(stored.c_str(), blob, sizeof blob) == static_cast<int>(sizeof blob)) {
        entries = DecodeListPrintBlob(blob);
        return true;
    }
    // An empty seed or one that can't be encoded fails the load, and nothing is stored. Otherwise
    // the entries are already in hand when the blob is written, so the next read can find it.
    entries = SimpleListSeed(name, columns, &CListPrintBookSource::LookUpColumn);
    if (entries.empty() || !EncodeListPrintBlob(entries, blob))
        return false;
    settings->SetListPrintSimple(stored.c_str(), blob, sizeof blob);
    return true;
}

}  // namespace

CListPrintPanel::CListPrintPanel() : CListPrintPanelBase(kTemplateId) { m_settings = CListPrintSettings::Simple(); }

CListPrintPanel::~CListPrintPanel()
{
    // A panel that failed to initialise holds partly filled settings, and saving those would
    // overwrite the user's profile.
    if (m_ready)
        SaveProfile();
}

bool CListPrintPanel::Initialise()
{
    const CListPrintPanelProfile profile;
    m_registrationName = kSimpleListNames[0];
    m_settings.lineSpacing = profile.lineSpacing;
    m_settings.keepHeaderUnwrapped = profile.keepHeaderUnwrapped;
    m_sizeUnit = profile.sizeUnit;
    // The columns come first, since LoadList needs them both to seed a list and to match its
    // entries to the book. The failure code is kept in m_pendingError, as this method shows no
    // message itself.
    if (!CListPrintBookSource::ReadBookColumns(m_columns)) {
        m_pendingError = ADL_GetLastError();
        return false;
    }
    if (!LoadList(m_registrationName)) {
        m_pendingError = kPanelInitFailed;
        return false;
    }
    m_settings.SetStripes(profile.stripes != 0);
    ::CheckDlgButton(m_hWnd, kStripes, profile.stripes ? BST_CHECKED : BST_UNCHECKED);
    SetShrink(profile.shrinkToWidth != 0);

    FillFonts();
    // The combo box has to be filled before a face can be selected in it. The face selected goes
    // into m_settings.fontName, so the settings name what the box shows even when the saved face
    // is gone.
    SelectFont(profile.fontName);

    // The profile keeps tenths of a point, so 105 becomes 10.5. The size must be set before
    // InitialiseUpperHalf, which asks the printer how many characters of that size fit on a line.
    m_settings.fontSize = profile.fontTenths * 0.1;
    FillSizes();
    if (!InitialiseUpperHalf())
        return false;
    UpdateListControls();
    return true;
}

bool CListPrintPanel::LoadList(const std::u16string& name)
{
    std::vector<ListPrintBlobEntry> entries;
    // m_printed and m_notPrinted are not touched until the read has succeeded, so a failed load
    // keeps the previous list.
    if (!ReadSimpleList(name, m_columns, entries))
        return false;
    LoadListPrintItems(std::move(entries), m_columns, &CListPrintBookSource::LookUpColumn, false, m_printed,
                       m_notPrinted);
    return true;
}

void CListPrintPanel::FillFonts() { FillListPrintFaces(::GetDlgItem(m_hWnd, kFont)); }

void CListPrintPanel::SelectFont(const std::wstring& wanted)
{
    m_settings.fontName = SelectListPrintFace(::GetDlgItem(m_hWnd, kFont), U16Of(wanted));
}

void CListPrintPanel::FillSizes() { FillListPrintSizes(::GetDlgItem(m_hWnd, kSize), m_settings.fontSize); }

void CListPrintPanel::UpdateListControls()
{
    // The two item lists and their arrows belong to the user's list. For the other lists they are
    // hidden, and also disabled so that the keyboard can't reach them.
    const bool user = IsUserListName(m_registrationName);
    for (int id : std::initializer_list<int>{kPrintedList, kNotPrintedList, 7195, 7194, kMoveTop, kMoveUp, kMoveDown, kMoveIn, kMoveOut}) {
        ::ShowWindow(::GetDlgItem(m_hWnd, id), user ? SW_SHOWNA : SW_HIDE);
        ::EnableWindow(::GetDlgItem(m_hWnd, id), user);
    }
    if (user) {
        // The boxes are filled before the arrows are updated, because which moves are possible
        // depends on the selected items.
        ShowLists(0, 0);
        UpdateArrows();
    }
    const std::wstring title = L"一覧印刷 - " + WideOf(m_registrationName);
    ::SetDlgItemTextW(m_hWnd, 7000, title.c_str());
}

void CListPrintPanel::ShowLists(int printedSelection, int notPrintedSelection)
{
    FillListPrintItemBox(::GetDlgItem(m_hWnd, kPrintedList), m_printed, printedSelection);
    FillListPrintItemBox(::GetDlgItem(m_hWnd, kNotPrintedList), m_notPrinted, notPrintedSelection);
}

void CListPrintPanel::UpdateArrows() { EnableListPrintMoves(m_hWnd, kMoveIds, m_printed, m_notPrinted); }

void CListPrintPanel::MoveItem(int command)
{
    // A move that could not be made leaves without storing or refreshing.
    if (!MoveListPrintItemInBoxes(m_hWnd, kMoveIds, ListPrintMoveOf(kMoveIds, command), m_printed, m_notPrinted))
        return;
    // Stored before Refresh, so the move is kept even if Refresh finds an error in the items and
    // returns early.
    StoreUserList();
    Refresh(kChangeEvent);
}

void CListPrintPanel::SelectList(const std::u16string& name)
{
    if (!m_ready || name == m_registrationName)
        return;
    // The name changes after the load has succeeded. On a failure the panel keeps the old list
    // under its old name, so StoreUserList can't save one list's items as another's.
    if (!LoadList(name))
        return;
    m_registrationName = name;
    UpdateListControls();
    Refresh(kChangeEvent);
}

void CListPrintPanel::TakeSize()
{
    double points = m_settings.fontSize;
    // An entry that can't be read, or one equal to the present size, changes nothing and spares
    // the preview a redraw.
    if (!ReadListPrintSize(::GetDlgItem(m_hWnd, kSize), points) || points == m_settings.fontSize)
        return;
    m_settings.fontSize = points;
    // The characters per line are counted again before Refresh, so that the screens it notifies
    // find a count that fits the new size.
    RecountSize();
    Refresh(kChangeEvent);
}

void CListPrintPanel::SetShrink(bool on)
{
    // Sets the setting and the check box together and does not refresh, because Initialise uses it
    // too; the click handler calls Refresh itself.
    m_settings.shrinkToWidth = on ? 1 : 0;
    ::CheckDlgButton(m_hWnd, kShrink, on ? BST_CHECKED : BST_UNCHECKED);
    // Shrinking decides the size itself; the chosen one is kept for later.
    for (int id : std::initializer_list<int>{kSize, 13041, 13039, 13040, 13102, 13103, 13104, 13105})
        ::EnableWindow(::GetDlgItem(m_hWnd, id), !on);
}

BOOL CListPrintPanel::OnCommand(WPARAM wParam, LPARAM lParam)
{
    const int id = LOWORD(wParam);
    const int code = HIWORD(wParam);
    switch (id) {
    case kFont:
        if (code == CBN_SELCHANGE) {
            m_settings.fontName = U16Of(DialogItemText(m_hWnd, kFont));
            Refresh(kChangeEvent);
        }
        return TRUE;
    case kSize:
        // The combo box sends several notifications while a size is typed or picked;
        // ListPrintSizeEntered decides which of them finishes an entry.
        if (ListPrintSizeEntered(::GetDlgItem(m_hWnd, kSize), code))
            TakeSize();
        return TRUE;
    case kShrink:
        // The box is compared with the setting, so a click that leaves both equal causes no
        // refresh. The stripes box below works the same way.
        if (code == BN_CLICKED && (::IsDlgButtonChecked(m_hWnd, kShrink) == BST_CHECKED) != (m_settings.shrinkToWidth != 0)) {
            SetShrink(::IsDlgButtonChecked(m_hWnd, kShrink) == BST_CHECKED);
            Refresh(kChangeEvent);
        }
        return TRUE;
    case kStripes:
        if (code == BN_CLICKED && (::IsDlgButtonChecked(m_hWnd, kStripes) == BST_CHECKED) != (m_settings.stripes != 0)) {
            m_settings.SetStripes(::IsDlgButtonChecked(m_hWnd, kStripes) == BST_CHECKED);
            Refresh(kChangeEvent);
        }
        return TRUE;
    case kPrintedList:
    case kNotPrintedList:
        if (code == LBN_SELCHANGE)
            UpdateArrows();
        return TRUE;
    case kMoveTop:
    case kMoveUp:
    case kMoveDown:
    case kMoveOut:
    case kMoveIn:
        if (code == BN_CLICKED)
            MoveItem(id);
        return TRUE;
    default:
        // The controls shared with the other panel, such as the print button, copies and range,
        // are handled in the base class.
        return CListPrintPanelBase::OnCommand(wParam, lParam);
    }
}

void CListPrintPanel::PrinterFacesChanged()
{
    // Called by the base after the printer's name has changed. The box is refilled and the same
    // face looked up again; if the new printer lacks it, the fallback goes into the settings.
    FillFonts();
    SelectFont(WideOf(m_settings.fontName));
}

void CListPrintPanel::KeepAfterPrint()
{
    SaveProfile();
    StoreUserList();
}

void CListPrintPanel::SaveProfile() const
{
    // Fields not assigned below, such as the line spacing, are saved as the profile object was
    // constructed.
    CListPrintPanelProfile profile;
    profile.shrinkToWidth = static_cast<std::int16_t>(m_settings.shrinkToWidth);
    profile.sizeUnit = m_sizeUnit;
    profile.style = 0;
    // The reverse of the step in Initialise: 10.5 points are saved as 105.
    profile.fontTenths = PointsToTenths(m_settings.fontSize);
    profile.fontName = WideOf(m_settings.fontName);
    profile.keepHeaderUnwrapped = m_settings.keepHeaderUnwrapped;
    profile.registrationName = WideOf(m_registrationName);
    profile.stripes = static_cast<std::int16_t>(m_settings.stripes);
    profile.Save();
}

void CListPrintPanel::StoreUserList() const
{
    // The fixed lists are not written back. Two empty lists are skipped as well, so a list that
    // holds nothing can't replace the stored one.
    if (!IsUserListName(m_registrationName) || (m_printed.empty() && m_notPrinted.empty()))
        return;
    std::uint8_t blob[kListPrintBlobSize] = {};
    CUserSettings* settings = ListPrintUserSettings();
    // Without user settings, or when the items don't fit the blob, nothing is written and the
    // stored list stays as it was.
    if (settings && EncodeListPrintBlob(ListPrintBlobOf(m_printed, m_notPrinted), blob))
        settings->SetListPrintSimple(ListPrintStoredName(kUserListName).c_str(), blob, sizeof blob);
}
