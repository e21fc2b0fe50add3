#pragma once
// CQxSpinPartAccessible: the spin part as a spin button with two push
// buttons, child 1 up ("上") and child 2 down ("下"). It is bound to the
// host's window and handed out by the host as one of its children.
#include <windows.h>

#include "uilib/accessibility/QxAccessibleBase.h"

class CQxSpinPart;

class CQxSpinPartAccessible : public CQxAccessibleObject {
public:
    static constexpr long kUp = 1, kDown = 2;
    CQxSpinPartAccessible(CQxSpinPart& part, HWND host) : m_part(part), m_host(host) {}

    bool IsValidChild(const VARIANT& child) const override;

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override;
    HRESULT STDMETHODCALLTYPE get_accParent(IDispatch** parent) override;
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
    bool Enabled() const;
    // The client rectangle of the up part, the down part or (0) the whole.
    RECT PartRect(long id) const;

    CQxSpinPart& m_part;
    HWND m_host;
};
