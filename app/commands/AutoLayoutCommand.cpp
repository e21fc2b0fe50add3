#include "app/commands/AutoLayoutCommand.h"

#include "services/commands/DialogRegistry.h"
#include "app/frame/MainFrame.h"
#include "card/CardDocument.h"
#include "card/CardPane.h"
#include "card/CardSheetView.h"
#include "card/message/picture/AutoLayoutDialog.h"
#include "commands/CommandIds.h"
#include "uilib/commands/W2CmdStatus.h"
#include "uilib/dialog/QxMessageBox.h"

namespace {

constexpr std::uint32_t kObjectBlockedState = 0x01010015;

CAutoLayoutDialog::Host AutoLayoutHost() {
    CAutoLayoutDialog::Host host;
    host.document = [] {
        CCardDocument* cards = GetCardDocument();
        return cards ? cards->GetActiveDoc() : nullptr;
    };
    host.ask = [](std::uint32_t code) { return AskMessageCode(code); };
    host.report = [](std::uint32_t code) { ShowErrorCode(code); };
    host.otherFramesBlocked = [] {
        CMainFrame* frame = GetMainFrame();
        return frame && frame->GetCmdStatus().IsConditionSet(kObjectBlockedState) != 0;
    };
    host.undo = [] {
        if (CMainFrame* frame = GetMainFrame())
            frame->SendMessage(WM_COMMAND, ID_取り消し, 0);
    };
    host.close = [] { CDialogRegistry::Instance().Close(CAutoLayoutDialog::kTemplateId); };
    host.lockMainWindow = [](bool lock) {
        if (CMainFrame* frame = GetMainFrame())
            ::EnableWindow(frame->m_hWnd, !lock);
    };
    host.cardWindowRect = [] {
        RECT rect{};
        CCardDocument* cards = GetCardDocument();
        if (HWND view = cards ? cards->GetCurrentSheetView() : nullptr)
            ::GetWindowRect(::GetParent(view), &rect);
        return rect;
    };
    host.refreshCard = [] {
        if (CCardDocument* cards = GetCardDocument())
            RefreshCardSheetView(cards->GetCurrentSheetView());
    };
    return host;
}

}  // namespace

std::unique_ptr<CFwDialog> MakeCardToolDialog(UINT id) {
    if (id == CAutoLayoutDialog::kTemplateId)
        return std::make_unique<CAutoLayoutDialog>(AutoLayoutHost());
    return nullptr;
}

void OpenAutoLayoutDialog() {
    CDialogRegistry& dialogs = CDialogRegistry::Instance();
    if (HWND open = dialogs.Find(CAutoLayoutDialog::kTemplateId)) {
        ::SetForegroundWindow(open);
        return;
    }
    CMainFrame* frame = GetMainFrame();
    dialogs.SetToolDialogFactory(&MakeCardToolDialog);
    dialogs.Run(CAutoLayoutDialog::kTemplateId, nullptr, frame ? frame->m_hWnd : nullptr);
}
