// Address-book files: what a save keeps, what a damaged file does, and that a
// failed save leaves the previous file readable.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "TestSupport.h"
#include "addressbook/core/Book.h"
#include "addressbook/core/BookFile.h"
#include "misc/core/ByteStream.h"
#include "viewsupport/core/DocContainer.h"

namespace {

using namespace qn::adl;
namespace fs = std::filesystem;

// Saves, reloads, cuts, damages and recombines books, and compares them through a text snapshot
// built from the book's own read calls. Fill sets up a book with many features in use, so that a
// value lost on the way shows as a different snapshot. Some tests work on the bare payload of
// Encode and Decode, others go through Save and Load in a temporary folder that the fixture owns.
// Where a refused read must leave an open book alone, the target is given a record first and
// checked again afterwards.
Value T(const char16_t* s) { return Value::OfText(s); }

class BookFileTest : public testing::Test {
protected:
    Date today{2026, 12, 14};
    // Captures the fixture, so a Book made with this clock must not outlive the test that created
    // it.
    Book::Clock clock = [this] { return today; };
    pctest::TempDir dir;

    std::u16string Path(const std::string& name) const { return (dir / name).u16string(); }

    // A book that uses every persisted feature, with display order differing
    // from registration order.
    void Fill(Book& b)
    {
        const int32_t a = b.writeItems(0, {{kItemName, T(u"山田太郎")}, {kItemReading, T(u"ヤマダタロウ")},
                                          {33, T(u"100-0001")}, {kItemFrontPrinted, T(u"済")},
                                          {64, Value::OfDate({1980, 2, 29})}, {36, T(u"一行目\r\n二行目")}});
        const int32_t c = b.writeItems(0, {{kItemName, T(u"佐藤花子")}});
        // An ASSERT failure returns from Fill only; the calling test carries on with a partly
        // filled book.
        ASSERT_GT(a, 0);
        ASSERT_GT(c, 0);
        // The jump makes c current, and the new record goes in front of it. Display order is then
        // a, between, c, while registration order is a, c, between. Unlike many calls here,
        // jumpRecord reports success with a nonzero result.
        ASSERT_NE(b.jumpRecord(c), 0);
        const int32_t between = b.newRecord();  // before the current record
        ASSERT_GT(b.writeItem(between, kItemName, T(u"鈴木一郎")), 0);
        ASSERT_EQ(b.addTab(13, u"実家", true), 0);
        ASSERT_GT(b.writeItem(a, 124, T(u"大阪府")), 0);
        ASSERT_GE(b.setAddresseeTab(a, 12), 0);
        // Kind 3 is put in use before the comment and the display slot below refer to it; a book
        // whose display slot names an unused kind is refused on reading.
        ASSERT_EQ(b.setMimaiKind(3, {true, true, u"寒中見舞"}), 0);
        ASSERT_GT(b.setMimaiData(a, 1, {2026, kMimaiDone, kMimaiMourning}), 0);
        ASSERT_GT(b.setMimaiComment(a, 3, 2026, u"お元気で"), 0);
        ASSERT_EQ(b.setMimaiDisplay(2, {3, 2025}), 0);
        ASSERT_EQ(b.editGroups({{0, u"家族", true, {}}, {0, u"会社", {}, true}}), 0);
        ASSERT_GT(b.addMembership(a, 2), 0);
        ASSERT_EQ(b.setUserItemName(112, u"好きな色"), 0);
        ASSERT_EQ(b.setItemAttribute(2, 34, kAttrWidth, Value::OfInt(44)), 0);
        ASSERT_EQ(b.setItemAttribute(2, 36, kAttrState, Value::OfInt(1)), 0);
        ASSERT_EQ(b.editColumns({10, 11, 174, 175, 12, 15, 14}), 0);
        ASSERT_EQ(b.setFixLeft(15), 0);
        ASSERT_EQ(b.setZoom(150), 0);
        b.setSortKeys({{kItemReading, 2, 1}, {33, 1, 0}});
    }

    // Everything a reader sees of the book, as text, for comparison.
    static std::u16string Snapshot(Book& b)
    {
        std::u16string s;
        // The bar after each entry keeps neighbouring entries from running together into the same
        // text.
        auto add = [&](const std::u16string& t) { s += t + u"|"; };
        auto num = [](long long n) {
            const std::string t = std::to_string(n);
            return std::u16string(t.begin(), t.end());
        };
        // Range -2 walks the records in registration order, so display order alone does not alter
        // the snapshot; the save test looks at range -3 separately.
        for (int32_t rid : BookFile::RangeRecords(b, -2)) {
            add(u"rid" + num(rid));
            for (int id : b.items().columns()) {
                Value v;
                // Adds text, number and date together, so the comparison needs no knowledge of
                // which one the item uses. Blank cells are left out, and the item id in front
                // tells which cells were filled.
                if (b.readItem(rid, id, v) && !v.isEmpty())
                    add(num(id) + u"=" + v.text + num(v.number) + num(v.date().packed()));
            }
            std::vector<int> groups;
            b.recordGroups(rid, groups);
            for (int g : groups) add(u"g" + num(g));
            add(u"tab" + num(b.addresseeTab(rid)));
        }
        for (int id : b.items().columns()) {
            // Dereferenced without a check: each id that columns() lists must have a definition.
            const ItemDef& d = *b.items().find(id);
            add(num(id) + u":" + d.name + num(d.state) + u"w" + num(d.width));
        }
        add(u"fix" + num(b.fixLeft()) + u"zoom" + num(b.zoom()));
        for (int t : b.tabIds()) {
            std::u16string name;
            b.tabName(t, name);
            add(num(t) + name + num(b.tabHasCompany(t)));
        }
        for (int k = 1; k <= kMimaiKindSlots; ++k) add(b.mimaiKind(k).name + num(b.mimaiKind(k).mourning));
        for (int n = 1; n <= kMimaiDisplaySlots; ++n) {
            MimaiDisplay d;
            b.mimaiDisplay(n, d);
            add(num(d.slot) + u"/" + num(d.year));
        }
        for (const Group& g : b.groups()) add(g.name + num(g.filterTick) + num(g.bulkTick));
        for (const SortKey& k : b.sortKeys()) add(num(k.item) + num(k.order) + num(k.blanks));
        return s;
    }
};

TEST_F(BookFileTest, SaveAndLoadKeepEverythingThatPersists)
{
    Book original(clock);
    Fill(original);
    ASSERT_EQ(BookFile::Save(original, Path("a.qnr"), {}), 0u);

    Book loaded(clock);
    BookFileInfo info;
    ASSERT_EQ(BookFile::Load(Path("a.qnr"), u"", loaded, info), 0u);
    // The snapshot includes record ids, so equality also requires that ids survive the save
    // unchanged.
    EXPECT_EQ(Snapshot(loaded), Snapshot(original));
    EXPECT_EQ(info.documentClass, u"AddressV4.0");
    EXPECT_FALSE(loaded.modified());

    // Send/receive cells and comments, and registration order, by their own calls.
    const auto bySeq = BookFile::RangeRecords(loaded, -2);
    // Stops the test here if the count is wrong, before front() is used on the list.
    ASSERT_EQ(bySeq.size(), 3u);
    // The first registered record is the one Fill called a, which carries the send/receive data
    // and the comment.
    const int32_t a = bySeq.front();
    MimaiData cell;
    ASSERT_EQ(loaded.mimaiData(a, 1, 2026, cell), 0);
    EXPECT_EQ(cell.send, kMimaiDone);
    EXPECT_EQ(cell.receive, kMimaiMourning);
    std::u16string comment;
    ASSERT_EQ(loaded.mimaiComment(a, 3, 2026, comment), 0);
    EXPECT_EQ(comment, u"お元気で");
    EXPECT_EQ(bySeq, BookFile::RangeRecords(original, -2));
    EXPECT_NE(bySeq, BookFile::RangeRecords(original, -3)) << "the record made before another keeps its later registration";

    // New records after a load get fresh ids and registration numbers.
    const int32_t fresh = loaded.writeItem(0, kItemName, T(u"新規"));
    // A book that restarted its id counter after loading would hand out an id already in use.
    for (int32_t rid : bySeq) EXPECT_NE(rid, fresh);
    EXPECT_EQ(BookFile::RangeRecords(loaded, -2).back(), fresh);
}

TEST_F(BookFileTest, UnknownSectionsOfALaterVersionAreSkipped)
{
    Book original(clock);
    Fill(original);
    std::vector<std::uint8_t> bytes = BookFile::Encode(original);
    // One section in the payload's layout: a four-byte little-endian tag of 99, a four-byte length
    // of 3, then three bytes of data.
    const std::uint8_t extra[] = {99, 0, 0, 0, 3, 0, 0, 0, 1, 2, 3};
    bytes.insert(bytes.end(), std::begin(extra), std::end(extra));
    Book loaded(clock);
    ASSERT_TRUE(BookFile::Decode(bytes, loaded));
    EXPECT_EQ(Snapshot(loaded), Snapshot(original));
}

TEST_F(BookFileTest, EveryTruncationOfThePayloadIsRefusedAndLeavesTheBook)
{
    Book original(clock);
    Fill(original);
    const std::vector<std::uint8_t> bytes = BookFile::Encode(original);
    Book target(clock);
    ASSERT_GT(target.writeItem(0, kItemName, T(u"残る")), 0);
    const std::u16string before = Snapshot(target);
    // Runs from zero bytes to one short of the whole, so it includes cuts that fall exactly
    // between two sections: a payload missing its last section is refused, although one with an
    // unknown extra section is accepted.
    for (std::size_t n = 0; n < bytes.size(); ++n) {
        ASSERT_FALSE(BookFile::Decode(std::span(bytes.data(), n), target)) << n;
    }
    // A single comparison is enough, because the same target took all the attempts and a change
    // made by one would remain.
    EXPECT_EQ(Snapshot(target), before);
}

struct DamageCase {
    const char* label;
    void (*damage)(std::string& bytes);
};

TEST_F(BookFileTest, DamagedOrForeignFilesAreRefusedWithTheFormatCode)
{
    Book original(clock);
    Fill(original);
    ASSERT_EQ(BookFile::Save(original, Path("good.qnr"), {}), 0u);
    const std::string good = pctest::ReadFileBytes(dir / "good.qnr");
    BookSaveOptions card;
    // The contents are the same as in the good file and only the document class differs, so a
    // refusal can come from nothing else.
    card.documentClass = u"PostCardV3.0Omote";
    ASSERT_EQ(BookFile::Save(original, Path("card.qnr"), card), 0u);

    const DamageCase cases[] = {
        {"empty", [](std::string& b) { b.clear(); }},
        {"header cut", [](std::string& b) { b.resize(100); }},
        {"last byte cut", [](std::string& b) { b.pop_back(); }},
        {"bad magic", [](std::string& b) { b[0] = 'X'; }},
        {"payload byte flipped", [](std::string& b) { b[b.size() - 20] ^= 0x55; }},
        {"text file", [](std::string& b) { b = "氏名,住所\r\n"; }},
    };
    for (const DamageCase& c : cases) {
        // Each case damages its own copy, so the damage does not add up from case to case.
        std::string bytes = good;
        c.damage(bytes);
        pctest::WriteFileBytes(dir / "bad.qnr", bytes);
        Book target(clock);
        ASSERT_GT(target.writeItem(0, kItemName, T(u"残る")), 0);
        BookFileInfo info;
        EXPECT_EQ(BookFile::Load(Path("bad.qnr"), u"", target, info), kErrFormat) << c.label;
        // The damaged file came from a book of three records, so a count of one shows that none of
        // them got in.
        EXPECT_EQ(target.recordCount(-2), 1) << c.label;
    }
    Book target(clock);
    BookFileInfo info;
    EXPECT_EQ(BookFile::Load(Path("card.qnr"), u"", target, info), kErrFormat) << "another document class";
}

// A payload's sections by tag, so that a test can put together a book from
// the parts of others.
std::map<std::uint32_t, std::vector<std::uint8_t>> Sections(const std::vector<std::uint8_t>& bytes)
{
    std::map<std::uint32_t, std::vector<std::uint8_t>> parts;
    auto u32 = [&](std::size_t at) { return qn::misc::ReadLe32(bytes.data() + at); };
    // The payload starts with an 8-byte header, and each section has 8 bytes of tag and length
    // before its data. A section of length 3 thus moves the position on by 11. The input must be a
    // well-formed payload such as Encode makes, since the length is used as it stands.
    for (std::size_t at = 8; at + 8 <= bytes.size();) {
        const std::uint32_t tag = u32(at), length = u32(at + 4);
        // Keeps the tag and length with the data, so that Join can copy the part as it is. A
        // second section with the same tag would replace the first.
        parts[tag].assign(bytes.begin() + static_cast<std::ptrdiff_t>(at),
                          bytes.begin() + static_cast<std::ptrdiff_t>(at + 8 + length));
        at += 8 + length;
    }
    return parts;
}

// Takes the first 8 bytes of header and appends the parts. The map is ordered by key, so sections
// come out by ascending tag, whatever order they were read in.
std::vector<std::uint8_t> Join(const std::vector<std::uint8_t>& header,
                               const std::map<std::uint32_t, std::vector<std::uint8_t>>& parts)
{
    std::vector<std::uint8_t> out(header.begin(), header.begin() + 8);
    for (const auto& [tag, bytes] : parts) out.insert(out.end(), bytes.begin(), bytes.end());
    return out;
}

// The included file supplies the byte list of a whole payload, used for the case that takes no
// section from a donor.
const std::uint8_t kNullItemDefBook[] = {
#include "NullItemDefBook.inc"
};

// An empty taken list means that the stored payload is used instead of a splice; change is then
// not called.
struct MixCase {
    const char* label;
    void (*change)(Book& b);  // made to the donor book
    std::vector<std::uint32_t> taken;  // sections taken from the donor
};

TEST_F(BookFileTest, BooksThatBreakTheEngineInvariantsAreRefusedAndLeaveTheOpenBook)
{
    Book plain(clock);
    Fill(plain);
    const std::vector<std::uint8_t> good = BookFile::Encode(plain);
    // These values must match the section tags Encode writes, since they are the keys used to swap
    // parts.
    enum : std::uint32_t { kItems = 2, kTabs = 3, kKinds = 4, kDisplays = 5 };
    // The spliced cases swap a single section, so the donor's part is consistent with its own book
    // but disagrees with the sections kept from the plain one.
    const MixCase cases[] = {
        {"items of a fourth tab the book lacks", [](Book& b) { b.addTab(14, u"別荘", false); }, {kItems}},
        {"a fourth tab without its items", [](Book& b) { b.addTab(14, u"別荘", false); }, {kTabs}},
        {"work tab's company items without the company flag", [](Book& b) { b.deleteCompanyItems(12); }, {kTabs}},
        {"a send/receive kind without its item", [](Book& b) { b.setMimaiKind(4, {true, false, u"喪中"}); }, {kKinds}},
        {"a display slot of an unused kind",
         [](Book& b) {
             // The kind must be in use before a display slot can show it in the donor. Only the
             // display section is taken, so the spliced book has a slot for kind 4 while its own
             // kinds section lacks that kind.
             b.setMimaiKind(4, {true, false, u"喪中"});
             b.setMimaiDisplay(1, {4, 2026});
         },
         {kDisplays}},
        {"the send/receive columns missing", [](Book&) {}, {}},
    };
    for (const MixCase& c : cases) {
        std::vector<std::uint8_t> bytes;
        if (c.taken.empty()) {
            bytes.assign(std::begin(kNullItemDefBook), std::end(kNullItemDefBook));
        } else {
            Book donor(clock);
            // Donor and plain book are filled alike, so they differ only by what the case changes.
            Fill(donor);
            c.change(donor);
            auto parts = Sections(good);
            auto theirs = Sections(BookFile::Encode(donor));
            for (std::uint32_t tag : c.taken) parts[tag] = theirs[tag];
            bytes = Join(good, parts);
        }
        Book target(clock);
        ASSERT_GT(target.writeItem(0, kItemName, T(u"残る")), 0);
        const std::u16string before = Snapshot(target);
        EXPECT_FALSE(BookFile::Decode(bytes, target)) << c.label;
        EXPECT_EQ(Snapshot(target), before) << c.label;

        // Through the file: the damaged-file code, as for any other damage.
        qn::vda::ContainerWriter w(u"AddressV4.0");
        // The container is intact and has the right document class, so the format error must come
        // from the check of the payload.
        ASSERT_EQ(w.AddStream(qn::vda::kDataStream, bytes), qn::vda::ContainerError::Ok);
        ASSERT_EQ(w.Save(dir / "mixed.qnr"), qn::vda::ContainerError::Ok);
        BookFileInfo info;
        EXPECT_EQ(BookFile::Load(Path("mixed.qnr"), u"", target, info), kErrFormat) << c.label;
        EXPECT_EQ(Snapshot(target), before) << c.label;
    }
    // The same splice with matching parts reads: the cases above fail for what they break.
    Book donor(clock);
    Fill(donor);
    donor.addTab(14, u"別荘", false);
    auto parts = Sections(good);
    auto theirs = Sections(BookFile::Encode(donor));
    // Taking both sections from the same donor keeps the fourth tab and its items in agreement,
    // which is what the first two cases break.
    parts[kItems] = theirs[kItems];
    parts[kTabs] = theirs[kTabs];
    Book target(clock);
    EXPECT_TRUE(BookFile::Decode(Join(good, parts), target));
    // Shows that the tab's items came across with it, as the lookup finds the tab's own item
    // number.
    EXPECT_EQ(target.tabItem(14, kRoleLine1), 138);
}

TEST_F(BookFileTest, ABookOverTheRecordLimitIsRefused)
{
    Book three(clock);
    for (const char16_t* name : {u"一", u"二", u"三"}) ASSERT_GT(three.writeItem(0, kItemName, T(name)), 0);
    const std::vector<std::uint8_t> bytes = BookFile::Encode(three);
    // With a limit of 2 the three records are refused as a whole, not cut down to two. A limit of
    // 3 accepts them, so the limit itself still fits.
    Book small(clock, 2);
    EXPECT_FALSE(BookFile::Decode(bytes, small));
    EXPECT_EQ(small.recordCount(-2), 0);
    Book enough(clock, 3);
    EXPECT_TRUE(BookFile::Decode(bytes, enough));
    EXPECT_EQ(enough.recordCount(-2), 3);
}

TEST_F(BookFileTest, AStoppedSaveLeavesThePreviousFile)
{
    Book first(clock);
    ASSERT_GT(first.writeItem(0, kItemName, T(u"前の版")), 0);
    ASSERT_EQ(BookFile::Save(first, Path("b.qnr"), {}), 0u);
    Book second(clock);
    Fill(second);
    for (auto stage : {qn::vda::SaveStage::TempCreated, qn::vda::SaveStage::DataWritten, qn::vda::SaveStage::Flushed}) {
        BookSaveOptions options;
        // Returning true stops the save at that stage, so each round breaks off at a different
        // point before the old file is replaced.
        options.hook = [stage](qn::vda::SaveStage s) { return s == stage; };
        EXPECT_NE(BookFile::Save(second, Path("b.qnr"), options), 0u);
        Book check(clock);
        BookFileInfo info;
        // Loading after each stop checks the old file before the next round tries to save over it.
        ASSERT_EQ(BookFile::Load(Path("b.qnr"), u"", check, info), 0u);
        // The earlier version has one record and the new one three, so the count tells which of
        // them was read.
        EXPECT_EQ(check.recordCount(-2), 1);
    }
}

TEST_F(BookFileTest, PasswordIsCheckedAndNotStoredInTheFile)
{
    Book b(clock);
    ASSERT_GT(b.writeItem(0, kItemName, T(u"秘密")), 0);
    BookSaveOptions options;
    options.password = u"kagi-2026";
    ASSERT_EQ(BookFile::Save(b, Path("p.qnr"), options), 0u);
    const std::string bytes = pctest::ReadFileBytes(dir / "p.qnr");
    const std::u16string pw = u"kagi-2026";
    // Searches for the password as raw UTF-16 bytes, 9 characters or 18 bytes. The length is
    // passed explicitly because each of these characters contains a zero byte, which would
    // otherwise end the string early.
    EXPECT_EQ(bytes.find(std::string(reinterpret_cast<const char*>(pw.data()), pw.size() * 2)), std::string::npos);

    Book loaded(clock);
    BookFileInfo info;
    EXPECT_EQ(BookFile::Load(Path("p.qnr"), u"wrong", loaded, info), kErrWrongPassword);
    // An empty password gets the same error as a wrong one, and neither attempt may put a record
    // into the book.
    EXPECT_EQ(BookFile::Load(Path("p.qnr"), u"", loaded, info), kErrWrongPassword);
    EXPECT_EQ(loaded.recordCount(-2), 0);
    ASSERT_EQ(BookFile::Load(Path("p.qnr"), u"kagi-2026", loaded, info), 0u);
    EXPECT_TRUE(info.hasPassword);
    EXPECT_EQ(loaded.recordCount(-2), 1);
}

}  // namespace
