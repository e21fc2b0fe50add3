/*
 * Hosts the OLE controls of one window, each through a site object that the container holds a
 * reference to. CreateControl adds a site to m_sites only after its control has been made, so
 * lookups and key handling do not meet half-made ones. Keys go first to the site around the target
 * window, then to mnemonics. The CFwWnd methods at the end make the container on the parent when
 * needed and tie a window object to an existing site.
 */
#include "framework/FwOleControlContainer.h"

#include "framework/FwException.h"
#include "framework/FwOleControlSite.h"
#include "framework/FwWnd.h"

FW_IMPLEMENT_DYNAMIC(CFwOleControlContainer, CFwCmdTarget)

CFwOleControlContainer::CFwOleControlContainer(CFwWnd* wnd) : m_pWnd(wnd) {}

CFwOleControlContainer::~CFwOleControlContainer() {
    DestroyAllControls();
}

void CFwOleControlContainer::DestroyAllControls() {
    m_pSiteFocus = nullptr;
    std::vector<CFwOleControlSite*> sites;
    // The list is emptied before the controls are destroyed, so a lookup made during their
    // shutdown finds no site that is on its way out.
    sites.swap(m_sites);
    for (CFwOleControlSite* site : sites) {
        site->DestroyControl();
        // Another holder may keep the site alive past the release, so its link to this container
        // is cut first.
        site->m_pCtrlCont = nullptr;
        site->ComRelease();
    }
}

BOOL CFwOleControlContainer::CreateControl(CFwWnd* wndCtrl, REFCLSID clsid, LPCSTR windowName, DWORD style,
                                           const RECT& rect, UINT id, CFwFile* persist, UINT persistKind,
                                           BSTR licKey, CFwOleControlSite** newSite) {
    if (newSite) {
        *newSite = nullptr;
    }
    auto* site = new CFwOleControlSite(this);
    HRESULT hr = E_FAIL;
    try {
        hr = site->CreateControl(wndCtrl, clsid, windowName, style, rect, id, persist, persistKind, licKey);
    } catch (CFwException* e) {
        e->Delete();
        hr = E_FAIL;
    }
    if (FAILED(hr)) {
        site->m_pCtrlCont = nullptr;
        site->ComRelease();
        return FALSE;
    }
    m_sites.push_back(site);
    if (newSite) {
        *newSite = site;
    }
    return TRUE;
}

CFwOleControlSite* CFwOleControlContainer::FindSite(UINT id) const {
    for (CFwOleControlSite* site : m_sites) {
        if (site->m_nID == id) {
            return site;
        }
    }
    return nullptr;
}

CFwOleControlSite* CFwOleControlContainer::FindSiteFromWindow(HWND hwnd) const {
    // Climbs from a child, such as an edit box inside a control, until it meets a site's window,
    // and gives up after the container's own window.
    for (; hwnd; hwnd = ::GetParent(hwnd)) {
        for (CFwOleControlSite* site : m_sites) {
            if (site->m_hWnd == hwnd) {
                return site;
            }
        }
        if (hwnd == FwHwndOf(m_pWnd)) {
            break;
        }
    }
    return nullptr;
}

BOOL CFwOleControlContainer::PreTranslateMessage(MSG* msg) {
    if (msg->message < WM_KEYFIRST || msg->message > WM_KEYLAST) {
        return FALSE;
    }
    CFwOleControlSite* site = FindSiteFromWindow(msg->hwnd);
    if (!site) {
        // Keys aimed at no site's window still go to the site with the focus.
        site = m_pSiteFocus;
    }
    if (site && site->PreTranslateMessage(msg)) {
        return TRUE;
    }
    if (msg->message == WM_SYSKEYDOWN || msg->message == WM_SYSCHAR) {
        for (CFwOleControlSite* candidate : m_sites) {
            // Hidden or disabled controls must not answer a mnemonic; the first match in creation
            // order takes the key.
            if (::IsWindowEnabled(candidate->m_hWnd) && ::IsWindowVisible(candidate->m_hWnd) &&
                candidate->IsMatchingMnemonic(msg)) {
                candidate->SendMnemonic(msg);
                return TRUE;
            }
        }
    }
    return FALSE;
}

CFwOleControlContainer* FwEnsureControlContainer(CFwWnd* wnd) {
    if (!wnd) {
        return nullptr;
    }
    if (!wnd->m_pCtrlCont) {
        wnd->m_pCtrlCont = new CFwOleControlContainer(wnd);
    }
    return wnd->m_pCtrlCont;
}

void FwDestroyControlContainer(CFwOleControlContainer* container) {
    if (container) {
        container->DestroyAllControls();
        container->m_pWnd = nullptr;
        container->ComRelease();
    }
}

BOOL CFwWnd::CreateOleControl(REFCLSID clsid, LPCSTR windowName, DWORD style, const RECT& rect, CFwWnd* parent,
                              UINT id, CFwFile* persist, BOOL storage, BSTR licKey) {
    CFwOleControlContainer* container = FwEnsureControlContainer(parent);
    if (!container || !FwHwndOf(parent)) {
        return FALSE;
    }
    UINT kind = persist ? (storage ? WM_OCC_LOADFROMSTORAGE : WM_OCC_LOADFROMSTREAM) : WM_OCC_INITNEW;
    return container->CreateControl(this, clsid, windowName, style, rect, id, persist, kind, licKey);
}

void CFwWnd::AttachToSite(CFwWnd* parent) {
    if (m_pCtrlSite || !m_hWnd || !parent || !parent->m_pCtrlCont) {
        return;
    }
    if (CFwOleControlSite* site = parent->m_pCtrlCont->FindSite(static_cast<UINT>(::GetDlgCtrlID(m_hWnd)))) {
        // Another window could carry the same id, so the handles must match too before the two
        // objects are linked.
        if (site->m_hWnd == m_hWnd) {
            m_pCtrlSite = site;
            site->m_pWndCtrl = this;
        }
    }
}
