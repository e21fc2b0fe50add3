#pragma once
// CAddressListView: the view of the list window (template 109). It registers
// itself as pane 0 of the window table and holds the kana index in its tab
// form (shown by the frame's view switch, command 32852, while the frame's
// index type asks for tabs), the print panel on the print screen and, below
// them, the address list pane, with the list's toolbar under it in the
// address-book mode and the record walk under it on the print screen.
#include <memory>

#include "services/panes/ListToolPanel.h"
#include "services/panes/PaneWnd.h"

class CAddrListPane;
class CKanaIndexBar;
class CListGreetingTool;
class CListToolBarPanel;
class CToolCheck;

class CAddressListView : public CPaneWnd, public IListToolPanelHolder {
    FW_DECLARE_DYNCREATE(CAddressListView)
public:
    CAddressListView();
    ~CAddressListView() override;

    CAddrListPane* ListPane() { return m_pane.get(); }
    // The list's own commands (sort, columns, zoom, kana index), wherever
    // the focus is; false for other commands.
    BOOL RunListCommand(UINT id, int code, void* extra, FwHandlerInfo* info);
    // Shows or hides the tabs after the frame's kana index flags changed.
    void FollowKanaIndexForm() { ShowKanaIndexBar(KanaIndexBarWanted()); }
    void OnScreenChange(int event, std::intptr_t data) override;
    // The print panel over the list while the side's setting screen is the
    // print screen (32993), the greeting panel while it is ひと言入力
    // (34817); made, refreshed or closed to match.
    void UpdateToolPanel() override;
    // The print panel prints each addressee with the document their record
    // names: the list's bulk entry sets documents.
    bool InPerRecordDocuments() const { return m_toolPanel && m_toolPanel->PerRecordMode(); }
    CListGreetingTool* GreetingPanel() const { return m_greetingTool.get(); }

protected:
    FW_DECLARE_MESSAGE_MAP()
    int OnCreate(LPCREATESTRUCT cs);
    void OnSize(UINT type, int cx, int cy);
    // While the greeting panel's card stands in the list's place, the view
    // around it is the dialogs' colour.
    void PaintView(HDC dc) override;
    // The list view commands: the pane's edit is finished first.
    BOOL OnCmdMsg(UINT id, int code, void* extra, FwHandlerInfo* info) override;

private:
    void Layout(int cx, int cy);
    // The tabs show while the frame's kana index is on in its tab form.
    static bool KanaIndexBarWanted();
    void ShowKanaIndexBar(bool show);
    void MakeCheckBar();
    void UpdateGreetingPanel(bool wanted);

    std::unique_ptr<CKanaIndexBar> m_kanaBar;
    std::unique_ptr<CAddrListPane> m_pane;
    std::unique_ptr<IListToolPanel> m_toolPanel;
    std::unique_ptr<CListGreetingTool> m_greetingTool;
    std::unique_ptr<CListToolBarPanel> m_toolBar;
    // The record walk under the list, with the print panel.
    std::unique_ptr<CToolCheck> m_checkBar;
};
