// The address-book file routines with the real engine and a scripted user:
// the save question, opening (also of damaged, read-only and locked books),
// and CSV export and import of realistic Japanese records.
#include <windows.h>

#include <cstdio>
#include <deque>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "addressbook/Adl.h"
#include "addressbook/core/BookStorage.h"
#include "app/commands/AddressBookOpen.h"
#include "app/commands/AddressBookSave.h"
#include "app/commands/AddressFileKind.h"
#include "app/commands/AddressSaveTarget.h"
#include "app/commands/FrameTitle.h"
#include "filer/SaveTargetCheck.h"
#include "common/TestSupport.h"
#include "app/commands/BookFilesFixture.h"
#include "viewsupport/core/DocContainer.h"

namespace {

using namespace bookfiles;

TEST_F(BookFiles, SaveQuestionOfAChangedBookSavesDeclinesOrCancels) {
    // One answer to the save question, the result the caller gets, and the number of records then
    // found in the file on disk.
    struct Row {
        int answer;
        int result;
        int recordsInFile;
    };
    // The edited book holds two records while its file still holds one, so the count in the file
    // tells whether it was written: 2 after yes, 1 after no or cancel.
    const Row rows[] = {{kYes, kSaveDone, 2}, {kNo, kSaveDeclined, 1}, {kCancel, kSaveCancelled, 1}};
    for (const Row& row : rows) {
        // Sets the fixture up again for each answer, because the yes row has written two records
        // to the file and the next row expects to start from one.
        SetUp();
        ScriptUi ui;
        Edit();
        ASSERT_TRUE(ui.changed);
        ui.answers = {row.answer};
        EXPECT_EQ(QuerySaveAddressBook(ui, false), row.result) << row.answer;
        // Exactly one question is asked, and it names the open file without its folder.
        EXPECT_EQ(ui.log, std::vector<std::wstring>{L"ask " + Hex(kSaveChanges) + L" 住所録ファイル'家族.qnr'"});
        // Saved or not, the open book keeps its records; only "yes" clears the mark.
        EXPECT_EQ(RecordCount(), 2) << row.answer;
        // Declining leaves the mark set too: the question itself throws nothing away, that is left
        // to whatever replaces the book afterwards.
        EXPECT_EQ(ui.changed, row.answer != kYes) << row.answer;
        EXPECT_EQ(RecordsInFile(book), row.recordsInFile) << row.answer;
        TearDown();
    }
}

TEST_F(BookFiles, UnchangedBookIsNeverQuestioned) {
    ScriptUi ui;
    EXPECT_FALSE(ui.changed);
    // The result is the same as after a save, so a caller can go on in both cases without telling
    // them apart.
    EXPECT_EQ(QuerySaveAddressBook(ui, false), kSaveDone);
    EXPECT_TRUE(ui.log.empty());
}

TEST_F(BookFiles, BookThatCannotBeWrittenIsSavedUnderANewName) {
    ASSERT_TRUE(::SetFileAttributesW(W(book), FILE_ATTRIBUTE_READONLY));
    ScriptUi ui;
    // The book is closed and read again after the attribute is set, so that the engine meets the
    // read-only file when it opens it and reports the book as not editable.
    ASSERT_EQ(ADL_TermJyusyo(), 0);
    ASSERT_GE(ADL_ReadJyusyo(W(book), L"", 0, 3, 0), 0);
    ASSERT_EQ(ADL_GetFileEditable(), 0);
    Edit();
    // Even when the setting says not to ask; a cancelled dialog cancels the question.
    ui.answers = {kYes, kYes};
    ui.dialogResult = 2;
    EXPECT_EQ(QuerySaveAddressBook(ui, true), kSaveCancelled);
    EXPECT_TRUE(ui.changed);
    // 1 accepts the dialog where 2 cancelled it, and chosenPath is the name it hands back. The log
    // is emptied so that it shows the second call alone.
    ui.dialogResult = 1;
    ui.log.clear();
    ui.chosenPath = (dir.path() / L"家族 控え.qnr").wstring();
    EXPECT_EQ(QuerySaveAddressBook(ui, true), kSaveDone);
    EXPECT_EQ(ui.log, (std::vector<std::wstring>{L"ask " + Hex(kSaveAs) + L" 住所録ファイル'家族.qnr'",
                                                 L"save dialog 家族.qnr"}));
    // The open book moves to the new file. As that copy has no read-only attribute, the book can
    // be edited from here on, while the original stays as it was.
    EXPECT_EQ(OpenBookPath(), (dir.path() / L"家族 控え.qnr").u16string());
    EXPECT_FALSE(ui.changed);
    EXPECT_EQ(ADL_GetFileEditable(), 1);
}

TEST_F(BookFiles, NewBookAsksForANameAndTheDefaultPathIsWrittenWithoutOne) {
    ScriptUi ui;
    ASSERT_EQ(NewAddressBook(ui), kOpenDone);
    // A new book has no path, so the question cannot name a file and falls back to the plain word
    // 住所録. After yes, the path comes from the save dialog.
    EXPECT_EQ(OpenBookPath(), u"");
    Edit();
    ui.answers = {kYes};
    ui.chosenPath = (dir.path() / L"新しい.qnr").wstring();
    EXPECT_EQ(QuerySaveAddressBook(ui, false), kSaveDone);
    EXPECT_EQ(ui.log.front(), L"ask " + Hex(kSaveAs) + L" 住所録");
    EXPECT_EQ(RecordsInFile(dir.path() / L"新しい.qnr"), 1);

    // 上書保存 of an unnamed book with a default path writes there, no dialog.
    ui.log.clear();
    GetOpenBookState().defaultPath = (dir.path() / L"住所録.qnr").wstring();
    Edit();
    RunOverwriteCommand(ui);
    EXPECT_TRUE(ui.log.empty());
    EXPECT_EQ(RecordsInFile(dir.path() / L"住所録.qnr"), 1);
}

// A book read back from its automatic backup is marked so in the title
// until it is written to the user's own file, whichever way it is written;
// the file then holds the restored records.
TEST_F(BookFiles, ABookTakenUpFromItsBackupIsTheUsersFileOnceWritten) {
    const std::wstring mark = L"(自動バックアップされたファイル)";
    // A book never saved is backed up in the engine's folder: the test's own.
    qn::adl::BookStorage::SetBackupFolder(dir.path() / L"バックアップ");
    // One way of writing the restored book. The body below is the same for each way, so a new way
    // of saving needs just another row.
    struct Way {
        const char* name;
        bool unnamed;  // the backup of a book never saved, with a default path
        std::function<void(ScriptUi&)> write;
    };
    const Way ways[] = {
        {"上書き保存", false, [](ScriptUi& ui) { RunOverwriteCommand(ui); }},
        {"the save question", false,
         [](ScriptUi& ui) {
             // The answer is set inside the step, since this way is the only one that asks a
             // question.
             ui.answers = {kYes};
             EXPECT_EQ(QuerySaveAddressBook(ui, false), kSaveDone);
         }},
        {"上書き保存 to the default path", true, [](ScriptUi& ui) { RunOverwriteCommand(ui); }},
    };
    for (const Way& way : ways) {
        SetUp();
        ScriptUi ui;
        std::filesystem::path file = book;
        if (way.unnamed) {
            ASSERT_EQ(NewAddressBook(ui), kOpenDone);
            AddRecord({{14, u"齋藤 美和"}});
            // The unnamed book has no file of its own, so the result is expected at the default
            // path, which is set below once the backup is open.
            file = dir.path() / L"住所録.qnr";
        }
        Edit();
        CSprString backup;
        ASSERT_EQ(ADL_WriteJyusyoBackUp(), 0) << way.name;
        ASSERT_EQ(ADL_GetBackUpFileName(backup), 0);
        // Counted before the engine is closed, as the number the written file must reach in the
        // end.
        const int records = RecordCount();
        // Closing and starting the engine again drops the edited book from memory, as a new start
        // of the program would. What is opened next can come only from the backup file.
        ASSERT_EQ(ADL_TermJyusyo(), 0);
        ASSERT_EQ(ADL_InitJyusyo(), 0);
        ASSERT_EQ(OpenAddressBookBackup(ui, std::wstring(backup.View().begin(), backup.View().end())), kOpenDone);
        if (way.unnamed)
            GetOpenBookState().defaultPath = file.wstring();
        EXPECT_TRUE(EngineAddressBookTitle().ends_with(mark)) << way.name;
        // The restored book must count as changed although nobody has edited it since, otherwise
        // the save question would pass it by and the user's file would keep its old records.
        ASSERT_TRUE(ui.changed) << way.name;

        way.write(ui);
        // The title is back to the bare file name. A mark left behind would tell the user that the
        // work is still only in the backup.
        EXPECT_EQ(EngineAddressBookTitle(), file.filename().wstring()) << way.name;
        EXPECT_EQ(RecordsInFile(file), records) << way.name;
        TearDown();
    }
    // The folder is set on the class and not on an object, so it would stay in force for the tests
    // that follow.
    qn::adl::BookStorage::SetBackupFolder({});
}

TEST_F(BookFiles, OpeningAfterTheQuestionReplacesTheBookAndCancelKeepsIt) {
    ScriptUi ui;
    Edit();
    ui.answers = {kCancel};
    // Cancelling at the save question has a result of its own, apart from kOpenCancelled, which is
    // given when the user turns down the file itself.
    EXPECT_EQ(OpenAddressBookWithQuery(ui, other.wstring()), kOpenQuestionCancelled);
    EXPECT_EQ(OpenBookPath(), book.u16string());
    EXPECT_EQ(RecordCount(), 2);
    EXPECT_TRUE(ui.changed);
    // No gives the edit up: the other book is opened, and the changed mark goes with the old one.
    ui.answers = {kNo};
    EXPECT_EQ(OpenAddressBookWithQuery(ui, other.wstring()), kOpenDone);
    EXPECT_EQ(OpenBookPath(), other.u16string());
    // Item 14 is the name, so this shows that the records were replaced and not just the path.
    EXPECT_EQ(Item(Rids().front(), 14), u"友人 一");
    EXPECT_FALSE(ui.changed);
}

TEST_F(BookFiles, DamagedOrMissingBookLeavesTheOpenBookAndItsChanges) {
    for (const wchar_t* name : {L"壊れた.qnr", L"ない.qnr"}) {
        ScriptUi ui;
        Edit();
        // The user has already agreed to lose the changes when the file turns out to be
        // unreadable. The book must still survive, so the old one may not be dropped before the
        // new one has been read.
        ui.answers = {kNo};
        const std::filesystem::path file = dir.path() / name;
        EXPECT_NE(OpenAddressBookWithQuery(ui, file.wstring()), kOpenDone) << name;
        // Two lines: the save question first, then the message about the file. A missing file and
        // a damaged one have different messages.
        ASSERT_EQ(ui.log.size(), 2u) << name;
        EXPECT_EQ(ui.log[1], std::wstring(name) == L"ない.qnr" ? L"show 0F80F001" : L"show 0101085C") << name;
        EXPECT_EQ(OpenBookPath(), book.u16string()) << name;
        // At least 2 and not exactly 2, because both passes edit the same open book.
        EXPECT_GE(RecordCount(), 2) << name;
        EXPECT_TRUE(ui.changed) << name;
    }
}

TEST_F(BookFiles, ReadOnlyFileOpensWithoutEditingOnlyWhenTheUserAgrees) {
    ASSERT_TRUE(::SetFileAttributesW(W(book), FILE_ATTRIBUTE_READONLY));
    // Another book is opened first, so that a refusal has something to fall back on and the path
    // tells which of the two is open.
    ASSERT_EQ(ADL_TermJyusyo(), 0);
    ASSERT_EQ(ADL_ReadJyusyo(W(other), L"", 0, 2, 0), 0);
    // No has to come first: it expects the other book to be open still, and the yes pass replaces
    // that one.
    for (int answer : {kNo, kYes}) {
        ScriptUi ui;
        ui.answers = {answer};
        EXPECT_EQ(OpenAddressBookWithQuery(ui, book.wstring()), answer == kYes ? kOpenDone : kOpenCancelled);
        // Nothing was edited, so no save question precedes this one, and the file is named with
        // its full path.
        EXPECT_EQ(ui.log, std::vector<std::wstring>{L"ask 01010846 " + book.wstring()});
        EXPECT_EQ(OpenBookPath(), answer == kYes ? book.u16string() : other.u16string());
        if (answer == kYes) {
            EXPECT_EQ(ADL_GetFileEditable(), 0);
        }
    }
}

// The engine of another program holds the book: it opens for reading only.
TEST_F(BookFiles, BookInUseElsewhereOpensWithoutEditingAfterItsQuestion) {
    ASSERT_EQ(ADL_TermJyusyo(), 0);
    ASSERT_EQ(ADL_ReadJyusyo(W(other), L"", 0, 2, 0), 0);
    // Sharing for reading alone lets others read the file while this handle is open but refuses
    // them write access, which is how a book open in another program looks from here.
    HANDLE held = ::CreateFileW(W(book), GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                                FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(held, INVALID_HANDLE_VALUE);
    ScriptUi ui;
    ui.answers = {kYes};
    EXPECT_EQ(OpenAddressBookWithQuery(ui, book.wstring()), kOpenDone);
    // The question differs from the one for a file with the read-only attribute, 01010846, though
    // after yes both end in a book that cannot be edited.
    EXPECT_EQ(ui.log, std::vector<std::wstring>{L"ask 010107EB " + book.wstring()});
    EXPECT_EQ(OpenBookPath(), book.u16string());
    EXPECT_EQ(ADL_GetFileEditable(), 0);
    ::CloseHandle(held);
}

// Export and import.

const std::vector<std::map<int, std::u16string>> kRecords = {
    {{14, u"髙橋 一郎"}, {15, u"ﾀｶﾊｼ ｲﾁﾛｳ"}, {16, u"様"}, {18, u"花子"}, {19, u"様"}, {21, u"翔太"}, {22, u"くん"},
     {34, u"三重県四日市市諏訪町1-5"}, {35, u"サンシャインビル 2F"},
     {36, u"年賀状は\"手書き\"で、毎年\r\n元旦に届くように"}},
    {{14, u"𠮷田 美咲"}, {15, u"ヨシダ ミサキ"}, {16, u"様"}, {34, u"北海道札幌市中央区北1条西2-1"},
     {36, u"カンマ,と引用符\"\"を含むメモ"}},
    {{14, u"斎藤 ﾊﾟﾝﾀﾞ"}, {15, u"ｻｲﾄｳ ﾊﾟﾝﾀﾞ"}, {16, u"先生"}, {34, u"大阪府大阪市北区梅田3-1-1"}},
};

// Reads the given items of each record in the order of the book's record ids. Two results can be
// compared whole, so a lost, moved or reordered record shows up as a difference.
std::vector<std::map<int, std::u16string>> ReadRecords(const std::vector<int>& items) {
    std::vector<std::map<int, std::u16string>> records;
    for (int rid : Rids()) {
        std::map<int, std::u16string>& record = records.emplace_back();
        for (int item : items)
            record[item] = Item(rid, item);
    }
    return records;
}

// The ten items of the first record, which cover what the other two records use, and seven that
// are never written. Comparing those as well catches a column that lands in the wrong item on the
// way back.
std::vector<int> WrittenItems() {
    std::vector<int> items;
    for (const auto& [item, text] : kRecords.front())
        items.push_back(item);
    for (int item : {10, 11, 12, 17, 33, 37, 39})
        items.push_back(item);
    return items;
}

TEST_F(BookFiles, CsvExportThenImportGivesTheSameRecords) {
    ScriptUi ui;
    ASSERT_EQ(NewAddressBook(ui), kOpenDone);
    for (const auto& record : kRecords)
        ASSERT_GT(AddRecord(record), 0);
    // Taken from the engine and not from kRecords, so the unwritten items are compared with what
    // the engine itself gives for them.
    const std::vector<std::map<int, std::u16string>> before = ReadRecords(WrittenItems());
    // What was typed is what the book holds.
    for (size_t i = 0; i < kRecords.size(); ++i)
        for (const auto& [item, text] : kRecords[i])
            EXPECT_EQ(before[i].at(item), text) << i << " " << item;

    const std::filesystem::path csv = dir.path() / L"書き出し.csv";
    // 65001 is UTF-8, which can hold all three records, 𠮷 included. The memo texts bring the line
    // break, comma and quotation marks that a CSV has to quote.
    ASSERT_EQ(ExportAddressBook(ui, csv.wstring(), 65001), kOpenDone);
    EXPECT_TRUE(Messages(ui.log).empty());
    // The new book was never saved, so replacing it raises the save question, which is declined
    // here.
    ui.answers = {kNo};
    EXPECT_EQ(ImportAddressFile(ui, csv.wstring(), false), kOpenDone);
    EXPECT_EQ(ReadRecords(WrittenItems()), before);
    EXPECT_TRUE(Messages(ui.log).empty());

    // Appending the same file doubles the records.
    EXPECT_EQ(ImportAddressFile(ui, csv.wstring(), true), kOpenDone);
    // The three records already there and three from the file; nothing is merged, even though they
    // are equal.
    EXPECT_EQ(RecordCount(), 6);
}

// 他形式で保存 as a text address book (JAD, any case of the extension)
// writes the displayed records with the sender in use and asks for no
// fields; reading it back (by the open dialog or as the shell's kind 9)
// gives the records and hands over the sender it carried.
TEST_F(BookFiles, ATextBookCarriesTheRecordsAndTheSenderBothWays) {
    ScriptUi ui;
    ASSERT_EQ(NewAddressBook(ui), kOpenDone);
    // Records 0 and 2 can be written in code page 932. Record 1 is left out, because its 𠮷 would
    // be lost and the comparison below would fail.
    AddRecord(kRecords[0]);
    AddRecord(kRecords[2]);
    const std::vector<std::map<int, std::u16string>> before = ReadRecords(WrittenItems());
    // The sender uses the same item numbers as a record: 14 is the name, 33 the postcode, 34 and
    // 35 the address and 37 the telephone number.
    CSprData sender;
    sender.At(14).SetText(u"吉田 三郎");
    sender.At(33).SetText(u"510-0822");
    sender.At(34).SetText(u"三重県四日市市芝田1丁目2番3号");
    sender.At(35).SetText(u"四日市の家");
    sender.At(37).SetText(u"059-123-4567");
    ui.sender = sender;
    const std::filesystem::path jad = dir.path() / L"家族と差出人.JAD";
    ASSERT_EQ(ExportAddressBook(ui, jad.wstring(), 932), kOpenDone);
    // The CSV export at the end of this test logs this dialog once, so its absence here comes from
    // the .JAD extension.
    EXPECT_EQ(std::count(ui.log.begin(), ui.log.end(), L"fields dialog 家族と差出人.JAD"), 0) << "no field choice";
    EXPECT_TRUE(Messages(ui.log).empty());

    ui.log.clear();
    ui.chosenPath = jad.wstring();
    ui.answers = {kNo};  // the changed book is not saved
    EXPECT_EQ(OpenAddressBookByDialog(ui, false), kOpenDone);
    EXPECT_EQ(ReadRecords(WrittenItems()), before);
    // The sender is handed to the user interface once per file that is read. It does not become a
    // record of the book, as the equal records above show.
    EXPECT_EQ(std::count(ui.log.begin(), ui.log.end(), L"senders"), 1);
    EXPECT_EQ(std::count_if(ui.log.begin(), ui.log.end(), [](const std::wstring& line) {
                  return line.rfind(L"mapping dialog", 0) == 0;
              }), 0) << "a text book is no CSV to map";
    ASSERT_EQ(ui.senderLists.size(), 1u);
    // The list of senders is keyed from 1, and the one sender of the file is the first entry.
    const CSprData* carried = ui.senderLists[0].Find(1);
    ASSERT_TRUE(carried);
    for (const auto& [item, text] : std::map<int, std::u16string>{{14, u"吉田 三郎"}, {33, u"510-0822"},
                                                                   {34, u"三重県四日市市芝田1丁目2番3号"},
                                                                   {35, u"四日市の家"}, {37, u"059-123-4567"}}) {
        const CSprData* value = carried->Deref().Find(item);
        ASSERT_TRUE(value) << item;
        EXPECT_EQ(value->ToText().Str(), text) << item;
    }

    // The shell's file operation of kind 9 appends, and hands the sender over again.
    AddressBookFileRequest request;
    request.kind = 9;
    request.path = jad.wstring();
    // With 1 here the file is appended: the two records of the book become four. The list of
    // senders is added as a second one and does not replace the first.
    request.value1 = 1;
    EXPECT_EQ(RunAddressBookFileOperation(ui, request), kOpenDone);
    EXPECT_EQ(RecordCount(), 4);
    EXPECT_EQ(ui.senderLists.size(), 2u);

    // A sender's 𠮷 has no Shift-JIS form: the user is told.
    ui.sender->At(14).SetText(u"𠮷田 三郎");
    ui.log.clear();
    // The export still counts as done: a lost character is reported to the user but does not stop
    // the file from being written.
    EXPECT_EQ(ExportAddressBook(ui, jad.wstring(), 932), kOpenDone);
    EXPECT_EQ(Messages(ui.log), std::vector<std::wstring>{L"show 01011508"});

    // A CSV stays a CSV: its columns are mapped, and nothing carries senders.
    const std::filesystem::path csv = dir.path() / L"書き出し.csv";
    ui.log.clear();
    ASSERT_EQ(ExportAddressBook(ui, csv.wstring(), 65001), kOpenDone);
    EXPECT_EQ(std::count(ui.log.begin(), ui.log.end(), L"fields dialog 書き出し.csv"), 1);
}

TEST_F(BookFiles, ShiftJisExportSaysWhenACharacterIsLost) {
    ScriptUi ui;
    ASSERT_EQ(NewAddressBook(ui), kOpenDone);
    AddRecord(kRecords[0]);
    const std::filesystem::path csv = dir / "sjis.csv";
    EXPECT_EQ(ExportAddressBook(ui, csv.wstring(), 932), kOpenDone);
    // 髙 looks like a special case but code page 932 has a place for it, so the first export has
    // nothing to report.
    EXPECT_TRUE(Messages(ui.log).empty());
    AddRecord(kRecords[1]);  // 𠮷 has no Shift-JIS form
    // The same file is written again with one more record, and the result is the same as before.
    // Just the message tells the two exports apart.
    EXPECT_EQ(ExportAddressBook(ui, csv.wstring(), 932), kOpenDone);
    EXPECT_EQ(Messages(ui.log), std::vector<std::wstring>{L"show 01011508"});
}

TEST_F(BookFiles, ShiftJisCsvOfRecordsThatFitReadsBackAsItWas) {
    ScriptUi ui;
    ASSERT_EQ(NewAddressBook(ui), kOpenDone);
    AddRecord(kRecords[0]);
    AddRecord(kRecords[2]);
    // Read before the export, so half-width kana, quotation marks and the line break inside a memo
    // are compared with what the book held, item by item.
    const std::vector<std::map<int, std::u16string>> before = ReadRecords(WrittenItems());
    const std::filesystem::path csv = dir / "sjis.csv";
    ASSERT_EQ(ExportAddressBook(ui, csv.wstring(), 932), kOpenDone);
    ui.answers = {kNo};
    EXPECT_EQ(ImportAddressFile(ui, csv.wstring(), false), kOpenDone);
    EXPECT_EQ(ReadRecords(WrittenItems()), before);
    EXPECT_TRUE(Messages(ui.log).empty());
}

TEST_F(BookFiles, BadCsvChangesNothingAndSaysWhy) {
    // The bytes are written to the file unchanged, and message is the last line the user must see.
    struct Case {
        const char* label;
        std::string bytes;
        std::wstring message;
    };
    const Case cases[] = {
        {"bytes that are no character", std::string("\x8e\x81\x96\xbc,\x8f\x5a\x8f\x8a\r\n\xff\xfe\x81,x\r\n", 18),
         L"show 0F80F0E0"},
        {"no item names", "a,b\r\n1,2\r\n", L"show 0F80F0E2"},
        {"names only", "\x8e\x81\x96\xbc\r\n", L"show 0F801174"},
    };
    for (const Case& c : cases) {
        ScriptUi ui;
        // Gives the book a change that a wrongly accepted file would destroy. The passes share one
        // open book, hence the check for at least 2 records further down.
        Edit();
        const std::filesystem::path csv = dir / "bad.csv";
        std::ofstream(csv, std::ios::binary) << c.bytes;
        ui.chosenPath = csv.wstring();
        ui.answers = {kNo};
        OpenAddressBookByDialog(ui, false, 2);  // the navigator's CSV files
        ASSERT_FALSE(ui.log.empty()) << c.label;
        // The last line is compared, as the log can also hold the dialog and the save question
        // that came before it.
        EXPECT_EQ(ui.log.back(), c.message) << c.label;
        EXPECT_EQ(OpenBookPath(), book.u16string()) << c.label;
        EXPECT_GE(RecordCount(), 2) << c.label;
        EXPECT_TRUE(ui.changed) << c.label;
    }
}

TEST(AddressBookFileKind, ClassAndExtensionGiveTheKind) {
    // The class is what the file's content was recognised as, the name adds the extension, and
    // both are needed to find the kind.
    struct Case {
        const char16_t* cls;
        const wchar_t* name;
        int kind;
    };
    // For a container the class settles the kind. For Text the extension does, in upper or lower
    // case: .JAD and .jad give the same kind. A text file named .qnr is turned down, so a book's
    // extension alone does not make a book.
    const Case cases[] = {
        {u"AddressV4.0", L"家族.qnr", kAddrFileNative},
        {u"AddressV3.0", L"古い.qnr", kAddrFileVersion3},
        {u"AddressStandardV1.0", L"a.adr", kAddrFileStandardV1},
        {u"ZuriV6.0Template", L"差し込み.zur", kAddrFileWordProcessor},
        {u"UnifiedAddressbookV1.0", L"交換.jax", kAddrFileExchange},
        {u"Text", L"住所.CSV", kAddrFileText},
        {u"Text", L"差出人付き.JAD", kAddrFileTextBook},
        {u"Text", L"差出人付き.jad", kAddrFileTextBook},
        {u"Text", L"連絡先.XML", kAddrFileXml},
        {u"Text", L"メモ.txt", kAddrFileText},
        {u"Text", L"名前だけ.qnr", kAddrFileNotAccepted},
        {u"PNG", L"写真.png", kAddrFileNotAccepted},
    };
    for (const Case& c : cases)
        EXPECT_EQ(GetAddressBookFileKind(c.cls, c.name), c.kind) << std::filesystem::path(c.name).string();
}

// Formats the engine does not read are named, and the open book stays.
TEST_F(BookFiles, FormatsThatAreNotReadAreSaidClearly) {
    struct Case {
        const wchar_t* name;
        const char16_t* cls;  // null: a text file
        std::wstring shown;
    };
    const Case cases[] = {
        {L"旧住所録.jyu", u"AddressV2.0", L"show 0F80F0E1 以前のバージョンの住所録"},
        // First-version books of each kind: no reader, so no conversion question.
        {L"三重の親戚.adm", u"AddressSimpleV1.0", L"show 0F80F0E1 以前のバージョンの住所録"},
        {L"年賀状名簿.ads", u"AddressStandardV1.0", L"show 0F80F0E1 以前のバージョンの住所録"},
        {L"会社関係.adc", u"AddressCustomizedV1.0", L"show 0F80F0E1 以前のバージョンの住所録"},
        {L"交換.jax", u"UnifiedAddressbookV1.0", L"show 0F80F0E1 住所録交換形式"},
        {L"名前だけ.qnr", nullptr, L"show 0F8011ED"},
    };
    for (const Case& c : cases) {
        const std::filesystem::path file = dir.path() / c.name;
        // The container has the right class but three bytes that are no address book. The message
        // must therefore come from the class, before anything tries to read the content.
        if (c.cls) {
            qn::vda::ContainerWriter writer(c.cls);
            writer.AddStream(u"Contents", std::vector<std::uint8_t>{1, 2, 3});
            ASSERT_EQ(writer.Save(file), qn::vda::ContainerError::Ok);
        } else {
            // Text under the extension of a book: here the name promises more than the content
            // holds, and the message is a different one without a format name.
            std::ofstream(file, std::ios::binary) << "<?xml version=\"1.0\"?><x/>\r\n";
        }
        ScriptUi ui;
        Edit();
        ui.answers = {kNo};
        // The refusal is reported like a cancelled opening, not as an engine error, so the message
        // in the log is what tells the two apart.
        EXPECT_EQ(OpenAddressBookWithQuery(ui, file.wstring()), kOpenCancelled);
        ASSERT_FALSE(ui.log.empty());
        EXPECT_EQ(ui.log.back(), c.shown);
        EXPECT_EQ(OpenBookPath(), book.u16string());
        EXPECT_TRUE(ui.changed);
    }
}

// A ContactXML file replaces the book or joins it; one that is malformed or
// no ContactXML is refused as a file that cannot be read, one without
// contacts as nothing to import, the book kept.
TEST_F(BookFiles, ContactXmlFilesAreReadAndMalformedOnesLeaveTheBook) {
    // The text is given as UTF-8 bytes, to match its XML declaration. The first contact has a
    // reading in the pronunciation attribute and the second has none.
    const std::string contacts =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?><ContactXML version=\"1.1\" creator=\"urn:x\">"
        "<ContactXMLItem><PersonName><PersonNameItem><FullName pronunciation=\"\xE3\x81\x95\xE3\x81\xA8\xE3\x81\x86\">"
        "\xE4\xBD\x90\xE8\x97\xA4</FullName></PersonNameItem></PersonName></ContactXMLItem>"   // 佐藤 (さとう)
        "<ContactXMLItem><PersonName><PersonNameItem><FullName>\xE9\xAB\x99\xE6\xA9\x8B</FullName>"  // 髙橋
        "</PersonNameItem></PersonName></ContactXMLItem></ContactXML>";
    // Each refused file differs from a good one in one respect: another root element, a document
    // type placed before the root, the text cut in half, or a well-formed root with no contact in
    // it. The last is valid and so gets its own result and message.
    const struct {
        const char* label;
        std::string bytes;
        int result;
        const wchar_t* shown;
    } refused[] = {
        {"not ContactXML", "<?xml version=\"1.0\"?><x/>\r\n", kOpenEngineError, L"show 0101085C"},
        {"a DTD", "<!DOCTYPE ContactXML SYSTEM \"c.dtd\">" + contacts.substr(contacts.find("<ContactXML ")),
         kOpenEngineError, L"show 0101085C"},
        {"cut", contacts.substr(0, contacts.size() / 2), kOpenEngineError, L"show 0101085C"},
        {"no contacts", "<ContactXML version=\"1.1\" creator=\"urn:x\"/>", kOpenNothingToRead, L"show 0F801174"},
    };
    for (const auto& [label, bytes, result, shown] : refused) {
        const std::filesystem::path file = dir.path() / L"連絡先.xml";
        pctest::WriteFileBytes(file, bytes);
        ScriptUi ui;
        Edit();
        // Counted after the edit, since each pass edits the same open book again and the number
        // grows. A refused file must leave exactly this many.
        const int before = RecordCount();
        ui.answers = {kNo};
        EXPECT_EQ(OpenAddressBookWithQuery(ui, file.wstring()), result) << label;
        ASSERT_FALSE(ui.log.empty()) << label;
        EXPECT_EQ(ui.log.back(), shown) << label;
        EXPECT_EQ(OpenBookPath(), book.u16string()) << label;
        EXPECT_EQ(RecordCount(), before) << label;
    }
    // The good file has its extension in capitals, so the match must not depend on case.
    const std::filesystem::path file = dir.path() / L"連絡先.XML";
    pctest::WriteFileBytes(file, contacts);
    ScriptUi ui;
    ui.answers = {kNo};
    EXPECT_EQ(OpenAddressBookWithQuery(ui, file.wstring()), kOpenDone);
    // The two contacts replace what the book held. The full name goes to item 14 and its
    // pronunciation to item 15.
    ASSERT_EQ(RecordCount(), 2);
    EXPECT_EQ(Item(Rids()[0], 14), u"佐藤");
    EXPECT_EQ(Item(Rids()[0], 15), u"さとう");
    EXPECT_EQ(Item(Rids()[1], 14), u"髙橋");
    // The same file once more, this time appended: two records and two more make 4.
    EXPECT_EQ(OpenAddressFileByKind(ui, file.wstring(), L"", true, false), kOpenDone);
    EXPECT_EQ(RecordCount(), 4) << "appended";
}

TEST_F(BookFiles, FileStateOfTheOpenBookAndTheShellsFileOperations) {
    // Zero means there is nothing to ask: both the book that is open and another one can be used
    // as they are.
    EXPECT_EQ(CheckAddressBookFileState(other.wstring(), false), 0u);
    EXPECT_EQ(CheckAddressBookFileState(book.wstring(), true), 0u);
    std::wstring name;
    EXPECT_EQ(GetAddressBookDisplayName(name), 1);
    EXPECT_EQ(name, book.wstring());
    EXPECT_TRUE(IsNativeAddressBook());
    // The open book is closed before the attribute is set and read again afterwards, so that the
    // engine learns of the read-only state.
    ASSERT_EQ(ADL_TermJyusyo(), 0);
    ASSERT_TRUE(::SetFileAttributesW(W(book), FILE_ATTRIBUTE_READONLY));
    ASSERT_GE(ADL_ReadJyusyo(W(book), L"", 0, 3, 0), 0);
    // The same file gives two codes depending on the second argument. With false it is the
    // question that opening a read-only file asks, 01010846.
    EXPECT_EQ(CheckAddressBookFileState(book.wstring(), false), 0x01010846u);
    EXPECT_EQ(CheckAddressBookFileState(book.wstring(), true), 0x0101083Eu);

    // The shell's operations: a CSV appended, a kind without an operation.
    ScriptUi ui;
    const std::filesystem::path csv = dir.path() / L"追加.csv";
    pctest::WriteFileBytes(csv, "\x8e\x81\x96\xbc\r\n\x8d\xb2\x93\xa1 \x88\xea\x98\x59\r\n");  // 氏名 / 佐藤 一郎
    // Kind 10 reads a CSV, and the 1 asks for appending, as in the request of kind 9 above. The
    // book's one record becomes two, although its file is read-only: the records are added in
    // memory.
    EXPECT_EQ(RunAddressBookFileOperation(ui, {10, csv.wstring(), L"", false, 1, 0}), kOpenDone);
    EXPECT_EQ(RecordCount(), 2);
    EXPECT_EQ(Item(Rids().back(), 14), u"佐藤 一郎");
    // A kind without an operation gives back the last value of the request, here 42, so the caller
    // chooses what it gets in that case.
    EXPECT_EQ(RunAddressBookFileOperation(ui, {7, csv.wstring(), L"", false, 0, 42}), 42);
}

TEST(AddressBookFileState, EngineCodesBecomeTheQuestionsOfTheFileState) {
    // Maps the engine's codes to the questions asked when a book is opened: in use elsewhere is
    // 010107EB, reference only 01010847 and a read-only file 01010846.
    EXPECT_EQ(FileStateMessage(0x0300006F), 0x010107EBu);
    EXPECT_EQ(FileStateMessage(0x03000071), 0x01010847u);
    EXPECT_EQ(FileStateMessage(0x03000073), 0x01010846u);
    EXPECT_EQ(FileStateMessage(0x03000075), 0x01010845u);
    // A code that is no file state gives 0, no question. This one is the message for a damaged
    // book and must not be taken for something the user can agree to.
    EXPECT_EQ(FileStateMessage(0x0101085C), 0u);
}

}  // namespace

namespace {

// The save dialog's check of a chosen name: what the name meets on the disk
// and what the file there holds decide the question, the answer whether the
// name is taken, asked again or the dialog stays.
TEST_F(BookFiles, SaveTargetIsAskedAboutByWhatItMeets) {
    // 𠮷 takes two UTF-16 units, so a path cut or converted one unit at a time would miss this
    // folder.
    const std::filesystem::path folder = dir.path() / L"𠮷田家";
    std::filesystem::create_directory(folder);
    // Writes a container of the given class with a meaningless content and returns its path. The
    // class is all that the check needs here. The name hides the fixture's book inside this test.
    const auto book = [&](const wchar_t* name, const char16_t* cls) {
        const std::filesystem::path file = folder / name;
        qn::vda::ContainerWriter writer(cls);
        writer.AddStream(u"Contents", std::vector<std::uint8_t>{1, 2, 3});
        EXPECT_EQ(writer.Save(file), qn::vda::ContainerError::Ok);
        return file.wstring();
    };
    const std::wstring older = book(L"髙橋家（平成）.qnr", u"AddressV3.0");
    const std::wstring oldest = book(L"年賀状1998.qnr", u"AddressV2.0");
    const std::wstring simple = book(L"三重の親戚.qnr", u"AddressSimpleV1.0");
    const std::wstring custom = book(L"会社関係.adr", u"AddressCustomizedV1.0");
    const std::wstring current = book(L"家族.qnr", u"AddressV4.0");
    const std::wstring notBook = (folder / L"名前だけ.qnr").wstring();
    std::ofstream(std::filesystem::path(notBook), std::ios::binary) << "髙橋,一郎\r\n";
    const std::wstring csv = (folder / L"住所一覧.csv").wstring();
    std::ofstream(std::filesystem::path(csv), std::ios::binary) << "氏名,住所\r\n";
    const std::wstring fresh = (folder / L"新しい住所録.qnr").wstring();
    // The same file as the open book, once editable and once not. The second value decides whether
    // the book may be written over its own file.
    const OpenBookFile openBook{current, true}, readOnlyBook{current, false};

    // target is what the dialog found under the name and answer is the user's reply. asked is the
    // first line of the log, empty when nothing is said.
    struct Case {
        const wchar_t* label;
        std::wstring path;
        int target;
        OpenBookFile open;
        int answer;
        int result;
        std::wstring asked;
    };
    // For an existing file the content picks the question: 0F80118B for V3 and V2 books, 0F801097
    // for the simple and customized ones, 0F8007E1 for the current kind and CSV. A .qnr that is no
    // book is refused outright, whatever the answer. Of the replies, yes accepts the name, 14
    // tries again, and no or 2 stays in the dialog.
    const Case cases[] = {
        {L"new name", fresh, filer::kSaveTargetNew, openBook, 0, filer::kSaveCheckAccept, L""},
        {L"V3 yes", older, filer::kSaveTargetExists, openBook, kYes, filer::kSaveCheckAccept, L"ask 0F80118B qnr"},
        {L"V3 no", older, filer::kSaveTargetExists, openBook, kNo, filer::kSaveCheckStay, L"ask 0F80118B qnr"},
        {L"V2 yes", oldest, filer::kSaveTargetExists, openBook, kYes, filer::kSaveCheckAccept, L"ask 0F80118B qnr"},
        {L"simple no", simple, filer::kSaveTargetExists, openBook, kNo, filer::kSaveCheckStay, L"ask 0F801097 qnr"},
        {L"custom yes", custom, filer::kSaveTargetExists, openBook, kYes, filer::kSaveCheckAccept,
         L"ask 0F801097 adr"},
        {L"current kind", current, filer::kSaveTargetExists, readOnlyBook, kYes, filer::kSaveCheckAccept,
         L"ask 0F8007E1 qnr"},
        {L"csv no", csv, filer::kSaveTargetExists, openBook, kNo, filer::kSaveCheckStay, L"ask 0F8007E1 csv"},
        {L"no book", notBook, filer::kSaveTargetExists, openBook, kYes, filer::kSaveCheckStay, L"show 0F800001"},
        // The open book holds its file: written over only while the engine may write it.
        {L"own file yes", current, filer::kSaveTargetInUse, openBook, kYes, filer::kSaveCheckAccept,
         L"ask 0F8007E4 家族.qnr"},
        {L"own file no", current, filer::kSaveTargetInUse, openBook, kNo, filer::kSaveCheckStay,
         L"ask 0F8007E4 家族.qnr"},
        {L"own file case", (folder / L"家族.QNR").wstring(), filer::kSaveTargetInUse, openBook, kYes,
         filer::kSaveCheckAccept, L"ask 0F8007E4 家族.QNR"},
        {L"own read-only", current, filer::kSaveTargetInUse, readOnlyBook, 14, filer::kSaveCheckRetry,
         L"ask 0F8007DB 家族.qnr"},
        {L"other in use", older, filer::kSaveTargetInUse, openBook, 2, filer::kSaveCheckStay,
         L"ask 0F8007DB 髙橋家（平成）.qnr"},
        {L"not ready retry", fresh, filer::kSaveTargetNotReady, openBook, 14, filer::kSaveCheckRetry,
         L"ask 0F8007E6 " + fresh},
        {L"not ready cancel", fresh, filer::kSaveTargetNotReady, openBook, 2, filer::kSaveCheckStay,
         L"ask 0F8007E6 " + fresh},
        {L"read-only file", older, filer::kSaveTargetReadOnly, openBook, kYes, filer::kSaveCheckStay,
         L"show 0F8007E2 髙橋家（平成）.qnr"},
        {L"folder", fresh, filer::kSaveTargetFolderNotWritable, openBook, kYes, filer::kSaveCheckStay,
         L"show 0F800874 " + folder.wstring()},
    };
    for (const Case& c : cases) {
        ScriptUi ui;
        // Set for rows with a mere message as well, where it goes unused: the read-only file is
        // refused although the prepared answer is yes.
        ui.answers = {c.answer};
        EXPECT_EQ(CheckAddressSaveTarget(ui, c.path, c.target, c.open), c.result) << std::filesystem::path(c.label).string();
        const std::wstring asked = ui.log.empty() ? L"" : ui.log.front();
        EXPECT_EQ(asked, c.asked) << std::filesystem::path(c.label).string();
        // One name leads to one question at most, so the user is not asked twice about the same
        // file.
        EXPECT_LE(ui.log.size(), 1u) << std::filesystem::path(c.label).string();
    }
}

}  // namespace

namespace {

// A book saved for reference only, opened through 読込 with the choices of
// 詳細: the question, its answers, forced editing without it, and reading
// only (nothing to ask: the file is not written).
TEST_F(BookFiles, ReferenceOnlyBookOpensAsDetailsChose) {
    const std::filesystem::path shared = dir.path() / L"町内会（参照用）.qnr";
    // Starts from an empty book, so the file ends up with just the two records added here, the
    // number checked after each opening.
    ASSERT_EQ(ADL_InitJyusyo(), 0);
    ASSERT_GT(AddRecord({{14, u"渡邊 三郎"}}), 0);
    ASSERT_GT(AddRecord({{14, u"ｻｲﾄｳ ﾊﾅｺ"}}), 0);
    ASSERT_EQ(ADL_WriteJyusyo(W(shared), L"", 1, L"町内会", L""), 0);
    // Closed again, so that the cases below do not meet the file as the engine's open book.
    ASSERT_EQ(ADL_TermJyusyo(), 0);
    // The two choices of the open dialog, the reply if a question comes, and what must follow.
    // editable is looked at only when the book was opened.
    struct Case {
        const char* label;
        bool readOnly;
        bool forcedEdit;
        int answer;
        int result;
        std::vector<std::wstring> messages;
        bool editable;
    };
    // Only the first two cases reach the question. The others carry a no that would cancel the
    // opening if it were asked, so their kOpenDone also proves that it was not. With both choices
    // set, reading only prevails and the book cannot be edited.
    const Case cases[] = {
        {"asked, yes", false, false, kYes, kOpenDone, {L"ask 01010847 " + shared.wstring()}, true},
        {"asked, no", false, false, kNo, kOpenCancelled, {L"ask 01010847 " + shared.wstring()}, false},
        {"forced edit", false, true, kNo, kOpenDone, {}, true},
        {"read only", true, false, kNo, kOpenDone, {}, false},
        {"read only wins", true, true, kNo, kOpenDone, {}, false},
    };
    for (const Case& c : cases) {
        // Puts the fixture's own book back, so that a case does not begin with the shared one
        // still open from the case before.
        SetUp();
        ScriptUi ui;
        ui.chosenPath = shared.wstring();
        ui.openReadOnly = c.readOnly;
        ui.openForcedEdit = c.forcedEdit;
        ui.answers = {c.answer};
        EXPECT_EQ(OpenAddressBookByDialog(ui, false), c.result) << c.label;
        // Messages leaves out the lines of the dialogs, so the list holds just what the user was
        // asked or told.
        EXPECT_EQ(Messages(ui.log), c.messages) << c.label;
        // After a refusal the shared book is not open, so there is no path, count or editing state
        // of it to compare.
        if (c.result != kOpenDone)
            continue;
        EXPECT_EQ(OpenBookPath(), shared.u16string()) << c.label;
        EXPECT_EQ(RecordCount(), 2) << c.label;
        EXPECT_EQ(ADL_GetFileEditable() != 0, c.editable) << c.label;
    }
}

}  // namespace
