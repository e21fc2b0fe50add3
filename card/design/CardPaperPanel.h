#pragma once
// CCardPaperPanel: the postcards' page (はがき): the kind of postcard, the
// product of a four-up sheet, or the maker and product of a commercial
// card, and the direction, sender, sender's postal code and digits groups.
// The reply cards' page (CReplyCardPaperPanel) is the same page listing
// reply cards.
#include "card/design/PaperPanel.h"

class CCardPaperPanel : public CPaperPanel {
public:
    static constexpr int kKindList = 6014, kFourUpTitle = 6228, kFourUpList = 6229, kMakerCombo = 6291,
                         kProductList = 6231;
    CCardPaperPanel() : CCardPaperPanel(false) {}

    bool Fill() override;
    void SelectPaper(int key) override;
    int ChosenKey() const override;
    void ShowValues(PCXDOC document) override;

protected:
    explicit CCardPaperPanel(bool reply);
    void CreateControls() override;
    bool OnControl(int id, int notify, HWND control) override;
    void OnGroupClicked(int code, int index) override;

private:
    // Shows the four-up or commercial lists as the chosen kind needs them.
    void ShowKindLines();
    void FillProducts(const std::u16string& usage);

    bool m_reply;
    int m_fourUpLines[2] = {-1, -1};
    int m_commercialLines[3] = {-1, -1, -1};
    int m_previewLine = -1;
    std::int32_t m_usageFilter = 0;
};

class CReplyCardPaperPanel : public CCardPaperPanel {
public:
    CReplyCardPaperPanel() : CCardPaperPanel(true) {}
};
