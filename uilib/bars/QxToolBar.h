#pragma once
// CQxToolBar: a control bar whose own window is the library's toolbar window.
// The frame's layout asks it for its size, the idle pass sets its buttons'
// states from the command handlers, and it shows tool tips and fly-by help
// for the command under the pointer.
#include <windows.h>

#include <cstdint>
#include <string>
#include <vector>

#include "framework/FwControlBar.h"
#include "uilib/bars/QxToolMessages.h"

class CQxToolBars;
struct ToolControlRecord;

// A child control that a bar hosts on one of its window items.
struct CQxToolControl {
    HWND window = nullptr;
    DWORD style = 0, exStyle = 0;
    UINT childId = 0;
    std::uint32_t itemId = 0;
    std::wstring className;
};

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
    // A child control (a combo box, say) on a new window item; size {-1, -1}
    // keeps the default, else each side -1 or above 6. The index, or -1 and
    // no item when the class or the window cannot be had.
    int AddControl(const wchar_t* className, DWORD style, DWORD exStyle, SIZE size, UINT childId, UINT command,
                   std::uint16_t layoutFlags, int index = -1);
    // The control hosted on the item at index, or null.
    HWND GetControl(int index);
    const std::vector<CQxToolControl>& Controls() const { return m_controls; }
    // Whether the hosted controls turn with the docking side (off unless set),
    // and whether they stand vertical now.
    void SetControlsFollowDocking(BOOL follow) { m_bControlsFollowDocking = follow; }
    BOOL ControlsFollowDocking() const { return m_bControlsFollowDocking; }
    BOOL ControlsVertical() const { return m_bControlsVertical; }
    // Sets the hosted controls' orientation and fits each control to it.
    virtual void SetControlsVertical(BOOL vertical);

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
    BOOL PreTranslateMessage(MSG* msg) override;
    // In the toolbar's shadow, highlight and dark-edge colours.
    void DrawBorders(HDC dc, RECT& rect) override;

protected:
    // After the items were placed by a committed layout.
    virtual void OnItemsPlaced() {}
    // A bar whose controls cannot stand in one orientation puts another item
    // in the control's place (a button for a combo on a vertical bar, say)
    // and answers its item id; 0 keeps the control where it is.
    virtual std::uint32_t ReplaceControlItem(const CQxToolControl& control, BOOL vertical);
    // The hook's replacement takes the control: shown on it while
    // horizontal, hidden while vertical.
    void FitControl(CQxToolControl& control, BOOL vertical);

    FW_DECLARE_MESSAGE_MAP()
    int OnCreate(LPCREATESTRUCT cs);
    LRESULT OnPaintBar(WPARAM, LPARAM);
    LRESULT OnEraseBar(WPARAM, LPARAM);
    LRESULT OnNcPaintBar(WPARAM, LPARAM);
    LRESULT OnNcHitTestBar(WPARAM, LPARAM);
    void OnLButtonDownBar(UINT flags, CFwPoint point);
    CFwSize ComputeSize(DWORD mode, int length);
    // Items dragged in, along or out (QxToolBarControls.cpp).
    BOOL OnChildNotify(UINT msg, WPARAM wParam, LPARAM lParam, LRESULT* result) override;
    // Creates the control on the window item; false leaves no window.
    bool CreateControlOn(int index, const wchar_t* className, DWORD style, DWORD exStyle, SIZE size, UINT childId);
    void MoveControlsOntoItems();
    int IndexOfItem(std::uint32_t itemId);
    void RelayoutIfDirty();
    void UpdateGripper();
    void DrawGripper(HDC dc, const RECT& window);

    CQxToolBars* m_pOwner = nullptr;
    UINT m_nBarId = 0;
    BOOL m_bLayoutDirty = TRUE;
    BOOL m_bFlat = FALSE;
    BOOL m_bGripper = FALSE;
    std::vector<CQxToolControl> m_controls;
    std::vector<std::uint8_t> m_dragExtra;  // what a running drag of a control carries
    BOOL m_bControlsFollowDocking = FALSE;
    BOOL m_bControlsVertical = FALSE;
    bool m_turningControls = false;
};
