#pragma once
// CGradationPanel (600): the gradation page of the background screen. A
// two-colour gradation runs from a start to an end colour; a multi-colour
// one through a list of up to 32 colours taken from a colour grid. The
// pattern grid shows the shapes in the current colours; choosing a
// pattern, or changing a colour while one is chosen, sets the card's
// background at once.
#include <windows.h>

#include <cstdint>
#include <vector>

#include "card/GradationColourList.h"
#include "controls/color/core/Gradation.h"
#include "card/message/background/BackgroundPage.h"
#include "framework/FwEventSinkMap.h"

class CGradationPanel : public CBackgroundPage {
public:
    static constexpr UINT kTemplateId = 600;
    enum : int {
        kPatternGrid = 6036, kTwoColours = CGradationColourList::kTwoColours,
        kManyColours = CGradationColourList::kManyColours, kStart = CGradationColourList::kStart,
        kEnd = CGradationColourList::kEnd, kList = CGradationColourList::kList,
        kColourGrid = CGradationColourList::kColourGrid,
    };
    static constexpr int kMaxColours = CGradationColourList::kMaxColours;

    CGradationPanel();

    // The chosen pattern's shape: type, angle, centre x and y; false when no
    // pattern is chosen.
    bool SelectedPattern(std::int32_t& type, std::int32_t& angle, std::int32_t& x, std::int32_t& y) const;
    // The colours as the pattern grid draws them; the number of inner stops.
    int GetGradationStops(std::uint32_t& start, std::uint32_t& end, std::vector<std::int32_t>& positions,
                          std::vector<std::uint32_t>& colours) const;
    bool IsManyColours() const { return m_colours.IsManyColours(); }
    void UpdateControls() override;
    void OnPaletteChanged();
    // The patterns as the pattern dialog left them; the chosen place in the
    // grid is kept and nothing reaches the card until a pattern is chosen.
    void TakeGradationList(const qn::color::CxqnGradationTable& list);

protected:
    BOOL OnInitDialog() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    BOOL OnPatternSelected(long oldIndex, long newIndex);
    BOOL OnPatternChosen();
    BOOL OnEdgeColour(UINT id);
    BOOL OnGridDoubleClick();
    BOOL OnGridColour();

private:
    void LoadColors(bool first);
    void BuildGradation();
    void OnModeButton(int mode);
    void OnPatternPress(POINT screen);
    void SaveProfile();

    CGradationColourList m_colours;
    bool m_building = false;
    FW_DECLARE_EVENTSINK_MAP()
};
