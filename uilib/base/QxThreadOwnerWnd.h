#pragma once
// The thread owner window: a hidden popup per thread that owns the library
// dialogs created outside the application's module state.
#include <windows.h>

#include "framework/FwWnd.h"

class CQxThreadOwnerWnd : public CFwWnd {
public:
    BOOL PreTranslateMessage(MSG* msg) override;
    LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override;

protected:
    void PostNcDestroy() override;
};

// This thread's owner window, made again when the main window changed; null
// when it cannot be made.
HWND GetThreadOwnerWindow();
// The owner of a dialog made without a parent.
HWND GetDialogOwner(CFwWnd* dialog);
// Clears this thread's slot when it holds the window, and deletes it.
void DestroyThreadOwnerWindow(CQxThreadOwnerWnd* window);
