#include "print/ListPrintWidthPage.h"

#include <algorithm>
#include <initializer_list>
#include <string>

#include "print/ListPrintFontList.h"
#include "print/ListPrintSizeField.h"
#include "print/ListPrintTabPanel.h"
#include "uilib/dialog/DialogItemText.h"
#include "uilib/text/WideString.h"

CListPrintWidthPage::CListPrintWidthPage(CListPrintTabPanel& panel) : CListPrintTabPage(kTemplateId, panel) {}

BOOL CListPrintWidthPage::OnInitDialog()
{
    CListPrintTabPage::OnInitDialog();
    // The panel has read the body's settings into its record.
    CListPrintSettings& record = m_panel.Record();
    ::CheckDlgButton(m_hWnd, kShrink, record.shrinkToWidth ? BST_CHECKED : BST_UNCHECKED);
    ::CheckDlgButton(m_hWnd, kBold, record.bold ? BST_CHECKED : BST_UNCHECKED);
    ::CheckDlgButton(m_hWnd, kItalic, record.italic ? BST_CHECKED : BST_UNCHECKED);
    ::CheckDlgButton(m_hWnd, kKeepHeader, record.keepHeaderUnwrapped ? BST_CHECKED : BST_UNCHECKED);
    FillListPrintFaces(::GetDlgItem(m_hWnd, kFont));
    record.fontName = SelectListPrintFace(::GetDlgItem(m_hWnd, kFont), record.fontName);
    FillListPrintSizes(::GetDlgItem(m_hWnd, kSize), record.fontSize);
    ::SetDlgItemInt(m_hWnd, kLineSpacing, static_cast<UINT>(record.lineSpacing), FALSE);
    // The tab stop puts the widths in their own column.
    const int stop = 150 * 4 / 4;
    ::SendDlgItemMessageW(m_hWnd, kWidths, LB_SETTABSTOPS, 1, reinterpret_cast<LPARAM>(&stop));
    EnableSize();
    m_ready = true;
    return TRUE;
}

void CListPrintWidthPage::EnableSize()
{
    const bool sized = !m_panel.Record().shrinkToWidth;
    for (int id : std::initializer_list<int>{kSize, 13041, 13039, 13040, 13102, 13103, 13104, 13105})
        ::EnableWindow(::GetDlgItem(m_hWnd, id), sized);
}

void CListPrintWidthPage::ShowWidths(int selected)
{
    const CListPrintSettings& record = m_panel.Record();
    const CListPrintItemArray& printed = m_panel.PrintedItems();
    // Markers only while the table is not shrunk to the paper.
    const CListPrintItemArray widths = record.shrinkToWidth ? printed : LayOutPageBreaks(printed, record.fitChars);
    const HWND box = ::GetDlgItem(m_hWnd, kWidths);
    ::SendMessageW(box, WM_SETREDRAW, FALSE, 0);
    ::SendMessageW(box, LB_RESETCONTENT, 0, 0);
    m_lineItems.clear();
    int item = 0;
    int selectedLine = 0;
    for (const CListPrintItem& entry : widths) {
        std::wstring line;
        if (entry.id == CListPrintItem::kPageBreak) {
            line = L"-------- 横 " + std::to_wstring(entry.width) + L" ページ -------------------------\t-------- 横 ";
            m_lineItems.push_back(-1);
        } else {
            line = WideOf(entry.name) + L"\t" + std::to_wstring(EffectiveColumnWidth(entry.width, record.fitChars));
            if (item == selected)
                selectedLine = static_cast<int>(m_lineItems.size());
            m_lineItems.push_back(item++);
        }
        ::SendMessageW(box, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(line.c_str()));
    }
    ::SendMessageW(box, LB_SETCURSEL, static_cast<WPARAM>(selectedLine), 0);
    ::SendMessageW(box, WM_SETREDRAW, TRUE, 0);
    ::InvalidateRect(box, nullptr, TRUE);
    const std::wstring fits = L"半角" + std::to_wstring(record.fitChars) + L"文字";
    ::SetDlgItemTextW(m_hWnd, kFitChars, fits.c_str());
    UpdateButtons();
}

void CListPrintWidthPage::UpdateButtons()
{
    const int line = static_cast<int>(::SendDlgItemMessageW(m_hWnd, kWidths, LB_GETCURSEL, 0, 0));
    const int item = line >= 0 && line < static_cast<int>(m_lineItems.size()) ? m_lineItems[static_cast<std::size_t>(line)] : -1;
    const int count = static_cast<int>(m_panel.PrintedItems().size());
    ::EnableWindow(::GetDlgItem(m_hWnd, kMoveTop), item > 0);
    ::EnableWindow(::GetDlgItem(m_hWnd, kMoveUp), item > 0);
    ::EnableWindow(::GetDlgItem(m_hWnd, kMoveDown), item >= 0 && item < count - 1);
}

void CListPrintWidthPage::Activated()
{
    if (m_hWnd)
        ShowWidths(0);
}

void CListPrintWidthPage::FitCharsChanged()
{
    if (m_hWnd)
        ShowWidths(0);
}

void CListPrintWidthPage::Move(int command)
{
    const int line = static_cast<int>(::SendDlgItemMessageW(m_hWnd, kWidths, LB_GETCURSEL, 0, 0));
    if (line < 0 || line >= static_cast<int>(m_lineItems.size()) || m_lineItems[static_cast<std::size_t>(line)] < 0)
        return;
    // The moves of the printed list: markers are no items.
    ListPrintSelection selection{m_lineItems[static_cast<std::size_t>(line)], 0};
    bool moved = false;
    const ListPrintMove move = command == kMoveTop ? ListPrintMove::kTop
                               : command == kMoveUp ? ListPrintMove::kUp
                                                    : ListPrintMove::kDown;
    MoveListPrintItem(move, m_panel.PrintedItems(), m_panel.NotPrintedItems(), selection, moved);
    if (!moved)
        return;
    m_panel.itemsModified = true;
    ShowWidths(selection.printed);
    Changed();
}

void CListPrintWidthPage::TakeSize()
{
    CListPrintSettings& record = m_panel.Record();
    double points = record.fontSize;
    if (!ReadListPrintSize(::GetDlgItem(m_hWnd, kSize), points) || points == record.fontSize)
        return;
    record.fontSize = points;
    m_panel.SizeChanged();
}

void CListPrintWidthPage::TakePendingValues()
{
    if (!m_ready)
        return;
    CListPrintSettings& record = m_panel.Record();
    double points = record.fontSize;
    if (ReadListPrintSize(::GetDlgItem(m_hWnd, kSize), points) && points != record.fontSize) {
        record.fontSize = points;
        m_panel.RecountFitChars();
    }
}

BOOL CListPrintWidthPage::OnCommand(WPARAM wParam, LPARAM lParam)
{
    const int id = LOWORD(wParam);
    const int code = HIWORD(wParam);
    CListPrintSettings& record = m_panel.Record();
    switch (id) {
    case kWidths:
        if (code == LBN_SELCHANGE)
            UpdateButtons();
        return TRUE;
    case kMoveTop:
    case kMoveUp:
    case kMoveDown:
        if (code == BN_CLICKED)
            Move(id);
        return TRUE;
    case kFont:
        if (code == CBN_SELCHANGE) {
            record.fontName = U16Of(DialogItemText(m_hWnd, kFont));
            Changed();
        }
        return TRUE;
    case kSize:
        if (ListPrintSizeEntered(::GetDlgItem(m_hWnd, kSize), code))
            TakeSize();
        return TRUE;
    case kLineSpacing:
        if (code == EN_KILLFOCUS) {
            BOOL ok = FALSE;
            const int typed = static_cast<int>(::GetDlgItemInt(m_hWnd, kLineSpacing, &ok, FALSE));
            const int spacing = std::clamp(ok ? typed : record.lineSpacing, 0, 200);
            if (spacing != typed)
                ::SetDlgItemInt(m_hWnd, kLineSpacing, static_cast<UINT>(spacing), FALSE);
            if (spacing != record.lineSpacing) {
                record.lineSpacing = spacing;
                Changed();
            }
        }
        return TRUE;
    case kBold:
    case kItalic:
    case kKeepHeader:
    case kShrink:
        if (code == BN_CLICKED) {
            const int on = ::IsDlgButtonChecked(m_hWnd, id) == BST_CHECKED ? 1 : 0;
            if (id == kBold)
                record.bold = on;
            else if (id == kItalic)
                record.italic = on;
            else if (id == kKeepHeader)
                record.keepHeaderUnwrapped = on;
            else {
                record.shrinkToWidth = on;
                EnableSize();
                ShowWidths(0);
            }
            Changed();
        }
        return TRUE;
    default:
        return CListPrintTabPage::OnCommand(wParam, lParam);
    }
}
