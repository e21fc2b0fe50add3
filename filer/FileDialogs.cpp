#include "filer/FileDialogs.h"

#include <filesystem>

#include "filer/QxFileOpenDialog.h"
#include "filer/QxFileSaveDialog.h"
#include "filer/QxFileSelectDialog.h"

namespace filer {
namespace {

FileDialogOptions OptionsOf(const FileChoice& choice)
{
    FileDialogOptions options;
    options.title = choice.title;
    options.types = choice.types;
    options.defaultType = choice.type;
    options.startFolder = choice.folder;
    options.initialName = choice.name;
    options.extensions = choice.extensions;
    options.stateKey = choice.stateKey;
    options.sharedStateKey = choice.sharedStateKey;
    options.checkBeforeSave = choice.checkBeforeSave;
    options.optionsButton = choice.optionsButton;
    options.onOptions = choice.onOptions;
    options.okText = choice.okText;
    options.heading = choice.heading;
    options.headingTypes = choice.headingTypes;
    options.helpContext = choice.helpContext;
    options.onHelp = choice.onHelp;
    return options;
}

std::optional<std::wstring> Run(CQxFileBaseDialog& dialog, HWND owner, FileChoice& choice)
{
    if (dialog.DoModal(owner) != IDOK || dialog.ResultPaths().empty())
        return std::nullopt;
    if (dialog.ResultType() >= 0)
        choice.type = dialog.ResultType();
    choice.readOnly = dialog.ResultReadOnly();
    if (dialog.HeadingEditable())
        choice.heading = dialog.ResultHeading();
    return dialog.ResultPaths().front();
}

}  // namespace

void OfferPath(FileChoice& choice, const std::wstring& path)
{
    const std::filesystem::path offered(path);
    if (offered.is_absolute() && offered.has_parent_path() && offered.has_filename()) {
        choice.folder = offered.parent_path().wstring();
        choice.name = offered.filename().wstring();
    } else {
        choice.name = path;
    }
}

std::optional<std::wstring> ChooseFileToOpen(HWND owner, FileChoice& choice)
{
    CQxFileOpenDialog dialog(OptionsOf(choice));
    return Run(dialog, owner, choice);
}

std::optional<std::wstring> ChooseFileToSave(HWND owner, FileChoice& choice)
{
    CQxFileSaveDialog dialog(OptionsOf(choice));
    return Run(dialog, owner, choice);
}

std::optional<std::wstring> ChooseFolder(HWND owner, FileChoice& choice)
{
    CQxFileSelectDialog dialog(OptionsOf(choice));
    return Run(dialog, owner, choice);
}

}  // namespace filer
