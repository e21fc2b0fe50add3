#pragma once
// CListPrintTabPage: a page of the tabbed list-print panel. The pages edit
// the panel's settings record and item arrays directly.
#include <windows.h>

#include "uilib/dialog/QxDialog.h"

class CListPrintTabPanel;

class CListPrintTabPage : public CQxDialog {
public:
    CListPrintTabPage(UINT templateId, CListPrintTabPanel& panel);

    UINT TemplateId() const { return m_templateId; }
    virtual void Activated() {}
    virtual void Deactivated() {}
    // Values typed but not yet taken go into the record (before a refresh).
    virtual void TakePendingValues() {}

protected:
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

    CListPrintTabPanel& m_panel;

private:
    UINT m_templateId;
};
