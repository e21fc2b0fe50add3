#pragma once
// CQxSpinButtonCtrl: a system up-down control whose notifications (reflected
// to it by the framework parent) go on to its owner control.
#include <windows.h>

#include "framework/FwWnd.h"

class IQxSpinOwner {
public:
    // UDN_DELTAPOS: the direction of the step that follows.
    virtual void OnSpinDelta(int delta) = 0;
    // WM_VSCROLL / WM_HSCROLL from the spin: a step (code below SB_ENDSCROLL) or the end.
    virtual void OnSpinScroll(int code) = 0;
    // WM_SETTINGCHANGE reached the spin.
    virtual void OnSpinSettingChange() = 0;

protected:
    ~IQxSpinOwner() = default;
};

class CQxSpinButtonCtrl : public CFwWnd {
public:
    explicit CQxSpinButtonCtrl(IQxSpinOwner& owner) : m_owner(owner) {}
    ~CQxSpinButtonCtrl() override;

    // UDS_ALIGNRIGHT | UDS_ARROWKEYS | UDS_NOTHOUSANDS | WS_GROUP, with the given id.
    BOOL CreateSpin(HWND parent, const RECT& rect, UINT id);

protected:
    BOOL OnChildNotify(UINT msg, WPARAM wParam, LPARAM lParam, LRESULT* result) override;
    LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override;

private:
    IQxSpinOwner& m_owner;
};
