#pragma once
// CQNStandardComboAccessible: the simple combo as a combo box: child 1 the
// edit part (its text is the value), and the list part's own object.
#include <windows.h>

#include "uilib/accessibility/QxAccessibleBase.h"

class CQNStandardCombo;

class CQNStandardComboAccessible : public CQxAccessibleObject {
public:
    static constexpr long kEdit = 1;
    explicit CQNStandardComboAccessible(CQNStandardCombo& control) : m_control(control) {}

    bool IsValidChild(const VARIANT& child) const override;

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override;
    HRESULT STDMETHODCALLTYPE get_accChildCount(long* count) override;
    HRESULT STDMETHODCALLTYPE get_accValue(VARIANT child, BSTR* value) override;
    HRESULT STDMETHODCALLTYPE get_accRole(VARIANT child, VARIANT* role) override;
    HRESULT STDMETHODCALLTYPE get_accState(VARIANT child, VARIANT* state) override;
    HRESULT STDMETHODCALLTYPE get_accFocus(VARIANT* child) override;
    HRESULT STDMETHODCALLTYPE accLocation(long* left, long* top, long* width, long* height, VARIANT child) override;
    HRESULT STDMETHODCALLTYPE accNavigate(long direction, VARIANT start, VARIANT* end) override;
    HRESULT STDMETHODCALLTYPE accHitTest(long x, long y, VARIANT* child) override;
    HRESULT STDMETHODCALLTYPE put_accValue(VARIANT child, BSTR value) override;

private:
    CQNStandardCombo& m_control;
};
