#include "controls/list/DropListEngine.h"

#include <algorithm>

#include "controls/list/core/ListSearch.h"

namespace {

std::u16string_view U16(std::wstring_view text) {
    return {reinterpret_cast<const char16_t*>(text.data()), text.size()};
}

}  // namespace

bool CQxDropListEngine::Before(std::wstring_view a, std::wstring_view b) const {
    // Plain code-unit order, so that the order does not move with the locale.
    return m_sort == kDescending ? b.compare(a) < 0 : a.compare(b) < 0;
}

int CQxDropListEngine::SortedPlace(std::wstring_view text) const {
    int position = 0;
    while (position < Count() && Before(Text(position), text))
        ++position;
    return position;
}

void CQxDropListEngine::SetSortOrder(int order) {
    if (order < kUnsorted || order > kDescending || order == m_sort)
        return;
    const int previous = m_sort;
    m_sort = order;
    CQxListItems& items = MutableItems();
    if (order == kUnsorted) {
        items.Reorder([](const CqxListItem& a, const CqxListItem& b) { return a.m_index < b.m_index; });
    } else if (previous != kUnsorted) {
        items.Reverse();
    } else {
        items.Reorder([this](const CqxListItem& a, const CqxListItem& b) {
            return Before(static_cast<const CqxDropListTextItem&>(a).Text(),
                          static_cast<const CqxDropListTextItem&>(b).Text());
        });
    }
    Reordered();
}

int CQxDropListEngine::Add(std::wstring text) {
    if (m_sort == kUnsorted) {
        Widen(text);
        const bool hadCurrent = Current() != nullptr;
        int position = Append(std::make_unique<CqxDropListTextItem>(std::move(text)));
        // Which row is current is the control's choice, not the new row's.
        if (!hadCurrent && position >= 0)
            SetCurSel(-1);
        FitScrollBar();
        return position;
    }
    int position = SortedPlace(text);
    Widen(text);
    // A sorted row keeps its place in insertion order, so that switching back
    // to unsorted shows the rows as they were added.
    if (!InsertItem(position, Count(), std::make_unique<CqxDropListTextItem>(std::move(text))))
        return -1;
    FitScrollBar();
    return position;
}

int CQxDropListEngine::Insert(int position, std::wstring text) {
    if (m_sort != kUnsorted || position == Count())
        return Add(std::move(text));
    if (position < 0 || position > Count())
        return -1;
    Widen(text);
    if (!InsertItem(position, position, std::make_unique<CqxDropListTextItem>(std::move(text))))
        return -1;
    FitScrollBar();
    return position;
}

void CQxDropListEngine::Delete(int position) {
    CqxDropListTextItem* row = Row(position);
    if (!row)
        return;
    if (Count() == 1) {
        DeleteAll();
        return;
    }
    if (row == m_selected)
        m_selected = nullptr;
    bool widest = static_cast<int>(TextSize(row->Text()).cx) + 2 >= m_widest;
    Remove(position);
    if (widest)
        RecomputeWidest();
    FitScrollBar();
}

void CQxDropListEngine::DeleteAll() {
    m_selected = nullptr;
    m_widest = 0;
    Reset();
    FitScrollBar();
}

void CQxDropListEngine::FitScrollBar() {
    RECT client{};
    if (Window())
        ::GetClientRect(Window(), &client);
    const int rows = std::max(1, static_cast<int>(client.bottom) / RowHeight());
    SetVScrollBar(Window() && Count() > rows);
}

int CQxDropListEngine::Find(int start, std::wstring_view text, bool exact, bool caseSensitive) const {
    const int count = Count();
    if (count == 0)
        return -1;
    if (text.empty())
        exact = true;
    if (start < 0 || start >= count)
        start = 0;
    for (int i = 0; i < count; ++i) {
        int position = (start + i) % count;
        if (ListTextMatches(U16(Text(position)), U16(text), exact, caseSensitive))
            return position;
    }
    return -1;
}

const std::wstring& CQxDropListEngine::Text(int position) const {
    static const std::wstring none;
    CqxDropListTextItem* row = Row(position);
    return row ? row->Text() : none;
}

void CQxDropListEngine::SetCurrentIndex(int position) {
    if (position >= -1 && position < Count())
        SetCurSel(position);
}

void CQxDropListEngine::Widen(std::wstring_view text) { m_widest = std::max(m_widest, static_cast<int>(TextSize(text).cx) + 2); }

void CQxDropListEngine::RecomputeWidest(int explicitWidth) {
    if (explicitWidth >= 0) {
        m_widest = explicitWidth;
        return;
    }
    m_widest = 0;
    for (int position = 0; position < Count(); ++position)
        Widen(Text(position));
}

SIZE CQxDropListEngine::TextSize(std::wstring_view text) const {
    SIZE size{};
    HDC dc = ::GetDC(nullptr);
    if (!dc)
        return size;
    HGDIOBJ old = ::SelectObject(dc, m_font ? m_font : ::GetStockObject(DEFAULT_GUI_FONT));
    ::GetTextExtentPoint32W(dc, text.data(), static_cast<int>(text.size()), &size);
    ::SelectObject(dc, old);
    ::ReleaseDC(nullptr, dc);
    return size;
}

void CQxDropListEngine::ShowHighlight(bool on) {
    if (on == m_highlight)
        return;
    m_highlight = on;
    InvalidateItem(Current());
    if (Window())
        ::UpdateWindow(Window());
}

void CQxDropListEngine::SetFont(HFONT font) {
    m_font = font;
    m_rowHeight = 0;
    RecomputeWidest();
    Resize();
}

int CQxDropListEngine::RowHeight() const {
    if (m_rowHeight <= 0)
        m_rowHeight = FontTextHeight(Window(), m_font);
    return m_rowHeight > 0 ? m_rowHeight : 16;
}

void CQxDropListEngine::Key(UINT vk) {
    if (vk == VK_RETURN) {
        if (m_owner)
            m_owner->OnEngineEnter(Current() != m_selected);
        return;
    }
    if (vk == VK_ESCAPE) {
        if (m_owner)
            m_owner->OnEngineEscape();
        return;
    }
    if (!IsMoveKey(vk) || Count() == 0)
        return;
    int old = CurrentIndex();
    ShowHighlight(true);
    if (!Current() && vk != VK_HOME && vk != VK_END)
        MoveTo(At(0));  // nothing highlighted yet: the first row
    else
        KeyDown(vk);
    if (m_owner)
        m_owner->OnEngineKeyMove(old, CurrentIndex());
}

void CQxDropListEngine::ButtonDown(POINT point) {
    CqxListItem* row = At(HitTest(point));
    if (!row)
        return;
    ShowHighlight(true);
    SetCurrent(row);
}

void CQxDropListEngine::Move(POINT point, bool buttonHeld) {
    if (buttonHeld && Count() > 0)
        SetAutoScrollTimers(Window(), Layout(), point, Count(), false);
    if (CqxListItem* row = At(HitTest(point))) {
        ShowHighlight(true);
        SetCurrent(row);
    }
}

void CQxDropListEngine::ButtonUp(POINT point) {
    StopTimers();
    CqxListItem* row = At(HitTest(point));
    if (!row)
        return;
    SetCurrent(row);
    if (m_owner)
        m_owner->OnEngineCloseAndTake();
}

void CQxDropListEngine::DoubleClick(POINT point) {
    if (CqxListItem* row = At(HitTest(point)))
        SetCurrent(row);
}

void CQxDropListEngine::StopTimers() {
    if (!Window())
        return;
    for (UINT_PTR id = kTimerUp; id <= kTimerRight; ++id)
        ::KillTimer(Window(), id);
}

ListGridSize CQxDropListEngine::MakeGrid(const RECT& items) const {
    ListGridSize grid;
    grid.rowHeight = RowHeight();
    grid.rows = std::max(1, static_cast<int>(items.bottom - items.top) / grid.rowHeight);
    grid.columns = 1;
    grid.columnWidth = std::max(1, static_cast<int>(items.right - items.left));
    return grid;
}

COLORREF CQxDropListEngine::Background() const { return ::GetSysColor(COLOR_WINDOW); }

void CQxDropListEngine::PaintCell(HDC dc, const RECT& cell, CqxListItem& item) {
    const bool lit = m_highlight && &item == Current();
    ::SetBkColor(dc, ::GetSysColor(lit ? COLOR_HIGHLIGHT : COLOR_WINDOW));
    ::ExtTextOutW(dc, 0, 0, ETO_OPAQUE, &cell, nullptr, 0, nullptr);
    ::SetTextColor(dc, ::GetSysColor(lit ? COLOR_HIGHLIGHTTEXT : COLOR_WINDOWTEXT));
    ::SetBkMode(dc, TRANSPARENT);
    HGDIOBJ old = ::SelectObject(dc, m_font ? m_font : ::GetStockObject(DEFAULT_GUI_FONT));
    RECT text = cell;
    text.left += 2;
    const std::wstring& value = static_cast<CqxDropListTextItem&>(item).Text();
    ::DrawTextW(dc, value.c_str(), static_cast<int>(value.size()), &text,
                DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX | DT_END_ELLIPSIS);
    ::SelectObject(dc, old);
}

void CQxDropListEngine::OnCurrentChanged(CqxListItem* old, CqxListItem* current) {
    if (m_owner && old && current)
        m_owner->OnEngineCurrentChanged(PositionOf(current));
}
