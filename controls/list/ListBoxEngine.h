#pragma once
// CQxListBoxEngine: the window-less heart of the list box: its rows and
// columns, the grid, scrolling, painting, selection in the four modes, keys,
// mouse, auto-scroll and type-ahead. The control forwards its messages here
// and turns the engine's notifications into events.
#include <windows.h>

#include <algorithm>
#include <string>
#include <vector>

#include "controls/list/ListLayout.h"
#include "controls/list/ListScrollBars.h"
#include "controls/list/core/ListBoxItem.h"
#include "controls/list/core/ListItems.h"

// What the engine asks of and tells its control.
class IQxListBoxOwner {
public:
    virtual HWND OwnerWindow() const = 0;
    virtual HFONT OwnerFont() const = 0;
    virtual bool OwnerEnabled() const = 0;
    // Dialog units of the parent dialog to pixels (horizontal).
    virtual int DialogXToPixels(int x) const = 0;
    // Indices are 1-based (the item's index + 1), 0 for none.
    virtual void OnFocusChanged(int oldIndex, int newIndex, int newPosition) = 0;
    virtual void OnSelectionChanged(int oldIndex, int newIndex) = 0;
    virtual void OnCheckChanging(int index, bool state) = 0;
    virtual void OnCheckChanged(int index, int position) = 0;
    virtual void OnTypeAheadText(const std::u16string& text) = 0;
    virtual void OnTopChanged(int index) = 0;
    virtual void OnAccessibleEvent(DWORD event, int position) = 0;

protected:
    ~IQxListBoxOwner() = default;
};

class CQxListBoxEngine {
public:
    enum : DWORD {
        kSortMask = 0x3,
        kModeMask = 0xC,
        kTypeAhead = 0x10,
        kVScroll = 0x20,
        kHScroll = 0x40,
        kAutoExtent = 0x80,
        kFocusSelected = 0x100,
        kSearching = 0x200,
    };
    enum : UINT_PTR { kTimerUp = 1, kTimerDown = 2, kTimerLeft = 3, kTimerRight = 4, kTimerTypeAhead = 5 };

    explicit CQxListBoxEngine(IQxListBoxOwner& owner);

    // -- data
    const CQxListItems& Items() const { return m_items; }
    int Count() const { return m_items.Count(); }
    CQxListBoxItem* At(int position) const { return static_cast<CQxListBoxItem*>(m_items.ItemAt(position)); }
    int PositionOf(const CqxListItem* item) const { return m_items.IndexOf(item); }
    // The item whose index (0-based unsorted place) is index; null when none.
    CQxListBoxItem* ByIndex(int index) const;
    const CQxListLayout& Layout() const { return m_layout; }
    DWORD Flags() const { return m_flags; }
    int Mode() const { return static_cast<int>((m_flags & kModeMask) >> 2); }
    int SortOrder() const { return static_cast<int>(m_flags & kSortMask); }
    CQxListBoxItem* Focus() const { return m_focus; }
    bool ImplicitFocus() const { return m_implicitFocus; }
    CQxListBoxItem* Anchor() const { return m_anchor; }
    int TextHeight() const { return m_textHeight; }
    // Measures the owner's font again (creation, WM_SETFONT).
    void UpdateFont();
    int CheckBoxWidth() const;
    int HorizontalOffset() const { return m_hOffset; }
    int Extent() const { return m_extent; }

    // -- rows
    // Position of the new row; -1 on failure. sorted: insert at the sorted place.
    int Add(std::u16string_view text);
    int Insert(int position, std::u16string_view text);
    // Remaining rows; -1 out of range.
    int Delete(int position);
    void Reset();
    void SetText(int position, int column, std::u16string_view text);
    void SetSortOrder(int order);
    void SetChecked(CQxListBoxItem* item, bool state, bool events);
    void SetEnabled(CQxListBoxItem* item, bool enabled);

    // -- columns (dialog units)
    const std::vector<int>& ColumnStops() const { return m_stops; }
    bool AddColumn(int x);
    bool SetColumnStop(int column, int x);
    void RemoveColumns();
    int ColumnX(int column) const;

    // -- flags and grid
    void SetFlag(DWORD flag, bool on);
    void SetMode(int mode);
    void SetGridShape(int rows, int columns, bool priorityLines);
    int WantedRows() const { return m_wantedRows; }
    int WantedColumns() const { return m_wantedColumns; }
    bool PriorityLines() const { return m_priorityLines; }
    void SetEmptyMessage(std::u16string text);
    const std::u16string& EmptyMessage() const { return m_emptyMessage; }
    void SetHorizontalOffset(int offset);
    void SetNotifyTop(bool on) { m_notifyTop = on; }
    bool NotifyTop() const { return m_notifyTop; }

    // -- layout, scrolling, painting
    void Resize();
    void Paint(HDC dc, const RECT& update);
    void SetTop(int position, bool repaint);
    int Top() const { return std::max(0, m_layout.Top()); }
    void VScroll(int code, int thumb);
    void HScroll(int code, int thumb);
    void Wheel(short delta);
    void EnsureVisible(CQxListBoxItem* item);
    void UpdateScrollBars();
    void InvalidateItem(const CqxListItem* item);
    void InvalidateItems();
    void RepaintBars() { m_bars.RepaintNow(); }
    void EnableBars(bool enabled);
    // The cell rectangle of position relative to the top item; false when
    // not on the page.
    bool ItemRect(int position, RECT& rc) const;
    // LB_ITEMFROMPOINT's answer.
    LRESULT ItemFromPoint(POINT point) const;
    int HitTest(POINT point) const;

    // -- selection
    int GetCurSel() const;
    // -2 for a bad position; else the previous focus position, -1 none.
    int SetCurSel(int position);
    void SetFocusItem(CQxListBoxItem* item, bool repaint);
    void SelectFocus(bool on);
    void SelectItem(CQxListBoxItem* item, bool on);
    void DeselectAll();
    // Deselects every row outside anchor..end.
    void DeselectOutside();
    void ExtendTo(CQxListBoxItem* item);
    void SetAnchor(CQxListBoxItem* item) { m_anchor = item; m_end = nullptr; }
    std::vector<int> SelectedPositions() const;
    int FindText(int after, std::u16string_view text, bool exact, bool caseSensitive) const;

    // -- input
    void KeyDown(UINT key);
    void Char(UINT ch);
    void LButtonDown(POINT point);
    void MouseMove(POINT point);
    void LButtonUp();
    void Timer(UINT_PTR id);
    void KillFocus();

private:
    HWND Hwnd() const { return m_owner.OwnerWindow(); }
    void Relayout(bool keepTop);
    RECT ClientRect() const;
    void PaintItem(HDC dc, const RECT& cell, const CQxListBoxItem& item);
    void PaintCheckBox(HDC dc, const RECT& box, bool checked, bool disabled);
    void UpdateVerticalBar();
    void UpdateHorizontalBar();
    void RecomputeExtent();
    int ItemWidth(const CQxListBoxItem& item) const;
    void ScrollRows(int newTop);
    void MoveFocusTo(CQxListBoxItem* target, bool shift, bool ctrl);
    CQxListBoxItem* KeyTarget(UINT key) const;
    void ToggleCheckAll(CQxListBoxItem* hit);
    RECT CheckBoxRect(const RECT& cell) const;
    void RangeSelect(int from, int to, bool on);
    void ReportTop();
    int IndexOf1(const CqxListItem* item) const { return item ? item->m_index + 1 : 0; }

    IQxListBoxOwner& m_owner;
    CQxListItems m_items;
    CQxListLayout m_layout;
    CQxListScrollBars m_bars;
    DWORD m_flags = kVScroll;
    std::vector<int> m_stops = {0};
    std::u16string m_typeAhead;
    std::u16string m_emptyMessage;
    CQxListBoxItem* m_focus = nullptr;
    CQxListBoxItem* m_anchor = nullptr;
    CQxListBoxItem* m_end = nullptr;
    bool m_implicitFocus = false;
    bool m_notifyTop = false;
    int m_lastReportedTop = -2;
    int m_hOffset = 0;
    int m_extent = 0;
    int m_wantedRows = 1;
    int m_wantedColumns = 1;
    bool m_priorityLines = false;
    int m_textHeight = 16;
};
