#pragma once
// CBackgroundColorPage (2171): the frame's background as one plain colour,
// picked in the colour grid; a double click also closes the dialog with OK.
#include <functional>

#include "card/decoration/AnchoredLayout.h"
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
    CAnchoredLayout m_layout;
};
