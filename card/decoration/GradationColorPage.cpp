/*
 * Keeps the frame's background gradation in step with a grid of patterns and the colours they are
 * drawn in. User actions arrive through OnEvent, OnCommand or ListProc, and those that alter the
 * colours go on to Rebuild, which redraws the grid and, with a pattern chosen, passes to
 * StoreChoice. StoreChoice writes the working background and calls the changed callback. While
 * OnInit or SwitchMode sets controls from code, m_updating holds storing back. OnDestroy saves the
 * page's state in the model's defaults.
 */
#include "card/decoration/GradationColorPage.h"

#include <commctrl.h>

#include <algorithm>
#include <utility>

#include "card/ColorListBox.h"
#include "card/decoration/ColorGridEvents.h"
#include "card/decoration/core/GradationChoice.h"
#include "controls/color/QNColorSelect.h"
#include "controls/color/QNDropDownColorSelect.h"
#include "controls/color/QNGradationSelect.h"

using namespace decoration;

namespace {
constexpr long kPatternSelected = 1;
constexpr UINT_PTR kListSubclass = 2170;
}  // namespace

CGradationColorPage::CGradationColorPage(CFrameDecorationModel& model, std::function<void()> changed)
    : CFormatPage(kTemplateId), m_model(model), m_changed(std::move(changed)),
      m_events([this](int id, long event) { return OnEvent(id, event); }) {}

// Looked up afresh on each call. The result is null without a window or control, or when the
// control is of another class, so callers test it.
CQNGradationSelect* CGradationColorPage::PatternGrid() const {
    HWND item = m_window ? ::GetDlgItem(m_window, kPatternGrid) : nullptr;
    return item ? dynamic_cast<CQNGradationSelect*>(CQxCustomControl::FromHandle(item)) : nullptr;
}

void CGradationColorPage::OnInit() {
    // Filling the controls must not write to the model. Until this is cleared at the end, Rebuild
    // only refreshes and OnEvent stores nothing.
    m_updating = true;
    m_colours.Attach(m_window);
    ::SendDlgItemMessageW(m_window, CGradationColourList::kList, LB_SETITEMHEIGHT, 0, kColorItemHeight);
    const DecorationDefaults remembered = m_model.Defaults().Load();
    const CFrameBackgroundData& b = m_model.working.background;
    // A frame with a many-coloured gradation opens on its list.
    const bool many = remembered.gradationDetailMode != 0 || (b.type == CFrameBackgroundData::Gradation && b.gradColorCount > 0);
    m_colours.SetManyColours(many);
    LayOutPatternGrid();
    if (CQNColorSelect* grid = ColorGridOf(m_window, CGradationColourList::kColourGrid))
        LayOutColorGrid(*grid, remembered.gradationGridColor);
    // The colours go in before Rebuild, which builds the grid's course from them.
    m_colours.Fill(b.centerColor, b.borderColor, GradationColours(b, CGradationColourList::kMaxColours));
    Rebuild();
    ::SendDlgItemMessageW(m_window, CGradationColourList::kList, LB_SETCURSEL,
                          static_cast<WPARAM>(std::max(0, remembered.gradationListSelection)), 0);
    if (CQNGradationSelect* grid = PatternGrid()) {
        const qn::color::CxqnGradationTable* table = nullptr;
        grid->GetProperty(CQNGradationSelect::kGradations, VT_BYREF, &table);
        // SelectIndex takes one more than the index Current() reports: pattern 3 is selected with
        // 4, and 0 stands for no pattern.
        if (table)
            grid->SelectIndex(FindGradationPattern(*table, b) + 1);
    }
    ::SetWindowSubclass(::GetDlgItem(m_window, CGradationColourList::kList), &ListProc, kListSubclass,
                        reinterpret_cast<DWORD_PTR>(this));
    m_events.Listen(m_window);
    // The patterns grow with the page; the colours stay below them.
    using L = CGradationColourList;
    constexpr unsigned down = CAnchoredLayout::kMoveY;
    m_layout.Attach(m_window,
                    {{kPatternGrid, CAnchoredLayout::kGrowX | CAnchoredLayout::kGrowY}, {L::kTwoColours, down},
                     {L::kManyColours, down}, {L::kStartLabel, down}, {L::kStart, down}, {L::kEndLabel, down},
                     {L::kEnd, down}, {L::kList, down}, {L::kAdd, down}, {L::kChange, down}, {L::kDelete, down},
                     {L::kUp, down}, {L::kDown, down}, {L::kColourGrid, down | CAnchoredLayout::kGrowX}},
                    [this] {
                        // A resized grid needs its column and line counts worked out again from
                        // its new client area.
                        LayOutPatternGrid();
                        RelayOutColorGrid(m_window, CGradationColourList::kColourGrid);
                    });
    m_updating = false;
}

void CGradationColorPage::LayOutPatternGrid() {
    CQNGradationSelect* grid = PatternGrid();
    if (!grid)
        return;
    RECT client{};
    ::GetClientRect(grid->m_hWnd, &client);
    grid->SetScrollDirection(2);
    // One column for every 56 pixels of width and one line for every 40 of height, but at least
    // two of each: a grid 300 by 60 gets 5 columns and 2 lines.
    grid->SetColumns(std::max(2L, static_cast<long>(client.right / 56)));
    grid->SetLines(std::max(2L, static_cast<long>(client.bottom / 40)));
}

void CGradationColorPage::Refresh() { m_colours.UpdateControls(); }

void CGradationColorPage::Rebuild() {
    CQNGradationSelect* grid = PatternGrid();
    if (!grid)
        return;
    // The course is built in the grid's own object, so the cells show it once repainted and
    // StoreChoice hands the same course to PutGradation.
    m_colours.BuildCourse(grid->Course());
    ::InvalidateRect(grid->m_hWnd, nullptr, FALSE);
    // Without a chosen pattern there is nothing to store, so just the colour controls are brought
    // up to date.
    if (grid->Current() >= 0 && !m_updating)
        StoreChoice();
    else
        Refresh();
}

void CGradationColorPage::StoreChoice() {
    CQNGradationSelect* grid = PatternGrid();
    const qn::color::CxqnGradationTable* table = nullptr;
    if (grid)
        grid->GetProperty(CQNGradationSelect::kGradations, VT_BYREF, &table);
    // The pattern stays null when the grid, its table or a selection is missing, and the
    // background is then left alone.
    const qn::color::CxqnGradation* pattern = table && grid->Current() >= 0 ? table->GetAt(grid->Current()) : nullptr;
    // A course needs two colours; without them the frame keeps what it has.
    if (!pattern || m_colours.CourseColours().size() < 2)
        return;
    PutGradation(*pattern, grid->Course(), m_model.working.background);
    if (m_changed)
        m_changed();
}

// Changes between two colours and the list while keeping the chosen pattern. The pattern is
// deselected first, so Rebuild finds none and stores nothing half way. It is selected again at the
// end with m_updating clear, so a selection event from that step stores it in the new mode's
// colours.
void CGradationColorPage::SwitchMode(bool many) {
    CQNGradationSelect* grid = PatternGrid();
    const int kept = grid ? grid->Current() : -1;
    m_updating = true;
    if (grid)
        grid->SelectIndex(0);
    m_updating = false;
    m_colours.SetManyColours(many);
    if (CQNColorSelect* colours = many ? ColorGridOf(m_window, CGradationColourList::kColourGrid) : nullptr)
        colours->Refresh();
    Rebuild();
    // With no pattern before, kept is -1 and this selects 0, which is none again.
    if (grid)
        grid->SelectIndex(kept + 1);
}

// Returns true for each event it recognises, even when m_updating keeps it from acting.
bool CGradationColorPage::OnEvent(int id, long event) {
    if (id == kPatternGrid && event == kPatternSelected) {
        const CQNGradationSelect* grid = PatternGrid();
        if (!m_updating && grid && grid->Current() >= 0)
            StoreChoice();
        return true;
    }
    if ((id == CGradationColourList::kStart || id == CGradationColourList::kEnd) &&
        event == CQNDropDownColorSelect::kEventColorChange) {
        if (!m_updating)
            Rebuild();
        return true;
    }
    // Picking a colour in this grid does not alter the course by itself, so the controls are
    // refreshed without a rebuild.
    if (id == CGradationColourList::kColourGrid && event == CQNColorSelect::kEventColorChange) {
        Refresh();
        return true;
    }
    return false;
}

void CGradationColorPage::OnCommand(int id, int code) {
    if (id == kPatternGrid && code == 2) {
        // A double click on a pattern keeps it and closes the dialog.
        ::PostMessageW(::GetAncestor(m_window, GA_ROOT), WM_COMMAND, IDOK, 0);
    } else if (id == CGradationColourList::kColourGrid && code == 2) {
        m_colours.OnGridDoubleClick();
        Rebuild();
    } else if (id == CGradationColourList::kList && code == LBN_SELCHANGE) {
        Refresh();
    } else if ((id == CGradationColourList::kTwoColours || id == CGradationColourList::kManyColours) &&
               code == BN_CLICKED) {
        SwitchMode(id == CGradationColourList::kManyColours);
    } else if (m_colours.OnCommand(id, code)) {
        // The remaining commands belong to the colour list; Rebuild follows only when it reports
        // true.
        Rebuild();
    }
}

LRESULT CALLBACK CGradationColorPage::ListProc(HWND list, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR,
                                               DWORD_PTR data) {
    auto* page = reinterpret_cast<CGradationColorPage*>(data);
    // When OnDeleteKey declines, the key goes on to the list box's normal handling.
    if (message == WM_KEYDOWN && wParam == VK_DELETE && page->m_colours.OnDeleteKey()) {
        page->Rebuild();
        return 0;
    }
    // A subclass has to be removed before its window is gone, and this is the last message the
    // window gets.
    if (message == WM_NCDESTROY)
        ::RemoveWindowSubclass(list, &ListProc, kListSubclass);
    return ::DefSubclassProc(list, message, wParam, lParam);
}

void CGradationColorPage::OnDestroy() {
    m_events.Release();
    // Loaded first and then changed, so the remembered fields this page does not set keep their
    // values.
    DecorationDefaults remembered = m_model.Defaults().Load();
    const CQNGradationSelect* grid = PatternGrid();
    // Stored one higher than Current(), so that 0 can mean no pattern.
    remembered.gradationIndex = grid ? grid->Current() + 1 : 0;
    remembered.gradationDetailMode = m_colours.IsManyColours() ? 1 : 0;
    // A negative selection is remembered as the first entry.
    remembered.gradationListSelection = std::max(0, m_colours.SelectedItem());
    std::uint32_t colour = 0;
    remembered.gradationGridColor = m_colours.GridColour(colour) ? static_cast<std::int32_t>(colour) : 0;
    m_model.Defaults().Store(remembered);
}
