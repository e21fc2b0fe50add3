#pragma once
// CQxToolBarCtrl: the library's toolbar window used as a plain child window
// of a dialog. A thin wrapper: each operation is one message to the window.
#include <windows.h>

#include <cstdint>

#include "framework/FwWnd.h"
#include "uilib/bars/QxToolMessages.h"

class CQxToolBarCtrl : public CFwWnd {
    FW_DECLARE_DYNAMIC(CQxToolBarCtrl)
public:
    CQxToolBarCtrl() = default;
    // The window goes with its wrapper.
    ~CQxToolBarCtrl() override;

    // Returns the new index or -1.
    int InsertButton(UINT command, std::uint16_t layoutFlags, std::uint16_t style, std::uint16_t state,
                     std::uint16_t triggers = 0, std::uint16_t markMode = 0, std::uint32_t userData = 0, int index = -1);
    // Without an array (or capacity): how many items carry the command;
    // with one: how many indices were filled.
    int FindButtons(UINT command, int capacity = 0, int* indexes = nullptr);
    // One bitmap name (or id) per image set.
    BOOL SetButtonImages(int index, int count, const LPCSTR* names);
    // A popup toolbar for this one, made with the application's instance.
    HWND CreatePopup(UINT childId);
};
