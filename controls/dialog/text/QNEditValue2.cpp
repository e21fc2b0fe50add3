/*
 * Keeps a scaled whole number in m_value behind a system edit, with a separate spin window beside
 * it in the same parent. A typed character reaches the edit first; Validate then reads the text
 * back and either stores the number or restores the snapshot from Remember. The spin gives a
 * direction through OnSpinDelta, then OnSpinScroll steps m_value and Display rewrites the text.
 * m_mode carries state between messages: the spin sequence and its direction, offset mode and a
 * pending Delete. Typed numbers may lie outside the range until FixOnFocusLoss clamps them;
 * GetValue clamps only what it returns.
 */
#include "controls/dialog/text/QNEditValue2.h"
#include "uilib/controls/DispatchParams.h"

#include <commctrl.h>

#include <cstdarg>
#include <cstdlib>

#include "controls/dialog/text/EditValueProperties.h"
#include "controls/dialog/text/ValueDigits.h"
#include "framework/FwPropExchange.h"
#include "ime/win/ImeLibrary.h"

FW_IMPLEMENT_DYNAMIC(CQNEditValue2, CQxCustomControl)

namespace {


long Abs(long v) { return v < 0 ? -v : v; }

}  // namespace

CQNEditValue2::CQNEditValue2() : m_spin(*this) { m_xDispatch.m_ulStockProps = 0xFD; }

CQNEditValue2::~CQNEditValue2() = default;

// ---- value ----

CQNEditValue2::Range CQNEditValue2::ValueRange() const {
    // Min plays no part in offset mode: the limits lie symmetrically about zero, so Max 500 gives
    // -500 to 500.
    return (m_mode & kOffset) ? Range{m_offsetLo, m_offsetHi} : Range{m_min, m_max};
}

long CQNEditValue2::GetValue() const {
    Range r = ValueRange();
    return ClampValue(m_value, r.lo, r.hi);
}

bool CQNEditValue2::PutValue(long value) {
    const long lo = m_offsetInput ? -Abs(m_max) : m_min, hi = m_offsetInput ? Abs(m_max) : m_max;
    if (value < lo || value > hi)
        return false;
    m_value = value;
    SignFromValue();
    Display();
    return true;
}

// Refuses an unchanged value, one with more digits than Figure allows and one below Min. m_value
// is left alone, so after Max is lowered it can exceed the range until a step or the loss of focus
// clamps it.
bool CQNEditValue2::SetMax(long value) {
    if (value == m_max || CountDecimalDigits(value) > m_figure || value < m_min)
        return false;
    m_max = value;
    // The offset limits are derived from Max and stored, so they must be renewed here while the
    // mode is active.
    if (m_mode & kOffset) {
        m_offsetHi = Abs(m_max);
        m_offsetLo = -Abs(m_max);
    }
    return true;
}

bool CQNEditValue2::SetMin(long value) {
    if (CountDecimalDigits(value) > m_figure || value > m_max)
        return false;
    m_min = value;
    return true;
}

bool CQNEditValue2::SetFigure(short n) {
    // Nine digits at most keep a full field, 999999999, within a 32-bit long.
    if (n < 1 || n > 9)
        return false;
    m_figure = n;
    return true;
}

bool CQNEditValue2::SetDigit(short n) {
    // Digit must stay below Figure so that at least one place is left before the point.
    if (n < 0 || n > 8 || n >= m_figure)
        return false;
    m_digit = n;
    // The stored number is scaled by Digit, so it would change meaning: 150 is 1.50 with two
    // places but 15.0 with one. The field therefore starts again from zero, without an event.
    m_sign = 0;
    m_value = 0;
    LeaveOffset();
    Display();
    return true;
}

void CQNEditValue2::SetOffsetInput(bool on) {
    // Allowing offset input does not start the mode; Validate enters it when a sign is typed.
    // Forbidding it ends the mode at once.
    m_offsetInput = on;
    if (!on)
        LeaveOffset();
}

void CQNEditValue2::SetValueShown(bool shown) {
    m_valueShown = shown;
    Display();
}

// m_sign is 0 for no sign, 1 for minus and 2 for plus. A plus is shown only in offset mode, and
// there a zero keeps the sign it had, so "+0" and "-0" can stand.
void CQNEditValue2::SignFromValue() {
    if (m_value < 0)
        m_sign = 1;
    else if (m_value > 0)
        m_sign = (m_mode & kOffset) ? 2 : 0;
    else if (!(m_mode & kOffset))
        m_sign = 0;
}

void CQNEditValue2::EnterOffset() {
    if (!m_offsetInput || (m_mode & kOffset))
        return;
    m_offsetHi = Abs(m_max);
    m_offsetLo = -Abs(m_max);
    m_mode |= kOffset;
    if (m_sign == 0)
        m_sign = m_value < 0 ? 1 : 2;
}

void CQNEditValue2::LeaveOffset() {
    m_mode &= ~kOffset;
    m_offsetHi = m_offsetLo = 0;
    // A plus has no place outside offset mode, but a minus may still belong to a negative value
    // and stays.
    if (m_sign == 2)
        m_sign = 0;
}

std::string CQNEditValue2::DisplayText() const {
    if (!m_valueShown)
        return {};
    const char* sign = m_sign == 2 ? "+" : m_sign == 1 ? "-" : "";
    if (m_value == 0)
        return std::string(sign) + "0";
    // Widened before negation, so that even the lowest long has a positive counterpart.
    std::string digits = std::to_string(m_value < 0 ? -static_cast<long long>(m_value) : m_value);
    // Pads with zeros until one digit stands before the point: with Digit 2, the value 5 becomes
    // "005" and then "0.05", while 150 becomes "1.50". Zero was handled above and shows no
    // decimals.
    if (m_digit > 0) {
        if (digits.size() < static_cast<size_t>(m_digit) + 1)
            digits.insert(0, static_cast<size_t>(m_digit) + 1 - digits.size(), '0');
        digits.insert(digits.size() - static_cast<size_t>(m_digit), 1, '.');
    }
    return (sign + digits).substr(0, kMaxText);
}

void CQNEditValue2::Display() {
    if (m_hWnd)
        ::SetWindowTextA(m_hWnd, DisplayText().c_str());
}

void CQNEditValue2::NotifyChange() { m_xDispatch.FireEvent(1, kNoParams); }

// ---- typing ----

std::string CQNEditValue2::Text() const {
    char text[kMaxText + 2] = {};
    ::GetWindowTextA(m_hWnd, text, sizeof text);
    return text;
}

// Must be taken before the edit handles the key, since afterwards the old text and selection are
// gone.
CQNEditValue2::Before CQNEditValue2::Remember() const {
    Before before;
    before.value = m_value;
    ::SendMessageA(m_hWnd, EM_GETSEL, reinterpret_cast<WPARAM>(&before.selStart),
                   reinterpret_cast<LPARAM>(&before.selEnd));
    before.text = Text();
    return before;
}

// Judges the text the edit now holds. Rejected text is replaced by the snapshot and no member
// changes; accepted text sets value, sign and offset mode. The range is not checked here, because
// a number on its way to a valid one may be too small: with Min 100, typing 250 passes through 2
// and 25.
void CQNEditValue2::Validate(const Before& before) {
    const std::string text = Text();
    // Text() cuts the string to its buffer, so the length is asked of the window itself. The
    // edit's text limit holds for user input, not for text set by a program.
    bool ok = static_cast<int>(::GetWindowTextLengthA(m_hWnd)) <= kMaxText;
    short sign = 0;
    std::string digits;
    int decimals = -1;  // -1: no point typed
    for (size_t i = 0; ok && i < text.size(); ++i) {
        const char ch = text[i];
        if (ch == '+' || ch == '-') {
            // A sign may only come first. Without offset input a plus is refused, and a minus
            // needs a negative Min.
            ok = i == 0 && (m_offsetInput || (ch == '-' && m_min < 0));
            sign = ch == '+' ? 2 : 1;
        } else if (ch == '.') {
            ok = decimals < 0 && m_digit > 0;
            decimals = 0;
        } else if (ch >= '0' && ch <= '9') {
            digits += ch;
            // Counts the places after the point: with Digit 2, "1.23" passes and the 4 of "1.234"
            // fails.
            if (decimals >= 0)
                ok = ++decimals <= m_digit;
        } else {
            ok = false;
        }
    }
    long long value = 0;
    if (ok) {
        // Brings the digits to the full scale: with Digit 2, "1.5" gives "15", gets one zero and
        // is stored as 150; "7" gets two and is stored as 700. Empty text or a lone sign counts as
        // 0.
        for (int pad = decimals < 0 ? 0 : decimals; pad < m_digit; ++pad)
            digits += '0';
        // The syntax allows at most 12 digits and 8 places: this fits.
        value = digits.empty() ? 0 : std::strtoll(digits.c_str(), nullptr, 10);
        if (sign == 1)
            value = -value;
        // The padded number is measured, so the decimal places count towards Figure even when they
        // were not typed.
        ok = CountDecimalDigits(value) <= m_figure;
    }
    if (!ok) {
        ::SetWindowTextA(m_hWnd, before.text.c_str());
        ::SendMessageA(m_hWnd, EM_SETSEL, before.selStart, static_cast<LPARAM>(before.selEnd));
        ::SendMessageA(m_hWnd, EM_SCROLLCARET, 0, 0);
        return;
    }
    m_valueShown = true;
    m_value = static_cast<long>(value);
    m_sign = sign;
    if (sign != 0 && m_offsetInput)
        EnterOffset();
    else
        LeaveOffset();
    // Compared by value, so retyping "1.5" as "1.50" raises no event.
    if (m_value != before.value)
        NotifyChange();
}

// Ends an open spin sequence first, so that a deferred event is sent before the clamp, which
// reports its own change. The pending Delete is dropped because its key release may go to another
// window; Display then rewrites the text from m_value.
void CQNEditValue2::FixOnFocusLoss() {
    m_mode &= ~kDeletePending;
    if (m_mode & kSpinning)
        EndSequence();
    const long before = m_value;
    Range r = ValueRange();
    m_value = ClampValue(m_value, r.lo, r.hi);
    SignFromValue();
    Display();
    if (m_value != before)
        NotifyChange();
}

// ---- spin ----

HWND CQNEditValue2::SpinWindow() const {
    // IsWindowVisible also looks at the parents, so the result is null while the dialog itself is
    // hidden.
    return m_spinButton && m_spin.m_hWnd && ::IsWindowVisible(m_spin.m_hWnd) ? m_spin.m_hWnd : nullptr;
}

// Does nothing when the spin already exists, so callers may repeat it. It needs the edit's parent,
// because the spin is a sibling of the edit and not its child.
bool CQNEditValue2::CreateSpin() {
    if (m_spin.m_hWnd)
        return true;
    HWND parent = m_hWnd ? ::GetParent(m_hWnd) : nullptr;
    if (!parent)
        return false;
    RECT client{};
    ::GetClientRect(m_hWnd, &client);
    ::MapWindowPoints(m_hWnd, parent, reinterpret_cast<POINT*>(&client), 2);
    const int side = client.bottom - client.top;
    RECT rect{client.right - side, client.top, client.right, client.bottom};
    // Searches upwards from the edit's id plus 500 for a free one: 1001 gives 1501, or 1502 if
    // that is taken.
    UINT id = static_cast<UINT>(::GetDlgCtrlID(m_hWnd)) + 500;
    while (::GetDlgItem(parent, static_cast<int>(id)))
        ++id;
    if (!m_spin.CreateSpin(parent, rect, id))
        return false;
    HWND spin = m_spin.m_hWnd;
    ::SendMessageA(spin, UDM_SETBUDDY, reinterpret_cast<WPARAM>(m_hWnd), 0);
    ::SendMessageA(spin, UDM_SETRANGE, 0, MAKELPARAM(10, 0));
    ::SendMessageA(spin, UDM_SETPOS, 0, 0);
    // A single entry with increment 1 from the first second turns off the system's acceleration;
    // the size of a step is decided in Step.
    UDACCEL accel{0, 1};
    ::SendMessageA(spin, UDM_SETACCEL, 1, reinterpret_cast<LPARAM>(&accel));
    ImeAssociateContext(spin, nullptr);
    if (DWORD help = ::GetWindowContextHelpId(m_hWnd))
        ::SetWindowContextHelpId(spin, help);
    RECT edit{}, placed{};
    ::GetWindowRect(m_hWnd, &edit);
    ::GetWindowRect(spin, &placed);
    // Measured after the buddy call, which may resize the edit. This is the distance from the
    // spin's left edge to the edit's right edge, and FollowEdit and MoveWithSpin keep it; INT_MAX
    // means not yet measured.
    m_spinOffset = edit.right - placed.left;
    ::SetWindowPos(spin, m_hWnd, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    return true;
}

void CQNEditValue2::ApplySpinState(bool visible) {
    if (!m_spin.m_hWnd)
        return;
    ::ShowWindow(m_spin.m_hWnd, visible && m_spinButton ? SW_SHOWNA : SW_HIDE);
    ::EnableWindow(m_spin.m_hWnd, ::IsWindowEnabled(m_hWnd));
}

void CQNEditValue2::SetSpinButton(bool on) {
    if (on == m_spinButton)
        return;
    m_spinButton = on;
    if (!m_hWnd)
        return;
    // When switched off, the buddy link is removed before the edit grows over the spin's place, so
    // FollowEdit, which checks that link, does not push the spin along. ApplySpinState then hides
    // the spin.
    if (on) {
        if (CreateSpin())
            ::SendMessageA(m_spin.m_hWnd, UDM_SETBUDDY, reinterpret_cast<WPARAM>(m_hWnd), 0);
    } else if (m_spin.m_hWnd &&
               reinterpret_cast<HWND>(::SendMessageA(m_spin.m_hWnd, UDM_GETBUDDY, 0, 0)) == m_hWnd) {
        ::SendMessageA(m_spin.m_hWnd, UDM_SETBUDDY, 0, 0);
        // The edit takes back the spin's place.
        RECT edit{}, spin{};
        ::GetWindowRect(m_hWnd, &edit);
        ::GetWindowRect(m_spin.m_hWnd, &spin);
        ::SetWindowPos(m_hWnd, nullptr, 0, 0, spin.right - edit.left, edit.bottom - edit.top,
                       SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
    ApplySpinState(::IsWindowVisible(m_hWnd) != FALSE);
}

void CQNEditValue2::FollowEdit() {
    HWND spin = m_spin.m_hWnd;
    if (!spin || m_spinOffset == INT_MAX ||
        reinterpret_cast<HWND>(::SendMessageA(spin, UDM_GETBUDDY, 0, 0)) != m_hWnd)
        return;
    HWND parent = ::GetParent(m_hWnd);
    RECT edit{}, placed{};
    ::GetWindowRect(m_hWnd, &edit);
    ::GetWindowRect(spin, &placed);
    // Already in place, so no move or repaint is needed.
    if (placed.left == edit.right - m_spinOffset && placed.top == edit.top &&
        placed.bottom - placed.top == edit.bottom - edit.top)
        return;
    POINT at{edit.right - m_spinOffset, edit.top};
    ::ScreenToClient(parent, &at);
    ::MoveWindow(spin, at.x, at.y, placed.right - placed.left, edit.bottom - edit.top, TRUE);
}

void CQNEditValue2::MoveWithSpin(const RECT& rect, bool repaint) {
    if (!m_spinButton || !m_spin.m_hWnd) {
        ::MoveWindow(m_hWnd, rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top, repaint);
        return;
    }
    RECT spin{};
    ::GetWindowRect(m_spin.m_hWnd, &spin);
    const int w = spin.right - spin.left, h = rect.bottom - rect.top;
    // The two windows together fill rect. With a right edge of 200, a spin 16 wide and an offset
    // of 2, the edit ends at 186 and the spin starts at 184.
    const int offset = m_spinOffset == INT_MAX ? 0 : m_spinOffset;
    ::MoveWindow(m_hWnd, rect.left, rect.top, rect.right + offset - w - rect.left, h, repaint);
    ::MoveWindow(m_spin.m_hWnd, rect.right - w, rect.top, w, h, repaint);
}

// Only the sign of delta counts, and zero means up. It has to run before Step, which takes a
// missing kStepUp as down.
void CQNEditValue2::OnSpinDelta(int delta) {
    m_mode &= ~(kStepUp | kStepDown);
    m_mode |= delta >= 0 ? kStepUp : kStepDown;
}

void CQNEditValue2::OnSpinScroll(int code) {
    if (code == SB_ENDSCROLL) {
        EndSequence();
        return;
    }
    if (code > SB_ENDSCROLL)
        return;
    Step();
    // A wheel step closes its own sequence, so a deferred event follows each one instead of
    // waiting for an end-scroll code.
    if (m_wheelStep)
        EndSequence();
}

void CQNEditValue2::OnSpinSettingChange() { ApplySpinState(::IsWindowVisible(m_hWnd) != FALSE); }

// A sequence runs from the first step to EndSequence. Steps clamp at a limit, and the next step
// from there wraps to the other end: with 0 to 100 and step 30, 90 goes to 100 and then to 0.
void CQNEditValue2::Step() {
    const bool up = (m_mode & kStepUp) != 0;
    const bool first = !(m_mode & kSpinning);
    if (first) {
        m_sequenceStart = m_value;
        m_mode |= kSpinning;
    }
    const Range r = ValueRange();
    const long long v = m_value;
    const bool byTens = m_autoStepChange && m_step == 1;
    long long next = v;
    // The first step only aligns, later ones add 10. Going up, 13 gives 23, cut to 20; -13 stays
    // and is cut to -10; -20 becomes -19 and is cut to -10. Division truncates towards zero, hence
    // the separate cases by sign. This step does not wrap: at the limit it changes nothing, and
    // the next one wraps.
    if (first && byTens) {
        // To the next multiple of 10 in the step's direction.
        if (up)
            next = v >= 0 ? v + 10 : (v % 10 == 0 ? v + 1 : v);
        else
            next = v <= 0 ? v - 10 : (v % 10 == 0 ? v - 1 : v);
        next = ClampValue(next / 10 * 10, r.lo, r.hi);
    } else if (up && v >= r.hi) {
        next = r.lo;
    } else if (!up && v <= r.lo) {
        next = r.hi;
    } else {
        const long long step = byTens ? 10 : m_step;
        next = ClampValue(up ? v + step : v - step, r.lo, r.hi);
    }
    if (next == v)
        return;
    m_value = static_cast<long>(next);
    SignFromValue();
    Display();
    if (!m_changeEventDeter)
        NotifyChange();
}

// With the event deferred, one event covers the whole sequence, and none is sent if the value came
// back to where it started.
void CQNEditValue2::EndSequence() {
    if (m_changeEventDeter && (m_mode & kSpinning) && m_value != m_sequenceStart)
        NotifyChange();
    m_mode &= ~(kSpinning | kStepUp | kStepDown);
    m_sequenceStart = 0;
    m_wheelStep = false;
}

// ---- messages ----

void CQNEditValue2::PreSubclassWindow() {
    CQxCustomControl::PreSubclassWindow();
    ImeAssociateContext(m_hWnd, nullptr);
    ::SendMessageA(m_hWnd, EM_LIMITTEXT, kMaxText, 0);
}

BOOL CQNEditValue2::PreTranslateMessage(MSG* msg) {
    if (msg->message == WM_MOUSEWHEEL)
        m_wheelStep = true;
    else if (msg->message == WM_KEYUP && (msg->wParam == VK_UP || msg->wParam == VK_DOWN) && (m_mode & kSpinning))
        EndSequence();
    return CQxCustomControl::PreTranslateMessage(msg);
}

LRESULT CQNEditValue2::WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) {
    switch (msg) {
    case WM_CHAR: {
        // Backspace and Ctrl+V also reach an edit as WM_CHAR, so they are checked the same way.
        const Before before = Remember();
        LRESULT result = CQxCustomControl::WindowProc(msg, wParam, lParam);
        Validate(before);
        return result;
    }
    case WM_KEYDOWN:
        // Delete produces no WM_CHAR, so it is checked on release. Bit 30 marks auto-repeat;
        // skipping repeats keeps the snapshot from before the first deletion.
        if (wParam == VK_DELETE && !(lParam & 0x40000000)) {
            m_deleteBefore = Remember();
            m_mode |= kDeletePending;
        }
        break;
    case WM_KEYUP:
        if (wParam == VK_DELETE && (m_mode & kDeletePending)) {
            LRESULT result = CQxCustomControl::WindowProc(msg, wParam, lParam);
            m_mode &= ~kDeletePending;
            Validate(m_deleteBefore);
            m_deleteBefore = Before{};
            return result;
        }
        break;
    case WM_KILLFOCUS: {
        // The range holds once the user leaves the field.
        FixOnFocusLoss();
        break;
    }
    case WM_WINDOWPOSCHANGED: {
        LRESULT result = CQxCustomControl::WindowProc(msg, wParam, lParam);
        auto* pos = reinterpret_cast<const WINDOWPOS*>(lParam);
        if (pos->flags & (SWP_SHOWWINDOW | SWP_HIDEWINDOW))
            ApplySpinState((pos->flags & SWP_SHOWWINDOW) != 0);
        if ((pos->flags & (SWP_NOSIZE | SWP_NOMOVE)) != (SWP_NOSIZE | SWP_NOMOVE))
            FollowEdit();
        return result;
    }
    case WM_SHOWWINDOW:
        // A zero lParam means a ShowWindow call for this window itself. The new state comes from
        // wParam because the message arrives before the visibility changes.
        if (lParam == 0)
            ApplySpinState(wParam != 0);
        break;
    case WM_ENABLE:
        ApplySpinState(::IsWindowVisible(m_hWnd) != FALSE);
        break;
    case WM_STYLECHANGED:
        if (wParam == static_cast<WPARAM>(GWL_STYLE)) {
            auto* change = reinterpret_cast<const STYLESTRUCT*>(lParam);
            if ((change->styleOld ^ change->styleNew) & (WS_VISIBLE | WS_DISABLED))
                ApplySpinState((change->styleNew & WS_VISIBLE) != 0);
        }
        break;
    case WM_CONTEXTMENU:
        // The dialog offers its own menu here, not the edit's.
        return ::SendMessageA(::GetParent(m_hWnd), WM_CONTEXTMENU, wParam, lParam);
    case kItemAttached:
        Display();
        // The spin is created only now that the edit has its place in the dialog. A wParam of -1
        // shows it regardless of any template style.
        if (m_spinButton && CreateSpin())
            ApplySpinState(wParam == static_cast<WPARAM>(-1) || (wParam & WS_VISIBLE));
        return 0;
    case kItemKind:
        if (wParam)
            *reinterpret_cast<WORD*>(wParam) = 3;
        if (lParam)
            *reinterpret_cast<int*>(lParam) = 1;
        return 0;
    default:
        break;
    }
    return CQxCustomControl::WindowProc(msg, wParam, lParam);
}

// ---- properties ----

void CQNEditValue2::LoadProperties(CFwPropExchange* px) {
    DWORD version = 0x10007;
    px->ExchangeVersion(version, 0x10007, TRUE);
    CQxCustomControl::LoadProperties(px);
    EditValueProperties stored;
    if (!stored.Load(px))
        return;
    m_autoStepChange = stored.autoStepChange;
    m_changeEventDeter = stored.changeEventDeter;
    m_offsetInput = stored.offsetInput;
    m_figure = static_cast<short>(std::clamp<int>(stored.figure, 1, 9));
    m_digit = stored.digit;
    m_value = stored.value;
    // Limits stored in reverse order are swapped, since clamping needs Min not above Max.
    m_min = std::min(stored.min, stored.max);
    m_max = std::max(stored.min, stored.max);
    m_step = stored.step;
    m_sign = stored.sign;
    m_spinButton = stored.spinButton;
}

HRESULT CQNEditValue2::GetProperty(DISPID id, VARTYPE type, void* value) {
    // Each value handled here is written as a long whatever type was asked for, so the caller must
    // provide room for one; booleans become 0 or 1.
    auto put = [value](long v) { *static_cast<long*>(value) = v; };
    switch (id) {
    case 0:
    case 5: put(GetValue()); return S_OK;
    case 1: put(m_max); return S_OK;
    case 2: put(m_min); return S_OK;
    case 3: put(m_spinButton); return S_OK;
    case 4: put(m_step); return S_OK;
    case 10: put(m_autoStepChange); return S_OK;
    case 19: put(m_changeEventDeter); return S_OK;
    case 22: put(m_sign); return S_OK;
    case 23: put(m_offsetInput); return S_OK;
    case 24: put(m_figure); return S_OK;
    case 25: put(m_digit); return S_OK;
    default: return CQxCustomControl::GetProperty(id, type, value);
    }
}

HRESULT CQNEditValue2::PutProperty(DISPID id, VARTYPE type, va_list args) {
    va_list copy;
    // The cases read from a copy, so the base class gets the list untouched. bool and short arrive
    // promoted to int. A value refused by a setter still returns S_OK.
    va_copy(copy, args);
    HRESULT hr = S_OK;
    switch (id) {
    case 0:
    case 5: PutValue(va_arg(copy, long)); break;
    case 1: SetMax(va_arg(copy, long)); break;
    case 2: SetMin(va_arg(copy, long)); break;
    case 3: SetSpinButton(va_arg(copy, int) != 0); break;
    case 4: m_step = va_arg(copy, long); break;
    case 10: m_autoStepChange = va_arg(copy, int) != 0; break;
    case 19: m_changeEventDeter = va_arg(copy, int) != 0; break;
    case 23: SetOffsetInput(va_arg(copy, int) != 0); break;
    case 24: SetFigure(static_cast<short>(va_arg(copy, int))); break;
    case 25: SetDigit(static_cast<short>(va_arg(copy, int))); break;
    case DISPID_ENABLED:
        // The base goes first, since ApplySpinState copies the edit's enabled state to the spin.
        hr = CQxCustomControl::PutProperty(id, type, args);
        ApplySpinState(m_hWnd && ::IsWindowVisible(m_hWnd));
        break;
    default: hr = CQxCustomControl::PutProperty(id, type, args); break;
    }
    va_end(copy);
    return hr;
}

HRESULT CQNEditValue2::Invoke(DISPID id, WORD flags, VARTYPE returnType, void* result, const BYTE* paramTypes,
                              va_list args) {
    // The spin is a window of its own, so invalidating the edit would not repaint it.
    if (id == DISPID_REFRESH) {
        if (m_hWnd)
            ::InvalidateRect(m_hWnd, nullptr, TRUE);
        if (m_spin.m_hWnd)
            ::InvalidateRect(m_spin.m_hWnd, nullptr, TRUE);
        return S_OK;
    }
    return CQxCustomControl::Invoke(id, flags, returnType, result, paramTypes, args);
}
