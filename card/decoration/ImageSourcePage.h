#pragma once
// CImageSourcePage (2167 background picture, 2180 letter-paper picture,
// 2183 photo frame): a tab for each source of pictures, the shipped samples
// (when a library of the target's kind is installed), the photo boxes and a
// folder; a picture chosen there (a click, Enter or a double click)
// becomes the target's at once. A sample is placed as its library says; for
// a picture of the user's 配置方法 says whether it is repeated or laid over
// the whole frame (the photo frame has no placement).
#include <array>
#include <functional>
#include <memory>

#include "card/decoration/AnchoredLayout.h"
#include "card/decoration/core/FrameDecorationModel.h"
#include "card/decoration/core/ImageChoice.h"
#include "card/format/FormatPage.h"

class CDecorationSamplePage;
class CUnderlayBrowserPage;

class CImageSourcePage : public CFormatPage {
public:
    static constexpr int kTabs = 6031;
    enum Source : int { kPhotoBoxes = 0, kFolder = 1, kSources = 2, kSamples = 2 };

    CImageSourcePage(decoration::ImageTarget target, decoration::CFrameDecorationModel& model,
                     std::function<void()> changed);
    ~CImageSourcePage() override;
    void Refresh() override;

private:
    void OnInit() override;
    void OnCommand(int, int) override {}
    void OnDestroy() override;
    bool ShowSource(int source);
    // The source of a tab and the tab of a source.
    int SourceOfTab(int tab) const { return m_samplesOffered ? (tab == 0 ? kSamples : tab - 1) : tab; }
    int TabOfSource(int source) const { return m_samplesOffered ? (source == kSamples ? 0 : source + 1) : source; }
    bool ShowSamples();
    // The picture selected on the source shown into the working state.
    void Commit();
    void Take(const std::wstring& path, bool wholeArea, bool userFile);
    bool OnPageCommand(int id, int code);
    int Placement() const;
    static LRESULT CALLBACK Proc(HWND window, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR, DWORD_PTR self);

    decoration::ImageTarget m_target;
    decoration::CFrameDecorationModel& m_model;
    std::function<void()> m_changed;
    std::array<std::unique_ptr<CUnderlayBrowserPage>, kSources> m_pages;
    std::unique_ptr<CDecorationSamplePage> m_samples;
    bool m_samplesOffered = false;
    int m_source = -1;
    CAnchoredLayout m_layout;
};

// The template of the target's page.
UINT ImageSourceTemplate(decoration::ImageTarget target);
// The kind of sample library that holds the target's pictures.
int SampleLibraryKind(decoration::ImageTarget target);
