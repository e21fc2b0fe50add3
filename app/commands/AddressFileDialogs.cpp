#include "app/commands/AddressFileDialogs.h"

#include "address/dialogs/AddrOpenDetailDlg.h"
#include "filer/FileDialogs.h"
#include "services/commands/HelpTopic.h"
#include "viewsupport/core/DocClassRegistry.h"

namespace {

const filer::FileTypeEntry kBook{L"住所録ファイル", L"*.qnr"};
const filer::FileTypeEntry kAll{L"すべてのファイル", L"*.*"};
// The dialogs' help topics (F1).
constexpr DWORD kOpenHelp = 10187, kAppendHelp = 10193, kSaveAsHelp = 10195, kExportHelp = 10197,
                kSenderImportHelp = 11312, kSenderExportHelp = 11313;

// The choice's path when the user chose one; 1 chosen, 2 cancelled.
int Answer(const std::optional<std::wstring>& chosen, std::wstring& path) {
    if (!chosen)
        return 2;
    path = *chosen;
    return 1;
}


}  // namespace

std::vector<filer::FileTypeEntry> AddressLoadTypes() {
    std::vector<filer::FileTypeEntry> types;
    for (const std::u16string& name : qn::vda::GetTypeList(u"AddressV4.0Load", qn::vda::TypeListQuery::Open))
        if (const qn::vda::DocTypeEntry* type = qn::vda::FindDocType(name))
            types.push_back({std::wstring(type->description.begin(), type->description.end()),
                             std::wstring(type->patterns.begin(), type->patterns.end())});
    return types;
}

int RunAddrFileOpenDialog(HWND owner, bool append, AddrOpenChoice& choice) {
    filer::FileChoice dialog;
    dialog.title = append ? L"追加読込" : L"読込";
    dialog.types = {kBook, kAll};
    dialog.stateKey = "AddressLoad";
    dialog.helpContext = append ? kAppendHelp : kOpenHelp;
    dialog.onHelp = ShowScreenHelp;
    // The navigator names a type among every kind a book is read from. The
    // dialog remembers the type last chosen per kind of choice, which would
    // win over the one named: each named type is a kind of its own.
    if (choice.xml) {
        dialog.types = {{L"ContactXML 1.1a/1.1 ﾌｧｲﾙ", L"*.xml"}, {L"すべてのﾌｧｲﾙ", L"*.*"}};
        dialog.stateKey = "AddressImportXml";
    } else if (choice.typeIndex >= 0) {
        dialog.types = AddressLoadTypes();
        if (choice.typeIndex >= 1 && choice.typeIndex <= static_cast<int>(dialog.types.size()))
            dialog.type = choice.typeIndex - 1;
        dialog.stateKey = "AddressImport" + std::to_string(choice.typeIndex);
    }
    // 詳細: how a book is opened. Appending reads the other book's records
    // only: there is nothing to open read-only or to edit by force.
    bool readOnly = false, forcedEdit = false;
    if (!append && !choice.xml && choice.typeIndex < 0) {
        dialog.optionsButton = L"詳細(&D)...";
        dialog.onOptions = [&readOnly, &forcedEdit](HWND window) {
            CAddrOpenDetailDlg details(CFwWnd::FromHandle(window));
            details.forcedEdit = forcedEdit;
            details.readOnly = readOnly;
            if (details.DoModal() == IDOK) {
                forcedEdit = details.forcedEdit;
                readOnly = details.readOnly;
            }
        };
    }
    const int result = Answer(filer::ChooseFileToOpen(owner, dialog), choice.path);
    choice.readOnly = result == 1 && !append && (dialog.readOnly || readOnly);
    choice.forcedEdit = result == 1 && !append && forcedEdit;
    return result;
}

int RunAddrFileSaveDialog(HWND owner, AddrSaveChoice& choice,
                          std::function<int(const std::wstring& path, int target)> check) {
    filer::FileChoice dialog;
    dialog.checkBeforeSave = std::move(check);
    dialog.title = L"名前を付けて保存";
    dialog.types = {kBook, kAll};
    dialog.extensions = {L"qnr"};
    dialog.stateKey = "AddressSave";
    dialog.helpContext = kSaveAsHelp;
    dialog.onHelp = ShowScreenHelp;
    filer::OfferPath(dialog, choice.path);
    return Answer(filer::ChooseFileToSave(owner, dialog), choice.path);
}

int RunAddrExportDialog(HWND owner, std::wstring& path, int& codePage) {
    filer::FileChoice dialog;
    dialog.title = L"他形式で保存";
    // The third type writes the book with the sender in use, the fourth as
    // ContactXML (each by its extension).
    dialog.types = {{L"CSVファイル シフトJIS", L"*.csv"}, {L"CSVファイル UTF-8", L"*.csv"},
                    {L"テキスト住所録(差出人付き)", L"*.jad"}, {L"ContactXML 1.1 ﾌｧｲﾙ", L"*.xml"}};
    dialog.extensions = {L"csv", L"jad", L"xml"};
    dialog.stateKey = "AddressExport";
    dialog.helpContext = kExportHelp;
    dialog.onHelp = ShowScreenHelp;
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
    dialog.helpContext = save ? kSenderExportHelp : kSenderImportHelp;
    dialog.onHelp = ShowScreenHelp;
    if (!save)
        return Answer(filer::ChooseFileToOpen(owner, dialog), path);
    dialog.extensions = {L"csv"};
    return Answer(filer::ChooseFileToSave(owner, dialog), path);
}
