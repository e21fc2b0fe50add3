#pragma once
// CQxDropComboBase: what the library's drop-down controls (the combo and the
// drop-down list) share: a field with a drop button, a top-most popup with
// the list engine, opening above or below the control, the mouse captured
// while the list is open, keys and the wheel routed to the list, and
// closing with or without taking the highlighted row. The derived controls
// draw their field and raise their events in the hooks.
#include <windows.h>

#include <memory>
#include <string>

#include "controls/list/DropButtonPart.h"
#include "controls/list/DropListPopup.h"
#include "uilib/controls/QxCustomControl.h"

class CQxDropComboBase : public CQxCustomControl, protected IQxDropListPopupOwner {
    FW_DECLARE_DYNAMIC(CQxDropComboBase)
public:
    enum : DWORD {
        kOpen = 0x01,
        kNoButton = 0x08,
        kFresh = 0x10,       // opened; the pointer has not been over the list yet
        kAltClosed = 0x40,   // closed by Alt+Up or Alt+Down
        kChanged = 0x80,     // the selection changed while the list was open
        kEscaped = 0x100,    // close without taking (Escape)
    };

    CQxDropComboBase();
    ~CQxDropComboBase() override;

    CQxDropListEngine& Engine() { return m_popup->Engine(); }
    const CQxDropListEngine& Engine() const { return m_popup->Engine(); }
    HWND PopupWindow() const { return m_popup->Window(); }
    bool IsOpen() const { return (m_flags & kOpen) != 0; }
    DWORD Flags() const { return m_flags; }

    int VisibleRows() const { return m_visibleRows; }
    void SetVisibleRows(int rows);
    // Empties the list and the selection.
    void Reset();
    int Count() const { return Engine().Count(); }
    bool IsEmpty() const { return Count() == 0; }
    // The highlighted row, -1 when none.
    int CurrentIndex() const { return Engine().CurrentIndex(); }
    // The selected row (the control's committed choice); setting repaints the field.
    int GetCurrent() const { return Engine().Selected(); }
    void SetCurrent(int index);
    // The selected row when the list last opened.
    int DropValue() const { return m_dropValue; }

    virtual void DropDown();
    virtual void CloseUp(bool changed, bool take);
    // Closes (taking the highlighted row when take) or opens.
    void Toggle(bool take);
    virtual int PopupWidth() const;
    virtual int PopupHeight() const;
    // The drop button, made on first use; null when the style has none.
    CQxDropButtonPart* GetDropButton();
    RECT ButtonRect() const;
    // The field's text area: the client area less the margins and the button.
    RECT FieldRect() const;
    void EnsureVisible();
    // The popup's window rectangle on the screen; empty before it is made.
    RECT DroppedRect() const;

    // Where a list of width × height opens for a control at window rectangle
    // control on a screen whose clip box is screen.
    static RECT PlacePopupRect(const RECT& control, const RECT& screen, int width, int height);

protected:
    virtual void BeforeOpen() {}
    virtual void AfterOpen() {}
    virtual void OnCloseUp(bool /*changed*/) {}
    // The selection follows: the selected row becomes newIndex. Derived
    // controls raise their change event after calling this.
    virtual void OnSelChange(int oldIndex, int newIndex);
    // The popup height for rows of rowHeight pixels.
    int PopupHeightFor(int rowHeight) const;
    // Closing's first and last steps, for controls that close their own way.
    void HidePopup();
    void ReleaseDropButton();
    // The sunken frame and the drop button.
    void PaintFrame(HDC dc);
    // The list's font: the parent window's.
    void TakeParentFont();

    LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override;
    void OnButtonDown(UINT msg, WPARAM keys, POINT point);
    void OnButtonUp(POINT point);
    void OnMouseMove(WPARAM keys, POINT point);
    void OnKeyDown(UINT vk);
    void OnSysKeyDown(UINT vk, LPARAM data);
    void OnWheel(short delta);
    // The popup's rectangle in this control's client coordinates.
    RECT PopupClientRect() const;

    // IQxDropListPopupOwner
    HWND OwnerWindow() const override { return m_hWnd; }
    void OnPopupEnter() override { Toggle(true); }
    void OnPopupEscape() override;
    void OnPopupTake() override;
    void OnPopupKeyMove(int oldIndex, int newIndex) override;
    bool PopupShowsFewerRows() const override { return m_visibleRows < Count(); }
    std::wstring PopupRowName(int index) const override;

    DWORD m_flags = 0;

private:
    void KeepCapture();
    // Left and Right on a closed list: the row before or after, wrapping.
    void StepClosed(bool forward);

    std::unique_ptr<CQxDropListPopup> m_popup;
    std::unique_ptr<CQxDropButtonPart> m_button;
    int m_visibleRows = 7;
    int m_dropValue = -1;
};
