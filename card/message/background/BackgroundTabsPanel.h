#pragma once
// CBackgroundTabsPanel (599): the picture page of the background screen, a
// tab for each source of pictures: the background samples (when a library
// of them is installed), the photo boxes and a folder. A picture chosen on
// a tab becomes the card's background; 配置方法 on the tab repeats it as a
// pattern ("並べて") or stretches one picture over the card ("全面").
#include <windows.h>

#include <array>
#include <memory>
#include <string>

#include "card/message/background/BackgroundPage.h"
#include "card/message/samples/BrowserReview.h"

class CBackgroundSampleTreePanel;
class CUnderlayBrowserPage;

class CBackgroundTabsPanel : public CBackgroundPage {
public:
    static constexpr UINT kTemplateId = 599;
    static constexpr int kTabs = 6031;
    static constexpr int kFolderPlacement = 6282, kBoxPlacement = 6248;
    static constexpr int kReview = 7004, kSpeed = 7037;
    static constexpr UINT_PTR kReviewTimer = 930;
    enum Source : int { kSamples = 0, kPhotoBoxes = 1, kFolder = 2, kSources = 3 };
    static constexpr DWORD kNothingSelected = 0x0F8011DF;
    static constexpr DWORD kFileMissing = 0x0F8007D8;

    CBackgroundTabsPanel();
    ~CBackgroundTabsPanel() override;

    int TabOf(Source source) const { return m_tabOf[source]; }
    int TabCount() const;
    int CurrentTab() const;
    // The source of the tab shown, -1 for none.
    int CurrentSource() const;
    bool ShowPage(int tab);
    // The picture file selected on the tab shown; false (the user told why)
    // when none is selected or the file is gone.
    bool SelectedFile(std::wstring& path);
    // 1 when 配置方法 of the tab shown says one picture over the card.
    int SinglePicture() const;
    bool PlacementChanging() const { return m_placementChanging; }
    // 配置方法 of each tab from the card's background.
    void SyncPlacementFromDocument();
    void UpdateControls() override;
    // The samples tab's page, null until it was first shown.
    CBackgroundSampleTreePanel* SamplePage() const { return m_samplePage.get(); }
    // The samples tab chose a sample: it becomes the card's background.
    void ChooseSample();
    // The auto review's seconds a picture, shared by the tabs.
    int ReviewSeconds() const { return m_reviewSeconds; }
    void SetReviewSeconds(int seconds);
    // The auto review of the photo boxes or the folder.
    bool IsReviewing() const { return m_review.IsRunning(); }

protected:
    BOOL OnInitDialog() override;
    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    CUnderlayBrowserPage* PageOf(int tab) const;
    HWND PageWindow(int tab) const;
    int SourceOf(int tab) const;
    bool MakePage(int tab);
    void PlacePages();
    void OnTabChange();
    void OnSized(int width, int height);
    void OnChosen();
    bool OnPageCommand(int id, int code);
    // The list of the photo-box or folder tab shown, null on the samples.
    HWND ShownViewer() const;
    // The review's picture: the card's background.
    bool PutReviewedPicture();

    std::array<int, kSources> m_tabOf{-1, 0, 1};
    std::array<std::unique_ptr<CUnderlayBrowserPage>, kSources> m_pages;
    std::unique_ptr<CBackgroundSampleTreePanel> m_samplePage;
    int m_reviewSeconds = 3;
    bool m_placementChanging = false;
    CBrowserReview m_review{kReview, kSpeed, kReviewTimer};
    RECT m_tabRect{};
};
