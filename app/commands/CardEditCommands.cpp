#include "app/commands/CardEditCommands.h"

#include "card/AreaSelection.h"
#include "card/CardDocument.h"
#include "card/CardPane.h"
#include "card/CardSheetView.h"
#include "card/CardStartValues.h"
#include "card/CardZoom.h"
#include "card/FrameEditing.h"
#include "card/UndoGroupScope.h"
#include "app/frame/MainFrame.h"
#include "app/frame/OperationSounds.h"
#include "app/settings/UserSettings.h"
#include "commands/CommandIds.h"
#include "uilib/dialog/QxMessageBox.h"

namespace {

constexpr std::uint32_t kNoCardDocument = 0x0F800001;
constexpr std::uint32_t kSilentSuccess = 0x0F80113E;
constexpr std::uint32_t kFitsFrameSize = 0x0F801180;
constexpr std::uint32_t kConnectedFont = 0x0F801181;
constexpr std::uint32_t kAskClearCharFormat = 0x0F801196;
constexpr int kAnswerYes = 5;

// The sheet view's own text commands while characters are formatted.
constexpr UINT kTextDelete = 49192;
constexpr UINT kTextCopy = 49193;
constexpr UINT kTextCut = 49194;
constexpr UINT kTextPaste = 49195;

// Frames whose text has a writing direction.
bool HasTextDirection(int type) { return (type >= 0 && type <= 4) || type == 6 || type == 9 || type == 10; }

// The basis of the menu's alignment: the printable area while the user
// keeps frames inside the margins, else the paper.
int MenuAlignBasis() {
    CMainFrame* frame = GetMainFrame();
    CUserSettings* settings = frame ? frame->GetUserSettings() : nullptr;
    return settings && settings->GetLimitMargin() ? kBasisPrintable : kBasisPaper;
}

void PlaySound(int id) {
    CMainFrame* frame = GetMainFrame();
    if (CUserSettings* settings = frame ? frame->GetUserSettings() : nullptr)
        PlayOperationSound(*settings, id);
}

}  // namespace

FW_BEGIN_MESSAGE_MAP(CCardEditCommands, CFwCmdTarget)
    FW_ON_COMMAND(ID_枠の切り取り, OnCut)
    FW_ON_COMMAND(ID_文字切り取り, OnCut)
    FW_ON_COMMAND(ID_枠のコピー, OnCopy)
    FW_ON_COMMAND(ID_文字コピー, OnCopy)
    FW_ON_COMMAND(ID_枠の貼り付け, OnPaste)
    FW_ON_COMMAND(ID_文字ペースト, OnPaste)
    FW_ON_COMMAND(ID_削除, OnDelete)
    FW_ON_COMMAND(ID_すべての枠を選択, OnSelectAll)
    FW_ON_COMMAND_RANGE(ID_等倍に戻す, ID_等倍に戻す, OnRestoreSize)
    FW_ON_COMMAND_RANGE(ID_等比に戻す, ID_等比に戻す, OnRestoreSize)
    FW_ON_COMMAND_RANGE(ID_枠最上へ, ID_枠を1つ背面へ, OnZOrder)
    FW_ON_COMMAND_RANGE(ID_枠を背景の前へ, ID_枠を背景の背面へ, OnZOrder)
    FW_ON_COMMAND_RANGE(ID_枠を上下中央に配置, ID_枠を右端に配置, OnAlign)
    FW_ON_COMMAND_RANGE(ID_枠を用紙幅にあわせる, ID_枠を用紙長にあわせる, OnMatchSize)
    FW_ON_COMMAND_RANGE(ID_縦書きにする, ID_横書きにする, OnTextDirection)
    FW_ON_COMMAND_RANGE(ID_文字の方向, ID_文字の方向, OnTextDirection)
    FW_ON_COMMAND_RANGE(ID_はがきスクロール上, ID_はがきスクロール左, OnScroll)
    FW_ON_COMMAND(ID_印刷イメージモード, OnPrintImageView)
    FW_ON_COMMAND(ID_文章作成, OnAddTextFrame)
    FW_ON_COMMAND(ID_文字書式設定開始, OnStartCharacterFormat)
    FW_ON_COMMAND(ID_文字書式設定終了, OnEndCharacterFormat)
    FW_ON_COMMAND(ID_文字書式設定解除, OnClearCharacterFormat)
    FW_ON_COMMAND(ID_文字単位強調, OnToggleBold)
    FW_ON_COMMAND(ID_文字単位斜体, OnToggleItalic)
    FW_ON_COMMAND(ID_グリッド表示, OnGrid)
    FW_ON_COMMAND(ID_枠線表示, OnFrameLines)
    FW_ON_COMMAND(ID_用紙中央線表示, OnCentreLines)
    FW_ON_COMMAND(ID_下絵の表示, OnUnderlay)
    FW_ON_COMMAND_RANGE(ID_表示倍率_マイナス, ID_用紙全面, OnZoomButton)
FW_END_MESSAGE_MAP()

void InstallCardEditCommands() {
    static CCardEditCommands commands;
    InstallCardCommandTarget(&commands);
}

PCXDOC CCardEditCommands::ActiveDocument(bool report) {
    CCardDocument* cards = GetCardDocument();
    PCXDOC document = cards ? cards->GetActiveDoc() : nullptr;
    if (!document && report)
        ShowErrorCode(kNoCardDocument);
    return document;
}

void CCardEditCommands::Report(std::uint32_t code) {
    if (code != 0 && code != kSilentSuccess)
        ShowErrorCode(code);
}

void CCardEditCommands::RefreshView() {
    if (CCardDocument* cards = GetCardDocument())
        RefreshCardSheetView(cards->GetCurrentSheetView());
}

bool CCardEditCommands::SentToTextEditor(PCXDOC document, UINT textCommand) {
    CCardDocument* cards = GetCardDocument();
    HWND view = cards ? cards->GetCurrentSheetView() : nullptr;
    if (!view || !PCX_GetCharacterFormatMode(document))
        return false;
    ::SendMessageW(view, WM_COMMAND, textCommand, 0);
    return true;
}

void CCardEditCommands::OnCut() {
    if (PCXDOC document = ActiveDocument(); document && !SentToTextEditor(document, kTextCut)) {
        const std::uint32_t code = CutSelectedFrames(document);
        if (code == 0)
            PlaySound(9);
        Report(code);
    }
}

void CCardEditCommands::OnCopy() {
    if (PCXDOC document = ActiveDocument(); document && !SentToTextEditor(document, kTextCopy))
        Report(CopySelectedFrames(document));
}

void CCardEditCommands::OnPaste() {
    if (PCXDOC document = ActiveDocument(); document && !SentToTextEditor(document, kTextPaste))
        Report(PasteFrames(document));
}

void CCardEditCommands::OnDelete() {
    if (PCXDOC document = ActiveDocument(); document && !SentToTextEditor(document, kTextDelete)) {
        const std::uint32_t code = DeleteSelectedFrames(document);
        if (code == 0)
            PlaySound(9);
        Report(code);
    }
}

void CCardEditCommands::OnSelectAll() {
    if (PCXDOC document = ActiveDocument())
        SelectAllFrames(document);
}

void CCardEditCommands::OnRestoreSize(UINT id) {
    if (PCXDOC document = ActiveDocument())
        Report(RestoreFrameSize(document, id == ID_等比に戻す));
}

void CCardEditCommands::OnZOrder(UINT id) {
    PCXDOC document = ActiveDocument();
    if (!document)
        return;
    const int operation = id >= ID_枠を背景の前へ ? 4 + static_cast<int>(id - ID_枠を背景の前へ)
                                               : static_cast<int>(id - ID_枠最上へ);
    Report(ChangeFrameZOrder(document, operation));
}

void CCardEditCommands::OnAlign(UINT id) {
    PCXDOC document = ActiveDocument();
    if (!document)
        return;
    const int edge = 1 + static_cast<int>(id - ID_枠を上下中央に配置);
    // Centring always takes the paper.
    Report(AlignSelectedFrames(document, edge, edge <= 2 ? kBasisPaper : MenuAlignBasis()));
}

void CCardEditCommands::OnMatchSize(UINT id) {
    if (PCXDOC document = ActiveDocument())
        Report(MatchSelectedFrameSizes(document, id == ID_枠を用紙幅にあわせる ? 2 : 1, MenuAlignBasis()));
}

void CCardEditCommands::OnTextDirection(UINT id) {
    PCXDOC document = ActiveDocument();
    if (!document)
        return;
    PcxAreaRecord* selected = nullptr;
    int index = -1;
    if (GetSelectedAreaData(document, selected, index) != 0 || !HasTextDirection(selected->areaType)) {
        Report(kNotAllowed);
        return;
    }
    const int direction = id == ID_縦書きにする ? 1 : id == ID_横書きにする ? 2 : selected->writingDirection == 1 ? 2 : 1;
    CUndoGroupScope group(document);
    for (int i = 0, n = PCX_GetAreaCount(document); i < n; ++i) {
        PcxAreaRecord* record = PCX_IsSelected(document, i) ? PCX_GetAreaData(document, i) : nullptr;
        if (!record || !HasTextDirection(record->areaType) || record->writingDirection == direction)
            continue;
        record->writingDirection = direction;
        if (!CCardDocument::LayoutArea(document, i)) {
            group.Cancel();
            Report(PCX_GetLastError(document));
            return;
        }
    }
    // The next new text frame is written the same way.
    SetNewTextDirection(document, direction);
}

void CCardEditCommands::OnScroll(UINT id) {
    PCXDOC document = ActiveDocument();
    if (!document)
        return;
    switch (id) {
    case ID_はがきスクロール上: PCX_ScrollUp(document); break;
    case ID_はがきスクロール下: PCX_ScrollDown(document); break;
    case ID_はがきスクロール右: PCX_ScrollRight(document); break;
    default: PCX_ScrollLeft(document); break;
    }
}

void CCardEditCommands::OnPrintImageView() {
    PCXDOC document = ActiveDocument();
    const PcxDocumentData* data = document ? PCX_GetDocumentData(document) : nullptr;
    if (!data)
        return;
    Report(SetZoomStep(document, 0, data->viewKind == 2 ? 1 : 2, 0));
    RefreshView();
}

int CCardEditCommands::AddTextFrame() {
    PCXDOC document = ActiveDocument(true);
    if (!document)
        return -1;
    CUndoGroupScope group(document);
    const int count = CreateAreaOfKind(document, 6);
    if (count <= 0)
        return -1;
    const int index = count - 1;
    if (!CCardDocument::LayoutArea(document, index)) {
        Report(PCX_GetLastError(document));
        group.Cancel();
        return -1;
    }
    // The new frame is the one the user goes on with.
    PCX_ReleaseSelect(document);
    PCX_SelectArea(document, index, 1);
    PlaySound(8);
    RefreshView();
    return index;
}

void CCardEditCommands::OnAddTextFrame() { AddTextFrame(); }

void CCardEditCommands::OnStartCharacterFormat() {
    PCXDOC document = ActiveDocument();
    if (!document)
        return;
    PcxAreaRecord* record = nullptr;
    int index = -1;
    std::uint32_t code = GetSelectedAreaData(document, record, index);
    if (code == 0) {
        if (record->fitToFrame)
            code = kFitsFrameSize;
        else if (record->useRenmentai)
            code = kConnectedFont;
        else
            code = BeginCharacterFormat(document, index);
    }
    Report(code);
}

void CCardEditCommands::OnEndCharacterFormat() {
    if (PCXDOC document = ActiveDocument())
        EndCharacterFormatMode(document);
}

void CCardEditCommands::OnClearCharacterFormat() {
    PCXDOC document = ActiveDocument();
    if (!document || AskMessageCode(kAskClearCharFormat) != kAnswerYes)
        return;
    int index = -1;
    if (const std::uint32_t code = FindSelectedArea(document, index)) {
        Report(code);
        return;
    }
    EndCharacterFormatOnFrame(document, index);
    PCX_UndoClear(document);
}

void CCardEditCommands::OnToggleBold() {
    if (PCXDOC document = ActiveDocument()) {
        if (CCardDocument* cards = GetCardDocument())
            m_charFormat.SetFocusTarget(cards->GetCurrentSheetView());
        m_charFormat.ToggleBold(document);
    }
}

void CCardEditCommands::OnToggleItalic() {
    if (PCXDOC document = ActiveDocument()) {
        if (CCardDocument* cards = GetCardDocument())
            m_charFormat.SetFocusTarget(cards->GetCurrentSheetView());
        m_charFormat.ToggleItalic(document);
    }
}

void CCardEditCommands::SetDisplayFlags(int frameLines, int centreLines, int grid) {
    PCXDOC document = ActiveDocument(true);
    if (!document)
        return;
    CMainFrame* frame = GetMainFrame();
    const bool forced = frame && AreFrameLinesForced(&frame->GetCmdStatus());
    if (const std::uint32_t code = SetDisplayGuides(document, frameLines, centreLines, grid, forced)) {
        Report(code);
        return;
    }
    RememberDisplayGuides(frameLines, centreLines, grid);
    RefreshView();
}

void CCardEditCommands::OnGrid() { SetDisplayFlags(-1, -1, IsGridShown(ActiveDocument()) ? 0 : 1); }

void CCardEditCommands::OnFrameLines() { SetDisplayFlags(IsFrameLinesShown(ActiveDocument()) ? 0 : 1, -1, -1); }

void CCardEditCommands::OnCentreLines() { SetDisplayFlags(-1, IsCentreLinesShown(ActiveDocument()) ? 0 : 1, -1); }

void CCardEditCommands::OnUnderlay() {
    if (PCXDOC document = ActiveDocument(true))
        PCX_SetSitaeVisible(document, PCX_GetSitaeVisible(document) ? 0 : 1);
}

void CCardEditCommands::OnZoomButton(UINT id) {
    const int change = id == ID_用紙全面 ? kZoomFitPaper : id == ID_表示倍率_プラス ? kZoomIn : kZoomOut;
    PlaySound(id == ID_用紙全面 ? 16 : id == ID_表示倍率_プラス ? 17 : 18);
    PCXDOC document = ActiveDocument();
    if (!document)
        return;
    const CUndoGroupScope group(document);
    Report(SetZoomStep(document, change, 0, 0));
    RefreshView();
}
