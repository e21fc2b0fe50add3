#pragma once
// CQxControlAlias<T>: the dialog member that binds one control kind to an
// item window made by the template (a standard list or combo box). The
// control belongs to its window; the alias only stands for it.
#include <windows.h>

#include "uilib/base/QxAliasWnd.h"

class CFwWnd;
class CQxCustomControl;

// Subclasses hwnd with control, records owner as the control's outer
// window and stores the handle in owner; false (control deleted) when the
// window cannot be taken.
bool AttachControlToOwner(CQxCustomControl* control, HWND hwnd, CFwWnd& owner);
// Called when owner goes before the window: the control no longer refers
// to owner and goes with its window.
void ReleaseControlOwner(CFwWnd& owner);

template <class T>
class CQxControlAlias : public CQxAliasWnd {
public:
    ~CQxControlAlias() override { ReleaseControlOwner(*this); }
    BOOL AttachControl(HWND hwnd) override { return !m_hWnd && AttachControlToOwner(new T, hwnd, *this) ? 1 : 0; }
};
