#pragma once
#include "framework/FwScrollView.h"

// CFwFormView: a scroll view that shows a dialog template as a child dialog.
class CFwFormView : public CFwScrollView {
    FW_DECLARE_DYNAMIC(CFwFormView)
public:
    explicit CFwFormView(UINT templateId);
    UINT GetTemplateId() const { return m_nIDTemplate; }
    HWND GetFormWindow() const { return m_hWndForm; }
    void OnInitialUpdate() override;

protected:
    FW_DECLARE_MESSAGE_MAP()
    int OnCreate(LPCREATESTRUCT cs);
    UINT m_nIDTemplate;
    HWND m_hWndForm = nullptr;
};
