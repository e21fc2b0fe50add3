#pragma once
// CQNDropDownSelectBase: the base of the drop-down pickers (colour,
// gradation, hatching): a value area showing the current item, a drop
// button, and a CQNSelectPopup grid of the items. The base keeps the current
// index and runs the popup, the mouse, keys, wheel, focus and hover; a
// subclass gives the item count and draws the value and each cell.
#include <windows.h>

#include <memory>
#include <string>

#include "controls/dialog/dropdown/DropFieldAccessible.h"
#include "controls/dialog/dropdown/QNSelectPopup.h"
#include "uilib/controls/QxCustomControl.h"

class CQNDropDownSelectBase : public CQxCustomControl, protected IQxSelectPopupOwner, private IQxDropField {
    FW_DECLARE_DYNAMIC(CQNDropDownSelectBase)
public:
    enum : DWORD { kButtonDown = 0x80000000, kPressed = 0x40000000, kHot = 0x20000000 };

    // Takes the popup (made by the subclass) and becomes its owner.
    explicit CQNDropDownSelectBase(std::unique_ptr<CQNSelectPopup> popup);
    ~CQNDropDownSelectBase() override;

    int GetCurSel() const { return m_current; }
    int IndexAtOpen() const { return m_atOpen; }
    CQNSelectPopup& Popup() { return *m_popup; }
    bool IsPopupOpen() const override { return m_popup->IsOpen(); }
    DWORD State() const { return m_state; }
    RECT ButtonRect() const;
    RECT ValueRect() const override;

    virtual int GetCount() const = 0;
    virtual bool OpenPopup();
    virtual void ClosePopup(int index, bool accepted);
    virtual void SetCurSel(int index, bool redraw);

    BOOL PreTranslateMessage(MSG* msg) override;

protected:
    // Sets the current item (and the popup's) without the change hook or a repaint.
    void SetCurrentQuietly(int index);
    virtual void BeforeOpen() {}
    virtual void OnSelChange(int /*oldIndex*/, int /*newIndex*/) {}
    virtual void OnCloseUp(int /*index*/, bool /*accepted*/) {}
    virtual void PrePaint(const PaintRecord&) {}
    virtual void PostPaint(const PaintRecord&) {}
    virtual void DrawValue(HDC dc, const RECT& rect) = 0;
    virtual void DrawItem(HDC dc, int index, const RECT& rect, bool selected) = 0;
    virtual void PaintBackground(HDC dc, const RECT& rect) = 0;
    virtual int GetGridMargin() const { return 0; }
    // The accessible name of the popup's item index.
    virtual std::wstring ItemName(int) const { return {}; }

    LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override;

    // IQxSelectPopupOwner
    HWND SelectOwnerWindow() const override { return m_hWnd; }
    void OnSelectPopupClosed(bool accepted) override;
    int SelectItemCount() const override { return GetCount(); }
    int SelectGridMargin() const override { return GetGridMargin(); }
    void SelectPaintBegin(const PaintRecord& record) override { PrePaint(record); }
    void SelectPaintEnd(const PaintRecord& record) override { PostPaint(record); }
    void SelectPaintCell(const PaintRecord& record) override;
    void SelectPaintBackground(const PaintRecord& record) override { PaintBackground(record.dc, record.rect); }
    std::wstring SelectItemName(int index) const override { return ItemName(index); }

private:
    // Closes with index; accepted when it differs from the index at opening.
    void CloseWith(int index) { ClosePopup(index, index != m_atOpen); }
    // Opens and hands the mouse to the popup (keys) or keeps it (clicks).
    void OpenAndCapture(bool toPopup);
    void OnKeyDown(UINT vk);
    void OnButtonDown(POINT point);
    void OnMouseMove(WPARAM keys, POINT point);
    void OnButtonUp();
    void Cancel(bool wholeControl);
    void SetHot(bool on);
    void SetPressed(bool on);
    void Paint();

    // IQxDropField
    HWND FieldWindow() const override { return m_hWnd; }
    RECT DropButtonArea() const override { return ButtonRect(); }
    HWND PopupHandle() const override { return m_popup->Window(); }
    bool IsButtonPressed() const override { return (m_state & kPressed) != 0; }
    void TogglePopup() override;
    bool ValueText(std::wstring&) const override { return false; }

    int m_current = -1;
    int m_atOpen = -1;
    std::unique_ptr<CQNSelectPopup> m_popup;
    DWORD m_state = 0;
    bool m_themed = false;
    std::unique_ptr<CQxDropFieldAccessible> m_accessible;
};
