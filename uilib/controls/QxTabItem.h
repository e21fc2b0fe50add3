#pragma once
// One tab of CQxTabControl; its text is the caption of the page it stands for.
#include <windows.h>

class CQxTabbedPage;

struct CQxTabItem {
    CQxTabbedPage* page = nullptr;
    RECT rect = {};
    RECT lastRect = {};
    int width = -1;   // the full width, -1 until measured
    DWORD data = 0;   // the caller's value: the page's help context id
    DWORD state = 0;  // kTabDisabled
    int image = -1;   // index into the control's image list, -1 none
    static constexpr DWORD kTabDisabled = 0x1;
    bool IsDisabled() const { return (state & kTabDisabled) != 0; }
};
