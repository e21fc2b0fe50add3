#include "app/frame/DroppedAddressBook.h"

#include <filesystem>

#include "app/commands/AddressBookOpen.h"
#include "app/commands/FrameBookUi.h"
#include "app/frame/DroppedFiles.h"
#include "app/frame/MainFrame.h"
#include "misc/core/Cp932.h"
#include "uilib/dialog/QxMessageBox.h"

int OpenAddressBookInFrame(CMainFrame& frame, const std::u16string& path) {
    frame.SwitchWorkMode(kModeAddressBook);
    CFrameBookUi ui(frame);
    return OpenAddressBookWithQuery(ui, std::wstring(path.begin(), path.end()));
}

DWORD CommandLineFileMessage(const std::filesystem::path& path, DroppedFileKind kind) {
    std::error_code error;
    if (!std::filesystem::is_regular_file(path, error))
        return kFileNotFoundMessage;
    return kind == DroppedFileKind::AddressBook ? 0 : kFileNotOpenableMessage;
}

int OpenDroppedFileInMainFrame(const char* path, bool) {
    CMainFrame* frame = GetMainFrame();
    if (!frame || !path)
        return -1;
    const std::u16string wide = qn::misc::Cp932ToUtf16(path);
    const std::filesystem::path file(wide);
    if (const DWORD message = CommandLineFileMessage(file, ClassifyDroppedFile(file))) {
        QxMessageInsert insert{CString("PLACE01"), CString(path)};
        ShowMessageCode(message, std::span<const QxMessageInsert>(&insert, 1));
        return -1;
    }
    return OpenAddressBookInFrame(*frame, wide);
}
