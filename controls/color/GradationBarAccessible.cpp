/*
 * Presents the bar's markers as list children, reading the bar and its colour table afresh on each
 * call, so no marker state is kept here. Marker m is child m + 1, and child 0 is the bar itself.
 * Requests that carry a child id pass the base's check before the id is used, and Position turns
 * the id into the place that names and hit rectangles are built on. Writes go the other way:
 * put_accValue parses a position, then selects, adds, moves or removes stops on the bar.
 */
#include "controls/color/GradationBarAccessible.h"

#include <cwctype>

#include "controls/color/ColorDrawing.h"
#include "controls/color/QNGradationBar.h"
#include "controls/color/SelectFaces.h"
#include "controls/color/core/GradationBarLayout.h"

namespace {

constexpr UINT kRoleBar = 65481, kRoleMarker = 65482;

}  // namespace

HRESULT CustomRole(UINT id, VARIANT* role) {
    if (!role)
        return E_INVALIDARG;
    ::VariantInit(role);
    const wchar_t* resource = nullptr;
    // A buffer size of 0 makes LoadStringW store a pointer to the resource text itself and return
    // its length. That text need not end in a null, so the length has to go along to
    // SysAllocStringLen. A missing resource yields an empty string and still S_OK.
    const int length = ::LoadStringW(::GetModuleHandleW(nullptr), id, reinterpret_cast<wchar_t*>(&resource), 0);
    role->vt = VT_BSTR;
    role->bstrVal = ::SysAllocStringLen(resource ? resource : L"", resource ? static_cast<UINT>(length) : 0);
    return role->bstrVal ? S_OK : E_OUTOFMEMORY;
}

HWND CGradationBarAccessible::Window() const { return m_bar.m_hWnd; }

// Two more than the stops, for the start and end markers: 3 stops give child 1 for the start, 2 to
// 4 for the stops and 5 for the end.
int CGradationBarAccessible::ChildCount() const { return m_bar.StopCount() + 2; }

int CGradationBarAccessible::Position(long child) const {
    return qn::color::MarkerPosition(m_bar.TransitionColors(), static_cast<int>(child - 1));
}

bool CGradationBarAccessible::ChildRect(long child, RECT& rc) const {
    const int p = Position(child);
    // A negative position means the id names no marker; rc is then left untouched.
    if (p < 0)
        return false;
    const qn::color::GridRect box = m_bar.Layout().MarkerBox(p);
    rc = qn::color::ToRect(box);
    return true;
}

long CGradationBarAccessible::ChildAt(POINT client) const {
    // Overlapping markers: the selected one, then the end marker, then the later child.
    const auto contains = [&](long child) {
        RECT rc{};
        return ChildRect(child, rc) && ::PtInRect(&rc, client);
    };
    const long selected = m_bar.GetSelectedMarker() + 1, end = ChildCount();
    if (contains(selected))
        return selected;
    if (contains(end))
        return end;
    for (long child = end - 1; child >= 1; --child)
        if (contains(child))
            return child;
    // With no marker under the point the hit is the bar itself.
    return 0;
}

HRESULT CGradationBarAccessible::Text(const std::wstring& text, BSTR* out) {
    *out = ::SysAllocStringLen(text.c_str(), static_cast<UINT>(text.size()));
    return *out ? S_OK : E_OUTOFMEMORY;
}

HRESULT CGradationBarAccessible::get_accName(VARIANT child, BSTR* name) {
    if (HRESULT hr = CheckChild(child, name != nullptr); FAILED(hr))
        return hr;
    const long id = ChildOf(child);
    if (id == 0)
        return CQxListAccessible::get_accName(child, name);
    return Text(std::to_wstring(Position(id)), name);
}

HRESULT CGradationBarAccessible::get_accValue(VARIANT child, BSTR* value) {
    if (HRESULT hr = CheckChild(child, value != nullptr); FAILED(hr))
        return hr;
    const long id = ChildOf(child);
    if (id == 0)
        return Text(std::to_wstring(Position(m_bar.GetSelectedMarker() + 1)), value);
    const int m = static_cast<int>(id - 1);
    const auto& table = m_bar.TransitionColors();
    // With 3 stops, m is 0 for the start colour, 1 to 3 for a stop's own colour and 4 for the end
    // colour; GetAt is reached just for the stops.
    const COLORREF colour = m == 0 ? table.GetStartColor()
                            : m == table.GetCount() + 1 ? table.GetEndColor()
                                                        : table.GetAt(m)->GetColor();
    return Text(qn::color::ColourName(colour), value);
}

HRESULT CGradationBarAccessible::get_accRole(VARIANT child, VARIANT* role) {
    if (HRESULT hr = CheckChild(child, role != nullptr); FAILED(hr))
        return hr;
    return CustomRole(ChildOf(child) == 0 ? kRoleBar : kRoleMarker, role);
}

HRESULT CGradationBarAccessible::get_accState(VARIANT child, VARIANT* state) {
    long id = 0;
    // For the bar itself StartState has already given the answer, so just the markers go on to the
    // selected bit.
    if (HRESULT hr = StartState(child, state, id); FAILED(hr) || id == 0)
        return hr;
    DWORD bits = ChildBaseState(true);
    if (id == m_bar.GetSelectedMarker() + 1)
        bits |= STATE_SYSTEM_SELECTED;
    state->lVal = static_cast<long>(bits);
    return S_OK;
}

HRESULT CGradationBarAccessible::get_accSelection(VARIANT* children) {
    if (!children)
        return E_INVALIDARG;
    *children = ChildIdVariant(m_bar.GetSelectedMarker() + 1);
    return S_OK;
}

HRESULT CGradationBarAccessible::accSelect(long flags, VARIANT child) {
    if (HRESULT hr = CheckChild(child, true); FAILED(hr))
        return hr;
    const long id = ChildOf(child);
    // TAKESELECTION works alone or combined with other flags. Without it, on the bar itself or on
    // a disabled window, nothing changes.
    if (id == 0 || !(flags & SELFLAG_TAKESELECTION) || !::IsWindowEnabled(Window()))
        return S_FALSE;
    m_bar.SelectMarker(static_cast<int>(id - 1));
    return S_OK;
}

HRESULT CGradationBarAccessible::accNavigate(long direction, VARIANT start, VARIANT* end) {
    if (direction != NAVDIR_LEFT && direction != NAVDIR_RIGHT)
        return CQxListAccessible::accNavigate(direction, start, end);
    if (HRESULT hr = CheckChild(start, end != nullptr); FAILED(hr))
        return hr;
    ::VariantInit(end);
    const long id = ChildOf(start);
    const int to = id == 0 ? -1
                           : qn::color::MarkerBeside(m_bar.TransitionColors(), static_cast<int>(id - 1),
                                                     direction == NAVDIR_RIGHT);
    // Marker 0 is a real neighbour, so the test is for negatives; the bar itself has none and also
    // ends here.
    if (to < 0)
        return S_FALSE;
    *end = ChildIdVariant(to + 1);
    return S_OK;
}

int CGradationBarAccessible::ParsePosition(const wchar_t* text) {
    if (!text || !*text)
        return -1;
    int value = 0, digits = 0;
    for (; *text; ++text, ++digits) {
        // Refusing a fourth character keeps value at 999 at most, so it cannot overflow. "007"
        // gives 7, "0100" gives -1 here, and "101" fails the range test at the end.
        if (digits == 3 || *text < L'0' || *text > L'9')
            return -1;
        value = value * 10 + (*text - L'0');
    }
    return value <= 100 ? value : -1;
}

HRESULT CGradationBarAccessible::put_accValue(VARIANT child, BSTR value) {
    if (HRESULT hr = CheckChild(child, true); FAILED(hr))
        return hr;
    const int p = ParsePosition(value);
    if (p < 0)
        return E_INVALIDARG;
    if (!::IsWindowEnabled(Window()))
        return S_FALSE;
    auto& table = m_bar.TransitionColors();
    const long id = ChildOf(child);
    const int n = table.GetCount();
    // On the bar itself, with stops at 30 and 60, "60" selects marker 2, "100" selects the end
    // marker 3, and "45" adds a stop in the selected marker's colour if there is room under
    // kMaxStops.
    if (id == 0) {
        if (p == 0 || p == 100) {
            m_bar.SelectMarker(p == 0 ? 0 : n + 1);
        } else if (const int stop = [&] {
                       for (int i = 1; i <= n; ++i)
                           if (table.GetAt(i)->GetPosition() == p)
                               return i;
                       return 0;
                   }()) {
            m_bar.SelectMarker(stop);
        } else if (n < CQNGradationBar::kMaxStops) {
            table.AddColor(m_bar.GetSelectedColor(), p);
        }
        return S_OK;
    }
    const int m = static_cast<int>(id - 1);
    auto* stop = table.GetAt(m);
    if (!stop)
        return S_OK;  // the start and end markers keep their places
    if (p != 0 && p != 100) {
        stop->SetPosition(p);
        return S_OK;
    }
    // A stop moved to 0 or 100 hands its colour to that end and disappears. The colour is read
    // first, because the stop is gone after RemoveColor.
    const COLORREF colour = stop->GetColor();
    // The selection moves to the end that takes over while the stop still exists, so the marker
    // being removed is no longer the selected one.
    if (m_bar.GetSelectedMarker() == m)
        m_bar.SelectMarker(p == 0 ? 0 : n + 1);
    p == 0 ? table.SetStartColor(colour) : table.SetEndColor(colour);
    table.RemoveColor(m);
    return S_OK;
}
