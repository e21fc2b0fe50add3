/*
 * Checks the table of document classes and file types, then the path helpers that work beside it.
 * The type lookups take a purpose, a class and sometimes a variant, and answer with lists,
 * descriptions or an extension. The path part covers drive kinds, folder creation, file identity
 * and splitting of names. Lookups that fill an output argument leave it alone when they find
 * nothing, so the tests load it with a marker text first.
 */
#include "uilib/documents/core/DocumentTypes.h"

#include <gtest/gtest.h>

#include "DocumentFixture.h"

namespace {

using qx::doc::TypePurpose;
using Names = std::vector<std::u16string>;

TEST(DocumentFileTypes, ListsPerPurposeAndClass)
{
    // The expected lists are compared in order, so a reordered type table fails here as well as a
    // missing entry.
    EXPECT_EQ(qx::doc::GetDocumentFileTypes(TypePurpose::Open, u"PostCardV3.0Load"),
              (Names{u"PostCardV3.0Omote", u"PostCardV3.0OmoteTemplate", u"PostCardV3.0Ura",
                     u"PostCardV3.0UraTemplate"}));
    // A save class lists the descriptions of its save types.
    EXPECT_EQ(qx::doc::GetDocumentFileTypes(TypePurpose::Save, u"AddressV4.0Save"),
              (Names{u"住所録ファイル (*.qnr)"}));
    // Another class saving lists the classes it accepts.
    EXPECT_EQ(qx::doc::GetDocumentFileTypes(TypePurpose::Save, u"AddressV3.0"), (Names{u"AddressV3.0"}));
    EXPECT_EQ(qx::doc::GetDocumentFileTypes(TypePurpose::Export, u"PostCardV3.0PictureSave"),
              (Names{u"GIF", u"JPEG", u"BMP", u"PNG"}));
    // Variant 2 empties the export list but not the open list of the same class, so the variant is
    // judged together with the purpose.
    EXPECT_TRUE(qx::doc::GetDocumentFileTypes(TypePurpose::Export, u"PostCardV3.0PictureSave", 2).empty());
    EXPECT_EQ(qx::doc::GetDocumentFileTypes(TypePurpose::Open, u"PostCardV3.0PictureSave", 2).size(), 4u);
    // Unknown variants give an empty list and don't fall back to the default one, even for a class
    // that has types.
    for (int variant : {0, 3, 17})
        EXPECT_TRUE(qx::doc::GetDocumentFileTypes(TypePurpose::Open, u"PostCardV3.0Load", variant).empty());
    EXPECT_TRUE(qx::doc::GetDocumentFileTypes(TypePurpose::Open, u"未登録のクラス").empty());
}

TEST(DocumentFileTypes, TypeInformationAndStrings)
{
    // Opening gives the description with its file pattern, while saving through the same class
    // gives the bare description.
    EXPECT_EQ(qx::doc::GetDocumentTypeInfo(u"PostCardV3.0Ura", TypePurpose::Open, u"PostCardV3.0Load"),
              u"うらファイル (*.pcu)");
    EXPECT_EQ(qx::doc::GetDocumentTypeInfo(u"PostCardV3.0Ura", TypePurpose::Save, u"PostCardV3.0Load"),
              u"うらファイル");
    // Not a type of the class: nothing for opening.
    EXPECT_EQ(qx::doc::GetDocumentTypeInfo(u"AddressV4.0", TypePurpose::Open, u"PostCardV3.0Load"), u"");
    // The wording isn't fixed here, just that PNG has a description by default and loses it under
    // variant 2, in step with the export list above.
    EXPECT_NE(qx::doc::GetDocumentTypeInfo(u"PNG", TypePurpose::Export, u"PostCardV3.0PictureSave"), u"");
    EXPECT_EQ(qx::doc::GetDocumentTypeInfo(u"PNG", TypePurpose::Export, u"PostCardV3.0PictureSave", 2), u"");

    // The old text is a marker: a successful lookup replaces it, and an unknown class must leave
    // it standing.
    std::u16string text = u"前の値";
    // With a null type the class describes itself. With a type given, as in the next call, the
    // type is looked up within the class.
    qx::doc::GetDocumentTypeString(u"AddressV4.0", nullptr, text);
    EXPECT_EQ(text, u"住所録ファイル");
    const std::u16string type = u"PostCardV3.0OmoteTemplate";
    qx::doc::GetDocumentTypeString(u"PostCardV3.0Load", &type, text);
    EXPECT_EQ(text, u"おもてテンプレート");
    text = u"前の値";
    qx::doc::GetDocumentTypeString(u"未登録", nullptr, text);
    EXPECT_EQ(text, u"前の値");
}

TEST(DocumentFileTypes, SaveTypeExtension)
{
    std::u16string out = u"既定";
    qx::doc::FindSaveTypeInfo(u"AddressV4.0", u"AddressV4.0Save", out);
    // The extension comes back without a dot.
    EXPECT_EQ(out, u"qnr");
    out = u"既定";
    qx::doc::FindSaveTypeInfo(u"Text", u"AddressV4.0OtherSave", out);
    EXPECT_NE(out, u"既定");
    out = u"既定";
    // CSV isn't a save type of this class, so the caller's default extension survives.
    qx::doc::FindSaveTypeInfo(u"CSV", u"AddressV4.0Save", out);
    EXPECT_EQ(out, u"既定");
}

TEST(PathKind, NumbersAsTheFileCommandsCountThem)
{
    // Stands in for the system's drive query, so the results don't depend on the drives of the
    // machine running the test.
    const qn::vda::DriveKindFn drives = [](char16_t d) {
        switch (d) {
        case u'C': return qn::vda::PathKind::LocalDisk;
        case u'D': return qn::vda::PathKind::CdRom;
        case u'E': return qn::vda::PathKind::Removable;
        case u'Z': return qn::vda::PathKind::Network;
        default: return qn::vda::PathKind::Unknown;
        }
    };
    // Hard disk and CD-ROM share kind 1. The network share gets 4 from its leading backslashes and
    // the web address gets 3, neither having a drive letter to look up. An unknown drive, a bare
    // file name and an empty path all end at 0.
    const struct {
        std::u16string path;
        int kind;
    } rows[] = {
        {u"C:\\Users\\佐藤\\Documents\\年賀状.pcu", 1},
        {u"D:\\SAMPLES\\寒中見舞い.pcu", 1},
        {u"E:\\DCIM\\100CANON\\IMG_0001.JPG", 2},
        {u"\\\\ファイルサーバー\\共有\\住所録.qnr", 4},
        {u"https://example.jp/cards/a.pcu", 3},
        {u"Q:\\a.pcu", 0},
        {u"年賀状.pcu", 0},
        {u"", 0},
    };
    for (const auto& row : rows)
        EXPECT_EQ(qx::doc::MapPathKind(row.path, drives), row.kind) << std::string(row.path.begin(), row.path.end());
}

TEST(EnsureFolder, MakesFoldersAndReportsWhatStandsInTheWay)
{
    // The steps build on one another: a folder made by one call is the obstacle or the parent for
    // a later one, so their order matters.
    pctest::TempDir dir;
    // A mode of 2 is refused before anything is created.
    EXPECT_EQ(qx::doc::EnsureFolder((dir.path() / u"作らない").u16string(), 2), -239);
    EXPECT_FALSE(std::filesystem::exists(dir.path() / u"作らない"));
    EXPECT_EQ(qx::doc::EnsureFolder((dir.path() / u"年賀状").u16string(), 0), 0);
    EXPECT_TRUE(std::filesystem::is_directory(dir.path() / u"年賀状"));
    // The same call that just succeeded now reports -5, because an existing folder isn't treated
    // as success.
    EXPECT_EQ(qx::doc::EnsureFolder((dir.path() / u"年賀状").u16string(), 0), -5);
    // Mode 0 makes the last level only. With the parent 2027 missing it fails and leaves no
    // half-made path, and mode 1 then creates both levels.
    EXPECT_LT(qx::doc::EnsureFolder((dir / "2027" / u"親戚").u16string(), 0), 0);
    EXPECT_FALSE(std::filesystem::exists(dir / "2027"));
    EXPECT_EQ(qx::doc::EnsureFolder((dir / "2027" / u"親戚").u16string(), 1), 0);
    EXPECT_TRUE(std::filesystem::is_directory(dir / "2027" / u"親戚"));
    doctest_files::WriteBytes(dir.path() / u"ファイル", "x");
    // A file of that name gives -34, distinct from the -5 for an existing folder.
    EXPECT_EQ(qx::doc::EnsureFolder((dir.path() / u"ファイル").u16string(), 1), -34);
    EXPECT_EQ(qx::doc::EnsureFolder(u"", 0), -1);
}

TEST(PathFunctions, SameFileAndPathParts)
{
    pctest::TempDir dir;
    doctest_files::WriteBytes(dir.path() / u"年賀.pcu", "x");
    doctest_files::WriteBytes(dir.path() / u"喪中.pcu", "y");
    // The second path has an extra "." step, so the two texts differ and comparing strings
    // wouldn't be enough.
    EXPECT_TRUE(qx::doc::IsSameFile((dir.path() / u"年賀.pcu").u16string(), (dir / "." / u"年賀.pcu").u16string()));
    EXPECT_FALSE(qx::doc::IsSameFile((dir.path() / u"年賀.pcu").u16string(), (dir.path() / u"喪中.pcu").u16string()));
    // Even identical paths don't count as the same file when nothing exists there.
    EXPECT_FALSE(qx::doc::IsSameFile((dir.path() / u"無い.pcu").u16string(), (dir.path() / u"無い.pcu").u16string()));

    // The second row guards two traps: the dot in folder a.b must not be taken for an extension,
    // and of the two dots in the name the last one counts. In the third row the drive part is
    // server plus share, and a name without an extension gets .bak appended.
    const struct {
        std::u16string path, without, name, drive, replaced;
    } rows[] = {
        {u"C:\\年賀状\\2027\\田中様.pcu", u"C:\\年賀状\\2027\\田中様", u"田中様.pcu", u"C:",
         u"C:\\年賀状\\2027\\田中様.bak"},
        {u"D:\\a.b\\三室.old.pcu", u"D:\\a.b\\三室.old", u"三室.old.pcu", u"D:", u"D:\\a.b\\三室.old.bak"},
        {u"\\\\srv\\共有\\住所録", u"\\\\srv\\共有\\住所録", u"住所録", u"\\\\srv\\共有",
         u"\\\\srv\\共有\\住所録.bak"},
        {u"メモ.txt", u"メモ", u"メモ.txt", u"", u"メモ.bak"},
    };
    for (const auto& row : rows) {
        EXPECT_EQ(qx::doc::SprGetPathWithoutExtension(row.path), row.without);
        EXPECT_EQ(qx::doc::SprGetFileNamePart(row.path), row.name);
        EXPECT_EQ(qx::doc::SprGetDrivePart(row.path), row.drive);
        EXPECT_EQ(qx::doc::SprReplaceExtension(row.path, u"bak"), row.replaced);
    }
}

}  // namespace
