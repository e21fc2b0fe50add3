/*
 * Answers tools straight from the live control and keeps no copy of the tabs, so a call sees them
 * as they are at that moment. Selecting a tab and doing its default action both end in the
 * control's SetCurSel.
 */
#pragma once
// The tab strip's accessible object: its children are the tabs (child id =
// index + 1), which tools can read, select and walk through.
#include <windows.h>

#include "uilib/accessibility/QxAccessibleBase.h"

class CQxTabControl;

class CQxTabControlAccessible : public CQxAccessibleObject {
public:
    // Holds a plain reference, so the control must outlive the calls made on this object.
    explicit CQxTabControlAccessible(CQxTabControl& control) : m_control(control) {}

    // Ids are positions: deleting a tab shifts the ids of the tabs after it.
    bool IsValidChild(const VARIANT& child) const override;

    HRESULT STDMETHODCALLTYPE accHitTest(long x, long y, VARIANT* child) override;
    HRESULT STDMETHODCALLTYPE get_accChildCount(long* count) override;
    HRESULT STDMETHODCALLTYPE get_accName(VARIANT child, BSTR* name) override;
    HRESULT STDMETHODCALLTYPE get_accValue(VARIANT child, BSTR* value) override;
    HRESULT STDMETHODCALLTYPE get_accRole(VARIANT child, VARIANT* role) override;
    HRESULT STDMETHODCALLTYPE get_accState(VARIANT child, VARIANT* state) override;
    HRESULT STDMETHODCALLTYPE get_accHelpTopic(BSTR* file, VARIANT child, long* topic) override;
    HRESULT STDMETHODCALLTYPE get_accFocus(VARIANT* child) override;
    HRESULT STDMETHODCALLTYPE get_accSelection(VARIANT* children) override;
    HRESULT STDMETHODCALLTYPE get_accDefaultAction(VARIANT child, BSTR* action) override;
    HRESULT STDMETHODCALLTYPE accSelect(long flags, VARIANT child) override;
    HRESULT STDMETHODCALLTYPE accLocation(long* left, long* top, long* width, long* height,
                                          VARIANT child) override;
    HRESULT STDMETHODCALLTYPE accNavigate(long direction, VARIANT start, VARIANT* end) override;
    HRESULT STDMETHODCALLTYPE accDoDefaultAction(VARIANT child) override;

private:
    long ChildIndex(const VARIANT& child) const;  // -1 for the control itself
    bool HasFocus() const;
    // Never true together with HasFocus; both are false when the focus is outside the parent
    // window.
    bool FocusInParent() const;

    CQxTabControl& m_control;
};
