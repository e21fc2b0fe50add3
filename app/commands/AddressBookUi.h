#pragma once
// What the address-book file routines need from the user and the frame:
// questions and messages by code, the file dialogs and the follow-up after
// a book was replaced or saved. The main frame gives the real one; tests
// give a script.
#include <windows.h>

#include <string>
#include <vector>

#include "address/dialogs/SecretText.h"
#include "address/importers/core/MailRecordTable.h"
#include "addressbook/Adl.h"

// A wide text as the engine's calls take it.
inline const AdlChar* Engine(const std::wstring& text) { return reinterpret_cast<const AdlChar*>(text.c_str()); }


// A password held only for the call that needs it.
struct PasswordText {
    std::wstring text;
    PasswordText() = default;
    PasswordText(const PasswordText&) = delete;
    PasswordText& operator=(const PasswordText&) = delete;
    ~PasswordText() { WipePassword(text); }
};

// The save-as dialog's fields; path in: the name offered.
struct AddrSaveChoice {
    std::wstring path;
    std::wstring title;
    std::wstring keyword;
    std::wstring password;
    bool compulsory = false;
    // The password field was left as offered: the stored password stays.
    bool keepPassword = false;
    ~AddrSaveChoice() { WipePassword(password); }
};

struct AddrOpenChoice {
    // In: the file type the dialog shows first (1-based among the types a
    // book may be opened from; -1 the program's own books only), or the
    // ContactXML files.
    int typeIndex = -1;
    bool xml = false;
    std::wstring path;
    std::wstring password;
    bool readOnly = false;
    // 強制編集: a book saved for reference only opens for editing.
    bool forcedEdit = false;
    ~AddrOpenChoice() { WipePassword(password); }
};

// The items a file's columns may go to, and where each column goes. A
// target is a 1-based position in the item list, 0 for a column not taken;
// up to six columns may go to one item, joined in the order of their parts.
struct ImportColumnChoice {
    int target = 0;
    int part = 1;
    // A space between this part and the next when they are joined.
    bool spaceAfter = true;
};
struct ImportMapping {
    std::wstring fileName;
    std::vector<int> items;
    std::vector<std::wstring> itemNames;
    // By item: whether several columns may be joined into it (text and choice items).
    std::vector<bool> joinable;
    int records = 0;
    // In: the columns whose first row names an item; out: the user's choice.
    std::vector<ImportColumnChoice> columns;
    bool skipFirstRow = false;
};

// The items a CSV export may write, by position; chosen: the positions to
// write, in the file's order.
struct ExportFields {
    std::vector<int> items;
    std::vector<std::wstring> itemNames;
    std::vector<int> chosen;
    bool header = true;
};

// What the import navigator's dialogs hand back.
struct ImportNaviFormatChoice {
    int howto = 0;  // 0: the other formats
    std::wstring section;
};
struct ImportNaviStepChoice {
    int type = 0;  // the open dialog's file type, 0 none
    bool append = true;
};
struct ImportNaviOtherChoice {
    int kind = 1;  // 1 a listed format, 2 the mail programs' address books, 3 ContactXML files
    int position = 0;
    bool append = true;
};

// What the mail address-book wizard hands over: per address the item texts
// in the order of the mail field table, and whether the duplicate check
// runs afterwards.
struct MailBookImport {
    qn::importers::CMailRecordTable records;
    bool duplicateCheck = false;
};

class IAddressBookUi {
public:
    virtual ~IAddressBookUi() = default;
    // The answer of the message's buttons (5 yes, 6 no, 4 cancel).
    virtual int Ask(DWORD code, const std::wstring& place01 = {}) = 0;
    virtual void Show(DWORD code, const std::wstring& place01 = {}) = 0;
    // 1 OK, 2 cancelled, -1 the dialog failed.
    virtual int ChooseSaveFile(AddrSaveChoice& choice) = 0;
    virtual int ChooseOpenFile(bool append, AddrOpenChoice& choice) = 0;
    // codePage out: 932 or 65001.
    virtual int ChooseExportFile(std::wstring& path, int& codePage) = 0;
    // Which item each column of the file read for import goes to.
    virtual int ChooseImportMapping(ImportMapping& mapping) = 0;
    // The items an export writes and whether a row of their names comes first.
    virtual int ChooseExportFields(const std::wstring& path, ExportFields& fields) = 0;
    // The password of a protected book file (checked against the file).
    virtual int AskPassword(const std::wstring& path, std::wstring& password) = 0;
    // 住所録切替: choice out 0 a new book, 1 the recent book in path, 2 the
    // open dialog, 3 the search.
    virtual int ChooseBookSwitch(int& choice, std::wstring& path) = 0;
    // 検索して読込: the search and the list of what it found; path out.
    virtual int ChooseSearchedBook(std::wstring& path) = 0;
    // The import navigator: the format (3108: 1 chosen, 2 cancelled, 3 its
    // list unusable, said), the variant of a format with steps (3112: 3 its
    // file unusable, not said) and the other formats (3050) by label.
    virtual int ChooseImportFormat(const std::wstring& folder, ImportNaviFormatChoice& choice) {
        (void)folder, (void)choice;
        return 2;
    }
    virtual int ChooseImportVariant(const std::wstring& folder, const std::wstring& format,
                                    ImportNaviStepChoice& choice) {
        (void)folder, (void)format, (void)choice;
        return 2;
    }
    virtual int ChooseOtherImportFormat(const std::vector<std::wstring>& labels, ImportNaviOtherChoice& choice) {
        (void)labels, (void)choice;
        return 2;
    }
    // メールアドレス帳取り込み (2531): 1 the records are ready, 2 cancelled.
    virtual int RunMailBookWizard(MailBookImport& import) {
        (void)import;
        return 2;
    }
    // The questions a first-version book's kind needs (1 answered, else not):
    // 住所情報変換 (3113, code 1-6) and 送受項目情報変換 (3114, the old items
    // as the engine's conversion takes them).
    virtual int RunAddrInfoConvert(int& code) {
        (void)code;
        return 2;
    }
    virtual int RunSendRecvInfoConvert(bool append, CSprData& oldItems) {
        (void)append, (void)oldItems;
        return 2;
    }
    // 重複データのチェック (34836), asked for after an import.
    virtual void CheckDuplicates() {}
    // Whether the old-address conversion (34948) can run now, and running it.
    virtual bool CanConvertOldAddresses() { return false; }
    virtual void ConvertOldAddresses() {}
    // The senders a book file carried (address records, a list of them):
    // offered one by one as new senders.
    virtual void TakeSenders(const CSprData& senders) { (void)senders; }
    // The sender in use as an address record, written with the book; false
    // when there is none.
    virtual bool SenderForBookFile(CSprData& address) {
        (void)address;
        return false;
    }
    // The book has unsaved changes (condition 0x0F800036 clear).
    virtual bool BookChanged() = 0;
    virtual void BringToFront() {}
    // Another book is open, or the open one changed its file.
    virtual void BookReplaced() {}
    // The book was written to path under its own name, or the file at path
    // was opened as the book (recent list, title).
    virtual void BookSaved(const std::wstring&) {}
};
