#pragma once
// The library's registered window messages, registered once at static
// initialisation (the same numbers in every instance).
#include <windows.h>

UINT QxMsgQueryMultiExec();    // "WM_QUERYMULTIEXEC"
UINT QxMsgMultiExec();         // "WM_MULTIEXEC"
UINT QxMsgCustomResDll();      // "WM_CSTMRESDLL"
UINT QxMsgTsrProcess();        // "QFX_WM_TSR_PROCESS"
UINT QxMsgTsrManager();        // "QFX_WM_TSR_MANAGER"
UINT QxMsgTsrTrayIcon();       // "QFX_WM_TSR_TRAYICON"
UINT QxMsgGetControl();        // "Qfex Window Message for Getting IQxCtrl"
UINT QxMsgColorInfoChanged();  // "WM_TCT_COLORINFOCHANGED"
UINT QxMsgAddColor();          // "WM_TCT_ADDCOLOR"
UINT QxMsgRemoveColor();       // "WM_TCT_REMOVECOLOR"
UINT QxMsgCopyColors();        // "WM_TCT_COPY"
UINT QxMsgRemoveAllColors();   // "WM_TCT_REMOVEALL"
