#pragma once
// CQxDropListEngine: the rows of a drop-down control's popup list: text rows
// kept in insertion order or sorted, found by text, measured for the
// popup's width, moved by keys and the pointer, scrolled and painted. The
// popup hears about Enter, Escape, key moves and a released click through
// IOwner; the control's committed choice (the selected row) is kept here
// for it but never moved by the engine.
#include <windows.h>

#include <string>
#include <string_view>

#include "controls/list/DropListTextItem.h"
#include "controls/list/ListEngineBase.h"

class CQxDropListEngine : public CQxListEngineBase {
public:
    enum SortOrder { kUnsorted = 0, kAscending = 1, kDescending = 2 };

    class IOwner {
    public:
        // Enter: take the current row (differs: it is not the selected row).
        virtual void OnEngineEnter(bool differs) = 0;
        virtual void OnEngineEscape() = 0;
        // A key moved the current row (old and new positions; equal at an end).
        virtual void OnEngineKeyMove(int oldPosition, int newPosition) = 0;
        // A click was released on a row.
        virtual void OnEngineCloseAndTake() = 0;
        // The current row changed by any means (for accessibility events).
        virtual void OnEngineCurrentChanged(int position) = 0;
        // The owner shows fewer rows than there are.
        virtual bool MoreRowsThanShown() const = 0;

    protected:
        ~IOwner() = default;
    };

    CQxDropListEngine() { m_bSidewaysTimers = false; }
    void SetOwner(IOwner* owner) { m_owner = owner; }

    int GetSortOrder() const { return m_sort; }
    void SetSortOrder(int order);
    // The row's position; -1 when it cannot be added.
    int Add(std::wstring text);
    // Before the row at position (unsorted); sorted lists place it by text.
    int Insert(int position, std::wstring text);
    void Delete(int position);
    void DeleteAll();
    // From start itself on, wrapping; exact or prefix; -1 when none.
    int Find(int start, std::wstring_view text, bool exact, bool caseSensitive) const;
    // The row's text; empty outside the rows.
    const std::wstring& Text(int position) const;
    CqxDropListTextItem* Row(int position) const { return static_cast<CqxDropListTextItem*>(At(position)); }

    // The current (highlighted) row, -1 when none; set without notification.
    int CurrentIndex() const { return PositionOf(Current()); }
    void SetCurrentIndex(int position);
    // The control's committed choice.
    int Selected() const { return PositionOf(m_selected); }
    void SetSelected(int position) { m_selected = At(position); }

    // The widest row in pixels (its text width + 2).
    int Widest() const { return m_widest; }
    void Widen(std::wstring_view text);
    // explicitWidth >= 0 sets it; otherwise measured over every row.
    void RecomputeWidest(int explicitWidth = -1);
    SIZE TextSize(std::wstring_view text) const;

    bool IsHighlightShown() const { return m_highlight; }
    void ShowHighlight(bool on);
    void SetFont(HFONT font);
    HFONT Font() const { return m_font; }
    int RowHeight() const;
    // The first visible row becomes position (the last page at most).
    void ShowFrom(int position) { SetTop(position, true); }
    // The scroll bar shows only while there are more rows than fit.
    void FitScrollBar();

    // Input the popup passes on (points in the popup's client area).
    void Key(UINT vk);
    void ButtonDown(POINT point);
    void ButtonUp(POINT point);
    void DoubleClick(POINT point);
    void Move(POINT point, bool buttonHeld);
    void StopTimers();

protected:
    ListGridSize MakeGrid(const RECT& items) const override;
    COLORREF Background() const override;
    void PaintCell(HDC dc, const RECT& cell, CqxListItem& item) override;
    void OnCurrentChanged(CqxListItem* old, CqxListItem* current) override;

private:
    // The position a new text takes in the sorted order.
    int SortedPlace(std::wstring_view text) const;
    bool Before(std::wstring_view a, std::wstring_view b) const;

    IOwner* m_owner = nullptr;
    CqxListItem* m_selected = nullptr;
    int m_sort = kUnsorted;
    bool m_highlight = false;
    HFONT m_font = nullptr;
    mutable int m_rowHeight = 0;
    int m_widest = 0;
};
