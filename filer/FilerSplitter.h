#pragma once
// The bar between the folder tree and the file list that the user drags to
// resize them. It lays nothing out: when a drag starts it asks its parent for
// the range it may move in (notification 101), draws a tracking rectangle on
// the screen while the mouse moves, and reports the final rectangle (102) or
// the cancellation (103). Notifications are FilerNotify records with v1
// pointing at a RECT in screen coordinates.
#include <windows.h>

#include <memory>

namespace filer {

class CFilerSplitterAccessible;

class CFilerSplitter {
public:
    enum Code { kAskRange = 101, kMoved = 102, kCancelled = 103 };

    CFilerSplitter();
    ~CFilerSplitter();
    CFilerSplitter(const CFilerSplitter&) = delete;
    CFilerSplitter& operator=(const CFilerSplitter&) = delete;

    // Refused without a parent.
    bool Create(HWND parent, int id, const RECT& rect);
    HWND GetSafeHwnd() const { return m_hwnd; }
    // On: the bar moves up and down; off: left and right.
    void SetVertical(bool on) { m_vertical = on; }
    bool IsDragging() const { return m_dragging; }
    void CancelDrag();

private:
    static LRESULT CALLBACK WindowProc(HWND, UINT, WPARAM, LPARAM);
    LRESULT Handle(UINT message, WPARAM wParam, LPARAM lParam);
    void BeginDrag(POINT client);
    void TrackTo(POINT client);
    void EndDrag();
    void DrawTracker(const RECT& rect);
    void Paint();
    LRESULT Notify(int code, RECT* rect);

    HWND m_hwnd = nullptr;
    bool m_vertical = false;
    bool m_dragging = false;
    int m_min = 0, m_max = 0;  // screen coordinates along the moving axis
    int m_grab = 0;            // where the drag began, in the bar's client coordinates
    RECT m_tracker{};          // screen coordinates; empty when nothing is drawn
    int m_trackerThickness = 0;
    std::unique_ptr<CFilerSplitterAccessible> m_accessible;
};

}  // namespace filer
