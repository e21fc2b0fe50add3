/*
 * Shows the model's background colour in the grid and writes a pick back through Take, which then
 * tells the owner by callback. The grid is laid out before it is listened to, so the opening
 * selection does not count as a pick.
 */
#include "card/decoration/BackgroundColorPage.h"

#include <utility>

#include "controls/color/QNColorSelect.h"

using namespace decoration;

CBackgroundColorPage::CBackgroundColorPage(CFrameDecorationModel& model, std::function<void()> changed)
    : CFormatPage(kTemplateId), m_model(model), m_changed(std::move(changed)),
      m_grid([this](int, long colour, bool chosen) { Take(colour, chosen); }) {}

void CBackgroundColorPage::OnInit() {
    const CFrameBackgroundData& b = m_model.working.background;
    // -1 selects nothing, for a background of another type. The mask drops the top byte, so a
    // stored colour cannot come out negative.
    if (CQNColorSelect* grid = ColorGridOf(m_window, kGrid))
        LayOutColorGrid(*grid, b.type == CFrameBackgroundData::Colour ? static_cast<long>(b.color & 0xFFFFFF) : -1);
    m_grid.Listen(m_window);
    m_layout.Attach(m_window, {{kGrid, CAnchoredLayout::kGrowX | CAnchoredLayout::kGrowY}},
                    [this] { RelayOutColorGrid(m_window, kGrid); });
}

void CBackgroundColorPage::Take(long colour, bool chosen) {
    CFrameBackgroundData& b = m_model.working.background;
    b.type = CFrameBackgroundData::Colour;
    b.color = static_cast<std::uint32_t>(colour);
    if (m_changed)
        m_changed();
    // Posted, not sent, so that the grid's event is finished before the dialog handles OK.
    if (chosen)
        ::PostMessageW(::GetAncestor(m_window, GA_ROOT), WM_COMMAND, IDOK, 0);
}
