#include "filer/core/DocStream.h"

#include <gtest/gtest.h>

#include <fstream>

#include "TestSupport.h"

namespace {

namespace vda = qn::vda;

std::filesystem::path WriteCard(const pctest::TempDir& dir, const std::string& name, std::u16string_view password)
{
    vda::ContainerWriter writer(u"PostCardV3.0Omote");
    writer.AddStream(vda::kDataStream, std::vector<std::uint8_t>{1, 2, 3});
    if (!password.empty())
        writer.SetPassword(password, 1000);
    const auto path = dir / name;
    EXPECT_EQ(writer.Save(path), vda::ContainerError::Ok);
    return path;
}

TEST(DocStream, PasswordChecks)
{
    pctest::TempDir dir;
    const auto locked = WriteCard(dir, "locked.pco", u"とうきょう2027");
    const auto open = WriteCard(dir, "open.pco", u"");
    const struct {
        std::filesystem::path path;
        std::u16string typed;
        bool strict;
        std::uint32_t result;
    } rows[] = {
        {locked, u"", false, filer::kDocPasswordMatch},  // nothing typed, not strict: no check
        {locked, u"", true, filer::kDocPasswordMismatch},
        {locked, u"とうきょう2027", false, filer::kDocPasswordMatch},
        {locked, u"とうきょう2027", true, filer::kDocPasswordMatch},
        {locked, u"とうきょう2028", false, filer::kDocPasswordMismatch},
        {locked, u"とうきょう", true, filer::kDocPasswordMismatch},
        {open, u"", true, filer::kDocPasswordMatch},
        {open, u"", false, filer::kDocPasswordMatch},
        {open, u"何か", false, filer::kDocPasswordMismatch},
        {open, u"何か", true, filer::kDocPasswordMismatch},
    };
    for (const auto& row : rows) {
        vda::ContainerReader reader;
        ASSERT_TRUE(filer::OpenDocStream(reader, row.path));
        EXPECT_EQ(filer::CheckDocPassword(reader, row.typed, row.strict), row.result)
            << row.path << " strict " << row.strict;
    }
}

TEST(DocStream, VersionAndUnreadableDocuments)
{
    pctest::TempDir dir;
    const auto card = WriteCard(dir, "card.pco", u"");
    vda::ContainerReader reader;
    ASSERT_TRUE(filer::OpenDocStream(reader, card));
    const int version = filer::ReadDocVersion(reader);
    EXPECT_TRUE(version == 2 || version == 3) << version;

    const auto junk = dir / "junk.pco";
    std::ofstream(junk, std::ios::binary) << "V03 but not a document";
    EXPECT_FALSE(filer::OpenDocStream(reader, junk));
    EXPECT_EQ(filer::ReadDocVersion(reader), -1);
    EXPECT_EQ(filer::CheckDocPassword(reader, u"x", false), filer::kDocPasswordUnreadable);
    EXPECT_EQ(filer::CheckDocPassword(reader, u"", false), filer::kDocPasswordMatch);
}

}  // namespace
