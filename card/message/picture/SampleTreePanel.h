#pragma once
// CSampleTreePanel (582): the picture screen's samples page. The categories
// of the current illustration library stand in a tree with a last node of
// the recently used samples; the chosen category's pictures show as
// thumbnails. A library that cannot be read leaves only the recent node
// (the next click in the empty tree or grid tries the library again).
// テンプレート検索 finds an illustration by its booklet code.
#include <windows.h>
#include <commctrl.h>

#include <string>

#include "card/message/picture/PictureGridPage.h"
#include "card/design/PartsSampleTree.h"
#include "card/message/samples/TreeGridSplitter.h"

class CPartsLibraryManager;

class CSampleTreePanel : public CPictureGridPage, private CPartsSampleTree::Owner {
public:
    static constexpr UINT kTemplateId = 582;
    static constexpr int kKind = 2;  // the illustration libraries
    enum : int {
        kLibraryName = 6329, kSwitch = 6330, kTree = 6220, kLabel = 6227, kGrid = 6039, kLarger = 6218,
        kSmaller = 6219, kReview = 7004, kSpeed = 7037, kAddFavourite = 7005, kCatalogSearch = 6221,
    };
    static constexpr int kSplitter = 101;
    static constexpr int kMinTreeWidth = 60, kMinGridWidth = 110;
    static constexpr LPARAM kRecentNode = -2;
    static constexpr UINT kFirstLibraryCommand = 10;
    static constexpr std::uint32_t kCopied = 0x0F8011DA;
    static constexpr std::uint32_t kCopyFailed = 0x0F8011DC;
    static constexpr std::uint32_t kSampleMissing = 0x0F8025BA;

    CSampleTreePanel(CIllustPanel& owner, CPartsLibraryManager* libraries);

    bool IsLibraryOpen() const { return m_tree.IsOpen(); }
    RECT SplitterRect() const { return m_splitter.Rect(); }
    // The tab came up again: a library that was lost is opened again.
    void ReopenLibrary();
    void FillTree();
    bool IsRecentNodeSelected() const;
    void ReloadRecentList();
    std::wstring CurrentFile() override;
    int Whereabouts() const override { return IsRecentNodeSelected() ? 1 : 0; }
    // The current sample copied into the favourites folder.
    void AddToFavourites();
    void ChooseLibrary(int index);
    BOOL PreTranslateMessage(MSG* msg) override;

protected:
    BOOL OnInitDialog() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) override;
    LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override;
    void LayOut(int dx, int dy) override;
    void UpdateControls() override;

private:
    // CPartsSampleTree::Owner: the recently used node after the categories.
    void AddOwnNodes(HWND tree) override;
    bool SelectOwnNode(LPARAM data) override;
    void ListChanged() override;
    void LibraryLost() override;
    void Sound(int id) override { CPictureGridPage::Sound(id); }
    void RemoveCurrentRecent();
    // The page laid out again for its present size (after the bar moved).
    void LayOutAgain();

    CPartsLibraryManager* m_libraries;
    CPartsSampleTree m_tree;
    CTreeGridSplitter m_splitter{kSplitter, kMinTreeWidth, kMinGridWidth};
    RECT m_treeRect{}, m_gridRect{}, m_labelRect{}, m_largerRect{}, m_smallerRect{}, m_nameRect{}, m_switchRect{}, m_searchRect{};
    RECT m_bottomRects[3]{};
};
