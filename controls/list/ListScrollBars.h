#pragma once
// CQxListScrollBars: the vertical and horizontal scroll-bar children of a
// list control, made on first show and laid along the right and bottom
// edges of its client area.
#include <windows.h>

class CQxListScrollBars {
public:
    // Posted to the owner to paint the bars after their ranges changed; the
    // owner answers it with RepaintNow.
    static constexpr UINT kMsgRepaint = WM_USER + 0x202;

    explicit CQxListScrollBars(HWND owner = nullptr) : m_owner(owner) {}
    void SetOwner(HWND owner) { m_owner = owner; }

    bool VerticalShown() const { return m_vertical != nullptr && m_bVertical; }
    bool HorizontalShown() const { return m_horizontal != nullptr && m_bHorizontal; }
    // True when the visibility changed.
    bool ShowVertical(bool show);
    bool ShowHorizontal(bool show);
    void SetVertical(int max, int page, int position, bool enabled);
    void SetHorizontal(int max, int page, int position, bool enabled);
    void SetVerticalPosition(int position);
    HWND Vertical() const { return m_vertical; }
    HWND Horizontal() const { return m_horizontal; }

    // The client rectangle less the shown bars.
    RECT ItemsRect(const RECT& client) const;
    // Moves the bars to the edges of client.
    void Place(const RECT& client);
    void RepaintNow();
    // Fills the corner square when both bars are shown.
    void PaintCorner(HDC dc, const RECT& client) const;

private:
    // What a bar was last given, so that an unchanged state is not set again.
    struct BarState {
        // True when something changed.
        bool Set(HWND bar, int max, int page, int position, bool enabled);
        HWND window = nullptr;
        int m_max = -1, m_page = -1, m_position = -1;
        bool m_enabled = false;
    };
    HWND Make(bool vertical);
    void RequestRepaint();
    bool m_bRepaintPosted = false;
    BarState m_verticalState;
    BarState m_horizontalState;
    HWND m_owner;
    HWND m_vertical = nullptr;
    HWND m_horizontal = nullptr;
    bool m_bVertical = false;
    bool m_bHorizontal = false;
};

// How a list scrolls vertically for one WM_VSCROLL or wheel step: the new
// top position from the current one.
int ScrolledTop(int code, int thumb, int top, int count, int rows, int columns);
// Rows to scroll for one wheel notch (negative: down), from the system setting.
int WheelRows(short delta, int rows);
