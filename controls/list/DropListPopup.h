#pragma once
// CQxDropListPopup: the top-most window in which a drop-down control shows
// its list. It owns the list engine and its accessible object; the owning
// control holds the mouse capture while the list is open and hands the
// popup its mouse input in the popup's client coordinates. What the engine
// reports (Enter, Escape, key moves, a released click) goes on to the owner.
#include <windows.h>

#include <memory>
#include <string>

#include "controls/list/DropListAccessible.h"
#include "controls/list/DropListEngine.h"

class IQxDropListPopupOwner {
public:
    virtual HWND OwnerWindow() const = 0;
    // Enter in the list: close taking the highlighted row.
    virtual void OnPopupEnter() = 0;
    virtual void OnPopupEscape() = 0;
    // A click released on a row, or the accessible default action.
    virtual void OnPopupTake() = 0;
    // A key moved the highlight (old and new rows; equal at an end).
    virtual void OnPopupKeyMove(int oldIndex, int newIndex) = 0;
    virtual bool PopupShowsFewerRows() const = 0;
    // A row's name for accessibility: the text the control gives for it.
    virtual std::wstring PopupRowName(int index) const = 0;

protected:
    ~IQxDropListPopupOwner() = default;
};

class CQxDropListPopup : private CQxDropListEngine::IOwner, private IQxPopupCells {
public:
    explicit CQxDropListPopup(IQxDropListPopupOwner& owner);
    ~CQxDropListPopup();
    CQxDropListPopup(const CQxDropListPopup&) = delete;
    CQxDropListPopup& operator=(const CQxDropListPopup&) = delete;

    CQxDropListEngine& Engine() { return m_engine; }
    const CQxDropListEngine& Engine() const { return m_engine; }
    HWND Window() const { return m_hwnd; }
    bool IsShown() const { return m_hwnd && ::IsWindowVisible(m_hwnd); }
    // Made on first use; false when the window cannot be made.
    bool Create();
    // Shows the popup top-most at a screen rectangle.
    void ShowAt(const RECT& screen);
    void Hide();
    // The window goes; the rows stay for the next one.
    void Destroy();
    // The rows' font: a copy of source that the popup keeps, so that the
    // list still draws after the dialog lets its own font go.
    void TakeFontOf(HFONT source);

    // Mouse input from the owner, in the popup's client coordinates.
    void ButtonDown(POINT point, bool doubleClick);
    void ButtonUp(POINT point);
    void Move(POINT point, WPARAM keys);

    LRESULT Message(UINT msg, WPARAM wParam, LPARAM lParam);
    // The window being created (from its window procedure).
    void Attach(HWND hwnd);

private:
    // True when the point lies on the shown scroll bar (which then gets the press).
    bool PressScrollBar(POINT point);

    // CQxDropListEngine::IOwner
    void OnEngineEnter(bool differs) override;
    void OnEngineEscape() override;
    void OnEngineKeyMove(int oldPosition, int newPosition) override;
    void OnEngineCloseAndTake() override;
    void OnEngineCurrentChanged(int position) override;
    bool MoreRowsThanShown() const override;

    // IQxPopupCells
    HWND PopupWindow() const override { return m_hwnd; }
    HWND OwnerWindow() const override { return m_owner.OwnerWindow(); }
    int CellCount() const override { return m_engine.Count(); }
    int CellColumns() const override { return 1; }
    int CurrentCell() const override { return m_engine.CurrentIndex(); }
    bool CellRect(int index, RECT& rc) const override;
    bool CellShown(int index) const override;
    int CellAt(POINT client) const override { return m_engine.HitTest(client); }
    std::wstring CellName(int index) const override { return m_owner.PopupRowName(index); }
    void SelectCell(int index) override;
    void ChooseCell(int index) override;

    IQxDropListPopupOwner& m_owner;
    CQxDropListEngine m_engine;
    HWND m_hwnd = nullptr;
    HFONT m_font = nullptr;
    std::unique_ptr<CQxDropListAccessible> m_accessible;
};
