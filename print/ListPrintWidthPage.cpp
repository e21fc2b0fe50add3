#include "print/ListPrintWidthPage.h"

#include <algorithm>
#include <initializer_list>
#include <string>

#include "ime/core/ImeReading.h"
#include "ime/win/ImeLibrary.h"
#include "print/ListPrintFontList.h"
#include "print/ListPrintItemsPage.h"
#include "print/ListPrintSizeField.h"
#include "print/ListPrintTabPanel.h"
#include "print/core/ListPrintNamedLists.h"
#include "uilib/dialog/DialogItemText.h"
#include "uilib/dialog/QxMessageBox.h"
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
    const int stop = kWidthColumn;
    ::SendDlgItemMessageW(m_hWnd, kWidths, LB_SETTABSTOPS, 1, reinterpret_cast<LPARAM>(&stop));
    ::SendDlgItemMessageW(m_hWnd, kWidthEditor, EM_LIMITTEXT, 4, 0);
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
    ::EnableWindow(::GetDlgItem(m_hWnd, kEditWidth), !m_lineItems.empty());
    ::EnableWindow(::GetDlgItem(m_hWnd, kStore), !IsSpecialListPrintName(m_panel.RegistrationName()));
}

int CListPrintWidthPage::SelectedItemLine() const
{
    const int line = static_cast<int>(::SendDlgItemMessageW(m_hWnd, kWidths, LB_GETCURSEL, 0, 0));
    if (line < 0 || line >= static_cast<int>(m_lineItems.size()) || m_lineItems[static_cast<std::size_t>(line)] < 0)
        return -1;
    return line;
}

RECT CListPrintWidthPage::WidthCell(int line) const
{
    const HWND box = ::GetDlgItem(m_hWnd, kWidths);
    RECT cell{};
    ::SendMessageW(box, LB_GETITEMRECT, static_cast<WPARAM>(line), reinterpret_cast<LPARAM>(&cell));
    RECT column{kWidthColumn, 0, 0, 0};
    ::MapDialogRect(m_hWnd, &column);
    cell.left += column.left - 2;
    cell.top -= 2;
    cell.bottom += 2;
    ::MapWindowPoints(box, m_hWnd, reinterpret_cast<POINT*>(&cell), 2);
    return cell;
}

void CListPrintWidthPage::StartEditing(int line)
{
    if (Editing() || line < 0 || line >= static_cast<int>(m_lineItems.size()) || m_lineItems[static_cast<std::size_t>(line)] < 0)
        return;
    const CListPrintItem& item = m_panel.PrintedItems()[static_cast<std::size_t>(m_lineItems[static_cast<std::size_t>(line)])];
    const HWND editor = ::GetDlgItem(m_hWnd, kWidthEditor);
    m_editLine = line;
    ::SetDlgItemInt(m_hWnd, kWidthEditor, static_cast<UINT>(EffectiveColumnWidth(item.width, m_panel.Record().fitChars)), FALSE);
    const RECT cell = WidthCell(line);
    ::SetWindowPos(editor, HWND_TOP, cell.left, cell.top, cell.right - cell.left, cell.bottom - cell.top, SWP_SHOWWINDOW);
    ::SetFocus(editor);
    ::SendMessageW(editor, EM_SETSEL, 0, -1);
}

void CListPrintWidthPage::EndEditing()
{
    if (!Editing())
        return;
    const int line = m_editLine;
    m_editLine = -1;
    const HWND editor = ::GetDlgItem(m_hWnd, kWidthEditor);
    const bool focused = ::GetFocus() == editor;
    ::ShowWindow(editor, SW_HIDE);
    if (focused)
        ::SetFocus(::GetDlgItem(m_hWnd, kWidths));
    const int index = m_lineItems[static_cast<std::size_t>(line)];
    CListPrintItem& item = m_panel.PrintedItems()[static_cast<std::size_t>(index)];
    const int fitChars = m_panel.Record().fitChars;
    BOOL ok = FALSE;
    const int typed = static_cast<int>(::GetDlgItemInt(m_hWnd, kWidthEditor, &ok, FALSE));
    // The field's range: no column is wider than a page across.
    const int width = std::clamp(ok ? typed : EffectiveColumnWidth(item.width, fitChars), 0, std::max(0, fitChars - 2));
    m_panel.itemsModified = true;
    if (width == EffectiveColumnWidth(item.width, fitChars))
        return;
    item.width = static_cast<std::uint16_t>(width);
    // A width of 0 takes the column out of the print when the panel refreshes.
    Changed();
    const int count = static_cast<int>(m_panel.PrintedItems().size());
    ShowWidths(std::min(index, count - 1));
}

bool CListPrintWidthPage::FilterEditingMessage(const MSG& msg)
{
    const HWND box = ::GetDlgItem(m_hWnd, kWidths);
    const HWND editor = ::GetDlgItem(m_hWnd, kWidthEditor);
    const bool press = msg.message == WM_LBUTTONDOWN || msg.message == WM_RBUTTONDOWN || msg.message == WM_MBUTTONDOWN;
    if (msg.hwnd == box && msg.message == WM_LBUTTONDOWN) {
        if (m_swallowClick || Editing()) {
            m_swallowClick = false;
            EndEditing();
            return true;
        }
        const int line = SelectedItemLine();
        if (line < 0)
            return false;
        RECT cell = WidthCell(line);
        POINT at{static_cast<short>(LOWORD(msg.lParam)), static_cast<short>(HIWORD(msg.lParam))};
        ::MapWindowPoints(box, m_hWnd, &at, 1);
        // Inside the cell, the right and bottom edges included.
        if (at.x < cell.left || at.x > cell.right || at.y < cell.top + 2 || at.y > cell.bottom - 2)
            return false;
        StartEditing(line);
        return true;
    }
    if (press && Editing() && msg.hwnd != editor) {
        // The press goes on to its window once the width is taken.
        EndEditing();
        return false;
    }
    if (msg.message != WM_KEYDOWN)
        return false;
    const UINT key = static_cast<UINT>(msg.wParam);
    if (msg.hwnd == box && !Editing() && (key == VK_F2 || key == VK_SPACE || key == VK_RETURN)) {
        StartEditing(SelectedItemLine());
        return true;
    }
    if (msg.hwnd != editor || !Editing())
        return false;
    if (key == VK_TAB || key == VK_RETURN) {
        EndEditing();
        return true;
    }
    // Page Up and Down, End, Home and the arrows (one run of key codes): the
    // list moves on from the line whose width was typed.
    if (key >= VK_PRIOR && key <= VK_DOWN) {
        EndEditing();
        ::PostMessageW(box, WM_KEYDOWN, key, msg.lParam);
        return true;
    }
    return false;
}

BOOL CListPrintWidthPage::PreTranslateMessage(MSG* msg)
{
    if (m_hWnd && msg->hwnd && ::IsChild(m_hWnd, msg->hwnd) && FilterEditingMessage(*msg))
        return TRUE;
    return CListPrintTabPage::PreTranslateMessage(msg);
}

LRESULT CListPrintWidthPage::WindowProc(UINT msg, WPARAM wParam, LPARAM lParam)
{
    if (msg == WM_DESTROY)
        ImeFreeInputMode(::GetDlgItem(m_hWnd, kWidthEditor));
    return CListPrintTabPage::WindowProc(msg, wParam, lParam);
}

void CListPrintWidthPage::Store()
{
    std::u16string& name = m_panel.RegistrationName();
    if (name != kShownColumnsList && name != kInitialList &&
        CListPrintItemsPage::AskAboutList(CListPrintItemsPage::kAskStore, name) == kAnswerYes)
        CListPrintItemsPage::StoreNamedList(name, m_panel.PrintedItems(), m_panel.NotPrintedItems());
    // The button forgets the changes whatever was answered.
    m_panel.itemsModified = false;
    UpdateButtons();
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
    case kEditWidth:
        if (code == BN_CLICKED)
            StartEditing(SelectedItemLine());
        return TRUE;
    case kWidthEditor:
        if (code == EN_SETFOCUS) {
            // Widths are digits: the input method stays closed.
            ImeSetInputMode(::GetDlgItem(m_hWnd, kWidthEditor), qn::ime::kImeModeClosed);
        } else if (code == EN_KILLFOCUS && Editing()) {
            EndEditing();
            // A click on the field itself must not start typing again.
            POINT cursor{};
            RECT field{};
            ::GetCursorPos(&cursor);
            ::GetWindowRect(::GetDlgItem(m_hWnd, kWidthEditor), &field);
            m_swallowClick = cursor.x >= field.left && cursor.x <= field.right && cursor.y >= field.top &&
                             cursor.y <= field.bottom;
        }
        return TRUE;
    case kStore:
        if (code == BN_CLICKED)
            Store();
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
