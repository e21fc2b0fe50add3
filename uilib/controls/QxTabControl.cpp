/*
 * Runs a tab strip window that answers the standard TCM_ messages and reports to its parent
 * through WM_NOTIFY. WindowProc sends each message to a handler, and most state changes end in
 * Layout, which measures the tabs, hands the numbers to LayoutTabs and stores the resulting rects,
 * strip height and truncation flags. Hit testing, scrolling and both painters read that stored
 * result, so a change to a caption, image or first visible tab needs a new Layout before it shows.
 * Captions live in the pages, not in the tabs. The strip sets its own height and, when moved or
 * resized, places the window behind it as the page.
 */
#include "uilib/controls/QxTabControl.h"

#include <algorithm>
#include <imm.h>
#include "misc/win/WindowsX.h"
#include <uxtheme.h>
#include <vssym32.h>

#include "uilib/accessibility/AccessibilityEvents.h"
#include "uilib/base/QxThemeLibrary.h"
#include "uilib/base/QxUser32Entries.h"
#include "uilib/base/SystemHelpers.h"
#include "uilib/controls/QxTabControlAccessible.h"
#include "uilib/dialog/QxTabbedDialog.h"
#include "uilib/dialog/QxTabbedPage.h"
#include "uilib/text/WideString.h"

FW_IMPLEMENT_DYNAMIC(CQxTabControl, CFwWnd)

namespace {

// Registration uses the wide name and CreateEx the narrow one, so both spellings must stay the
// same.
constexpr char kClassName[] = "QfexTabControl";
constexpr wchar_t kClassNameW[] = L"QfexTabControl";
// Bits of m_dwFlags. kInSize is set while OnSize resizes the strip, so the messages that come back
// nested can be told apart. The button bits remember a press, so that a release counts as a click
// only after a press on this window.
enum : DWORD { kInSize = 0x1, kLeftDown = 0x2, kRightDown = 0x4 };

// A class that is already registered counts as success, so any number of strips can call this
// through Create.
bool RegisterTabClass() {
    WNDCLASSW wc = {};
    HINSTANCE instance = ::GetModuleHandleA(nullptr);
    if (::GetClassInfoW(instance, kClassNameW, &wc))
        return true;
    wc = {};
    wc.style = CS_HREDRAW | CS_VREDRAW;
    wc.lpfnWndProc = ::DefWindowProcW;
    wc.hInstance = instance;
    wc.hCursor = ::LoadCursorW(nullptr, MAKEINTRESOURCEW(32512));
    // Win32 takes a system colour index plus one in place of a real brush handle here.
    wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
    wc.lpszClassName = kClassNameW;
    return ::RegisterClassW(&wc) != 0;
}

// A tab with an empty rect is treated throughout as not on view, for instance one scrolled off.
bool IsEmpty(const RECT& rc) { return rc.right <= rc.left || rc.bottom <= rc.top; }

// LineTo leaves out the end pixel, so callers pass a point one past the last one wanted: y from 0
// to 5 paints rows 0 to 4.
void Line(HDC dc, int x1, int y1, int x2, int y2) {
    ::MoveToEx(dc, x1, y1, nullptr);
    ::LineTo(dc, x2, y2);
}

}  // namespace

CQxTabControl::CQxTabControl() : m_pAccessible(std::make_unique<CQxTabControlAccessible>(*this)) {}

// m_hFont is the private copy made in WM_CREATE and is deleted here. The image list is left alone,
// as it belongs to whoever set it.
CQxTabControl::~CQxTabControl() {
    m_tabs.clear();
    if (m_hFont)
        ::DeleteObject(m_hFont);
}

BOOL CQxTabControl::Create(DWORD style, const RECT& rect, CFwWnd* parent, UINT id) {
    if (!RegisterTabClass())
        return FALSE;
    return CreateEx(0, kClassName, "", style, rect, parent, id);
}

// The stock font is handed out without being stored in m_hFont, so the destructor deletes only a
// font that the strip created.
HFONT CQxTabControl::Font() const {
    return m_hFont ? m_hFont : static_cast<HFONT>(::GetStockObject(DEFAULT_GUI_FONT));
}

// The bounds check that other methods lean on: they pass unchecked or negative indices, such as a
// missing selection or hot tab, and take null to mean no tab.
const CQxTabItem* CQxTabControl::GetItem(int index) const {
    return index >= 0 && index < GetItemCount() ? m_tabs[index].get() : nullptr;
}

// The caption is read from the page on each call. A tab without a page, or a bad index, gives an
// empty string.
std::wstring CQxTabControl::GetItemText(int index) const {
    const CQxTabItem* tab = GetItem(index);
    return tab && tab->page ? tab->page->GetCaption() : std::wstring();
}

// Each flag picks one route for raising the event, and a caller may set several. Tab children are
// numbered from 1 because 0 is CHILDID_SELF, hence the index + 1 in the callers. Without a window
// nothing is raised.
void CQxTabControl::NotifyEvent(DWORD event, LONG child, bool direct, bool gated, bool lateBound) {
    if (!m_hWnd)
        return;
    if (direct)
        CallNotifyWinEvent(event, m_hWnd, OBJID_CLIENT, child);
    if (gated)
        NotifyWinEventIfEnabled(event, m_hWnd, OBJID_CLIENT, child);
    if (lateBound && IsXPOrLater())
        CQxUser32Entries::Instance().NotifyWinEvent(event, m_hWnd, OBJID_CLIENT, child);
}

// Sends synchronously and returns the parent's answer, which SetCurSel uses as a veto. A caller
// with a larger structure passes its leading NMHDR, and the three common fields are filled in
// here. Without a window or parent the result is 0, which reads as no objection.
LRESULT CQxTabControl::Notify(int code, NMHDR* header) {
    NMHDR plain = {};
    NMHDR* sent = header ? header : &plain;
    sent->hwndFrom = m_hWnd;
    sent->idFrom = kTabControlId;
    sent->code = static_cast<UINT>(code);
    HWND parent = m_hWnd ? ::GetParent(m_hWnd) : nullptr;
    return parent ? ::SendMessageA(parent, WM_NOTIFY, kTabControlId, reinterpret_cast<LPARAM>(sent)) : 0;
}

// If memory runs out, the list stays as it was and the parent gets NM_OUTOFMEMORY instead of an
// exception.
void CQxTabControl::InsertItem(CQxTabbedPage* page) {
    try {
        auto tab = std::make_unique<CQxTabItem>();
        tab->page = page;
        m_tabs.push_back(std::move(tab));
    } catch (const std::bad_alloc&) {
        Notify(NM_OUTOFMEMORY);
        return;
    }
    Layout(m_nFirstVisible);
    // The count after the push is also the 1-based child id of the new last tab.
    NotifyEvent(EVENT_OBJECT_CREATE, GetItemCount(), false, true, true);
}

void CQxTabControl::DeleteItem(int index) {
    if (!GetItem(index))
        return;
    // Raised before the erase, while the child id still refers to the tab that is going away.
    NotifyEvent(EVENT_OBJECT_DESTROY, index + 1, false, true, true);
    m_tabs.erase(m_tabs.begin() + index);
    // Keeps the same tab selected when an earlier one goes: with tab 3 selected, deleting tab 1
    // makes it tab 2. If the selected tab itself goes, its successor takes over the index, or tab
    // 0 if it was the last. The parent gets no selection notification for this.
    if (m_nCurSel > index)
        --m_nCurSel;
    if (m_nCurSel >= GetItemCount())
        m_nCurSel = 0;
    m_nFirstVisible = 0;
    Layout(0);
    if (m_hWnd)
        ::InvalidateRect(m_hWnd, nullptr, TRUE);
}

void CQxTabControl::DeleteAllItems() {
    // Working from the back leaves the indices and child ids of the remaining tabs unchanged.
    while (!m_tabs.empty())
        DeleteItem(GetItemCount() - 1);
}

// Returns whether the tab was enabled before the call; FALSE also stands for a bad index.
// Disabling the selected tab leaves it selected.
BOOL CQxTabControl::EnableItem(int index, BOOL enable) {
    CQxTabItem* tab = index >= 0 && index < GetItemCount() ? m_tabs[index].get() : nullptr;
    if (!tab)
        return FALSE;
    BOOL was = !tab->IsDisabled();
    if (enable)
        tab->state &= ~CQxTabItem::kTabDisabled;
    else
        tab->state |= CQxTabItem::kTabDisabled;
    InvalidateTab(index, true);
    NotifyEvent(EVENT_OBJECT_STATECHANGE, index + 1, true, false, true);
    return was;
}

// Uses the tab under the cursor's present position or else the selected one. A result of 0 can
// mean either no tab or a stored 0.
DWORD CQxTabControl::GetItemData(BOOL atCursor) const {
    int index = m_nCurSel;
    if (atCursor) {
        POINT point;
        ::GetCursorPos(&point);
        ::ScreenToClient(m_hWnd, &point);
        index = HitTest(point);
    }
    const CQxTabItem* tab = GetItem(index);
    return tab ? tab->data : 0;
}

DWORD CQxTabControl::SetItemData(int index, DWORD value) {
    if (!GetItem(index))
        return 0;
    DWORD previous = m_tabs[index]->data;
    m_tabs[index]->data = value;
    return previous;
}

void CQxTabControl::SetVisualStyles(BOOL on) {
    m_bVisualStyles = on;
    // OnMouseMove does no hot tracking without visual styles, so an old hot index would no longer
    // follow the mouse.
    if (!on)
        m_nHot = -1;
}

// The font must already be selected into the DC. The taller of text and icon decides: 13 pixel
// text with a 16 pixel icon gives 16 plus the padding above and below.
int CQxTabControl::RowHeight(HDC dc) const {
    SIZE m = {};
    ::GetTextExtentPoint32W(dc, L"M", 1, &m);
    int imageHeight = 0, imageWidth = 0;
    if (m_hImages)
        ::ImageList_GetIconSize(m_hImages, &imageWidth, &imageHeight);
    return std::max<int>(m.cy, imageHeight) + 2 * kTabPadY;
}

void CQxTabControl::Measure(HDC dc) {
    int imageWidth = 0, imageHeight = 0;
    if (m_hImages)
        ::ImageList_GetIconSize(m_hImages, &imageWidth, &imageHeight);
    for (int i = 0; i < GetItemCount(); ++i) {
        std::wstring text = GetItemText(i);
        SIZE size = {};
        ::GetTextExtentPoint32W(dc, text.c_str(), static_cast<int>(text.size()), &size);
        // Once an image list is set, every tab reserves icon room, even a tab that has no image of
        // its own. A text 40 wide with 16 pixel icons needs 56 plus three times kTabPadX.
        m_tabs[i]->width = size.cx + 2 * kTabPadX + (m_hImages ? imageWidth + kTabPadX : 0);
    }
}

// Recomputes all tab rects from the captions, font, images, style and client width. It stores the
// needed height but doesn't resize the window; OnSize does that. Before the window exists it does
// nothing, so tabs may be added early.
void CQxTabControl::Layout(int anchor) {
    if (!m_hWnd)
        return;
    RECT client;
    ::GetClientRect(m_hWnd, &client);
    HDC dc = ::GetDC(m_hWnd);
    // Measure and RowHeight both rely on this font being selected, and it has to be put back
    // before the DC is released.
    HGDIOBJ oldFont = ::SelectObject(dc, Font());
    Measure(dc);
    QxTabLayoutInput in;
    in.rowHeight = RowHeight(dc);
    ::SelectObject(dc, oldFont);
    ::ReleaseDC(m_hWnd, dc);
    for (const auto& tab : m_tabs)
        in.natural.push_back(tab->width);
    in.clientWidth = client.right;
    in.style = GetStyle();
    in.firstVisible = m_nFirstVisible;
    // An input as well as a painting area, so OnSize must set m_rcArrows before it calls here.
    in.arrowsLeft = m_rcArrows.left;
    in.anchor = anchor;
    QxTabLayoutResult out = LayoutTabs(in);
    m_nRows = out.rows;
    int oldHeight = m_nHeight;
    m_nHeight = out.height;
    for (int i = 0; i < GetItemCount(); ++i) {
        CQxTabItem& tab = *m_tabs[i];
        // The old rect is kept so that InvalidateTab can repaint both the place the tab left and
        // the one it moved to.
        tab.lastRect = tab.rect;
        tab.rect = out.rects[i];
        if (!::EqualRect(&tab.rect, &tab.lastRect))
            InvalidateTab(i, true);
    }
    m_truncated = out.truncated;
    // A new height moves the page edge line at the bottom, so repainting single tabs isn't enough.
    if (oldHeight != m_nHeight)
        ::InvalidateRect(m_hWnd, nullptr, TRUE);
}

// A tab cut off at the edge has a rect but is flagged in m_truncated. The size test covers tabs
// for which no layout has run yet, because Layout returns early without a window.
bool CQxTabControl::IsFullyVisible(int index) const {
    const CQxTabItem* tab = GetItem(index);
    return tab && !IsEmpty(tab->rect) && !(static_cast<size_t>(index) < m_truncated.size() && m_truncated[index]);
}

BOOL CQxTabControl::AreArrowsShown() const {
    if (m_tabs.empty() || (GetStyle() & TCS_MULTILINE))
        return FALSE;
    // Arrows are needed as soon as either end is out of view: the first tab has no rect or the
    // last one doesn't fit completely.
    return !(!IsEmpty(m_tabs[0]->rect) && IsFullyVisible(GetItemCount() - 1));
}

// Multi-line strips pass the tab to LayoutTabs as the anchor; single-line strips scroll until the
// tab fits.
void CQxTabControl::EnsureVisible(int index) {
    if (!GetItem(index) || !m_hWnd)
        return;
    if (GetStyle() & TCS_MULTILINE) {
        Layout(index);
        return;
    }
    int start = m_nFirstVisible;
    // Moves one tab at a time towards the target. From first tab 0 with target 5 it tries 1, 2 and
    // so on, and stops once tab 5 fits. Stopping when the target itself comes first ends the loop
    // even for a tab wider than the strip.
    while (!IsFullyVisible(index) && m_nFirstVisible != index) {
        m_nFirstVisible += index < m_nFirstVisible ? -1 : 1;
        Layout(m_nFirstVisible);
    }
    if (start != m_nFirstVisible)
        ::InvalidateRect(m_hWnd, nullptr, TRUE);
}

void CQxTabControl::Scroll(int direction) {
    int last = GetItemCount() - 1;
    // The left limit is tab 0; the right limit is reached once the last tab is completely in view.
    // The repeat timer calls this too, so holding an arrow at the limit changes nothing.
    if (direction < 0 ? m_nFirstVisible <= 0 : IsFullyVisible(last))
        return;
    m_nFirstVisible += direction < 0 ? -1 : 1;
    Layout(m_nFirstVisible);
    ::InvalidateRect(m_hWnd, nullptr, TRUE);
}

// The selected tab is drawn larger than its rect, by kTabEdgeCx at the sides and kTabLiftCy at the
// top. The wide form covers that rim and the previous position; the narrow form is enough for a
// hot change. An index without a tab is ignored.
void CQxTabControl::InvalidateTab(int index, bool widen) {
    const CQxTabItem* tab = GetItem(index);
    if (!tab || !m_hWnd)
        return;
    RECT rc = tab->rect;
    if (widen)
        ::InflateRect(&rc, kTabEdgeCx, kTabLiftCy);
    ::InvalidateRect(m_hWnd, &rc, TRUE);
    if (widen) {
        rc = tab->lastRect;
        ::InflateRect(&rc, kTabEdgeCx, kTabLiftCy);
        ::InvalidateRect(m_hWnd, &rc, TRUE);
    }
}

BOOL CQxTabControl::SetCurSel(int index) {
    // Choosing the current tab again sends no notifications and only brings it back into view.
    if (index == m_nCurSel && GetItem(index)) {
        if (!IsFullyVisible(index))
            EnsureVisible(index);
        return TRUE;
    }
    const CQxTabItem* tab = GetItem(index);
    // The parent is asked last, so it doesn't get TCN_SELCHANGING for a tab that is missing or
    // disabled. A nonzero answer refuses the change.
    if (!tab || tab->IsDisabled() || Notify(TCN_SELCHANGING))
        return FALSE;
    int old = m_nCurSel;
    // Set before TCN_SELCHANGE goes out, so a parent that asks for TCM_GETCURSEL in its handler
    // gets the new tab.
    m_nCurSel = index;
    NotifyEvent(EVENT_OBJECT_SELECTION, m_nCurSel + 1, false, false, true);
    Notify(TCN_SELCHANGE);
    InvalidateTab(old, true);
    InvalidateTab(m_nCurSel, true);
    EnsureVisible(m_nCurSel);
    if (m_hWnd && ::GetFocus() == m_hWnd)
        NotifyEvent(EVENT_OBJECT_FOCUS, m_nCurSel + 1, false, false, true);
    return TRUE;
}

// Walks round the strip past disabled tabs and returns -1 when no other tab is enabled.
int CQxTabControl::NextEnabled(int from, bool forward) const {
    int n = GetItemCount();
    if (n == 0)
        return -1;
    int i = from;
    for (int step = 0; step < n; ++step) {
        // Adding n keeps the remainder from going negative: with 4 tabs, stepping back from 0
        // gives (-1 % 4 + 4) % 4 = 3.
        i = ((forward ? i + 1 : i - 1) % n + n) % n;
        if (i == from)
            return -1;
        if (!m_tabs[i]->IsDisabled())
            return i;
    }
    return -1;
}

BOOL CQxTabControl::SelectNext(BOOL forward) {
    int next = NextEnabled(m_nCurSel < 0 ? 0 : m_nCurSel, forward != FALSE);
    // Having no other tab to go to counts as success, and the selection stays.
    if (next < 0)
        return TRUE;
    return SetCurSel(next);
}

int CQxTabControl::HitTest(POINT point) const {
    // The arrows are tested first because they can lie over a tab. The area is split in the
    // middle: with edges 160 and 200, x = 179 is the left arrow and x = 180 the right.
    if (AreArrowsShown() && ::PtInRect(&m_rcArrows, point))
        return point.x < (m_rcArrows.left + m_rcArrows.right) / 2 ? kTabHitLeftArrow : kTabHitRightArrow;
    for (int i = 0; i < GetItemCount(); ++i)
        if (::PtInRect(&m_tabs[i]->rect, point))
            return i;
    return kTabHitNone;
}

// The requested height is ignored, because the strip takes the height that its layout needs.
void CQxTabControl::OnSize(int width, int) {
    // Layout needs the left edge of the arrows, but the height they depend on may change in it, so
    // the rect is worked out before and again after. At width 300 and height 20 it starts at 262
    // and is 38 by 19, which makes two square arrows and leaves the bottom row free for the page
    // edge.
    m_rcArrows = {width - 2 * m_nHeight + 2, 0, width, m_nHeight - 1};
    // The SetWindowPos below sends size and position messages back to this window. The flag stops
    // WM_SIZE from recursing and keeps the nested change from placing the page.
    m_dwFlags |= kInSize;
    Layout(GetStyle() & TCS_MULTILINE ? std::max(m_nCurSel, 0) : m_nFirstVisible);
    m_rcArrows = {width - 2 * m_nHeight + 2, 0, width, m_nHeight - 1};
    ::SetWindowPos(m_hWnd, nullptr, 0, 0, width, m_nHeight, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    m_dwFlags &= ~kInSize;
}

void CQxTabControl::OnLButtonDown(POINT point) {
    // Set wherever the press lands, so the release sends NM_CLICK even when no tab was hit.
    m_dwFlags |= kLeftDown;
    int hit = HitTest(point);
    if (hit == kTabHitLeftArrow || hit == kTabHitRightArrow) {
        bool left = hit == kTabHitLeftArrow;
        bool canScroll = left ? m_nFirstVisible > 0 : !IsFullyVisible(GetItemCount() - 1);
        // An arrow at its limit takes the press without starting capture or the timer.
        if (!canScroll)
            return;
        // The first step happens at once; the timer then repeats it while the button is held.
        // Capture brings in moves and the release even outside the strip.
        Scroll(left ? -1 : 1);
        m_nPressed = hit;
        m_bReleased = FALSE;
        m_nHot = -1;
        ::SetCapture(m_hWnd);
        ::SetTimer(m_hWnd, kTabScrollTimer, kTabScrollDelay, nullptr);
        ::InvalidateRect(m_hWnd, &m_rcArrows, FALSE);
        return;
    }
    const CQxTabItem* tab = GetItem(hit);
    if (!tab || tab->IsDisabled())
        return;
    // Both values are taken before SetCurSel, since the parent's handlers can move the focus or
    // refuse the change.
    bool hadFocus = ::GetFocus() == m_hWnd;
    int before = m_nCurSel;
    SetCurSel(hit);
    DWORD style = GetStyle();
    bool take;
    if (style & TCS_FOCUSONBUTTONDOWN)
        take = true;
    else if (style & TCS_FOCUSNEVER)
        take = false;
    else
        take = before == m_nCurSel || hadFocus;
    if (take && ::GetFocus() != m_hWnd)
        ::SetFocus(m_hWnd);
}

void CQxTabControl::OnMouseMove(UINT, POINT point) {
    // While an arrow is held, m_bReleased means that the pointer has slid off it. Leaving stops
    // the repeat timer; coming back restarts it and scrolls one step at once. Hot tracking is
    // skipped meanwhile.
    if (m_nPressed != kTabNoArrow && ::GetCapture() == m_hWnd) {
        bool on = HitTest(point) == m_nPressed;
        if (on && m_bReleased) {
            m_bReleased = FALSE;
            ::SetTimer(m_hWnd, kTabScrollTimer, kTabScrollDelay, nullptr);
            Scroll(m_nPressed == kTabHitLeftArrow ? -1 : 1);
        } else if (!on && !m_bReleased) {
            m_bReleased = TRUE;
            ::KillTimer(m_hWnd, kTabScrollTimer);
        }
        ::InvalidateRect(m_hWnd, &m_rcArrows, FALSE);
        return;
    }
    if (!m_bVisualStyles)
        return;
    // No tab turns hot while a window of this thread has the mouse captured. The value can also be
    // an arrow code, which PaintThemed uses to highlight that arrow.
    int hot = ::GetCapture() ? -1 : HitTest(point);
    if (hot == m_nHot)
        return;
    InvalidateTab(m_nHot, false);
    m_nHot = hot;
    InvalidateTab(m_nHot, false);
    // Windows sends WM_MOUSELEAVE once per request, so tracking is asked for again at each hot
    // change and cancelled when nothing is hot.
    TRACKMOUSEEVENT track = {sizeof track, hot == -1 ? DWORD(TME_CANCEL | TME_LEAVE) : DWORD(TME_LEAVE), m_hWnd, 0};
    CQxUser32Entries::Instance().TrackMouseEvent(&track);
}

void CQxTabControl::OnButtonUp(bool left) {
    // ReleaseCapture sends WM_CAPTURECHANGED to this window straight away, and that handler
    // already stops the timer and clears m_nPressed. The steps below then find nothing left to
    // undo.
    if (left && m_nPressed != kTabNoArrow) {
        ::ReleaseCapture();
        ::KillTimer(m_hWnd, kTabScrollTimer);
        m_nPressed = kTabNoArrow;
        m_bReleased = FALSE;
        ::InvalidateRect(m_hWnd, &m_rcArrows, FALSE);
    }
    DWORD bit = left ? kLeftDown : kRightDown;
    // A release whose press went to another window is not reported as a click.
    if (m_dwFlags & bit) {
        m_dwFlags &= ~bit;
        Notify(left ? NM_CLICK : NM_RCLICK);
    }
}

void CQxTabControl::OnKeyDown(WPARAM key, LPARAM flags) {
    NMTCKEYDOWN down = {};
    down.wVKey = static_cast<WORD>(key);
    down.flags = static_cast<UINT>(flags);
    // The parent hears of the key before the selection moves, and its answer isn't used. The
    // header is the first member, so the receiver can cast back to NMTCKEYDOWN.
    Notify(TCN_KEYDOWN, &down.hdr);
    switch (key) {
    case VK_LEFT:
    case VK_UP:
        SelectNext(FALSE);
        break;
    case VK_RIGHT:
    case VK_DOWN:
        SelectNext(TRUE);
        break;
    default:
        Default();
        break;
    }
}

// Draws icon and text inside rc with the font already selected in the DC. Both painters pass the
// plain tab rect even for the selected tab, so the content doesn't shift when the frame grows.
void CQxTabControl::DrawTabContent(HDC dc, int index, const RECT& rc, bool themed, void* theme) {
    const CQxTabItem& tab = *m_tabs[index];
    std::wstring text = GetItemText(index);
    int imageWidth = 0, imageHeight = 0;
    bool image = m_hImages && tab.image >= 0;
    if (image)
        ::ImageList_GetIconSize(m_hImages, &imageWidth, &imageHeight);
    SIZE textSize = {};
    ::GetTextExtentPoint32W(dc, text.c_str(), static_cast<int>(text.size()), &textSize);
    DWORD style = GetStyle();
    // Only fixed-width tabs without a force-left style centre icon and text as one block. A 40
    // pixel text without an icon in a tab from 0 to 100 starts at (100 - 40) / 2 = 30.
    bool centred = (style & TCS_FIXEDWIDTH) && !(style & (TCS_FORCEICONLEFT | TCS_FORCELABELLEFT));
    int contentWidth = textSize.cx + (image ? imageWidth + kTabPadX : 0);
    int x = centred ? (rc.left + rc.right - contentWidth) / 2 : rc.left + kTabPadX;
    if (image) {
        int y = (rc.top + rc.bottom - imageHeight) / 2;
        RECT imageRect = {x, y, x + imageWidth, y + imageHeight};
        if (themed)
            g_themeLibrary.DrawThemeIcon(static_cast<HTHEME>(theme), dc, TABP_TABITEM, 0, &imageRect, m_hImages,
                                         tab.image);
        else
            ::ImageList_Draw(m_hImages, tab.image, dc, x, y, ILD_NORMAL);
        x += imageWidth + kTabPadX;
    }
    // With TCS_FORCEICONLEFT the icon stays at the left while the text is centred by itself over
    // the whole tab.
    if ((style & TCS_FIXEDWIDTH) && (style & TCS_FORCEICONLEFT))
        x = (rc.left + rc.right - textSize.cx) / 2;
    RECT textRect = {x, (rc.top + rc.bottom - textSize.cy) / 2, rc.right, rc.bottom};
    if (themed) {
        // Disabled text is drawn with the button theme where that opens, and otherwise with the
        // tab theme's own state.
        HTHEME button = tab.IsDisabled() ? g_themeLibrary.OpenThemeData(m_hWnd, L"BUTTON") : nullptr;
        if (button) {
            g_themeLibrary.DrawThemeText(button, dc, 1, 4, text.c_str(), -1, DT_SINGLELINE | DT_NOPREFIX, 0,
                                         &textRect);
            g_themeLibrary.CloseThemeData(button);
        } else {
            g_themeLibrary.DrawThemeText(static_cast<HTHEME>(theme), dc, TABP_TABITEM,
                                         tab.IsDisabled() ? 4 : 1, text.c_str(), -1,
                                         DT_SINGLELINE | DT_NOPREFIX, 0, &textRect);
        }
        return;
    }
    ::SetTextColor(dc, ::GetSysColor(tab.IsDisabled() ? COLOR_GRAYTEXT : COLOR_BTNTEXT));
    ::ExtTextOutW(dc, textRect.left, textRect.top, ETO_CLIPPED, &rc, text.c_str(), static_cast<UINT>(text.size()),
                  nullptr);
}

// Paint order matters: unselected tabs first, then the page edge, then the selected tab, which
// overlaps its neighbours and the line.
void CQxTabControl::PaintClassic(HDC dc) {
    RECT client;
    ::GetClientRect(m_hWnd, &client);
    ::SetBkMode(dc, TRANSPARENT);
    HGDIOBJ oldFont = ::SelectObject(dc, Font());
    HPEN light = ::CreatePen(PS_SOLID, 1, ::GetSysColor(COLOR_3DHILIGHT));
    HPEN shadow = ::CreatePen(PS_SOLID, 1, ::GetSysColor(COLOR_3DSHADOW));
    HPEN face = ::CreatePen(PS_SOLID, 1, ::GetSysColor(COLOR_3DFACE));
    HPEN black = static_cast<HPEN>(::GetStockObject(BLACK_PEN));
    HGDIOBJ oldPen = ::SelectObject(dc, light);
    auto drawTab = [&](int i, bool selected) {
        RECT rc = m_tabs[i]->rect;
        if (IsEmpty(rc))
            return;
        // A truncated tab gets no right edge, so it looks as if it runs on past the strip.
        bool cut = !IsFullyVisible(i);
        if (selected) {
            rc.left -= kTabEdgeCx;
            if (!cut)
                rc.right += kTabEdgeCx;
            rc.top -= kTabLiftCy;
            rc.bottom += 1;
            RECT fill = rc;
            ::FillRect(dc, &fill, ::GetSysColorBrush(COLOR_BTNFACE));
        }
        ::SelectObject(dc, light);
        Line(dc, rc.left, rc.bottom, rc.left, rc.top + 2);
        Line(dc, rc.left, rc.top + 2, rc.left + 2, rc.top);
        Line(dc, rc.left + 2, rc.top, rc.right - 2, rc.top);
        if (!cut) {
            ::SelectObject(dc, shadow);
            Line(dc, rc.right - 2, rc.top + 1, rc.right - 2, rc.bottom);
            ::SelectObject(dc, black);
            Line(dc, rc.right - 2, rc.top + 1, rc.right - 1, rc.top + 2);
            Line(dc, rc.right - 1, rc.top + 2, rc.right - 1, rc.bottom);
        }
        if (selected) {
            ::SelectObject(dc, face);
            // Paints over the bottom row in the face colour so that the selected tab opens into
            // the page.
            Line(dc, rc.left + 1, rc.bottom - 1, rc.right - 2, rc.bottom - 1);
        }
        DrawTabContent(dc, i, m_tabs[i]->rect, false, nullptr);
    };
    for (int i = 0; i < GetItemCount(); ++i)
        if (i != m_nCurSel)
            drawTab(i, false);
    // The page's top edge, open under the selected tab.
    int y = client.bottom - 1;
    ::SelectObject(dc, light);
    const CQxTabItem* selected = GetItem(m_nCurSel);
    // The line is broken only when the selected tab stands in the row next to the page. In a
    // multi-line strip with the selection higher up, it runs unbroken.
    if (selected && !IsEmpty(selected->rect) && selected->rect.bottom >= m_nHeight - kTabLiftCy - 1) {
        Line(dc, client.left, y, selected->rect.left - kTabEdgeCx, y);
        Line(dc, selected->rect.right + kTabEdgeCx, y, client.right - 1, y);
    } else {
        Line(dc, client.left, y, client.right - 1, y);
    }
    ::SelectObject(dc, black);
    Line(dc, client.right - 1, y, client.right, y);
    if (m_nCurSel >= 0)
        drawTab(m_nCurSel, true);
    ::SelectObject(dc, oldPen);
    ::DeleteObject(light);
    ::DeleteObject(shadow);
    ::DeleteObject(face);
    if (AreArrowsShown()) {
        RECT left = m_rcArrows, right = m_rcArrows;
        left.right = right.left = (m_rcArrows.left + m_rcArrows.right) / 2;
        // A first tab that has a rect means there is nothing to scroll back to.
        bool leftInactive = GetItemCount() && !IsEmpty(m_tabs[0]->rect);
        // The arrows are on show, so the two ends can't both be in view; the right end needs
        // testing only when the left arrow is active.
        bool rightInactive = !leftInactive && IsFullyVisible(GetItemCount() - 1);
        UINT leftState = DFCS_SCROLLLEFT | (leftInactive ? DFCS_INACTIVE : 0) |
                         (m_nPressed == kTabHitLeftArrow && !m_bReleased ? DFCS_PUSHED : 0);
        UINT rightState = DFCS_SCROLLRIGHT | (rightInactive ? DFCS_INACTIVE : 0) |
                          (m_nPressed == kTabHitRightArrow && !m_bReleased ? DFCS_PUSHED : 0);
        ::DrawFrameControl(dc, &left, DFC_SCROLL, leftState);
        ::DrawFrameControl(dc, &right, DFC_SCROLL, rightState);
    }
    ::SelectObject(dc, oldFont);
}

// Returns false before drawing anything if no tab theme opens, and OnPaint then falls back to
// PaintClassic.
bool CQxTabControl::PaintThemed(HDC dc) {
    HTHEME theme = g_themeLibrary.OpenThemeData(m_hWnd, L"TAB");
    if (!theme)
        return false;
    RECT client;
    ::GetClientRect(m_hWnd, &client);
    HGDIOBJ oldFont = ::SelectObject(dc, Font());
    ::SetBkMode(dc, TRANSPARENT);
    bool arrows = AreArrowsShown();
    // Tabs are clipped out of the arrow area so that they don't show beneath it. The saved state
    // is restored before the arrows themselves are drawn.
    int saved = ::SaveDC(dc);
    if (arrows)
        ::ExcludeClipRect(dc, m_rcArrows.left, m_rcArrows.top, m_rcArrows.right, m_rcArrows.bottom);
    auto drawPart = [&](int i, int part, int state, RECT rc) {
        // Parts with transparent pixels need the parent's background first, or whatever was there
        // before would show through.
        if (g_themeLibrary.IsThemeBackgroundPartiallyTransparent(theme, part, state))
            g_themeLibrary.DrawThemeParentBackground(m_hWnd, dc, &rc);
        g_themeLibrary.DrawThemeBackground(theme, dc, part, state, &rc, nullptr);
        DrawTabContent(dc, i, m_tabs[i]->rect, true, theme);
    };
    for (int i = 0; i < GetItemCount(); ++i) {
        if (i == m_nCurSel || IsEmpty(m_tabs[i]->rect))
            continue;
        // Disabled wins over hot, so a disabled tab doesn't light up under the mouse.
        int state = m_tabs[i]->IsDisabled() ? 4 : i == m_nHot ? 2 : 1;
        drawPart(i, TABP_TABITEM, state, m_tabs[i]->rect);
    }
    // The pane begins on the last client row and reaches below the window, so only its top edge is
    // seen. The selected tab follows, to cover that edge.
    RECT pane = {client.left, client.bottom - 1, client.right, client.bottom + 10};
    g_themeLibrary.DrawThemeBackground(theme, dc, TABP_PANE, 0, &pane, nullptr);
    if (const CQxTabItem* selected = GetItem(m_nCurSel); selected && !IsEmpty(selected->rect)) {
        RECT rc = selected->rect;
        rc.left -= kTabEdgeCx;
        if (IsFullyVisible(m_nCurSel))
            rc.right += kTabEdgeCx;
        rc.top -= kTabLiftCy;
        rc.bottom += 1;
        drawPart(m_nCurSel, TABP_TOPTABITEM, selected->IsDisabled() ? 4 : 3, rc);
    }
    ::RestoreDC(dc, saved);
    g_themeLibrary.CloseThemeData(theme);
    if (arrows) {
        if (HTHEME bar = g_themeLibrary.OpenThemeData(m_hWnd, L"SCROLLBAR")) {
            RECT left = m_rcArrows, right = m_rcArrows;
            left.right = right.left = (m_rcArrows.left + m_rcArrows.right) / 2;
            // States count up from the base: normal, hot, pressed, inactive. The right arrow has
            // base 13, so pressed gives 15. Inactive is tested first and wins.
            auto state = [&](int which, int base, bool inactive) {
                if (inactive)
                    return base + 3;
                if (m_nPressed == which && !m_bReleased)
                    return base + 2;
                return m_nHot == which ? base + 1 : base;
            };
            // The arrows are shown only when there is at least one tab, so index 0 exists here.
            bool leftInactive = !IsEmpty(m_tabs[0]->rect);
            bool rightInactive = !leftInactive && IsFullyVisible(GetItemCount() - 1);
            g_themeLibrary.DrawThemeBackground(bar, dc, SBP_ARROWBTN, state(kTabHitLeftArrow, 9, leftInactive),
                                               &left, nullptr);
            g_themeLibrary.DrawThemeBackground(bar, dc, SBP_ARROWBTN, state(kTabHitRightArrow, 13, rightInactive),
                                               &right, nullptr);
            g_themeLibrary.CloseThemeData(bar);
        }
    }
    ::SelectObject(dc, oldFont);
    return true;
}

void CQxTabControl::OnPaint() {
    PAINTSTRUCT ps;
    HDC dc = ::BeginPaint(m_hWnd, &ps);
    if (!(m_bVisualStyles && PaintThemed(dc)))
        PaintClassic(dc);
    const CQxTabItem* selected = GetItem(m_nCurSel);
    // The parent's UI state decides whether focus cues are shown, so the strip follows the rest of
    // the dialog.
    bool cues = !(::SendMessageA(::GetParent(m_hWnd), WM_QUERYUISTATE, 0, 0) & UISF_HIDEFOCUS);
    if (selected && ::GetFocus() == m_hWnd && cues && !IsEmpty(selected->rect)) {
        RECT rc = selected->rect;
        if (m_bVisualStyles)
            ::InflateRect(&rc, -1, -1);
        ::DrawFocusRect(dc, &rc);
    }
    ::EndPaint(m_hWnd, &ps);
}

void CQxTabControl::OnWindowPosChanged(const WINDOWPOS* pos) {
    // The strip's own resizing (WM_SIZE) comes back here nested: the outer
    // change places the page.
    if (m_dwFlags & kInSize)
        return;
    // Recorded during WM_WINDOWPOSCHANGING and used once. The page is put directly behind the
    // strip again below, so the next move finds it as the following window.
    HWND following = m_hFollowing;
    m_hFollowing = nullptr;
    if (!following || !::IsWindow(following))
        return;
    RECT current;
    ::GetWindowRect(m_hWnd, &current);
    ::MapWindowPoints(nullptr, ::GetParent(m_hWnd), reinterpret_cast<POINT*>(&current), 2);
    // Position and size in WINDOWPOS don't count when the matching SWP_NO flag is set; the current
    // rect, converted to parent coordinates, stands in for them.
    int x = (pos->flags & SWP_NOMOVE) ? current.left : pos->x;
    int y = (pos->flags & SWP_NOMOVE) ? current.top : pos->y;
    int cx = (pos->flags & SWP_NOSIZE) ? current.right - current.left : pos->cx;
    int cy = (pos->flags & SWP_NOSIZE) ? current.bottom - current.top : pos->cy;
    // Used when the parent isn't a tabbed dialog. With these, a strip placed at (0, 10) with size
    // 300 by 200 and height 24 puts the page at (1, 34) with size 297 by 172. The top margin isn't
    // used, as the strip takes that place.
    RECT margins = {1, 0, 2, 4};
    auto* dialog = dynamic_cast<CQxTabbedDialog*>(CFwWnd::FromHandlePermanent(::GetParent(m_hWnd)));
    if (dialog)
        margins = dialog->GetPageMargins();
    RECT old;
    ::GetWindowRect(following, &old);
    ::MapWindowPoints(nullptr, ::GetParent(m_hWnd), reinterpret_cast<POINT*>(&old), 2);
    ::SetWindowPos(following, m_hWnd, x + margins.left, y + m_nHeight, cx - margins.left - margins.right,
                   cy - margins.bottom - m_nHeight, SWP_NOACTIVATE);
    if (!(pos->flags & SWP_NOREDRAW)) {
        // Widens the page's old rect by the margins and the strip height, so the parent also
        // repaints the border around it.
        old.left -= margins.left;
        old.right += margins.right;
        old.bottom += margins.bottom;
        old.top -= m_nHeight;
        ::InvalidateRect(::GetParent(m_hWnd), &old, TRUE);
    }
}

LRESULT CQxTabControl::WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) {
    switch (msg) {
    case WM_CREATE: {
        LRESULT result = CFwWnd::WindowProc(msg, wParam, lParam);
        ::ImmAssociateContext(m_hWnd, nullptr);
        // Copies the parent's font so that the strip's font doesn't depend on how long the parent
        // keeps its own. If the parent reports none, Font() supplies the stock font.
        if (!m_hFont) {
            auto parentFont = reinterpret_cast<HFONT>(::SendMessageA(::GetParent(m_hWnd), WM_GETFONT, 0, 0));
            LOGFONTA font = {};
            if (parentFont && ::GetObjectA(parentFont, sizeof font, &font))
                m_hFont = ::CreateFontIndirectA(&font);
        }
        return result;
    }
    case TCM_GETIMAGELIST:
        return reinterpret_cast<LRESULT>(m_hImages);
    case TCM_SETIMAGELIST: {
        HIMAGELIST previous = m_hImages;
        m_hImages = reinterpret_cast<HIMAGELIST>(lParam);
        // The icon size affects both tab width and row height. The previous list goes back to the
        // caller undestroyed.
        Layout(m_nFirstVisible);
        return reinterpret_cast<LRESULT>(previous);
    }
    case TCM_GETITEMCOUNT:
        return GetItemCount();
    case TCM_GETITEMA:
    case TCM_GETITEMW: {
        const CQxTabItem* tab = GetItem(static_cast<int>(wParam));
        if (!tab || !lParam)
            return 0;
        auto* item = reinterpret_cast<TCITEMA*>(lParam);  // same layout for both forms
        if ((item->mask & TCIF_TEXT) && item->pszText && item->cchTextMax > 0) {
            std::wstring text = GetItemText(static_cast<int>(wParam));
            if (msg == TCM_GETITEMW) {
                auto* wide = reinterpret_cast<TCITEMW*>(lParam);
                // Leaves room for the terminator: with cchTextMax 10, at most 9 characters are
                // copied.
                size_t n = std::min<size_t>(text.size(), static_cast<size_t>(wide->cchTextMax - 1));
                std::copy_n(text.c_str(), n, wide->pszText);
                wide->pszText[n] = 0;
            } else {
                std::string narrow = WideToCp932(text);
                size_t n = std::min<size_t>(narrow.size(), static_cast<size_t>(item->cchTextMax - 1));
                std::copy_n(narrow.c_str(), n, item->pszText);
                item->pszText[n] = 0;
            }
        }
        if (item->mask & TCIF_IMAGE)
            item->iImage = tab->image;
        // The value kept by SetItemData isn't given out through this message; GetItemData returns
        // it.
        if (item->mask & TCIF_PARAM)
            item->lParam = 0;
        return 1;
    }
    case TCM_SETITEMA: {
        int index = static_cast<int>(wParam);
        if (!GetItem(index) || !lParam)
            return 0;
        const auto* item = reinterpret_cast<const TCITEMA*>(lParam);
        // The text is stored as the page's caption, so it is dropped for a tab without a page. A
        // null pointer sets an empty caption.
        if ((item->mask & TCIF_TEXT) && m_tabs[index]->page)
            m_tabs[index]->page->SetCaption(Cp932ToWide(item->pszText ? item->pszText : ""));
        if (item->mask & TCIF_IMAGE)
            m_tabs[index]->image = item->iImage;
        Layout(m_nFirstVisible);
        InvalidateTab(index, true);
        return 1;
    }
    case TCM_GETITEMRECT: {
        const CQxTabItem* tab = GetItem(static_cast<int>(wParam));
        if (!tab || !lParam)
            return 0;
        RECT* rc = reinterpret_cast<RECT*>(lParam);
        *rc = tab->rect;
        // The reported rect is one pixel larger than the stored one to the right and below: a
        // stored right edge of 50 is returned as 51.
        ++rc->right;
        ++rc->bottom;
        return 1;
    }
    case TCM_GETCURSEL:
    case TCM_GETCURFOCUS:
        return m_nCurSel;
    case TCM_SETCURSEL:
    // Moving the focus item also selects it, as the strip keeps no separate focus index.
    case TCM_SETCURFOCUS: {
        int previous = m_nCurSel;
        BOOL done = SetCurSel(static_cast<int>(wParam));
        // These events go out even if the change was refused, and name the tab that is selected
        // now.
        NotifyEvent(EVENT_OBJECT_SELECTIONWITHIN, CHILDID_SELF, true, false, false);
        NotifyEvent(EVENT_OBJECT_SELECTION, m_nCurSel + 1, true, false, false);
        if (msg == TCM_SETCURFOCUS)
            return 0;
        return done ? previous : -1;
    }
    case TCM_HITTEST: {
        auto* info = reinterpret_cast<TCHITTESTINFO*>(lParam);
        if (!info)
            return -1;
        int hit = HitTest(info->pt);
        // Tells the caller of no tab for any negative code from HitTest.
        if (hit < 0) {
            info->flags = TCHT_NOWHERE;
            return -1;
        }
        info->flags = TCHT_ONITEM;
        return hit;
    }
    case TCM_GETROWCOUNT:
        return m_nRows;
    case TCM_GETTOOLTIPS:
        return 0;
    case WM_GETDLGCODE:
        // Without this flag the dialog manager would use the arrow keys for itself and OnKeyDown
        // would not see them.
        return CFwWnd::WindowProc(msg, wParam, lParam) | DLGC_WANTARROWS;
    case WM_KEYDOWN:
        OnKeyDown(wParam, lParam);
        return 0;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
        OnLButtonDown({GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)});
        return 0;
    case WM_RBUTTONDOWN:
        m_dwFlags |= kRightDown;
        return 0;
    case WM_LBUTTONUP:
    case WM_RBUTTONUP:
        OnButtonUp(msg == WM_LBUTTONUP);
        return 0;
    case WM_MOUSEMOVE:
        OnMouseMove(static_cast<UINT>(wParam), {GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)});
        return 0;
    case WM_MOUSELEAVE:
        InvalidateTab(m_nHot, false);
        m_nHot = -1;
        return 0;
    case WM_TIMER:
        // Ticks are ignored while the pointer is off the held arrow.
        if (wParam == kTabScrollTimer && m_nPressed != kTabNoArrow && !m_bReleased)
            Scroll(m_nPressed == kTabHitLeftArrow ? -1 : 1);
        return 0;
    case WM_CAPTURECHANGED:
        // Losing capture to another window ends the arrow press even though no button release
        // arrives.
        if (m_nPressed != kTabNoArrow && reinterpret_cast<HWND>(lParam) != m_hWnd) {
            ::KillTimer(m_hWnd, kTabScrollTimer);
            m_nPressed = kTabNoArrow;
        }
        return 0;
    case WM_SIZE:
        if (!(m_dwFlags & kInSize))
            OnSize(LOWORD(lParam), HIWORD(lParam));
        return 0;
    case WM_PAINT:
        OnPaint();
        return 0;
    case WM_ERASEBKGND: {
        HDC dc = reinterpret_cast<HDC>(wParam);
        HWND parent = ::GetParent(m_hWnd);
        // The parent's dialog brush makes the area behind the tabs match the dialog; the button
        // face colour is used if it returns none.
        auto brush = reinterpret_cast<HBRUSH>(::SendMessageA(parent, WM_CTLCOLORDLG, wParam,
                                                              reinterpret_cast<LPARAM>(parent)));
        RECT client;
        ::GetClientRect(m_hWnd, &client);
        ::FillRect(dc, &client, brush ? brush : ::GetSysColorBrush(COLOR_BTNFACE));
        return 1;
    }
    case WM_SETFOCUS:
        NotifyEvent(EVENT_OBJECT_FOCUS, m_nCurSel + 1, true, false, true);
        ::InvalidateRect(m_hWnd, nullptr, FALSE);
        Notify(NM_SETFOCUS);
        return 0;
    case WM_KILLFOCUS:
        ::InvalidateRect(m_hWnd, nullptr, FALSE);
        Notify(NM_KILLFOCUS);
        return 0;
    case WM_WINDOWPOSCHANGING:
        // Looked up before the move, because the move itself may change the window order.
        m_hFollowing = ::GetWindow(m_hWnd, GW_HWNDNEXT);
        break;
    case WM_WINDOWPOSCHANGED:
        // The base handling must come first: it leads to WM_SIZE, in which OnSize works out
        // m_nHeight, and placing the page depends on that height.
        CFwWnd::WindowProc(msg, wParam, lParam);
        OnWindowPosChanged(reinterpret_cast<const WINDOWPOS*>(lParam));
        return 0;
    case WM_GETOBJECT:
        return m_pAccessible->OnGetObject(m_hWnd, wParam, lParam);
    case WM_NCDESTROY:
        // Done before the base class sees the message, because NotifyEvent needs m_hWnd to be
        // still set.
        m_pAccessible->Disconnect();
        NotifyEvent(EVENT_OBJECT_DESTROY, CHILDID_SELF, false, true, false);
        break;
    default:
        break;
    }
    return CFwWnd::WindowProc(msg, wParam, lParam);
}
