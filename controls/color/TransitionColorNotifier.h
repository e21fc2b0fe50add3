#pragma once
// Turns the changes of a colour course into the registered messages
// "WM_TCT_COLORINFOCHANGED", "WM_TCT_ADDCOLOR", "WM_TCT_REMOVECOLOR",
// "WM_TCT_REMOVEALL" and "WM_TCT_COPY", sent to a window while it exists.
#include <windows.h>

#include "controls/color/core/TransitionColorTable.h"

class CTransitionColorNotifier : public qn::color::ITransitionColorListener {
public:
    void SetWindow(HWND window) { m_window = window; }
    // The window only while it still exists.
    HWND GetNotifyWindow() const { return m_window && ::IsWindow(m_window) ? m_window : nullptr; }
    void OnTransitionChange(Change change, std::intptr_t wParam, const void* stop) override;
    // The registered number of a change's message.
    static UINT MessageOf(Change change);

private:
    HWND m_window = nullptr;
};
