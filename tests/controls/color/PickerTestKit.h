#pragma once
// What the tests of the gradation bar, the line-style and hatching editors
// and the display-icon control share: a parent that records their events
// (bar 500s, line-style edit 600s, hatching edit 700s), mouse messages sent
// straight to a control, and the accessible object of a window.
#include <windows.h>
#include <oleacc.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "DialogTestKit.h"
#include "controls/color/ColorControls.h"
#include "controls/color/core/ColorStoreKey.h"
#include "controls/color/core/PaletteStore.h"
#include "framework/FwEventSinkMap.h"
#include "misc/core/MemoryKeyStore.h"
#include "uilib/accessibility/QxAccessibleBase.h"

namespace pickertest {

using Events = std::vector<ControlEvent>;
inline constexpr BYTE kNoArgs[] = {0};

class EventParent : public CFwWnd {
public:
    Events events;
    BOOL Plain1(UINT id) { return Add(id, 1); }
    BOOL Plain2(UINT id) { return Add(id, 2); }
    BOOL Short2(UINT id, short a) { return Add(id, 2, a); }
    BOOL Longs1(UINT id, long a, long b) { return Add(id, 1, a, b); }
    BOOL Longs2(UINT id, long a, long b) { return Add(id, 2, a, b); }

protected:
    LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override {
        if (msg == WM_GETFONT)
            return reinterpret_cast<LRESULT>(TestDialogFont());
        return CFwWnd::WindowProc(msg, wParam, lParam);
    }

private:
    BOOL Add(UINT id, DISPID dispid, long a = 0, long b = 0) {
        events.push_back({id, dispid, a, b});
        return TRUE;
    }
    FW_DECLARE_EVENTSINK_MAP()
};

// A mouse message as the window would receive it at client (x, y).
inline void Mouse(HWND window, UINT message, int x, int y, WPARAM keys = 0) {
    ::SendMessageW(window, message, keys, MAKELPARAM(x, y));
}

// The window's client object, referenced; null without one.
IAccessible* AccessibleOf(HWND window);
std::wstring AccText(IAccessible* object, long child, bool value = false);
VARIANT Child(long id);

class PickerTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;
    template <class T>
    T* Make(const char* className, int id, int x, int y, int cx, int cy) {
        HWND window = CreateTableControl(parent.m_hWnd, className, id, x, y, cx, cy);
        EXPECT_NE(window, nullptr) << className << " error " << ::GetLastError();
        return window ? ControlOf<T>(window) : nullptr;
    }

    qn::misc::MemoryKeyStore user, machine;
    qn::misc::SettingsStore settings{user, machine};
    EventParent parent;
};

}  // namespace pickertest
