#pragma once
// CWrenToolBar: the edit bar below the menu in the card modes, a dialog bar
// hosting the tool boxes. The frame rebuilds the boxes for the mode and the
// card's current frame and places them (Arrange).
#include <array>
#include <memory>

#include "app/frame/ToolBox.h"
#include "framework/FwDialogBar.h"

class CWrenToolBar : public CFwDialogBar {
    FW_DECLARE_DYNAMIC(CWrenToolBar)
public:
    static constexpr UINT kTemplateId = 344;
    enum Box { kEdit, kFormat, kSender, kDecor, kInsert, kEffect, kBoxCount };

    CWrenToolBar();
    BOOL Create(CFwWnd* parent);
    // Rebuilds and places the boxes for the mode and tool-set code; true when
    // every box had a table.
    bool Arrange(int mode, int code, bool mapMissing, bool noFrameSelected);
    CToolBox* GetBox(Box box) const { return m_boxes[box].get(); }
    BOOL IsNarrow() const { return m_bNarrow; }

    void OnUpdateCmdUI(CFwFrameWnd* target, BOOL disableIfNoHandler) override;

protected:
    FW_DECLARE_MESSAGE_MAP()
    void OnSize(UINT type, int cx, int cy);

private:
    std::array<std::unique_ptr<CToolBox>, kBoxCount> m_boxes;
    BOOL m_bNarrow = FALSE;
};
