#pragma once
// CHeronOmoteSelectView: the front design mode's settings screen
// ("おもてレイアウト設定", pane 4 of the window table): the paper tabs with the
// summary of the active card's paper, following the card shown; a tab or
// a paper chosen there goes on the card.
#include <windows.h>

#include "services/panes/ScreenManager.h"
#include "card/design/PaperTabHost.h"
#include "framework/FwView.h"

class CHeronOmoteSelectView : public CFwView, public CScreenPane {
    FW_DECLARE_DYNCREATE(CHeronOmoteSelectView)
public:
    static constexpr int kMargin = 4;

    CHeronOmoteSelectView();
    ~CHeronOmoteSelectView() override;

    CPaperTabHost& Host() { return m_host; }
    // Shows the tab and summary of the active card's paper (the front side
    // only); false when there is nothing to show.
    bool ShowPaperPanel();

    void OnScreenChange(int event, std::intptr_t data) override;
    // Ctrl+Tab and Ctrl+Shift+Tab anywhere on the screen switch the tab.
    BOOL PreTranslateMessage(MSG* msg) override;
    CFwWnd* GetPaneWindow() override { return this; }
    // The page of the paper family a new front card starts on.
    bool PrepareAhead() override;

protected:
    FW_DECLARE_MESSAGE_MAP()
    BOOL PreCreateWindow(CREATESTRUCTA& cs) override;
    int OnCreate(LPCREATESTRUCT cs);
    void OnSize(UINT type, int cx, int cy);
    BOOL OnEraseBkgnd(HDC dc);
    void PaintView(HDC) override {}
    LRESULT OnShownAgain(WPARAM, LPARAM);
    void OnTabSelChange(NMHDR*, LRESULT* result);

private:
    static PCXDOC FrontDocument();
    // After the paper or the whole design of the front card changed.
    static void FrontCardChanged();
    CPaperTabHost m_host;
};

// Puts the view in place of the placeholder of pane 4; once at start-up.
void InstallFrontSelectView();
