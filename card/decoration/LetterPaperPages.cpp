#include "card/decoration/LetterPaperPages.h"

#include <algorithm>
#include <string>
#include <utility>

#include "card/decoration/DecorationDesignPage.h"
#include "controls/color/QNColorSelect.h"

using namespace decoration;


CLetterPaperLinePage::CLetterPaperLinePage(CFrameDecorationModel& model, std::function<void()> changed)
    : CFormatPage(kTemplateId), m_model(model), m_changed(std::move(changed)),
      m_grid([this](int, long, bool chosen) { Take(chosen); }) {}

void CLetterPaperLinePage::OnInit() {
    HWND styles = ::GetDlgItem(m_window, kStyles);
    for (int style = 1; style <= kStyleCount; ++style)
        ::SendMessageW(styles, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>((L"ライン " + std::to_wstring(style)).c_str()));
    const CLetterPaperData& paper = m_model.working.letterPaper;
    if (paper.type == CLetterPaperData::Lines)
        ::SendMessageW(styles, LB_SETCURSEL, std::clamp(paper.lineType, 1, kStyleCount) - 1, 0);
    if (CQNColorSelect* grid = ColorGridOf(m_window, kGrid))
        LayOutColorGrid(*grid, static_cast<long>(paper.color & 0xFFFFFF));
    m_grid.Listen(m_window);
}

void CLetterPaperLinePage::Take(bool chosen) {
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
    // Picture lines are chosen elsewhere for now.
    ::ShowWindow(::GetDlgItem(m_window, kPicture), SW_HIDE);
    Refresh();
}

void CLetterPaperDesignPage::ShowDetail(bool lines) {
    ShowOrDrop(m_lines, lines, m_window, kDetailArea,
               [this] { return std::make_unique<CLetterPaperLinePage>(m_model, m_changed); });
}

void CLetterPaperDesignPage::Refresh() {
    const bool lines = m_model.working.letterPaper.type == CLetterPaperData::Lines;
    if (!Checked(m_window, kLines) || lines) {
        Check(m_window, kNone, m_model.working.letterPaper.type == CLetterPaperData::None);
        Check(m_window, kLines, lines);
        ShowDetail(lines);
    }
}

void CLetterPaperDesignPage::OnCommand(int id, int code) {
    if (code != BN_CLICKED)
        return;
    if (id == kNone) {
        // The top line's room goes with the letter paper.
        m_model.ClearTopLineMargin().type = CLetterPaperData::None;
        ShowDetail(false);
        if (m_changed)
            m_changed();
    } else if (id == kLines) {
        ShowDetail(true);
    }
}
