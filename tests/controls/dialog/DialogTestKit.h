#pragma once
// What the dialog controls' test programs share: the framework application,
// the dialog font, a visible top-level parent and controls made through the
// control table.
//
// A CQxDialog made in a test runs in the program's classic mode, as in the
// program: its plain buttons, check boxes, radio buttons, group boxes and
// labels are drawn by the dialog and have no window (GetDlgItem gives null);
// reach them through CQxDialog::FindDlgItem. A test that needs them as
// windows says so on its dialog (kDialogNoWindowless, or kQxOptionClassic
// cleared from m_dwOptions).
#include <windows.h>

#include <ostream>

#include "framework/FwWnd.h"
#include "uilib/controls/QxCustomControl.h"

// One event a control fired at its parent: control id, event number and two
// arguments.
struct ControlEvent {
    UINT id;
    DISPID dispid;
    long a = 0, b = 0;
    bool operator==(const ControlEvent&) const = default;
};
void PrintTo(const ControlEvent& e, std::ostream* os);

// The library control behind a window of the control table, or null.
template <class T>
T* ControlOf(HWND hwnd) {
    return dynamic_cast<T*>(CQxCustomControl::FromHandle(hwnd));
}

// A 9-point Japanese UI font, the parents' answer to WM_GETFONT.
HFONT TestDialogFont();
// Installs the control table's factories and the dialog controls (once) and
// makes parent a visible, foreground top-level window at (x, y).
bool CreateTestParent(CFwWnd& parent, int x, int y, int width, int height);
// A control of the control table's window class className.
HWND CreateTableControl(HWND parent, const char* className, int id, int x, int y, int cx, int cy,
                        DWORD style = WS_CHILD | WS_VISIBLE | WS_TABSTOP);
void PressKey(HWND window, UINT vk);
