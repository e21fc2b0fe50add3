/*
 * Runs a dialog whose pages are windows behind a tab strip. While the template is read, a
 * placeholder item supplies the strip's rectangle, style and position, and OnInitDialog creates
 * the real strip from them. m_pages and the strip hold the pages in the same order, so one index
 * serves both, and m_nCurrent is the index of the page shown or -1. A page switch goes through the
 * strip: SetActivePage changes its selection, and OnTabNotify answers the strip's notifications by
 * checking and hiding the old page and calling SetActivePage again for the new one.
 */
#include "uilib/dialog/QxTabbedDialog.h"

#include <algorithm>
#include <uxtheme.h>
#include <vssym32.h>

#include "uilib/base/QxThemeLibrary.h"
#include "uilib/base/SystemHelpers.h"
#include "uilib/dialog/QxDlgItem.h"
#include "uilib/dialog/QxDlgItemRef.h"
#include "uilib/dialog/QxTabbedDialogAccessible.h"
#include "uilib/dialog/QxTabbedPage.h"

FW_IMPLEMENT_DYNAMIC(CQxTabbedDialog, CQxDialog)

CQxTabbedDialogAccessible& CQxTabbedDialog::GetTabbedAccessible() {
    if (!m_pTabbedAccessible)
        m_pTabbedAccessible = std::make_unique<CQxTabbedDialogAccessible>(*this);
    return *m_pTabbedAccessible;
}

namespace {

constexpr int kApplyId = 12321;
constexpr int kPlaceholderStyleMask = 0xFFFF;

bool IsPlaceholder(const QxTemplateItem& item) {
    if (item.classAtom != 0)
        return false;
    const wchar_t* name = item.className.c_str();
    return ::lstrcmpiW(name, L"QxTb") == 0 ||
           (::lstrcmpiW(name, L"SysTabControl32") == 0 && item.id == kTabControlId);
}

void Line(HDC dc, int x1, int y1, int x2, int y2) {
    ::MoveToEx(dc, x1, y1, nullptr);
    ::LineTo(dc, x2, y2);
}

}  // namespace

CQxTabbedDialog::CQxTabbedDialog() = default;

CQxTabbedDialog::CQxTabbedDialog(UINT templateId, CFwWnd* parent) : CQxDialog(templateId, parent) {}

// The pages belong to the dialog. The strip was given pointers to them by AddPage, so its window
// goes before they are deleted.
CQxTabbedDialog::~CQxTabbedDialog() {
    if (m_pTabbedAccessible)
        m_pTabbedAccessible->Disconnect();
    if (m_tabControl.m_hWnd)
        m_tabControl.DestroyWindow();
    for (CQxTabbedPage* page : m_pages) {
        if (page->m_hWnd)
            page->DestroyWindow();
        delete page;
    }
}

bool CQxTabbedDialog::UsesVisualStyles() const { return IsVisualStyleActiveFor(m_dwOptions) != FALSE; }

int CQxTabbedDialog::GetInitialPage() { return -1; }

CQxTabbedPage* CQxTabbedDialog::GetPage(int index) const {
    return index >= 0 && index < GetPageCount() ? m_pages[index] : nullptr;
}

CQxTabbedPage* CQxTabbedDialog::GetActivePage() const { return GetPage(m_nCurrent); }

int CQxTabbedDialog::FindPage(const CQxTabbedPage* page) const {
    auto found = std::find(m_pages.begin(), m_pages.end(), page);
    return found == m_pages.end() ? -1 : static_cast<int>(found - m_pages.begin());
}

void CQxTabbedDialog::PlaceTabControl() {
    if (!m_tabControl.m_hWnd)
        return;
    ::SetWindowPos(m_tabControl.m_hWnd, nullptr, m_rcPageArea.left, m_rcPageArea.top,
                   m_rcPageArea.right - m_rcPageArea.left, m_rcPageArea.bottom - m_rcPageArea.top,
                   SWP_NOZORDER | SWP_NOACTIVATE);
}

// oldHeight must be read before the strip is changed. A strip that has grown or shrunk needs
// placing again, as its height decides where the page begins.
void CQxTabbedDialog::PlaceIfHeightChanged(int oldHeight) {
    if (m_tabControl.GetHeight() != oldHeight)
        PlaceTabControl();
}

// Takes over the page, which RemovePage, DeleteAllPages or the destructor deletes. Null is
// ignored, and so is a page already present, which would otherwise be deleted twice.
void CQxTabbedDialog::AddPage(CQxTabbedPage* page) {
    if (!page || FindPage(page) >= 0)
        return;
    m_pages.push_back(page);
    page->SetOwner(this);
    int height = m_tabControl.GetHeight();
    m_tabControl.InsertItem(page);
    PlaceIfHeightChanged(height);
}

void CQxTabbedDialog::RemovePage(int index) {
    CQxTabbedPage* page = GetPage(index);
    if (!page)
        return;
    bool wasCurrent = index == m_nCurrent;
    // Another page is activated while the old one is still in place, so that the switch goes the
    // normal way. With pages 0 to 2 and page 1 current, page 2 becomes current and turns into 1
    // once the removal has shifted it down; removing the last page goes to page 0.
    if (wasCurrent && m_hWnd)
        SetActivePage(index + 1 < GetPageCount() ? index + 1 : 0);
    int height = m_tabControl.GetHeight();
    m_pages.erase(m_pages.begin() + index);
    m_tabControl.DeleteItem(index);
    PlaceIfHeightChanged(height);
    // If m_nCurrent still equals index, no other page took over, for instance because this was the
    // only one or the switch was refused. The strip's own selection then decides, or -1 when that
    // is past the end.
    if (m_nCurrent > index)
        --m_nCurrent;
    else if (m_nCurrent == index)
        m_nCurrent = m_tabControl.GetCurSel() < GetPageCount() ? m_tabControl.GetCurSel() : -1;
    // The page has left m_pages and m_nCurrent is settled, so messages sent while its window is
    // destroyed cannot reach it through GetActivePage.
    if (page->m_hWnd)
        page->DestroyWindow();
    page->SetOwner(nullptr);
    delete page;
    if (wasCurrent && m_tabControl.m_hWnd && !(m_tabControl.GetStyle() & TCS_FOCUSNEVER))
        ::SetFocus(m_tabControl.m_hWnd);
}

void CQxTabbedDialog::DeleteAllPages() {
    for (CQxTabbedPage* page : m_pages) {
        if (page->m_hWnd)
            page->DestroyWindow();
        delete page;
    }
    m_pages.clear();
    m_tabControl.DeleteAllItems();
    m_nCurrent = -1;
}

void CQxTabbedDialog::SetPageTitle(int index, const wchar_t* text) {
    CQxTabbedPage* page = GetPage(index);
    if (!page || !m_tabControl.GetItem(index))
        return;
    page->SetCaption(text ? text : L"");
    int height = m_tabControl.GetHeight();
    m_tabControl.Layout(m_tabControl.GetFirstVisible());
    if (m_tabControl.m_hWnd)
        ::InvalidateRect(m_tabControl.m_hWnd, nullptr, TRUE);
    PlaceIfHeightChanged(height);
}

void CQxTabbedDialog::FocusFirstTabStop(CQxTabbedPage* page) {
    if (page && page->m_hWnd)
        page->FocusFirstTabItem();
}

BOOL CQxTabbedDialog::SetActivePage(int index) {
    CQxTabbedPage* page = GetPage(index);
    if (!page)
        return FALSE;
    // When the strip stands on another tab, only its selection is changed here. The rest is done
    // by the call from OnTabNotify, which comes with the strip already on index.
    if (m_tabControl.m_hWnd && index != m_tabControl.GetCurSel())
        return m_tabControl.SetCurSel(index);
    // The new page takes the place of the old one. OnTabNotify may have hidden that already, but a
    // hidden window keeps its rectangle. For the first page, or the current one activated again,
    // old stays empty and hadOld is false.
    RECT old = {};
    CQxTabbedPage* current = GetActivePage();
    if (current && current != page && current->m_hWnd) {
        ::GetWindowRect(current->m_hWnd, &old);
        ::MapWindowPoints(nullptr, m_hWnd, reinterpret_cast<POINT*>(&old), 2);
    }
    bool hadOld = !::IsRectEmpty(&old);
    if (m_hWnd && !page->m_hWnd && hadOld && UsesVisualStyles()) {
        // The pane shows at once where the page comes, so creating it does
        // not flash the dialog's face.
        if (HTHEME theme = g_themeLibrary.OpenThemeData(m_hWnd, L"TAB")) {
            HDC dc = ::GetDC(m_hWnd);
            for (HWND child = ::GetWindow(m_hWnd, GW_CHILD); child; child = ::GetWindow(child, GW_HWNDNEXT)) {
                LONG style = ::GetWindowLongA(child, GWL_STYLE);
                char name[8] = {};
                ::GetClassNameA(child, name, sizeof name);
                bool dialog = ::lstrcmpA(name, "#32770") == 0;
                // Visible controls are cut out of the drawing so that the pane is not painted over
                // them. Dialogs, transparent windows and the strip are not cut out.
                if ((style & (WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS)) == (WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS) &&
                    !(::GetWindowLongA(child, GWL_EXSTYLE) & WS_EX_TRANSPARENT) && child != m_tabControl.m_hWnd &&
                    !dialog) {
                    RECT rc;
                    ::GetWindowRect(child, &rc);
                    ::MapWindowPoints(nullptr, m_hWnd, reinterpret_cast<POINT*>(&rc), 2);
                    ::ExcludeClipRect(dc, rc.left, rc.top, rc.right, rc.bottom);
                }
            }
            g_themeLibrary.DrawThemeBackground(theme, dc, TABP_PANE, 0, &old, nullptr);
            ::ReleaseDC(m_hWnd, dc);
            g_themeLibrary.CloseThemeData(theme);
        }
    }
    // m_nCurrent changes only after the window exists, so a failed creation does not leave it
    // pointing at a page that cannot be shown.
    if (!page->EnsureCreated())
        return FALSE;
    m_nCurrent = index;
    // The page goes directly behind the strip in z-order; placing the first page relies on this.
    HWND after = m_tabControl.m_hWnd ? m_tabControl.m_hWnd : HWND_TOP;
    if (hadOld)
        ::SetWindowPos(page->m_hWnd, after, old.left, old.top, old.right - old.left, old.bottom - old.top,
                       SWP_NOACTIVATE);
    else
        ::SetWindowPos(page->m_hWnd, after, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    // The first page shown has no place yet: placing the strip again puts
    // the window after it (the page) below the tabs.
    if (!hadOld && m_tabControl.m_hWnd && !::IsRectEmpty(&m_rcPageArea))
        PlaceTabControl();
    ::ShowWindow(page->m_hWnd, SW_SHOW);
    ::EnableWindow(page->m_hWnd, TRUE);
    // A user moving along the tabs keeps the focus on the strip; otherwise it goes into the page.
    if (::GetFocus() != m_tabControl.m_hWnd || !m_tabControl.m_hWnd)
        FocusFirstTabStop(page);
    return TRUE;
}

BOOL CQxTabbedDialog::AddTemplateItem(QxTemplateItem& item, const BYTE* data, size_t size, HINSTANCE instance) {
    // Only the first placeholder is taken. It is not passed to the base class; what the strip
    // needs is kept for OnInitDialog, with the rectangle still in dialog units and the number of
    // items before it as its index.
    if (m_nPlaceholder < 0 && IsPlaceholder(item)) {
        m_nPlaceholder = static_cast<int>(GetItemList().GetCount());
        m_rcPageArea = {item.x, item.y, item.x + item.cx, item.y + item.cy};
        m_bMultiLine = (item.style & TCS_MULTILINE) != 0;
        m_wPlaceholderStyle = static_cast<WORD>(item.style & kPlaceholderStyleMask);
        if (CQxDlgItem* preceding = GetItemList().GetLast())
            m_nPrecedingItem = GetItemList().IndexOf(preceding);
        m_nCurrent = GetInitialPage();
        item.dropped = true;
        return TRUE;
    }
    return CQxDialog::AddTemplateItem(item, data, size, instance);
}

void CQxTabbedDialog::ApplyCompanionRecord(const QxCompanionRecord& record) {
    if (record.id == kTabControlId) {
        m_wTabOptionsSet = record.Word(0);
        m_wTabOptionsClear = record.Word(2);
        return;
    }
    if (record.id == 0xFFFF && record.code == kCompanionTabPage) {
        // The item data of a tab is its help id, which SetTabHelpFromCursor reads.
        m_tabControl.SetItemData(record.Word(0), record.Dword(2));
        return;
    }
    CQxDialog::ApplyCompanionRecord(record);
}

// AddTemplateItem accepts a placeholder only while m_nPlaceholder is negative, so this must run
// before a template is read; otherwise a dialog opened a second time would not take its
// placeholder.
void CQxTabbedDialog::ForgetPlaceholder() {
    m_nPlaceholder = -1;
    m_nPrecedingItem = -1;
}

BOOL CQxTabbedDialog::CreateFromTemplate(const DLGTEMPLATE* dialogTemplate, CFwWnd* parent, HINSTANCE instance) {
    ForgetPlaceholder();
    return CQxDialog::CreateFromTemplate(dialogTemplate, parent, instance);
}

INT_PTR CQxTabbedDialog::DoModal() {
    ForgetPlaceholder();
    // Tells OnOK, OnCancel and WM_CLOSE that there is a modal loop to end; without it they do not
    // call EndDialog.
    m_bRunningModal = true;
    INT_PTR result = CQxDialog::DoModal();
    m_bRunningModal = false;
    return result;
}

void CQxTabbedDialog::ComputeMargins() {
    m_rcMargins = {1, 0, 2, 4};
    if (!UsesVisualStyles())
        return;
    HTHEME theme = g_themeLibrary.OpenThemeData(m_hWnd, L"TAB");
    if (!theme)
        return;
    // The extent around an empty content rectangle is the border itself: an extent of {-2, -1, 3,
    // 4} gives margins of 2, 1, 3 and 4.
    RECT content = {}, extent = {};
    if (SUCCEEDED(g_themeLibrary.GetThemeBackgroundExtent(theme, nullptr, TABP_PANE, 0, &content, &extent)))
        m_rcMargins = {-extent.left, -extent.top, extent.right, extent.bottom};
    g_themeLibrary.CloseThemeData(theme);
}

BOOL CQxTabbedDialog::OnInitDialog() {
    BOOL result = CQxDialog::OnInitDialog();
    m_tabControl.SetVisualStyles(UsesVisualStyles());
    // The strip's place in z-order and whether it is first in the tab order.
    CQxDlgItemList& items = GetItemList();
    HWND after = HWND_BOTTOM;
    if (m_nPlaceholder == 0 || m_nPlaceholder < 0) {
        after = HWND_TOP;
    } else if (CQxDlgItem* preceding = items.GetAt(static_cast<size_t>(m_nPrecedingItem));
               preceding && preceding->GetSafeHwnd()) {
        after = preceding->GetSafeHwnd();
    }
    // The strip is first unless it refuses the focus or an earlier item has one of the two style
    // patterns tested in the loop. When it is first, the focus goes into the active page at the
    // end.
    bool tabFirst = !(m_wPlaceholderStyle & TCS_FOCUSNEVER);
    for (int i = 0; tabFirst && i < m_nPlaceholder && i < static_cast<int>(items.GetCount()); ++i) {
        DWORD style = items.GetAt(static_cast<size_t>(i))->GetStyle() & 0x18030000;
        if (style == 0x10010000 || style == 0x10020000)
            tabFirst = false;
    }
    DWORD style = m_wPlaceholderStyle | 0x54030000;
    if (m_wPlaceholderStyle & TCS_FOCUSNEVER)
        style &= ~WS_TABSTOP;
    // Created with an empty rectangle, since the page area is not in pixels yet; PlaceTabControl
    // sizes it below.
    if (!m_tabControl.Create(style, RECT{}, this, kTabControlId)) {
        EndDialog(-1);
        return FALSE;
    }
    auto* tabItem = new CQxDlgItemWindow(kTabControlId, m_hWnd, style, 0);
    // Bits to clear win over bits to set: options 0x2 with 0xA set and 0x2 cleared end as 0x8.
    tabItem->m_wOptions = static_cast<WORD>((tabItem->m_wOptions | m_wTabOptionsSet) & ~m_wTabOptionsClear);
    items.Append(tabItem);
    tabItem->AttachWindow(m_tabControl.m_hWnd);
    if (m_nPlaceholder >= 0)
        items.MoveItem(tabItem, static_cast<size_t>(m_nPlaceholder));
    ::SetWindowPos(m_tabControl.m_hWnd, after, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    if (m_nCurrent >= 0)
        SetActivePage(m_nCurrent);
    // Until here the area is in dialog units. A placement made by SetActivePage above is therefore
    // provisional, and PlaceTabControl below repeats it in pixels.
    if (m_nPlaceholder >= 0)
        ::MapDialogRect(m_hWnd, &m_rcPageArea);
    else
        m_rcPageArea = {};
    ComputeMargins();
    PlaceTabControl();
    // Through the item: in classic mode the button is drawn by the dialog.
    if (CQxDlgItem* apply = FindDlgItem(kApplyId))
        EnableDlgItem(*apply, FALSE);
    if (m_nCurrent >= 0)
        m_tabControl.SetCurSel(m_nCurrent);
    m_bTabFirst = tabFirst;
    if (tabFirst && GetActivePage()) {
        FocusFirstTabStop(GetActivePage());
        // FALSE, because the focus has been set and the dialog manager must leave it there.
        return FALSE;
    }
    return result;
}

void CQxTabbedDialog::OnOK() {
    CQxTabbedPage* page = GetActivePage();
    // Only the active page is checked here; a page left through the strip was checked by
    // OnTabNotify at that moment.
    if (page && page->m_hWnd && !page->Validate())
        return;
    if (m_bRunningModal)
        EndDialog(IDOK);
}

void CQxTabbedDialog::OnCancel() {
    CQxTabbedPage* page = GetActivePage();
    if (page && !page->CanCancel())
        return;
    if (m_bRunningModal)
        EndDialog(IDCANCEL);
}

BOOL CQxTabbedDialog::PreTranslateKey(MSG* msg) {
    if (msg->message != WM_KEYDOWN || !m_tabControl.m_hWnd || !::IsWindowEnabled(m_tabControl.m_hWnd))
        return FALSE;
    bool ctrl = ::GetKeyState(VK_CONTROL) < 0;
    if (!ctrl)
        return FALSE;
    if (msg->wParam == VK_TAB) {
        int before = m_nCurrent;
        m_tabControl.SelectNext(::GetKeyState(VK_SHIFT) >= 0);
        // The focus follows into the new page only if the selection moved and the key was not
        // typed on the strip itself.
        if (m_nCurrent != before && msg->hwnd != m_tabControl.m_hWnd)
            FocusFirstTabStop(GetActivePage());
        return TRUE;
    }
    if (::GetKeyState(VK_MENU) < 0 && msg->wParam >= '0' && msg->wParam <= '9') {
        // Ctrl+Alt with 1 to 9 picks pages 0 to 8 and with 0 the tenth, index 9. A digit beyond
        // the last page is not consumed.
        int index = msg->wParam == '0' ? 9 : static_cast<int>(msg->wParam - '1');
        if (index >= GetPageCount())
            return FALSE;
        SetActivePage(index);
        return TRUE;
    }
    return FALSE;
}

BOOL CQxTabbedDialog::PreTranslateMessage(MSG* msg) {
    if (m_hWnd && msg->message >= WM_KEYFIRST && msg->message <= WM_KEYLAST &&
        (msg->hwnd == m_hWnd || ::IsChild(m_hWnd, msg->hwnd)) && PreTranslateKey(msg))
        return TRUE;
    CQxTabbedPage* page = GetActivePage();
    if (page && page->m_hWnd && (msg->hwnd == page->m_hWnd || ::IsChild(page->m_hWnd, msg->hwnd)) &&
        page->CQxDialog::PreTranslateMessage(msg))
        return TRUE;
    return CQxDialog::PreTranslateMessage(msg);
}

BOOL CQxTabbedDialog::IsDialogMessage(MSG* msg) {
    if (CQxDialog::IsDialogMessage(msg))
        return TRUE;
    // Gives the page a chance at messages for windows outside it, such as the strip or a button of
    // the dialog; those for the page and its own windows are left out.
    CQxTabbedPage* page = GetActivePage();
    if (!page || !page->m_hWnd || msg->hwnd == page->m_hWnd || ::IsChild(page->m_hWnd, msg->hwnd))
        return FALSE;
    return page->IsDialogMessage(msg);
}

BOOL CQxTabbedDialog::SetContextHelpId(int id, DWORD helpId) {
    for (int i = 0; i < GetPageCount(); ++i) {
        if (static_cast<int>(m_pages[i]->GetTemplateId()) == id) {
            m_tabControl.SetItemData(i, helpId);
            return TRUE;
        }
    }
    return CQxDialog::SetContextHelpId(id, helpId);
}

BOOL CQxTabbedDialog::MoveItemByDelta(CQxDlgItem* item, SIZE delta) {
    // The second test matters while the strip has no window: an item without one would then match
    // the null handle.
    if (!item || item->GetSafeHwnd() != m_tabControl.m_hWnd || !m_tabControl.m_hWnd)
        return CQxDialog::MoveItemByDelta(item, delta);
    if (!delta.cx && !delta.cy)
        return FALSE;
    WORD flags = item->m_wOptions;
    RECT before = m_rcPageArea;
    // For each axis one bit moves the area and another stretches it, and moving wins if both are
    // set. Flags 0x4 and 0x8 with a delta of (20, 30) turn {10, 10, 210, 110} into {10, 40, 230,
    // 140}.
    if (flags & 0x2) {
        m_rcPageArea.left += delta.cx;
        m_rcPageArea.right += delta.cx;
    } else if (flags & 0x4) {
        m_rcPageArea.right += delta.cx;
    }
    if (flags & 0x8) {
        m_rcPageArea.top += delta.cy;
        m_rcPageArea.bottom += delta.cy;
    } else if (flags & 0x10) {
        m_rcPageArea.bottom += delta.cy;
    }
    if (::EqualRect(&before, &m_rcPageArea))
        return FALSE;
    PlaceTabControl();
    return TRUE;
}

void CQxTabbedDialog::PaintPageFrame(HDC dc) {
    CQxTabbedPage* page = GetActivePage();
    if (!page || !page->m_hWnd)
        return;
    RECT rc;
    ::GetWindowRect(page->m_hWnd, &rc);
    ::MapWindowPoints(nullptr, m_hWnd, reinterpret_cast<POINT*>(&rc), 2);
    // Painting also updates the page area from where the page really is, so a later
    // PlaceTabControl starts from that. A page at {12, 40, 212, 140} with a strip 20 high and
    // margins {1, 0, 2, 4} gives {11, 20, 214, 144}.
    m_rcPageArea = {rc.left - m_rcMargins.left, rc.top - m_tabControl.GetHeight(), rc.right + m_rcMargins.right,
                    rc.bottom + m_rcMargins.bottom};
    if (UsesVisualStyles()) {
        if (HTHEME theme = g_themeLibrary.OpenThemeData(m_hWnd, L"TAB")) {
            RECT pane = {rc.left - m_rcMargins.left, rc.top - m_rcMargins.top, rc.right + m_rcMargins.right,
                         rc.bottom + m_rcMargins.bottom};
            // While the strip shows, the top border of the pane is clipped so that it does not
            // cover the tabs.
            RECT clip = pane;
            if (::IsWindowVisible(m_tabControl.m_hWnd))
                clip.top = rc.top;
            g_themeLibrary.DrawThemeBackground(theme, dc, TABP_PANE, 0, &pane, &clip);
            g_themeLibrary.CloseThemeData(theme);
            return;
        }
    }
    ::InflateRect(&rc, 1, 1);
    ::SetBkMode(dc, TRANSPARENT);
    HPEN light = ::CreatePen(PS_SOLID, 1, ::GetSysColor(COLOR_3DHILIGHT));
    HPEN shadow = ::CreatePen(PS_SOLID, 1, ::GetSysColor(COLOR_3DSHADOW));
    HGDIOBJ old = ::SelectObject(dc, light);
    Line(dc, rc.right - 1, rc.top, rc.left, rc.top);
    Line(dc, rc.left, rc.top, rc.left, rc.bottom);
    ::SelectObject(dc, shadow);
    Line(dc, rc.left + 1, rc.bottom, rc.right - 1, rc.bottom);
    Line(dc, rc.right - 1, rc.bottom, rc.right - 1, rc.top + 1);
    ::SelectObject(dc, ::GetStockObject(BLACK_PEN));
    Line(dc, rc.right, rc.top + 1, rc.right, rc.bottom + 1);
    Line(dc, rc.right, rc.bottom + 1, rc.left, rc.bottom + 1);
    ::SelectObject(dc, old);
    ::DeleteObject(light);
    ::DeleteObject(shadow);
}

void CQxTabbedDialog::OnEraseBackground(HDC dc) {
    // There must be an active page with a window, which WindowProc checks. The page's own
    // rectangle is left out so that it does not flicker, and the side bands take the full height,
    // so the four do not overlap.
    CQxTabbedPage* page = GetActivePage();
    RECT client, rc;
    ::GetClientRect(m_hWnd, &client);
    ::GetWindowRect(page->m_hWnd, &rc);
    ::MapWindowPoints(nullptr, m_hWnd, reinterpret_cast<POINT*>(&rc), 2);
    HBRUSH face = ::GetSysColorBrush(COLOR_BTNFACE);
    RECT bands[] = {{client.left, client.top, rc.left, client.bottom},
                    {rc.right, client.top, client.right, client.bottom},
                    {rc.left, client.top, rc.right, rc.top},
                    {rc.left, rc.bottom, rc.right, client.bottom}};
    for (const RECT& band : bands)
        ::FillRect(dc, &band, face);
}

void CQxTabbedDialog::SetTabHelpFromCursor(bool atCursor) {
    ::SetWindowContextHelpId(m_tabControl.m_hWnd, m_tabControl.GetItemData(atCursor));
}

LRESULT CQxTabbedDialog::OnTabNotify(NMHDR* header) {
    if (header->code == static_cast<UINT>(TCN_SELCHANGING)) {
        int selection = m_tabControl.GetCurSel();
        CQxTabbedPage* leaving = GetPage(selection);
        // Result 1 keeps the strip on its tab. The page is validated only if it is the one shown.
        if (selection == m_nCurrent && leaving && leaving->m_hWnd && !leaving->Validate())
            return 1;
        if (leaving && leaving->m_hWnd)
            ::ShowWindow(leaving->m_hWnd, SW_HIDE);
        return 0;
    }
    if (header->code == static_cast<UINT>(TCN_SELCHANGE))
        SetActivePage(m_tabControl.GetCurSel());
    return 0;
}

LRESULT CQxTabbedDialog::WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) {
    switch (msg) {
    case WM_GETOBJECT:
        return GetTabbedAccessible().OnGetObject(m_hWnd, wParam, lParam);
    case WM_NCDESTROY:
        if (m_pTabbedAccessible)
            m_pTabbedAccessible->Disconnect();
        break;
    case WM_NOTIFY: {
        auto* header = reinterpret_cast<NMHDR*>(lParam);
        if (!header || header->idFrom != kTabControlId || header->hwndFrom != m_tabControl.m_hWnd)
            break;
        LRESULT result = CQxDialog::WindowProc(msg, wParam, lParam);
        if (header->code == static_cast<UINT>(TCN_SELCHANGING) && result)
            return result;
        return OnTabNotify(header);
    }
    case WM_CLOSE:
        if (m_bRunningModal) {
            OnCancel();
            return 0;
        }
        break;
    case WM_CONTEXTMENU:
        if (reinterpret_cast<HWND>(wParam) == m_tabControl.m_hWnd)
            SetTabHelpFromCursor(true);
        break;
    case WM_HELP: {
        const auto* info = reinterpret_cast<const HELPINFO*>(lParam);
        if (info && info->hItemHandle == m_tabControl.m_hWnd)
            SetTabHelpFromCursor(::GetKeyState(VK_F1) >= 0);
        break;
    }
    case WM_SETFOCUS:
        // Focus coming back to the dialog goes on to the item the active page remembers.
        // SkipFocusRestoreOnce comes first because SetFocus acts at once.
        if (!GetRememberedItem()) {
            if (CQxTabbedPage* page = GetActivePage(); page && page->GetRememberedItem()) {
                RememberItem(nullptr);
                if (HWND window = page->GetRememberedItem()->GetSafeHwnd()) {
                    page->SkipFocusRestoreOnce();
                    ::SetFocus(window);
                    return 0;
                }
            }
        }
        break;
    case WM_ERASEBKGND:
        if (UsesVisualStyles() && GetActivePage() && GetActivePage()->m_hWnd) {
            OnEraseBackground(reinterpret_cast<HDC>(wParam));
            return 1;
        }
        break;
    case WM_THEMECHANGED: {
        m_tabControl.SetVisualStyles(UsesVisualStyles());
        RECT before = m_rcMargins;
        ComputeMargins();
        if (!::EqualRect(&before, &m_rcMargins))
            PlaceTabControl();
        break;
    }
    case WM_PAINT: {
        // The base class paints first, as it could otherwise paint over the frame. The frame then
        // needs a DC of its own from GetDC.
        LRESULT result = CQxDialog::WindowProc(msg, wParam, lParam);
        HDC dc = ::GetDC(m_hWnd);
        PaintPageFrame(dc);
        ::ReleaseDC(m_hWnd, dc);
        return result;
    }
    default:
        break;
    }
    return CQxDialog::WindowProc(msg, wParam, lParam);
}
