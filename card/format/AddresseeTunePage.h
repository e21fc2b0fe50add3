#pragma once
// CAddresseeTunePage: "レイアウト調整" of the addressee layout, holding the
// start/length and width/gap step pages, one shown at a time, and "初期化",
// which puts both back to the kept initial values.
#include "card/format/LayoutStepPage.h"

class CAddresseeTunePage : public CFormatPage {
public:
    static constexpr UINT kTemplateId = 9465;
    static constexpr int kStartLength = 9472, kWidthGap = 9475, kInitialise = 9462;

    explicit CAddresseeTunePage(IAddresseeLayoutOwner& owner)
        : CFormatPage(kTemplateId), m_owner(owner), m_startLength(owner), m_widthGap(owner) {}
    void Refresh() override;
    CLayoutStepPage& SubPage(int index) { return index == 0 ? static_cast<CLayoutStepPage&>(m_startLength) : m_widthGap; }
    int ShownSubPage() const { return m_shown; }
    // Whether a step waits for its delayed preview.
    bool PreviewPending() const { return m_startLength.PreviewPending() || m_widthGap.PreviewPending(); }

protected:
    void OnInit() override;
    void OnCommand(int id, int code) override;

private:
    void ShowSubPage(int index);
    IAddresseeLayoutOwner& m_owner;
    CAddresseeStartLengthPage m_startLength;
    CAddresseeWidthGapPage m_widthGap;
    int m_shown = 0;
};
