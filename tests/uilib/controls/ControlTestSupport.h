#pragma once
// Test controls and a parent window that records the events they raise.
#include <windows.h>

#include <gtest/gtest.h>

#include <vector>

#include "framework/FwEventSinkMap.h"
#include "framework/FwWnd.h"
#include "uilib/controls/QxCustomControl.h"

// A control of the library class "QxTestControl" (key "QxTestControlKey").
class TestControl : public CQxCustomControl {
public:
    TestControl() {
        m_xDispatch.m_dwEventMask = 0xFF;
        ++s_live;
    }
    ~TestControl() override { --s_live; }
    LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override {
        if (msg == WM_SETTEXT)
            ++m_setTextCount;
        return CQxCustomControl::WindowProc(msg, wParam, lParam);
    }
    int m_setTextCount = 0;
    static int s_live;  // objects alive
};

struct RecordedEvent {
    DISPID id;
    short button, shift;
    long x, y;
};

class EventRecorder : public CFwWnd {
public:
    BOOL OnClick(UINT) { return Add(-600); }
    BOOL OnDblClick(UINT) { return Add(-601); }
    BOOL OnKeyDown(UINT, short* key, short shift);
    BOOL OnKeyPress(UINT, short* ch);
    BOOL OnKeyUp(UINT, short*, short) { return Add(-604); }
    BOOL OnMouseDown(UINT, short button, short shift, long x, long y) { return Add(-605, button, shift, x, y); }
    BOOL OnMouseMove(UINT, short button, short shift, long x, long y) { return Add(-606, button, shift, x, y); }
    BOOL OnMouseUp(UINT, short button, short shift, long x, long y) { return Add(-607, button, shift, x, y); }

    std::vector<DISPID> Ids() const;

    std::vector<RecordedEvent> m_events;
    short m_zeroKey = 0;    // KeyDown of this key is answered with key 0
    short m_replaceChar = 0;  // KeyPress answers with this character when set

private:
    BOOL Add(DISPID id, short button = 0, short shift = 0, long x = 0, long y = 0) {
        m_events.push_back({id, button, shift, x, y});
        return TRUE;
    }
    FW_DECLARE_EVENTSINK_MAP()
};

// A hidden top-level parent for controls.
bool CreateParent(CFwWnd& parent);
// A "QxTestControl" child window (the class is registered on demand).
HWND CreateTestControl(HWND parent, int id, DWORD style = WS_CHILD | WS_VISIBLE);
TestControl* TestControlOf(HWND hwnd);

// A hidden parent with one test control, id 100.
class ParentedControlTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(CreateParent(parent));
        hwnd = CreateTestControl(parent.m_hWnd, 100);
        ASSERT_NE(hwnd, nullptr);
        control = TestControlOf(hwnd);
        ASSERT_NE(control, nullptr);
    }
    void TearDown() override {
        if (::GetCapture())
            ::ReleaseCapture();
        parent.DestroyWindow();
    }

    EventRecorder parent;
    HWND hwnd = nullptr;
    TestControl* control = nullptr;
};
