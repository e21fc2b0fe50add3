/*
 * Hands a built key message straight to PreTranslateMessage; system-key messages also carry the
 * Alt bit in lParam.
 */
#include "KeyboardTestSupport.h"

BOOL PressKey(CQxDialog& dialog, UINT message, WPARAM key, HWND target) {
    MSG msg = {};
    msg.hwnd = target ? target : ::GetFocus();
    msg.message = message;
    msg.wParam = key;
    msg.lParam = (message == WM_SYSKEYDOWN || message == WM_SYSCHAR) ? (KF_ALTDOWN << 16) | 1 : 1;
    return dialog.PreTranslateMessage(&msg);
}
