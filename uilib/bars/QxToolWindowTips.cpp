// The toolbar window's own tooltip window: one tool per item, the item id as
// tool id, texts asked from the notify window; and palette mode.
#include <algorithm>
#include <cstring>

#include "uilib/bars/QxToolPalette.h"
#include "uilib/bars/QxToolWindow.h"
#include "uilib/base/ResourceChain.h"

namespace {

TTTOOLINFOW ItemTool(HWND toolbar, const CQxToolItem& item) {
    TTTOOLINFOW tool{};
    tool.cbSize = TTTOOLINFOW_V1_SIZE;
    tool.hwnd = toolbar;
    tool.uId = item.id;
    tool.rect = item.rect;
    tool.lpszText = LPSTR_TEXTCALLBACKW;
    return tool;
}

}  // namespace

bool CQxToolWindow::CreateTooltips(HINSTANCE instance, DWORD extraStyle) {
    if (m_tooltip || !instance)
        return false;
    WNDCLASSW known{};
    if (!::GetClassInfoW(nullptr, TOOLTIPS_CLASSW, &known)) {
        INITCOMMONCONTROLSEX init{sizeof init, ICC_BAR_CLASSES};
        ::InitCommonControlsEx(&init);
    }
    m_tooltip = ::CreateWindowExW(WS_EX_TOPMOST, TOOLTIPS_CLASSW, nullptr, WS_POPUP | extraStyle, CW_USEDEFAULT,
                                  CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, m_hwnd, nullptr, instance, nullptr);
    if (!m_tooltip)
        return false;
    for (const auto& item : m_items)
        AddTool(*item);
    ::SendMessageW(m_tooltip, TTM_ACTIVATE, TRUE, 0);
    return true;
}

void CQxToolWindow::DestroyTooltips() {
    if (m_tooltip && ::IsWindow(m_tooltip))
        ::DestroyWindow(m_tooltip);
    m_tooltip = nullptr;
}

void CQxToolWindow::AddTool(const CQxToolItem& item) const {
    if (!m_tooltip)
        return;
    TTTOOLINFOW tool = ItemTool(m_hwnd, item);
    ::SendMessageW(m_tooltip, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&tool));
}

void CQxToolWindow::UpdateToolRect(const CQxToolItem& item) const {
    if (!m_tooltip)
        return;
    TTTOOLINFOW tool = ItemTool(m_hwnd, item);
    ::SendMessageW(m_tooltip, TTM_NEWTOOLRECTW, 0, reinterpret_cast<LPARAM>(&tool));
}

void CQxToolWindow::DeleteTool(const CQxToolItem& item) const {
    if (!m_tooltip)
        return;
    TTTOOLINFOW tool = ItemTool(m_hwnd, item);
    ::SendMessageW(m_tooltip, TTM_DELTOOLW, 0, reinterpret_cast<LPARAM>(&tool));
}

LRESULT CQxToolWindow::OnTipText(NMHDR* request) {
    // Only our own tooltip window is answered.
    if (!m_tooltip || request->hwndFrom != m_tooltip)
        return 0;
    const bool wide = request->code == TTN_NEEDTEXTW;
    const UINT flags = wide ? reinterpret_cast<NMTTDISPINFOW*>(request)->uFlags : reinterpret_cast<NMTTDISPINFOA*>(request)->uFlags;
    int index = -1;
    const CQxToolItem* item = nullptr;
    if (!(flags & TTF_IDISHWND)) {
        const auto at = std::find_if(m_items.begin(), m_items.end(),
                                     [request](const auto& i) { return i->id == request->idFrom; });
        if (at != m_items.end()) {
            index = static_cast<int>(at - m_items.begin());
            item = at->get();
        }
    }
    // The notify window fills a copy, as it would fill the request itself.
    if (wide) {
        ToolTipTextNotifyW ask{};
        ask.index = index;
        if (item)
            PackToolItemInfo(item->Info(), ask.item, sizeof ask.item);
        ask.toolId = static_cast<std::int32_t>(request->idFrom);
        ask.request = *reinterpret_cast<NMTTDISPINFOW*>(request);
        SendNotify(ask.header, TWN_GETTIPTEXTW);
        auto* out = reinterpret_cast<NMTTDISPINFOW*>(request);
        const bool inCopy = ask.request.lpszText == ask.request.szText;
        *out = ask.request;
        if (inCopy)
            out->lpszText = out->szText;  // the copy goes away; its text came along
    } else {
        ToolTipTextNotifyA ask{};
        ask.index = index;
        if (item)
            PackToolItemInfo(item->Info(), ask.item, sizeof ask.item);
        ask.toolId = static_cast<std::int32_t>(request->idFrom);
        ask.request = *reinterpret_cast<NMTTDISPINFOA*>(request);
        SendNotify(ask.header, TWN_GETTIPTEXTA);
        auto* out = reinterpret_cast<NMTTDISPINFOA*>(request);
        const bool inCopy = ask.request.lpszText == ask.request.szText;
        *out = ask.request;
        if (inCopy)
            out->lpszText = out->szText;
    }
    return 0;
}

void CQxToolWindow::TakeBitmapPalette(LPCSTR name) {
    if (!m_usePalette || !m_paletteDevice || m_paletteFromBitmap)
        return;
    HMODULE module = m_resourceModule ? m_resourceModule : FindResourceModule(name, MAKEINTRESOURCEA(2));
    HPALETTE palette = CreateBitmapPalette(module, name);
    if (!palette)
        return;
    if (m_palette)
        ::DeleteObject(m_palette);
    m_palette = palette;
    m_paletteFromBitmap = true;
}

LRESULT CQxToolWindow::SetPaletteMode(bool use, bool background) {
    const bool changed = use != m_usePalette || background != m_paletteBackground;
    m_usePalette = use;
    m_paletteBackground = background;
    if (!use && m_palette) {
        ::DeleteObject(m_palette);
        m_palette = nullptr;
        m_paletteFromBitmap = false;
    }
    if (use && m_paletteDevice && !m_palette)
        m_palette = CreateToolPalette();
    if (changed)
        ::InvalidateRect(m_hwnd, nullptr, TRUE);
    return 1;
}
