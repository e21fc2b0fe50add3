#pragma once
// CCardTmplGuide: the title strip at the top of the stacked card, with the
// help button and the button that closes the card: in the address-book mode
// the list is shown alone, in the card modes the settings screen closes.
#include "address/card/CardChild.h"

class CCardTmplGuide : public CCardChild {
public:
    static constexpr int kTemplateId = 1140;
    static constexpr int kTitle = 16441;
    static constexpr int kHelp = 16439;
    static constexpr int kClose = 16440;

    // Whether the main window is in the address-book mode; the docked card's
    // view tells, as the card itself does not know the main window.
    using ModeProbe = bool (*)();
    static void SetAddressBookModeProbe(ModeProbe probe);
    // The probe's answer; false when nothing told.
    static bool IsAddressBookMode();

protected:
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
};
