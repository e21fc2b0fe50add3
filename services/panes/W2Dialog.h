#pragma once
// CW2Dialog: the panel dialog base of the setting screens and the card
// window. When the panel is resized it keeps up to two controls at its right
// edge, stretches a top strip, and lets the tab control 6002 and the page of
// its current tab grow with the panel.
#include <windows.h>

#include <vector>

#include "uilib/dialog/QxDialog.h"

class CW2Dialog : public CQxDialog {
    FW_DECLARE_DYNAMIC(CW2Dialog)
public:
    static constexpr UINT kTabControlId = 6002;

    CW2Dialog() = default;
    explicit CW2Dialog(UINT templateId, CFwWnd* parent = nullptr) : CQxDialog(templateId, parent) {}

    // The client size the panel was made with (0 by 0 before).
    SIZE GetCreatedClientSize() const { return {m_createdWidth, m_createdHeight}; }

    // The controls the resize rule moves, taken with their present places
    // (call after the panel is made).
    void SetRightEdgeControls(HWND first, HWND second = nullptr);
    void SetTopStrip(HWND strip);
    // One page a tab, in tab order.
    void AddPage(HWND page) { m_pages.push_back(page); }
    // A current page that overrides the tab control's selection (or not).
    void SetCurrentPage(HWND page, bool overridesTab) {
        m_currentPage = page;
        m_pageOverridesTab = overridesTab;
    }

protected:
    BOOL OnInitDialog() override;
    void OnSize(UINT type, int cx, int cy);
    FW_DECLARE_MESSAGE_MAP()

private:
    struct Placed {
        HWND window = nullptr;
        RECT rect{};  // where it was made, in client coordinates
    };
    Placed PlaceOf(HWND window) const;
    HWND PageToShow() const;

    int m_createdWidth = 0;
    int m_createdHeight = 0;
    Placed m_rightEdge[2];
    HWND m_topStrip = nullptr;
    int m_topStripHeight = 0;
    Placed m_tab;
    std::vector<HWND> m_pages;
    HWND m_currentPage = nullptr;
    bool m_pageOverridesTab = false;
};
