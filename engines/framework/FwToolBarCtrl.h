/*
 * Wraps the common-controls toolbar by turning calls into TB_ messages, so the control itself
 * holds the buttons and their states and the inline methods keep no copy. Buttons are addressed in
 * two ways: by position for inserting, deleting, reading and measuring, and by command id for
 * enabling, checking and state. CommandToIndex leads from an id to a position. The control must
 * know the size of TBBUTTON before buttons are added, or it cannot step through the array.
 */
#pragma once
// CFwToolBarCtrl: the common-controls toolbar as a child window.
#include <commctrl.h>

#include "framework/FwWnd.h"

class CFwToolBarCtrl : public CFwWnd {
    FW_DECLARE_DYNAMIC(CFwToolBarCtrl)
public:
    // Creates the toolbar as a child and tells it the button record size.
    BOOL Create(DWORD style, const RECT& rect, CFwWnd* parent, UINT id);
    int GetButtonCount() const { return static_cast<int>(SendMessage(TB_BUTTONCOUNT)); }
    BOOL AddButtons(int count, const TBBUTTON* buttons) {
        return static_cast<BOOL>(SendMessage(TB_ADDBUTTONSA, static_cast<WPARAM>(count), reinterpret_cast<LPARAM>(buttons)));
    }
    BOOL InsertButton(int index, const TBBUTTON* button) {
        return static_cast<BOOL>(SendMessage(TB_INSERTBUTTONA, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(button)));
    }
    BOOL DeleteButton(int index) { return static_cast<BOOL>(SendMessage(TB_DELETEBUTTON, static_cast<WPARAM>(index))); }
    BOOL GetButton(int index, TBBUTTON* button) const {
        return static_cast<BOOL>(SendMessage(TB_GETBUTTON, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(button)));
    }
    BOOL EnableButton(int id, BOOL enable = TRUE) { return static_cast<BOOL>(SendMessage(TB_ENABLEBUTTON, static_cast<WPARAM>(id), MAKELPARAM(enable, 0))); }
    BOOL CheckButton(int id, BOOL check = TRUE) { return static_cast<BOOL>(SendMessage(TB_CHECKBUTTON, static_cast<WPARAM>(id), MAKELPARAM(check, 0))); }
    BOOL IsButtonEnabled(int id) const { return static_cast<BOOL>(SendMessage(TB_ISBUTTONENABLED, static_cast<WPARAM>(id))); }
    BOOL IsButtonChecked(int id) const { return static_cast<BOOL>(SendMessage(TB_ISBUTTONCHECKED, static_cast<WPARAM>(id))); }
    // Replaces the whole state: TBSTATE_CHECKED alone also disables the button, so add
    // TBSTATE_ENABLED to keep it usable.
    BOOL SetState(int id, UINT state) { return static_cast<BOOL>(SendMessage(TB_SETSTATE, static_cast<WPARAM>(id), MAKELPARAM(state, 0))); }
    int GetState(int id) const { return static_cast<int>(SendMessage(TB_GETSTATE, static_cast<WPARAM>(id))); }
    int CommandToIndex(UINT id) const { return static_cast<int>(SendMessage(TB_COMMANDTOINDEX, id)); }
    // Width travels in the low word and height in the high word: 16 by 15 is sent as 0x000F0010.
    BOOL SetBitmapSize(CFwSize size) { return static_cast<BOOL>(SendMessage(TB_SETBITMAPSIZE, 0, MAKELPARAM(size.cx, size.cy))); }
    BOOL SetButtonSize(CFwSize size) { return static_cast<BOOL>(SendMessage(TB_SETBUTTONSIZE, 0, MAKELPARAM(size.cx, size.cy))); }
    // Returns the previous list or null. The toolbar does not destroy image lists, so ownership
    // stays with the caller.
    HIMAGELIST SetImageList(HIMAGELIST list) {
        return reinterpret_cast<HIMAGELIST>(SendMessage(TB_SETIMAGELIST, 0, reinterpret_cast<LPARAM>(list)));
    }
    BOOL GetItemRect(int index, LPRECT rect) const {
        return static_cast<BOOL>(SendMessage(TB_GETITEMRECT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(rect)));
    }
    void AutoSize() { SendMessage(TB_AUTOSIZE); }
    // The point is in client coordinates; a negative result means a separator or no button there.
    int HitTest(LPPOINT point) const { return static_cast<int>(SendMessage(TB_HITTEST, 0, reinterpret_cast<LPARAM>(point))); }
    // The mask in wParam is 0, so styles missing from the new value are cleared.
    DWORD SetExtendedStyle(DWORD style) { return static_cast<DWORD>(SendMessage(TB_SETEXTENDEDSTYLE, 0, style)); }
};
