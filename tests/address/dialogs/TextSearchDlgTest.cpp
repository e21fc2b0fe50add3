// The search and replace dialogs on the real engine, over a small book of
// people with addresses: replace-all by each match kind and fold box,
// changing nothing beside the matches; a replacement that would not fit is
// refused with the record named; replace away from a match moves on and
// leaves nothing to undo; the dialogs share their settings and histories.
#include <windows.h>

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "TestSupport.h"
#include "address/EngineValues.h"
#include "address/dialogs/TextReplaceDlg.h"
#include "addressbook/Adl.h"
#include "runtime/core/SprArray.h"
#include "uilib/base/MessageTable.h"
#include "uilib/dialog/QxMessageBox.h"
#include "uilib/dialog/QxMessageDialog.h"

namespace textsearchdialogs {

// Drives the search and replace dialogs by window messages and then checks the results in the
// engine itself. The TextDialogTest fixture starts the engine, stores the four people and keeps
// their record ids in rids_, in the order of kPeople. Its helpers work on whichever dialog Open
// made last, so a dialog must be open before Type, Check, Choose, Click or PositionOf is used.
// Message boxes are answered by KeepAndAnswer, which appends their text to g_shown and presses the
// button chosen in g_button. Names are stored under item kName, addresses under the item number
// held in line1_.
constexpr int kName = 14;

// Every line of each box shown, then its button g_button (0 the first:
// 全カード, OK).
std::vector<std::wstring> g_shown;
// Set it before the click that raises the box. It stays in force for later boxes too, until a test
// or the fixture sets it again.
int g_button = 0;

// Installed as the message box observer, so no user is needed to close a box. The click is posted,
// not sent: it is handled after this function has returned, when messages are next taken from the
// queue.
void KeepAndAnswer(HWND dialog, const MessageBoxData&)
{
    std::wstring text;
    // Relies on the line controls having consecutive ids. The lines are joined without a
    // separator, and a control that gives no text adds nothing, so a one-line box can be compared
    // whole while longer ones are searched with find.
    for (int line = 0; line < 8; ++line) {
        wchar_t part[256] = {};
        ::GetDlgItemTextW(dialog, IDC_QX_MSG_LINE1 + line, part, 256);
        text += part;
    }
    g_shown.push_back(text);
    ::PostMessageW(dialog, WM_COMMAND, IDC_QX_MSG_BUTTON1 + g_button, 0);
}

// Serves both as the data stored by SetUp and as the expected state in ReplaceCase. The pointers
// refer to string literals, so copies of a Person stay valid.
struct Person {
    const char16_t* name;
    const char16_t* address;
};
constexpr Person kPeople[] = {
    {u"髙橋　一郎", u"東京都港区芝公園4-2-8 ｻﾝｼｬｲﾝﾋﾞﾙ3F"},
    {u"高橋　花子", u"大阪府大阪市北区梅田3-1-1 サンシャインビル"},
    {u"たかはし　翔", u"三重県四日市市諏訪町1-5"},
    {u"佐藤　美咲", u"北海道札幌市中央区北1条西2丁目 サンシャインビル201"},
};

// One replace-all: what is typed and chosen, and what the book holds after.
struct ReplaceCase {
    const char* label;
    const wchar_t* search;
    const wchar_t* replacement;
    // An item number such as kName, not a position in the list; OpenReplace turns it into one.
    int item;   // 0: every text item
    int match;  // 0 含む, 1 すべて一致, 2 で始まる, 3 で終わる
    // True means the forms are told apart, so ｻﾝｼｬｲﾝﾋﾞﾙ no longer matches サンシャインビル when width is
    // set.
    bool width, kana;  // the boxes that tell widths and kana apart
    // The number the closing box must show. In these cases no record holds more than one match, so
    // it is also the number of records changed.
    int count;
    // In the order of kPeople, with unchanged records written out too, so that a stray change is
    // caught as well as a missed one.
    Person after[4];
};
// Found by GoogleTest through argument-dependent lookup; failures then name the case by its label
// instead of dumping the bytes of the struct.
void PrintTo(const ReplaceCase& c, std::ostream* out) { *out << c.label; }

const ReplaceCase kCases[] = {
    {"BuildingInEitherWidth", L"サンシャインビル", L"サンライズビル", 0, 0, false, false, 3,
     {{u"髙橋　一郎", u"東京都港区芝公園4-2-8 サンライズビル3F"},
      {u"高橋　花子", u"大阪府大阪市北区梅田3-1-1 サンライズビル"},
      {u"たかはし　翔", u"三重県四日市市諏訪町1-5"},
      {u"佐藤　美咲", u"北海道札幌市中央区北1条西2丁目 サンライズビル201"}}},
    {"BuildingFullWidthOnly", L"サンシャインビル", L"サンライズビル", 0, 0, true, false, 2,
     {{u"髙橋　一郎", u"東京都港区芝公園4-2-8 ｻﾝｼｬｲﾝﾋﾞﾙ3F"},
      {u"高橋　花子", u"大阪府大阪市北区梅田3-1-1 サンライズビル"},
      {u"たかはし　翔", u"三重県四日市市諏訪町1-5"},
      {u"佐藤　美咲", u"北海道札幌市中央区北1条西2丁目 サンライズビル201"}}},
    {"KatakanaFindsHiragana", L"タカハシ", L"高橋", kName, 0, false, false, 1,
     {{u"髙橋　一郎", u"東京都港区芝公園4-2-8 ｻﾝｼｬｲﾝﾋﾞﾙ3F"},
      {u"高橋　花子", u"大阪府大阪市北区梅田3-1-1 サンシャインビル"},
      {u"高橋　翔", u"三重県四日市市諏訪町1-5"},
      {u"佐藤　美咲", u"北海道札幌市中央区北1条西2丁目 サンシャインビル201"}}},
    {"KanaToldApart", L"タカハシ", L"高橋", kName, 0, false, true, 0,
     {{u"髙橋　一郎", u"東京都港区芝公園4-2-8 ｻﾝｼｬｲﾝﾋﾞﾙ3F"},
      {u"高橋　花子", u"大阪府大阪市北区梅田3-1-1 サンシャインビル"},
      {u"たかはし　翔", u"三重県四日市市諏訪町1-5"},
      {u"佐藤　美咲", u"北海道札幌市中央区北1条西2丁目 サンシャインビル201"}}},
    {"OldFormOfAKanjiInTheNameOnly", L"髙", L"高", kName, 0, false, false, 1,
     {{u"高橋　一郎", u"東京都港区芝公園4-2-8 ｻﾝｼｬｲﾝﾋﾞﾙ3F"},
      {u"高橋　花子", u"大阪府大阪市北区梅田3-1-1 サンシャインビル"},
      {u"たかはし　翔", u"三重県四日市市諏訪町1-5"},
      {u"佐藤　美咲", u"北海道札幌市中央区北1条西2丁目 サンシャインビル201"}}},
    {"WholeAddressRenamed", L"三重県四日市市諏訪町1-5", L"三重県四日市市諏訪栄町1-5", 0, 1, false, false, 1,
     {{u"髙橋　一郎", u"東京都港区芝公園4-2-8 ｻﾝｼｬｲﾝﾋﾞﾙ3F"},
      {u"高橋　花子", u"大阪府大阪市北区梅田3-1-1 サンシャインビル"},
      {u"たかはし　翔", u"三重県四日市市諏訪栄町1-5"},
      {u"佐藤　美咲", u"北海道札幌市中央区北1条西2丁目 サンシャインビル201"}}},
    {"PrefectureAtTheStartRemoved", L"大阪府", L"", 0, 2, false, false, 1,
     {{u"髙橋　一郎", u"東京都港区芝公園4-2-8 ｻﾝｼｬｲﾝﾋﾞﾙ3F"},
      {u"高橋　花子", u"大阪市北区梅田3-1-1 サンシャインビル"},
      {u"たかはし　翔", u"三重県四日市市諏訪町1-5"},
      {u"佐藤　美咲", u"北海道札幌市中央区北1条西2丁目 サンシャインビル201"}}},
    {"OnlyAtTheEnd", L"ビル", L"ビルディング", 0, 3, false, false, 1,
     {{u"髙橋　一郎", u"東京都港区芝公園4-2-8 ｻﾝｼｬｲﾝﾋﾞﾙ3F"},
      {u"高橋　花子", u"大阪府大阪市北区梅田3-1-1 サンシャインビルディング"},
      {u"たかはし　翔", u"三重県四日市市諏訪町1-5"},
      {u"佐藤　美咲", u"北海道札幌市中央区北1条西2丁目 サンシャインビル201"}}},
};

class TextDialogTest : public ::testing::Test {
protected:
    // A failed ASSERT here skips the test body, but TearDown still runs, which is why TearDown
    // allows for a dialog that was not made.
    void SetUp() override
    {
        ASSERT_EQ(ADL_AppInit(), 0);
        line1_ = ADL_GetAddrTab2Item(11, 106);
        for (const Person& p : kPeople) {
            CSprData values;
            auto& list = values.MakeAssoc();
            list.Insert(qn::spr::Key::Int(kName)).SetText(p.name);
            list.Insert(qn::spr::Key::Int(line1_)).SetText(p.address);
            // The positive result is the id of the new record. Pushing the ids in loop order lets
            // the tests use one index for rids_, kPeople and ReplaceCase::after.
            const int rid = ADL_ChgRecord(0, 2, values, 0);
            ASSERT_GT(rid, 0);
            rids_.push_back(rid);
        }
        FreeMessageTables();
        ASSERT_EQ(AddMessageTable(pctest::WindowsPath(pctest::PathFromEnvironment("PC_PO_JEM_TABLE")).c_str()), 0);
        // Must be in place before a test clicks anything: Click sends its message and waits, so a
        // modal box without an answer would hang the test.
        SetMessageBoxObserver(&KeepAndAnswer);
        g_shown.clear();
        g_button = 0;
        // The hooks capture this, so they may be called only while the fixture lives. They record
        // what the dialog reports: whether a search is active, and how often the panes were to be
        // refreshed.
        hooks_.searchActive = [this](bool active) { active_ = active; };
        hooks_.refreshAllPanes = [this] { ++refreshes_; };
    }
    // The window goes first, while the engine, the message tables and the hooks are still there
    // for anything its closing may call.
    void TearDown() override
    {
        if (dialog_ && dialog_->m_hWnd) dialog_->DestroyWindow();
        SetMessageBoxObserver(nullptr);
        g_button = 0;
        FreeMessageTables();
        ADL_AppTerm();
    }
    // Replaces the current dialog by a new one, closing the old window before the new object is
    // built. The typed pointer is returned because dialog_ holds the base class; ownership stays
    // with dialog_, so the pointer ends with the next Open. A failed Create is recorded but does
    // not stop the test.
    template <class Dialog>
    Dialog* Open()
    {
        if (dialog_ && dialog_->m_hWnd) dialog_->DestroyWindow();
        auto dialog = std::make_unique<Dialog>(hooks_);
        Dialog* made = dialog.get();
        dialog_ = std::move(dialog);
        EXPECT_TRUE(made->Create(Dialog::kTemplateId));
        return made;
    }
    HWND Item(int id) const { return GetDlgItem(dialog_->m_hWnd, id); }
    // Setting the text from code does not count as an edit by the user, so the edit notification
    // is sent by hand for the dialog to learn of the new text.
    void Type(int combo, const std::wstring& text)
    {
        SetWindowTextW(Item(combo), text.c_str());
        SendMessageW(dialog_->m_hWnd, WM_COMMAND, MAKEWPARAM(combo, CBN_EDITCHANGE), 0);
    }
    // Sends just the notification and does not toggle a check box or radio button. The call
    // returns after the dialog has handled the command, so its effects can be checked on the next
    // line.
    void Click(int id) { SendMessageW(dialog_->m_hWnd, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), 0); }
    // BM_SETCHECK sends no BN_CLICKED and leaves the other radio buttons of a group as they are,
    // so callers clear those themselves.
    void Check(int id, bool on) { SendMessageW(Item(id), BM_SETCHECK, on ? BST_CHECKED : BST_UNCHECKED, 0); }
    // CB_SETCURSEL sends no CBN_SELCHANGE, hence the second message. Position -1 clears the
    // selection.
    void Choose(int combo, int position)
    {
        SendMessageW(Item(combo), CB_SETCURSEL, static_cast<WPARAM>(position), 0);
        SendMessageW(dialog_->m_hWnd, WM_COMMAND, MAKEWPARAM(combo, CBN_SELCHANGE), 0);
    }
    // The target list's position of an item by its name.
    int PositionOf(int combo, int item)
    {
        // The engine supplies the item's name, so the lookup does not depend on the order of the
        // list. The unit-by-unit copy to wstring works because wchar_t has 16 bits on Windows.
        // Starting from -1 searches the whole list, and an absent name gives CB_ERR, which is -1.
        CSprData name;
        ADL_GetMandataOne(2, item, 20, name);
        const std::u16string text = TextOf(name, 0);
        const std::wstring wide(text.begin(), text.end());
        return static_cast<int>(SendMessageW(Item(combo), CB_FINDSTRINGEXACT, static_cast<WPARAM>(-1),
                                             reinterpret_cast<LPARAM>(wide.c_str())));
    }
    // Gives an empty string both when the engine returns 0 and when the item is nil, so a test
    // cannot tell a missing value from an empty one.
    std::u16string Value(int rid, int item)
    {
        CSprData value;
        if (ADL_GetRecordItem(rid, 2, item, value) != 0 && !value.Deref().IsNil())
            return std::u16string(value.Deref().ToText().View());
        return {};
    }
    // The replace dialog set up for one case, direction 先頭から↓.
    CTextReplaceDlg* OpenReplace(const ReplaceCase& c)
    {
        // Sets every option explicitly, since the dialogs take over what was last used and an
        // earlier search could otherwise decide the result. Label, count and after are not read
        // here, so tests that build their own case leave them blank.
        CTextReplaceDlg* dialog = Open<CTextReplaceDlg>();
        const auto& ids = CTextReplaceDlg::kControls;
        Check(ids.firstBox, false);
        Check(ids.firstBox + 1, c.width);
        Check(ids.firstBox + 2, c.kana);
        // One notification after all three boxes are set, as Check by itself tells the dialog
        // nothing.
        SendMessageW(dialog->m_hWnd, WM_COMMAND, MAKEWPARAM(ids.firstBox, BN_CLICKED), 0);
        Choose(ids.item, c.item == 0 ? 0 : PositionOf(ids.item, c.item));
        Choose(ids.match, c.match);
        Check(ids.firstDirection, true);
        Check(ids.firstDirection + 1, false);
        Check(ids.firstDirection + 2, false);
        Type(ids.text, c.search);
        Type(ids.replacement, c.replacement);
        return dialog;
    }

    // Declared before dialog_, so it is destroyed after it and outlives the dialog it was handed
    // to.
    TextSearchHooks hooks_;
    std::unique_ptr<CTextSearchDlg> dialog_;
    std::vector<int> rids_;
    int line1_ = 0;
    bool active_ = false;
    int refreshes_ = 0;
};

class ReplaceAllCases : public TextDialogTest, public testing::WithParamInterface<ReplaceCase> {};

TEST_P(ReplaceAllCases, ReplacesTheMatchesOnlyAndSaysHowMany)
{
    const ReplaceCase& c = GetParam();
    OpenReplace(c);
    // Without this check a missing name would come back as -1 and a case aimed at the name would
    // run with no item selected.
    ASSERT_NE(PositionOf(CTextReplaceDlg::kControls.item, kName), -1) << "the name is offered";
    Click(CTextReplaceDlg::kControls.replaceAll);
    ASSERT_FALSE(g_shown.empty());
    // A case without matches must still end in a box, with 0 as its number.
    EXPECT_EQ(g_shown.back(), std::to_wstring(c.count) + L"件置換しました。");
    for (std::size_t i = 0; i < rids_.size(); ++i) {
        EXPECT_EQ(Value(rids_[i], kName), std::u16string(c.after[i].name)) << "record " << i + 1;
        EXPECT_EQ(Value(rids_[i], line1_), std::u16string(c.after[i].address)) << "record " << i + 1;
    }
    // One undo step brings every record back.
    if (c.count > 0) {
        // One refresh for the whole run, however many records were changed.
        EXPECT_EQ(refreshes_, 1);
        ASSERT_EQ(ADL_ExeUndo(), 0);
        for (std::size_t i = 0; i < rids_.size(); ++i)
            EXPECT_EQ(Value(rids_[i], line1_), std::u16string(kPeople[i].address)) << "undone, record " << i + 1;
    }
}
// The label becomes part of the test name, so it must be unique and made of letters and digits.
INSTANTIATE_TEST_SUITE_P(TextReplace, ReplaceAllCases, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<ReplaceCase>& info) { return std::string(info.param.label); });

TEST_F(TextDialogTest, AReplacementTooLongForItsItemIsRefusedWithTheRecordNamed)
{
    CSprData maximum;
    ASSERT_EQ(ADL_GetMandataOne(2, kName, 7, maximum), 0);
    const int limit = IntOf(maximum, 0);
    // Keeps limit - 4 positive before it is cast to an unsigned size, and makes sure the five-unit
    // name itself fits.
    ASSERT_GT(limit, 6);
    // 高橋　花子 would grow one past the limit.
    const std::wstring replacement = std::wstring(static_cast<std::size_t>(limit - 4), L'花') + L"子";
    OpenReplace(ReplaceCase{"", L"子", L"", kName, 0, false, false, 0, {}});
    Type(CTextReplaceDlg::kControls.replacement, replacement);
    Click(CTextReplaceDlg::kControls.replaceAll);
    // The refusal comes first and the count closes the run, so the refusal is the last box but
    // one.
    ASSERT_GE(g_shown.size(), 2u);
    EXPECT_NE(g_shown[g_shown.size() - 2].find(L"高橋　花子"), std::wstring::npos) << "the record is named";
    EXPECT_EQ(g_shown.back(), L"0件置換しました。");
    for (std::size_t i = 0; i < rids_.size(); ++i)
        EXPECT_EQ(Value(rids_[i], kName), std::u16string(kPeople[i].name)) << "nothing cut, nothing changed";
}

TEST_F(TextDialogTest, FindFromTheTopTurnsDownwardAndReplaceAwayFromAMatchMovesOnWithoutAnUndoStep)
{
    // With widths told apart the half-width building in the first record is no match, which leaves
    // the second and fourth records.
    CTextReplaceDlg* dialog = OpenReplace(ReplaceCase{"", L"サンシャインビル", L"サンライズビル", 0, 0, true, false, 0, {}});
    const auto& ids = CTextReplaceDlg::kControls;
    // Puts the cursor between the two matches, so that a downward search can reach only the fourth
    // record.
    ASSERT_EQ(ADL_JmpRecord(rids_[2]), 1);
    Check(ids.firstDirection, false);
    Check(ids.firstDirection + 1, true);
    Click(ids.replace);  // the cursor is on たかはし's row: no match there
    CSprData cell;
    ASSERT_EQ(ADL_GetRecordItemNow(cell), 0);
    EXPECT_EQ(IntOf(cell, 22), rids_[3]) << "moved on to the next match";
    EXPECT_EQ(ADL_GetUndoState() & 1, 0) << "nothing to undo";
    EXPECT_EQ(Value(rids_[3], line1_), std::u16string(kPeople[3].address));
    EXPECT_TRUE(active_) << "the step commands may go on";
    // The cursor now stands on a match, so the same button replaces it this time.
    Click(ids.replace);
    EXPECT_EQ(Value(rids_[3], line1_), u"北海道札幌市中央区北1条西2丁目 サンライズビル201");

    // From the top: the first match, then 末尾へ↓.
    Check(ids.firstDirection, true);
    Check(ids.firstDirection + 1, false);
    Click(ids.find);  // 先頭から↓
    ASSERT_EQ(ADL_GetRecordItemNow(cell), 0);
    // The first record has the half-width form and the fourth has already been replaced, so the
    // second is the one match left.
    EXPECT_EQ(IntOf(cell, 22), rids_[1]);
    EXPECT_EQ(SendMessageW(Item(ids.firstDirection + 1), BM_GETCHECK, 0, 0), BST_CHECKED);
    // A change of the search text ends the search for the step commands.
    Type(ids.text, L"サンシャイン");
    EXPECT_FALSE(active_);
    dialog->DestroyWindow();
}

TEST_F(TextDialogTest, AnEmptySearchTextIsSaidAndTheDialogsShareWhatWasLastUsed)
{
    const auto& s = CTextSearchDlg::kControls;
    Open<CTextSearchDlg>();
    Type(s.text, L"");
    Click(s.find);
    ASSERT_FALSE(g_shown.empty());
    EXPECT_NE(g_shown.back().find(L"検索文字列が入力されていません"), std::wstring::npos);
    // The repeated 四日市 must move to the front, not appear twice: 四日市; 梅田, 四日市; 四日市, 梅田; 芝公園, 四日市,
    // 梅田.
    for (const wchar_t* text : {L"四日市", L"梅田", L"四日市", L"芝公園"}) {
        Type(s.text, text);
        Click(s.find);
    }
    // Changed after the last find, so these settings have to reach the next dialog without another
    // search.
    Choose(s.match, 2);
    Check(s.firstBox + 1, true);
    Choose(s.item, PositionOf(s.item, kName));
    dialog_->DestroyWindow();

    Open<CTextReplaceDlg>();
    const auto& r = CTextReplaceDlg::kControls;
    wchar_t shown[64] = {};
    GetWindowTextW(Item(r.text), shown, 64);
    EXPECT_STREQ(shown, L"芝公園");
    std::vector<std::wstring> history;
    for (LRESULT i = 0; i < SendMessageW(Item(r.text), CB_GETCOUNT, 0, 0); ++i) {
        wchar_t text[64] = {};
        SendMessageW(Item(r.text), CB_GETLBTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(text));
        history.emplace_back(text);
    }
    // Entries from before this test may follow, so just the newest three are compared.
    ASSERT_GE(history.size(), 3u);
    EXPECT_EQ(std::vector<std::wstring>(history.begin(), history.begin() + 3),
              (std::vector<std::wstring>{L"芝公園", L"四日市", L"梅田"}));
    EXPECT_EQ(SendMessageW(Item(r.match), CB_GETCURSEL, 0, 0), 2);
    EXPECT_EQ(SendMessageW(Item(r.firstBox + 1), BM_GETCHECK, 0, 0), BST_CHECKED);
    EXPECT_EQ(SendMessageW(Item(r.item), CB_GETCURSEL, 0, 0), PositionOf(r.item, kName));
    // An empty replacement replaces, and hides nothing of the history.
    Type(r.replacement, L"旧ビル");
    Type(r.text, L"ビル");
    Click(r.replace);
    Type(r.replacement, L"");
    Click(r.replace);
    EXPECT_GE(SendMessageW(Item(r.replacement), CB_GETCOUNT, 0, 0), 1);
}

// With records selected the user is asked for the range: 選択カード replaces
// in those only, up and down from the cursor; キャンセル changes nothing.
TEST_F(TextDialogTest, SelectedRecordsAskForTheRangeAndAreReplacedAroundTheCursor)
{
    // The selected records lie on both sides of the cursor, which goes to the third. The second
    // record matches too but is not selected, so it shows whether the range is kept.
    for (int rid : {rids_[0], rids_[3]})
        ASSERT_EQ(ADL_SelRecord(rid, 0), 0);
    ASSERT_NE(ADL_JmpRecord(rids_[2]), 0);
    OpenReplace(ReplaceCase{"", L"サンシャインビル", L"サンライズビル", 0, 0, false, false, 0, {}});
    Check(CTextReplaceDlg::kControls.firstDirection, false);
    // Downward is chosen on purpose: the first record, above the cursor, must be replaced all the
    // same.
    Check(CTextReplaceDlg::kControls.firstDirection + 1, true);
    g_button = 2;  // キャンセル
    Click(CTextReplaceDlg::kControls.replaceAll);
    ASSERT_EQ(g_shown.size(), 1u) << "only the question";
    EXPECT_NE(g_shown[0].find(L"置換する範囲"), std::wstring::npos);
    for (std::size_t i = 0; i < rids_.size(); ++i)
        EXPECT_EQ(Value(rids_[i], line1_), std::u16string(kPeople[i].address)) << "cancelled, record " << i + 1;

    g_button = 1;  // 選択カード
    Click(CTextReplaceDlg::kControls.replaceAll);
    // One question from the cancelled run, then the second question and the closing count.
    ASSERT_EQ(g_shown.size(), 3u);
    EXPECT_EQ(g_shown.back(), L"2件置換しました。");
    EXPECT_EQ(Value(rids_[0], line1_), u"東京都港区芝公園4-2-8 サンライズビル3F") << "selected, above the cursor";
    EXPECT_EQ(Value(rids_[1], line1_), std::u16string(kPeople[1].address)) << "not selected";
    EXPECT_EQ(Value(rids_[3], line1_), u"北海道札幌市中央区北1条西2丁目 サンライズビル201") << "selected, below";
}

}  // namespace textsearchdialogs
