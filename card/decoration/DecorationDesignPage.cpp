/*
 * Chooses between a decorated and a plain frame, and keeps one inner page over the placeholder to
 * match. The inner frame page reports its changes through a callback that first tells the owner
 * and then refreshes that page, so its controls follow the new values. The helpers for placing
 * pages and naming help topics serve the other design pages too.
 */
#include "card/decoration/DecorationDesignPage.h"

#include <utility>

#include "card/decoration/core/DecorationHelp.h"

void NameHelpTopic(HWND page, std::uint32_t topic) {
    // The topic is set on the root window, since the page is a child inside the dialog.
    if (topic != 0)
        ::SetWindowContextHelpId(::GetAncestor(page, GA_ROOT), topic);
}

void PlacePageOver(HWND page, HWND placeholder) {
    RECT area{};
    // A child is positioned in its parent's coordinates, so the placeholder's screen rectangle is
    // mapped to the parent first. HWND_TOP then puts the page above the placeholder.
    HWND parent = ::GetParent(page);
    ::GetWindowRect(placeholder, &area);
    ::MapWindowPoints(nullptr, parent, reinterpret_cast<POINT*>(&area), 2);
    ::SetWindowPos(page, HWND_TOP, area.left, area.top, area.right - area.left, area.bottom - area.top, SWP_SHOWWINDOW);
}

CDecorationDesignPage::CDecorationDesignPage(decoration::CFrameDecorationModel& model, std::function<void()> changed)
    : CFormatPage(kTemplateId), m_model(model), m_changed(std::move(changed)) {}

void CDecorationDesignPage::OnInit() {
    m_layout.Attach(m_window, {{kDetailArea, CAnchoredLayout::kGrowX | CAnchoredLayout::kGrowY}},
                    [this] {
                        FollowPlaceholder(m_frame, m_window, kDetailArea);
                        FollowPlaceholder(m_none, m_window, kDetailArea);
                    });
    ShowDetail(m_model.working.Area().decorationOn != 0);
}

void CDecorationDesignPage::ShowDetail(bool decorated) {
    Check(m_window, kWithout, !decorated);
    Check(m_window, kWith, decorated);
    // The callback captures this and looks m_frame up when it runs, as the pointer is not yet
    // filled while the page is being made.
    const auto make = [this] {
        return std::make_unique<CDecorationFramePage>(m_model, [this] {
            if (m_changed)
                m_changed();
            m_frame->Refresh();
        });
    };
    // A new page is filled here; one that stood already is left alone, and Refresh below updates
    // it itself.
    if (ShowOrDrop(m_frame, decorated, m_window, kDetailArea, make))
        m_frame->Refresh();
    ShowPicture(m_none, !decorated, CDesignPicturePage::kNoDecoration, m_window, kDetailArea);
    NameHelpTopic(m_window, decoration::DesignPageHelpId(decoration::DesignPage::Decoration, decorated ? 1 : 0,
                                                         m_model.working.GetHelpKind()));
}

void CDecorationDesignPage::Refresh() {
    ShowDetail(m_model.working.Area().decorationOn != 0);
    if (m_frame)
        m_frame->Refresh();
}

void CDecorationDesignPage::OnCommand(int id, int code) {
    if (code != BN_CLICKED || (id != kWithout && id != kWith))
        return;
    const bool decorated = id == kWith;
    // Only the switch is written. The shape, colours and other decoration values stay, and show
    // again when the decoration is turned back on.
    m_model.working.Area().decorationOn = decorated ? 1 : 0;
    if (m_changed)
        m_changed();
    ShowDetail(decorated);
}
