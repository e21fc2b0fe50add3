#include "uilib/bars/QxToolBars.h"

#include <algorithm>

#include "framework/FwFrameWnd.h"
#include "framework/FwWinApp.h"
#include "uilib/bars/PointFont.h"
#include "uilib/bars/QxToolBar.h"

CQxToolBars::~CQxToolBars() {
    for (CQxToolBar* bar : m_bars) {
        if (bar->m_hWnd)
            bar->DestroyWindow();
        delete bar;
    }
    if (m_font && !m_stockFont)
        ::DeleteObject(m_font);
}

BOOL CQxToolBars::Create(CFwFrameWnd* frame, const wchar_t* face, int points) {
    if (m_pFrame || !frame)
        return FALSE;
    HINSTANCE instance = ::GetModuleHandleA(nullptr);
    if (CFwWinApp* app = FwGetApp(); app && app->m_hInstance)
        instance = app->m_hInstance;
    if (!RegisterToolWindowClass(instance))
        return FALSE;
    if (!SetFont(face, points))
        return FALSE;
    m_pFrame = frame;
    return TRUE;
}

CQxToolBar* CQxToolBars::AddToolBar(UINT id, const CFwRuntimeClass* cls) {
    if (!m_pFrame || id < kFirstId || id > kLastId || Find(id))
        return nullptr;
    if (!cls)
        cls = FW_RUNTIME_CLASS(CQxToolBar);
    if (!cls->IsDerivedFrom(FW_RUNTIME_CLASS(CQxToolBar)))
        return nullptr;
    auto* bar = static_cast<CQxToolBar*>(cls->CreateObject());
    if (!bar)
        return nullptr;
    bar->SetCollection(this, id);
    m_bars.push_back(bar);
    return bar;
}

CQxToolBar* CQxToolBars::Find(UINT id) const {
    auto it = std::find_if(m_bars.begin(), m_bars.end(), [id](CQxToolBar* bar) { return bar->GetBarId() == id; });
    return it == m_bars.end() ? nullptr : *it;
}

BOOL CQxToolBars::SetFont(const wchar_t* face, int points) {
    HFONT font = nullptr;
    int stock = 0;
    if (face)
        font = CreatePointFont(face, points);
    if (!font) {
        stock = DEFAULT_GUI_FONT;
        font = static_cast<HFONT>(::GetStockObject(DEFAULT_GUI_FONT));
        if (!font) {
            stock = SYSTEM_FONT;
            font = static_cast<HFONT>(::GetStockObject(SYSTEM_FONT));
        }
    }
    if (!font)
        return FALSE;
    for (CQxToolBar* bar : m_bars) {
        if (bar->m_hWnd)
            bar->SendToolbarMessage(WM_SETFONT, reinterpret_cast<WPARAM>(font), 1);
    }
    if (m_font && !m_stockFont)
        ::DeleteObject(m_font);
    m_font = font;
    m_stockFont = stock;
    return TRUE;
}

void CQxToolBars::RecalcLayout(BOOL notify, BOOL delay) {
    auto lay = [&](CFwFrameWnd* frame) {
        if (!frame)
            return;
        if (delay)
            frame->DelayRecalcLayout(notify);
        else
            frame->RecalcLayout(notify);
    };
    for (CQxToolBar* bar : m_bars) {
        if (bar->m_hWnd && bar->IsFloating())
            lay(bar->GetMiniFrame());
    }
    lay(m_pFrame);
}
