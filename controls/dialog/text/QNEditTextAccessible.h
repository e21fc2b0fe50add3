#pragma once
// CQNEditTextAccessible: the text edit as a screen reader sees it: one text
// object whose value is the text (the mask in password mode) and can be set.
#include <windows.h>

#include "uilib/accessibility/QxAccessibleBase.h"

class CQNEditText;

class CQNEditTextAccessible : public CQxAccessibleObject {
public:
    explicit CQNEditTextAccessible(CQNEditText& control) : m_control(control) {}

    bool IsValidChild(const VARIANT& child) const override { return IsSelfChildId(child); }

    HRESULT STDMETHODCALLTYPE get_accChildCount(long* count) override;
    HRESULT STDMETHODCALLTYPE get_accName(VARIANT child, BSTR* name) override;
    HRESULT STDMETHODCALLTYPE get_accValue(VARIANT child, BSTR* value) override;
    HRESULT STDMETHODCALLTYPE get_accRole(VARIANT child, VARIANT* role) override;
    HRESULT STDMETHODCALLTYPE get_accState(VARIANT child, VARIANT* state) override;
    HRESULT STDMETHODCALLTYPE accLocation(long* left, long* top, long* width, long* height, VARIANT child) override;
    HRESULT STDMETHODCALLTYPE accHitTest(long x, long y, VARIANT* child) override;
    HRESULT STDMETHODCALLTYPE put_accValue(VARIANT child, BSTR value) override;

private:
    CQNEditText& m_control;
};
