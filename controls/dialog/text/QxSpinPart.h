#pragma once
// CQxSpinPart: a windowless up/down button inside a host control's window.
// The host gives it a rectangle, lets it see its messages first, draws it,
// and receives its steps as WM_COMMAND (id, code): 101 up, 102 down, 103 the
// press ended. Held down, it repeats with the delay the host sets.
#include <windows.h>
#include <oleacc.h>

#include <memory>

class CQxSpinPartAccessible;

class CQxSpinPart {
public:
    enum : WORD { kStepUp = 101, kStepDown = 102, kPressEnded = 103 };
    enum : WORD { kFirstPressed = 0x01, kSecondPressed = 0x02, kTrackFirst = 0x04, kTrackSecond = 0x08,
                  kTimerRunning = 0x10, kEnabled = 0x20 };

    CQxSpinPart();
    virtual ~CQxSpinPart();
    CQxSpinPart(const CQxSpinPart&) = delete;
    CQxSpinPart& operator=(const CQxSpinPart&) = delete;

    // Fails when attached already, for a null window, an orientation other
    // than 0 (vertical) or 1 (horizontal), or an inverted rectangle.
    virtual BOOL Attach(HWND host, UINT id, int orientation, const RECT* rect, UINT delay);
    virtual void Detach();
    // TRUE when the message was the spin part's.
    virtual BOOL HandleMessage(UINT msg, WPARAM wParam, LPARAM lParam, LRESULT* result);
    virtual void Cancel();
    // 0 outside, 1 first part, 2 second part.
    virtual int HitTest(POINT pt) const;
    virtual RECT FirstPart() const;
    virtual RECT SecondPart() const;
    virtual int ArrowSize() const;
    virtual void Draw(HDC dc, int parts);

    void SetRepeatDelay(UINT ms);
    UINT RepeatDelay() const { return m_delay; }
    void SetColors(COLORREF arrow, COLORREF face) { m_arrow = arrow; m_face = face; }
    void SetEnabled(bool on);
    WORD State() const { return m_state; }
    const RECT& Rect() const { return m_rect; }
    bool IsAttached() const { return m_host != nullptr; }
    int Orientation() const { return m_orientation; }
    // One whole press, as from an accessibility tool: the step, then its end.
    void PressOnce(WORD code);
    // The accessible object (made on first request, bound to host); null
    // when it cannot be attached.
    IAccessible* Accessible(HWND host);
    void DisconnectAccessible();

private:
    WORD CodeOf(int part) const;
    void Press(int part, POINT pt, bool notifyParent);
    void Send(WORD code);
    void Redraw(int part);
    void StopTimer();

    HWND m_host = nullptr;
    UINT m_id = 0;
    RECT m_rect{};
    COLORREF m_arrow = ::GetSysColor(COLOR_BTNTEXT);
    COLORREF m_face = ::GetSysColor(COLOR_BTNFACE);
    UINT m_delay = 50;
    int m_orientation = 0;
    WORD m_state = kEnabled;
    std::unique_ptr<CQxSpinPartAccessible> m_accessible;
};
