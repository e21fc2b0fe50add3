#pragma once
// The format commands' way of running a dialog on the active card: all it
// changes is one undo step; a dialog that is not confirmed leaves no step,
// Cancel leaves the card's modified state as it found it, and a dialog that
// could not start shows why.
#include <windows.h>

#include <cstdint>
#include <functional>

#include "card/format/FormatDialog.h"
#include "layout/Pcx.h"

// around(true) runs in the step before the dialog, around(false) after it.
INT_PTR RunFormatCommand(PCXDOC document, CFormatDialog& dialog, HWND owner,
                         const std::function<void(std::uint32_t)>& report,
                         const std::function<void(bool open)>& around = nullptr);

// The addressee frames are laid out with the engine's long value 1 set while
// their layout dialog is open, and again once it is cleared.
void SetAddresseeLayoutOpen(PCXDOC document, bool open, const std::function<void(std::uint32_t)>& report);
