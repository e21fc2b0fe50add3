#pragma once
// CQNControlAccessible: the accessible object of the library's buttons and
// labels. The control answers role, state and default action; name and
// access key come from the window text as a user reads it.
#include <windows.h>

#include "uilib/accessibility/QxAccessibleBase.h"

class IQNAccessibleControl {
public:
    virtual HWND AccWindow() const = 0;
    virtual long AccRole() const = 0;
    // The control's own state bits; the common ones are added by the object.
    virtual long AccState() const = 0;
    // The string id of the default action, 0 when there is none now.
    virtual UINT AccDefaultActionId() const = 0;
    // S_FALSE when there is nothing to do.
    virtual HRESULT AccDoDefaultAction() = 0;
    // Labels never take the focus.
    virtual bool AccFocusable() const { return true; }

protected:
    ~IQNAccessibleControl() = default;
};

// Default-action texts in the library's string table.
enum : UINT { kAccActionPress = 65457, kAccActionSelect = 65458, kAccActionOpen = 65461, kAccActionClose = 65462 };

class CQNControlAccessible : public CQxAccessibleObject {
public:
    explicit CQNControlAccessible(IQNAccessibleControl& control) : m_control(control) {}

    bool IsValidChild(const VARIANT& child) const override { return IsSelfChildId(child); }

    // The answer to WM_GETOBJECT.
    LRESULT OnGetObject(WPARAM wParam, LPARAM lParam) {
        return CQxAccessibleObject::OnGetObject(m_control.AccWindow(), wParam, lParam);
    }
    // The state-change event of the control's client object.
    void NotifyStateChange() const;

    HRESULT STDMETHODCALLTYPE get_accName(VARIANT child, BSTR* name) override;
    HRESULT STDMETHODCALLTYPE get_accKeyboardShortcut(VARIANT child, BSTR* shortcut) override;
    HRESULT STDMETHODCALLTYPE get_accRole(VARIANT child, VARIANT* role) override;
    HRESULT STDMETHODCALLTYPE get_accState(VARIANT child, VARIANT* state) override;
    HRESULT STDMETHODCALLTYPE get_accDefaultAction(VARIANT child, BSTR* action) override;
    HRESULT STDMETHODCALLTYPE accDoDefaultAction(VARIANT child) override;

private:
    IQNAccessibleControl& m_control;
};
