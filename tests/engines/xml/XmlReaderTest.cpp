// The XML reader: what it hands over of well-formed files in each encoding,
// and what it refuses (DTDs, entities of their own, faults, limits).
#include <gtest/gtest.h>

#include <string>

#include "misc/core/Cp932.h"
#include "xml/core/XmlReader.h"
#include "xml/core/XmlText.h"

namespace {

using qn::xml::XmlElement;
using qn::xml::XmlError;
using qn::xml::XmlReader;

// Far above the size of the texts read here, so the size limit is met only where a test passes a
// smaller one.
constexpr std::size_t kMax = 1u << 20;

// The root element read whole from bytes; the error when it fails.
XmlError ReadRoot(std::string_view bytes, XmlElement& root, qn::xml::XmlLimits limits = {})
{
    std::u16string text;
    // Decoding comes before any parsing, so a fault in the encoding is reported even when the
    // markup is wrong too.
    if (const XmlError e = qn::xml::DecodeXmlText(bytes, text, kMax); e != XmlError::None) return e;
    XmlReader reader(text, limits);
    // A declaration or comment before the root brings no event of its own, so the first event of a
    // good file is the root's start.
    if (reader.Next() != XmlReader::Event::StartElement) return reader.Error();
    if (!reader.ReadElement(root)) return reader.Error();
    // Reading goes on past the root because some faults lie behind it: "<a/><b/>" and text after
    // the root have a good first element and fail only here.
    for (;;) {
        const auto event = reader.Next();
        if (event == XmlReader::Event::End) return XmlError::None;
        if (event == XmlReader::Event::Error) return reader.Error();
    }
}

// Writes the byte order mark and then each 16-bit unit, so U+9023 becomes 90 23 or 23 90.
// Surrogates go out unit by unit without a check, which lets a later test build a file with half a
// pair.
std::string Utf16Bytes(std::u16string_view text, bool bigEndian)
{
    std::string bytes = bigEndian ? "\xFE\xFF" : "\xFF\xFE";
    for (char16_t c : text) {
        const char hi = static_cast<char>(c >> 8), lo = static_cast<char>(c & 0xFF);
        bytes += bigEndian ? std::string{hi, lo} : std::string{lo, hi};
    }
    return bytes;
}

TEST(XmlReader, ReadsTheSameNamesInEveryEncodingItAccepts)
{
    // The "%" is replaced by the encoding name of each case. The 𠮷 lies outside the 16-bit range,
    // so it needs a surrogate pair in UTF-16 and four bytes in UTF-8.
    const std::u16string body = u"<?xml version=\"1.0\" encoding=\"%\"?>\n<連絡先 氏名=\"𠮷田 花子\">髙橋&amp;齋藤</連絡先>";
    auto with = [&](std::u16string_view encoding) {
        std::u16string t = body;
        t.replace(t.find(u'%'), 1, encoding);
        return t;
    };
    struct Case {
        const char* label;
        std::string bytes;
    };
    // The last row cuts the declaration off: 2 characters for "?>" and 1 for the line end, so the
    // text starts at the root.
    const Case cases[] = {
        {"UTF-8 without a mark", qn::misc::Utf16ToUtf8(with(u"UTF-8"))},
        {"UTF-8 with its mark", "\xEF\xBB\xBF" + qn::misc::Utf16ToUtf8(with(u"utf-8"))},
        {"UTF-16 little-endian", Utf16Bytes(with(u"UTF-16"), false)},
        {"UTF-16 big-endian", Utf16Bytes(with(u"UTF-16"), true)},
        {"no declaration", qn::misc::Utf16ToUtf8(body.substr(body.find(u"?>") + 3))},
    };
    for (const Case& c : cases) {
        XmlElement root;
        ASSERT_EQ(ReadRoot(c.bytes, root), XmlError::None) << c.label;
        EXPECT_EQ(root.name, u"連絡先") << c.label;
        // The attribute pointer is null when the name is not found, so this must stop the test
        // before the next line follows it.
        ASSERT_NE(root.Attribute(u"氏名"), nullptr) << c.label;
        EXPECT_EQ(*root.Attribute(u"氏名"), u"𠮷田 花子") << c.label;
        EXPECT_EQ(root.text, u"髙橋&齋藤") << c.label;
    }
    // Shift_JIS holds no 𠮷: its own text instead.
    const std::string sjis = qn::misc::Utf16ToCp932(u"<?xml version=\"1.0\" encoding=\"Shift_JIS\"?><名簿 区=\"港区\">ソ表十</名簿>");
    XmlElement root;
    ASSERT_EQ(ReadRoot(sjis, root), XmlError::None);
    EXPECT_EQ(root.name, u"名簿");
    EXPECT_EQ(*root.Attribute(u"区"), u"港区");
    // In Shift_JIS ソ is 83 5C, and 5C alone is the backslash; 表 and 十 end in the same byte.
    EXPECT_EQ(root.text, u"ソ表十") << "trail bytes that look like a backslash stay in their characters";
}

TEST(XmlReader, TextKeepsItsLinesReferencesAndCdata)
{
    XmlElement root;
    // Raw line ends are unified, so CR LF and a lone CR both become LF, but characters written as
    // references are kept: "&#13;" stays a CR. References inside CDATA are not resolved. Comments
    // and processing instructions leave nothing in the text, and the pieces around them join into
    // one string.
    ASSERT_EQ(ReadRoot("<a x='1&#10;2' y=\"tab\there\">first\r\nsecond\rthird&#13;&#x1F5FE;&#26085;<![CDATA[<b>&amp;</b>]]>"
                       "<!-- a comment --><?pi data?><c/><d k=\"&quot;&apos;&lt;&gt;\"></d></a>",
                       root),
              XmlError::None);
    EXPECT_EQ(*root.Attribute(u"x"), u"1\n2") << "a written line end stays";
    EXPECT_EQ(*root.Attribute(u"y"), u"tab here") << "a raw tab in a value is a blank";
    EXPECT_EQ(root.text, u"first\nsecond\nthird\r\U0001F5FE日<b>&amp;</b>");
    // The empty tag and the start and end pair both count as children; the size is checked first
    // because the next lines index into the list.
    ASSERT_EQ(root.children.size(), 2u);
    EXPECT_EQ(root.children[0].name, u"c");
    EXPECT_EQ(*root.children[1].Attribute(u"k"), u"\"'<>");
    // Child hands back a pointer to the element in the list and not a copy, so it is valid only
    // while that list is unchanged.
    EXPECT_EQ(root.Child(u"d"), &root.children[1]);
}

// Elements are found without their prefix, "c:Item" as "Item", but an attribute is looked up by
// its name as written, prefix included.
TEST(XmlReader, NamespacePrefixesArePassedOverByLocalName)
{
    XmlElement root;
    ASSERT_EQ(ReadRoot("<c:ContactXML xmlns:c=\"http://www.xmlns.org/2002/ContactXML\"><c:Item xml:lang=\"ja-JP\"/></c:ContactXML>",
                       root),
              XmlError::None);
    EXPECT_EQ(root.LocalName(), u"ContactXML");
    ASSERT_NE(root.Child(u"Item"), nullptr);
    EXPECT_EQ(*root.Child(u"Item")->Attribute(u"xml:lang"), u"ja-JP");
}

TEST(XmlReader, RefusesWhatItMustNotRead)
{
    struct Case {
        const char* label;
        std::string bytes;
        XmlError expected;
    };
    // A reference that is well formed but not allowed is an Entity error, while a broken one is
    // Syntax: "&nbsp;" against "&#;". A document type is refused before its entities matter, so
    // the external entity row reports Doctype. Among the encoding rows, C0 BC is an overlong "<",
    // ED A0 80 would be U+D800, and E5 B1 lacks its third byte. The UTF-16 row gives its length of
    // 8, as its zero bytes would otherwise end the string early.
    const Case cases[] = {
        {"a document type", "<!DOCTYPE ContactXML SYSTEM \"ContactXML_01_01_20020615.dtd\"><ContactXML/>", XmlError::Doctype},
        {"an internal subset with an entity",
         "<?xml version=\"1.0\"?><!DOCTYPE a [<!ENTITY e SYSTEM \"file:///etc/passwd\">]><a>&e;</a>", XmlError::Doctype},
        {"a document type inside the root", "<a><!DOCTYPE a></a>", XmlError::Doctype},
        {"an entity never declared", "<a>&nbsp;</a>", XmlError::Entity},
        {"a parameter-like reference", "<a>&%e;</a>", XmlError::Entity},
        {"a character reference to NUL", "<a>&#0;</a>", XmlError::Entity},
        {"a character reference to a surrogate", "<a>&#xD800;</a>", XmlError::Entity},
        {"a character reference past Unicode", "<a>&#x110000;</a>", XmlError::Entity},
        {"an entity in an attribute", "<a b=\"&ext;\"/>", XmlError::Entity},
        {"a bare ampersand", "<a>山田 & 佐藤</a>", XmlError::Syntax},
        {"a reference without digits", "<a>&#;</a>", XmlError::Syntax},
        {"tags crossed", "<a><b></a></b>", XmlError::Syntax},
        {"an element left open", "<a><b>text</b>", XmlError::Syntax},
        {"two roots", "<a/><b/>", XmlError::Syntax},
        {"text after the root", "<a/>後ろ", XmlError::Syntax},
        {"text before the root", "前<a/>", XmlError::Syntax},
        {"no root at all", "<?xml version=\"1.0\"?>\n<!-- only -->", XmlError::Syntax},
        {"an empty file", "", XmlError::Syntax},
        {"an attribute twice", "<a b=\"1\" b=\"2\"/>", XmlError::Syntax},
        {"an attribute without quotes", "<a b=1/>", XmlError::Syntax},
        {"attributes run together", "<a b=\"1\"c=\"2\"/>", XmlError::Syntax},
        {"a less-than in a value", "<a b=\"x<y\"/>", XmlError::Syntax},
        {"a control character", std::string("<a>\x01</a>"), XmlError::Syntax},
        {"a comment never closed", "<a><!-- open</a>", XmlError::Syntax},
        {"a cut CDATA", "<a><![CDATA[abc</a>", XmlError::Syntax},
        {"a name starting with a digit", "<1a/>", XmlError::Syntax},
        {"cut UTF-8", "<a>\xE5\xB1</a>", XmlError::Encoding},
        {"overlong UTF-8", "<a>\xC0\xBC</a>", XmlError::Encoding},
        {"UTF-8 of a surrogate", "<a>\xED\xA0\x80</a>", XmlError::Encoding},
        {"Shift_JIS bytes in a UTF-8 file", qn::misc::Utf16ToCp932(u"<a>山田</a>"), XmlError::Encoding},
        {"an encoding not read", "<?xml version=\"1.0\" encoding=\"EUC-JP\"?><a/>", XmlError::Encoding},
        {"UTF-16 without its mark", std::string("<\0a\0/\0>\0", 8), XmlError::Encoding},
        {"a mark that contradicts the declaration", "\xEF\xBB\xBF<?xml version=\"1.0\" encoding=\"Shift_JIS\"?><a/>",
         XmlError::Encoding},
        {"UTF-16 with an unpaired surrogate", Utf16Bytes(u"<a>\xD842</a>", false), XmlError::Encoding},
    };
    for (const Case& c : cases) {
        XmlElement root;
        // Expected and not asserted, so one wrong row does not hide the others.
        EXPECT_EQ(ReadRoot(c.bytes, root), c.expected) << c.label;
    }
}

TEST(XmlReader, LimitsEndTheReadOfAHostileFile)
{
    // The limits themselves are still allowed: 8 levels and 4 attributes pass, 9 and 5 do not. The
    // root counts as an element, so 100 children make 101.
    qn::xml::XmlLimits limits;
    limits.maxDepth = 8;
    limits.maxElements = 100;
    limits.maxAttributes = 4;
    std::string deep;
    for (int i = 0; i < 9; ++i) deep += "<a>";
    for (int i = 0; i < 9; ++i) deep += "</a>";
    std::string wide = "<r>";
    for (int i = 0; i < 100; ++i) wide += "<e/>";
    wide += "</r>";
    XmlElement root;
    EXPECT_EQ(ReadRoot(deep, root, limits), XmlError::TooLarge) << "nine levels";
    // Cuts one level off: 3 characters of the first "<a>" and 4 of the last "</a>", 7 of the 63 in
    // all. Assigning {} in the argument clears what the previous read left in the root.
    EXPECT_EQ(ReadRoot(deep.substr(3, deep.size() - 7), root = {}, limits), XmlError::None) << "eight levels";
    EXPECT_EQ(ReadRoot(wide, root = {}, limits), XmlError::TooLarge) << "101 elements";
    EXPECT_EQ(ReadRoot("<a b='1' c='2' d='3' e='4' f='5'/>", root = {}, limits), XmlError::TooLarge);
    EXPECT_EQ(ReadRoot("<a b='1' c='2' d='3' e='4'/>", root = {}, limits), XmlError::None);
    std::u16string text;
    // One character over the limit is enough. The decoder refuses it itself, before a reader
    // exists.
    EXPECT_EQ(qn::xml::DecodeXmlText(std::string(2048, ' '), text, 2047), XmlError::TooLarge);
}

}  // namespace
