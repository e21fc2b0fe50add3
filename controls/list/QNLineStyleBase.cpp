/*
 * Fills an owner-drawn list or select with line samples and reports changes of selection. Rebuild
 * makes the rows from the caption, the stock styles and the user table, as the view asks. Each
 * row's data is a pointer to a record owned by m_records, which drawing and naming read back, so a
 * record must live as long as its row. m_nCurrent holds the last known selection, 1-based with 0
 * for none; ReportChange compares it with the control's row to decide on an event.
 */
#include "controls/list/QNLineStyleBase.h"
#include "uilib/controls/DispatchParams.h"

#include <algorithm>

#include "controls/list/ListMessages.h"
#include "controls/list/StylePainter.h"
#include "framework/FwPropExchange.h"

FW_IMPLEMENT_DYNAMIC(CQNLineStyleBase, CQNStyleControl)

namespace {
constexpr UINT kStockName = 65504, kUserName = 65505;
}  // namespace

CQNLineStyleBase::CQNLineStyleBase(bool select, DISPID changeEvent, DISPID captionEvent, DWORD version)
    : CQNStyleControl(select), m_changeEvent(changeEvent), m_captionEvent(captionEvent), m_dwVersion(version) {}

CQNLineStyleBase::~CQNLineStyleBase() = default;

void CQNLineStyleBase::OnAttached() {
    CQNStyleControl::OnAttached();
    // A view or caption setting loaded before there was a window takes effect here, at the first
    // build.
    if (!m_bBuilt)
        Rebuild(m_nView, true);
}

const LineStyleRecord* CQNLineStyleBase::Record(int row) const {
    if (row < 0 || row >= RowCount())
        return nullptr;
    return reinterpret_cast<const LineStyleRecord*>(RowData(row));
}

void CQNLineStyleBase::AddRecord(const LineStyleRecord& record) {
    // The row stores the record's address, which stays the same when m_records grows because the
    // vector holds only pointers. If the row cannot be added, the record is freed on return.
    auto owned = std::make_unique<LineStyleRecord>(record);
    if (AddRow(L"", reinterpret_cast<LPARAM>(owned.get())) >= 0)
        m_records.push_back(std::move(owned));
}

// Finds the record by address, not by row number, so it does not matter how the rows have shifted.
void CQNLineStyleBase::DeleteItem(const DELETEITEMSTRUCT& item) {
    auto* record = reinterpret_cast<const LineStyleRecord*>(item.itemData);
    std::erase_if(m_records, [record](const auto& owned) { return owned.get() == record; });
}

void CQNLineStyleBase::Rebuild(int view, bool force) {
    if (view == m_nView && !force && m_bBuilt)
        return;
    // Uses the old m_nView, so this must come before the assignment below. Going from stock to
    // both without force keeps the rows and only appends the user styles: a caption and five stock
    // rows with three user styles make nine. Every other way to both starts from nothing.
    unsigned flags = view == kViewStock  ? kClearRows | kStockRows
                     : view == kViewUser ? kClearRows | kUserRows
                     : m_nView == kViewStock && m_bBuilt && !force ? kUserRows
                                                                  : kClearRows | kStockRows | kUserRows;
    m_nView = view;
    m_bBuilt = true;
    if (flags & kClearRows) {
        // Deleting from the end keeps the numbers of the remaining rows valid.
        for (int row = RowCount() - 1; row >= 0; --row)
            DeleteRow(row);
        // Rows whose deletion was not reported to us go now too.
        m_records.clear();
        // The caption is added only after clearing; when user rows are merely appended, the
        // existing caption row stays on top.
        if (m_bVisibleCaption)
            AddRecord(CaptionLineStyle());
    }
    if (flags & kStockRows)
        for (int i = 0; i < kStockLineStyles; ++i)
            AddRecord(StockLineStyle(i));
    // The table is read anew at each rebuild and is not owned, so it must outlive its use here.
    // Indices start at 0, and RowName shows them from 1.
    if ((flags & kUserRows) && m_pUserTable) {
        std::uint16_t index = 0;
        for (const UserLineStyle& style : *m_pUserTable)
            AddRecord({LineStyleRecord::kUser, index++, style.length, style.pattern, {}});
    }
    // Only the list form in the pure user view ends with this extra row; the select and the
    // combined view do not have it.
    if (!m_bSelect && view == kViewUser)
        AddRecord(CreateNewLineStyle());
}

void CQNLineStyleBase::SetView(int view) {
    if (view < kViewStock || view > kViewBoth || view == m_nView)
        return;
    // Selection and m_nCurrent are set together to the first row, so the next ReportChange does
    // not take the switch for a user's choice.
    Rebuild(view, false);
    SetCurSel(0);
    m_nCurrent = 1;
}

void CQNLineStyleBase::SetVisibleCaption(bool visible) {
    if (visible == m_bVisibleCaption)
        return;
    m_bVisibleCaption = visible;
    Rebuild(m_nView, true);
    // The caption takes row 0, so the same style moves by one. Showing it with m_nCurrent 3
    // selects row 3 and makes it 4; hiding it again selects row 2 and goes back to 3. If the
    // caption itself was current, row 0 is tried, and failing that the selection is cleared.
    if (visible) {
        SetCurSel(m_nCurrent);
        ++m_nCurrent;
    } else if (m_nCurrent >= 2) {
        SetCurSel(m_nCurrent - 2);
        --m_nCurrent;
    } else if (!SetCurSel(0)) {
        SetCurSel(-1);
        m_nCurrent = 0;
    }
}

void CQNLineStyleBase::ReportChange() {
    int next = CurSel() + 1;
    if (next == m_nCurrent)
        return;
    int old = m_nCurrent;
    // Stored before the event is raised, so a handler that reads the index or causes another
    // report already meets the new value.
    m_nCurrent = next;
    if (next == 1 && m_bVisibleCaption)
        m_xDispatch.FireEvent(m_captionEvent, kNoParams);
    else
        m_xDispatch.FireEvent(m_changeEvent, kI4I4, static_cast<long>(old), static_cast<long>(next));
}

bool CQNLineStyleBase::RowName(int row, std::wstring& name) const {
    const LineStyleRecord* record = Record(row);
    if (!record)
        return false;
    if (record->kind == LineStyleRecord::kText) {
        name.assign(record->text.begin(), record->text.end());
        return true;
    }
    // The number shown is one above the stored index: index 0 is named with 1.
    name = LibraryText(record->kind == LineStyleRecord::kStock ? kStockName : kUserName) +
           std::to_wstring(record->index + 1);
    return true;
}

void CQNLineStyleBase::DrawItem(const DRAWITEMSTRUCT& item) {
    HDC dc = item.hDC;
    const RECT& row = item.rcItem;
    RowColours colours = ColoursFor(item.itemState);
    StylePainter::FillSolid(dc, {row.left, row.top, row.right + 1, row.bottom + 1}, colours.background);
    // An itemID of -1 means an empty control being drawn, for instance for focus, so itemData is
    // not a record and must not be read.
    const LineStyleRecord* record =
        item.itemID == static_cast<UINT>(-1) ? nullptr : reinterpret_cast<const LineStyleRecord*>(item.itemData);
    int middle = (row.top + row.bottom) / 2;
    if (record && record->kind == LineStyleRecord::kText) {
        // A null font means the system font, in which case the one already in the device context
        // is used. What is selected or set here is put back afterwards, since the context belongs
        // to the caller.
        auto font = reinterpret_cast<HFONT>(::SendMessageW(m_hWnd, WM_GETFONT, 0, 0));
        HGDIOBJ oldFont = font ? ::SelectObject(dc, font) : nullptr;
        COLORREF oldText = ::SetTextColor(dc, colours.foreground);
        COLORREF oldBack = ::SetBkColor(dc, colours.background);
        std::wstring text(record->text.begin(), record->text.end());
        ::TextOutW(dc, row.left + 5, row.top, text.c_str(), static_cast<int>(text.size()));
        ::SetBkColor(dc, oldBack);
        ::SetTextColor(dc, oldText);
        if (oldFont)
            ::SelectObject(dc, oldFont);
    } else if (record && record->kind == LineStyleRecord::kStock) {
        StylePainter::DrawLineStyle(dc, row.left + 5, row.right - 5, middle, 2, PredefinedLineStyle(record->index),
                                    colours.foreground);
    } else if (record && record->kind == LineStyleRecord::kUser && (record->length & 0xFFFF) != 0) {
        // Only the low 16 bits of the length count; if they are 0 the row stays without a line.
        StylePainter::DrawLineStyle(dc, row.left + 5, row.right - 5, middle, 2,
                                    DashListOfPattern(record->length & 0xFFFF, record->pattern), colours.foreground);
    }
    if (item.itemState & ODS_FOCUS)
        DrawFocus(dc, row);
}

HRESULT CQNLineStyleBase::GetProperty(DISPID id, VARTYPE type, void* value) {
    switch (id) {
    case kDispCurrentIndex: StoreLong(value, CurSel() + 1); return S_OK;
    case kDispView: StoreLong(value, m_nView); return S_OK;
    case kDispCount: StoreLong(value, RowCount()); return S_OK;
    case kDispVisibleCaption:
        if (value)
            *static_cast<long*>(value) = m_bVisibleCaption ? 1 : 0;
        return S_OK;
    default: return CQNStyleControl::GetProperty(id, type, value);
    }
}

HRESULT CQNLineStyleBase::PutProperty(DISPID id, VARTYPE type, va_list args) {
    switch (id) {
    case kDispCurrentIndex:
        // Index 0 becomes row -1, which stands for no selection. Unlike the view and caption
        // properties, this one goes through ReportChange, so setting it from code can raise an
        // event.
        SetCurSel(static_cast<int>(va_arg(args, long)) - 1);
        ReportChange();
        return S_OK;
    case kDispView:
        SetView(static_cast<int>(va_arg(args, long)));
        return S_OK;
    case kDispVisibleCaption:
        // Read as an int, while the other two arguments are longs.
        SetVisibleCaption(va_arg(args, int) != 0);
        return S_OK;
    default:
        return CQNStyleControl::PutProperty(id, type, args);
    }
}

HRESULT CQNLineStyleBase::Invoke(DISPID id, WORD flags, VARTYPE returnType, void* result, const BYTE* paramTypes,
                                 va_list args) {
    if (id != kDispReload)
        return CQNStyleControl::Invoke(id, flags, returnType, result, paramTypes, args);
    // The stock view shows nothing from the user table and needs no reload. Changes to the table
    // are not noticed by themselves, so force makes Rebuild run although the view is the same; if
    // the old row is gone, the first is selected.
    if (m_nView != kViewStock) {
        Rebuild(m_nView, true);
        if (!SetCurSel(m_nCurrent - 1))
            SetCurSel(0);
    }
    return S_OK;
}

void CQNLineStyleBase::LoadLineStyleProperties(CFwPropExchange* px) {
    DWORD version = m_dwVersion;
    px->ExchangeVersion(version, m_dwVersion, TRUE);
    // With any other version neither the base class nor the properties below are read, and the
    // present values stay.
    if (version == m_dwVersion) {
        CQNStyleControl::LoadProperties(px);
        BOOL ambient = TRUE, caption = m_bVisibleCaption ? TRUE : FALSE;
        long view = m_nView;
        const BOOL yes = TRUE;
        const long stock = kViewStock;
        px->ExchangeProp("Ambient", VT_BOOL, &ambient, &yes);
        px->ExchangeProp("VisibleCaption", VT_BOOL, &caption, &yes);
        px->ExchangeProp("View", VT_I4, &view, &stock);
        if (px->IsLoading()) {
            m_bVisibleCaption = caption != FALSE;
            // Out-of-range views are pulled to the nearest valid one: 5 becomes 2 and -1 becomes
            // 0.
            m_nView = static_cast<int>(std::clamp(view, 0L, 2L));
        }
    }
    // Without a window there are no rows to make yet, and OnAttached builds them later.
    if (px->IsLoading() && m_hWnd) {
        Rebuild(m_nView, true);
        SetCurSel(0);
        m_nCurrent = 1;
    }
}
