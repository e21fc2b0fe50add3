#pragma once
// CQNStandardComboAccessible: the simple combo as a combo box: child 1 the
// edit part (its text is the value), and the list part's own object.
#include <windows.h>

#include "controls/dialog/text/TextFieldAccessible.h"

class CQNStandardCombo;

class CQNStandardComboAccessible : public CQxTextFieldAccessible {
public:
    explicit CQNStandardComboAccessible(CQNStandardCombo& control) : m_control(control) {}

    HRESULT STDMETHODCALLTYPE get_accChildCount(long* count) override;
    HRESULT STDMETHODCALLTYPE get_accValue(VARIANT child, BSTR* value) override;
    HRESULT STDMETHODCALLTYPE get_accRole(VARIANT child, VARIANT* role) override;
    HRESULT STDMETHODCALLTYPE accNavigate(long direction, VARIANT start, VARIANT* end) override;
    HRESULT STDMETHODCALLTYPE accHitTest(long x, long y, VARIANT* child) override;
    HRESULT STDMETHODCALLTYPE put_accValue(VARIANT child, BSTR value) override;

protected:
    HWND Window() const override;
    RECT TextRect() const override;
    HRESULT SecondObject(VARIANT* out) const override;

private:
    CQNStandardCombo& m_control;
};
