// The sample-sentence dialog and its example-sentence panel over real
// parts-engine libraries in files of the test's own, found through the
// content locator's settings: categories, sentences, 反映 with and without
// replacing, line breaks at the host's caret, register / change / delete
// written to the file, switching libraries, and no library at all.
#include <gtest/gtest.h>

#include <windows.h>

#include <filesystem>
#include <thread>
#include <vector>

#include "SettingsTestRoot.h"
#include "TestSupport.h"
#include "TestText.h"
#include "WindowTestKit.h"
#include "services/content/PartsLibraryManager.h"
#include "services/phrases/RegisterSentenceDialog.h"
#include "services/phrases/SampleSentenceDialog.h"
#include "misc/core/Cp932.h"
#include "misc/win/WideText.h"
#include "parts/core/PartsFile.h"
#include "uilib/base/MessageTable.h"
#include "uilib/dialog/QxMessageBox.h"
#include "uilib/dialog/QxMessageDialog.h"

using pctest::U;

namespace {

const char kGreetings[] =
    "#PORTACD-PARTS 1\n"
    "C\t年賀状\t\t\t00000000\t7\n"
    "\tC\t謹賀新年\t\t\t00000000\t7\n"
    "\t\tI\t\t謹んで新年のお慶びを申し上げます\t\t00000000\t7\n"
    "\t\tI\t\t謹賀新年\\n旧年中はお世話になりました\t\t00000000\t7\n"
    "\tC\t賀正\t\t\t00000000\t7\n"
    "\t\tI\t\t賀正　𠮷田 三郎様 髙橋様にもよろしく〜\t\t00000000\t7\n"
    "C\t寒中見舞い\t\t\t00000000\t7\n"
    "\tI\t\t寒中お見舞い申し上げます\t\t00000000\t7\n"
    "\tI\t\t寒さ厳しき折 くれぐれもご自愛ください\t\t00000000\t7\n";

// Both sentences stand at depth 0 without a category, so a panel showing this library has nothing
// to put into its two category lists.
const char kSeasons[] =
    "#PORTACD-PARTS 1\n"
    "I\t\t暑中お見舞い申し上げます\t\t00000000\t7\n"
    "I\t\t残暑お見舞い申し上げます\t\t00000000\t7\n";

// The first line of each box shown.
std::vector<std::string> g_sampleBoxes;
// The command id sent to each box. Adding 1 to IDC_QX_MSG_BUTTON1 presses the second button, which
// is how the delete test answers いいえ.
int g_sampleBoxAnswer = IDC_QX_MSG_BUTTON1;

// Records the box and then answers it. The command is posted, not sent, so this call returns first
// and the box takes the answer from its message queue. A box without lines is recorded as an empty
// string, which keeps the number of entries equal to the number of boxes.
void AnswerSampleBox(HWND box, const MessageBoxData& data) {
    g_sampleBoxes.push_back(data.lineCount > 0 ? std::string(data.lines[0].GetString()) : std::string());
    ::PostMessageW(box, WM_COMMAND, static_cast<WPARAM>(g_sampleBoxAnswer), 0);
}

// Converts the expected texts from the UTF-8 of this source to code page 932, the encoding in
// which the recorded lines are compared.
std::vector<std::string> Boxes(std::initializer_list<const char*> firstLines) {
    std::vector<std::string> lines;
    for (const char* line : firstLines)
        lines.push_back(qn::misc::Utf8ToCp932(line));
    return lines;
}

// LB_GETTEXTLEN leaves out the terminating null but LB_GETTEXT writes it, so the buffer is one
// character longer and is cut back afterwards. A bad index gives LB_ERR, which is negative, and
// comes back as a marker text that makes the failed comparison readable.
std::wstring ListText(HWND list, int index) {
    const auto length = ::SendMessageW(list, LB_GETTEXTLEN, static_cast<WPARAM>(index), 0);
    if (length < 0)
        return L"<none>";
    std::wstring text(static_cast<std::size_t>(length) + 1, L'\0');
    ::SendMessageW(list, LB_GETTEXT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(text.data()));
    text.resize(static_cast<std::size_t>(length));
    return text;
}

// One call of the dialog's callback: the sentence handed over and whether it is to replace the
// host's text.
struct Reflected {
    std::u16string text;
    bool replace = false;
};

class SampleSentenceDialogTest : public ::testing::Test {
protected:
    void SetUp() override {
        FreeMessageTables();
        AddMessageTable(pctest::WindowsPath(pctest::PathFromEnvironment("PC_PO_JEM_TABLE")).c_str());
        SetMessageBoxObserver(&AnswerSampleBox);
        // These two are globals and outlive the fixture, so what an earlier test left in them is
        // cleared here.
        g_sampleBoxes.clear();
        g_sampleBoxAnswer = IDC_QX_MSG_BUTTON1;
        greetings = dir.path() / U("年賀状の文例.DIC");
        seasons = dir.path() / U("季節.DIC");
        pctest::WriteFileBytes(greetings, kGreetings);
        pctest::WriteFileBytes(seasons, kSeasons);
    }
    void TearDown() override {
        // The order matters: the dialog and the locator were both built with a plain pointer to
        // the manager, so they go before it. The program-wide libraries pointer is cleared while
        // the manager still exists.
        dialog.reset();
        SetProgramPartsLibraries(nullptr);
        locator.reset();
        manager.reset();
        SetMessageBoxObserver(nullptr);
    }
    // Enters a library in the test's own settings: the set name becomes the last part of the key
    // and the file's path its dicname value, both in code page 932. The tests do this before
    // MakeLibraries.
    void Register(const char* set, const std::filesystem::path& file) {
        const std::string key = std::string("Common\\PtaSamples\\Text\\") + qn::misc::Utf8ToCp932(set);
        root.Store().WriteMakerString(qn::misc::Hive::Machine, key.c_str(), "dicname",
                                      qn::misc::Utf16ToCp932(file.u16string()).c_str());
    }
    void MakeLibraries() {
        // The old locator refers to the old manager, so it is dropped before the manager is
        // replaced. The two new ones refer to each other, hence the steps: manager first, locator
        // from it, then the locator handed back. A test may call this again after registering
        // another library, provided the dialog is gone.
        locator.reset();
        manager = std::make_unique<CPartsLibraryManager>();
        locator = std::make_unique<CContentLocator>(manager.get());
        manager->SetLocator(locator.get());
    }
    // The dialog shown modeless, so the test can work it.
    CSamplePhrasePanel* Open(HWND edit = nullptr) {
        // Replaces a dialog left from an earlier call, so a panel pointer returned before is no
        // longer valid. The edit is the host whose caret decides the line breaks; null means no
        // host. A null result means that the window or its panel could not be made.
        dialog = std::make_unique<CSampleSentenceDialog>(
            manager.get(), [this](const std::u16string& text, bool replace) { reflected.push_back({text, replace}); }, edit);
        if (!dialog->Create(CSampleSentenceDialog::kTemplateId) || !dialog->Panel())
            return nullptr;
        ::ShowWindow(dialog->m_hWnd, SW_SHOW);
        pctest::PumpPending();
        return dialog->Panel();
    }
    HWND PanelItem(int id) const { return ::GetDlgItem(dialog->Panel()->m_hWnd, id); }
    HWND DialogItem(int id) const { return ::GetDlgItem(dialog->m_hWnd, id); }
    // LB_SETCURSEL does not notify the parent, so the LBN_SELCHANGE that a click would cause is
    // sent by hand. Without it the panel would not learn of the new selection.
    void Select(int list, int index) {
        ::SendMessageW(PanelItem(list), LB_SETCURSEL, static_cast<WPARAM>(index), 0);
        ::SendMessageW(dialog->Panel()->m_hWnd, WM_COMMAND, MAKEWPARAM(list, LBN_SELCHANGE),
                       reinterpret_cast<LPARAM>(PanelItem(list)));
    }
    // Asks the panel rather than the list box, so the empty line at the end of the list is not
    // among the texts: two sentences give two entries here and three in the list.
    std::vector<std::u16string> Shown() {
        std::vector<std::u16string> texts;
        for (int i = 0; i < dialog->Panel()->SentenceCount(); ++i)
            texts.push_back(dialog->Panel()->SentenceAt(i));
        return texts;
    }
    // The greetings file as it stands on disc: the sentences of 年賀状 > 謹賀新年.
    std::vector<std::u16string> KingaOnDisc() {
        // Parses the file afresh on each call, independently of the manager's copy, so it shows
        // what was really written. A file that cannot be parsed gives one marker text, which
        // matches none of the expected sentences.
        qn::parts::PartsNode tree;
        std::vector<std::u16string> texts;
        if (!qn::parts::ParsePartsFile(pctest::ReadFileBytes(greetings), tree))
            return {u"<unreadable>"};
        for (const auto& node : tree.children[0].children[0].children)
            texts.push_back(node.data);
        return texts;
    }
    // Works the register dialog from another thread while the panel runs it.
    void AnswerRegisterDialog(const std::wstring& text, bool emptyFirst) {
        // The register dialog blocks the calling thread until it is closed, so this must be called
        // before OnRegister or OnChange, and the thread joined after it. The text is captured by
        // value because the thread outlives this call.
        user = std::thread([text, emptyFirst] {
            HWND box = nullptr;
            // Once shown, the dialog has its initial text (it is made before).
            pctest::WaitUntil([&] {
                // Registering and changing show the dialog under different titles; looking for
                // both lets one helper serve the two.
                box = ::FindWindowW(L"#32770", L"文例に登録");
                if (!box)
                    box = ::FindWindowW(L"#32770", L"文例の変更");
                return box && ::IsWindowVisible(box);
            }, 10000);
            if (!box || !::IsWindowVisible(box))
                return;
            HWND edit = ::GetDlgItem(box, CRegisterSentenceDialog::kEdit);
            // The OK on the empty text is sent, so this thread goes on only when the refusal,
            // including its message box, is over. The final OK is posted, as nothing remains to be
            // done once the dialog closes.
            if (emptyFirst) {
                ::SendMessageW(edit, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(L""));
                ::SendMessageW(box, WM_COMMAND, IDOK, 0);
            }
            ::SendMessageW(edit, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text.c_str()));
            ::PostMessageW(box, WM_COMMAND, IDOK, 0);
        });
    }

    SettingsTestRoot root;
    pctest::TempDir dir;
    std::filesystem::path greetings, seasons;
    std::unique_ptr<CPartsLibraryManager> manager;
    std::unique_ptr<CContentLocator> locator;
    std::unique_ptr<CSampleSentenceDialog> dialog;
    std::vector<Reflected> reflected;
    // Must be joined before the fixture is destroyed or another answer is started: destroying or
    // assigning over a joinable std::thread ends the program.
    std::thread user;
};

}  // namespace

TEST_F(SampleSentenceDialogTest, CategoriesLeadToTheirSentencesAndReflectHandsThemOver) {
    Register("ポルタカード", greetings);
    MakeLibraries();
    CSamplePhrasePanel* panel = Open();
    ASSERT_NE(panel, nullptr);
    ASSERT_TRUE(panel->IsLibraryOpen());
    EXPECT_EQ(pctest::WindowTextA(PanelItem(CSamplePhrasePanel::kLibraryName)), qn::misc::Utf8ToCp932("ポルタカード"));
    HWND first = PanelItem(CSamplePhrasePanel::kFirstList);
    // Counts the top level alone: 年賀状 and 寒中見舞い. The first of them is selected on opening, so the
    // second list already holds its subcategories.
    ASSERT_EQ(::SendMessageW(first, LB_GETCOUNT, 0, 0), 2);
    EXPECT_EQ(ListText(first, 0), L"年賀状");
    EXPECT_EQ(ListText(PanelItem(CSamplePhrasePanel::kSecondList), 1), L"賀正");
    EXPECT_TRUE(::IsWindowEnabled(PanelItem(CSamplePhrasePanel::kSecondList)));
    EXPECT_EQ(Shown(), (std::vector<std::u16string>{U("謹んで新年のお慶びを申し上げます"),
                                                      U("謹賀新年\r\n旧年中はお世話になりました")}));
    // The list ends with an empty line, one line per line of a sentence.
    HWND sentences = PanelItem(CSamplePhrasePanel::kSentenceList);
    // Two sentences and the empty line make three entries. The two-line sentence takes one entry,
    // with a bare line feed in the list where SentenceAt gives a carriage return and line feed.
    EXPECT_EQ(::SendMessageW(sentences, LB_GETCOUNT, 0, 0), 3);
    EXPECT_EQ(ListText(sentences, 1), L"謹賀新年\n旧年中はお世話になりました");
    EXPECT_EQ(ListText(sentences, 2), L"");
    EXPECT_FALSE(::IsWindowVisible(PanelItem(CSamplePhrasePanel::kReplace))) << "the dialog's own check stands for it";
    EXPECT_FALSE(::IsWindowEnabled(PanelItem(CSamplePhrasePanel::kSwitch))) << "one library";

    // The second category level, then a sentence of it, twice.
    Select(CSamplePhrasePanel::kSecondList, 1);
    ASSERT_EQ(Shown(), std::vector<std::u16string>{U("賀正　𠮷田 三郎様 髙橋様にもよろしく〜")});
    Select(CSamplePhrasePanel::kSentenceList, 0);
    ASSERT_TRUE(::IsWindowEnabled(DialogItem(CSampleSentenceDialog::kReflect)));
    ::SendMessageW(dialog->m_hWnd, WM_COMMAND, MAKEWPARAM(CSampleSentenceDialog::kReflect, BN_CLICKED), 0);
    ::CheckDlgButton(dialog->m_hWnd, CSampleSentenceDialog::kReplace, BST_CHECKED);
    ::SendMessageW(dialog->m_hWnd, WM_COMMAND, MAKEWPARAM(CSampleSentenceDialog::kReflect, BN_CLICKED), 0);
    // The button was pressed once with the replace check clear and once with it set, so the two
    // entries differ in the flag and not in the text.
    ASSERT_EQ(reflected.size(), 2u);
    EXPECT_EQ(reflected[0].text, U("賀正　𠮷田 三郎様 髙橋様にもよろしく〜"));
    EXPECT_FALSE(reflected[0].replace);
    EXPECT_EQ(reflected[1].text, reflected[0].text);
    EXPECT_TRUE(reflected[1].replace);

    // The trailing empty line hands nothing over.
    Select(CSamplePhrasePanel::kSentenceList, 1);
    EXPECT_FALSE(::IsWindowEnabled(DialogItem(CSampleSentenceDialog::kReflect)));
    EXPECT_FALSE(::IsWindowEnabled(PanelItem(CSamplePhrasePanel::kChange)));
    EXPECT_FALSE(::IsWindowEnabled(PanelItem(CSamplePhrasePanel::kDelete)));
    // Called directly to get past the disabled button: the method itself must also hand nothing
    // over, so the count stays at 2.
    dialog->Reflect();
    EXPECT_EQ(reflected.size(), 2u);

    // A category whose sentences stand directly under it: no second level.
    Select(CSamplePhrasePanel::kFirstList, 1);
    EXPECT_FALSE(::IsWindowEnabled(PanelItem(CSamplePhrasePanel::kSecondList)));
    EXPECT_EQ(::SendMessageW(PanelItem(CSamplePhrasePanel::kSecondList), LB_GETCOUNT, 0, 0), 0);
    EXPECT_EQ(Shown().size(), 2u);
    Select(CSamplePhrasePanel::kSentenceList, 1);
    // Gives the windows time to paint before their client area is captured.
    pctest::PumpFor(100);
    EXPECT_TRUE(pctest::SaveScreenshot(pctest::CaptureClient(dialog->m_hWnd), "card-sample-sentence-dialog"));
}

TEST_F(SampleSentenceDialogTest, LineBreaksFollowTheCaretOfAMultiLineHost) {
    Register("ポルタカード", greetings);
    MakeLibraries();
    HWND multi = ::CreateWindowExW(0, L"EDIT", L"", WS_POPUP | ES_MULTILINE, 0, 0, 200, 100, nullptr, nullptr, nullptr, nullptr);
    HWND single = ::CreateWindowExW(0, L"EDIT", L"", WS_POPUP, 0, 0, 200, 20, nullptr, nullptr, nullptr, nullptr);
    // The caret counts UTF-16 units, and a carriage return and line feed count as two: in 拝啓
    // followed by a break, 4 is the start of the second line.
    struct Case {
        const wchar_t* text;
        int caret;
        const char* expected;
    };
    // At the end of a line that has text, the break goes in front of the sentence: 拝啓 with caret
    // 2. At the start of a line after a break it goes behind, whether or not text follows: caret
    // 4. In an empty host, or inside a line as with caret 1, no break is added.
    const Case cases[] = {
        {L"", 0, "謹んで新年のお慶びを申し上げます"},
        {L"拝啓", 2, "\r\n謹んで新年のお慶びを申し上げます"},
        {L"拝啓\r\n", 4, "謹んで新年のお慶びを申し上げます\r\n"},
        {L"拝啓\r\n敬具", 4, "謹んで新年のお慶びを申し上げます\r\n"},
        {L"拝啓", 1, "謹んで新年のお慶びを申し上げます"},
    };
    for (const Case& c : cases) {
        ::SetWindowTextW(multi, c.text);
        ::SendMessageW(multi, EM_SETSEL, static_cast<WPARAM>(c.caret), c.caret);
        CSamplePhrasePanel* panel = Open(multi);
        ASSERT_NE(panel, nullptr);
        std::u16string text;
        // The text is filled although the result is false, so false must not be read as a failure
        // to get the sentence.
        EXPECT_FALSE(panel->GetSentenceText(text));
        EXPECT_EQ(text, U(c.expected)) << pctest::Utf8(qn::misc::FromWide(c.text)) << " at " << c.caret;
        dialog->DestroyWindow();
    }
    // A one-line host never gets line breaks.
    ::SetWindowTextW(single, L"拝啓");
    ::SendMessageW(single, EM_SETSEL, 2, 2);
    CSamplePhrasePanel* panel = Open(single);
    ASSERT_NE(panel, nullptr);
    std::u16string text;
    panel->GetSentenceText(text);
    EXPECT_EQ(text, U("謹んで新年のお慶びを申し上げます"));
    ::DestroyWindow(multi);
    ::DestroyWindow(single);
}

TEST_F(SampleSentenceDialogTest, RegisterChangeAndDeleteAreWrittenToTheFile) {
    Register("ポルタカード", greetings);
    MakeLibraries();
    CSamplePhrasePanel* panel = Open();
    ASSERT_NE(panel, nullptr);

    // Registered before the selected sentence; an empty text is refused first.
    Select(CSamplePhrasePanel::kSentenceList, 1);
    AnswerRegisterDialog(L"謹んで初春のお慶びを申し上げます〜", true);
    panel->OnRegister();
    user.join();
    // One box, from the empty text; the second OK, with text, is accepted without any.
    EXPECT_EQ(g_sampleBoxes, Boxes({"文章が入力されていません。"}));
    const std::vector<std::u16string> afterInsert = {U("謹んで新年のお慶びを申し上げます"), U("謹んで初春のお慶びを申し上げます〜"),
                                                     U("謹賀新年\r\n旧年中はお世話になりました")};
    // The new sentence takes position 1, which was selected, and the one that stood there moves to
    // 2. The panel and the file must agree after each edit.
    EXPECT_EQ(Shown(), afterInsert);
    EXPECT_EQ(KingaOnDisc(), afterInsert);

    // On the trailing empty line it is appended.
    Select(CSamplePhrasePanel::kSentenceList, 3);
    // Three sentences now stand at 0 to 2, so position 3 is the empty line.
    AnswerRegisterDialog(L"本年もよろしくお願いいたします", false);
    panel->OnRegister();
    user.join();
    EXPECT_EQ(KingaOnDisc().back(), U("本年もよろしくお願いいたします"));

    // Changed in place.
    Select(CSamplePhrasePanel::kSentenceList, 0);
    AnswerRegisterDialog(L"謹んで新春のお慶びを申し上げます", false);
    panel->OnChange();
    user.join();
    EXPECT_EQ(KingaOnDisc().front(), U("謹んで新春のお慶びを申し上げます"));
    EXPECT_EQ(panel->SelectedSentence(), 0);

    // Deleted after the question; いいえ keeps it.
    g_sampleBoxes.clear();
    g_sampleBoxAnswer = IDC_QX_MSG_BUTTON1 + 1;
    panel->OnDelete();
    // Two sentences from the start, one inserted and one appended make four; the change replaced a
    // text and added none.
    EXPECT_EQ(KingaOnDisc().size(), 4u);
    g_sampleBoxAnswer = IDC_QX_MSG_BUTTON1;
    panel->OnDelete();
    EXPECT_EQ(g_sampleBoxes, Boxes({"選択した文例を削除します。よろしいですか？", "選択した文例を削除します。よろしいですか？"}));
    const std::vector<std::u16string> last = {U("謹んで初春のお慶びを申し上げます〜"), U("謹賀新年\r\n旧年中はお世話になりました"),
                                              U("本年もよろしくお願いいたします")};
    // The deleted sentence is the one at position 0 that was changed above, still selected after
    // the refused deletion.
    EXPECT_EQ(KingaOnDisc(), last);
    EXPECT_EQ(Shown(), last);

    // The next run reads what was written.
    dialog.reset();
    // The manager is kept and the dialog alone is made anew; KingaOnDisc has already checked the
    // file itself.
    panel = Open();
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(Shown(), last);
}

TEST_F(SampleSentenceDialogTest, AnEditThatCannotBeWrittenIsRefusedAndTheListKept) {
    Register("ポルタカード", greetings);
    MakeLibraries();
    CSamplePhrasePanel* panel = Open();
    ASSERT_NE(panel, nullptr);
    // The file cannot be replaced: its temporary name is taken by a folder.
    const std::filesystem::path blocker = greetings.wstring() + L".new";
    std::filesystem::create_directory(blocker);
    Select(CSamplePhrasePanel::kSentenceList, 0);
    panel->OnDelete();
    std::filesystem::remove(blocker);
    // The question comes first and is answered with yes, then the failed write is reported. The
    // sentence must survive in both places: the panel may not drop it before the file has been
    // written.
    EXPECT_EQ(g_sampleBoxes, Boxes({"選択した文例を削除します。よろしいですか？", "文例集に書き込めませんでした。"}));
    EXPECT_EQ(Shown().size(), 2u);
    EXPECT_EQ(KingaOnDisc().size(), 2u);
}

TEST_F(SampleSentenceDialogTest, TheSwitchOpensAnotherLibraryWhoseSentencesStandAtTheTop) {
    Register("ポルタカード", greetings);
    Register("季節のあいさつ", seasons);
    MakeLibraries();
    CSamplePhrasePanel* panel = Open();
    ASSERT_NE(panel, nullptr);
    EXPECT_TRUE(::IsWindowEnabled(PanelItem(CSamplePhrasePanel::kSwitch)));
    std::vector<std::string> names;
    ASSERT_EQ(manager->ListLibraries(CPartsLibraryManager::kSentenceKind, names, false), 2);
    // The order in which the libraries are listed is not relied on, so the position of the seasons
    // library is looked up by name.
    const int index = names[0] == qn::misc::Utf8ToCp932("季節のあいさつ") ? 0 : 1;
    panel->ChooseLibrary(index);
    EXPECT_EQ(pctest::WindowTextA(PanelItem(CSamplePhrasePanel::kLibraryName)), qn::misc::Utf8ToCp932("季節のあいさつ"));
    EXPECT_EQ(::SendMessageW(PanelItem(CSamplePhrasePanel::kFirstList), LB_GETCOUNT, 0, 0), 0);
    EXPECT_FALSE(::IsWindowEnabled(PanelItem(CSamplePhrasePanel::kSecondList)));
    EXPECT_EQ(Shown(), (std::vector<std::u16string>{U("暑中お見舞い申し上げます"), U("残暑お見舞い申し上げます")}));
    std::string current;
    // Asks the manager, not the panel, to show that the choice reaches beyond this dialog.
    ASSERT_TRUE(manager->GetCurrentLibrary(CPartsLibraryManager::kSentenceKind, current, false));
    EXPECT_EQ(current, qn::misc::Utf8ToCp932("季節のあいさつ")) << "the choice is the current library";
}

TEST_F(SampleSentenceDialogTest, WithoutALibraryOrWithABrokenOneTheListsStayEmpty) {
    struct Case {
        const char* what;
        const char* content;  // null: no library registered
    };
    // The order of the cases matters: registering the broken library changes the settings for the
    // rest of the test, so the case without one must run first. In the broken file the header is
    // whole, but the category line stops after its name and lacks the fields that follow in the
    // other files.
    for (const Case& c : {Case{"none", nullptr}, Case{"broken", "#PORTACD-PARTS 1\nC\t年賀状\n"}}) {
        if (c.content) {
            pctest::WriteFileBytes(greetings, c.content);
            Register("ポルタカード", greetings);
        }
        MakeLibraries();
        CSamplePhrasePanel* panel = Open();
        ASSERT_NE(panel, nullptr) << c.what;
        EXPECT_FALSE(panel->IsLibraryOpen()) << c.what;
        EXPECT_EQ(::SendMessageW(PanelItem(CSamplePhrasePanel::kFirstList), LB_GETCOUNT, 0, 0), 0) << c.what;
        EXPECT_EQ(panel->SentenceCount(), 0) << c.what;
        EXPECT_FALSE(::IsWindowEnabled(PanelItem(CSamplePhrasePanel::kLibraryName))) << c.what;
        EXPECT_FALSE(::IsWindowEnabled(PanelItem(CSamplePhrasePanel::kSwitch))) << c.what;
        EXPECT_FALSE(::IsWindowEnabled(DialogItem(CSampleSentenceDialog::kReflect))) << c.what;
        // The next round replaces the manager this dialog points to, so the dialog must go first.
        dialog.reset();
    }
    EXPECT_TRUE(g_sampleBoxes.empty()) << "a quiet locator shows nothing";
}
