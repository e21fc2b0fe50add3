/*
 * Answers accessibility queries about the spin part by reading the part and the host window at
 * call time, with nothing cached. Methods that take a child pass it through CheckChild first and
 * then work with the id from ChildIdOf, where 0 is the whole and kUp and kDown are the halves.
 * Enabled decides both the unavailable bit and whether a default action exists, and PartRect
 * supplies the rectangles for location and hit testing. The part is held by reference, so it has
 * to outlive the calls made here.
 */
#include "controls/dialog/text/QxSpinPartAccessible.h"

#include "controls/dialog/text/QxSpinPart.h"
#include "controls/dialog/text/TextAccessibility.h"

namespace {

constexpr UINT kUpName = 65475;     // "上"
constexpr UINT kDownName = 65476;   // "下"
constexpr UINT kPressAction = 65457;  // "押す"

}  // namespace

bool CQxSpinPartAccessible::IsValidChild(const VARIANT& child) const {
    // Besides the object itself, VT_I4 ids 0 to 2 pass; -1 and 3 are refused.
    return IsSelfChildId(child) || (child.vt == VT_I4 && child.lVal >= 0 && child.lVal <= kDown);
}

HRESULT CQxSpinPartAccessible::QueryInterface(REFIID iid, void** object) {
    // Null goes to the base as well, because EnumerateChildren writes through the pointer without
    // checking it.
    if (!object || iid != IID_IEnumVARIANT)
        return CQxAccessibleObject::QueryInterface(iid, object);
    const VARIANT children[] = {ChildIdVariant(kUp), ChildIdVariant(kDown)};
    return EnumerateChildren(children, 2, object);
}

HRESULT CQxSpinPartAccessible::get_accParent(IDispatch** parent) {
    if (!parent)
        return E_INVALIDARG;
    *parent = nullptr;
    HRESULT hr = CallAccessibleObjectFromWindow(m_host, static_cast<DWORD>(OBJID_CLIENT), IID_IDispatch,
                                                reinterpret_cast<void**>(parent));
    // A call that succeeds without yielding an object counts as no parent, the same as a failed
    // one.
    return SUCCEEDED(hr) && *parent ? S_OK : S_FALSE;
}

HRESULT CQxSpinPartAccessible::get_accChildCount(long* count) {
    if (!count)
        return E_INVALIDARG;
    *count = 2;
    return S_OK;
}

HRESULT CQxSpinPartAccessible::get_accName(VARIANT child, BSTR* name) {
    if (HRESULT hr = CheckChild(child, name != nullptr); FAILED(hr))
        return hr;
    switch (ChildIdOf(child)) {
    case kUp: return StoreResourceText(kUpName, name);
    case kDown: return StoreResourceText(kDownName, name);
    default: return StoreText(L"", name);
    }
}

HRESULT CQxSpinPartAccessible::get_accValue(VARIANT child, BSTR* value) {
    if (HRESULT hr = CheckChild(child, value != nullptr); FAILED(hr))
        return hr;
    *value = nullptr;
    // S_FALSE with a null string reports that there is no value, for the halves as for the whole.
    return S_FALSE;
}

HRESULT CQxSpinPartAccessible::get_accRole(VARIANT child, VARIANT* role) {
    if (HRESULT hr = CheckChild(child, role != nullptr); FAILED(hr))
        return hr;
    StoreRole(role, ChildIdOf(child) == 0 ? ROLE_SYSTEM_SPINBUTTON : ROLE_SYSTEM_PUSHBUTTON);
    return S_OK;
}

bool CQxSpinPartAccessible::Enabled() const {
    // Both have to hold: the part's own flag can be off while the host window is enabled, and the
    // other way round.
    return (m_part.State() & CQxSpinPart::kEnabled) && ::IsWindowEnabled(m_host);
}

HRESULT CQxSpinPartAccessible::get_accState(VARIANT child, VARIANT* state) {
    if (HRESULT hr = CheckChild(child, state != nullptr); FAILED(hr))
        return hr;
    DWORD bits = Enabled() ? 0 : STATE_SYSTEM_UNAVAILABLE;
    if (!::IsWindowVisible(m_host))
        bits |= STATE_SYSTEM_INVISIBLE;
    StoreState(state, bits);
    return S_OK;
}

HRESULT CQxSpinPartAccessible::get_accFocus(VARIANT* child) {
    if (!child)
        return E_INVALIDARG;
    ::VariantInit(child);
    return S_FALSE;
}

HRESULT CQxSpinPartAccessible::get_accDefaultAction(VARIANT child, BSTR* action) {
    if (HRESULT hr = CheckChild(child, action != nullptr); FAILED(hr))
        return hr;
    *action = nullptr;
    // The same test guards accDoDefaultAction, so an action is named exactly where a press would
    // be carried out; keep the two in step.
    if (ChildIdOf(child) == 0 || !Enabled())
        return S_FALSE;
    return StoreResourceText(kPressAction, action);
}

HRESULT CQxSpinPartAccessible::accDoDefaultAction(VARIANT child) {
    if (HRESULT hr = CheckChild(child, true); FAILED(hr))
        return hr;
    const long id = ChildIdOf(child);
    if (id == 0 || !Enabled())
        return S_FALSE;
    m_part.PressOnce(id == kUp ? CQxSpinPart::kStepUp : CQxSpinPart::kStepDown);
    return S_OK;
}

RECT CQxSpinPartAccessible::PartRect(long id) const {
    if (id == 0)
        return m_part.Rect();
    // Vertical: the first part is up; horizontal: the second (right) part is.
    const bool firstIsUp = m_part.Orientation() == 0;
    // Horizontal makes firstIsUp false: kUp then compares true with false and gets SecondPart,
    // while kDown compares false with false and gets FirstPart. Vertical swaps both results.
    return (id == kUp) == firstIsUp ? m_part.FirstPart() : m_part.SecondPart();
}

HRESULT CQxSpinPartAccessible::accLocation(long* left, long* top, long* width, long* height, VARIANT child) {
    if (HRESULT hr = CheckChild(child, left && top && width && height); FAILED(hr))
        return hr;
    return StoreClientRect(m_host, PartRect(ChildIdOf(child)), left, top, width, height);
}

HRESULT CQxSpinPartAccessible::accNavigate(long direction, VARIANT start, VARIANT* end) {
    if (direction < NAVDIR_UP || direction > NAVDIR_LASTCHILD)
        return E_INVALIDARG;
    if (HRESULT hr = CheckChild(start, end != nullptr); FAILED(hr))
        return hr;
    ::VariantInit(end);
    const bool vertical = m_part.Orientation() == 0;
    const long from = ChildIdOf(start);
    long to = 0;
    // From the whole, only the first and last child lead anywhere. Between the halves the arrows
    // follow the layout: in a horizontal part up lies on the right, so NAVDIR_LEFT from kUp gives
    // kDown and NAVDIR_RIGHT from kDown gives kUp.
    if (from == 0)
        to = direction == NAVDIR_FIRSTCHILD ? kUp : direction == NAVDIR_LASTCHILD ? kDown : 0;
    else if (from == kUp && (direction == NAVDIR_NEXT || direction == (vertical ? NAVDIR_DOWN : NAVDIR_LEFT)))
        to = kDown;
    else if (from == kDown && (direction == NAVDIR_PREVIOUS || direction == (vertical ? NAVDIR_UP : NAVDIR_RIGHT)))
        to = kUp;
    // 0 can stand for no neighbour because the real targets are 1 and 2.
    if (to == 0)
        return S_FALSE;
    *end = ChildIdVariant(to);
    return S_OK;
}

HRESULT CQxSpinPartAccessible::accHitTest(long x, long y, VARIANT* child) {
    if (!child)
        return E_INVALIDARG;
    ::VariantInit(child);
    // Only the halves are tested, so a point in neither gives S_FALSE and an empty variant, even
    // if it lies inside the whole rectangle.
    for (long id : {kUp, kDown}) {
        if (ScreenPointIn(m_host, PartRect(id), x, y)) {
            *child = ChildIdVariant(id);
            return S_OK;
        }
    }
    return S_FALSE;
}
