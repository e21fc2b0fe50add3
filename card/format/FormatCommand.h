#pragma once
// The format commands' way of running a dialog on the active card: all it
// changes is one undo step; a dialog that is not confirmed leaves no step,
// Cancel leaves the card's modified state as it found it, and a dialog that
// could not start shows why.
#include <windows.h>

#include <cstdint>
#include <functional>
#include <initializer_list>

#include "card/format/FormatDialog.h"
#include "layout/Pcx.h"

// around(true) runs in the step before the dialog, around(false) after it.
INT_PTR RunFormatCommand(PCXDOC document, CFormatDialog& dialog, HWND owner,
                         const std::function<void(std::uint32_t)>& report,
                         const std::function<void(bool open)>& around = nullptr);

// While a layout dialog is open the engine's long value (1 for the addressee
// frames, 2 for the sender frame) is set; the frames are laid out when it is
// set and again once it is cleared.
struct LayoutDialogFrames {
    int longValue;
    std::initializer_list<int> areaTypes;
};
inline constexpr int kAddresseeLayoutValue = 1, kSenderLayoutValue = 2;
void SetLayoutDialogOpen(PCXDOC document, const LayoutDialogFrames& frames, bool open,
                         const std::function<void(std::uint32_t)>& report);
