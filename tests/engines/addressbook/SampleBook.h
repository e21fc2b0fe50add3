#pragma once
// Address books of realistic Japanese records for the list's tests,
// benchmark and screenshots: names with their readings, honorifics, postal
// codes and addresses across the prefectures, relations and printed marks.
#include <iterator>
#include <string>

#include "addressbook/Adl.h"
#include "runtime/core/SprArray.h"

namespace adltest {

struct SampleAddress {
    const char16_t* postal;
    const char16_t* line1;
    const char16_t* line2;
};

inline constexpr struct {
    const char16_t* name;
    const char16_t* reading;
} kSurnames[] = {
    {u"佐藤", u"サトウ"},   {u"鈴木", u"スズキ"},   {u"高橋", u"タカハシ"}, {u"田中", u"タナカ"},
    {u"伊藤", u"イトウ"},   {u"渡辺", u"ワタナベ"}, {u"山本", u"ヤマモト"}, {u"中村", u"ナカムラ"},
    {u"小林", u"コバヤシ"}, {u"加藤", u"カトウ"},   {u"吉田", u"ヨシダ"},   {u"山田", u"ヤマダ"},
    {u"佐々木", u"ササキ"}, {u"山口", u"ヤマグチ"}, {u"松本", u"マツモト"}, {u"井上", u"イノウエ"},
    {u"木村", u"キムラ"},   {u"林", u"ハヤシ"},     {u"斎藤", u"サイトウ"}, {u"清水", u"シミズ"},
    {u"後藤", u"ゴトウ"},   {u"長谷川", u"ハセガワ"}, {u"石川", u"イシカワ"}, {u"前田", u"マエダ"},
};

inline constexpr struct {
    const char16_t* name;
    const char16_t* reading;
} kGivenNames[] = {
    {u"太郎", u"タロウ"},   {u"花子", u"ハナコ"},   {u"一郎", u"イチロウ"}, {u"美咲", u"ミサキ"},
    {u"健太", u"ケンタ"},   {u"陽子", u"ヨウコ"},   {u"大輔", u"ダイスケ"}, {u"由美", u"ユミ"},
    {u"翔", u"ショウ"},     {u"恵子", u"ケイコ"},   {u"誠", u"マコト"},     {u"さくら", u"サクラ"},
    {u"浩二", u"コウジ"},   {u"真由美", u"マユミ"}, {u"拓也", u"タクヤ"},
};

inline constexpr SampleAddress kAddresses[] = {
    {u"060-0001", u"北海道札幌市中央区北一条西2-1", u""},
    {u"980-0811", u"宮城県仙台市青葉区一番町3-7-1", u"仙台第一ビル 5階"},
    {u"100-0005", u"東京都千代田区丸の内1-9-1", u""},
    {u"150-0002", u"東京都渋谷区渋谷2-21-1", u"渋谷ヒカリエ 11階"},
    {u"220-0012", u"神奈川県横浜市西区みなとみらい2-2-1", u""},
    {u"330-0063", u"埼玉県さいたま市浦和区高砂3-15-1", u""},
    {u"460-0008", u"愛知県名古屋市中区栄3-5-1", u""},
    {u"514-0004", u"三重県津市栄町1-891", u""},
    {u"600-8216", u"京都府京都市下京区烏丸通七条下ル", u"東塩小路町721-1"},
    {u"530-0001", u"大阪府大阪市北区梅田3-1-1", u""},
    {u"650-0021", u"兵庫県神戸市中央区三宮町1-9-1", u""},
    {u"730-0011", u"広島県広島市中区基町6-78", u""},
    {u"760-0019", u"香川県高松市サンポート2-1", u""},
    {u"812-0012", u"福岡県福岡市博多区博多駅中央街1-1", u""},
    {u"900-0015", u"沖縄県那覇市久茂地1-1-1", u""},
};

inline constexpr const char16_t* kRelations[] = {u"友人", u"親戚", u"会社関係", u"", u"恩師", u"(故)祖父"};

// Appends count records (as a user would have typed them); answers the
// number written.
inline int FillSampleBook(int count)
{
    const int postal = ADL_GetAddrTab2Item(11, 105);
    const int line1 = ADL_GetAddrTab2Item(11, 106);
    const int line2 = ADL_GetAddrTab2Item(11, 107);
    int written = 0;
    for (int i = 0; i < count; ++i) {
        const auto& surname = kSurnames[i % std::size(kSurnames)];
        const auto& given = kGivenNames[(i * 4) % std::size(kGivenNames)];
        const SampleAddress& address = kAddresses[(i * 7) % std::size(kAddresses)];
        CSprData values;
        auto& list = values.MakeAssoc();
        list.Insert(qn::spr::Key::Int(14)).SetText(std::u16string(surname.name) + u"　" + given.name);
        list.Insert(qn::spr::Key::Int(15)).SetText(std::u16string(surname.reading) + u" " + given.reading);
        list.Insert(qn::spr::Key::Int(postal)).SetText(address.postal);
        list.Insert(qn::spr::Key::Int(line1)).SetText(address.line1);
        if (*address.line2) list.Insert(qn::spr::Key::Int(line2)).SetText(address.line2);
        if (const char16_t* relation = kRelations[i % std::size(kRelations)]; *relation)
            list.Insert(qn::spr::Key::Int(17)).SetText(relation);
        if (i % 3 == 0) list.Insert(qn::spr::Key::Int(10)).SetText(u"済");
        if (ADL_ChgRecord(0, 2, values, 0) > 0) ++written;
    }
    return written;
}

// Records that trip up text handling: a name outside the basic plane (𠮷),
// the old form 髙, a half-width voiced company reading (ｶﾞｲﾄﾞ), an address
// starting with a numeral-like place name (三重県四日市市), joint names and
// document marks on both sides.
inline constexpr struct {
    const char16_t* name;
    const char16_t* reading;
    const char16_t* honorific;
    const char16_t* postal;
    const char16_t* line1;
    const char16_t* line2;
    const char16_t* joint1;
    const char16_t* joint2;
    const char16_t* frontDocument;
    const char16_t* backDocument;
} kLifelikeRecords[] = {
    {u"𠮷田　太郎", u"ヨシダ タロウ", u"様", u"510-0085", u"三重県四日市市諏訪町1-5", u"", u"𠮷田　花子", u"𠮷田　翔",
     u"②", u"①"},
    {u"髙橋　一郎", u"タカハシ イチロウ", u"様", u"510-0074", u"三重県四日市市鵜の森1-4-28", u"四日市ハイツ 302号",
     u"髙橋　陽子", u"", u"①", u""},
    {u"株式会社ｶﾞｲﾄﾞ", u"ｶﾞｲﾄﾞ", u"御中", u"530-0001", u"大阪府大阪市北区梅田3-1-1", u"大阪駅前第1ビル 12階",
     u"", u"", u"", u"③"},
};

// count records in all: the lifelike ones first (so that they are on the
// list's first page), then sample records. Answers the number written.
inline int FillLifelikeBook(int count)
{
    const int postal = ADL_GetAddrTab2Item(11, 105);
    const int line1 = ADL_GetAddrTab2Item(11, 106);
    const int line2 = ADL_GetAddrTab2Item(11, 107);
    int written = 0;
    for (const auto& r : kLifelikeRecords) {
        if (written == count) return written;
        CSprData values;
        auto& list = values.MakeAssoc();
        const auto put = [&](int item, const char16_t* text) {
            if (*text) list.Insert(qn::spr::Key::Int(item)).SetText(text);
        };
        put(14, r.name);
        put(15, r.reading);
        put(16, r.honorific);
        put(postal, r.postal);
        put(line1, r.line1);
        put(line2, r.line2);
        put(18, r.joint1);
        put(21, r.joint2);
        put(174, r.frontDocument);
        put(175, r.backDocument);
        if (ADL_ChgRecord(0, 2, values, 0) > 0) ++written;
    }
    return written + FillSampleBook(count - written);
}

}  // namespace adltest
