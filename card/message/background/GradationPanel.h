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

#include "card/message/background/BackgroundPage.h"
#include "framework/FwEventSinkMap.h"

class CGradationPanel : public CBackgroundPage {
public:
    static constexpr UINT kTemplateId = 600;
    enum : int {
        kPatternGrid = 6036, kTwoColours = 6247, kManyColours = 6249, kStartLabel = 6237, kStart = 6239,
        kEndLabel = 6238, kEnd = 6240, kList = 6241, kAdd = 6250, kChange = 6252, kDelete = 6254, kUp = 6242,
        kDown = 6243, kColourGrid = 6244,
    };
    // The list's last item while it has room: where Add puts a colour.
    static constexpr LPARAM kInsertionPlace = 0xFFFFFE;
    static constexpr int kMaxColours = 32;

    CGradationPanel();

    // 2 in two-colour mode, else the colours of the list.
    int GetGradationColorCount() const;
    // The chosen pattern's shape: type, angle, centre x and y; false when no
    // pattern is chosen.
    bool SelectedPattern(std::int32_t& type, std::int32_t& angle, std::int32_t& x, std::int32_t& y) const;
    // The colours as the pattern grid draws them; the number of inner stops.
    int GetGradationStops(std::uint32_t& start, std::uint32_t& end, std::vector<std::int32_t>& positions,
                          std::vector<std::uint32_t>& colours) const;
    bool IsManyColours() const;
    void UpdateControls() override;
    void OnPaletteChanged();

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
    void SetColorMode(int mode);
    void LoadColors(bool first);
    void BuildGradation();
    void OnModeButton(int mode);
    std::vector<std::uint32_t> ListColours() const;
    int ColourCount() const;
    int SelectedItem() const;
    bool RealColourSelected() const;
    bool GridColour(std::uint32_t& colour) const;
    void AddColour();
    void ChangeColour();
    void DeleteColour();
    void MoveColour(int by);
    void OnPatternPress(POINT screen);
    void SaveProfile();

    bool m_listFull = false;
    bool m_building = false;
    FW_DECLARE_EVENTSINK_MAP()
};
