#pragma once
// A dialog holding each button and label (template 7100) that records what
// its controls tell it, and helpers to drive and render them.
#include <windows.h>
#include <oleacc.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/FwWnd.h"
#include "uilib/dialog/QxDialog.h"

// Test picture ids (tools/gen/control_pictures.py --test).
enum : WORD {
    kPicNormal = 101,     // blue square
    kPicPressed = 102,    // red square
    kPicFocused = 103,    // green square
    kPicDisabled = 104,   // grey square
    kPicStrip64 = 110,    // 64 x 32 mask strip
    kPicStrip48 = 111,    // 48 x 24 mask strip
    kPicSysColor = 130,   // 24 x 24 in the button greys
    kPicMissing = 999,
};
inline constexpr COLORREF kBlue = RGB(0, 0, 255), kRed = RGB(255, 0, 0), kGreen = RGB(0, 160, 0);

// What the dialog heard: WM_COMMAND (code) or WM_NOTIFY (popup code, id).
struct Heard {
    UINT message;
    int id;
    UINT code;
    UINT value;   // WM_NOTIFY: the command id of code 1
    int check;    // a bitmap button's check state when it notified
};

class RecordingDialog : public CQxDialog {
public:
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) override;
    std::vector<Heard> heard;
    LRESULT menuCharAnswer = 0;
};

// Pixels a window paints through WM_PRINTCLIENT, 32-bit top-down.
struct Rendered {
    int width = 0, height = 0;
    std::vector<DWORD> pixels;
    COLORREF At(int x, int y) const;
    // Whether any pixel of rc has the colour.
    bool Contains(const RECT& rc, COLORREF colour) const;
};
Rendered Render(HWND window);

class ButtonDialogTest : public ::testing::Test {
public:
    void SetUp() override;
    void TearDown() override;

    HWND Item(int id) const { return ::GetDlgItem(dialog.m_hWnd, id); }
    template <class T>
    T* Control(int id) const {
        return dynamic_cast<T*>(CFwWnd::FromHandlePermanent(Item(id)));
    }
    // Left button down, optional moves, up; points in client coordinates.
    static void Press(HWND window, int x, int y);
    static void Move(HWND window, int x, int y);
    static void Release(HWND window, int x, int y);
    static void Click(HWND window) {
        Press(window, 3, 3);
        Release(window, 3, 3);
    }
    std::vector<UINT> Codes(int id) const;

    RecordingDialog dialog;
};

// The IAccessible of a window's client; null when none.
IAccessible* AccessibleOf(HWND window);
std::wstring AccName(IAccessible* acc);
std::wstring AccShortcut(IAccessible* acc);
std::wstring AccDefaultAction(IAccessible* acc);
long AccRole(IAccessible* acc);
long AccState(IAccessible* acc);
// The colour of a bitmap's top-left pixel.
COLORREF BitmapPixel(HBITMAP bitmap, int x = 0, int y = 0);
