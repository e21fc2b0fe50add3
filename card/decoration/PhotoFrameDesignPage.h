/*
 * Declares a page that edits its caller's decoration model in place and reports changes through a
 * callback.
 */
#pragma once
// CPhotoFrameDesignPage (2159): a picture frame without a photo frame, or
// with one chosen from the picture sources below.
#include <functional>
#include <memory>

#include "card/decoration/AnchoredLayout.h"
#include "card/decoration/DesignPicturePage.h"
#include "card/decoration/ImageSourcePage.h"
#include "card/decoration/core/FrameDecorationModel.h"
#include "card/format/FormatPage.h"

class CPhotoFrameDesignPage : public CFormatPage {
public:
    static constexpr UINT kTemplateId = 2159;
    // The inner page is placed over the kDetailArea control.
    static constexpr int kWithout = 6027, kChoose = 6028, kDetailArea = 9527;

    CPhotoFrameDesignPage(decoration::CFrameDecorationModel& model, std::function<void()> changed);
    void Refresh() override;

private:
    void OnInit() override;
    void OnCommand(int id, int code) override;
    void ShowSources(bool shown);

    // Held by reference and handed on to the inner page, so the model must outlive this page.
    decoration::CFrameDecorationModel& m_model;
    std::function<void()> m_changed;
    // Empty until ShowSources(true) builds it.
    std::unique_ptr<CImageSourcePage> m_sources;
    std::unique_ptr<CDesignPicturePage> m_none;
    CAnchoredLayout m_layout;
};
