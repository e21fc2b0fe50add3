#pragma once
// The colours of a gradation as the gradation pages edit them (the
// background screen's and the frame decoration's, which use the same
// control ids): two colours in two drop-down selects, or up to 32 in an
// owner-drawn list that takes its colours from a colour grid. While the list
// has room its last item is an empty place where 色追加 puts a colour.
#include <windows.h>

#include <cstdint>
#include <vector>

#include "controls/color/core/TransitionColorTable.h"

class CGradationColourList {
public:
    enum : int {
        kTwoColours = 6247, kManyColours = 6249, kStartLabel = 6237, kStart = 6239, kEndLabel = 6238, kEnd = 6240,
        kList = 6241, kAdd = 6250, kChange = 6252, kDelete = 6254, kUp = 6242, kDown = 6243, kColourGrid = 6244,
    };
    static constexpr LPARAM kEmptyPlace = 0xFFFFFE;
    static constexpr int kMaxColours = 32;

    void Attach(HWND page) { m_page = page; }

    void SetManyColours(bool many);
    bool IsManyColours() const;
    // The two selects take start and end; the list takes colours (at most 32).
    void Fill(std::uint32_t start, std::uint32_t end, const std::vector<std::uint32_t>& colours);
    // The list's colours, without the empty place.
    std::vector<std::uint32_t> Colours() const;
    // The colours the gradation runs through in the current mode; fewer than
    // two when a select has no colour.
    std::vector<std::uint32_t> CourseColours() const;
    void BuildCourse(qn::color::CQxTransitionColorTable& course) const;
    int SelectedItem() const;
    bool GridColour(std::uint32_t& colour) const;

    // The buttons of the list; true when the command was one of them (the
    // colours may have changed).
    bool OnCommand(int id, int code);
    // A double click on the grid's current colour: changes the selected
    // colour, or adds the grid's colour at the empty place.
    void OnGridDoubleClick();
    // Delete in the list; true when it deleted.
    bool OnDeleteKey();
    // Shows the controls of the mode and enables the buttons that apply.
    void UpdateControls() const;
    // WM_DRAWITEM of the list; true when drawn.
    bool DrawItem(const DRAWITEMSTRUCT& draw) const;

private:
    bool RealColourSelected() const;
    void Add();
    void Change();
    void Delete();
    void Move(int by);

    HWND m_page = nullptr;
    bool m_listFull = false;
};
