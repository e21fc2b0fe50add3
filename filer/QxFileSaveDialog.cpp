#include "filer/QxFileSaveDialog.h"
#include "uilib/dialog/QxMessageBox.h"

#include "filer/FolderChecks.h"
#include "viewsupport/core/DocPath.h"
#include "misc/win/WideText.h"

namespace filer {
namespace {

using qn::misc::ToWide;
using qn::misc::ToU16;

FileDialogOptions AsSave(FileDialogOptions options)
{
    if (options.mode != DialogMode::SavePick)
        options.mode = DialogMode::Save;
    options.options &= ~DWORD(kOptSeveralNames);
    if (options.title.empty())
        options.title = L"名前を付けて保存";
    return options;
}

}  // namespace

CQxFileSaveDialog::CQxFileSaveDialog(FileDialogOptions options) : CQxFileBaseDialog(AsSave(std::move(options))) {}

int CQxFileSaveDialog::ValidateResult(const std::vector<std::wstring>& paths)
{
    const std::wstring& path = paths.front();
    const DWORD attributes = GetFileAttributesW(ToWide(qn::vda::ToExtendedPath(ToU16(path))).c_str());
    if (attributes != INVALID_FILE_ATTRIBUTES) {
        if (attributes & FILE_ATTRIBUTE_READONLY) {
            ShowMessage(kMsgReadOnlyFile, path);
            return kStay;
        }
        if (ShowMessage(kMsgAskOverwrite, path) != kAnswerYes)
            return kStay;
    }
    if (!CanWriteInFolder(ToWide(qn::vda::ParentPath(ToU16(path))))) {
        ShowMessage(kMsgFolderNotWritable, ToWide(qn::vda::ParentPath(ToU16(path))));
        return kStay;
    }
    return kAccept;
}

}  // namespace filer
