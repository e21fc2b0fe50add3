#pragma once
// CImageSourcePage (2167 background picture, 2180 letter-paper picture,
// 2183 photo frame): a tab for each source of pictures, the photo boxes
// and a folder; a picture chosen there (a click, Enter or a double click)
// becomes the target's at once, and 配置方法 says whether it is repeated or
// laid over the whole frame (the photo frame has no placement).
#include <array>
#include <functional>
#include <memory>

#include "card/decoration/AnchoredLayout.h"
#include "card/decoration/core/FrameDecorationModel.h"
#include "card/decoration/core/ImageChoice.h"
#include "card/format/FormatPage.h"

class CUnderlayBrowserPage;

class CImageSourcePage : public CFormatPage {
public:
    static constexpr int kTabs = 6031;
    enum Source : int { kPhotoBoxes = 0, kFolder = 1, kSources = 2 };

    CImageSourcePage(decoration::ImageTarget target, decoration::CFrameDecorationModel& model,
                     std::function<void()> changed);
    ~CImageSourcePage() override;
    void Refresh() override;

private:
    void OnInit() override;
    void OnCommand(int, int) override {}
    void OnDestroy() override;
    bool ShowSource(int source);
    // The picture selected on the source shown into the working state.
    void Commit();
    bool OnPageCommand(int id, int code);
    int Placement() const;
    static LRESULT CALLBACK Proc(HWND window, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR, DWORD_PTR self);

    decoration::ImageTarget m_target;
    decoration::CFrameDecorationModel& m_model;
    std::function<void()> m_changed;
    std::array<std::unique_ptr<CUnderlayBrowserPage>, kSources> m_pages;
    int m_source = -1;
    CAnchoredLayout m_layout;
};

// The template of the target's page.
UINT ImageSourceTemplate(decoration::ImageTarget target);
