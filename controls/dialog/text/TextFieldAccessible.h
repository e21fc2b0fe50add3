#pragma once
// CQxTextFieldAccessible: what the accessible objects of the numeric edit
// and the simple combo share: child 1 is the text part, which holds the
// focus, and a second part is an accessible object of its own (the spin
// buttons, the list).
#include <windows.h>

#include "uilib/accessibility/QxAccessibleBase.h"

class CQxTextFieldAccessible : public CQxAccessibleObject {
public:
    static constexpr long kText = 1;

    // The object itself, or VT_I4 0 or 1; the second part is reached only as its own object.
    bool IsValidChild(const VARIANT& child) const override;

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override;
    HRESULT STDMETHODCALLTYPE get_accState(VARIANT child, VARIANT* state) override;
    HRESULT STDMETHODCALLTYPE get_accFocus(VARIANT* child) override;
    HRESULT STDMETHODCALLTYPE accLocation(long* left, long* top, long* width, long* height, VARIANT child) override;

protected:
    virtual HWND Window() const = 0;
    // The text part in client coordinates.
    virtual RECT TextRect() const = 0;
    // The second part's object as VT_DISPATCH (one reference); S_FALSE without it.
    virtual HRESULT SecondObject(VARIANT* out) const = 0;
};
