#pragma once
// CCardTmplGuide: the title strip at the top of the stacked card: the title
// picture in the system's colours, the title, a small animation, the help
// button and the button that closes the card: in the address-book mode the
// list is shown alone, in the card modes the settings screen closes.
#include "address/card/CardChild.h"
#include "services/panes/AnimatedPicture.h"

class CCardTmplGuide : public CCardChild {
public:
    static constexpr int kTemplateId = 1140;
    static constexpr int kTitle = 16441;
    static constexpr int kAnimation = 7034;
    static constexpr int kHelp = 16439;
    static constexpr int kClose = 16440;
    static constexpr WORD kTitleBitmap = 1000;
    // Looked for in the program's install folder.
    static constexpr const wchar_t* kAnimationFile = L"hgkcn02.tbl";

    // The template names the picture label's class, registered here.
    CCardTmplGuide();

    // Whether the main window is in the address-book mode; the docked card's
    // view tells, as the card itself does not know the main window.
    using ModeProbe = bool (*)();
    static void SetAddressBookModeProbe(ModeProbe probe);
    // The probe's answer; false when nothing told.
    static bool IsAddressBookMode();

    const CAnimatedPicture& Animation() const { return m_animation; }

protected:
    BOOL OnInitDialog() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

private:
    CAnimatedPicture m_animation;
};
