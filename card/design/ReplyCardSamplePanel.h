#pragma once
// CReplyCardSamplePanel: the sample designs of the paper screen. It stands in
// the place of a paper page: the sample kinds of the paper family's library
// (parts kind 6 postcards, 5 reply postcards, 7 envelopes) above a grid of
// thumbnails; a click on the current thumbnail (or Enter) puts that design
// on the active card, and 6225 goes back to the paper page. Made once per
// paper screen from template 581 and kept; what the host does (which
// family is current, going back, loading a file) it hands over as callbacks.
#include <windows.h>

#include <array>
#include <cstdint>
#include <functional>
#include <string>

#include "card/design/ThumbnailGridLayout.h"
#include "uilib/dialog/QxDialog.h"

class CPartsLibraryManager;
class CQNImageList;

class CReplyCardSamplePanel : public CQxDialog {
public:
    static constexpr UINT kTemplateId = 581;
    enum : int {
        kLibraryName = 6329, kSwitch = 6330, kKindLabel = 6209, kKinds = 6208, kListLabel = 6210, kGrid = 6211,
        kLarger = 6265, kSmaller = 6266, kBack = 6225,
    };
    static constexpr UINT kFirstLibraryCommand = 10;
    static constexpr int kStartSizeIndex = 2;

    struct Host {
        // The family of the host's current page: 0 postcards, 1 reply
        // postcards, 2 envelopes; anything else has no samples.
        std::function<int()> paperKind;
        // 6225: the host shows its paper page again.
        std::function<void()> back;
        // Puts a sample card file on the active card; false when it failed.
        std::function<bool(const std::wstring&)> load;
        // Ctrl+Tab in the panel: the host's next (or previous) tab.
        std::function<void(bool backwards)> cycleTab;
        std::function<void(int)> playSound;
    };

    CReplyCardSamplePanel(CPartsLibraryManager* libraries, Host host);
    ~CReplyCardSamplePanel() override;
    // False (and no window) when the host's family has no parts kind.
    bool CreatePanel(CFwWnd* parent);

    // The parts kind of a family: 0 -> 6, 1 -> 5, 2 -> 7, else -1.
    static int PartsKindOfPaper(int paperKind);
    // The kind for the host's current family; true when it changed (the
    // panel is then to be initialised again).
    bool SelectPartsKind();
    // Opens the kind's current library and fills the lists; false without
    // a parts kind.
    bool InitLibrary();

    int PartsKind() const { return m_partsKind; }
    bool IsLibraryOpen() const { return m_libraryOpen; }
    int SizeIndex() const { return m_sizer.SizeIndex(); }
    const std::array<std::int32_t, 10>& Path() const { return m_path; }
    CQNImageList* Grid() const;
    // The thumbnail under a client point of the grid (1-based), 0 for none.
    int ThumbnailAt(POINT gridPoint) const;
    // A click on a thumbnail: the current one is loaded, another one only
    // becomes current.
    void ClickThumbnail(int index);
    // The library menu's item i, as the switch button chooses it.
    void ChooseLibrary(int index);
    void OnLarger();
    void OnSmaller();
    // Loads the current thumbnail's sample; false when it was not loaded.
    bool LoadItem();
    // Clicks and Enter in the lists, and Ctrl+Tab to the host.
    BOOL PreTranslateMessage(MSG* msg) override;

protected:
    BOOL OnInitDialog() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override;
    void OnOK() override {}
    void OnCancel() override {}

private:
    void FillKinds();
    void FillList();
    void OnKindChange();
    void UpdateControls();
    void LayoutList();
    void StepSize(int step);
    void MarkClosed();
    void RetryOpening();
    void ShowLibraryMenu();
    void LayOut(int width, int height);
    void OnDestroyPanel();
    std::string LibraryName() const;
    void Sound(int id) const;

    CPartsLibraryManager* m_libraries;
    Host m_host;
    int m_partsKind = -1;
    int m_lastPartsKind = -1;
    std::array<std::int32_t, 10> m_path{};
    int m_libraryCount = 0;
    bool m_libraryOpen = false;
    CThumbnailGridSizer m_sizer{kStartSizeIndex};
    bool m_suppressListNotify = false;
    // The layout captured at initialisation.
    SIZE m_initial{};
    RECT m_gridRect{}, m_largerRect{}, m_smallerRect{}, m_backRect{};
};
