#pragma once
// CQxDropFieldAccessible: the accessible object of a closed drop-down field
// (the drop-down list and the drop-down selects): three children, 1 the
// value area, 2 the drop button ("開く" / "閉じる"), 3 the popup list, which
// navigation hands out as the popup's own object while it is open.
#include <windows.h>

#include <string>

#include "uilib/accessibility/QxAccessibleBase.h"

class IQxDropField {
public:
    virtual HWND FieldWindow() const = 0;
    // Client rectangles of the value area and the drop button.
    virtual RECT ValueRect() const = 0;
    virtual RECT DropButtonArea() const = 0;
    virtual bool IsPopupOpen() const = 0;
    virtual HWND PopupHandle() const = 0;
    virtual bool IsButtonPressed() const = 0;
    // Opens the popup, or closes it when open.
    virtual void TogglePopup() = 0;
    // The value's text; false when the field has no text value.
    virtual bool ValueText(std::wstring& text) const = 0;

protected:
    ~IQxDropField() = default;
};

class CQxDropFieldAccessible : public CQxAccessibleObject {
public:
    enum : long { kValue = 1, kButton = 2, kList = 3 };
    explicit CQxDropFieldAccessible(IQxDropField& field) : m_field(field) {}

    bool IsValidChild(const VARIANT& child) const override;
    HRESULT STDMETHODCALLTYPE get_accChildCount(long* count) override;
    HRESULT STDMETHODCALLTYPE get_accName(VARIANT child, BSTR* name) override;
    HRESULT STDMETHODCALLTYPE get_accValue(VARIANT child, BSTR* value) override;
    HRESULT STDMETHODCALLTYPE get_accRole(VARIANT child, VARIANT* role) override;
    HRESULT STDMETHODCALLTYPE get_accState(VARIANT child, VARIANT* state) override;
    HRESULT STDMETHODCALLTYPE get_accFocus(VARIANT* child) override;
    HRESULT STDMETHODCALLTYPE get_accDefaultAction(VARIANT child, BSTR* action) override;
    HRESULT STDMETHODCALLTYPE accDoDefaultAction(VARIANT child) override;
    HRESULT STDMETHODCALLTYPE accLocation(long* left, long* top, long* width, long* height, VARIANT child) override;
    HRESULT STDMETHODCALLTYPE accNavigate(long direction, VARIANT start, VARIANT* end) override;
    HRESULT STDMETHODCALLTYPE accHitTest(long x, long y, VARIANT* child) override;

private:
    static long IdOf(const VARIANT& child) { return child.vt == VT_I4 ? child.lVal : 0; }
    HRESULT ButtonName(BSTR* text) const;
    HRESULT ListObject(VARIANT* end) const;
    bool Focused() const { return ::GetFocus() == m_field.FieldWindow(); }

    IQxDropField& m_field;
};
