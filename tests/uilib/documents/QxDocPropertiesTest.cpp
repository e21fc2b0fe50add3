/*
 * Runs CQxDocProperties against real files in a temporary folder, from opening through reading and
 * writing to closing. Reads come from the document until a property set is open, and from the set
 * afterwards. A setter changes the set and succeeds at once, while the file is touched when the
 * set or the object is closed, so refusals for read-only or protected files appear there. Getters
 * fill an argument and return 0 or a negative code. Where it matters, a separate ContainerReader
 * checks what really reached the disk.
 */
#include "uilib/documents/core/QxDocProperties.h"

#include <gtest/gtest.h>

#include "DocumentFixture.h"

namespace {

using namespace doctest_files;
using qx::doc::CQxDocProperties;
using qx::doc::ValueSource;

// GoogleTest builds a new fixture object per test, so each test starts with its own temporary
// folder and the file names may repeat.
class DocPropertiesTest : public ::testing::Test {
protected:
    pctest::TempDir dir;
};

TEST_F(DocPropertiesTest, SummaryOfACardFile)
{
    const auto path = WriteDocument(dir.path() / u"寒中見舞い.pcu");
    CQxDocProperties props;
    // The last argument asks for read-only opening. The result is 0 for a document opened
    // read-only and 1 for one opened for writing.
    ASSERT_EQ(props.Open(U16(path), 0, 1), 0);
    std::u16string text;
    ASSERT_EQ(props.GetTitle(text), 0);
    EXPECT_EQ(text, u"寒中見舞い　髙橋様");
    ASSERT_EQ(props.GetAuthor(text), 0);
    EXPECT_EQ(text, u"斎藤 一郎");
    ASSERT_EQ(props.GetKeywords(text), 0);
    EXPECT_EQ(text, u"年賀;2027;親戚");
    ASSERT_EQ(props.GetLastEditor(text), 0);
    EXPECT_EQ(text, u"斉藤 花子");
    ASSERT_EQ(props.GetPaperSize(text), 0);
    EXPECT_EQ(text, u"はがき 100 x 148 mm");
    ASSERT_EQ(props.GetFileName(text), 0);
    EXPECT_EQ(text, u"寒中見舞い.pcu");
    ASSERT_EQ(props.GetPath(text), 0);
    EXPECT_EQ(text, U16(path));
    ASSERT_EQ(props.GetFolder(text), 0);
    EXPECT_EQ(text, U16(dir.path()));
    ASSERT_EQ(props.GetDocClass(text), 0);
    EXPECT_EQ(text, u"PostCardV3.0Ura");
    // The kind is the description of the stored class, without the file pattern that the open
    // dialog's text carries.
    ASSERT_EQ(props.GetFileKind(text), 0);
    EXPECT_EQ(text, u"うらファイル");
    std::int32_t n = 0;
    ASSERT_EQ(props.GetRevisionCount(n), 0);
    EXPECT_EQ(n, 12);
    ASSERT_EQ(props.GetPageCount(n), 0);
    EXPECT_EQ(n, 2);
    std::int64_t editTime = 0;
    // The stored value is 1080000 times 100000, so the getter scales it down by 100000. The full
    // value, 108000000000, doesn't fit in 32 bits.
    ASSERT_EQ(props.GetEditTime(editTime), 0);
    EXPECT_EQ(editTime, 1080000);  // three hours in hundredths of a second
    qn::vda::DocDate date;
    ASSERT_EQ(props.GetModified(date), 0);
    EXPECT_EQ(date, (qn::vda::DocDate{2026, 12, 24, 23, 59, 58, 0}));
    ASSERT_EQ(props.GetCreated(date), 0);
    EXPECT_EQ(date.year, 2026);
    EXPECT_EQ(date.day, 3);
    // Never printed: no date, and that is an error rather than an empty date.
    EXPECT_EQ(props.GetPrinted(date), -13);
    // Missing text properties are errors too, not empty texts.
    EXPECT_EQ(props.GetCompany(text), -13);
    EXPECT_EQ(props.GetCurrentEditor(text), -13);
}

TEST_F(DocPropertiesTest, MissingDatesReadAsTheEmptyDate)
{
    CardSpec spec;
    spec.withDates = false;
    const auto path = WriteDocument(dir.path() / u"下書き.pcu", spec);
    CQxDocProperties props;
    ASSERT_EQ(props.Open(U16(path), 0, 1), 0);
    // Starts from a filled date to show that the getter really overwrites it. Created and Modified
    // forgive a missing tag with 0 and an empty date, unlike GetPrinted, which returns -13.
    qn::vda::DocDate date{1999, 1, 1, 1, 1, 1, 0};
    EXPECT_EQ(props.GetCreated(date), 0);
    EXPECT_EQ(date, qn::vda::DocDate{});
    date = qn::vda::DocDate{1999, 1, 1, 1, 1, 1, 0};
    EXPECT_EQ(props.GetModified(date), 0);
    EXPECT_EQ(date, qn::vda::DocDate{});
}

TEST_F(DocPropertiesTest, TitleComesFromTheDocumentUntilASetIsOpen)
{
    const auto path = WriteDocument(dir / "a.pcu");
    CQxDocProperties props;
    ASSERT_EQ(props.Open(U16(path), 0, 0), 1);
    std::u16string title;
    // With only the document open, the mapped read goes to the document's tag.
    ASSERT_EQ(props.GetString(title, qx::doc::DocTag::Title, ValueSource::Document), 0);
    EXPECT_EQ(title, u"寒中見舞い　髙橋様");
    // Reading alone doesn't open a property set. The SetTitle call below opens one by itself.
    EXPECT_FALSE(props.HasPropertySet());
    ASSERT_EQ(props.SetTitle(u"喪中はがき"), 0);
    EXPECT_TRUE(props.HasPropertySet());
    // Now the set answers, with what was written into it.
    ASSERT_EQ(props.GetTitle(title), 0);
    EXPECT_EQ(title, u"喪中はがき");
}

TEST_F(DocPropertiesTest, OpenResults)
{
    const auto card = WriteDocument(dir / "card.pcu");
    std::filesystem::create_directory(dir.path() / u"フォルダ");
    // A missing file, a missing parent folder and a folder in place of a file have separate codes:
    // -13, -4 and -5.
    const struct {
        std::filesystem::path path;
        int readOnlyFlag;
        int result;
    } rows[] = {
        {card, 1, 0},
        {card, 0, 1},
        {dir.path() / u"無い.pcu", 1, -13},
        {dir.path() / u"無いフォルダ" / "a.pcu", 1, -4},
        {dir.path() / u"フォルダ", 1, -5},
    };
    for (const auto& row : rows) {
        CQxDocProperties props;
        // The second argument packs two numbers: the low four bits are the access mode and the
        // bits above are the sharing mode. 0x12 is access 2 with sharing 1.
        EXPECT_EQ(props.Open(U16(row.path), 0x12, row.readOnlyFlag), row.result) << row.path;
        // A failed open must leave the object empty, so that later calls report that nothing is
        // open.
        EXPECT_EQ(props.HasDocument(), row.result >= 0);
    }
    CQxDocProperties props;
    EXPECT_EQ(props.Open(u"", 0, 1), -1);
    // Access 12 is past the highest accepted mode, which is 10. The value is refused although the
    // file itself is fine.
    EXPECT_EQ(props.Open(U16(card), 0x0C, 1), -255);  // access 12
    EXPECT_EQ(props.Open(U16(card), 0x40, 1), -255);  // sharing 4
    EXPECT_FALSE(props.HasDocument());
}

TEST_F(DocPropertiesTest, DamagedFilesAreNotOurDocuments)
{
    const auto good = WriteDocument(dir / "good.pcu");
    int i = 0;
    for (const std::string& bytes : DamagedFileBytes(good)) {
        const auto path = dir / ("damaged" + std::to_string(i++) + ".pcu");
        WriteBytes(path, bytes);
        CQxDocProperties props;
        // Cut, zeroed, foreign and empty contents all give the one code -24, so a caller can't
        // tell the kinds of damage apart.
        EXPECT_EQ(props.Open(U16(path), 0, 1), -24) << path;
        EXPECT_FALSE(props.HasDocument());
        std::u16string text;
        // -7 is the answer for no open document, the same as on an object that was never opened.
        EXPECT_EQ(props.GetTitle(text), -7);
    }
}

TEST_F(DocPropertiesTest, ReadOnlyFileOpensReadOnlyAndRefusesWriting)
{
    const auto path = WriteDocument(dir / "ro.pcu");
    const auto before = ReadBytes(path);
    SetReadOnly(path, true);
    CQxDocProperties props;
    // Writing was asked for, but the file's own permission wins: the open succeeds with 0, the
    // read-only result, and not with 1.
    EXPECT_EQ(props.Open(U16(path), 0, 0), 0);
    bool readOnly = false;
    ASSERT_EQ(props.IsReadOnly(readOnly), 0);
    EXPECT_TRUE(readOnly);
    // Mode 1 needs write access and is refused with -17. Mode 3 is accepted, and its return value
    // of 0 is the mode that was set before.
    EXPECT_EQ(props.SetAccessMode(1), -17);
    EXPECT_EQ(props.SetAccessMode(3), 0);
    // The setter succeeds because it changes the open set and not the file. The refusal comes when
    // closing the set tries to save.
    ASSERT_EQ(props.SetKeywords(u"変更"), 0);
    EXPECT_EQ(props.ClosePropertySet(), -17);
    SetReadOnly(path, false);
    // The failed save must not have changed a single byte.
    EXPECT_EQ(ReadBytes(path), before);
}

TEST_F(DocPropertiesTest, AccessModeAndLocking)
{
    const auto path = WriteDocument(dir / "m.pcu");
    CQxDocProperties props;
    // With no document open the answer is -7, even for a valid mode.
    EXPECT_EQ(props.SetAccessMode(0), -7);
    ASSERT_EQ(props.Open(U16(path), 0x05, 1), 0);
    // Success returns the previous mode, here the 5 given to Open. A positive result is therefore
    // not an error, and the return values chain: 5, then 1, then 10 is left in force.
    EXPECT_EQ(props.SetAccessMode(2), 5);
    EXPECT_EQ(props.AccessMode(), 1);  // 2 is kept as 1
    EXPECT_EQ(props.SetAccessMode(11), -255);
    EXPECT_EQ(props.SetAccessMode(-1), -255);
    // Returns 1, which shows that the two refused values before it didn't disturb the stored mode.
    // 10 is the top of the accepted range.
    EXPECT_EQ(props.SetAccessMode(10), 1);
    props.SetLocked(true);
    // While locked, mode changes and closing the set are refused with -10 and the mode stays at
    // 10.
    EXPECT_EQ(props.SetAccessMode(0), -10);
    EXPECT_EQ(props.ClosePropertySet(), -10);
    EXPECT_EQ(props.AccessMode(), 10);
    props.SetLocked(false);
    EXPECT_EQ(props.Close(), 0);
    // The lock belongs to the object and not to the document: it can be set with nothing open, and
    // then blocks Open.
    props.SetLocked(true);
    EXPECT_EQ(props.Open(U16(path), 0, 1), -10);
}

TEST_F(DocPropertiesTest, LentDocument)
{
    const auto path = WriteDocument(dir / "lent.pcu");
    CQxDocProperties owner;
    ASSERT_EQ(owner.Open(U16(path), 0, 1), 0);
    CQxDocProperties borrower;
    // Detaching with nothing attached is harmless and returns 0. A result of 1 means that a lent
    // document was really given back.
    EXPECT_EQ(borrower.Detach(), 0);
    ASSERT_TRUE(borrower.Attach(owner.Document()));
    // A second attach is refused while a document is held, even when it is the same one.
    EXPECT_FALSE(borrower.Attach(owner.Document()));
    // Opening a file would replace the lent document, so it has to be detached first.
    EXPECT_EQ(borrower.Open(U16(path), 0, 1), -255);
    std::u16string title;
    EXPECT_EQ(borrower.GetTitle(title), 0);
    EXPECT_EQ(title, u"寒中見舞い　髙橋様");
    EXPECT_EQ(borrower.Detach(), 1);
    EXPECT_FALSE(borrower.HasDocument());
    // The owner still has its document.
    EXPECT_EQ(owner.GetTitle(title), 0);
    // After detaching, the borrower is free to open the same file itself while the owner still has
    // it open read-only.
    EXPECT_EQ(borrower.Open(U16(path), 0, 1), 0);
    // An object that opened its document itself does not detach it.
    EXPECT_EQ(borrower.Detach(), 0);
}

TEST_F(DocPropertiesTest, WrittenPropertiesReachTheFileAndKeepEverythingElse)
{
    const auto path = WriteDocument(dir / "edit.pcu");
    {
        // The inner scope destroys the object before the file is opened again below, so the reader
        // sees what was written and not a state still held in memory.
        CQxDocProperties props;
        ASSERT_EQ(props.Open(U16(path), 0, 0), 1);
        ASSERT_EQ(props.SetTitle(u"年賀状２０２７　三重県の叔父へ"), 0);
        ASSERT_EQ(props.SetKeywords(u"年賀;親戚"), 0);
        // The card was written without a company or current editor, so these two calls add
        // properties, while the title and keywords replace existing ones.
        ASSERT_EQ(props.SetCompany(u"株式会社　髙島屋"), 0);
        ASSERT_EQ(props.SetCurrentEditor(u"渡邉"), 0);
        ASSERT_EQ(props.Close(), 0);
    }
    qn::vda::ContainerReader reader;
    ASSERT_EQ(reader.OpenFile(path), qn::vda::ContainerError::Ok);
    EXPECT_EQ(reader.DocumentClass(), u"PostCardV3.0Ura");
    EXPECT_EQ(reader.GetText(qn::vda::PropTag::Title), u"年賀状２０２７　三重県の叔父へ");
    EXPECT_EQ(reader.GetText(qn::vda::PropTag::Keywords), u"年賀;親戚");
    EXPECT_EQ(reader.GetText(qn::vda::PropTag::Company), u"株式会社　髙島屋");
    EXPECT_EQ(reader.GetText(qn::vda::PropTag::CurrentEditor), u"渡邉");
    // From here on the checks cover what wasn't edited: saving properties must carry over the
    // other tags and the streams.
    EXPECT_EQ(reader.GetText(qn::vda::PropTag::Author), u"斎藤 一郎");
    EXPECT_EQ(reader.GetInt32(qn::vda::PropTag::RevisionCount), 12);
    std::vector<std::uint8_t> data;
    ASSERT_EQ(reader.ReadStream(qn::vda::kDataStream, data), qn::vda::ContainerError::Ok);
    EXPECT_EQ(data, kPayload);
    EXPECT_TRUE(reader.HasStream(qn::vda::kThumbStream));
    int version = 0;
    EXPECT_EQ(reader.ReadVersionMarker(version), qn::vda::ContainerError::Ok);
}

TEST_F(DocPropertiesTest, ProtectedFileIsWrittenOnlyAfterItsPassword)
{
    CardSpec spec;
    spec.password = u"ﾊﾟｽ01";
    const auto path = WriteDocument(dir / "locked.pcu", spec);
    const auto before = ReadBytes(path);
    CQxDocProperties props;
    ASSERT_EQ(props.Open(U16(path), 0, 0), 1);
    // Protection doesn't stop opening, reading the flag or setting a title. It stops the save.
    EXPECT_EQ(props.IsPasswordProtected(), 1);
    ASSERT_EQ(props.SetTitle(u"新しい題"), 0);
    // The refused close keeps the set and its new title. That is why the same call succeeds
    // further down without setting the title again.
    EXPECT_EQ(props.ClosePropertySet(), -28);
    EXPECT_EQ(ReadBytes(path), before);
    // A wrong password is an answer and not an error: 0 for no match, 1 for a match, negative when
    // the check can't be made. It also leaves the file locked against saving.
    EXPECT_EQ(props.CheckPassword(u"ﾊﾟｽ02"), 0);
    EXPECT_EQ(props.ClosePropertySet(), -28);
    EXPECT_EQ(props.CheckPassword(u"ﾊﾟｽ01"), 1);
    EXPECT_EQ(props.ClosePropertySet(), 0);
    props.Close();

    qn::vda::ContainerReader reader;
    ASSERT_EQ(reader.OpenFile(path), qn::vda::ContainerError::Ok);
    EXPECT_EQ(reader.GetText(qn::vda::PropTag::Title), u"新しい題");
    // Saving after the password check keeps the protection and the old password in the rewritten
    // file.
    EXPECT_TRUE(reader.IsPasswordProtected());
    EXPECT_EQ(reader.CheckPassword(u"ﾊﾟｽ02"), qn::vda::ContainerError::WrongPassword);
    EXPECT_EQ(reader.CheckPassword(u"ﾊﾟｽ01"), qn::vda::ContainerError::Ok);
}

TEST_F(DocPropertiesTest, NothingOpen)
{
    CQxDocProperties props;
    std::u16string text;
    EXPECT_EQ(props.GetTitle(text), -7);
    EXPECT_EQ(props.GetAuthor(text), -7);
    EXPECT_EQ(props.GetDocClass(text), -7);
    EXPECT_EQ(props.IsPasswordProtected(), -7);
    EXPECT_EQ(props.CheckPassword(u"x"), -7);
    EXPECT_EQ(props.CheckDocumentKind(u"PostCardV3.0Load"), -7);
    EXPECT_EQ(props.SetTitle(u"x"), -7);
    // Opening a set without a document has its own code, -9, where the other calls here return -7.
    EXPECT_EQ(props.OpenPropertySet(2), -9);
    bool ro = false;
    EXPECT_EQ(props.IsReadOnly(ro), -7);
}

TEST_F(DocPropertiesTest, DocumentKind)
{
    // One load kind accepts several classes, including older ones such as
    // PostCardV1.0OmoteTemplate. A class outside the kind and a kind that doesn't exist both give
    // -36.
    const struct {
        std::u16string cls;
        std::u16string kind;
        int result;
    } rows[] = {
        {u"PostCardV3.0Ura", u"PostCardV3.0Load", 0},
        {u"PostCardV1.0OmoteTemplate", u"PostCardV3.0Load", 0},
        {u"ZuriV8.0", u"PostCardV3.0Load", 0},
        {u"AddressV4.0", u"PostCardV3.0Load", -36},
        {u"AddressV4.0", u"AddressV4.0Load", 0},
        {u"PostCardV3.0Omote", u"AddressV4.0Load", -36},
        {u"PostCardV3.0Omote", u"存在しない種類", -36},
    };
    int i = 0;
    for (const auto& row : rows) {
        CardSpec spec;
        spec.documentClass = row.cls;
        // The names k0, k1 and so on have no extension, so the result can come only from the class
        // stored in the file.
        const auto path = WriteDocument(dir / ("k" + std::to_string(i++)), spec);
        CQxDocProperties props;
        ASSERT_EQ(props.Open(U16(path), 0, 1), 0);
        EXPECT_EQ(props.CheckDocumentKind(row.kind), row.result);
    }
}

}  // namespace
