/*
 * Prepares the shared dialog for opening files: mode and home folder offer are forced, while a
 * title the caller set is kept.
 */
#include "filer/QxFileOpenDialog.h"

namespace filer {
namespace {

FileDialogOptions AsOpen(FileDialogOptions options)
{
    options.mode = DialogMode::Open;
    options.options |= kOptOfferHomeFolderMove;
    if (options.title.empty())
        options.title = L"開く";
    return options;
}

}  // namespace

CQxFileOpenDialog::CQxFileOpenDialog(FileDialogOptions options) : CQxFileBaseDialog(AsOpen(std::move(options))) {}

}  // namespace filer
