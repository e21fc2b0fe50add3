#include "card/FrameOptions.h"

#include "card/CardOptions.h"
#include "card/CardPane.h"
#include "card/CardZoom.h"
#include "card/UndoStorageLock.h"
#include "services/commands/CommandHost.h"
#include "uilib/commands/W2CmdStatus.h"
#include "uilib/dialog/QxMessageBox.h"

namespace {
constexpr int kKeepShape = 1, kFreeResize = 2;
}  // namespace

void ResetDocumentGuides(PCXDOC document, bool apply)
{
    ICommandHost* host = GetCommandHost();
    if (!host || !document)
        return;
    CUndoStorageLock lock(document);
    CW2CmdStatus& status = host->GetCmdStatus();
    status.SetConditions(0x0F800057, 0x0F800058, 0x0F800068);
    status.ClearConditions(0x0F800067, 0x0F80004E, 0x0F80004F);
    if (const PcxDocumentData* data = PCX_GetDocumentData(document)) {
        PaneRecord pane = GetDocPaneSettings(*data);
        pane[12] = pane[13];  // frame lines as the user chose them
        if (apply && !PCX_SetDocumentPane(document, pane.data()))
            ShowErrorCode(PCX_GetLastError(document));
    }
    PCX_ResetMarginLineColor(document);
}

std::uint32_t ApplyFrameOptions(PCXDOC document, const CUserSettings& settings)
{
    PCX_SetFrameResizeType(document, IsFreeSideResize(settings) ? kFreeResize : kKeepShape);
    const std::uint32_t taken = PCX_GetLastError(document);
    ResetDocumentGuides(document, false);
    PCX_SetFitIllustFrame(document, IsFitPictureToFrame(settings) ? 1 : 0);
    return taken;
}

void ApplyFrameOptionsToOpenCards(const CUserSettings& settings)
{
    if (CCardDocument* cards = GetCardDocument())
        for (int i = 0; i < cards->GetCount(); ++i)
            if (PCXDOC document = cards->GetDoc(i))
                ApplyFrameOptions(document, settings);
}
