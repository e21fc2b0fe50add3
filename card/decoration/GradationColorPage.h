#pragma once
// CGradationColorPage (2170): the frame's background as a gradation, a
// pattern of the shared table drawn in a course of two colours or of a list
// of up to 32; choosing a pattern, or changing the colours while one is
// chosen, sets it. The page's mode, list selection and grid colour are
// remembered with the gradation colours.
#include <functional>

#include "card/GradationColourList.h"
#include "card/decoration/AnchoredLayout.h"
#include "controls/color/ControlEvents.h"
#include "card/decoration/core/FrameDecorationModel.h"
#include "card/format/FormatPage.h"

class CQNGradationSelect;

class CGradationColorPage : public CFormatPage {
public:
    static constexpr UINT kTemplateId = 2170;
    static constexpr int kPatternGrid = 6036;

    CGradationColorPage(decoration::CFrameDecorationModel& model, std::function<void()> changed);
    void Refresh() override;

private:
    void OnInit() override;
    void OnCommand(int id, int code) override;
    bool OnDrawItem(const DRAWITEMSTRUCT& draw) override { return m_colours.DrawItem(draw); }
    void OnDestroy() override;
    bool OnEvent(int id, long event);
    // The grid's cells drawn in the current colours; with a pattern chosen,
    // the gradation is stored.
    void Rebuild();
    // The chosen pattern and the colours into the working background.
    void StoreChoice();
    void SwitchMode(bool many);
    void LayOutPatternGrid();
    CQNGradationSelect* PatternGrid() const;
    static LRESULT CALLBACK ListProc(HWND list, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR, DWORD_PTR page);

    decoration::CFrameDecorationModel& m_model;
    std::function<void()> m_changed;
    CGradationColourList m_colours;
    CControlEvents m_events;
    bool m_updating = false;
    CAnchoredLayout m_layout;
};
