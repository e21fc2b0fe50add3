#pragma once
// CHeronBunmenBunsyouForm: the message side's text setting screen (pane 7),
// the form that hosts the text panel. It loads the selected text frame
// into the panel when the screen comes up, when the card's selection
// changes and after a command changed text frames.
#include <windows.h>

#include <memory>

#include "card/SelectionScreens.h"
#include "services/panes/PanelForm.h"
#include "card/message/TextPanel.h"
#include "services/panes/TextScreen.h"

class CHeronBunmenBunsyouForm : public CPanelForm, public ISelectionScreen, public ITextScreen {
    FW_DECLARE_DYNCREATE(CHeronBunmenBunsyouForm)
public:
    // The screen manager's event when the mode or the card shown changed.
    static constexpr int kDirectionHint = 110;

    CHeronBunmenBunsyouForm();

    CTextPanel* Panel() const { return static_cast<CTextPanel*>(GetPanel()); }

    // 1 vertical, 2 horizontal.
    void ShowTextDirection(int direction);

    // ISelectionScreen. An area's text into the box (-1: the box emptied);
    // with focus the keyboard goes into the box and the text is selected.
    // 1 when the panel could show the card's state.
    int LoadTextArea(PCXDOC document, int area, bool focus) override;
    void RefreshFromDocument(PCXDOC document) override;
    // ITextScreen.
    int AddTextFrame() override;
    void ReloadSelectedText() override;
    void WritePendingText() override;

    void OnScreenChange(int event, std::intptr_t data) override;

protected:
    std::unique_ptr<CW2Dialog> MakePanel() override;
    LRESULT OnShownAgain() override;

private:
    // Puts the keyboard into the panel's box, the card's window active first.
    void FocusBox();
};

// Puts the text screen in place of the placeholder of pane 7; once at start-up.
void InstallTextScreen();
