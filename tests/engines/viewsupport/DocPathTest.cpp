// Path services on text: drive, UNC and URL paths taken apart and put
// together, the top-level test, and the classification of typed names.
#include <gtest/gtest.h>

#include <string>

#include "viewsupport/core/DocPath.h"
#include "TestText.h"

using namespace qn::vda;

namespace {

using pctest::Utf8;

// Server and share together count as the drive of a UNC path, as scheme and host do for a URL. The
// extension starts after the last dot of the name: "a.b.c" gives extension "c" and title "a.b",
// "name." an empty extension, ".profile" an empty title. A name of ".." is kept whole, with no
// extension.
TEST(DocPath, SplitsIntoFourParts)
{
    const struct {
        const char16_t* path;
        const char16_t* drive;
        const char16_t* folder;
        const char16_t* name;
        const char16_t* ext;
        const char16_t* title;
    } cases[] = {
        {u"C:\\dir\\sub\\file.txt", u"C:", u"\\dir\\sub\\", u"file.txt", u"txt", u"file"},
        {u"c:/dir/file.TXT", u"c:", u"/dir/", u"file.TXT", u"TXT", u"file"},
        {u"C:file.txt", u"C:", u"", u"file.txt", u"txt", u"file"},
        {u"C:\\", u"C:", u"\\", u"", u"", u""},
        {u"\\\\server\\share\\dir\\a.b.c", u"\\\\server\\share", u"\\dir\\", u"a.b.c", u"c", u"a.b"},
        {u"\\\\server\\share", u"\\\\server\\share", u"", u"", u"", u""},
        {u"\\\\server", u"\\\\server", u"", u"", u"", u""},
        {u"http://host/path/page.html", u"http://host", u"/path/", u"page.html", u"html", u"page"},
        {u"http://host", u"http://host", u"", u"", u"", u""},
        {u"dir\\sub\\name", u"", u"dir\\sub\\", u"name", u"", u"name"},
        {u"C:\\dir.d\\file", u"C:", u"\\dir.d\\", u"file", u"", u"file"},
        {u"name.", u"", u"", u"name.", u"", u"name"},
        {u".profile", u"", u"", u".profile", u"profile", u""},
        {u"C:\\dir\\..", u"C:", u"\\dir\\", u"..", u"", u".."},
        {u"\\年賀状.pco", u"", u"\\", u"年賀状.pco", u"pco", u"年賀状"},
        {u"", u"", u"", u"", u"", u""},
    };
    for (const auto& c : cases) {
        // The rows share the same expectation lines, so a failure can be told apart only by the
        // path traced here.
        SCOPED_TRACE(Utf8(c.path));
        const PathParts p = SplitPath(c.path);
        EXPECT_EQ(p.drive, c.drive);
        EXPECT_EQ(p.folder, c.folder);
        EXPECT_EQ(p.fileName, c.name);
        EXPECT_EQ(p.extension, c.ext);
        EXPECT_EQ(PathTitle(p), c.title);
        // Splitting loses nothing: the separators stay in the folder part and neither slashes nor
        // letter case are changed, so the three pieces put together give the input again.
        EXPECT_EQ(p.drive + p.folder + p.fileName, c.path);
        // The dot goes with the extension: "name." becomes "name" and ".profile" an empty text. A
        // dot in a folder, as in "C:\dir.d\file", must not be taken for the start of one.
        EXPECT_EQ(PathWithoutExtension(c.path), p.drive + p.folder + std::u16string(c.title));
    }
}

// What the name begins with decides how much of the folder survives. A plain name is appended with
// one separator, "/" for a URL; a leading backslash keeps only the drive or share, so "C:\dir\sub"
// and "\top.txt" give "C:\top.txt"; a full path or URL replaces the folder. ".." is appended as it
// is, since joining does not normalise.
TEST(DocPath, JoinsFolderAndName)
{
    const struct {
        const char16_t* folder;
        const char16_t* name;
        const char16_t* joined;
    } cases[] = {
        {u"C:\\dir", u"a.qnr", u"C:\\dir\\a.qnr"},
        {u"C:\\dir\\", u"a.qnr", u"C:\\dir\\a.qnr"},
        {u"C:", u"a.qnr", u"C:\\a.qnr"},
        {u"C:\\dir", u"sub\\a.qnr", u"C:\\dir\\sub\\a.qnr"},
        {u"C:\\dir", u"..", u"C:\\dir\\.."},
        {u"C:\\dir\\sub", u"\\top.txt", u"C:\\top.txt"},
        {u"\\\\srv\\share\\dir", u"\\top.txt", u"\\\\srv\\share\\top.txt"},
        {u"\\\\srv\\share", u"a", u"\\\\srv\\share\\a"},
        {u"http://host/dir", u"page.html", u"http://host/dir/page.html"},
        {u"C:\\dir", u"D:\\other\\a", u"D:\\other\\a"},
        {u"C:\\dir", u"\\\\srv\\share\\a", u"\\\\srv\\share\\a"},
        {u"C:\\dir", u"http://host/a", u"http://host/a"},
        {u"", u"a.qnr", u"a.qnr"},
        {u"C:\\dir", u"", u"C:\\dir"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(Utf8(c.folder) + " + " + Utf8(c.name));
        EXPECT_EQ(JoinPath(c.folder, c.name), c.joined);
    }
}

// Normalising turns slashes to backslashes outside URLs, drops "." and doubled or trailing
// separators, and resolves "..". Climbing stops at a root: "C:\a\..\..\b" gives "C:\b". A relative
// path has no root to stop at, so "a\..\..\b" keeps one step up and gives "..\b".
TEST(DocPath, NormalisesParentsAndTopLevel)
{
    const struct {
        const char16_t* path;
        const char16_t* normal;
        const char16_t* parent;
        bool topLevel;
    } cases[] = {
        {u"C:\\a\\b\\c.txt", u"C:\\a\\b\\c.txt", u"C:\\a\\b", false},
        {u"C:/a//b/./c/", u"C:\\a\\b\\c", u"C:\\a\\b", false},
        {u"C:\\a\\..\\..\\b", u"C:\\b", u"C:\\", false},
        {u"C:\\a", u"C:\\a", u"C:\\", false},
        {u"C:\\", u"C:\\", u"", true},
        {u"C:", u"C:", u"", true},
        {u"c:\\a\\..", u"c:\\", u"", true},
        {u"\\\\srv\\share\\a\\b", u"\\\\srv\\share\\a\\b", u"\\\\srv\\share\\a", false},
        {u"\\\\srv\\share\\a", u"\\\\srv\\share\\a", u"\\\\srv\\share", false},
        {u"//srv/share/", u"\\\\srv\\share", u"", true},
        {u"\\\\srv\\share\\..", u"\\\\srv\\share", u"", true},
        {u"http://host/a/../b/", u"http://host/b", u"http://host/", false},
        {u"http://host", u"http://host/", u"", true},
        {u"\\", u"\\", u"", true},
        {u"\\a", u"\\a", u"\\", false},
        {u"a\\..\\..\\b", u"..\\b", u"..", false},
        {u"a\\b", u"a\\b", u"a", false},
        {u"a", u"a", u"", false},
        {u".", u".", u"", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(Utf8(c.path));
        EXPECT_EQ(NormalizePath(c.path), c.normal);
        // The parent is that of the normalised path, though the raw one is passed: "C:/a//b/./c/"
        // gives "C:\a\b". A share's own root has no parent.
        EXPECT_EQ(ParentPath(c.path), c.parent);
        // An empty parent does not by itself mean top level: "a" and "." have none either, yet are
        // not roots.
        EXPECT_EQ(IsTopLevel(c.path), c.topLevel);
    }
    // Empty text stays empty instead of turning into "." or a root.
    EXPECT_EQ(NormalizePath(u""), u"");
    EXPECT_FALSE(IsTopLevel(u""));
}

TEST(DocPath, KindOfAPath)
{
    // The lookup knows only capital letters, so the rows "c:\a.qnr" and "e:" pass only when the
    // letter is raised before the lookup is asked. It also keeps the result independent of the
    // drives of the machine running the test.
    const DriveKindFn drives = [](char16_t d) {
        return d == u'C' ? PathKind::LocalDisk : d == u'E' ? PathKind::Removable
             : d == u'Q' ? PathKind::CdRom : PathKind::Unknown;
    };
    const struct {
        const char16_t* path;
        PathKind kind;
    } cases[] = {
        {u"C:\\a.qnr", PathKind::LocalDisk}, {u"c:\\a.qnr", PathKind::LocalDisk},
        {u"e:", PathKind::Removable},        {u"Q:\\x", PathKind::CdRom},
        {u"Z:\\x", PathKind::Unknown},       {u"\\\\srv\\share\\x", PathKind::Network},
        {u"//srv/share", PathKind::Network}, {u"http://host/a", PathKind::Url},
        {u"ftp://host/a", PathKind::Url},    {u"relative\\a", PathKind::Unknown},
        {u"", PathKind::Unknown},            {u"C://x", PathKind::LocalDisk},
    };
    for (const auto& c : cases)
        EXPECT_EQ(GetPathKind(c.path, drives), c.kind) << Utf8(c.path);
    EXPECT_EQ(GetPathKind(u"C:\\a"), PathKind::Unknown);  // no drive information
}

TEST(DocPath, EveryForbiddenCharacterMakesTextClassSeven)
{
    // Separators are refused here as well, because this query judges a single name; the path query
    // in the next test accepts them. Tab and 0x01 represent the control characters.
    for (char16_t c : std::u16string(u"\\/:*?\"<>|\t\x01")) {
        const std::u16string text = std::u16string(u"名前") + c + u"x";
        EXPECT_EQ(ClassifyText(text, ClassifyQuery::TextClass), TextClass::NotText) << int(c);
        // The character alone must be refused too, so the answer cannot depend on its having
        // neighbours.
        EXPECT_EQ(ClassifyText(std::u16string(1, c), ClassifyQuery::TextClass), TextClass::NotText) << int(c);
    }
    EXPECT_EQ(ClassifyText(u"年賀状 2027.pco", ClassifyQuery::TextClass), TextClass::Name);
    EXPECT_EQ(ClassifyText(u"", ClassifyQuery::TextClass), TextClass::Empty);
}

// A colon is accepted after one leading letter or in a URL: "a:b" is a drive path, but "ab:c" and
// "C:\a:b" are not text. The "?" of a URL query passes, whereas wildcards and "|" in a file path
// do not.
TEST(DocPath, ClassOfAPathText)
{
    const struct {
        const char16_t* text;
        TextClass cls;
    } cases[] = {
        {u"name.qnr", TextClass::Name},        {u"dir\\name", TextClass::Relative},
        {u"dir/name", TextClass::Relative},    {u"C:\\dir", TextClass::DrivePath},
        {u"C:name", TextClass::DrivePath},     {u"\\dir", TextClass::Rooted},
        {u"\\\\srv\\share", TextClass::Unc},   {u"http://host/a?b=1", TextClass::Url},
        {u"C:\\a:b", TextClass::NotText},      {u"ab:c", TextClass::NotText},
        {u"a:b", TextClass::DrivePath},
        {u"*.qnr", TextClass::NotText},        {u"C:\\a|b", TextClass::NotText},
        {u"", TextClass::Empty},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ClassifyText(c.text, ClassifyQuery::PathClass), c.cls) << Utf8(c.text);
}

}  // namespace

// Names typed by the user or reported by a folder must not leave the folder
// they are joined to, nor open a device in place of a file.
TEST(DocPath, PlainChildNames)
{
    // Device names are matched whatever their case, on the part before the first dot with blanks
    // at its end ignored: "con.txt.bak" counts as "con" and "NUL .txt" as "NUL". The match must be
    // whole, so "console" stays a usable name, and "COM0" is no device here. "." and ".." are
    // refused, but "..." is accepted.
    const struct {
        const char16_t* name;
        bool plain;
    } cases[] = {
        {u"年賀状2027.pco", true},
        {u"住所録 (家族).qnr", true},
        {u"🎍門松.txt", true},  // outside CP932, still a name
        {u"con.txt.bak", false},
        {u"Con", false},
        {u"NUL .txt", false},
        {u"com1.log", false},
        {u"LPT9", false},
        {u"COM0", true},
        {u"console", true},
        {u"CONIN$", false},
        {u"..", false},
        {u".", false},
        {u"", false},
        {u"..\\secret", false},
        {u"a/b", false},
        {u"C:name", false},
        {u"a\tb", false},
        {u"...", true},
        {u".profile", true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(IsPlainChildName(c.name), c.plain) << Utf8(c.name);
}

// Windows does no clean-up of a path after the "\\?\" prefix, so it has to be normalised before
// the prefix goes on: "C:/data/./x/../b/" becomes "\\?\C:\data\b". For a share, "\\?\UNC\" takes
// the place of the two leading backslashes. Relative paths, URLs and paths already prefixed come
// back unchanged.
TEST(DocPath, ExtendedPaths)
{
    const struct {
        const char16_t* path;
        const char16_t* extended;
    } cases[] = {
        {u"C:\\data\\年賀状\\a.pco", u"\\\\?\\C:\\data\\年賀状\\a.pco"},
        {u"C:/data/./x/../b/", u"\\\\?\\C:\\data\\b"},
        {u"C:\\", u"\\\\?\\C:\\"},
        {u"\\\\server\\share\\dir", u"\\\\?\\UNC\\server\\share\\dir"},
        {u"\\\\?\\C:\\already", u"\\\\?\\C:\\already"},
        {u"relative\\name", u"relative\\name"},
        {u"http://host/a", u"http://host/a"},
    };
    // Both sides are compared as UTF-8, which lets a failure print the Japanese names as text.
    for (const auto& c : cases)
        EXPECT_EQ(Utf8(ToExtendedPath(c.path)), Utf8(c.extended)) << Utf8(c.path);
}
