// Dragging items of the toolbar window: out of this window (to another
// toolbar of the same drag family, to another place here, or off every
// toolbar to remove it) and into it, by OLE drag and drop. The item travels
// as its record behind a 64-byte header, with the bytes the source's notify
// window adds (a hosted control's description, for example).
#include <algorithm>
#include <cstring>

#include "framework/FwOleDataSource.h"
#include "framework/FwOleDropSource.h"
#include "misc/core/ByteStream.h"
#include "uilib/bars/QxToolDropTarget.h"
#include "uilib/bars/QxToolInsertion.h"
#include "uilib/bars/QxToolWindow.h"

namespace {

constexpr WORD kRemoveCursorId = 31120;

UINT ToolDragFormat() {
    static const UINT format = ::RegisterClipboardFormatA(kToolDragFormat);
    return format;
}

bool ReadDragBlock(IDataObject* data, std::vector<std::uint8_t>& block) {
    block.clear();
    if (!data || !ToolDragFormat())
        return false;
    FORMATETC format{static_cast<CLIPFORMAT>(ToolDragFormat()), nullptr, DVASPECT_CONTENT, -1, TYMED_HGLOBAL};
    STGMEDIUM medium{};
    if (FAILED(data->GetData(&format, &medium)))
        return false;
    if (medium.tymed == TYMED_HGLOBAL && medium.hGlobal) {
        const SIZE_T size = ::GlobalSize(medium.hGlobal);
        if (const void* bytes = ::GlobalLock(medium.hGlobal)) {
            block.assign(static_cast<const std::uint8_t*>(bytes), static_cast<const std::uint8_t*>(bytes) + size);
            ::GlobalUnlock(medium.hGlobal);
        }
    }
    ::ReleaseStgMedium(&medium);
    return block.size() >= kToolDragHeaderSize;
}

// The XOR frame that follows the pointer over a toolbar that takes the item.
void DrawDragFrame(const RECT& rect) {
    HDC dc = ::GetDCEx(::GetDesktopWindow(), nullptr, DCX_WINDOW | DCX_CACHE | DCX_LOCKWINDOWUPDATE);
    if (!dc)
        return;
    HBRUSH brush = static_cast<HBRUSH>(::GetStockObject(GRAY_BRUSH));
    HGDIOBJ old = ::SelectObject(dc, brush);
    const int b = 3, w = rect.right - rect.left, h = rect.bottom - rect.top;
    ::PatBlt(dc, rect.left, rect.top, w, b, PATINVERT);
    ::PatBlt(dc, rect.left, rect.bottom - b, w, b, PATINVERT);
    ::PatBlt(dc, rect.left, rect.top + b, b, h - 2 * b, PATINVERT);
    ::PatBlt(dc, rect.right - b, rect.top + b, b, h - 2 * b, PATINVERT);
    ::SelectObject(dc, old);
    ::ReleaseDC(::GetDesktopWindow(), dc);
}

RECT ToolDropRectAround(POINT pt, SIZE size) {
    return {pt.x - size.cx / 2, pt.y - size.cy / 2, pt.x + size.cx - size.cx / 2, pt.y + size.cy - size.cy / 2};
}

}  // namespace

// The drag button drops, the other one or Escape cancels; it remembers
// whether the drag was cancelled and whether Ctrl was down at the end, and
// shows the removal cursor where nothing takes the item.
class CQxToolDropSource : public CFwOleDropSource {
public:
    explicit CQxToolDropSource(HCURSOR removeCursor) : m_removeCursor(removeCursor) {}
    SCODE QueryContinueDrag(BOOL escapePressed, DWORD keyState) override {
        m_ctrl = (keyState & MK_CONTROL) != 0;
        const SCODE result = CFwOleDropSource::QueryContinueDrag(escapePressed, keyState);
        m_cancelled = result == DRAGDROP_S_CANCEL;
        return result;
    }
    SCODE GiveFeedback(DROPEFFECT effect) override {
        if (effect == DROPEFFECT_NONE && m_removeCursor) {
            ::SetCursor(m_removeCursor);
            return S_OK;
        }
        return DRAGDROP_S_USEDEFAULTCURSORS;
    }
    bool Cancelled() const { return m_cancelled; }
    bool Ctrl() const { return m_ctrl; }

private:
    HCURSOR m_removeCursor;
    bool m_cancelled = false;
    bool m_ctrl = false;
};

LRESULT CQxToolWindow::NotifyItem(UINT code, int index, const CQxToolItem* item) const {
    ToolItemNotify notify{};
    notify.index = index;
    if (item)
        PackToolItemInfo(item->Info(), notify.item, sizeof notify.item);
    return SendNotify(notify.header, code);
}

LRESULT CQxToolWindow::NotifyDragData(UINT code, int index, const CQxToolItem& item, std::int32_t length,
                                      const void* extra) const {
    ToolDragDataNotify notify{};
    notify.index = index;
    PackToolItemInfo(item.Info(), notify.item, sizeof notify.item);
    notify.extraLength = length;
    notify.extra = extra;
    return SendNotify(notify.header, code);
}

bool CQxToolWindow::CanDrag(WPARAM keys) const {
    if (!(m_style & kToolStyleDragOut) || !(keys & MK_LBUTTON))
        return false;
    if (m_dragAlt && !(::GetAsyncKeyState(VK_MENU) & 0x8000))
        return false;
    return ToolDragFormat() != 0 && !(m_isPopup && m_attached);
}

std::vector<std::uint8_t> CQxToolWindow::DragBlock(const CQxToolItem& item, const std::vector<std::uint8_t>& extra) const {
    std::vector<std::uint8_t> record;
    ToolItemRecord itemRecord = RecordOf(item);
    itemRecord.flags &= static_cast<std::uint16_t>(~kItemGroupStart);
    if (!AppendToolItemRecord(itemRecord, record))
        return {};
    std::vector<std::uint8_t> block(kToolDragHeaderSize, 0);
    std::uint8_t* h = block.data();
    qn::misc::WriteLe32(h, kToolDragMagic);
    qn::misc::WriteLe32(h + 4, m_dragFamily);
    qn::misc::WriteLe32(h + 8, static_cast<std::uint32_t>(record.size()));
    qn::misc::WriteLe32(h + 12, static_cast<std::uint32_t>(extra.size()));
    qn::misc::WriteLe32(h + 16, static_cast<std::uint32_t>(item.rect.right - item.rect.left));
    qn::misc::WriteLe32(h + 20, static_cast<std::uint32_t>(item.rect.bottom - item.rect.top));
    ToolItemInfo info = item.Info();
    info.layoutFlags &= static_cast<std::uint16_t>(~kItemGroupStart);
    PackToolItemInfo(info, h + 24, kItemInfoSize);
    if (item.IsButton()) {
        qn::misc::WriteLe16(h + 54, item.style);
        qn::misc::WriteLe32(h + 56, static_cast<std::uint32_t>(m_imageSetCount));
        qn::misc::WriteLe32(h + 60, item.imageNames.empty() ? 0 : 1);
    }
    block.insert(block.end(), record.begin(), record.end());
    block.insert(block.end(), extra.begin(), extra.end());
    return block;
}

bool CQxToolWindow::BeginDrag(int index) {
    CQxToolItem* item = Item(static_cast<WPARAM>(index));
    if (!item || m_dragRunning)
        return false;
    m_dragItemId = 0;
    if (NotifyItem(TWN_BEGINDRAGQUERY, index, item))
        return false;
    if (m_hot == index) {
        SetHot(-1);
        ::UpdateWindow(m_hwnd);
    }
    NotifyItem(TWN_BEGINDRAG, index, item);
    // The notify window may add bytes of its own; they live until TWN_ENDDRAG.
    ToolDragDataNotify data{};
    data.index = index;
    PackToolItemInfo(item->Info(), data.item, sizeof data.item);
    std::vector<std::uint8_t> extra;
    if (SendNotify(data.header, TWN_GETDRAGDATA) && data.extraLength >= 1 && data.extra) {
        const auto* bytes = static_cast<const std::uint8_t*>(data.extra);
        extra.assign(bytes, bytes + data.extraLength);
    }
    const std::vector<std::uint8_t> block = DragBlock(*item, extra);
    HGLOBAL global = block.empty() ? nullptr : ::GlobalAlloc(GMEM_MOVEABLE | GMEM_DDESHARE | GMEM_ZEROINIT, block.size());
    if (!global) {
        NotifyItem(TWN_ENDDRAG, -1, nullptr);
        return false;
    }
    std::memcpy(::GlobalLock(global), block.data(), block.size());
    ::GlobalUnlock(global);
    if ((m_style & kToolStyleDropRemoves) && !m_removeCursor)
        m_removeCursor = ::LoadCursorW(::GetModuleHandleW(nullptr), MAKEINTRESOURCEW(kRemoveCursorId));
    if ((m_style & kToolStyleDropRemoves) && !m_removeCursor)
        m_removeCursor = ::LoadCursorW(nullptr, MAKEINTRESOURCEW(32648));  // IDC_NO: nothing takes it here

    CFwOleDataSource source;
    source.CacheGlobal(static_cast<CLIPFORMAT>(ToolDragFormat()), global);
    CQxToolDropSource dropSource(m_removeCursor);
    const std::uint32_t id = item->id;
    m_dragItemId = id;
    m_dragRunning = true;
    const DROPEFFECT effect = source.DoDragDrop(DROPEFFECT_MOVE | DROPEFFECT_COPY, nullptr, &dropSource);
    m_dragRunning = false;
    // Still ours (a move inside this window took it over) and moved away, or
    // dropped where nothing takes it on a toolbar that removes such items.
    const bool removed = effect == DROPEFFECT_MOVE ||
                         ((m_style & kToolStyleDropRemoves) && effect == DROPEFFECT_NONE && !dropSource.Cancelled() &&
                          !dropSource.Ctrl());
    if (m_dragItemId == id && removed) {
        const auto at = std::find_if(m_items.begin(), m_items.end(), [id](const auto& i) { return i->id == id; });
        if (at != m_items.end()) {
            const int now = static_cast<int>(at - m_items.begin());
            if (!NotifyItem(TWN_DELETEQUERY, now, at->get())) {
                NotifyItem(TWN_DELETED, now, at->get());
                Handle(TWM_DELETEITEM, static_cast<WPARAM>(now), 0);
            }
        }
    }
    m_dragItemId = 0;
    NotifyItem(TWN_ENDDRAG, -1, nullptr);
    return true;
}

bool CQxToolWindow::SetDropTarget(bool on) {
    if (on == (m_dropTarget != nullptr))
        return true;
    if (!on) {
        ShowFeedback(false);
        m_dropTarget->Revoke();
        m_dropTarget = nullptr;
        return true;
    }
    auto* target = new CQxToolDropTarget(m_hwnd);
    if (!target->Register()) {
        target->Revoke();
        return false;
    }
    m_dropTarget = target;
    return true;
}

bool CQxToolWindow::AcceptsDrop(const std::vector<std::uint8_t>& block) const {
    if (!(m_style & kToolStyleDropIn) || block.size() < kToolDragHeaderSize)
        return false;
    const std::uint8_t* h = block.data();
    if (qn::misc::ReadLe32(h) != kToolDragMagic || qn::misc::ReadLe32(h + 4) != m_dragFamily)
        return false;
    // Pictures named per image set need as many sets here.
    return qn::misc::ReadLe32(h + 60) == 0 || qn::misc::ReadLe32(h + 56) == static_cast<std::uint32_t>(m_imageSetCount);
}

SIZE CQxToolWindow::FeedbackSize(const std::vector<std::uint8_t>& block) const {
    const std::uint8_t* h = block.data();
    const ToolItemInfo info = UnpackToolItemInfo(h + 24, kItemInfoSize);
    CQxToolItem probe;
    probe.kind = info.kind;
    probe.style = qn::misc::ReadLe16(h + 54);
    SIZE size = DefaultSize(probe);
    if (info.layoutFlags & kItemFixedWidth)
        size.cx = static_cast<LONG>(qn::misc::ReadLe32(h + 16));
    if (info.layoutFlags & kItemFixedHeight)
        size.cy = static_cast<LONG>(qn::misc::ReadLe32(h + 20));
    return size;
}

void CQxToolWindow::ShowFeedback(bool show) {
    if (show == m_feedbackShown)
        return;
    DrawDragFrame(ToolDropRectAround(m_feedbackAt, m_feedbackSize));
    m_feedbackShown = show;
}

DWORD CQxToolWindow::DropEffect(DWORD keys, DWORD allowed) const {
    if (!m_dropAccepted)
        return DROPEFFECT_NONE;
    const DWORD wanted = (keys & MK_CONTROL) ? DROPEFFECT_COPY : DROPEFFECT_MOVE;
    return (allowed & wanted) ? wanted : DROPEFFECT_NONE;
}

DWORD CQxToolWindow::OnDragEnter(IDataObject* data, DWORD keys, POINT screen, DWORD allowed) {
    ReadDragBlock(data, m_dropBlock);
    m_dropAccepted = AcceptsDrop(m_dropBlock);
    if (!m_dropAccepted)
        return DROPEFFECT_NONE;
    m_feedbackSize = FeedbackSize(m_dropBlock);
    m_feedbackAt = screen;
    ShowFeedback(true);
    return DropEffect(keys, allowed);
}

DWORD CQxToolWindow::OnDragOver(DWORD keys, POINT screen, DWORD allowed) {
    if (!m_dropAccepted)
        return DROPEFFECT_NONE;
    if (screen.x != m_feedbackAt.x || screen.y != m_feedbackAt.y) {
        ShowFeedback(false);
        m_feedbackAt = screen;
        ShowFeedback(true);
    }
    return DropEffect(keys, allowed);
}

void CQxToolWindow::OnDragLeave() {
    ShowFeedback(false);
    m_dropAccepted = false;
    m_dropBlock.clear();
}

bool CQxToolWindow::PlaceByInsertionRule(int index, const RECT& drop) {
    std::vector<ToolSlot> slots;
    slots.reserve(m_items.size());
    for (const auto& item : m_items)
        slots.push_back({item->rect, (item->flags & kItemGroupStart) != 0});
    const SIZE gap = m_metrics.EffectiveGroupGap();
    const std::vector<int> order = PlaceToolItem(slots, index, drop, m_horizontal, m_horizontal ? gap.cx : gap.cy);
    std::vector<std::unique_ptr<CQxToolItem>> reordered;
    reordered.reserve(m_items.size());
    bool changed = false;
    for (size_t i = 0; i < order.size(); ++i) {
        changed = changed || order[i] != static_cast<int>(i);
        reordered.push_back(std::move(m_items[static_cast<size_t>(order[i])]));
        auto& item = *reordered.back();
        item.flags = static_cast<std::uint16_t>(slots[i].groupStart ? item.flags | kItemGroupStart
                                                                     : item.flags & ~kItemGroupStart);
    }
    m_items = std::move(reordered);
    m_hot = -1;
    return changed;
}

DWORD CQxToolWindow::OnDrop(IDataObject* data, DWORD keys, POINT screen, DWORD allowed) {
    ShowFeedback(false);
    std::vector<std::uint8_t> block;
    ReadDragBlock(data, block);
    m_dropAccepted = AcceptsDrop(block);
    const DWORD effect = DropEffect(keys, allowed);
    m_dropAccepted = false;
    m_dropBlock.clear();
    if (effect == DROPEFFECT_NONE)
        return DROPEFFECT_NONE;
    POINT client = screen;
    ::ScreenToClient(m_hwnd, &client);
    const RECT drop = ToolDropRectAround(client, FeedbackSize(block));
    const std::uint32_t recordLength = qn::misc::ReadLe32(block.data() + 8);
    const std::uint32_t extraLength = qn::misc::ReadLe32(block.data() + 12);
    if (kToolDragHeaderSize + recordLength + extraLength > block.size())
        return DROPEFFECT_NONE;
    const std::uint8_t* extra = extraLength ? block.data() + kToolDragHeaderSize + recordLength : nullptr;

    // A move here of the item this window is dragging: a new place, not a new item.
    const std::uint32_t dragged = m_dragItemId;
    const auto own = std::find_if(m_items.begin(), m_items.end(), [dragged](const auto& i) { return dragged && i->id == dragged; });
    if (effect == DROPEFFECT_MOVE && own != m_items.end()) {
        const int before = static_cast<int>(own - m_items.begin());
        CQxToolItem* item = own->get();
        const RECT oldRect = item->rect;
        const bool reordered = PlaceByInsertionRule(before, drop);
        item->rect = drop;
        UpdateToolRect(*item);
        m_dragItemId = 0;
        const int after = static_cast<int>(
            std::find_if(m_items.begin(), m_items.end(), [item](const auto& i) { return i.get() == item; }) - m_items.begin());
        if (reordered || !::EqualRect(&oldRect, &drop))
            NotifyDragData(TWN_MOVED, after, *item, static_cast<std::int32_t>(extraLength), extra);
        ::InvalidateRect(m_hwnd, nullptr, TRUE);
        return effect;
    }
    ToolItemRecord record;
    if (!ParseToolItemRecord(block.data() + kToolDragHeaderSize, recordLength, record))
        return DROPEFFECT_NONE;
    ToolDragDataNotify query{};
    query.index = -1;
    std::memcpy(query.item, block.data() + 24, kItemInfoSize);
    query.extraLength = static_cast<std::int32_t>(extraLength);
    query.extra = extra;
    if (SendNotify(query.header, TWN_INSERTQUERY))
        return DROPEFFECT_NONE;
    const int index = RestoreItem(record);
    if (index < 0)
        return DROPEFFECT_NONE;
    CQxToolItem* item = m_items[static_cast<size_t>(index)].get();
    PlaceByInsertionRule(index, drop);
    AddTool(*item);
    const int now = static_cast<int>(
        std::find_if(m_items.begin(), m_items.end(), [item](const auto& i) { return i.get() == item; }) - m_items.begin());
    NotifyDragData(TWN_INSERTED, now, *item, static_cast<std::int32_t>(extraLength), extra);
    ::InvalidateRect(m_hwnd, nullptr, TRUE);
    return effect;
}
