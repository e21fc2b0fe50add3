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

template <class T>
T* ControlAt(HWND page, int id) {
    HWND item = page ? ::GetDlgItem(page, id) : nullptr;
    return item ? dynamic_cast<T*>(CQxCustomControl::FromHandle(item)) : nullptr;
}

void Show(HWND page, int id, bool shown) { ::ShowWindow(::GetDlgItem(page, id), shown ? SW_SHOW : SW_HIDE); }
void Enable(HWND page, int id, bool enabled) { ::EnableWindow(::GetDlgItem(page, id), enabled); }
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
    SetColorMode(first ? 0 : profile.colourMode);
    if (auto* grid = ControlAt<CQNGradationSelect>(m_hWnd, kPatternGrid))
        grid->SetScrollDirection(2);
    if (auto* colours = ControlAt<CQNColorSelect>(m_hWnd, kColourGrid)) {
        colours->SetScrollDirection(2);
        colours->SetColumns(16);
        RECT client{};
        ::GetClientRect(colours->m_hWnd, &client);
        colours->SetLines(std::max(1L, static_cast<long>(client.bottom / std::max(4L, client.right / 16))));
        if (first || !colours->SelectColor(profile.gridColour))
            colours->SelectIndex(1);
        colours->Refresh();
    }
    LoadColors(first);
    const int count = static_cast<int>(::SendDlgItemMessageW(m_hWnd, kList, LB_GETCOUNT, 0, 0));
    ::SendDlgItemMessageW(m_hWnd, kList, LB_SETCURSEL, first ? 0 : std::clamp(profile.listSelection, 0, count - 1), 0);
    BuildGradation();
    if (auto* grid = ControlAt<CQNGradationSelect>(m_hWnd, kPatternGrid)) {
        const int pattern = first ? 1 : std::max(1, profile.pattern);
        grid->SelectIndex(std::min(pattern, grid->ItemCount()));
    }
    m_building = false;
    UpdateControls();
    g_gradationFirstOpening = false;
    return TRUE;
}

void CGradationPanel::SetColorMode(int mode) {
    ::CheckDlgButton(m_hWnd, kTwoColours, mode == 0 ? BST_CHECKED : BST_UNCHECKED);
    ::CheckDlgButton(m_hWnd, kManyColours, mode == 0 ? BST_UNCHECKED : BST_CHECKED);
}

bool CGradationPanel::IsManyColours() const { return ::IsDlgButtonChecked(m_hWnd, kTwoColours) != BST_CHECKED; }

void CGradationPanel::LoadColors(bool first) {
    CGradationPanelProfile profile;
    profile.Load(kExchangeLoad);
    auto* start = ControlAt<CQNDropDownColorSelect>(m_hWnd, kStart);
    auto* end = ControlAt<CQNDropDownColorSelect>(m_hWnd, kEnd);
    std::vector<std::uint32_t> palette;
    if (start)
        for (auto colour : start->Palette().Colors())
            palette.push_back(static_cast<std::uint32_t>(colour));
    // A stored colour the palette lacks comes back as its nearest.
    auto snapped = [&](std::uint32_t colour) {
        const int index = background::NearestPaletteIndex(palette, colour);
        return index > 0 ? palette[static_cast<std::size_t>(index - 1)] : colour;
    };
    const std::uint32_t from = snapped(first ? kFirstStart : static_cast<std::uint32_t>(profile.start));
    const std::uint32_t to = snapped(first ? kFirstEnd : static_cast<std::uint32_t>(profile.end));
    if (start)
        start->SelectColor(static_cast<long>(from));
    if (end)
        end->SelectColor(static_cast<long>(to));
    HWND list = ::GetDlgItem(m_hWnd, kList);
    ::SendMessageW(list, LB_RESETCONTENT, 0, 0);
    std::vector<std::uint32_t> colours;
    if (first || profile.count < 2)
        colours = {from, to};
    else
        for (int i = 0; i < std::min(profile.count, kMaxColours); ++i)
            colours.push_back(static_cast<std::uint32_t>(profile.colours[static_cast<std::size_t>(i)]) & 0xFFFFFF);
    for (std::uint32_t colour : colours)
        ::SendMessageW(list, LB_ADDSTRING, 0, static_cast<LPARAM>(colour));
    m_listFull = colours.size() >= static_cast<std::size_t>(kMaxColours);
    if (!m_listFull)
        ::SendMessageW(list, LB_ADDSTRING, 0, kInsertionPlace);
}

std::vector<std::uint32_t> CGradationPanel::ListColours() const {
    std::vector<std::uint32_t> colours;
    HWND list = ::GetDlgItem(m_hWnd, kList);
    const int count = static_cast<int>(::SendMessageW(list, LB_GETCOUNT, 0, 0));
    for (int i = 0; i < count; ++i) {
        const LRESULT data = ::SendMessageW(list, LB_GETITEMDATA, static_cast<WPARAM>(i), 0);
        if (data != kInsertionPlace)
            colours.push_back(static_cast<std::uint32_t>(data));
    }
    return colours;
}

int CGradationPanel::ColourCount() const { return static_cast<int>(ListColours().size()); }

int CGradationPanel::GetGradationColorCount() const { return IsManyColours() ? ColourCount() : 2; }

int CGradationPanel::SelectedItem() const {
    return static_cast<int>(::SendDlgItemMessageW(m_hWnd, kList, LB_GETCURSEL, 0, 0));
}

bool CGradationPanel::RealColourSelected() const {
    const int selected = SelectedItem();
    return selected >= 0 && selected < ColourCount();
}

bool CGradationPanel::GridColour(std::uint32_t& colour) const {
    const auto* grid = ControlAt<CQNColorSelect>(m_hWnd, kColourGrid);
    if (!grid || grid->Current() < 0 || grid->GetColor() < 0)
        return false;
    colour = static_cast<std::uint32_t>(grid->GetColor());
    return true;
}

void CGradationPanel::BuildGradation() {
    auto* grid = ControlAt<CQNGradationSelect>(m_hWnd, kPatternGrid);
    if (!grid)
        return;
    qn::color::CQxTransitionColorTable& course = grid->Course();
    course.RemoveAll();
    if (IsManyColours()) {
        const std::vector<std::uint32_t> colours = ListColours();
        if (colours.size() >= 2) {
            course.SetStartColor(colours.front());
            course.SetEndColor(colours.back());
            const std::vector<std::int32_t> positions = background::InnerStopPositions(static_cast<int>(colours.size()));
            for (std::size_t i = 0; i < positions.size(); ++i)
                course.AddColor(colours[i + 1], positions[i]);
        }
    } else {
        const auto* start = ControlAt<CQNDropDownColorSelect>(m_hWnd, kStart);
        const auto* end = ControlAt<CQNDropDownColorSelect>(m_hWnd, kEnd);
        if (start && start->GetColor() >= 0)
            course.SetStartColor(static_cast<std::uint32_t>(start->GetColor()));
        if (end && end->GetColor() >= 0)
            course.SetEndColor(static_cast<std::uint32_t>(end->GetColor()));
    }
    ::InvalidateRect(grid->m_hWnd, nullptr, FALSE);
    if (grid->Current() >= 0 && !m_building && m_owner)
        m_owner->ApplyBackground(background::kGradation);
}

bool CGradationPanel::SelectedPattern(std::int32_t& type, std::int32_t& angle, std::int32_t& x, std::int32_t& y) const {
    auto* grid = ControlAt<CQNGradationSelect>(m_hWnd, kPatternGrid);
    const qn::color::CxqnGradationTable* table = nullptr;
    if (!grid || grid->Current() < 0)
        return false;
    grid->GetProperty(CQNGradationSelect::kGradations, VT_BYREF, &table);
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
    if (!m_hWnd)
        return;
    const bool many = IsManyColours();
    for (int id : {kList, kAdd, kChange, kDelete, kUp, kDown, kColourGrid})
        Show(m_hWnd, id, many);
    for (int id : {kStartLabel, kStart, kEndLabel, kEnd})
        Show(m_hWnd, id, !many);
    if (!many)
        return;
    const int n = ColourCount();
    const int selected = SelectedItem();
    const bool real = RealColourSelected();
    std::uint32_t colour = 0;
    const bool gridColour = GridColour(colour);
    Enable(m_hWnd, kAdd, gridColour && n < kMaxColours);
    Enable(m_hWnd, kDelete, real && n >= 3);
    Enable(m_hWnd, kChange, gridColour && real);
    Enable(m_hWnd, kUp, real && selected > 0);
    Enable(m_hWnd, kDown, real && selected < n - 1);
}

void CGradationPanel::AddColour() {
    std::uint32_t colour = 0;
    if (m_listFull || !GridColour(colour))
        return;
    HWND list = ::GetDlgItem(m_hWnd, kList);
    int at = SelectedItem();
    if (at < 0)
        at = ColourCount();
    const int index = static_cast<int>(::SendMessageW(list, LB_INSERTSTRING, static_cast<WPARAM>(at), static_cast<LPARAM>(colour)));
    ::SendMessageW(list, LB_SETTOPINDEX, static_cast<WPARAM>(std::max(index, 0)), 0);
    if (ColourCount() >= kMaxColours) {
        ::SendMessageW(list, LB_DELETESTRING, static_cast<WPARAM>(kMaxColours), 0);
        ::SendMessageW(list, LB_SETCURSEL, kMaxColours - 1, 0);
        m_listFull = true;
    } else {
        ::SendMessageW(list, LB_SETCURSEL, static_cast<WPARAM>(index), 0);
    }
}

void CGradationPanel::ChangeColour() {
    std::uint32_t colour = 0;
    const int selected = SelectedItem();
    if (!RealColourSelected() || !GridColour(colour))
        return;
    HWND list = ::GetDlgItem(m_hWnd, kList);
    ::SendMessageW(list, LB_SETITEMDATA, static_cast<WPARAM>(selected), static_cast<LPARAM>(colour));
    ::InvalidateRect(list, nullptr, TRUE);
}

void CGradationPanel::DeleteColour() {
    const int selected = SelectedItem();
    if (!RealColourSelected() || ColourCount() < 3)
        return;
    HWND list = ::GetDlgItem(m_hWnd, kList);
    const LRESULT top = ::SendMessageW(list, LB_GETTOPINDEX, 0, 0);
    ::SendMessageW(list, LB_DELETESTRING, static_cast<WPARAM>(selected), 0);
    if (m_listFull) {
        ::SendMessageW(list, LB_ADDSTRING, 0, kInsertionPlace);
        m_listFull = false;
    }
    ::SendMessageW(list, LB_SETCURSEL, static_cast<WPARAM>(selected), 0);
    ::SendMessageW(list, LB_SETTOPINDEX, static_cast<WPARAM>(top), 0);
}

void CGradationPanel::MoveColour(int by) {
    const int selected = SelectedItem();
    const int other = selected + by;
    if (!RealColourSelected() || other < 0 || other >= ColourCount())
        return;
    HWND list = ::GetDlgItem(m_hWnd, kList);
    const LRESULT a = ::SendMessageW(list, LB_GETITEMDATA, static_cast<WPARAM>(selected), 0);
    const LRESULT b = ::SendMessageW(list, LB_GETITEMDATA, static_cast<WPARAM>(other), 0);
    ::SendMessageW(list, LB_SETITEMDATA, static_cast<WPARAM>(selected), b);
    ::SendMessageW(list, LB_SETITEMDATA, static_cast<WPARAM>(other), a);
    ::SendMessageW(list, LB_SETCURSEL, static_cast<WPARAM>(other), 0);
    ::InvalidateRect(list, nullptr, TRUE);
}

void CGradationPanel::OnModeButton(int mode) {
    // The mode alone does not change the card: the colours are rebuilt
    // without reaching it.
    m_building = true;
    SetColorMode(mode);
    BuildGradation();
    m_building = false;
    UpdateControls();
}

BOOL CGradationPanel::OnGridDoubleClick() {
    if (RealColourSelected() || m_listFull) {
        if (::IsWindowEnabled(::GetDlgItem(m_hWnd, kChange)))
            ChangeColour();
    } else if (::IsWindowEnabled(::GetDlgItem(m_hWnd, kAdd))) {
        AddColour();
    }
    UpdateControls();
    BuildGradation();
    return TRUE;
}

BOOL CGradationPanel::OnGridColour() {
    UpdateControls();
    return TRUE;
}

BOOL CGradationPanel::OnPatternSelected(long, long newIndex) {
    if (newIndex > 0 && !m_building && m_owner)
        m_owner->ApplyBackground(background::kGradation);
    return TRUE;
}

BOOL CGradationPanel::OnPatternChosen() {
    if (m_owner)
        m_owner->ApplyBackground(background::kGradation);
    return TRUE;
}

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

BOOL CGradationPanel::OnCommand(WPARAM wParam, LPARAM lParam) {
    const int id = LOWORD(wParam);
    const int code = HIWORD(wParam);
    if (id == kList && code == LBN_SELCHANGE) {
        UpdateControls();
        return TRUE;
    }
    if (id == kColourGrid && code == 2)
        return OnGridDoubleClick();
    if (code != BN_CLICKED)
        return CBackgroundPage::OnCommand(wParam, lParam);
    switch (id) {
    case kTwoColours: OnModeButton(0); return TRUE;
    case kManyColours: OnModeButton(1); return TRUE;
    case kAdd: AddColour(); break;
    case kChange: ChangeColour(); break;
    case kDelete: DeleteColour(); break;
    case kUp: MoveColour(-1); break;
    case kDown: MoveColour(1); break;
    default: return CBackgroundPage::OnCommand(wParam, lParam);
    }
    UpdateControls();
    BuildGradation();
    return TRUE;
}

void CGradationPanel::SaveProfile() {
    CGradationPanelProfile profile;
    auto* grid = ControlAt<CQNGradationSelect>(m_hWnd, kPatternGrid);
    profile.pattern = grid && grid->Current() >= 0 ? grid->Current() + 1 : 1;
    profile.colourMode = IsManyColours() ? 1 : 0;
    if (const auto* start = ControlAt<CQNDropDownColorSelect>(m_hWnd, kStart))
        profile.start = static_cast<std::int32_t>(start->GetColor());
    if (const auto* end = ControlAt<CQNDropDownColorSelect>(m_hWnd, kEnd))
        profile.end = static_cast<std::int32_t>(end->GetColor());
    const std::vector<std::uint32_t> colours = ListColours();
    profile.count = static_cast<std::int32_t>(colours.size());
    profile.listSelection = std::max(0, SelectedItem());
    std::uint32_t colour = 0;
    profile.gridColour = GridColour(colour) ? static_cast<std::int32_t>(colour) : 0;
    for (std::size_t i = 0; i < profile.colours.size(); ++i)
        profile.colours[i] = i < colours.size() ? static_cast<std::int32_t>(colours[i]) : 0;
    profile.Load(kExchangeSave);
}

LRESULT CGradationPanel::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_MEASUREITEM:
        if (wParam == static_cast<WPARAM>(kList)) {
            CColorListBox::OnMeasureItem(*reinterpret_cast<MEASUREITEMSTRUCT*>(lParam));
            return TRUE;
        }
        break;
    case WM_DRAWITEM:
        if (wParam == static_cast<WPARAM>(kList)) {
            const auto& draw = *reinterpret_cast<const DRAWITEMSTRUCT*>(lParam);
            if (draw.itemID != static_cast<UINT>(-1) && draw.itemData == static_cast<ULONG_PTR>(kInsertionPlace)) {
                // The insertion place: an empty row, framed while selected.
                ::FillRect(draw.hDC, &draw.rcItem, static_cast<HBRUSH>(::GetStockObject(WHITE_BRUSH)));
                if (draw.itemState & ODS_SELECTED)
                    ::FrameRect(draw.hDC, &draw.rcItem, static_cast<HBRUSH>(::GetStockObject(BLACK_BRUSH)));
            } else {
                CColorListBox::OnDrawItem(draw);
            }
            return TRUE;
        }
        break;
    case WM_VKEYTOITEM:
        if (LOWORD(wParam) == VK_DELETE && ::IsWindowEnabled(::GetDlgItem(m_hWnd, kDelete))) {
            DeleteColour();
            UpdateControls();
            BuildGradation();
            return -2;
        }
        break;
    case WM_PARENTNOTIFY:
        if (LOWORD(wParam) == WM_LBUTTONDOWN) {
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
    case WM_DESTROY: SaveProfile(); break;
    default: break;
    }
    return CBackgroundPage::WindowProc(message, wParam, lParam);
}
