#include "app/frame/DroppedAddressBook.h"

#include <filesystem>

#include "app/commands/AddressBookOpen.h"
#include "app/commands/FrameBookUi.h"
#include "app/frame/DroppedFiles.h"
#include "app/frame/MainFrame.h"
#include "framework/FwPath.h"
#include "uilib/dialog/QxMessageBox.h"
#include "uilib/text/WideString.h"

int OpenAddressBookInFrame(CMainFrame& frame, const std::u16string& path) {
    frame.SwitchWorkMode(kModeAddressBook);
    CFrameBookUi ui(frame);
    return OpenAddressBookWithQuery(ui, std::wstring(path.begin(), path.end()));
}

DWORD CommandLineFileMessage(const std::filesystem::path& path, DroppedFileKind kind) {
    std::error_code error;
    if (!std::filesystem::is_regular_file(path, error))
        return kFileNotFoundMessage;
    return kind == DroppedFileKind::None ? kFileNotOpenableMessage : 0;
}

int OpenDroppedFileInMainFrame(const char* path, bool) {
    CMainFrame* frame = GetMainFrame();
    if (!frame || !path)
        return -1;
    // The 8-bit line carries a name code page 932 lacks in its short form: the
    // card or book is opened, listed and saved under its real name.
    const std::wstring longPath = FwLongPathForm(Cp932ToWide(path));
    const std::u16string wide(longPath.begin(), longPath.end());
    const std::filesystem::path file(longPath);
    const DroppedFileKind kind = ClassifyDroppedFile(file);
    if (const DWORD message = CommandLineFileMessage(file, kind)) {
        QxMessageInsert insert{CString("PLACE01"), CString(path)};
        ShowMessageCode(message, std::span<const QxMessageInsert>(&insert, 1));
        return -1;
    }
    // A card takes the drop's own road once the card window is on screen
    // (at start-up no mode has been chosen yet); it then shows its own side.
    if (kind == DroppedFileKind::Card) {
        if (frame->GetMode() != kModeFront && frame->GetMode() != kModeBack)
            frame->SwitchWorkMode(kModeFront);
        return frame->OpenFileList(std::span<const std::u16string>(&wide, 1)) ? 1 : 0;
    }
    return OpenAddressBookInFrame(*frame, wide);
}
