/*
 * Copies the decoration fields of the area record into the controls and writes a user's choice
 * back to the matching field. Refresh does the first and OnCommand and TakeColour the second;
 * m_showing keeps them apart, so that filling a control is not taken for a choice. After a change
 * the page only calls its owner's callback: enabling dependent controls and refilling the
 * direction list happen in Refresh, which the owner has to call.
 */
#include "card/decoration/DecorationFramePage.h"

#include <string_view>
#include <utility>

#include "controls/color/QNDropDownColorSelect.h"

using namespace decoration;

namespace {

// Clearing the list also clears its selection, so a caller that wants to keep the entry must read
// it first.
void FillList(HWND page, int id, std::initializer_list<const wchar_t*> entries) {
    HWND list = ::GetDlgItem(page, id);
    ::SendMessageW(list, CB_RESETCONTENT, 0, 0);
    for (const wchar_t* entry : entries)
        ::SendMessageW(list, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(entry));
}

int Selected(HWND page, int id) { return static_cast<int>(::SendDlgItemMessageW(page, id, CB_GETCURSEL, 0, 0)); }
// Left alone when it shows the entry already: a list being browsed keeps its place.
void Select(HWND page, int id, int entry) {
    if (Selected(page, id) != entry)
        ::SendDlgItemMessageW(page, id, CB_SETCURSEL, entry, 0);
}
// A list's choice counts when it is made: on the closed list, or when the open one closes on it.
bool ListChosen(HWND page, int id, int code) {
    if (code == CBN_SELENDOK)
        return true;
    // Moving through an open list sends CBN_SELCHANGE at each step; these are ignored until the
    // list closes on an entry.
    return code == CBN_SELCHANGE && !::SendDlgItemMessageW(page, id, CB_GETDROPPEDSTATE, 0, 0);
}
void Enable(HWND page, int id, bool on) { ::EnableWindow(::GetDlgItem(page, id), on ? TRUE : FALSE); }

// These are both stored values and positions in the shape list that OnInit fills: 三角 is entry 4,
// 吹き出し entry 5.
constexpr int kShapeBalloon = 5, kShapeTriangle = 4;
// Tail sides by list entry: 上 1, 下 3, 左 0, 右 2.
constexpr int kSideOfEntry[4] = {1, 3, 0, 2};

}  // namespace

CDecorationFramePage::CDecorationFramePage(CFrameDecorationModel& model, std::function<void()> changed)
    : CFormatPage(kTemplateId), m_model(model), m_changed(std::move(changed)),
      m_colours([this](int id, long colour) { TakeColour(id, colour); }) {}

// CB_ERR and other entries out of range give side 0, the left.
int CDecorationFramePage::SideOfEntry(int entry) { return entry >= 0 && entry < 4 ? kSideOfEntry[entry] : 0; }

// The reverse search: side 3 is found at entry 1, 下. An unknown side falls back to entry 0, which
// is 上.
int CDecorationFramePage::EntryOfSide(int side) {
    for (int entry = 0; entry < 4; ++entry)
        if (kSideOfEntry[entry] == side)
            return entry;
    return 0;
}

void CDecorationFramePage::OnInit() {
    m_colours.Listen(m_window);
    // Shape, style and thickness are stored as the entry number itself, so changing the order of
    // these lists would change the meaning of saved records. The side list is mapped through
    // kSideOfEntry instead.
    FillList(m_window, kShape, {L"四角", L"円", L"楕円", L"ひし形", L"三角", L"吹き出し"});
    FillList(m_window, kSide, {L"上", L"下", L"左", L"右"});
    FillList(m_window, kStyle, {L"実線", L"二重線"});
    FillList(m_window, kThickness, {L"極細", L"細い", L"中", L"太い", L"極太"});
    FillDirections();
}

void CDecorationFramePage::FillDirections() {
    // Along a top or bottom edge the tail leans left or right, along a side up or down.
    const int side = m_model.working.Area().balloonTailSide;
    // Sides 1 and 3 are the top and bottom edges, 0 and 2 the left and right.
    const bool alongTop = side == 1 || side == 3;
    wchar_t first[8] = {};
    HWND list = ::GetDlgItem(m_window, kDirection);
    // CB_GETLBTEXT takes no buffer size, so the text is fetched only when it is one character
    // long. An empty list gives CB_ERR, leaves the buffer empty and so leads to a fill.
    if (::SendMessageW(list, CB_GETLBTEXTLEN, 0, 0) == 1)
        ::SendMessageW(list, CB_GETLBTEXT, 0, reinterpret_cast<LPARAM>(first));
    // The first entry tells which of the two sets is in the list. If it is the right one the list
    // is not rebuilt, which would disturb a user who has it open.
    if (std::wstring_view(first) == (alongTop ? L"左" : L"下"))
        return;
    // Read before the refill clears it. The position carries over between the sets: entry 0 goes
    // from 左 to 下, and 中 stays entry 1. On the first fill nothing is selected, so the stored
    // direction is taken.
    const int kept = Selected(m_window, kDirection);
    if (alongTop)
        FillList(m_window, kDirection, {L"左", L"中", L"右"});
    else
        FillList(m_window, kDirection, {L"下", L"中", L"上"});
    Select(m_window, kDirection, kept >= 0 ? kept : m_model.working.Area().balloonTailDirection);
}

void CDecorationFramePage::Refresh() {
    // From here to the end of the method OnCommand and TakeColour return at once; a return added
    // in between would leave the page deaf to the user.
    m_showing = true;
    const PcxAreaRecord& a = m_model.working.Area();
    Check(m_window, kOn, a.decorationOn != 0);
    Select(m_window, kShape, a.decorationShape);
    for (int i = 0; i < 3; ++i)
        Check(m_window, kCorners[i], a.decorationCorner == i);
    Select(m_window, kSide, EntryOfSide(a.balloonTailSide));
    // The direction list depends on the side and must hold the right set before its entry is
    // selected.
    FillDirections();
    Select(m_window, kDirection, a.balloonTailDirection);
    Check(m_window, kOutline, a.decorationOutlineOn != 0);
    Select(m_window, kStyle, a.decorationLineStyle);
    Select(m_window, kThickness, a.decorationThickness);
    Check(m_window, kFill, a.decorationFillOn != 0);
    Check(m_window, kShadow, a.decorationShadowOn != 0);
    Check(m_window, kFollow, (a.flags & kTextFollowsShape) != 0);
    const std::pair<int, std::uint32_t> colours[] = {
        {kLineColour, a.decorationLineColor}, {kFillColour, a.decorationFillColor}, {kShadowColour, a.decorationShadowColor}};
    // The top byte is dropped, so the colour passed on is never negative.
    for (const auto& [id, colour] : colours)
        if (CQNDropDownColorSelect* select = ColorSelectOf(m_window, id))
            select->SelectColor(static_cast<long>(colour & 0xFFFFFF));

    // A control is enabled only when the decoration is on and the switch or shape it belongs to
    // applies.
    const bool on = a.decorationOn != 0;
    const int shape = a.decorationShape;
    ::ShowWindow(::GetDlgItem(m_window, kFollow), m_model.Supports(kFeatureMargins) ? SW_SHOW : SW_HIDE);
    Enable(m_window, kFollow, on);
    for (int id : {kLineGroup, kShapeLabel, kShape, kShadow, kFill, kOutline})
        Enable(m_window, id, on);
    Enable(m_window, kShadowColour, on && a.decorationShadowOn);
    Enable(m_window, kFillColour, on && a.decorationFillOn);
    for (int id : {kStyleLabel, kColourLabel, kThicknessLabel, kStyle, kLineColour, kThickness})
        Enable(m_window, id, on && a.decorationOutlineOn);
    // A balloon uses both side and direction, a triangle the side alone, so 三角 leaves the
    // direction disabled.
    for (int id : {kDirectionLabel, kDirection})
        Enable(m_window, id, on && shape == kShapeBalloon);
    for (int id : {kBalloonGroup, kSideLabel, kSide})
        Enable(m_window, id, on && (shape == kShapeTriangle || shape == kShapeBalloon));
    // Corners apply to shape 0, the rectangle 四角, and to the balloon.
    for (int id : {kCornerGroup, kCorners[0], kCorners[1], kCorners[2]})
        Enable(m_window, id, on && (shape == 0 || shape == kShapeBalloon));
    ::SetDlgItemTextW(m_window, kBalloonGroup,
                      shape == kShapeBalloon ? L"吹き出し詳細" : shape == kShapeTriangle ? L"三角詳細" : L"詳細");
    m_showing = false;
}

void CDecorationFramePage::Changed() {
    if (m_changed)
        m_changed();
}

void CDecorationFramePage::TakeColour(int id, long colour) {
    // Besides events raised while the page is filled, a negative colour is dropped, as the cast
    // below would turn it into a huge value.
    if (m_showing || colour < 0)
        return;
    PcxAreaRecord& a = m_model.working.Area();
    const std::uint32_t value = static_cast<std::uint32_t>(colour);
    if (id == kLineColour)
        a.decorationLineColor = value;
    else if (id == kFillColour)
        a.decorationFillColor = value;
    else if (id == kShadowColour)
        a.decorationShadowColor = value;
    else
        return;
    Changed();
}

void CDecorationFramePage::OnCommand(int id, int code) {
    if (m_showing)
        return;
    PcxAreaRecord& a = m_model.working.Area();
    // ListChosen looks at the notification code, so each list branch tests chosen as well as the
    // id.
    const bool clicked = code == BN_CLICKED, chosen = ListChosen(m_window, id, code);
    if (chosen && id == kShape)
        a.decorationShape = Selected(m_window, kShape);
    else if (chosen && id == kSide)
        a.balloonTailSide = SideOfEntry(Selected(m_window, kSide));
    else if (chosen && id == kDirection)
        a.balloonTailDirection = Selected(m_window, kDirection);
    else if (chosen && id == kStyle)
        a.decorationLineStyle = Selected(m_window, kStyle);
    else if (chosen && id == kThickness)
        a.decorationThickness = Selected(m_window, kThickness);
    else if (clicked && (id == kCorners[0] || id == kCorners[1] || id == kCorners[2]))
        a.decorationCorner = id - kCorners[0];
    else if (clicked && id == kOn)
        a.decorationOn = Checked(m_window, kOn) ? 1 : 0;
    else if (clicked && id == kOutline)
        a.decorationOutlineOn = Checked(m_window, kOutline) ? 1 : 0;
    else if (clicked && id == kFill)
        a.decorationFillOn = Checked(m_window, kFill) ? 1 : 0;
    else if (clicked && id == kShadow)
        a.decorationShadowOn = Checked(m_window, kShadow) ? 1 : 0;
    else if (clicked && id == kFollow)
        a.flags = Checked(m_window, kFollow) ? a.flags | kTextFollowsShape : a.flags & ~kTextFollowsShape;
    else
        return;
    // Reached only when a branch above has stored something; other notifications return before the
    // owner is told.
    Changed();
}
