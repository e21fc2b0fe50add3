/*
 * Serves the control and its children from a single object, which holds a reference to the control
 * and no copies of its values, so each answer shows the current state.
 */
#pragma once
// CGradationEditAccessible: the gradation edit with three children, 1 the
// centre ("x=50,y=50"), 2 the shape (its name), 3 the angle; the centre and
// the angle take text input.
#include "uilib/accessibility/QxAccessibleBase.h"

class CQNGradationEdit;

class CGradationEditAccessible : public CQxAccessibleObject {
public:
    // The reference is kept, so the control must outlive this object or at least its last call.
    explicit CGradationEditAccessible(CQNGradationEdit& control) : m_control(control) {}
    bool IsValidChild(const VARIANT& child) const override;
    HRESULT STDMETHODCALLTYPE get_accChildCount(long* count) override;
    HRESULT STDMETHODCALLTYPE get_accName(VARIANT child, BSTR* name) override;
    HRESULT STDMETHODCALLTYPE get_accValue(VARIANT child, BSTR* value) override;
    HRESULT STDMETHODCALLTYPE get_accRole(VARIANT child, VARIANT* role) override;
    HRESULT STDMETHODCALLTYPE get_accState(VARIANT child, VARIANT* state) override;
    HRESULT STDMETHODCALLTYPE put_accValue(VARIANT child, BSTR value) override;
    HRESULT STDMETHODCALLTYPE accNavigate(long direction, VARIANT start, VARIANT* end) override;
    HRESULT STDMETHODCALLTYPE accLocation(long* left, long* top, long* width, long* height, VARIANT child) override;
    HRESULT STDMETHODCALLTYPE accHitTest(long x, long y, VARIANT* child) override;

private:
    // A VARIANT of another type counts as 0, the control, so methods that must refuse such input
    // call CheckChild as well.
    static long ChildOf(const VARIANT& child) { return child.vt == VT_I4 ? child.lVal : 0; }
    CQNGradationEdit& m_control;
};
