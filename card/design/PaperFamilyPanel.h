#pragma once
// CPaperFamilyPanel: the page of one paper family on the address side's
// paper tabs: the family's papers from the paper dictionary in a list, the
// card's paper selected, and below it the family's button groups (direction,
// digits, sender, the envelope's or label's side). Choosing another paper
// hands its key to the host, a button its setting code and index.
#include <windows.h>

#include <functional>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "card/design/PaperChoice.h"

class CPaperFamilyPanel {
public:
    using ChoiceHandler = std::function<void(int key)>;
    using SettingHandler = std::function<void(int code, int index)>;

    CPaperFamilyPanel() = default;
    ~CPaperFamilyPanel();
    CPaperFamilyPanel(const CPaperFamilyPanel&) = delete;
    CPaperFamilyPanel& operator=(const CPaperFamilyPanel&) = delete;

    // tab: 0 postcards, 1 reply postcards, 2 envelopes, 3 label sheets.
    bool Create(HWND parent, int tab, ChoiceHandler onChoice, SettingHandler onSetting = {});
    HWND Window() const { return m_window; }
    HWND List() const { return m_list; }
    int Tab() const { return m_tab; }
    // The list's id: the family's own list of papers.
    static int ListId(int tab);

    // Reads the family's papers again; false when there are none.
    bool Fill();
    // Selects the card's paper (nothing when it is not listed here).
    void SelectPaper(int key);
    // The key of the selected paper, else of the first; -1 for an empty list.
    int ChosenKey() const;
    const std::vector<FamilyPaper>& Papers() const { return m_papers; }
    // Checks the buttons that match the card and enables the groups that
    // apply to its paper.
    void ShowValues(PCXDOC document);
    // The button id of a group's index; 0 when the panel has no such group.
    int ButtonId(int code, int index) const;
    // The index checked in a group; -1 for none or no such group.
    int CheckedIndex(int code) const;
    void Place(const RECT& area);
    // The first time the user goes to the tab: selects the paper the page
    // remembers (the list stays as it is when it remembers none) and gives
    // the remembered index of each shown group, by setting code.
    std::vector<std::pair<int, int>> RestoreChoice();
    bool Restored() const { return m_restored; }
    // Whether the group's buttons can be used on the card's paper.
    bool IsGroupEnabled(int code) const;
    // The page's choices into its profile (only once it has shown a card).
    void SaveChoice() const;
    // The panel's height: the summary of the card's paper stands below it.
    int Height() const;
    static constexpr int kListHeight = 120;

    static LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

private:
    struct Group {
        int code = 0;
        HWND title = nullptr;
        std::vector<HWND> buttons;
        bool oneRow = true;  // the buttons side by side, else one a line
    };
    void AddGroup(const wchar_t* title, int code, int firstId, std::initializer_list<const wchar_t*> texts,
                  bool oneRow);
    const Group* GroupOf(int code) const;
    void EnableGroup(int code, bool on) const;
    void OnButton(HWND button);

    HWND m_window = nullptr;
    HWND m_caption = nullptr;
    HWND m_list = nullptr;
    int m_tab = -1;
    std::vector<FamilyPaper> m_papers;
    ChoiceHandler m_onChoice;
    SettingHandler m_onSetting;
    std::vector<Group> m_groups;
    bool m_filling = false;
    bool m_shown = false;
    bool m_restored = false;
};
