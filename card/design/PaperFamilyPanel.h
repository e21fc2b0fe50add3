#pragma once
// CPaperFamilyPanel: the page of one paper family on the address side's
// paper tabs: the family's papers from the paper dictionary in a list, the
// card's paper selected. Choosing another paper hands its key to the host.
#include <windows.h>

#include <functional>
#include <string>
#include <vector>

#include "card/design/PaperChoice.h"

class CPaperFamilyPanel {
public:
    using ChoiceHandler = std::function<void(int key)>;

    CPaperFamilyPanel() = default;
    ~CPaperFamilyPanel();
    CPaperFamilyPanel(const CPaperFamilyPanel&) = delete;
    CPaperFamilyPanel& operator=(const CPaperFamilyPanel&) = delete;

    // tab: 0 postcards, 1 reply postcards, 2 envelopes, 3 label sheets.
    bool Create(HWND parent, int tab, ChoiceHandler onChoice);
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
    void Place(const RECT& area);
    // The list's height in the panel: the rest is the summary's.
    static constexpr int kListHeight = 120;

    static LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

private:

    HWND m_window = nullptr;
    HWND m_caption = nullptr;
    HWND m_list = nullptr;
    int m_tab = -1;
    std::vector<FamilyPaper> m_papers;
    ChoiceHandler m_onChoice;
    bool m_filling = false;
};
