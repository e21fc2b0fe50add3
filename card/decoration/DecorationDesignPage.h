#pragma once
// CDecorationDesignPage (2158): 飾りなし or 飾りをつける; with a decoration
// the decoration-frame page below edits it.
#include <cstdint>
#include <functional>
#include <memory>

#include "card/decoration/AnchoredLayout.h"
#include "card/decoration/DecorationFramePage.h"
#include "card/decoration/DesignPicturePage.h"
#include "card/decoration/core/FrameDecorationModel.h"
#include "card/format/FormatPage.h"

// The help topic of the dialog that holds page (0: the topic stays).
void NameHelpTopic(HWND page, std::uint32_t topic);
// A page created in its parent put over the parent's placeholder control and shown.
void PlacePageOver(HWND page, HWND placeholder);
// A page shown over the parent's placeholder follows it after a resize.
template <typename Page>
void FollowPlaceholder(const std::unique_ptr<Page>& page, HWND parent, int placeholder) {
    if (page && page->Window())
        PlacePageOver(page->Window(), ::GetDlgItem(parent, placeholder));
}

// A page that exists only while it is shown (the parent's placeholder control
// gives its place); make gives a new one. True when it was just made.
template <typename Page, typename Make>
bool ShowOrDrop(std::unique_ptr<Page>& page, bool shown, HWND parent, int placeholder, Make make) {
    if (!shown) {
        if (page && page->Window())
            ::DestroyWindow(page->Window());
        page.reset();
        return false;
    }
    if (page)
        return false;
    page = make();
    PlacePageOver(page->Create(parent), ::GetDlgItem(parent, placeholder));
    return true;
}

class CDecorationDesignPage : public CFormatPage {
public:
    static constexpr UINT kTemplateId = 2158;
    static constexpr int kWithout = 6027, kWith = 6028, kDetailArea = 9527;

    CDecorationDesignPage(decoration::CFrameDecorationModel& model, std::function<void()> changed);
    void Refresh() override;

private:
    void OnInit() override;
    void OnCommand(int id, int code) override;
    // The detail page of the variant: the frame page with a decoration, none without.
    void ShowDetail(bool decorated);

    decoration::CFrameDecorationModel& m_model;
    std::function<void()> m_changed;
    std::unique_ptr<CDecorationFramePage> m_frame;
    std::unique_ptr<CDesignPicturePage> m_none;
    CAnchoredLayout m_layout;
};
