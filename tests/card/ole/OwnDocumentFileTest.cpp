/*
 * Checks which document classes count as the program's own, first by class name alone and then
 * through container files saved to a temporary folder. Both tests run over the same table, so a
 * file must get the same answer as its class.
 */
#include "card/ole/core/OwnDocumentFile.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/TestSupport.h"
#include "viewsupport/core/DocContainer.h"

namespace {

struct ClassCase {
    std::u16string documentClass;
    bool own;
};

// The refused entries include near misses: a lower-case first letter and a misspelt address book
// name, so a loose comparison would fail here.
const std::vector<ClassCase> kClasses = {
    {u"PostCardV3.0Omote", true},       {u"PostCardV3.0UraTemplate", true}, {u"PostCardV1.0Ura", true},
    {u"AddressV4.0", true},             {u"AddressStandardV1.0", true},     {u"AddressSimpleV1.0", true},
    {u"AddressCustomizedV1.0", true},   {u"MapNoteV1.0", false},            {u"SpreadsheetV2.0", false},
    {u"postcardV3.0Omote", false},      {u"Adress BookV1.0", false},
};

TEST(OwnDocumentFileTest, CardAndAddressBookClassesAreOurOwn)
{
    for (const auto& c : kClasses) {
        SCOPED_TRACE(std::string(c.documentClass.begin(), c.documentClass.end()));
        EXPECT_EQ(card::ole::IsOwnDocumentClass(c.documentClass), c.own);
    }
}

TEST(OwnDocumentFileTest, TheFilesClassDecidesAndUnreadableFilesAreNotOurs)
{
    pctest::TempDir dir;
    int n = 0;
    for (const auto& c : kClasses) {
        SCOPED_TRACE(std::string(c.documentClass.begin(), c.documentClass.end()));
        const std::string number = std::to_string(++n);
        // All the files share one name pattern and extension, so only the class stored inside can
        // tell them apart.
        const auto file = dir.path() / (u"文書" + std::u16string(number.begin(), number.end()) + u".dat");
        qn::vda::ContainerWriter writer(c.documentClass);
        ASSERT_EQ(writer.Save(file), qn::vda::ContainerError::Ok);
        EXPECT_EQ(card::ole::IsOwnDocumentFile(file), c.own);
    }
    const auto text = dir.path() / u"年賀状の文面.txt";
    // The text holds two accepted class names as plain bytes, yet it is no container and must be
    // refused.
    pctest::WriteFileBytes(text, "PostCardV3.0Omote AddressV4.0\r\n");
    EXPECT_FALSE(card::ole::IsOwnDocumentFile(text));
    EXPECT_FALSE(card::ole::IsOwnDocumentFile(dir.path() / u"ありません.pcx"));
}

} // namespace
