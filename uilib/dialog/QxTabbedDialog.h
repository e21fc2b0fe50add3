#pragma once
// CQxTabbedDialog: a dialog that shows one of its pages under a tab strip.
// The template marks the strip's place with a placeholder item (class
// "QxTb", or "SysTabControl32" with id 0x7C00) that the dialog replaces with
// its own CQxTabControl. Pages are made on first display; leaving a page
// validates it first.
#include <windows.h>

#include <memory>
#include <vector>

#include "uilib/controls/QxTabControl.h"
#include "uilib/dialog/QxDialog.h"

class CQxTabbedDialogAccessible;
class CQxTabbedPage;

class CQxTabbedDialog : public CQxDialog {
    FW_DECLARE_DYNAMIC(CQxTabbedDialog)
public:
    CQxTabbedDialog();
    explicit CQxTabbedDialog(UINT templateId, CFwWnd* parent = nullptr);
    ~CQxTabbedDialog() override;

    // The dialog owns the pages it holds.
    void AddPage(CQxTabbedPage* page);
    void RemovePage(int index);
    void DeleteAllPages();
    int FindPage(const CQxTabbedPage* page) const;
    CQxTabbedPage* GetActivePage() const;
    int GetActiveIndex() const { return m_nCurrent; }
    int GetPageCount() const { return static_cast<int>(m_pages.size()); }
    CQxTabbedPage* GetPage(int index) const;
    // 1 when the page is shown.
    BOOL SetActivePage(int index);
    BOOL SetActivePage(CQxTabbedPage* page) { return SetActivePage(FindPage(page)); }
    void SetPageTitle(int index, const wchar_t* text);
    // The page shown first; -1: none until one is activated.
    virtual int GetInitialPage();

    CQxTabControl& GetTabControl() { return m_tabControl; }
    // Left, top, right and bottom space between the page and its frame.
    const RECT& GetPageMargins() const { return m_rcMargins; }
    const RECT& GetPageArea() const { return m_rcPageArea; }
    int GetPlaceholderIndex() const { return m_nPlaceholder; }
    bool IsRunningModal() const { return m_bRunningModal; }

    INT_PTR DoModal() override;
    BOOL CreateFromTemplate(const DLGTEMPLATE* dialogTemplate, CFwWnd* parent, HINSTANCE instance) override;
    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;
    // Ctrl+Tab, Ctrl+Shift+Tab and Ctrl+Alt+digit switch pages.
    BOOL PreTranslateKey(MSG* msg) override;
    BOOL PreTranslateMessage(MSG* msg) override;
    BOOL IsDialogMessage(MSG* msg);
    BOOL SetContextHelpId(int id, DWORD helpId) override;
    BOOL MoveItemByDelta(CQxDlgItem* item, SIZE delta) override;
    BOOL AddTemplateItem(QxTemplateItem& item, const BYTE* data, size_t size, HINSTANCE instance) override;
    void ApplyCompanionRecord(const QxCompanionRecord& record) override;
    LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override;

    // The dialog's own accessible object (a tool walking down from the
    // dialog ends on a page), made on first use.
    CQxTabbedDialogAccessible& GetTabbedAccessible();

private:
    void PlaceTabControl();
    void ForgetPlaceholder();
    // Places the strip again when its height changed since last placed.
    void PlaceIfHeightChanged(int oldHeight);
    void ComputeMargins();
    void PaintPageFrame(HDC dc);
    LRESULT OnTabNotify(NMHDR* header);
    void FocusFirstTabStop(CQxTabbedPage* page);
    void OnEraseBackground(HDC dc);
    void SetTabHelpFromCursor(bool atCursor);
    bool UsesVisualStyles() const;

    int m_nPlaceholder = -1;
    RECT m_rcPageArea = {};
    BOOL m_bMultiLine = FALSE;
    int m_nCurrent = -1;
    std::vector<CQxTabbedPage*> m_pages;
    CQxTabControl m_tabControl;
    WORD m_wTabOptionsSet = 0, m_wTabOptionsClear = 0;
    WORD m_wPlaceholderStyle = 0;
    RECT m_rcMargins = {1, 0, 2, 4};
    // The item that preceded the placeholder, for the strip's z-order place.
    int m_nPrecedingItem = -1;
    bool m_bRunningModal = false;
    bool m_bTabFirst = false;
    std::unique_ptr<CQxTabbedDialogAccessible> m_pTabbedAccessible;
};
