#pragma once
// CQNEditValueAccessible: the numeric edit as a screen reader sees it: a
// control whose role reads "数値入力", child 1 the value as text, and the
// spin part's own object beside it while the spin button is shown.
#include <windows.h>

#include "uilib/accessibility/QxAccessibleBase.h"

class CQNEditValue;

class CQNEditValueAccessible : public CQxAccessibleObject {
public:
    static constexpr long kText = 1;
    explicit CQNEditValueAccessible(CQNEditValue& control) : m_control(control) {}

    bool IsValidChild(const VARIANT& child) const override;

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override;
    HRESULT STDMETHODCALLTYPE get_accChildCount(long* count) override;
    HRESULT STDMETHODCALLTYPE get_accName(VARIANT child, BSTR* name) override;
    HRESULT STDMETHODCALLTYPE get_accValue(VARIANT child, BSTR* value) override;
    HRESULT STDMETHODCALLTYPE get_accRole(VARIANT child, VARIANT* role) override;
    HRESULT STDMETHODCALLTYPE get_accState(VARIANT child, VARIANT* state) override;
    HRESULT STDMETHODCALLTYPE get_accFocus(VARIANT* child) override;
    HRESULT STDMETHODCALLTYPE accLocation(long* left, long* top, long* width, long* height, VARIANT child) override;
    HRESULT STDMETHODCALLTYPE accNavigate(long direction, VARIANT start, VARIANT* end) override;
    HRESULT STDMETHODCALLTYPE accHitTest(long x, long y, VARIANT* child) override;
    HRESULT STDMETHODCALLTYPE put_accValue(VARIANT child, BSTR value) override;

private:
    // The spin part's object as a VT_DISPATCH (one reference); S_FALSE without it.
    HRESULT SpinObject(VARIANT* out) const;

    CQNEditValue& m_control;
};
