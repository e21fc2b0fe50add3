#pragma once
// CPageHostWnd: a tab control that owns one page window per tab and shows
// the page of the selected tab inside its frame. Dialogs derive their page
// hosts from it and supply the tabs and the page factory.
#include <windows.h>

#include <vector>

#include "controls/dialog/windows/ColorTabCtrl.h"

class CPageHostWnd : public CColorTabCtrl {
    FW_DECLARE_DYNAMIC(CPageHostWnd)
public:
    ~CPageHostWnd() override;
    LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override;

    // Shows the page of index, placing page there first when given (the
    // stored one is destroyed); the previous page is hidden or destroyed.
    // The previous tab index, index itself when the page could not be
    // brought to the front, -1 on failure. The host owns the pages.
    int ShowPage(int index, CFwWnd* page, BOOL destroyPrevious);
    // Moves page inside the frame below the tabs, hidden.
    BOOL PlacePage(CFwWnd* page);
    int GetCurrentIndex() const { return m_nCurrent; }
    CFwWnd* GetPage(int index) const;

    // The tab items of the dialog's page set, and the page of a tab (which
    // ends in ShowPage).
    virtual void BuildTabs() = 0;
    virtual void CreatePage(int index) = 0;

protected:
    void DestroyPage(int index);

private:
    std::vector<CFwWnd*> m_pages;
    int m_nCurrent = -1;
};
