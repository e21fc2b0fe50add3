// The open, save and select dialogs on a folder of Japanese names: what
// each answers for a typed name, a chosen file, the history and a cancel;
// the overwrite question, names refused, what is remembered, the keys.
#include <gtest/gtest.h>

#include <functional>

#include "FileDialogTestKit.h"
#include "FilerTestKit.h"
#include "MappedDrive.h"
#include "WindowTestKit.h"
#include "filer/FileDialogMenus.h"
#include "filer/FilerEnumWnd.h"
#include "filer/UserKeyStore.h"
#include "filer/core/FolderHistory.h"
#include "filer/QxFileOpenDialog.h"
#include "filer/QxFileSaveDialog.h"
#include "filer/QxFileSelectDialog.h"
#include "filer/core/FileDialogKeys.h"
#include "misc/win/Settings.h"
#include "misc/win/WideText.h"
#include "TestText.h"
#include "filer/SaveTargetCheck.h"
#include "filer/core/FoundFiles.h"

using namespace filertest;
using filer::CQxFileBaseDialog;

namespace {

// The order counts, because tests pick types by index. Index 0 is the filter a dialog starts on
// here, so ｿﾌﾄ名簿.csv stays out of the list until index 1 is selected, and the same index comes
// back from ResultType().
const std::vector<filer::FileTypeEntry> kCardTypes = {{L"おもてファイル", L"*.pco"}, {L"すべてのファイル", L"*.*"}};

// GoogleTest builds a new fixture object for each test, so each one gets its own scratch folder.
// What the dialogs remember is kept outside that folder and has to be removed separately in
// TearDown.
class FileDialog : public ::testing::Test {
protected:
    // The messages are loaded first because several tests compare whole message texts. The folder
    // 2027年賀状 has to exist before 喪中.pco can be made inside it. A failed ASSERT here stops the
    // test body from running on a half-filled folder.
    void SetUp() override
    {
        LoadDialogMessages();
        ASSERT_TRUE(MakeFile(dir / L"三重県の住所録.pco", "card"));
        ASSERT_TRUE(MakeFile(dir / L"𠮷野家へ.pco", "card"));
        ASSERT_TRUE(MakeFile(dir / L"ｿﾌﾄ名簿.csv", "list"));
        ASSERT_TRUE(MakeFolder(dir / L"2027年賀状"));
        ASSERT_TRUE(MakeFile(dir / L"2027年賀状\\喪中.pco", "card"));
    }
    // GoogleTest calls this even after an ASSERT has ended the test body early, so remembered
    // folders and typed names do not reach the next test. OpenFromTheNameHistory, for one, expects
    // exactly its own two entries in the name history.
    void TearDown() override
    {
        const std::uint32_t store = qn::misc::OpenUserStore("Common", qn::misc::kStoreOpenWrite);
        // These are the keys the tests give as stateKey, including the second dialog's
        // FilerTestOther, and the one they give as sharedStateKey. A test that uses a new key has
        // to add it here, or its state outlives the test.
        for (const char* key : {"Filer\\FilerTest", "Filer\\FilerTestOther", "Filer\\FilerTestShared"})
            qn::misc::DeleteUserTree(store, key);
        qn::misc::CloseUser(store);
        // The kept folders of the folder history live in a tree of their own, not under the state
        // keys above, so they need their own delete.
        filer::UserKeyStore().DeleteTree(filer::kFolderHistoryKey, false);
    }
    // The common base for nearly all dialogs here; a test changes its own copy. Naming dir as the
    // start folder makes a dialog open there whatever was remembered, so tests about the
    // remembered folder have to clear startFolder first.
    filer::FileDialogOptions Options(const wchar_t* title)
    {
        filer::FileDialogOptions options;
        options.title = title;
        options.types = kCardTypes;
        options.startFolder = dir.Path();
        // Open and save dialogs get the same stateKey, so a choice made in one can be looked for
        // in the other. The shared key joins dialogs whose stateKey differs, which the test of the
        // dialog family depends on.
        options.stateKey = "FilerTest";
        options.sharedStateKey = "FilerTestShared";
        return options;
    }
    std::unique_ptr<CQxFileBaseDialog> Open() { return std::make_unique<filer::CQxFileOpenDialog>(Options(L"読込")); }
    std::unique_ptr<CQxFileBaseDialog> Save()
    {
        filer::FileDialogOptions options = Options(L"名前を付けて保存");
        // This is the extension a name typed without one receives: 三重県の住所録 is answered as
        // 三重県の住所録.pco.
        options.extensions = {L"pco"};
        return std::make_unique<filer::CQxFileSaveDialog>(options);
    }
    Scratch dir;
};

// The answer is compared as wide text with the name on disk. A trip through a code page on the way
// would change 𠮷, and folding of widths would change ｿﾌﾄ, so either would fail here.
TEST_F(FileDialog, OpenAnswersTheTypedNameExactly)
{
    const struct {
        const wchar_t* typed;
        const wchar_t* file;
    } cases[] = {
        {L"三重県の住所録.pco", L"三重県の住所録.pco"},  // 三 stays a kanji
        {L"𠮷野家へ.pco", L"𠮷野家へ.pco"},              // outside CP932
        {L"ｿﾌﾄ名簿.csv", L"ｿﾌﾄ名簿.csv"},                // half-width kana, not shown under this type but typed
        {L"2027年賀状\\喪中.pco", L"2027年賀状\\喪中.pco"},
    };
    // An accepted name ends the dialog, so each case needs a new one.
    for (const auto& c : cases) {
        DialogRun run(Open());
        // The dialog must already stand in dir before a name is typed, since these names have no
        // full path and are answered relative to the folder listed.
        ASSERT_TRUE(run.WaitListing(dir.Path(), L"三重県の住所録.pco"));
        run.TypeName(c.typed);
        run.PressOk();
        ASSERT_TRUE(run->Ended()) << Narrow(c.typed);
        EXPECT_EQ(run->EndCode(), IDOK);
        // Fatal on purpose: the next line reads element 0, which an empty answer does not have.
        ASSERT_EQ(run->ResultPaths().size(), 1u);
        EXPECT_EQ(run->ResultPaths()[0], dir / c.file);
    }
}

TEST_F(FileDialog, TheTypeBoxFiltersTheList)
{
    DialogRun run(Open());
    ASSERT_TRUE(run.WaitListing(dir.Path(), L"三重県の住所録.pco"));
    // ListIndex gives -1 for a name that is not in the list. Here the file exists on disk but does
    // not match *.pco.
    EXPECT_EQ(run.ListIndex(L"ｿﾌﾄ名簿.csv"), -1);
    EXPECT_GE(run.ListIndex(L"2027年賀状"), 0);  // folders always show
    HWND types = run.Item(CQxFileBaseDialog::kIdTypeCombo);
    // Windows sends no CBN_SELCHANGE when a program sets the selection by message, so the
    // notification a user's pick would cause is sent by hand on the next line. Without it the
    // dialog would not learn of the new type.
    SendMessageW(types, CB_SETCURSEL, 1, 0);
    SendMessageW(run.Hwnd(), WM_COMMAND, MAKEWPARAM(CQxFileBaseDialog::kIdTypeCombo, CBN_SELCHANGE),
                 reinterpret_cast<LPARAM>(types));
    ASSERT_TRUE(run.WaitListing(dir.Path(), L"ｿﾌﾄ名簿.csv"));
    // A typed pattern filters too, and keeps the dialog open.
    run.TypeName(L"*.csv");
    run.PressOk();
    EXPECT_FALSE(run->Ended());
    // Both halves are needed. While the list is being refilled it may be empty, and then the
    // missing .pco name alone would already look like a finished filter; the .csv name shows that
    // the new listing has arrived.
    ASSERT_TRUE(pctest::PumpUntil([&] { return run.ListIndex(L"三重県の住所録.pco") < 0 && run.ListIndex(L"ｿﾌﾄ名簿.csv") >= 0; }, 20000));
}

// A double click on a folder must go into it and leave the dialog open, while the same action on a
// file must end it with that file. The test walks through both with one dialog.
TEST_F(FileDialog, OpenByDoubleClickAndThroughFolders)
{
    DialogRun run(Open());
    ASSERT_TRUE(run.WaitListing(dir.Path(), L"2027年賀状"));
    HWND list = run.Item(CQxFileBaseDialog::kIdList);
    RECT rc{};
    // The click is aimed at the middle of the label as the list has laid it out, so it lands on
    // the item in whatever view the list is in.
    ListView_GetItemRect(list, run.ListIndex(L"2027年賀状"), &rc, LVIR_LABEL);
    pctest::SendClick(list, (rc.left + rc.right) / 2, (rc.top + rc.bottom) / 2, true);
    ASSERT_TRUE(run.WaitListing(dir / L"2027年賀状", L"喪中.pco"));
    EXPECT_FALSE(run->Ended());
    // The list now holds another folder, so the rectangle has to be measured anew; the one from
    // before belongs to the folder's old row.
    ListView_GetItemRect(list, run.ListIndex(L"喪中.pco"), &rc, LVIR_LABEL);
    pctest::SendClick(list, (rc.left + rc.right) / 2, (rc.top + rc.bottom) / 2, true);
    pctest::PumpPending();
    ASSERT_TRUE(run->Ended());
    EXPECT_EQ(run->EndCode(), IDOK);
    EXPECT_EQ(run->ResultPaths(), std::vector<std::wstring>{dir / L"2027年賀状\\喪中.pco"});
}

// One dialog takes all the bad names in turn, which also shows that a refusal leaves it usable for
// the next name. The cases separate a missing file, a forbidden character, a device name reserved
// by Windows and a missing folder on the way to the file.
TEST_F(FileDialog, RefusedNamesKeepTheDialogOpen)
{
    // Message boxes are answered with this number, and their texts are collected in asked, so a
    // refusal can be checked by its wording and by how often it was shown.
    MessageAnswers answers(1);
    const struct {
        const wchar_t* typed;
        const char* message;
    } cases[] = {
        {L"無い.pco", "ファイル名が正しくないか、ファイルが見つかりません。"},
        {L"名前<1>.pco", "ファイル名に使用できない文字が含まれているか、使用できない名前です。"},
        {L"CON", "ファイル名に使用できない文字が含まれているか、使用できない名前です。"},
        {L"無いフォルダ\\喪中.pco", "フォルダが見つかりません。"},
    };
    DialogRun run(Open());
    ASSERT_TRUE(run.WaitListing(dir.Path(), L"三重県の住所録.pco"));
    for (const auto& c : cases) {
        // Emptied for each name, so that the count of one below means this name caused one message
        // and not that earlier ones added up.
        answers.asked.clear();
        run.TypeName(c.typed);
        run.PressOk();
        EXPECT_FALSE(run->Ended()) << Narrow(c.typed);
        ASSERT_EQ(answers.asked.size(), 1u) << Narrow(c.typed);
        EXPECT_EQ(answers.asked[0], c.message);
    }
}

// Three dialogs run one after another: the first chooses a file in dir, the second moves to
// 2027年賀状 and is cancelled, the third shows where the next one starts. It must be dir, because
// only a choice moves the remembered folder.
TEST_F(FileDialog, CancelAnswersNothingAndKeepsTheLastFolder)
{
    {
        DialogRun run(Open());
        ASSERT_TRUE(run.WaitListing(dir.Path(), L"三重県の住所録.pco"));
        run.TypeName(L"𠮷野家へ.pco");
        run.PressOk();
        ASSERT_EQ(run->EndCode(), IDOK);
    }
    filer::FileDialogOptions options = Options(L"読込");
    options.startFolder.clear();  // where the last choice was
    {
        DialogRun run(std::make_unique<filer::CQxFileOpenDialog>(options));
        ASSERT_TRUE(run.WaitListing(dir.Path(), L"三重県の住所録.pco"));
        // The name typed last run is in the history.
        ASSERT_FALSE(run->NameHistory().empty());
        EXPECT_EQ(run->NameHistory()[0], L"𠮷野家へ.pco");
        // This moves the list as a user would by browsing, without choosing anything. It gives the
        // cancelled run a folder that differs from the remembered one, so the last check can tell
        // the two apart.
        run->Listing()->BrowsePath(dir / L"2027年賀状");
        ASSERT_TRUE(run.WaitListing(dir / L"2027年賀状", L"喪中.pco"));
        SendMessageW(run.Hwnd(), WM_COMMAND, IDCANCEL, 0);
        EXPECT_TRUE(run->Ended());
        EXPECT_EQ(run->EndCode(), IDCANCEL);
        EXPECT_TRUE(run->ResultPaths().empty());
    }
    DialogRun run(std::make_unique<filer::CQxFileOpenDialog>(options));
    EXPECT_TRUE(run.WaitListing(dir.Path(), L"三重県の住所録.pco"));  // not the folder of the cancelled run
}

// Dialogs of one family start where a file was last chosen in any of them,
// unless the caller names a folder (the open book's, for a save).
TEST_F(FileDialog, EachDialogOfAFamilyStartsWhereAFileWasLastChosen)
{
    // Each row starts a dialog after one choice in 2027年賀状. The first row finds that folder
    // although its own key has no state, so the place must come from the shared key; the last row
    // shows that a named start folder wins over it.
    const struct {
        const char* stateKey;
        bool namesStartFolder;
        const wchar_t* startsIn;  // under dir; empty: dir itself
    } cases[] = {
        {"FilerTestOther", false, L"2027年賀状"},  // another dialog, never used before
        {"FilerTest", false, L"2027年賀状"},       // the dialog that chose there
        {"FilerTestOther", true, L""},             // the caller's folder first
    };
    {
        // The choice is made once, under FilerTest. The rows below only cancel their dialogs, and
        // a cancel does not move the remembered folder, so they do not affect one another.
        DialogRun run(Open());
        ASSERT_TRUE(run.WaitListing(dir.Path(), L"三重県の住所録.pco"));
        run->Listing()->BrowsePath(dir / L"2027年賀状");
        ASSERT_TRUE(run.WaitListing(dir / L"2027年賀状", L"喪中.pco"));
        run.TypeName(L"喪中.pco");
        run.PressOk();
        ASSERT_EQ(run->EndCode(), IDOK);
    }
    for (const auto& c : cases) {
        filer::FileDialogOptions options = Options(L"読込");
        options.stateKey = c.stateKey;
        if (!c.namesStartFolder)
            options.startFolder.clear();
        // A row that names no folder stands for dir itself. The file waited for changes along with
        // the folder, because each of the two folders holds a different one.
        const std::wstring folder = *c.startsIn ? dir / c.startsIn : dir.Path();
        const wchar_t* file = *c.startsIn ? L"喪中.pco" : L"三重県の住所録.pco";
        DialogRun run(std::make_unique<filer::CQxFileOpenDialog>(options));
        EXPECT_TRUE(run.WaitListing(folder, file)) << c.stateKey << " " << c.namesStartFolder;
        SendMessageW(run.Hwnd(), WM_COMMAND, IDCANCEL, 0);
    }
}

// A name typed with its path is chosen in its own folder, on this drive or
// another (a memory card), and the next dialog starts there, as it does in
// a folder gone to through the list.
TEST_F(FileDialog, AFileChosenByATypedPathIsWhereTheNextDialogStarts)
{
    // Declared before the drive that maps it. Locals are destroyed in reverse order, so the
    // mapping goes away while the folder behind it still exists.
    Scratch card;
    ASSERT_TRUE(MakeFolder(card / L"年賀状2027"));
    ASSERT_TRUE(MakeFile(card / L"年賀状2027\\家族写真 (1).pco", "card"));
    pctest::MappedDrive drive(card.Path());
    // A letter of 0 means that no mapping was made. Going on would build paths without a drive and
    // fail later for a less clear reason.
    ASSERT_NE(drive.Letter(), 0) << "no drive letter for the card";
    const std::wstring onCard = drive.Root() + L"年賀状2027";
    // The rows cross open and save with the mapped drive and this one, and a relative path with
    // full ones. For the save on the card the typed name has no extension, so the file expected in
    // the list is 新年のあいさつ.pco.
    const struct {
        bool save;
        std::wstring typed;
        std::wstring startsIn;
        const wchar_t* listed;
    } cases[] = {
        {false, onCard + L"\\家族写真 (1).pco", onCard, L"家族写真 (1).pco"},
        {true, onCard + L"\\新年のあいさつ", onCard, L"新年のあいさつ.pco"},
        {false, L"2027年賀状\\喪中.pco", dir / L"2027年賀状", L"喪中.pco"},
        {true, dir / L"2027年賀状\\寒中見舞い.pco", dir / L"2027年賀状", L"寒中見舞い.pco"},
    };
    for (const auto& c : cases) {
        const std::string label = Narrow(c.typed);
        {
            // This first dialog starts in dir and does not browse, so the typed path is the only
            // thing that can move the remembered folder.
            DialogRun run(c.save ? Save() : Open());
            ASSERT_TRUE(run.WaitListing(dir.Path(), L"三重県の住所録.pco")) << label;
            run.TypeName(c.typed);
            run.PressOk();
            ASSERT_TRUE(run->Ended()) << label;
            ASSERT_EQ(run->EndCode(), IDOK) << label;
            // A save dialog only answers a path. The file is made here so that the next dialog has
            // something to list; at() turns an empty answer into an exception instead of a read
            // past the end.
            if (c.save) {
                ASSERT_TRUE(MakeFile(run->ResultPaths().at(0), "card")) << label;
            }
        }
        filer::FileDialogOptions options = Options(L"読込");
        options.startFolder.clear();  // where the last choice was
        // An open dialog checks the place after a save too, which works because both kinds are
        // given the same keys.
        DialogRun run(std::make_unique<filer::CQxFileOpenDialog>(options));
        EXPECT_TRUE(run.WaitListing(c.startsIn, c.listed)) << label;
        SendMessageW(run.Hwnd(), WM_COMMAND, IDCANCEL, 0);
    }
}

TEST_F(FileDialog, OpenFromTheNameHistory)
{
    {
        DialogRun run(Open());
        ASSERT_TRUE(run.WaitListing(dir.Path(), L"三重県の住所録.pco"));
        // The order of the two names matters. The pattern only filters and leaves the dialog open
        // for a second entry; the file name then ends it. Reversed, the pattern would be typed
        // into a dialog that has already ended.
        for (const wchar_t* name : {L"*.csv", L"𠮷野家へ.pco"}) {
            run.TypeName(name);
            run.PressOk();
        }
        ASSERT_TRUE(run->Ended());
    }
    DialogRun run(Open());
    ASSERT_TRUE(run.WaitListing(dir.Path(), L"三重県の住所録.pco"));
    HWND names = run.Item(CQxFileBaseDialog::kIdNameCombo);
    // The newest entry comes first, so the file name typed last is at index 0 and the pattern at
    // index 1. Both count as typed names, although only one of them chose a file.
    ASSERT_EQ(run->NameHistory(), (std::vector<std::wstring>{L"𠮷野家へ.pco", L"*.csv"}));
    // Selecting an entry puts its text in the name box, so OK is expected to treat it like a typed
    // name.
    SendMessageW(names, CB_SETCURSEL, 0, 0);
    run.PressOk();
    ASSERT_TRUE(run->Ended());
    EXPECT_EQ(run->ResultPaths(), std::vector<std::wstring>{dir / L"𠮷野家へ.pco"});
}

// The same name is accepted twice, first with いいえ and then with はい as the answer, so the answer
// alone decides whether the dialog ends.
TEST_F(FileDialog, SaveAsksBeforeOverwritingAndAddsTheExtension)
{
    MessageAnswers answers(2);  // いいえ
    DialogRun run(Save());
    ASSERT_TRUE(run.WaitListing(dir.Path(), L"三重県の住所録.pco"));
    run.TypeName(L"三重県の住所録");
    // Gives the window time to paint before it is captured.
    pctest::PumpFor(200);
    pctest::SaveScreenshot(pctest::CaptureClient(run.Hwnd()), "filer-save-dialog");
    run.PressOk();
    // The question names the file with .pco although the typed name had none. The extension is
    // therefore added before the dialog looks for an existing file; looking for the bare name
    // would find nothing and ask nothing.
    ASSERT_EQ(answers.asked, std::vector<std::string>{"「" + Narrow(dir / L"三重県の住所録.pco") + "」は既に存在します。"});
    EXPECT_FALSE(run->Ended());
    answers.Answer(1);  // はい
    run.PressOk();
    ASSERT_TRUE(run->Ended());
    EXPECT_EQ(run->ResultPaths(), std::vector<std::wstring>{dir / L"三重県の住所録.pco"});
    EXPECT_EQ(ReadText(dir / L"三重県の住所録.pco"), "card");  // the dialog writes nothing itself
}

// The kit answers 1 here, which is はい for an overwrite question. A dialog that merely asked about
// the read-only file would therefore end, so staying open shows a real refusal.
TEST_F(FileDialog, SaveRefusesReadOnlyFilesAndBadNames)
{
    MessageAnswers answers(1);
    ASSERT_TRUE(SetFileAttributesW((dir / L"𠮷野家へ.pco").c_str(), FILE_ATTRIBUTE_READONLY));
    DialogRun run(Save());
    ASSERT_TRUE(run.WaitListing(dir.Path(), L"三重県の住所録.pco"));
    // After the read-only file come a character Windows forbids in names, a colon that would
    // address a stream of file.pco, and a name of only spaces and dots, of which nothing remains
    // once Windows trims the end.
    for (const wchar_t* typed : {L"𠮷野家へ.pco", L"年賀|状", L"file.pco:stream", L"  . ."}) {
        answers.asked.clear();
        run.TypeName(typed);
        run.PressOk();
        EXPECT_FALSE(run->Ended()) << Narrow(typed);
        EXPECT_EQ(answers.asked.size(), 1u) << Narrow(typed);
    }
    EXPECT_EQ(answers.asked.size(), 1u);
    // Windows refuses a plain delete of a read-only file, so the attribute is taken off before the
    // scratch folder is cleared away.
    SetFileAttributesW((dir / L"𠮷野家へ.pco").c_str(), FILE_ATTRIBUTE_NORMAL);
}

TEST_F(FileDialog, SaveAsIntoANewFolder)
{
    DialogRun run(Save());
    ASSERT_TRUE(run.WaitListing(dir.Path(), L"三重県の住所録.pco"));
    ASSERT_TRUE(run->RunCommand(filer::kCmdNewFolder));
    // The next step types this folder's name, which only leads into it once it exists on disk, so
    // the test waits for the folder itself and not for the command's return value.
    ASSERT_TRUE(pctest::PumpUntil([&] { return PathExists(dir / L"新しいフォルダー"); }, 20000));
    run.TypeName(L"新しいフォルダー");
    run.PressOk();  // goes into the folder
    ASSERT_TRUE(run.WaitListing(dir / L"新しいフォルダー"));
    // The space inside the name has to survive, and the extension has to be added in the new
    // folder, not in the one the dialog started from.
    run.TypeName(L"喪中はがき 三重県");
    run.PressOk();
    ASSERT_TRUE(run->Ended());
    EXPECT_EQ(run->ResultPaths(), std::vector<std::wstring>{dir / L"新しいフォルダー\\喪中はがき 三重県.pco"});
}

// An empty title leaves the choice to the dialog class. Each lambda returns a pointer to its own
// class, and std::function converts it to the common base, which lets one loop handle all three.
TEST_F(FileDialog, EachLevelHasItsOwnTitleWhenTheCallerGivesNone)
{
    const struct {
        const char* label;
        std::function<std::unique_ptr<CQxFileBaseDialog>(filer::FileDialogOptions)> make;
        const wchar_t* title;
    } levels[] = {
        {"open", [](auto o) { return std::make_unique<filer::CQxFileOpenDialog>(std::move(o)); }, L"開く"},
        {"save", [](auto o) { return std::make_unique<filer::CQxFileSaveDialog>(std::move(o)); }, L"名前を付けて保存"},
        {"select a folder", [](auto o) { return std::make_unique<filer::CQxFileSelectDialog>(std::move(o)); },
         L"ﾌｫﾙﾀﾞ選択"},
    };
    for (const auto& level : levels) {
        DialogRun run(level.make(Options(L"")));
        ASSERT_TRUE(run.WaitListing(dir.Path())) << level.label;
        wchar_t caption[64] = {};
        GetWindowTextW(run.Hwnd(), caption, 64);
        EXPECT_EQ(std::wstring(caption), level.title) << level.label;
    }
}

// OK means two things in this dialog. With a folder's name typed it goes into that folder; with
// the folder already entered it answers the folder being listed. Two presses are therefore needed
// here, and the dialog must still be open after the first.
TEST_F(FileDialog, SelectAFolder)
{
    filer::FileDialogOptions options = Options(L"フォルダの選択");
    options.types.clear();
    DialogRun run(std::make_unique<filer::CQxFileSelectDialog>(options));
    ASSERT_TRUE(run.WaitListing(dir.Path(), L"2027年賀状"));
    EXPECT_TRUE(run->IsTreeShown());
    run.TypeName(L"2027年賀状");
    run.PressOk();  // into it first
    ASSERT_TRUE(run.WaitListing(dir / L"2027年賀状", L"喪中.pco"));
    EXPECT_FALSE(run->Ended());
    pctest::SaveScreenshot(pctest::CaptureClient(run.Hwnd()), "filer-select-dialog");
    run.PressOk();  // the folder listed
    ASSERT_TRUE(run->Ended());
    EXPECT_EQ(run->ResultPaths(), std::vector<std::wstring>{dir / L"2027年賀状"});
}

// Key() answers whether the dialog took the key. False means it is left to the control that has
// the focus, so the same key can be tried on the name box, the list and the tree with different
// results. Its last argument stands for Ctrl.
TEST_F(FileDialog, KeysActWhereTheFocusIs)
{
    DialogRun run(Open());
    ASSERT_TRUE(run.WaitListing(dir.Path(), L"2027年賀状"));
    run->Listing()->BrowsePath(dir / L"2027年賀状");
    ASSERT_TRUE(run.WaitListing(dir / L"2027年賀状", L"喪中.pco"));
    HWND list = run.Item(CQxFileBaseDialog::kIdList);
    // The focus of an editable combo box is in the edit window inside it, so the keys are aimed at
    // that child and not at the combo itself.
    HWND names = GetWindow(run.Item(CQxFileBaseDialog::kIdNameCombo), GW_CHILD);
    HWND tree = run.Item(CQxFileBaseDialog::kIdTree);
    // Backspace edits the name, but goes up from the list.
    EXPECT_FALSE(run.Key(names, VK_BACK));
    EXPECT_TRUE(run.Key(list, VK_BACK));
    ASSERT_TRUE(run.WaitListing(dir.Path(), L"三重県の住所録.pco"));
    // Ctrl+D switches to details from anywhere; Ctrl+L back.
    EXPECT_TRUE(run.Key(names, 'D', true));
    pctest::PumpPending();  // the listing reports the change back
    EXPECT_EQ(run->ViewMode(), 2);
    // The view is a field of several style bits, so it is masked out before comparing. This checks
    // the control itself, beside the mode the dialog reports.
    EXPECT_EQ(GetWindowLongPtrW(list, GWL_STYLE) & LVS_TYPEMASK, LVS_REPORT);
    EXPECT_TRUE(run.Key(list, 'L', true));
    pctest::PumpPending();
    EXPECT_EQ(run->ViewMode(), 1);
    // Delete acts in the list only.
    ListView_SetItemState(list, run.ListIndex(L"ｿﾌﾄ名簿.csv"), LVIS_SELECTED, LVIS_SELECTED);
    EXPECT_FALSE(run.Key(names, VK_DELETE));
    EXPECT_TRUE(PathExists(dir / L"ｿﾌﾄ名簿.csv"));
    // Ctrl+A in the tree beeps and selects nothing.
    SendMessageW(run.Hwnd(), WM_COMMAND, filer::kCmdTree, reinterpret_cast<LPARAM>(GetDlgItem(run.Hwnd(), CQxFileBaseDialog::kIdToolBar)));
    pctest::PumpPending();
    EXPECT_TRUE(run->IsTreeShown());
    // An index of -1 addresses all items at once. The selection is cleared first so that the count
    // of 0 below can only mean that Ctrl+A added none.
    ListView_SetItemState(list, -1, 0, LVIS_SELECTED);
    EXPECT_FALSE(run.Key(tree, 'A', true));  // one name only: no select-all at all
    EXPECT_EQ(ListView_GetSelectedCount(list), 0u);
}

// While the popup menu is tracked: its item picked by its accelerator.
std::vector<UINT> s_menuKeys;
// A timer callback receives no data from its caller, so the dialog, the keys and the name of the
// screenshot wait in these globals. They serve one menu at a time; PickFromNextMenu sets them
// before it starts the timer.
HWND s_menuDialog = nullptr;
const char* s_menuShot = nullptr;
// A popup menu runs its own message loop and blocks the code that opened it. That loop still
// dispatches timers, so this callback can act on the menu while the test is waiting for it to
// close.
void CALLBACK PickMenuItem(HWND, UINT, UINT_PTR timer, DWORD)
{
    // #32768 is the window class Windows uses for popup menus. Until one is visible the function
    // returns and the timer tries again at its next tick.
    HWND menu = FindWindowW(L"#32768", nullptr);
    if (!menu || !IsWindowVisible(menu))
        return;
    // Stopped before anything else is done, so the keys go to one menu only. The picture is taken
    // next, because the keys close the menu.
    KillTimer(nullptr, timer);
    pctest::SaveScreenshot(pctest::CaptureWithPopups(s_menuDialog, {menu}), s_menuShot);
    for (UINT key : s_menuKeys)
        PostMessageW(menu, WM_KEYDOWN, key, 0);
}

// Keys for the next popup menu of the dialog, pressed once it shows.
void PickFromNextMenu(HWND dialog, std::vector<UINT> keys, const char* screenshot)
{
    // Has to be called before the message that opens the menu, since that message does not return
    // until the menu has closed. With no window given, SetTimer makes up the timer's id, and the
    // callback gets it back as its timer argument.
    s_menuDialog = dialog;
    s_menuKeys = std::move(keys);
    s_menuShot = screenshot;
    SetTimer(nullptr, 0, 50, &PickMenuItem);
}

// Gives the ids in the order of the menu. A separator shows up as 0, so comparing with a list of
// ids also checks where the separators stand and that none is left over.
std::vector<UINT> MenuIds(HMENU menu)
{
    std::vector<UINT> ids;
    for (int i = 0; i < GetMenuItemCount(menu); ++i)
        ids.push_back(GetMenuItemID(menu, i));
    return ids;
}

// The list's menu builds its sort columns each time it opens: on a menu
// kept open to open again (the menu bar's) they are not added twice, the
// mark follows the column and the direction item names the other way;
// the status bar says what the highlighted item does.
TEST_F(FileDialog, SortItemsAreBuiltAfreshEachTimeTheMenuOpens)
{
    DialogRun run(Open());
    ASSERT_TRUE(run.WaitListing(dir.Path(), L"𠮷野家へ.pco"));
    // This one menu is used through all steps below, as a menu bar would keep it; building a new
    // one each time would hide items that are added twice.
    HMENU menu = filer::BuildPaneMenu(filer::kMenuListSpace, run->MenuState());
    ASSERT_NE(menu, nullptr);
    // 60225 to 60228 are the sort columns and 60234 is the direction item; the zeros are
    // separators. Any item added again on reopening makes the menu longer than this list.
    const std::vector<UINT> ids = {filer::kCmdNewFolder, 0, filer::kCmdCopyAllNames, filer::kCmdFoldersByName, 0,
                                   60225, 60226, 60227, 60228, 0, 60234};
    const auto text = [&](UINT id) {
        wchar_t buffer[64] = {};
        GetMenuStringW(menu, id, buffer, 64, MF_BYCOMMAND);
        return std::wstring(buffer);
    };
    const auto checked = [&](UINT id) { return (GetMenuState(menu, id, MF_BYCOMMAND) & MF_CHECKED) != 0; };
    // Plays the message Windows sends when an item is highlighted, then reads the line the status
    // bar shows in its single-text mode, which is what the index -1 asks for.
    const auto status = [&](UINT id) {
        SendMessageW(run.Hwnd(), WM_MENUSELECT, MAKEWPARAM(id, MF_STRING), reinterpret_cast<LPARAM>(menu));
        return run->StatusText(-1);
    };
    EXPECT_EQ(MenuIds(menu), ids);
    EXPECT_EQ(text(60226), L"サイズ");
    EXPECT_TRUE(checked(60225));
    EXPECT_EQ(text(60234), L"降順にする(&S)");
    EXPECT_EQ(status(60226), L"サイズ順に並べ替えます。");
    EXPECT_EQ(status(60234), L"名前の降順に並べ替えます。");

    // The steps build on one another. Size is picked and starts ascending, so the direction item
    // offers 降順. That item then turns it descending and offers 昇順. Picking size again changes
    // nothing. 60228 is a new column, starts ascending and offers 降順 again.
    const struct {
        UINT command;
        UINT marked;
        const wchar_t* reverse;
        const wchar_t* reverseStatus;
    } steps[] = {
        {60226, 60226, L"降順にする(&S)", L"サイズの降順に並べ替えます。"},
        {60234, 60226, L"昇順にする(&S)", L"サイズの昇順に並べ替えます。"},
        {60226, 60226, L"昇順にする(&S)", L"サイズの昇順に並べ替えます。"},  // the current column keeps its way
        {60228, 60228, L"降順にする(&S)", L"更新日時の降順に並べ替えます。"},  // a new one starts ascending
    };
    for (const auto& step : steps) {
        SendMessageW(run.Hwnd(), WM_COMMAND, step.command, 0);
        // Does to the kept menu what opening it again would do: marks and texts are set from the
        // dialog's present state.
        filer::ApplyMenuRules(menu, run->MenuState());
        EXPECT_EQ(MenuIds(menu), ids) << step.command;
        // All four columns are looked at, not just the marked one, so a mark left behind on the
        // former column is noticed.
        for (UINT id = 60225; id <= 60228; ++id)
            EXPECT_EQ(checked(id), id == step.marked) << step.command << " " << id;
        EXPECT_EQ(text(60234), step.reverse) << step.command;
        EXPECT_EQ(status(60234), step.reverseStatus) << step.command;
    }
    // Windows sends this when a menu loop ends. The highlights above were only played, so the end
    // has to be played too.
    SendMessageW(run.Hwnd(), WM_EXITMENULOOP, 0, 0);
    // The menu is not attached to a window, and Windows frees only menus that are, so it has to be
    // destroyed by hand.
    DestroyMenu(menu);
}

// Two ways to open the same file differ only in the read-only mark of the answer. After them come
// a folder, for which opening read-only makes no sense, and the save dialog, which has no open
// items.
TEST_F(FileDialog, OpenForReferenceFromTheItemMenu)
{
    // The menu key on a file opens its popup; 参照用として開く answers it
    // read-only, 開く does not.
    const struct {
        const char* label;
        UINT key;
        bool readOnly;
    } rows[] = {{"参照用として開く", 'R', true}, {"開く", 'O', false}};
    for (const auto& row : rows) {
        DialogRun run(Open());
        ASSERT_TRUE(run.WaitListing(dir.Path(), L"𠮷野家へ.pco"));
        HWND list = run.Item(CQxFileBaseDialog::kIdList);
        SetFocus(list);
        const int index = run.ListIndex(L"𠮷野家へ.pco");
        // Both states are set because they are separate in a list view: the selection says what a
        // command applies to, the focus where the keyboard stands. A user's arrow keys would set
        // both.
        ListView_SetItemState(list, index, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
        HMENU menu = filer::BuildPaneMenu(filer::kMenuFileItem, run->MenuState());
        ASSERT_NE(menu, nullptr);
        EXPECT_EQ(MenuIds(menu), (std::vector<UINT>{filer::kCmdOpen, filer::kCmdOpenReadOnly, 0, filer::kCmdViewer, filer::kCmdDocInfo,
                                                filer::kCmdRunAssociated, 0, filer::kCmdDelete, filer::kCmdRename, 0,
                                                filer::kCmdCopySelectedNames, filer::kCmdCopyAllNames}));
        EXPECT_FALSE(GetMenuState(menu, filer::kCmdOpenReadOnly, MF_BYCOMMAND) & MF_GRAYED) << row.label;
        DestroyMenu(menu);
        // Arranged before the menu is opened, because the next call returns only after the menu
        // has closed. The key is the accelerator letter of the item to pick.
        PickFromNextMenu(run.Hwnd(), {row.key}, "filer-item-menu");
        // A position of -1 is what Windows passes when the menu is asked for from the keyboard, so
        // the dialog cannot take the place from the mouse.
        SendMessageW(list, WM_CONTEXTMENU, reinterpret_cast<WPARAM>(list), -1);
        pctest::PumpPending();
        ASSERT_TRUE(run->Ended()) << row.label;
        EXPECT_EQ(run->EndCode(), IDOK);
        EXPECT_EQ(run->ResultPaths(), std::vector<std::wstring>{dir / L"𠮷野家へ.pco"});
        EXPECT_EQ(run->ResultReadOnly(), row.readOnly) << row.label;
    }
    // A folder has no open items; entering it read-only does not make the next file read-only.
    DialogRun run(Open());
    ASSERT_TRUE(run.WaitListing(dir.Path(), L"2027年賀状"));
    HWND list = run.Item(CQxFileBaseDialog::kIdList);
    SetFocus(list);
    ListView_SetItemState(list, run.ListIndex(L"2027年賀状"), LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
    HMENU folderMenu = filer::BuildPaneMenu(filer::kMenuFileItem, run->MenuState());
    EXPECT_TRUE(GetMenuState(folderMenu, filer::kCmdOpenReadOnly, MF_BYCOMMAND) & MF_GRAYED);
    DestroyMenu(folderMenu);
    // The command is sent directly, past the greyed menu item. On a folder it just goes in, and
    // the wish for read-only must be dropped there; otherwise the file chosen next would be
    // answered read-only.
    SendMessageW(run.Hwnd(), WM_COMMAND, filer::kCmdOpenReadOnly, 0);
    ASSERT_TRUE(run.WaitListing(dir / L"2027年賀状", L"喪中.pco"));
    EXPECT_FALSE(run->Ended());
    run.TypeName(L"喪中.pco");
    run.PressOk();
    ASSERT_TRUE(run->Ended());
    EXPECT_FALSE(run->ResultReadOnly());
    // The save dialog's menus have no open items, no viewer or document
    // information, and no separator left over.
    DialogRun save(Save());
    ASSERT_TRUE(save.WaitListing(dir.Path(), L"𠮷野家へ.pco"));
    HMENU saveMenu = filer::BuildPaneMenu(filer::kMenuFileItem, save->MenuState());
    // With the open items, the viewer and the document information gone, the separators that stood
    // between them have to go as well: the list neither begins with 0 nor has two in a row.
    EXPECT_EQ(MenuIds(saveMenu), (std::vector<UINT>{filer::kCmdRunAssociated, 0, filer::kCmdDelete, filer::kCmdRename, 0,
                                                    filer::kCmdCopySelectedNames, filer::kCmdCopyAllNames}));
    DestroyMenu(saveMenu);
}

TEST_F(FileDialog, DeleteAsksFirst)
{
    // Delete in the list names what goes and deletes only on はい.
    ASSERT_TRUE(MakeFile(dir / L"住所録（家族）.qnr", "book"));
    MessageAnswers answers(2);  // いいえ
    filer::FileDialogOptions options = Options(L"読込");
    // Without this option the dialog would not be one for several names, and the last row below
    // needs two items selected together.
    options.options |= filer::kOptSeveralNames;
    DialogRun run(std::make_unique<filer::CQxFileOpenDialog>(options));
    ASSERT_TRUE(run.WaitListing(dir.Path(), L"2027年賀状"));
    // The dialog starts on *.pco, which hides the .qnr and .csv files to be selected. An empty
    // filter and a fresh listing bring them in.
    run->Listing()->SetFilter({});
    run->Listing()->Refresh();
    ASSERT_TRUE(run.WaitListing(dir.Path(), L"住所録（家族）.qnr"));
    HWND list = run.Item(CQxFileBaseDialog::kIdList);
    SetFocus(list);
    // Replaces the selection instead of adding to it. Without the clearing, the names of the row
    // before would still be selected and the question would be the one for several items.
    const auto select = [&](std::vector<const wchar_t*> names) {
        ListView_SetItemState(list, -1, 0, LVIS_SELECTED);
        for (const wchar_t* name : names)
            ListView_SetItemState(list, run.ListIndex(name), LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
    };
    // One file is asked about by name, one folder with a warning about what it contains, and
    // several items with a single general question. All rows are answered いいえ, so the files are
    // still there for the next one.
    const struct {
        std::vector<const wchar_t*> names;
        std::string asked;
    } rows[] = {
        {{L"住所録（家族）.qnr"}, "「住所録（家族）.qnr」を削除しますか？"},
        {{L"2027年賀状"}, "フォルダ「2027年賀状」とその中のすべてを削除しますか？"},
        {{L"住所録（家族）.qnr", L"ｿﾌﾄ名簿.csv"}, "選択した項目をすべて削除しますか？"},
    };
    for (const auto& row : rows) {
        answers.asked.clear();
        select(row.names);
        // Declined, the key reports false, while the agreed delete further down reports true. The
        // message list shows that the question was asked all the same.
        EXPECT_FALSE(run.Key(list, VK_DELETE));
        EXPECT_EQ(answers.asked, std::vector<std::string>{row.asked});
        for (const wchar_t* name : row.names)
            EXPECT_TRUE(PathExists(dir / name)) << Narrow(name);
    }
    answers.Answer(1);  // はい
    select({L"住所録（家族）.qnr"});
    EXPECT_TRUE(run.Key(list, VK_DELETE));
    EXPECT_TRUE(pctest::PumpUntil([&] { return !PathExists(dir / L"住所録（家族）.qnr"); }, 10000));
    // This file was selected together with the other one in the last row above. That it is still
    // there shows that the delete took the present selection only.
    EXPECT_TRUE(PathExists(dir / L"ｿﾌﾄ名簿.csv"));
}

// Reads the stored list itself, past the dialog, so the tests see what was really kept. The 100 is
// a limit well above the three folders stored here.
std::vector<std::u16string> KeptFolders() { return filer::ReadFolderHistory(filer::UserKeyStore(), 100); }
// On Windows wchar_t has 16 bits, so the units can be taken over one for one, surrogate pairs such
// as the one for 𠮷 included. The length is passed along, so no terminator is needed.
std::u16string U16(const std::wstring& s) { return {reinterpret_cast<const char16_t*>(s.data()), s.size()}; }

// One dialog keeps two folders, keeps the first again and then opens one from the menu. Each
// command works on the folder being listed, so the listing has to be waited for before the next
// command is sent.
TEST_F(FileDialog, FolderHistoryKeepsFoldersAndOpensThem)
{
    ASSERT_TRUE(MakeFolder(dir / L"𠮷田家"));
    ASSERT_TRUE(MakeFile(dir / L"𠮷田家\\年賀状2027.pco", "card"));
    MessageAnswers answers(2);  // いいえ: nothing is kept
    DialogRun run(Open());
    ASSERT_TRUE(run.WaitListing(dir.Path(), L"2027年賀状"));
    run->Listing()->BrowsePath(dir / L"𠮷田家");
    ASSERT_TRUE(run.WaitListing(dir / L"𠮷田家", L"年賀状2027.pco"));
    SendMessageW(run.Hwnd(), WM_COMMAND, filer::kCmdKeepFolder, 0);
    ASSERT_EQ(answers.asked.size(), 1u);
    EXPECT_TRUE(KeptFolders().empty());
    answers.Answer(1);  // はい
    SendMessageW(run.Hwnd(), WM_COMMAND, filer::kCmdKeepFolder, 0);
    run->Listing()->BrowsePath(dir / L"2027年賀状");
    ASSERT_TRUE(run.WaitListing(dir / L"2027年賀状", L"喪中.pco"));
    SendMessageW(run.Hwnd(), WM_COMMAND, filer::kCmdKeepFolder, 0);
    // The folder kept last stands first: 𠮷田家 was kept before 2027年賀状 and is therefore second.
    EXPECT_EQ(KeptFolders(), (std::vector<std::u16string>{U16(dir / L"2027年賀状"), U16(dir / L"𠮷田家")}));
    // A folder kept before moves first and is not kept twice.
    run->Listing()->BrowsePath(dir / L"𠮷田家");
    ASSERT_TRUE(run.WaitListing(dir / L"𠮷田家", L"年賀状2027.pco"));
    SendMessageW(run.Hwnd(), WM_COMMAND, filer::kCmdKeepFolder, 0);
    EXPECT_EQ(KeptFolders(), (std::vector<std::u16string>{U16(dir / L"𠮷田家"), U16(dir / L"2027年賀状")}));

    // The history button's menu lists them first; picking one lists it.
    HMENU menu = CreatePopupMenu();
    run->FillHistoryMenu(menu);
    // Two kept folders give two ids in a row, counted up from kCmdHistoryFolder1, and a separator
    // after them. The id tells the place in the history, so + 2 further down means the third
    // folder.
    EXPECT_EQ(MenuIds(menu), (std::vector<UINT>{filer::kCmdHistoryFolder1, filer::kCmdHistoryFolder1 + 1, 0}));
    wchar_t text[MAX_PATH] = {};
    GetMenuStringW(menu, 0, text, MAX_PATH, MF_BYPOSITION);
    // Only a part of the text is looked for, so the rest of the item's wording is left open.
    EXPECT_NE(std::wstring(text).find(L"𠮷田家"), std::wstring::npos) << Narrow(text);
    DestroyMenu(menu);
    // The first Down highlights the first item, the second Down the next, and Enter picks it. That
    // is 2027年賀状, while 𠮷田家 is listed at this moment, so the change of folder can only come from
    // the menu.
    PickFromNextMenu(run.Hwnd(), {VK_DOWN, VK_DOWN, VK_RETURN}, "filer-history-menu");
    SendMessageW(run.Hwnd(), WM_COMMAND, CQxFileBaseDialog::kIdHistoryButton, 0);
    EXPECT_TRUE(run.WaitListing(dir / L"2027年賀状", L"喪中.pco"));

    // A full history refuses even a kept folder; a folder gone from the disk says so.
    answers.asked.clear();
    // A third entry is written straight into the store to fill the history, with a folder that
    // does not exist. One entry thus serves both checks: keeping is refused because three is full,
    // and opening the third fails because the folder is missing.
    filer::UserKeyStore().SetValue(filer::kFolderHistoryKey, u"FolderCount", qn::misc::KeyValue::String(u"3"));
    filer::UserKeyStore().SetValue(filer::kFolderHistoryKey, u"Folder3", qn::misc::KeyValue::String(U16(dir / L"消えた")));
    SendMessageW(run.Hwnd(), WM_COMMAND, filer::kCmdKeepFolder, 0);
    SendMessageW(run.Hwnd(), WM_COMMAND, filer::kCmdHistoryFolder1 + 2, 0);
    EXPECT_EQ(answers.asked, (std::vector<std::string>{"フォルダの履歴がいっぱいのため、登録できません。", "指定したフォルダを開けませんでした。"}));
    EXPECT_EQ(KeptFolders().size(), 3u);
    // The failed opening must leave the dialog where it was.
    EXPECT_EQ(run->CurrentFolder(), dir / L"2027年賀状");
}

// F1 in any pane hands the dialog's topic, read from its window, to the
// dialog's help call and is taken; without a topic or without a call the key
// goes on to the control.
TEST_F(FileDialog, F1HandsTheDialogsTopicToItsHelpCall)
{
    // The key is taken only if there is both a topic and a call. The two other rows each lack one
    // of them, and F1 then has to be left to the control.
    const struct {
        DWORD topic;
        bool withCall;
        bool taken;
    } cases[] = {
        {10158, true, true},
        {0, true, false},
        {10162, false, false},
    };
    for (const auto& c : cases) {
        // Declared before the dialog, because the help call keeps a reference to it and the dialog
        // may use that until it is destroyed.
        std::vector<std::pair<HWND, DWORD>> asked;
        filer::FileDialogOptions options = Options(L"読込");
        options.helpContext = c.topic;
        if (c.withCall)
            options.onHelp = [&asked](HWND dialog, DWORD topic) { asked.emplace_back(dialog, topic); };
        DialogRun run(std::make_unique<filer::CQxFileOpenDialog>(options));
        ASSERT_TRUE(run.WaitListing(dir.Path(), L"三重県の住所録.pco")) << c.topic;
        EXPECT_EQ(GetWindowContextHelpId(run.Hwnd()), c.topic);
        HWND name = run.Item(CQxFileBaseDialog::kIdNameCombo);
        // If the combo has no edit window inside, the combo itself is the one to receive keys.
        HWND nameEdit = GetWindow(name, GW_CHILD) ? GetWindow(name, GW_CHILD) : name;
        for (HWND target : {nameEdit, run.Item(CQxFileBaseDialog::kIdList), run.Item(CQxFileBaseDialog::kIdTree)})
            EXPECT_EQ(run.Key(target, VK_F1), c.taken) << c.topic;
        // Three panes are tried, so a taken key is expected three times with the same window and
        // topic. With a count of 0 the vector is empty, and the call must not have been made at
        // all.
        const std::vector<std::pair<HWND, DWORD>> expected(c.taken ? 3 : 0, {run.Hwnd(), c.topic});
        EXPECT_EQ(asked, expected) << c.topic;
        EXPECT_FALSE(run->Ended());
    }
}

// The other tests press keys through the kit; this one runs DoModal, which blocks until the dialog
// ends. A timer started beforehand does the user's part from inside the modal loop.
TEST_F(FileDialog, ModalRunEndsOnItsOwnLoop)
{
    // The modal loop sees keys before the controls: Enter in the name box accepts.
    struct Driver {
        static void CALLBACK Tick(HWND, UINT, UINT_PTR timer, DWORD)
        {
            // #32770 is the window class of Windows dialogs; the title picks out this one. As long
            // as it is missing, hidden or its list still empty, the function returns and waits for
            // the next tick.
            HWND dialog = FindWindowW(L"#32770", L"読込");
            if (!dialog || !IsWindowVisible(dialog) || ListView_GetItemCount(GetDlgItem(dialog, CQxFileBaseDialog::kIdList)) == 0)
                return;
            KillTimer(nullptr, timer);
            HWND name = GetDlgItem(dialog, CQxFileBaseDialog::kIdNameCombo);
            SetWindowTextW(name, L"三重県の住所録.pco");
            pctest::Capture shot = pctest::CaptureClient(dialog);
            pctest::SaveScreenshot(shot, "filer-open-dialog");
            HWND edit = GetWindow(name, GW_CHILD);
            SetFocus(edit);
            // Posted, not sent: a posted key goes through the queue and so past the modal loop,
            // which can treat Enter as OK. A sent one would go straight to the edit window and
            // skip that loop.
            PostMessageW(edit, WM_KEYDOWN, VK_RETURN, 0);
        }
    };
    // Has to be set before DoModal, since nothing after that call runs while the dialog is open.
    SetTimer(nullptr, 0, 100, &Driver::Tick);
    filer::CQxFileOpenDialog dialog(Options(L"読込"));
    EXPECT_EQ(dialog.DoModal(nullptr), IDOK);
    EXPECT_EQ(dialog.ResultPaths(), std::vector<std::wstring>{dir / L"三重県の住所録.pco"});
}

}  // namespace

// While a popup menu is tracked: the first item highlighted, then what the
// status bar says about it kept and the menu closed.
struct MenuHelpRun {
    // Carries the dialog in to the timer callback and the findings out of it. step counts the
    // ticks that found a visible menu, so assigning an empty value resets it for a new run.
    CQxFileBaseDialog* dialog = nullptr;
    int step = 0;
    std::wstring said;
    bool simple = false;
} s_menuHelp;

// Works in two ticks. The first only posts the Down key; the menu loop needs to run before the
// highlight has changed, so the status bar is read at the second. Escape then closes the menu and
// lets the waiting test go on.
void CALLBACK ReadMenuHelp(HWND, UINT, UINT_PTR timer, DWORD)
{
    HWND menu = FindWindowW(L"#32768", nullptr);
    if (!menu || !IsWindowVisible(menu))
        return;
    if (s_menuHelp.step++ == 0) {
        PostMessageW(menu, WM_KEYDOWN, VK_DOWN, 0);
        return;
    }
    KillTimer(nullptr, timer);
    // Read before Escape is posted, because closing the menu takes the explanation away and brings
    // the usual panes back.
    s_menuHelp.said = s_menuHelp.dialog->StatusText(-1);
    s_menuHelp.simple = SendMessageW(GetDlgItem(s_menuHelp.dialog->GetSafeHwnd(), CQxFileBaseDialog::kIdStatusBar),
                                     SB_ISSIMPLE, 0, 0) != 0;
    pctest::SaveScreenshot(pctest::CaptureWithPopups(s_menuHelp.dialog->GetSafeHwnd(), {menu}), "filer-menu-help");
    PostMessageW(menu, WM_KEYDOWN, VK_ESCAPE, 0);
}

TEST_F(FileDialog, MenuItemsAreExplainedInTheStatusBar)
{
    DialogRun run(Open());
    ASSERT_TRUE(run.WaitListing(dir.Path(), L"三重県の住所録.pco"));
    HWND list = run.Item(CQxFileBaseDialog::kIdList);
    HWND bar = run.Item(CQxFileBaseDialog::kIdStatusBar);
    // The count in this pane is needed as a value to compare with later, so the test waits until
    // it has been filled. An empty text would make the comparison at the end say nothing.
    ASSERT_TRUE(pctest::PumpUntil([&] { return !run->StatusText(1).empty(); }, 5000));
    const std::wstring total = run->StatusText(1);

    // Each item's own text; a separator, a submenu or an item without one leaves the line empty.
    const struct {
        // item and flags become the low and high half of the message's first parameter. With
        // MF_POPUP the low half is the position of a submenu and not a command, so the number of
        // kCmdDelete must give no text in that row, though it does as a plain item.
        UINT item;
        UINT flags;
        const wchar_t* said;
    } cases[] = {
        {filer::kCmdOpenReadOnly, MF_STRING, L"選択されているﾌｧｲﾙを参照用として開きます。"},
        {filer::kCmdDelete, MF_STRING, L"選択されているﾌｧｲﾙまたはﾌｫﾙﾀﾞを削除します。"},
        {filer::kCmdViewerView, MF_STRING, L"文書の内容を簡易表示したﾋﾞｭｰｱ付きのﾌｧｲﾙ一覧を表示します。"},
        {filer::kCmdMoveHome, MF_STRING, L"指定したﾌｫﾙﾀﾞをHomenestとして設定します。"},
        {filer::kCmdKeepFolder, MF_STRING, L""},
        {0, MF_SEPARATOR, L""},
        {filer::kCmdDelete, MF_POPUP, L""},
        {IDOK, MF_STRING, L""},
    };
    HMENU menu = CreatePopupMenu();
    for (const auto& c : cases) {
        SendMessageW(run.Hwnd(), WM_MENUSELECT, MAKEWPARAM(c.item, c.flags), reinterpret_cast<LPARAM>(menu));
        EXPECT_TRUE(SendMessageW(bar, SB_ISSIMPLE, 0, 0)) << c.item;
        EXPECT_EQ(run->StatusText(-1), c.said) << c.item;
    }
    // Flags of 0xFFFF with no menu are how Windows reports that the menu has closed. The bar then
    // has to leave its single-text mode and show the former panes again.
    SendMessageW(run.Hwnd(), WM_MENUSELECT, MAKEWPARAM(0, 0xFFFF), 0);
    EXPECT_FALSE(SendMessageW(bar, SB_ISSIMPLE, 0, 0));
    EXPECT_EQ(run->StatusText(1), total);
    DestroyMenu(menu);

    // The list's own menu, opened from the keyboard on a file.
    SetFocus(list);
    const int index = run.ListIndex(L"三重県の住所録.pco");
    ListView_SetItemState(list, index, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
    s_menuHelp = {};
    s_menuHelp.dialog = &*run;
    SetTimer(nullptr, 0, 50, &ReadMenuHelp);
    SendMessageW(list, WM_CONTEXTMENU, reinterpret_cast<WPARAM>(list), -1);
    pctest::PumpPending();
    // These values were taken while the menu was open; the check of the bar two lines further down
    // is made after it closed and must say the opposite.
    EXPECT_TRUE(s_menuHelp.simple);
    EXPECT_EQ(s_menuHelp.said, L"選択されているﾌｧｲﾙを開きます。");  // 開く, the first item
    EXPECT_FALSE(SendMessageW(bar, SB_ISSIMPLE, 0, 0));
    EXPECT_FALSE(run->Ended());
}

namespace {

// Reads a control's text by its id. The buffer takes up to 255 characters and a terminator; a
// longer text would be cut, which the captions and names used here do not reach.
std::wstring ItemText(HWND dialog, int id)
{
    wchar_t text[256] = {};
    GetDlgItemTextW(dialog, id, text, 256);
    return text;
}

}  // namespace

TEST_F(FileDialog, TheNameRowSaysWhatItTakes)
{
    // Lives outside the table because one of the lambdas refers to it, and that lambda is called
    // only in the loop below.
    filer::FileDialogOptions searching = Options(L"読込");
    searching.options |= filer::kOptSearch;
    const struct {
        const char* what;
        // A function and not a finished dialog, so only the dialog being checked exists at any
        // time.
        std::function<std::unique_ptr<CQxFileBaseDialog>()> make;
        const wchar_t* label;
    } cases[] = {
        {"open", [this] { return Open(); }, L"ﾌｧｲﾙ名(&N)"},
        {"open with search", [&searching] { return std::make_unique<filer::CQxFileOpenDialog>(searching); },
         L"ﾌｧｲﾙ名/検索(&N)"},
        {"save", [this] { return Save(); }, L"ﾌｧｲﾙ名(&N)"},
        {"folder", [this] { return std::make_unique<filer::CQxFileSelectDialog>(Options(L"ﾌｫﾙﾀﾞ選択")); },
         L"ﾌｫﾙﾀﾞ名(&N)"},
    };
    for (const auto& c : cases) {
        DialogRun run(c.make());
        EXPECT_EQ(ItemText(run.Hwnd(), CQxFileBaseDialog::kIdNameLabel), c.label) << c.what;
    }
}

// The save dialog shows the same list of types as its formats, and the index chosen there comes
// back as the result. With one entry there is nothing to choose, and a plain text takes the place
// of the box.
TEST_F(FileDialog, SaveShowsItsFormatsInPlaceOfTheTypes)
{
    {
        // Several formats: a box under "保存形式(&T)"; the type row is not there.
        DialogRun run(Save());
        ASSERT_TRUE(run.WaitListing(dir.Path(), L"三重県の住所録.pco"));
        EXPECT_FALSE(IsWindowVisible(run.Item(CQxFileBaseDialog::kIdTypeCombo)));
        EXPECT_FALSE(IsWindowVisible(run.Item(CQxFileBaseDialog::kIdTypeLabel)));
        ASSERT_TRUE(IsWindowVisible(run.Item(CQxFileBaseDialog::kIdFormatCombo)));
        EXPECT_EQ(ItemText(run.Hwnd(), CQxFileBaseDialog::kIdFormatLabel), L"保存形式(&T)");
        // The two entries of kCardTypes, offered as formats.
        EXPECT_EQ(SendMessageW(run.Item(CQxFileBaseDialog::kIdFormatCombo), CB_GETCOUNT, 0, 0), 2);
        // The chosen format filters the list as the types did.
        SendMessageW(run.Item(CQxFileBaseDialog::kIdFormatCombo), CB_SETCURSEL, 1, 0);
        SendMessageW(run.Hwnd(), WM_COMMAND, MAKEWPARAM(CQxFileBaseDialog::kIdFormatCombo, CBN_SELCHANGE),
                     LPARAM(run.Item(CQxFileBaseDialog::kIdFormatCombo)));
        EXPECT_TRUE(pctest::PumpUntil([&] { return run.ListIndex(L"ｿﾌﾄ名簿.csv") >= 0; }, 10000));
        run.TypeName(L"髙橋家");
        run.PressOk();
        ASSERT_TRUE(run->Ended());
        EXPECT_EQ(run->ResultType(), 1);
        // Without a heading or settings button the row below is left out:
        // OK and Cancel end the dialog's controls.
        EXPECT_FALSE(IsWindowVisible(run.Item(CQxFileBaseDialog::kIdHeadingLabel)));
    }
    {
        // One format: named, not offered.
        filer::FileDialogOptions options = Options(L"名前を付けて保存");
        // The list is replaced by a single entry, which alone decides that the dialog shows a text
        // here and not a box.
        options.types = {{L"おもてファイル", L"*.pco"}};
        options.extensions = {L"pco"};
        DialogRun run(std::make_unique<filer::CQxFileSaveDialog>(options));
        ASSERT_TRUE(run.WaitListing(dir.Path(), L"三重県の住所録.pco"));
        EXPECT_FALSE(IsWindowVisible(run.Item(CQxFileBaseDialog::kIdFormatCombo)));
        EXPECT_TRUE(IsWindowVisible(run.Item(CQxFileBaseDialog::kIdFormatText)));
        EXPECT_EQ(ItemText(run.Hwnd(), CQxFileBaseDialog::kIdFormatLabel), L"保存形式：");
        // The text is made of the type's name and its pattern in brackets.
        EXPECT_EQ(ItemText(run.Hwnd(), CQxFileBaseDialog::kIdFormatText), L"おもてファイル (*.pco)");
        pctest::SaveScreenshot(pctest::CaptureClient(run.Hwnd()), "file-dialog-save-one-format");
        run.TypeName(L"𠮷田三郎様へ");
        run.PressOk();
        ASSERT_TRUE(run->Ended());
        EXPECT_EQ(run->ResultPaths(), std::vector<std::wstring>{dir / L"𠮷田三郎様へ.pco"});
    }
}

TEST_F(FileDialog, APickedFormatGivesTheNameItsExtension)
{
    filer::FileDialogOptions options = Options(L"画像形式で保存");
    options.types = {{L"GIFファイル", L"*.gif"}, {L"JPEGファイル", L"*.jpg;*.jpeg"}, {L"PNGファイル", L"*.png"}};
    DialogRun run(std::make_unique<filer::CQxFileSaveDialog>(options));
    ASSERT_TRUE(run.WaitListing(dir.Path()));
    HWND formats = run.Item(CQxFileBaseDialog::kIdFormatCombo);
    // Selects a format as a user would, including the notification Windows leaves out for a
    // selection set by a program, and gives back the name as it stands afterwards.
    const auto pick = [&](int format) {
        SendMessageW(formats, CB_SETCURSEL, WPARAM(format), 0);
        SendMessageW(run.Hwnd(), WM_COMMAND, MAKEWPARAM(CQxFileBaseDialog::kIdFormatCombo, CBN_SELCHANGE), LPARAM(formats));
        return ItemText(run.Hwnd(), CQxFileBaseDialog::kIdNameCombo);
    };
    run.TypeName(L"𠮷田三郎様へ.gif");
    // The old extension is replaced, not added to: .gif becomes .png. For a format with several
    // patterns the first one counts, so *.jpg;*.jpeg gives .jpg.
    EXPECT_EQ(pick(2), L"𠮷田三郎様へ.png");
    EXPECT_EQ(pick(1), L"𠮷田三郎様へ.jpg");
    run.TypeName(L"𠮷田三郎様へ.JPEG");
    // Upper case is no obstacle: .JPEG matches the second pattern of the format, so the name is
    // left as typed and is not turned into .jpg.
    EXPECT_EQ(pick(1), L"𠮷田三郎様へ.JPEG");  // already one of the picked format's
    run.TypeName(L"ｶﾞｲﾄﾞ 2027");
    // This name has no extension to replace, so one is put at its end.
    EXPECT_EQ(pick(0), L"ｶﾞｲﾄﾞ 2027.gif");
    run.TypeName(L"*.png");
    EXPECT_EQ(pick(0), L"*.png");  // a pattern stays
}

TEST_F(FileDialog, BeforeASaveATypedExtensionChoosesItsFormat)
{
    filer::FileDialogOptions options = Options(L"画像形式で保存");
    options.types = {{L"GIFファイル", L"*.gif"}, {L"JPEGファイル", L"*.jpg;*.jpeg"}, {L"PNGファイル", L"*.png"}};
    // chosen is the format the dialog starts on and format the one it must answer. Where the typed
    // extension belongs to another format, as with card.gif while PNG is chosen, the format
    // changes from 2 to 0 and the name stays. An extension no format knows, as in 年賀状.2027, counts
    // as part of the name: .png is added and format 2 stays.
    const struct {
        const wchar_t* typed;
        int chosen;
        const wchar_t* saved;  // in the test folder
        int format;
    } cases[] = {
        {L"card.gif", 2, L"card.gif", 0},  // not card.gif.png
        {L"髙橋家.JPEG", 0, L"髙橋家.JPEG", 1},
        {L"𠮷田三郎様へ", 1, L"𠮷田三郎様へ.jpg", 1},
        {L"ｶﾞｲﾄﾞ 2027.png. ", 0, L"ｶﾞｲﾄﾞ 2027.png", 2},
        {L"年賀状.2027", 2, L"年賀状.2027.png", 2},
        {L"2027年賀状\\三重県四日市市.gif", 1, L"2027年賀状\\三重県四日市市.gif", 0},
    };
    for (const auto& c : cases) {
        options.defaultType = c.chosen;
        // The options object is shared with the blocks after the loop, so this setting stays on
        // for them as well.
        options.options |= filer::kOptRememberNothing;  // each case starts on its own format
        DialogRun run(std::make_unique<filer::CQxFileSaveDialog>(options));
        ASSERT_TRUE(run.WaitListing(dir.Path()));
        // Makes sure the case really starts on its format. Otherwise a remembered one could lead
        // to the expected answer by chance.
        ASSERT_EQ(SendMessageW(run.Item(CQxFileBaseDialog::kIdFormatCombo), CB_GETCURSEL, 0, 0), c.chosen);
        run.TypeName(c.typed);
        run.PressOk();
        ASSERT_TRUE(run->Ended()) << Narrow(c.typed);
        EXPECT_EQ(run->ResultType(), c.format) << Narrow(c.typed);
        EXPECT_EQ(run->ResultPaths(), std::vector<std::wstring>{dir / c.saved}) << Narrow(c.typed);
    }
    {
        // A folder's name opens the folder: no extension is put on it.
        options.defaultType = 2;
        DialogRun run(std::make_unique<filer::CQxFileSaveDialog>(options));
        ASSERT_TRUE(run.WaitListing(dir.Path()));
        run.TypeName(L"2027年賀状");
        run.PressOk();
        EXPECT_FALSE(run->Ended());
        EXPECT_TRUE(run.WaitListing(dir / L"2027年賀状"));
    }
    {
        // Going from the name to the formats shows the format the name is saved in.
        DialogRun run(std::make_unique<filer::CQxFileSaveDialog>(options));
        ASSERT_TRUE(run.WaitListing(dir.Path()));
        run.TypeName(L"card.gif");
        // Leaving the name box is enough: no OK is pressed. The format box has to move from PNG to
        // GIF because the typed name ends in .gif.
        SetFocus(run.Item(CQxFileBaseDialog::kIdFormatCombo));
        pctest::PumpPending();
        EXPECT_EQ(SendMessageW(run.Item(CQxFileBaseDialog::kIdFormatCombo), CB_GETCURSEL, 0, 0), 0);
        EXPECT_EQ(ItemText(run.Hwnd(), CQxFileBaseDialog::kIdNameCombo), L"card.gif");
        pctest::SaveScreenshot(pctest::CaptureClient(run.Hwnd()), "file-dialog-save-typed-extension");
    }
    {
        // A name offered at the start takes the shown format's extension.
        options.initialName = L"髙橋家　寒中見舞い";
        options.defaultType = 1;
        DialogRun run(std::make_unique<filer::CQxFileSaveDialog>(options));
        EXPECT_EQ(ItemText(run.Hwnd(), CQxFileBaseDialog::kIdNameCombo), L"髙橋家　寒中見舞い.jpg");
    }
}

TEST_F(FileDialog, TheHeadingIsEditedOnlyForTheFormatsThatKeepOne)
{
    filer::FileDialogOptions options = Options(L"名前を付けて保存");
    options.types = {{L"おもてファイル", L"*.pco"}, {L"ひな形", L"*.pct"}};
    options.extensions = {L"pco"};
    options.heading = L"髙橋家への年賀状〜2027";
    // Indexes into types: only ひな形, the second format, keeps a heading. For おもてファイル the heading is
    // shown but cannot be edited.
    options.headingTypes = {1};
    RECT plain{};
    {
        // Measures a save dialog without a heading for comparison. The block closes it before the
        // one under test is opened.
        DialogRun run(Save());
        GetWindowRect(run.Hwnd(), &plain);
    }
    DialogRun run(std::make_unique<filer::CQxFileSaveDialog>(options));
    ASSERT_TRUE(run.WaitListing(dir.Path(), L"三重県の住所録.pco"));
    // The row takes room below the format row: the dialog is that much taller.
    RECT withRow{};
    GetWindowRect(run.Hwnd(), &withRow);
    EXPECT_GT(withRow.bottom - withRow.top, plain.bottom - plain.top);
    EXPECT_TRUE(IsWindowVisible(run.Item(CQxFileBaseDialog::kIdHeadingLabel)));
    // Two controls share the row, and the format decides which is visible: a plain text for format
    // 0 and an edit box for format 1. Each check therefore looks at both.
    EXPECT_FALSE(IsWindowVisible(run.Item(CQxFileBaseDialog::kIdHeadingEdit)));
    EXPECT_TRUE(IsWindowVisible(run.Item(CQxFileBaseDialog::kIdHeadingText)));
    EXPECT_EQ(ItemText(run.Hwnd(), CQxFileBaseDialog::kIdHeadingText), L"髙橋家への年賀状〜2027");
    HWND formats = run.Item(CQxFileBaseDialog::kIdFormatCombo);
    SendMessageW(formats, CB_SETCURSEL, 1, 0);
    SendMessageW(run.Hwnd(), WM_COMMAND, MAKEWPARAM(CQxFileBaseDialog::kIdFormatCombo, CBN_SELCHANGE), LPARAM(formats));
    ASSERT_TRUE(IsWindowVisible(run.Item(CQxFileBaseDialog::kIdHeadingEdit)));
    EXPECT_FALSE(IsWindowVisible(run.Item(CQxFileBaseDialog::kIdHeadingText)));
    SetDlgItemTextW(run.Hwnd(), CQxFileBaseDialog::kIdHeadingEdit, L"𠮷田家 ｶﾞｲﾄﾞ");
    pctest::SaveScreenshot(pctest::CaptureClient(run.Hwnd()), "file-dialog-save-heading");
    run.TypeName(L"ひな形2027");
    run.PressOk();
    ASSERT_TRUE(run->Ended());
    // The heading typed by the user counts because the format chosen at OK is one that keeps a
    // heading.
    EXPECT_TRUE(run->HeadingEditable());
    EXPECT_EQ(run->ResultHeading(), L"𠮷田家 ｶﾞｲﾄﾞ");
}

// When the caller gives its own check, the dialog tells it what stands at the target and follows
// its answer. The four files are prepared so that each kind of target comes up: existing,
// read-only, in use and new.
TEST_F(FileDialog, ACheckBeforeSavingDecidesInPlaceOfTheDialogsQuestions)
{
    MessageAnswers answers(1);
    ASSERT_TRUE(SetFileAttributesW((dir / L"𠮷野家へ.pco").c_str(), FILE_ATTRIBUTE_READONLY));
    // Opened with no sharing at all, so any other attempt to open the file fails while the handle
    // is held. This is how the file comes to be in use, and it has to stay open until the loop is
    // through.
    const HANDLE held = CreateFileW((dir / L"2027年賀状\\喪中.pco").c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0,
                                    nullptr);
    ASSERT_NE(held, INVALID_HANDLE_VALUE);
    struct Asked {
        std::wstring path;
        int target;
    };
    std::vector<Asked> asked;
    int retries = 0;
    filer::FileDialogOptions options = Options(L"名前を付けて保存");
    options.extensions = {L"pco"};
    // Accepts only new files and stays for the rest. The first file in use is answered with retry;
    // since retries is raised only for such a target, the second question about it gets stay, and
    // the case records the target twice.
    options.checkBeforeSave = [&](const std::wstring& path, int target) {
        asked.push_back({path, target});
        if (target == filer::kSaveTargetInUse && retries++ == 0)
            return int(filer::kSaveCheckRetry);  // asked again at once
        return int(target == filer::kSaveTargetNew ? filer::kSaveCheckAccept : filer::kSaveCheckStay);
    };
    const struct {
        const wchar_t* typed;
        std::vector<int> targets;  // what the check was told, in order
        bool ends;
    } cases[] = {
        {L"三重県の住所録.pco", {filer::kSaveTargetExists}, false},
        {L"𠮷野家へ.pco", {filer::kSaveTargetReadOnly}, false},
        {L"2027年賀状\\喪中.pco", {filer::kSaveTargetInUse, filer::kSaveTargetInUse}, false},
        {L"髙橋家", {filer::kSaveTargetNew}, true},
    };
    DialogRun run(std::make_unique<filer::CQxFileSaveDialog>(options));
    ASSERT_TRUE(run.WaitListing(dir.Path(), L"三重県の住所録.pco"));
    for (const auto& c : cases) {
        // Holds the questions of one case only. After the last case it still has that case's
        // entry, which the check of the path below reads.
        asked.clear();
        run.TypeName(c.typed);
        run.PressOk();
        std::vector<int> targets;
        for (const Asked& a : asked)
            targets.push_back(a.target);
        EXPECT_EQ(targets, c.targets) << Narrow(c.typed);
        EXPECT_EQ(run->Ended(), c.ends) << Narrow(c.typed);
    }
    // Released before the scratch folder goes, because a file held without sharing cannot be
    // deleted.
    CloseHandle(held);
    ASSERT_FALSE(asked.empty());
    // The check is given the full path with the extension already added, so it judges the file
    // that would really be written and not the bare name.
    EXPECT_EQ(asked.back().path, dir / L"髙橋家.pco");
    // The dialog asked nothing of its own: no overwrite question, no read-only notice.
    EXPECT_TRUE(answers.asked.empty());
    SetFileAttributesW((dir / L"𠮷野家へ.pco").c_str(), FILE_ATTRIBUTE_NORMAL);
}

// The button only calls the owner with the dialog's window; it neither ends the dialog nor changes
// its answer. Both classes go through the same checks, since the button belongs to what they have
// in common.
TEST_F(FileDialog, TheSettingsButtonRunsItsOwnerAndOkCarriesItsText)
{
    // A save dialog's settings of what it writes, an open dialog's of how it opens.
    for (const bool saving : {true, false}) {
        SCOPED_TRACE(saving ? "save" : "open");
        filer::FileDialogOptions options = Options(saving ? L"画像形式で保存" : L"読込");
        options.types = {{L"PNG", L"*.png"}, {L"GIF", L"*.gif"}};
        options.okText = saving ? L"画像形式で出力" : L"";
        options.optionsButton = saving ? L"画像の大きさ(&S)..." : L"詳細(&D)...";
        // Declared before the dialog, which holds a reference to it through the call. Collecting
        // the windows instead of counting shows that the right one was handed over.
        std::vector<HWND> pressedWith;
        options.onOptions = [&pressedWith](HWND dialog) { pressedWith.push_back(dialog); };
        std::unique_ptr<CQxFileBaseDialog> dialog;
        if (saving)
            dialog = std::make_unique<filer::CQxFileSaveDialog>(options);
        else
            dialog = std::make_unique<filer::CQxFileOpenDialog>(options);
        DialogRun run(std::move(dialog));
        ASSERT_TRUE(run.WaitListing(dir.Path()));
        HWND button = run.Item(CQxFileBaseDialog::kIdOptionsButton);
        ASSERT_TRUE(IsWindowVisible(button));
        EXPECT_EQ(ItemText(run.Hwnd(), CQxFileBaseDialog::kIdOptionsButton), options.optionsButton);
        EXPECT_EQ(ItemText(run.Hwnd(), IDOK), saving ? L"画像形式で出力" : L"OK");
        // Below Cancel, inside the dialog.
        RECT cancel{}, pressed{}, client{};
        GetWindowRect(run.Item(IDCANCEL), &cancel);
        GetWindowRect(button, &pressed);
        EXPECT_GE(pressed.top, cancel.bottom);
        GetClientRect(run.Hwnd(), &client);
        // GetClientRect measures from the dialog's own corner, while the two button rectangles are
        // in screen coordinates. The two corner points are converted so that the bottoms can be
        // compared.
        MapWindowPoints(run.Hwnd(), nullptr, reinterpret_cast<POINT*>(&client), 2);
        EXPECT_LE(pressed.bottom, client.bottom);
        SendMessageW(button, BM_CLICK, 0, 0);
        pctest::PumpFor(100);
        EXPECT_EQ(pressedWith, std::vector<HWND>{run.Hwnd()});
        EXPECT_FALSE(run->Ended());
    }
    // Without the button the open dialog shows none.
    DialogRun open(Open());
    EXPECT_FALSE(IsWindowVisible(open.Item(CQxFileBaseDialog::kIdOptionsButton)));
}

namespace {

// Builds the block as the dialog reads it: a colon and a zero byte, the number of paths in four
// bytes, then each path in CP932 with a zero byte after it. Two paths thus give 6 bytes and two
// ended strings. Names that CP932 cannot hold do not fit this form.
std::string FoundBlock(const std::vector<std::wstring>& paths)
{
    std::string block(":", 1);
    block.push_back('\0');
    const std::uint32_t count = std::uint32_t(paths.size());
    block.append(reinterpret_cast<const char*>(&count), 4);
    for (const std::wstring& path : paths) {
        block += pctest::Cp932(qn::misc::ToU16(path));
        block.push_back('\0');
    }
    return block;
}

}  // namespace

TEST_F(FileDialog, FoundFileListsAreShownOnlyFromThisProgram)
{
    DialogRun run(Open());
    ASSERT_TRUE(run.WaitListing(dir.Path(), L"三重県の住所録.pco"));
    // The third path names a file that does not exist, to show that a gap in the list does not
    // spoil the rest.
    const std::vector<std::wstring> found = {dir / L"三重県の住所録.pco", dir / L"2027年賀状\\喪中.pco",
                                             dir / L"ない.pco"};
    std::string block = FoundBlock(found);
    // Points into block and does not copy it, so block must stay unchanged as long as the messages
    // below use it.
    COPYDATASTRUCT data{filer::kFoundFilesDataCode, DWORD(block.size()), block.data()};
    // A sender that is not a window of this process is refused.
    EXPECT_EQ(SendMessageW(run.Hwnd(), WM_COPYDATA, WPARAM(GetDesktopWindow()), LPARAM(&data)), 0);
    // Another data code is not a found list.
    COPYDATASTRUCT other{7, DWORD(block.size()), block.data()};
    EXPECT_EQ(SendMessageW(run.Hwnd(), WM_COPYDATA, WPARAM(run.Hwnd()), LPARAM(&other)), 0);
    // A block cut short is refused as a whole.
    COPYDATASTRUCT cut{filer::kFoundFilesDataCode, DWORD(block.size() - 3), block.data()};
    // Three bytes less take away the end of the last path with its zero byte, while the count
    // still says three. The two complete paths must not be shown either.
    EXPECT_EQ(SendMessageW(run.Hwnd(), WM_COPYDATA, WPARAM(run.Hwnd()), LPARAM(&cut)), 0);
    EXPECT_FALSE(run->IsShowingFoundFiles());
    // From the program itself: the files that exist are listed, the missing one left out.
    EXPECT_EQ(SendMessageW(run.Hwnd(), WM_COPYDATA, WPARAM(run.Hwnd()), LPARAM(&data)), 1);
    EXPECT_TRUE(run->IsShowingFoundFiles());
    const std::vector<std::wstring> shown = {L"三重県の住所録.pco", L"喪中.pco"};
    // Names and order are compared together: the files come in the order of the block, with the
    // missing one simply skipped.
    EXPECT_TRUE(pctest::PumpUntil([&] { return run.ListNames() == shown; }, 10000)) << run.ListNames().size();
    pctest::SaveScreenshot(pctest::CaptureClient(run.Hwnd()), "filer-found-files");
    // A found file is chosen by its own path.
    ASSERT_TRUE(run.FocusItem(L"喪中.pco"));
    // With the name box empty, the command has to take the focused item. Its answer lies in
    // 2027年賀状 and not in the folder listed before, so the path must come from the found list.
    run.TypeName(L"");
    SendMessageW(run.Hwnd(), WM_COMMAND, filer::kCmdOpen, 0);
    EXPECT_TRUE(pctest::PumpUntil([&] { return run->Ended(); }, 5000));
    EXPECT_EQ(run->ResultPaths(), std::vector<std::wstring>{dir / L"2027年賀状\\喪中.pco"});
}

// The same record goes to the dialog in three ways: posted, sent as a plain message and through
// SendFoundFiles. Only the last may have an effect, and then only if the window and size in the
// record are right.
TEST_F(FileDialog, AFoundFilesRecordCountsOnlyWhenHandedOverInTheProgram)
{
    DialogRun run(Open());
    ASSERT_TRUE(run.WaitListing(dir.Path(), L"三重県の住所録.pco"));
    const std::wstring card = dir / L"𠮷野家へ.pco";
    // The array only holds pointers, so card has to live as long as the record is used. The second
    // path is relative and is expected to be dropped.
    const wchar_t* paths[] = {card.c_str(), L"相対\\パス.pco"};
    CQxFileBaseDialog::FoundFilesRecord record;
    record.window = run.Hwnd();
    record.paths = paths;
    record.count = 2;
    // Posted or sent as a plain message: never read (its pointer could come from anywhere).
    PostMessageW(run.Hwnd(), CQxFileBaseDialog::kMsgFoundFiles, 0, LPARAM(&record));
    // Lets the posted message arrive while record still exists, and before the check that nothing
    // is shown.
    pctest::PumpFor(200);
    EXPECT_EQ(SendMessageW(run.Hwnd(), CQxFileBaseDialog::kMsgFoundFiles, 0, LPARAM(&record)), 0);
    EXPECT_FALSE(run->IsShowingFoundFiles());
    // A record for another dialog, or of another size, is refused.
    CQxFileBaseDialog::FoundFilesRecord wrong = record;
    wrong.window = GetDesktopWindow();
    EXPECT_EQ(CQxFileBaseDialog::SendFoundFiles(run.Hwnd(), wrong), 0);
    wrong = record;
    wrong.size = sizeof(record) - 4;
    EXPECT_EQ(CQxFileBaseDialog::SendFoundFiles(run.Hwnd(), wrong), 0);
    // Handed over: listed (the relative name left out).
    EXPECT_EQ(CQxFileBaseDialog::SendFoundFiles(run.Hwnd(), record), 1);
    EXPECT_TRUE(pctest::PumpUntil([&] { return run.ListNames() == std::vector<std::wstring>{L"𠮷野家へ.pco"}; }, 10000));
    // An empty list goes back to the folder.
    record.count = 0;
    EXPECT_EQ(CQxFileBaseDialog::SendFoundFiles(run.Hwnd(), record), 1);
    EXPECT_FALSE(run->IsShowingFoundFiles());
    EXPECT_TRUE(pctest::PumpUntil([&] { return run.ListIndex(L"三重県の住所録.pco") >= 0; }, 10000));
}
