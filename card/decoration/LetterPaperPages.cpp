/*
 * Edits the letter paper held in the model's working state. The design page swaps an inner page in
 * and out for none, a picture or ruled lines, and reads the thickness and gap rows itself; the
 * line page stores a ruled style together with its colour. Both pages write straight into the
 * working state and then call the one change callback handed down to them. Switching to the
 * picture or lines option stores nothing by itself, while switching to none takes effect at once.
 */
#include "card/decoration/LetterPaperPages.h"

#include <algorithm>
#include <string>
#include <utility>

#include "card/decoration/DecorationDesignPage.h"
#include "card/decoration/LengthRowFields.h"
#include "card/decoration/LetterPaperDetailDialog.h"
#include "card/decoration/core/DecorationHelp.h"
#include "uilib/dialog/QxMessageBox.h"
#include "controls/color/QNColorSelect.h"

using namespace decoration;

namespace {

constexpr std::uint32_t kFailed = 0x01010001;
constexpr LengthRowIds kThicknessRow{9610, 9210, 9220}, kGapRow{9609, 9611, 9612};
// These two lists name every control of a row, so that Refresh can enable or disable it as a
// whole. OnInit repeats the same ids in its layout list; a control added to a row belongs in both
// places.
constexpr int kThicknessRowIds[] = {9618, 9610, 9619, 9620, 9210, 9621, 9220, 9622};
constexpr int kGapRowIds[] = {9623, 9609, 9624, 9625, 9611, 9626, 9612, 9627};

// What the engine lets the frame's lines be apart, in percent of its characters.
std::int32_t MaxLineSpace(const CFrameDecorationState& s) {
    // Without a document there is nothing to ask the engine, and the limit is 0.
    return s.document ? PCX_GetMaxLineSpace(s.document, s.areaIndex, s.Area().charSize) : 0;
}

}  // namespace


// The grid's index and colour arguments are ignored: Take reads the grid itself, so list and grid
// events share one path.
CLetterPaperLinePage::CLetterPaperLinePage(CFrameDecorationModel& model, std::function<void()> changed)
    : CFormatPage(kTemplateId), m_model(model), m_changed(std::move(changed)),
      m_grid([this](int, long, bool chosen) { Take(chosen); }) {}

void CLetterPaperLinePage::OnInit() {
    HWND styles = ::GetDlgItem(m_window, kStyles);
    for (int style = 1; style <= kStyleCount; ++style)
        ::SendMessageW(styles, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>((L"ライン " + std::to_wstring(style)).c_str()));
    const CLetterPaperData& paper = m_model.working.letterPaper;
    // Only a frame that already has ruled lines gets a style selected. For others the list starts
    // without a selection, and a click on a colour stores nothing until a style is picked too. The
    // clamp keeps a stored type inside the list: 0 selects index 0, and 20 selects index 14.
    if (paper.type == CLetterPaperData::Lines)
        ::SendMessageW(styles, LB_SETCURSEL, std::clamp(paper.lineType, 1, kStyleCount) - 1, 0);
    if (CQNColorSelect* grid = ColorGridOf(m_window, kGrid))
        LayOutColorGrid(*grid, static_cast<long>(paper.color & 0xFFFFFF));
    m_grid.Listen(m_window);
    m_layout.Attach(m_window,
                    {{kStyles, CAnchoredLayout::kGrowY}, {kGrid, CAnchoredLayout::kGrowX | CAnchoredLayout::kGrowY}},
                    [this] { RelayOutColorGrid(m_window, kGrid); });
}

void CLetterPaperLinePage::Take(bool chosen) {
    // The list answers -1 when nothing is selected, which makes style 0 and fails the test below;
    // index 4 is line type 5.
    const int style = static_cast<int>(::SendDlgItemMessageW(m_window, kStyles, LB_GETCURSEL, 0, 0)) + 1;
    const CQNColorSelect* grid = ColorGridOf(m_window, kGrid);
    // Lines need both a style and a colour.
    if (style < 1 || !grid || grid->Current() < 0 || grid->GetColor() < 0)
        return;
    CLetterPaperData& paper = m_model.working.letterPaper;
    paper.type = CLetterPaperData::Lines;
    paper.lineType = style;
    paper.color = static_cast<std::uint32_t>(grid->GetColor());
    if (m_changed)
        m_changed();
    // Posted, not sent, so that the list's or grid's notification has returned before the dialog
    // handles OK and possibly destroys this page.
    if (chosen)
        ::PostMessageW(::GetAncestor(m_window, GA_ROOT), WM_COMMAND, IDOK, 0);
}

void CLetterPaperLinePage::OnCommand(int id, int code) {
    if (id == kStyles && code == LBN_SELCHANGE)
        Take(false);
    else if (id == kStyles && code == LBN_DBLCLK)
        Take(true);
}

CLetterPaperDesignPage::CLetterPaperDesignPage(CFrameDecorationModel& model, std::function<void()> changed)
    : CFormatPage(kTemplateId), m_model(model), m_changed(std::move(changed)) {}

void CLetterPaperDesignPage::OnInit() {
    SetRanges(true);
    constexpr unsigned down = CAnchoredLayout::kMoveY;
    m_layout.Attach(m_window,
                    {{kDetailArea, CAnchoredLayout::kGrowX | CAnchoredLayout::kGrowY}, {9618, down}, {9610, down},
                     {9619, down}, {9620, down}, {9210, down}, {9621, down}, {9220, down}, {9622, down}, {9623, down},
                     {9609, down}, {9624, down}, {9625, down}, {9611, down}, {9626, down}, {9612, down}, {9627, down},
                     {kDetails, down | CAnchoredLayout::kMoveX}},
                    [this] {
                        FollowPlaceholder(m_picture, m_window, kDetailArea);
                        FollowPlaceholder(m_lines, m_window, kDetailArea);
                        FollowPlaceholder(m_none, m_window, kDetailArea);
                    });
    // A type other than Picture or Lines opens the "none" tab.
    const std::int32_t type = m_model.working.letterPaper.type;
    ShowTab(type == CLetterPaperData::Picture ? 1 : type == CLetterPaperData::Lines ? 2 : 0);
}

void CLetterPaperDesignPage::ShowTab(int tab) {
    m_tab = tab;
    // The three option ids must stay consecutive and in tab order, as the tab number is the
    // distance from kNone: 6029 is tab 2. OnCommand relies on the same sum.
    for (int id = kNone; id <= kLines; ++id)
        Check(m_window, id, id - kNone == tab);
    ShowOrDrop(m_picture, tab == 1, m_window, kDetailArea, [this] {
        return std::make_unique<CImageSourcePage>(ImageTarget::LetterPaper, m_model, m_changed);
    });
    ShowOrDrop(m_lines, tab == 2, m_window, kDetailArea,
               [this] { return std::make_unique<CLetterPaperLinePage>(m_model, m_changed); });
    ShowPicture(m_none, tab == 0, CDesignPicturePage::kNoLetterPaper, m_window, kDetailArea);
    NameHelpTopic(m_window, DesignPageHelpId(DesignPage::LetterPaper, tab, m_model.working.GetHelpKind()));
}

void CLetterPaperDesignPage::SetRanges(bool withFields) {
    const CFrameDecorationState& s = m_model.working;
    ShowLengthRow(m_window, kThicknessRow, ThicknessRow(s), withFields);
    ShowLengthRow(m_window, kGapRow, LineGapRow(s, MaxLineSpace(s)), withFields);
}

// Brings the controls in line with the working state. The inner picture page exists only while its
// tab is shown, hence the null test.
void CLetterPaperDesignPage::Refresh() {
    const std::int32_t type = m_model.working.letterPaper.type;
    if (m_picture)
        m_picture->Refresh();
    // The gap can be set only with some letter paper, on a model that supports line spacing, and
    // while the frame does not fit its text to itself.
    const bool gap = type != CLetterPaperData::None && m_model.Supports(kFeatureLineSpacing) &&
                     m_model.working.Area().fitToFrame == 0;
    for (int id : kGapRowIds)
        ::EnableWindow(::GetDlgItem(m_window, id), gap);
    for (int id : kThicknessRowIds)
        ::EnableWindow(::GetDlgItem(m_window, id), type == CLetterPaperData::Picture);
    ::EnableWindow(::GetDlgItem(m_window, kDetails), type != CLetterPaperData::None);
}

// Stores a changed thickness but does not call m_changed; that is left to the caller, so
// TakeFields can report two changes with one call.
bool CLetterPaperDesignPage::TakeThickness() {
    std::int32_t width = 0;
    const bool changed = ReadLengthRow(m_window, kThicknessRow, ThicknessRow(m_model.working), width);
    if (changed)
        m_model.working.letterPaper.width = width;
    return changed;
}

// False covers both a row without a new gap and a gap that TakeLineGap refuses; the second case
// also shows the error. Callers therefore report a change only when one was stored.
bool CLetterPaperDesignPage::TakeGap() {
    CFrameDecorationState& s = m_model.working;
    std::int32_t gap = 0;
    if (!ReadLengthRow(m_window, kGapRow, LineGapRow(s, MaxLineSpace(s)), gap))
        return false;
    if (!TakeLineGap(s.Area(), gap)) {
        ShowErrorCode(kFailed);
        return false;
    }
    return true;
}

void CLetterPaperDesignPage::TakeFields() {
    const bool thickness = TakeThickness();
    // TakeGap must stand left of the ||: the other way round, a changed thickness would skip it
    // and the typed gap would be lost.
    if ((TakeGap() || thickness) && m_changed)
        m_changed();
}

void CLetterPaperDesignPage::OnCommand(int id, int code) {
    if ((id == kThickness || id == kGap) && code == EN_KILLFOCUS) {
        if ((id == kThickness ? TakeThickness() : TakeGap()) && m_changed)
            m_changed();
        // Both rows are filled again even if nothing was taken, since a change to one setting may
        // move the range of the other.
        SetRanges(true);
        return;
    }
    if (code != BN_CLICKED)
        return;
    if (id == kNone) {
        // The top line's room goes with the letter paper.
        m_model.ClearTopLineMargin().type = CLetterPaperData::None;
        ShowTab(0);
        if (m_changed)
            m_changed();
    } else if (id == kPicture || id == kLines) {
        // Shows the inner page only; the working type changes once something is picked there.
        ShowTab(id - kNone);
    } else if (id == kDetails) {
        CLetterPaperDetailDialog details(m_model, m_changed);
        details.DoModal(::GetAncestor(m_window, GA_ROOT));
    }
}
