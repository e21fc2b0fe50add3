/*
 * Writes the open address book back through the engine's ADL calls and asks about unsaved changes
 * before the book goes away. GetAddressFilePath steers the save routines: a filled path can be
 * written again in place, while an empty one leads to the save-as dialog or to the default path
 * kept in GetOpenBookState(). That shared state also holds the backup mark, which a write to the
 * user's own file clears. The inner routines return result codes; the Run commands and the exit
 * form turn failures into messages. The deposit works on a temporary copy and leaves the book file
 * itself alone.
 */
#include "app/commands/AddressBookSave.h"

#include <filesystem>

#include "addressbook/Adl.h"
#include "uilib/base/ProgramFolder.h"
#include "uilib/text/WideString.h"

namespace {

constexpr DWORD kSaveChangesQuestion = 0x0F801092;
constexpr DWORD kSaveAsQuestion = 0x0F801090;
constexpr DWORD kKeepReadOnlyQuestion = 0x03050296;
constexpr char16_t kNativeKind[] = u"AddressV4.0";

std::wstring Wide(const CSprString& text) { return std::wstring(text.View().begin(), text.View().end()); }

std::wstring FileTitle(const std::wstring& path) { return std::filesystem::path(path).filename().wstring(); }

// "住所録ファイル'title'", the question's name of a book with a file.
std::wstring QuotedBook(const std::wstring& path) { return L"住所録ファイル'" + FileTitle(path) + L"'"; }

// The error_code form keeps an unreadable path from throwing; it counts as no file, and so does a
// folder.
bool FileExists(const std::wstring& path) {
    std::error_code error;
    return std::filesystem::is_regular_file(std::filesystem::path(path), error);
}

// A book written to the user's own file is that file again, no longer the
// backup it was read back from: the title loses the mark. engineResult is
// the write call's, -1 on failure.
int OwnFileWritten(int engineResult) {
    if (engineResult != -1)
        GetOpenBookState().fromBackup = false;
    return engineResult;
}

// Answers of the save questions: 5 yes, 6 no, anything else cancels.
int AfterSaveAs(int result) { return result == kSaveDeclined ? kSaveCancelled : result; }

}  // namespace

// Callers must look at the text as well as the result: 1 with an empty out means the book is open
// but has no file it may be written back to.
int GetAddressFilePath(std::wstring& out) {
    out.clear();
    CSprString path;
    if (ADL_GetFileFullName(path) != 0)
        return kSaveEngineError;
    // Only the program's own kinds are written back under their name; a
    // book read from the former kind is saved as a new file.
    CSprString kind;
    // A JAX book skips the kind test. For the others, a kind that cannot be read counts as a
    // foreign one, so the answer is an empty path and not an engine error.
    if (!ADL_IsJAXFileNow() && (ADL_GetFileConvertType(kind) != 0 || kind.View() != kNativeKind))
        return 1;
    out = Wide(path);
    return 1;
}

void ShowAddressEngineError(IAddressBookUi& ui, int result) {
    if (result == kSaveEngineError)
        ui.Show(ADL_GetLastError());
}

// Reads title and keyword from the engine first and hands them back with the write, so that they
// survive it. An empty path passes the test below, so the caller has to rule that out beforehand.
int OverwriteAddressBook() {
    std::wstring path;
    CSprString title, keyword;
    if (GetAddressFilePath(path) != 1 || ADL_GetFileTitle(title) != 0 || ADL_GetFileKeyword(keyword) != 0)
        return kSaveEngineError;
    int compulsory = ADL_GetFileIsCompulsory();
    // Either engine flag is enough: with compulsory 0 and a reference save reported, the file is
    // written with 1.
    if (compulsory == 0 && ADL_GetFileReferenceSave() != 0)
        compulsory = 1;
    ADL_SetDispMode(0);
    const std::wstring titleText = Wide(title), keywordText = Wide(keyword);
    const int written = OwnFileWritten(
        ADL_IsJAXFileNow() ? ADL_OverWriteJyusyoJAX(Engine(path), compulsory, Engine(titleText), Engine(keywordText))
                           : ADL_OverWriteJyusyo(Engine(path), compulsory, Engine(titleText), Engine(keywordText)));
    // The mode goes back to 1 before the result is judged, so a failed write restores it too.
    ADL_SetDispMode(1);
    return written == -1 ? kSaveEngineError : kSaveDone;
}

int SaveAddressBookAs(IAddressBookUi& ui) {
    std::wstring path;
    // A path that cannot be read ends the command only for an editable book; otherwise the dialog
    // opens with the default path.
    if (GetAddressFilePath(path) != 1 && ADL_GetFileEditable())
        return kSaveEngineError;
    AddrSaveChoice choice;
    if (!path.empty()) {
        CSprString title, keyword;
        if (ADL_GetFileTitle(title) != 0 || ADL_GetFileKeyword(keyword) != 0)
            return kSaveEngineError;
        choice.path = path;
        choice.title = Wide(title);
        choice.keyword = Wide(keyword);
        // The stored password is never shown: the dialog keeps it unless changed.
        choice.keepPassword = ADL_GetFileHasPassword() != 0;
    } else {
        choice.path = GetOpenBookState().defaultPath;
    }
    choice.compulsory = ADL_GetFileIsCompulsory() != 0;
    const int chosen = ui.ChooseSaveFile(choice);
    if (chosen == 2)
        return kSaveDeclined;
    // OK without a file name is treated like a dialog that failed.
    if (chosen != 1 || choice.path.empty())
        return kSaveShortage;
    // A book opened for forced editing stays read-only for others only
    // when the user confirms it.
    if (ADL_GetFileIsCompulsory() && choice.compulsory && ui.Ask(kKeepReadOnlyQuestion) != 5)
        return kSaveDeclined;
    const int compulsory = choice.compulsory ? 1 : 0;
    const std::wstring& target = choice.path;
    // Engine gives a pointer into the string itself, so choice must stay alive and unchanged until
    // the write has returned.
    const AdlChar* title = Engine(choice.title);
    const AdlChar* keyword = Engine(choice.keyword);
    ADL_SetDispMode(0);
    int written = 0;
    // The open book's format picks the pair of calls, not the extension of the target. Within the
    // pair, the overwriting call takes no password, which is how a kept one stays unseen here; the
    // other gets the text from the dialog.
    if (ADL_IsJAXFileNow())
        written = choice.keepPassword ? ADL_OverWriteJyusyoJAX(Engine(target), compulsory, title, keyword)
                                      : ADL_WriteJyusyoJAX(Engine(target), Engine(choice.password), compulsory, title, keyword);
    else
        written = choice.keepPassword ? ADL_OverWriteJyusyo(Engine(target), compulsory, title, keyword)
                                      : ADL_WriteJyusyo(Engine(target), Engine(choice.password), compulsory, title, keyword);
    ADL_SetDispMode(1);
    if (written == -1)
        return kSaveEngineError;
    std::wstring now;
    // The path is asked for again because the book may now have another file. If none comes back,
    // the save still counts as done, but the frame is not told.
    if (GetAddressFilePath(now) == 1 && !now.empty()) {
        GetOpenBookState().fromBackup = false;
        ui.BookSaved(now);
    }
    return kSaveDone;
}

int QuerySaveAddressBook(IAddressBookUi& ui, bool useSetting) {
    if (!ui.BookChanged())
        return kSaveDone;
    bool ask = true;
    if (useSetting) {
        CSprData value;
        // Value 9 set to 0 turns the question off: answer then stays 5 and an editable book is
        // overwritten at once. A missing or nil value leaves the question on.
        if (ADL_GetInfoStr(9, value) == 0 && !value.IsNil())
            ask = value.ToInt32() != 0;
    }
    ui.BringToFront();
    std::wstring path;
    // A failed read leaves path empty and the questions go on as for a book without a file; the
    // failure is reported only if the user answers no.
    const bool pathRead = GetAddressFilePath(path) == 1;
    int answer = 5;
    if (!path.empty()) {
        if (ADL_GetFileEditable()) {
            if (ask)
                answer = ui.Ask(kSaveChangesQuestion, QuotedBook(path));
            if (answer == 5)
                return OverwriteAddressBook();
        } else {
            // This book cannot be written in place, so the question comes even when the setting
            // turned it off.
            answer = ui.Ask(kSaveAsQuestion, QuotedBook(path));
            // A dialog closed without saving must count as a cancel here. Passed on as
            // kSaveDeclined, it would let the caller drop the changes.
            if (answer == 5)
                return AfterSaveAs(SaveAddressBookAs(ui));
        }
    } else if (const std::wstring& fallback = GetOpenBookState().defaultPath; !fallback.empty()) {
        if (ask)
            answer = ui.Ask(kSaveAsQuestion, QuotedBook(fallback));
        if (answer == 5) {
            // A file already at the default path sends the user to the dialog; only a free name is
            // written directly, without password, title or keyword.
            if (FileExists(fallback))
                return AfterSaveAs(SaveAddressBookAs(ui));
            return OwnFileWritten(ADL_WriteJyusyo(Engine(fallback), L"", 0, L"", L"")) == -1 ? kSaveEngineError
                                                                                              : kSaveDone;
        }
    } else {
        answer = ui.Ask(kSaveAsQuestion, L"住所録");
        if (answer == 5)
            return AfterSaveAs(SaveAddressBookAs(ui));
    }
    if (answer == 6)
        return pathRead ? kSaveDeclined : kSaveEngineError;
    return kSaveCancelled;
}

bool QuerySaveAddressBookOnExit(IAddressBookUi& ui) {
    const int result = QuerySaveAddressBook(ui, true);
    // Declining lets the program end just as saving does. A cancel returns false without a
    // message, since the user chose it.
    if (result == kSaveDone || result == kSaveDeclined)
        return true;
    if (result == kSaveShortage)
        ui.Show(kBookShortage);
    ShowAddressEngineError(ui, result);
    return false;
}

void RunOverwriteCommand(IAddressBookUi& ui) {
    std::wstring path;
    if (GetAddressFilePath(path) != 1) {
        ShowAddressEngineError(ui, kSaveEngineError);
        return;
    }
    if (ADL_IsJAXFileNow() || (ADL_GetFileEditable() && !path.empty())) {
        const int result = OverwriteAddressBook();
        ShowAddressEngineError(ui, result);
        if (result == kSaveDone)
            ui.BookSaved(path);
        return;
    }
    // Only a book without a path of its own goes to the default file. One that has a path but is
    // not editable falls through to save as.
    if (const std::wstring& fallback = GetOpenBookState().defaultPath; path.empty() && !fallback.empty()) {
        if (OwnFileWritten(ADL_WriteJyusyo(Engine(fallback), L"", ADL_GetFileIsCompulsory(), L"", L"")) == -1)
            ShowAddressEngineError(ui, kSaveEngineError);
        else
            ui.BookSaved(fallback);
        return;
    }
    RunSaveAsCommand(ui);
}

void RunSaveAsCommand(IAddressBookUi& ui) {
    const int result = SaveAddressBookAs(ui);
    if (result == kSaveShortage)
        ui.Show(kBookShortage);
    ShowAddressEngineError(ui, result);
    ui.BookReplaced();
}

int WriteDepositCsv(const std::wstring& path) {
    CSprData items;
    const int columns[] = {14, 15, 34, 35, 37, 39};
    // The engine's list counts from 1: i = 0 puts 14 into At(1), and i = 5 puts 39 into At(6).
    for (int i = 0; i < 6; ++i)
        items.At(i + 1).SetLong(columns[i]);
    return ADL_WriteCsv(Engine(path), 2, items, -2, 0) == -1 ? kSaveEngineError : kSaveDone;
}

void DepositAddressBook(IAddressBookUi& ui, HWND owner, bool afterSave) {
    std::wstring path;
    if (GetAddressFilePath(path) != 1) {
        ShowAddressEngineError(ui, kSaveEngineError);
        return;
    }
    // The library is looked for beside the program only; without it there
    // is nobody to hand the copy to, so none is made.
    const std::filesystem::path library = std::filesystem::path(GetProgramFolderPath()) / L"AdrBkupLib.dll";
    if (path.empty() || !FileExists(library.wstring()))
        return;
    // With a full path, this flag makes Windows look for the library's own dependencies in its
    // folder first.
    HMODULE module = ::LoadLibraryExW(library.c_str(), nullptr, LOAD_WITH_ALTERED_SEARCH_PATH);
    if (!module)
        return;
    wchar_t temp[MAX_PATH + 1] = {};
    ::GetTempPathW(MAX_PATH + 1, temp);
    const std::filesystem::path folder = std::filesystem::path(temp) / L"AdrBackup";
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    const std::filesystem::path copy = folder / std::filesystem::path(path).filename();
    // The list takes the whole file name plus .dat, so book.jad gets book.jad.dat beside it.
    const std::filesystem::path list = folder / (std::filesystem::path(path).filename().wstring() + L".dat");
    std::filesystem::copy_file(path, copy, std::filesystem::copy_options::skip_existing, error);
    WriteDepositCsv(list.wstring());
    const std::string productTitle = WideToCp932(L"ポルタカード2016");
    const std::string copyPath = WideToCp932(copy.wstring());
    using AfterSave = int(__stdcall*)(HWND, const char*, int, const char*);
    using FromMenu = int(__stdcall*)(HWND, const char*, int, const char*, const char*);
    // The entries are found by ordinal, 10 after a save and 11 from the menu, which also takes the
    // book's own path. If the entry is absent, the call is skipped and the clean-up still runs.
    if (afterSave) {
        if (auto entry = reinterpret_cast<AfterSave>(reinterpret_cast<void*>(::GetProcAddress(module, MAKEINTRESOURCEA(10)))))
            entry(owner, productTitle.c_str(), 0, copyPath.c_str());
    } else if (auto entry = reinterpret_cast<FromMenu>(reinterpret_cast<void*>(::GetProcAddress(module, MAKEINTRESOURCEA(11))))) {
        const std::string bookPath = WideToCp932(path);
        entry(owner, productTitle.c_str(), 0, copyPath.c_str(), bookPath.c_str());
    }
    ::FreeLibrary(module);
    std::filesystem::remove(copy, error);
    std::filesystem::remove(list, error);
    // Removes the folder only when it is empty, so the two files have to go first.
    std::filesystem::remove(folder, error);
}
