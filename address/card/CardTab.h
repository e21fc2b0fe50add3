#pragma once
// CCardTab: the tabbed page of the card. It shows one of six pages at a
// time (住所, 連絡先, 個人, グループ, 送受, フリー) under a tab strip; the
// page of a tab is made when the tab is chosen and goes when another is.
// The tab chosen last stays chosen for later records and later cards.
#include <windows.h>

#include <memory>

#include "uilib/dialog/QxDialog.h"

class CCardChild;
class CCardEntryHost;

// Ctrl+Tab (with or without Shift) pressed.
bool IsCtrlTab(const MSG& msg);

class CCardTab : public CQxDialog {
public:
    static constexpr int kTemplateId = 1025;
    static constexpr int kTabControl = 16404;
    static constexpr int kTabCount = 6;

    CCardTab();
    ~CCardTab() override;

    bool CreateTab(CCardEntryHost* container, int fontSize);
    // Shows the record in the page shown.
    bool LoadRecord(int rid);
    void ShowPage(int index, bool takeFocus);
    // The next tab (forward) or the previous one, wrapping at the ends.
    void Cycle(bool forward);

    int ShownIndex() const { return m_shownIndex; }
    CCardChild* ShownPage() const { return m_page.get(); }
    // The template of each tab's page.
    static int PageOfTab(int index);
    // The tab chosen last (kept for the life of the program).
    static int CurrentIndex();

    LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override;

protected:
    BOOL OnInitDialog() override;
    BOOL PreTranslateKey(MSG* msg) override;
    void OnOK() override;
    void OnCancel() override;

private:
    void BuildTabs();

    CCardEntryHost* m_container = nullptr;
    int m_fontSize = 9;
    std::unique_ptr<CCardChild> m_page;
    POINT m_origin{};
    int m_shownIndex = -1;
    bool m_switching = true;
};
