// The record item layer on the real engine: reading by kind, writing with
// the captured reading, new records, send/receive cells, undo nesting and
// what the views are told.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "services/records/AddressUndo.h"
#include "address/card/core/MimaiMarks.h"
#include "address/card/core/NameReading.h"
#include "address/card/core/PersonItems.h"
#include "services/records/PrintedFieldChange.h"
#include "services/records/RecordChange.h"
#include "services/records/RecordItems.h"
#include "address/card/core/RecordOperations.h"
#include "addressbook/Adl.h"
#include "engines/addressbook/AdlTestValues.h"
#include "engines/addressbook/SampleBook.h"

namespace {

constexpr int kHomePostal = 33;
constexpr int kHomeLine1 = 34;
constexpr int kHomeLine2 = 35;
constexpr int kWorkPostal = 49;
constexpr int kAddressPrinted = 99;
constexpr int kMimaiSend = 103;  // the first send/receive mark item

struct Heard {
    int code;
    int item;
    std::u16string text;
    bool operator==(const Heard&) const = default;
};

// A view that writes down what it is told.
class Listener : public IRecordChangeListener {
public:
    Listener() { AddRecordChangeListener(this); }
    ~Listener() { RemoveRecordChangeListener(this); }
    void OnRecordChange(int code, const RecordChange& change) override
    {
        heard.push_back({code, change.item, change.text});
        rids.push_back(change.rid);
    }
    void OnRefreshAll() override { ++refreshes; }
    bool Heard(int code) const
    {
        for (const auto& h : heard)
            if (h.code == code)
                return true;
        return false;
    }
    std::vector<struct Heard> heard;
    std::vector<int> rids;
    int refreshes = 0;
};

std::u16string Stored(int rid, int item)
{
    CSprData v;
    return ADL_GetRecordItem(rid, 2, item, v) ? v.ToText().Str() : u"<none>";
}

class RecordItems : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_EQ(ADL_AppInit(), 0);
        ASSERT_EQ(adltest::FillSampleBook(8), 8);
        first_ = ADL_GetRidTop(-3, -3, -1);
        ASSERT_GT(first_, 0);
    }
    void TearDown() override
    {
        SetDefaultHonorificSource(nullptr);
        SetPendingReading(u"", nullptr);
        while (AddressUndoDepth() > 0) EndAddressUndoMode();
        ADL_AppTerm();
    }
    static void AutoReading(bool on) { ASSERT_EQ(ADL_SetRegistryOption(4, adltest::Int(on ? 1 : 0)), 0); }

    int first_ = 0;
};

TEST_F(RecordItems, ReadsEachKindAsTheUserSeesIt)
{
    EXPECT_EQ(GetRecordItemText(first_, kItemName), u"佐藤　太郎");
    EXPECT_EQ(GetRecordItemText(first_, kItemReading), u"サトウ タロウ");
    ASSERT_EQ(ADL_ChgRecordItem(first_, 2, kItemBirthday, adltest::Text(u"1975/11/3")), first_);
    EXPECT_EQ(GetRecordItemText(first_, kItemBirthday), u"1975/11/03");

    // The null record: a mark shows its default (a new person's name is
    // printed), the honorific the user's default.
    SetDefaultHonorificSource([] { return std::u16string(u"様"); });
    EXPECT_EQ(GetRecordItemText(0, kItemHonorific), u"様");
    EXPECT_EQ(GetRecordItemText(0, kItemNamePrinted), u"○");
    ASSERT_EQ(ADL_ChgRecordItem(first_, 2, kItemHonorific, adltest::Text(u"先生")), first_);
    EXPECT_EQ(GetRecordItemText(first_, kItemHonorific), u"先生");

    // No definition: empty, and the reader says so.
    std::u16string out = u"old";
    EXPECT_FALSE(ReadRecordItem(first_, 399, out, true));
    EXPECT_EQ(out, u"");
    out = u"old";
    EXPECT_FALSE(ReadRecordItem(first_, 399, out, false));
    EXPECT_EQ(out, u"old");
}

TEST_F(RecordItems, JapaneseTextsComeBackAsTyped)
{
    // Voiced kana, a prefecture with a kanji numeral and building numbers
    // in full and half width are stored as they are.
    const std::pair<int, std::u16string> cases[] = {
        {kItemReading, u"ゴトウ ダイスケ"},
        {kItemReading, u"ハセガワ　パピプペポ"},
        {kHomeLine1, u"三重県津市栄町1-891"},
        {kHomeLine2, u"第２ＳＫビル ３０２号"},
        {kHomeLine2, u"渋谷ヒカリエ 11階"},
        {kHomePostal, u"514-0004"},
    };
    for (const auto& [item, text] : cases) {
        EXPECT_EQ(WriteRecordItem(first_, item, text, kOriginCard), first_);
        EXPECT_EQ(GetRecordItemText(first_, item), text);
    }
}

TEST_F(RecordItems, NameTakesTheCapturedReadingInOneChange)
{
    AutoReading(true);
    Listener view;
    const std::u16string_view rest = u"ダイスケ";
    SetPendingReading(u"ゴトウ ", &rest);
    EXPECT_EQ(WriteRecordItem(first_, kItemName, u"後藤　大輔", kOriginCard), first_);
    EXPECT_EQ(Stored(first_, kItemName), u"後藤　大輔");
    EXPECT_EQ(Stored(first_, kItemReading), u"ゴトウ ダイスケ");
    EXPECT_FALSE(HasPendingReading());
    EXPECT_TRUE(std::count(view.heard.begin(), view.heard.end(), Heard{kChangeItem, kItemReading, u"ゴトウ ダイスケ"}));

    // Both come back with one undo step.
    ASSERT_EQ(ADL_ExeUndo(), 0);
    EXPECT_EQ(Stored(first_, kItemName), u"佐藤　太郎");
    EXPECT_EQ(Stored(first_, kItemReading), u"サトウ タロウ");
}

TEST_F(RecordItems, EmptyNameEmptiesTheReadingToo)
{
    AutoReading(true);
    Listener view;
    EXPECT_EQ(WriteRecordItem(first_, kItemName, u"", kOriginCard), first_);
    EXPECT_EQ(Stored(first_, kItemName), u"");
    EXPECT_EQ(Stored(first_, kItemReading), u"");
    EXPECT_TRUE(std::count(view.heard.begin(), view.heard.end(), Heard{kChangeItem, kItemReading, u""}));

    // Without the automatic reading the reading stays.
    AutoReading(false);
    ASSERT_EQ(ADL_ChgRecordItem(first_, 2, kItemReading, adltest::Text(u"サトウ")), first_);
    EXPECT_EQ(WriteRecordItem(first_, kItemName, u"", kOriginCard), first_);
    EXPECT_EQ(Stored(first_, kItemReading), u"サトウ");
}

// The readings the input gives while a name is typed, added to the reading
// so far and made the pending reading the name's write takes along.
TEST_F(RecordItems, ReadingsOfTheInputFollowTheReadingSoFar)
{
    struct Case {
        const char* what;
        const char16_t* soFar;
        const char16_t* reading;  // null: the name was typed over
        const char16_t* whole;
    };
    const Case cases[] = {
        {"goes on from the reading so far", u"タカハシ", u"ﾏｺﾄ", u"タカハシﾏｺﾄ"},
        {"a first reading", u"", u"ﾜﾀﾅﾍﾞ", u"ﾜﾀﾅﾍﾞ"},
        {"a character it could not read goes with its mark", u"", u"ｻｲ?ﾄｳ", u"ｻﾄｳ"},
        {"a mark at the start goes alone", u"ｽｽﾞｷ", u"?ｲﾁﾛｳ", u"ｽｽﾞｷｲﾁﾛｳ"},
        {"typed over: afresh", u"サトウ タロウ", nullptr, u""},
    };
    AutoReading(true);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ClearPendingReading();
        EXPECT_EQ(PendNameReading(c.soFar, c.reading), std::optional<std::u16string>(c.whole));
        EXPECT_TRUE(HasPendingReading());
    }
    // Written with the name.
    ClearPendingReading();
    ASSERT_EQ(PendNameReading(u"", u"ｺﾞﾄｳ"), std::optional<std::u16string>(u"ｺﾞﾄｳ"));
    EXPECT_EQ(WriteRecordItem(first_, kItemName, u"後藤", kOriginCard), first_);
    EXPECT_EQ(Stored(first_, kItemReading), u"ｺﾞﾄｳ");

    // Where the book does not fill readings in, nothing waits.
    AutoReading(false);
    ClearPendingReading();
    EXPECT_EQ(PendNameReading(u"タカハシ", u"ﾏｺﾄ"), std::nullopt);
    EXPECT_FALSE(HasPendingReading());
}

TEST_F(RecordItems, WritingTheNullRecordMakesARecordAndTellsTheViews)
{
    const int before = ADL_GetRecordCount(-2, -2, 0);
    Listener card;
    Listener list;
    const int rid = WriteRecordItem(0, kItemName, u"長谷川　陽子", kOriginCard, &card);
    ASSERT_GT(rid, 0);
    EXPECT_EQ(ADL_GetRecordCount(-2, -2, 0), before + 1);
    EXPECT_EQ(Stored(rid, kItemName), u"長谷川　陽子");
    // The card that wrote is not told of the record it made; the list is,
    // then that the list was refreshed.
    EXPECT_FALSE(card.Heard(kChangeNewRecord));
    EXPECT_TRUE(card.Heard(kChangeListRefreshed));
    ASSERT_TRUE(list.Heard(kChangeNewRecord));
    EXPECT_EQ(list.refreshes, 0);

    // From another view every view shows the current record again.
    const int other = WriteRecordItem(0, kItemName, u"石川　誠", kOriginOtherView, &list);
    ASSERT_GT(other, rid);
    EXPECT_EQ(card.refreshes, 1);
    EXPECT_EQ(list.refreshes, 1);
}

TEST_F(RecordItems, ExistingRecordWritesAreToldToEveryOtherView)
{
    ASSERT_EQ(ADL_ChgRecordItem(first_, 2, kItemNamePrinted, adltest::Text(u"○")), first_);
    Listener card;
    Listener list;
    ASSERT_EQ(WriteRecordItem(first_, kItemHonorific, u"先生", kOriginCard, &card), first_);
    EXPECT_FALSE(card.Heard(kChangeItem));
    EXPECT_TRUE(list.Heard(kChangeItem));
    EXPECT_TRUE(card.Heard(kChangeName));      // the addressee block is laid out again
    EXPECT_TRUE(card.Heard(kChangeAnyWrite));
    // The honorific is printed with the name: the addressee side hears it first.
    ASSERT_FALSE(list.heard.empty());
    EXPECT_EQ(list.heard.front(), (Heard{kChangePrintedField, kItemHonorific, u"先生"}));
}

TEST_F(RecordItems, RefusedValuesChangeNothingAndTellNobody)
{
    Listener view;
    ASSERT_EQ(ADL_ChgRecordItem(first_, 2, kItemBirthday, adltest::Text(u"1980/4/1")), first_);
    EXPECT_LT(WriteRecordItem(first_, kItemBirthday, u"四月ばかり", kOriginCard), 0);
    EXPECT_EQ(GetRecordItemText(first_, kItemBirthday), u"1980/04/01");
    EXPECT_FALSE(view.Heard(kChangeItem));
    EXPECT_EQ(AddressUndoDepth(), 0);

    // The date writer says why and shows the stored date again.
    EXPECT_EQ(SetRecordDateItem(first_, kItemBirthday, u"2月30日ごろ"), kDateNotADate);
    EXPECT_TRUE(std::count(view.heard.begin(), view.heard.end(), Heard{kChangeItem, kItemBirthday, u"1980/04/01"}));
    EXPECT_EQ(SetRecordDateItem(first_, kItemBirthday, u"1999/12/31"), kDateWritten);
    EXPECT_EQ(GetRecordItemText(first_, kItemBirthday), u"1999/12/31");
    EXPECT_EQ(SetRecordDateItem(first_, kItemBirthday, u""), kDateWritten);
    EXPECT_EQ(GetRecordItemText(first_, kItemBirthday), u"");
}

TEST_F(RecordItems, SendReceiveMarksStoreTheirValue)
{
    CSprData info;
    ASSERT_EQ(ADL_GetMimaiInfoFromCid(2, kMimaiSend, info), 0);
    const int kind = info.Find(1)->ToInt32();
    const int year = info.Find(2)->ToInt32();
    const bool send = info.Find(3)->ToInt32() == 1;
    const std::pair<std::u16string, int> cases[] = {{u"喪", 2}, {u"", 0}, {u"○", 1}, {u"済", 1}};
    for (const auto& [text, stored] : cases) {
        ASSERT_EQ(WriteRecordItem(first_, kMimaiSend, text, kOriginCard), first_);
        ADLT_MIMAI_DATA cell{};
        ASSERT_EQ(ADL_GetMimaiDataOne(first_, kind, year, &cell), 0);
        EXPECT_EQ(send ? cell.send : cell.receive, stored) << static_cast<int>(text.size());
    }
    // A cell of a record that is not there fails without an undo level left open.
    Listener view;
    EXPECT_EQ(WriteRecordItem(99999, kMimaiSend, u"○", kOriginCard), 0);
    EXPECT_TRUE(view.heard.empty());
    EXPECT_EQ(AddressUndoDepth(), 0);
}

TEST_F(RecordItems, NestedUndoLevelsAreOneStep)
{
    ASSERT_TRUE(BeginAddrUndoGroup());
    ASSERT_TRUE(BeginAddrUndoGroup());
    WriteRecordItem(first_, kHomeLine1, u"三重県四日市市諏訪町1-5", kOriginCard);
    EXPECT_TRUE(EndAddressUndoMode());
    WriteRecordItem(first_, kHomePostal, u"510-0085", kOriginCard);
    EXPECT_TRUE(EndAddressUndoMode());
    EXPECT_EQ(AddressUndoDepth(), 0);
    ASSERT_EQ(ADL_ExeUndo(), 0);
    EXPECT_EQ(Stored(first_, kHomePostal), u"060-0001");
    EXPECT_EQ(Stored(first_, kHomeLine1), u"北海道札幌市中央区北一条西2-1");
    // One end too many is refused and leaves the count at 0.
    EXPECT_FALSE(EndAddressUndoMode());
    EXPECT_EQ(AddressUndoDepth(), 0);
    EXPECT_TRUE(BeginAddrUndoGroup());
    EXPECT_TRUE(EndAddressUndoMode());
}

TEST_F(RecordItems, PrintedFieldChanges)
{
    ASSERT_EQ(GetRecordDestinationTab(first_), kTabHome);
    PrintedFieldChange out;
    // Another tab's postal code is not printed.
    EXPECT_EQ(ClassifyPrintedFieldChange(first_, kWorkPostal, u"100-0005", out), kPrintedNone);
    // The address toggle switched off prints nothing; on, both lines.
    EXPECT_EQ(ClassifyPrintedFieldChange(first_, kAddressPrinted, u"", out), kPrintedAddressToggle);
    EXPECT_EQ(out.firstItem, kHomeLine1);
    EXPECT_EQ(out.firstText, u"");
    EXPECT_EQ(out.secondText, u"");
    EXPECT_EQ(ClassifyPrintedFieldChange(first_, kAddressPrinted, u"○", out), kPrintedAddressToggle);
    EXPECT_EQ(out.firstText, u"北海道札幌市中央区北一条西2-1");
    EXPECT_EQ(out.secondItem, kHomeLine2);
    // A printed item whose toggle is off goes out empty.
    ASSERT_EQ(ADL_ChgRecordItem(first_, 2, kAddressPrinted, adltest::Text(u"")), first_);
    EXPECT_EQ(ClassifyPrintedFieldChange(first_, kHomeLine1, u"三重県津市", out), kPrintedItem);
    EXPECT_EQ(out.firstText, u"");
    ASSERT_EQ(ADL_ChgRecordItem(first_, 2, kAddressPrinted, adltest::Text(u"○")), first_);
    EXPECT_EQ(ClassifyPrintedFieldChange(first_, kHomeLine1, u"三重県津市", out), kPrintedItem);
    EXPECT_EQ(out.firstText, u"三重県津市");
    EXPECT_EQ(ClassifyPrintedFieldChange(first_, kItemHeadPerson, u"連名1", out), kPrintedHeadPerson);
    EXPECT_EQ(FindHeadPersonItem(first_, u"連名1"), 18);
    EXPECT_EQ(FindHeadPersonItem(first_, u"連名9"), 0);
}

TEST_F(RecordItems, MarkStepsWrapAndDocumentMarksCount)
{
    std::u16string out;
    EXPECT_TRUE(StepMarkValue(kItemNamePrinted, u"○", out, 1));
    EXPECT_EQ(out, u"");
    EXPECT_TRUE(StepMarkValue(kItemNamePrinted, u"", out, 1));
    EXPECT_EQ(out, u"○");
    EXPECT_TRUE(StepMarkValue(kItemNamePrinted, u"○", out, 2));
    EXPECT_EQ(out, u"");
    out = u"keep";
    EXPECT_FALSE(StepMarkValue(kItemNamePrinted, u"×", out, 1));
    EXPECT_EQ(out, u"keep");
    EXPECT_EQ(DocMarkNumber(u"①"), 1);
    EXPECT_EQ(DocMarkNumber(u"⑯"), 16);
    EXPECT_EQ(DocMarkNumber(u"⑰"), 0);
    EXPECT_EQ(DocMarkNumber(u"1"), 0);
    // The marks written for documents read back as their numbers; no
    // document writes no mark.
    for (int n = 1; n <= 16; ++n)
        EXPECT_EQ(DocMarkNumber(DocMarkText(n)), n) << n;
    EXPECT_EQ(DocMarkText(3), u"③");
    EXPECT_EQ(DocMarkText(0), u"");
    EXPECT_EQ(DocMarkText(17), u"");
    EXPECT_FALSE(IsRecordCopyItem(kItemLastUpdate));
    EXPECT_TRUE(IsRecordCopyItem(kItemName));
}

}  // namespace

namespace {

// One mark of a cell written from the card; the other side stays.
TEST_F(RecordItems, AMarkWrittenKeepsTheOtherSideOfItsCell)
{
    ASSERT_EQ(WriteMimaiMark(first_, 1, 2026, true, kMimaiMourning), first_);
    ASSERT_EQ(WriteMimaiMark(first_, 1, 2026, false, kMimaiDone), first_);
    ADLT_MIMAI_DATA cell{};
    ASSERT_EQ(ADL_GetMimaiDataOne(first_, 1, 2026, &cell), 0);
    EXPECT_EQ(cell.send, kMimaiMourning);
    EXPECT_EQ(cell.receive, kMimaiDone);
    // 喪 on a kind that does not take it is refused, and nothing changes.
    EXPECT_EQ(WriteMimaiMark(first_, 2, 2026, true, kMimaiMourning), -1);
    ASSERT_EQ(ADL_GetMimaiDataOne(first_, 2, 2026, &cell), 0);
    EXPECT_EQ(cell.send, kMimaiNone);
    // Each write is one undo step.
    ASSERT_EQ(ADL_ExeUndo(), 0);
    ASSERT_EQ(ADL_GetMimaiDataOne(first_, 1, 2026, &cell), 0);
    EXPECT_EQ(cell.send, kMimaiMourning);
    EXPECT_EQ(cell.receive, kMimaiNone);
}

TEST_F(RecordItems, KindsAreTheDefinedOnesInOrder)
{
    const std::vector<MimaiKindInfo> kinds = ReadMimaiKinds();
    ASSERT_GE(kinds.size(), 2u);
    EXPECT_EQ(kinds[0].id, 1);
    EXPECT_EQ(kinds[0].name, u"年賀状");
    EXPECT_TRUE(kinds[0].acceptsMourning);
    EXPECT_FALSE(kinds[1].acceptsMourning);
}

TEST_F(RecordItems, TheHeadPersonChoiceShowsNamesAndStoresLabels)
{
    ASSERT_EQ(ADL_ChgRecordItem(first_, 2, 18, adltest::Text(u"花子")), first_);
    const std::vector<std::u16string> entries = HeadPersonEntries(first_);
    ASSERT_EQ(entries.size(), 5u);
    EXPECT_EQ(entries[0], u"氏名 ：佐藤　太郎");
    EXPECT_EQ(entries[1], u"連名1 ：花子");
    EXPECT_EQ(entries[4], u"連名4 ：");
    EXPECT_EQ(HeadPersonSelection(first_), 0);  // item 61 empty
    ASSERT_EQ(ADL_ChgRecordItem(first_, 2, kItemHeadPerson, adltest::Text(HeadPersonLabel(2))), first_);
    EXPECT_EQ(HeadPersonSelection(first_), 3);
}

TEST_F(RecordItems, AnAgeOnlyForADateTheEngineReads)
{
    EXPECT_EQ(BirthdayAge(u""), u"");
    EXPECT_EQ(BirthdayAge(u"2月30日"), u"");
    EXPECT_EQ(BirthdayAge(u"そのうち"), u"");
    const std::u16string age = BirthdayAge(u"昭和50年11月3日");
    ASSERT_FALSE(age.empty());
    EXPECT_GE(std::stoi(std::string(age.begin(), age.end())), 50);
}

TEST(MimaiMarks, AClickStepsTheMark)
{
    const struct {
        int from;
        bool mourning;
        int to;
    } steps[] = {{kMimaiNone, true, kMimaiDone},   {kMimaiDone, true, kMimaiMourning},
                 {kMimaiMourning, true, kMimaiNone}, {kMimaiNone, false, kMimaiDone},
                 {kMimaiDone, false, kMimaiNone},   {kMimaiMourning, false, kMimaiNone}};
    for (const auto& s : steps) EXPECT_EQ(NextMimaiMark(s.from, s.mourning), s.to) << s.from << s.mourning;
    EXPECT_EQ(MimaiMarkText(kMimaiDone), u"○");
    EXPECT_EQ(MimaiMarkText(kMimaiMourning), u"喪");
    EXPECT_EQ(MimaiMarkText(kMimaiNone), u"");
}

TEST(MimaiMarks, YearsAndTheirSigns)
{
    EXPECT_EQ(MimaiYearLabel(1990), u"1990年・午");
    EXPECT_EQ(MimaiYearLabel(2022), u"2022年・寅");
    EXPECT_EQ(MimaiYearLabel(2026), u"2026年・午");
    EXPECT_EQ(MimaiYearLabel(1989), u"1989年・巳");
    // Next year's cards can be marked once this year has come.
    EXPECT_EQ(LastMimaiYear(2020), 2025);
    EXPECT_EQ(LastMimaiYear(2026), 2027);
    EXPECT_EQ(ClampFirstMimaiYear(2026, 5, 2026), 2023);
    EXPECT_EQ(ClampFirstMimaiYear(2024, 5, 2020), 2021);
    EXPECT_EQ(ClampFirstMimaiYear(1980, 5, 2026), 1990);
    EXPECT_EQ(ClampFirstMimaiYear(2000, 5, 2026), 2000);
}

// The cards being made are next year's from September: the greeting pages
// open on that year.
TEST(MimaiMarks, TheCardYearTurnsInSeptember)
{
    struct Case {
        int year, month, expected;
    };
    const Case cases[] = {{2026, 1, 2026}, {2026, 8, 2026}, {2026, 9, 2027},
                          {2026, 12, 2027}, {2027, 1, 2027}, {1999, 11, 2000}};
    for (const Case& c : cases)
        EXPECT_EQ(CardYear(c.year, c.month), c.expected) << c.year << "/" << c.month;
}

// A step that would go before 1990 or past the latest first year keeps the
// first year; a page that starts past that (on the card year) steps back.
TEST(MimaiMarks, StepsStayInsideTheRange)
{
    struct Case {
        const char* what;
        int first, step, latest, expected;
    };
    const Case cases[] = {
        {"back from past the range", 2027, -1, 2025, 2026},
        {"no further on past the range", 2027, +1, 2025, 2027},
        {"on to the latest", 2024, +1, 2025, 2025},
        {"not past the latest", 2025, +1, 2025, 2025},
        {"not before 1990", 1990, -1, 2025, 1990},
        {"back to 1990", 1991, -1, 2021, 1990},
    };
    for (const Case& c : cases)
        EXPECT_EQ(StepFirstMimaiYear(c.first, c.step, c.latest), c.expected) << c.what;
    // Three years end at next year's (this year's before 2025); five at 2025 until then.
    EXPECT_EQ(LatestFirstMimaiYear(3, 2026), 2025);
    EXPECT_EQ(LatestFirstMimaiYear(1, 2026), 2027);
    EXPECT_EQ(LatestFirstMimaiYear(5, 2020), 2021);
}

}  // namespace
