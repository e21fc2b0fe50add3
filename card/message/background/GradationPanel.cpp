/*
 * Joins a shape from the pattern grid with a run of colours and asks the owner to make the
 * gradation the card's background. The colour controls are worked by m_colours; BuildGradation
 * turns their state into the pattern grid's course and then calls ApplyBackground. SelectedPattern
 * and GetGradationStops give out the shape and the colours. While m_building is up, rebuilding the
 * course or selecting a pattern does not reach the card, so code that sets the controls raises it
 * first. The state is loaded in OnInitDialog and saved on WM_DESTROY.
 */
#include "card/message/background/GradationPanel.h"

#include <algorithm>

#include "card/ColorListBox.h"
#include "card/message/background/BackgroundPanel.h"
#include "card/message/background/BackgroundProfiles.h"
#include "card/message/background/BackgroundRules.h"
#include "controls/color/QNColorSelect.h"
#include "controls/color/QNDropDownColorSelect.h"
#include "controls/color/QNGradationSelect.h"

namespace {
// The first opening since the program started takes the built-in colours.
bool g_gradationFirstOpening = true;
constexpr std::uint32_t kFirstStart = 0xFFAACC, kFirstEnd = 0xCCAAFF;
constexpr UINT kApplyPattern = WM_APP + 1;

// Null when the page has no window, the control is missing or it is of another class than T;
// callers test for it.
template <class T>
T* ControlAt(HWND page, int id) {
    HWND item = page ? ::GetDlgItem(page, id) : nullptr;
    return item ? dynamic_cast<T*>(CQxCustomControl::FromHandle(item)) : nullptr;
}

}  // namespace

FW_BEGIN_EVENTSINK_MAP(CGradationPanel, CBackgroundPage)
    FW_ON_EVENT(CGradationPanel, CGradationPanel::kPatternGrid, 1, OnPatternSelected, nullptr)
    FW_ON_EVENT(CGradationPanel, CGradationPanel::kPatternGrid, 2, OnPatternChosen, nullptr)
    FW_ON_EVENT(CGradationPanel, CGradationPanel::kColourGrid, 1, OnGridColour, nullptr)
    FW_ON_EVENT_RANGE(CGradationPanel, CGradationPanel::kStart, CGradationPanel::kEnd, 2, OnEdgeColour, nullptr)
FW_END_EVENTSINK_MAP()

CGradationPanel::CGradationPanel() : CBackgroundPage(kTemplateId) {}

BOOL CGradationPanel::OnInitDialog() {
    CBackgroundPage::OnInitDialog();
    CGradationPanelProfile profile;
    profile.Load(kExchangeLoad);
    const bool first = g_gradationFirstOpening;
    // Nothing reaches the card while the page is set up.
    m_building = true;
    HWND patterns = ::GetDlgItem(m_hWnd, kPatternGrid);
    ::SetWindowLongPtrW(patterns, GWL_EXSTYLE, ::GetWindowLongPtrW(patterns, GWL_EXSTYLE) & ~WS_EX_NOPARENTNOTIFY);
    m_colours.Attach(m_hWnd);
    // The first opening starts with two colours, whatever mode the profile holds.
    m_colours.SetManyColours(!first && profile.colourMode != 0);
    if (auto* grid = ControlAt<CQNGradationSelect>(m_hWnd, kPatternGrid))
        grid->SetScrollDirection(2);
    if (auto* colours = ControlAt<CQNColorSelect>(m_hWnd, kColourGrid)) {
        colours->SetScrollDirection(2);
        colours->SetColumns(16);
        RECT client{};
        ::GetClientRect(colours->m_hWnd, &client);
        // Cells are a sixteenth of the width, at least 4 pixels, and the lines are as many as fit:
        // a client area of 160 by 80 gives cells of 10 and 8 lines.
        colours->SetLines(std::max(1L, static_cast<long>(client.bottom / std::max(4L, client.right / 16))));
        if (first || !colours->SelectColor(profile.gridColour))
            colours->SelectIndex(1);
        colours->Refresh();
    }
    LoadColors(first);
    // Counted after LoadColors has filled the list, so a stored selection past its end falls back
    // to the last item.
    const int count = static_cast<int>(::SendDlgItemMessageW(m_hWnd, kList, LB_GETCOUNT, 0, 0));
    ::SendDlgItemMessageW(m_hWnd, kList, LB_SETCURSEL, first ? 0 : std::clamp(profile.listSelection, 0, count - 1), 0);
    BuildGradation();
    if (auto* grid = ControlAt<CQNGradationSelect>(m_hWnd, kPatternGrid)) {
        // Patterns are stored and selected counting from 1. A stored 30 in a grid of 24 patterns
        // selects the last one.
        const int pattern = first ? 1 : std::max(1, profile.pattern);
        grid->SelectIndex(std::min(pattern, grid->ItemCount()));
    }
    m_building = false;
    UpdateControls();
    g_gradationFirstOpening = false;
    return TRUE;
}

// Fills the colour controls from the profile, or from the two built-in colours on the first
// opening. The start control's palette serves to snap both edge colours; the colours of the list
// are taken as stored.
void CGradationPanel::LoadColors(bool first) {
    CGradationPanelProfile profile;
    profile.Load(kExchangeLoad);
    const auto* start = ControlAt<CQNDropDownColorSelect>(m_hWnd, kStart);
    std::vector<std::uint32_t> palette;
    if (start)
        for (auto colour : start->Palette().Colors())
            palette.push_back(static_cast<std::uint32_t>(colour));
    // A stored colour the palette lacks comes back as its nearest.
    auto snapped = [&](std::uint32_t colour) {
        // The index counts from 1, so 5 means palette[4]. Anything below 1 means no match, and the
        // colour is then kept as it is.
        const int index = background::NearestPaletteIndex(palette, colour);
        return index > 0 ? palette[static_cast<std::size_t>(index - 1)] : colour;
    };
    const std::uint32_t from = snapped(first ? kFirstStart : static_cast<std::uint32_t>(profile.start));
    const std::uint32_t to = snapped(first ? kFirstEnd : static_cast<std::uint32_t>(profile.end));
    std::vector<std::uint32_t> colours;
    // A gradation needs at least two colours, so a shorter stored list is replaced by the two
    // edges. A longer one is cut at kMaxColours, and the mask keeps only the three colour bytes.
    if (first || profile.count < 2)
        colours = {from, to};
    else
        for (int i = 0; i < std::min(profile.count, kMaxColours); ++i)
            colours.push_back(static_cast<std::uint32_t>(profile.colours[static_cast<std::size_t>(i)]) & 0xFFFFFF);
    m_colours.Fill(from, to, colours);
}

// Colour edits come through here. The pattern grid is repainted in any case, but the card follows
// only when a pattern is selected, the page is not being set up and there is an owner.
void CGradationPanel::BuildGradation() {
    auto* grid = ControlAt<CQNGradationSelect>(m_hWnd, kPatternGrid);
    if (!grid)
        return;
    m_colours.BuildCourse(grid->Course());
    ::InvalidateRect(grid->m_hWnd, nullptr, FALSE);
    if (grid->Current() >= 0 && !m_building && m_owner)
        m_owner->ApplyBackground(background::kGradation);
}

// Returns false and leaves the four values untouched when no pattern is selected or the grid gives
// no table.
bool CGradationPanel::SelectedPattern(std::int32_t& type, std::int32_t& angle, std::int32_t& x, std::int32_t& y) const {
    auto* grid = ControlAt<CQNGradationSelect>(m_hWnd, kPatternGrid);
    const qn::color::CxqnGradationTable* table = nullptr;
    if (!grid || grid->Current() < 0)
        return false;
    // The grid hands out a pointer to its table, which is only read here and not released. The
    // pointer starts as null, so a request that yields nothing is caught below.
    grid->GetProperty(CQNGradationSelect::kGradations, VT_BYREF, &table);
    // This table counts from 0, like Current(), whereas the course in GetGradationStops counts
    // from 1.
    const qn::color::CxqnGradation* shape = table ? table->GetAt(grid->Current()) : nullptr;
    if (!shape)
        return false;
    type = shape->GetType();
    angle = shape->GetAngle();
    x = shape->GetPointX();
    y = shape->GetPointY();
    return true;
}

int CGradationPanel::GetGradationStops(std::uint32_t& start, std::uint32_t& end, std::vector<std::int32_t>& positions,
                                       std::vector<std::uint32_t>& colours) const {
    // The two lists run in parallel, one entry of each per stop. They are emptied first, so
    // without a grid the caller gets 0 and empty lists, while start and end stay as they were.
    positions.clear();
    colours.clear();
    auto* grid = ControlAt<CQNGradationSelect>(m_hWnd, kPatternGrid);
    if (!grid)
        return 0;
    const qn::color::CQxTransitionColorTable& course = grid->Course();
    start = course.GetStartColor();
    end = course.GetEndColor();
    for (int i = 1; i <= course.GetCount(); ++i) {
        positions.push_back(course.GetAt(i)->GetPosition());
        colours.push_back(course.GetAt(i)->GetColor());
    }
    return course.GetCount();
}

void CGradationPanel::UpdateControls() {
    if (m_hWnd)
        m_colours.UpdateControls();
}

void CGradationPanel::OnModeButton(int mode) {
    // The mode alone does not change the card: the colours are rebuilt
    // without reaching it.
    m_building = true;
    m_colours.SetManyColours(mode != 0);
    // The pattern grid still shows the new colours; only the call to the owner is held back.
    BuildGradation();
    m_building = false;
    UpdateControls();
}

BOOL CGradationPanel::OnGridDoubleClick() {
    m_colours.OnGridDoubleClick();
    UpdateControls();
    BuildGradation();
    return TRUE;
}

// Selecting a colour in the grid only updates the controls. The gradation takes it up through a
// double click or one of the buttons handled by m_colours.
BOOL CGradationPanel::OnGridColour() {
    UpdateControls();
    return TRUE;
}

BOOL CGradationPanel::OnPatternSelected(long, long newIndex) {
    // An index below 1 stands for no pattern. The m_building test is what keeps the SelectIndex
    // calls in OnInitDialog and TakeGradationList from changing the card.
    if (newIndex > 0 && !m_building && m_owner)
        m_owner->ApplyBackground(background::kGradation);
    return TRUE;
}

// Reached by the grid's event 2 and by the posted kApplyPattern. It applies the pattern even when
// the selection did not change, which OnPatternSelected would not be told of.
BOOL CGradationPanel::OnPatternChosen() {
    if (m_owner)
        m_owner->ApplyBackground(background::kGradation);
    return TRUE;
}

// Which edge changed does not matter, as the whole course is built anew.
BOOL CGradationPanel::OnEdgeColour(UINT) {
    BuildGradation();
    return TRUE;
}

void CGradationPanel::OnPatternPress(POINT screen) {
    auto* grid = ControlAt<CQNGradationSelect>(m_hWnd, kPatternGrid);
    if (!grid)
        return;
    POINT point = screen;
    ::ScreenToClient(grid->m_hWnd, &point);
    // Counts from 1 while Current() counts from 0, so the first pattern is hit 1 against 0 + 1.
    // Only a press on the current pattern is posted on; another one is selected by the grid and
    // arrives as OnPatternSelected.
    const long hit = grid->HitTestIndex(point);
    if (hit > 0 && hit == grid->Current() + 1)
        ::PostMessageW(m_hWnd, kApplyPattern, 0, 0);
}

void CGradationPanel::OnPaletteChanged() {
    if (auto* grid = ControlAt<CQNColorSelect>(m_hWnd, kColourGrid)) {
        grid->TakeCurrentPalette();
        grid->Refresh();
    }
    for (int id : {kStart, kEnd})
        if (auto* select = ControlAt<CQNDropDownColorSelect>(m_hWnd, id))
            select->TakeCurrentPalette();
}

void CGradationPanel::TakeGradationList(const qn::color::CxqnGradationTable& list) {
    auto* grid = ControlAt<CQNGradationSelect>(m_hWnd, kPatternGrid);
    if (!grid)
        return;
    // Turned into a count from 1 for SelectIndex, with 0 for no selection. If the tenth pattern
    // was current and the new list has six, the sixth is selected.
    const int kept = grid->Current() + 1;
    // Selecting in the new list would otherwise reach the card through OnPatternSelected.
    m_building = true;
    grid->SetGradations(&list);
    grid->SelectIndex(std::min(kept, grid->ItemCount()));
    m_building = false;
    ::InvalidateRect(grid->m_hWnd, nullptr, FALSE);
}

BOOL CGradationPanel::OnCommand(WPARAM wParam, LPARAM lParam) {
    const int id = LOWORD(wParam);
    const int code = HIWORD(wParam);
    if (id == kList && code == LBN_SELCHANGE) {
        UpdateControls();
        return TRUE;
    }
    // Tested before the filter below, which sends every code but BN_CLICKED to the base class.
    if (id == kColourGrid && code == 2)
        return OnGridDoubleClick();
    if (code != BN_CLICKED)
        return CBackgroundPage::OnCommand(wParam, lParam);
    if (id == kTwoColours || id == kManyColours) {
        OnModeButton(id == kManyColours ? 1 : 0);
        return TRUE;
    }
    // m_colours has changed the list by the time it returns true, so the controls are updated and
    // the course rebuilt from the new colours.
    if (!m_colours.OnCommand(id, code))
        return CBackgroundPage::OnCommand(wParam, lParam);
    UpdateControls();
    BuildGradation();
    return TRUE;
}

void CGradationPanel::SaveProfile() {
    CGradationPanelProfile profile;
    auto* grid = ControlAt<CQNGradationSelect>(m_hWnd, kPatternGrid);
    // Stored counting from 1, as OnInitDialog passes it to SelectIndex; no selection is stored as
    // the first pattern.
    profile.pattern = grid && grid->Current() >= 0 ? grid->Current() + 1 : 1;
    profile.colourMode = IsManyColours() ? 1 : 0;
    if (const auto* start = ControlAt<CQNDropDownColorSelect>(m_hWnd, kStart))
        profile.start = static_cast<std::int32_t>(start->GetColor());
    if (const auto* end = ControlAt<CQNDropDownColorSelect>(m_hWnd, kEnd))
        profile.end = static_cast<std::int32_t>(end->GetColor());
    const std::vector<std::uint32_t> colours = m_colours.Colours();
    profile.count = static_cast<std::int32_t>(colours.size());
    profile.listSelection = std::max(0, m_colours.SelectedItem());
    std::uint32_t colour = 0;
    profile.gridColour = m_colours.GridColour(colour) ? static_cast<std::int32_t>(colour) : 0;
    // Entries past the last colour are set to 0: with three colours the first three are filled,
    // and count tells LoadColors where to stop.
    for (std::size_t i = 0; i < profile.colours.size(); ++i)
        profile.colours[i] = i < colours.size() ? static_cast<std::int32_t>(colours[i]) : 0;
    profile.Load(kExchangeSave);
}

LRESULT CGradationPanel::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    // Windows can ask for the item height while the dialog is still being created, before
    // OnInitDialog has attached m_colours, so the answer comes from a static function.
    case WM_MEASUREITEM:
        if (wParam == static_cast<WPARAM>(kList)) {
            CColorListBox::OnMeasureItem(*reinterpret_cast<MEASUREITEMSTRUCT*>(lParam));
            return TRUE;
        }
        break;
    case WM_DRAWITEM:
        if (m_colours.DrawItem(*reinterpret_cast<const DRAWITEMSTRUCT*>(lParam)))
            return TRUE;
        break;
    case WM_VKEYTOITEM:
        if (LOWORD(wParam) == VK_DELETE && m_colours.OnDeleteKey()) {
            UpdateControls();
            BuildGradation();
            // Tells the list box that the key has been dealt with and needs no further action.
            return -2;
        }
        break;
    case WM_PARENTNOTIFY:
        if (LOWORD(wParam) == WM_LBUTTONDOWN) {
            // The position is relative to the page and may be negative, hence the casts through
            // short; it is turned into screen coordinates to compare with the grid's window
            // rectangle.
            POINT point{static_cast<LONG>(static_cast<short>(LOWORD(lParam))),
                        static_cast<LONG>(static_cast<short>(HIWORD(lParam)))};
            ::ClientToScreen(m_hWnd, &point);
            RECT rect{};
            ::GetWindowRect(::GetDlgItem(m_hWnd, kPatternGrid), &rect);
            if (::PtInRect(&rect, point))
                OnPatternPress(point);
        }
        break;
    case kApplyPattern: OnPatternChosen(); return 0;
    // Saved before the base class handles the message, while the controls that SaveProfile reads
    // still exist.
    case WM_DESTROY: SaveProfile(); break;
    default: break;
    }
    return CBackgroundPage::WindowProc(message, wParam, lParam);
}
