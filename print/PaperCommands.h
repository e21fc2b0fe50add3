#pragma once
// The main window's paper commands on the active card: 用紙設定 (dialog
// 4011), 用紙サイズの変更 (4012), 用紙マージンの設定 (4013) and 用紙下絵の設定
// (1554). A paper the engine refuses is shown by its error once the dialog
// has closed.
#include "framework/FwCmdTarget.h"

class CPaperCommands : public CFwCmdTarget {
public:
    void OnPaperSelect();
    void OnPaperSize();
    void OnPaperMargins();
    // 用紙下絵の設定 (dialog 1554) as one undo step of the active card.
    void OnPaperUnderlay();
    // 用紙情報 (dialog 4016): the active card's paper shown.
    void OnPaperInfo();

protected:
    FW_DECLARE_MESSAGE_MAP()
};

// Registers the paper commands with the main window; once at start-up.
void InstallPaperCommands();
