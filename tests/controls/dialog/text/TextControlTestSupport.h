#pragma once
// A parent window that records what the text controls tell it (events by
// control id, reading notifications), and helpers that type into them the
// way an 8-bit window receives keys.
#include <windows.h>

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "DialogTestKit.h"
#include "framework/FwEventSinkMap.h"
#include "framework/FwWnd.h"
#include "uilib/controls/QxCustomControl.h"


class TextEventParent : public CFwWnd {
public:
    BOOL OnEvent1(UINT id) { return Add(id, 1); }
    BOOL OnEvent2(UINT id, long a, long b) { return Add(id, 2, a, b); }
    BOOL OnEvent3(UINT id, long a) { return Add(id, 3, a); }
    BOOL OnEvent4(UINT id, long a, BOOL b) { return Add(id, 4, a, b ? 1 : 0); }
    BOOL OnEvent5(UINT id) { return Add(id, 5); }
    BOOL OnEvent8(UINT id) { return Add(id, 8); }
    BOOL OnKeyDown(UINT id, short* key, short) { return Add(id, -602, *key); }

    std::vector<ControlEvent> events;
    // Readings sent with WM_NOTIFY code 4; "(null)" for a void reading.
    std::vector<std::wstring> readings;

protected:
    LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override;

private:
    BOOL Add(UINT id, DISPID dispid, long a = 0, long b = 0) {
        events.push_back({id, dispid, a, b});
        return TRUE;
    }
    FW_DECLARE_EVENTSINK_MAP()
};

// Puts the dialog controls into the control table once and makes a visible
// top-level parent with the dialog font.
bool CreateTextParent(TextEventParent& parent, int width = 400, int height = 300);
HWND CreateTextControl(HWND parent, const char* className, int id, int x, int y, int cx, int cy,
                       DWORD style = WS_CHILD | WS_VISIBLE | WS_TABSTOP);
// Characters as an 8-bit window gets them: code page 932, a double-byte
// character as its two bytes.
void TypeText(HWND window, const wchar_t* text);
std::wstring ClipboardUnicode();
std::string ClipboardAnsi();
std::string Utf8(const std::wstring& text);

// A parent with one control of class T (window class className), focused.
template <class T>
class OneControlTest : public ::testing::Test {
protected:
    void Create(const char* className, int id, int cx, int cy) {
        ASSERT_TRUE(CreateTextParent(parent));
        window = CreateTextControl(parent.m_hWnd, className, id, 10, 10, cx, cy);
        ASSERT_NE(window, nullptr);
        control = ControlOf<T>(window);
        ASSERT_NE(control, nullptr);
        ::SetFocus(window);
    }
    void TearDown() override {
        if (::GetCapture())
            ::ReleaseCapture();
        parent.DestroyWindow();
    }

    TextEventParent parent;
    HWND window = nullptr;
    T* control = nullptr;
};
