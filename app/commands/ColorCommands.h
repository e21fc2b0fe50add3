#pragma once
// The Tools menu's colour commands: カラーパレットの変更 (34798) runs the
// colour palette dialog, グラデーションパターンの追加・編集 (34878) the
// gradation pattern dialog, both over the main window.
#include "framework/FwCmdTarget.h"

class CColorCommands : public CFwCmdTarget {
protected:
    FW_DECLARE_MESSAGE_MAP()
    void OnColorPalette();
    void OnGradationPatterns();
};

// Joins the commands to the main window's command route; once at start-up.
void InstallColorCommands();
