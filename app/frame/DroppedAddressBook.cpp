#include "app/frame/DroppedAddressBook.h"

#include <filesystem>

#include "addressbook/Adl.h"
#include "app/frame/DroppedFiles.h"
#include "app/frame/MainFrame.h"
#include "misc/core/Cp932.h"
#include "uilib/dialog/QxMessageBox.h"

namespace {

// Read results of the engine: 0-4 opened (editable, not editable,
// reference copy, converted, reserved).
bool Opened(int result) { return result >= 0 && result <= 4; }

}  // namespace

DWORD FileStateMessage(std::uint32_t engineError) {
    switch (engineError) {
    case 0x0300006F: return 0x010107EB;  // in use elsewhere
    case 0x03000071: return 0x01010847;  // saved as reference-only
    case 0x03000073: return 0x01010846;  // read-only file or medium
    case 0x03000075: return 0x01010845;  // no write permission
    default: return 0;
    }
}

int OpenDroppedAddressBook(CAddressBookOpenSteps& steps, const std::u16string& path) {
    if (!steps.AskSaveAddressBook())
        return kBookCancelled;
    const auto* name = reinterpret_cast<const AdlChar*>(path.c_str());
    if (ADL_TermJyusyo() != 0) {
        steps.ShowError(ADL_GetLastError());
        return kBookEngineError;
    }
    int result = ADL_ReadJyusyo(name, L"", 0, 2, 0);
    int outcome = kBookOpened;
    if (!Opened(result)) {
        const std::uint32_t error = ADL_GetLastError();
        if (const DWORD state = FileStateMessage(error)) {
            // The file can still be read, only not kept for writing.
            if (!steps.AskOpenWithoutEditing(state))
                outcome = kBookCancelled;
            else if (result = ADL_ReadJyusyo(name, L"", 0, 3, 0); !Opened(result))
                steps.ShowError(ADL_GetLastError());
        } else {
            steps.ShowError(error);
        }
        if (outcome == kBookOpened && !Opened(result))
            outcome = kBookEngineError;
    }
    if (outcome != kBookOpened) {
        // The old book is gone already; the frame must not stay without one.
        ADL_InitJyusyo();
        steps.BookReplaced();
        return outcome;
    }
    steps.ShowAddressBookMode();
    steps.BookReplaced();
    return kBookOpened;
}

// The running frame's steps.
class CMainFrameBookSteps : public CAddressBookOpenSteps {
public:
    explicit CMainFrameBookSteps(CMainFrame& frame) : m_frame(frame) {}
    bool AskSaveAddressBook() override { return m_frame.AskSaveAddressBook(); }
    bool AskOpenWithoutEditing(DWORD code) override {
        const int answer = AskMessageCode(code);
        return answer == 1 || answer == 3 || answer == 5;
    }
    void ShowError(DWORD code) override { ShowErrorCode(code); }
    void ShowAddressBookMode() override { m_frame.SwitchWorkMode(kModeAddressBook); }
    void BookReplaced() override { m_frame.AddressBookReplaced(); }

private:
    CMainFrame& m_frame;
};

int OpenAddressBookInFrame(CMainFrame& frame, const std::u16string& path) {
    CMainFrameBookSteps steps(frame);
    return OpenDroppedAddressBook(steps, path);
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
