#pragma once
// CQxTabbedPage: one page of a CQxTabbedDialog, a child dialog made from its
// template the first time it is shown. Its caption is the text of its tab.
#include <windows.h>

#include <memory>
#include <string>

#include "uilib/dialog/QxDialog.h"

class CQxTabbedDialog;
class CQxTabbedPageAccessible;

class CQxTabbedPage : public CQxDialog {
    FW_DECLARE_DYNAMIC(CQxTabbedPage)
public:
    // captionId 0: the caption of the template.
    CQxTabbedPage(UINT templateId, UINT captionId = 0);
    ~CQxTabbedPage() override;

    // Creates the page window under the tabbed dialog when it has none yet;
    // the dialog takes the page's help id.
    virtual BOOL EnsureCreated();
    // Data exchange in save direction; FALSE keeps the page shown.
    virtual BOOL Validate();
    virtual BOOL CanCancel();

    const std::wstring& GetCaption() const { return m_strCaption; }
    void SetCaption(std::wstring caption) { m_strCaption = std::move(caption); }
    UINT GetTemplateId() const { return m_nTemplateId; }
    CQxTabbedDialog* GetOwner() const { return m_pOwner; }
    void SetOwner(CQxTabbedDialog* owner) { m_pOwner = owner; }
    bool IsInitialized() const { return m_bInitialized; }

    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;
    // Keys with Ctrl held are the tabbed dialog's (page switching).
    BOOL PreTranslateKey(MSG* msg) override;
    // The tabbed dialog pre-translates for its pages.
    BOOL PreTranslateMessage(MSG* msg) override;
    LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override;
    // The page's own accessible object (a page tab), made on first use.
    CQxTabbedPageAccessible& GetPageAccessible();

private:
    // WM_COMMAND for the owner's button with that id, unless it is disabled.
    void ClickOwnerButton(int id);

    std::wstring m_strCaption;
    WORD m_wReserved1 = 0, m_wReserved2 = 0;
    UINT m_nTemplateId;
    CQxTabbedDialog* m_pOwner = nullptr;
    bool m_bInitialized = false;
    std::unique_ptr<CQxTabbedPageAccessible> m_pPageAccessible;
};
