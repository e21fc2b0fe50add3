#include "app/commands/RecordPictureCommand.h"

#include "services/commands/FrameCommandTargets.h"
#include "app/frame/MainFrame.h"
#include "card/design/ImageDataDialog.h"
#include "card/design/ImageFileChooserDialog.h"
#include "commands/CommandIds.h"

FW_BEGIN_MESSAGE_MAP(CRecordPictureCommand, CFwCmdTarget)
    FW_ON_COMMAND(ID_住所録イメージ設定, OnRecordPicture)
FW_END_MESSAGE_MAP()

void CRecordPictureCommand::OnRecordPicture()
{
    CMainFrame* frame = GetMainFrame();
    HWND owner = frame ? frame->m_hWnd : nullptr;
    if (!CurrentRecordPicturePath().empty()) {
        CImageDataDialog(owner).Run();
        return;
    }
    CImageFileChooserDialog chooser(owner);
    chooser.SetTitle(L"画像データの設定");
    if (chooser.Run() == IDOK)
        WriteCurrentRecordPicturePath(chooser.Result());
}

void InstallRecordPictureCommand()
{
    static CRecordPictureCommand command;
    AddFrameCommandTarget(&command);
}
