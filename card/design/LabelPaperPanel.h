#pragma once
// CLabelPaperPanel: the label sheets' page (タック): the maker, then the
// maker's products; the side the labels carry (宛先 or 差出人), the sheet's
// size, its label count and a drawing of the sheet.
#include "card/design/PaperPanel.h"

class CLabelPaperPanel : public CPaperPanel {
public:
    static constexpr int kMakerList = 6004, kProductList = 6061, kCountText = 6003, kPreview = 6233;
    CLabelPaperPanel() : CPaperPanel(3) {}

    bool Fill() override;
    void SelectPaper(int key) override;
    int ChosenKey() const override;
    void ShowValues(PCXDOC document) override;

protected:
    void CreateControls() override;
    bool OnControl(int id, int notify, HWND control) override;

private:
    void FillProducts();
};
