#include "app/commands/SenderFileCommands.h"

#include <span>
#include <string>
#include <vector>

#include "address/assist/SenderFileDialogs.h"
#include "address/assist/SenderTransfer.h"
#include "app/commands/AddressFileDialogs.h"
#include "misc/core/Cp932.h"
#include "uilib/dialog/QxMessageBox.h"

namespace {

constexpr DWORD kAskImport = 0x0F8011FD;
constexpr DWORD kCannotRead = 0x0F8011FE;
constexpr DWORD kExportChanged = 0x0F80F140;
constexpr DWORD kImportDamaged = 0x0F80F141;
constexpr DWORD kNamesRefused = 0x0F80F142;

// The names one to a line as the message's insert.
void ShowWithNames(DWORD code, const std::vector<std::u16string>& names) {
    std::u16string lines;
    for (const std::u16string& name : names)
        lines += (lines.empty() ? u"" : u"\r\n") + name;
    QxMessageInsert insert{CString("PLACE01"), CString(qn::misc::Utf16ToCp932(lines).c_str())};
    ShowMessageCode(code, std::span<const QxMessageInsert>(&insert, 1));
}

}  // namespace

bool ExportSenders(HWND owner, CUserSettings& settings) {
    if (CSenderExportDlg().DoModal(owner) != IDOK)
        return false;
    std::wstring path;
    if (RunSenderFileDialog(owner, true, path) != 1)
        return false;
    const SenderExportResult result = ExportSendersToFile(settings, path);
    if (result.error) {
        ShowErrorCode(result.error);
        return false;
    }
    if (!result.changedSenders.empty())
        ShowWithNames(kExportChanged, result.changedSenders);
    return true;
}

void ImportSenders(HWND owner, CUserSettings& settings, const std::function<void()>& senderChanged) {
    if (CSenderImportDlg().DoModal(owner) != IDOK)
        return;
    if (AskMessageCode(kAskImport) != kAnswerYes)
        return;
    std::wstring path;
    if (RunSenderFileDialog(owner, false, path) != 1)
        return;
    const SenderImportResult result = ImportSendersFromFile(settings, path);
    if (result.error) {
        ShowErrorCode(result.error);
        return;
    }
    if (!result.refusedNames.empty()) {
        ShowWithNames(kNamesRefused, result.refusedNames);
        return;
    }
    if (result.badRows > 0)
        ShowErrorCode(kCannotRead);
    if (result.damaged)
        ShowMessageCode(kImportDamaged);
    if (result.stored > 0 && senderChanged)
        senderChanged();
}
