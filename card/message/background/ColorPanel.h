#pragma once
// CColorPanel (603): the colour page of the background screen, a grid of
// the current palette. A click on the colour already current, Enter or a
// double click makes it the card's background; the colour last chosen is
// offered again next time (profile 85), except on the first opening after
// the program started, which starts on the first colour.
#include <windows.h>

#include "card/message/background/BackgroundPage.h"
#include "framework/FwEventSinkMap.h"

class CColorPanel : public CBackgroundPage {
public:
    static constexpr UINT kTemplateId = 603;
    static constexpr int kGrid = 6033;
    static constexpr WORD kProfileId = 85;

    CColorPanel();
    // The grid's current colour; false when it has none.
    bool CurrentColor(COLORREF& colour) const;
    void OnPaletteChanged();

protected:
    BOOL OnInitDialog() override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    BOOL OnChosen();

private:
    void LayoutGrid();
    void OnSized(int width, int height);
    // A press on the grid over its current colour chooses it.
    void OnGridPress(POINT screen);

    int m_cellSize = 8;
    RECT m_gridRect{};
    FW_DECLARE_EVENTSINK_MAP()
};
