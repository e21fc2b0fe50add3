#pragma once
// The control container of a window (a dialog, usually): its control
// sites, which of them has the focus, and the keys they get first.
#include <vector>
#include <windows.h>

#include "framework/FwCmdTarget.h"

class CFwFile;
class CFwOleControlSite;
class CFwWnd;

class CFwOleControlContainer : public CFwCmdTarget {
    FW_DECLARE_DYNAMIC(CFwOleControlContainer)
public:
    explicit CFwOleControlContainer(CFwWnd* wnd);
    ~CFwOleControlContainer() override;

    // Creates a control by CLSID (the in-process factory first, then COM);
    // FALSE when it cannot be made.
    BOOL CreateControl(CFwWnd* wndCtrl, REFCLSID clsid, LPCSTR windowName, DWORD style, const RECT& rect, UINT id,
                       CFwFile* persist = nullptr, UINT persistKind = 0, BSTR licKey = nullptr,
                       CFwOleControlSite** newSite = nullptr);
    CFwOleControlSite* FindSite(UINT id) const;
    CFwOleControlSite* FindSiteFromWindow(HWND hwnd) const;
    void SetFocusSite(CFwOleControlSite* site) { m_pSiteFocus = site; }
    CFwOleControlSite* GetFocusSite() const { return m_pSiteFocus; }
    // Keys for the site with the focus, then mnemonics (Alt+key) of any site.
    BOOL PreTranslateMessage(MSG* msg);
    void DestroyAllControls();

    CFwWnd* m_pWnd;
    std::vector<CFwOleControlSite*> m_sites;
    CFwOleControlSite* m_pSiteFocus = nullptr;
};

// The window's container, made on first need.
CFwOleControlContainer* FwEnsureControlContainer(CFwWnd* wnd);
