#pragma once
// CPanelForm: a screen of the window table that hosts exactly one panel
// dialog (the message side's setting screens, the list-print screens). The form makes the panel when its window is made (a panel
// that cannot be made fails the form), stretches it over the pane but never
// below the size the panel was made with, scrolls it when the pane is
// smaller, and frees it with the window. Each screen derives from it and
// names its panel; the screen manager posts WM_USER+3 when the screen comes
// up again, which reaches OnShownAgain.
#include <windows.h>

#include <cstdint>
#include <memory>

#include "framework/FwScrollView.h"
#include "services/panes/ScreenManager.h"
#include "services/panes/W2Dialog.h"

class CPanelForm : public CFwScrollView, public CScreenPane {
    FW_DECLARE_DYNAMIC(CPanelForm)
public:
    static constexpr UINT kMsgShownAgain = WM_USER + 3;

    ~CPanelForm() override;

    // The panel the form owns; null before the window is made and after it is gone.
    CW2Dialog* GetPanel() const { return m_panel.get(); }
    // The panel never gets smaller than this: its client size when it was made.
    SIZE GetPanelMinimumSize() const;

    // Changes of other panes; the default ignores them.
    void OnScreenChange(int event, std::intptr_t data) override;
    CFwWnd* GetPaneWindow() override { return this; }

protected:
    explicit CPanelForm(UINT panelTemplateId);

    // The panel object (without its window); null when it cannot be made.
    virtual std::unique_ptr<CW2Dialog> MakePanel() = 0;
    // Makes the panel's window as a child of the form; FALSE fails the form.
    virtual BOOL CreatePanelWindow(CW2Dialog& panel);
    // The screen came up again: refresh the panel. The result is the message's.
    virtual LRESULT OnShownAgain();
    // Repaints one control of the panel (the header icon after a refresh).
    void RepaintPanelItem(int id) const;

    FW_DECLARE_MESSAGE_MAP()
    BOOL PreCreateWindow(CREATESTRUCTA& cs) override;
    int OnCreate(LPCREATESTRUCT cs);
    void OnSize(UINT type, int cx, int cy);
    void OnDestroy();
    BOOL OnEraseBkgnd(HDC dc);
    void PaintView(HDC) override {}
    LRESULT OnShownAgainMessage(WPARAM, LPARAM);

private:
    UINT m_panelTemplateId;
    std::unique_ptr<CW2Dialog> m_panel;
};

// The size of a panel in a pane of that room (its client size without
// scroll bars): the room left beside the bars the panel's minimum needs,
// raised to the minimum in each direction. bar: the width of a scroll bar.
SIZE PanelFormSize(SIZE room, SIZE minimum, SIZE bar);
