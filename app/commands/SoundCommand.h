#pragma once
// ツール - 効果音を使用する: the program's sounds switched on or off, for
// the companion programs too; the menu's mark follows the setting.
#include "framework/FwCmdTarget.h"

class CSoundCommand : public CFwCmdTarget {
protected:
    FW_DECLARE_MESSAGE_MAP()
    void OnToggleSound();
};

// Joins the command to the main window's command route; once at start-up.
void InstallSoundCommand();
