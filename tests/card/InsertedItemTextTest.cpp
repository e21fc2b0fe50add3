// Inserted-item and message frames: their text composed from the current
// address record, formatted as the elements ask, and following the address
// book's cursor from record to record.
#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>

#include "LayoutFixtures.h"
#include "SettingsTestRoot.h"
#include "addressbook/Adl.h"
#include "card/AddresseeSide.h"
#include "card/AreaElementList.h"
#include "card/CardDocument.h"
#include "card/InsertedItemText.h"
#include "card/LayoutDataHelpers.h"
#include "card/design/SenderSource.h"
#include "runtime/core/SprData.h"
#include "runtime/core/SprArray.h"
#include "runtime/core/SprString.h"

namespace {

std::string U8(const std::u16string& text) {
    std::string out;
    for (char16_t ch : text) {
        if (ch < 0x80) {
            out.push_back(static_cast<char>(ch));
        } else if (ch < 0x800) {
            out.push_back(static_cast<char>(0xC0 | (ch >> 6)));
            out.push_back(static_cast<char>(0x80 | (ch & 0x3F)));
        } else {
            out.push_back(static_cast<char>(0xE0 | (ch >> 12)));
            out.push_back(static_cast<char>(0x80 | ((ch >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (ch & 0x3F)));
        }
    }
    return out;
}

// A record as a table of items; the kinds as the address book defines them.
class TableSource : public IItemTextSource {
public:
    std::map<int, std::u16string> items;
    std::map<int, std::u16string> fields;
    std::u16string message;
    int messageYear = 0;
    bool ItemKind(int item, int& kind, int& subKind) override {
        subKind = 0;
        if (item == 14 || item == 18) {
            kind = 1;
            subKind = 1;
        } else if (item == 36) {
            kind = 4;  // birthday
        } else if (item == 163 || item == 164) {
            kind = 6;
        } else {
            kind = 1;
        }
        return item != 999;
    }
    bool ReadItem(int item, std::u16string& out) override {
        const auto it = items.find(item);
        out = it == items.end() ? u"" : it->second;
        return true;
    }
    bool PersonalMessage(int, int year, std::u16string& out) override {
        out = message;
        messageYear = year;
        return true;
    }
    bool FieldText(int source, int, std::u16string_view, std::u16string& out) override {
        const auto it = fields.find(source);
        if (it == fields.end())
            return false;
        out = it->second;
        return true;
    }
    void Today(int& year, int& month, int& day) override {
        year = 2024;
        month = 5;
        day = todayDay;
    }
    int todayDay = 6;
};

// An inserted-item area record whose list the test fills.
class ElementArea {
public:
    explicit ElementArea(int type = 9) {
        record.areaType = type;
        record.wrapChar = -1;
        list.Attach(&record);
    }
    ~ElementArea() { list.Clear(); }
    std::u16string Compose(TableSource& source, int direction = 2, std::uint32_t flags = 0,
                           std::uint32_t expected = 0) {
        std::u16string out;
        EXPECT_EQ(ComposeAreaText(record, out, direction, flags, source), expected);
        return out;
    }
    PcxAreaRecord record{};
    CAreaElementList list;
};

TEST(InsertedItemText, PrefixElementsAndTrailingTexts) {
    TableSource source;
    source.items = {{33, u"514-8570"}, {34, u"三重県津市広明町13番地"}};
    ElementArea area;
    ASSERT_TRUE(area.list.SetPrefix(u"〒"));
    ASSERT_TRUE(area.list.AddElement(-1, 33, 0, u" ", u""));
    ASSERT_TRUE(area.list.AddElement(-1, 34, 0, u"", u""));
    EXPECT_EQ(area.list.GetCount(), 2);
    EXPECT_EQ(area.Compose(source), u"〒514-8570 三重県津市広明町13番地");
    ASSERT_TRUE(area.list.SetSuffix(u"宛"));
    EXPECT_EQ(area.Compose(source), u"〒514-8570 三重県津市広明町13番地宛");
    PcxListElement element{};
    EXPECT_FALSE(area.list.GetElement(2, element));
    EXPECT_TRUE(area.list.GetElement(1, element));
    EXPECT_EQ(element.item, 34);
    EXPECT_EQ(area.record.boundItem, -1);
}

TEST(InsertedItemText, NamesSplitAtTheFirstSpace) {
    struct Case {
        const char16_t* name;
        int format;
        const char16_t* shown;
    };
    const Case cases[] = {
        {u"佐藤　一郎", 0, u"佐藤　一郎"}, {u"佐藤　一郎", 1, u"佐藤"}, {u"佐藤　一郎", 2, u"一郎"},
        {u"佐藤　一郎", 3, u"佐藤　"},     {u"Sato Ichiro", 1, u"Sato"}, {u"山田花子", 1, u"山田花子"},
        {u"山田花子", 2, u"山田花子"},
    };
    for (const Case& c : cases) {
        TableSource source;
        source.items[14] = c.name;
        ElementArea area;
        area.list.AddElement(-1, 14, c.format, u"", u"");
        EXPECT_EQ(area.Compose(source), c.shown) << U8(c.name) << " format " << c.format;
    }
}

TEST(InsertedItemText, DatesInSixForms) {
    struct Case {
        int format;
        int today;
        const char16_t* shown;
    };
    const Case cases[] = {{0, 6, u"5月7日"}, {1, 6, u"1980年5月7日"}, {2, 6, u"5/7"}, {3, 6, u"1980/5/7"},
                          {4, 6, u"43"},      {4, 7, u"44"},          {5, 7, u"45"},  {9, 6, u"1980/05/07"}};
    for (const Case& c : cases) {
        TableSource source;
        source.items[36] = u"1980/05/07";
        source.todayDay = c.today;
        ElementArea area;
        area.list.AddElement(-1, 36, c.format, u"", u"");
        EXPECT_EQ(area.Compose(source), c.shown) << "format " << c.format << " on the " << c.today << "th";
    }
    TableSource broken;
    broken.items[36] = u"昭和55年5月7日";
    ElementArea area;
    area.list.AddElement(-1, 36, 0, u"", u"");
    area.Compose(broken, 2, 0, kItemNotComposed);
}

TEST(InsertedItemText, SeparatorsBecomeLineBreaks) {
    TableSource source;
    source.items[35] = u"郵便ビル,4階";
    ElementArea area;
    area.list.AddElement(-1, 35, 0, u"", u"");
    area.list.SetSeparatorClass(1);
    EXPECT_EQ(area.Compose(source), u"郵便ビル\n4階");
    area.list.SetSeparatorClass(-1);
    EXPECT_EQ(area.Compose(source), u"郵便ビル,4階");
    area.list.SetSeparatorClass(8);
    EXPECT_EQ(area.Compose(source, 2, 0, kItemNotComposed), u"");
    // The message frame has no separators.
    ElementArea message(10);
    message.list.AddElement(-1, 35, 0, u"", u"");
    message.record.wrapChar = 8;
    EXPECT_EQ(message.Compose(source), u"郵便ビル,4階");
}

TEST(InsertedItemText, NumbersFollowTheDirectionAndTheUsersChoice) {
    TableSource source;
    source.items = {{34, u"三重県津市広明町13番地"}, {35, u"2-3-1"}, {42, u"059-224-3070"}};
    struct Case {
        const char* what;
        int item;
        int direction;
        std::uint32_t flags;
        const char16_t* shown;
    };
    const Case cases[] = {
        {"horizontal as typed", 34, 2, 0, u"三重県津市広明町13番地"},
        {"vertical full width", 34, 1, 0, u"三重県津市広明町１３番地"},
        {"vertical kanji numerals", 34, 1, 0x2000 | 0x2, u"三重県津市広明町一三番地"},
        {"second line needs its own bit", 35, 1, 0x2000 | 0x2, u"２ー３ー１"},
        {"second line in kanji", 35, 1, 0x2000 | 0x4, u"二ー三ー一"},
        {"horizontal kanji numerals", 34, 2, 0x4000 | 0x40, u"三重県津市広明町一三番地"},
        {"master bit off", 34, 2, 0x40, u"三重県津市広明町13番地"},
        {"telephone kept", 42, 1, 0x3FFFF, u"059-224-3070"},
    };
    for (const Case& c : cases) {
        ElementArea area;
        area.list.AddElement(-1, c.item, 0, u"", u"");
        EXPECT_EQ(U8(area.Compose(source, c.direction, c.flags)), U8(c.shown)) << c.what;
    }
}

TEST(InsertedItemText, PersonalMessagesAreNeverConverted) {
    TableSource source;
    source.message = u"2025年もよろしく-";
    ElementArea area(10);
    area.list.AddElement(-1, 163, 2025, u"", u"");
    EXPECT_EQ(area.Compose(source, 1, 0x3FFFF), u"2025年もよろしく-");
    EXPECT_EQ(source.messageYear, 2025);
}

TEST(InsertedItemText, FieldsOfTheCardWindow) {
    TableSource source;
    source.fields[5] = u"鈴木　次郎";
    source.fields[7] = u"TEL 03-1234";
    ElementArea area;
    area.list.AddElement(5, 0, 1, u"より", u"");
    area.list.AddElement(7, 0, 0, u"", u"");
    area.list.AddElement(6, 0, 0, u"", u"");  // the window has none: nothing
    EXPECT_EQ(area.Compose(source, 1, 0x3FFFF), u"鈴木よりTEL 03-1234") << "a field holding letters keeps its digits";
    EXPECT_TRUE(IsNumberConversionExempt(7, 0, u"TEL 03-1234"));
    EXPECT_FALSE(IsNumberConversionExempt(7, 0, u"03-1234"));
}

// The program's source takes the fields from the card window's sender.
class FieldTestSender final : public ISenderSource {
public:
    std::optional<std::wstring> GetSenderElementText(int kind, int index) const override {
        if (kind == 1 && index == 0)
            return L"三重県四日市市芝田1丁目2番3号";
        if (kind == 5 && index == 0)
            return L"\U00020BB7田　三郎";
        return std::nullopt;
    }
    std::optional<std::wstring> GetNamedSenderElementText(std::u16string_view name, int kind, int index) const override {
        if (name == u"伊勢の実家" && kind == 1 && index == 0)
            return L"三重県伊勢市宇治館町1番地";
        return GetSenderElementText(kind, index);
    }
    bool IsCompanySender() const override { return false; }
};

TEST(InsertedItemText, FieldsComeFromTheCardWindowsSender) {
    CAddressBookItemSource source;
    std::u16string out;
    SetCardSenderSource(nullptr);
    EXPECT_FALSE(source.FieldText(5, 0, u"", out)) << "no sender, no field";
    const FieldTestSender sender;
    SetCardSenderSource(&sender);
    struct Case {
        int kind, index;
        bool found;
        std::u16string_view text;
    };
    const Case cases[] = {{1, 0, true, u"三重県四日市市芝田1丁目2番3号"}, {5, 0, true, u"𠮷田　三郎"}, {7, 0, false, u""}};
    for (const Case& c : cases) {
        out.clear();
        EXPECT_EQ(source.FieldText(c.kind, c.index, u"", out), c.found) << c.kind;
        EXPECT_EQ(out, c.text) << c.kind;
    }
    out.clear();
    EXPECT_TRUE(source.FieldText(1, 0, u"伊勢の実家", out));
    EXPECT_EQ(out, u"三重県伊勢市宇治館町1番地") << "a frame naming a stored sender";
    ElementArea area;
    area.list.AddElement(5, 0, 1, u"より", u"");
    std::u16string composed;
    EXPECT_EQ(ComposeAreaText(area.record, composed, 2, 0, source), 0u);
    EXPECT_EQ(composed, u"𠮷田より") << "the family name of the sender";
    SetCardSenderSource(nullptr);
}

TEST(InsertedItemText, AnItemTheBookDoesNotDefineStopsTheComposition) {
    TableSource source;
    source.items[14] = u"佐藤　一郎";
    ElementArea area;
    area.list.AddElement(-1, 14, 0, u"様", u"");
    area.list.AddElement(-1, 999, 0, u"", u"");
    EXPECT_EQ(area.Compose(source, 2, 0, kItemNotComposed), u"佐藤　一郎様");
}

// The address book's cursor moves; the frame shows each record in turn,
// and showing a record is neither an edit of the card nor an undo step.
TEST(InsertedItemText, FramesFollowTheAddressBooksCursor) {
    SettingsTestRoot settings;
    pctest::TempDir dir;
    pcxtest::UseFixtureDictionary(dir);
    ASSERT_EQ(ADL_AppInit(), 0);
    const auto addRecord = [](const std::u16string& name, const std::u16string& address) {
        CSprData values;
        auto& list = values.MakeAssoc();
        list.Insert(qn::spr::Key::Int(14)).SetText(name);
        list.Insert(qn::spr::Key::Int(34)).SetText(address);
        return ADL_ChgRecord(0, 2, values, 1);
    };
    const int first = addRecord(u"佐藤　一郎", u"三重県津市広明町13番地");
    const int second = addRecord(u"鈴木　花子", u"京都府京都市中京区寺町通御池上る上本能寺前町488番地");
    ASSERT_GT(first, 0);
    ASSERT_GT(second, 0);

    PCXDOC doc = PCX_Open();
    const int index = pcxtest::AddArea(doc, 9, {1000, 1000, 9000, 4000});
    PcxAreaRecord* record = PCX_GetAreaData(doc, index);
    record->writingDirection = 2;
    CAreaElementList list;
    list.Attach(record);
    list.AddElement(-1, 14, 2, u"さん ", u"");
    list.AddElement(-1, 34, 0, u"", u"");
    ASSERT_TRUE(CCardDocument::LayoutArea(doc, index));
    PCX_SetEditFlag(doc, 0);
    PCX_UndoClear(doc);

    CAddressBookItemSource source;
    for (const auto& [rid, shown] : {std::pair{first, u"一郎さん 三重県津市広明町13番地"},
                                     std::pair{second, u"花子さん 京都府京都市中京区寺町通御池上る上本能寺前町488番地"},
                                     std::pair{first, u"一郎さん 三重県津市広明町13番地"}}) {
        ASSERT_NE(ADL_JmpRecord(rid), 0);
        EXPECT_EQ(RefreshInsertedItemAreas(doc, 0, source), 0u);
        EXPECT_EQ(U8(pcxtest::Text(PCX_GetAreaData(doc, index)->frameText)), U8(shown));
    }
    EXPECT_EQ(PCX_GetEditFlag(doc), 0);
    EXPECT_FALSE(PCX_Undo(doc));
    PCX_Close(doc);
    ADL_AppTerm();
}

}  // namespace
