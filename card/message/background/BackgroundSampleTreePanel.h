#pragma once
// CBackgroundSampleTreePanel (601): the samples tab of the background
// screen's picture page. The categories of the background library stand in
// a tree, the chosen category's backgrounds as thumbnails; a click on the
// current thumbnail (or Enter) makes it the card's background. The tab
// comes back at the sample chosen last, except the first time after the
// program starts, when it opens at the first category.
#include <windows.h>

#include <string>

#include "card/design/ThumbnailGridLayout.h"
#include "card/message/background/BackgroundPage.h"
#include "card/design/PartsSampleTree.h"
#include "card/message/samples/TreeGridSplitter.h"
#include "card/message/samples/ThumbnailReview.h"

class CBackgroundTabsPanel;
class CPartsLibraryManager;
class CQNImageList;

class CBackgroundSampleTreePanel : public CBackgroundPage, private CPartsSampleTree::Owner {
public:
    static constexpr UINT kTemplateId = 601;
    static constexpr int kKind = 1;  // the background libraries
    enum : int {
        kLibraryName = 6329, kSwitch = 6330, kCatalogSearch = 6221, kTree = 6296, kLabel = 6246, kGrid = 6032, kLarger = 6298,
        kSmaller = 6299, kReview = 7004, kSpeed = 7037,
    };
    static constexpr int kSplitter = 102;
    static constexpr int kMinTreeWidth = 60, kMinGridWidth = 110;
    static constexpr UINT_PTR kReviewTimer = 930;
    static constexpr UINT kFirstLibraryCommand = 10;

    CBackgroundSampleTreePanel(CBackgroundTabsPanel& host, CPartsLibraryManager* parts);
    ~CBackgroundSampleTreePanel() override;

    bool IsLibraryOpen() const { return m_tree.IsOpen(); }
    // The picture of the current thumbnail; empty when there is none or
    // it cannot be had (the library then counts as lost).
    std::wstring CurrentSampleFile();
    // Whether the current sample is one picture over the card rather than
    // a pattern repeated across it.
    bool IsPlainBackgroundSample();
    void StopReview();
    bool IsReviewRunning() const { return m_reviewer.IsRunning(); }
    int SizeIndex() const { return m_sizer.SizeIndex(); }
    RECT SplitterRect() const { return m_splitter.Rect(); }
    void UpdateControls() override;
    BOOL PreTranslateMessage(MSG* msg) override;

protected:
    BOOL OnInitDialog() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    // CPartsSampleTree::Owner.
    void ListChanged() override { UpdateControls(); }
    void ListFilled() override;
    void Sound(int id) override;

    CQNImageList* Grid() const;
    // The current thumbnail as the card's background.
    void Choose();
    void OnReviewButton();
    void OnReviewTick();
    void StepSize(int step);
    void LayOut(int width, int height);
    void SaveProfile();

    CBackgroundTabsPanel& m_host;
    CPartsLibraryManager* m_parts;
    CPartsSampleTree m_tree;
    CTreeGridSplitter m_splitter{kSplitter, kMinTreeWidth, kMinGridWidth};
    CThumbnailGridSizer m_sizer{2, kBackgroundSampleGridRule};
    CThumbnailReview m_reviewer{kReview, kReviewTimer};
    // While the tree follows the stored path, the stored thumbnail is
    // selected too (when the library is the stored one).
    bool m_followingStored = false;
    SampleTreePath m_stored{};
    std::string m_storedLibrary;
    RECT m_treeRect{}, m_gridRect{}, m_labelRect{}, m_largerRect{}, m_smallerRect{}, m_nameRect{}, m_switchRect{}, m_searchRect{};
    RECT m_reviewRect{}, m_speedRect{};
};
