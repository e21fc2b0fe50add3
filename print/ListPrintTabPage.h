#pragma once
// CListPrintTabPage: a page of the tabbed list-print panel. The pages edit
// the panel's settings record and item arrays directly.
#include <windows.h>

#include <cstdint>
#include <initializer_list>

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
    // A colour select's new colour goes into its field of the record.
    BOOL OnCmdMsg(UINT id, int code, void* extra, FwHandlerInfo* info) override;
    // The record's colour a colour select of the page edits, or null.
    virtual std::uint32_t* ColorField(int) { return nullptr; }
    // The panel refreshes once the page is ready.
    void Changed();
    // Shows the record's colour in each of the selects.
    void ShowColors(std::initializer_list<int> selects);

    CListPrintTabPanel& m_panel;
    bool m_ready = false;

private:
    UINT m_templateId;
};
