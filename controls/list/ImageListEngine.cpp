/*
 * Keeps the picture items of an image list, tracks whether one is selected, and draws the cells.
 * Painting drives the loading: PaintCell asks the queue for a picture when an item needs one, and
 * TakeThumbnails later moves finished pictures into the items and invalidates their cells.
 * Requests and results are matched by serial through m_bySerial, so an item can be removed while
 * its picture is still being made. m_bNoSelection overrides the current item: while it is set, no
 * cell is drawn as current, and the first key or click ends it through BeforeMove.
 */
#include "controls/list/ImageListEngine.h"

#include <algorithm>
#include <memory>

#include "controls/list/ThumbnailQueue.h"
#include "controls/list/core/ListGrid.h"

int CQxImageListEngine::AddItem(std::wstring path, std::wstring caption) {
    // The serial is used up even when Append fails, so a number is not handed to a second item.
    unsigned serial = m_nextSerial++;
    auto item = std::make_unique<CQxImageListItem>(std::move(path), std::move(caption), serial);
    // The raw pointer is taken before the move empties the unique_ptr; the map stores it without
    // owning the item.
    CQxImageListItem* raw = item.get();
    int position = Append(std::move(item));
    // A refused item gets no map entry, which would otherwise point at an item the list does not
    // hold.
    if (position >= 0)
        m_bySerial[serial] = raw;
    return position;
}

void CQxImageListEngine::RemoveItem(int position) {
    // The map entry goes first, while the item can still be asked for its serial. A picture that
    // arrives later finds no entry and is deleted in TakeThumbnails.
    if (CQxImageListItem* item = ImageAt(position))
        m_bySerial.erase(item->Serial());
    Remove(position);
}

void CQxImageListEngine::ResetItems() {
    // The selection is cleared while the current item still exists, because the event is fired
    // with that item. The serial map is emptied before Reset so that it holds no pointers to items
    // being dropped.
    SetNoSelection(true, nullptr, false);
    if (m_queue)
        m_queue->CancelPending();
    m_bySerial.clear();
    Reset();
}

void CQxImageListEngine::TakeThumbnails() {
    if (!m_queue)
        return;
    for (CQxThumbnailQueue::Result& result : m_queue->TakeResults()) {
        QxThumbnail& t = result.thumbnail;
        auto found = m_bySerial.find(result.serial);
        // The result's bitmap belongs to this loop until an item takes it, so one whose item is
        // gone has to be deleted here or the handle would leak.
        if (found == m_bySerial.end()) {
            if (t.bitmap)
                ::DeleteObject(t.bitmap);
            continue;
        }
        found->second->TakeResult(result.boxWidth, result.boxHeight, t.bitmap, {t.width, t.height}, t.format,
                                  t.opaque, t.fullPath);
        InvalidateItem(found->second);
    }
}

void CQxImageListEngine::DropTranslucentImages() {
    // Pictures that are not opaque were requested with the background colour of that time, so they
    // are dropped and the repaint asks for them again. Opaque ones stay.
    for (int i = 0; i < Count(); ++i)
        if (ImageAt(i)->Image() && !ImageAt(i)->Opaque())
            ImageAt(i)->DropImage();
    InvalidateItems();
}

void CQxImageListEngine::SetGridShape(int rows, int columns) {
    // At least one row and one column are kept, so zero or negative input gives a single row or
    // column.
    m_rows = std::max(1, rows);
    m_columns = std::max(1, columns);
    Resize();
    InvalidateItems();
}

ListGridSize CQxImageListEngine::MakeGrid(const RECT& items) const {
    return ExactGrid(items.right - items.left, items.bottom - items.top, m_rows, m_columns);
}

COLORREF CQxImageListEngine::Background() const {
    return m_bCustomBackground ? m_customBackground : ::GetSysColor(COLOR_WINDOW);
}

void CQxImageListEngine::DrawCellFrame(HDC dc, const RECT& cell, Frame frame) const {
    // Draws m_borderWidth outer rings, each one pixel wide, and then one inner ring. PaintCell
    // insets its content by the same m_borderWidth + 1, so the two must change together: with a
    // width of 1, the content starts 2 pixels inside the cell.
    COLORREF background = Background();
    COLORREF border = m_borderColour == kSystemBorder ? ::GetSysColor(COLOR_3DLIGHT) : m_borderColour;
    COLORREF outer = frame == Frame::Focused                    ? ::GetSysColor(COLOR_HIGHLIGHT)
                     : frame == Frame::Plain && m_bCellBorders ? border
                                                               : background;
    COLORREF inner = frame == Frame::Focused ? ::GetSysColor(COLOR_HIGHLIGHT) : background;
    HBRUSH outerBrush = ::CreateSolidBrush(outer), innerBrush = ::CreateSolidBrush(inner);
    RECT rc = cell;
    for (int i = 0; i < m_borderWidth; ++i) {
        ::FrameRect(dc, &rc, outerBrush);
        ::InflateRect(&rc, -1, -1);
    }
    ::FrameRect(dc, &rc, innerBrush);
    ::DeleteObject(outerBrush);
    ::DeleteObject(innerBrush);
    // The current cell of a window without the focus gets two nested dotted rectangles over the
    // plain rings. The null brush keeps them from filling the cell.
    if (frame == Frame::Unfocused) {
        HPEN pen = ::CreatePen(PS_DOT, 1, ::GetSysColor(COLOR_HIGHLIGHT));
        HGDIOBJ oldPen = ::SelectObject(dc, pen);
        HGDIOBJ oldBrush = ::SelectObject(dc, ::GetStockObject(NULL_BRUSH));
        ::SetBkMode(dc, TRANSPARENT);
        ::Rectangle(dc, cell.left, cell.top, cell.right, cell.bottom);
        ::Rectangle(dc, cell.left + 1, cell.top + 1, cell.right - 1, cell.bottom - 1);
        ::SelectObject(dc, oldBrush);
        ::SelectObject(dc, oldPen);
        ::DeleteObject(pen);
    }
}

void CQxImageListEngine::PaintCell(HDC dc, const RECT& cell, CqxListItem& listItem) {
    auto& item = static_cast<CQxImageListItem&>(listItem);
    bool focused = ::GetFocus() == Window();
    // Only the unfocused frame is decided here. With the focus in the window, PaintOver draws the
    // focused frame on top of the painted cells.
    bool current = &item == Current() && OwnerEnabled() && !m_bNoSelection && !focused;
    DrawCellFrame(dc, cell, current ? Frame::Unfocused : Frame::Plain);

    RECT area = cell;
    ::InflateRect(&area, -(m_borderWidth + 1), -(m_borderWidth + 1));
    int areaWidth = area.right - area.left, areaHeight = area.bottom - area.top;
    int caption = m_bShowCaptions ? m_captionHeight : 0, gap = m_bShowCaptions ? 4 : 0;
    ListSize box = ThumbnailBox(areaWidth, areaHeight, m_margin, m_captionHeight, m_bShowCaptions, m_bSquarePictures);
    HBRUSH background = ::CreateSolidBrush(Background());
    ::FillRect(dc, &area, background);
    ::DeleteObject(background);

    // The item is marked before the request goes out, so further paints see it as pending and do
    // not queue the same picture again. Without a queue it stays unmarked and can be requested
    // later.
    if (item.NeedsLoad(box.width, box.height) && m_queue) {
        item.MarkRequested(box.width, box.height);
        m_queue->Request(item.Serial(), item.Path(), box.width, box.height, Background());
    }
    if (HBITMAP image = item.Image()) {
        SIZE size = item.ImageSize();
        int left = area.left + (areaWidth - size.cx) / 2;
        // The picture is centred in the height left above the caption. With an area 100 high, a
        // picture of 60, a caption of 12 and a gap of 4, it starts (100 - 60 - 12 - 4) / 2 = 12
        // pixels down.
        int top = area.top + (areaHeight - size.cy - caption - gap) / 2;
        if (m_bFramePictures && item.Opaque()) {
            RECT frame = {left - 1, top - 1, left + size.cx + 1, top + size.cy + 1};
            ::FrameRect(dc, &frame, ::GetSysColorBrush(COLOR_3DLIGHT));
        }
        HDC source = ::CreateCompatibleDC(dc);
        HGDIOBJ old = ::SelectObject(source, image);
        ::BitBlt(dc, left, top, size.cx, size.cy, source, 0, 0, SRCCOPY);
        ::SelectObject(source, old);
        ::DeleteDC(source);
    } else if (item.Broken() || box.width < 4 || box.height < 4) {
        // The broken-picture placeholder: a frame with both diagonals.
        RECT mark = area;
        ::InflateRect(&mark, -2, -2);
        HGDIOBJ oldPen = ::SelectObject(dc, ::GetStockObject(BLACK_PEN));
        HGDIOBJ oldBrush = ::SelectObject(dc, ::GetStockObject(NULL_BRUSH));
        ::Rectangle(dc, mark.left, mark.top, mark.right, mark.bottom);
        ::MoveToEx(dc, mark.left, mark.top, nullptr);
        ::LineTo(dc, mark.right - 1, mark.bottom - 1);
        ::MoveToEx(dc, mark.right - 1, mark.top, nullptr);
        ::LineTo(dc, mark.left, mark.bottom - 1);
        ::SelectObject(dc, oldBrush);
        ::SelectObject(dc, oldPen);
    }
    if (m_bShowCaptions && !item.Caption().empty()) {
        // The caption strip ends gap pixels above the bottom of the area; with a caption of 12 and
        // a gap of 4, it covers the pixels from 16 to 4 above it.
        RECT text = {area.left, area.bottom - gap - caption, area.right, area.bottom - gap};
        HGDIOBJ oldFont = ::SelectObject(dc, m_owner.CaptionFont() ? m_owner.CaptionFont()
                                                                   : ::GetStockObject(DEFAULT_GUI_FONT));
        ::SetBkMode(dc, TRANSPARENT);
        ::SetTextColor(dc, ::GetSysColor(OwnerEnabled() ? COLOR_WINDOWTEXT : COLOR_GRAYTEXT));
        ::DrawTextW(dc, item.Caption().c_str(), static_cast<int>(item.Caption().size()), &text,
                    DT_SINGLELINE | DT_CENTER | DT_VCENTER | DT_NOPREFIX | DT_END_ELLIPSIS);
        ::SelectObject(dc, oldFont);
    }
}

void CQxImageListEngine::PaintOver(HDC dc, const CQxListLayout& layout) {
    if (::GetFocus() != Window() || m_bNoSelection)
        return;
    // A current item outside the page has no cell, and then no frame is drawn.
    int cell = layout.CellOf(PositionOf(Current()), Count());
    if (cell >= 0)
        DrawCellFrame(dc, layout.CellRect(cell), Frame::Focused);
}

void CQxImageListEngine::OnCurrentChanged(CqxListItem* old, CqxListItem* current) {
    // Fires only for a move from one item to another. SetNoSelection sends its own event and
    // raises m_bQuiet, so its SetCurrent call adds no second one.
    if (m_bNoSelection || m_bQuiet || !old || !current)
        return;
    m_owner.FireSelectionEvent(static_cast<CQxImageListItem*>(current), false);
}

void CQxImageListEngine::ChangeCurrentItem(CqxListItem*, CqxListItem* item, bool) {
    // Without a selection the item only becomes current: nothing fires.
    if (item)
        SetCurrent(item);
}

void CQxImageListEngine::SetNoSelection(bool state, CqxListItem* item, bool) {
    if (state == m_bNoSelection)
        return;
    // The state changes before the event fires, so a handler that asks NoSelection gets the new
    // answer. With neither an item nor a current one, the state changes without an event.
    m_bNoSelection = state;
    CqxListItem* target = item ? item : Current();
    if (!target)
        return;
    m_owner.FireSelectionEvent(static_cast<CQxImageListItem*>(target), state);
    m_bQuiet = true;
    SetCurrent(target);
    m_bQuiet = false;
    InvalidateItem(target);
}

bool CQxImageListEngine::BeforeMove(UINT key, CqxListItem* target) {
    // Once something is selected, moves are left to the normal handling. Before that, a key or
    // click is used up by making the first selection.
    if (!m_bNoSelection)
        return false;
    switch (key) {
    case VK_HOME:
    case VK_END:
        EnsureVisible(target);
        SetNoSelection(false, target, true);
        return true;
    case 0:  // a click
        SetNoSelection(false, target, true);
        return true;
    default:
        // Other keys select the item that is already current instead of moving away from it.
        SetNoSelection(false, Current(), true);
        return true;
    }
}
