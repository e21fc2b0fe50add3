/*
 * Edits the title, page number, header and footer part of the panel's settings record.
 * OnInitDialog loads the stored profile into both the record and the controls; after that each
 * user action updates the record, adjusts which controls are enabled and calls Changed. Typed
 * texts and the size are instead picked up by TakePendingValues, which runs before a refresh and
 * when the page is left. The destructor saves the record as the profile, provided that
 * OnInitDialog got to its end.
 */
#include "print/ListPrintTitlePage.h"

#include <initializer_list>
#include <string>

#include "print/ListPrintFontList.h"
#include "print/ListPrintPatternLists.h"
#include "print/ListPrintSizeField.h"
#include "print/ListPrintTabPanel.h"
#include "print/ListPrintTitleInputDlgs.h"
#include "print/PrintProfiles.h"
#include "uilib/dialog/DialogItemText.h"
#include "uilib/text/WideString.h"

namespace {

// The index is the value kept in the record: 0 for none, then 1 left, 2 centre and 3 right.
const wchar_t* const kPlaces[] = {L"なし", L"左", L"中央", L"右"};
// Also indexed by the stored value: 0 is none, 1 to 3 are at the bottom and 4 to 6 at the top,
// each from left to right.
const wchar_t* const kPageNumberPlaces[] = {L"なし", L"左下", L"中央下", L"右下", L"左上", L"中央上", L"右上"};

// The selected index doubles as the record's value, so the texts must be given in value order.
void FillCombo(HWND combo, std::initializer_list<const wchar_t*> texts, int selected)
{
    for (const wchar_t* text : texts)
        ::SendMessageW(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text));
    ::SendMessageW(combo, CB_SETCURSEL, static_cast<WPARAM>(selected), 0);
}

int Selection(HWND dialog, int id) { return static_cast<int>(::SendDlgItemMessageW(dialog, id, CB_GETCURSEL, 0, 0)); }

bool Checked(HWND dialog, int id) { return ::IsDlgButtonChecked(dialog, id) == BST_CHECKED; }

}  // namespace

CListPrintTitlePage::CListPrintTitlePage(CListPrintTabPanel& panel) : CListPrintTabPage(kTemplateId, panel) {}

CListPrintTitlePage::~CListPrintTitlePage()
{
    // m_ready is set last in OnInitDialog; before that the record may lack the stored values, and
    // saving would overwrite them.
    if (m_ready)
        SaveProfile();
}

BOOL CListPrintTitlePage::OnInitDialog()
{
    CListPrintTabPage::OnInitDialog();
    const CListPrintTitleProfile profile;
    CListPrintSettings& record = m_panel.Record();
    // A stored value outside 0 to 3 falls back to 0, no title, so it can index neither the list
    // nor a later switch wrongly; 7 becomes 0, for example.
    record.titleAlign = profile.titleAlign >= 0 && profile.titleAlign <= 3 ? profile.titleAlign : 0;
    FillCombo(::GetDlgItem(m_hWnd, kAlign), {kPlaces[0], kPlaces[1], kPlaces[2], kPlaces[3]}, record.titleAlign);
    ::SendDlgItemMessageW(m_hWnd, kText, EM_LIMITTEXT, CTitleInputDlg::kMaxChars, 0);
    record.titleText = U16Of(profile.titleText);
    ::SetDlgItemTextW(m_hWnd, kText, profile.titleText.c_str());
    // Bit 0 is bold and bit 1 italic: a style of 2 gives italic only.
    record.titleBold = (profile.style & 1) != 0;
    record.titleItalic = (profile.style & 2) != 0;
    ::CheckDlgButton(m_hWnd, kBold, record.titleBold ? BST_CHECKED : BST_UNCHECKED);
    ::CheckDlgButton(m_hWnd, kItalic, record.titleItalic ? BST_CHECKED : BST_UNCHECKED);
    FillListPrintFaces(::GetDlgItem(m_hWnd, kFont));
    // The record takes the face returned by the selection, not the stored name, so that it agrees
    // with the list.
    record.titleFontName = SelectListPrintFace(::GetDlgItem(m_hWnd, kFont), U16Of(profile.fontName));
    record.titleFontSize = profile.fontTenths * 0.1;
    // Not used by the page itself; it is kept so that SaveProfile can write it back unchanged.
    m_sizeUnit = profile.sizeUnit;
    FillListPrintSizes(::GetDlgItem(m_hWnd, kSize), record.titleFontSize);

    record.titleColor = static_cast<std::uint32_t>(profile.color);
    record.titleShadowColor = static_cast<std::uint32_t>(profile.shadowColor);
    record.titleFillColor = static_cast<std::uint32_t>(profile.fillColor);
    // The selects show what the record holds, so the three colours above must be set first.
    ShowColors({kColor, kShadowColor, kFillColor});
    record.titleShadow = profile.shadow != 0;
    ::CheckDlgButton(m_hWnd, kShadow, record.titleShadow ? BST_CHECKED : BST_UNCHECKED);
    // Fill values run from 0, no fill, to 17, the same upper bound OnCommand passes to
    // PatternListValue.
    record.titleFill = profile.fill >= 0 && profile.fill <= 17 ? profile.fill : 0;
    FillFillList(::GetDlgItem(m_hWnd, kFill), record.titleFill);
    record.titleFirstPageOnly = profile.firstPageOnly != 0;
    ::CheckDlgButton(m_hWnd, kFirstPageOnly, record.titleFirstPageOnly ? BST_CHECKED : BST_UNCHECKED);

    record.pageNumberPos = profile.pageNumberPos >= 0 && profile.pageNumberPos <= 6 ? profile.pageNumberPos : 0;
    FillCombo(::GetDlgItem(m_hWnd, kPageNumber),
              {kPageNumberPlaces[0], kPageNumberPlaces[1], kPageNumberPlaces[2], kPageNumberPlaces[3],
               kPageNumberPlaces[4], kPageNumberPlaces[5], kPageNumberPlaces[6]},
              record.pageNumberPos);
    record.headerPos = profile.headerPos >= 0 && profile.headerPos <= 3 ? profile.headerPos : 0;
    record.footerPos = profile.footerPos >= 0 && profile.footerPos <= 3 ? profile.footerPos : 0;
    FillCombo(::GetDlgItem(m_hWnd, kHeaderPos), {kPlaces[0], kPlaces[1], kPlaces[2], kPlaces[3]}, record.headerPos);
    FillCombo(::GetDlgItem(m_hWnd, kFooterPos), {kPlaces[0], kPlaces[1], kPlaces[2], kPlaces[3]}, record.footerPos);
    for (int id : std::initializer_list<int>{kHeaderText, kFooterText})
        ::SendDlgItemMessageW(m_hWnd, id, EM_LIMITTEXT, CHeaderInputDlg::kMaxChars, 0);
    record.headerText = U16Of(profile.headerText);
    record.footerText = U16Of(profile.footerText);
    ::SetDlgItemTextW(m_hWnd, kHeaderText, profile.headerText.c_str());
    ::SetDlgItemTextW(m_hWnd, kFooterText, profile.footerText.c_str());
    // Reads places, shadow and fill from the record, so it can only run once they are all set.
    Enable();
    // From here on TakePendingValues reads the controls and the destructor saves.
    m_ready = true;
    return TRUE;
}

void CListPrintTitlePage::TakePendingValues()
{
    // Before the controls are filled, reading them would replace the record's texts with empty
    // ones.
    if (!m_ready)
        return;
    CListPrintSettings& record = m_panel.Record();
    // The size field is handed the record's value by reference, while the texts below are
    // overwritten with whatever the fields hold.
    ReadListPrintSize(::GetDlgItem(m_hWnd, kSize), record.titleFontSize);
    record.titleFontName = U16Of(DialogItemText(m_hWnd, kFont));
    record.headerText = U16Of(DialogItemText(m_hWnd, kHeaderText));
    record.footerText = U16Of(DialogItemText(m_hWnd, kFooterText));
    record.titleText = U16Of(DialogItemText(m_hWnd, kText));
}

// Derives the enabled state from the record alone, so callers must update the record first. The
// four place lists are never disabled, as they are the way to switch a title, header or footer
// back on.
void CListPrintTitlePage::Enable()
{
    const CListPrintSettings& record = m_panel.Record();
    // A title place of 0 disables all the title's controls. The shadow and fill colours need their
    // own switch as well: with a title on the left and fill 0, the fill colour stays disabled.
    const bool title = record.titleAlign != 0;
    for (int id : std::initializer_list<int>{kText, kTextDialog, kFont, kBold, kItalic, kSize, kColor, kShadow, kFill, kFirstPageOnly, 13281, 13283,
                   13284, 13285, 13209, 13211, 13212, 13213, 13214, 13215})
        ::EnableWindow(::GetDlgItem(m_hWnd, id), title);
    ::EnableWindow(::GetDlgItem(m_hWnd, kShadowColor), title && record.titleShadow);
    ::EnableWindow(::GetDlgItem(m_hWnd, kFillColor), title && record.titleFill != 0);
    ::EnableWindow(::GetDlgItem(m_hWnd, kHeaderText), record.headerPos != 0);
    ::EnableWindow(::GetDlgItem(m_hWnd, kHeaderDialog), record.headerPos != 0);
    ::EnableWindow(::GetDlgItem(m_hWnd, kFooterText), record.footerPos != 0);
    ::EnableWindow(::GetDlgItem(m_hWnd, kFooterDialog), record.footerPos != 0);
}

// The header flag picks the dialog, and footer counts only when header is true. A cancel returns
// early and leaves both field and record untouched.
void CListPrintTitlePage::RunTextDialog(int edit, bool header, bool footer)
{
    CListPrintSettings& record = m_panel.Record();
    // Starts from the field and not the record, so text typed but not yet taken is carried into
    // the dialog.
    const std::wstring shown = DialogItemText(m_hWnd, edit);
    std::wstring text;
    if (header) {
        CHeaderInputDlg dialog(shown, footer, this);
        if (dialog.DoModal() != IDOK)
            return;
        text = dialog.Text();
        (footer ? record.footerText : record.headerText) = U16Of(text);
    } else {
        CTitleInputDlg dialog(shown, this);
        if (dialog.DoModal() != IDOK)
            return;
        text = dialog.Text();
        record.titleText = U16Of(text);
    }
    ::SetDlgItemTextW(m_hWnd, edit, text.c_str());
    // Comes after the field is set: a refresh takes the texts from the fields, and an old field
    // text would undo the record's new one.
    Changed();
}

// The pointer leads into the panel's record, so a write through it changes the setting itself; ids
// other than the three colour selects give null.
std::uint32_t* CListPrintTitlePage::ColorField(int id)
{
    CListPrintSettings& record = m_panel.Record();
    return id == kColor ? &record.titleColor : id == kShadowColor ? &record.titleShadowColor
           : id == kFillColor ? &record.titleFillColor : nullptr;
}

BOOL CListPrintTitlePage::OnCommand(WPARAM wParam, LPARAM lParam)
{
    const int id = LOWORD(wParam);
    const int code = HIWORD(wParam);
    CListPrintSettings& record = m_panel.Record();
    switch (id) {
    case kAlign:
    case kFill:
    case kPageNumber:
    case kHeaderPos:
    case kFooterPos:
        if (code == CBN_SELCHANGE) {
            const int selected = Selection(m_hWnd, id);
            // Places are stored as the list index, but the fill goes through PatternListValue,
            // which turns the selection into a fill value.
            if (id == kAlign)
                record.titleAlign = selected;
            else if (id == kFill)
                record.titleFill = PatternListValue(::GetDlgItem(m_hWnd, kFill), 17);
            else if (id == kPageNumber)
                record.pageNumberPos = selected;
            else
                (id == kHeaderPos ? record.headerPos : record.footerPos) = selected;
            // A place or fill changed to or from 0 switches the controls that depend on it.
            Enable();
            Changed();
        }
        // Other notifications of these controls end here too and do not reach the base class.
        return TRUE;
    case kFont:
        if (code == CBN_SELCHANGE) {
            record.titleFontName = U16Of(DialogItemText(m_hWnd, kFont));
            Changed();
        }
        return TRUE;
    case kBold:
    case kItalic:
    case kShadow:
    case kFirstPageOnly:
        if (code == BN_CLICKED) {
            const bool on = Checked(m_hWnd, id);
            if (id == kBold)
                record.titleBold = on;
            else if (id == kItalic)
                record.titleItalic = on;
            else if (id == kShadow)
                record.titleShadow = on;
            else
                record.titleFirstPageOnly = on;
            // Matters for the shadow box, whose state decides whether the shadow colour can be
            // chosen.
            Enable();
            Changed();
        }
        return TRUE;
    case kSize:
        // The refresh takes the size from the field.
        if (ListPrintSizeEntered(::GetDlgItem(m_hWnd, kSize), code))
            Changed();
        return TRUE;
    case kTextDialog:
        if (code == BN_CLICKED)
            RunTextDialog(kText, false, false);
        return TRUE;
    case kHeaderDialog:
    case kFooterDialog:
        // The footer button, for example, calls RunTextDialog(kFooterText, true, true).
        if (code == BN_CLICKED)
            RunTextDialog(id == kHeaderDialog ? kHeaderText : kFooterText, true, id == kFooterDialog);
        return TRUE;
    case kText:
    case kHeaderText:
    case kFooterText:
        // Typed texts reach the preview when the field is left.
        if (code == EN_KILLFOCUS)
            Changed();
        return TRUE;
    default:
        return CListPrintTabPage::OnCommand(wParam, lParam);
    }
}

void CListPrintTitlePage::SaveProfile() const
{
    const CListPrintSettings& record = m_panel.Record();
    // The record is the only source here; the controls are not read, so values still pending in a
    // field are saved only if TakePendingValues ran before.
    CListPrintTitleProfile profile;
    profile.titleAlign = record.titleAlign;
    profile.fontName = WideOf(record.titleFontName);
    profile.fontTenths = PointsToTenths(record.titleFontSize);
    profile.sizeUnit = m_sizeUnit;
    profile.style = (record.titleBold ? 1 : 0) | (record.titleItalic ? 2 : 0);
    // The cast keeps the bits, and OnInitDialog casts back: 0xFFFFFFFF is stored as -1 and returns
    // as 0xFFFFFFFF.
    profile.color = static_cast<std::int32_t>(record.titleColor);
    profile.shadowColor = static_cast<std::int32_t>(record.titleShadowColor);
    profile.shadow = record.titleShadow;
    profile.fill = record.titleFill;
    profile.fillColor = static_cast<std::int32_t>(record.titleFillColor);
    profile.firstPageOnly = record.titleFirstPageOnly;
    profile.pageNumberPos = record.pageNumberPos;
    profile.headerPos = record.headerPos;
    profile.footerPos = record.footerPos;
    profile.headerText = WideOf(record.headerText);
    profile.footerText = WideOf(record.footerText);
    profile.titleText = WideOf(record.titleText);
    profile.Save();
}
