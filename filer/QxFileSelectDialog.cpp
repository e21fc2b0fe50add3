/*
 * Prepares the shared dialog for choosing a folder: mode and tree are forced, the home folder
 * offer is cleared, and only an empty title is replaced.
 */
#include "filer/QxFileSelectDialog.h"

namespace filer {
namespace {

FileDialogOptions AsSelect(FileDialogOptions options)
{
    options.mode = DialogMode::SelectFolder;
    options.options &= ~DWORD(kOptOfferHomeFolderMove);
    options.treeShownAtStart = true;
    if (options.title.empty())
        options.title = L"ﾌｫﾙﾀﾞ選択";
    return options;
}

}  // namespace

CQxFileSelectDialog::CQxFileSelectDialog(FileDialogOptions options) : CQxFileBaseDialog(AsSelect(std::move(options))) {}

}  // namespace filer
