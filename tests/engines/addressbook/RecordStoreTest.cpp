// The store of a book's records: records found by id however they came
// (made, put back by undo, read from a file with ids of any size), deleted
// in the middle, moved with the store; the column copies of their texts
// that walks read.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "addressbook/core/ColumnTexts.h"
#include "addressbook/core/RecordStore.h"

using namespace qn::adl;

namespace {

constexpr int kAddress1 = 34;

Record& Make(RecordStore& store, const std::u16string& name, const std::u16string& address, int32_t before = -1)
{
    Record& r = store.create(before);
    r.setItem(kItemName, Value::OfText(name));
    r.setItem(kAddress1, Value::OfText(address));
    return r;
}

std::u16string NameOf(const RecordStore& store, int32_t rid)
{
    const Record* r = store.find(rid);
    if (!r) return u"(none)";
    const Value* v = r->item(kItemName);
    return v ? v->text : u"";
}

// Every record of the order, by name.
std::vector<std::u16string> Names(const RecordStore& store)
{
    std::vector<std::u16string> names;
    for (int32_t rid : store.order()) names.push_back(NameOf(store, rid));
    return names;
}

TEST(RecordStore, ARecordPutBackAfterANewOneWasMadeKeepsItsOwnValues)
{
    RecordStore store;
    const int32_t aoki = Make(store, u"青木　花子", u"東京都港区芝公園4-2-8").rid;
    const int32_t hasegawa = Make(store, u"長谷川　美咲", u"大阪府大阪市北区梅田1-1").rid;
    const int32_t yoshida = Make(store, u"𠮷田　翔", u"三重県津市広明町13").rid;
    // Deleted in the middle, as undo keeps it; a new person comes meanwhile.
    Record kept = *store.find(hasegawa);
    store.erase(hasegawa);
    EXPECT_EQ(store.find(hasegawa), nullptr);
    const int32_t takahashi = Make(store, u"髙橋　一郎", u"北海道札幌市中央区北1条西2").rid;
    EXPECT_NE(takahashi, hasegawa);
    store.restore(std::move(kept), yoshida);
    EXPECT_EQ(Names(store),
              (std::vector<std::u16string>{u"青木　花子", u"長谷川　美咲", u"𠮷田　翔", u"髙橋　一郎"}));
    EXPECT_EQ(store.find(hasegawa)->item(kAddress1)->text, u"大阪府大阪市北区梅田1-1");
    EXPECT_EQ(store.find(takahashi)->item(kAddress1)->text, u"北海道札幌市中央区北1条西2");
    EXPECT_EQ(store.positionOf(aoki), 0);
    EXPECT_EQ(store.positionOf(takahashi), 3);
    // Putting back a record that is there changes nothing.
    Record again;
    again.rid = aoki;
    store.restore(std::move(again), -1);
    EXPECT_EQ(NameOf(store, aoki), u"青木　花子");
    EXPECT_EQ(store.size(), 4);
}

TEST(RecordStore, ManyDeletedInTheMiddleLeaveTheOthersInTheirPlaces)
{
    RecordStore store;
    std::vector<int32_t> rids;
    for (int i = 0; i < 600; ++i)
        rids.push_back(Make(store, u"佐藤　" + std::u16string(1, static_cast<char16_t>(u'一' + i % 9)),
                            u"宮城県仙台市青葉区一番町" + std::u16string(1, static_cast<char16_t>(u'0' + i % 10)))
                           .rid);
    std::vector<int32_t> gone(rids.begin() + 250, rids.begin() + 350);
    store.eraseMany(gone);
    EXPECT_EQ(store.size(), 500);
    for (int32_t rid : gone) EXPECT_EQ(store.find(rid), nullptr) << rid;
    for (int i = 0; i < 150; ++i) Make(store, u"鈴木　健太", u"愛知県名古屋市中区栄3-5-1", rids[100]);
    EXPECT_EQ(store.size(), 650);
    EXPECT_EQ(store.positionOf(rids[100]), 250);
    EXPECT_EQ(NameOf(store, rids[99]), u"佐藤　" + std::u16string(1, static_cast<char16_t>(u'一' + 99 % 9)));
    EXPECT_EQ(NameOf(store, rids[599]), u"佐藤　" + std::u16string(1, static_cast<char16_t>(u'一' + 599 % 9)));
    EXPECT_EQ(store.find(rids[599])->item(kAddress1)->text, u"宮城県仙台市青葉区一番町9");
    EXPECT_EQ(NameOf(store, store.order()[100]), u"鈴木　健太");
    EXPECT_EQ(NameOf(store, store.order()[249]), u"鈴木　健太");
    EXPECT_EQ(store.positionOf(rids[350]), 400);
}

// A record stays where it is while thousands of others are made after it
// (an import, past the room it asked for), deleted and made again in the
// places they left, and put back.
TEST(RecordStore, ARecordStaysInPlaceWhileOthersComeAndGo)
{
    RecordStore store;
    const int32_t first = Make(store, u"𠮷野　一郎", u"山梨県甲府市丸の内1-6-1").rid;
    const Record* at = store.find(first);
    store.reserve(1000);  // room for fewer than come
    std::vector<int32_t> rids;
    for (int i = 0; i < 2500; ++i)
        rids.push_back(Make(store, u"山田太郎" + std::u16string(1, static_cast<char16_t>(u'0' + i % 10)),
                            u"東京都千代田区千代田一丁目" + std::u16string(i % 40, u'番'))
                           .rid);
    EXPECT_EQ(store.find(first), at);
    // Every other one deleted, with one kept to be put back; new ones take the places left.
    Record kept = *store.find(rids[1001]);
    std::vector<int32_t> gone;
    for (size_t i = 1; i < rids.size(); i += 2) gone.push_back(rids[i]);
    store.eraseMany(gone);
    std::vector<int32_t> fresh;
    for (int i = 0; i < 1300; ++i) fresh.push_back(Make(store, u"鈴木　花子", u"").rid);
    store.restore(std::move(kept), rids[1002]);
    EXPECT_EQ(store.find(first), at);
    EXPECT_EQ(store.size(), 1 + 1250 + 1300 + 1);
    EXPECT_EQ(NameOf(store, first), u"𠮷野　一郎");
    for (size_t i = 0; i < rids.size(); i += 2) {
        ASSERT_EQ(NameOf(store, rids[i]), u"山田太郎" + std::u16string(1, static_cast<char16_t>(u'0' + i % 10))) << i;
        ASSERT_EQ(store.find(rids[i])->item(kAddress1)->text, u"東京都千代田区千代田一丁目" + std::u16string(i % 40, u'番')) << i;
    }
    for (int32_t rid : fresh) {
        ASSERT_EQ(NameOf(store, rid), u"鈴木　花子") << rid;
        ASSERT_EQ(store.find(rid)->item(kAddress1), nullptr) << rid;
    }
    EXPECT_EQ(NameOf(store, rids[1001]), u"山田太郎1");
    EXPECT_EQ(store.positionOf(rids[1001]) + 1, store.positionOf(rids[1002]));
    EXPECT_EQ(NameOf(store, rids[1003]), u"(none)");
}

TEST(RecordStore, IdsOfAnySizeFromAFileAreFoundDeletedAndPutBack)
{
    struct Row {
        int32_t rid;
        const char16_t* name;
    };
    const Row rows[] = {{7, u"山田　太郎"}, {1500000, u"中村　陽子"}, {3, u"小林　誠"}, {2000000000, u"加藤　恵子"}};
    std::vector<Record> records;
    for (const Row& row : rows) {
        Record r;
        r.rid = row.rid;
        r.seq = row.rid;
        r.setItem(kItemName, Value::OfText(row.name));
        records.push_back(std::move(r));
    }
    RecordStore store;
    Make(store, u"前田　由美", u"沖縄県那覇市久茂地1-1-1");
    store.load(std::move(records), 1, 1);
    EXPECT_EQ(Names(store), (std::vector<std::u16string>{u"山田　太郎", u"中村　陽子", u"小林　誠", u"加藤　恵子"}));
    EXPECT_EQ(store.find(1), nullptr) << "the record made before the book was read";
    EXPECT_EQ(store.nextRid(), 2000000001);
    Record kept = *store.find(1500000);
    store.erase(1500000);
    EXPECT_EQ(store.find(1500000), nullptr);
    EXPECT_EQ(store.positionOf(3), 1);
    store.restore(std::move(kept), 3);
    EXPECT_EQ(Names(store), (std::vector<std::u16string>{u"山田　太郎", u"中村　陽子", u"小林　誠", u"加藤　恵子"}));
    EXPECT_EQ(store.find(2000000000)->rid, 2000000000);
}

TEST(RecordStore, PositionsFollowRecordsAppendedDeletedAndPutBackWithIdsOfAnySize)
{
    RecordStore store;
    std::vector<int32_t> rids;
    for (int i = 0; i < 3000; ++i) rids.push_back(Make(store, u"高橋　優子", u"北海道札幌市中央区北一条西2丁目").rid);
    for (int i : {0, 1, 1499, 2999}) EXPECT_EQ(store.positionOf(rids[static_cast<size_t>(i)]), i);
    for (int32_t absent : {0, -4, 3001, 1 << 20, 2000000000}) EXPECT_EQ(store.positionOf(absent), -1) << absent;
    // The last one deleted, then put back at the end and in front.
    Record last = *store.find(rids.back());
    store.erase(rids.back());
    EXPECT_EQ(store.positionOf(rids.back()), -1);
    store.restore(last, -1);
    EXPECT_EQ(store.positionOf(rids.back()), 2999);
    // Ids from a file past the vector's reach, appended while positions are known.
    for (int32_t far : {1 << 20, 2000000000}) {
        Record r;
        r.rid = far;
        r.setItem(kItemName, Value::OfText(u"松本　翔"));
        store.restore(std::move(r), -1);
    }
    EXPECT_EQ(store.positionOf(1 << 20), 3000);
    EXPECT_EQ(store.positionOf(2000000000), 3001);
    store.erase(2000000000);
    EXPECT_EQ(store.positionOf(2000000000), -1);
    // In front of the first: every position moves on by one.
    store.erase(rids.back());
    store.restore(std::move(last), rids.front());
    EXPECT_EQ(store.positionOf(rids.back()), 0);
    EXPECT_EQ(store.positionOf(rids.front()), 1);
    EXPECT_EQ(store.positionOf(1 << 20), 3000);
}

TEST(RecordStore, MovedOrClearedTheRecordsAreFoundWhereTheyAre)
{
    RecordStore store;
    const int32_t first = Make(store, u"井上　さくら", u"香川県高松市サンポート2-1").rid;
    const Record* at = store.find(first);
    RecordStore moved(std::move(store));
    EXPECT_EQ(moved.find(first), at);
    EXPECT_EQ(NameOf(moved, first), u"井上　さくら");
    moved.clear();
    EXPECT_EQ(moved.find(first), nullptr);
    EXPECT_EQ(moved.size(), 0);
    const int32_t again = Make(moved, u"木村　拓也", u"福岡県福岡市博多区博多駅中央街1-1").rid;
    EXPECT_EQ(again, 1);
    EXPECT_EQ(NameOf(moved, again), u"木村　拓也");
}

// What a column's copy says of a record's address: the text, "(none)" or
// "(record)" where the reader must look at the record itself.
std::u16string Copied(ColumnTexts& columns, const RecordStore& store, int32_t rid)
{
    const ColumnTexts::Cell cell = columns.cell(store, rid, kAddress1);
    switch (cell.kind) {
    case ColumnTexts::Cell::Kind::None: return u"(none)";
    case ColumnTexts::Cell::Kind::Other: return u"(record)";
    case ColumnTexts::Cell::Kind::Text: break;
    }
    return std::u16string(cell.text);
}

Record Loaded(int32_t rid, const std::u16string& address)
{
    Record r;
    r.rid = rid;
    r.seq = rid;
    r.setItem(kAddress1, Value::OfText(address));
    return r;
}

// The copies answer as the records do after every way a record changes: a
// write through the store, a value taken away, a deletion and its undo, a
// book read anew with the same ids, the store moved; values that are no
// text and ids the store does not stamp send the reader to the record.
TEST(ColumnTexts, AnswerAsTheRecordsDoAfterEveryChange)
{
    RecordStore store;
    ColumnTexts columns;
    const int32_t aoki = Make(store, u"青木　一郎", u"東京都港区芝公園4-2-8").rid;
    const int32_t inoue = Make(store, u"井上　花子", u"大阪府大阪市北区梅田3-1-1").rid;
    Record& number = store.create();
    number.setItem(kAddress1, Value::OfInt(1200));
    const int32_t noAddress = Make(store, u"上田　次郎", u"").rid;
    const struct {
        int32_t rid;
        std::u16string copied;
    } before[] = {{aoki, u"東京都港区芝公園4-2-8"}, {inoue, u"大阪府大阪市北区梅田3-1-1"},
                  {number.rid, u"(record)"}, {noAddress, u"(none)"}, {99, u"(record)"}};
    for (const auto& row : before) EXPECT_EQ(Copied(columns, store, row.rid), row.copied) << row.rid;

    store.find(aoki)->setItem(kAddress1, Value::OfText(u"千葉県市川市八幡1-1-1"));
    store.find(inoue)->setItem(kAddress1, Value{});
    EXPECT_EQ(Copied(columns, store, aoki), u"千葉県市川市八幡1-1-1");
    EXPECT_EQ(Copied(columns, store, inoue), u"(none)");

    Record kept = *store.find(aoki);
    store.erase(aoki);
    EXPECT_EQ(Copied(columns, store, aoki), u"(record)");
    kept.setItem(kAddress1, Value::OfText(u"神奈川県横浜市西区みなとみらい2-2-1"));
    store.restore(std::move(kept), -1);
    EXPECT_EQ(Copied(columns, store, aoki), u"神奈川県横浜市西区みなとみらい2-2-1");

    RecordStore moved(std::move(store));
    EXPECT_EQ(Copied(columns, moved, aoki), u"神奈川県横浜市西区みなとみらい2-2-1");

    std::vector<Record> file;
    file.push_back(Loaded(aoki, u"北海道札幌市中央区北一条西2-1"));
    file.push_back(Loaded(inoue, u"福岡県福岡市博多区博多駅中央街1-1"));
    file.push_back(Loaded(1500000, u"沖縄県那覇市久茂地1-1-1"));
    moved.load(std::move(file), 1, 1);
    const struct {
        int32_t rid;
        std::u16string copied;
    } after[] = {{aoki, u"北海道札幌市中央区北一条西2-1"}, {inoue, u"福岡県福岡市博多区博多駅中央街1-1"},
                 {1500000, u"(record)"}, {noAddress, u"(record)"}};
    for (const auto& row : after) EXPECT_EQ(Copied(columns, moved, row.rid), row.copied) << row.rid;
}

// One record written over and over leaves its old copies behind; once they
// outweigh the texts in use the column is written anew, and every other
// record's copy still reads its own text.
TEST(ColumnTexts, TextsWrittenOverAndOverLeaveTheOthersRight)
{
    RecordStore store;
    ColumnTexts columns;
    const std::u16string addresses[] = {u"宮城県仙台市青葉区一番町3-7-1", u"愛知県名古屋市中区栄3-5-1",
                                        u"広島県広島市中区基町6-78", u"香川県高松市サンポート2-1"};
    std::vector<int32_t> rids;
    for (const std::u16string& a : addresses) rids.push_back(Make(store, u"", a).rid);
    for (size_t i = 0; i < rids.size(); ++i) ASSERT_EQ(Copied(columns, store, rids[i]), addresses[i]);
    std::u16string growing = u"京都府京都市下京区";
    for (int round = 0; round < 2000; ++round) {
        growing = round % 50 == 0 ? u"京都府京都市下京区" : growing + u"東";
        store.find(rids[1])->setItem(kAddress1, Value::OfText(growing));
        ASSERT_EQ(Copied(columns, store, rids[1]), growing) << "round " << round;
    }
    for (size_t i : {0u, 2u, 3u}) EXPECT_EQ(Copied(columns, store, rids[i]), addresses[i]);
}

}  // namespace
