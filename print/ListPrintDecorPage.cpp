/*
 * Edits the table decoration directly in the panel's settings record. The controls are filled from
 * the record once; after that a changed control writes its value there, the dependent colour
 * fields are enabled or disabled again, and the change is announced. ColorField ties each colour
 * control to its place in the same record. The destructor writes the record to the stored profile,
 * so the panel must still exist when the page is destroyed.
 */
#include "print/ListPrintDecorPage.h"

#include <cstdint>
#include <initializer_list>

#include "controls/color/ColorSelectEvents.h"
#include "controls/color/QNDropDownColorSelect.h"
#include "print/ListPrintPatternLists.h"
#include "print/ListPrintTabPanel.h"
#include "print/PrintProfiles.h"

namespace {

// What 初期化 puts back: the item-name and even rows filled, the odd ones not.
constexpr int kInitialFill[3] = {17, 0, 17};
// The odd rows have a colour although their fill is 0; it stays in the record for when a fill is
// chosen.
constexpr std::uint32_t kInitialFillColor[3] = {0xE0E0E0, 0xFFFFFF, 0xFEF8F5};

}  // namespace

CListPrintDecorPage::CListPrintDecorPage(CListPrintTabPanel& panel) : CListPrintTabPage(kTemplateId, panel) {}

CListPrintDecorPage::~CListPrintDecorPage()
{
    // The flag is set at the end of OnInitDialog, so a page whose dialog was never initialised
    // leaves the stored profile alone.
    if (m_ready)
        SaveProfile();
}

BOOL CListPrintDecorPage::OnInitDialog()
{
    CListPrintTabPage::OnInitDialog();
    // The panel has read the stored decoration into its record.
    const CListPrintSettings& record = m_panel.Record();
    FillBorderList(::GetDlgItem(m_hWnd, kBorder), record.borderStyle);
    for (int row = 0; row < 3; ++row) {
        FillFillList(::GetDlgItem(m_hWnd, kFill[row]), record.rowFill[row]);
        ::CheckDlgButton(m_hWnd, kShadow[row], record.rowShadow[row] ? BST_CHECKED : BST_UNCHECKED);
    }
    ShowColors({kBorderColor, kTextColor[0], kTextColor[1], kTextColor[2], kShadowColor[0], kShadowColor[1],
                kShadowColor[2], kFillColor[0], kFillColor[1], kFillColor[2]});
    Enable();
    m_ready = true;
    return TRUE;
}

// The pointer leads into the panel's record, so a write through it changes the settings at once.
// An id that is not one of the page's colour fields gives null.
std::uint32_t* CListPrintDecorPage::ColorField(int id)
{
    CListPrintSettings& record = m_panel.Record();
    if (id == kBorderColor)
        return &record.borderColor;
    for (int row = 0; row < 3; ++row) {
        if (id == kTextColor[row])
            return &record.rowTextColor[row];
        if (id == kShadowColor[row])
            return &record.rowShadowColor[row];
        if (id == kFillColor[row])
            return &record.rowFillColor[row];
    }
    return nullptr;
}

// Decides from the record and not from the controls, so a caller has to store the new value first.
// A style, shadow or fill of 0 disables the colour that belongs to it; the text colours are not
// touched.
void CListPrintDecorPage::Enable()
{
    const CListPrintSettings& record = m_panel.Record();
    ::EnableWindow(::GetDlgItem(m_hWnd, kBorderColor), record.borderStyle != 0);
    for (int row = 0; row < 3; ++row) {
        ::EnableWindow(::GetDlgItem(m_hWnd, kShadowColor[row]), record.rowShadow[row] != 0);
        ::EnableWindow(::GetDlgItem(m_hWnd, kFillColor[row]), record.rowFill[row] != 0);
    }
}

void CListPrintDecorPage::ResetFills()
{
    CListPrintSettings& record = m_panel.Record();
    for (int row = 0; row < 3; ++row) {
        // CB_SETCURSEL sends no CBN_SELCHANGE, so OnCommand will not copy the new fill into the
        // record; it has to be written here. Border, text colours and shadows keep their values.
        record.rowFill[row] = kInitialFill[row];
        record.rowFillColor[row] = kInitialFillColor[row];
        ::SendDlgItemMessageW(m_hWnd, kFill[row], CB_SETCURSEL, static_cast<WPARAM>(kInitialFill[row]), 0);
        if (CQNDropDownColorSelect* select = ColorSelectOf(m_hWnd, kFillColor[row]))
            select->SelectColor(static_cast<long>(kInitialFillColor[row]));
    }
    Enable();
    Changed();
}

BOOL CListPrintDecorPage::OnCommand(WPARAM wParam, LPARAM lParam)
{
    const int id = LOWORD(wParam);
    const int code = HIWORD(wParam);
    CListPrintSettings& record = m_panel.Record();
    if (id == kReset) {
        if (code == BN_CLICKED)
            ResetFills();
        return TRUE;
    }
    if (id == kBorder) {
        // Other notifications of the combo are taken as handled without touching the record.
        if (code == CBN_SELCHANGE) {
            record.borderStyle = PatternListValue(::GetDlgItem(m_hWnd, kBorder), 15);
            Enable();
            Changed();
        }
        return TRUE;
    }
    for (int row = 0; row < 3; ++row) {
        if (id == kFill[row]) {
            if (code == CBN_SELCHANGE) {
                record.rowFill[row] = PatternListValue(::GetDlgItem(m_hWnd, id), 17);
                Enable();
                Changed();
            }
            return TRUE;
        }
        if (id == kShadow[row]) {
            if (code == BN_CLICKED) {
                record.rowShadow[row] = ::IsDlgButtonChecked(m_hWnd, id) == BST_CHECKED ? 1 : 0;
                Enable();
                Changed();
            }
            return TRUE;
        }
    }
    return CListPrintTabPage::OnCommand(wParam, lParam);
}

void CListPrintDecorPage::SaveProfile() const
{
    const CListPrintSettings& record = m_panel.Record();
    CListPrintDecorProfile profile;
    // The slots are a stored layout and must keep their places: 0 and 1 hold the border, then come
    // groups of three for text colour, shadow, shadow colour, fill and fill colour. The fill of
    // the even rows, row 2, is therefore slot 11 + 2 = 13.
    profile.values[0] = record.borderStyle;
    profile.values[1] = static_cast<std::int32_t>(record.borderColor);
    for (int row = 0; row < 3; ++row) {
        profile.values[2 + row] = static_cast<std::int32_t>(record.rowTextColor[row]);
        profile.values[5 + row] = record.rowShadow[row];
        profile.values[8 + row] = static_cast<std::int32_t>(record.rowShadowColor[row]);
        profile.values[11 + row] = record.rowFill[row];
        profile.values[14 + row] = static_cast<std::int32_t>(record.rowFillColor[row]);
    }
    profile.Save();
}
