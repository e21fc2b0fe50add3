#pragma once
// "レイアウト調整" of the layout dialogs: the start/length and width/gap step
// pages, one shown at a time, and "初期化", which puts both back to the
// kept initial values.
#include <memory>

#include "card/format/LayoutStepPage.h"

class CLayoutTunePage : public CFormatPage {
public:
    static constexpr int kStartLength = 9472, kWidthGap = 9475, kInitialise = 9462;

    void Refresh() override;
    CLayoutStepPage& SubPage(int index) { return index == 0 ? *m_startLength : *m_widthGap; }
    int ShownSubPage() const { return m_shown; }
    // Whether a step waits for its delayed preview.
    bool PreviewPending() const { return m_startLength->PreviewPending() || m_widthGap->PreviewPending(); }

protected:
    // below: pixels between the row of choices and the sub-pages.
    CLayoutTunePage(UINT templateId, ILayoutStepOwner& owner, std::unique_ptr<CLayoutStepPage> startLength,
                    std::unique_ptr<CLayoutStepPage> widthGap, int below)
        : CFormatPage(templateId),
          m_owner(owner),
          m_startLength(std::move(startLength)),
          m_widthGap(std::move(widthGap)),
          m_below(below) {}
    void OnInit() override;
    void OnCommand(int id, int code) override;

private:
    void ShowSubPage(int index);
    ILayoutStepOwner& m_owner;
    std::unique_ptr<CLayoutStepPage> m_startLength;
    std::unique_ptr<CLayoutStepPage> m_widthGap;
    int m_below;
    int m_shown = 0;
};

class CAddresseeTunePage : public CLayoutTunePage {
public:
    static constexpr UINT kTemplateId = 9465;
    explicit CAddresseeTunePage(ILayoutStepOwner& owner)
        : CLayoutTunePage(kTemplateId, owner, std::make_unique<CAddresseeStartLengthPage>(owner),
                          std::make_unique<CAddresseeWidthGapPage>(owner), 2) {}
};

class CSenderTunePage : public CLayoutTunePage {
public:
    static constexpr UINT kTemplateId = 2142;
    explicit CSenderTunePage(ILayoutStepOwner& owner)
        : CLayoutTunePage(kTemplateId, owner, std::make_unique<CSenderStartLengthPage>(owner),
                          std::make_unique<CSenderWidthGapPage>(owner), 1) {}
};
