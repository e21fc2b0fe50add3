#pragma once
// CQxDropButtonPart: the window-less drop button at the right end of a
// drop-down control's field. It tracks the left button over itself and
// tells its window with WM_COMMAND (its id, 101 pressed, 102 released).
// DrawDropButton draws the face that every drop-down control shares.
#include <windows.h>

// The face of a drop button: themed when visual styles are on, else the
// classic raised button with a down arrow.
void DrawDropButton(HWND window, HDC dc, const RECT& rect, bool pressed, bool hot, bool disabled);
// One visual-style part over rect (clipped to clip when given), the
// parent's background first where the part lets it through; false without
// a theme.
bool DrawThemePart(HWND window, HDC dc, const wchar_t* themeClass, int part, int state, const RECT& rect,
                   const RECT* clip);
// The non-client border of a drop-down drawn with a visual-style part over
// the window rectangle, the client area left alone; false without a theme
// (the caller lets the default border be drawn).
bool DrawThemedBorder(HWND window, const wchar_t* themeClass, int part, int state);
// The same over the window's outer edge only (SM_CXEDGE by SM_CYEDGE), so
// that the scroll bars the default painting drew stay as they are.
bool DrawThemedEdge(HWND window, const wchar_t* themeClass, int part, int state);
// The drop button's rectangle in a client area: 2 pixels in from the top,
// bottom and right, a system scroll bar wide.
RECT DropButtonRect(const RECT& client);

class CQxDropButtonPart {
public:
    enum : DWORD { kPressed = 0x1, kTracking = 0x2, kHot = 0x4 };
    enum : UINT { kDropButtonId = 1001, kNotifyPressed = 101, kNotifyReleased = 102 };

    CQxDropButtonPart(HWND window, UINT id) : m_window(window), m_id(id) {}
    ~CQxDropButtonPart();
    CQxDropButtonPart(const CQxDropButtonPart&) = delete;
    CQxDropButtonPart& operator=(const CQxDropButtonPart&) = delete;

    void SetRect(const RECT& rect) { m_rect = rect; }
    const RECT& Rect() const { return m_rect; }
    DWORD Flags() const { return m_flags; }
    bool IsPressed() const { return (m_flags & kPressed) != 0; }

    // True when the point is on the part (it then tracks).
    bool ButtonDown(POINT point, bool doubleClick);
    void ButtonUp();
    void Move(POINT point, WPARAM keys);
    void MouseLeave();
    // Focus lost or WM_CANCELMODE: tracking ends.
    void Cancel();
    void Draw(HDC dc) const;

private:
    void SetPressed(bool on);
    void SetHot(bool on);
    void Notify(UINT code) const;
    void Redraw() const;

    HWND m_window;
    UINT m_id;
    RECT m_rect{};
    DWORD m_flags = 0;
};
