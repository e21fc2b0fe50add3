#include "uilib/bars/QxToolWindow.h"

#include <algorithm>
#include <cstring>

#include <windowsx.h>

#include "misc/core/ByteStream.h"
#include "uilib/base/MappedBitmap.h"
#include "uilib/base/ResourceChain.h"

namespace {

constexpr int kDefaultColourIndexes[16] = {
    COLOR_BTNFACE,      COLOR_BTNFACE,   COLOR_BTNSHADOW,    COLOR_BTNHIGHLIGHT, COLOR_WINDOWFRAME, COLOR_BTNFACE,
    COLOR_BTNHIGHLIGHT, COLOR_BTNSHADOW, COLOR_BTNHIGHLIGHT, COLOR_BTNSHADOW,    COLOR_BTNTEXT,     COLOR_GRAYTEXT,
    COLOR_BTNHIGHLIGHT, COLOR_GRAYTEXT,  COLOR_BTNFACE,      COLOR_BTNTEXT};
constexpr std::uint32_t kColourRecordSize = 72;
constexpr DWORD kInterfaceVersion = 0x00010000;

void FillSolid(HDC dc, const RECT& rect, COLORREF colour) {
    ::SetBkColor(dc, colour);
    ::ExtTextOutA(dc, 0, 0, ETO_OPAQUE, &rect, nullptr, 0, nullptr);
}

void Frame3d(HDC dc, const RECT& r, COLORREF topLeft, COLORREF bottomRight) {
    FillSolid(dc, {r.left, r.top, r.right - 1, r.top + 1}, topLeft);
    FillSolid(dc, {r.left, r.top, r.left + 1, r.bottom - 1}, topLeft);
    FillSolid(dc, {r.left, r.bottom - 1, r.right, r.bottom}, bottomRight);
    FillSolid(dc, {r.right - 1, r.top, r.right, r.bottom}, bottomRight);
}

}  // namespace

void PackToolItemInfo(const ToolItemInfo& info, std::uint8_t* out, std::size_t size) {
    std::memset(out, 0, size);
    qn::misc::WriteLe16(out, info.kind);
    qn::misc::WriteLe32(out + 2, info.itemId);
    qn::misc::WriteLe32(out + 6, info.command);
    qn::misc::WriteLe32(out + 10, info.userData);
    qn::misc::WriteLe16(out + 14, info.layoutFlags);
    if (size >= kButtonInfoSize) {
        qn::misc::WriteLe16(out + 30, info.buttonStyle);
        qn::misc::WriteLe16(out + 32, info.state);
        qn::misc::WriteLe16(out + 34, info.triggers);
        qn::misc::WriteLe16(out + 36, info.markMode);
    }
}

ToolItemInfo UnpackToolItemInfo(const std::uint8_t* in, std::size_t size) {
    ToolItemInfo info;
    info.kind = qn::misc::ReadLe16(in);
    info.itemId = qn::misc::ReadLe32(in + 2);
    info.command = qn::misc::ReadLe32(in + 6);
    info.userData = qn::misc::ReadLe32(in + 10);
    info.layoutFlags = qn::misc::ReadLe16(in + 14);
    if (size >= kButtonInfoSize) {
        info.buttonStyle = qn::misc::ReadLe16(in + 30);
        info.state = qn::misc::ReadLe16(in + 32);
        info.triggers = qn::misc::ReadLe16(in + 34);
        info.markMode = qn::misc::ReadLe16(in + 36);
    }
    return info;
}

namespace {

LRESULT CALLBACK ToolWindowProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg == WM_NCCREATE) {
        auto* create = reinterpret_cast<CREATESTRUCTW*>(lParam);
        HWND notify = create->hwndParent;
        auto* window = new (std::nothrow) CQxToolWindow(hwnd, notify);
        if (!window)
            return FALSE;
        ::SetWindowLongPtrW(hwnd, 0, reinterpret_cast<LONG_PTR>(window));
        return ::DefWindowProcW(hwnd, msg, wParam, lParam);
    }
    CQxToolWindow* window = CQxToolWindow::From(hwnd);
    if (!window)
        return ::DefWindowProcW(hwnd, msg, wParam, lParam);
    if (msg == WM_NCDESTROY) {
        ::SetWindowLongPtrW(hwnd, 0, 0);
        delete window;
        return ::DefWindowProcW(hwnd, msg, wParam, lParam);
    }
    return window->Handle(msg, wParam, lParam);
}

}  // namespace

bool RegisterToolWindowClass(HINSTANCE instance) {
    WNDCLASSW existing{};
    if (::GetClassInfoW(instance, kToolWindowClassW, &existing))
        return true;
    WNDCLASSW wc{};
    wc.style = CS_GLOBALCLASS | CS_DBLCLKS;
    wc.lpfnWndProc = &ToolWindowProc;
    wc.cbWndExtra = sizeof(LONG_PTR);
    wc.hInstance = instance;
    wc.hCursor = ::LoadCursorW(nullptr, MAKEINTRESOURCEW(32512));
    wc.lpszClassName = kToolWindowClassW;
    return ::RegisterClassW(&wc) != 0;
}

CQxToolItem::~CQxToolItem() {
    if (image)
        ::DeleteObject(image);
}

ToolItemInfo CQxToolItem::Info() const {
    ToolItemInfo info;
    info.kind = kind;
    info.itemId = id;
    info.command = command;
    info.userData = userData;
    info.layoutFlags = flags;
    info.buttonStyle = style;
    info.state = state;
    info.triggers = triggers;
    info.markMode = markMode;
    return info;
}

CQxToolWindow::CQxToolWindow(HWND hwnd, HWND notify) : m_hwnd(hwnd), m_notify(notify) { ResetColours(); }

CQxToolWindow::~CQxToolWindow() = default;

CQxToolWindow* CQxToolWindow::From(HWND hwnd) {
    return reinterpret_cast<CQxToolWindow*>(::GetWindowLongPtrW(hwnd, 0));
}

void CQxToolWindow::ResetColours() {
    for (size_t i = 0; i < m_colours.size(); ++i)
        m_colours[i] = ::GetSysColor(kDefaultColourIndexes[i]);
}

CQxToolItem* CQxToolWindow::Item(WPARAM index) const {
    return index < m_items.size() ? m_items[index].get() : nullptr;
}

CQxToolItem* CQxToolWindow::Button(WPARAM index) const {
    CQxToolItem* item = Item(index);
    return item && item->IsButton() ? item : nullptr;
}

SIZE CQxToolWindow::DefaultSize(const CQxToolItem& item) const {
    SIZE size = m_metrics.button;
    if (item.IsButton() && (item.style & kButtonDropDown)) {
        const bool below = (m_style & kToolStyleArrowBelow) != 0;
        const int w = m_metrics.EffectiveArrowWidth(below);
        if (w > 0) {
            if (below)
                size.cy += w - 1;
            else
                size.cx += w - 1;
        }
    }
    return size;
}

SIZE CQxToolWindow::ContentSize(const CQxToolItem& item) const {
    SIZE image = (item.style & kButtonImage) && item.image ? item.imageSize : SIZE{0, 0};
    SIZE text{0, 0};
    if ((item.style & kButtonText) && !item.text.empty()) {
        HDC dc = ::GetDC(m_hwnd);
        HGDIOBJ old = ::SelectObject(dc, m_font ? m_font : ::GetStockObject(DEFAULT_GUI_FONT));
        ::GetTextExtentPoint32W(dc, item.text.c_str(), static_cast<int>(item.text.size()), &text);
        ::SelectObject(dc, old);
        ::ReleaseDC(m_hwnd, dc);
    }
    if (!image.cx)
        return text;
    if (!text.cx)
        return image;
    const RECT m = m_metrics.EffectiveTextMargins();
    if (m_style & kToolStyleTextBeside)
        return {m.left + image.cx + m.right + text.cx, std::max(image.cy, text.cy)};
    return {std::max(image.cx, text.cx), m.top + image.cy + m.bottom + text.cy};
}

int CQxToolWindow::InsertItem(int index, const ToolItemInfo& info) {
    if (index < -1 || index > static_cast<int>(m_items.size()))
        return -1;
    auto item = std::make_unique<CQxToolItem>();
    item->kind = info.kind;
    item->flags = info.layoutFlags & kItemFlagMask;
    item->command = info.command;
    item->userData = info.userData;
    if (item->IsButton()) {
        item->style = info.buttonStyle & kButtonStyleMask;
        item->state = info.state & kButtonStateMask;
        if (item->state & (kButtonChecked | kButtonIndeterminate))
            item->style |= kButtonCheck;
        item->triggers = info.triggers & 0xFF;
        item->markMode = info.markMode > 2 ? 0 : info.markMode;
    }
    // Ids stay unique: the counter skips ids in use and 0.
    for (;;) {
        if (m_nextId == 0)
            m_nextId = 1;
        const std::uint32_t id = m_nextId;
        if (std::none_of(m_items.begin(), m_items.end(), [id](const auto& i) { return i->id == id; }))
            break;
        ++m_nextId;
    }
    item->id = m_nextId++;
    const SIZE size = DefaultSize(*item);
    const size_t at = index < 0 ? m_items.size() : static_cast<size_t>(index);
    // After the previous item, until the next layout places it.
    const int left = at > 0 ? m_items[at - 1]->rect.right : 0;
    const int top = at > 0 ? m_items[at - 1]->rect.top : 0;
    item->rect = {left, top, left + size.cx, top + size.cy};
    m_items.insert(m_items.begin() + static_cast<std::ptrdiff_t>(at), std::move(item));
    ::InvalidateRect(m_hwnd, nullptr, TRUE);
    return static_cast<int>(at);
}

HBITMAP CQxToolWindow::LoadMappedBitmap(LPCSTR name, SIZE* size) const {
    HMODULE module = m_resourceModule ? m_resourceModule : FindResourceModule(name, MAKEINTRESOURCEA(2));
    // The grey, silver and white of the picture become the toolbar's own
    // shadow, face and highlight, so that pictures follow the colour scheme.
    const COLORMAP map[] = {{RGB(128, 128, 128), Colour(3)}, {RGB(192, 192, 192), Colour(2)}, {RGB(255, 255, 255), Colour(4)}};
    HBITMAP bitmap = ::LoadMappedBitmap(module, name, map, 3);
    BITMAP info{};
    if (bitmap && size && ::GetObjectA(bitmap, sizeof info, &info))
        *size = {info.bmWidth, info.bmHeight};
    return bitmap;
}

bool CQxToolWindow::SetImage(CQxToolItem& item, LPCSTR name) {
    SIZE size{};
    HBITMAP bitmap = LoadMappedBitmap(name, &size);
    if (!bitmap)
        return false;
    if (item.image)
        ::DeleteObject(item.image);
    item.image = bitmap;
    item.imageSize = size;
    InvalidateItem(item);
    return true;
}

void CQxToolWindow::InvalidateItem(const CQxToolItem& item) const { ::InvalidateRect(m_hwnd, &item.rect, FALSE); }

bool CQxToolWindow::CalcLayout(ToolLayoutRequest& request) {
    std::vector<ToolLayoutItem> items;
    items.reserve(m_items.size());
    for (const auto& item : m_items) {
        SIZE size = DefaultSize(*item);
        if (item->flags & kItemFixedWidth)
            size.cx = item->rect.right - item->rect.left;
        if (item->flags & kItemFixedHeight)
            size.cy = item->rect.bottom - item->rect.top;
        items.push_back({size, item->flags});
    }
    const ToolLayoutResult result = LayOutToolItems(items, m_metrics, request.flags, request.length);
    request.cx = result.size.cx;
    request.cy = result.size.cy;
    if (request.flags & kLayoutCommit) {
        bool changed = false;
        for (size_t i = 0; i < m_items.size(); ++i) {
            if (!::EqualRect(&m_items[i]->rect, &result.rects[i])) {
                m_items[i]->rect = result.rects[i];
                changed = true;
            }
        }
        m_horizontal = result.horizontal;
        if (changed)
            ::InvalidateRect(m_hwnd, nullptr, TRUE);
    }
    return true;
}

void CQxToolWindow::Relayout() {
    ToolLayoutRequest request{static_cast<std::uint16_t>((m_horizontal ? kLayoutRow : kLayoutColumn) | kLayoutCommit), 0,
                              0, 0};
    CalcLayout(request);
}

int CQxToolWindow::HitTest(POINT pt) const {
    for (size_t i = 0; i < m_items.size(); ++i) {
        if (::PtInRect(&m_items[i]->rect, pt))
            return static_cast<int>(i);
    }
    return -1;
}

// Painting.

void CQxToolWindow::Paint() {
    PAINTSTRUCT ps;
    HDC dc = ::BeginPaint(m_hwnd, &ps);
    RECT client;
    ::GetClientRect(m_hwnd, &client);
    HDC memory = ::CreateCompatibleDC(dc);
    HBITMAP canvas = ::CreateCompatibleBitmap(dc, std::max(1L, client.right), std::max(1L, client.bottom));
    HGDIOBJ oldBitmap = ::SelectObject(memory, canvas);
    HGDIOBJ oldFont = ::SelectObject(memory, m_font ? m_font : ::GetStockObject(DEFAULT_GUI_FONT));
    FillSolid(memory, client, Colour(1));
    DrawSeparators(memory);
    for (size_t i = 0; i < m_items.size(); ++i) {
        RECT meet;
        if (::IntersectRect(&meet, &m_items[i]->rect, &ps.rcPaint))
            DrawItem(memory, *m_items[i], i);
    }
    ::BitBlt(dc, ps.rcPaint.left, ps.rcPaint.top, ps.rcPaint.right - ps.rcPaint.left, ps.rcPaint.bottom - ps.rcPaint.top,
             memory, ps.rcPaint.left, ps.rcPaint.top, SRCCOPY);
    ::SelectObject(memory, oldFont);
    ::SelectObject(memory, oldBitmap);
    ::DeleteObject(canvas);
    ::DeleteDC(memory);
    ::EndPaint(m_hwnd, &ps);
}

void CQxToolWindow::DrawSeparators(HDC dc) const {
    if (!(m_style & kToolStyleFlat))
        return;
    for (size_t i = 1; i < m_items.size(); ++i) {
        const CQxToolItem& item = *m_items[i];
        const CQxToolItem& before = *m_items[i - 1];
        if (!(item.flags & kItemGroupStart))
            continue;
        // Only between items of one row (or column).
        if (m_horizontal && before.rect.top >= item.rect.bottom)
            continue;
        // The line stands in the group gap just before the item, also when the
        // item was moved further on (right-aligned buttons).
        const SIZE gap = m_metrics.EffectiveGroupGap();
        if (m_horizontal && item.rect.left > before.rect.right) {
            const int x = item.rect.left - (gap.cx + 1) / 2 - 1;
            const int top = std::min(before.rect.top, item.rect.top);
            const int bottom = std::max(before.rect.bottom, item.rect.bottom) - 1;
            FillSolid(dc, {x, top, x + 1, bottom}, Colour(3));
            FillSolid(dc, {x + 1, top, x + 2, bottom}, Colour(4));
        } else if (!m_horizontal && item.rect.top > before.rect.bottom) {
            const int y = item.rect.top - (gap.cy + 1) / 2 - 1;
            const int left = std::min(before.rect.left, item.rect.left);
            const int right = std::max(before.rect.right, item.rect.right) - 1;
            FillSolid(dc, {left, y, right, y + 1}, Colour(3));
            FillSolid(dc, {left, y + 1, right, y + 2}, Colour(4));
        }
    }
}

void CQxToolWindow::DrawImage(HDC dc, const CQxToolItem& item, int x, int y) const {
    HDC source = ::CreateCompatibleDC(dc);
    HGDIOBJ old = ::SelectObject(source, item.image);
    const int cx = item.imageSize.cx, cy = item.imageSize.cy;
    if (item.Enabled()) {
        // The face colour of the picture stands for the button behind it.
        ::TransparentBlt(dc, x, y, cx, cy, source, 0, 0, cx, cy, Colour(2));
    } else {
        // Disabled: the outline of everything that is not face or highlight,
        // embossed: a highlight copy one pixel down-right under a shadow copy.
        HDC mask = ::CreateCompatibleDC(dc);
        HBITMAP maskBits = ::CreateBitmap(cx, cy, 1, 1, nullptr);
        HGDIOBJ oldMask = ::SelectObject(mask, maskBits);
        ::SetBkColor(source, Colour(2));
        ::BitBlt(mask, 0, 0, cx, cy, source, 0, 0, SRCCOPY);
        ::SetBkColor(source, Colour(4));
        ::BitBlt(mask, 0, 0, cx, cy, source, 0, 0, SRCPAINT);
        const COLORREF oldText = ::SetTextColor(dc, RGB(0, 0, 0));
        const COLORREF oldBack = ::SetBkColor(dc, RGB(255, 255, 255));
        for (const auto& [offset, slot] : {std::pair{1, 9}, std::pair{0, 8}}) {
            HBRUSH brush = ::CreateSolidBrush(Colour(slot));
            HGDIOBJ oldBrush = ::SelectObject(dc, brush);
            ::BitBlt(dc, x + offset, y + offset, cx, cy, mask, 0, 0, 0x00B8074A);  // brush where the mask is black
            ::SelectObject(dc, oldBrush);
            ::DeleteObject(brush);
        }
        ::SetTextColor(dc, oldText);
        ::SetBkColor(dc, oldBack);
        ::SelectObject(mask, oldMask);
        ::DeleteObject(maskBits);
        ::DeleteDC(mask);
    }
    ::SelectObject(source, old);
    ::DeleteDC(source);
}

void CQxToolWindow::DrawItem(HDC dc, const CQxToolItem& item, size_t index) const {
    if (!item.IsButton())
        return;  // a window item is covered by its control
    const bool flat = (m_style & kToolStyleFlat) != 0;
    const bool hot = static_cast<int>(index) == m_hot && item.Enabled();
    const bool pressed = (item.state & kButtonPressed) != 0;
    const bool checked = (item.state & (kButtonChecked | kButtonIndeterminate)) != 0;
    const bool sunken = pressed || checked;
    RECT r = item.rect;
    FillSolid(dc, r, hot && flat ? Colour(15) : Colour(2));
    if (checked && !pressed) {
        // The checked pattern: a checkerboard of the two pattern colours.
        static const WORD rows[8] = {0xAA, 0x55, 0xAA, 0x55, 0xAA, 0x55, 0xAA, 0x55};
        HBITMAP pattern = ::CreateBitmap(8, 8, 1, 1, rows);
        HBRUSH brush = ::CreatePatternBrush(pattern);
        const COLORREF oldText = ::SetTextColor(dc, Colour(6));
        const COLORREF oldBack = ::SetBkColor(dc, Colour(7));
        RECT inner = r;
        ::InflateRect(&inner, -1, -1);
        ::FillRect(dc, &inner, brush);
        ::SetTextColor(dc, oldText);
        ::SetBkColor(dc, oldBack);
        ::DeleteObject(brush);
        ::DeleteObject(pattern);
    }
    if (sunken)
        Frame3d(dc, r, Colour(3), Colour(4));
    else if (hot || !flat)
        Frame3d(dc, r, Colour(4), flat ? Colour(3) : Colour(5));
    const int shift = sunken ? 1 : 0;
    const RECT m = m_metrics.EffectiveTextMargins();
    const bool showImage = (item.style & kButtonImage) && item.image;
    const bool showText = (item.style & kButtonText) && !item.text.empty();
    const SIZE content = ContentSize(item);
    const int width = r.right - r.left, height = r.bottom - r.top;
    int imageX = r.left + (width - item.imageSize.cx) / 2, imageY = r.top + (height - item.imageSize.cy) / 2;
    if (showImage && showText) {
        if (m_style & kToolStyleTextBeside) {
            imageX = r.left + std::max(1L, (width - content.cx) / 2);
        } else {
            imageY = r.top + std::max(1L, (height - content.cy) / 2);
        }
    }
    if (showImage)
        DrawImage(dc, item, imageX + shift, imageY + shift);
    if (showText) {
        RECT text = r;
        if (showImage && (m_style & kToolStyleTextBeside))
            text.left = imageX + item.imageSize.cx + m.right;
        else if (showImage)
            text.top = imageY + item.imageSize.cy + m.bottom;
        ::OffsetRect(&text, shift, shift);
        const UINT format = DT_SINGLELINE | DT_NOPREFIX | DT_END_ELLIPSIS |
                            (showImage && (m_style & kToolStyleTextBeside) ? DT_LEFT | DT_VCENTER
                             : showImage                                    ? DT_CENTER | DT_TOP
                                                                            : DT_CENTER | DT_VCENTER);
        ::SetBkMode(dc, TRANSPARENT);
        if (!item.Enabled()) {
            RECT shadow = text;
            ::OffsetRect(&shadow, 1, 1);
            ::SetTextColor(dc, Colour(13));
            ::DrawTextW(dc, item.text.c_str(), static_cast<int>(item.text.size()), &shadow, format);
        }
        ::SetTextColor(dc, !item.Enabled()                          ? Colour(12)
                           : (item.state & kButtonIndeterminate)     ? Colour(14)
                           : hot                                     ? Colour(16)
                                                                     : Colour(11));
        ::DrawTextW(dc, item.text.c_str(), static_cast<int>(item.text.size()), &text, format);
    }
}

// Mouse.

void CQxToolWindow::Notify(UINT code, const void* tail, size_t tailSize) const {
    if (!m_notify || !::IsWindow(m_notify))
        return;
    std::vector<std::uint8_t> record(sizeof(NMHDR) + tailSize);
    auto* header = reinterpret_cast<NMHDR*>(record.data());
    header->hwndFrom = m_hwnd;
    header->idFrom = static_cast<UINT_PTR>(::GetDlgCtrlID(m_hwnd));
    header->code = code;
    if (tailSize)
        std::memcpy(record.data() + sizeof(NMHDR), tail, tailSize);
    ::SendMessageA(m_notify, WM_NOTIFY, header->idFrom, reinterpret_cast<LPARAM>(record.data()));
}

void CQxToolWindow::SetHot(int index) {
    if (index == m_hot)
        return;
    if (CQxToolItem* old = Item(static_cast<WPARAM>(m_hot)))
        InvalidateItem(*old);
    m_hot = index;
    if (CQxToolItem* now = Item(static_cast<WPARAM>(m_hot)))
        InvalidateItem(*now);
}

void CQxToolWindow::OnMouseMove(POINT pt, WPARAM) {
    const int hit = HitTest(pt);
    if (m_pressed >= 0) {
        // While pressed the button looks pressed only while the pointer is on it.
        CQxToolItem& item = *m_items[static_cast<size_t>(m_pressed)];
        const bool inside = hit == m_pressed;
        if (inside != m_pressedInside) {
            m_pressedInside = inside;
            item.state = static_cast<std::uint16_t>(inside ? item.state | kButtonPressed : item.state & ~kButtonPressed);
            InvalidateItem(item);
        }
        return;
    }
    if (!(m_style & kToolStyleFlat))
        return;
    const CQxToolItem* item = Item(static_cast<WPARAM>(hit));
    SetHot(item && item->IsButton() ? hit : -1);
    if (m_hot >= 0 && !m_tracking) {
        TRACKMOUSEEVENT track{sizeof track, TME_LEAVE, m_hwnd, 0};
        m_tracking = ::TrackMouseEvent(&track) != FALSE;
    }
}

void CQxToolWindow::OnLButtonDown(POINT pt) {
    const int hit = HitTest(pt);
    struct {
        std::int32_t x, y;
        std::uint8_t item[kItemInfoSize];
    } press{pt.x, pt.y, {}};
    if (const CQxToolItem* item = Item(static_cast<WPARAM>(hit)))
        PackToolItemInfo(item->Info(), press.item, kItemInfoSize);
    if (m_notify && ::IsWindow(m_notify)) {
        std::vector<std::uint8_t> record(sizeof(NMHDR) + sizeof press);
        auto* header = reinterpret_cast<NMHDR*>(record.data());
        *header = NMHDR{m_hwnd, static_cast<UINT_PTR>(::GetDlgCtrlID(m_hwnd)), TWN_LBUTTONDOWN};
        std::memcpy(record.data() + sizeof(NMHDR), &press, sizeof press);
        if (::SendMessageA(m_notify, WM_NOTIFY, header->idFrom, reinterpret_cast<LPARAM>(record.data())))
            return;
    }
    CQxToolItem* item = Button(static_cast<WPARAM>(hit));
    if (!item || !item->Enabled())
        return;
    m_pressed = hit;
    m_pressedPart = 2;
    m_pressedInside = true;
    item->state |= kButtonPressed;
    ::SetCapture(m_hwnd);
    InvalidateItem(*item);
    ::UpdateWindow(m_hwnd);
}

void CQxToolWindow::OnLButtonUp(POINT pt) {
    if (m_pressed < 0)
        return;
    const int index = m_pressed;
    CQxToolItem& item = *m_items[static_cast<size_t>(index)];
    const bool click = HitTest(pt) == index && item.Enabled();
    EndPress();
    if (!click)
        return;
    if (item.style & kButtonCheck) {
        // Indeterminate becomes checked; checked becomes clear.
        if (item.state & kButtonIndeterminate)
            item.state = static_cast<std::uint16_t>((item.state & ~kButtonIndeterminate) | kButtonChecked);
        else
            item.state ^= kButtonChecked;
    }
    InvalidateItem(item);
    ::UpdateWindow(m_hwnd);
    if (item.command != 0 && m_notify && ::IsWindow(m_notify))
        ::SendMessageA(m_notify, WM_COMMAND, LOWORD(item.command), reinterpret_cast<LPARAM>(m_hwnd));
}

void CQxToolWindow::EndPress() {
    if (m_pressed < 0)
        return;
    if (CQxToolItem* item = Item(static_cast<WPARAM>(m_pressed))) {
        item->state &= static_cast<std::uint16_t>(~(kButtonPressed | kButtonArrowPressed));
        InvalidateItem(*item);
    }
    m_pressed = -1;
    m_pressedPart = 0;
    if (::GetCapture() == m_hwnd)
        ::ReleaseCapture();
}

// Messages.

LRESULT CQxToolWindow::Handle(UINT msg, WPARAM wParam, LPARAM lParam) {
    switch (msg) {
    case WM_ERASEBKGND: return 1;
    case WM_PAINT: Paint(); return 0;
    case WM_SETFONT:
        m_font = reinterpret_cast<HFONT>(wParam);
        if (lParam)
            ::InvalidateRect(m_hwnd, nullptr, TRUE);
        return 0;
    case WM_GETFONT: return reinterpret_cast<LRESULT>(m_font);
    case WM_SYSCOLORCHANGE:
        if (!m_clientColours) {
            ResetColours();
            ::InvalidateRect(m_hwnd, nullptr, TRUE);
        }
        return 0;
    case WM_MOUSEMOVE: OnMouseMove({GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)}, wParam); return 0;
    case WM_MOUSELEAVE:
        m_tracking = false;
        SetHot(-1);
        return 0;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK: OnLButtonDown({GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)}); return 0;
    case WM_LBUTTONUP: OnLButtonUp({GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)}); return 0;
    case WM_CANCELMODE:
    case WM_CAPTURECHANGED:
        if (msg == WM_CANCELMODE || reinterpret_cast<HWND>(lParam) != m_hwnd)
            EndPress();
        return ::DefWindowProcW(m_hwnd, msg, wParam, lParam);

    case TWM_INSERTBUTTON:
    case TWM_INSERTITEM: {
        if (!lParam)
            return -1;
        const auto* bytes = reinterpret_cast<const std::uint8_t*>(lParam);
        const size_t size = msg == TWM_INSERTBUTTON ? kButtonInfoSize : kItemInfoSize;
        const ToolItemInfo info = UnpackToolItemInfo(bytes, size);
        if (info.kind != (msg == TWM_INSERTBUTTON ? kItemKindButton : kItemKindWindow))
            return -1;
        return InsertItem(static_cast<int>(static_cast<INT_PTR>(wParam)), info);
    }
    case TWM_GETBUTTONSIZE:
        if (lParam)
            *reinterpret_cast<SIZE*>(lParam) = m_metrics.button;
        return 1;
    case TWM_SETBUTTONSIZE: {
        const SIZE* size = reinterpret_cast<const SIZE*>(lParam);
        if (!size || size->cx < 7 || size->cy < 7)
            return 0;
        m_metrics.button = *size;
        for (auto& item : m_items) {
            const SIZE def = DefaultSize(*item);
            if (!(item->flags & kItemFixedWidth))
                item->rect.right = item->rect.left + def.cx;
            if (!(item->flags & kItemFixedHeight))
                item->rect.bottom = item->rect.top + def.cy;
        }
        ::InvalidateRect(m_hwnd, nullptr, TRUE);
        return 1;
    }
    case TWM_SETIMAGESETCOUNT:
        if (wParam == 0 || !m_items.empty())
            return 0;
        m_imageSetCount = static_cast<int>(wParam);
        if (m_imageSet >= m_imageSetCount)
            m_imageSet = 0;
        return 1;
    case TWM_GETIMAGESETCOUNT: return m_imageSetCount;
    case TWM_GETIMAGESET: return m_imageSet;
    case TWM_SETBUTTONIMAGES: {
        CQxToolItem* item = Button(wParam);
        const auto* names = reinterpret_cast<const ToolImageNames*>(lParam);
        if (!item || !names || names->count != m_imageSetCount || !names->names)
            return 0;
        // Every named picture must exist before any is taken.
        for (INT_PTR i = 0; i < names->count; ++i) {
            HMODULE module = m_resourceModule ? m_resourceModule : FindResourceModule(names->names[i], MAKEINTRESOURCEA(2));
            if (!module || !::FindResourceA(module, names->names[i], MAKEINTRESOURCEA(2)))
                return 0;
        }
        return SetImage(*item, names->names[m_imageSet]) ? 1 : 0;
    }
    case TWM_CALCLAYOUT:
        if (!lParam)
            return 0;
        return CalcLayout(*reinterpret_cast<ToolLayoutRequest*>(lParam)) ? 1 : 0;
    case TWM_SETITEMSIZE: {
        CQxToolItem* item = Item(wParam);
        const SIZE* size = reinterpret_cast<const SIZE*>(lParam);
        if (!item || !size || (size->cx != -1 && size->cx < 7) || (size->cy != -1 && size->cy < 7))
            return 0;
        const SIZE def = DefaultSize(*item);
        const RECT old = item->rect;
        item->flags = static_cast<std::uint16_t>(size->cx == -1 ? item->flags & ~kItemFixedWidth : item->flags | kItemFixedWidth);
        item->flags = static_cast<std::uint16_t>(size->cy == -1 ? item->flags & ~kItemFixedHeight : item->flags | kItemFixedHeight);
        item->rect.right = item->rect.left + (size->cx == -1 ? def.cx : size->cx);
        item->rect.bottom = item->rect.top + (size->cy == -1 ? def.cy : size->cy);
        if (!::EqualRect(&old, &item->rect))
            ::InvalidateRect(m_hwnd, nullptr, TRUE);
        return 1;
    }
    case TWM_GETITEMRECT:
    case TWM_GETITEMSIZE: {
        const CQxToolItem* item = Item(wParam);
        if (!item || !lParam)
            return 0;
        if (msg == TWM_GETITEMRECT)
            *reinterpret_cast<RECT*>(lParam) = item->rect;
        else
            *reinterpret_cast<SIZE*>(lParam) = {item->rect.right - item->rect.left, item->rect.bottom - item->rect.top};
        return 1;
    }
    case TWM_GETITEMCOUNT: return static_cast<LRESULT>(m_items.size());
    case TWM_GETITEMINFO:
    case TWM_GETBUTTONINFO: {
        const CQxToolItem* item = msg == TWM_GETITEMINFO ? Item(wParam) : Button(wParam);
        if (!item || !lParam)
            return 0;
        PackToolItemInfo(item->Info(), reinterpret_cast<std::uint8_t*>(lParam),
                         msg == TWM_GETITEMINFO ? kItemInfoSize : kButtonInfoSize);
        return 1;
    }
    case TWM_GETITEMKIND: {
        const CQxToolItem* item = Item(wParam);
        return item ? item->kind : 0;
    }
    case TWM_ENABLEBUTTON: {
        CQxToolItem* item = Button(wParam);
        if (!item)
            return 0;
        const std::uint16_t state =
            static_cast<std::uint16_t>(lParam ? item->state | kButtonEnabled : item->state & ~kButtonEnabled);
        if (state != item->state) {
            item->state = state;
            if (!lParam && m_pressed == static_cast<int>(wParam))
                EndPress();
            InvalidateItem(*item);
        }
        return 1;
    }
    case TWM_CHECKBUTTON: {
        CQxToolItem* item = Button(wParam);
        if (!item || !(item->style & kButtonCheck) || lParam < 0 || lParam > 2)
            return 0;
        const std::uint16_t state = static_cast<std::uint16_t>(
            (item->state & ~(kButtonChecked | kButtonIndeterminate)) |
            (lParam == 1 ? kButtonChecked : lParam == 2 ? kButtonIndeterminate : 0));
        if (state != item->state) {
            item->state = state;
            InvalidateItem(*item);
        }
        return 1;
    }
    case TWM_GETBUTTONSTYLE: {
        const CQxToolItem* item = Button(wParam);
        return item ? item->style : -1;
    }
    case TWM_SETBUTTONSTYLE: {
        CQxToolItem* item = Button(wParam);
        if (!item)
            return 0;
        // The drop-down part is fixed at creation.
        std::uint16_t style = static_cast<std::uint16_t>((lParam & kButtonStyleMask & ~kButtonDropDown) |
                                                         (item->style & kButtonDropDown));
        item->style = style;
        if (!(style & kButtonCheck))
            item->state &= static_cast<std::uint16_t>(~(kButtonChecked | kButtonIndeterminate));
        InvalidateItem(*item);
        return 1;
    }
    case TWM_SETBUTTONTEXT: {
        CQxToolItem* item = Button(wParam);
        if (!item)
            return 0;
        if (IS_INTRESOURCE(lParam)) {
            std::wstring text;
            HMODULE module = m_resourceModule
                                 ? m_resourceModule
                                 : FindResourceModule(MAKEINTRESOURCEA((LOWORD(lParam) >> 4) + 1), MAKEINTRESOURCEA(6));
            if (!LoadModuleStringW(module, LOWORD(lParam), text))
                return 0;
            item->text = text.substr(0, 255);
        } else {
            item->text = reinterpret_cast<const wchar_t*>(lParam);
        }
        InvalidateItem(*item);
        return 1;
    }
    case TWM_GETBUTTONTEXT:
    case TWM_GETBUTTONTEXTLENGTH: {
        const CQxToolItem* item = Button(wParam);
        if (!item)
            return -1;
        if (msg == TWM_GETBUTTONTEXT) {
            if (!lParam)
                return -1;
            std::wmemcpy(reinterpret_cast<wchar_t*>(lParam), item->text.c_str(), item->text.size() + 1);
        }
        return static_cast<LRESULT>(item->text.size());
    }
    case TWM_GETBUTTONCONTENTSIZE: {
        const CQxToolItem* item = Button(wParam);
        if (!item || !lParam)
            return 0;
        *reinterpret_cast<SIZE*>(lParam) = ContentSize(*item);
        return 1;
    }
    case TWM_DELETEITEM: {
        if (wParam >= m_items.size())
            return 0;
        if (m_pressed == static_cast<int>(wParam))
            EndPress();
        if (m_hot == static_cast<int>(wParam))
            m_hot = -1;
        else if (m_hot > static_cast<int>(wParam))
            --m_hot;
        if (m_pressed > static_cast<int>(wParam))
            --m_pressed;
        m_items.erase(m_items.begin() + static_cast<std::ptrdiff_t>(wParam));
        ::InvalidateRect(m_hwnd, nullptr, TRUE);
        return 1;
    }
    case TWM_GETSTYLE: return static_cast<LRESULT>(m_style);
    case TWM_SETSTYLE: {
        const DWORD style = static_cast<DWORD>(lParam) & kToolStyleMask;
        if ((m_style & kToolStyleFlat) && !(style & kToolStyleFlat))
            SetHot(-1);
        m_style = style;
        ::InvalidateRect(m_hwnd, nullptr, TRUE);
        return 1;
    }
    case TWM_GETGROUPGAP:
    case TWM_GETSPACING:
        if (lParam)
            *reinterpret_cast<SIZE*>(lParam) =
                msg == TWM_GETGROUPGAP ? m_metrics.EffectiveGroupGap() : m_metrics.EffectiveSpacing();
        return 1;
    case TWM_SETGROUPGAP:
    case TWM_SETSPACING: {
        const SIZE* size = reinterpret_cast<const SIZE*>(lParam);
        if (!size || size->cx < -1 || size->cy < -1)
            return 0;
        (msg == TWM_SETGROUPGAP ? m_metrics.groupGap : m_metrics.spacing) = *size;
        ::InvalidateRect(m_hwnd, nullptr, TRUE);
        return 1;
    }
    case TWM_GETTEXTMARGINS:
        if (lParam)
            *reinterpret_cast<RECT*>(lParam) = m_metrics.EffectiveTextMargins();
        return 1;
    case TWM_SETTEXTMARGINS:
        if (!lParam)
            return 0;
        m_metrics.textMargins = *reinterpret_cast<const RECT*>(lParam);
        ::InvalidateRect(m_hwnd, nullptr, TRUE);
        return 1;
    case TWM_GETMARKSIZE: return m_metrics.EffectiveMarkSize();
    case TWM_SETRESOURCEMODULE: m_resourceModule = reinterpret_cast<HMODULE>(lParam); return 1;
    case TWM_GETRESOURCEMODULE: return reinterpret_cast<LRESULT>(m_resourceModule);
    case TWM_FINDITEMBYID:
        for (size_t i = 0; i < m_items.size(); ++i) {
            if (m_items[i]->id == static_cast<std::uint32_t>(lParam))
                return static_cast<LRESULT>(i);
        }
        return -1;
    case TWM_FINDBUTTONS: {
        struct Found {
            INT_PTR capacity;
            int* indexes;
        };
        const auto* found = reinterpret_cast<const Found*>(lParam);
        INT_PTR count = 0;
        for (size_t i = 0; i < m_items.size(); ++i) {
            if (m_items[i]->command != static_cast<std::uint32_t>(wParam))
                continue;
            if (found && found->indexes && found->capacity > 0) {
                if (count >= found->capacity)
                    break;
                found->indexes[count] = static_cast<int>(i);
            }
            ++count;
        }
        return count;
    }
    case TWM_ENABLECOMMAND:
    case TWM_CHECKCOMMAND: {
        LRESULT all = 1;
        for (size_t i = 0; i < m_items.size(); ++i) {
            if (m_items[i]->IsButton() && m_items[i]->command == static_cast<std::uint32_t>(wParam))
                all &= Handle(msg == TWM_ENABLECOMMAND ? TWM_ENABLEBUTTON : TWM_CHECKBUTTON, i, lParam) ? 1 : 0;
        }
        return all;
    }
    case TWM_SETNOTIFYWINDOW: {
        HWND previous = m_notify;
        m_notify = reinterpret_cast<HWND>(wParam);
        return reinterpret_cast<LRESULT>(previous);
    }
    case TWM_SETCOMMANDID: {
        CQxToolItem* item = Item(wParam);
        if (!item)
            return 0;
        item->command = static_cast<std::uint32_t>(lParam);
        return 1;
    }
    case TWM_SETGROUPSTART: {
        CQxToolItem* item = Item(wParam);
        if (!item)
            return 0;
        const std::uint16_t flags =
            static_cast<std::uint16_t>(lParam ? item->flags | kItemGroupStart : item->flags & ~kItemGroupStart);
        if (flags != item->flags) {
            item->flags = flags;
            ::InvalidateRect(m_hwnd, nullptr, TRUE);
        }
        return 1;
    }
    case TWM_HITTEST: {
        const POINT* pt = reinterpret_cast<const POINT*>(lParam);
        return pt ? HitTest(*pt) : -1;
    }
    case TWM_GETVERSION: return kInterfaceVersion;
    case TWM_CLOSEPOPUP: EndPress(); return 1;
    case TWM_MOVEITEM: {
        CQxToolItem* item = Item(wParam);
        const POINT* pt = reinterpret_cast<const POINT*>(lParam);
        if (!item || !pt)
            return 0;
        if (pt->x != item->rect.left || pt->y != item->rect.top) {
            ::InvalidateRect(m_hwnd, &item->rect, TRUE);
            ::OffsetRect(&item->rect, pt->x - item->rect.left, pt->y - item->rect.top);
            ::InvalidateRect(m_hwnd, &item->rect, TRUE);
        }
        return 1;
    }
    case TWM_SETITEMDATA: {
        CQxToolItem* item = Item(wParam);
        if (!item)
            return 0;
        item->userData = static_cast<std::uint32_t>(lParam);
        return 1;
    }
    case TWM_GETCOLORS: {
        auto* record = reinterpret_cast<std::uint8_t*>(lParam);
        if (!record || qn::misc::ReadLe32(record) < kColourRecordSize)
            return 0;
        qn::misc::WriteLe32(record + 4, m_clientColours ? 1 : 0);
        for (size_t i = 0; i < m_colours.size(); ++i)
            qn::misc::WriteLe32(record + 8 + 4 * i, m_colours[i]);
        return 1;
    }
    case TWM_SETCOLORS: {
        const auto* record = reinterpret_cast<const std::uint8_t*>(lParam);
        if (record && qn::misc::ReadLe32(record) < kColourRecordSize)
            return 0;
        m_clientColours = record != nullptr;
        if (record) {
            for (size_t i = 0; i < m_colours.size(); ++i)
                m_colours[i] = qn::misc::ReadLe32(record + 8 + 4 * i);
        } else {
            ResetColours();
        }
        ::InvalidateRect(m_hwnd, nullptr, TRUE);
        return 1;
    }
    default: break;
    }
    return ::DefWindowProcW(m_hwnd, msg, wParam, lParam);
}
