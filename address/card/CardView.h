#pragma once
// CCardView: the address card docked beside the address list (pane 2 of the
// window table). It holds one card and scrolls it when the card is taller
// or wider than the pane (larger text, more pages); the card's on-screen
// keyboard docks in the strip under it.
#include <windows.h>

#include <memory>

#include "address/card/KeyboardSplit.h"
#include "services/panes/PaneWnd.h"

class CCardEntryHost;

class CCardView : public CPaneWnd {
    FW_DECLARE_DYNCREATE(CCardView)
public:
    CCardView();
    ~CCardView() override;

    // Null while a card made ahead is not whole yet.
    CCardEntryHost* Card() const;
    // Made ahead, the card comes a page an idle turn, and whole once shown.
    void MakeInPieces() override { m_inPieces = true; }
    bool PrepareAhead() override;
    // How far the card is scrolled (pixels).
    POINT ScrollOffset() { return m_split.Scroller().Offset(); }
    // The strip where the keyboard docks.
    HWND KeyboardStrip() { return m_split.KeyboardStrip(); }

    LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override;

protected:
    FW_DECLARE_MESSAGE_MAP()
    int OnCreate(LPCREATESTRUCT cs);
    void OnDestroy();
    void PaintView(HDC) override {}

private:
    CKeyboardSplit m_split;
    std::unique_ptr<CCardEntryHost> m_card;
    bool m_inPieces = false;
};

// Puts the docked card in place of pane 2's placeholder.
void InstallAddressCardPane();
