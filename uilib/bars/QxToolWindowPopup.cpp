// Popup toolbars (drop-down palettes) of the toolbar window: what opens one
// from a button, how the popup tracks the pointer and reports the choice,
// and how the opening button takes the chosen item's look or place.
#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "uilib/bars/QxToolWindow.h"

namespace {

bool InRect(const RECT& rect, POINT pt) { return ::PtInRect(&rect, pt) != FALSE; }

}  // namespace

RECT CQxToolWindow::MainPart(const CQxToolItem& item) const {
    if (!item.IsButton() || !(item.style & kButtonDropDown))
        return item.rect;
    const RECT& r = item.rect;
    const bool below = (m_style & kToolStyleArrowBelow) != 0;
    const int length = below ? r.bottom - r.top : r.right - r.left;
    const int c = std::min(m_metrics.EffectiveArrowWidth(below), length);
    return below ? RECT{r.left, r.top, r.right, r.top + length - c + 1}
                 : RECT{r.left, r.top, r.left + length - c + 1, r.bottom};
}

RECT CQxToolWindow::ArrowPart(const CQxToolItem& item) const {
    if (!item.IsButton() || !(item.style & kButtonDropDown))
        return RECT{};
    const RECT& r = item.rect;
    const bool below = (m_style & kToolStyleArrowBelow) != 0;
    const int length = below ? r.bottom - r.top : r.right - r.left;
    const int c = std::min(m_metrics.EffectiveArrowWidth(below), length);
    return below ? RECT{r.left, r.bottom - c, r.right, r.bottom} : RECT{r.right - c, r.top, r.right, r.bottom};
}

int CQxToolWindow::PartAt(const CQxToolItem& item, POINT pt) const {
    if (InRect(MainPart(item), pt))
        return 2;
    return InRect(ArrowPart(item), pt) ? 3 : 0;
}

void CQxToolWindow::DrawArrow(HDC dc, const CQxToolItem& item, const ToolDrawContext& context) const {
    const RECT part = ArrowPart(item);
    if (::IsRectEmpty(&part) || (context.skip & kSkipArrow))
        return;
    // A small downward triangle in the middle of the part.
    const int m = std::min(part.right - part.left, part.bottom - part.top);
    const int rows = std::max(2, m / 4);
    const int shift = (item.state & kButtonArrowPressed) ? 1 : 0;
    const int cx = (part.left + part.right) / 2 + shift, top = (part.top + part.bottom - rows) / 2 + shift;
    const COLORREF colour = item.Enabled() ? context.arrow : Colour(12);
    for (int row = 0; row < rows; ++row) {
        const int half = rows - 1 - row;
        const RECT line{cx - half, top + row, cx + half + 1, top + row + 1};
        ::SetBkColor(dc, colour);
        ::ExtTextOutA(dc, 0, 0, ETO_OPAQUE, &line, nullptr, 0, nullptr);
    }
}

// Triggers.

std::uint16_t CQxToolWindow::TriggerOnPress(const CQxToolItem& item, POINT pt, int part) {
    if (!item.triggers || m_isPopup || m_popupOpen || m_triggerSuppressed)
        return 0;
    m_pressPoint = pt;
    RECT mark = MainPart(item);
    const int size = m_metrics.EffectiveMarkSize();
    mark.left = mark.right - size - 3;
    mark.top = mark.bottom - size - 3;
    ::InflateRect(&mark, 2, 2);
    m_pressInMark = InRect(mark, pt);
    if (part == 2 && (item.triggers & kTriggerPress))
        return kTriggerPress;
    if (part == 3 && (item.triggers & kTriggerArrowPress))
        return kTriggerArrowPress;
    if (part == 2 && (item.triggers & kTriggerHold)) {
        if (m_holdDelay == 0)
            return kTriggerHold;
        ::SetTimer(m_hwnd, kHoldTimer, static_cast<UINT>(m_holdDelay), nullptr);
    }
    return 0;
}

std::uint16_t CQxToolWindow::TriggerOnMove(const CQxToolItem& item, POINT pt) {
    if (!item.triggers || m_popupOpen || m_triggerSuppressed || m_pressedPart != 2 ||
        !(::GetKeyState(VK_LBUTTON) & 0x8000))
        return 0;
    if ((item.triggers & kTriggerDrag) &&
        (std::abs(pt.x - m_pressPoint.x) >= m_dragThreshold || std::abs(pt.y - m_pressPoint.y) >= m_dragThreshold))
        return kTriggerDrag;
    const RECT main = MainPart(item);
    if ((item.triggers & kTriggerLeave) && !InRect(main, pt))
        return kTriggerLeave;
    return 0;
}

std::uint16_t CQxToolWindow::TriggerOnRelease(const CQxToolItem& item, int part, bool clicked) {
    ::KillTimer(m_hwnd, kHoldTimer);
    if (!item.triggers || !clicked || m_popupOpen || m_triggerSuppressed)
        return 0;
    if (part == 2 && (item.triggers & kTriggerClick))
        return kTriggerClick;
    if (part == 3 && (item.triggers & kTriggerArrowClick))
        return kTriggerArrowClick;
    if (part == 2 && (item.triggers & kTriggerMarkClick) && m_pressInMark)
        return kTriggerMarkClick;
    return 0;
}

// Opening and closing, the parent's side.

bool CQxToolWindow::OpenPopup(int index, std::uint16_t trigger) {
    ::KillTimer(m_hwnd, kHoldTimer);
    CQxToolItem* item = Button(static_cast<WPARAM>(index));
    if (!item || !m_notify || !::IsWindow(m_notify))
        return false;
    ToolPopupNotify ask{};
    ask.header = NMHDR{m_hwnd, static_cast<UINT_PTR>(::GetDlgCtrlID(m_hwnd)), TWN_GETPOPUP};
    ask.index = index;
    PackToolItemInfo(item->Info(), ask.button, kButtonInfoSize);
    ask.trigger = trigger;
    ask.popupItem = -1;
    HWND popup = reinterpret_cast<HWND>(::SendMessageA(m_notify, WM_NOTIFY, ask.header.idFrom, reinterpret_cast<LPARAM>(&ask)));
    if (!popup || !::IsWindow(popup) || ::SendMessageA(popup, TWM_ISPOPUP, 0, 0) != kPopupAnswer) {
        m_triggerSuppressed = true;  // until the next press
        return false;
    }
    m_popupButton = index;
    m_popupButtonId = item->id;
    std::memcpy(m_popupButtonInfo, ask.button, kButtonInfoSize);
    // The state before the press, for a popup that applies nothing.
    m_popupButtonState = static_cast<std::uint16_t>(item->state & ~(kButtonPressed | kButtonArrowPressed));

    ask.header.code = TWN_GETPOPUPPLACE;
    ask.popup = popup;
    LRESULT place = ::SendMessageA(m_notify, WM_NOTIFY, ask.header.idFrom, reinterpret_cast<LPARAM>(&ask));
    if (place < 0 || place > 5)
        place = 0;
    RECT button = item->rect;
    ::MapWindowPoints(m_hwnd, nullptr, reinterpret_cast<POINT*>(&button), 2);
    RECT window{}, client{};
    ::GetWindowRect(popup, &window);
    ::GetClientRect(popup, &client);
    ::MapWindowPoints(popup, nullptr, reinterpret_cast<POINT*>(&client), 2);
    // Client areas line up: the popup's frame lies outside the button's edges.
    const int frameLeft = client.left - window.left, frameTop = client.top - window.top;
    const int width = window.right - window.left, height = window.bottom - window.top;
    if (place <= 1) {
        const bool along = (place == 0) == m_horizontal;  // below (rows) or right (columns)
        RECT screen{};
        HDC dc = ::GetDC(nullptr);
        ::GetClipBox(dc, &screen);
        ::ReleaseDC(nullptr, dc);
        if (along && m_horizontal)
            place = button.bottom + height > screen.bottom ? 3 : 5;
        else if (along)
            place = button.right + width > screen.right ? 2 : 4;
        else if (m_horizontal)
            place = button.right + width > screen.right ? 2 : 4;
        else
            place = button.bottom + height > screen.bottom ? 3 : 5;
    }
    POINT at{};
    switch (place) {
    case 2: at = {button.left - width, button.top - frameTop}; break;
    case 3: at = {button.left - frameLeft, button.top - height}; break;
    case 4: at = {button.right, button.top - frameTop}; break;
    default: at = {button.left - frameLeft, button.bottom}; break;
    }
    ::SetWindowPos(popup, HWND_TOPMOST, at.x, at.y, 0, 0, SWP_NOSIZE | SWP_NOACTIVATE);

    m_popupOpen = true;
    m_popupFinishing = false;
    m_popupWindow = popup;
    const bool byPress = trigger == kTriggerPress || trigger == kTriggerHold || trigger == kTriggerDrag ||
                         trigger == kTriggerArrowPress;
    // The press ends here; the button shows pressed while the popup is open.
    m_pressed = -1;
    m_pressedPart = 0;
    if (::GetCapture() == m_hwnd)
        ::ReleaseCapture();
    const ToolPopupRecord attach{kPopupMagic, m_hwnd, byPress ? 1u : 0u, ask.popupItem};
    ::SendMessageA(popup, TWM_POPUPATTACH, 0, reinterpret_cast<LPARAM>(&attach));
    item = Button(static_cast<WPARAM>(index));
    if (item) {
        const bool arrow = trigger == kTriggerArrowClick || trigger == kTriggerArrowPress;
        item->state = static_cast<std::uint16_t>((item->state & ~(kButtonPressed | kButtonArrowPressed)) |
                                                 (arrow ? kButtonArrowPressed : kButtonPressed));
        InvalidateItem(*item);
        ::UpdateWindow(m_hwnd);
    }
    ::ShowWindow(popup, SW_SHOWNA);
    ::SendMessageA(popup, TWM_POPUPSHOWN, 0, 0);
    m_focusBefore = ::SetFocus(m_hwnd);
    return true;
}

void CQxToolWindow::ClosePopup() {
    if (!m_popupOpen || m_popupFinishing)
        return;
    if (m_popupWindow && ::IsWindow(m_popupWindow)) {
        // It finishes without a choice and reports back as usual.
        ::SendMessageA(m_popupWindow, TWM_CLOSEPOPUP, 0, 0);
        return;
    }
    RestoreOpeningButton(2);
}

void CQxToolWindow::OnPopupSelected(const ToolPopupResult& result) {
    m_popupFinishing = true;
    m_popupResult = result;
    if (::GetFocus() == m_hwnd) {
        HWND back = m_focusBefore && ::IsWindow(m_focusBefore) ? m_focusBefore : ::GetActiveWindow();
        if (back && back != m_hwnd)
            ::SetFocus(back);
    }
}

void CQxToolWindow::OnPopupDone(HWND popup) {
    if (!m_popupOpen || popup != m_popupWindow)
        return;
    int outcome = 2;
    const int chosen = m_popupResult.popup == popup ? m_popupResult.index : -1;
    CQxToolItem* opening = Item(static_cast<WPARAM>(m_popupButton));
    const bool stillThere = opening && opening->id == m_popupButtonId;
    if (chosen >= 0 && ::IsWindow(popup) && m_notify && ::IsWindow(m_notify)) {
        ToolPopupOutcomeNotify result{};
        result.header = NMHDR{m_hwnd, static_cast<UINT_PTR>(::GetDlgCtrlID(m_hwnd)), TWN_POPUPRESULT};
        result.index = m_popupButton;
        if (stillThere)
            PackToolItemInfo(opening->Info(), result.button, kButtonInfoSize);
        result.popup = popup;
        result.value = chosen;
        const bool button = m_popupResult.kind == kItemKindButton;
        ::SendMessageA(popup, button ? TWM_GETBUTTONINFO : TWM_GETITEMINFO, static_cast<WPARAM>(chosen),
                       reinterpret_cast<LPARAM>(result.item));
        const LRESULT reply = ::SendMessageA(m_notify, WM_NOTIFY, result.header.idFrom, reinterpret_cast<LPARAM>(&result));
        opening = Item(static_cast<WPARAM>(m_popupButton));
        if (button && (reply == 0 || reply == 1) && opening && opening->id == m_popupButtonId) {
            // The popup's item must still be the one chosen.
            std::uint8_t now[kButtonInfoSize] = {};
            const bool same = ::SendMessageA(popup, TWM_GETBUTTONINFO, static_cast<WPARAM>(chosen),
                                             reinterpret_cast<LPARAM>(now)) != 0 &&
                              UnpackToolItemInfo(now, sizeof now).command ==
                                  UnpackToolItemInfo(result.item, sizeof result.item).command;
            if (same && ApplyPopupChoice(m_popupButton, static_cast<int>(reply), chosen))
                outcome = static_cast<int>(reply);
        }
    }
    RestoreOpeningButton(outcome);
}

bool CQxToolWindow::ApplyPopupChoice(int index, int reply, int chosen) {
    ToolItemRecordRequest request{chosen, 0, nullptr};
    const LRESULT length = ::SendMessageA(m_popupWindow, TWM_GETITEMRECORD, 0, reinterpret_cast<LPARAM>(&request));
    if (length <= 0)
        return false;
    std::vector<std::uint8_t> bytes(static_cast<size_t>(length));
    request = {chosen, static_cast<std::int32_t>(length), bytes.data()};
    ToolItemRecord record;
    if (::SendMessageA(m_popupWindow, TWM_GETITEMRECORD, 0, reinterpret_cast<LPARAM>(&request)) != length ||
        !ParseToolItemRecord(bytes.data(), bytes.size(), record) || record.kind != kItemKindButton)
        return false;
    CQxToolItem& opening = *m_items[static_cast<size_t>(index)];
    if (reply == 0) {
        // Copy the look: the chosen item's pictures, text and command.
        CQxToolItem look;
        look.kind = kItemKindButton;
        look.rect = opening.rect;
        look.imageNames = record.images;
        if (record.stripIndex != 0xFFFF) {
            look.stripSizes = record.stripSizes;
            look.stripIndex = record.stripIndex;
        }
        std::wstring text = record.text;
        if (record.textId && !LoadText(record.textId, text))
            return false;
        if (!look.imageNames.empty() && (look.imageNames.size() != static_cast<size_t>(m_imageSetCount) || !ReloadImage(look)))
            return false;
        if (!SetTextField(look, text, record.textField == 0xFFFF ? -1 : record.textField))
            return false;
        std::swap(opening.image, look.image);
        std::swap(opening.imageSize, look.imageSize);
        opening.imageNames = look.imageNames;
        opening.stripSizes = look.stripSizes;
        opening.stripIndex = look.stripIndex;
        opening.text = look.text;
        opening.textId = record.textId;
        opening.textField = record.textId && record.textField != 0xFFFF ? record.textField : -1;
        opening.command = record.command;
        InvalidateItem(opening);
        return true;
    }
    // Replace: a new item from the record takes the button's place and id.
    const int added = RestoreItem(record);
    if (added < 0)
        return false;
    auto item = std::move(m_items[static_cast<size_t>(added)]);
    m_items.erase(m_items.begin() + added);
    CQxToolItem& old = *m_items[static_cast<size_t>(index)];
    item->flags = static_cast<std::uint16_t>((item->flags & ~kItemGroupStart) | (old.flags & kItemGroupStart));
    ::OffsetRect(&item->rect, old.rect.left - item->rect.left, old.rect.top - item->rect.top);
    item->id = old.id;
    item->state &= static_cast<std::uint16_t>(~(kButtonPressed | kButtonArrowPressed));
    if (m_hot == index)
        m_hot = -1;
    m_items[static_cast<size_t>(index)] = std::move(item);
    ::InvalidateRect(m_hwnd, nullptr, TRUE);
    return true;
}

void CQxToolWindow::RestoreOpeningButton(int outcome) {
    HWND popup = m_popupWindow;
    const int index = m_popupButton;
    CQxToolItem* item = Item(static_cast<WPARAM>(index));
    if (item && item->id != m_popupButtonId && outcome != 1)
        item = nullptr;
    if (item) {
        item->state &= static_cast<std::uint16_t>(~(kButtonPressed | kButtonArrowPressed));
        if (item->style & kButtonCheck) {
            const std::uint16_t checks = kButtonChecked | kButtonIndeterminate;
            item->state = static_cast<std::uint16_t>(
                (item->state & ~checks) | (outcome == 2 ? m_popupButtonState & checks : kButtonChecked));
        }
        InvalidateItem(*item);
    }
    m_popupOpen = false;
    m_popupFinishing = false;
    m_popupWindow = nullptr;
    m_popupButton = -1;
    m_popupResult = {};
    if (m_notify && ::IsWindow(m_notify)) {
        ToolPopupOutcomeNotify closed{};
        closed.header = NMHDR{m_hwnd, static_cast<UINT_PTR>(::GetDlgCtrlID(m_hwnd)), TWN_POPUPCLOSED};
        closed.index = index;
        if (item)
            PackToolItemInfo(item->Info(), closed.button, kButtonInfoSize);
        closed.popup = popup;
        closed.value = outcome;
        std::memcpy(closed.item, m_popupButtonInfo, kButtonInfoSize);
        ::SendMessageA(m_notify, WM_NOTIFY, closed.header.idFrom, reinterpret_cast<LPARAM>(&closed));
    }
}

HWND CQxToolWindow::CreatePopup(const ToolPopupCreate& create) {
    const ToolPopupRecord record{kPopupMagic, m_hwnd, 0, -1};
    return ::CreateWindowExW(WS_EX_TOOLWINDOW, kToolWindowClassW, L"", WS_CHILD | WS_CLIPSIBLINGS, 0, 0,
                             m_metrics.button.cx, m_metrics.button.cy, ::GetDesktopWindow(),
                             reinterpret_cast<HMENU>(create.childId), create.instance,
                             const_cast<ToolPopupRecord*>(&record));
}

// The popup's side.

void CQxToolWindow::AttachPopup(const ToolPopupRecord& record) {
    m_attached = true;
    m_finishing = false;
    m_releaseSeen = false;
    m_overItemSeen = false;
    m_popupParent = record.owner;
    m_openedByPress = record.openedByPress != 0;
    m_tracked = -1;
    m_initialPressed = record.pressedIndex;
    TrackPopupItem(record.pressedIndex);
    ::SetCapture(m_hwnd);
}

void CQxToolWindow::TrackPopupItem(int index) {
    if (index == m_tracked)
        return;
    if (CQxToolItem* old = Button(static_cast<WPARAM>(m_tracked))) {
        old->state &= static_cast<std::uint16_t>(~(kButtonPressed | kButtonArrowPressed));
        InvalidateItem(*old);
    }
    m_tracked = -1;
    if (CQxToolItem* now = Button(static_cast<WPARAM>(index)); now && now->Enabled()) {
        now->state |= kButtonPressed;
        m_tracked = index;
        InvalidateItem(*now);
    }
    ::UpdateWindow(m_hwnd);
}

void CQxToolWindow::PopupMouse(UINT msg, POINT pt, WPARAM keys) {
    if (!m_attached)
        return;
    RECT client;
    ::GetClientRect(m_hwnd, &client);
    const int hit = InRect(client, pt) ? HitTest(pt) : -1;
    const CQxToolItem* item = Item(static_cast<WPARAM>(hit));
    const bool onItem = item && (!item->IsButton() || item->Enabled());
    switch (msg) {
    case WM_MOUSEMOVE:
        if (onItem && !m_overItemSeen) {
            m_overItemSeen = true;  // the item shown pressed at the start lets go
            m_initialPressed = -1;
        }
        if (keys & MK_LBUTTON) {
            TrackPopupItem(onItem ? hit : m_initialPressed);
        } else {
            TrackPopupItem(m_initialPressed);
            SetHot(onItem && item->IsButton() ? hit : -1);
        }
        return;
    case WM_LBUTTONDOWN:
        if (!onItem)
            FinishPopup(-1);
        else
            TrackPopupItem(hit);
        return;
    case WM_LBUTTONUP:
        if (onItem) {
            FinishPopup(hit);
        } else if (m_openedByPress && !m_releaseSeen) {
            m_releaseSeen = true;  // press, drag, release: the popup stays open
        } else {
            FinishPopup(-1);
        }
        m_releaseSeen = true;
        return;
    default: return;
    }
}

void CQxToolWindow::FinishPopup(int index) {
    if (!m_attached || m_finishing)
        return;
    m_finishing = true;
    if (::GetCapture() == m_hwnd)
        ::ReleaseCapture();
    ::ShowWindow(m_hwnd, SW_HIDE);
    const CQxToolItem* item = Item(static_cast<WPARAM>(index));
    const ToolPopupResult result{kPopupMagic, m_hwnd, item ? index : -1, item ? item->kind : 0u};
    HWND parent = m_popupParent;
    if (parent && ::IsWindow(parent)) {
        ::SendMessageA(parent, TWM_POPUPSELECTED, 0, reinterpret_cast<LPARAM>(&result));
        ::PostMessageA(parent, TWM_POPUPDONE, reinterpret_cast<WPARAM>(m_hwnd), 0);
    }
    TrackPopupItem(-1);
    SetHot(-1);
    m_attached = false;
    m_finishing = false;
    m_popupParent = nullptr;
    m_initialPressed = -1;
}
