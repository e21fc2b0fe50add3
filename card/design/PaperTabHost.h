#pragma once
// CPaperTabHost: the paper tabs of the address side's settings screen. Each
// paper family's tab shows its page (its papers, size and settings);
// "ユーザー" (the summary of the card's paper) is there only while the card
// is on the user's own paper. Choosing a tab or a paper puts that paper on
// the card at once, and new cards start on it. A family's page is made when
// it is first shown or asked for, and the summary likewise: the screen shows
// one at a time, and a start should not pay for the rest.
#include <windows.h>

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "card/design/PaperPanel.h"
#include "card/design/PaperSummaryPanel.h"
#include "card/design/ReplyCardSamplePanel.h"
#include "layout/Pcx.h"

class CPaperTabHost {
public:
    static constexpr int kTab = 6002;
    static constexpr int kUserTab = 4;
    static constexpr int kFamilyCount = 4;
    // Asked before the user's own paper gives way to a listed one.
    static constexpr std::uint32_t kAskLeaveUserPaper = 0x0F80115F;

    struct Callbacks {
        std::function<PCXDOC()> document;             // the card's front side; null: none
        std::function<void(std::uint32_t)> report;    // a code to show
        std::function<int(std::uint32_t)> ask;        // a question's answer
        std::function<void()> paperChanged;           // after a paper was put on the card
        std::function<void(bool)> senderChosen;       // あり (true) or なし chosen on a postcard page
        // A sample card file onto the active card; false when it failed.
        std::function<bool(const std::wstring&)> loadSample;
    };

    CPaperTabHost() = default;
    // The libraries the samples come from (null: no samples; set before Create).
    void SetLibraries(CPartsLibraryManager* libraries) { m_libraries = libraries; }
    ~CPaperTabHost();
    CPaperTabHost(const CPaperTabHost&) = delete;
    CPaperTabHost& operator=(const CPaperTabHost&) = delete;

    bool Create(HWND parent);
    void SetCallbacks(Callbacks callbacks) { m_callbacks = std::move(callbacks); }
    HWND Tabs() const { return m_tabs; }
    int CurrentTab() const { return m_current; }
    // Made when first asked for, describing the card; its Window() is null
    // when that failed.
    CPaperSummaryPanel& Summary();
    // Made when first asked for; its Window() is null when that failed.
    CPaperPanel& Family(int tab);
    // Makes a family's page, hidden, before it is asked for; false when it
    // was there already.
    bool PrepareFamily(int tab);
    // The tab of the card's paper, its list and summary; false when the
    // paper is unknown (the screen then stays as it was).
    bool ShowPaper(PCXDOC document);
    // Puts the tabs and the page into the rectangle.
    void Place(const RECT& area);
    // The tab the user chose: its family's paper goes on the card.
    void OnSelChange();
    // Ctrl+Tab (backwards with Shift): the next family's tab, wrapping
    // around the four families.
    void CycleTab(bool backwards);

    // The family of the current tab as the sample panel knows it: 0
    // postcards, 1 reply postcards, 2 envelopes; -1 any other tab.
    int PaperKindValue() const;
    // 6224 of a page: the samples of the family in the page's place.
    void OnSampleSelect();
    // 6225 of the samples: the current tab's page again.
    void OnBackToPaper();
    bool IsSampleMode() const { return m_sampleMode; }
    CReplyCardSamplePanel* Samples() { return m_samples.get(); }
    // Enables each page's 6224 when its family has a sample library.
    void UpdateSampleButtons();

private:
    PCXDOC Document() const;
    void Report(std::uint32_t code) const;
    void ApplyPaper(int key);
    // A button of a family's page: its setting goes on the card.
    void ApplySetting(int code, int index);
    // Something else on the card changed on a page (the envelope's flap).
    void PageChanged(std::uint32_t code);
    // The shown family's paper and buttons are kept for new cards.
    void RememberChoice();
    void ShowPage(int tab);
    void PlacePages();
    // The rectangle of a page inside the tabs; empty before Place.
    RECT PageRect() const;
    void PlacePage(HWND page) const;
    void MakeFamily(int tab);
    void MakeSummary();
    void UpdateSampleButton(int tab);

    HWND m_tabs = nullptr;
    std::array<std::unique_ptr<CPaperPanel>, kFamilyCount> m_families;
    CPaperSummaryPanel m_summary;
    Callbacks m_callbacks;
    std::unique_ptr<CReplyCardSamplePanel> m_samples;
    CPartsLibraryManager* m_libraries = nullptr;
    HWND m_parent = nullptr;
    bool m_sampleMode = false;
    PCXDOC m_shown = nullptr;
    RECT m_area{};
    int m_current = -1;
};
