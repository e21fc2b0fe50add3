/*
 * Keeps its own copy of an item array beside the list rows and draws and names the rows from it.
 * The rows are added without text, so row i and m_items[i] must stay in step; SetItems rebuilds
 * both together. DrawItem and RowName each switch on the kind of the entry. Selection is left to
 * derived classes, which implement SetCurrentIndex and can report a new position through
 * FireChange.
 */
#include "controls/list/QNDecorationPatternBase.h"
#include "uilib/controls/DispatchParams.h"

#include "controls/list/ListMessages.h"
#include "controls/list/StylePainter.h"

FW_IMPLEMENT_DYNAMIC(CQNDecorationPatternBase, CQNStyleControl)

namespace {
constexpr UINT kRuledLineName = 65501, kShadingName = 65502, kMarginLineName = 65503;
}  // namespace

// Null empties the list. The entries are copied, so drawing does not depend on the caller's array
// staying alive, though m_pGiven still points to it. The argument must not be m_items itself,
// which is emptied before the copying starts.
void CQNDecorationPatternBase::SetItems(const CItemDataArray* items) {
    ResetRows();
    m_items.RemoveAll();
    m_pGiven = items;
    if (items) {
        for (int i = 0; i < items->GetSize(); ++i) {
            m_items.Add(items->GetAt(i));
            AddRow(L"", 0);
        }
    }
    ::InvalidateRect(m_hWnd, nullptr, TRUE);
}

// Text entries are named by their own text, the other kinds by a library text with the value
// appended, so a shading of value 3 ends in 3. False means that the row has no entry or its kind
// is unknown.
bool CQNDecorationPatternBase::RowName(int row, std::wstring& name) const {
    if (row < 0 || row >= m_items.GetSize())
        return false;
    const ItemDataEntry& entry = m_items[row];
    switch (entry.kind) {
    case ItemDataEntry::kText:
        name.assign(entry.text.begin(), entry.text.end());
        return true;
    case ItemDataEntry::kRuledLine: name = LibraryText(kRuledLineName); break;
    case ItemDataEntry::kMarginLine: name = LibraryText(kMarginLineName); break;
    case ItemDataEntry::kShading: name = LibraryText(kShadingName); break;
    default: return false;
    }
    name += std::to_wstring(entry.value);
    return true;
}

// Position -1 goes out as 0, the index for no selection.
void CQNDecorationPatternBase::FireChange(int position) {
    m_xDispatch.FireEvent(kEventChange, kI4, static_cast<long>(position + 1));
}

void CQNDecorationPatternBase::DrawItem(const DRAWITEMSTRUCT& item) {
    HDC dc = item.hDC;
    RECT row = item.rcItem;
    if (!m_bSelect) {
        // A row hanging below the list shows only when half of it is in view.
        RECT client;
        ::GetClientRect(m_hWnd, &client);
        // For a row from 90 to 110, a client bottom of 98 leaves 8 of 20 pixels and nothing is
        // drawn; at 102 there are 12, and the row is drawn cut off at 102.
        if (row.bottom > client.bottom) {
            if (client.bottom - row.top < (row.bottom - row.top) / 2)
                return;
            row.bottom = client.bottom;
        }
    }
    RowColours colours = ColoursFor(item.itemState);
    int index = static_cast<int>(item.itemID);
    // Item -1 comes from an empty list or a select without a selection. It gets no entry and is
    // drawn as empty text, which still paints the background.
    const ItemDataEntry* entry =
        item.itemID != static_cast<UINT>(-1) && index < m_items.GetSize() ? &m_items[index] : nullptr;
    RECT wider = {row.left, row.top, row.right + 1, row.bottom + 1};
    int middle = (row.top + row.bottom) / 2;
    if (!entry || entry->kind == ItemDataEntry::kText) {
        auto font = reinterpret_cast<HFONT>(::SendMessageW(m_hWnd, WM_GETFONT, 0, 0));
        // The font goes into the DC before the metrics are read, since the centring below depends
        // on its height.
        HGDIOBJ oldFont = font ? ::SelectObject(dc, font) : nullptr;
        COLORREF oldText = ::SetTextColor(dc, colours.foreground);
        COLORREF oldBack = ::SetBkColor(dc, colours.background);
        std::wstring text = entry ? std::wstring(entry->text.begin(), entry->text.end()) : std::wstring();
        TEXTMETRICW metrics{};
        ::GetTextMetricsW(dc, &metrics);
        // A 16-pixel font in a 20-pixel row starts 2 pixels down. A font taller than the row
        // starts above it, and ETO_CLIPPED cuts off the excess; ETO_OPAQUE fills the whole row
        // even when the text is empty.
        int y = row.top + ((row.bottom - row.top) - metrics.tmHeight) / 2;
        ::ExtTextOutW(dc, row.left, y, ETO_CLIPPED | ETO_OPAQUE, &row, text.c_str(), static_cast<UINT>(text.size()),
                      nullptr);
        ::SetBkColor(dc, oldBack);
        ::SetTextColor(dc, oldText);
        if (oldFont)
            ::SelectObject(dc, oldFont);
    } else {
        int n = entry->value;
        switch (entry->kind) {
        case ItemDataEntry::kRuledLine:
            // The range is checked before anything is painted, so a value outside it leaves the
            // row's pixels as they were. The other kinds do the same with their own ranges.
            if (n >= 1 && n <= 15) {
                StylePainter::FillSolid(dc, wider, colours.background);
                StylePainter::DrawRuledLine(dc, row.left + 5, row.right - 5, middle, n, colours.foreground);
            }
            break;
        case ItemDataEntry::kMarginLine:
            if (n >= 1 && n <= 7) {
                StylePainter::FillSolid(dc, wider, colours.background);
                // Margin line and shading values are 1-based but their styles are looked up from
                // 0, so value 1 takes style 0 and 7 takes 6. A ruled line passes its value on
                // unchanged.
                StylePainter::DrawLineStyle(dc, row.left + 5, row.right - 5, middle, 2, PredefinedLineStyle(n - 1),
                                            colours.foreground);
            }
            break;
        case ItemDataEntry::kShading:
            if (n >= 1 && n <= 7) {
                StylePainter::FillSolid(dc, wider, colours.background);
                StylePainter::FillShading(dc, {row.left + 1, row.top + 1, row.right, row.bottom}, n - 1,
                                          colours.foreground, colours.background);
            }
            break;
        default:
            break;
        }
    }
    // The focus is drawn last so that the contents do not cover it, and it follows the row as cut
    // off above.
    if (item.itemState & ODS_FOCUS)
        DrawFocus(dc, row);
}

HRESULT CQNDecorationPatternBase::GetProperty(DISPID id, VARTYPE type, void* value) {
    switch (id) {
    case kDispItemArray:
        // The caller supplies the array and gets copies of the entries; a null pointer is passed
        // over and still gives S_OK.
        if (value)
            static_cast<CItemDataArray*>(value)->Copy(m_items);
        return S_OK;
    case kDispCurrentIndex:
        StoreLong(value, CurSel() + 1);
        return S_OK;
    default:
        return CQNStyleControl::GetProperty(id, type, value);
    }
}

HRESULT CQNDecorationPatternBase::PutProperty(DISPID id, VARTYPE type, va_list args) {
    switch (id) {
    case kDispItemArray:
        SetItems(va_arg(args, const CItemDataArray*));
        return S_OK;
    case kDispCurrentIndex:
        SetCurrentIndex(va_arg(args, long));
        return S_OK;
    default:
        return CQNStyleControl::PutProperty(id, type, args);
    }
}

LRESULT CQNDecorationPatternBase::WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) {
    // LB_SETITEMHEIGHT is a list box message, so the select is left to the base class. The base
    // class gets the new font first, before TextHeight is asked for the row height.
    if (msg == WM_SETFONT && !m_bSelect) {
        // The rows follow the new font before the list box repaints.
        LRESULT result = CQNStyleControl::WindowProc(msg, wParam, lParam);
        ::SendMessageW(m_hWnd, LB_SETITEMHEIGHT, 0, TextHeight());
        return result;
    }
    return CQNStyleControl::WindowProc(msg, wParam, lParam);
}
