#pragma once
// CFloatingCardPlacement: where the floating address card was left, kept
// apart for the address-book mode and for the other modes, so that each
// mode's window comes back where the user put it.
#include <windows.h>

#include <cstdint>
#include <optional>

#include "services/settings/DialogProfile.h"

class CFloatingCardPlacement : public CDialogProfile {
public:
    CFloatingCardPlacement();

    void ExchangeItem(int item, int kind, int mode) override;

    // The top-left corner (screen coordinates) stored for the mode; none before the first close.
    std::optional<POINT> StoredPosition(bool addressBookMode) const;
    // Stores the corner for the mode and saves the record.
    void Remember(bool addressBookMode, POINT topLeft);

    // The window goes to the stored corner of the mode, when there is one
    // and its caption would be on a screen there now (a screen since taken
    // away leaves the window where it is, for the mouse to reach).
    bool MoveToStored(HWND window, bool addressBookMode) const;
    static bool RestoreWindow(HWND window, bool addressBookMode);
    // The window's corner is stored for the mode; on closing the window.
    static void RememberWindow(HWND window, bool addressBookMode);

private:
    std::int16_t m_stored[2] = {};  // items 1, 2: address-book mode, other modes
    std::int32_t m_place[4] = {};   // items 3-6: left, top of each
};
