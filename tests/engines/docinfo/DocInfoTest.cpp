/*
 * Checks the card information record both as a bare byte stream and inside real container files
 * written to a temporary directory. WriteCard builds those files with or without a password and an
 * information stream, and the file tests then read them back by path through the summary,
 * thumbnail, flag and password functions. Failures show up in two ways: container error codes from
 * the readers that fill an output, and -1 from the functions that return a plain int. The last
 * tests need no files and cover the table of document types and the comparison of two paths.
 */
#include "docinfo/core/DocInfo.h"

#include <gtest/gtest.h>

#include "TestSupport.h"

namespace {

using qn::doc::DocInfoRecord;
namespace vda = qn::vda;

// The tests only compare these bytes for equality, so they need not form a complete image.
const std::vector<std::uint8_t> kPng = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A, 1, 2, 3};

// A card file as the engine writes it: class, summary, info and thumbnail.
std::filesystem::path WriteCard(const pctest::TempDir& dir, const std::string& name, std::u16string_view password,
                                std::uint32_t infoFlags = qn::doc::kInfoFlagOriginal, bool withInfo = true)
{
    vda::ContainerWriter writer(u"PostCardV3.0Ura");
    writer.SetText(vda::PropTag::Title, u"年賀状　髙橋様");
    writer.SetText(vda::PropTag::PaperSize, u"100 x 148 mm");
    writer.SetInt32(vda::PropTag::RevisionCount, 3);
    vda::DocDate date;
    date.year = 2026;
    date.month = 12;
    date.day = 14;
    writer.SetDate(vda::PropTag::Modified, date);
    writer.AddStream(vda::kDataStream, std::vector<std::uint8_t>{1, 2, 3});
    // Without this stream the file is still a valid card, and GetInfoFlag then reports 1 whatever
    // infoFlags was passed.
    if (withInfo) {
        DocInfoRecord info;
        info.flags = infoFlags;
        info.comment = u"三重県の親戚へ〜";
        info.program = u"PORTACD 1.0";
        writer.AddStream(vda::kDocInfoStream, qn::doc::SerializeDocInfo(info));
    }
    writer.AddStream(vda::kThumbStream, kPng);
    // An empty password means an unprotected file, so the writer is not asked to protect anything.
    if (!password.empty())
        writer.SetPassword(password, 1000);
    const auto path = dir / name;
    // EXPECT is needed here because ASSERT returns without a value and so cannot be used in a
    // function that returns a path.
    EXPECT_EQ(writer.Save(path), vda::ContainerError::Ok);
    return path;
}

TEST(DocInfoStream, RoundTripsAndRefusesDamage)
{
    DocInfoRecord info;
    info.flags = 0;
    info.comment = u"〜髙島屋にて";
    info.program = u"PORTACD 1.0";
    const auto bytes = qn::doc::SerializeDocInfo(info);
    DocInfoRecord back;
    ASSERT_TRUE(qn::doc::ParseDocInfo(bytes, back));
    EXPECT_EQ(back, info);

    // Every cut of the stream is refused and leaves the output alone.
    for (std::size_t n = 0; n < bytes.size(); ++n) {
        // A fresh record with a marker comment in each round shows that a failed parse writes
        // nothing, even when the cut falls late in the stream. The loop stops one byte short of
        // the full length, which is the one size that parses.
        DocInfoRecord out;
        out.comment = u"untouched";
        EXPECT_FALSE(qn::doc::ParseDocInfo(std::span(bytes).first(n), out)) << n;
        EXPECT_EQ(out.comment, u"untouched");
    }
    // A newer version and a huge text length are refused.
    auto newer = bytes;
    // Each damaged copy starts from the good bytes, so only the changed field can be the cause of
    // the refusal.
    newer[0] = 2;
    EXPECT_FALSE(qn::doc::ParseDocInfo(newer, back));
    auto huge = bytes;
    huge[8] = 0xFF;
    huge[9] = 0xFF;
    huge[10] = 0xFF;
    EXPECT_FALSE(qn::doc::ParseDocInfo(huge, back));
}

TEST(DocInfoFile, SummaryAndThumbnailWithoutOpeningTheCard)
{
    pctest::TempDir dir;
    const auto path = WriteCard(dir, "年賀.pcu", u"");
    qn::doc::FileSummary summary;
    ASSERT_EQ(qn::doc::ReadFileSummary(path, summary), vda::ContainerError::Ok);
    EXPECT_EQ(summary.documentClass, u"PostCardV3.0Ura");
    EXPECT_EQ(summary.title, u"年賀状　髙橋様");
    EXPECT_EQ(summary.paperSize, u"100 x 148 mm");
    EXPECT_EQ(summary.revisionCount, 3);
    EXPECT_EQ(summary.modified.year, 2026);
    EXPECT_FALSE(summary.isProtected);
    EXPECT_TRUE(summary.hasThumbnail);
    EXPECT_EQ(summary.info.comment, u"三重県の親戚へ〜");
    std::vector<std::uint8_t> png;
    // An unprotected thumbnail is read with an empty password.
    ASSERT_EQ(qn::doc::ReadThumbnail(path, u"", png), vda::ContainerError::Ok);
    EXPECT_EQ(png, kPng);
    EXPECT_EQ(qn::doc::GetInfoFlag(path), 1);
}

TEST(DocInfoFile, ProtectedFileKeepsItsThumbnailAndChecksThePassword)
{
    pctest::TempDir dir;
    const auto path = WriteCard(dir, "secret.pcu", u"ﾊﾟｽ髙1");
    EXPECT_EQ(qn::doc::GetProtectionKind(path), 1);
    qn::doc::FileSummary summary;
    ASSERT_EQ(qn::doc::ReadFileSummary(path, summary), vda::ContainerError::Ok);
    EXPECT_TRUE(summary.isProtected);
    // The thumbnail is in the file, but the summary is read without a password and so reports
    // none. ReadThumbnail below still returns it once the right password is given.
    EXPECT_FALSE(summary.hasThumbnail);
    EXPECT_EQ(summary.title, u"年賀状　髙橋様");  // the summary stays readable

    struct Case {
        std::u16string password;
        int expected;
    } const cases[] = {{u"ﾊﾟｽ髙1", 0}, {u"ﾊﾟｽ高1", 1}, {u"", 1}, {u"ﾊﾟｽ髙1 ", 1}, {u"ﾊﾟｽ髙", 1}};
    for (const Case& c : cases)
        EXPECT_EQ(qn::doc::CheckDocInfoPassword(path, c.password), c.expected);

    std::vector<std::uint8_t> png;
    EXPECT_EQ(qn::doc::ReadThumbnail(path, u"wrong", png), vda::ContainerError::WrongPassword);
    // A wrong password leaves the output vector empty, so the next call starts from a clean
    // buffer.
    EXPECT_TRUE(png.empty());
    EXPECT_EQ(qn::doc::ReadThumbnail(path, u"ﾊﾟｽ髙1", png), vda::ContainerError::Ok);
    EXPECT_EQ(png, kPng);
}

TEST(DocInfoFile, InformationFlagAndUnreadableFiles)
{
    pctest::TempDir dir;
    EXPECT_EQ(qn::doc::GetInfoFlag(WriteCard(dir, "copy.pcu", u"", 0)), 0);
    // The flags passed here are 0 as in the file above, but no information stream is written, so
    // the answer is 1 and not 0.
    EXPECT_EQ(qn::doc::GetInfoFlag(WriteCard(dir, "plain.pcu", u"", 0, false)), 1);

    const auto missing = dir / "none.pcu";
    // -1 stands for a file that could not be read, apart from the 0 and 1 of a real answer. A file
    // that exists but is no container gets the same -1 below.
    EXPECT_EQ(qn::doc::GetProtectionKind(missing), -1);
    EXPECT_EQ(qn::doc::CheckDocInfoPassword(missing, u"x"), -1);
    pctest::TempDir other;
    const auto text = other / "memo.txt";
    FILE* f = std::fopen(text.string().c_str(), "wb");
    ASSERT_NE(f, nullptr);
    std::fputs("not a card", f);
    std::fclose(f);
    qn::doc::FileSummary summary;
    EXPECT_EQ(qn::doc::ReadFileSummary(text, summary), vda::ContainerError::NotContainer);
    EXPECT_EQ(qn::doc::GetProtectionKind(text), -1);
}

TEST(DocInfoTypes, CardGroupListsTheFourCurrentTypes)
{
    const auto types = qn::doc::GetDocumentTypes(u"PostCardV3.0Load");
    // ASSERT stops the test here if the count is wrong, because the lines below index into the
    // list.
    ASSERT_EQ(types.size(), 4u);
    EXPECT_EQ(types[0].type, u"PostCardV3.0Omote");
    EXPECT_EQ(types[0].patterns, u"*.pco");
    EXPECT_EQ(types[2].extension, u"pcu");
    EXPECT_TRUE(qn::doc::GetDocumentTypes(u"NoSuchGroup").empty());
}

TEST(DocInfoTypes, MarksOnlyTheActiveCardsOwnFile)
{
    // Paths match without regard to letter case or to the kind of slash, so c:/ and .PCU still
    // name the active card. An empty path on either side never marks.
    struct Case {
        const char16_t* active;
        const char16_t* chosen;
        bool marks;
    } const cases[] = {
        {u"C:\\はがき\\年賀.pcu", u"c:/はがき/年賀.PCU", true},
        {u"C:\\はがき\\年賀.pcu", u"C:\\はがき\\年賀2.pcu", false},
        {u"", u"C:\\はがき\\年賀.pcu", false},
        {u"C:\\はがき\\年賀.pcu", u"", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(qn::doc::MarksFile(c.active, c.chosen), c.marks);
}

}  // namespace
