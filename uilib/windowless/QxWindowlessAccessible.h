#pragma once
// CQxWindowlessAccessible: the accessible object of a windowless dialog item.
// It answers only for the item itself (no children) from the item's own
// fields, the way the system's objects answer for a button or a static.
#include <windows.h>

#include <string>

#include "uilib/accessibility/QxAccessibleBase.h"

class CQxDlgItemWindowless;

// The accessible name of a label text: the text itself when raw (no access
// key prefix), else without its first "&" unless that ends the text.
std::wstring AccessibleLabelName(const std::wstring& text, bool raw);
// "Alt+" and the access key: the character after the first "&" that is not
// doubled; empty when there is none or the "&" ends the text.
std::wstring AccessibleLabelShortcut(const std::wstring& text);

class CQxWindowlessAccessible : public CQxAccessibleObject {
public:
    explicit CQxWindowlessAccessible(CQxDlgItemWindowless& item) : m_item(item) {}

    bool IsValidChild(const VARIANT& child) const override { return IsSelfChildId(child); }

    HRESULT STDMETHODCALLTYPE get_accParent(IDispatch** parent) override;
    HRESULT STDMETHODCALLTYPE get_accName(VARIANT child, BSTR* name) override;
    HRESULT STDMETHODCALLTYPE get_accRole(VARIANT child, VARIANT* role) override;
    HRESULT STDMETHODCALLTYPE get_accState(VARIANT child, VARIANT* state) override;
    HRESULT STDMETHODCALLTYPE get_accDefaultAction(VARIANT child, BSTR* action) override;
    HRESULT STDMETHODCALLTYPE accDoDefaultAction(VARIANT child) override;
    HRESULT STDMETHODCALLTYPE get_accFocus(VARIANT* child) override;
    HRESULT STDMETHODCALLTYPE get_accHelpTopic(BSTR* file, VARIANT child, long* topic) override;
    HRESULT STDMETHODCALLTYPE get_accKeyboardShortcut(VARIANT child, BSTR* shortcut) override;
    HRESULT STDMETHODCALLTYPE accSelect(long flags, VARIANT child) override;
    HRESULT STDMETHODCALLTYPE accLocation(long* left, long* top, long* width, long* height,
                                          VARIANT child) override;
    HRESULT STDMETHODCALLTYPE accNavigate(long direction, VARIANT start, VARIANT* end) override;
    HRESULT STDMETHODCALLTYPE accHitTest(long x, long y, VARIANT* child) override;

private:
    enum class Kind { Other, PushButton, RadioButton, CheckBox, Group, StaticText };
    Kind GetKind() const;
    // Whether the keyboard focus is in the item's dialog.
    bool DialogHasFocus() const;
    std::wstring Text() const;

    CQxDlgItemWindowless& m_item;
};
