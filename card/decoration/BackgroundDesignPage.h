#pragma once
// CBackgroundDesignPage (2162): no background, a picture, a gradation or a
// plain colour, and how much of the frame it covers.
#include <functional>
#include <memory>

#include "card/decoration/AnchoredLayout.h"
#include "card/decoration/BackgroundColorPage.h"
#include "card/decoration/GradationColorPage.h"
#include "card/decoration/DesignPicturePage.h"
#include "card/decoration/ImageSourcePage.h"
#include "card/decoration/core/FrameDecorationModel.h"
#include "card/format/FormatPage.h"

class CBackgroundDesignPage : public CFormatPage {
public:
    static constexpr UINT kTemplateId = 2162;
    static constexpr int kNone = 6027, kPicture = 6028, kGradation = 6029, kColour = 6030;
    static constexpr int kSizeLabel = 6035, kSize = 6034, kDetailArea = 9527;
    static constexpr int kPatternLabel = 6204, kPatternSize = 6306, kPercent = 6203, kLarger = 9605, kSmaller = 9244;
    // The inner pages, in the order of the option buttons.
    enum Tab { kNoneTab = 0, kPictureTab = 1, kGradationTab = 2, kColourTab = 3 };

    CBackgroundDesignPage(decoration::CFrameDecorationModel& model, std::function<void()> changed);
    void Refresh() override;

private:
    void OnInit() override;
    void OnCommand(int id, int code) override;
    // The page of an option; it stores nothing until the user picks something on it.
    void ShowTab(int tab);
    void TakePatternSize(int percent);

    decoration::CFrameDecorationModel& m_model;
    std::function<void()> m_changed;
    int m_tab = kNoneTab;
    std::unique_ptr<CImageSourcePage> m_picture;
    std::unique_ptr<CGradationColorPage> m_gradation;
    std::unique_ptr<CBackgroundColorPage> m_colour;
    std::unique_ptr<CDesignPicturePage> m_none;
    CAnchoredLayout m_layout;
};
