#pragma once
// CSenderView: the "差出人" setting screen (pane 9 of the window table), the
// sender panel filling it, scrolled in the room above the strip where the
// on-screen keyboard docks. Sender changes go to every other pane; changes
// made elsewhere (an import, another window) come back into the panel.
#include <windows.h>

#include <memory>

#include "address/assist/SenderPanel.h"
#include "address/card/KeyboardSplit.h"
#include "services/panes/ScreenManager.h"
#include "framework/FwView.h"

class CUserSettings;

class CSenderView : public CFwView, public CScreenPane, public ISenderPanelHost {
    FW_DECLARE_DYNCREATE(CSenderView)
public:
    CSenderView();
    ~CSenderView() override;

    CSenderPanel* Panel() const { return m_panel.get(); }

    void OnScreenChange(int event, std::intptr_t data) override;
    CFwWnd* GetPaneWindow() override { return this; }
    // Keys a shown candidate popup used do not reach the panel's field.
    BOOL PreTranslateMessage(MSG* msg) override;
    // While the sender is edited the frame's keys are the screen's own set:
    // Esc held back, F2-F4 and Enter left to the fields.
    void OnActivateView(BOOL activate, CFwView* activated, CFwView* deactivated) override;

protected:
    FW_DECLARE_MESSAGE_MAP()
    BOOL PreCreateWindow(CREATESTRUCTA& cs) override;
    int OnCreate(LPCREATESTRUCT cs);
    void OnSize(UINT type, int cx, int cy);
    void OnDestroy();
    BOOL OnEraseBkgnd(HDC dc);
    void PaintView(HDC) override {}
    LRESULT OnShownAgain(WPARAM, LPARAM);

    // What the panel tells the other panes, and the card it works on.
    void SenderChanged(int index) override;
    void SenderFrameChanged() override;
    PCXDOC ActiveCard() override;
    void FieldFocused() override;
    HWND KeyboardStrip() override { return m_split.KeyboardStrip(); }
    void SetKeyboardStripHeight(int height) override;

private:
    // The panel fills the room above the strip but keeps at least the size
    // it was made with: a smaller room scrolls it with the scroll host's bars.
    void FitPanel();

    // Declared before the panel, which goes first.
    CKeyboardSplit m_split;
    std::unique_ptr<CSenderPanel> m_panel;
    SIZE m_panelSize{};
};

// Puts the sender screen in place of the placeholder of pane 9; once at start-up.
void InstallSenderView(CUserSettings& settings);
