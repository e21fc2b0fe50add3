#pragma once
// Message boxes raised by the dialogs under test: each box's first line is
// kept, then the box is answered by the caller's observer.
#include <windows.h>

#include <string>
#include <vector>

#include "TestSupport.h"
#include "uilib/base/MessageTable.h"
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

// The program's message table loaded, every box kept and closed from now
// on; false when the table cannot be read.
inline bool CloseBoxesFromTheTable()
{
    FreeMessageTables();
    if (AddMessageTable(pctest::WindowsPath(pctest::PathFromEnvironment("PC_PO_JEM_TABLE")).c_str()) != 0)
        return false;
    SetMessageBoxObserver(&KeepLineAndClose);
    g_boxes.clear();
    return true;
}

inline void StopClosingBoxes()
{
    SetMessageBoxObserver(nullptr);
    FreeMessageTables();
}

}  // namespace dialogtest
