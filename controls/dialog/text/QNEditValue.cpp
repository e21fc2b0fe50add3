/*
 * Runs a numeric edit box with a spin button. The number is one integer, m_raw, read together with
 * m_typedDecimals, the count of decimals entered so far (-1 before the point). Keys and TypeText
 * share the Type methods, while spin commands pass through OnSpinCommand to Step.
 * NormalizeDecimals brings m_raw to units of the last decimal place before a step and when the
 * focus leaves, where the entry is also forced into range. Painting lays out the spin part first
 * and then draws the result of FormatValue, which changes entry state too, so it is no plain read.
 */
#include "controls/dialog/text/QNEditValue.h"
#include "uilib/controls/DispatchParams.h"

#include <algorithm>
#include <cstdarg>
#include <climits>
#include <cmath>
#include <cstdlib>

#include "controls/dialog/text/QNEditValueAccessible.h"
#include "controls/dialog/text/EditValueProperties.h"
#include "controls/dialog/text/ValueDigits.h"
#include "controls/list/ListMessages.h"
#include "framework/FwPropExchange.h"
#include "ime/win/ImeLibrary.h"
#include "uilib/accessibility/AccessibilityEvents.h"
#include "uilib/text/TextCut.h"
#include "uilib/text/WideString.h"

FW_IMPLEMENT_DYNAMIC(CQNEditValue, CQxCustomControl)

namespace {


}  // namespace

CQNEditValue::CQNEditValue() {
    m_xDispatch.SetBackColor(0xFFFFFF);
    m_xDispatch.SetForeColor(0);
    m_xDispatch.m_ulStockProps = 0xFD;
    m_leadingZeros = LeadingZeros();
}

CQNEditValue::~CQNEditValue() = default;

void CQNEditValue::TypeText(const std::wstring& text) {
    const long before = m_raw;
    const short sign = m_sign;
    ClearEntry();
    // Only a number other than zero is typed; anything else leaves the entry clear.
    std::string ascii;
    for (wchar_t ch : text)
        ascii += ch < 0x80 ? static_cast<char>(ch) : ' ';
    // strtod only decides whether the text is typed at all; the characters then take the same path
    // as keys. With one decimal place, enough figures and negatives allowed, "-12.5" sets the
    // sign, builds -1 and -12, notes the point and ends as m_raw -125 with m_typedDecimals 1.
    const double number = std::strtod(ascii.c_str(), nullptr);
    if (number != 0 && number != HUGE_VAL && number != -HUGE_VAL) {
        for (char ch : ascii) {
            if (ch >= '0' && ch <= '9')
                TypeDigit(ch - '0');
            else if (ch == '+')
                TypePlus();
            else if (ch == '-')
                TypeMinus();
            else if (ch == '.')
                TypePoint();
        }
    }
    // One event covers the whole text. The sign is compared as well because "+5" typed over 5 in
    // offset entry changes m_sign and leaves m_raw alone.
    if (m_raw != before || m_sign != sign)
        NotifyChange();
}

void CQNEditValue::PreSubclassWindow() {
    CQxCustomControl::PreSubclassWindow();
    Setup();
}

void CQNEditValue::Setup() {
    // Numbers are typed by key code: the field takes no input method.
    ImeAssociateContext(m_hWnd, nullptr);
    m_spin.SetEnabled(::IsWindowEnabled(m_hWnd) != FALSE);
}

// ---- value ----

CQNEditValue::Range CQNEditValue::ValueRange() const {
    // Limits are in units of the last decimal place. In offset entry m_min plays no part: the
    // range is symmetric about zero, so m_max 50 and m_max -50 both give -50 to 50.
    if (!m_offsetInput)
        return {m_min, m_max};
    return m_max > 0 ? Range{-m_max, m_max} : Range{m_max, -m_max};
}

CQNEditValue::Range CQNEditValue::SpinRange() const {
    if (!m_offsetInput)
        return {m_min, m_max};
    // While no sign is shown, offset stepping stays on the positive side and leaves out zero; a
    // shown sign opens the full symmetric range.
    if (m_max > 0)
        return m_sign == 0 ? Range{1, m_max} : Range{-m_max, m_max};
    return {m_max, -m_max};
}

long CQNEditValue::Rescaled() const {
    // Scales the entry as if the missing decimals were zeros. With m_digit 2, "15"
    // (m_typedDecimals -1) gives 15 * 100 = 1500 and "1.5" (m_raw 15, one decimal) gives 15 * 10 =
    // 150. The product is formed in 64 bits and then clamped to long.
    long long v = m_raw;
    if (m_digit > 0 && m_typedDecimals != m_digit)
        v *= Power10(m_typedDecimals < 0 ? m_digit : m_digit - m_typedDecimals);
    return ClampValue(v, LONG_MIN, LONG_MAX);
}

long CQNEditValue::GetValue() const {
    // The clamp applies to the returned number only; m_raw keeps what was typed until the focus
    // leaves.
    Range r = ValueRange();
    return ClampValue(Rescaled(), r.lo, r.hi);
}

void CQNEditValue::SetValue(long value) {
    Range r = ValueRange();
    // The value is in units of the last decimal place, so 1234 shows as 12.34 with m_digit 2. A
    // value out of range is ignored, not clamped, and no change event is raised here.
    if (value == Rescaled() || value < r.lo || value > r.hi)
        return;
    m_raw = value;
    m_typedDecimals = m_digit;
    m_sign = value < 0 ? 1 : 0;
    Redraw();
}

void CQNEditValue::SetMax(long value) {
    // A limit that needs more than m_figure digits or would cross the other limit is ignored. The
    // current entry is not adjusted; GetValue clamps it when read.
    if (value == m_max || CountDecimalDigits(value) > m_figure || value < m_min)
        return;
    m_max = value;
    Redraw();
}

void CQNEditValue::SetMin(long value) {
    if (value == m_min || CountDecimalDigits(value) > m_figure || value > m_max)
        return;
    m_min = value;
    Redraw();
}

void CQNEditValue::SetFigure(short n) {
    if (n < 1 || n > 9)
        return;
    m_figure = n;
    Redraw();
}

void CQNEditValue::SetDigit(short n) {
    // Decimals must stay below m_figure so that at least one whole digit remains. The entry is
    // cleared because the scale of m_raw depends on m_digit.
    if (n < 0 || n > 8 || n >= m_figure)
        return;
    m_digit = n;
    ClearEntry();
}

void CQNEditValue::SetValueShown(bool shown) {
    m_valueShown = shown;
    Redraw();
}

void CQNEditValue::NormalizeDecimals() {
    if (m_digit > 0 && m_typedDecimals != m_digit) {
        // Rescaled reads m_typedDecimals, so that count may be updated only after m_raw has been
        // converted.
        m_raw = Rescaled();
        m_typedDecimals = m_digit;
    }
}

// ---- entry ----

void CQNEditValue::ClearEntry() {
    // kAppend is left as it is: AppendDigit and the Type methods clear in the middle of an entry
    // and go on typing into it.
    m_typedDecimals = -1;
    m_flags &= ~(kPlusSign | kFiguresFull);
    m_raw = 0;
    m_sign = 0;
    m_leadingZeros = 0;
    Redraw();
}

void CQNEditValue::TypeDigit(int digit) {
    // kAppend is dropped when the focus arrives, so the first digit replaces the old number
    // instead of extending it. A full number is replaced too: with m_figure 3, once 123 has been
    // formatted, typing 4 starts again at 4.
    if (!(m_flags & kAppend) || (m_flags & kFiguresFull)) {
        ClearEntry();
        m_flags |= kAppend;
        m_flags &= ~kFiguresFull;
    }
    AppendDigit(digit);
    Redraw();
}

void CQNEditValue::AppendDigit(int digit) {
    // With decimals, the whole part has m_figure - m_digit places. For m_figure 5 and m_digit 2, a
    // fourth digit typed after 123 clears the entry and becomes its first digit. After the point,
    // each digit uses up one decimal until m_digit are filled; the next one starts a new entry.
    if (m_digit > 0) {
        if (m_typedDecimals < 0) {
            if (m_raw != 0 && CountDecimalDigits(m_raw) >= m_figure - m_digit)
                ClearEntry();
        } else if (m_typedDecimals < m_digit) {
            ++m_typedDecimals;
        } else {
            ClearEntry();
        }
    }
    // m_raw carries the sign itself, so under a minus the digit is subtracted: -12 followed by 5
    // gives -125. The sign is read after the possible ClearEntry above, which resets it.
    long long next = static_cast<long long>(m_raw) * 10 + (m_sign == 1 ? -digit : digit);
    m_raw = ClampValue(next, LONG_MIN, LONG_MAX);
}

void CQNEditValue::TypePlus() {
    if (!(m_flags & kAppend)) {
        ClearEntry();
        m_flags |= kAppend;
    }
    // In offset entry, plus turns no sign into plus and minus into plus, negating m_raw; a second
    // plus removes the sign again. kPlusSign remembers the choice while stepping takes the number
    // below zero.
    if (m_sign == 0 && m_offsetInput) {
        m_sign = 2;
        m_flags |= kPlusSign;
    } else if (m_sign == 1 && m_offsetInput) {
        m_sign = 2;
        m_raw = -m_raw;
        m_flags |= kPlusSign;
    } else if (m_sign == 2) {
        m_sign = 0;
        m_flags &= ~kPlusSign;
    }
    Redraw();
}

void CQNEditValue::TypeMinus() {
    // Outside offset entry a minus makes sense only if m_min allows negative numbers.
    if (!m_offsetInput && m_min >= 0)
        return;
    if (!(m_flags & kAppend)) {
        ClearEntry();
        m_flags |= kAppend;
    }
    // Toggles the sign and negates m_raw with it. On an empty entry m_raw stays 0, and m_sign
    // alone makes the digits that follow negative.
    m_sign = m_sign == 1 ? 0 : 1;
    m_flags &= ~kPlusSign;
    m_raw = -m_raw;
    Redraw();
}

void CQNEditValue::TypePoint() {
    if (m_digit == 0)
        return;
    if (!(m_flags & kAppend)) {
        ClearEntry();
        m_flags |= kAppend;
    }
    // Moves from -1 to 0, meaning "point typed, no decimals yet"; a further point in the same
    // entry has no effect.
    if (m_typedDecimals < 0) {
        m_typedDecimals = 0;
        Redraw();
    }
}

short CQNEditValue::LeadingZeros() const {
    if (m_digit == 0)
        return m_raw == 0 ? 1 : 0;
    if (m_raw != 0) {
        int digits = CountDecimalDigits(m_raw);
        if (digits > m_digit)
            return 0;
        // Pads so that one zero stands before the point: 5 with two decimals needs 2 + 1 - 1 = 2
        // zeros, giving "005" and then "0.05". Without a typed point the result is 0.
        return static_cast<short>(std::max(0, m_typedDecimals + 1 - digits));
    }
    return static_cast<short>(m_typedDecimals < 0 ? 1 : m_typedDecimals + 1);
}

std::string CQNEditValue::FormatValue() {
    std::string text;
    if (m_sign == 2)
        text = "+";
    else if (m_sign == 1)
        text = "-";
    // A zero whose decimals are all filled, such as 0.00 with m_digit 2, takes the other branch:
    // it is shown as "0" and the entry is reset, ready for new digits.
    if (m_raw != 0 || m_typedDecimals != m_digit) {
        m_leadingZeros = LeadingZeros();
        std::string number(static_cast<size_t>(m_leadingZeros), '0');
        if (m_raw != 0)
            number += std::to_string(std::llabs(static_cast<long long>(m_raw)));
        if (m_digit > 0 && m_typedDecimals >= 0) {
            // The point goes in m_typedDecimals characters from the end, so "1234" with two
            // decimals becomes "12.34"; with none typed yet it ends the text, as in "12.".
            size_t at = number.size() >= static_cast<size_t>(m_typedDecimals) ? number.size() - m_typedDecimals : 0;
            number.insert(at, ".");
        }
        // TypeDigit relies on this flag to begin a new number once m_figure digits are present, so
        // formatting must run between key presses for the limit to work.
        if (m_raw != 0 && CountDecimalDigits(m_raw) == m_figure)
            m_flags |= kFiguresFull;
        text += number;
    } else {
        text += "0";
        m_typedDecimals = -1;
        m_flags |= kAppend;
        m_raw = 0;
        m_sign = 0;
        m_leadingZeros = 0;
    }
    return text.substr(0, 13);
}

void CQNEditValue::NotifyChange() {
    // The control's event fires even without a window; the accessibility notification needs a
    // window handle.
    m_xDispatch.FireEvent(1, kNoParams);
    if (m_hWnd)
        CallNotifyWinEvent(EVENT_OBJECT_VALUECHANGE, m_hWnd, OBJID_CLIENT, 1);
}

void CQNEditValue::OnKeyDown(UINT vk) {
    const long before = m_raw;
    // VkKeyScanA puts the shift state in the high byte, so these match only where the layout gives
    // the character without shift. On a Japanese keyboard the plus sign shares the ';' key, hence
    // that character for plus.
    const UINT minusKey = static_cast<UINT>(::VkKeyScanA('-'));
    const UINT plusKey = static_cast<UINT>(::VkKeyScanA(';'));
    const UINT pointKey = static_cast<UINT>(::VkKeyScanA('.'));
    if (vk == VK_SUBTRACT || vk == minusKey)
        TypeMinus();
    else if (vk == VK_ADD || vk == plusKey)
        TypePlus();
    else if (vk == VK_DECIMAL || vk == pointKey)
        TypePoint();
    else if (vk == VK_BACK || vk == VK_HOME || vk == VK_DELETE)
        ClearEntry();
    else if (vk >= '0' && vk <= '9')
        TypeDigit(static_cast<int>(vk - '0'));
    else if (vk >= VK_NUMPAD0 && vk <= VK_NUMPAD9)
        TypeDigit(static_cast<int>(vk - VK_NUMPAD0));
    // Only m_raw is compared, so a sign typed on zero, or a point, raises no change event.
    if (m_raw != before)
        NotifyChange();
}

// ---- spin steps ----

void CQNEditValue::Step(bool up, long lo, long hi) {
    if (m_hWnd && ::GetFocus() != m_hWnd && ::IsWindowEnabled(m_hWnd))
        ::SetFocus(m_hWnd);
    if (m_digit > 0 && m_typedDecimals < 0)
        m_typedDecimals = m_digit;
    const long v = m_raw, s = m_step;
    // With a single permitted value there is nothing to step to; kAtBound makes the repeats of
    // this press return early.
    if (lo == hi) {
        m_raw = lo;
        m_flags |= kStepping | kAtBound;
        return;
    }
    auto take = [this](long long value) {
        m_raw = static_cast<long>(value);
        m_flags |= kStepping;
    };
    if (!(m_flags & kRepeating) && m_autoStepChange) {
        // The first step of a press goes to a multiple of 10 in the direction of travel.
        bool rising = up == (s >= 0);
        // From 23, up gives 30 and down gives 20. From 20, down first takes 19 so that the result
        // is 10, not 20 again. A result at or beyond a limit becomes that limit and ends the
        // movement of this press.
        long long r = rising ? (v / 10 + 1) * 10LL : ((v % 10 == 0 ? v - 1 : v) / 10) * 10LL;
        if (r >= m_max || r <= m_min) {
            r = r >= m_max ? m_max : m_min;
            m_flags |= kAtBound;
        }
        take(r);
        return;
    }
    // Computed in 64 bits so that a step near the ends of long cannot overflow before the range
    // tests.
    const long long e = up ? static_cast<long long>(v) + s : static_cast<long long>(v) - s;
    const bool rising = up ? s > 0 : s < 0;
    // A press that arrives at a bound stops there, but one that starts on it may move on. In 0 to
    // 100 with step 1, holding up from 99 stops at 100; a new press sees v at hi, leaves kAtBound
    // clear and wraps to 0.
    const bool inside = rising ? (lo <= v && v < hi) : (lo < v && v <= hi);
    if (inside && (e <= lo || e >= hi))
        m_flags |= kAtBound;
    if (!m_offsetInput) {
        if (e < lo || e > hi)
            m_raw = e < lo ? hi : lo;  // a new press at a bound wraps to the other end
        else
            take(e);
        return;
    }
    // Offset entry: the sign shown decides what crossing zero does.
    const bool crossing = e * v <= 0;
    if (up && (e < lo || e > hi)) {
        m_raw = e < lo ? hi : 1;
    } else if (!up && !crossing && (e < lo || e > hi)) {
        m_raw = e > hi ? lo : hi;
    } else if (!crossing) {
        take(e);
    } else if (rising) {
        if (m_flags & kPlusSign)
            m_sign = 2;
        take(e);
    } else if (!(m_flags & kPlusSign) && s != 0) {
        m_raw = hi;
    } else {
        take(e);
    }
}

LRESULT CQNEditValue::OnSpinCommand(WORD code) {
    const long before = m_raw;
    // The end of a press must get past the kAtBound test below, or the step size and the repeat
    // flags would never be reset. Other commands first need m_raw in last-decimal units, which is
    // how Step counts.
    if (code == CQxSpinPart::kPressEnded)
        m_flags &= ~kAtBound;
    else
        NormalizeDecimals();
    if (m_flags & kAtBound)
        return 0;
    Range r = SpinRange();
    if (code == CQxSpinPart::kStepUp) {
        Step(true, r.lo, r.hi);
        if (m_hWnd && ::GetFocus() != m_hWnd)
            ::SetFocus(m_hWnd);
        m_flags |= kStepping;
    } else if (code == CQxSpinPart::kStepDown) {
        Step(false, r.lo, r.hi);
    } else if (code == CQxSpinPart::kPressEnded) {
        m_step = m_baseStep;
        m_flags &= ~(kStepping | kRepeating | kAtBound);
        // With m_changeEventDeter set, the steps stay silent and one event is raised when the
        // press ends.
        if (m_changeEventDeter)
            NotifyChange();
        return 0;
    } else {
        return 0;
    }
    // Stepping changes m_raw without settling the sign, so it is derived here. A remembered
    // kPlusSign returns as soon as the number is no longer negative.
    m_sign = m_raw < 0 ? 1 : (m_flags & kPlusSign) ? 2 : 0;
    Redraw();
    // Held: one step, a pause, then quick steps pausing at each multiple of 10
    // (of 100 once AutoStepChange has moved to steps of 10).
    UINT delay = 50;
    if (!(m_flags & kRepeating)) {
        delay = 500;
        m_flags |= kRepeating;
        // With AutoStepChange and a base step of 1, 23 first goes to 30 and the step becomes 10;
        // after 500 ms come 40, 50 and so on at 50 ms, with a 500 ms pause at 100. Without it, 23
        // goes to 24, and the quick steps pause at 30.
        if (m_raw % 10 == 0 && m_autoStepChange && m_step == 1)
            m_step = 10;
    } else if (m_raw % 10 == 0) {
        delay = 500;
        if (m_autoStepChange && m_step == 1)
            m_step = 10;
        else if (m_autoStepChange && m_step == 10 && m_baseStep == 1 && m_raw % 100 != 0)
            delay = 50;
    }
    m_spin.SetRepeatDelay(delay);
    if (m_raw != before && !m_changeEventDeter)
        NotifyChange();
    return 0;
}

// ---- window ----

void CQNEditValue::Redraw() {
    if (m_hWnd)
        ::InvalidateRect(m_hWnd, nullptr, FALSE);
}

void CQNEditValue::LayoutSpin() {
    RECT client{}, window{};
    ::GetClientRect(m_hWnd, &client);
    ::GetWindowRect(m_hWnd, &window);
    RECT rect{};
    if (m_spinButton) {
        int h = client.bottom - 3;
        // Zero or negative: minus the width of the window's frame on one side. The button is a
        // square at the right: for a 100 by 20 client area without a frame, h is 17 and the
        // rectangle runs from (82, 2) to (99, 19). Without a spin button it stays empty.
        int b = (client.bottom - (window.bottom - window.top)) / 2;
        if (h < client.right) {
            rect.left = b + client.right - h - 1;
            rect.top = b + client.top + 2;
        } else {
            rect.left = b + client.left + 1;
            rect.top = b + client.top + 3;
        }
        rect.right = client.right - b - 1;
        rect.bottom = client.bottom - b - 1;
    }
    // Attached again only when the place changed: a repaint during a press
    // must not end the press.
    if (!m_spin.IsAttached() || !::EqualRect(&rect, &m_spin.Rect())) {
        m_spin.Detach();
        m_spin.Attach(m_hWnd, 0, 0, &rect, m_spin.RepeatDelay());
    }
    m_spinRect = rect;
    bool enabled = ::IsWindowEnabled(m_hWnd) != FALSE;
    m_spin.SetColors(::GetSysColor(enabled ? COLOR_BTNTEXT : COLOR_GRAYTEXT), ::GetSysColor(COLOR_BTNFACE));
}

RECT CQNEditValue::TextPartRect() const {
    RECT client{};
    ::GetClientRect(m_hWnd, &client);
    // Uses the rectangle stored by LayoutSpin, so that must run first. With the 17-pixel button in
    // a 100-pixel client area, the text spans 3 to 81.
    int spinWidth = m_spinRect.right - m_spinRect.left;
    RECT text{client.left + 3, client.top + 3, client.right - spinWidth - 2, client.bottom - 3};
    text.right = std::max(text.right, text.left);
    return text;
}

void CQNEditValue::DrawValue(HDC dc) {
    const RECT text = TextPartRect();
    const bool enabled = ::IsWindowEnabled(m_hWnd) != FALSE;
    COLORREF back = ::GetSysColor(enabled ? COLOR_WINDOW : COLOR_BTNFACE);
    HBRUSH brush = ::CreateSolidBrush(back);
    ::FillRect(dc, &text, brush);
    ::DeleteObject(brush);
    // Formatting runs even when the value is hidden, because it also maintains the entry flags.
    std::string value = FormatValue();
    if (!m_valueShown)
        value.clear();
    auto font = reinterpret_cast<HFONT>(::SendMessageA(m_hWnd, WM_GETFONT, 0, 0));
    HGDIOBJ old = ::SelectObject(dc, font ? static_cast<HGDIOBJ>(font) : ::GetStockObject(DEFAULT_GUI_FONT));
    SIZE size{};
    ::GetTextExtentPoint32A(dc, value.c_str(), static_cast<int>(value.size()), &size);
    ::SetTextColor(dc, ::GetSysColor(enabled ? COLOR_WINDOWTEXT : COLOR_GRAYTEXT));
    ::SetBkColor(dc, back);
    // Text is right-aligned, so a number too wide for its part loses leading characters to the
    // clipping.
    int x = text.right - size.cx;
    int y = text.top + (text.bottom - text.top - size.cy) / 2 + 1;
    ::ExtTextOutA(dc, x, y, ETO_CLIPPED, &text, value.c_str(), static_cast<UINT>(value.size()), nullptr);
    // The caret is a block as wide as the last character and lies over it. It is created anew at
    // each paint because its size follows the text; CreateCaret replaces the previous one.
    if ((m_flags & kFocused) && enabled && !value.empty()) {
        SIZE last{};
        ::GetTextExtentPoint32A(dc, value.c_str() + value.size() - 1, 1, &last);
        ::CreateCaret(m_hWnd, nullptr, last.cx, size.cy);
        ::SetCaretPos(text.right - last.cx, y);
        ::ShowCaret(m_hWnd);
    }
    ::SelectObject(dc, old);
}

void CQNEditValue::Paint() {
    PAINTSTRUCT ps;
    HDC dc = ::BeginPaint(m_hWnd, &ps);
    LayoutSpin();
    RECT client{};
    ::GetClientRect(m_hWnd, &client);
    ::FillRect(dc, &client, ::GetSysColorBrush(::IsWindowEnabled(m_hWnd) ? COLOR_WINDOW : COLOR_BTNFACE));
    m_spin.Draw(dc, 3);
    RECT outer = client;
    ::DrawEdge(dc, &outer, EDGE_SUNKEN, BF_RECT);
    DrawValue(dc);
    ::EndPaint(m_hWnd, &ps);
}

LRESULT CQNEditValue::WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) {
    LRESULT handled = 0;
    // The spin part sees messages before the control does, and what it handles goes no further.
    // Creation messages bypass it so that the base class gets them.
    if (msg != WM_CREATE && msg != WM_NCCREATE && m_spin.HandleMessage(msg, wParam, lParam, &handled))
        return 0;
    switch (msg) {
    case WM_CREATE: {
        LRESULT result = CQxCustomControl::WindowProc(msg, wParam, lParam);
        if (result != -1)
            Setup();
        return result;
    }
    case WM_PAINT:
        Paint();
        return 0;
    case WM_ERASEBKGND:
        // Paint fills the whole client area itself, so erasing first would only add flicker.
        return 1;
    case WM_COMMAND:
        if (LOWORD(wParam) == 0 && lParam == 0)
            return OnSpinCommand(HIWORD(wParam));
        return 0;
    case WM_KEYDOWN:
        OnKeyDown(static_cast<UINT>(wParam));
        return CQxCustomControl::WindowProc(msg, wParam, lParam);
    case WM_SETFOCUS: {
        LRESULT result = CQxCustomControl::WindowProc(msg, wParam, lParam);
        m_flags |= kFocused;
        // The next key starts a new number instead of extending the one shown.
        m_flags &= ~kAppend;
        Redraw();
        return result;
    }
    case WM_KILLFOCUS: {
        LRESULT result = CQxCustomControl::WindowProc(msg, wParam, lParam);
        ::DestroyCaret();
        const long before = m_raw;
        // Scaling comes before the clamp because the range is in last-decimal units. With m_digit
        // 2, "1.5" becomes 150 here, and that change of m_raw alone raises the event.
        NormalizeDecimals();
        Range r = ValueRange();
        m_raw = ClampValue(m_raw, r.lo, r.hi);
        if (m_raw == 0)
            m_sign = 0;
        m_flags &= ~kFocused;
        Redraw();
        if (m_raw != before)
            NotifyChange();
        return result;
    }
    case WM_SETCURSOR:
        if (reinterpret_cast<HWND>(wParam) == m_hWnd && LOWORD(lParam) == HTCLIENT) {
            POINT pt{};
            ::GetCursorPos(&pt);
            ::ScreenToClient(m_hWnd, &pt);
            // The arrow stays during a held press even if the pointer has left the button.
            bool arrow = (m_flags & kStepping) || ::PtInRect(&m_spinRect, pt);
            ::SetCursor(::LoadCursor(nullptr, arrow ? IDC_ARROW : IDC_IBEAM));
            return TRUE;
        }
        break;
    case WM_LBUTTONDOWN:
        if (::GetFocus() != m_hWnd)
            ::SetFocus(m_hWnd);
        return 0;
    case WM_LBUTTONUP: {
        RECT client{};
        ::GetClientRect(m_hWnd, &client);
        // The casts to short keep the sign, as coordinates are negative to the left of or above
        // the client area.
        POINT pt{static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))};
        if (::PtInRect(&client, pt))
            m_xDispatch.FireEvent(-600, kNoParams);
        return 0;
    }
    case WM_GETDLGCODE:
        return DLGC_WANTCHARS;
    case WM_GETTEXT: {
        if (wParam == 0)
            return 0;
        return CopyTextCut(Cp932ToWide(FormatValue()), reinterpret_cast<wchar_t*>(lParam), static_cast<int>(wParam));
    }
    case WM_GETTEXTLENGTH:
        return static_cast<LRESULT>(Cp932ToWide(FormatValue()).size());
    case WM_ENABLE:
        m_spin.SetEnabled(wParam != 0);
        Redraw();
        break;
    case WM_GETOBJECT:
        return AnswerGetObject(m_accessible, *this, wParam, lParam);
    case WM_NCDESTROY:
        // A client may still hold these objects after the window is gone, so they are cut off from
        // the control here.
        m_spin.DisconnectAccessible();
        DisconnectAccessible(m_accessible);
        break;
    default:
        break;
    }
    return CQxCustomControl::WindowProc(msg, wParam, lParam);
}

// ---- properties ----

void CQNEditValue::LoadProperties(CFwPropExchange* px) {
    DWORD version = 0x10007;
    px->ExchangeVersion(version, 0x10007, TRUE);
    CQxCustomControl::LoadProperties(px);
    EditValueProperties stored;
    if (!stored.Load(px))
        return;
    // Assigned directly, since the setters would test each value against limits and figures not
    // yet replaced. The stored value is in last-decimal units, so all decimals count as typed, and
    // LeadingZeros runs after the members it reads are set.
    m_autoStepChange = stored.autoStepChange;
    m_changeEventDeter = stored.changeEventDeter;
    m_offsetInput = stored.offsetInput;
    m_figure = stored.figure;
    m_digit = stored.digit;
    m_raw = stored.value;
    m_min = stored.min;
    m_max = stored.max;
    m_step = stored.step;
    m_sign = stored.sign;
    m_spinButton = stored.spinButton;
    m_typedDecimals = m_digit;
    m_leadingZeros = LeadingZeros();
    m_baseStep = m_step;
    if (m_hWnd)
        m_spin.SetEnabled(::IsWindowEnabled(m_hWnd) != FALSE);
}

HRESULT CQNEditValue::GetProperty(DISPID id, VARTYPE type, void* value) {
    // Flags and shorts are widened too, so the caller must supply a long for each id handled here.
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

HRESULT CQNEditValue::PutProperty(DISPID id, VARTYPE type, va_list args) {
    va_list copy;
    // Arguments are read from a copy so that the base class can receive the list unconsumed.
    va_copy(copy, args);
    HRESULT hr = S_OK;
    switch (id) {
    case 0:
    case 5: SetValue(va_arg(copy, long)); break;
    case 1: SetMax(va_arg(copy, long)); break;
    case 2: SetMin(va_arg(copy, long)); break;
    case 3: {
        bool on = va_arg(copy, int) != 0;
        if (on != m_spinButton) {
            m_spinButton = on;
            Redraw();
        }
        break;
    }
    case 4: {
        long step = va_arg(copy, long);
        // Both are set because a held press may raise m_step for a while, and its end restores
        // m_baseStep.
        if (step != m_step)
            m_step = m_baseStep = step;
        break;
    }
    case 10: m_autoStepChange = va_arg(copy, int) != 0; break;
    case 19: m_changeEventDeter = va_arg(copy, int) != 0; break;
    case 23: m_offsetInput = va_arg(copy, int) != 0; break;
    // A short is passed as int through variable arguments, so it is read as int and narrowed.
    case 24: SetFigure(static_cast<short>(va_arg(copy, int))); break;
    case 25: SetDigit(static_cast<short>(va_arg(copy, int))); break;
    default: hr = CQxCustomControl::PutProperty(id, type, args); break;
    }
    va_end(copy);
    return hr;
}
