#pragma once
// CQxGridListAccessible: the accessible object of the lists with one current
// item (the bitmap list and the image list): the current item is both the
// focus and the selection, the default action is a double click.
#include "controls/list/ListAccessible.h"

class CQxListEngineBase;

class CQxGridListAccessible : public CQxListAccessible {
public:
    HRESULT STDMETHODCALLTYPE get_accName(VARIANT child, BSTR* name) override;
    HRESULT STDMETHODCALLTYPE get_accRole(VARIANT child, VARIANT* role) override;
    HRESULT STDMETHODCALLTYPE get_accState(VARIANT child, VARIANT* state) override;
    HRESULT STDMETHODCALLTYPE get_accFocus(VARIANT* child) override;
    HRESULT STDMETHODCALLTYPE get_accSelection(VARIANT* children) override;
    HRESULT STDMETHODCALLTYPE get_accDefaultAction(VARIANT child, BSTR* action) override;
    HRESULT STDMETHODCALLTYPE accDoDefaultAction(VARIANT child) override;
    HRESULT STDMETHODCALLTYPE accSelect(long flags, VARIANT child) override;

protected:
    virtual CQxListEngineBase& Engine() const = 0;
    // The current item's child id, 0 while none is shown as current.
    virtual long CurrentChild() const;
    // The child's name; the control's own from the base.
    virtual HRESULT ChildName(long child, BSTR* name) const = 0;
    virtual void DoDefaultAction() = 0;
    virtual void TakeCurrent(long child) = 0;

    HWND Window() const override;
    int ChildCount() const override;
    int GridColumns() const override;
    bool ChildRect(long child, RECT& rc) const override;
    long ChildAt(POINT client) const override;
};
