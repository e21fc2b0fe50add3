#pragma once
// CPaperPanel: the page of one paper family on the address side's paper
// tabs. Each family's page (CCardPaperPanel, CReplyCardPaperPanel,
// CEnvelopePaperPanel, CLabelPaperPanel) has its own lists for choosing the
// paper; all of them show the paper's size and carry the button groups of
// the settings that depend on the paper. Choosing a paper hands its
// dictionary key to the host, a button its setting code and index; the
// page's choices are kept for the next run.
#include <windows.h>

#include <functional>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "card/PaperPreview.h"
#include "card/design/PaperListFills.h"
#include "layout/Pcx.h"

class CPaperPanelProfile;

class CPaperPanel {
public:
    using ChoiceHandler = std::function<void(int key)>;
    using SettingHandler = std::function<void(int code, int index)>;
    // Something else on the card changed (the flap): the screen refreshes.
    using ChangeHandler = std::function<void(std::uint32_t code)>;
    static constexpr int kSizeText = 6001, kSampleButton = 6224;

    explicit CPaperPanel(int tab) : m_tab(tab) {}
    virtual ~CPaperPanel();
    CPaperPanel(const CPaperPanel&) = delete;
    CPaperPanel& operator=(const CPaperPanel&) = delete;

    bool Create(HWND parent, ChoiceHandler onChoice, SettingHandler onSetting = {}, ChangeHandler onChange = {});
    // Keeps the page's choices and destroys its window (before the page
    // object goes: the choices are read through the family's own lists).
    void Destroy();
    HWND Window() const { return m_window; }
    // What 6224 "サンプル選択へ" does (the host shows the samples in the
    // page's place); the button is enabled only while samples exist.
    void SetSampleHandler(std::function<void()> handler) { m_onSample = std::move(handler); }
    void EnableSamples(bool on) const;
    // Where the page finds the card (the envelope's flap goes on it).
    void SetDocumentSource(std::function<PCXDOC()> source) { m_document = std::move(source); }
    HWND Item(int id) const { return m_window ? ::GetDlgItem(m_window, id) : nullptr; }
    // 0 postcards, 1 reply postcards, 2 envelopes, 3 label sheets.
    int Tab() const { return m_tab; }

    // Reads the family's papers again; false when there are none.
    virtual bool Fill() = 0;
    // Selects the card's paper in the lists (their first entries when it is
    // not listed here).
    virtual void SelectPaper(int key) = 0;
    // The entry the lists' selections name; -1 for none.
    virtual int ChosenKey() const = 0;
    // The family's keys, for finding the paper the page remembers.
    std::vector<int> Keys() const;

    // Checks the buttons that match the card, enables the groups that apply
    // to its paper and shows its size.
    virtual void ShowValues(PCXDOC document);
    // The button id of a group's index; 0 when the page has no such group.
    int ButtonId(int code, int index) const;
    // The index checked in a group; -1 for none or no such group.
    int CheckedIndex(int code) const;
    bool IsGroupEnabled(int code) const;
    std::wstring Text(int id) const;

    void Place(const RECT& area);
    // The first time the user goes to the tab: selects the paper the page
    // remembers (the lists stay as they are when it remembers none) and gives
    // the remembered index of each shown group, by setting code.
    std::vector<std::pair<int, int>> RestoreChoice();
    bool Restored() const { return m_restored; }
    // After the paper and the groups went on the card on a first visit:
    // what else the page remembers (the envelope's flap).
    virtual void ApplyRestoredExtras(PCXDOC) {}
    // The page's choices into its profile (only once it has shown a card).
    void SaveChoice() const;

    static LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

protected:
    // One line of the page: its windows side by side (width 0 shares what
    // the fixed widths leave), shown unless the page hides the line.
    struct Line {
        std::vector<HWND> windows;
        std::vector<int> widths;
        int height = 18;
        int indent = 4;
        bool shown = true;
    };
    struct Group {
        int code = 0;
        HWND title = nullptr;
        std::vector<HWND> buttons;
    };

    virtual void CreateControls() = 0;
    // A control's notification; true when the page handled it.
    virtual bool OnControl(int id, int notify, HWND control) = 0;
    virtual void SaveExtras(CPaperPanelProfile&) const {}
    virtual void RestoreExtras(const CPaperPanelProfile&) {}
    virtual void OnTimer(UINT_PTR) {}
    // A group's button was clicked (before the setting goes to the host).
    virtual void OnGroupClicked(int, int) {}

    HWND AddControl(const wchar_t* className, const wchar_t* text, DWORD style, int id, DWORD exStyle = 0);
    HWND AddStatic(const wchar_t* text, int id = -1) { return AddControl(L"STATIC", text, SS_LEFT, id); }
    HWND AddList(int id);
    int AddLine(std::vector<HWND> windows, std::vector<int> widths = {}, int height = 18, int indent = 4);
    void ShowLine(int line, bool shown);
    // A group of radio buttons under its title, side by side (one a line
    // when across is false).
    void AddGroup(const wchar_t* title, int code, std::initializer_list<int> ids,
                  std::initializer_list<const wchar_t*> texts, bool across = true, int titleId = -1);
    const Group* GroupOf(int code) const;
    void EnableGroup(int code, bool on) const;
    void SetGroupIndex(int code, int index) const;
    // The size text and the drawing of the sheet (preview id 0: none).
    void AddSizeLine();
    int AddPreview(int id);
    void ShowPaperSize(const PcxDocumentData& paper);
    void AddSampleButton();
    void Relayout();

    // List helpers: the texts go in as they are; selecting a text not in the
    // list selects the first entry.
    static void FillList(HWND list, const std::vector<std::u16string>& texts, bool combo = false);
    static void SelectText(HWND list, const std::u16string& text, bool combo = false);
    static std::u16string SelectedText(HWND list, bool combo = false);
    static std::wstring SelectedTextAt(HWND list, LRESULT index, bool combo);

    PCXDOC Document() const { return m_document ? m_document() : nullptr; }

    // True while the page sets its own controls (their notifications are
    // then not the user's).
    bool m_filling = false;
    std::vector<OfferedPaper> m_papers;
    ChoiceHandler m_onChoice;
    ChangeHandler m_onChange;

private:
    void OnButton(HWND button);
    void DrawPreview(const DRAWITEMSTRUCT& item) const;

    HWND m_window = nullptr;
    int m_tab;
    int m_previewId = 0;
    PaperPreviewValues m_sheet{};
    bool m_hasSheet = false;
    SettingHandler m_onSetting;
    std::function<PCXDOC()> m_document;
    std::function<void()> m_onSample;
    std::vector<Line> m_lines;
    std::vector<Group> m_groups;
    RECT m_area{};
    bool m_laidOut = false;
    bool m_shown = false;
    bool m_restored = false;
};
