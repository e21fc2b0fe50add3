#pragma once
// CSampleListPanel: the message side's sample screen (dialog 506). The
// categories of the current card-design library stand in a tree; the
// designs of the chosen category show as thumbnails, filtered by the
// card's orientation. A click on the current thumbnail (or Enter) puts
// that design on the active card. With no library installed only a notice
// shows; a library that cannot be read empties the lists, and the next
// click or Enter in the grid tries it again.
#include <windows.h>
#include <commctrl.h>

#include <array>
#include <functional>
#include <utility>
#include <string>

#include "card/design/ThumbnailGridLayout.h"
#include "card/message/samples/TreeGridSplitter.h"
#include "card/message/samples/ThumbnailReview.h"
#include "card/core/SampleTreePath.h"
#include "services/panes/W2Dialog.h"

class CPartsLibraryManager;
namespace filer {
struct FilerNotify;
}
class CQNImageList;

class CSampleListPanel : public CW2Dialog {
public:
    static constexpr UINT kTemplateId = 506;
    static constexpr int kKind = 0;  // the card-design libraries
    enum : int {
        kTitle = 6179, kHelpButton = 6181, kCloseButton = 6183, kLibraryName = 6329, kSwitch = 6330,
        kTree = 6322, kListLabel = 6323, kGrid = 6019, kPortrait = 6022, kLandscape = 6023, kBoth = 6024,
        kLarger = 6214, kSmaller = 6215, kOpenFile = 7005, kNotInstalled = 6332, kReview = 7004, kReviewSpeed = 7037,
        kCatalogSearch = 6221,
    };
    static constexpr UINT kReviewTimer = 930;
    static constexpr int kSplitter = 101;
    // The narrowest the tree and the grid get when the bar between them moves.
    static constexpr int kMinTreeWidth = 60, kMinGridWidth = 110;
    // The speed menu's items, fastest first, and their seconds.
    static constexpr UINT kFirstLibraryCommand = 10;
    // What 6332 says: no library at all, or one that cannot be read (the
    // tree's width takes short lines).
    static constexpr const wchar_t* kNotInstalledNotice = L"サンプルがインストールされていません。";
    static constexpr const wchar_t* kUnreadableNotice =
        L"サンプルを\r\n読み込めません\r\nでした。\r\n\r\n一覧を\r\nクリックすると\r\n読み込み直します。";
    // The orientation buttons, 7005 and the review's, kept below the lists.
    static constexpr int kBottomCount = 6;

    struct Host {
        // Puts a sample card file on the active card (interactive: a
        // notice may follow the load); false when it failed.
        std::function<bool(const std::wstring&, bool interactive)> load;
        std::function<void(int)> playSound;
        // A command of the main window (ファイル > 開く).
        std::function<void(UINT)> sendCommand;
        // The active card as a PNG picture at scale percent (the auto
        // review's export); false when it was not written.
        std::function<bool(const std::wstring& file, int scale)> exportImage;
        // A plain message to the user.
        std::function<void(const std::wstring&)> showMessage;
    };

    CSampleListPanel(CPartsLibraryManager* libraries, Host host);
    ~CSampleListPanel() override;

    bool IsLibraryOpen() const { return m_libraryOpen; }
    int SizeIndex() const { return m_sizer.SizeIndex(); }
    const SampleTreePath& Path() const { return m_path; }
    CQNImageList* Grid() const;

    // The screen came up again: a library that was closed is opened again.
    void ReopenLibrary();
    // Fills the tree from the open library and opens its first category.
    void FillTree();
    // A click on a thumbnail: the current one is loaded, another one only
    // becomes current.
    void ClickThumbnail(int index);
    // Loads the current thumbnail's design; false when it was not loaded.
    bool LoadSampleCard(bool fromReview = false);
    // The auto review: 7004 starts it on the current design and stops it;
    // each tick of its timer shows the next design.
    void OnReviewButton();
    void StopReview();
    void OnReviewTick();
    bool IsReviewRunning() const { return m_reviewer.IsRunning(); }
    // Seconds between two designs (1..5), as the speed menu chose.
    int ReviewSpeed() const { return m_reviewSpeed; }
    void SetReviewSpeed(int seconds);
    // The bar between the tree and the grid, in client coordinates; moved
    // to a left edge, within the narrowest widths of both.
    RECT SplitterRect() const { return m_splitter.Rect(); }
    void MoveSplitter(int left);
    // The library menu's item i, as the switch button chooses it.
    void ChooseLibrary(int index);
    // 6022, 6023 or 6024.
    void OnOrientation(int button);
    void OnLarger();
    void OnSmaller();
    BOOL PreTranslateMessage(MSG* msg) override;

protected:
    BOOL OnInitDialog() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) override;
    LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override;
    void OnOK() override {}
    void OnCancel() override { StopReview(); }

private:
    bool OpenCurrentLibrary();
    void ShowNotInstalled();
    bool FillTreeLevel(int depth, HTREEITEM parent);
    SampleTreePath PathOfItem(HTREEITEM item) const;
    bool IsFolderItem(HTREEITEM item) const;
    void OnTreeSelChanged(HTREEITEM item);
    void OnTreeExpanding(HTREEITEM item);
    void FillList(int depth);
    void ApplyOrientationAttribute();
    void UpdateControls();
    void LayoutList();
    void StepSize(int step);
    void MarkClosed();
    void RetryOpening();
    void ShowLibraryMenu();
    void ShowSpeedMenu();
    // The machine may ask the auto review for a picture of each design.
    void ExportReviewedSample(const std::wstring& sampleFile);
    void LayOut(int width, int height);
    // Where the bar's left edge may lie, in client coordinates.
    void OnDestroyPanel();
    std::string LibraryName() const;
    void ShowLibraryName(const std::string& name);
    void Sound(int id) const;

    CPartsLibraryManager* m_libraries;
    Host m_host;
    SampleTreePath m_path{};
    int m_libraryCount = 0;
    bool m_libraryOpen = false;
    int m_orientationButton = kBoth;
    CThumbnailGridSizer m_sizer{1};
    int m_lastItem = 1;
    int m_listDepth = 0;  // path entries of the thumbnails shown, 0 for none
    bool m_expandOnSelect = false;
    bool m_suppressTreeNotify = false;
    bool m_soundsOn = false;
    CThumbnailReview m_reviewer{kReview, kReviewTimer};
    int m_reviewSpeed = 3;
    // The layout captured at initialisation.
    SIZE m_initial{};
    RECT m_treeRect{}, m_gridRect{}, m_largerRect{}, m_smallerRect{}, m_nameRect{}, m_switchRect{}, m_searchRect{};
    std::array<RECT, kBottomCount> m_bottomRects{};
    RECT m_listLabelRect{};
    CTreeGridSplitter m_splitter{kSplitter, kMinTreeWidth, kMinGridWidth};
};
