/*
 * Puts a window around the list engine and translates between it and three kinds of caller:
 * numbered properties and methods, the system's LB_ messages, and ordinary window input. The
 * engine holds the rows, selection and scrolling, and reports back through the owner callbacks,
 * which become control events, parent notifications and accessibility events. Callers by number
 * use 1-based indices and code page 932 text, while LB_ messages use 0-based positions and UTF-16.
 * A row therefore has two numbers, its m_index, looked up with ByIndex, and its position in the
 * list, looked up with At.
 */
#include "controls/list/QNListBox.h"
#include "uilib/controls/DispatchParams.h"

#include <imm.h>

#include <algorithm>
#include <cstring>

#include "controls/list/ListMessages.h"
#include "controls/list/QNListBoxAccessible.h"
#include "framework/FwPropExchange.h"
#include "misc/core/Cp932.h"
#include "uilib/accessibility/AccessibilityEvents.h"

using qn::misc::Cp932ToUtf16;
using qn::misc::Utf16ToCp932;

FW_IMPLEMENT_DYNAMIC(CQNListBox, CQxCustomControl)

namespace {
// Argument types end with a zero byte. The VT_BSTR argument is handed over as a narrow string, as
// OnTypeAheadText does.
const BYTE kText[] = {VT_BSTR, 0};

// Views the caller's buffer without copying it, so the buffer must outlive the view. Null gives an
// empty view.
std::u16string_view U16(const wchar_t* text) {
    return text ? std::u16string_view(reinterpret_cast<const char16_t*>(text)) : std::u16string_view();
}
// The UTF-16 text of a message (the list is a UTF-16 window); false for null.
bool MessageText(LPARAM lParam, std::u16string& out) {
    auto* text = reinterpret_cast<const char16_t*>(lParam);
    if (!text)
        return false;
    // Copies up to the terminating zero, so the sender's text must be zero-terminated.
    out = text;
    return true;
}
std::string ToCp932(std::u16string_view text) { return Utf16ToCp932(text); }
}  // namespace

CQNListBox::CQNListBox() : m_engine(*this) {
    UseWindowColours();
    m_xDispatch.m_dwEventMask = 0;
}

// Defined here and not in the header, because m_accessible can only be destroyed where
// CQNListBoxAccessible is a complete type, and the header merely declares it.
CQNListBox::~CQNListBox() = default;

bool CQNListBox::OwnerEnabled() const { return m_hWnd && ::IsWindowEnabled(m_hWnd); }

// Converts horizontal dialog units by letting the parent dialog map a rectangle whose right edge
// is x. If there is no parent, or it is not a dialog, the system base units serve instead: with a
// base width of 8, x = 40 gives 40 * 8 / 4 = 80 pixels.
int CQNListBox::DialogXToPixels(int x) const {
    HWND parent = m_hWnd ? ::GetParent(m_hWnd) : nullptr;
    RECT rc = {0, 0, x, 0};
    if (parent && ::MapDialogRect(parent, &rc))
        return rc.right;
    return ::MulDiv(x, LOWORD(::GetDialogBaseUnits()), 4);
}

// Takes over the parent's font. If the parent has none, the current m_hFont stays. The handle is
// only borrowed and is not deleted here, so it must stay valid while the list uses it.
void CQNListBox::SetupFont() {
    HWND parent = ::GetParent(m_hWnd);
    HFONT font = parent ? reinterpret_cast<HFONT>(::SendMessageA(parent, WM_GETFONT, 0, 0)) : nullptr;
    if (font)
        m_hFont = font;
    m_engine.UpdateFont();
}

// ---------------------------------------------------------------------------
// Events

void CQNListBox::OnFocusChanged(int oldIndex, int newIndex, int newPosition) {
    m_xDispatch.FireEvent(kEventSelChange, kI4I4, static_cast<long>(oldIndex), static_cast<long>(newIndex));
    // A negative position means there is no row to announce. Accessibility child ids are positions
    // plus one, because 0 (CHILDID_SELF) stands for the list itself, so the row at position 0 is
    // child 1.
    if (newPosition >= 0) {
        NotifyWinEventIfEnabled(EVENT_OBJECT_FOCUS, m_hWnd, OBJID_CLIENT, newPosition + 1);
        // In mode 2 the focus can move without selecting, so a selection event is sent from here
        // only in the other modes, and only when the focus row counts as selected.
        if (m_engine.Mode() != 2 && (m_engine.Flags() & CQxListBoxEngine::kFocusSelected))
            NotifyWinEventIfEnabled(EVENT_OBJECT_SELECTION, m_hWnd, OBJID_CLIENT, newPosition + 1);
    }
}

void CQNListBox::OnSelectionChanged(int oldIndex, int newIndex) {
    m_xDispatch.FireEvent(kEventSelChange, kI4I4, static_cast<long>(oldIndex), static_cast<long>(newIndex));
    // A new index of 0 means nothing is selected, so there is no row to announce. Otherwise the
    // selected row is taken to be the focus row, whose position supplies the child id.
    if (newIndex) {
        int position = m_engine.PositionOf(m_engine.Focus());
        NotifyWinEventIfEnabled(EVENT_OBJECT_SELECTION, m_hWnd, OBJID_CLIENT, position + 1);
    }
}

void CQNListBox::OnCheckChanging(int index, bool state) {
    m_xDispatch.FireEvent(kEventCheckChanging, kI4Bool, static_cast<long>(index), state ? VARIANT_TRUE : 0);
}

// The control's event carries the row's index, but the accessibility event needs its position, so
// the engine passes both.
void CQNListBox::OnCheckChanged(int index, int position) {
    m_xDispatch.FireEvent(kEventCheckChanged, kI4, static_cast<long>(index));
    NotifyWinEventIfEnabled(EVENT_OBJECT_STATECHANGE, m_hWnd, OBJID_CLIENT, position + 1);
}

// The converted text is a temporary that lives until FireEvent returns. A handler that needs it
// later has to copy it.
void CQNListBox::OnTypeAheadText(const std::u16string& text) {
    if (m_engine.Flags() & CQxListBoxEngine::kTypeAhead)
        m_xDispatch.FireEvent(kEventTypeAhead, kText, ToCp932(text).c_str());
}

// Tells the parent with WM_NOTIFY, code 0, and the index placed directly after the header. The
// structure is on the stack, which works because SendMessage returns only after the parent has
// handled it; posting it would leave a dangling pointer.
void CQNListBox::OnTopChanged(int index) {
    HWND parent = m_hWnd ? ::GetParent(m_hWnd) : nullptr;
    if (!parent)
        return;
    struct {
        NMHDR header;
        int index;
    } notice = {{m_hWnd, static_cast<UINT_PTR>(::GetDlgCtrlID(m_hWnd)), 0}, index};
    ::SendMessageA(parent, WM_NOTIFY, notice.header.idFrom, reinterpret_cast<LPARAM>(&notice));
}

void CQNListBox::OnAccessibleEvent(DWORD event, int position) {
    if (m_hWnd)
        NotifyWinEventIfEnabled(event, m_hWnd, OBJID_CLIENT, position + 1);
}

// Fires the control's event first and then sends the parent LBN_DBLCLK, as a system list box
// would. The event carries the 1-based index of the focus row, or 0 when no row has the focus.
void CQNListBox::FireDoubleClick() {
    CQxListBoxItem* focus = m_engine.Focus();
    m_xDispatch.FireEvent(kEventDblClick, kI4, static_cast<long>(focus ? focus->m_index + 1 : 0));
    if (HWND parent = ::GetParent(m_hWnd))
        ::SendMessageA(parent, WM_COMMAND, MAKEWPARAM(::GetDlgCtrlID(m_hWnd), LBN_DBLCLK),
                       reinterpret_cast<LPARAM>(m_hWnd));
}

// Enter raises the same event as a double click, but only with a focus row and without the
// LBN_DBLCLK command. The message still goes on to the base class, which decides whether it is
// consumed.
BOOL CQNListBox::PreTranslateMessage(MSG* msg) {
    if (IsEnterFor(msg, m_hWnd)) {
        if (CQxListBoxItem* focus = m_engine.Focus())
            m_xDispatch.FireEvent(kEventDblClick, kI4, static_cast<long>(focus->m_index + 1));
    }
    return CQxCustomControl::PreTranslateMessage(msg);
}

// ---------------------------------------------------------------------------
// Operations of the proxies

int CQNListBox::AddItem(std::u16string_view text) { return m_engine.Add(text); }

// With 3 rows, indices 1 to 3 insert before that row, 4 appends, and 0 or 5 returns -1.
int CQNListBox::InsertItem(int index, std::u16string_view text) {
    if (index < 1 || index > m_engine.Count() + 1)
        return -1;
    if (index == m_engine.Count() + 1)
        return m_engine.Add(text);
    return m_engine.Insert(index - 1, text);
}

// Finds the column's right edge by searching all stops for the nearest one to the right of its
// own, so the stops need not be in order. With columns at 0, 50 and 120 in a cell 200 wide, column
// 1 spans 50 to 120 and column 2 spans 120 to 200.
RECT CQNListBox::ColumnRect(int index, int column) const {
    RECT empty = {};
    const CQxListBoxItem* item = m_engine.ByIndex(index - 1);
    int position = m_engine.PositionOf(item);
    RECT cell;
    if (!item || column < 0 || column >= static_cast<int>(m_engine.ColumnStops().size()) ||
        !m_engine.ItemRect(position, cell))
        return empty;
    int x = m_engine.ColumnX(column);
    // The cell's width is the limit when no stop lies further right; stops beyond the cell are
    // ignored as well.
    int next = cell.right - cell.left;
    for (size_t i = 0; i < m_engine.ColumnStops().size(); ++i) {
        int other = m_engine.ColumnX(static_cast<int>(i));
        if (other > x && other < next)
            next = other;
    }
    // Both edges move with the horizontal scroll offset, so a column scrolled out of view ends up
    // with an empty intersection below.
    RECT rc = {cell.left + x + m_engine.HorizontalOffset(), cell.top, cell.left + next + m_engine.HorizontalOffset(),
               cell.bottom};
    RECT clipped;
    if (!::IntersectRect(&clipped, &rc, &m_engine.Layout().ItemsRect()))
        return empty;
    return clipped;
}

// Values other than 0 and 1 leave the setting as it is.
void CQNListBox::SetNotifyTop(int value) {
    if (value == 0 || value == 1)
        m_engine.SetNotifyTop(value == 1);
}

// ---------------------------------------------------------------------------
// Properties and methods

HRESULT CQNListBox::GetProperty(DISPID id, VARTYPE type, void* value) {
    const CQxListBoxEngine& e = m_engine;
    DWORD flags = e.Flags();
    switch (id) {
    case kDispSort: StoreLong(value, e.SortOrder()); return S_OK;
    case kDispColumns: StoreLong(value, e.WantedColumns()); return S_OK;
    case kDispLines: StoreLong(value, e.WantedRows()); return S_OK;
    case kDispHScrollBar: StoreLong(value, (flags & CQxListBoxEngine::kHScroll) ? 1 : 0); return S_OK;
    case kDispVScrollBar: StoreLong(value, (flags & CQxListBoxEngine::kVScroll) ? 1 : 0); return S_OK;
    case kDispNoEntryMsg:
        if (value)
            *static_cast<CString*>(value) = CString(ToCp932(e.EmptyMessage()).c_str());
        return S_OK;
    case kDispAutoExtent: StoreLong(value, (flags & CQxListBoxEngine::kAutoExtent) ? 1 : 0); return S_OK;
    case kDispSelectMode: StoreLong(value, e.Mode()); return S_OK;
    case kDispPriorityLines: StoreLong(value, e.PriorityLines() ? 1 : 0); return S_OK;
    case kDispTypeAhead: StoreLong(value, (flags & CQxListBoxEngine::kTypeAhead) ? 1 : 0); return S_OK;
    // Three outcomes: 0 while the layout has no cells, -1 when it has cells but the list is empty,
    // otherwise the 1-based index (not the position) of the top row.
    case kDispTopIndex:
        if (!e.Layout().HasCells())
            StoreLong(value, 0);
        else
            StoreLong(value, e.Count() ? e.At(e.Top())->m_index + 1 : -1);
        return S_OK;
    case kDispHOffset: StoreLong(value, e.HorizontalOffset()); return S_OK;
    case kDispCurSel: {
        CQxListBoxItem* focus = e.Focus();
        // Having the focus is not enough to be the current selection. Outside mode 2 the engine
        // must also have marked the focus as selected, and a disabled row reports 0 in every mode.
        bool selected = focus && ((flags & CQxListBoxEngine::kFocusSelected) || e.Mode() == 2) && focus->IsEnabled();
        StoreLong(value, selected ? focus->m_index + 1 : 0);
        return S_OK;
    }
    case kDispCount: StoreLong(value, e.Count()); return S_OK;
    default: return CQxCustomControl::GetProperty(id, type, value);
    }
}

// Values that are out of range or do not fit the current settings are ignored, and S_OK is still
// returned, so a caller has to read the property back to learn whether it took effect.
HRESULT CQNListBox::PutProperty(DISPID id, VARTYPE type, va_list args) {
    CQxListBoxEngine& e = m_engine;
    if (id == kDispNoEntryMsg) {
        const char* text = va_arg(args, const char*);
        e.SetEmptyMessage(Cp932ToUtf16(std::string_view(text ? text : "")));
        return S_OK;
    }
    // The id is checked before the argument is read. Reading a long first would advance args, and
    // the base class would then get the wrong value for its own properties.
    switch (id) {
    case kDispSort:
    case kDispColumns:
    case kDispLines:
    case kDispHScrollBar:
    case kDispVScrollBar:
    case kDispAutoExtent:
    case kDispSelectMode:
    case kDispPriorityLines:
    case kDispTypeAhead:
    case kDispTopIndex:
    case kDispHOffset:
    case kDispCurSel:
        break;
    default:
        return CQxCustomControl::PutProperty(id, type, args);
    }
    long v = va_arg(args, long);
    switch (id) {
    case kDispSort:
        if (v >= 0 && v <= 2 && v != e.SortOrder()) {
            e.SetSortOrder(static_cast<int>(v));
            if (m_hWnd)
                NotifyWinEventIfEnabled(EVENT_OBJECT_REORDER, m_hWnd, OBJID_CLIENT, CHILDID_SELF);
        }
        break;
    // Several columns and automatic extent exclude each other: a column count is refused while
    // kAutoExtent is set, and kDispAutoExtent below is refused with more than one column.
    // LoadProperties keeps the same rule.
    case kDispColumns:
        if (v > 0 && v != e.WantedColumns() && !(e.Flags() & CQxListBoxEngine::kAutoExtent))
            e.SetGridShape(e.WantedRows(), static_cast<int>(v), e.PriorityLines());
        break;
    // The row count can be set only while lines have priority.
    case kDispLines:
        if (v != 0 && v != e.WantedRows() && e.PriorityLines())
            e.SetGridShape(static_cast<int>(v), e.WantedColumns(), true);
        break;
    case kDispHScrollBar: e.SetFlag(CQxListBoxEngine::kHScroll, v != 0); break;
    case kDispVScrollBar: e.SetFlag(CQxListBoxEngine::kVScroll, v != 0); break;
    case kDispAutoExtent:
        if (e.WantedColumns() <= 1)
            e.SetFlag(CQxListBoxEngine::kAutoExtent, v != 0);
        break;
    case kDispSelectMode: e.SetMode(static_cast<int>(v)); break;
    case kDispPriorityLines: e.SetGridShape(e.WantedRows(), e.WantedColumns(), v != 0); break;
    case kDispTypeAhead: e.SetFlag(CQxListBoxEngine::kTypeAhead, v != 0); break;
    // The caller's 1-based index becomes a row first and then a position, since SetTop works with
    // positions. An index without a row changes nothing.
    case kDispTopIndex:
        if (CQxListBoxItem* item = e.ByIndex(static_cast<int>(v) - 1))
            e.SetTop(e.PositionOf(item), true);
        break;
    case kDispHOffset: e.SetHorizontalOffset(static_cast<int>(v)); break;
    case kDispCurSel:
        // 0 clears the selection, except in mode 2, where it is ignored.
        if (v == 0) {
            if (e.Mode() != 2)
                e.SetCurSel(-1);
        } else if (CQxListBoxItem* item = e.ByIndex(static_cast<int>(v) - 1); item && item->IsEnabled()) {
            e.SetCurSel(e.SortOrder() ? static_cast<int>(v) - 1 : e.PositionOf(item));
        }
        break;
    default: break;
    }
    return S_OK;
}

// Arguments are read from args in the order the caller passed them: row index, then column where
// there is one, then the new value for a put. Each case must keep to that order and to the passed
// types, because a va_list cannot check either.
HRESULT CQNListBox::Invoke(DISPID id, WORD flags, VARTYPE returnType, void* result, const BYTE* paramTypes,
                           va_list args) {
    CQxListBoxEngine& e = m_engine;
    bool get = flags == DISPATCH_PROPERTYGET, put = flags == DISPATCH_PROPERTYPUT;
    // Text results go into a CString owned by the caller; a null result pointer drops them.
    auto storeText = [&](std::u16string_view text) {
        if (result)
            *static_cast<CString*>(result) = CString(ToCp932(text).c_str());
    };
    switch (id) {
    case kDispResetContent:
        e.Reset();
        return S_OK;
    case kDispDeleteString:
        if (CQxListBoxItem* item = e.ByIndex(static_cast<int>(va_arg(args, long)) - 1))
            e.Delete(e.PositionOf(item));
        return S_OK;
    case kDispEnsureVisible:
        e.EnsureVisible(e.Focus());
        return S_OK;
    // Maps a 1-based position to a 1-based index. If the row shown first has m_index 4, position 1
    // gives 5; a position without a row gives -1.
    case kDispGetIndexAt: {
        CQxListBoxItem* item = e.At(static_cast<int>(va_arg(args, long)) - 1);
        StoreLong(result, item ? item->m_index + 1 : -1);
        return S_OK;
    }
    // Null text gives -1, text that is not found gives 0, and a match gives its 1-based index, so
    // only positive results name a row.
    case kDispFindStringExact: {
        const char* text = va_arg(args, const char*);
        if (!text) {
            StoreLong(result, -1);
            return S_OK;
        }
        int found = e.FindText(-1, Cp932ToUtf16(std::string_view(text)), true, true);
        StoreLong(result, found >= 0 ? e.At(found)->m_index + 1 : 0);
        return S_OK;
    }
    case kDispAddColumn: {
        long x = va_arg(args, long);
        if (x >= 0)
            e.AddColumn(static_cast<int>(x));
        return S_OK;
    }
    case kDispRemoveColumns:
        e.RemoveColumns();
        return S_OK;
    case kDispItemEnabled:
    case kDispItemText:
    case kDispItemChecked: {
        CQxListBoxItem* item = e.ByIndex(static_cast<int>(va_arg(args, long)) - 1);
        // Reading a row that does not exist yields empty text or 0. Writing to one is ignored, and
        // both return S_OK.
        if (get) {
            if (id == kDispItemText)
                storeText(item ? item->Label() : std::u16string_view());
            else
                StoreLong(result, item && (id == kDispItemEnabled ? item->IsEnabled() : item->IsChecked()) ? 1 : 0);
            return S_OK;
        }
        if (!put || !item)
            return S_OK;
        if (id == kDispItemText) {
            const char* text = va_arg(args, const char*);
            // Null leaves the label unchanged, whereas for kDispSubItemText null stores an empty
            // text.
            if (!text)
                return S_OK;
            e.SetText(e.PositionOf(item), 0, Cp932ToUtf16(std::string_view(text)));
            NotifyWinEventIfEnabled(EVENT_OBJECT_NAMECHANGE, m_hWnd, OBJID_CLIENT, e.PositionOf(item) + 1);
        } else if (id == kDispItemEnabled) {
            e.SetEnabled(item, va_arg(args, long) != 0);
        } else {
            bool state = va_arg(args, long) != 0;
            // In the checking modes the engine carries out the change; in mode 0 the flag is
            // merely stored on the row.
            if (e.Mode())
                e.SetChecked(item, state, true);
            else
                item->SetFlag(CqxListItem::kChecked, state);
        }
        return S_OK;
    }
    case kDispSubItemText: {
        CQxListBoxItem* item = e.ByIndex(static_cast<int>(va_arg(args, long)) - 1);
        int column = static_cast<int>(va_arg(args, long));
        if (get) {
            // Column 0 is the label, which is reached through kDispItemText, so only columns from
            // 1 up are accepted here.
            const std::u16string* text = item && column >= 1 ? item->Text(column) : nullptr;
            storeText(text ? std::u16string_view(*text) : std::u16string_view());
        } else if (put && item && column >= 1) {
            const char* text = va_arg(args, const char*);
            e.SetText(e.PositionOf(item), column, Cp932ToUtf16(std::string_view(text ? text : "")));
        }
        return S_OK;
    }
    case kDispColumnPos: {
        int column = static_cast<int>(va_arg(args, long)) - 1;
        if (get) {
            const auto& stops = e.ColumnStops();
            StoreLong(result, column >= 0 && column < static_cast<int>(stops.size())
                                  ? stops[static_cast<size_t>(column)] : -1);
        } else if (put) {
            e.SetColumnStop(column, static_cast<int>(va_arg(args, long)));
        }
        return S_OK;
    }
    default:
        return CQxCustomControl::Invoke(id, flags, returnType, result, paramTypes, args);
    }
}

// Serves both directions. The locals start with the current settings, so saving writes those, and
// the part after the IsLoading check applies what was read.
void CQNListBox::LoadProperties(CFwPropExchange* px) {
    DWORD version = 0x10000;
    px->ExchangeVersion(version, 0x10000, TRUE);
    CQxCustomControl::LoadProperties(px);
    // With another version the base class's properties have already been exchanged, and the list's
    // own settings keep their values.
    if (version != 0x10000)
        return;
    long flags = static_cast<long>(m_engine.Flags()), state = static_cast<long>(m_state);
    BOOL priority = m_engine.PriorityLines();
    CString message(ToCp932(m_engine.EmptyMessage()).c_str());
    long columns = m_engine.WantedColumns(), lines = m_engine.WantedRows();
    px->ExchangeProp("", VT_I4, &flags);
    px->ExchangeProp("", VT_I4, &state);
    px->ExchangeProp("PriorityLines", VT_BOOL, &priority);
    px->ExchangeProp("NoEntryMsg", VT_BSTR, &message);
    px->ExchangeProp("Columns", VT_I4, &columns);
    px->ExchangeProp("Lines", VT_I4, &lines);
    if (!px->IsLoading())
        return;
    m_state = static_cast<DWORD>(state);
    m_engine.SetGridShape(static_cast<int>(lines), static_cast<int>(columns), priority != FALSE);
    auto bits = static_cast<DWORD>(flags);
    m_engine.SetSortOrder(static_cast<int>(bits & CQxListBoxEngine::kSortMask));
    m_engine.SetFlag(CQxListBoxEngine::kTypeAhead, (bits & CQxListBoxEngine::kTypeAhead) != 0);
    // The mode is stored two bits up in the flags, above the sort order: a masked value of 8 gives
    // mode 8 >> 2 = 2.
    m_engine.SetMode(static_cast<int>((bits & CQxListBoxEngine::kModeMask) >> 2));
    // Stored flags may contradict the column count. Automatic extent survives only with at most
    // one column, and the horizontal bar only together with automatic extent.
    bool autoExtent = columns <= 1 && (bits & CQxListBoxEngine::kAutoExtent);
    m_engine.SetFlag(CQxListBoxEngine::kAutoExtent, autoExtent);
    m_engine.SetFlag(CQxListBoxEngine::kHScroll, autoExtent && (bits & CQxListBoxEngine::kHScroll));
    m_engine.SetFlag(CQxListBoxEngine::kVScroll, (bits & CQxListBoxEngine::kVScroll) != 0);
    m_engine.SetEmptyMessage(Cp932ToUtf16(std::string_view(message.GetString())));
    // Without a window there is nothing to measure yet; WM_CREATE does the same two steps later.
    if (m_hWnd) {
        SetupFont();
        m_engine.Resize();
    }
}

// ---------------------------------------------------------------------------
// Messages

LRESULT CQNListBox::OnListMessage(UINT msg, WPARAM wParam, LPARAM lParam, bool& handled) {
    CQxListBoxEngine& e = m_engine;
    int count = e.Count();
    int mode = e.Mode();
    // The signed cast keeps a wParam of -1 as -1, which the range checks and the searches rely on.
    auto position = static_cast<int>(static_cast<INT_PTR>(wParam));
    handled = true;
    switch (msg) {
    case LB_ADDSTRING:
    case LB_INSERTSTRING: {
        std::u16string text;
        if (!MessageText(lParam, text))
            return LB_ERR;
        // Inserting needs an existing row to go before; appending is done with LB_ADDSTRING.
        if (msg == LB_INSERTSTRING && (position < 0 || position >= count))
            return LB_ERR;
        return msg == LB_ADDSTRING ? e.Add(text) : e.Insert(position, text);
    }
    case kMsgAddWide: {
        auto* text = reinterpret_cast<const wchar_t*>(lParam);
        return text ? e.Add(U16(text)) : LB_ERR;
    }
    case LB_DELETESTRING:
        return e.Delete(position);
    case LB_RESETCONTENT:
        e.Reset();
        return 0;
    case LB_SELITEMRANGEEX:
    case LB_SELITEMRANGE: {
        if (!mode)
            return LB_ERR;
        int first, last;
        bool state;
        if (msg == LB_SELITEMRANGEEX) {
            first = position;
            last = static_cast<int>(lParam);
            // The order of the two ends carries the state: 2 to 5 checks these rows, while 5 to 2
            // unchecks them. It must be read before the swap below puts the ends in order.
            state = last >= first;
        } else {
            first = LOWORD(lParam);
            last = HIWORD(lParam);
            state = wParam != 0;
        }
        if (first > last)
            std::swap(first, last);
        // The range is cut to the existing rows: with 10 rows, 8 to 20 becomes 8 to 9. In an empty
        // list both ends become 0, and the loop's test against count keeps it from running.
        first = std::clamp(first, 0, std::max(0, count - 1));
        last = std::clamp(last, 0, std::max(0, count - 1));
        for (int i = first; i <= last && i < count; ++i)
            e.SetChecked(e.At(i), state, false);
        return 0;
    }
    case LB_SETSEL: {
        auto at = static_cast<int>(lParam);
        if (!mode || at < 0 || at >= count)
            return LB_ERR;
        e.SetChecked(e.At(at), wParam != 0, false);
        return 0;
    }
    case LB_SETCURSEL: {
        if (position < 0 || position >= count || mode)
            return LB_ERR;
        if (!e.At(position)->IsEnabled())
            return LB_ERR;
        e.SetCurSel(position);
        e.EnsureVisible(e.Focus());
        return position;
    }
    case LB_GETSEL:
        if (position < 0 || position >= count)
            return LB_ERR;
        if (mode)
            return e.At(position)->IsChecked() ? 1 : 0;
        // In mode 0 only the focus row can be selected, and it counts only if the focus is not
        // implicit and is marked as selected.
        return e.At(position) == e.Focus() && !e.ImplicitFocus() &&
                       (e.Flags() & CQxListBoxEngine::kFocusSelected)
                   ? 1
                   : 0;
    case LB_GETCURSEL:
        // In the checking modes this is the focus row, whether checked or not, and 0 for an empty
        // list.
        if (mode) {
            if (count == 0)
                return 0;
            return e.Focus() ? e.PositionOf(e.Focus()) : LB_ERR;
        }
        return e.GetCurSel();
    case LB_GETTEXT:
    case LB_GETTEXTLEN: {
        CQxListBoxItem* item = e.At(position);
        if (!item)
            return LB_ERR;
        const std::u16string_view label = item->Label();
        if (msg == LB_GETTEXT) {
            if (!lParam)
                return LB_ERR;
            // The message carries no buffer size, so the caller must provide room for the length
            // plus one. A label of 5 units writes 12 bytes and returns 5, as LB_GETTEXTLEN does.
            auto* out = reinterpret_cast<char16_t*>(lParam);
            std::memcpy(out, label.data(), label.size() * sizeof(char16_t));
            out[label.size()] = 0;
        }
        return static_cast<LRESULT>(label.size());
    }
    case LB_GETCOUNT:
        return count;
    case LB_SELECTSTRING:
    case LB_FINDSTRING:
    case LB_FINDSTRINGEXACT: {
        std::u16string text;
        if (!MessageText(lParam, text) || count == 0)
            return LB_ERR;
        int found = e.FindText(position, text, msg == LB_FINDSTRINGEXACT, false);
        // A disabled match is not selected, but its position is still returned.
        if (found >= 0 && msg == LB_SELECTSTRING && e.At(found)->IsEnabled()) {
            // Mode 2 keeps its selection apart from the focus, so the old selection is cleared and
            // the anchor set to the match before the focus moves there.
            if (mode == 2) {
                e.DeselectAll();
                e.SetAnchor(e.At(found));
                e.SelectItem(e.At(found), true);
            }
            e.EnsureVisible(e.At(found));
            e.SetFocusItem(e.At(found), true);
            e.SelectFocus(true);
        }
        return found >= 0 ? found : LB_ERR;
    }
    case LB_GETTOPINDEX:
        return count ? e.Top() : 0;
    case LB_GETSELCOUNT:
    case LB_GETSELITEMS: {
        if (!mode)
            return LB_ERR;
        std::vector<int> checked;
        for (int i = 0; i < count; ++i)
            if (e.At(i)->IsChecked())
                checked.push_back(i);
        if (msg == LB_GETSELCOUNT)
            return static_cast<LRESULT>(checked.size());
        if (!lParam)
            return LB_ERR;
        auto* out = reinterpret_cast<int*>(lParam);
        // wParam is the buffer's capacity in entries. With 5 checked rows and room for 3, the
        // first 3 positions are copied and 3 is returned.
        size_t n = std::min(checked.size(), static_cast<size_t>(wParam));
        std::copy_n(checked.begin(), n, out);
        return static_cast<LRESULT>(n);
    }
    case LB_GETHORIZONTALEXTENT: {
        if (!(e.Flags() & CQxListBoxEngine::kAutoExtent))
            return 0;
        int width = e.Layout().ItemsRect().right - e.Layout().ItemsRect().left;
        // Returns how far the content overflows, not its full width: an extent of 300 in a width
        // of 200 gives 300 - 200 + 2 = 102, and content that fits gives 0.
        return e.Extent() > width ? e.Extent() - width + 2 : 0;
    }
    case LB_SETTOPINDEX:
        if (position < 0 || position >= count)
            return LB_ERR;
        e.SetTop(position, true);
        return 0;
    case LB_GETITEMRECT: {
        auto* rc = reinterpret_cast<RECT*>(lParam);
        if (!rc)
            return LB_ERR;
        // These positions ask for the rectangle of the first cell, which can be had even without
        // rows. The result tells whether the list is empty.
        if (position == -1 || (position == 0 && count == 0)) {
            e.ItemRect(0, *rc);
            return count == 0 ? 1 : 0;
        }
        if (position < 0 || position >= count) {
            *rc = {};
            return LB_ERR;
        }
        return e.ItemRect(position, *rc) ? 1 : 0;
    }
    case LB_SETANCHORINDEX:
        if (position < 0 || position >= count)
            return LB_ERR;
        e.SetAnchor(e.At(position));
        return 0;
    case LB_GETANCHORINDEX:
        // Without an anchor the focus row stands in, unless that focus is merely implicit.
        if (e.Anchor())
            return e.PositionOf(e.Anchor());
        return e.Focus() && !e.ImplicitFocus() ? e.PositionOf(e.Focus()) : LB_ERR;
    case LB_SETCARETINDEX:
        return LB_ERR;
    case LB_GETCARETINDEX:
        return e.Focus() ? e.PositionOf(e.Focus()) : LB_ERR;
    case LB_GETITEMHEIGHT:
        return e.Layout().RowHeight();
    case LB_ITEMFROMPOINT:
        return e.ItemFromPoint(PointFromLParam(lParam));
    default:
        handled = false;
        return 0;
    }
}

// Messages pass through in a fixed order: the list-box messages, the handling shared through
// HandleListMessage, the window messages below, and finally the base class.
LRESULT CQNListBox::WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) {
    bool handled = false;
    LRESULT result = OnListMessage(msg, wParam, lParam, handled);
    if (handled)
        return result;
    CQxListBoxEngine& e = m_engine;
    if (HandleListMessage(m_hWnd, e, msg, wParam, lParam, result))
        return result;
    switch (msg) {
    case WM_CREATE: {
        LRESULT created = CQxCustomControl::WindowProc(msg, wParam, lParam);
        ::ImmAssociateContext(m_hWnd, nullptr);
        // The font comes before Resize, here as in WM_SETFONT and LoadProperties, so that the
        // layout is computed with the new font. The call above detaches the input method, so typed
        // keys arrive as plain characters.
        SetupFont();
        e.Resize();
        return created;
    }
    case WM_SETFONT:
        m_hFont = reinterpret_cast<HFONT>(wParam);
        e.UpdateFont();
        e.Resize();
        // The low word of lParam is the sender's redraw flag.
        if (LOWORD(lParam))
            ::InvalidateRect(m_hWnd, nullptr, FALSE);
        return 0;
    case WM_GETFONT:
        return reinterpret_cast<LRESULT>(m_hFont);
    case WM_SIZE:
        e.Resize();
        return 0;
    case WM_KEYDOWN:
        e.KeyDown(static_cast<UINT>(wParam));
        return 0;
    case WM_CHAR:
        e.Char(static_cast<UINT>(wParam));
        return 0;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK: {
        POINT point = PointFromLParam(lParam);
        if (::GetFocus() != m_hWnd)
            ::SetFocus(m_hWnd);
        m_state |= 0x2;
        // In the checking modes the second press of a double click is treated as another ordinary
        // press. In mode 0 it fires the double-click event, provided it hits a row.
        if (msg == WM_LBUTTONDOWN || e.Mode()) {
            e.LButtonDown(point);
        } else if (e.HitTest(point) >= 0) {
            FireDoubleClick();
        }
        return 0;
    }
    case WM_LBUTTONUP:
        m_state &= ~0x2u;
        e.LButtonUp();
        return 0;
    case WM_MOUSEMOVE:
        // Both tests are needed: the button must be down now and must have gone down in this
        // window, so a drag that began elsewhere does nothing.
        if ((m_state & 0x2) && (wParam & MK_LBUTTON))
            e.MouseMove(PointFromLParam(lParam));
        return 0;
    case WM_HSCROLL:
        // The scroll position is a signed 16-bit value, so it is widened through short.
        e.HScroll(LOWORD(wParam), static_cast<short>(HIWORD(wParam)));
        return 0;
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
        if (msg == WM_KILLFOCUS) {
            m_state &= ~0x2u;
            e.KillFocus();
        }
        // An empty list has no focus row to repaint, so the whole window is redrawn; otherwise the
        // focus row is enough.
        if (e.Count() == 0)
            ::InvalidateRect(m_hWnd, nullptr, FALSE);
        else
            e.InvalidateItem(e.Focus());
        return CQxCustomControl::WindowProc(msg, wParam, lParam);
    case WM_ENABLE:
        e.EnableBars(wParam != 0);
        ::InvalidateRect(m_hWnd, nullptr, FALSE);
        return 0;
    case WM_GETDLGCODE:
        // Without type-ahead, characters are left to the dialog, which can then use them as
        // mnemonics.
        return (e.Flags() & CQxListBoxEngine::kTypeAhead) ? DLGC_WANTARROWS | DLGC_WANTCHARS : DLGC_WANTARROWS;
    case WM_GETOBJECT:
        return AnswerGetObject(m_accessible, *this, wParam, lParam);
    case WM_NCDESTROY:
        // The accessible object was given this control, so it is disconnected before the base
        // class handles the end of the window.
        DisconnectAccessible(m_accessible);
        return CQxCustomControl::WindowProc(msg, wParam, lParam);
    default:
        return CQxCustomControl::WindowProc(msg, wParam, lParam);
    }
}
