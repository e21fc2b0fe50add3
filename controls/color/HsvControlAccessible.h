#pragma once
// CHsvControlAccessible: the accessible object of the hue/saturation field
// and the value bar: no children, the control's role and value texts, and
// text input through the control.
#include "uilib/accessibility/QxAccessibleBase.h"

class CHsvControl;

class CHsvControlAccessible : public CQxAccessibleObject {
public:
    explicit CHsvControlAccessible(CHsvControl& control) : m_control(control) {}
    bool IsValidChild(const VARIANT& child) const override { return IsSelfChildId(child); }
    HRESULT STDMETHODCALLTYPE get_accRole(VARIANT child, VARIANT* role) override;
    HRESULT STDMETHODCALLTYPE get_accValue(VARIANT child, BSTR* value) override;
    HRESULT STDMETHODCALLTYPE put_accValue(VARIANT child, BSTR value) override;
    HRESULT STDMETHODCALLTYPE get_accState(VARIANT child, VARIANT* state) override;
    HRESULT STDMETHODCALLTYPE accHitTest(long x, long y, VARIANT* child) override;

private:
    CHsvControl& m_control;
};

// A text as the BSTR an accessible answer hands out.
HRESULT AccessibleText(const std::wstring& text, BSTR* out);
// The state of a control without children: unavailable, focused, invisible.
HRESULT ControlState(HWND window, VARIANT* state, bool withFocus);
// The control itself for a point inside its window, else nothing.
HRESULT HitTestWindow(HWND window, long x, long y, VARIANT* child);
