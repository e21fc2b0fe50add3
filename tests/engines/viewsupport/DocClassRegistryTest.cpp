// The document-class registry answers the questions the file dialogs and the
// file-kind checks ask, and its table holds together.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "viewsupport/core/DocClassRegistry.h"
#include "TestText.h"

using namespace qn::vda;

namespace {

using Strings = std::vector<std::u16string>;

using pctest::Utf8;

// The lists refer to types by name only, so a misspelt or removed name would surface only at
// lookup. This walks every kind and resolves each listed name through FindDocType, and also
// requires each kind to list at least one type.
TEST(DocClassRegistry, EveryNameAKindListsIsAKnownType)
{
    for (const DocKindEntry& kind : AllDocKinds()) {
        SCOPED_TRACE(Utf8(kind.name));
        EXPECT_FALSE(kind.types.empty());
        // The braced list needs one common element type, so types, accepted and exports must stay
        // the same type for this loop to compile.
        for (auto list : {kind.types, kind.accepted, kind.exports})
            for (std::u16string_view name : list)
                EXPECT_NE(FindDocType(name), nullptr) << Utf8(name);
    }
}

// Each rule has rows on both sides. AddressV4.0Load takes the older AddressV3.0, while the kind
// AddressV4.0 takes its own class and refuses AddressV3.0. An unknown kind accepts nothing.
TEST(DocClassRegistry, KindsAcceptTheirClasses)
{
    const struct {
        const char16_t* kind;
        const char16_t* cls;
        bool accepted;
    } cases[] = {
        {u"PostCardV3.0Load", u"PostCardV3.0Omote", true},
        {u"PostCardV3.0Load", u"PostCardV1.0UraTemplate", true},
        {u"PostCardV3.0Load", u"ZuriV8.0Template", true},
        {u"PostCardV3.0Load", u"AddressV4.0", false},
        {u"AddressV4.0Load", u"AddressV4.0", true},
        {u"AddressV4.0Load", u"AddressV3.0", true},
        {u"AddressV4.0Load", u"AddressV2.0", true},
        {u"AddressV4.0Load", u"AddressStandardV1.0", true},
        {u"AddressV4.0Load", u"AddressSimpleV1.0", true},
        {u"AddressV4.0Load", u"AddressCustomizedV1.0", true},
        {u"AddressV4.0Load", u"ZuriV6.0", true},
        {u"AddressV4.0Load", u"ZuriV6.0Template", true},
        {u"AddressV4.0Load", u"UnifiedAddressbookV1.0", true},
        {u"AddressV4.0Load", u"Text", true},
        {u"AddressV4.0Load", u"vCardV3.0", true},
        {u"AddressV4.0Load", u"PostCardV3.0Omote", false},
        {u"AddressV4.0Load", u"addressv4.0", false},  // classes compare exactly
        {u"AddressV4.0", u"AddressV4.0", true},
        {u"AddressV4.0", u"AddressV3.0", false},
        {u"NoSuchKind", u"AddressV4.0", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(IsClassAccepted(c.kind, c.cls), c.accepted) << Utf8(c.kind) << " " << Utf8(c.cls);
}

// Open gives the types a dialog offers, Classes what the kind accepts, Export what it can write.
// The lists are compared whole, so their order is part of the expectation.
TEST(DocClassRegistry, TypeListsByQuery)
{
    const Strings cardTypes = {u"PostCardV3.0Omote", u"PostCardV3.0OmoteTemplate", u"PostCardV3.0Ura",
                               u"PostCardV3.0UraTemplate"};
    EXPECT_EQ(GetTypeList(u"PostCardV3.0Load", TypeListQuery::Open), cardTypes);
    // Open gives 4 names for this kind and Classes gives 14, because older and related classes are
    // accepted without being offered. Adding an accepted class to the table changes this number.
    EXPECT_EQ(GetTypeList(u"PostCardV3.0Load", TypeListQuery::Classes).size(), 14u);
    EXPECT_EQ(GetTypeList(u"RuriZadaZ3.0Uviv", TypeListQuery::Open), cardTypes);
    EXPECT_EQ(GetTypeList(u"RuriZadaZ3.0Uviv", TypeListQuery::Classes), cardTypes);
    EXPECT_EQ(GetTypeList(u"PostCardV3.0PictureSave", TypeListQuery::Export),
              (Strings{u"GIF", u"JPEG", u"BMP", u"PNG"}));
    // A known kind with nothing to export and an unknown kind both give an empty list, so a caller
    // cannot tell them apart by the result.
    EXPECT_TRUE(GetTypeList(u"AddressV4.0Load", TypeListQuery::Export).empty());
    EXPECT_EQ(GetTypeList(u"AddressV4.0Save", TypeListQuery::Open), Strings{u"AddressV4.0"});
    EXPECT_TRUE(GetTypeList(u"NoSuchKind", TypeListQuery::Open).empty());
}

// ClassDescription is answered with an empty kind. The other rows go through the kind's own lists:
// GIF has no OpenInfo under AddressV4.0Load, and AddressV4.0 has no ExportInfo there. An info
// value outside the enum, 5 here, gives no value either.
TEST(DocClassRegistry, TypeInformationByKind)
{
    const struct {
        const char16_t* type;
        const char16_t* kind;
        TypeInfoKind info;
        std::optional<std::u16string> expected;
    } cases[] = {
        {u"AddressV4.0", u"", TypeInfoKind::ClassDescription, u"住所録ファイル"},
        {u"AddressV4.0", u"AddressV4.0Load", TypeInfoKind::OpenInfo, u"住所録ファイル (*.qnr)"},
        {u"AddressV4.0", u"AddressV4.0Load", TypeInfoKind::TypeDescription, u"住所録ファイル"},
        {u"AddressV4.0", u"AddressV4.0Save", TypeInfoKind::SaveExtension, u"qnr"},
        // The save extension of text address books.
        {u"AddressBook", u"AddressV4.0OtherSave", TypeInfoKind::SaveExtension, u"jad"},
        {u"JPEG", u"PostCardV3.0PictureSave", TypeInfoKind::ExportInfo, u"JPEGファイル (*.jpg;*.jpeg;*.jpe)"},
        // Information only for entries the kind lists.
        {u"AddressBook", u"AddressV4.0Load", TypeInfoKind::SaveExtension, std::nullopt},
        {u"GIF", u"AddressV4.0Load", TypeInfoKind::OpenInfo, std::nullopt},
        {u"AddressV4.0", u"AddressV4.0Load", TypeInfoKind::ExportInfo, std::nullopt},
        {u"NoSuchType", u"AddressV4.0Load", TypeInfoKind::TypeDescription, std::nullopt},
        {u"AddressV4.0", u"AddressV4.0Load", static_cast<TypeInfoKind>(5), std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(Utf8(c.type) + " / " + Utf8(c.kind) + " / " + std::to_string(int(c.info)));
        EXPECT_EQ(GetTypeInfo(c.type, c.kind, c.info), c.expected);
    }
    EXPECT_EQ(GetClassText(u"PostCardV3.0Ura"), u"うらファイル");
    EXPECT_FALSE(GetClassText(u"NoSuchClass"));
}

// Patterns and Open types must run in parallel, one pattern for each type, so the sizes are
// compared before any position is.
TEST(DocClassRegistry, NativePatternIsFirstAmongAddressTypes)
{
    const Strings patterns = GetPatterns(u"AddressV4.0Load");
    ASSERT_EQ(patterns.size(), GetTypeList(u"AddressV4.0Load", TypeListQuery::Open).size());
    // value() throws when the class has no default extension, which fails the test here instead of
    // building a wrong pattern.
    const std::u16string native = u"*." + GetDefaultExtension(u"AddressV4.0").value();
    EXPECT_EQ(native, u"*.qnr");
    // The search looks for the native pattern inside each entry, because one entry can hold
    // several patterns joined by semicolons.
    const auto first = std::find_if(patterns.begin(), patterns.end(),
                                    [&](const std::u16string& p) { return p.find(native) != std::u16string::npos; });
    EXPECT_EQ(first - patterns.begin(), 0);
    // The text import types are there, by name.
    for (std::u16string_view t : {u"CSV", u"Text", u"UnicodeText"}) {
        const Strings types = GetTypeList(u"AddressV4.0Load", TypeListQuery::Open);
        EXPECT_NE(std::find(types.begin(), types.end(), t), types.end()) << Utf8(t);
    }
}

// A text file is recognised as a text address book by the save extension of
// "AddressBook"; the program's own address-book extensions must never be it,
// nor a plain text extension.
TEST(DocClassRegistry, AddressBookExtensionsDoNotCollideWithText)
{
    const std::u16string textBook = GetTypeInfo(u"AddressBook", u"AddressV4.0OtherSave", TypeInfoKind::SaveExtension).value();
    for (const std::u16string& cls : GetTypeList(u"AddressV4.0Load", TypeListQuery::Classes)) {
        // These three are text formats themselves, so the ban on text extensions is not applied to
        // them.
        if (cls == u"CSV" || cls == u"Text" || cls == u"UnicodeText")
            continue;
        SCOPED_TRACE(Utf8(cls));
        const auto ext = GetDefaultExtension(cls);
        // Every other accepted class must have a default extension. ASSERT leaves the test before
        // the optional is dereferenced empty.
        ASSERT_TRUE(ext);
        EXPECT_NE(*ext, textBook);
        EXPECT_NE(*ext, u"txt");
        EXPECT_NE(*ext, u"xml");
    }
}

// The answer depends on the kind as well as the class. PostCardV3.0Omote has an extension under
// RuriZadaZ3.0Uviv but none under AddressV4.0Load, which does not accept it.
TEST(DocClassRegistry, ExtensionForAClassUnderADialogKind)
{
    EXPECT_EQ(GetExtensionFor(u"PostCardV3.0Omote", u"RuriZadaZ3.0Uviv"), u"pco");
    EXPECT_EQ(GetExtensionFor(u"PostCardV3.0UraTemplate", u"PostCardV3.0Load"), u"ptu");
    EXPECT_FALSE(GetExtensionFor(u"PostCardV2.0Omote", u"RuriZadaZ3.0Uviv"));
    EXPECT_FALSE(GetExtensionFor(u"PostCardV3.0Omote", u"AddressV4.0Load"));
    EXPECT_FALSE(GetDefaultExtension(u"AllFiles"));
}

// Being accepted by a load kind does not imply a converter: AddressV4.0Load accepts ZuriV6.0, yet
// no converter of AddressV4.0 takes it.
TEST(DocClassRegistry, ConvertersOfTheNativeAddressClass)
{
    EXPECT_EQ(GetConverterNames(u"AddressV4.0"), Strings{u"QN Address"});
    EXPECT_EQ(GetConvertersAccepting(u"AddressV4.0", u"vCardV3.0"), Strings{u"QN Address"});
    EXPECT_TRUE(GetConvertersAccepting(u"AddressV4.0", u"ZuriV6.0").empty());
    EXPECT_TRUE(GetConvertersAccepting(u"PostCardV3.0Omote", u"vCardV3.0").empty());
}

// A known extension decides first, whatever its case and even with an empty head. Only an unknown
// one, such as dat, falls back to the leading bytes, and an empty class means that nothing
// matched.
TEST(DocClassRegistry, ClassOfAPlainFile)
{
    const std::string png = "\x89PNG\r\n\x1A\n rest";
    // The explicit length keeps the zero byte. Without it the string would end after two bytes and
    // hold no zero.
    const std::string binary("\x01\x02\x00\x03", 4);
    // In the vCard row the literal is split after \xBF because the b and e of begin are hex digits
    // and would be read as part of the escape.
    const struct {
        const char16_t* ext;
        std::string head;
        const char16_t* cls;
    } cases[] = {
        {u"txt", "", u"Text"},
        {u"CSV", "", u"Text"},
        {u"Xml", "<?xml", u"Text"},
        {u"vcf", "", u"vCardV3.0"},
        {u"JPG", "", u"JPEG"},
        {u"png", "", u"PNG"},
        {u"dat", png, u"PNG"},
        {u"", "GIF89a", u"GIF"},
        {u"dat", "\xEF\xBB\xBF" "begin:vcard\r\n", u"vCardV3.0"},
        {u"dat", "山田,東京\r\n", u"Text"},
        {u"dat", "\xFF\xFEH\0", u"Text"},
        {u"dat", binary, u""},
        {u"dat", "", u""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(Utf8(c.ext) + " " + c.head);
        const auto* p = reinterpret_cast<const std::uint8_t*>(c.head.data());
        EXPECT_EQ(ClassForPlainFile(c.ext, {p, c.head.size()}), c.cls);
    }
}

TEST(DocClassRegistry, DefaultFoldersAndSampleBook)
{
    EXPECT_EQ(DefaultDocumentFolder(u"C:\\Users\\u\\Documents"), u"C:\\Users\\u\\Documents\\ポルタカード");
    EXPECT_EQ(DefaultDocumentFolder(u"C:\\Docs\\"), u"C:\\Docs\\ポルタカード");
    EXPECT_EQ(SampleBookPath(u"C:\\Program Files\\PORTACD"), u"C:\\Program Files\\PORTACD\\SAMPLE\\サンプル住所録.qnr");
}

}  // namespace
