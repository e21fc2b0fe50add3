/*
 * Checks class enumeration, name, icon and conversion lookups against real keys in
 * HKEY_CLASSES_ROOT. The fixture writes a few classes before its first test and deletes them after
 * the last, and the tests add no keys of their own, so their order does not matter. Classes
 * installed on the machine can turn up in the results as well, which is why the tests look for
 * their own class ids instead of comparing whole lists. Collector turns the enumeration callback
 * into a map that can be searched afterwards. The last test covers the clipboard format table and
 * needs none of these keys.
 */
#include "uilib/ole/QxOleRegistry.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>

#include "uilib/ole/QxOleFormats.h"

namespace {

// Classes of this test only, removed again when it ends.
const CLSID kStamp = {0x6a1f0c01, 0x2b3c, 0x4d5e, {0x80, 0x11, 0x22, 0x33, 0x44, 0x55, 0x66, 0x01}};
const CLSID kAutoConverted = {0x6a1f0c01, 0x2b3c, 0x4d5e, {0x80, 0x11, 0x22, 0x33, 0x44, 0x55, 0x66, 0x02}};
const CLSID kRefused = {0x6a1f0c01, 0x2b3c, 0x4d5e, {0x80, 0x11, 0x22, 0x33, 0x44, 0x55, 0x66, 0x03}};
const CLSID kEditor = {0x6a1f0c01, 0x2b3c, 0x4d5e, {0x80, 0x11, 0x22, 0x33, 0x44, 0x55, 0x66, 0x04}};
const CLSID kPlain = {0x6a1f0c01, 0x2b3c, 0x4d5e, {0x80, 0x11, 0x22, 0x33, 0x44, 0x55, 0x66, 0x05}};

// The braced form is 38 characters plus the terminator, so 40 is enough. Class keys and CLSID
// values in the registry use the same form.
std::wstring Guid(REFCLSID id)
{
    wchar_t text[40] = {};
    StringFromGUID2(id, text, 40);
    return text;
}

// Sets the unnamed default value of the key. RegSetValueW creates missing keys along the path, so
// nested paths need no preparation. The size is in bytes without the terminator, so four
// characters give 8. A failing ASSERT leaves this helper but not its caller, so the setup carries
// on.
void SetValue(const std::wstring& key, const std::wstring& value)
{
    ASSERT_EQ(RegSetValueW(HKEY_CLASSES_ROOT, key.c_str(), REG_SZ, value.c_str(),
                           static_cast<DWORD>(value.size() * sizeof(wchar_t))),
              ERROR_SUCCESS)
        << "cannot write the test's registry key";
}

// For markers such as Insertable, which count by being present and carry no value. A key that
// already exists is simply opened.
void MakeKey(const std::wstring& key)
{
    HKEY h = nullptr;
    ASSERT_EQ(RegCreateKeyW(HKEY_CLASSES_ROOT, key.c_str(), &h), ERROR_SUCCESS);
    RegCloseKey(h);
}

// Links a ProgID to its class: the default value is the readable name, the CLSID subkey holds the
// braced id, and each entry of subKeys becomes an empty marker key below the ProgID.
void MakeProgId(const std::wstring& progId, REFCLSID id, const std::wstring& name,
                std::initializer_list<const wchar_t*> subKeys)
{
    SetValue(progId, name);
    SetValue(progId + L"\\CLSID", Guid(id));
    for (const wchar_t* sub : subKeys)
        MakeKey(progId + L"\\" + sub);
}

class Collector : public CQxOleRegistry {
public:
    // Keyed by the text form because CLSID has no ordering for a map. If a class is reported
    // twice, the later name replaces the earlier one.
    void OnInsertableClass(REFCLSID classId, const std::wstring& name) override { found[Guid(classId)] = name; }
    std::map<std::wstring, std::wstring> found;
};

class OleRegistryTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        CoInitialize(nullptr);
        MakeProgId(L"PortacdTest.Stamp.1", kStamp, L"年賀スタンプ", {L"Insertable"});
        // Both markers are present, so the enumeration has to decide between them.
        MakeProgId(L"PortacdTest.Refused.1", kRefused, L"使えない部品", {L"Insertable", L"NotInsertable"});
        MakeProgId(L"PortacdTest.Plain.1", kPlain, L"ただの部品", {});
        MakeProgId(L"PortacdTest.Editor.1", kEditor, L"絵の編集", {L"Insertable"});
        const std::wstring stamp = L"CLSID\\" + Guid(kStamp);
        SetValue(stamp, L"年賀スタンプ");
        SetValue(stamp + L"\\ProgID", L"PortacdTest.Stamp.1");
        // The blanks are deliberate: the icon test expects the two leading ones dropped, the one
        // before the comma kept and the one before the 3 skipped.
        SetValue(stamp + L"\\DefaultIcon", L"  C:\\部品\\stamp.dll , 3");
        MakeKey(stamp + L"\\Insertable");
        SetValue(stamp + L"\\Conversion\\Readable\\Main", L"CF_DIB,QNSnapShot");
        const std::wstring converted = L"CLSID\\" + Guid(kAutoConverted);
        MakeKey(converted + L"\\Insertable");
        // This class is insertable and lists the format, as the stamp class does, so the redirect
        // to the stamp class is what sets it apart in the conversion test.
        SetValue(converted + L"\\AutoConvertTo", Guid(kStamp));
        SetValue(converted + L"\\Conversion\\Readable\\Main", L"QNSnapShot");
        const std::wstring refused = L"CLSID\\" + Guid(kRefused);
        MakeKey(refused + L"\\Insertable");
        MakeKey(refused + L"\\NotInsertable");
        // The refused class lists the wanted format too, so its absence from the readable classes
        // cannot come from a missing format entry.
        SetValue(refused + L"\\Conversion\\Readable\\Main", L"QNSnapShot");
        const std::wstring editor = L"CLSID\\" + Guid(kEditor);
        SetValue(editor, L"絵の編集");
        MakeKey(editor + L"\\Insertable");
        // Listed under Readwritable alone, and in lower case, so finding it for the snapshot
        // format also shows that names match regardless of case.
        SetValue(editor + L"\\Conversion\\Readwritable\\Main", L"CF_METAFILEPICT,qnsnapshot");
        // Empty on purpose, and no server key is written for this class, which leads the icon
        // lookup to its fallback.
        SetValue(editor + L"\\DefaultIcon", L"");
    }
    static void TearDownTestSuite()
    {
        for (const wchar_t* key : {L"PortacdTest.Stamp.1", L"PortacdTest.Refused.1", L"PortacdTest.Plain.1",
                                   L"PortacdTest.Editor.1"})
            RegDeleteTreeW(HKEY_CLASSES_ROOT, key);
        // kPlain has no key under CLSID; deleting a missing key just returns an error, which is
        // ignored here.
        for (REFCLSID id : {kStamp, kAutoConverted, kRefused, kEditor, kPlain})
            RegDeleteTreeW(HKEY_CLASSES_ROOT, (L"CLSID\\" + Guid(id)).c_str());
        CoUninitialize();
    }
};

TEST_F(OleRegistryTest, InsertableClassesWithTheirNames)
{
    Collector registry;
    registry.EnumInsertableClasses();
    // Looked up with count because operator[] would insert an empty entry for a missing class.
    ASSERT_TRUE(registry.found.count(Guid(kStamp)));
    EXPECT_EQ(registry.found[Guid(kStamp)], L"年賀スタンプ");
    EXPECT_EQ(registry.found[Guid(kEditor)], L"絵の編集");
    EXPECT_FALSE(registry.found.count(Guid(kRefused)));  // NotInsertable wins
    EXPECT_FALSE(registry.found.count(Guid(kPlain)));    // neither, and not an OLE 1 class
}

TEST_F(OleRegistryTest, NamesAndProgIds)
{
    std::wstring text;
    EXPECT_TRUE(CQxOleRegistry::GetUserType(kStamp, &text));
    EXPECT_EQ(text, L"年賀スタンプ");
    // A missing output string is answered with false, even for a class that has a name.
    EXPECT_FALSE(CQxOleRegistry::GetUserType(kStamp, nullptr));
    EXPECT_TRUE(CQxOleRegistry::ProgIdFromClassId(kStamp, text));
    EXPECT_EQ(text, L"PortacdTest.Stamp.1");
    CLSID id{};
    EXPECT_TRUE(CQxOleRegistry::ClassIdFromString(Guid(kEditor).c_str(), id));
    EXPECT_TRUE(IsEqualCLSID(id, kEditor));
    EXPECT_FALSE(CQxOleRegistry::ClassIdFromString(L"{not a class}", id));
    EXPECT_FALSE(CQxOleRegistry::ClassIdFromString(nullptr, id));
}

TEST_F(OleRegistryTest, IconSources)
{
    std::string path;
    int index = -1;
    EXPECT_EQ(CQxOleRegistry::GetIconSource(kStamp, path, index), 1);
    EXPECT_EQ(path, "C:\\\x95\x94\x95\x69\\stamp.dll ");  // 部品 in code page 932, the blank kept
    EXPECT_EQ(index, 3);
    // An empty DefaultIcon and no editing server: the OLE library's icon.
    EXPECT_EQ(CQxOleRegistry::GetIconSource(kEditor, path, index), 1);
    EXPECT_EQ(path, "OLE2.DLL");
    EXPECT_EQ(index, 0);
    // Preset so that a lookup without a result can be seen to leave the caller's path alone.
    path = "unchanged";
    EXPECT_EQ(CQxOleRegistry::GetIconSource(CLSID_NULL, path, index), 0);
    EXPECT_EQ(path, "unchanged");
}

TEST_F(OleRegistryTest, ConversionClassesPerFormat)
{
    const CLIPFORMAT snapShot = QxOleFormats::Get().snapShot;
    // CLSID has no operator== to rely on in std::find, hence the comparison through IsEqualCLSID.
    auto has = [](const std::vector<CLSID>& ids, REFCLSID id) {
        return std::any_of(ids.begin(), ids.end(), [&](const CLSID& c) { return IsEqualCLSID(c, id) != 0; });
    };
    CQxOleRegistry registry;
    std::vector<CLSID> readable;
    ASSERT_EQ(registry.GetReadableClasses(snapShot, readable), 1);
    EXPECT_TRUE(has(readable, kStamp));
    EXPECT_FALSE(has(readable, kAutoConverted));
    EXPECT_FALSE(has(readable, kRefused));
    // The editor class offers the format for read-write conversion, which does not make it a
    // readable class; the stamp class shows the reverse below.
    EXPECT_FALSE(has(readable, kEditor));
    std::vector<CLSID> writable;
    ASSERT_EQ(registry.GetReadWritableClasses(snapShot, writable), 1);
    EXPECT_TRUE(has(writable, kEditor));
    EXPECT_FALSE(has(writable, kStamp));
    // A format without a registered name asks nothing.
    EXPECT_EQ(registry.GetReadableClasses(CF_DIB, readable), 0);
    EXPECT_EQ(CQxOleRegistry::FindConversionClasses(readable, nullptr, false), E_INVALIDARG);
    std::vector<CLSID> none;
    // A format that no class lists is a successful search with nothing found, not an error.
    EXPECT_EQ(CQxOleRegistry::FindConversionClasses(none, L"まだ無い形式", false), S_OK);
    EXPECT_FALSE(has(none, kStamp));
}

TEST_F(OleRegistryTest, PictureFormats)
{
    const QxOleFormats& f = QxOleFormats::Get();
    CQxOleRegistry registry;
    // Names are given in mixed case to show that case does not matter. CF_ENHMETAFILE resolves
    // like the others but does not count as a picture format, so the two questions have separate
    // answers.
    const struct {
        const char* name;
        CLIPFORMAT format;
        DWORD tymed;
        bool picture;
    } rows[] = {
        {"CF_ENHMETAFILE", CF_ENHMETAFILE, TYMED_ENHMF, false},
        {"cf_metafilepict", CF_METAFILEPICT, TYMED_MFPICT, true},
        {"CF_DIB", CF_DIB, TYMED_HGLOBAL, true},
        {"CF_BITMAP", CF_BITMAP, TYMED_GDI, true},
        {"QNSnapShot", f.snapShot, TYMED_HGLOBAL, true},
        {"qnsnapshot32", f.snapShot32, TYMED_HGLOBAL, true},
    };
    for (const auto& row : rows) {
        FORMATETC fe;
        ASSERT_EQ(registry.FormatEtcFromName(row.name, &fe), 1) << row.name;
        EXPECT_EQ(fe.cfFormat, row.format);
        EXPECT_EQ(fe.tymed, row.tymed);
        EXPECT_EQ(fe.lindex, -1);
        EXPECT_EQ(fe.dwAspect, static_cast<DWORD>(DVASPECT_CONTENT));
        EXPECT_EQ(fe.ptd, nullptr);
        EXPECT_EQ(registry.IsPictureFormat(&fe), row.picture) << row.name;
    }
    FORMATETC fe;
    // A leftover value, so that the clearing on an unknown name becomes visible.
    fe.cfFormat = 77;
    EXPECT_EQ(registry.FormatEtcFromName("CF_TEXT", &fe), 0);
    EXPECT_EQ(fe.cfFormat, 0);  // zeroed all the same
    EXPECT_EQ(registry.FormatEtcFromName(nullptr, &fe), 0);
    EXPECT_EQ(registry.FormatEtcFromName("CF_DIB", nullptr), 0);
    EXPECT_FALSE(registry.IsPictureFormat(nullptr));
}

TEST(OleFormats, EmbeddingAndLinkFormatsHaveTheirMedia)
{
    const QxOleFormats& f = QxOleFormats::Get();
    DVTARGETDEVICE device{};
    // Storage and stream media drop the target device, while the global memory and GDI rows keep
    // the caller's pointer. The pointer itself is compared, so no copy of the device is made.
    const struct {
        CLIPFORMAT format;
        DWORD tymed;
        bool keepsDevice;
    } rows[] = {
        {f.embedSource, TYMED_ISTORAGE, false}, {f.embeddedObject, TYMED_ISTORAGE, false},
        {f.linkSource, TYMED_ISTREAM, false},   {CF_PALETTE, TYMED_GDI, true},
        {f.objectDescriptor, TYMED_HGLOBAL, true}, {f.native, TYMED_HGLOBAL, true},
    };
    for (const auto& row : rows) {
        FORMATETC fe;
        ASSERT_TRUE(QxFillFormatEtc(&fe, row.format, &device, DVASPECT_ICON));
        EXPECT_EQ(fe.tymed, row.tymed);
        EXPECT_EQ(fe.ptd, row.keepsDevice ? &device : nullptr);
        EXPECT_EQ(fe.dwAspect, static_cast<DWORD>(DVASPECT_ICON));
    }
    EXPECT_FALSE(QxFillFormatEtc(nullptr, CF_DIB));
    // Every name registered, and each once.
    const CLIPFORMAT all[] = {f.native, f.ownerLink, f.objectLink, f.embeddedObject, f.embedSource,
                              f.linkSource, f.objectDescriptor, f.linkSourceDescriptor, f.snapShot, f.snapShot32};
    for (CLIPFORMAT a : all) {
        // Registered formats lie from 0xC000 to 0xFFFF and a failed registration gives 0, so the
        // lower bound catches a failure as well as a predefined format.
        EXPECT_GE(a, 0xC000);
        EXPECT_EQ(std::count(std::begin(all), std::end(all), a), 1);
    }
}

}  // namespace
