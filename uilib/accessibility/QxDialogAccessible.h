#pragma once
// CQxDialogAccessible: the accessible object of a library dialog. Its
// children are the dialog's items, window and windowless alike; a call about
// an item goes to that item's own object.
#include <windows.h>

#include "uilib/accessibility/QxAccessibleBase.h"

class CQxDialog;
class CQxDlgItem;

class CQxDialogAccessible : public CQxAccessibleObject {
public:
    explicit CQxDialogAccessible(CQxDialog& dialog) : m_dialog(dialog) {}

    // The item a child id names: VT_I4 by control id, VT_DISPATCH by its
    // object; null for the dialog itself or an unknown child.
    CQxDlgItem* FindChildItem(const VARIANT& child) const;
    // An item's object with a reference added, or null: a windowless item's
    // own, else its window's.
    static IAccessible* ItemObject(CQxDlgItem* item);
    // The object of the item a child id names, referenced; null when none.
    IAccessible* ResolveAccChild(const VARIANT& child) const;
    // One VARIANT per item in list order: VT_I4 with its id, or VT_DISPATCH
    // with its object for ids 0 and 0x7C00; E_INVALIDARG when such an item
    // has no object.
    HRESULT GetItemsAsVariants(IEnumVARIANT** items) const;

    bool IsValidChild(const VARIANT& child) const override;

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override;
    HRESULT STDMETHODCALLTYPE get_accChildCount(long* count) override;
    HRESULT STDMETHODCALLTYPE get_accChild(VARIANT child, IDispatch** object) override;
    HRESULT STDMETHODCALLTYPE get_accName(VARIANT child, BSTR* name) override;
    HRESULT STDMETHODCALLTYPE get_accValue(VARIANT child, BSTR* value) override;
    HRESULT STDMETHODCALLTYPE get_accDescription(VARIANT child, BSTR* description) override;
    HRESULT STDMETHODCALLTYPE get_accRole(VARIANT child, VARIANT* role) override;
    HRESULT STDMETHODCALLTYPE get_accState(VARIANT child, VARIANT* state) override;
    HRESULT STDMETHODCALLTYPE get_accHelp(VARIANT child, BSTR* help) override;
    HRESULT STDMETHODCALLTYPE get_accHelpTopic(BSTR* file, VARIANT child, long* topic) override;
    HRESULT STDMETHODCALLTYPE get_accKeyboardShortcut(VARIANT child, BSTR* shortcut) override;
    HRESULT STDMETHODCALLTYPE get_accFocus(VARIANT* child) override;
    HRESULT STDMETHODCALLTYPE get_accDefaultAction(VARIANT child, BSTR* action) override;
    HRESULT STDMETHODCALLTYPE accSelect(long flags, VARIANT child) override;
    HRESULT STDMETHODCALLTYPE accLocation(long* left, long* top, long* width, long* height,
                                          VARIANT child) override;
    HRESULT STDMETHODCALLTYPE accNavigate(long direction, VARIANT start, VARIANT* end) override;
    HRESULT STDMETHODCALLTYPE accHitTest(long x, long y, VARIANT* child) override;
    HRESULT STDMETHODCALLTYPE accDoDefaultAction(VARIANT child) override;

private:
    template <typename Call>
    HRESULT RouteToItem(const VARIANT& child, bool outPresent, Call call) const;
    HRESULT PutItem(CQxDlgItem* item, VARIANT* out) const;

    CQxDialog& m_dialog;
};
