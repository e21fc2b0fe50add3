/*
 * Answers accessibility queries for one control by joining what m_control reports with what
 * Windows knows about its window. Each query hands the child id and the result-pointer test to
 * CheckChild and returns at once when that fails, so results are written only after it succeeds.
 * Name and shortcut are worked out from the window text during the call, so a changed caption
 * needs no update here.
 */
#include "controls/dialog/buttons/ControlAccessible.h"

#include <string>

#include "controls/dialog/buttons/ControlSupport.h"
#include "uilib/accessibility/AccessibilityEvents.h"
#include "uilib/base/ResourceChain.h"
#include "uilib/text/WideString.h"
#include "uilib/windowless/QxWindowlessAccessible.h"

namespace {

// Clears the result first, so empty text (S_FALSE) and a failed allocation (E_OUTOFMEMORY) both
// leave a null string. On S_OK the caller owns the BSTR and must free it.
HRESULT PutText(const std::wstring& text, BSTR* out) {
    *out = nullptr;
    if (text.empty())
        return S_FALSE;
    *out = ::SysAllocStringLen(text.data(), static_cast<UINT>(text.size()));
    return *out ? S_OK : E_OUTOFMEMORY;
}

}  // namespace

void CQNControlAccessible::NotifyStateChange() const {
    CallNotifyWinEvent(EVENT_OBJECT_STATECHANGE, m_control.AccWindow(), OBJID_CLIENT, CHILDID_SELF);
}

HRESULT CQNControlAccessible::get_accName(VARIANT child, BSTR* name) {
    if (HRESULT hr = CheckChild(child, name != nullptr); FAILED(hr))
        return hr;
    return PutText(AccessibleLabelName(WindowTextW(m_control.AccWindow()), false), name);
}

HRESULT CQNControlAccessible::get_accKeyboardShortcut(VARIANT child, BSTR* shortcut) {
    if (HRESULT hr = CheckChild(child, shortcut != nullptr); FAILED(hr))
        return hr;
    return PutText(AccessibleLabelShortcut(WindowTextW(m_control.AccWindow())), shortcut);
}

HRESULT CQNControlAccessible::get_accRole(VARIANT child, VARIANT* role) {
    if (HRESULT hr = CheckChild(child, role != nullptr); FAILED(hr))
        return hr;
    ::VariantInit(role);
    role->vt = VT_I4;
    role->lVal = m_control.AccRole();
    return S_OK;
}

HRESULT CQNControlAccessible::get_accState(VARIANT child, VARIANT* state) {
    if (HRESULT hr = CheckChild(child, state != nullptr); FAILED(hr))
        return hr;
    HWND window = m_control.AccWindow();
    long value = m_control.AccState();
    // GetFocus reports the focus of the calling thread only, so this bit depends on running on the
    // control's own thread.
    if (::GetFocus() == window)
        value |= STATE_SYSTEM_FOCUSED;
    // A disabled window is reported unavailable and not focusable; an enabled one is focusable
    // only while this thread has an active window.
    if (!::IsWindowEnabled(window))
        value |= STATE_SYSTEM_UNAVAILABLE;
    else if (m_control.AccFocusable() && ::GetActiveWindow())
        value |= STATE_SYSTEM_FOCUSABLE;
    if (!::IsWindowVisible(window))
        value |= STATE_SYSTEM_INVISIBLE;
    ::VariantInit(state);
    state->vt = VT_I4;
    state->lVal = value;
    return S_OK;
}

HRESULT CQNControlAccessible::get_accDefaultAction(VARIANT child, BSTR* action) {
    if (HRESULT hr = CheckChild(child, action != nullptr); FAILED(hr))
        return hr;
    *action = nullptr;
    // A disabled control counts as having no action: the id becomes 0 and the caller gets S_FALSE
    // with a null string.
    UINT id = ::IsWindowEnabled(m_control.AccWindow()) ? m_control.AccDefaultActionId() : 0;
    if (!id)
        return S_FALSE;
    CWideString text;
    if (!LoadChainStringWide(text, id))
        return S_FALSE;
    return PutText(text.GetText(), action);
}

HRESULT CQNControlAccessible::accDoDefaultAction(VARIANT child) {
    if (HRESULT hr = CheckChild(child, true); FAILED(hr))
        return hr;
    if (!::IsWindowEnabled(m_control.AccWindow()))
        return S_FALSE;
    return m_control.AccDoDefaultAction();
}
