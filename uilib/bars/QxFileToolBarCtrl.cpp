/*
 * Fills a toolbar from a fixed button table and answers the notifications it gets back for tips,
 * arrow painting and the view palette. Setup inserts the wanted buttons and lays them out in one
 * row. The palette is a second toolbar, made on the first request, placed and sized just before it
 * shows, and destroyed together with this window; a choice in it goes to the parent as WM_COMMAND.
 * Tool tips come by two routes, the toolbar's own tooltip window and the framework's, and both
 * find their text through the same command table.
 */
#include "uilib/bars/QxFileToolBarCtrl.h"
#include "uilib/base/FillSolid.h"

#include <algorithm>
#include <string>

#include "uilib/base/ResourceChain.h"

FW_BEGIN_MESSAGE_MAP(CQxFileToolBarCtrl, CQxToolBarCtrl)
    FW_ON_WM_TIMER()
    FW_ON_WM_DESTROY()
FW_END_MESSAGE_MAP()

namespace {

// The order here is the order on the toolbar: Setup walks this table and only looks up each
// command in the caller's list. The fields follow Button: command, bitmap, groupStart, check,
// enabled, dropDown, special, triggers, userData.
constexpr CQxFileToolBarCtrl::Button kButtons[] = {
    {60212, 32522, false, false, true, false, false, 0, 0xB8C66710},
    {60209, 32523, false, false, true, false, false, 0, 0xB8C66711},
    {60294, 32590, false, false, true, false, false, 0, 0xB8C6679F},
    {60276, 32533, true, false, true, false, true, 0x1A, 0xB8C66713},
    {60191, 32524, true, false, true, false, false, 0, 0xB8C66712},
    {60278, 32525, true, false, true, true, true, 0x80, 0xB8C66714},
    {60201, 32529, false, true, true, false, false, 0, 0xB8C66715},
    {60206, 32530, true, true, true, false, false, 0, 0xB8C66716},
    {60277, 32531, false, true, true, false, false, 0, 0xB8C66717},
    {60198, 32532, true, false, true, false, false, 0, 0xB8C66718},
};

// The views the view button offers: command, picture, text.
constexpr struct {
    // Palette items are inserted in this order and a choice is reported by index, so the order is
    // part of what the dialog sees. With two views only the first two rows are used.
    UINT command, bitmap, text;
} kViews[] = {{60278, 32525, 65451}, {60279, 32526, 65452}, {60280, 32527, 65453}, {60281, 32528, 65454}};

// The four view commands share one text, so the tip stays the same whichever view's look the
// button has taken.
constexpr struct {
    UINT command, text;
} kTips[] = {{60191, 65430}, {60198, 65402}, {60201, 65399}, {60206, 65400}, {60209, 65397}, {60212, 65429},
             {60276, 65417}, {60277, 65401}, {60278, 65398}, {60279, 65398}, {60280, 65398}, {60281, 65398},
             {60294, 65509}};

// String resources are stored in blocks of 16, and type 6 is RT_STRING. The module is therefore
// looked up by block number: 65430 >> 4 is 4089, so the text lies in block 4090.
bool LoadText(UINT id, std::wstring& text) {
    HMODULE module = FindResourceModule(MAKEINTRESOURCEA((id >> 4) + 1), MAKEINTRESOURCEA(6));
    return LoadModuleStringW(module, id, text);
}

}  // namespace

std::span<const CQxFileToolBarCtrl::Button> CQxFileToolBarCtrl::Buttons() { return kButtons; }

UINT CQxFileToolBarCtrl::TipStringId(UINT command) {
    for (const auto& tip : kTips) {
        if (tip.command == command)
            return tip.text;
    }
    return 0;
}

// Heights outside the two ranges pass through unchanged: 25 stays 25, and so does everything from
// 29 up.
int CQxFileToolBarCtrl::NormalisedHeight(int height) {
    if (height <= 24)
        return 24;
    return height >= 26 && height <= 28 ? 27 : height;
}

// WM_SETFONT does not hand the font over to the palette, so the one made in GetViewPopup is
// deleted here.
CQxFileToolBarCtrl::~CQxFileToolBarCtrl() {
    if (m_hMenuFont)
        ::DeleteObject(m_hMenuFont);
}

// Adjusts the window's height first, then inserts the wanted buttons in table order, and lays out
// once at the end, when all of them are in.
BOOL CQxFileToolBarCtrl::Setup(const UINT* wanted, BOOL flat, BOOL twoViews) {
    if (!m_hWnd || !::IsWindow(m_hWnd))
        return FALSE;
    m_bTwoViews = twoViews;
    RECT window{};
    ::GetWindowRect(m_hWnd, &window);
    const int h = NormalisedHeight(window.bottom - window.top);
    // Buttons are square, with the normalised window height as their side: a window 28 high gets
    // buttons of 27 by 27 and is itself made 27 high.
    SIZE button{h, h};
    SendMessage(TWM_SETBUTTONSIZE, 0, reinterpret_cast<LPARAM>(&button));
    ::SetWindowPos(m_hWnd, nullptr, 0, 0, window.right - window.left, h, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    // The new style bits are added to the ones already set, which is why the style is read first.
    if (flat)
        SendMessage(TWM_SETSTYLE, 0, SendMessage(TWM_GETSTYLE) | kToolStyleFlat | kToolStyleWrapLine | kToolStyleTextBeside);
    // A null list ends the loop at once, so no button counts as wanted.
    const auto isWanted = [wanted](UINT command) {
        for (const UINT* id = wanted; id && *id; ++id) {
            if (*id == command)
                return true;
        }
        return false;
    };
    for (const Button& b : kButtons) {
        if (!isWanted(b.command))
            continue;
        // The special mark means two things. Together with a drop-down part, as for 60278, it
        // makes the item owner-drawn; without one, as for 60276, it goes into InsertButton as the
        // 1 further down.
        const std::uint16_t flags =
            static_cast<std::uint16_t>((b.groupStart ? kItemGroupStart : 0) | (b.special && b.dropDown ? kItemOwnerDraw : 0));
        const std::uint16_t style = static_cast<std::uint16_t>(kButtonImage | (b.check ? kButtonCheck : 0) |
                                                               (b.dropDown ? kButtonDropDown : 0));
        const int index = InsertButton(b.command, flags, style, b.enabled ? kButtonEnabled : 0, b.triggers,
                                       b.special && !b.dropDown ? 1 : 0, b.userData);
        if (index < 0)
            return FALSE;
        const LPCSTR picture = MAKEINTRESOURCEA(b.bitmap);
        // The picture is passed as a resource id in pointer form, not as a name, so the address of
        // the local variable is needed only for the array of one.
        SetButtonImages(index, 1, &picture);
    }
    // Lays the items out in a single row and, through kLayoutCommit, applies the result.
    ToolLayoutRequest row{kLayoutRow | kLayoutCommit, 0, 0, 0};
    SendMessage(TWM_CALCLAYOUT, 0, reinterpret_cast<LPARAM>(&row));
    EnableToolTips(TRUE);
    return TRUE;
}

// The last item's right and bottom edges serve directly as the window's width and height. Without
// items, or if the rectangle cannot be had, the window keeps its size.
void CQxFileToolBarCtrl::SizeToLastItem() {
    const LRESULT count = SendMessage(TWM_GETITEMCOUNT);
    RECT last{};
    if (count <= 0 || !SendMessage(TWM_GETITEMRECT, static_cast<WPARAM>(count - 1), reinterpret_cast<LPARAM>(&last)))
        return;
    ::SetWindowPos(m_hWnd, nullptr, 0, 0, last.right, last.bottom, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

// Asks the framework first and looks among the toolbar's items only when it finds nothing. The
// command serves as the tool's id, so a tip request that comes back to OnNotify carries it in
// idFrom.
INT_PTR CQxFileToolBarCtrl::OnToolHitTest(CFwPoint point, TOOLINFOA* info) const {
    const INT_PTR framework = CQxToolBarCtrl::OnToolHitTest(point, info);
    if (framework != -1)
        return framework;
    POINT pt = point;
    const LRESULT index = SendMessage(TWM_HITTEST, 0, reinterpret_cast<LPARAM>(&pt));
    if (index < 0)
        return -1;
    // Item data travels as a packed byte record and is unpacked before any field is read. The
    // zeroed buffer gives command 0, meaning no tool, if nothing is filled in.
    std::uint8_t bytes[kItemInfoSize] = {};
    SendMessage(TWM_GETITEMINFO, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(bytes));
    const ToolItemInfo item = UnpackToolItemInfo(bytes, sizeof bytes);
    if (item.command == 0)
        return -1;
    // Only buttons fill in info; for other kinds of item with a command the id is returned and
    // info stays as it was.
    if (info && item.kind == kItemKindButton) {
        SendMessage(TWM_GETITEMRECT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&info->rect));
        info->hwnd = m_hWnd;
        info->uId = item.command;
        // Leaves the text open, so the tooltip asks for it by notification when it is about to
        // show.
        info->lpszText = LPSTR_TEXTCALLBACKA;
    }
    return item.command;
}

// Creates the palette window, attaches a toolbar object to it, and gives it font, buttons and a
// common button size. Later calls return the same window, so the number of views is settled by
// m_bTwoViews at the first call.
HWND CQxFileToolBarCtrl::GetViewPopup() {
    if (m_pPopup)
        return m_pPopup->m_hWnd;
    // If this fails, m_pPopup stays null and the next opening tries again.
    HWND popup = CreatePopup(1);
    if (!popup)
        return nullptr;
    auto ctrl = std::make_unique<CQxToolBarCtrl>();
    ctrl->Attach(popup);
    RECT window{};
    ::GetWindowRect(m_hWnd, &window);
    // Uses the same height rule as Setup, so the palette's buttons are as high as those of the
    // toolbar.
    const int h = NormalisedHeight(window.bottom - window.top);
    ctrl->SendMessage(TWM_SETSTYLE, 0, ctrl->SendMessage(TWM_GETSTYLE) | kToolStyleFlat | kToolStyleTextBeside);
    ctrl->SendMessage(TWM_SETFRAME, 0, 0x000F0002);
    RECT margins{4, 4, 4, 4};
    ctrl->SendMessage(TWM_SETFRAMEMARGINS, 0, reinterpret_cast<LPARAM>(&margins));
    NONCLIENTMETRICSW metrics{};
    metrics.cbSize = sizeof metrics;
    // The menu font is made once and kept in the member, because the palette goes on using it
    // after this method returns.
    if (!m_hMenuFont && ::SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0))
        m_hMenuFont = ::CreateFontIndirectW(&metrics.lfMenuFont);
    if (m_hMenuFont)
        ctrl->SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(m_hMenuFont), 0);
    int widest = 0;
    HDC dc = ::GetDC(popup);
    // Text has to be measured in the font the palette was given, or the button width would not fit
    // it. The stock font stands in when no menu font could be made.
    HGDIOBJ old = ::SelectObject(dc, m_hMenuFont ? m_hMenuFont : ::GetStockObject(DEFAULT_GUI_FONT));
    const size_t views = m_bTwoViews ? 2 : std::size(kViews);
    for (size_t i = 0; i < views; ++i) {
        const int index = ctrl->InsertButton(kViews[i].command, 0, kButtonImage | kButtonText, kButtonEnabled);
        const LPCSTR picture = MAKEINTRESOURCEA(kViews[i].bitmap);
        ctrl->SetButtonImages(index, 1, &picture);
        // The toolbar gets the string's id here; the text loaded below is only for measuring.
        ctrl->SendMessage(TWM_SETBUTTONTEXT, static_cast<WPARAM>(index), kViews[i].text);
        std::wstring text;
        SIZE extent{};
        if (LoadText(kViews[i].text, text))
            ::GetTextExtentPoint32W(dc, text.c_str(), static_cast<int>(text.size()), &extent);
        widest = std::max(widest, static_cast<int>(extent.cx));
    }
    ::SelectObject(dc, old);
    ::ReleaseDC(popup, dc);
    // All the buttons get the width of the widest text plus h + 4 pixels: with h at 24 and a text
    // 60 wide they are 88 by 24.
    SIZE button{std::max(h, widest + h + 4), h};
    ctrl->SendMessage(TWM_SETBUTTONSIZE, 0, reinterpret_cast<LPARAM>(&button));
    m_pPopup = std::move(ctrl);
    return popup;
}

// Lays the palette out as a column, fits its window round it, and reports which palette item
// matches the button that opened it. Any other popup is left alone.
LRESULT CQxFileToolBarCtrl::PlacePopup(ToolPopupNotify& notify) {
    if (!m_pPopup || notify.popup != m_pPopup->m_hWnd)
        return 0;
    // The layout request is also the answer: its cx and cy are read below as the size of the
    // column, so it must be sent before the window is sized.
    ToolLayoutRequest column{kLayoutColumn | kLayoutCommit, 0, 0, 0};
    m_pPopup->SendMessage(TWM_CALCLAYOUT, 0, reinterpret_cast<LPARAM>(&column));
    // The window around a client area that holds the items exactly.
    RECT window{}, client{};
    ::GetWindowRect(notify.popup, &window);
    ::GetClientRect(notify.popup, &client);
    // The frame's thickness is the window width less the client width. A window 110 wide with a
    // client area of 100 adds 10 to the column's width.
    const int cx = column.cx + (window.right - window.left) - client.right;
    const int cy = column.cy + (window.bottom - window.top) - client.bottom;
    ::SetWindowPos(notify.popup, nullptr, 0, 0, cx, cy, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    const UINT opening = UnpackToolItemInfo(notify.button, sizeof notify.button).command;
    // Stays -1 unless FindButtons stores an index for the opening button's command.
    int found = -1;
    m_pPopup->FindButtons(opening, 1, &found);
    notify.popupItem = found;
    return 0;
}

// Builds the drop-down arrow from one-pixel rows, each a pixel shorter at both ends than the one
// above, centred in the arrow part of the button.
void CQxFileToolBarCtrl::DrawArrow(const ToolPaintNotify& paint) const {
    const RECT& part = paint.context.arrowRect;
    if (::IsRectEmpty(&part))
        return;
    // Half the smaller side, made odd. A part 12 wide and 22 high gives 6, then 5, and so three
    // rows of 6, 4 and 2 pixels starting 3 pixels in. A side of one pixel gives -1 and a row of no
    // width.
    int d = std::min(part.right - part.left, part.bottom - part.top) / 2;
    if (d % 2 == 0)
        --d;
    const int rows = d / 2 + 1;
    const ToolItemInfo button = UnpackToolItemInfo(paint.button, sizeof paint.button);
    // A pressed arrow moves one pixel right and down, as if pushed in.
    const int shift = (button.state & kButtonArrowPressed) ? 1 : 0;
    const int left = part.left + (part.right - part.left - (d + 1)) / 2 + shift;
    const int top = part.top + (part.bottom - part.top - rows) / 2 + shift;
    const bool enabled = (button.state & kButtonEnabled) != 0;
    const auto triangle = [&](int dx, int dy, COLORREF colour) {
        for (int row = 0; row < rows; ++row)
            FillSolid(paint.dc, {left + dx + row, top + dy + row, left + dx + d + 1 - row, top + dy + row + 1}, colour);
    };
    // A disabled arrow looks engraved: a highlight copy one pixel off, with the grey one over it.
    // The highlight must come first, or it would cover part of the grey.
    if (!enabled)
        triangle(1, 1, ::GetSysColor(COLOR_BTNHIGHLIGHT));
    triangle(0, 0, enabled ? paint.context.arrow : ::GetSysColor(COLOR_GRAYTEXT));
}

// Handles the toolbar's own notifications. TRUE with an answer in result means the notification is
// dealt with; FALSE leaves it open. Item records inside the notifications are packed and have to
// be unpacked to get at the command.
BOOL CQxFileToolBarCtrl::OnChildNotify(UINT msg, WPARAM wParam, LPARAM lParam, LRESULT* result) {
    if (msg != WM_NOTIFY || !lParam)
        return CQxToolBarCtrl::OnChildNotify(msg, wParam, lParam, result);
    auto* header = reinterpret_cast<NMHDR*>(lParam);
    LRESULT answer = 0;
    switch (header->code) {
    case TWN_GETPOPUP: {
        auto* ask = reinterpret_cast<ToolPopupNotify*>(lParam);
        // The range is tested instead of one command because the button can carry any of the four
        // view commands once a view has been chosen.
        const UINT command = UnpackToolItemInfo(ask->button, sizeof ask->button).command;
        // Other buttons' palettes are the dialog's own.
        if (command < kFirstView || command > kLastView)
            return FALSE;
        answer = reinterpret_cast<LRESULT>(GetViewPopup());
        break;
    }
    case TWN_GETPOPUPPLACE: answer = PlacePopup(*reinterpret_cast<ToolPopupNotify*>(lParam)); break;
    case TWN_PREPAINT: {
        auto* paint = reinterpret_cast<ToolPaintNotify*>(lParam);
        // Keeps the toolbar from drawing its arrow, so that the one painted at TWN_POSTPAINT is
        // the only one. The two cases belong together.
        if (paint->kind == kItemKindButton)
            paint->context.skip |= kSkipArrow;
        break;
    }
    case TWN_POSTPAINT: {
        const auto* paint = reinterpret_cast<const ToolPaintNotify*>(lParam);
        if (paint->kind == kItemKindButton)
            DrawArrow(*paint);
        break;
    }
    case TWN_POPUPRESULT: {
        const auto* chosen = reinterpret_cast<const ToolPopupOutcomeNotify*>(lParam);
        const UINT command = UnpackToolItemInfo(chosen->item, sizeof chosen->item).command;
        // A negative value means that nothing was chosen. Otherwise it is the view's index, so the
        // third view, index 2, reaches the dialog as 60204.
        if (chosen->value >= 0 && command >= kFirstView && command <= kLastView) {
            // Sent, not posted: the dialog has handled the new view before this notification
            // returns.
            if (HWND dialog = ::GetParent(m_hWnd))
                ::SendMessageA(dialog, WM_COMMAND, kFirstViewChosen + static_cast<UINT>(chosen->value), 0);
        }
        answer = 0;  // the view button takes the chosen view's look
        break;
    }
    case TWN_GETTIPTEXTW: {
        // The toolbar's own tooltip window asks by item: the text by its command.
        auto* ask = reinterpret_cast<ToolTipTextNotifyW*>(lParam);
        // Stays empty for a command without a tip or a string that cannot be loaded, and the
        // tooltip then gets an empty text.
        std::wstring text;
        if (const UINT id = TipStringId(UnpackToolItemInfo(ask->item, sizeof ask->item).command))
            LoadText(id, text);
        // Longer texts are cut, with one place kept for the terminating zero.
        const size_t n = std::min<size_t>(text.size(), std::size(ask->request.szText) - 1);
        std::wmemcpy(ask->request.szText, text.c_str(), n);
        ask->request.szText[n] = L'\0';
        // The text pointer refers to the buffer inside the request, which outlives this function,
        // and not to the local string.
        ask->request.lpszText = ask->request.szText;
        break;
    }
    default: return CQxToolBarCtrl::OnChildNotify(msg, wParam, lParam, result);
    }
    if (result)
        *result = answer;
    return TRUE;
}

// Answers text requests from tooltip windows other than the toolbar's own, in both the 8-bit and
// the wide form. The other notifications go on to the base class.
BOOL CQxFileToolBarCtrl::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) {
    auto* header = reinterpret_cast<NMHDR*>(lParam);
    if (!header || (header->code != TTN_NEEDTEXTA && header->code != TTN_NEEDTEXTW))
        return CQxToolBarCtrl::OnNotify(wParam, lParam, result);
    // The toolbar window's own tooltip window asks the window itself.
    if (header->hwndFrom == reinterpret_cast<HWND>(SendMessage(TWM_GETTOOLTIPS)))
        return CQxToolBarCtrl::OnNotify(wParam, lParam, result);
    const bool wide = header->code == TTN_NEEDTEXTW;
    const UINT flags = wide ? reinterpret_cast<NMTTDISPINFOW*>(lParam)->uFlags : reinterpret_cast<NMTTDISPINFOA*>(lParam)->uFlags;
    std::wstring text;
    // With TTF_IDISHWND set, idFrom is a window handle and not a command, so it must not be looked
    // up; the answer is then an empty text.
    if (!(flags & TTF_IDISHWND)) {
        const UINT id = TipStringId(static_cast<UINT>(header->idFrom));
        if (id)
            LoadText(id, text);
    }
    if (wide) {
        auto* info = reinterpret_cast<NMTTDISPINFOW*>(lParam);
        // At most 40 characters and the zero are written, which fits the 80 places of szText.
        const size_t n = std::min<size_t>(text.size(), 40);
        std::wmemcpy(info->szText, text.c_str(), n);
        info->szText[n] = L'\0';
        info->lpszText = info->szText;
    } else {
        auto* info = reinterpret_cast<NMTTDISPINFOA*>(lParam);
        // With an explicit length WideCharToMultiByte writes no terminating zero. The zeroed
        // buffer and the byte held back supply it before lstrcpyn cuts the text to 79 bytes.
        char ansi[160] = {};
        ::WideCharToMultiByte(CP_ACP, 0, text.c_str(), static_cast<int>(text.size()), ansi, sizeof ansi - 1, nullptr, nullptr);
        ::lstrcpynA(info->szText, ansi, 80);
        info->lpszText = info->szText;
    }
    if (result)
        *result = 0;
    return TRUE;
}

// The timer fires once: it is stopped on its first tick and the flag is cleared. Other timer ids
// go to the default handling.
void CQxFileToolBarCtrl::OnTimer(UINT_PTR id) {
    if (id == kTimer) {
        KillTimer(kTimer);
        m_bTimerFlag = FALSE;
        return;
    }
    Default();
}

// The palette window is destroyed before its object is released. It may already be gone by then,
// hence the IsWindow test.
void CQxFileToolBarCtrl::OnDestroy() {
    if (m_pPopup) {
        if (m_pPopup->m_hWnd && ::IsWindow(m_pPopup->m_hWnd))
            m_pPopup->DestroyWindow();
        m_pPopup.reset();
    }
    Default();
}
