#include "uilib/bars/QxToolBarCtrl.h"

#include "framework/FwState.h"

FW_IMPLEMENT_DYNAMIC(CQxToolBarCtrl, CFwWnd)

CQxToolBarCtrl::~CQxToolBarCtrl() {
    if (m_hWnd && ::IsWindow(m_hWnd))
        DestroyWindow();
}

int CQxToolBarCtrl::InsertButton(UINT command, std::uint16_t layoutFlags, std::uint16_t style, std::uint16_t state,
                                 std::uint16_t triggers, std::uint16_t markMode, std::uint32_t userData, int index) {
    std::uint8_t bytes[kButtonInfoSize];
    PackToolItemInfo(NewButtonInfo(command, layoutFlags, style, state, triggers, markMode, userData), bytes,
                     sizeof bytes);
    return static_cast<int>(SendMessage(TWM_INSERTBUTTON, static_cast<WPARAM>(static_cast<INT_PTR>(index)),
                                        reinterpret_cast<LPARAM>(bytes)));
}

int CQxToolBarCtrl::FindButtons(UINT command, int capacity, int* indexes) {
    const ToolFoundButtons found{capacity, indexes};
    const bool withArray = capacity > 0 && indexes;
    return static_cast<int>(SendMessage(TWM_FINDBUTTONS, command, withArray ? reinterpret_cast<LPARAM>(&found) : 0));
}

BOOL CQxToolBarCtrl::SetButtonImages(int index, int count, const LPCSTR* names) {
    const ToolImageNames images{count, names};
    return SendMessage(TWM_SETBUTTONIMAGES, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&images)) != 0;
}

HWND CQxToolBarCtrl::CreatePopup(UINT childId) {
    const ToolPopupCreate create{FwGetInstanceHandle(), childId};
    return reinterpret_cast<HWND>(SendMessage(TWM_CREATEPOPUP, 0, reinterpret_cast<LPARAM>(&create)));
}
