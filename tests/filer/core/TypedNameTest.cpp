// Names typed into the file dialogs against a small folder tree: what is
// accepted, where the dialog goes, what is refused, with Japanese names.
#include "filer/core/TypedName.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

namespace {

using filer::DialogMode;
using filer::PathKindFound;
using filer::TypedNameOutcome;

// C:\年賀状 holds 三重県.pco, 𠮷野.pco, ｿﾌﾄ.csv and the folder 2027年.
const std::map<std::u16string, PathKindFound> kDisk = {
    {u"C:\\", PathKindFound::Folder},
    {u"C:\\年賀状", PathKindFound::Folder},
    {u"C:\\年賀状\\三重県.pco", PathKindFound::File},
    {u"C:\\年賀状\\𠮷野.pco", PathKindFound::File},
    {u"C:\\年賀状\\ｿﾌﾄ.csv", PathKindFound::File},
    {u"C:\\年賀状\\2027年", PathKindFound::Folder},
    {u"C:\\住所録", PathKindFound::Folder},
    {u"C:\\住所録\\表示.adr", PathKindFound::File},
};

// The fake disk matches a path exactly, letter case included, and a key carries no trailing
// backslash except the root C:\. A resolver that passed "C:\年賀状\..\住所録\表示.adr" or "C:\年賀状\2027年\"
// unreduced would get Missing here, so the tests also check that paths are normalised before they
// are probed.
PathKindFound Probe(const std::u16string& path)
{
    const auto it = kDisk.find(path);
    return it == kDisk.end() ? PathKindFound::Missing : it->second;
}

// Each typed name is resolved from the folder C:\年賀状. The defaults describe the plainest dialog:
// one name, no extensions to add, and folders entered rather than accepted, so a test passes just
// the settings it is about.
TypedNameOutcome Resolve(std::u16string_view typed, DialogMode mode, bool several = false,
                         std::vector<std::u16string> extensions = {}, bool folderOk = false)
{
    filer::TypedNameRequest request;
    request.mode = mode;
    request.severalNames = several;
    request.extensions = std::move(extensions);
    request.folderAccepted = folderOk;
    return filer::ResolveTypedName(u"C:\\年賀状", typed, request, &Probe);
}

TEST(TypedName, OpenAcceptsExistingFilesExactly)
{
    const struct {
        const char16_t* typed;
        const char16_t* path;
    } cases[] = {
        {u"三重県.pco", u"C:\\年賀状\\三重県.pco"},  // the digit-like 三 stays a kanji
        {u"𠮷野.pco", u"C:\\年賀状\\𠮷野.pco"},      // outside the BMP and CP932
        {u"ｿﾌﾄ.csv", u"C:\\年賀状\\ｿﾌﾄ.csv"},          // half-width kana kept as typed
        {u"..\\住所録\\表示.adr", u"C:\\住所録\\表示.adr"},  // the user typed the way out
        {u"C:\\住所録\\表示.adr", u"C:\\住所録\\表示.adr"},
    };
    for (const auto& c : cases) {
        const TypedNameOutcome out = Resolve(c.typed, DialogMode::Open);
        // On a failure this prints the message id in hex and the row's index. It must be an
        // ASSERT, as must the size check, because paths[0] does not exist when nothing was
        // accepted.
        ASSERT_EQ(out.kind, TypedNameOutcome::Accept) << std::hex << out.message << " " << (&c - cases);
        ASSERT_EQ(out.paths.size(), 1u);
        EXPECT_EQ(out.paths[0], c.path);
    }
}

// What is accepted names the folder it lies in: the folder the dialog
// starts in next time, which a path typed with the name takes elsewhere.
TEST(TypedName, AnAcceptedNameTellsTheFolderItLiesIn)
{
    // The Save rows name files that are not on the disk: there it is enough that the folder
    // exists. A file directly under the root reports "C:\" with its backslash. A folder picked by
    // name reports its parent, so C:\住所録 gives C:\, while an empty name picks the current folder
    // and reports that folder itself.
    const struct {
        const char16_t* typed;
        DialogMode mode;
        bool several;
        bool folderOk;
        const char16_t* folder;
    } cases[] = {
        {u"三重県.pco", DialogMode::Open, false, false, u"C:\\年賀状"},
        {u"C:\\住所録\\表示.adr", DialogMode::Open, false, false, u"C:\\住所録"},
        {u"..\\住所録\\表示.adr", DialogMode::Open, false, false, u"C:\\住所録"},
        {u"2027年\\新しい.pco", DialogMode::Save, false, false, u"C:\\年賀状\\2027年"},
        {u"C:\\新しい.pco", DialogMode::Save, false, false, u"C:\\"},
        {u"\"三重県.pco\" \"𠮷野.pco\"", DialogMode::Open, true, false, u"C:\\年賀状"},
        {u"C:\\住所録", DialogMode::SelectFolder, false, true, u"C:\\"},
        {u"", DialogMode::SelectFolder, false, true, u"C:\\年賀状"},
    };
    for (const auto& c : cases) {
        const TypedNameOutcome out = Resolve(c.typed, c.mode, c.several, {}, c.folderOk);
        ASSERT_EQ(out.kind, TypedNameOutcome::Accept) << (&c - cases);
        EXPECT_EQ(out.folder, c.folder) << (&c - cases);
    }
}

TEST(TypedName, RefusalsAndMoves)
{
    // A trailing backslash makes the name a folder's, which changes the refusal: "無い.pco" is not
    // valid, but "無い\" is a folder not found. Device names are refused in either mode and with an
    // extension too, as "nul.txt" shows. Two dots go up to C:\, while three dots are no way up and
    // are refused.
    const struct {
        const char16_t* typed;
        DialogMode mode;
        TypedNameOutcome::Kind kind;
        std::uint32_t message;
        const char16_t* folder;
    } cases[] = {
        {u"無い.pco", DialogMode::Open, TypedNameOutcome::Message, filer::kMsgNameNotValid, u""},
        {u"a<b.pco", DialogMode::Save, TypedNameOutcome::Message, filer::kMsgNameHasBadChars, u""},
        {u"名前|二.pco", DialogMode::Save, TypedNameOutcome::Message, filer::kMsgNameHasBadChars, u""},
        {u"file.pco:stream", DialogMode::Save, TypedNameOutcome::Message, filer::kMsgNameHasBadChars, u""},
        {u"CON", DialogMode::Save, TypedNameOutcome::Message, filer::kMsgNameHasBadChars, u""},
        {u"nul.txt", DialogMode::Open, TypedNameOutcome::Message, filer::kMsgNameHasBadChars, u""},
        {u"無い\\新.pco", DialogMode::Save, TypedNameOutcome::Message, filer::kMsgFolderNotFound, u""},
        {u"...", DialogMode::Save, TypedNameOutcome::Message, filer::kMsgNameNotValid, u""},
        {u"2027年", DialogMode::Open, TypedNameOutcome::EnterFolder, 0, u"C:\\年賀状\\2027年"},
        {u"2027年\\", DialogMode::Save, TypedNameOutcome::EnterFolder, 0, u"C:\\年賀状\\2027年"},
        {u"..", DialogMode::Open, TypedNameOutcome::EnterFolder, 0, u"C:\\"},
        {u"無い\\", DialogMode::Open, TypedNameOutcome::Message, filer::kMsgFolderNotFound, u""},
        {u"", DialogMode::Open, TypedNameOutcome::Stay, 0, u""},
    };
    for (const auto& c : cases) {
        const TypedNameOutcome out = Resolve(c.typed, c.mode);
        EXPECT_EQ(out.kind, c.kind) << int(c.mode);
        // Moves and Stay carry message 0, and refusals carry an empty folder, so one row shape
        // checks every kind of outcome.
        EXPECT_EQ(out.message, c.message);
        EXPECT_EQ(out.folder, c.folder);
        // A caller must not find a path to open or save in an outcome that accepted nothing.
        EXPECT_TRUE(out.paths.empty());
    }
}

TEST(TypedName, FullWidthPunctuationIsAName)
{
    // ：＊？ are ordinary characters in a name, unlike : * ?.
    const TypedNameOutcome out = Resolve(u"会議：案＊？.pco", DialogMode::Save);
    // No extensions are passed here, so the name has to come back unchanged apart from the folder
    // put before it.
    ASSERT_EQ(out.kind, TypedNameOutcome::Accept);
    EXPECT_EQ(out.paths[0], u"C:\\年賀状\\会議：案＊？.pco");
}

// A name with wildcards is split into the folder to show and the pattern to apply: "..\住所録\*.adr"
// gives C:\住所録 and "*.adr". Without a folder part the current folder is reported, not an empty
// string.
TEST(TypedName, PatternsFilterTheFolderTheyName)
{
    TypedNameOutcome out = Resolve(u"*.pco", DialogMode::Open);
    ASSERT_EQ(out.kind, TypedNameOutcome::Filter);
    EXPECT_EQ(out.folder, u"C:\\年賀状");
    EXPECT_EQ(out.pattern, u"*.pco");
    out = Resolve(u"..\\住所録\\*.adr", DialogMode::Open);
    ASSERT_EQ(out.kind, TypedNameOutcome::Filter);
    EXPECT_EQ(out.folder, u"C:\\住所録");
    EXPECT_EQ(out.pattern, u"*.adr");
    // A wildcard does not excuse the rest of the name: the folder must still exist, and "|" is
    // still refused.
    EXPECT_EQ(Resolve(u"無い\\*.pco", DialogMode::Open).message, filer::kMsgFolderNotFound);
    EXPECT_EQ(Resolve(u"a|*.pco", DialogMode::Open).message, filer::kMsgNameHasBadChars);
}

TEST(TypedName, SaveTrimsWhatWindowsWouldDropAndAddsTheExtension)
{
    // The path is absolute, but the shown name keeps the folder part as typed: "2027年\挨拶" becomes
    // "2027年\挨拶.adr". Trailing dots and spaces go before the extension is added, otherwise
    // "新しい住所録. ." would end in ". ..adr".
    const struct {
        const char16_t* typed;
        const char16_t* path;
        const char16_t* shown;
    } cases[] = {
        {u"新しい住所録", u"C:\\年賀状\\新しい住所録.adr", u"新しい住所録.adr"},
        {u"新しい住所録. .", u"C:\\年賀状\\新しい住所録.adr", u"新しい住所録.adr"},
        {u"三重県.ADR", u"C:\\年賀状\\三重県.ADR", u"三重県.ADR"},  // case of the extension ignored
        {u"三重県.pco", u"C:\\年賀状\\三重県.pco.adr", u"三重県.pco.adr"},  // another kind's extension is a name part
        {u"2027年\\挨拶", u"C:\\年賀状\\2027年\\挨拶.adr", u"2027年\\挨拶.adr"},
    };
    for (const auto& c : cases) {
        // With adr and csv both allowed, a name that has neither gets the first one, so the order
        // of the list matters.
        const TypedNameOutcome out = Resolve(c.typed, DialogMode::Save, false, {u"adr", u"csv"});
        ASSERT_EQ(out.kind, TypedNameOutcome::Accept);
        EXPECT_EQ(out.paths[0], c.path);
        EXPECT_EQ(out.completedName, c.shown);
    }
    // html and htm are the same kind.
    EXPECT_EQ(Resolve(u"案内.HTM", DialogMode::Save, false, {u"html"}).paths[0], u"C:\\年賀状\\案内.HTM");
}

TEST(TypedName, QuotedNames)
{
    // The quotes separate the names, and the paths come back in the order typed. Both files exist,
    // as Open requires.
    TypedNameOutcome out = Resolve(u"\"三重県.pco\" \"𠮷野.pco\"", DialogMode::Open, true);
    ASSERT_EQ(out.kind, TypedNameOutcome::Accept);
    ASSERT_EQ(out.paths.size(), 2u);
    EXPECT_EQ(out.paths[1], u"C:\\年賀状\\𠮷野.pco");
    // One quoted name is the plain name.
    out = Resolve(u"\"三重県.pco\"", DialogMode::Open, true);
    ASSERT_EQ(out.kind, TypedNameOutcome::Accept);
    EXPECT_EQ(out.paths, std::vector<std::u16string>{u"C:\\年賀状\\三重県.pco"});
    // A list is accepted whole or not at all. An unclosed quote, an empty pair of quotes or one
    // missing file refuses everything, even when the first name, 三重県.pco, is good.
    EXPECT_EQ(Resolve(u"\"三重県.pco\" \"𠮷野", DialogMode::Open, true).message, filer::kMsgNameNotValid);
    EXPECT_EQ(Resolve(u"\"\"", DialogMode::Open, true).message, filer::kMsgNameNotValid);
    EXPECT_EQ(Resolve(u"\"三重県.pco\" \"無い.pco\"", DialogMode::Open, true).message, filer::kMsgNameNotValid);
}

TEST(TypedName, FolderSelection)
{
    // An empty name means the folder being shown, and it is accepted even though folderOk is
    // false. In Open mode the same empty name gives Stay.
    TypedNameOutcome out = Resolve(u"", DialogMode::SelectFolder);
    ASSERT_EQ(out.kind, TypedNameOutcome::Accept);
    EXPECT_EQ(out.paths[0], u"C:\\年賀状");
    // The same typed folder is entered or accepted depending on folderOk alone.
    EXPECT_EQ(Resolve(u"2027年", DialogMode::SelectFolder).kind, TypedNameOutcome::EnterFolder);
    EXPECT_EQ(Resolve(u"2027年", DialogMode::SelectFolder, false, {}, true).paths[0], u"C:\\年賀状\\2027年");
    // An existing file is no folder, so it is reported as a folder not found.
    EXPECT_EQ(Resolve(u"三重県.pco", DialogMode::SelectFolder).message, filer::kMsgFolderNotFound);
    // A mode no dialog has accepts nothing.
    EXPECT_EQ(Resolve(u"三重県.pco", DialogMode(0)).kind, TypedNameOutcome::Stay);
}

}  // namespace
