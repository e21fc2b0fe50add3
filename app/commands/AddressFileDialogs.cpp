#include "app/commands/AddressFileDialogs.h"

#include "filer/FileDialogs.h"

namespace {

const filer::FileTypeEntry kBook{L"住所録ファイル", L"*.qnr"};
const filer::FileTypeEntry kAll{L"すべてのファイル", L"*.*"};
const filer::FileTypeEntry kCsv{L"CSVファイル", L"*.csv"};

// The choice's path when the user chose one; 1 chosen, 2 cancelled.
int Answer(const std::optional<std::wstring>& chosen, std::wstring& path) {
    if (!chosen)
        return 2;
    path = *chosen;
    return 1;
}


}  // namespace

int RunAddrFileOpenDialog(HWND owner, bool append, AddrOpenChoice& choice) {
    filer::FileChoice dialog;
    dialog.title = append ? L"追加読込" : L"読込";
    dialog.types = {kBook, kAll};
    dialog.stateKey = "AddressLoad";
    const int result = Answer(filer::ChooseFileToOpen(owner, dialog), choice.path);
    // Appending reads the other book's records only: there is nothing to open read-only.
    choice.readOnly = result == 1 && !append && dialog.readOnly;
    return result;
}

int RunAddrFileSaveDialog(HWND owner, AddrSaveChoice& choice) {
    filer::FileChoice dialog;
    dialog.title = L"名前を付けて保存";
    dialog.types = {kBook, kAll};
    dialog.extensions = {L"qnr"};
    dialog.stateKey = "AddressSave";
    filer::OfferPath(dialog, choice.path);
    return Answer(filer::ChooseFileToSave(owner, dialog), choice.path);
}

int RunAddrImportDialog(HWND owner, std::wstring& path) {
    filer::FileChoice dialog;
    dialog.title = L"他形式の取り込み";
    dialog.types = {kCsv, {L"テキストファイル", L"*.txt"}, kBook, kAll};
    dialog.stateKey = "AddressImport";
    return Answer(filer::ChooseFileToOpen(owner, dialog), path);
}

int RunAddrExportDialog(HWND owner, std::wstring& path, int& codePage) {
    filer::FileChoice dialog;
    dialog.title = L"他形式で保存";
    dialog.types = {{L"CSVファイル シフトJIS", L"*.csv"}, {L"CSVファイル UTF-8", L"*.csv"}};
    dialog.extensions = {L"csv"};
    dialog.stateKey = "AddressExport";
    const int result = Answer(filer::ChooseFileToSave(owner, dialog), path);
    if (result == 1)
        codePage = dialog.type == 1 ? 65001 : 932;
    return result;
}

int RunSenderFileDialog(HWND owner, bool save, std::wstring& path) {
    filer::FileChoice dialog;
    dialog.title = save ? L"差出人情報の出力" : L"差出人情報の取り込み";
    dialog.types = {{L"CSV ﾌｧｲﾙ", L"*.csv"}};
    dialog.stateKey = "SenderFile";
    if (!save)
        return Answer(filer::ChooseFileToOpen(owner, dialog), path);
    dialog.extensions = {L"csv"};
    return Answer(filer::ChooseFileToSave(owner, dialog), path);
}
