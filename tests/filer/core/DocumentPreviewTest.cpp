// What the file dialog's information list and preview show for card files
// written by the container writer: every property, missing ones, protected,
// damaged and foreign files.
#include <gtest/gtest.h>

#include <fstream>

#include "TestSupport.h"
#include "filer/core/DocInfoRows.h"
#include "filer/core/PreviewSource.h"
#include "viewsupport/core/DocContainer.h"

namespace {

namespace vda = qn::vda;

const std::vector<std::uint8_t> kPicture = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A, 7, 7, 7};

vda::DocDate Date(int y, int mo, int d, int h, int mi, int s)
{
    vda::DocDate date;
    date.year = std::uint16_t(y), date.month = std::uint16_t(mo), date.day = std::uint16_t(d);
    date.hour = std::uint16_t(h), date.minute = std::uint16_t(mi), date.second = std::uint16_t(s);
    return date;
}

std::filesystem::path WriteCard(const std::filesystem::path& path, bool full, std::u16string_view password = {},
                                bool thumbnail = true)
{
    vda::ContainerWriter writer(u"PostCardV3.0Ura");
    writer.SetText(vda::PropTag::Title, u"年賀状2027　𠮷田様");
    writer.SetDate(vda::PropTag::Modified, Date(2026, 12, 14, 21, 5, 9));
    if (full) {
        writer.SetText(vda::PropTag::Author, u"髙橋 一郎");
        writer.SetText(vda::PropTag::Keywords, u"年賀状,三重県");
        writer.SetText(vda::PropTag::LastEditor, u"髙橋 花子");
        writer.SetText(vda::PropTag::Company, u"ｿﾌﾄ工房");
        writer.SetText(vda::PropTag::PaperSize, u"はがき 100 x 148 mm");
        writer.SetDate(vda::PropTag::Created, Date(2026, 1, 2, 9, 5, 3));
        writer.SetDate(vda::PropTag::Printed, Date(2026, 12, 20, 10, 0, 0));
        writer.SetInt32(vda::PropTag::RevisionCount, 12);
        writer.SetInt32(vda::PropTag::PageCount, 2);
        writer.SetInt64(vda::PropTag::EditTime, 360000LL * 100000);  // one hour
    }
    writer.AddStream(vda::kDataStream, std::vector<std::uint8_t>{1, 2, 3});
    if (thumbnail)
        writer.AddStream(vda::kThumbStream, kPicture);
    if (!password.empty())
        writer.SetPassword(password, 1000);
    EXPECT_EQ(writer.Save(path), vda::ContainerError::Ok);
    return path;
}

std::u16string ValueOf(const std::vector<filer::DocInfoRow>& rows, std::u16string_view label)
{
    for (const auto& row : rows)
        if (row.label == label)
            return row.value;
    ADD_FAILURE() << "no row";
    return u"?";
}

TEST(DocInfoRows, EveryPropertyOfACard)
{
    pctest::TempDir dir;
    const auto path = WriteCard(dir.path() / u"𠮷田家の年賀状.pcu", true);
    const auto rows = filer::DocumentInfoRows(path);
    ASSERT_EQ(rows.size(), 16u);
    const struct {
        std::u16string_view label;
        std::u16string value;
    } expected[] = {
        {u"ﾌｧｲﾙ名", u"𠮷田家の年賀状.pcu"},
        {u"ﾌｫﾙﾀﾞ", dir.path().u16string()},
        {u"作成者", u"髙橋 一郎"},
        {u"作成日時", u"2026/01/02 09:05:03"},
        {u"ﾌｧｲﾙ種別", u"PostCardV3.0Ura"},
        {u"見出し", u"年賀状2027　𠮷田様"},
        {u"ｷｰﾜｰﾄﾞ", u"年賀状,三重県"},
        {u"前回更新者", u"髙橋 花子"},
        {u"前回更新日時", u"2026/12/14 21:05:09"},
        {u"更新回数", u"12"},
        {u"総編集時間", u"1時間  0 分"},
        {u"前回印刷日時", u"2026/12/20 10:00:00"},
        {u"用紙ｻｲｽﾞ", u"はがき 100 x 148 mm"},
        {u"総ﾍﾟｰｼﾞ数", u"2 ﾍﾟｰｼﾞ"},
        {u"会社名", u"ｿﾌﾄ工房"},
    };
    for (const auto& e : expected)
        EXPECT_EQ(ValueOf(rows, e.label), e.value);
    EXPECT_EQ(ValueOf(rows, u"現在編集者"), u"");
}

TEST(DocInfoRows, MissingPropertiesStayEmptyAndUnreadableFilesSaySo)
{
    pctest::TempDir dir;
    const auto rows = filer::DocumentInfoRows(WriteCard(dir.path() / u"髙橋.pcu", false));
    ASSERT_EQ(rows.size(), 16u);
    EXPECT_EQ(ValueOf(rows, u"作成者"), u"");
    EXPECT_EQ(ValueOf(rows, u"総編集時間"), u"");
    EXPECT_EQ(ValueOf(rows, u"総ﾍﾟｰｼﾞ数"), u"不定");
    EXPECT_EQ(ValueOf(rows, u"見出し"), u"年賀状2027　𠮷田様");

    std::ofstream(dir.path() / u"住所録.csv") << "髙橋,一郎\n";
    const auto foreign = filer::DocumentInfoRows(dir.path() / u"住所録.csv");
    ASSERT_EQ(foreign.size(), 1u);
    EXPECT_EQ(foreign[0].label, u"文書情報を取得できません。");
    EXPECT_EQ(filer::DocumentInfoRows(dir.path() / u"ない.pcu").size(), 1u);
}

TEST(DocInfoRows, TheDialogShowsNoStatisticsForAFileWithout)
{
    pctest::TempDir dir;
    auto without = filer::DocumentInfoRows(WriteCard(dir.path() / u"髙橋.pcu", false));
    filer::ClearAbsentStatistics(without);
    EXPECT_EQ(ValueOf(without, u"総ﾍﾟｰｼﾞ数"), u"");
    EXPECT_EQ(ValueOf(without, u"見出し"), u"年賀状2027　𠮷田様");
    auto with = filer::DocumentInfoRows(WriteCard(dir.path() / u"𠮷田家.pcu", true));
    filer::ClearAbsentStatistics(with);
    EXPECT_EQ(ValueOf(with, u"総ﾍﾟｰｼﾞ数"), u"2 ﾍﾟｰｼﾞ");
    EXPECT_EQ(ValueOf(with, u"更新回数"), u"12");
    // A file with statistics but no page count keeps 不定.
    with[13].value = u"不定";
    filer::ClearAbsentStatistics(with);
    EXPECT_EQ(ValueOf(with, u"総ﾍﾟｰｼﾞ数"), u"不定");
    // The one row of a file that cannot be read stays as it is.
    auto foreign = filer::DocumentInfoRows(dir.path() / u"ない.pcu");
    filer::ClearAbsentStatistics(foreign);
    ASSERT_EQ(foreign.size(), 1u);
}

TEST(DocInfoRows, EditingTimeInHoursAndMinutes)
{
    const struct {
        std::int64_t hundredths;
        std::u16string text;
    } cases[] = {
        {0, u"0 分"},        {1, u"1 分"},
        {6000, u"1 分"},     {6001, u"2 分"},
        {359999, u"60 分"},  {360000, u"1時間  0 分"},
        {360001, u"1時間  1 分"}, {360000 + 9 * 6000, u"1時間  9 分"},
        {360000 + 10 * 6000, u"1時間 10 分"}, {25 * 360000 + 30 * 6000, u"25時間 30 分"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(filer::FormatEditingTime(c.hundredths), c.text) << c.hundredths;
}

TEST(PreviewSource, PictureOrWhyThereIsNone)
{
    pctest::TempDir dir;
    const auto card = WriteCard(dir.path() / u"年賀状2027.pcu", true);
    const auto locked = WriteCard(dir.path() / u"髙橋家.pcu", true, u"ﾊﾟｽﾜｰﾄﾞ秘密");
    const auto bare = WriteCard(dir.path() / u"下書き.pcu", true, {}, false);
    std::filesystem::create_directory(dir.path() / u"𠮷田家");
    std::ofstream(dir.path() / u"住所録.csv") << "髙橋,一郎\n";
    // A card cut short, as after a failed copy.
    std::vector<char> bytes(std::filesystem::file_size(card));
    std::ifstream(card, std::ios::binary).read(bytes.data(), std::streamsize(bytes.size()));
    std::ofstream(dir.path() / u"壊れた.pcu", std::ios::binary).write(bytes.data(), std::streamsize(bytes.size() / 2));

    const std::u16string noPreview = u"このファイルはビューア表示できません。";
    const struct {
        std::filesystem::path path;
        std::u16string_view password;
        bool picture;
        std::u16string text;
        bool needsPassword;
    } cases[] = {
        {card, {}, true, {}, false},
        {locked, {}, false, u"パスワードが設定されています。\n    ! でパスワードが入力できます。", true},
        {locked, u"ﾊﾟｽﾜｰﾄﾞ秘密", true, {}, false},
        {locked, u"パスワード秘密", false, noPreview, false},  // full width is another password
        {bare, {}, false, noPreview, false},
        {dir.path() / u"壊れた.pcu", {}, false, noPreview, false},
        {dir.path() / u"住所録.csv", {}, false, noPreview, false},
        {dir.path() / u"𠮷田家", {}, false, u"フォルダはビューア表示できません。", false},
        {dir.path() / u"ない.pcu", {}, false, u"ファイルが見つかりません。", false},
    };
    for (const auto& c : cases) {
        const filer::PreviewSource source = filer::ResolvePreview(c.path, c.password);
        SCOPED_TRACE(c.path.filename().string());
        EXPECT_EQ(source.png, c.picture ? kPicture : std::vector<std::uint8_t>{});
        EXPECT_EQ(source.text, c.text);
        EXPECT_EQ(source.needsPassword, c.needsPassword);
    }
}

}  // namespace
