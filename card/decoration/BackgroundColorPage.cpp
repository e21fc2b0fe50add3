#include "card/decoration/BackgroundColorPage.h"

#include <algorithm>
#include <utility>

#include "card/decoration/DecorationDesignPage.h"
#include "controls/color/QNColorSelect.h"

using namespace decoration;


CBackgroundColorPage::CBackgroundColorPage(CFrameDecorationModel& model, std::function<void()> changed)
    : CFormatPage(kTemplateId), m_model(model), m_changed(std::move(changed)),
      m_grid([this](int, long colour, bool chosen) { Take(colour, chosen); }) {}

void CBackgroundColorPage::OnInit() {
    const CFrameBackgroundData& b = m_model.working.background;
    if (CQNColorSelect* grid = ColorGridOf(m_window, kGrid))
        LayOutColorGrid(*grid, b.type == CFrameBackgroundData::Colour ? static_cast<long>(b.color & 0xFFFFFF) : -1);
    m_grid.Listen(m_window);
}

void CBackgroundColorPage::Take(long colour, bool chosen) {
    CFrameBackgroundData& b = m_model.working.background;
    b.type = CFrameBackgroundData::Colour;
    b.color = static_cast<std::uint32_t>(colour);
    if (m_changed)
        m_changed();
    if (chosen)
        ::PostMessageW(::GetAncestor(m_window, GA_ROOT), WM_COMMAND, IDOK, 0);
}

CBackgroundDesignPage::CBackgroundDesignPage(CFrameDecorationModel& model, std::function<void()> changed)
    : CFormatPage(kTemplateId), m_model(model), m_changed(std::move(changed)) {}

void CBackgroundDesignPage::OnInit() {
    HWND size = ::GetDlgItem(m_window, kSize);
    for (const wchar_t* entry : {L"マージン内", L"枠全面"})
        ::SendMessageW(size, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(entry));
    // Pictures and gradations are chosen elsewhere for now.
    for (int id : {kPicture, kGradation})
        ::ShowWindow(::GetDlgItem(m_window, id), SW_HIDE);
    Refresh();
}

void CBackgroundDesignPage::ShowDetail(bool colour) {
    ShowOrDrop(m_colour, colour, m_window, kDetailArea,
               [this] { return std::make_unique<CBackgroundColorPage>(m_model, m_changed); });
}

void CBackgroundDesignPage::Refresh() {
    const CFrameBackgroundData& b = m_model.working.background;
    const bool colour = b.type == CFrameBackgroundData::Colour;
    if (!Checked(m_window, kColour) || colour) {
        Check(m_window, kNone, b.type == CFrameBackgroundData::None);
        Check(m_window, kColour, colour);
        ShowDetail(colour);
    }
    const bool sized = m_model.Supports(kFeatureBackgroundSize);
    for (int id : {kSizeLabel, kSize}) {
        ::ShowWindow(::GetDlgItem(m_window, id), sized ? SW_SHOW : SW_HIDE);
        ::EnableWindow(::GetDlgItem(m_window, id), b.type != CFrameBackgroundData::None);
    }
    ::SendDlgItemMessageW(m_window, kSize, CB_SETCURSEL, sized && b.borderIsMargin ? 0 : 1, 0);
}

void CBackgroundDesignPage::OnCommand(int id, int code) {
    CFrameBackgroundData& b = m_model.working.background;
    if (id == kNone && code == BN_CLICKED) {
        b.type = CFrameBackgroundData::None;
        ShowDetail(false);
        if (m_changed)
            m_changed();
        Refresh();
    } else if (id == kColour && code == BN_CLICKED) {
        // The colour counts once one is picked.
        ShowDetail(true);
    } else if (id == kSize && code == CBN_SELCHANGE) {
        b.borderIsMargin = ::SendDlgItemMessageW(m_window, kSize, CB_GETCURSEL, 0, 0) == 0;
        if (m_changed)
            m_changed();
    }
}
