/*
 * Builds, names and takes down the control window that shows one sheet, and keeps the sheet's
 * document as a window property so that later calls need just the window handle. Creation makes
 * the control, binds it to the document, opens the engine session and then links the view to the
 * command status. Destruction undoes this from the far end, with the status link first and the
 * window last. A framework owner hosts the control through a control site and any other owner
 * without one, so both creation and destruction have two paths.
 */
#include "card/CardSheetView.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "card/CardViewStatusLink.h"
#include "services/panes/PaneHost.h"
#include "services/settings/UserSettings.h"
#include "framework/FwOleControlContainer.h"
#include "framework/FwOleControlSite.h"
#include "framework/FwWnd.h"
#include "layout/win/CardViewControl.h"
#include "uilib/dialog/QxMessageBox.h"
#include "uilib/text/WideString.h"

namespace {

constexpr int kTabStripHeight = 25;
constexpr wchar_t kDocumentProperty[] = L"PortacdSheetDocument";
constexpr UINT kControlVersionString = 24577;
constexpr DWORD kCardError = 0x01010001;

// Side 1 is the back and any other value the front. An edited back sheet titled A reads "うら面：A *";
// without a title the colon is left out too.
std::wstring Caption(PCXDOC document) {
    const PcxDocumentData* record = document ? PCX_GetDocumentData(document) : nullptr;
    if (!record)
        return {};
    std::wstring text = record->side == 1 ? L"うら面" : L"おもて面";
    if (record->title.length > 0 && record->title.text)
        text += L"：" + std::wstring(record->title.text, static_cast<size_t>(record->title.length));
    if (PCX_GetEditFlag(document))
        text += L" *";
    return text;
}

// While the control is made, the main window carries the control's version
// text in a shareable block under the control's name.
class CControlVersionMark {
public:
    // Without a main window or memory the control is still made, just without the mark.
    explicit CControlVersionMark(HWND main) : m_main(main) {
        if (!m_main)
            return;
        m_block = ::GlobalAlloc(GMEM_MOVEABLE | GMEM_SHARE | GMEM_ZEROINIT, 1024);
        if (!m_block)
            return;
        wchar_t text[64] = {};
        ::LoadStringW(::GetModuleHandleW(nullptr), kControlVersionString, text, 64);
        const std::string bytes = WideToCp932(text);
        if (void* at = ::GlobalLock(m_block)) {
            // At most 1023 bytes go into the zeroed block of 1024, so that the text ends in a zero
            // byte at any length.
            std::memcpy(at, bytes.data(), std::min<std::size_t>(bytes.size(), 1023));
            ::GlobalUnlock(m_block);
        }
        ::SetPropW(m_main, qn::pcx::kCardViewProgId, m_block);
    }
    // The property goes before the block is freed, so that the window never carries a dead handle.
    ~CControlVersionMark() {
        if (m_main)
            ::RemovePropW(m_main, qn::pcx::kCardViewProgId);
        if (m_block)
            ::GlobalFree(m_block);
    }
    CControlVersionMark(const CControlVersionMark&) = delete;
    CControlVersionMark& operator=(const CControlVersionMark&) = delete;

private:
    HWND m_main;
    HGLOBAL m_block = nullptr;
};

// The control site of a view whose owner is a framework window, or null.
CFwOleControlSite* SiteOf(HWND view) {
    // The permanent lookup makes no temporary wrapper: a parent that is no framework window gives
    // null, and the view then counts as one without a site.
    CFwWnd* owner = view ? CFwWnd::FromHandlePermanent(::GetParent(view)) : nullptr;
    return owner && owner->m_pCtrlCont ? owner->m_pCtrlCont->FindSiteFromWindow(view) : nullptr;
}

// Makes the control; dispatch gets one reference to it.
HWND MakeControl(HWND parent, UINT id, const RECT& rect, IDispatch** dispatch) {
    *dispatch = nullptr;
    if (CFwWnd* owner = CFwWnd::FromHandlePermanent(parent)) {
        CFwOleControlContainer* container = FwEnsureControlContainer(owner);
        CFwOleControlSite* site = nullptr;
        if (!container ||
            !container->CreateControl(nullptr, qn::pcx::kCardViewClsid, nullptr, WS_CHILD, rect, id, nullptr, 0,
                                      nullptr, &site))
            return nullptr;
        // The site keeps its own reference; this extra one belongs to the caller, who releases it.
        if ((*dispatch = site->GetDispatch()))
            (*dispatch)->AddRef();
        return site->GetSafeHwnd();
    }
    // A plain owner hosts the control without a site: its events go unheard.
    const FwCreateInProcControlProc create = FwFindInProcControl(qn::pcx::kCardViewClsid);
    const FwControlCreateParams params{nullptr, WS_CHILD, rect, parent, id, nullptr, 0};
    return create ? create(qn::pcx::kCardViewClsid, params, dispatch) : nullptr;
}

void ShowEngineError(PCXDOC document) {
    if (const std::uint32_t code = PCX_GetLastError(document))
        ShowErrorCode(code);
}

}  // namespace

HWND CreateCardSheetView(HWND parent, UINT id, PCXDOC document) {
    if (!parent)
        return nullptr;
    const IPaneHost* host = GetPaneHost();
    if (const PcxDocumentData* record = document ? PCX_GetDocumentData(document) : nullptr) {
        // The settings learn which side is being opened. A refusal is shown, but the view is made
        // all the same.
        CUserSettings* settings = host ? host->GetUserSettings() : nullptr;
        if (settings && !settings->SetOmoteUra(record->side))
            ShowErrorCode(kCardError);
    }
    RECT client{};
    ::GetClientRect(parent, &client);
    // The bottom never rises above the top: in a client area 10 pixels high the view runs from 25
    // to 25 and is empty, not of negative height.
    const RECT rect{0, kTabStripHeight, client.right, std::max<LONG>(kTabStripHeight, client.bottom)};
    IDispatch* control = nullptr;
    HWND view = nullptr;
    {
        // The inner block limits the mark to the making of the control; the property is gone again
        // before the document is bound.
        CControlVersionMark mark(host ? host->GetFrameWindow() : nullptr);
        view = MakeControl(parent, id, rect, &control);
    }
    // A control may have been handed out although no window came of it, so its reference is given
    // back here.
    if (!view) {
        if (control)
            control->Release();
        return nullptr;
    }
    ::SetPropW(view, kDocumentProperty, document);
    // The engine keeps no session with the command status: the program links
    // the view to the status itself.
    if (!PCX_AttachZuri(document, control) || !PCX_EstablishSession(document, nullptr)) {
        // The view is returned even so, and has no status link; unlinking it later does nothing.
        ShowEngineError(document);
    } else {
        LinkCardViewToStatus(view, qn::pcx::CardViewControl::From(control));
        // The focus is taken only when no window of this thread has it, so that opening a sheet
        // does not pull the user out of another field.
        if (!::GetFocus())
            ::SetFocus(view);
    }
    // The status link holds a reference of its own, so the one from MakeControl can go.
    control->Release();
    return view;
}

void DestroyCardSheetView(HWND view) {
    // Comes before the window check, so that the link of a window already destroyed is removed as
    // well.
    UnlinkCardViewFromStatus(view);
    if (!view || !::IsWindow(view))
        return;
    if (CFwOleControlSite* site = SiteOf(view)) {
        CFwOleControlContainer* container = site->m_pCtrlCont;
        // The container must forget the site, in its list and as focus site, before the control is
        // destroyed and the site's reference released; otherwise it would keep a pointer to a dead
        // site.
        std::erase(container->m_sites, site);
        if (container->GetFocusSite() == site)
            container->SetFocusSite(nullptr);
        site->DestroyControl();
        site->m_pCtrlCont = nullptr;
        site->ComRelease();
        return;
    }
    ::DestroyWindow(view);
}

void RefreshCardSheetView(HWND view) {
    if (PCXDOC document = CardSheetViewDocument(view)) {
        ::SetWindowTextW(view, Caption(document).c_str());
        ::InvalidateRect(view, nullptr, FALSE);
    }
}

PCXDOC CardSheetViewDocument(HWND view) {
    // Gives null for a dead window and for one without the property, so callers can pass any
    // handle.
    return view && ::IsWindow(view) ? static_cast<PCXDOC>(::GetPropW(view, kDocumentProperty)) : nullptr;
}
