/*
 * Describes the gradation edit as one object with three fixed children that have no windows or
 * objects of their own. Each request reduces its VARIANT to a number from 0 to 3 with ChildOf,
 * where 0 is the control, and reads the live control for the answer. Questions about the control
 * itself go largely to the base class, and text put into a child is passed on to the control,
 * which decides the result.
 */
#include "controls/color/GradationEditAccessible.h"

#include <string>

#include "controls/color/HsvControlAccessible.h"
#include "controls/color/QNGradationEdit.h"

namespace {

// Indexed by child id - 1, so the order must match the cases in get_accValue.
constexpr const wchar_t* kChildNames[] = {L"中心位置", L"形状", L"角度"};
// Indexed by Type() - 1: type 2 gives the second name. Types must therefore stay within 1 to 5.
constexpr const wchar_t* kShapeNames[] = {L"線状", L"放射状", L"箱状", L"楕円", L"長方形"};

}  // namespace

bool CGradationEditAccessible::IsValidChild(const VARIANT& child) const {
    return IsSelfChildId(child) || (child.vt == VT_I4 && child.lVal >= 0 && child.lVal <= 3);
}

HRESULT CGradationEditAccessible::get_accChildCount(long* count) {
    if (!count)
        return E_INVALIDARG;
    *count = 3;
    return S_OK;
}

HRESULT CGradationEditAccessible::get_accName(VARIANT child, BSTR* name) {
    const long c = ChildOf(child);
    // The control is sorted out before the check, so the base class judges its arguments.
    if (c == 0)
        return CQxAccessibleObject::get_accName(child, name);
    if (HRESULT hr = CheckChild(child, name != nullptr); FAILED(hr))
        return hr;
    return AccessibleText(kChildNames[c - 1], name);
}

HRESULT CGradationEditAccessible::get_accValue(VARIANT child, BSTR* value) {
    if (HRESULT hr = CheckChild(child, value != nullptr); FAILED(hr))
        return hr;
    *value = nullptr;
    switch (ChildOf(child)) {
    case 1:
        return AccessibleText(L"x=" + std::to_wstring(m_control.PointX()) + L",y=" +
                                  std::to_wstring(m_control.PointY()),
                              value);
    case 2: return AccessibleText(kShapeNames[m_control.Type() - 1], value);
    case 3: return AccessibleText(std::to_wstring(m_control.Angle()), value);
    // The control itself has no value; the caller gets a null string with S_FALSE.
    default: return S_FALSE;
    }
}

HRESULT CGradationEditAccessible::get_accRole(VARIANT child, VARIANT* role) {
    if (HRESULT hr = CheckChild(child, role != nullptr); FAILED(hr))
        return hr;
    role->vt = VT_BSTR;
    role->bstrVal = ::SysAllocString(ChildOf(child) == 0 ? L"グラデーション編集" : L"グラデーション情報");
    return role->bstrVal ? S_OK : E_OUTOFMEMORY;
}

HRESULT CGradationEditAccessible::get_accState(VARIANT child, VARIANT* state) {
    if (HRESULT hr = CheckChild(child, state != nullptr); FAILED(hr))
        return hr;
    if (ChildOf(child) == 0)
        return ControlState(m_control.m_hWnd, state, false);
    state->vt = VT_I4;
    // The children report no state flags, whatever the state of the control.
    state->lVal = 0;
    return S_OK;
}

HRESULT CGradationEditAccessible::put_accValue(VARIANT child, BSTR value) {
    if (HRESULT hr = CheckChild(child, true); FAILED(hr))
        return hr;
    const long c = ChildOf(child);
    if (c == 0)
        return S_FALSE;
    // A null BSTR counts as an empty string. The copy below goes unit by unit, which fits because
    // wchar_t has 16 bits on Windows.
    const std::wstring text = value ? value : L"";
    return m_control.PutChildText(c, std::u16string(text.begin(), text.end()));
}

HRESULT CGradationEditAccessible::accNavigate(long direction, VARIANT start, VARIANT* end) {
    if (HRESULT hr = CheckChild(start, end != nullptr); FAILED(hr))
        return hr;
    ::VariantInit(end);
    const long c = ChildOf(start);
    long to = 0;
    // From the control one can go just to child 1 or 3. Among the children the ends do not wrap:
    // next from 2 gives 3, next from 3 gives S_FALSE.
    if (c == 0)
        to = direction == NAVDIR_FIRSTCHILD ? 1 : direction == NAVDIR_LASTCHILD ? 3 : 0;
    else if (direction == NAVDIR_NEXT && c != 3)
        to = c + 1;
    else if (direction == NAVDIR_PREVIOUS && c != 1)
        to = c - 1;
    if (to == 0)
        return c == 0 && direction != NAVDIR_FIRSTCHILD && direction != NAVDIR_LASTCHILD
                   ? CQxAccessibleObject::accNavigate(direction, start, end)
                   : S_FALSE;
    *end = ChildIdVariant(to);
    return S_OK;
}

HRESULT CGradationEditAccessible::accLocation(long* left, long* top, long* width, long* height, VARIANT child) {
    if (ChildOf(child) == 0)
        return CQxAccessibleObject::accLocation(left, top, width, height, child);
    if (!left || !top || !width || !height)
        return E_INVALIDARG;
    *left = *top = *width = *height = 0;
    return S_FALSE;
}

HRESULT CGradationEditAccessible::accHitTest(long x, long y, VARIANT* child) {
    return HitTestWindow(m_control.m_hWnd, x, y, child);
}
