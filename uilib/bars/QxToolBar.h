#pragma once
// CQxToolBar: a control bar whose own window is the library's toolbar window.
// The frame's layout asks it for its size, the idle pass sets its buttons'
// states from the command handlers, and it shows tool tips and fly-by help
// for the command under the pointer.
#include <windows.h>

#include <cstdint>

#include "framework/FwControlBar.h"
#include "uilib/bars/QxToolMessages.h"

class CQxToolBars;

class CQxToolBar : public CFwControlBar {
    FW_DECLARE_DYNCREATE(CQxToolBar)
public:
    CQxToolBar();

    // A child of the collection's frame with the bar id as child id.
    BOOL Create(DWORD windowStyle, DWORD barStyle);
    // Every toolbar message goes to the toolbar window's own procedure.
    LRESULT SendToolbarMessage(UINT msg, WPARAM wParam = 0, LPARAM lParam = 0);

    int InsertButton(UINT command, std::uint16_t layoutFlags, std::uint16_t style, std::uint16_t state,
                     std::uint16_t triggers = 0, std::uint16_t markMode = 0, std::uint32_t userData = 0, int index = -1);
    // The whole bitmap (by resource name or id) becomes the button's image.
    BOOL SetButtonImage(int index, LPCSTR bitmap);
    BOOL SetButtonText(int index, const wchar_t* text);
    BOOL SetButtonSize(SIZE size);
    BOOL SetToolbarStyle(DWORD style);
    int GetItemCount() { return static_cast<int>(SendToolbarMessage(TWM_GETITEMCOUNT)); }
    // Turns the buttons of the command into check buttons and sets them (0/1/2).
    BOOL CheckCommand(UINT command, int check);

    // Flat bars show a gripper while docked.
    void SetFlat(BOOL flat);
    BOOL IsGripperShown() const { return m_bGripper; }
    static constexpr int kGripperWidth = 13;

    void SetCollection(CQxToolBars* owner, UINT id) {
        m_pOwner = owner;
        m_nBarId = id;
    }
    UINT GetBarId() const { return m_nBarId; }
    void MarkLayoutDirty() { m_bLayoutDirty = TRUE; }

    CFwSize CalcFixedLayout(BOOL stretch, BOOL horz) override;
    CFwSize CalcDynamicLayout(int length, DWORD mode) override;
    void OnUpdateCmdUI(CFwFrameWnd* target, BOOL disableIfNoHandler) override;
    INT_PTR OnToolHitTest(CFwPoint point, TOOLINFOA* info) const override;
    void OnBarStyleChange(DWORD oldStyle, DWORD newStyle) override;
    // In the toolbar's shadow, highlight and dark-edge colours.
    void DrawBorders(HDC dc, RECT& rect) override;

protected:
    // After the items were placed by a committed layout.
    virtual void OnItemsPlaced() {}

    FW_DECLARE_MESSAGE_MAP()
    int OnCreate(LPCREATESTRUCT cs);
    LRESULT OnPaintBar(WPARAM, LPARAM);
    LRESULT OnEraseBar(WPARAM, LPARAM);
    LRESULT OnNcPaintBar(WPARAM, LPARAM);
    LRESULT OnNcHitTestBar(WPARAM, LPARAM);
    void OnLButtonDownBar(UINT flags, CFwPoint point);
    CFwSize ComputeSize(DWORD mode, int length);
    void RelayoutIfDirty();
    void UpdateGripper();
    void DrawGripper(HDC dc, const RECT& window);

    CQxToolBars* m_pOwner = nullptr;
    UINT m_nBarId = 0;
    BOOL m_bLayoutDirty = TRUE;
    BOOL m_bFlat = FALSE;
    BOOL m_bGripper = FALSE;
};
