#pragma once
// CWrenToolBar: the edit bar below the menu in the card modes, a dialog bar
// hosting the tool boxes, the picture tools (single-picture buttons with
// spacers between them, made with the first picture frame) and a picture
// naming the kind of the current frame.
// The frame rebuilds the boxes for the mode and the card's current frame and
// places them (Arrange).
#include <array>
#include <memory>

#include "app/frame/ImageToolButton.h"
#include "services/panes/ToolBox.h"
#include "framework/FwDialogBar.h"

class CWrenToolBar : public CFwDialogBar {
    FW_DECLARE_DYNAMIC(CWrenToolBar)
public:
    static constexpr UINT kTemplateId = 344;
    enum Box { kEdit, kFormat, kSender, kDecor, kInsert, kEffect, kBoxCount };
    // The picture tools by command, in the order the bar makes them.
    enum Tool { kPlusEffect, kPhotoFix, kFrameDecor, kTrimming, kClearColour, kCutOut, kToolCount };
    static constexpr int kSpacerCount = 3;
    static constexpr UINT kFrameKindPictureId = 5036;

    CWrenToolBar();
    BOOL Create(CFwWnd* parent);
    // Rebuilds and places the boxes for the mode and tool-set code; true when
    // every box had a table.
    bool Arrange(int mode, int code, bool mapMissing, bool noFrameSelected);
    // Shows the picture (a bitmap id, FrameKindPicture) of the current frame's kind.
    void UpdateFrameKindPicture(UINT bitmap);
    UINT GetFrameKindPicture() const { return m_nKindPicture; }
    CToolBox* GetBox(Box box) const { return m_boxes[box].get(); }
    // Null until the first picture frame was arranged.
    CImageToolButton* GetTool(Tool tool) const { return m_tools[tool].get(); }
    BOOL IsNarrow() const { return m_bNarrow; }

    void OnUpdateCmdUI(CFwFrameWnd* target, BOOL disableIfNoHandler) override;
    // The picture names the frame's kind: no tool tip over it.
    INT_PTR OnToolHitTest(CFwPoint point, TOOLINFOA* info) const override;

protected:
    FW_DECLARE_MESSAGE_MAP()
    void OnSize(UINT type, int cx, int cy);

private:
    bool CreateBoxes();
    bool MakePictureTools();
    // The spacers come last: with them every tool is made.
    bool HasPictureTools() const { return m_spacers[kSpacerCount - 1] != nullptr; }
    bool IsHostedTool(HWND window) const;

    std::array<std::unique_ptr<CToolBox>, kBoxCount> m_boxes;
    std::array<std::unique_ptr<CImageToolButton>, kToolCount> m_tools;
    std::array<std::unique_ptr<CToolBoxSpacer>, kSpacerCount> m_spacers;
    HWND m_hKindPicture = nullptr;
    UINT m_nKindPicture = 0;
    BOOL m_bNarrow = FALSE;
};
