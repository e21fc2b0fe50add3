/*
 * Implements dialog items that have no window of their own: each is a rectangle, style bits and a
 * text inside the dialog's window. InitFromTemplate fills the fields from a dialog template, and
 * OnCreateItem must come after it to turn the rectangle into pixels. SendItemMessage then plays
 * the part of a window procedure, while repaints, focus and mouse capture go through the dialog's
 * handle. Two static lists, of live items and of captures, lead from a dialog back to its items;
 * they hold plain pointers that the destructor takes out.
 */
#include "uilib/windowless/QxDlgItemWindowless.h"

#include "uilib/dialog/QxCurrentItem.h"

#include <commctrl.h>

#include <algorithm>
#include <string>
#include <utility>

#include "misc/core/Cp932.h"
#include "uilib/accessibility/AccessibilityEvents.h"
#include "uilib/dialog/QxDialog.h"
#include "uilib/dialog/QxDialogKeyboard.h"
#include "uilib/dialog/QxDlgItemList.h"
#include "uilib/dialog/QxDlgItemRef.h"
#include "misc/core/ByteStream.h"

using qn::misc::ReadLe16;

namespace {

// Every live windowless item of the UI thread, for lookups by dialog and id.
std::vector<CQxDlgItemWindowless*>& LiveItems() {
    static std::vector<CQxDlgItemWindowless*> items;
    return items;
}

// SetCaptureItem keeps this to one entry per dialog. Windows captures the mouse for the dialog's
// window, and the entry tells which item in it is meant.
std::vector<std::pair<HWND, CQxDlgItemWindowless*>>& CaptureItems() {
    static std::vector<std::pair<HWND, CQxDlgItemWindowless*>> items;
    return items;
}

constexpr DWORD kRoleOk = 0xB95ED581, kRoleCancel = 0xB95ED582, kRoleHelp = 0xB95ED583;

struct TooltipSearch {
    HWND dialog;
    HWND tooltip;
};

BOOL CALLBACK FindOwnedTooltip(HWND window, LPARAM param) {
    auto* search = reinterpret_cast<TooltipSearch*>(param);
    char name[32] = {};
    if (::GetWindow(window, GW_OWNER) == search->dialog && ::GetClassNameA(window, name, sizeof name) &&
        lstrcmpiA(name, TOOLTIPS_CLASSA) == 0) {
        search->tooltip = window;
        return FALSE;
    }
    return TRUE;
}

// Reads a name-or-ordinal field: an ordinal into *ordinal, text into text.
// The offset behind it, 0 when it runs past size.
size_t ReadNameOrOrdinal(const BYTE* data, size_t size, size_t offset, WORD* ordinal, std::u16string& text) {
    // 0 can mean failure because even an empty text takes two bytes. Only the output that fits the
    // kind of field is written, so callers preset the other.
    if (offset + 2 > size)
        return 0;
    if (ReadLe16(data + offset) == 0xFFFF) {
        if (offset + 4 > size)
            return 0;
        *ordinal = ReadLe16(data + offset + 2);
        return offset + 4;
    }
    for (; offset + 2 <= size; offset += 2) {
        WORD ch = ReadLe16(data + offset);
        if (!ch)
            return offset + 2;
        text.push_back(static_cast<char16_t>(ch));
    }
    return 0;
}

bool SameRect(const RECT& a, const RECT& b) { return ::EqualRect(&a, &b) != FALSE; }

}  // namespace

using qn::misc::Cp932CharLength;
using qn::misc::Cp932ToUtf16;
using qn::misc::Utf16ToCp932;

CQxDlgItemWindowless::CQxDlgItemWindowless() {
    m_wImeMode = 3;
    LiveItems().push_back(this);
}

CQxDlgItemWindowless::~CQxDlgItemWindowless() {
    // The loop walks m_proxyRefs itself, so nothing called from it may add or remove members.
    for (CQxDlgItemRef* member : m_proxyRefs)
        member->Forget();
    // Left in the lists, a destroyed item could still be returned by Find or GetCaptureItem.
    auto& live = LiveItems();
    live.erase(std::remove(live.begin(), live.end(), this), live.end());
    auto& captures = CaptureItems();
    captures.erase(std::remove_if(captures.begin(), captures.end(), [this](const auto& c) { return c.second == this; }),
                   captures.end());
}

// Class, title and creation data have variable lengths, so each is read from where the one before
// ended and checked against size. A false return leaves the fields read so far in place.
bool CQxDlgItemWindowless::InitFromTemplate(const QxTemplateItem& item, const BYTE* data, size_t size, HWND dialog) {
    m_nId = NormaliseDlgItemId(item.id == 0xFFFF ? -1 : item.id);
    m_hDialog = dialog;
    m_dwStyle = item.style;
    m_dwExStyle = item.exStyle;
    // These are still dialog units; OnCreateItem converts them.
    m_rect = {item.x, item.y, static_cast<LONG>(item.x) + item.cx, static_cast<LONG>(item.y) + item.cy};
    m_dwHelpId = item.helpId;
    // The class and the title follow the fixed part of the entry.
    QxTemplateHeader header;
    if (!ReadTemplateHeader(data, size, header))
        return false;
    // The fixed part is 24 bytes in a DLGITEMTEMPLATEEX and 18 in a DLGITEMTEMPLATE.
    size_t offset = item.offset + (header.extended ? 24 : 18);
    std::u16string className, title;
    WORD titleOrdinal = 0;
    m_wClassAtom = 0;
    if (!(offset = ReadNameOrOrdinal(data, size, offset, &m_wClassAtom, className)) ||
        !(offset = ReadNameOrOrdinal(data, size, offset, &titleOrdinal, title)) || offset + 2 > size)
        return false;
    m_strClass = Utf16ToCp932(className).c_str();
    m_strText = Utf16ToCp932(title).c_str();
    m_wImageId = titleOrdinal;
    size_t count = ReadLe16(data + offset);
    if (offset + 2 + count > size)
        return false;
    m_creationData.clear();
    // Running out of memory costs only the creation data; the item still counts as read.
    try {
        m_creationData.assign(data + offset + 2, data + offset + 2 + count);
    } catch (const std::bad_alloc&) {
        m_creationData.clear();
    }
    if (dialog)
        m_hFont = reinterpret_cast<HFONT>(::SendMessageA(dialog, WM_GETFONT, 0, 0));
    return true;
}

BOOL CQxDlgItemWindowless::OnCreateItem() {
    if (IsBound())
        return TRUE;
    // MapDialogRect converts m_rect in place, so a second run would scale it again; the test for a
    // bound item has to stay in front.
    if (!m_hDialog || !::MapDialogRect(m_hDialog, &m_rect))
        return FALSE;
    m_hFont = reinterpret_cast<HFONT>(::SendMessageA(m_hDialog, WM_GETFONT, 0, 0));
    // The ids of OK, Cancel and Help override a role set earlier; with another id the role stays.
    m_dwRole = m_nId == IDOK ? kRoleOk : m_nId == IDCANCEL ? kRoleCancel : m_nId == IDHELP ? kRoleHelp : m_dwRole;
    m_wFlags |= 0x1;
    NotifyEvent(EVENT_OBJECT_CREATE);
    return TRUE;
}

// The point is in the dialog's client coordinates. PtInRect leaves out the right and bottom edges,
// so two items that touch do not both claim a pixel.
BOOL CQxDlgItemWindowless::HitTest(POINT point) const { return IsVisible() && ::PtInRect(&m_rect, point); }

BOOL CQxDlgItemWindowless::NeedsPaint(HDC, const RECT& paint) const {
    RECT overlap;
    return IsVisible() && ::IntersectRect(&overlap, &paint, &m_rect);
}

// The object is a member of the item and gets no extra reference here, so the pointer must not be
// used after the item is gone.
IAccessible* CQxDlgItemWindowless::GetAccessible() {
    // The object answers from the item's fields, never through the dialog
    // window's standard object, so it is attached without a window.
    if (!m_accessible.IsAttached() && FAILED(m_accessible.Attach(nullptr, OBJID_CLIENT)))
        return nullptr;
    return &m_accessible;
}

bool CQxDlgItemWindowless::IsOfClass(WORD atom, const char* name) const {
    // A class given as an atom is matched by atom alone; the name counts only when the template
    // held a text.
    return m_wClassAtom ? m_wClassAtom == atom : m_strClass.CompareNoCase(name) == 0;
}

void CQxDlgItemWindowless::AddProxyRef(CQxDlgItemRef* member) {
    if (member && std::find(m_proxyRefs.begin(), m_proxyRefs.end(), member) == m_proxyRefs.end())
        m_proxyRefs.push_back(member);
}

void CQxDlgItemWindowless::RemoveProxyRef(CQxDlgItemRef* member) {
    m_proxyRefs.erase(std::remove(m_proxyRefs.begin(), m_proxyRefs.end(), member), m_proxyRefs.end());
}

DWORD CQxDlgItemWindowless::SetRole(DWORD role) { return std::exchange(m_dwRole, role); }

void CQxDlgItemWindowless::GetScreenRect(POINT corners[2]) const {
    corners[0] = {m_rect.left, m_rect.top};
    corners[1] = {m_rect.right, m_rect.bottom};
    if (m_hDialog)
        ::MapWindowPoints(m_hDialog, HWND_DESKTOP, corners, 2);
}

void CQxDlgItemWindowless::NotifyEvent(DWORD event) const {
    // With no window handle of its own, the item is named by the dialog's handle and its id as the
    // child id.
    CallNotifyWinEvent(event, m_hDialog, OBJID_CLIENT, m_nId);
}

void CQxDlgItemWindowless::Invalidate(BOOL erase) const {
    if (m_hDialog)
        ::InvalidateRect(m_hDialog, &m_rect, erase);
}

BOOL CQxDlgItemWindowless::Show(BOOL on) {
    DWORD before = m_dwStyle;
    m_dwStyle = on ? (m_dwStyle | WS_VISIBLE) : (m_dwStyle & ~static_cast<DWORD>(WS_VISIBLE));
    if (before != m_dwStyle) {
        NotifyEvent(on ? EVENT_OBJECT_SHOW : EVENT_OBJECT_HIDE);
        Invalidate();
    }
    return TRUE;
}

BOOL CQxDlgItemWindowless::SetPos(CQxDlgItem* insertAfter, int x, int y, int cx, int cy, UINT flags) {
    // The z-order target is checked before anything changes, so a refused call leaves the item as
    // it was. Null and the four g_item markers need no list, but a real item must be in the same
    // list as this one.
    if (!(flags & SWP_NOZORDER)) {
        bool standIn = !insertAfter || insertAfter == &g_itemTop || insertAfter == &g_itemBottom ||
                       insertAfter == &g_itemTopMost || insertAfter == &g_itemNoTopMost;
        if (insertAfter == this || (!standIn && (!GetList() || insertAfter->GetList() != GetList())))
            return FALSE;
    }
    RECT rc = m_rect;
    // The move comes first because the size is measured from the moved corner: 10,20,60,40 moved
    // to 30,20 and sized 80 by 20 ends as 30,20,110,40.
    if (!(flags & SWP_NOMOVE))
        ::OffsetRect(&rc, x - rc.left, y - rc.top);
    if (!(flags & SWP_NOSIZE)) {
        rc.right = rc.left + cx;
        rc.bottom = rc.top + cy;
    }
    RECT old = m_rect;
    m_rect = rc;
    UpdateTooltipRect();
    if (!(flags & SWP_NOZORDER) && GetList())
        GetList()->MoveAfter(this, insertAfter);
    if (flags & SWP_HIDEWINDOW)
        m_dwStyle &= ~static_cast<DWORD>(WS_VISIBLE);
    if (flags & SWP_SHOWWINDOW)
        m_dwStyle |= WS_VISIBLE;
    // There is no window whose move would uncover the old area, so it is repainted along with the
    // new one.
    if (!(flags & SWP_NOREDRAW) && m_hDialog) {
        if (!SameRect(old, m_rect))
            ::InvalidateRect(m_hDialog, &old, TRUE);
        ::InvalidateRect(m_hDialog, &m_rect, TRUE);
    }
    return TRUE;
}

void CQxDlgItemWindowless::UpdateTooltipRect() const {
    if (!m_hDialog)
        return;
    TooltipSearch search{m_hDialog, nullptr};
    ::EnumThreadWindows(::GetWindowThreadProcessId(m_hDialog, nullptr), FindOwnedTooltip,
                        reinterpret_cast<LPARAM>(&search));
    if (!search.tooltip)
        return;
    TTTOOLINFOA tool = {};
    tool.cbSize = TTTOOLINFOA_V1_SIZE;
    tool.hwnd = m_hDialog;
    // A tool is identified by window and id together. Only the low word of the id is used, so -1
    // is looked up as 0xFFFF.
    tool.uId = static_cast<UINT_PTR>(static_cast<WORD>(m_nId));
    // No text buffer: asking only whether the tool exists. The rectangle
    // alone is then replaced, so the tool keeps its text.
    if (!::SendMessageA(search.tooltip, TTM_GETTOOLINFOA, 0, reinterpret_cast<LPARAM>(&tool)))
        return;
    tool.rect = m_rect;
    ::SendMessageA(search.tooltip, TTM_NEWTOOLRECTA, 0, reinterpret_cast<LPARAM>(&tool));
}

void CQxDlgItemWindowless::SetText(const char* text) {
    m_strText = text;
    NotifyEvent(EVENT_OBJECT_NAMECHANGE);
    Invalidate();
}

void CQxDlgItemWindowless::RedrawIfChanged(DWORD before) {
    if (before != m_dwStyle)
        Invalidate();
}

LRESULT CQxDlgItemWindowless::SendItemMessage(UINT msg, WPARAM wParam, LPARAM lParam) {
    switch (msg) {
    case WM_SETFOCUS:
        if (m_hDialog)
            ::SendMessageA(m_hDialog, WM_USER - 1, static_cast<WPARAM>(m_nId), 0);
        SetCurrentDlgItem(this);
        return 0;
    case WM_KILLFOCUS:
        if (m_hDialog)
            ::SendMessageA(m_hDialog, WM_USER - 2, static_cast<WPARAM>(m_nId), 0);
        return 0;
    case WM_ENABLE: {
        DWORD before = m_dwStyle;
        m_dwStyle = wParam ? (m_dwStyle & ~static_cast<DWORD>(WS_DISABLED)) : (m_dwStyle | WS_DISABLED);
        RedrawIfChanged(before);
        return 0;
    }
    case WM_SETTEXT:
        m_strText = reinterpret_cast<const char*>(lParam);
        Invalidate();
        return 1;
    case WM_GETTEXT:
        // This hands out the item's own text instead of filling the caller's buffer, so the
        // pointer must not be freed, nor used after the text changes.
        return reinterpret_cast<LRESULT>(m_strText.GetString());
    case WM_GETTEXTLENGTH:
        return m_strText.GetLength();
    case WM_MOUSEACTIVATE:
        return 1;
    case WM_SETFONT: {
        // The old handle goes back to the caller and is not deleted here.
        HFONT previous = std::exchange(m_hFont, reinterpret_cast<HFONT>(wParam));
        if (lParam)
            Invalidate();
        return reinterpret_cast<LRESULT>(previous);
    }
    case WM_GETFONT:
        return reinterpret_cast<LRESULT>(m_hFont);
    case WM_CONTEXTMENU:
        return m_hDialog ? ::SendMessageA(m_hDialog, WM_CONTEXTMENU, wParam, lParam) : 0;
    case WM_NCHITTEST: {
        POINT corners[2];
        GetScreenRect(corners);
        RECT screen = {corners[0].x, corners[0].y, corners[1].x, corners[1].y};
        // Screen coordinates are signed: on a monitor left of the primary one, a low word of
        // 0xFFF6 means -10, not 65526.
        POINT point = {static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))};
        return ::PtInRect(&screen, point) ? 1 : 0;
    }
    default:
        return 0;
    }
}

LONG_PTR CQxDlgItemWindowless::SetWindowLong(int index, LONG_PTR value) {
    switch (index) {
    case GWL_STYLE:
        // The whole word is replaced, so WS_VISIBLE and WS_DISABLED are set or cleared along with
        // the rest.
        m_dwStyle = static_cast<DWORD>(value);
        Invalidate(TRUE);
        break;
    case GWL_EXSTYLE:
        m_dwExStyle = static_cast<DWORD>(value);
        Invalidate(TRUE);
        break;
    case GWL_ID:
        m_nId = LOWORD(value);
        break;
    default:
        break;
    }
    return 0;
}

int CQxDlgItemWindowless::GetWindowText(char* buffer, int size) const {
    if (!buffer || size <= 0)
        return 0;
    const char* text = m_strText.GetString();
    // One byte is set aside for the terminator. With size 3, a single-byte character followed by a
    // double-byte one copies 1 byte, since 1 + 2 exceeds the limit of 2.
    size_t length = static_cast<size_t>(m_strText.GetLength()), limit = static_cast<size_t>(size - 1), copied = 0;
    while (copied < length) {
        size_t step = Cp932CharLength(text + copied, length - copied);
        if (step == 0 || copied + step > limit)
            break;
        copied += step;
    }
    std::copy(text, text + copied, buffer);
    buffer[copied] = '\0';
    // The bytes copied: a double-byte character cut at the end is left out
    // and not counted.
    return static_cast<int>(copied);
}

BOOL CQxDlgItemWindowless::IsMnemonic(const MSG* msg) const {
    return msg && CQxDialogKeyboard::IsMatchingMnemonic(m_strText, msg->wParam);
}

CQxDlgItem* CQxDlgItemWindowless::SetFocus() {
    CQxDlgItem* previous = GetCurrentDlgItem();
    if (!m_hDialog || !::IsWindowEnabled(m_hDialog) || previous == this)
        return previous;
    // This has to be read before ::SetFocus, after which GetFocus would give the dialog. The
    // dialog's window takes the keyboard focus on the item's behalf, and SetCurrentItem runs
    // before the messages that this causes.
    HWND previousWindow = ::GetFocus();
    // As for window items: the focus event and the default button's look follow.
    SetCurrentItem(this);
    if (previousWindow != m_hDialog)
        ::SetFocus(m_hDialog);
    SendItemMessage(WM_SETFOCUS, reinterpret_cast<WPARAM>(previousWindow), 0);
    return previous;
}

BOOL CQxDlgItemWindowless::SetWindowContextHelpId(DWORD helpId) {
    m_dwHelpId = helpId;
    return TRUE;
}

BOOL CQxDlgItemWindowless::InvalidateRect(const RECT* rect, BOOL erase) {
    if (!m_hDialog)
        return FALSE;
    // rect counts from the item's own corner: 0,0,5,5 in an item at 10,20 repaints 10,20,15,25. A
    // null rect means the whole item.
    RECT area = m_rect;
    if (rect) {
        area = *rect;
        ::OffsetRect(&area, m_rect.left, m_rect.top);
    }
    return ::InvalidateRect(m_hDialog, &area, erase);
}

BOOL CQxDlgItemWindowless::SetWindowPlacement(const WINDOWPLACEMENT* placement) {
    if (!placement || placement->length != sizeof(WINDOWPLACEMENT) || placement->flags != 0)
        return FALSE;
    bool changed = false;
    // 0 is SW_HIDE; other commands count as visible. The bit can be toggled below because that
    // branch runs only when the two states differ.
    bool visible = placement->showCmd != 0;
    if (visible != (IsVisible() != FALSE)) {
        m_dwStyle ^= WS_VISIBLE;
        NotifyEvent(visible ? EVENT_OBJECT_SHOW : EVENT_OBJECT_HIDE);
        changed = true;
    }
    if (!SameRect(placement->rcNormalPosition, m_rect)) {
        // The old area is marked before m_rect is overwritten; the Invalidate at the end covers
        // the new one.
        Invalidate();
        m_rect = placement->rcNormalPosition;
        UpdateTooltipRect();
        changed = true;
    }
    if (changed)
        Invalidate();
    return TRUE;
}

BOOL CQxDlgItemWindowless::GetWindowPlacement(WINDOWPLACEMENT* placement) const {
    if (!placement)
        return FALSE;
    *placement = {};
    placement->length = sizeof(WINDOWPLACEMENT);
    placement->showCmd = SW_SHOWNORMAL;
    placement->rcNormalPosition = m_rect;
    return TRUE;
}

BOOL CQxDlgItemWindowless::ModifyStyleWord(DWORD& word, DWORD remove, DWORD add, UINT flags) {
    // add is applied last, so a bit named in both masks ends up set.
    DWORD style = add | (word & ~remove);
    if (style == word)
        return FALSE;
    // word refers to the item's own style field, so the new value is in place before SetPos asks
    // for a repaint. The added flags keep position, size and order as they are; with flags 0
    // nothing is repainted here.
    word = style;
    if (flags)
        SetPos(nullptr, 0, 0, 0, 0, flags | SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    return TRUE;
}

BOOL CQxDlgItemWindowless::ModifyStyle(DWORD remove, DWORD add, UINT flags) {
    return ModifyStyleWord(m_dwStyle, remove, add, flags);
}

BOOL CQxDlgItemWindowless::ModifyStyleEx(DWORD remove, DWORD add, UINT flags) {
    return ModifyStyleWord(m_dwExStyle, remove, add, flags);
}

CQxDlgItemWindowless* CQxDlgItemWindowless::GetCaptureItem(HWND dialog) {
    for (const auto& capture : CaptureItems())
        if (capture.first == dialog)
            return capture.second;
    return nullptr;
}

CQxDlgItemWindowless* CQxDlgItemWindowless::SetCaptureItem(HWND dialog, CQxDlgItemWindowless* item) {
    auto& captures = CaptureItems();
    auto found = std::find_if(captures.begin(), captures.end(), [dialog](const auto& c) { return c.first == dialog; });
    CQxDlgItemWindowless* previous = found == captures.end() ? nullptr : found->second;
    // The entry goes before ReleaseCapture, which sends WM_CAPTURECHANGED to the dialog: a handler
    // that calls GetCaptureItem then gets null.
    if (found != captures.end())
        captures.erase(found);
    if (!item) {
        if (::GetCapture() == dialog)
            ::ReleaseCapture();
        return previous;
    }
    captures.emplace_back(dialog, item);
    if (::GetCapture() != dialog)
        ::SetCapture(dialog);
    return previous;
}

CQxDlgItemWindowless* CQxDlgItemWindowless::Find(HWND dialog, int id) {
    // The id goes through the same normalising as in InitFromTemplate. When items of a dialog
    // share an id, the one constructed first is returned.
    id = NormaliseDlgItemId(id);
    for (CQxDlgItemWindowless* item : LiveItems())
        if (item->GetDialog() == dialog && item->GetId() == id)
            return item;
    return nullptr;
}

// Finds the run of items from a WS_GROUP item up to the next one; end is the item behind the run,
// or null when the list ends first. With A (group), B and C (group), item B gives A and C, or B
// and C when fromItem is set. item must not be null.
void FindDlgItemGroup(CQxDlgItem* item, bool fromItem, CQxDlgItem*& first, CQxDlgItem*& end) {
    first = item;
    if (!fromItem)
        while (first->GetPrev() && !(first->GetStyle() & WS_GROUP))
            first = first->GetPrev();
    end = first->GetNext();
    while (end && !(end->GetStyle() & WS_GROUP))
        end = end->GetNext();
}

HBRUSH CQxDlgItemWindowless::GetItemBrush(HDC dc) const {
    CQxDialog* dialog = CQxDialogKeyboard::FindLibraryDialog(m_hDialog);
    HBRUSH brush = dialog ? dialog->SendCtlColor(dc, this, CTLCOLOR_STATIC) : nullptr;
    // The fallback is a system brush, so callers must not delete what they get.
    return brush ? brush : ::GetSysColorBrush(COLOR_BTNFACE);
}

void CQxDlgItemWindowless::FillItemBackground(HDC dc, const RECT& rc) const {
    if (m_dwExStyle & WS_EX_TRANSPARENT)
        ::SetBkMode(dc, TRANSPARENT);
    else
        ::FillRect(dc, &rc, GetItemBrush(dc));
}

void CQxDlgItemWindowless::DrawItemText(HDC dc, const RECT& rc, UINT format) const {
    // Drawing as UTF-16 keeps code page 932 text readable whatever the system code page is.
    std::u16string text = Cp932ToUtf16(std::string_view(m_strText.GetString(), static_cast<size_t>(m_strText.GetLength())));
    auto* wide = reinterpret_cast<LPWSTR>(text.data());
    int length = static_cast<int>(text.size());
    int oldMode = ::SetBkMode(dc, TRANSPARENT);
    RECT area = rc;
    if (IsEnabled()) {
        ::DrawTextW(dc, wide, length, &area, format);
    } else {
        // The highlight goes one pixel right and down and the grey text over it, so the order
        // matters. area is reset in between because it was shifted.
        COLORREF oldColor = ::SetTextColor(dc, ::GetSysColor(COLOR_3DHILIGHT));
        ::OffsetRect(&area, 1, 1);
        ::DrawTextW(dc, wide, length, &area, format);
        ::SetTextColor(dc, ::GetSysColor(COLOR_GRAYTEXT));
        area = rc;
        ::DrawTextW(dc, wide, length, &area, format);
        ::SetTextColor(dc, oldColor);
    }
    ::SetBkMode(dc, oldMode);
}

RECT CQxDlgItemWindowless::MeasureItemText(HDC dc, const RECT& rc, UINT format) const {
    std::u16string text = Cp932ToUtf16(std::string_view(m_strText.GetString(), static_cast<size_t>(m_strText.GetLength())));
    // DT_CALCRECT draws nothing and writes the extent into this copy. The width of rc still
    // matters when format breaks lines, and the result depends on the font selected in dc.
    RECT measured = rc;
    ::DrawTextW(dc, reinterpret_cast<LPWSTR>(text.data()), static_cast<int>(text.size()), &measured, format | DT_CALCRECT);
    return measured;
}
