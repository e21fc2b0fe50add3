#pragma once
// The modal mouse loop shared by drags, help mode and splitter-like tools:
// the window holds the capture, mouse messages go to a callback, Esc, the
// right button and WM_CANCELMODE cancel, other keys are swallowed and the
// rest is dispatched.
#include <functional>
#include <windows.h>

enum class FwTrackStep { Continue, Done, Cancel };

// onMouse gets WM_MOUSEMOVE, WM_LBUTTONDOWN, WM_LBUTTONUP and
// WM_NCLBUTTONDOWN with the point in client coordinates of hwnd. TRUE when
// it ended the loop with Done.
BOOL FwTrackMouse(HWND hwnd, const std::function<FwTrackStep(const MSG& msg, POINT point)>& onMouse);
