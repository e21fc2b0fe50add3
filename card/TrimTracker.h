#pragma once
// CTrimTracker: the crop rectangle's tracker in the trimming view. Drawn by
// exclusive or in grey (twice removes it), eight handles inside; a drag
// corrects the rectangle on every move: the minimum size, proportional
// corners, and sides that keep the proportions when the owner asks.
#include <windows.h>

#include "framework/FwRectTracker.h"
#include "layout/Pcx.h"

class CTrimView;
class CFwWnd;

class CTrimTracker : public CFwRectTracker {
public:
    static constexpr COLORREF kGrey = RGB(200, 200, 200);
    static constexpr int kOpenHandCursor = 2006;

    CTrimTracker();
    ~CTrimTracker() override;
    CTrimTracker(const CTrimTracker&) = delete;
    CTrimTracker& operator=(const CTrimTracker&) = delete;

    // Drag loop over the owner from point (client coordinates). true when the
    // rectangle moved or changed size; m_rect holds the result.
    bool StartTrack(CTrimView* owner, POINT point);
    void OnAdjustRect(int handle, RECT* rect) override;
    void DrawTracker(HDC dc) const;
    bool SetTrackCursor(CFwWnd* window, UINT hitTest) const;
    static HCURSOR CursorFor(int hit);

private:
    CTrimView* m_owner = nullptr;
    PcxRect m_start{};
    PcxSize m_minimum{};
    HPEN m_pen = nullptr;
    HBRUSH m_brush = nullptr;
};
