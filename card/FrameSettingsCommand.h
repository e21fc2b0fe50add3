#pragma once
// Which screen or dialog sets up a frame: what 枠データの変更 and a double
// click on a frame open for the selected frame's type.
#include <cstdint>

#include "layout/Pcx.h"

struct FrameSettingsAction {
    unsigned command = 0;        // the main window's command to send, 0 for none
    std::uint32_t message = 0;   // else a message to show
    bool beep = false;           // else a beep: nothing to set up
};

// selected: the selected frame (null for none); inCharacterFormat: that frame
// is being formatted character by character; objectEditable: the embedded
// object's edit command may run now.
FrameSettingsAction FrameSettingsFor(const PcxAreaRecord* selected, bool inCharacterFormat, bool objectEditable);

// What the selected frame (index, -1 for none) asks for, done: the main
// window is sent the command, or the message shown, or a beep.
void OpenFrameSettings(PCXDOC document, int index);
