#include "filer/QxFileSaveDialog.h"

#include "filer/FolderChecks.h"
#include "viewsupport/core/DocPath.h"

namespace filer {
namespace {

std::u16string U16(const std::wstring& s) { return {reinterpret_cast<const char16_t*>(s.data()), s.size()}; }
std::wstring W(const std::u16string& s) { return {reinterpret_cast<const wchar_t*>(s.data()), s.size()}; }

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
    const DWORD attributes = GetFileAttributesW(W(qn::vda::ToExtendedPath(U16(path))).c_str());
    if (attributes != INVALID_FILE_ATTRIBUTES) {
        if (attributes & FILE_ATTRIBUTE_READONLY) {
            ShowMessage(kMsgReadOnlyFile, path);
            return kStay;
        }
        if (ShowMessage(kMsgAskOverwrite, path) != kAnswerYes)
            return kStay;
    }
    if (!CanWriteInFolder(W(qn::vda::ParentPath(U16(path))))) {
        ShowMessage(kMsgFolderNotWritable, W(qn::vda::ParentPath(U16(path))));
        return kStay;
    }
    return kAccept;
}

}  // namespace filer
