#pragma once
// A parent window for the drop-down controls that records their events by
// control id, and a test select control that draws colour cells.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "DialogTestKit.h"
#include "controls/dialog/dropdown/QNDropDownSelectBase.h"
#include "framework/FwEventSinkMap.h"
#include "framework/FwWnd.h"
#include "uilib/controls/QxCustomControl.h"


class DropEventParent : public CFwWnd {
public:
    BOOL OnOpening(UINT id) { return Add(id, 2); }
    BOOL OnClosed(UINT id, long index, BOOL reason) { return Add(id, 5, index, reason ? 1 : 0); }
    BOOL OnChanged(UINT id, long oldIndex, long newIndex) { return Add(id, 6, oldIndex, newIndex); }
    std::vector<ControlEvent> events;
    // The font the parent answers with; the test dialog font while null.
    HFONT font = nullptr;

protected:
    LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override;

private:
    BOOL Add(UINT id, DISPID dispid, long a = 0, long b = 0) {
        events.push_back({id, dispid, a, b});
        return TRUE;
    }
    FW_DECLARE_EVENTSINK_MAP()
};

// The dialog controls in the control table (once), and a visible top-level
// parent with the dialog font at (x, y).
bool CreateDropParent(DropEventParent& parent, int x, int y, int width, int height);
HWND CreateDropControl(HWND parent, const char* className, int id, int x, int y, int cx, int cy);
// Alt+vk as the system sends it (WM_SYSKEYDOWN with the context bit).
void PressAltKey(HWND window, UINT vk);
// A button message sent to window at a client point.
void SendMouse(HWND window, UINT msg, POINT point, WPARAM keys = 0);
// point in from's client area, in to's.
POINT MapPoint(HWND from, HWND to, POINT point);
POINT Centre(const RECT& rc);

// A drop-down select of 40 colours whose value area and cells are filled
// with the colour, the chosen cell framed. It records its hooks' calls.
class ColourSelect : public CQNDropDownSelectBase {
public:
    ColourSelect();
    static COLORREF Colour(int index);
    int GetCount() const override { return m_count; }
    int m_count = 40;
    std::vector<std::pair<int, int>> changes;  // OnSelChange (old, new)
    std::vector<std::pair<int, bool>> closes;  // OnCloseUp (index, accepted)

protected:
    void OnSelChange(int oldIndex, int newIndex) override { changes.emplace_back(oldIndex, newIndex); }
    void OnCloseUp(int index, bool accepted) override { closes.emplace_back(index, accepted); }
    void DrawValue(HDC dc, const RECT& rect) override;
    void DrawItem(HDC dc, int index, const RECT& rect, bool selected) override;
    void PaintBackground(HDC dc, const RECT& rect) override;
    int GetGridMargin() const override { return 2; }
};
// Puts ColourSelect behind the colour select's row of the control table.
void InstallColourSelect();
