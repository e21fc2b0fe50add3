#pragma once
// CImageSizeDialog (3013 "画像の大きさ"): how large the card's picture is
// written, as a ratio to the paper (25-200 %), with the dots that gives
// across and down.
#include <windows.h>

#include "card/DraftDialog.h"
#include "layout/Pcx.h"

// The card's picture at 100 %: its paper (one label of a label sheet) in
// pixels of a screen of dpi dots per inch; 0 x 0 without a card.
SIZE CardImagePixels(PCXDOC document, int dpi);
// The dots of a side of pixels at the ratio, rounded up as the picture is.
int CardImageDots(int pixels, int ratio);

class CImageSizeDialog : public CDraftDialog {
public:
    static constexpr UINT kTemplateId = 3013;
    static constexpr int kRatio = 11116, kPercent = 11117, kWidth = 11118, kHeight = 11119;
    static constexpr int kMinRatio = 25, kMaxRatio = 200;
    // What the dialog ends with when there is no card to size.
    static constexpr INT_PTR kNoCard = 3;

    // ratio: in, the ratio shown first; out (on OK), the one chosen.
    CImageSizeDialog(PCXDOC document, int& ratio) : CDraftDialog(kTemplateId), m_document(document), m_ratio(ratio) {}

protected:
    void OnInit() override;
    bool OnCommand(int id, int code) override;
    void OnHScroll(HWND control) override;

private:
    void ShowDots();

    PCXDOC m_document;
    int& m_ratio;
    SIZE m_pixels{};
};
