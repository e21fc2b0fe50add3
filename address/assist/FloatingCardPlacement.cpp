/*
 * Keeps one window corner per mode in a profile record and puts a window back there. Constructing
 * the object loads the record and Remember saves it. The static functions do their job with a
 * short-lived object, so no corner is held in memory between their calls.
 */
#include "address/assist/FloatingCardPlacement.h"

namespace {

constexpr WORD kProfileId = 116;

int ModeSlot(bool addressBookMode) { return addressBookMode ? 0 : 1; }

}  // namespace

CFloatingCardPlacement::CFloatingCardPlacement() : CDialogProfile(kProfileId) { Load(kExchangeLoad); }

// Item 3 is m_place[0] and item 6 is m_place[3]. A slot's left is at slot * 2, so the other modes
// (slot 1) use items 5 and 6.
void CFloatingCardPlacement::ExchangeItem(int item, int kind, int mode) {
    if ((item == 1 || item == 2) && kind == kItemShort)
        ExchangeShort(item, m_stored[item - 1], kind, mode);
    else if (item >= 3 && item <= 6 && kind == kItemInt)
        ExchangeInt(item, m_place[item - 3], kind, mode);
}

std::optional<POINT> CFloatingCardPlacement::StoredPosition(bool addressBookMode) const {
    const int slot = ModeSlot(addressBookMode);
    if (!m_stored[slot])
        return std::nullopt;
    return POINT{m_place[slot * 2], m_place[slot * 2 + 1]};
}

void CFloatingCardPlacement::Remember(bool addressBookMode, POINT topLeft) {
    const int slot = ModeSlot(addressBookMode);
    m_stored[slot] = 1;
    m_place[slot * 2] = topLeft.x;
    m_place[slot * 2 + 1] = topLeft.y;
    Load(kExchangeSave);
}

bool CFloatingCardPlacement::MoveToStored(HWND window, bool addressBookMode) const {
    const std::optional<POINT> corner = StoredPosition(addressBookMode);
    RECT now{};
    if (!corner || !::GetWindowRect(window, &now))
        return false;
    const RECT screens{::GetSystemMetrics(SM_XVIRTUALSCREEN), ::GetSystemMetrics(SM_YVIRTUALSCREEN),
                       ::GetSystemMetrics(SM_XVIRTUALSCREEN) + ::GetSystemMetrics(SM_CXVIRTUALSCREEN),
                       ::GetSystemMetrics(SM_YVIRTUALSCREEN) + ::GetSystemMetrics(SM_CYVIRTUALSCREEN)};
    // The width is the window's present one, the height just the caption's: a window whose body
    // alone would show is not moved.
    const RECT caption{corner->x, corner->y, corner->x + (now.right - now.left),
                       corner->y + ::GetSystemMetrics(SM_CYCAPTION)};
    RECT shown{};
    if (!::IntersectRect(&shown, &caption, &screens))
        return false;
    return ::SetWindowPos(window, nullptr, corner->x, corner->y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

bool CFloatingCardPlacement::RestoreWindow(HWND window, bool addressBookMode) {
    return CFloatingCardPlacement().MoveToStored(window, addressBookMode);
}

void CFloatingCardPlacement::RememberWindow(HWND window, bool addressBookMode) {
    RECT rc{};
    // The fresh object has loaded both corners, so saving one mode writes the other's back
    // unchanged.
    if (::GetWindowRect(window, &rc))
        CFloatingCardPlacement().Remember(addressBookMode, POINT{rc.left, rc.top});
}
