#pragma once
// Message boxes raised by the dialogs under test: each box's first line is
// kept, then the box is answered by the caller's observer.
#include <windows.h>

#include <string>
#include <vector>

#include "uilib/dialog/QxMessageBox.h"
#include "uilib/dialog/QxMessageDialog.h"

namespace dialogtest {

inline std::vector<std::wstring> g_boxes;

inline void KeepBoxLine(HWND dialog)
{
    wchar_t line[256] = {};
    ::GetDlgItemTextW(dialog, IDC_QX_MSG_LINE1, line, 256);
    g_boxes.push_back(line);
}

// A box's first line kept, then its first button (OK) pressed.
inline void KeepLineAndClose(HWND dialog, const MessageBoxData&)
{
    KeepBoxLine(dialog);
    ::PostMessageW(dialog, WM_COMMAND, IDC_QX_MSG_BUTTON1, 0);
}

}  // namespace dialogtest
