#pragma once
// CListGreetingTool: the greeting panel over the address list while the
// side's setting screen is ひと言入力 (template 1044). It hosts a card of a
// fixed layout chosen by the display type shown (the greeting page alone
// over the list, or with the addressee's card in the list's place) and keeps
// the type, and whether the earlier year is shown, from run to run.
#include <functional>
#include <memory>

#include "address/card/GreetingPanelLink.h"
#include "uilib/dialog/QxDialog.h"

class CCardEntryHost;
class CSamplePhrasePanel;
class CCardTmplHitokotoGamen;

class CListGreetingTool : public CQxDialog, public IGreetingPanel {
public:
    static constexpr UINT kTemplateId = 1044;
    // Item 1: the display type; item 2: the earlier year shown (type 3).
    static constexpr WORD kProfile = 63;
    enum : int { kTitle = 7000, kListLine = 7012, kTitleLine = 7013 };

    CListGreetingTool();
    ~CListGreetingTool() override;

    // Made as a child of parent; resized is called when the panel's
    // height changed (the card's pages were made again).
    bool CreatePanel(CFwWnd* parent, std::function<void()> resized);
    CCardEntryHost* Card() const { return m_card.get(); }
    CCardTmplHitokotoGamen* Page() const;
    int Height() const;
    // Types 2 and 3 stand in the list's place.
    bool CoversList() const { return m_type != kShowList; }
    // The height in a view of that height: type 2 fills it (the sample
    // sentences under the page), the others are as high as their card.
    int HeightIn(int available) const;
    CSamplePhrasePanel* Samples() const { return m_samples.get(); }
    // The card being designed changed: the page's frame buttons follow.
    void CardChanged();

    int DisplayType() const override { return m_type; }
    bool OffersDisplayType(int type) const override;
    void ChangeDisplayType(int type) override;
    bool ApplySelectedSample() override;

    LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override;

protected:
    BOOL OnInitDialog() override;

private:
    void ShowReference(bool reference);
    void FitToCard();
    // The sample list while type 2 is shown, gone otherwise.
    void UpdateSamples();
    void PlaceSamples();
    void FollowPage();

    int m_type = kShowList;
    bool m_reference = false;
    std::unique_ptr<CCardEntryHost> m_card;
    std::unique_ptr<CSamplePhrasePanel> m_samples;
    std::function<void()> m_resized;
};
