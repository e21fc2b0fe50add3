/*
 * Presents the status bar's panes to accessibility clients as child elements of one object, each
 * known by a number packed from its group, line and pane index. A request decodes that number,
 * looks the pane up afresh in the bar's own vectors and answers from its current text, style and
 * rectangle, so no pane state is cached here. Requests that resolve to no pane, such as those
 * about the bar itself, mostly go to the base class. Hit testing and navigation instead walk a
 * flat list of panes and turn the result back into a number. Guide cells act as push buttons with
 * a shortcut and a default action, while main panes are plain text.
 */
#include "uilib/bars/QxStatusBarAccessible.h"

#include <algorithm>
#include <string>

#include "uilib/bars/QxStatusBar.h"
#include "uilib/base/ResourceChain.h"
#include "uilib/text/WideString.h"

namespace {

constexpr UINT kPressActionId = 65457;
// Widths of the packed fields: 11 bits of line index and 20 bits of pane index plus one, which
// leaves the top bit of a 32-bit id for the group.
constexpr unsigned long kLineBits = 0x7FF, kPaneBits = 0xFFFFF;
constexpr long kRoleStatusBar = 23, kRoleStaticText = 41, kRolePushButton = 43;

// Hands the caller a newly allocated BSTR to free. Empty text gives a null string with S_FALSE,
// meaning there is nothing to report rather than an error.
HRESULT PutString(const std::wstring& text, BSTR* out) {
    *out = nullptr;
    if (text.empty())
        return S_FALSE;
    *out = ::SysAllocStringLen(text.c_str(), static_cast<UINT>(text.size()));
    return *out ? S_OK : E_OUTOFMEMORY;
}

}  // namespace

long StatusPaneChildId(const QxStatusPaneRef& ref) {
    const unsigned long line = (static_cast<unsigned long>(ref.line) & kLineBits) | (ref.guide ? 1ul << 11 : 0);
    return static_cast<long>((line << 20) | ((static_cast<unsigned long>(ref.pane) + 1) & kPaneBits));
}

// Reverses the packing without checking that the pane exists; FindPane does that. An id with zero
// pane bits, such as 0x00100000, is refused and leaves ref untouched.
bool DecodeStatusPaneChildId(long id, QxStatusPaneRef* ref) {
    const auto bits = static_cast<unsigned long>(id);
    const unsigned long pane = bits & kPaneBits;
    if (id == 0 || pane == 0)
        return false;
    ref->guide = (bits >> 31) & 1;
    ref->line = static_cast<int>((bits >> 20) & kLineBits);
    ref->pane = static_cast<int>(pane - 1);
    return true;
}

namespace {

// The returned pointers lead into the bar's vectors, so they hold only until lines or panes are
// added or removed. The line is written only when the pane is found.
const QxStatusPane* FindPane(const CQxStatusBar& bar, const QxStatusPaneRef& ref, const QxStatusLine** line = nullptr) {
    const std::vector<QxStatusLine>& group = bar.GetGroup(ref.guide);
    if (ref.line < 0 || ref.line >= static_cast<int>(group.size()))
        return nullptr;
    const QxStatusLine& l = group[static_cast<size_t>(ref.line)];
    if (ref.pane < 0 || ref.pane >= static_cast<int>(l.panes.size()))
        return nullptr;
    if (line)
        *line = &l;
    return &l.panes[static_cast<size_t>(ref.pane)];
}

// Null covers both the bar itself and an id that matches no pane, so callers validate the child
// first and then read null as the bar. Use ref only when the result is not null.
const QxStatusPane* PaneOf(const CQxStatusBar& bar, const VARIANT& child, QxStatusPaneRef* ref,
                           const QxStatusLine** line = nullptr) {
    if (IsSelfChildId(child) || child.vt != VT_I4 || !DecodeStatusPaneChildId(child.lVal, ref))
        return nullptr;
    return FindPane(bar, *ref, line);
}

}  // namespace

bool CQxStatusBarAccessible::IsValidChild(const VARIANT& child) const {
    if (IsSelfChildId(child))
        return true;
    QxStatusPaneRef ref;
    return PaneOf(m_bar, child, &ref) != nullptr;
}

// Lists the main group before the guide, line by line, hidden panes included. This order is what
// navigation follows and what decides the first match in hit testing.
std::vector<QxStatusPaneRef> CQxStatusBarAccessible::AllPanes() const {
    std::vector<QxStatusPaneRef> panes;
    for (bool guide : {false, true}) {
        const std::vector<QxStatusLine>& group = m_bar.GetGroup(guide);
        for (size_t l = 0; l < group.size(); ++l)
            for (size_t p = 0; p < group[l].panes.size(); ++p)
                panes.push_back({guide, static_cast<int>(l), static_cast<int>(p)});
    }
    return panes;
}

bool CQxStatusBarAccessible::IsPaneInvisible(const QxStatusPaneRef& ref) const {
    const QxStatusLine* line = nullptr;
    const QxStatusPane* pane = FindPane(m_bar, ref, &line);
    // The test for a missing pane must come first, because line is still null in that case. The
    // last test hides guide cells past the key count: with 12 keys, cells 12 to 15 of the 16 are
    // invisible.
    return !pane || !m_bar.m_hWnd || !::IsWindowVisible(m_bar.m_hWnd) || m_bar.IsGroupHidden(ref.guide) ||
           (line->style & (kLineHidden | kLineInactive)) || (pane->style & kPaneHidden) ||
           (ref.guide && ref.pane >= m_bar.GetGuideKeyCount());
}

// Gates the shortcut, the default action and its execution, so all three agree on which cells can
// be pressed. Main panes never pass.
bool CQxStatusBarAccessible::IsEnabledGuideCell(const QxStatusPaneRef& ref) const {
    const QxStatusPane* pane = FindPane(m_bar, ref);
    return ref.guide && pane && !(pane->style & (kPaneDisabled | kPaneGreyed)) && !IsPaneInvisible(ref);
}

HRESULT CQxStatusBarAccessible::get_accChildCount(long* count) {
    if (!count)
        return E_INVALIDARG;
    long windows = 0;
    // Child windows of the bar count as children next to the panes, and hidden panes are counted
    // too.
    for (HWND child = m_bar.m_hWnd ? ::GetWindow(m_bar.m_hWnd, GW_CHILD) : nullptr; child;
         child = ::GetWindow(child, GW_HWNDNEXT))
        ++windows;
    *count = static_cast<long>(AllPanes().size()) + windows;
    return S_OK;
}

HRESULT CQxStatusBarAccessible::get_accName(VARIANT child, BSTR* name) {
    if (HRESULT hr = CheckChild(child, name != nullptr); FAILED(hr))
        return hr;
    QxStatusPaneRef ref;
    const QxStatusPane* pane = PaneOf(m_bar, child, &ref);
    if (!pane)
        return CQxAccessibleObject::get_accName(child, name);
    return PutString(pane->text, name);
}

HRESULT CQxStatusBarAccessible::get_accRole(VARIANT child, VARIANT* role) {
    if (HRESULT hr = CheckChild(child, role != nullptr); FAILED(hr))
        return hr;
    QxStatusPaneRef ref;
    const QxStatusPane* pane = PaneOf(m_bar, child, &ref);
    role->vt = VT_I4;
    role->lVal = !pane ? kRoleStatusBar : ref.guide ? kRolePushButton : kRoleStaticText;
    return S_OK;
}

HRESULT CQxStatusBarAccessible::get_accState(VARIANT child, VARIANT* state) {
    if (HRESULT hr = CheckChild(child, state != nullptr); FAILED(hr))
        return hr;
    QxStatusPaneRef ref;
    const QxStatusPane* pane = PaneOf(m_bar, child, &ref);
    if (!pane)
        return CQxAccessibleObject::get_accState(child, state);
    long bits = 0;
    if (IsPaneInvisible(ref))
        bits |= STATE_SYSTEM_INVISIBLE;
    if (pane->style & (kPaneDisabled | kPaneGreyed))
        bits |= STATE_SYSTEM_UNAVAILABLE;
    state->vt = VT_I4;
    state->lVal = bits;
    return S_OK;
}

HRESULT CQxStatusBarAccessible::get_accKeyboardShortcut(VARIANT child, BSTR* shortcut) {
    if (HRESULT hr = CheckChild(child, shortcut != nullptr); FAILED(hr))
        return hr;
    QxStatusPaneRef ref;
    const QxStatusPane* pane = PaneOf(m_bar, child, &ref);
    if (!pane)
        return CQxAccessibleObject::get_accKeyboardShortcut(child, shortcut);
    *shortcut = nullptr;
    if (!IsEnabledGuideCell(ref))
        return S_FALSE;
    // The line id is the modifier state: bit 1 Ctrl, bit 0 Shift.
    const int modifiers = m_bar.GetGroup(true)[static_cast<size_t>(ref.line)].id;
    std::wstring keys = (modifiers & 2) ? L"Ctrl+" : L"";
    if (modifiers & 1)
        keys += L"Shift+";
    // Cells count from zero and function keys from one: pane 4 on the line with id 3 gives
    // Ctrl+Shift+F5.
    keys += L"F" + std::to_wstring(ref.pane + 1);
    return PutString(keys, shortcut);
}

HRESULT CQxStatusBarAccessible::get_accDefaultAction(VARIANT child, BSTR* action) {
    if (HRESULT hr = CheckChild(child, action != nullptr); FAILED(hr))
        return hr;
    QxStatusPaneRef ref;
    if (!PaneOf(m_bar, child, &ref))
        return CQxAccessibleObject::get_accDefaultAction(child, action);
    *action = nullptr;
    CWideString text;
    if (!IsEnabledGuideCell(ref) || !LoadChainStringWide(text, kPressActionId))
        return S_FALSE;
    return PutString(text.GetText(), action);
}

HRESULT CQxStatusBarAccessible::accDoDefaultAction(VARIANT child) {
    if (HRESULT hr = CheckChild(child, true); FAILED(hr))
        return hr;
    QxStatusPaneRef ref;
    if (!PaneOf(m_bar, child, &ref))
        return CQxAccessibleObject::accDoDefaultAction(child);
    if (!IsEnabledGuideCell(ref))
        return S_FALSE;
    // Goes through the bar's own click path, so the cell's command is posted just as for a mouse
    // click.
    m_bar.ClickPaneAt(true, ref.line, ref.pane);
    return S_OK;
}

HRESULT CQxStatusBarAccessible::accLocation(long* left, long* top, long* width, long* height, VARIANT child) {
    if (!left || !top || !width || !height)
        return E_INVALIDARG;
    if (HRESULT hr = CheckChild(child, true); FAILED(hr))
        return hr;
    QxStatusPaneRef ref;
    const QxStatusPane* pane = PaneOf(m_bar, child, &ref);
    if (!pane)
        return CQxAccessibleObject::accLocation(left, top, width, height, child);
    // Pane rectangles are in client coordinates, while accessibility clients expect screen
    // coordinates. Mapping both corners on a copy leaves the pane's layout untouched.
    RECT rect = pane->rect;
    ::MapWindowPoints(m_bar.m_hWnd, nullptr, reinterpret_cast<POINT*>(&rect), 2);
    *left = rect.left;
    *top = rect.top;
    *width = rect.right - rect.left;
    *height = rect.bottom - rect.top;
    return S_OK;
}

HRESULT CQxStatusBarAccessible::accHitTest(long x, long y, VARIANT* child) {
    if (!child)
        return E_INVALIDARG;
    ::VariantInit(child);
    POINT point{x, y};
    ::ScreenToClient(m_bar.m_hWnd, &point);
    RECT client{};
    ::GetClientRect(m_bar.m_hWnd, &client);
    if (!::PtInRect(&client, point))
        return S_FALSE;
    // With no child window under the point, the call returns the bar's own handle, hence the
    // second test. A real child window lies over the panes and is left to the base class.
    if (HWND window = ::ChildWindowFromPointEx(m_bar.m_hWnd, point, CWP_SKIPINVISIBLE); window && window != m_bar.m_hWnd)
        return CQxAccessibleObject::accHitTest(x, y, child);
    for (const QxStatusPaneRef& ref : AllPanes()) {
        const QxStatusPane* pane = FindPane(m_bar, ref);
        // Visibility is tested first because the guide's lines may be laid out over one another
        // and a hidden pane keeps its rectangle.
        if (!IsPaneInvisible(ref) && ::PtInRect(&pane->rect, point)) {
            *child = ChildIdVariant(StatusPaneChildId(ref));
            return S_OK;
        }
    }
    *child = ChildIdVariant(CHILDID_SELF);
    return S_OK;
}

HRESULT CQxStatusBarAccessible::accNavigate(long direction, VARIANT start, VARIANT* end) {
    if (!end)
        return E_INVALIDARG;
    ::VariantInit(end);
    if (!IsValidChild(start))
        return E_INVALIDARG;
    const std::vector<QxStatusPaneRef> panes = AllPanes();
    auto visible = [&](const QxStatusPaneRef& ref) { return !IsPaneInvisible(ref); };
    // Takes the first visible pane in the range, skipping hidden ones. The parameters are generic
    // because forward and reverse iterators differ in type. If none is found, end stays empty and
    // the result is S_FALSE.
    auto answer = [&](auto first, auto last) {
        const auto found = std::find_if(first, last, visible);
        if (found == last)
            return S_FALSE;
        *end = ChildIdVariant(StatusPaneChildId(*found));
        return S_OK;
    };
    QxStatusPaneRef ref;
    if (!PaneOf(m_bar, start, &ref)) {
        if (direction == NAVDIR_FIRSTCHILD)
            return answer(panes.begin(), panes.end());
        if (direction == NAVDIR_LASTCHILD)
            return answer(panes.rbegin(), panes.rend());
        return CQxAccessibleObject::accNavigate(direction, start, end);
    }
    // The search always succeeds, since PaneOf has just found this pane and AllPanes lists hidden
    // ones too. That makes stepping to at + 1 valid even from the last pane, where the range is
    // empty.
    const auto at = std::find_if(panes.begin(), panes.end(), [&](const QxStatusPaneRef& p) {
        return p.guide == ref.guide && p.line == ref.line && p.pane == ref.pane;
    });
    switch (direction) {
    case NAVDIR_RIGHT:
    case NAVDIR_NEXT: return answer(at + 1, panes.end());
    case NAVDIR_LEFT:
    // A reverse iterator made from at refers to the element before it, so the starting pane is
    // left out. From the first pane the range is empty and the answer is S_FALSE.
    case NAVDIR_PREVIOUS: return answer(std::make_reverse_iterator(at), panes.rend());
    default: return CQxAccessibleObject::accNavigate(direction, start, end);
    }
}
