#pragma once
// A parent window that records the list controls' events with their
// arguments, and the controls made as its children.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/FwWnd.h"
#include "../dialog/DialogTestKit.h"  // ControlOf

struct ListEvent {
    int control;
    DISPID id;
    std::vector<long> numbers;   // I4 and BOOL arguments, in call order
    std::wstring text;           // a string argument, when there is one
    bool operator==(const ListEvent& other) const {
        return control == other.control && id == other.id && numbers == other.numbers && text == other.text;
    }
};
std::ostream& operator<<(std::ostream& out, const ListEvent& e);

class ListEventParent : public CFwWnd {
public:
    BOOL OnCmdMsg(UINT id, int code, void* extra, FwHandlerInfo* info) override;
    LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override;
    std::vector<ListEvent> m_events;
    std::vector<std::pair<int, int>> m_commands;  // (control id, notification code)
    std::vector<int> m_topNotices;                // new top indices of WM_NOTIFY
};

// A hidden parent at (0, 0) with the Japanese UI font; the list classes are
// installed and registered.
class ListWindowTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;
    // A child of the parent of the window class ("QNListBox10" ...).
    HWND Create(const char* windowClass, int id, int x, int y, int width, int height,
                DWORD style = WS_CHILD | WS_VISIBLE | WS_TABSTOP);
    // A style control as a dialog makes it from the control table's row
    // (L"QNLineStyleList10" ...): the standard list or combo box with the
    // row's style, then the control attached to it.
    HWND CreateStyle(const wchar_t* key, int id, int x, int y, int width, int height);

    ListEventParent parent;
    HFONT font = nullptr;
};

// Writes a file of the given bytes; the path as Windows sees it.
std::wstring WriteTestFile(const std::wstring& name, const std::string& bytes);
// A small valid PNG of width × height in one colour.
std::string MakePng(int width, int height, COLORREF colour);
