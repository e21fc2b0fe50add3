#include "uilib/bars/QxToolWindow.h"
#include "uilib/base/FillSolid.h"

#include <algorithm>
#include <cstring>
#include <new>

#include "misc/win/WindowsX.h"

#include "misc/core/ByteStream.h"
#include "uilib/base/MappedBitmap.h"
#include "uilib/base/ResourceChain.h"
#include "uilib/bars/QxToolBitmapCache.h"
#include "uilib/bars/QxToolPalette.h"

namespace {

constexpr int kDefaultColourIndexes[16] = {
    COLOR_BTNFACE,      COLOR_BTNFACE,   COLOR_BTNSHADOW,    COLOR_BTNHIGHLIGHT, COLOR_WINDOWFRAME, COLOR_BTNFACE,
    COLOR_BTNHIGHLIGHT, COLOR_BTNSHADOW, COLOR_BTNHIGHLIGHT, COLOR_BTNSHADOW,    COLOR_BTNTEXT,     COLOR_GRAYTEXT,
    COLOR_BTNHIGHLIGHT, COLOR_GRAYTEXT,  COLOR_BTNFACE,      COLOR_BTNTEXT};
constexpr std::uint32_t kColourRecordSize = 72;
constexpr DWORD kInterfaceVersion = 0x00010000;

// Field k of a text whose fields are parted by TAB; false past the last field.
bool CutField(const std::wstring& text, int field, std::wstring& out) {
    size_t start = 0;
    for (int k = 0; k < field; ++k) {
        const size_t tab = text.find(L'\t', start);
        if (tab == std::wstring::npos)
            return false;
        start = tab + 1;
    }
    const size_t end = text.find(L'\t', start);
    out = text.substr(start, end == std::wstring::npos ? std::wstring::npos : end - start);
    return true;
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
        // A popup's creation record names the toolbar that made it.
        const auto* popup = static_cast<const ToolPopupRecord*>(create->lpCreateParams);
        const bool isPopup = popup && popup->magic == kPopupMagic;
        if (isPopup && ::IsWindow(popup->owner))
            notify = popup->owner;
        auto* window = new (std::nothrow) CQxToolWindow(hwnd, notify, isPopup);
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
    ToolItemInfo info = NewButtonInfo(command, flags, style, state, triggers, markMode, userData);
    info.kind = kind;
    info.itemId = id;
    return info;
}

CQxToolWindow::CQxToolWindow(HWND hwnd, HWND notify, bool popup) : m_hwnd(hwnd), m_notify(notify), m_isPopup(popup) {
    ResetColours();
    m_paletteDevice = ToolScreenHasPalette();
    // The drag data's format, once per process.
    static const UINT dragFormat = ::RegisterClipboardFormatA(kToolDragFormat);
    (void)dragFormat;
}

CQxToolWindow::~CQxToolWindow() {
    if (m_palette)
        ::DeleteObject(m_palette);
}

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

void CQxToolWindow::ResetSize(CQxToolItem& item) const {
    const SIZE def = DefaultSize(item);
    if (!(item.flags & kItemFixedWidth))
        item.rect.right = item.rect.left + def.cx;
    if (!(item.flags & kItemFixedHeight))
        item.rect.bottom = item.rect.top + def.cy;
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
    AddTool(*item);
    m_items.insert(m_items.begin() + static_cast<std::ptrdiff_t>(at), std::move(item));
    ::InvalidateRect(m_hwnd, nullptr, TRUE);
    return static_cast<int>(at);
}

HBITMAP CQxToolWindow::LoadMappedBitmap(LPCSTR name, SIZE* size) const {
    HMODULE module = m_resourceModule ? m_resourceModule : FindResourceModule(name, MAKEINTRESOURCEA(2));
    // The grey, silver and white of the picture become the toolbar's own
    // shadow, face and highlight, so that pictures follow the colour scheme.
    const COLORMAP map[] = {{RGB(128, 128, 128), Colour(3)}, {RGB(192, 192, 192), Colour(2)}, {RGB(255, 255, 255), Colour(4)}};
    HBITMAP bitmap = nullptr;
    if (m_restoreCache) {
        // While a state block is read, one load serves every button of a strip.
        const HBITMAP cached = m_restoreCache->Bitmap(module, ToolResourceName::From(name), 3);
        bitmap = cached ? static_cast<HBITMAP>(::CopyImage(cached, IMAGE_BITMAP, 0, 0, 0)) : nullptr;
    } else {
        bitmap = ::LoadMappedBitmap(module, name, map, 3);
    }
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
    TakeBitmapPalette(name);
    if (item.image)
        ::DeleteObject(item.image);
    item.image = bitmap;
    item.imageSize = size;
    InvalidateItem(item);
    return true;
}

bool CQxToolWindow::SetStripImage(CQxToolItem& item, LPCSTR name, SIZE cell, int index) {
    SIZE size{};
    HBITMAP strip = LoadMappedBitmap(name, &size);
    if (!strip)
        return false;
    TakeBitmapPalette(name);
    const bool fits = index >= 0 && cell.cx > 0 && cell.cy > 0 && cell.cy <= size.cy && (index + 1) * cell.cx <= size.cx;
    HBITMAP image = nullptr;
    if (fits) {
        HDC screen = ::GetDC(nullptr);
        HDC from = ::CreateCompatibleDC(screen);
        HDC to = ::CreateCompatibleDC(screen);
        image = ::CreateCompatibleBitmap(screen, cell.cx, cell.cy);
        HGDIOBJ oldFrom = ::SelectObject(from, strip);
        HGDIOBJ oldTo = ::SelectObject(to, image);
        ::BitBlt(to, 0, 0, cell.cx, cell.cy, from, index * cell.cx, 0, SRCCOPY);
        ::SelectObject(from, oldFrom);
        ::SelectObject(to, oldTo);
        ::DeleteDC(from);
        ::DeleteDC(to);
        ::ReleaseDC(nullptr, screen);
    }
    ::DeleteObject(strip);
    if (!image)
        return false;
    if (item.image)
        ::DeleteObject(item.image);
    item.image = image;
    item.imageSize = cell;
    InvalidateItem(item);
    return true;
}

bool CQxToolWindow::ReloadImage(CQxToolItem& item) {
    const auto set = static_cast<size_t>(m_imageSet);
    if (set >= item.imageNames.size())
        return true;  // a button without pictures
    if (item.stripIndex >= 0 && set < item.stripSizes.size())
        return SetStripImage(item, item.imageNames[set].Resource(), item.stripSizes[set], item.stripIndex);
    return SetImage(item, item.imageNames[set].Resource());
}

bool CQxToolWindow::LoadText(std::uint32_t id, std::wstring& text) const {
    if (id == 0 || id > 0xFFFF)
        return false;
    HMODULE module = m_resourceModule ? m_resourceModule
                                      : FindResourceModule(MAKEINTRESOURCEA((id >> 4) + 1), MAKEINTRESOURCEA(6));
    if (m_restoreCache) {
        const std::wstring* cached = m_restoreCache->String(module, id);
        if (!cached)
            return false;
        text = *cached;
    } else if (!LoadModuleStringW(module, id, text)) {
        return false;
    }
    if (text.size() > 1023)
        text.resize(1023);  // what a 1024-unit buffer holds
    return true;
}

bool CQxToolWindow::SetTextField(CQxToolItem& item, const std::wstring& text, int field) {
    std::wstring part = text;
    if (field >= 0 && !CutField(text, field, part))
        return false;
    // An empty field leaves the button's text as it is.
    if (field >= 0 && part.empty())
        return true;
    item.text = part.substr(0, 255);
    InvalidateItem(item);
    return true;
}

ToolItemRecord CQxToolWindow::RecordOf(const CQxToolItem& item) const {
    ToolItemRecord record;
    record.kind = item.kind;
    record.flags = item.flags;
    record.command = item.command;
    record.userData = item.userData;
    record.width = static_cast<std::uint16_t>(item.rect.right - item.rect.left);
    record.height = static_cast<std::uint16_t>(item.rect.bottom - item.rect.top);
    record.extra = item.extra;
    if (!item.IsButton())
        return record;
    record.style = item.style;
    record.state = item.state;
    record.triggers = item.triggers;
    record.markMode = item.markMode;
    record.images = item.imageNames;
    if (item.stripIndex >= 0) {
        record.stripSizes = item.stripSizes;
        record.stripIndex = static_cast<std::uint16_t>(item.stripIndex);
    }
    record.textId = item.textId;
    record.textField = static_cast<std::uint16_t>(item.textId && item.textField >= 0 ? item.textField : 0xFFFF);
    if (!item.textId)
        record.text = item.text;
    return record;
}

int CQxToolWindow::RestoreItem(const ToolItemRecord& record) {
    if (record.kind != kItemKindWindow && record.kind != kItemKindButton)
        return -1;
    ToolItemInfo info;
    info.kind = record.kind;
    info.command = record.command;
    info.userData = record.userData;
    info.layoutFlags = static_cast<std::uint16_t>(record.flags & ~(kItemFixedWidth | kItemFixedHeight));
    info.buttonStyle = record.style;
    info.state = record.state;
    info.triggers = record.triggers;
    info.markMode = record.markMode;
    const int index = InsertItem(-1, info);
    if (index < 0)
        return -1;
    CQxToolItem& item = *m_items[static_cast<size_t>(index)];
    const auto fail = [&] {
        m_items.erase(m_items.begin() + index);
        return -1;
    };
    if (record.flags & (kItemFixedWidth | kItemFixedHeight)) {
        SIZE size{(record.flags & kItemFixedWidth) ? record.width : -1, (record.flags & kItemFixedHeight) ? record.height : -1};
        if (!Handle(TWM_SETITEMSIZE, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&size)))
            return fail();
    }
    item.extra = record.extra;
    if (!item.IsButton())
        return index;
    if (!record.images.empty()) {
        const bool strip = record.stripIndex != 0xFFFF;
        if (record.images.size() != static_cast<size_t>(m_imageSetCount) ||
            (strip && record.stripSizes.size() != record.images.size()))
            return fail();
        item.imageNames = record.images;
        if (strip) {
            item.stripSizes = record.stripSizes;
            item.stripIndex = record.stripIndex;
        }
        if (!ReloadImage(item))
            return fail();
    }
    std::wstring text = record.text;
    if (record.textId && !LoadText(record.textId, text))
        return fail();
    const int field = record.textField == 0xFFFF ? -1 : record.textField;
    if (!SetTextField(item, text, field))
        return fail();
    item.textId = record.textId;
    item.textField = record.textId ? field : -1;
    return index;
}

ToolBarRecord CQxToolWindow::BarRecord() const {
    ToolBarRecord record;
    record.style = m_style;
    record.count = static_cast<std::uint16_t>(m_items.size());
    record.button = m_metrics.button;
    record.imageSetCount = static_cast<std::uint16_t>(m_imageSetCount);
    record.imageSet = static_cast<std::uint16_t>(m_imageSet);
    record.spacing = m_metrics.spacing;
    record.groupGap = m_metrics.groupGap;
    record.arrowWidth = m_metrics.arrowWidth;
    record.textMargins = m_metrics.textMargins;
    record.dragAlt = m_dragAlt;
    record.dragFamily = m_dragFamily;
    record.frameEdges = m_frameEdges;
    record.frameStyle = m_frameStyle;
    record.frameMargins = m_frameMargins;
    record.markSize = m_metrics.markSize;
    record.dragThreshold = static_cast<std::uint16_t>(m_dragThreshold);
    record.holdDelay = static_cast<std::uint16_t>(m_holdDelay);
    record.hasColours = m_clientColours;
    record.colourFlags = m_clientColours ? 1 : 0;
    std::copy(m_colours.begin(), m_colours.end(), record.colours.begin());
    return record;
}

bool CQxToolWindow::ApplyBarRecord(const ToolBarRecord& record) {
    // Each setting goes through its own message, with the message's checks.
    Handle(TWM_SETSTYLE, 0, static_cast<LPARAM>(record.style));
    SIZE button = record.button;
    Handle(TWM_SETBUTTONSIZE, 0, reinterpret_cast<LPARAM>(&button));
    Handle(TWM_SETIMAGESETCOUNT, record.imageSetCount, 0);
    Handle(TWM_SETIMAGESET, record.imageSet, 0);
    SIZE spacing = record.spacing, gap = record.groupGap;
    Handle(TWM_SETSPACING, 0, reinterpret_cast<LPARAM>(&spacing));
    Handle(TWM_SETGROUPGAP, 0, reinterpret_cast<LPARAM>(&gap));
    Handle(TWM_SETARROWWIDTH, static_cast<WPARAM>(static_cast<INT_PTR>(record.arrowWidth)), 0);
    RECT margins = record.textMargins;
    Handle(TWM_SETTEXTMARGINS, 0, reinterpret_cast<LPARAM>(&margins));
    Handle(TWM_SETDRAGALT, 0, static_cast<LPARAM>(record.dragAlt));
    Handle(TWM_SETDRAGFAMILY, 0, static_cast<LPARAM>(record.dragFamily));
    Handle(TWM_SETFRAME, 0, MAKELPARAM(record.frameStyle, record.frameEdges));
    RECT frameMargins = record.frameMargins;
    Handle(TWM_SETFRAMEMARGINS, 0, reinterpret_cast<LPARAM>(&frameMargins));
    Handle(TWM_SETMARKSIZE, static_cast<WPARAM>(static_cast<INT_PTR>(record.markSize)), 0);
    Handle(TWM_SETDRAGTHRESHOLD, record.dragThreshold, 0);
    Handle(TWM_SETHOLDDELAY, record.holdDelay, 0);
    if (record.hasColours) {
        std::uint8_t colours[72] = {};
        qn::misc::WriteLe32(colours, sizeof colours);
        qn::misc::WriteLe32(colours + 4, record.colourFlags);
        for (size_t i = 0; i < record.colours.size(); ++i)
            qn::misc::WriteLe32(colours + 8 + 4 * i, record.colours[i]);
        Handle(TWM_SETCOLORS, 0, reinterpret_cast<LPARAM>(colours));
    }
    return true;
}

LRESULT CQxToolWindow::SaveState(size_t size, std::uint8_t* buffer) const {
    std::vector<std::uint8_t> block(4, 0);
    AppendToolBarRecord(BarRecord(), block);
    for (const auto& item : m_items) {
        if (!AppendToolItemRecord(RecordOf(*item), block))
            return -1;
    }
    qn::misc::WriteLe32(block.data(), RoundUp4(block.size()));
    block.resize(RoundUp4(block.size()), 0);
    if (size == 0)
        return static_cast<LRESULT>(block.size());
    if (!buffer || size < block.size())
        return -1;
    std::memcpy(buffer, block.data(), block.size());
    return static_cast<LRESULT>(block.size());
}

LRESULT CQxToolWindow::LoadState(const std::uint8_t* block) {
    if (!block || !m_items.empty())
        return 0;
    const size_t total = qn::misc::ReadLe32(block);
    if (total < 4)
        return 0;
    ToolBarRecord bar;
    const size_t barLength = ParseToolBarRecord(block + 4, total - 4, bar);
    if (!barLength)
        return 0;
    ApplyBarRecord(bar);
    // Pictures and strings shared by the items are loaded once for all of them.
    const COLORMAP map[] = {{RGB(128, 128, 128), Colour(3)}, {RGB(192, 192, 192), Colour(2)}, {RGB(255, 255, 255), Colour(4)}};
    CQxToolBitmapCache cache([map](HMODULE module, LPCSTR name) { return ::LoadMappedBitmap(module, name, map, 3); },
                             [](HMODULE module, std::uint32_t id, std::wstring& text) {
                                 if (!LoadModuleStringW(module, id, text))
                                     return false;
                                 if (text.size() > 1023)
                                     text.resize(1023);
                                 return true;
                             });
    m_restoreCache = &cache;
    size_t at = 4 + barLength;
    size_t restored = 0;
    bool ok = true;
    while (ok && restored < bar.count && at < total) {
        ToolItemRecord item;
        const size_t used = ParseToolItemRecord(block + at, total - at, item);
        ok = used != 0 && RestoreItem(item) >= 0;
        at += used;
        restored += ok ? 1 : 0;
    }
    m_restoreCache = nullptr;
    ::InvalidateRect(m_hwnd, nullptr, TRUE);
    if (!ok || restored < bar.count) {
        // All or nothing: the settings read stay, the items go.
        EndPress();
        m_hot = -1;
        m_items.clear();
        return 0;
    }
    return 1;
}

RECT CQxToolWindow::FrameWidths() const {
    RECT widths = m_frameMargins;
    const int lead = m_frameStyle == 3 ? 2 : m_frameStyle ? 1 : 0;
    const int trail = m_frameStyle >= 2 ? 2 : m_frameStyle;
    if (m_frameEdges & 1)
        widths.left += lead;
    if (m_frameEdges & 2)
        widths.top += lead;
    if (m_frameEdges & 4)
        widths.right += trail;
    if (m_frameEdges & 8)
        widths.bottom += trail;
    return widths;
}

void CQxToolWindow::PaintFrame() {
    HDC dc = ::GetWindowDC(m_hwnd);
    if (!dc)
        return;
    RECT window;
    ::GetWindowRect(m_hwnd, &window);
    ::OffsetRect(&window, -window.left, -window.top);
    const RECT widths = FrameWidths();
    const RECT client{widths.left, widths.top, window.right - widths.right, window.bottom - widths.bottom};
    ::ExcludeClipRect(dc, client.left, client.top, client.right, client.bottom);
    FillSolid(dc, window, Colour(1));
    // Outer line first, then the inner one.
    struct Edge {
        COLORREF outer, inner;
        bool twoLines;
    };
    const auto edge = [&](bool leading) -> Edge {
        switch (m_frameStyle) {
        case 1: return {Colour(5), Colour(5), false};
        case 2: return leading ? Edge{Colour(4), Colour(4), false} : Edge{Colour(5), Colour(3), true};
        case 3: return leading ? Edge{Colour(3), Colour(4), true} : Edge{Colour(4), Colour(3), true};
        default: return {0, 0, false};
        }
    };
    RECT r = window;
    if (m_frameStyle) {
        for (int line = 0; line < 2; ++line) {
            const Edge lead = edge(true), trail = edge(false);
            if (line == 1 && !lead.twoLines && !trail.twoLines)
                break;
            const COLORREF l = line ? lead.inner : lead.outer, t = line ? trail.inner : trail.outer;
            if ((m_frameEdges & 1) && (line == 0 || lead.twoLines))
                FillSolid(dc, {r.left, r.top, r.left + 1, r.bottom}, l);
            if ((m_frameEdges & 2) && (line == 0 || lead.twoLines))
                FillSolid(dc, {r.left, r.top, r.right, r.top + 1}, l);
            if ((m_frameEdges & 4) && (line == 0 || trail.twoLines))
                FillSolid(dc, {r.right - 1, r.top, r.right, r.bottom}, t);
            if ((m_frameEdges & 8) && (line == 0 || trail.twoLines))
                FillSolid(dc, {r.left, r.bottom - 1, r.right, r.bottom}, t);
            ::InflateRect(&r, -1, -1);
        }
    }
    ::ReleaseDC(m_hwnd, dc);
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
        if (changed) {
            for (const auto& item : m_items)
                UpdateToolRect(*item);
            ::InvalidateRect(m_hwnd, nullptr, TRUE);
        }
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
    // On a palette screen the toolbar's palette goes into both DCs.
    HPALETTE palette = m_usePalette && m_paletteDevice ? m_palette : nullptr;
    HPALETTE oldPalette = palette ? ::SelectPalette(dc, palette, m_paletteBackground) : nullptr;
    if (palette)
        ::RealizePalette(dc);
    HDC memory = ::CreateCompatibleDC(dc);
    HPALETTE oldMemoryPalette = palette ? ::SelectPalette(memory, palette, m_paletteBackground) : nullptr;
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
    if (palette) {
        ::SelectPalette(memory, oldMemoryPalette, TRUE);
        ::SelectPalette(dc, oldPalette, TRUE);
    }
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

LRESULT CQxToolWindow::NotifyPaint(UINT code, HDC dc, const CQxToolItem& item, size_t index,
                                   ToolDrawContext* context) const {
    if (!m_notify || !::IsWindow(m_notify))
        return 0;
    ToolPaintNotify record{};
    record.header = NMHDR{m_hwnd, static_cast<UINT_PTR>(::GetDlgCtrlID(m_hwnd)), code};
    record.index = static_cast<std::int32_t>(index);
    record.dc = dc;
    record.rect = item.rect;
    record.kind = item.kind;
    if (context) {
        PackToolItemInfo(item.Info(), record.button, kButtonInfoSize);
        record.context = *context;
    }
    const LRESULT reply = ::SendMessageA(m_notify, WM_NOTIFY, record.header.idFrom, reinterpret_cast<LPARAM>(&record));
    if (context)
        *context = record.context;
    return reply;
}

ToolDrawContext CQxToolWindow::DrawContext(const CQxToolItem& item, size_t index) const {
    const bool hot = static_cast<int>(index) == m_hot && item.Enabled() && (m_style & kToolStyleFlat);
    ToolDrawContext context{};
    context.arrowRect = ArrowPart(item);
    context.hot = hot ? 1 : 0;
    context.face = hot ? Colour(15) : Colour(2);
    context.highlight = Colour(4);
    context.darkEdge = Colour(5);
    context.shadow = Colour(3);
    context.image = (item.style & kButtonImage) ? item.image : nullptr;
    context.text = hot ? Colour(16) : Colour(11);
    context.font = m_font;
    context.arrow = Colour(11);
    context.mark = Colour(11);
    return context;
}

void CQxToolWindow::DrawItem(HDC dc, const CQxToolItem& item, size_t index) const {
    const bool ownerDrawn = (item.flags & kItemOwnerDraw) != 0;
    if (!item.IsButton()) {
        // A window item is covered by its control; its owner may draw under it.
        if (ownerDrawn && NotifyPaint(TWN_PREPAINT, dc, item, index, nullptr) != 1)
            NotifyPaint(TWN_POSTPAINT, dc, item, index, nullptr);
        return;
    }
    ToolDrawContext context = DrawContext(item, index);
    if (ownerDrawn && NotifyPaint(TWN_PREPAINT, dc, item, index, &context) == 1)
        return;
    DrawButton(dc, item, context);
    if (ownerDrawn)
        NotifyPaint(TWN_POSTPAINT, dc, item, index, &context);
}

void CQxToolWindow::DrawButton(HDC dc, const CQxToolItem& item, const ToolDrawContext& context) const {
    const bool flat = (m_style & kToolStyleFlat) != 0;
    const bool hot = context.hot != 0;
    const bool pressed = (item.state & kButtonPressed) != 0;
    const bool checked = (item.state & (kButtonChecked | kButtonIndeterminate)) != 0;
    const bool sunken = pressed || checked;
    RECT r = item.rect;
    FillSolid(dc, r, context.face);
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
    if (context.skip & kSkipFrame) {
    } else if (sunken) {
        Frame3d(dc, r, context.shadow, context.highlight);
    } else if (hot || !flat) {
        Frame3d(dc, r, context.highlight, flat ? context.shadow : context.darkEdge);
    }
    const int shift = sunken ? 1 : 0;
    // Picture and text stand in the main part, beside a drop-down part.
    r = MainPart(item);
    const RECT m = m_metrics.EffectiveTextMargins();
    const bool showImage = (item.style & kButtonImage) && item.image && !(context.skip & kSkipImage);
    const bool showText = (item.style & kButtonText) && !item.text.empty() && !(context.skip & kSkipText);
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
                                                                     : context.text);
        ::DrawTextW(dc, item.text.c_str(), static_cast<int>(item.text.size()), &text, format);
    }
    DrawArrow(dc, item, context);
}

// Mouse.

LRESULT CQxToolWindow::Notify(UINT code, const void* tail, size_t tailSize) const {
    if (!m_notify || !::IsWindow(m_notify))
        return 0;
    std::vector<std::uint8_t> record(sizeof(NMHDR) + tailSize);
    auto* header = reinterpret_cast<NMHDR*>(record.data());
    header->hwndFrom = m_hwnd;
    header->idFrom = static_cast<UINT_PTR>(::GetDlgCtrlID(m_hwnd));
    header->code = code;
    if (tailSize)
        std::memcpy(record.data() + sizeof(NMHDR), tail, tailSize);
    return ::SendMessageA(m_notify, WM_NOTIFY, header->idFrom, reinterpret_cast<LPARAM>(record.data()));
}

LRESULT CQxToolWindow::SendNotify(NMHDR& header, UINT code) const {
    if (!m_notify || !::IsWindow(m_notify))
        return 0;
    header = NMHDR{m_hwnd, static_cast<UINT_PTR>(::GetDlgCtrlID(m_hwnd)), code};
    return ::SendMessageA(m_notify, WM_NOTIFY, header.idFrom, reinterpret_cast<LPARAM>(&header));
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

void CQxToolWindow::OnMouseMove(POINT pt, WPARAM keys) {
    if (m_isPopup) {
        PopupMouse(WM_MOUSEMOVE, pt, keys);
        return;
    }
    const int hit = HitTest(pt);
    if (m_pressed >= 0) {
        if (::GetCapture() != m_hwnd) {
            EndPress();
            return;
        }
        CQxToolItem& item = *m_items[static_cast<size_t>(m_pressed)];
        if (const std::uint16_t trigger = TriggerOnMove(item, pt); trigger && OpenPopup(m_pressed, trigger))
            return;
        // While pressed the button looks pressed only while the pointer is on
        // the part it was pressed on.
        const bool inside = hit == m_pressed && PartAt(item, pt) == m_pressedPart;
        if (inside != m_pressedInside) {
            m_pressedInside = inside;
            const std::uint16_t bit = m_pressedPart == 3 ? kButtonArrowPressed : kButtonPressed;
            item.state = static_cast<std::uint16_t>(inside ? item.state | bit : item.state & ~bit);
            InvalidateItem(item);
            ::UpdateWindow(m_hwnd);
        }
        return;
    }
    if (!(m_style & kToolStyleFlat))
        return;
    const CQxToolItem* item = Item(static_cast<WPARAM>(hit));
    SetHot(item && item->IsButton() && item->Enabled() ? hit : -1);
    if (m_hot >= 0 && !m_tracking) {
        TRACKMOUSEEVENT track{sizeof track, TME_LEAVE, m_hwnd, 0};
        m_tracking = ::TrackMouseEvent(&track) != FALSE;
    }
}

void CQxToolWindow::OnLButtonDown(POINT pt) {
    if (m_isPopup) {
        PopupMouse(WM_LBUTTONDOWN, pt, MK_LBUTTON);
        return;
    }
    if (m_pressed >= 0)
        EndPress();
    const int hit = HitTest(pt);
    if (hit >= 0 && CanDrag(MK_LBUTTON)) {
        BeginDrag(hit);
        return;
    }
    struct {
        std::int32_t index;
        std::int32_t x, y;
        std::uint8_t item[kItemInfoSize];
    } press{hit, pt.x, pt.y, {}};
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
    m_pressedPart = PartAt(*item, pt);
    m_pressedInside = true;
    item->state |= m_pressedPart == 3 ? kButtonArrowPressed : kButtonPressed;
    InvalidateItem(*item);
    ::UpdateWindow(m_hwnd);
    ::SetCapture(m_hwnd);
    m_triggerSuppressed = false;
    if (const std::uint16_t trigger = TriggerOnPress(*item, pt, m_pressedPart))
        OpenPopup(hit, trigger);
}

void CQxToolWindow::OnLButtonUp(POINT pt) {
    if (m_isPopup) {
        PopupMouse(WM_LBUTTONUP, pt, 0);
        return;
    }
    if (m_pressed < 0)
        return;
    const int index = m_pressed;
    const int part = m_pressedPart;
    CQxToolItem& item = *m_items[static_cast<size_t>(index)];
    const bool click = HitTest(pt) == index && PartAt(item, pt) == part && item.Enabled();
    EndPress();
    if (const std::uint16_t trigger = TriggerOnRelease(item, part, click); trigger && OpenPopup(index, trigger))
        return;
    if (!click)
        return;
    if (part == 2 && (item.style & kButtonCheck)) {
        // Indeterminate becomes checked; checked becomes clear.
        if (item.state & kButtonIndeterminate)
            item.state = static_cast<std::uint16_t>((item.state & ~kButtonIndeterminate) | kButtonChecked);
        else
            item.state ^= kButtonChecked;
    }
    InvalidateItem(item);
    ::UpdateWindow(m_hwnd);
    if (part == 3) {
        std::uint8_t button[kButtonInfoSize];
        PackToolItemInfo(item.Info(), button, sizeof button);
        struct {
            std::int32_t index;
            std::uint8_t button[kButtonInfoSize];
        } dropDown{index, {}};
        std::memcpy(dropDown.button, button, sizeof button);
        Notify(TWN_DROPDOWN, &dropDown, sizeof dropDown);
        return;
    }
    if (item.command != 0 && m_notify && ::IsWindow(m_notify))
        ::SendMessageA(m_notify, WM_COMMAND, LOWORD(item.command), reinterpret_cast<LPARAM>(m_hwnd));
}

void CQxToolWindow::EndPress() {
    ::KillTimer(m_hwnd, kHoldTimer);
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
    if (m_tooltip && msg >= WM_MOUSEFIRST && msg <= WM_MBUTTONDBLCLK) {
        MSG relay{m_hwnd, msg, wParam, lParam, static_cast<DWORD>(::GetMessageTime()), {}};
        const DWORD pos = ::GetMessagePos();
        relay.pt = {GET_X_LPARAM(pos), GET_Y_LPARAM(pos)};
        ::SendMessageW(m_tooltip, TTM_RELAYEVENT, 0, reinterpret_cast<LPARAM>(&relay));
    }
    switch (msg) {
    case WM_ERASEBKGND: return 1;
    case WM_NCCALCSIZE: {
        const LRESULT result = ::DefWindowProcW(m_hwnd, msg, wParam, lParam);
        RECT* rect = wParam ? &reinterpret_cast<NCCALCSIZE_PARAMS*>(lParam)->rgrc[0] : reinterpret_cast<RECT*>(lParam);
        const RECT widths = FrameWidths();
        rect->left += widths.left;
        rect->top += widths.top;
        rect->right = std::max(rect->left, rect->right - widths.right);
        rect->bottom = std::max(rect->top, rect->bottom - widths.bottom);
        return result;
    }
    case WM_NCPAINT: {
        const RECT widths = FrameWidths();
        if (!widths.left && !widths.top && !widths.right && !widths.bottom)
            break;
        PaintFrame();
        return 0;
    }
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
        if (msg == WM_CANCELMODE || reinterpret_cast<HWND>(lParam) != m_hwnd) {
            if (m_isPopup && m_attached)
                FinishPopup(-1);
            EndPress();
        }
        return ::DefWindowProcW(m_hwnd, msg, wParam, lParam);
    case WM_RBUTTONDOWN:
    case WM_RBUTTONDBLCLK:
    case WM_MBUTTONDOWN:
    case WM_MBUTTONDBLCLK:
        if (m_isPopup && m_attached) {
            FinishPopup(-1);
            return 0;
        }
        break;
    case WM_TIMER:
        if (wParam == kHoldTimer) {
            ::KillTimer(m_hwnd, kHoldTimer);
            // Still held on the main part of the same button: its popup opens.
            POINT pt;
            ::GetCursorPos(&pt);
            ::ScreenToClient(m_hwnd, &pt);
            CQxToolItem* item = Item(static_cast<WPARAM>(m_pressed));
            if (item && !m_triggerSuppressed && m_pressedPart == 2 && HitTest(pt) == m_pressed &&
                (item->triggers & kTriggerHold) && (::GetKeyState(VK_LBUTTON) & 0x8000))
                OpenPopup(m_pressed, kTriggerHold);
            return 0;
        }
        break;
    case WM_KEYDOWN:
        if (wParam == VK_ESCAPE && m_popupOpen && !m_popupFinishing) {
            ClosePopup();
            return 0;
        }
        break;
    case WM_KILLFOCUS:
        if (m_popupOpen && !m_popupFinishing)
            ClosePopup();
        break;
    case WM_DESTROY:
        if (m_isPopup && m_attached)
            FinishPopup(-1);
        else if (m_popupOpen && !m_popupFinishing)
            ClosePopup();
        EndPress();
        SetHot(-1);
        SetDropTarget(false);
        DestroyTooltips();
        break;
    case WM_NOTIFY: {
        auto* header = reinterpret_cast<NMHDR*>(lParam);
        if (header && (header->code == TTN_NEEDTEXTA || header->code == TTN_NEEDTEXTW))
            return OnTipText(header);
        break;
    }
    case TWM_CANDRAG: return CanDrag(wParam) ? 1 : 0;
    case TWM_BEGINDRAG: {
        const WPARAM keys = (::GetAsyncKeyState(VK_LBUTTON) & 0x8000) ? MK_LBUTTON : 0;
        if (!Item(wParam) || m_dragRunning || !CanDrag(keys))
            return 0;
        return BeginDrag(static_cast<int>(wParam)) ? 1 : 0;
    }
    case TWM_CREATETOOLTIPS: return CreateTooltips(reinterpret_cast<HINSTANCE>(wParam), static_cast<DWORD>(lParam)) ? 1 : 0;
    case TWM_GETTOOLTIPS: return reinterpret_cast<LRESULT>(m_tooltip);
    case TWM_DESTROYTOOLTIPS: DestroyTooltips(); return 1;
    case TWM_GETPALETTE: return m_usePalette && m_paletteDevice ? reinterpret_cast<LRESULT>(m_palette) : 0;
    case TWM_SETPALETTEMODE: return SetPaletteMode(LOWORD(lParam) != 0, HIWORD(lParam) != 0);
    case TWM_GETPALETTEMODE: return MAKELONG(m_usePalette ? 1 : 0, m_paletteBackground ? 1 : 0);
    case WM_DISPLAYCHANGE: {
        const bool paletteDevice = ToolScreenHasPalette();
        if (paletteDevice != m_paletteDevice) {
            m_paletteDevice = paletteDevice;
            for (const auto& item : m_items)
                ReloadImage(*item);
            ::InvalidateRect(m_hwnd, nullptr, TRUE);
        }
        break;
    }
    case TWM_CREATEPOPUP: {
        const auto* create = reinterpret_cast<const ToolPopupCreate*>(lParam);
        return m_isPopup || !create ? 0 : reinterpret_cast<LRESULT>(CreatePopup(*create));
    }
    case TWM_GETOPENPOPUP: return m_popupOpen && !m_popupFinishing ? reinterpret_cast<LRESULT>(m_popupWindow) : 0;
    case TWM_POPUPATTACH: {
        const auto* record = reinterpret_cast<const ToolPopupRecord*>(lParam);
        if (!m_isPopup || !record || record->magic != kPopupMagic)
            return 0;
        AttachPopup(*record);
        return 1;
    }
    case TWM_POPUPSHOWN: return m_isPopup ? 1 : 0;
    case TWM_POPUPSELECTED: {
        const auto* result = reinterpret_cast<const ToolPopupResult*>(lParam);
        if (!result || result->magic != kPopupMagic || !m_popupOpen)
            return 0;
        OnPopupSelected(*result);
        return 1;
    }
    case TWM_POPUPDONE: OnPopupDone(reinterpret_cast<HWND>(wParam)); return 0;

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
        for (auto& item : m_items)
            ResetSize(*item);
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
        if (!SetImage(*item, names->names[m_imageSet]))
            return 0;
        item->imageNames.clear();
        for (INT_PTR i = 0; i < names->count; ++i)
            item->imageNames.push_back(ToolResourceName::From(names->names[i]));
        item->stripSizes.clear();
        item->stripIndex = -1;
        return 1;
    }
    case TWM_SETIMAGESET: {
        if (static_cast<int>(wParam) < 0 || static_cast<int>(wParam) >= m_imageSetCount)
            return 0;
        m_imageSet = static_cast<int>(wParam);
        bool all = true;
        for (auto& item : m_items)
            all = (!item->IsButton() || ReloadImage(*item)) && all;
        ::InvalidateRect(m_hwnd, nullptr, TRUE);
        return all ? 1 : 0;
    }
    case TWM_SETBUTTONBITMAPS: {
        const auto* strips = reinterpret_cast<const ToolStripImages*>(lParam);
        if (!strips || strips->stripCount != m_imageSetCount || !strips->strips ||
            strips->imageCount > static_cast<INT_PTR>(m_items.size()) || (strips->imageCount > 0 && !strips->images))
            return 0;
        for (INT_PTR i = 0; i < strips->stripCount; ++i) {
            const ToolStrip& strip = strips->strips[i];
            HMODULE module = m_resourceModule ? m_resourceModule : FindResourceModule(strip.name, MAKEINTRESOURCEA(2));
            if (!module || !::FindResourceA(module, strip.name, MAKEINTRESOURCEA(2)) || strip.cx < 1 || strip.cy < 1)
                return 0;
        }
        // Stops at the first button that fails; those before keep their pictures.
        for (INT_PTR i = 0; i < strips->imageCount; ++i) {
            CQxToolItem* item = Button(static_cast<WPARAM>(strips->images[i].button));
            const ToolStrip& current = strips->strips[m_imageSet];
            if (!item || !SetStripImage(*item, current.name, {current.cx, current.cy}, strips->images[i].image))
                return 0;
            item->imageNames.clear();
            item->stripSizes.clear();
            for (INT_PTR s = 0; s < strips->stripCount; ++s) {
                item->imageNames.push_back(ToolResourceName::From(strips->strips[s].name));
                item->stripSizes.push_back({strips->strips[s].cx, strips->strips[s].cy});
            }
            item->stripIndex = strips->images[i].image;
        }
        return 1;
    }
    case TWM_SETBUTTONTEXTS: {
        const auto* texts = reinterpret_cast<const ToolTextFields*>(lParam);
        if (!texts || !texts->text || texts->count < 0 || (texts->count > 0 && !texts->fields))
            return 0;
        const bool byId = IS_INTRESOURCE(texts->text);
        std::wstring text;
        if (!byId)
            text = texts->text;
        else if (!LoadText(LOWORD(reinterpret_cast<ULONG_PTR>(texts->text)), text))
            return 0;
        for (INT_PTR i = 0; i < texts->count; ++i) {
            CQxToolItem* item = Button(static_cast<WPARAM>(texts->fields[i].button));
            if (!item || texts->fields[i].field < 0 || !SetTextField(*item, text, texts->fields[i].field))
                return 0;
            item->textId = byId ? LOWORD(reinterpret_cast<ULONG_PTR>(texts->text)) : 0;
            item->textField = byId ? texts->fields[i].field : -1;
        }
        return 1;
    }
    case TWM_SAVESTATE: return SaveState(wParam, reinterpret_cast<std::uint8_t*>(lParam));
    case TWM_LOADSTATE: return LoadState(reinterpret_cast<const std::uint8_t*>(lParam));
    case TWM_GETITEMRECORD: {
        auto* request = reinterpret_cast<ToolItemRecordRequest*>(lParam);
        const CQxToolItem* item = request ? Item(static_cast<WPARAM>(request->index)) : nullptr;
        std::vector<std::uint8_t> record;
        if (!item || request->size < 0 || !AppendToolItemRecord(RecordOf(*item), record))
            return -1;
        if (request->size == 0)
            return static_cast<LRESULT>(record.size());
        if (!request->buffer || static_cast<size_t>(request->size) < record.size())
            return -1;
        std::memcpy(request->buffer, record.data(), record.size());
        return static_cast<LRESULT>(record.size());
    }
    case TWM_GETITEMEXTRA: {
        const CQxToolItem* item = Item(wParam);
        const auto* extra = reinterpret_cast<const ToolExtraData*>(lParam);
        if (!item || !extra || extra->size < 0 || (extra->size > 0 && !extra->data))
            return -1;
        const size_t n = std::min(item->extra.size(), static_cast<size_t>(extra->size));
        if (n)
            std::memcpy(extra->data, item->extra.data(), n);
        return static_cast<LRESULT>(n);
    }
    case TWM_SETITEMEXTRA: {
        CQxToolItem* item = Item(wParam);
        const auto* extra = reinterpret_cast<const ToolExtraData*>(lParam);
        if (!item || !extra || extra->size < 0 || (extra->size > 0 && !extra->data))
            return 0;
        const auto* bytes = static_cast<const std::uint8_t*>(extra->data);
        item->extra.assign(bytes, bytes + extra->size);
        return 1;
    }
    case TWM_GETBUTTONIMAGEINFO: return GetImageInfo(wParam, reinterpret_cast<ToolButtonImageInfo*>(lParam));
    case TWM_GETBUTTONIMAGESIZES: return GetImageSizes(wParam, reinterpret_cast<SIZE*>(lParam));
    case TWM_GETBUTTONIMAGENAME: return GetImageName(wParam, reinterpret_cast<const ToolImageNameRequest*>(lParam));
    case TWM_GETITEMEXTRALENGTH: {
        const CQxToolItem* item = Item(wParam);
        return item ? static_cast<LRESULT>(item->extra.size()) : -1;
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
            item->textId = LOWORD(lParam);
        } else {
            item->text = reinterpret_cast<const wchar_t*>(lParam);
            item->textId = 0;
        }
        item->textField = -1;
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
        DeleteTool(*m_items[wParam]);
        m_items.erase(m_items.begin() + static_cast<std::ptrdiff_t>(wParam));
        ::InvalidateRect(m_hwnd, nullptr, TRUE);
        return 1;
    }
    case TWM_GETSTYLE: return static_cast<LRESULT>(m_style);
    case TWM_SETSTYLE: {
        const DWORD style = static_cast<DWORD>(lParam) & kToolStyleMask;
        // Taking dropped items needs the drop target; without it the style stays.
        if (!SetDropTarget((style & kToolStyleDropIn) != 0))
            return 0;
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
    case TWM_SETMARKSIZE:
    case TWM_SETARROWWIDTH: {
        const int value = static_cast<int>(static_cast<INT_PTR>(wParam));
        if (value < -1)
            return 0;
        if (msg == TWM_SETMARKSIZE) {
            m_metrics.markSize = value;
        } else {
            m_metrics.arrowWidth = value;
            // Buttons with a drop-down part take their new default size.
            for (auto& item : m_items) {
                if (item->IsButton() && (item->style & kButtonDropDown))
                    ResetSize(*item);
            }
        }
        ::InvalidateRect(m_hwnd, nullptr, TRUE);
        return 1;
    }
    case TWM_GETARROWWIDTH: return m_metrics.EffectiveArrowWidth((m_style & kToolStyleArrowBelow) != 0);
    case TWM_GETDRAGALT: return m_dragAlt;
    case TWM_SETDRAGALT: m_dragAlt = static_cast<std::uint32_t>(lParam & 1); return 1;
    case TWM_GETDRAGFAMILY: return static_cast<LRESULT>(m_dragFamily);
    case TWM_SETDRAGFAMILY: m_dragFamily = static_cast<std::uint32_t>(lParam); return static_cast<LRESULT>(m_dragFamily);
    case TWM_GETDRAGTHRESHOLD: return m_dragThreshold;
    case TWM_GETHOLDDELAY: return m_holdDelay;
    case TWM_SETDRAGTHRESHOLD:
    case TWM_SETHOLDDELAY: {
        const auto value = static_cast<INT_PTR>(wParam);
        if (value < 0 || value > 0xFFFF)
            return 0;
        (msg == TWM_SETDRAGTHRESHOLD ? m_dragThreshold : m_holdDelay) = static_cast<int>(value);
        return 1;
    }
    case TWM_GETFRAME: return MAKELONG(m_frameStyle, m_frameEdges);
    case TWM_SETFRAME:
    case TWM_SETFRAMEMARGINS: {
        const RECT before = FrameWidths();
        if (msg == TWM_SETFRAME) {
            const std::uint16_t style = LOWORD(lParam);
            m_frameStyle = style > 3 ? 0 : style;
            m_frameEdges = static_cast<std::uint16_t>(HIWORD(lParam) & 0xF);
        } else {
            const auto* margins = reinterpret_cast<const RECT*>(lParam);
            if (!margins || margins->left < 0 || margins->top < 0 || margins->right < 0 || margins->bottom < 0)
                return 0;
            m_frameMargins = *margins;
        }
        const RECT after = FrameWidths();
        if (!::EqualRect(&before, &after))
            ::SetWindowPos(m_hwnd, nullptr, 0, 0, 0, 0,
                           SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
        return 1;
    }
    case TWM_GETFRAMEMARGINS:
        if (!lParam)
            return 0;
        *reinterpret_cast<RECT*>(lParam) = m_frameMargins;
        return 1;
    case TWM_SETITEMSPACING:
    case TWM_SETOWNERDRAW: {
        CQxToolItem* item = Item(wParam);
        if (!item)
            return 0;
        const std::uint16_t bit = msg == TWM_SETOWNERDRAW ? kItemOwnerDraw
                                  : HIWORD(lParam)        ? kItemSpaceHorz
                                                          : kItemSpaceVert;
        const bool set = msg == TWM_SETOWNERDRAW ? lParam != 0 : LOWORD(lParam) != 0;
        item->flags = static_cast<std::uint16_t>(set ? item->flags | bit : item->flags & ~bit);
        ::InvalidateRect(m_hwnd, nullptr, TRUE);
        return 1;
    }
    case TWM_ISPOPUP: return m_isPopup ? kPopupAnswer : 0;
    case TWM_SETBUTTONTRIGGERS: {
        CQxToolItem* item = Button(wParam);
        if (!item)
            return 0;
        item->triggers = static_cast<std::uint16_t>(LOWORD(lParam) & 0xFF);
        item->markMode = HIWORD(lParam) > 2 ? 0 : HIWORD(lParam);
        InvalidateItem(*item);
        return 1;
    }
    case TWM_SETRESOURCEMODULE: m_resourceModule = reinterpret_cast<HMODULE>(lParam); return 1;
    case TWM_GETRESOURCEMODULE: return reinterpret_cast<LRESULT>(m_resourceModule);
    case TWM_FINDITEMBYID:
        for (size_t i = 0; i < m_items.size(); ++i) {
            if (m_items[i]->id == static_cast<std::uint32_t>(lParam))
                return static_cast<LRESULT>(i);
        }
        return -1;
    case TWM_FINDBUTTONS: {
        const auto* found = reinterpret_cast<const ToolFoundButtons*>(lParam);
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
    case TWM_CLOSEPOPUP:
        if (m_isPopup && m_attached)
            FinishPopup(-1);
        else if (m_popupOpen && !m_popupFinishing)
            ClosePopup();
        EndPress();
        return 1;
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
    case TWM_GETDEFAULTCOLORS: {
        auto* record = reinterpret_cast<std::uint8_t*>(lParam);
        if (!record || qn::misc::ReadLe32(record) < kColourRecordSize)
            return 0;
        qn::misc::WriteLe32(record + 4, 0);
        for (size_t i = 0; i < m_colours.size(); ++i)
            qn::misc::WriteLe32(record + 8 + 4 * i, ::GetSysColor(kDefaultColourIndexes[i]));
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
