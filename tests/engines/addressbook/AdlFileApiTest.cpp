// The ADL_* file, backup, lock, CSV, import-sheet and JAD functions: results,
// last errors and what comes back after a round trip. Host and Wine.
#include <gtest/gtest.h>

#include <deque>
#include <filesystem>
#include <functional>
#include <string>

#include "AdlTestValues.h"
#include "TestSupport.h"
#include "addressbook/Adl.h"
#include "addressbook/core/BookLock.h"
#include "addressbook/core/BookStorage.h"
#include "misc/core/Cp932.h"
#include "runtime/core/SprArray.h"

namespace {

namespace fs = std::filesystem;

// Drives the engine's file side in full circles: a test fills the open book, writes it in some
// format, closes it, reads the file back and compares names, items, last errors and the transfer
// report. Book, current file, import sheet and last error live in the engine, not in the fixture,
// so each step depends on the calls before it. CSV, mail and contact imports take two stages: a
// read fills the sheet, then ADL_EntryOrder makes records of its rows, and the sheet stays until
// it is dropped. Native, exchange and JAD files go straight into the book.
constexpr std::uint32_t kFormat = 0x0101085C;
constexpr std::uint32_t kWrongPassword = 0x01011500;
// Comes with -1 although the records were entered: something was cut, changed or left out, and the
// transfer report says what.
constexpr std::uint32_t kIncomplete = 0x01011504;
// The file could be read but holds no record to enter, as opposed to kFormat for a file that is
// not of the expected kind.
constexpr std::uint32_t kNoData = 0x01011507;
// The export file has been written, but some characters had no place in its encoding.
constexpr std::uint32_t kExportLost = 0x01011508;

using adltest::Int;
using adltest::Ints;
using adltest::List;
using adltest::Text;

class AdlFileApi : public testing::Test {
protected:
    void SetUp() override { ASSERT_EQ(ADL_AppInit(), 0); }
    void TearDown() override { ADL_AppTerm(); }

    // A path as the engine takes it (kept alive by the fixture).
    const AdlChar* P(const std::string& name)
    {
        // A deque does not move its elements when it grows at the end, so pointers handed out
        // earlier stay valid even when one call takes several paths.
        paths_.push_back((dir_ / name).u16string());
        return reinterpret_cast<const AdlChar*>(paths_.back().c_str());
    }
    static const AdlChar* W(const char16_t* s) { return reinterpret_cast<const AdlChar*>(s); }

    int Add(std::u16string_view name, std::u16string_view address = u"")
    {
        // Id 0 makes a new record; item 14 is the name and 34 the first address line.
        const int rid = ADL_ChgRecordItem(0, 2, 14, Text(name));
        if (!address.empty()) ADL_ChgRecordItem(rid, 2, 34, Text(address));
        return rid;
    }
    std::u16string Item(int rid, int item)
    {
        CSprData v;
        // Keeps a failed read apart from an item that is empty.
        if (!ADL_GetRecordItem(rid, 2, item, v)) return u"<none>";
        return v.ToText().Str();
    }
    std::vector<std::u16string> Names()
    {
        std::vector<std::u16string> out;
        // Walks the records in display order. The next id is -1 after the last record, which ends
        // the loop.
        for (int rid = ADL_GetRidTop(-3, 0, 0); rid > 0; rid = ADL_GetRidNext(rid, -3, 0, 0)) out.push_back(Item(rid, 14));
        return out;
    }
    // Runs one of the calls that fill a string. The pointer type carries ADL_API so that it
    // matches the functions' calling convention.
    std::u16string Query(int(ADL_API* fn)(CSprString&))
    {
        CSprString s;
        // An unnamed book answers an empty file name with success, so failure needs its own text.
        return fn(s) == 0 ? std::u16string(s.Str()) : u"<failed>";
    }
    // Closes the book and opens nothing: callers follow it with a read or ADL_InitJyusyo. Unsaved
    // changes are gone afterwards, which the backup tests rely on.
    void Reopen() { ASSERT_EQ(ADL_TermJyusyo(), 0); }
    // The last transfer report as rows {record, item, what, row}.
    static std::vector<std::vector<int>> Report()
    {
        CSprData rows;
        std::vector<std::vector<int>> out;
        const int n = ADL_GetTransferReport(rows);
        // Both the rows and their four columns are keyed from 1. The lookups are dereferenced
        // unchecked, so the count returned has to match the rows.
        for (int i = 1; i <= n; ++i) {
            std::vector<int> row;
            for (int k = 1; k <= 4; ++k) row.push_back(rows.Find(i)->Find(k)->ToInt32());
            out.push_back(row);
        }
        return out;
    }

    pctest::TempDir dir_;
    std::deque<std::u16string> paths_;  // stable addresses
};

TEST_F(AdlFileApi, SaveAndReopenWithFileState)
{
    Add(u"山田太郎", u"東京都");
    Add(u"佐藤花子");
    // The arguments after the path are the password, the reference-only flag, the title and the
    // keywords; the first two decide how the file can be opened later.
    ASSERT_EQ(ADL_WriteJyusyo(P("a.qnr"), W(u""), 0, W(u"年賀状の宛先"), W(u"2027 親戚")), 0);
    // A plain save counts as backed up, since nothing has changed since it.
    EXPECT_EQ(ADL_GetBackedUp(), 1);
    Reopen();
    // 0 means opened for editing. Other successful reads in these tests answer 1 for read-only, 2
    // for a reference-only book and 3 for a converted one, so a bare check for 0 would take those
    // for failures.
    ASSERT_EQ(ADL_ReadJyusyo(P("a.qnr"), W(u""), 0, 2, 0), 0);
    EXPECT_EQ(ADL_ChkJyusyoState(), 0);
    EXPECT_EQ(Names(), (std::vector<std::u16string>{u"山田太郎", u"佐藤花子"}));
    EXPECT_EQ(Query(ADL_GetFileFullName), (dir_ / "a.qnr").u16string());
    EXPECT_EQ(Query(ADL_GetFileTitle), u"年賀状の宛先");
    EXPECT_EQ(Query(ADL_GetFileKeyword), u"2027 親戚");
    EXPECT_EQ(Query(ADL_GetFileConvertType), u"AddressV4.0");
    EXPECT_EQ(ADL_GetFileEditable(), 1);
    EXPECT_EQ(ADL_GetFileReadOnly(), 0);
    EXPECT_EQ(ADL_GetFileHasPassword(), 0);
    EXPECT_EQ(ADL_IsJAXFileNow(), 0);

    // previous = 1 reads the same file as converted.
    Reopen();
    // 3 is success for a book read as converted; the conversion type changes with it although the
    // file is the same.
    ASSERT_EQ(ADL_ReadJyusyo(P("a.qnr"), W(u""), 1, 1, 1), 3);
    EXPECT_EQ(Query(ADL_GetFileConvertType), u"AddressV3.0");
    // A new book is unnamed and editable.
    Reopen();
    ASSERT_EQ(ADL_InitJyusyo(), 0);
    // The name and title of the book closed before must not carry over into the new one.
    EXPECT_EQ(Query(ADL_GetFileFullName), u"");
    EXPECT_EQ(ADL_GetFileEditable(), 1);
}

TEST_F(AdlFileApi, Passwords)
{
    Add(u"秘密の人");
    ASSERT_EQ(ADL_WriteJyusyo(P("p.qnr"), W(u"hiraku"), 0, W(u""), W(u"")), 0);
    Reopen();
    EXPECT_EQ(ADL_ReadJyusyo(P("p.qnr"), W(u"machigai"), 0, 2, 0), -1);
    EXPECT_EQ(ADL_GetLastError(), kWrongPassword);
    EXPECT_EQ(ADL_ChkJyusyoState(), -1) << "no half-open book after a failed read";

    ASSERT_EQ(ADL_ReadJyusyo(P("p.qnr"), W(u"hiraku"), 0, 2, 0), 0);
    EXPECT_EQ(ADL_GetFileHasPassword(), 1);
    Add(u"追加");
    // An overwrite has no password argument; the engine reuses the one the book was opened with.
    ASSERT_EQ(ADL_OverWriteJyusyo(P("p.qnr"), 0, W(u""), W(u"")), 0);
    Reopen();
    EXPECT_EQ(ADL_ReadJyusyo(P("p.qnr"), W(u""), 0, 2, 0), -1) << "an overwrite keeps the password";
    ASSERT_EQ(ADL_ReadJyusyo(P("p.qnr"), W(u"hiraku"), 0, 2, 0), 0);
    EXPECT_EQ(Names().size(), 2u);

    // A full write sets the password it is given, and an empty one means none.
    ASSERT_EQ(ADL_WriteJyusyo(P("p.qnr"), W(u""), 0, W(u""), W(u"")), 0);
    Reopen();
    ASSERT_EQ(ADL_ReadJyusyo(P("p.qnr"), W(u""), 0, 2, 0), 0) << "an empty password removes it";
    EXPECT_EQ(ADL_GetFileHasPassword(), 0);
}

TEST_F(AdlFileApi, ReadModesAndLocks)
{
    Add(u"鍵");
    ASSERT_EQ(ADL_WriteJyusyo(P("l.qnr"), W(u""), 0, W(u""), W(u"")), 0);
    Reopen();
    {
        qn::adl::BookLock::Result r;
        // Stands for another program holding the book. The lock lasts to the end of this block, so
        // every read inside it meets a file in use.
        const auto other = qn::adl::BookLock::Acquire((dir_ / "l.qnr").u16string(), r);
        ASSERT_TRUE(other);
        // Mode 2 insists on editing and fails on a held file; mode 1 below falls back to reading
        // and answers 1.
        EXPECT_EQ(ADL_ReadJyusyo(P("l.qnr"), W(u""), 0, 2, 0), -1);
        EXPECT_EQ(ADL_GetLastError(), 0x0300006Fu);
        EXPECT_EQ(ADL_ReadJyusyo(P("l.qnr"), W(u""), 0, 1, 0), 1);
        EXPECT_EQ(ADL_GetFileEditable(), 0);
        EXPECT_EQ(ADL_OverWriteJyusyo(P("l.qnr"), 0, W(u""), W(u"")), -1) << "never over a file held elsewhere";
        Reopen();
        // With 1 as its third argument the read asks for read-only itself, so the book reports
        // read-only and not merely not editable.
        ASSERT_EQ(ADL_ReadJyusyo(P("l.qnr"), W(u""), 1, 1, 0), 1);
        EXPECT_EQ(ADL_GetFileReadOnly(), 1);
        // The book is closed here and the other lock ends with the block; only then can the read
        // below take the file for editing.
        Reopen();
    }
    // While we hold it, nobody else can.
    ASSERT_EQ(ADL_ReadJyusyo(P("l.qnr"), W(u""), 0, 2, 0), 0);
    qn::adl::BookLock::Result r;
    // The lock also keeps out a second request from the same process, which is what lets one test
    // play both sides.
    EXPECT_FALSE(qn::adl::BookLock::Acquire((dir_ / "l.qnr").u16string(), r));
    EXPECT_EQ(r, qn::adl::BookLock::Result::InUse);
    Add(u"保存中も鍵");
    // A save that replaced the file and dropped its lock on the way would let another program in
    // between.
    ASSERT_EQ(ADL_OverWriteJyusyo(P("l.qnr"), 0, W(u""), W(u"")), 0);
    EXPECT_FALSE(qn::adl::BookLock::Acquire((dir_ / "l.qnr").u16string(), r)) << "the save keeps the lock";
    Reopen();
    // The lock taken here is a temporary and goes with the statement, so the refusal below comes
    // from the file's permissions and not from a lock.
    EXPECT_TRUE(qn::adl::BookLock::Acquire((dir_ / "l.qnr").u16string(), r)) << "closing lets go";

    // With write permission gone the editing mode fails with a code of its own, different from the
    // one for a file in use; mode 3 still opens it for reading.
    fs::permissions(dir_ / "l.qnr", fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                    fs::perm_options::remove);
    EXPECT_EQ(ADL_ReadJyusyo(P("l.qnr"), W(u""), 0, 2, 0), -1);
    EXPECT_EQ(ADL_GetLastError(), 0x03000073u);
    EXPECT_EQ(ADL_ReadJyusyo(P("l.qnr"), W(u""), 0, 3, 0), 1);
    // Gives the permission back, as a read-only file can stand in the way of clearing the folder
    // on Windows.
    fs::permissions(dir_ / "l.qnr", fs::perms::owner_write, fs::perm_options::add);
}

TEST_F(AdlFileApi, ReferenceOnlyAttribute)
{
    Add(u"参照");
    // The 1 marks the saved file as reference-only. The open book takes the mark over at once,
    // before any reopening.
    ASSERT_EQ(ADL_WriteJyusyo(P("r.qnr"), W(u""), 1, W(u""), W(u"")), 0);
    EXPECT_EQ(ADL_GetFileIsCompulsory(), 1);
    Reopen();
    // Neither a lock nor permissions are in the way here: the mark inside the file alone refuses
    // editing, with a third error code. Mode 3 opens it and answers 2.
    EXPECT_EQ(ADL_ReadJyusyo(P("r.qnr"), W(u""), 0, 2, 0), -1);
    EXPECT_EQ(ADL_GetLastError(), 0x03000071u);
    ASSERT_EQ(ADL_ReadJyusyo(P("r.qnr"), W(u""), 0, 3, 0), 2);
    EXPECT_EQ(ADL_GetFileReferenceSave(), 1);
    EXPECT_EQ(ADL_GetFileIsCompulsory(), 1);
}

TEST_F(AdlFileApi, DamagedFilesLeaveNoBook)
{
    Add(u"壊れる前");
    ASSERT_EQ(ADL_WriteJyusyo(P("d.qnr"), W(u""), 0, W(u""), W(u"")), 0);
    std::string bytes = pctest::ReadFileBytes(dir_ / "d.qnr");
    // One file begins like a book and breaks off halfway, the other never was one; both must end
    // in the same error.
    pctest::WriteFileBytes(dir_ / "cut.qnr", bytes.substr(0, bytes.size() / 2));
    pctest::WriteFileBytes(dir_ / "text.qnr", "氏名,住所\r\n");
    for (const char* name : {"cut.qnr", "text.qnr"}) {
        // On the second pass no book is open after the failed read, and closing still has to
        // answer 0.
        Reopen();
        EXPECT_EQ(ADL_ReadJyusyo(P(name), W(u""), 0, 2, 0), -1) << name;
        EXPECT_EQ(ADL_GetLastError(), kFormat) << name;
        EXPECT_EQ(ADL_ChkJyusyoState(), -1) << name;
    }
    EXPECT_EQ(pctest::ReadFileBytes(dir_ / "d.qnr"), bytes) << "reading never writes";
}

TEST_F(AdlFileApi, BackupsAndCopies)
{
    Add(u"一");
    ASSERT_EQ(ADL_WriteJyusyo(P("b.qnr"), W(u"pw"), 0, W(u"見出し"), W(u"")), 0);
    EXPECT_EQ(ADL_GetBackedUp(), 1);
    Add(u"二");
    // One added record is enough to make the book count as changed since the save.
    EXPECT_EQ(ADL_GetBackedUp(), 0);
    EXPECT_EQ(ADL_GetCanAutoBackUp(), 1);
    ASSERT_EQ(ADL_StartUndoMode(), 0);
    EXPECT_EQ(ADL_GetCanAutoBackUp(), 0) << "not inside an undo bracket";
    ASSERT_EQ(ADL_EndUndoMode(), 0);
    // Writes the backup, not the book's own file: b.qnr still holds only the first name while the
    // backup holds two.
    ASSERT_EQ(ADL_WriteJyusyoBackUp(), 0);
    EXPECT_EQ(ADL_GetBackedUp(), 1);
    EXPECT_GE(ADL_GetLapseOfTimeAfterOperation(), 0);
    // Added after the backup and never saved, so it must be missing from what is read back.
    Add(u"三");
    EXPECT_EQ(ADL_GetBackedUp(), 0);

    Reopen();
    // The backup keeps the book's password, so a wrong one is refused here as well.
    EXPECT_EQ(ADL_ReadJyusyoBackUp(P("b.qnr"), W(u"違う")), -1);
    ASSERT_EQ(ADL_ReadJyusyoBackUp(P("b.qnr"), W(u"pw")), 0);
    // Two names prove that the backup was read: the book's file has one, and the closed book had
    // three.
    EXPECT_EQ(Names(), (std::vector<std::u16string>{u"一", u"二"}));
    EXPECT_EQ(Query(ADL_GetFileFullName), (dir_ / "b.qnr").u16string()) << "saves still go to the book";
    EXPECT_EQ(Query(ADL_GetFileTitle), u"見出し");
    // Saves the restored state over the book itself, again under its old password.
    ASSERT_EQ(ADL_OverWriteJyusyo(P("b.qnr"), 0, W(u"見出し"), W(u"")), 0);
    Reopen();
    ASSERT_EQ(ADL_ReadJyusyo(P("b.qnr"), W(u"pw"), 0, 2, 0), 0);
    EXPECT_EQ(Names().size(), 2u);

    // With the copy option the file before a save stays as "<name>.bak".
    ASSERT_EQ(ADL_SetRegistryOption(5, 1), 0);
    Add(u"四");
    ASSERT_EQ(ADL_OverWriteJyusyo(P("b.qnr"), 0, W(u""), W(u"")), 0);
    Reopen();
    ASSERT_EQ(ADL_ReadJyusyo(P("b.qnr.bak"), W(u"pw"), 0, 2, 0), 0);
    EXPECT_EQ(Names().size(), 2u);
}

// A backup read back by the path the engine names for it: a named book's
// stays bound to its book, the unnamed book's comes back unnamed.
TEST_F(AdlFileApi, ABackupReadBackByItsOwnPathRestoresTheBookItCameFrom)
{
    const fs::path folder = dir_.path() / u"バックアップ";
    // Sets where the unnamed book's backup goes; a named book's lies beside the book. The setting
    // belongs to the engine and not to one book, so it is cleared again after the loop.
    qn::adl::BookStorage::SetBackupFolder(folder);
    struct Case {
        std::u16string book;  // empty: the unnamed book
        std::u16string expectedBackup;
        std::u16string expectedBook;
    };
    // 𠮷 lies outside the basic plane and takes two UTF-16 units, so the paths also test surrogate
    // pairs.
    fs::create_directories(dir_.path() / u"𠮷田家");
    const Case cases[] = {
        {(dir_.path() / u"𠮷田家" / u"年賀状 2027.qnr").u16string(),
         (dir_.path() / u"𠮷田家" / u"年賀状 2027.qnr.abk").u16string(),
         (dir_.path() / u"𠮷田家" / u"年賀状 2027.qnr").u16string()},
        {u"", (folder / u"新規住所録.abk").u16string(), u""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.book.empty() ? "unnamed book" : "named book");
        ASSERT_EQ(ADL_InitJyusyo(), 0);
        Add(u"高橋 美咲", u"福岡県北九州市小倉北区");
        if (!c.book.empty()) {
            ASSERT_EQ(ADL_WriteJyusyo(W(c.book.c_str()), W(u""), 0, W(u""), W(u"")), 0);
        }
        // Comes after the save, so for the named book it exists only in the backup.
        Add(u"佐々木 健太", u"北海道札幌市中央区");
        ASSERT_EQ(ADL_WriteJyusyoBackUp(), 0);
        // Asked while the book is still open, because the name depends on which book that is.
        const std::u16string backup = Query(ADL_GetBackUpFileName);
        EXPECT_EQ(backup, c.expectedBackup);
        EXPECT_TRUE(fs::exists(fs::path(backup)));
        Reopen();
        // Passes the backup's own path, where the test before passed the book's. The engine has to
        // find its way from the first to the second, or to no book at all.
        ASSERT_EQ(ADL_ReadJyusyoBackUp(reinterpret_cast<const AdlChar*>(backup.c_str()), W(u"")), 0);
        EXPECT_EQ(Names(), (std::vector<std::u16string>{u"高橋 美咲", u"佐々木 健太"}));
        EXPECT_EQ(Query(ADL_GetFileFullName), c.expectedBook);
        EXPECT_EQ(ADL_GetBackedUp(), 1) << "nothing new since the backup";
        Reopen();
    }
    qn::adl::BookStorage::SetBackupFolder({});
}

TEST_F(AdlFileApi, CsvExportAndImportRoundTrip)
{
    // A comma, quotes and below a line break are the characters CSV uses itself; they survive only
    // if the writer quotes fields and doubles the quotes.
    const int a = Add(u"山田,太郎", u"東京都\"千代田\"");
    ADL_ChgRecordItem(a, 2, 33, Text(u"001-0001"));
    ADL_ChgRecordItem(a, 2, 36, Text(u"一行目\r\n二行目"));
    CSprData date;
    ADLT_DATE d{1990, 4, 1};
    ASSERT_EQ(ADL_ChgDateStruct2DateSprData(&d, date), 0);
    ASSERT_GT(ADL_ChgRecordItem(a, 2, 64, date), 0);
    Add(u"佐藤");
    // The date's text is taken from the book and compared after the import, so the test does not
    // depend on how dates are written.
    const std::u16string born = Item(a, 64);
    ASSERT_NE(born, u"");
    const CSprData fields = Ints({14, 33, 34, 36, 64});
    // The last argument asks for a heading row, which is checked below and passed over again on
    // entry.
    ASSERT_EQ(ADL_WriteCsv(P("out.csv"), 2, fields, -2, 1), 0);
    const std::string bytes = pctest::ReadFileBytes(dir_ / "out.csv");
    EXPECT_EQ(bytes.substr(0, bytes.find("\r\n")), qn::misc::Utf16ToCp932(u"氏名,〒,住所1,メモ,生年月日"));

    Reopen();
    ASSERT_EQ(ADL_InitJyusyo(), 0);
    ASSERT_EQ(ADL_ReadCsv(P("out.csv")), 0);
    // The heading and two records. The line break inside the memo must not start a fourth row.
    ASSERT_EQ(ADL_GetOrderNum(), 3);
    CSprData row;
    ASSERT_EQ(ADL_GetOrderRecord(1, row), 0);
    EXPECT_EQ(row.Find(2)->ToText().Str(), u"〒");
    // The list of item ids that chose the exported columns now says which item each column fills.
    // The 1 after it skips the heading row.
    ASSERT_EQ(ADL_EntryOrder(1, fields, 1, 0), 0);
    // The sheet outlives the entry, so it has to be dropped by its own call.
    ASSERT_EQ(ADL_DelTempSheet(), 0);
    EXPECT_EQ(ADL_GetOrderNum(), 0);
    const int rid = ADL_GetRidTop(-3, 0, 0);
    EXPECT_EQ(Item(rid, 14), u"山田,太郎");
    EXPECT_EQ(Item(rid, 33), u"001-0001") << "leading zeros stay";
    EXPECT_EQ(Item(rid, 34), u"東京都\"千代田\"");
    EXPECT_EQ(Item(rid, 36), u"一行目\r\n二行目");
    EXPECT_EQ(Item(rid, 64), born);
    EXPECT_EQ(Names(), (std::vector<std::u16string>{u"山田,太郎", u"佐藤"}));
}

TEST_F(AdlFileApi, EntryJoinsDatesMarksAndAppends)
{
    Add(u"既存の人");
    // The second data row is built to go wrong: two empty parts to join, a date that cannot be
    // read and a text that is no mark.
    pctest::WriteFileBytes(dir_ / "in.csv",
                           qn::misc::Utf16ToCp932(u"姓,名,県,市,番地,誕生日,印刷\r\n"
                                                  u"山田,太郎,東京都,千代田区,1-1,1980/2/29,済\r\n"
                                                  u"鈴木,,大阪府,,2-2,きのう,不明\r\n"));
    ASSERT_EQ(ADL_ReadCsv(P("in.csv")), 0);
    // Name = 姓 + space + 名; line 1 = 県 + 市 + 番地 without spaces.
    const CSprData order = Ints({14, 0, 34, 0, 0, 64, 10});
    // Each join names its columns under key 1 and the separators between them under key 2, one
    // fewer: 1 puts a full-width space, 0 nothing. Columns used as later parts have a 0 in the
    // order above, so they do not fill an item of their own.
    const CSprData joins = List({
        {1, List({{1, Ints({1, 2})}, {2, Ints({1})}})},
        {2, List({{1, Ints({3, 4, 5})}, {2, Ints({0, 0})}})},
    });
    // The first 1 skips the heading, the second appends to the records there are. The result is -1
    // although both rows became records.
    ASSERT_EQ(ADL_EntryOrder(1, order, 1, 1, joins), -1) << "what was left out is reported";
    EXPECT_EQ(ADL_GetLastError(), kIncomplete);
    // 鈴木 has no given name, and no separator may trail behind the family name.
    EXPECT_EQ(Names(), (std::vector<std::u16string>{u"既存の人", u"山田　太郎", u"鈴木"}));
    const int first = ADL_GetRidNow();
    EXPECT_EQ(Item(first, 14), u"山田　太郎") << "the cursor goes to the first new record";
    EXPECT_EQ(Item(first, 34), u"東京都千代田区1-1");
    EXPECT_EQ(Item(first, 10), u"済");
    CSprData date;
    // 29 February 1980 is a real day, so it must come through as a date.
    ASSERT_NE(ADL_GetRecordItem(first, 2, 64, date), 0);
    EXPECT_NE(date.ToText().Str(), u"");
    const int second = ADL_GetRidNext(first, -3, 0, 0);
    EXPECT_EQ(Item(second, 34), u"大阪府2-2") << "empty parts drop out";
    EXPECT_EQ(Item(second, 10), u"") << "a text that is no mark is left out";
    CSprData none;
    ADL_GetRecordItem(second, 2, 64, none);
    EXPECT_EQ(none.ToText().Str(), u"") << "an unreadable date is left out";
    // Both losses belong to file row 3, as the heading counts as row 1; the third number, 3, is
    // the reason for a value that could not be read.
    EXPECT_EQ(Report(), (std::vector<std::vector<int>>{{second, 64, 3, 3}, {second, 10, 3, 3}}));
}

TEST_F(AdlFileApi, DamagedCsvImportsWhatItCanAndSaysSo)
{
    std::string bytes = qn::misc::Utf16ToCp932(u"氏名,住所\r\n正しい,東京\r\n短い\r\n");
    // 0x82 opens a two-byte character in code page 932, and a line end is no valid second byte.
    bytes += "\x82\r\n";
    pctest::WriteFileBytes(dir_ / "bad.csv", bytes);
    ASSERT_EQ(ADL_ReadCsv(P("bad.csv")), 0);
    // The heading, the full row, the short row and the broken one: damage does not make a row
    // disappear.
    EXPECT_EQ(ADL_GetOrderNum(), 4);
    // Known after the read, before anything was entered: the file can still be refused.
    EXPECT_EQ(Report(), (std::vector<std::vector<int>>{{0, 0, 4, 0}}));
    EXPECT_EQ(Names().size(), 0u);
    ASSERT_EQ(ADL_EntryOrder(1, Ints({14, 34}), 1, 1), -1);
    EXPECT_EQ(ADL_GetLastError(), kIncomplete);
    // The row without an address and the broken row become records too; only the heading is left
    // out.
    EXPECT_EQ(Names().size(), 3u);
    EXPECT_EQ(Report(), (std::vector<std::vector<int>>{{0, 0, 4, 0}})) << "bytes that are no character";
    // Empties the sheet as ADL_DelTempSheet does in the other tests.
    ASSERT_EQ(ADL_CancelOrder(), 0);
    EXPECT_EQ(ADL_GetOrderNum(), 0);
    EXPECT_EQ(ADL_ReadCsv(P("missing.csv")), -1);
}

TEST_F(AdlFileApi, JadKeepsRecordsAndSenders)
{
    Add(u"宛先一", u"東京都");
    Add(u"宛先二");
    const CSprData senders = List({{1, List({{14, Text(u"差出人")}, {33, Text(u"100-0001")}})},
                                   {2, List({{14, Text(u"連名の差出人")}})}});
    ASSERT_EQ(ADL_WriteJad(P("x.jad"), -3, senders), 0);
    // Here the sender is a plain list of items and not a list of senders; it reads back as sender
    // 1 of a list.
    ASSERT_EQ(ADL_WriteJad(P("one.jad"), -3, List({{14, Text(u"一人")}})), 0);

    Reopen();
    ASSERT_EQ(ADL_InitJyusyo(), 0);
    CSprData back;
    ASSERT_EQ(ADL_ReadJad(P("x.jad"), 0, back), 0);
    EXPECT_EQ(Names(), (std::vector<std::u16string>{u"宛先一", u"宛先二"}));
    EXPECT_EQ(Item(ADL_GetRidTop(-3, 0, 0), 34), u"東京都");
    // Stops before the lookups below would go through a null pointer.
    ASSERT_NE(back.Find(2), nullptr);
    EXPECT_EQ(back.Find(1)->Find(33)->ToText().Str(), u"100-0001");
    EXPECT_EQ(back.Find(2)->Find(14)->ToText().Str(), u"連名の差出人");
    ASSERT_EQ(ADL_ReadJad(P("one.jad"), 1, back), 0);
    EXPECT_EQ(back.Find(1)->Find(14)->ToText().Str(), u"一人");
    // Read with 1, the second file is appended: its two records join the two there are. The first
    // read used 0.
    EXPECT_EQ(Names().size(), 4u);

    pctest::WriteFileBytes(dir_ / "not.jad", "a,b\r\n");
    EXPECT_EQ(ADL_ReadJad(P("not.jad"), 1, back), -1);
    EXPECT_EQ(ADL_GetLastError(), kFormat);
}

TEST_F(AdlFileApi, AddingABookMergesGroupsAndKindsByName)
{
    // The other book: groups 友人 and 家族, kinds 年賀状 and クリスマス.
    ASSERT_EQ(ADL_EditGroupInfo(CSprData(), List({{1, List({{1, Int(0)}, {3, Text(u"友人")}})},
                                                  {2, List({{1, Int(0)}, {3, Text(u"家族")}})}})),
              0);
    // Gives the third send/receive kind a name in this book only; a kind is a numbered slot, so
    // its number alone means nothing in another book.
    ASSERT_EQ(ADL_SetMimaiInfoOne(3, List({{1, Int(1)}, {2, Int(0)}, {3, Text(u"クリスマス")}})), 0);
    const int x = Add(u"他の本の人");
    // 家族 is at position 2 in this book but at position 1 in the one it is added to, so a copied
    // number would point to the wrong group.
    ASSERT_GT(ADL_AddGroupRecordOne(x, 2), 0);
    ADLT_MIMAI_DATA cell{2026, 1, 0};
    ASSERT_GT(ADL_SetMimaiDataOne(x, 1, &cell), 0);
    ASSERT_GT(ADL_SetMimaiDataOne(x, 3, &cell), 0);
    ASSERT_EQ(ADL_WriteJyusyo(P("other.qnr"), W(u""), 0, W(u""), W(u"")), 0);

    // The open book: only group 家族, no third kind.
    Reopen();
    ASSERT_EQ(ADL_InitJyusyo(), 0);
    ASSERT_EQ(ADL_EditGroupInfo(CSprData(), List({{1, List({{1, Int(0)}, {3, Text(u"家族")}})}})), 0);
    Add(u"元からの人");
    // Adds the other book's records behind the open one's and translates groups and kinds by name
    // on the way.
    ASSERT_EQ(ADL_AddJyusyo(P("other.qnr"), W(u"")), 0);
    EXPECT_EQ(Names(), (std::vector<std::u16string>{u"元からの人", u"他の本の人"}));
    const int added = ADL_GetRidNext(ADL_GetRidTop(-3, 0, 0), -3, 0, 0);
    CSprData groups;
    ASSERT_EQ(ADL_GetGroupRecordAll(added, groups), 1);
    EXPECT_EQ(groups.Find(1)->ToInt32(), 1) << "家族 is this book's first group";
    EXPECT_EQ(ADL_GetGroupInfoCount(), 2) << "友人 was made";
    ADLT_MIMAI_DATA got{};
    ASSERT_EQ(ADL_GetMimaiDataOne(added, 1, 2026, &got), 0);
    EXPECT_EQ(got.send, 1);

    // A file that is not there fails and must leave the merged book as it is.
    EXPECT_EQ(ADL_AddJyusyo(P("nothing.qnr"), W(u"")), -1);
    EXPECT_EQ(Names().size(), 2u);
}

TEST_F(AdlFileApi, FormatsNoOneDescribesAreRefused)
{
    CSprData list;
    // No file is made at this path, and the last check makes sure that the calls did not create
    // one.
    const AdlChar* path = P("a.jax");
    // Wrapping each call in a function gives readers of different signatures one loop.
    const std::pair<const char*, std::function<int()>> cases[] = {
        {"ReadSns", [&] { return ADL_ReadSns(path, W(u"")); }},
        {"ReadVer1Jyusyo", [&] { return ADL_ReadVer1Jyusyo(path, W(u"")); }},
        {"ChgVer1Simple", [&] { return ADL_ChgVer1Simple(0, 4); }},
        {"ChgVer1Complex", [&] { return ADL_ChgVer1Complex(0, list); }},
        {"ChgVer1Custom", [&] { return ADL_ChgVer1Custom(); }},
        {"ReadVer2Jyusyo", [&] { return ADL_ReadVer2Jyusyo(path, W(u""), 0, 0); }},
        {"ReadVer3Jyusyo", [&] { return ADL_ReadVer3Jyusyo(path, W(u""), 0, 0); }},
    };
    for (const auto& [label, call] : cases) {
        ADL_DelTempSheet();
        EXPECT_EQ(call(), -1) << label;
        EXPECT_EQ(ADL_GetLastError(), kFormat) << label;
    }
    EXPECT_EQ(ADL_GetVer1Mimai(list), 0);
    EXPECT_FALSE(fs::exists(dir_ / "a.jax"));
}

// The exchange kind: the same book in a container of its own class, read,
// appended, written and overwritten by its own functions; neither kind's
// reader takes the other's file.
TEST_F(AdlFileApi, TheExchangeKindKeepsTheBookAndItsFlag)
{
    const int yamada = Add(u"山田 太郎", u"東京都千代田区丸の内1-9-1");
    ADL_ChgRecordItem(yamada, 2, 15, Text(u"やまだ たろう"));
    ADL_ChgRecordItem(yamada, 2, 33, Text(u"100-0005"));
    Add(u"佐藤 花子", u"東京都府中市多磨町2-3-4");
    ASSERT_EQ(ADL_WriteJyusyoJAX(P("交換.jax"), W(u"kokan"), 0, W(u"親戚"), W(u"2027")), 0);
    EXPECT_EQ(ADL_IsJAXFileNow(), 1) << "saved as the exchange kind";
    EXPECT_EQ(Query(ADL_GetFileConvertType), u"UnifiedAddressbookV1.0");
    // Writes the same open book a second time in the other kind; the flag follows the latest save
    // and not how the book began.
    ASSERT_EQ(ADL_WriteJyusyo(P("native.qnr"), W(u""), 0, W(u""), W(u"")), 0);
    EXPECT_EQ(ADL_IsJAXFileNow(), 0) << "a native save clears the flag";

    Reopen();
    EXPECT_EQ(ADL_ReadJyusyo(P("交換.jax"), W(u"kokan"), 0, 2, 0), -1) << "not a native book";
    EXPECT_EQ(ADL_GetLastError(), kFormat);
    // The cross checks run in both directions, and each must be refused for the kind of file. For
    // the native file the password is right, so that cannot be the cause.
    EXPECT_EQ(ADL_ReadJyusyoJAX(P("native.qnr"), W(u""), 0, 1), -1) << "not an exchange book";
    EXPECT_EQ(ADL_GetLastError(), kFormat);
    EXPECT_EQ(ADL_ReadJyusyoJAX(P("交換.jax"), W(u"chigau"), 0, 1), -1);
    EXPECT_EQ(ADL_GetLastError(), kWrongPassword);
    // The title, keywords, password and items below all have to come from the file, since the book
    // was closed in between.
    ASSERT_EQ(ADL_ReadJyusyoJAX(P("交換.jax"), W(u"kokan"), 0, 1), 0);
    EXPECT_EQ(ADL_IsJAXFileNow(), 1);
    EXPECT_EQ(Query(ADL_GetFileTitle), u"親戚");
    EXPECT_EQ(Query(ADL_GetFileKeyword), u"2027");
    EXPECT_EQ(ADL_GetFileHasPassword(), 1);
    EXPECT_EQ(Names(), (std::vector<std::u16string>{u"山田 太郎", u"佐藤 花子"}));
    const int first = ADL_GetRidTop(-3, 0, 0);
    EXPECT_EQ(Item(first, 15), u"やまだ たろう");
    EXPECT_EQ(Item(first, 33), u"100-0005");
    EXPECT_EQ(Item(first, 34), u"東京都千代田区丸の内1-9-1");

    // An overwrite keeps the kind and the password.
    Add(u"髙橋 一郎");
    // Like the native overwrite it takes no password, so the reads below test that the old one
    // still holds.
    ASSERT_EQ(ADL_OverWriteJyusyoJAX(P("交換.jax"), 0, W(u"親戚"), W(u"2027")), 0);
    Reopen();
    EXPECT_EQ(ADL_ReadJyusyoJAX(P("交換.jax"), W(u""), 0, 1), -1);
    ASSERT_EQ(ADL_ReadJyusyoJAX(P("交換.jax"), W(u"kokan"), 0, 1), 0);
    EXPECT_EQ(Names().size(), 3u);

    // Appending: only an exchange book, after the records there are.
    Reopen();
    ASSERT_EQ(ADL_InitJyusyo(), 0);
    Add(u"元からの人");
    EXPECT_EQ(ADL_AddJyusyoJAX(P("native.qnr"), W(u"")), -1);
    EXPECT_EQ(ADL_GetLastError(), kFormat);
    // The native append is given the right password and must still refuse the exchange file.
    EXPECT_EQ(ADL_AddJyusyo(P("交換.jax"), W(u"kokan")), -1);
    EXPECT_EQ(ADL_GetLastError(), kFormat);
    ASSERT_EQ(ADL_AddJyusyoJAX(P("交換.jax"), W(u"kokan")), 0);
    // Neither refused append may have left records behind, and the accepted one keeps the order of
    // the file.
    EXPECT_EQ(Names(), (std::vector<std::u16string>{u"元からの人", u"山田 太郎", u"佐藤 花子", u"髙橋 一郎"}));
    EXPECT_EQ(ADL_IsJAXFileNow(), 0) << "the open book stays of its kind";
    EXPECT_EQ(ADL_ReadJyusyoJAX(P("missing.jax"), W(u""), 0, 1), -1);
}

// The mail wizard's records: 21 texts a record, in the order of its field
// table; column n fills mailItems[n-1].
constexpr int kMailItems[21] = {14, 15, 33, 34, 37, 38, 39, 42, 44, 36, 46, 47, 48, 49, 50, 51, 53, 54, 56, 60, 66};
constexpr std::uint32_t kGeneral = 0x01010001;
// Expected once a book would pass 30000 records, whether in one hand-over or by appending to a
// full book.
constexpr std::uint32_t kRecordLimit = 0x01011501;

CSprData MailOrder()
{
    CSprData v;
    auto& a = v.MakeAssoc();
    // Column keys start at 1 while the table starts at 0, so column n gets entry n - 1.
    for (int i = 0; i < 21; ++i) a.Insert(qn::spr::Key::Int(i + 1)) = Int(kMailItems[i]);
    return v;
}

// Records of 21 texts: {column, text} pairs, the other columns empty.
using MailRecord = std::vector<std::pair<int, std::u16string>>;
CSprData MailRecords(const std::vector<MailRecord>& records)
{
    CSprData v;
    auto& list = v.MakeAssoc();
    int n = 0;
    for (const MailRecord& record : records) {
        auto& row = list.Insert(qn::spr::Key::Int(++n)).MakeAssoc();
        // All 21 columns are filled with empty texts first, so a blank record is still a full row
        // and the pairs only overwrite their own columns.
        for (int c = 1; c <= 21; ++c) row.Insert(qn::spr::Key::Int(c)).SetText(u"");
        for (const auto& [column, text] : record) row.Insert(qn::spr::Key::Int(column)).SetText(text);
    }
    return v;
}

// The same records lent as one text and the end of every column in it, as
// the program hands them over.
struct LentMailRecords {
    std::u16string text;
    // Each entry is where a column ends, counted in UTF-16 units from the start of the whole text.
    // A column begins where the one before it ended, across records too, so equal neighbours mean
    // an empty column and the ends may not fall.
    std::vector<std::uint32_t> ends;
    int count = 0;
};

LentMailRecords Lent(const std::vector<MailRecord>& records)
{
    LentMailRecords lent;
    for (const MailRecord& record : records) {
        std::vector<std::u16string> cells(21);
        for (const auto& [column, text] : record) cells[static_cast<std::size_t>(column - 1)] = text;
        for (const std::u16string& cell : cells) {
            lent.text += cell;
            // The running length is the column's end. With 佐藤 花子 (5 units) and さとう はなこ (7) the
            // ends are 5, 12 and then 12 for each of the 19 empty columns.
            lent.ends.push_back(static_cast<std::uint32_t>(lent.text.size()));
        }
        ++lent.count;
    }
    return lent;
}

// The text and ends are only borrowed for the call. The table below passes a temporary that is
// gone when the call returns, so the sheet must keep copies of its own for the entry that follows.
int ReadLent(const LentMailRecords& lent)
{
    return ADL_ReadMailerRecords(reinterpret_cast<const AdlChar*>(lent.text.data()), lent.ends.data(), lent.count, 21);
}

// Both hand-overs of the mail records: a keyed list of texts, one text lent.
struct MailHandover {
    const char* label;
    // Lambdas without captures convert to this plain function pointer, so both ways of handing
    // over fit one table.
    int (*read)(const std::vector<MailRecord>& records);
};
const MailHandover kMailHandovers[] = {
    {"keyed list", [](const std::vector<MailRecord>& records) { return ADL_ReadMailerAddressBook(MailRecords(records)); }},
    {"lent text", [](const std::vector<MailRecord>& records) { return ReadLent(Lent(records)); }},
};

TEST_F(AdlFileApi, MailRecordsEnterByTheFieldTable)
{
    for (const MailHandover& handover : kMailHandovers) {
        SCOPED_TRACE(handover.label);
        // The fixture starts the engine once per test; restarting it here gives the second
        // hand-over an empty book and sheet, too.
        ADL_AppTerm();
        ASSERT_EQ(ADL_AppInit(), 0);
        Add(u"元からの人");
        // Longer than the 100 units the entry keeps of a name, so it must arrive cut to its first
        // 100 and be reported.
        const std::u16string longName = u"寿限無寿限無五劫の擦り切れ海砂利水魚の水行末雲来末風来末食う寝る処に住む処" +
                                        std::u16string(80, u'長');
        const std::vector<MailRecord> records = {
            {{1, u"佐藤 花子"}, {2, u"さとう はなこ"}, {3, u"183-0002"}, {4, u"東京都府中市多磨町2-3-4"},
             {5, u"042-123-4567"}, {10, u"大学の同期\r\n年賀状は毎年"}, {11, u"株式会社みどり商事"},
             {14, u"530-0001"}, {15, u"大阪府大阪市北区梅田1-2-3"}},
            {},  // a blank record
            {{1, u"髙橋 一郎"}, {2, u"たかはし いちろう"}, {3, u"0640941"}, {4, u"北海道札幌市中央区旭ケ丘5丁目6-7"}},
            {{1, longName}, {3, u"東京"}},
            {{1, u"渡辺 恵\r\n子"}, {2, u"わたなべ けいこ"}},
            {{2, u"よみだけ"}},
        };
        ASSERT_EQ(handover.read(records), 0);
        // Six rows go in, the blank one included, but only five records come out of the entry.
        EXPECT_EQ(ADL_GetOrderNum(), 6) << "blank records keep the rows' numbers";
        EXPECT_EQ(Names().size(), 1u) << "nothing is entered before the order";
        // Source 2 is the mail sheet, with no heading to skip and the records appended. The result
        // is -1 because one name is cut and one postal code is not a postal code.
        ASSERT_EQ(ADL_EntryOrder(2, MailOrder(), 0, 1), -1);
        EXPECT_EQ(ADL_GetLastError(), kIncomplete);
        ASSERT_EQ(ADL_DelTempSheet(), 0);
        // The name with a line break is joined into one line, and the record with a reading alone
        // enters with an empty name.
        EXPECT_EQ(Names(), (std::vector<std::u16string>{u"元からの人", u"佐藤 花子", u"髙橋 一郎", longName.substr(0, 100),
                                                         u"渡辺 恵子", u""}));
        const int sato = ADL_GetRidNow();
        EXPECT_EQ(Item(sato, 14), u"佐藤 花子") << "the cursor goes to the first new record";
        EXPECT_EQ(Item(sato, 15), u"さとう はなこ");
        EXPECT_EQ(Item(sato, 33), u"183-0002");
        EXPECT_EQ(Item(sato, 34), u"東京都府中市多磨町2-3-4");
        EXPECT_EQ(Item(sato, 37), u"042-123-4567");
        EXPECT_EQ(Item(sato, 36), u"大学の同期\r\n年賀状は毎年") << "a memo keeps its lines";
        EXPECT_EQ(Item(sato, 46), u"株式会社みどり商事");
        EXPECT_EQ(Item(sato, 49), u"530-0001");
        EXPECT_EQ(Item(sato, 50), u"大阪府大阪市北区梅田1-2-3");
        const int takahashi = ADL_GetRidNext(sato, -3, 0, 0);
        // 0640941 was handed over without its hyphen.
        EXPECT_EQ(Item(takahashi, 33), u"064-0941") << "postal codes in the book's form";
        EXPECT_EQ(Item(takahashi, 34), u"北海道札幌市中央区旭ケ丘5丁目6-7");
        const int longOne = ADL_GetRidNext(takahashi, -3, 0, 0);
        EXPECT_EQ(Item(longOne, 33), u"東京") << "no postal code, kept as written";
        const int watanabe = ADL_GetRidNext(longOne, -3, 0, 0);
        const int readingOnly = ADL_GetRidNext(watanabe, -3, 0, 0);
        EXPECT_EQ(Item(readingOnly, 15), u"よみだけ");
        // Two entries for one record: reason 1 for the cut name, 2 for the postal code. Both give
        // row 4, which counts the blank second row; the lost line break in the next name is not
        // reported.
        EXPECT_EQ(Report(), (std::vector<std::vector<int>>{{longOne, 14, 1, 4}, {longOne, 33, 2, 4}}));
    }
}

TEST_F(AdlFileApi, MailRecordsTheBookCannotTakeAreRefusedBeforeAnyChange)
{
    Add(u"元からの人");
    struct Case {
        const char* label;
        std::function<CSprData()> records;
        std::uint32_t error;
    };
    const Case cases[] = {
        {"a list where a text belongs", [] { return List({{1, List({{1, List({{1, Text(u"入れ子")}})}})}}); }, kGeneral},
    };
    for (const Case& c : cases) {
        // The text sits one level too deep, as a list inside a cell, and must be refused before a
        // row reaches the sheet.
        EXPECT_EQ(ADL_ReadMailerAddressBook(c.records()), -1) << c.label;
        EXPECT_EQ(ADL_GetLastError(), c.error) << c.label;
        EXPECT_EQ(ADL_GetOrderNum(), 0) << c.label;
        EXPECT_EQ(Names(), (std::vector<std::u16string>{u"元からの人"})) << c.label;
    }
    // Both hand-overs refuse the same records.
    const struct {
        const char* label;
        std::vector<MailRecord> records;
        std::uint32_t error;
    } refused[] = {
        {"no records", {}, kNoData},
        {"blank records alone", {{}, {{1, u""}}, {}}, kNoData},
        {"one record past the limit", std::vector<MailRecord>(30001, MailRecord{{1, u"山田 太郎"}}), kRecordLimit},
    };
    // Every pairing of hand-over and record set runs, so the two paths cannot drift apart in what
    // they refuse.
    for (const MailHandover& handover : kMailHandovers)
        for (const auto& c : refused) {
            EXPECT_EQ(handover.read(c.records), -1) << handover.label << ": " << c.label;
            EXPECT_EQ(ADL_GetLastError(), c.error) << handover.label << ": " << c.label;
            // A hand-over past the limit must not leave the rows that would still have fitted.
            EXPECT_EQ(ADL_GetOrderNum(), 0) << handover.label << ": " << c.label;
            EXPECT_EQ(Names(), (std::vector<std::u16string>{u"元からの人"})) << handover.label << ": " << c.label;
        }
    // A lent text whose column ends do not rise, or a table of no shape, is
    // no table: refused before anything is read.
    LentMailRecords falling = Lent({{{1, u"佐藤 花子"}, {2, u"さとう はなこ"}}, {{1, u"髙橋 一郎"}}});
    // Index 25 is the fifth column of the second record (21 + 4). The ends before it stand at 5 +
    // 7 + 5 = 17, so a 2 there falls back.
    falling.ends[25] = 2;
    const struct {
        const char* label;
        // The calls run while the table is being built, before the loop; the last error checked
        // after the loop is therefore that of the final call.
        int result;
    } malformed[] = {
        {"ends that fall back", ReadLent(falling)},
        {"a negative count", ADL_ReadMailerRecords(W(u"x"), falling.ends.data(), -1, 21)},
        {"no columns", ADL_ReadMailerRecords(W(u"x"), falling.ends.data(), 1, 0)},
        {"records without their text", ADL_ReadMailerRecords(nullptr, falling.ends.data(), 1, 21)},
    };
    for (const auto& c : malformed) {
        EXPECT_EQ(c.result, -1) << c.label;
        EXPECT_EQ(ADL_GetOrderNum(), 0) << c.label;
    }
    EXPECT_EQ(ADL_GetLastError(), kGeneral);
    EXPECT_EQ(Names(), (std::vector<std::u16string>{u"元からの人"}));
    // Numbers are taken as their text.
    ASSERT_EQ(ADL_ReadMailerAddressBook(List({{1, List({{1, Text(u"数の人")}, {3, Int(1000001)}})}})), 0);
    // The number 1000001 becomes the text of a postal code and then takes the book's form with a
    // hyphen.
    ASSERT_EQ(ADL_EntryOrder(2, MailOrder(), 0, 1), 0);
    EXPECT_EQ(Item(ADL_GetRidNow(), 33), u"100-0001");
}

TEST_F(AdlFileApi, MailRecordsUpToTheLimitEnterAndAnAppendPastItLeavesTheBook)
{
    std::vector<MailRecord> many;
    many.reserve(30000);
    for (int i = 0; i < 30000; ++i) many.push_back({{1, u"宛先" + std::u16string(1, static_cast<char16_t>(u'一' + i % 20))}});
    // Of the first 30000 records one is blanked and another is added at the end: 30001 rows, but
    // exactly 30000 that count, which is the most a book takes.
    many[100] = {};  // a blank one does not count
    many.push_back({{1, u"最後の人"}});
    for (const MailHandover& handover : kMailHandovers) {
        SCOPED_TRACE(handover.label);
        ADL_AppTerm();
        ASSERT_EQ(ADL_AppInit(), 0);
        ASSERT_EQ(handover.read(many), 0);
        // Returns 0 only if none of the 30000 records was cut or changed, so the names are kept
        // short.
        ASSERT_EQ(ADL_EntryOrder(2, MailOrder(), 0, 0), 0);
        EXPECT_EQ(ADL_GetRecordCount(-2, 0, 0), 30000);
        // The full sheet is dropped so that the next read starts with its own single record.
        ADL_DelTempSheet();
        // A full book: the records read, the entry refuses and the book stays.
        ASSERT_EQ(handover.read({{{1, u"入らない人"}}}), 0);
        // The limit is tested on the book's total at entry: a read of one record is fine by
        // itself, and 30000 + 1 is not.
        EXPECT_EQ(ADL_EntryOrder(2, MailOrder(), 0, 1), -1);
        EXPECT_EQ(ADL_GetLastError(), kRecordLimit);
        EXPECT_EQ(ADL_GetRecordCount(-2, 0, 0), 30000);
    }
}

TEST_F(AdlFileApi, TheEnginesOwnCsvWithoutHeadingReadsBackExactly)
{
    // Half-width katakana in code page 932 happen to be valid UTF-8 ("ﾐｷ" is "з").
    const int rid = Add(u"三木　中");
    // Half-width katakana are single bytes in code page 932, and some pairs of them look like a
    // two-byte UTF-8 character.
    ADL_ChgRecordItem(rid, 2, 15, Text(u"ﾐｷ ﾅｶ"));
    const CSprData fields = Ints({14, 15});
    // Without a heading there is less text from which the reader can tell the encoding.
    ASSERT_EQ(ADL_WriteCsv(P("mk.csv"), 2, fields, -2, 0), 0);
    Reopen();
    ASSERT_EQ(ADL_InitJyusyo(), 0);
    ASSERT_EQ(ADL_ReadCsv(P("mk.csv")), 0);
    // Had the file been taken for UTF-8, the reading below would come back as other letters.
    EXPECT_EQ(ADL_GetOrderEncoding(), 932);
    ASSERT_EQ(ADL_EntryOrder(1, fields, 0, 0), 0);
    EXPECT_EQ(Item(ADL_GetRidTop(-3, 0, 0), 15), u"ﾐｷ ﾅｶ");
}

TEST_F(AdlFileApi, TheImportSheetShowsAndSwitchesItsEncoding)
{
    // UTF-8 that reads as plausible code page 932 ("é" is "ﾃｩ").
    pctest::WriteFileBytes(dir_ / "cafe.csv", qn::misc::Utf16ToUtf8(u"Café,東\r\n"));
    // ...once made implausible by its kanji it is UTF-8; here only Latin text.
    pctest::WriteFileBytes(dir_ / "latin.csv", qn::misc::Utf16ToUtf8(u"Café,Müller\r\n"));
    // This file is UTF-8, but its bytes also make sense in code page 932, so the reader's own
    // choice is the wrong one and has to be switched.
    ASSERT_EQ(ADL_ReadCsv(P("latin.csv")), 0);
    EXPECT_EQ(ADL_GetOrderEncoding(), 932);
    // Switching decodes the rows again, as the first cell checked below shows.
    ASSERT_EQ(ADL_SetOrderEncoding(65001), 0);
    EXPECT_EQ(ADL_GetOrderEncoding(), 65001);
    CSprData row;
    ASSERT_EQ(ADL_GetOrderRecord(1, row), 0);
    EXPECT_EQ(row.Find(1)->ToText().Str(), u"Café");
    ASSERT_EQ(ADL_ReadCsv(P("latin.csv")), 0) << "the entry's second read keeps the choice";
    EXPECT_EQ(ADL_GetOrderEncoding(), 65001);
    ASSERT_EQ(ADL_EntryOrder(1, Ints({14, 34}), 0, 1), 0);
    EXPECT_EQ(Names(), (std::vector<std::u16string>{u"Café"}));
    ADL_DelTempSheet();
    ASSERT_EQ(ADL_ReadCsv(P("cafe.csv")), 0);
    EXPECT_EQ(ADL_GetOrderEncoding(), 65001);
    // A code page that is not offered is refused, even with a sheet loaded.
    EXPECT_EQ(ADL_SetOrderEncoding(437), -1);
    ADL_DelTempSheet();
    EXPECT_EQ(ADL_SetOrderEncoding(932), -1) << "no sheet";
}

TEST_F(AdlFileApi, EmptyAndHeadingOnlyFilesAnswerTheirOwnCode)
{
    pctest::WriteFileBytes(dir_ / "empty.csv", "");
    pctest::WriteFileBytes(dir_ / "heading.csv", qn::misc::Utf16ToCp932(u"氏名,住所1\r\n"));
    // Reading an empty file succeeds with no rows; the error comes only when the entry finds
    // nothing to enter.
    ASSERT_EQ(ADL_ReadCsv(P("empty.csv")), 0);
    EXPECT_EQ(ADL_GetOrderNum(), 0) << "the program's own check gives -10";
    EXPECT_EQ(ADL_EntryOrder(1, Ints({14, 34}), 1, 0), -1);
    EXPECT_EQ(ADL_GetLastError(), kNoData);
    ASSERT_EQ(ADL_ReadCsv(P("heading.csv")), 0);
    // The sheet has one row here, but the entry skips it as the heading, so there is again no
    // data.
    EXPECT_EQ(ADL_EntryOrder(1, Ints({14, 34}), 1, 0), -1);
    EXPECT_EQ(ADL_GetLastError(), kNoData);
    EXPECT_TRUE(Names().empty());
    CSprData senders;
    pctest::WriteFileBytes(dir_ / "empty.jad", "");
    EXPECT_EQ(ADL_ReadJad(P("empty.jad"), 1, senders), -1);
    EXPECT_EQ(ADL_GetLastError(), kNoData);
    // A complete frame with its field line but no record: not a format error, though nothing can
    // be entered.
    pctest::WriteFileBytes(dir_ / "bare.jad", "JAD,1\r\n[ADDRESS]\r\n14,34\r\n");
    EXPECT_EQ(ADL_ReadJad(P("bare.jad"), 1, senders), -1);
    EXPECT_EQ(ADL_GetLastError(), kNoData);
}

TEST_F(AdlFileApi, ExportsNameWhatCodePage932CannotHold)
{
    const int plain = Add(u"山田太郎", u"東京都千代田区1～3");
    // The two waves look alike but differ: ～ (U+FF5E) is in Windows code page 932, 〜 (U+301C) is
    // not. Only the second record may be reported.
    const int wave = Add(u"髙橋一郎", u"大阪市北区1〜3丁目");
    // Half-width katakana do fit the code page, so they must cause no report.
    ADL_ChgRecordItem(plain, 2, 15, Text(u"ﾔﾏﾀﾞ ﾀﾛｳ"));
    const CSprData fields = Ints({14, 15, 34});
    EXPECT_EQ(ADL_WriteCsv(P("sjis.csv"), 2, fields, -2, 1), -1) << "the file stands, but not as plain success";
    EXPECT_EQ(ADL_GetLastError(), kExportLost);
    // Row 3 is the second record's line, as the heading is row 1; 8 is the reason for characters
    // the encoding cannot hold.
    EXPECT_EQ(Report(), (std::vector<std::vector<int>>{{wave, 34, 8, 3}}));
    const std::string sjis = pctest::ReadFileBytes(dir_ / "sjis.csv");
    // The lost character is written as a question mark, and the rest of the text around it stays.
    EXPECT_NE(sjis.find(qn::misc::Utf16ToCp932(u"大阪市北区1?3丁目")), std::string::npos);

    // UTF-8 holds both waves, so the same export succeeds with an empty report; the mark of three
    // bytes at its start tells programs the encoding.
    ASSERT_EQ(ADL_WriteCsvEx(P("utf8.csv"), 2, fields, -2, 1, 65001), 0);
    EXPECT_TRUE(Report().empty());
    const std::string utf8 = pctest::ReadFileBytes(dir_ / "utf8.csv");
    EXPECT_EQ(utf8.substr(0, 3), "\xEF\xBB\xBF");
    EXPECT_NE(utf8.find(qn::misc::Utf16ToUtf8(u"大阪市北区1〜3丁目")), std::string::npos);
    // Code page 1252 is not among the encodings an export can be written in.
    EXPECT_EQ(ADL_WriteCsvEx(P("x.csv"), 2, fields, -2, 1, 1252), -1);

    // JAD: records and the senders it carries.
    const CSprData sender = List({{14, Text(u"差出〜人")}, {34, Text(u"横浜市")}});
    EXPECT_EQ(ADL_WriteJad(P("x.jad"), -3, sender), -1);
    EXPECT_EQ(ADL_GetLastError(), kExportLost);
    // A loss in a sender comes under record 0 with the sender's number. The record's row is 2
    // here, where the CSV had 3 with its heading.
    EXPECT_EQ(Report(), (std::vector<std::vector<int>>{{0, 14, 8, 1}, {wave, 34, 8, 2}}));
    ASSERT_EQ(ADL_WriteJadEx(P("u.jad"), -3, sender, 65001), 0);
    Reopen();
    ASSERT_EQ(ADL_InitJyusyo(), 0);
    CSprData back;
    ASSERT_EQ(ADL_ReadJad(P("u.jad"), 0, back), 0);
    EXPECT_EQ(back.Find(1)->Find(14)->ToText().Str(), u"差出〜人");
    EXPECT_EQ(Item(ADL_GetRidNext(ADL_GetRidTop(-3, 0, 0), -3, 0, 0), 34), u"大阪市北区1〜3丁目");
}

// A book of realistic entries: 髙 and 〜/～, half-width readings, joint names,
// a cleared honorific, a company without a person, a memo with a line break.
class AdlBookRoundTrip : public AdlFileApi {
protected:
    void Fill()
    {
        const int a = Add(u"髙橋　一郎", u"東京都千代田区丸の内1〜3丁目");
        Put(a, {{15, u"ﾀｶﾊｼ ｲﾁﾛｳ"}, {33, u"100-0005"}, {35, u"丸の内ビル 1～3F"}, {18, u"花子"}, {19, u"様"},
                {21, u"翔太"}, {22, u"くん"}, {36, u"毎年ありがとう\r\n来年もよろしく"}});
        const int b = Add(u"三木　中", u"北海道札幌市中央区北2条西");
        // Item 16 is cleared on purpose. The first record never sets it and still reads 様, so a
        // reader that fills in the default would wrongly give this one an honorific.
        Put(b, {{15, u"ﾐｷ ﾅｶ"}, {33, u"060-0042"}, {16, u""}});
        // A record can start from the company item; the name stays empty, and the row must still
        // survive each format.
        const int c = ADL_ChgRecordItem(0, 2, 46, Text(u"株式会社髙島屋"));
        Put(c, {{47, u"総務部"}, {49, u"542-8510"}, {50, u"大阪府大阪市中央区難波5-1-5"}, {12, u"勤務先"}, {16, u""}});
        CSprData date;
        ADLT_DATE d{1980, 2, 29};
        ASSERT_EQ(ADL_ChgDateStruct2DateSprData(&d, date), 0);
        ASSERT_GT(ADL_ChgRecordItem(a, 2, 64, date), 0);
    }
    // Has to return void, because a failing ASSERT leaves the function with a plain return.
    void Put(int rid, std::initializer_list<std::pair<int, std::u16string_view>> values)
    {
        for (const auto& [item, text] : values) ASSERT_GT(ADL_ChgRecordItem(rid, 2, item, Text(text)), 0) << item;
    }
    // Every exported item of every record, in display order.
    std::vector<std::vector<std::u16string>> Snapshot()
    {
        std::vector<std::vector<std::u16string>> out;
        for (int rid = ADL_GetRidTop(-3, 0, 0); rid > 0; rid = ADL_GetRidNext(rid, -3, 0, 0)) {
            std::vector<std::u16string> row;
            // Comparing these rows as a whole after a round trip finds lost items as well as
            // defaults that appeared where none were.
            for (int item : kItems) row.push_back(Item(rid, item));
            out.push_back(row);
        }
        return out;
    }
    // The order matters twice: it is the column order of the CSV, and index 4 of a snapshot row is
    // item 16, the honorific.
    static constexpr int kItems[] = {10, 12, 14, 15, 16, 17, 18, 19, 21, 22, 33, 34, 35, 36, 46, 47, 49, 50, 64};
};

TEST_F(AdlBookRoundTrip, ThroughUtf8CsvJadAndAppend)
{
    Fill();
    const auto before = Snapshot();
    ASSERT_EQ(before.size(), 3u);
    EXPECT_EQ(before[1][4], u"") << "the cleared honorific";
    EXPECT_EQ(before[0][4], u"様");
    CSprData ids;
    auto& list = ids.MakeAssoc();
    int k = 0;
    // Builds the export's columns from the same table as the snapshot, so every item compared is
    // also written.
    for (int item : kItems) list.Insert(qn::spr::Key::Int(++k)) = Int(item);
    ASSERT_EQ(ADL_WriteCsvEx(P("book.csv"), 2, ids, -2, 1, 65001), 0);
    ASSERT_EQ(ADL_WriteJadEx(P("book.jad"), -3, CSprData(), 65001), 0);
    ASSERT_EQ(ADL_WriteJyusyo(P("book.qnr"), W(u""), 0, W(u""), W(u"")), 0);

    // All three files are written before the first of these readers runs, since each of them
    // replaces the book the files came from.
    const std::pair<const char*, std::function<int()>> ways[] = {
        {"csv",
         [&] {
             if (ADL_ReadCsv(P("book.csv")) != 0) return -1;
             const int r = ADL_EntryOrder(1, ids, 1, 0);
             ADL_DelTempSheet();
             return r;
         }},
        {"jad",
         [&] {
             CSprData senders;
             return ADL_ReadJad(P("book.jad"), 0, senders);
         }},
        {"append", [&] { return ADL_AddJyusyo(P("book.qnr"), W(u"")); }},
    };
    for (const auto& [label, read] : ways) {
        // Each way starts with an empty book; otherwise the append would add to the records the
        // reader before it brought in.
        Reopen();
        ASSERT_EQ(ADL_InitJyusyo(), 0);
        ASSERT_EQ(read(), 0) << label << " " << std::hex << ADL_GetLastError();
        // A result of 0 could still hide a changed value, so the report has to be empty as well.
        EXPECT_TRUE(Report().empty()) << label;
        EXPECT_EQ(Snapshot(), before) << label;
    }
}

TEST_F(AdlFileApi, EverythingTheFileKeepsMarksTheBookChanged)
{
    Add(u"山田太郎");
    Add(u"佐藤花子");
    const std::pair<const char*, std::function<int()>> changes[] = {
        {"column width", [] { return ADL_SetMandataOne(2, 14, 13, Int(33)); }},
        {"column state", [] { return ADL_SetMandataOne(2, 36, 12, Int(1)); }},
        {"column order", [] { return ADL_EditMandataCol(Ints({14, 10, 11, 174, 175, 12, 15})); }},
        {"fixed column", [] { return ADL_SetFixLeft(2, 14); }},
        {"zoom", [] { return ADL_SetViewZoom(150); }},
        {"sort", [] { return ADL_ExeSortBorder(2, 14); }},
        {"send/receive slot", [] { return ADL_SetMimaiDispInfoOne(1, List({{1, Int(1)}, {2, Int(2031)}})); }},
        {"automatic width", [] { return ADL_SetAutoColWidth(2, 15); }},
    };
    for (const auto& [label, change] : changes) {
        // Saving before every change sets the flag back to 1, so that the 0 below can come only
        // from the one change just made.
        ASSERT_EQ(ADL_WriteJyusyo(P("c.qnr"), W(u""), 0, W(u""), W(u"")), 0) << label;
        ASSERT_EQ(ADL_GetBackedUp(), 1) << label;
        // The calls differ in what they answer on success, so anything from 0 up is accepted.
        ASSERT_GE(change(), 0) << label;
        EXPECT_EQ(ADL_GetBackedUp(), 0) << label;
    }
    ASSERT_EQ(ADL_WriteJyusyo(P("c.qnr"), W(u""), 0, W(u""), W(u"")), 0);
    // The loop already set 150 and the save above kept it, so this call succeeds without a change
    // to save.
    ASSERT_EQ(ADL_SetViewZoom(150), 0);
    EXPECT_EQ(ADL_GetBackedUp(), 1) << "the same zoom again changes nothing";
}

}  // namespace

// Runs a full contact through the XML format: the writer takes the records shown, the reader fills
// the sheet and also hands back the order that maps its columns to items. The book stays untouched
// until that order is entered.
TEST_F(AdlFileApi, ContactXmlCarriesTheShownRecordsIntoANewBook)
{
    const int yoshida = Add(u"𠮷田 太郎", u"東京都千代田区千代田1-1");
    const std::vector<std::pair<int, std::u16string>> items = {
        {15, u"よしだ たろう"}, {16, u"様"}, {18, u"花子"}, {19, u"様"}, {21, u"一郎"}, {22, u"くん"},
        {33, u"100-0001"}, {35, u"グランドメゾン千代田 301"}, {37, u"03-1234-5678"}, {42, u"taro@example.jp"},
        {46, u"株式会社みどり商事"}, {48, u"課長"}, {49, u"530-0001"}, {50, u"大阪府大阪市北区梅田1-2-3"},
        {53, u"06-6440-0000"}, {36, u"大学の同期\r\n年賀状は毎年"}};
    // Every item set here is compared again after the import, from the same table, so an item
    // added to it is tested in both directions.
    for (const auto& [item, text] : items) ASSERT_GT(ADL_ChgRecordItem(yoshida, 2, item, Text(text)), 0) << item;
    Add(u"髙橋 一郎", u"北海道札幌市中央区旭ケ丘5丁目6-7");
    ASSERT_EQ(ADL_WriteContactXml(P("book.xml"), -3), 0);

    Reopen();
    ASSERT_EQ(ADL_InitJyusyo(), 0);
    Add(u"元からの人");
    CSprData order;
    ASSERT_EQ(ADL_ReadContactXml(P("book.xml"), order), 0);
    EXPECT_EQ(ADL_GetOrderNum(), 2);
    EXPECT_EQ(Names(), (std::vector<std::u16string>{u"元からの人"})) << "nothing is entered before the order";
    // The order comes from the reader and not from the test, with no heading row to skip; the
    // records go after the one already there.
    ASSERT_EQ(ADL_EntryOrder(1, order, 0, 1), 0);
    ASSERT_EQ(ADL_DelTempSheet(), 0);
    EXPECT_EQ(Names(), (std::vector<std::u16string>{u"元からの人", u"𠮷田 太郎", u"髙橋 一郎"}));
    const int read = ADL_GetRidNow();
    EXPECT_EQ(Item(read, 14), u"𠮷田 太郎");
    EXPECT_EQ(Item(read, 34), u"東京都千代田区千代田1-1");
    // Covers the joint names with their honorifics, the company's details and the memo, whose line
    // break has to survive the XML.
    for (const auto& [item, text] : items) EXPECT_EQ(Item(read, item), text) << item;
    EXPECT_EQ(Item(ADL_GetRidNext(read, -3, 0, 0), 34), u"北海道札幌市中央区旭ケ丘5丁目6-7");
}

TEST_F(AdlFileApi, AMalformedContactXmlFileLeavesTheSheetEmpty)
{
    Add(u"元からの人");
    struct Case {
        const char* label;
        std::string bytes;
        // A well-formed file without contacts is told apart from one that cannot be accepted: the
        // first gives kNoData, the others kFormat.
        std::uint32_t error;
    };
    const Case cases[] = {
        {"a document type", "<!DOCTYPE ContactXML SYSTEM \"x.dtd\"><ContactXML/>", kFormat},
        {"an outside entity", "<ContactXML><ContactXMLItem>&xxe;</ContactXMLItem></ContactXML>", kFormat},
        {"cut", "<ContactXML><ContactXMLItem><PersonName>", kFormat},
        {"no contacts", "<ContactXML version=\"1.1\" creator=\"urn:x\"></ContactXML>", kNoData},
    };
    for (const Case& c : cases) {
        // Each case overwrites the same file, so the reader meets one path with different
        // contents.
        pctest::WriteFileBytes(dir_ / "bad.xml", c.bytes);
        CSprData order;
        EXPECT_EQ(ADL_ReadContactXml(P("bad.xml"), order), -1) << c.label;
        EXPECT_EQ(ADL_GetLastError(), c.error) << c.label;
        // The file that breaks off has already opened a contact by then; not even that one may
        // stay in the sheet.
        EXPECT_EQ(ADL_GetOrderNum(), 0) << c.label;
    }
    EXPECT_EQ(Names(), (std::vector<std::u16string>{u"元からの人"}));
}
