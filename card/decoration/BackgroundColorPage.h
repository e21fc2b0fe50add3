#pragma once
// CBackgroundColorPage (2171): the frame's background as one plain colour,
// picked in the colour grid; a double click also closes the dialog with OK.
#include <functional>
#include <memory>

#include "card/decoration/ColorGridEvents.h"
#include "card/decoration/core/FrameDecorationModel.h"
#include "card/format/FormatPage.h"

class CBackgroundColorPage : public CFormatPage {
public:
    static constexpr UINT kTemplateId = 2171;
    static constexpr int kGrid = 6033;

    CBackgroundColorPage(decoration::CFrameDecorationModel& model, std::function<void()> changed);
    void Refresh() override {}

private:
    void OnInit() override;
    void OnCommand(int, int) override {}
    void OnDestroy() override { m_grid.Release(); }
    void Take(long colour, bool chosen);

    decoration::CFrameDecorationModel& m_model;
    std::function<void()> m_changed;
    CColorGridEvents m_grid;
};

// CBackgroundDesignPage (2162): no background or a plain colour, and how
// much of the frame it covers.
class CBackgroundDesignPage : public CFormatPage {
public:
    static constexpr UINT kTemplateId = 2162;
    static constexpr int kNone = 6027, kPicture = 6028, kGradation = 6029, kColour = 6030;
    static constexpr int kSizeLabel = 6035, kSize = 6034, kDetailArea = 9527;

    CBackgroundDesignPage(decoration::CFrameDecorationModel& model, std::function<void()> changed);
    void Refresh() override;

private:
    void OnInit() override;
    void OnCommand(int id, int code) override;
    void ShowDetail(bool colour);

    decoration::CFrameDecorationModel& m_model;
    std::function<void()> m_changed;
    std::unique_ptr<CBackgroundColorPage> m_colour;
};
