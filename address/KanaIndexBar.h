#pragma once
// CKanaIndexBar: the row of kana tabs above the address list ("全", "あ" …
// "わ", "AB", "他"). Choosing tab i sends command 32814 + i to the main
// window, whose handler narrows the list; a filter changed elsewhere only
// moves the selected tab (SyncWithEngine), sending nothing back.
//
// Thin for now: a system tab control stands in for the library's tabbed
// dialog until that joins the program.
#include <windows.h>

#include "addressbook/Adl.h"
#include "framework/FwWnd.h"

class CKanaIndexBar : public CFwWnd {
public:
    static constexpr int kTabCount = 13;
    static constexpr UINT kFirstCommand = 32814;

    bool Create(CFwWnd* parent, int width);
    int Height() const { return m_height; }
    HWND Tabs() const { return m_tabs; }
    // Selects the tab of the engine's index filter without sending a command.
    void SyncWithEngine();
    // Handed to the engine (ADL_SetW2IndexBar): the filter's kana row moved;
    // the bar of the list window follows it.
    static void ADL_API IndexBarCallback(int row);

protected:
    FW_DECLARE_MESSAGE_MAP()
    void OnSize(UINT type, int cx, int cy);
    void OnDestroy();
    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) override;

private:
    void SelectTab(int row);

    HWND m_tabs = nullptr;
    int m_height = 0;
    bool m_ready = false;
};
