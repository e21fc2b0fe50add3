// Child controls hosted on a bar's window items, and what the bar does when
// items are dragged in, along or out: a control travels with its item as
// its description and is made again on the receiving bar; the frame is laid
// out again afterwards.
#include <algorithm>
#include <cwctype>

#include "framework/FwState.h"
#include "uilib/bars/QxToolBar.h"
#include "uilib/bars/QxToolBars.h"
#include "uilib/bars/QxToolControlRecord.h"
#include "uilib/controls/QxControlClass.h"

namespace {

bool ValidControlSide(LONG side) { return side == -1 || side > 6; }

bool IsComboClass(const std::wstring& name) {
    std::wstring upper = name;
    std::transform(upper.begin(), upper.end(), upper.begin(), [](wchar_t c) { return static_cast<wchar_t>(std::towupper(c)); });
    return upper == L"COMBOBOX";
}

}  // namespace

int CQxToolBar::IndexOfItem(std::uint32_t itemId) {
    return static_cast<int>(SendToolbarMessage(TWM_FINDITEMBYID, 0, static_cast<LPARAM>(itemId)));
}

bool CQxToolBar::CreateControlOn(int index, const wchar_t* className, DWORD style, DWORD exStyle, SIZE size, UINT childId) {
    HINSTANCE instance = FwGetInstanceHandle();
    if (!className || !IsWindowClassAvailable(className, instance))
        return false;
    if (size.cx != -1 || size.cy != -1)
        SendToolbarMessage(TWM_SETITEMSIZE, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&size));
    RECT item{};
    SendToolbarMessage(TWM_GETITEMRECT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&item));
    const int cx = size.cx > 0 ? size.cx : item.right - item.left, cy = size.cy > 0 ? size.cy : item.bottom - item.top;
    HWND control = ::CreateWindowExW(exStyle, className, L"", (style & ~WS_VISIBLE) | WS_CHILD, item.left, item.top, cx, cy,
                                     m_hWnd, reinterpret_cast<HMENU>(static_cast<UINT_PTR>(childId)), instance, nullptr);
    if (!control)
        return false;
    std::uint8_t bytes[kItemInfoSize] = {};
    SendToolbarMessage(TWM_GETITEMINFO, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(bytes));
    m_controls.push_back({control, style, exStyle, childId, UnpackToolItemInfo(bytes, sizeof bytes).itemId, className});
    ::SendMessageW(control, WM_SETFONT, static_cast<WPARAM>(SendToolbarMessage(WM_GETFONT)), 0);
    if (style & WS_VISIBLE)
        ::ShowWindow(control, SW_SHOWNA);
    // The item takes the size the control really has (a combo's closed height).
    RECT made{};
    ::GetWindowRect(control, &made);
    SIZE fitted{made.right - made.left, made.bottom - made.top};
    SendToolbarMessage(TWM_SETITEMSIZE, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&fitted));
    m_bLayoutDirty = TRUE;
    return true;
}

int CQxToolBar::AddControl(const wchar_t* className, DWORD style, DWORD exStyle, SIZE size, UINT childId, UINT command,
                           std::uint16_t layoutFlags, int index) {
    if (!m_hWnd || !ValidControlSide(size.cx) || !ValidControlSide(size.cy) || !className ||
        !IsWindowClassAvailable(className, FwGetInstanceHandle()))
        return -1;
    ToolItemInfo info;
    info.kind = kItemKindWindow;
    info.command = command;
    info.layoutFlags = layoutFlags;
    std::uint8_t bytes[kItemInfoSize];
    PackToolItemInfo(info, bytes, sizeof bytes);
    const int at = static_cast<int>(
        SendToolbarMessage(TWM_INSERTITEM, static_cast<WPARAM>(static_cast<INT_PTR>(index)), reinterpret_cast<LPARAM>(bytes)));
    if (at < 0)
        return -1;
    if (!CreateControlOn(at, className, style, exStyle, size, childId)) {
        SendToolbarMessage(TWM_DELETEITEM, static_cast<WPARAM>(at));
        return -1;
    }
    return at;
}

HWND CQxToolBar::GetControl(int index) {
    std::uint8_t bytes[kItemInfoSize] = {};
    if (!SendToolbarMessage(TWM_GETITEMINFO, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(bytes)))
        return nullptr;
    const std::uint32_t id = UnpackToolItemInfo(bytes, sizeof bytes).itemId;
    const auto found = std::find_if(m_controls.begin(), m_controls.end(), [id](const CQxToolControl& c) { return c.itemId == id; });
    return found == m_controls.end() ? nullptr : found->window;
}

void CQxToolBar::MoveControlsOntoItems() {
    for (const CQxToolControl& control : m_controls) {
        RECT item{};
        const int index = IndexOfItem(control.itemId);
        if (index < 0 || !SendToolbarMessage(TWM_GETITEMRECT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&item)))
            continue;
        ::SetWindowPos(control.window, nullptr, item.left, item.top, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
}

std::uint32_t CQxToolBar::ReplaceControlItem(const CQxToolControl&, BOOL) { return 0; }

void CQxToolBar::SetControlsVertical(BOOL vertical) {
    m_bControlsVertical = vertical ? TRUE : FALSE;
    for (CQxToolControl& control : m_controls)
        FitControl(control, m_bControlsVertical);
}

void CQxToolBar::FitControl(CQxToolControl& control, BOOL vertical) {
    const std::uint32_t replacement = ReplaceControlItem(control, vertical);
    if (replacement == 0 || replacement == control.itemId || IndexOfItem(replacement) < 0)
        return;
    const int old = IndexOfItem(control.itemId);
    // The record moves first, so the old item's deletion does not take the control with it.
    control.itemId = replacement;
    if (old >= 0)
        SendToolbarMessage(TWM_DELETEITEM, static_cast<WPARAM>(old));
    RECT item{};
    if (SendToolbarMessage(TWM_GETITEMRECT, static_cast<WPARAM>(IndexOfItem(replacement)), reinterpret_cast<LPARAM>(&item)))
        ::SetWindowPos(control.window, nullptr, item.left, item.top, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    ::ShowWindow(control.window, vertical ? SW_HIDE : SW_SHOWNA);
    m_bLayoutDirty = TRUE;
}

BOOL CQxToolBar::PreTranslateMessage(MSG* msg) {
    // A press on a hosted control drags its item while dragging is allowed.
    if (msg->message == WM_LBUTTONDOWN && m_hWnd && msg->hwnd != m_hWnd && ::IsChild(m_hWnd, msg->hwnd) &&
        SendToolbarMessage(TWM_CANDRAG, MK_LBUTTON | (msg->wParam & (MK_CONTROL | MK_SHIFT)))) {
        POINT pt = msg->pt;
        ::ScreenToClient(m_hWnd, &pt);
        const int index = static_cast<int>(SendToolbarMessage(TWM_HITTEST, 0, reinterpret_cast<LPARAM>(&pt)));
        if (index >= 0 && SendToolbarMessage(TWM_GETITEMKIND, static_cast<WPARAM>(index)) == kItemKindWindow) {
            SendToolbarMessage(TWM_BEGINDRAG, static_cast<WPARAM>(index));
            return TRUE;
        }
    }
    if (msg->message == WM_KEYDOWN && msg->wParam == VK_ESCAPE && SendToolbarMessage(TWM_GETOPENPOPUP))
        SendToolbarMessage(TWM_CLOSEPOPUP);
    return CFwControlBar::PreTranslateMessage(msg);
}

BOOL CQxToolBar::OnChildNotify(UINT msg, WPARAM wParam, LPARAM lParam, LRESULT* result) {
    const auto* header = reinterpret_cast<const NMHDR*>(lParam);
    if (msg != WM_NOTIFY || !header || header->hwndFrom != m_hWnd)
        return CFwControlBar::OnChildNotify(msg, wParam, lParam, result);
    switch (header->code) {
    case TWN_GETDRAGDATA: {
        auto* data = reinterpret_cast<ToolDragDataNotify*>(lParam);
        const ToolItemInfo item = UnpackToolItemInfo(data->item, sizeof data->item);
        const auto found = std::find_if(m_controls.begin(), m_controls.end(),
                                        [&item](const CQxToolControl& c) { return c.itemId == item.itemId; });
        if (item.kind != kItemKindWindow || found == m_controls.end())
            return FALSE;
        ToolControlRecord record;
        record.followsDocking = m_bControlsFollowDocking ? 1 : 0;
        record.vertical = m_bControlsVertical ? 1 : 0;
        record.index = static_cast<std::uint16_t>(data->index);
        record.childId = found->childId;
        record.style = static_cast<DWORD>(::GetWindowLongPtrW(found->window, GWL_STYLE));
        record.exStyle = static_cast<DWORD>(::GetWindowLongPtrW(found->window, GWL_EXSTYLE));
        RECT r{};
        ::GetWindowRect(found->window, &r);
        if (IsComboClass(found->className))
            ::SendMessageW(found->window, CB_GETDROPPEDCONTROLRECT, 0, reinterpret_cast<LPARAM>(&r));
        record.width = static_cast<std::uint16_t>(r.right - r.left);
        record.height = static_cast<std::uint16_t>(r.bottom - r.top);
        record.className = found->className;
        m_dragExtra = WriteToolControlRecord(record);
        data->extraLength = static_cast<std::int32_t>(m_dragExtra.size());
        data->extra = m_dragExtra.data();
        if (result)
            *result = 1;
        return TRUE;
    }
    case TWN_ENDDRAG:
        m_dragExtra.clear();
        break;
    case TWN_DELETED: {
        const auto* deleted = reinterpret_cast<const ToolItemNotify*>(lParam);
        const std::uint32_t id = UnpackToolItemInfo(deleted->item, sizeof deleted->item).itemId;
        for (auto it = m_controls.begin(); it != m_controls.end();) {
            if (it->itemId == id) {
                ::DestroyWindow(it->window);
                it = m_controls.erase(it);
            } else {
                ++it;
            }
        }
        break;
    }
    case TWN_INSERTED: {
        const auto* inserted = reinterpret_cast<const ToolDragDataNotify*>(lParam);
        ToolControlRecord record;
        const ToolItemInfo item = UnpackToolItemInfo(inserted->item, sizeof inserted->item);
        if (item.kind == kItemKindWindow && inserted->extra &&
            ReadToolControlRecord(static_cast<const std::uint8_t*>(inserted->extra),
                                  static_cast<size_t>(std::max(0, inserted->extraLength)), record)) {
            // A combo keeps its dropped-down height; the item is fitted to the control.
            if (CreateControlOn(inserted->index, record.className.c_str(), record.style, record.exStyle,
                                SIZE{record.width, record.height}, record.childId) &&
                ((m_bControlsFollowDocking && !record.followsDocking) ||
                 (record.vertical != 0) != (m_bControlsVertical != FALSE)))
                FitControl(m_controls.back(), m_bControlsVertical);
        }
        break;
    }
    case TWN_MOVED: break;
    default: return CFwControlBar::OnChildNotify(msg, wParam, lParam, result);
    }
    if (header->code == TWN_INSERTED || header->code == TWN_MOVED || header->code == TWN_DELETED) {
        m_bLayoutDirty = TRUE;
        if (m_pOwner)
            m_pOwner->RecalcLayout(TRUE, TRUE);
    }
    if (result)
        *result = 0;
    return TRUE;
}
