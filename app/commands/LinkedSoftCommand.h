#pragma once
// ツール - 連携ソフトの設定: the linked-software dialog over the main window.
#include "framework/FwCmdTarget.h"

class CLinkedSoftCommand : public CFwCmdTarget {
protected:
    FW_DECLARE_MESSAGE_MAP()
    void OnLinkedSoft();
};

// Joins the command to the main window's command route; once at start-up.
void InstallLinkedSoftCommand();
