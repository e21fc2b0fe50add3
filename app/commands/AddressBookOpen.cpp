#include "app/commands/AddressBookOpen.h"

#include <algorithm>
#include <filesystem>
#include <functional>
#include <optional>
#include <vector>

#include "addressbook/Adl.h"
#include "app/commands/AddressBookSave.h"
#include "app/commands/AddressDictionaryCheck.h"
#include "app/commands/AddressFileKind.h"
#include "app/commands/ImportMapping.h"
#include "address/importers/core/MailBookFieldTable.h"
#include "misc/win/WideText.h"
#include "services/commands/StatusMessages.h"
#include "uilib/base/ProgramFolder.h"
#include "viewsupport/core/DocClassRegistry.h"

namespace {

constexpr DWORD kNothingToRead = 0x0F801174;
constexpr DWORD kReadOnlyNotice = 0x0F800829;
constexpr DWORD kUnreadableBytes = 0x0F80F0E0;
constexpr DWORD kFormatNotSupported = 0x0F80F0E1;
constexpr DWORD kNotAnAddressBook = 0x0F8011ED;
constexpr DWORD kEngineFormat = 0x0101085C;
constexpr DWORD kFileMissing = 0x0F80F001;
constexpr DWORD kCannotSave = 0x0101083E;
constexpr DWORD kSampleBookNotice = 0x0F800842;
constexpr int kYes = 5;
constexpr DWORD kInUse = 0x010107EB, kReferenceOnly = 0x01010847, kReadOnly = 0x01010846;
constexpr std::uint32_t kImportIncomplete = 0x01011504;
constexpr std::uint32_t kExportLost = 0x01011508;
constexpr std::uint32_t kNoImportData = 0x01011507;
constexpr std::int32_t kNoteBadBytes = 4;

// Read results 0-4 are books the engine opened (editable or not).
bool Opened(int result) { return result >= 0 && result <= 4; }

bool SameFile(const std::wstring& a, const std::wstring& b) {
    std::error_code error;
    return !a.empty() && !b.empty() && std::filesystem::equivalent(a, b, error);
}

std::wstring CurrentPath() {
    CSprString path;
    if (ADL_GetFileFullName(path) != 0)
        return {};
    return std::wstring(path.View().begin(), path.View().end());
}

// The views show the new book once, at the end.
void AfterBookChange(IAddressBookUi& ui) {
    ADL_SetDispMode(0);
    ADL_DelTempSheet();
    ADL_SetDispMode(1);
    ui.BookReplaced();
}

void ForgetOpenBookState() { GetOpenBookState() = {}; }

// The names compare without regard to letter case, as the file system does.
bool IsSampleAddressBook(const std::wstring& path) {
    const std::wstring samplePath = qn::misc::ToWide(qn::vda::SampleBookPath(qn::misc::AsU16(GetProgramFolderPath())));
    return !path.empty() &&
           ::CompareStringOrdinal(path.c_str(), -1, samplePath.c_str(), -1, TRUE) == CSTR_EQUAL;
}

bool ReadHadBadBytes() {
    CSprData rows;
    const int count = ADL_GetTransferReport(rows);
    for (int i = 1; i <= count; ++i) {
        const CSprData* row = rows.Find(i);
        const CSprData* note = row ? row->Find(3) : nullptr;
        if (note && note->ToInt32() == kNoteBadBytes)
            return true;
    }
    return false;
}

// The save question before the book is replaced, its failures shown: 1 go
// on (saved, nothing to save or not wanted), 3 cancelled, -1 or -2 failed.
int AskBeforeReplacing(IAddressBookUi& ui) {
    const int asked = QuerySaveAddressBook(ui, false);
    if (asked == kSaveShortage)
        ui.Show(kBookShortage);
    ShowAddressEngineError(ui, asked);
    return asked == kSaveDeclined ? kSaveDone : asked;
}

// Replaces the book by an empty one; 1 or -2.
int ResetAddressBook() {
    ADL_SetDispMode(0);
    const int ended = ADL_TermJyusyo();
    ForgetOpenBookState();
    const int started = ended == -1 ? -1 : ADL_InitJyusyo();
    ADL_SetDispMode(1);
    return started == 0 ? kOpenDone : kOpenEngineError;
}

}  // namespace

DWORD FileStateMessage(std::uint32_t engineError) {
    // One line a code: the message tests read this table.
    switch (engineError) {
    case 0x0300006F: return 0x010107EB;  // in use elsewhere
    case 0x03000071: return 0x01010847;  // saved as reference-only
    case 0x03000073: return 0x01010846;  // read-only file or medium
    case 0x03000075: return 0x01010845;  // no write permission
    default: return 0;
    }
}

void ShowOpenResult(IAddressBookUi& ui, int result) {
    if (result == kOpenShortage)
        ui.Show(kBookShortage);
    else if (result == kOpenNothingToRead)
        ui.Show(kNothingToRead);
    else if (result == kOpenEngineError)
        ui.Show(ADL_GetLastError());
}

int ReadNativeAddressFile(IAddressBookUi& ui, const std::wstring& path, const std::wstring& password, bool append,
                          bool readOnly, bool forcedEdit) {
    if (append) {
        if (ADL_AddJyusyo(Engine(path), Engine(password)) == -1)
            return kOpenEngineError;
        ADL_SetDispMode(0);
        ADL_DelTempSheet();
        ADL_SetDispMode(1);
        ui.BookReplaced();
        return kOpenDone;
    }
    // The sample book is the program's own: the user is told before it opens.
    if (IsSampleAddressBook(path))
        ui.Show(kSampleBookNotice);
    // The engine replaces the open book only when the new one was read, so a
    // damaged file leaves the open book as it was. Only the open file itself
    // must be let go first: the book holds its lock.
    if (SameFile(path, CurrentPath()) && ADL_TermJyusyo() == -1)
        return kOpenEngineError;
    int result = ADL_ReadJyusyo(Engine(path), Engine(password), readOnly ? 1 : 0, readOnly ? 3 : 2, 0);
    if (!Opened(result)) {
        const DWORD question = FileStateMessage(ADL_GetLastError());
        if (!question) {
            if (ADL_ChkJyusyoState() != 0)
                ADL_InitJyusyo();  // the open file was let go above: never stay without a book
            return kOpenEngineError;
        }
        int answer = 0;
        if (readOnly && (question == kReadOnly || question == kReferenceOnly)) {
            ui.Show(kReadOnlyNotice);
            answer = 5;
        } else if (forcedEdit && question == kReferenceOnly) {
            answer = 5;  // asked for in 詳細: edited without the question
        } else {
            answer = ui.Ask(question, path);
        }
        if (answer != 1 && answer != 3 && answer != 5) {
            if (ADL_ChkJyusyoState() != 0)
                ADL_InitJyusyo();
            return kOpenCancelled;
        }
        result = ADL_ReadJyusyo(Engine(path), Engine(password), readOnly ? 1 : 0, readOnly ? 1 : 3, 0);
        if (!Opened(result)) {
            if (ADL_ChkJyusyoState() != 0)
                ADL_InitJyusyo();
            return kOpenEngineError;
        }
    }
    ForgetOpenBookState();
    AfterBookChange(ui);
    ui.BookSaved(path);
    return kOpenDone;
}

namespace {

// A reader of the engine for a format it may not read: its answer, and the
// program's clear message when the engine does not read the format.
// What entering read records gave: records some of whose characters could
// not be read stand, and the user is told.
int AfterEntry(IAddressBookUi& ui, int entered) {
    const std::uint32_t error = entered == 0 ? 0 : ADL_GetLastError();
    ADL_DelTempSheet();
    ui.BookReplaced();
    if (entered != 0 && error != kImportIncomplete)
        return kOpenEngineError;
    if (error == kImportIncomplete)
        ui.Show(kImportIncomplete);
    return kOpenDone;
}

// A text address book with its senders (JAD): the records go into the book,
// replacing it unless appending, and the senders it carries are offered as
// new ones.
int ReadJadFile(IAddressBookUi& ui, const std::wstring& path, bool append) {
    if (!append && ResetAddressBook() != kOpenDone)
        return kOpenEngineError;
    CSprData senders;
    const int entered = AfterEntry(ui, ADL_ReadJad(Engine(path), append ? 1 : 0, senders));
    if (entered == kOpenDone)
        ui.TakeSenders(senders);
    return entered;
}

// What an export's write gave: characters the encoding lacks became "?",
// the file stands and the user is told.
int AfterExport(IAddressBookUi& ui, int written) {
    if (written != -1)
        return kOpenDone;
    const std::uint32_t error = ADL_GetLastError();
    ui.Show(error);
    return error == kExportLost ? kOpenDone : kOpenEngineError;
}

// A ContactXML file: its contacts are read and checked before the open book
// is touched, then enter as the items they name. A file that is malformed or
// no ContactXML is the engine's format error (the file cannot be read).
int ReadContactXmlFile(IAddressBookUi& ui, const std::wstring& path, bool append) {
    CSprData order;
    if (ADL_ReadContactXml(Engine(path), order) == -1)
        return ADL_GetLastError() == kNoImportData ? kOpenNothingToRead : kOpenEngineError;
    int rowLimit = -1;
    if (!AskImportRowLimit(ui, append, ADL_GetOrderNum(), rowLimit)) {
        ADL_CancelOrder();
        return kOpenCancelled;
    }
    if (!append && ResetAddressBook() != kOpenDone)
        return kOpenEngineError;
    // ResetAddressBook dropped the sheet with the old book: read it again.
    if (!append && ADL_ReadContactXml(Engine(path), order) == -1)
        return kOpenEngineError;
    ADL_SetOrderLimit(rowLimit);
    ADL_SetDispMode(0);
    const int entered = ADL_EntryOrder(1, order, 0, append ? 1 : 0);
    ADL_SetDispMode(1);
    return AfterEntry(ui, entered);
}

int ReadOtherFormat(IAddressBookUi& ui, int kind, int result) {
    if (result != -1)
        return kOpenDone;
    if (ADL_GetLastError() != kEngineFormat)
        return kOpenEngineError;
    ui.Show(kFormatNotSupported, AddressFileKindName(kind));
    return kOpenCancelled;
}

// The records of a file the engine has read into its import order, mapped
// by the user and entered (a new book made first unless appending). The
// file is read again after the open book was replaced: that drops the order.
int EnterMappedFile(IAddressBookUi& ui, const std::wstring& path, bool append, const std::function<int()>& read) {
    ImportOrder order;
    if (const int mapped = MapImportColumns(ui, path, append, order); mapped != 1)
        return mapped == -10 ? kOpenNothingToRead : mapped;
    if (!append && ResetAddressBook() != kOpenDone)
        return kOpenEngineError;
    if (!append && read() == -1)
        return kOpenEngineError;
    ADL_SetOrderLimit(order.rowLimit);
    return AfterEntry(ui, ADL_EntryOrder(1, order.items, order.skipFirstRow ? 1 : 0, append ? 1 : 0, order.joins));
}

// A book of the first version: read by the engine (today's message where it
// cannot), then the question its kind needs: where the address information
// goes (simple), what the old send/receive items become (standard) or the
// columns (customised). The open book is replaced only after the answer.
int ImportVersion1Book(IAddressBookUi& ui, int kind, const std::wstring& path, const std::wstring& key,
                       bool append) {
    const auto read = [&] { return ADL_ReadVer1Jyusyo(Engine(path), Engine(key)); };
    if (read() == -1)
        return ReadOtherFormat(ui, kind, -1);
    if (kind == kAddrFileCustomizedV1)
        return EnterMappedFile(ui, path, append, read);
    int code = 0;
    CSprData oldItems;
    const int answered =
        kind == kAddrFileSimpleV1 ? ui.RunAddrInfoConvert(code) : ui.RunSendRecvInfoConvert(append, oldItems);
    if (answered != 1) {
        ADL_CancelOrder();
        return kOpenCancelled;
    }
    if (!append && (ResetAddressBook() != kOpenDone || read() == -1))
        return kOpenEngineError;
    ADL_SetDispMode(0);
    const int entered = kind == kAddrFileSimpleV1 ? ADL_ChgVer1Simple(append ? 1 : 0, code)
                                                  : ADL_ChgVer1Complex(append ? 1 : 0, oldItems);
    ADL_SetDispMode(1);
    return AfterEntry(ui, entered);
}

}  // namespace

namespace {

int ReadAddressFileByKind(IAddressBookUi& ui, const std::wstring& path, const std::wstring& password, bool append,
                          bool readOnly, bool forcedEdit) {
    const std::filesystem::path file(path);
    std::error_code error;
    if (!std::filesystem::is_regular_file(file, error)) {
        ui.Show(kFileMissing, path);
        return kOpenCancelled;
    }
    const int kind = DetectAddressFileKind(file);
    // A protected book asks for its password before anything is read; the
    // typed text lives only for this call.
    PasswordText typed;
    if (password.empty() && IsAddressFileProtected(file)) {
        const int asked = ui.AskPassword(path, typed.text);
        if (asked != 1)
            return asked == 2 ? kOpenCancelled : kOpenShortage;
    }
    const std::wstring& key = typed.text.empty() ? password : typed.text;
    // A text file's columns are chosen in a dialog first: no busy text over it.
    std::optional<CBusyTextScope> busy;
    if (kind != kAddrFileText)
        busy.emplace(file.filename().wstring());
    switch (kind) {
    case kAddrFileNative:
        return ReadNativeAddressFile(ui, path, key, append, readOnly, forcedEdit);
    case kAddrFileVersion3:
        if (append)
            return ADL_AddJyusyo(Engine(path), Engine(key)) == -1 ? kOpenEngineError : kOpenDone;
        if (!Opened(ADL_ReadJyusyo(Engine(path), Engine(key), 0, 1, 1)))
            return kOpenEngineError;
        ForgetOpenBookState();
        AfterBookChange(ui);
        return kOpenDone;
    case kAddrFileTextBook:
        return ReadJadFile(ui, path, append);
    case kAddrFileText:
        return ImportAddressFile(ui, path, append);
    case kAddrFileVersion2:
        return ReadOtherFormat(ui, kind, ADL_ReadVer2Jyusyo(Engine(path), Engine(key), append ? 1 : 0, 0));
    case kAddrFileStandardV1:
    case kAddrFileSimpleV1:
    case kAddrFileCustomizedV1:
        return ImportVersion1Book(ui, kind, path, key, append);
    case kAddrFileOtherProduct:
    case kAddrFileQnAddress:
        return ReadOtherFormat(ui, kind, ADL_ReadSns(Engine(path), Engine(key)));
    case kAddrFileExchange:
        return ReadOtherFormat(ui, kind,
                               append ? ADL_AddJyusyoJAX(Engine(path), Engine(key))
                                      : ADL_ReadJyusyoJAX(Engine(path), Engine(key), 0, 1));
    case kAddrFileXml:
        return ReadContactXmlFile(ui, path, append);
    case kAddrFileWordProcessor:
        // Its converter (the card engine's merge conversion) is not part of this program.
        ui.Show(kFormatNotSupported, AddressFileKindName(kind));
        return kOpenCancelled;
    case kAddrFileMismatch:
        ui.Show(kEngineFormat);
        return kOpenCancelled;
    default:
        ui.Show(kNotAnAddressBook);
        return kOpenCancelled;
    }
}

}  // namespace

int OpenAddressFileByKind(IAddressBookUi& ui, const std::wstring& path, const std::wstring& password, bool append,
                          bool readOnly, bool forcedEdit) {
    CheckAddressDictionaryUpdate(path);
    const int result = ReadAddressFileByKind(ui, path, password, append, readOnly, forcedEdit);
    if (result == kOpenDone && !append)
        AskAfterDictionaryUpdate(ui);
    return result;
}

int OpenAddressBookBackup(IAddressBookUi& ui, const std::wstring& backupPath) {
    PasswordText typed;
    if (IsAddressFileProtected(std::filesystem::path(backupPath))) {
        const int asked = ui.AskPassword(backupPath, typed.text);
        if (asked != 1)
            return asked == 2 ? kOpenCancelled : kOpenShortage;
    }
    if (ADL_ReadJyusyoBackUp(Engine(backupPath), Engine(typed.text)) == -1)
        return kOpenEngineError;
    ForgetOpenBookState();
    GetOpenBookState().fromBackup = true;
    AfterBookChange(ui);
    return kOpenDone;
}

int OpenAddressBookWithQuery(IAddressBookUi& ui, const std::wstring& path) {
    if (const int asked = AskBeforeReplacing(ui); asked != kSaveDone)
        return asked == kSaveShortage ? kOpenShortage : kOpenQuestionCancelled;
    const int result = OpenAddressFileByKind(ui, path, L"", false, false);
    ShowOpenResult(ui, result);
    return result;
}

int NewAddressBook(IAddressBookUi& ui) {
    if (AskBeforeReplacing(ui) != kSaveDone)
        return kOpenQuestionCancelled;
    const int result = ResetAddressBook();
    ShowOpenResult(ui, result);
    ui.BookReplaced();
    return result;
}

int OpenAddressBookByDialog(IAddressBookUi& ui, bool append, int typeIndex, bool xml) {
    if (!append) {
        if (const int asked = AskBeforeReplacing(ui); asked != kSaveDone)
            return asked == kSaveCancelled ? kOpenCancelled : asked;
    }
    AddrOpenChoice choice;
    choice.typeIndex = typeIndex;
    choice.xml = xml;
    const int chosen = ui.ChooseOpenFile(append, choice);
    if (chosen == 2)
        return kOpenCancelled;
    if (chosen != 1) {
        ui.Show(kBookShortage);
        return kOpenShortage;
    }
    const int result =
        OpenAddressFileByKind(ui, choice.path, choice.password, append, choice.readOnly, choice.forcedEdit);
    ShowOpenResult(ui, result);
    return result;
}

int ImportAddressFile(IAddressBookUi& ui, const std::wstring& path, bool append) {
    // The file is read and checked before the open book is touched.
    if (ADL_ReadCsv(Engine(path)) == -1)
        return kOpenEngineError;
    if (ReadHadBadBytes()) {
        ADL_CancelOrder();
        ui.Show(kUnreadableBytes);
        return kOpenCancelled;
    }
    return EnterMappedFile(ui, path, append, [&] { return ADL_ReadCsv(Engine(path)); });
}

namespace {

// The records lent to the engine as the wizard left them: one text, not a
// string per item.
int ReadMailRecords(const MailBookImport& import) {
    const qn::importers::CMailRecordTable& table = import.records;
    return ADL_ReadMailerRecords(reinterpret_cast<const AdlChar*>(table.WholeText().data()), table.Ends().data(),
                                 static_cast<int>(table.size()), qn::importers::CMailRecordTable::kColumns);
}

}  // namespace

int ImportMailAddressBook(IAddressBookUi& ui, bool append) {
    if (!append) {
        if (const int asked = AskBeforeReplacing(ui); asked != kSaveDone)
            return asked == kSaveCancelled ? kOpenCancelled : asked;
    }
    MailBookImport import;
    if (ui.RunMailBookWizard(import) != 1)
        return kOpenCancelled;
    // The records are read and checked before the open book is touched.
    if (ReadMailRecords(import) == -1) {
        const std::uint32_t error = ADL_GetLastError();
        ADL_DelTempSheet();
        if (error != kEngineFormat)
            return kOpenEngineError;
        ui.Show(kFormatNotSupported, L"メールアドレス帳");
        return kOpenCancelled;
    }
    if (!append && ResetAddressBook() != kOpenDone)
        return kOpenEngineError;
    // ResetAddressBook dropped the sheet with the old book: read it again.
    if (!append && ReadMailRecords(import) == -1)
        return kOpenEngineError;
    CSprData items;
    std::int32_t column = 0;
    for (const qn::importers::MailBookRow& row : qn::importers::MailBookFieldTable)
        items.At(++column).SetLong(row.item);
    ADL_SetDispMode(0);
    const int entered = ADL_EntryOrder(2, items, 0, append ? 1 : 0);
    ADL_SetDispMode(1);
    const int result = AfterEntry(ui, entered);
    if (result == kOpenDone && import.duplicateCheck)
        ui.CheckDuplicates();
    return result;
}

int ExportAddressBook(IAddressBookUi& ui, const std::wstring& path, int codePage) {
    // The displayed records, every item the format carries; no field choice.
    if (IsContactXmlPath(path))
        return AfterExport(ui, ADL_WriteContactXml(Engine(path), -3));
    if (IsTextBookPath(path)) {
        // The displayed records and the sender in use; no field choice.
        CSprData sender;
        ui.SenderForBookFile(sender);
        return AfterExport(ui, ADL_WriteJad(Engine(path), -3, sender));
    }
    ExportFields fields;
    for (auto& [id, name] : ExportableItems()) {
        fields.items.push_back(id);
        fields.itemNames.push_back(std::move(name));
    }
    if (const int chosen = ui.ChooseExportFields(path, fields); chosen != 1)
        return chosen == 2 ? kOpenCancelled : kOpenShortage;
    CSprData written;
    int column = 0;
    for (int position : fields.chosen)
        if (position >= 1 && position <= static_cast<int>(fields.items.size()))
            written.At(++column).SetLong(fields.items[static_cast<size_t>(position - 1)]);
    // An empty list would make the engine write every item.
    if (column == 0)
        return kOpenCancelled;
    return AfterExport(ui, ADL_WriteCsvEx(Engine(path), 1, written, -3, fields.header ? 1 : 0, codePage));
}

int ExportAddressBookByDialog(IAddressBookUi& ui) {
    std::wstring path;
    int codePage = 932;
    const int chosen = ui.ChooseExportFile(path, codePage);
    if (chosen != 1)
        return chosen == 2 ? kOpenCancelled : kOpenShortage;
    return ExportAddressBook(ui, path, codePage);
}

int RunAddressBookFileOperation(IAddressBookUi& ui, const AddressBookFileRequest& request) {
    int result = request.value2;
    switch (request.kind) {
    case 9:
        result = ReadJadFile(ui, request.path, request.value1 != 0);
        break;
    case 10:
        result = ImportAddressFile(ui, request.path, request.value1 != 0);
        break;
    case 12:
        if (const DWORD question = CheckAddressBookFileState(request.path, false);
            question && ui.Ask(question, request.path) != kYes) {
            result = kOpenCancelled;
            break;
        }
        [[fallthrough]];
    case 1: case 2: case 3: case 4: case 5: case 6: case 8: case 11: case 13: case 14:
        result = OpenAddressFileByKind(ui, request.path, L"", request.kind == 11 && request.value1 != 0, false);
        break;
    default:
        break;
    }
    return result;
}

int GetAddressBookDisplayName(std::wstring& out) {
    CSprString name;
    if (ADL_GetFileFullName(name) != 0)
        return kOpenEngineError;
    out.assign(name.View().begin(), name.View().end());
    if (!out.empty() && !IsNativeAddressBook())
        out.clear();
    return 1;
}

bool IsNativeAddressBook() {
    CSprString kind;
    return ADL_IsJAXFileNow() || (ADL_GetFileConvertType(kind) == 0 && kind.View() == u"AddressV4.0");
}

DWORD CheckAddressBookFileState(const std::wstring& path, bool forSaving) {
    if (!SameFile(path, CurrentPath()))
        return 0;
    if (ADL_GetFileReferenceSave())
        return kReferenceOnly;
    if (ADL_GetFileEditable())
        return 0;
    if (forSaving)
        return kCannotSave;
    if (ADL_GetFileIsCompulsory())
        return kReferenceOnly;
    // Not writable: a read-only file, or one that another program holds.
    const DWORD attributes = ::GetFileAttributesW(path.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_READONLY) ? kReadOnly : kInUse;
}
