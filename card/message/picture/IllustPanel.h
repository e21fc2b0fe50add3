#pragma once
// CIllustPanel (508): the message side's picture screen. Its tabs offer
// pictures (the photo boxes, a folder, the favourites; the samples once
// the parts list has some); a picture becomes a new picture frame or goes
// into the selected ones. The panel keeps the recent pictures and how a
// replaced picture is fitted (the picture bits of the card option), and
// runs the face search where its program is installed.
#include <windows.h>

#include <array>
#include <memory>
#include <string>

#include "card/message/picture/RecentPictures.h"
#include "card/message/samples/BrowserReview.h"
#include "layout/Pcx.h"
#include "services/panes/W2Dialog.h"

class CMaterialListPanel;
class CPictureGridPage;
class CSampleTreePanel;
class CUnderlayBrowserPage;
class CUserSettings;

class CIllustPanel : public CW2Dialog {
public:
    static constexpr UINT kTemplateId = 508;
    enum : int {
        kTitle = 6071, kHelp = 6073, kClose = 6174, kAdd = 6041, kChange = 6217, kFolderButton = 6343,
        kPhotoSearch = 6075, kArrange3D = 6040, kFaceSearch = 6074, kAdjust = 6042, kKeepSize = 6328,
        kMethodText = 6333, kMethodButton = 6334, kTabs = 6221, kBrowserReview = 7004, kBrowserReviewSpeed = 7037,
    };
    static constexpr UINT_PTR kBrowserReviewTimer = 224;
    static constexpr std::uint32_t kNoPictureFrame = 0x0F8011D5, kNothingSelected = 0x0F8011DF;
    enum PageKind : int { kSamples = 0, kOrganiser = 1, kFolder = 2, kFavourites = 3, kPageKinds = 4 };
    static constexpr UINT kMethodMenu = 687;
    static constexpr std::uint32_t kFileMissing = 0x0F8007D8;
    static constexpr std::uint32_t kFaceSearchMissing = 0x0F801114;

    CIllustPanel();
    ~CIllustPanel() override;

    // The tab index of a page kind; -1 when the panel has no such tab.
    int TabOf(PageKind kind) const { return m_tabOf[kind]; }
    int TabCount() const { return m_tabCount; }
    int CurrentTab() const;
    // The kind the help answers for the current tab: 1 samples, 2 photo
    // boxes, 3 folder, 4 favourites, 0 none.
    int CurrentTabKind() const;
    bool ShowPage(int tab);
    void RefreshButtons(bool reload);
    // The photo boxes' tab chosen and shown; its viewer window, null when
    // the page could not be made.
    HWND SelectOrganiserPage();

    // A new picture frame of path, one undo step; false when nothing was added.
    bool AddPictureFrame(int sourceTab, const std::wstring& path, int whereabouts);
    // The picture into every selected picture frame, one undo step.
    bool ChangeSelectedPictures(int sourceTab, const std::wstring& path, int whereabouts, bool interactive);

    CRecentPictures& Recent() { return m_recent; }
    // Seconds between two pictures of an auto review, shared by the pages.
    int ReviewSpeed() const { return m_reviewSpeed; }
    void SetReviewSpeed(int seconds) { m_reviewSpeed = seconds < 1 ? 1 : seconds > 5 ? 5 : seconds; }
    // The thumbnail page of a tab (samples, favourites); null for others.
    CPictureGridPage* GridPageOf(int tab) const;
    // Mode 3 (a picture not from the samples): only while Shift is held.
    void NoteRecentPicture(int mode, const std::wstring& path);

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override {}
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    CUnderlayBrowserPage* BrowserOf(int tab) const;
    HWND PageWindow(int tab) const;
    bool MakePage(int tab);
    // The review's picture into the selected picture frames; false (the
    // user told why) when there is none to put or no frame to take it.
    bool PutReviewedPicture();
    void PlacePages();
    void OnSized(int width, int height);
    void OnTabChange();
    // A page's chosen picture (double-click or Enter).
    void OnPageAccept(int tab);
    void OnAdd();
    void OnKeepSize();
    void OnMethodButton();
    void ShowMethod();
    void OnFaceSearch();
    void SendFrameCommand(UINT id) const;
    // The active card for a picture of path; null (the user told) when a
    // file that should be on the disk is not.
    PCXDOC DocumentForPicture(const std::wstring& path, int whereabouts) const;
    // After a picture went on the card: the sound, the recent list, the card drawn.
    void PictureTaken(int sourceTab, const std::wstring& path, bool interactive);
    int Options() const;
    void SetOptions(int mask, int bits) const;

    std::array<int, kPageKinds> m_tabOf{-1, 0, 1, 2};
    int m_tabCount = 3;
    std::array<std::unique_ptr<CUnderlayBrowserPage>, kPageKinds> m_browsers;
    std::unique_ptr<CSampleTreePanel> m_samples;
    std::unique_ptr<CMaterialListPanel> m_favourites;
    int m_reviewSpeed = 3;
    // The auto review of the photo boxes and the folder.
    CBrowserReview m_browserReview{kBrowserReview, kBrowserReviewSpeed, kBrowserReviewTimer};
    CRecentPictures m_recent;
    SIZE m_initialClient{};
    RECT m_tabRect{}, m_titleRect{}, m_helpRect{}, m_closeRect{};
};

// The sheets of the card window that a change of the picture bits reaches.
void SetFitIllustFrameOnAllSheets(bool on);
