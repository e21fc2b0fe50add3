/*
 * Ties a grid engine, a window and the framework's properties and events together into one
 * thumbnail control. Callers use 1-based indices with 0 for none, while m_engine counts from 0, so
 * the methods here add or take away 1 in between. Messages go to the shared list handler first,
 * then to the engine, which reports selections back through FireSelectionEvent. Setup connects
 * engine, font and thumbnail queue to the window, and WM_NCDESTROY takes the queue and the
 * accessible object away again. Finished pictures are announced by a posted message, so the engine
 * takes them on the window's thread.
 */
#include "controls/list/QNImageList.h"

#include <algorithm>

#include <imm.h>

#include "controls/list/QNImageListAccessible.h"
#include "controls/list/ThumbnailQueue.h"
#include "controls/list/ListMessages.h"
#include "framework/FwPropExchange.h"
#include "uilib/accessibility/AccessibilityEvents.h"

FW_IMPLEMENT_DYNAMIC(CQNImageList, CQxCustomControl)

namespace {
// The argument types of both events: a long, then a BSTR by reference, closed by 0. FireItemEvent
// must pass its arguments in this order.
const BYTE kI4PathRef[] = {VT_I4, VT_BSTR | 0x40, 0};
}

// The result is also null when the item exists but is a control of another class, because the
// dynamic_cast then fails.
CQNImageList* CQNImageList::FromDialogItem(HWND dialog, int id) {
    HWND grid = dialog ? ::GetDlgItem(dialog, id) : nullptr;
    return grid ? dynamic_cast<CQNImageList*>(CQxCustomControl::FromHandle(grid)) : nullptr;
}

CQNImageList::CQNImageList() : m_engine(*this) {
    UseWindowColours();
    m_xDispatch.m_dwEventMask = 0xFF;
}

CQNImageList::~CQNImageList() {
    // The thread goes before the items whose pictures it fills in.
    m_queue.reset();
}

// Reached from PreSubclassWindow as well as WM_CREATE, so every step must bear being run twice.
void CQNImageList::Setup() {
    m_engine.SetWindow(m_hWnd);
    ::SetWindowLongPtrW(m_hWnd, GWL_STYLE, ::GetWindowLongPtrW(m_hWnd, GWL_STYLE) | WS_VISIBLE | WS_TABSTOP);
    ::ImmAssociateContext(m_hWnd, nullptr);
    HWND parent = ::GetParent(m_hWnd);
    // A font that was set earlier wins; otherwise the parent's font is borrowed, which may be
    // null.
    if (!m_hFont && parent)
        m_hFont = reinterpret_cast<HFONT>(::SendMessageW(parent, WM_GETFONT, 0, 0));
    MeasureCaption();
    // A queue from an earlier run is kept, so the control never has two at once. The engine only
    // gets a plain pointer; m_queue stays the owner.
    if (!m_queue) {
        m_queue = std::make_unique<CQxThumbnailQueue>(m_hWnd, kMsgThumbnails);
        m_engine.SetQueue(m_queue.get());
    }
    m_engine.Resize();
}

void CQNImageList::MeasureCaption() {
    // A height of 0 means that nothing could be measured, and the engine keeps the height it had.
    if (int height = FontTextHeight(m_hWnd, m_hFont))
        m_engine.m_captionHeight = height;
}

void CQNImageList::PreSubclassWindow() {
    CQxCustomControl::PreSubclassWindow();
    Setup();
}

// ---------------------------------------------------------------------------
// Items

int CQNImageList::AddItem(const std::wstring& path, const std::wstring& caption) {
    // A negative position means that nothing was added and becomes 0; position 0 becomes index 1.
    int position = m_engine.AddItem(path, caption);
    return position >= 0 ? position + 1 : 0;
}

void CQNImageList::RemoveItem(int index) { m_engine.RemoveItem(index - 1); }

void CQNImageList::ResetContent() { m_engine.ResetItems(); }

std::wstring CQNImageList::GetPath(int index) const {
    CQxImageListItem* item = m_engine.ImageAt(index - 1);
    return item ? item->Path() : std::wstring();
}

// Compares the strings as they are stored, so a relative and a full path to one file do not match.
// Of duplicates, the lowest index is returned.
int CQNImageList::FindPath(const std::wstring& path) const {
    for (int i = 0; i < m_engine.Count(); ++i)
        if (::lstrcmpiW(m_engine.ImageAt(i)->Path().c_str(), path.c_str()) == 0)
            return i + 1;
    return 0;
}

// Does nothing before the window exists, so the setters can be called at that stage and still keep
// their values.
void CQNImageList::RepaintItems() {
    if (m_hWnd)
        ::InvalidateRect(m_hWnd, &m_engine.Layout().ItemsRect(), TRUE);
}

void CQNImageList::SetShowCaptions(BOOL show) {
    // Any nonzero BOOL counts as on: a show of 2 while captions are on is no change and causes no
    // repaint.
    if ((show != FALSE) == m_engine.m_bShowCaptions)
        return;
    m_engine.m_bShowCaptions = show != FALSE;
    RepaintItems();
}

void CQNImageList::SetFramePictures(BOOL on) {
    if ((on != FALSE) != m_engine.m_bFramePictures) {
        m_engine.m_bFramePictures = on != FALSE;
        RepaintItems();
    }
}

void CQNImageList::SetMargin(int margin) {
    // Negative margins are ignored, while 0 is accepted.
    if (margin != m_engine.m_margin && margin >= 0) {
        m_engine.m_margin = margin;
        RepaintItems();
    }
}

void CQNImageList::SetCellBorders(BOOL on) {
    if ((on != FALSE) != m_engine.m_bCellBorders) {
        m_engine.m_bCellBorders = on != FALSE;
        RepaintItems();
    }
}

// Picks the value by which: 2 is the margin, 0 the rows, anything else the columns.
void CQNImageList::SetLayoutValue(int which, int value) {
    if (which == 2) {
        SetMargin(value);
        return;
    }
    int rows = m_engine.WantedRows(), columns = m_engine.WantedColumns();
    // SetGridShape needs both numbers, so the reference changes one and leaves the other as it
    // was. With 3 rows and 4 columns, which 1 and value 6 lead to SetGridShape(3, 6).
    int& changed = which == 0 ? rows : columns;
    if (value < 1 || value == changed)
        return;
    changed = value;
    m_engine.SetGridShape(rows, columns);
}

void CQNImageList::SetItemBorder(int width, COLORREF colour) {
    // Wider frames would leave no room for the picture in a small cell.
    m_engine.m_borderWidth = std::clamp(width, 0, 8);
    m_engine.m_borderColour = colour;
    RepaintItems();
}

void CQNImageList::SetCustomBackground(BOOL on, COLORREF colour) {
    m_engine.m_bCustomBackground = on != FALSE;
    m_engine.m_customBackground = colour;
    RepaintItems();
}

void CQNImageList::SetSquarePictures(BOOL on) {
    m_engine.m_bSquarePictures = on != FALSE;
    RepaintItems();
}

// The point is a copy, so the conversion leaves the caller's own unchanged. A miss is -1 in the
// engine and thus gives 0.
int CQNImageList::IndexAtPoint(POINT point, bool screen) const {
    if (screen && m_hWnd)
        ::ScreenToClient(m_hWnd, &point);
    return m_engine.HitTest(point) + 1;
}

// ---------------------------------------------------------------------------
// Proxy accessors

int CQNImageList::AccessCurSel() {
    // The engine can be in its no-selection state whatever Current() holds, so both are tested
    // before a position is reported.
    if (m_engine.Count() == 0 || m_engine.NoSelection() || !m_engine.Current())
        return 0;
    return m_engine.PositionOf(m_engine.Current()) + 1;
}

// Index 0 clears the selection, 1 to Count() selects that item, and anything else is ignored.
void CQNImageList::AccessSetCurSel(int index) {
    if (index < 0 || index > m_engine.Count())
        return;
    if (index == 0) {
        if (!m_engine.NoSelection())
            m_engine.SetNoSelection(true, nullptr, true);
        return;
    }
    CqxListItem* item = m_engine.At(index - 1);
    if (!item)
        return;
    // Leaving the no-selection state has no previous item to replace, so it takes its own path;
    // otherwise the change runs from the old current item to the new one.
    if (m_engine.NoSelection()) {
        m_engine.SetNoSelection(false, item, false);
    } else {
        m_engine.ChangeCurrentItem(m_engine.Current(), item, false);
        RepaintItems();
    }
}

int CQNImageList::AccessTopIndex() {
    const CQxListLayout& layout = m_engine.Layout();
    // When the first cell holds no item there is no top item to name, and the answer is 0.
    if (!layout.HasCells() || layout.PositionInCell(0, m_engine.Count()) < 0)
        return 0;
    return layout.Top() + 1;
}

void CQNImageList::AccessSetTopIndex(int index) {
    if (index < 1 || index > m_engine.Count())
        return;
    m_engine.SetTop(index - 1, false);
    RepaintItems();
}

// ---------------------------------------------------------------------------
// Events

void CQNImageList::FireItemEvent(DISPID id, CQxImageListItem* item, long index) {
    // The handler gets the address of this temporary copy, so writing to it cannot alter the
    // item's path. If the handler replaces the string, the replacement is what gets freed
    // afterwards.
    BSTR path = ::SysAllocString(item ? item->Path().c_str() : L"");
    m_xDispatch.FireEvent(id, kI4PathRef, index, &path);
    ::SysFreeString(path);
}

// When the selection is cleared, the event carries index 0 but still the path of the item passed
// in. Accessibility clients are told only of a real selection, with the 1-based position as the
// child id.
void CQNImageList::FireSelectionEvent(CQxImageListItem* item, bool cleared) {
    if (!item || !m_hWnd)
        return;
    int position = m_engine.PositionOf(item);
    FireItemEvent(kEventSelect, item, cleared ? 0 : position + 1);
    if (!cleared) {
        NotifyWinEventIfEnabled(EVENT_OBJECT_SELECTION, m_hWnd, OBJID_CLIENT, position + 1);
        NotifyWinEventIfEnabled(EVENT_OBJECT_FOCUS, m_hWnd, OBJID_CLIENT, position + 1);
    }
}

// The control's own event comes first, then the parent gets the notice a list box sends on a
// double click. Enter passes false and so skips that notice.
void CQNImageList::FireChoose(bool notifyParent) {
    auto* item = static_cast<CQxImageListItem*>(m_engine.Current());
    if (!item)
        return;
    FireItemEvent(kEventChoose, item, m_engine.PositionOf(item) + 1);
    if (notifyParent)
        if (HWND parent = ::GetParent(m_hWnd))
            ::SendMessageW(parent, WM_COMMAND, MAKEWPARAM(::GetDlgCtrlID(m_hWnd), LBN_DBLCLK),
                           reinterpret_cast<LPARAM>(m_hWnd));
}

BOOL CQNImageList::PreTranslateMessage(MSG* msg) {
    // The key is not swallowed: after the event the message still goes to the base class.
    if (IsEnterFor(msg, m_hWnd))
        FireChoose(false);
    return CQxCustomControl::PreTranslateMessage(msg);
}

// ---------------------------------------------------------------------------
// Properties

HRESULT CQNImageList::GetProperty(DISPID id, VARTYPE type, void* value) {
    switch (id) {
    case kDispLines: StoreLong(value, m_engine.WantedRows()); return S_OK;
    case kDispColumns: StoreLong(value, m_engine.WantedColumns()); return S_OK;
    case kDispVScrollBar: StoreLong(value, m_engine.VScrollBar() ? 1 : 0); return S_OK;
    default: return CQxCustomControl::GetProperty(id, type, value);
    }
}

HRESULT CQNImageList::PutProperty(DISPID id, VARTYPE type, va_list args) {
    // Other ids must leave before va_arg is used, as the base class has to find the argument list
    // unread.
    if (id != kDispLines && id != kDispColumns && id != kDispVScrollBar)
        return CQxCustomControl::PutProperty(id, type, args);
    long v = va_arg(args, long);
    if (id == kDispVScrollBar) {
        m_engine.SetVScrollBar(v != 0);
        return S_OK;
    }
    // A count below 1 is dropped by SetLayoutValue, yet the caller still gets S_OK.
    SetLayoutValue(id == kDispLines ? 0 : 1, static_cast<int>(v));
    return S_OK;
}

void CQNImageList::LoadProperties(CFwPropExchange* px) {
    DWORD version = 0x10000;
    px->ExchangeVersion(version, 0x10000, TRUE);
    CQxCustomControl::LoadProperties(px);
    // With another version the base class has already had its turn, but the grid keeps its present
    // shape and scroll bar.
    if (version != 0x10000)
        return;
    long lines = m_engine.WantedRows(), columns = m_engine.WantedColumns();
    BOOL vscroll = m_engine.VScrollBar();
    // Each current value also serves as its own default. The results are applied only when
    // loading; a save ends at the test below.
    px->ExchangeProp("Lines", VT_I4, &lines, &lines);
    px->ExchangeProp("Columns", VT_I4, &columns, &columns);
    px->ExchangeProp("VScrollBar", VT_BOOL, &vscroll, &vscroll);
    if (!px->IsLoading())
        return;
    m_engine.SetGridShape(static_cast<int>(lines), static_cast<int>(columns));
    m_engine.SetVScrollBar(vscroll != FALSE);
}

// ---------------------------------------------------------------------------
// Messages

LRESULT CQNImageList::WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) {
    LRESULT result = 0;
    // A message that the shared handler claims never reaches the switch below.
    if (HandleListMessage(m_hWnd, m_engine, msg, wParam, lParam, result))
        return result;
    switch (msg) {
    case WM_CREATE: {
        LRESULT created = CQxCustomControl::WindowProc(msg, wParam, lParam);
        Setup();
        return created;
    }
    case kMsgThumbnails:
        m_engine.TakeThumbnails();
        return 0;
    case WM_SETFONT: {
        // The handle is only stored and never deleted here, so the sender must keep the font
        // alive. The caption height depends on it and is measured anew.
        m_hFont = reinterpret_cast<HFONT>(wParam);
        MeasureCaption();
        return CQxCustomControl::WindowProc(msg, wParam, lParam);
    }
    case WM_SIZE:
        // A width or height of 0 is skipped, so the engine keeps its layout while there is no area
        // to fill.
        if (LOWORD(lParam) && HIWORD(lParam))
            m_engine.Resize();
        return 0;
    case WM_LBUTTONDOWN:
        if (::GetFocus() != m_hWnd)
            ::SetFocus(m_hWnd);
        // Mouse moves reach the engine only while this is set. Button up, loss of focus and
        // WM_CANCELMODE all clear it, so a drag cannot go on after them.
        m_bButtonHeld = true;
        m_engine.LButtonDown(PointFromLParam(lParam));
        return 0;
    case WM_MOUSEMOVE:
        if (m_bButtonHeld)
            m_engine.MouseMove(PointFromLParam(lParam));
        return 0;
    case WM_LBUTTONUP:
        m_bButtonHeld = false;
        m_engine.LButtonUp();
        return 0;
    case WM_LBUTTONDBLCLK: {
        POINT point = PointFromLParam(lParam);
        int hit = m_engine.HitTest(point);
        // A double click beside the items, or on one that did not become current, chooses nothing.
        if (hit >= 0 && m_engine.At(hit) == m_engine.Current())
            FireChoose(true);
        return 0;
    }
    case WM_KEYDOWN:
        m_engine.KeyDown(static_cast<UINT>(wParam));
        return 0;
    case WM_GETDLGCODE:
        // Keeps the dialog from using the arrow keys to move between controls. Enter is not
        // claimed here; PreTranslateMessage looks out for it.
        return DLGC_WANTARROWS;
    case WM_SETFOCUS:
        m_engine.InvalidateItem(m_engine.Current());
        return CQxCustomControl::WindowProc(msg, wParam, lParam);
    case WM_KILLFOCUS:
    case WM_CANCELMODE:
        m_bButtonHeld = false;
        m_engine.KillFocus();
        return CQxCustomControl::WindowProc(msg, wParam, lParam);
    case WM_ENABLE:
        m_engine.UpdateScrollBar();
        ::InvalidateRect(m_hWnd, nullptr, FALSE);
        return 0;
    case WM_SYSCOLORCHANGE:
        m_engine.DropTranslucentImages();
        return CQxCustomControl::WindowProc(msg, wParam, lParam);
    case WM_GETOBJECT:
        return AnswerGetObject(m_accessible, *this, wParam, lParam);
    case WM_NCDESTROY:
        // The accessible object refers to this control and is cut off first. The engine then drops
        // its plain pointer before the queue is destroyed, so it is never left pointing at a dead
        // one.
        DisconnectAccessible(m_accessible);
        m_engine.SetQueue(nullptr);
        m_queue.reset();
        return CQxCustomControl::WindowProc(msg, wParam, lParam);
    default:
        return CQxCustomControl::WindowProc(msg, wParam, lParam);
    }
}
