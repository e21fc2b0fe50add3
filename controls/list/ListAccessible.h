#pragma once
// CQxListAccessible: what the list controls' accessible objects share: their
// children are the items in display order (child id = position + 1, 0 the
// control), laid out in a grid that navigation, hit testing and locations
// follow.
#include <windows.h>

#include "uilib/accessibility/QxAccessibleBase.h"

// True when the active window belongs to this program (children are then focusable).
bool ActiveWindowIsOurs();

class CQxListAccessible : public CQxAccessibleObject {
public:
    bool IsValidChild(const VARIANT& child) const override;

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override;
    HRESULT STDMETHODCALLTYPE get_accChildCount(long* count) override;
    HRESULT STDMETHODCALLTYPE accNavigate(long direction, VARIANT start, VARIANT* end) override;
    HRESULT STDMETHODCALLTYPE accHitTest(long x, long y, VARIANT* child) override;
    HRESULT STDMETHODCALLTYPE accLocation(long* left, long* top, long* width, long* height, VARIANT child) override;

protected:
    virtual HWND Window() const = 0;
    virtual int ChildCount() const = 0;
    virtual int GridColumns() const = 0;
    // The child's cell in client coordinates; false when it has none.
    virtual bool ChildRect(long child, RECT& rc) const = 0;
    // The child under a client point, 0 for none.
    virtual long ChildAt(POINT client) const = 0;

    // The child id a valid VARIANT names (0: the control).
    static long ChildOf(const VARIANT& child);
    // The start of get_accState: checks the child, makes *state a VT_I4 and,
    // for the control itself (id 0), fills in the control's state.
    HRESULT StartState(const VARIANT& child, VARIANT* state, long& id) const;
    // Focused, focusable, unavailable and invisible as the control is.
    DWORD ControlState() const;
    // Selectable, focusable and invisible bits every enabled child shares;
    // visible: the child lies on the page.
    DWORD ChildBaseState(bool visible) const;
    bool HasFocus() const { return ::GetFocus() == Window(); }
    // A string resource, with the number appended when number > 0.
    static HRESULT LoadText(UINT id, long number, BSTR* text);
};
