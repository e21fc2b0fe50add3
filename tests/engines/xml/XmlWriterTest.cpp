// The XML writer: everything it writes reads back as written, and what XML
// cannot carry is left out and counted.
#include <gtest/gtest.h>

#include <string>

#include "xml/core/XmlReader.h"
#include "xml/core/XmlText.h"
#include "xml/core/XmlWriter.h"

namespace {

using qn::xml::XmlElement;
using qn::xml::XmlError;

// Decodes the writer's bytes, parses them and hands back the root element. The End event expected
// straight after the root shows that nothing follows it.
XmlElement ReadBack(const std::string& bytes)
{
    std::u16string text;
    EXPECT_EQ(qn::xml::DecodeXmlText(bytes, text, 1u << 20), XmlError::None);
    qn::xml::XmlReader reader(text);
    XmlElement root;
    EXPECT_EQ(reader.Next(), qn::xml::XmlReader::Event::StartElement);
    EXPECT_TRUE(reader.ReadElement(root)) << static_cast<int>(reader.Error());
    EXPECT_EQ(reader.Next(), qn::xml::XmlReader::Event::End);
    return root;
}

TEST(XmlWriter, TextsComeBackExactly)
{
    // By the XML standard a parser turns a literal CR LF or lone CR into LF, and literal tabs and
    // line breaks in attributes into spaces, so these must be escaped to survive. An empty text
    // must survive too.
    const std::u16string texts[] = {
        u"株式会社<山田&佐藤>",
        u"\"引用\" と 'アポストロフィ'",
        u"一行目\r\n二行目\n三行目\r",
        u"  前後の空白\tとタブ  ",
        u"𠮷田 𩸽 🗾",
        u"]]> と <![CDATA[ と &amp;",
        u"",
    };
    for (const std::u16string& t : texts) {
        qn::xml::XmlWriter w;
        w.Start("root", {{"value", t}});
        w.Leaf("text", t);
        w.End();
        EXPECT_EQ(w.Dropped(), 0u);
        const XmlElement root = ReadBack(w.Bytes());
        // Stops here on null, because the next line dereferences the pointer.
        ASSERT_NE(root.Attribute(u"value"), nullptr);
        EXPECT_EQ(*root.Attribute(u"value"), t);
        ASSERT_NE(root.Child(u"text"), nullptr);
        EXPECT_EQ(root.Child(u"text")->text, t);
    }
}

TEST(XmlWriter, LeavesOutWhatXmlCannotCarry)
{
    qn::xml::XmlWriter w;
    w.Start("root", {{"a", std::u16string(u"x\u0001y")}});
    // The length 6 is given because a plain literal would end at the embedded U+0000.
    w.Text(std::u16string(u"前\u0000\u001F\xD800後\uFFFF", 6));
    w.End();
    // One from the attribute (U+0001) and four from the text: U+0000, U+001F, the unpaired
    // surrogate U+D800 and U+FFFF.
    EXPECT_EQ(w.Dropped(), 5u);
    const XmlElement root = ReadBack(w.Bytes());
    EXPECT_EQ(*root.Attribute(u"a"), u"xy");
    EXPECT_EQ(root.text, u"前後");
}

}  // namespace
