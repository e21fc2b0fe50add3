/*
 * Switches a picture frame between no photo frame and one picked from the picture sources. The
 * page opens on the option that the working area record calls for, and ShowSources keeps the two
 * buttons, the inner page and the help topic in step. Going without a frame is stored here,
 * whereas a chosen frame is stored through the inner source page, which gets the same model and
 * callback.
 */
#include "card/decoration/PhotoFrameDesignPage.h"

#include <utility>

#include "card/decoration/DecorationDesignPage.h"
#include "card/decoration/core/DecorationHelp.h"

using namespace decoration;

CPhotoFrameDesignPage::CPhotoFrameDesignPage(CFrameDecorationModel& model, std::function<void()> changed)
    : CFormatPage(kTemplateId), m_model(model), m_changed(std::move(changed)) {}

void CPhotoFrameDesignPage::OnInit() {
    m_layout.Attach(m_window, {{kDetailArea, CAnchoredLayout::kGrowX | CAnchoredLayout::kGrowY}},
                    [this] {
                        FollowPlaceholder(m_sources, m_window, kDetailArea);
                        FollowPlaceholder(m_none, m_window, kDetailArea);
                    });
    ShowSources(PhotoFrameShown(m_model.working.Area().photoFrameCutout));
}

void CPhotoFrameDesignPage::ShowSources(bool shown) {
    Check(m_window, kWithout, !shown);
    Check(m_window, kChoose, shown);
    ShowOrDrop(m_sources, shown, m_window, kDetailArea, [this] {
        return std::make_unique<CImageSourcePage>(ImageTarget::PhotoFrame, m_model, m_changed);
    });
    ShowPicture(m_none, !shown, CDesignPicturePage::kNoPhotoFrame, m_window, kDetailArea);
    NameHelpTopic(m_window, DesignPageHelpId(DesignPage::PhotoFrame, shown ? 1 : 0, m_model.working.GetHelpKind()));
}

void CPhotoFrameDesignPage::Refresh() {
    // Null while the "without" option is shown.
    if (m_sources)
        m_sources->Refresh();
}

void CPhotoFrameDesignPage::OnCommand(int id, int code) {
    if (code != BN_CLICKED || (id != kWithout && id != kChoose))
        return;
    ShowSources(id == kChoose);
    if (id == kWithout) {
        // The frame goes; the cutout stays.
        PcxAreaRecord& area = m_model.working.Area();
        // One field carries both photo frame and cutout, so it is reduced to its cutout part
        // instead of being set to 0.
        area.photoFrameCutout = CutoutKind(area.photoFrameCutout);
        if (m_changed)
            m_changed();
    }
}
