#pragma once
// CQNEditValueAccessible: the numeric edit as a screen reader sees it: a
// control whose role reads "数値入力", child 1 the value as text, and the
// spin part's own object beside it while the spin button is shown.
#include <windows.h>

#include "controls/dialog/text/TextFieldAccessible.h"

class CQNEditValue;

class CQNEditValueAccessible : public CQxTextFieldAccessible {
public:
    explicit CQNEditValueAccessible(CQNEditValue& control) : m_control(control) {}

    HRESULT STDMETHODCALLTYPE get_accChildCount(long* count) override;
    HRESULT STDMETHODCALLTYPE get_accName(VARIANT child, BSTR* name) override;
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
    CQNEditValue& m_control;
};
