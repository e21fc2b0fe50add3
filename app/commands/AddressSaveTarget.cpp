#include "app/commands/AddressSaveTarget.h"

#include <windows.h>

#include <filesystem>

#include "app/commands/AddressFileKind.h"
#include "filer/SaveTargetCheck.h"
#include "uilib/dialog/QxMessageBox.h"

namespace {

// The save target's questions and messages.
enum : DWORD {
    kTargetUnreadable = 0x0F800001,
    kTargetNotReady = 0x0F8007E6,
    kTargetReadOnly = 0x0F8007E2,
    kTargetInUse = 0x0F8007DB,
    kOverwriteOpenBook = 0x0F8007E4,
    kOverwriteOlderBook = 0x0F80118B,
    kOverwriteEarlierKind = 0x0F801097,
    kOverwriteFile = 0x0F8007E1,
    kTargetFolderTakesNoFiles = 0x0F800874,
};
constexpr int kAnswerRetry = 14;

std::wstring TargetExtension(const std::wstring& path) {
    std::wstring extension = std::filesystem::path(path).extension().wstring();
    return extension.empty() ? extension : extension.substr(1);
}

bool IsOpenBookFile(const std::wstring& a, const std::wstring& b) {
    return !a.empty() && !b.empty() && ::CompareStringOrdinal(a.c_str(), -1, b.c_str(), -1, TRUE) == CSTR_EQUAL;
}

int AcceptOnlyOnYes(int answer) { return answer == kAnswerYes ? filer::kSaveCheckAccept : filer::kSaveCheckStay; }
int SaveRetryOrStay(int answer) { return answer == kAnswerRetry ? filer::kSaveCheckRetry : filer::kSaveCheckStay; }

// The question for writing over an existing file, by what the file holds.
DWORD OverwriteQuestion(int kind) {
    switch (kind) {
    case kAddrFileVersion2:
    case kAddrFileVersion3:
        return kOverwriteOlderBook;
    case kAddrFileStandardV1:
    case kAddrFileSimpleV1:
    case kAddrFileCustomizedV1:
        return kOverwriteEarlierKind;
    default:
        return kOverwriteFile;
    }
}

}  // namespace

int CheckAddressSaveTarget(IAddressBookUi& ui, const std::wstring& path, int target, const OpenBookFile& open) {
    const std::wstring name = std::filesystem::path(path).filename().wstring();
    switch (target) {
    case filer::kSaveTargetNew:
        return filer::kSaveCheckAccept;
    case filer::kSaveTargetFolderNotWritable:
        ui.Show(kTargetFolderTakesNoFiles, std::filesystem::path(path).parent_path().wstring());
        return filer::kSaveCheckStay;
    case filer::kSaveTargetNotReady:
        return SaveRetryOrStay(ui.Ask(kTargetNotReady, path));
    case filer::kSaveTargetReadOnly:
        ui.Show(kTargetReadOnly, name);
        return filer::kSaveCheckStay;
    case filer::kSaveTargetInUse:
        // The open book holds its own file: written over when the user agrees.
        if (open.editable && IsOpenBookFile(path, open.path))
            return AcceptOnlyOnYes(ui.Ask(kOverwriteOpenBook, name));
        return SaveRetryOrStay(ui.Ask(kTargetInUse, name));
    case filer::kSaveTargetExists: {
        const int kind = DetectAddressFileKind(std::filesystem::path(path));
        // A file of the book's extension that is no book at all is not written over blindly.
        if (kind < 0) {
            ui.Show(kTargetUnreadable);
            return filer::kSaveCheckStay;
        }
        return AcceptOnlyOnYes(ui.Ask(OverwriteQuestion(kind), TargetExtension(path)));
    }
    default:
        return filer::kSaveCheckStay;
    }
}
