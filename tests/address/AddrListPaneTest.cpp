// The list pane in-process with the real engine and control: typing into a
// cell writes the record in one undo step, Escape leaves it alone, marks
// toggle, and the editor's set-up follows the item.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include <windows.h>
#include <commctrl.h>
#include <imm.h>

#include "WindowTestKit.h"
#include "address/AddrListPane.h"
#include "address/ImeCompositionKit.h"
#include "address/SpacingTipAnswerer.h"
#include "address/CardFollowFlag.h"
#include "services/records/RecordChange.h"
#include "address/EngineValues.h"
#include "address/KanaIndexBar.h"
#include "address/ListContextMenu.h"
#include "address/ListEditorSetup.h"
#include "address/ListViewCommands.h"
#include "address/assist/EntryHelper.h"
#include "address/assist/CandidatePopup.h"
#include "services/records/RecordItems.h"
#include "controls/dialog/text/QNCombo.h"
#include "TestText.h"
#include "TestSupport.h"
#include "commands/CommandIds.h"
#include "addressbook/Adl.h"
#include "addressbook/win/AdlGridControl.h"
#include "engines/addressbook/AdlTestValues.h"
#include "engines/addressbook/SampleBook.h"
#include "framework/FwOleControlManager.h"
#include "ime/core/ImeReading.h"

namespace {


// What the engine told the frame's bars and command status.
std::vector<std::pair<int, std::u16string>> g_status;  // kind * 10 + value, text
std::vector<int> g_indexRows;

int ADL_API RecordStatus(int kind, int value, const AdlChar* text)
{
    g_status.emplace_back(kind * 10 + value, text ? std::u16string(reinterpret_cast<const char16_t*>(text)) : u"");
    return 0;
}

void ADL_API RecordIndexRow(int row) { g_indexRows.push_back(row); }

std::u16string LastCount()
{
    for (auto at = g_status.rbegin(); at != g_status.rend(); ++at)
        if (at->first / 10 == 4) return at->second;
    return u"<none>";
}

class Conditions : public IAdlCommandStatus {
public:
    void SetCondition(std::uint32_t id, bool set) override { state[id] = set; }
    // 1 set, 0 cleared, -1 never told.
    int operator[](std::uint32_t id) const
    {
        const auto at = state.find(id);
        return at == state.end() ? -1 : at->second ? 1 : 0;
    }
    std::map<std::uint32_t, bool> state;
};

std::u16string Item(int rid, int item)
{
    CSprData value;
    if (!ADL_GetRecordItem(rid, 2, item, value)) return u"<none>";
    return TextOf(value, 0);
}

class PaneTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_EQ(ADL_AppInit(), 0);
        ASSERT_EQ(adltest::FillSampleBook(8), 8);
        ADL_JmpRecordTopItemTop();
        FwSetControlContainerSupport(TRUE);
        qn::adl::RegisterAddressListControl();
        ASSERT_TRUE(host_.CreateEx(0, nullptr, "list", WS_POPUP | WS_VISIBLE, 0, 0, 700, 360, nullptr, 0));
        g_status.clear();
        g_indexRows.clear();
        ListPaneLinks links;
        links.status = &conditions_;
        links.statusBar = &RecordStatus;
        links.indexBar = &RecordIndexRow;
        links.notify = [this](int hint) { hints_.push_back(hint); };
        links.defaultHonorific = [] { return std::wstring(L"殿"); };
        ASSERT_TRUE(pane_.Create(&host_, RECT{0, 0, 700, 360}, std::move(links)));
        CNameSpacingTipDialog::ResetForTests();
        pctest::PumpPending();
    }
    void TearDown() override
    {
        host_.DestroyWindow();
        FwSetControlContainerSupport(FALSE);
        ADL_AppTerm();
    }
    // Moves the cursor to an item of the first record through the engine.
    void GoTo(int item)
    {
        ADL_JmpRecordTopItemTop();
        for (int i = 0; i < 200; ++i) {
            CSprData cell;
            ADL_GetRecordItemNow(cell);
            if (IntOf(cell, 1) == item) return;
            SendMessageW(pane_.ListWindow(), WM_KEYDOWN, VK_RIGHT, 0);
        }
        FAIL() << "item " << item << " is not shown";
    }
    static int CurrentItem()
    {
        CSprData cell;
        ADL_GetRecordItemNow(cell);
        return IntOf(cell, 1);
    }
    void Type(const std::wstring& text)
    {
        for (wchar_t c : text) SendMessageW(GetFocus(), WM_CHAR, c, 0);
    }
    void Press(WPARAM key) { SendMessageW(GetFocus(), WM_KEYDOWN, key, 0); }
    // The current cell opened with F2, emptied, typed anew and written with Enter.
    void Retype(const wchar_t* text)
    {
        SetFocus(pane_.ListWindow());
        Press(VK_F2);
        ASSERT_TRUE(pane_.IsEditing());
        SetWindowTextW(pane_.EditorWindow(), L"");
        Type(text);
        Press(VK_RETURN);
    }

    CFwWnd host_;
    Conditions conditions_;
    std::vector<int> hints_;
    CAddrListPane pane_;
    // A name written without a blank brings the tip; a user closes it.
    addresstest::SpacingTipAnswerer tips_{"list-name-spacing-tip"};
};

TEST_F(PaneTest, TypingIntoACellWritesTheRecordAndUndoBringsItBack)
{
    ASSERT_EQ(ADL_SetRegistryOption(6, adltest::Int(2)), 0);  // Enter moves down
    GoTo(kItemName);
    const int rid = ADL_GetRidNow(1);
    const std::u16string before = Item(rid, kItemName);
    ASSERT_EQ(before, u"佐藤　太郎");
    SetFocus(pane_.ListWindow());

    // A typed character opens the editor with that character alone.
    SendMessageW(pane_.ListWindow(), WM_CHAR, L'斎', 0);
    ASSERT_TRUE(IsWindowVisible(pane_.EditorWindow()));
    ASSERT_EQ(GetFocus(), pane_.EditorWindow());
    Type(L"藤　美咲");
    Press(VK_RETURN);
    EXPECT_FALSE(IsWindowVisible(pane_.EditorWindow()));
    EXPECT_EQ(Item(rid, kItemName), u"斎藤　美咲");
    // Enter moved the cursor on and the list has the focus.
    EXPECT_EQ(ADL_ChgRid2Rdno(ADL_GetRidNow(1), -3, -3, -1), 2);
    EXPECT_EQ(GetFocus(), pane_.ListWindow());

    ASSERT_EQ(ADL_ExeUndo(), 0);
    EXPECT_EQ(Item(rid, kItemName), before);
}

// A word reaches the list faster than the editor takes the focus, as an
// input method hands a confirmed word over: every character, kanji from
// U+8000 on and surrogate pairs among them, goes into the cell.
// The main window's key table turns some keys into key commands to the
// window that has the focus (Enter, Tab; the arrows and page keys where the
// list stands alone): the list and its editors take them as those keys.
TEST_F(PaneTest, KeyCommandsOfTheKeyTableActAsTheirKeys)
{
    const auto command = [](HWND window, WORD id) { SendMessageW(window, WM_COMMAND, MAKEWPARAM(id, 1), 0); };
    constexpr WORD kEnter = 0xC00A, kDown = 0xC003, kUp = 0xC002;
    GoTo(kItemName);
    const int first = ADL_GetRidNow(1);
    SetFocus(pane_.ListWindow());
    // Enter on a cell opens it with its text; Enter in the editor writes it.
    command(pane_.ListWindow(), kEnter);
    ASSERT_TRUE(pane_.IsEditing());
    SetWindowTextW(pane_.EditorWindow(), L"");
    for (wchar_t c : std::wstring(L"長谷川　美咲")) SendMessageW(pane_.EditorWindow(), WM_CHAR, c, 0);
    command(pane_.EditorWindow(), kEnter);
    EXPECT_FALSE(pane_.IsEditing());
    EXPECT_EQ(Item(first, kItemName), u"長谷川　美咲");
    // Down and Up move the list's cursor.
    SetFocus(pane_.ListWindow());
    command(pane_.ListWindow(), kDown);
    EXPECT_NE(ADL_GetRidNow(1), first);
    command(pane_.ListWindow(), kUp);
    EXPECT_EQ(ADL_GetRidNow(1), first);
    // Another command is no key.
    command(pane_.ListWindow(), 0xC01B);
    EXPECT_EQ(ADL_GetRidNow(1), first);
    EXPECT_FALSE(pane_.IsEditing());
}

TEST_F(PaneTest, EveryCharacterTypedIntoTheListReachesTheCell)
{
    constexpr int kItemHonorific = 16;
    struct Case {
        const char* label;
        int item;
        std::wstring text;
    };
    const Case cases[] = {
        {"kanji from U+8000 on", kItemName, L"青木　花子"},
        {"the first two from U+8000 on", kItemName, L"長谷川　美咲"},
        {"a surrogate pair first", kItemName, L"𠮷田　翔"},
        {"an old form and a half-width space", kItemName, L"髙橋 一郎"},
        {"katakana with voiced marks", kItemReading, L"ハセガワ ミサキ"},
        {"a choice cell", kItemHonorific, L"御中様"},
    };
    struct Delivery {
        const char* label;
        UINT message;
        bool posted;
    };
    const Delivery deliveries[] = {{"sent one by one", WM_CHAR, false},
                                   {"posted at once by the input method", WM_IME_CHAR, true}};
    for (const Delivery& delivery : deliveries)
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.label) + ", " + delivery.label);
            GoTo(c.item);
            const int rid = ADL_GetRidNow(1);
            SetFocus(pane_.ListWindow());
            for (wchar_t unit : c.text) {
                if (delivery.posted)
                    PostMessageW(pane_.ListWindow(), delivery.message, unit, 1);
                else
                    SendMessageW(pane_.ListWindow(), delivery.message, unit, 0);
            }
            pctest::PumpPending();
            ASSERT_TRUE(pane_.IsEditing());
            const HWND editor = c.item == kItemHonorific ? pane_.ChoiceWindow() : pane_.EditorWindow();
            wchar_t shown[64] = {};
            GetWindowTextW(editor, shown, 64);
            EXPECT_EQ(std::wstring(shown), c.text);
            SendMessageW(editor, WM_KEYDOWN, VK_RETURN, 0);
            EXPECT_FALSE(pane_.IsEditing());
            EXPECT_EQ(Item(rid, c.item), std::u16string(c.text.begin(), c.text.end()));
        }
}

// 住所1 typed through the input method on the list, as a user does: the
// composition opens the cell's editor, the word is confirmed, and what is
// typed right after it arrives while the places open and follow each key.
// Every character reaches the cell and the record.
TEST_F(PaneTest, AnAddressComposedOnTheListAndTypedOnKeepsEveryCharacter)
{
    constexpr int kItemLine1 = 34;
    struct Case {
        const wchar_t* word;   // composed on the list, then confirmed
        const wchar_t* typed;  // posted right after, a WM_CHAR each
        DWORD pauseMs;         // between them (0: all queued at once)
    };
    const Case cases[] = {
        {L"北海道", L"札幌市中央区北1条西2丁目", 0},
        {L"三重県", L"四日市市諏訪町1-5", 20},
        {L"沖縄県那覇市", L"おもろまち4-1-1", 0},
        {L"東京都千代田区", L"千代田１－１", 20},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(&c - cases));
        GoTo(kItemLine1);
        const int rid = ADL_GetRidNow(1);
        SetFocus(pane_.ListWindow());
        HIMC context = ImmGetContext(pane_.ListWindow());
        ASSERT_NE(context, nullptr);
        ImmSetOpenStatus(context, TRUE);
        std::wstring word = c.word;
        ASSERT_TRUE(ImmSetCompositionStringW(context, SCS_SETSTR, word.data(),
                                             static_cast<DWORD>(word.size() * sizeof(wchar_t)), nullptr, 0));
        ImmReleaseContext(pane_.ListWindow(), context);
        pctest::PumpPending();
        ASSERT_TRUE(pane_.IsEditing()) << "the composition opened the editor";
        HWND editor = pane_.EditorWindow();
        context = ImmGetContext(editor);
        ASSERT_NE(context, nullptr);
        ImmNotifyIME(context, NI_COMPOSITIONSTR, CPS_COMPLETE, 0);
        ImmReleaseContext(editor, context);
        for (const wchar_t* at = c.typed; *at; ++at) {
            PostMessageW(GetFocus(), WM_CHAR, *at, 1);
            if (c.pauseMs)
                pctest::PumpFor(c.pauseMs);
        }
        const std::wstring expected = std::wstring(c.word) + c.typed;
        wchar_t shown[128] = {};
        pctest::PumpUntil([&] { return GetWindowTextW(editor, shown, 128) >= 0 && expected == shown; }, 3000);
        EXPECT_EQ(std::wstring(shown), expected);
        if (CEntryHelper::Instance().IsPlacePopupVisible())
            SendMessageW(editor, WM_KEYDOWN, VK_ESCAPE, 0);
        SendMessageW(editor, WM_KEYDOWN, VK_RETURN, 0);
        pctest::PumpPending();
        EXPECT_FALSE(pane_.IsEditing());
        EXPECT_EQ(Item(rid, kItemLine1), std::u16string(expected.begin(), expected.end()));
        SendMessageW(pane_.ListWindow(), WM_KEYDOWN, VK_DOWN, 0);
    }
    // A name opened with F2 afterwards has an input context of its own
    // again, with the name's mode, not the list's.
    GoTo(kItemName);
    SetFocus(pane_.ListWindow());
    Press(VK_F2);
    ASSERT_TRUE(pane_.IsEditing());
    HIMC own = ImmGetContext(pane_.EditorWindow());
    HIMC list = ImmGetContext(pane_.ListWindow());
    EXPECT_NE(own, list);
    DWORD mode = 0, sentence = 0;
    EXPECT_TRUE(ImmGetOpenStatus(own));
    EXPECT_TRUE(ImmGetConversionStatus(own, &mode, &sentence));
    EXPECT_EQ(mode & IME_CMODE_NATIVE, static_cast<DWORD>(IME_CMODE_NATIVE)) << "hiragana for a name";
    ImmReleaseContext(pane_.EditorWindow(), own);
    ImmReleaseContext(pane_.ListWindow(), list);
    Press(VK_ESCAPE);
}

// A name written in the list without a blank between family and given name
// brings the tip once the edit is over; one with a blank of either width, an
// unchanged one and every one after the tip's box was ticked do not.
TEST_F(PaneTest, ANameWrittenWithoutABlankBringsTheNameSpacingTip)
{
    const struct {
        const char* label;
        const wchar_t* typed;
        bool tick;  // the box is ticked when this one's tip comes
        int tipsAfter;
    } cases[] = {
        {"no blank", L"斎藤美咲", false, 1},
        {"a full-width blank", L"斎藤　美咲", false, 1},
        {"a half-width blank", L"斎藤 美咲", false, 1},
        {"no blank again: ticked off", L"長谷川翔", true, 2},
        {"no blank after the box was ticked", L"𠮷田翔", false, 2},
    };
    GoTo(kItemName);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        tips_.tick = c.tick;
        Retype(c.typed);
        EXPECT_EQ(Item(ADL_GetRidNow(1), kItemName), std::u16string(c.typed, c.typed + wcslen(c.typed)));
        pctest::PumpPending();  // the tip comes once the edit is over, and is answered
        EXPECT_EQ(tips_.seen, c.tipsAfter);
        EXPECT_EQ(GetFocus(), pane_.ListWindow()) << "the list has the focus again";
    }
}

// A postal code written in its column fills the address where the record
// has none, and an address the code where it has none, in the step of the
// write: one undo takes both back. Over the dictionary beside the program.
TEST_F(PaneTest, APostalCodeOrAnAddressWrittenInTheListFillsTheOtherSide)
{
    const int postal = ADL_GetAddrTab2Item(11, 105), line1 = ADL_GetAddrTab2Item(11, 106);
    const struct {
        const char* label;
        const char16_t *postalBefore, *line1Before;
        int typedItem;
        const wchar_t* typed;
        const char16_t *postalAfter, *line1After;
    } cases[] = {
        {"a code fills line 1", u"", u"", postal, L"514-0006", u"514-0006", u"三重県津市広明町"},
        {"an address fills the code", u"", u"", line1, L"三重県津市広明町13番地", u"514-0006", u"三重県津市広明町13番地"},
        {"a code over an address typed: nothing more", u"", u"三重県四日市市芝田1丁目2-3", postal, L"514-0006",
         u"514-0006", u"三重県四日市市芝田1丁目2-3"},
        {"an address under a code typed: nothing more", u"000-0000", u"", line1, L"三重県津市広明町13番地",
         u"000-0000", u"三重県津市広明町13番地"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        const int rid = ADL_ChgRdno2Rid(1, -3, -3, -1);
        ASSERT_GT(ADL_ChgRecordItem(rid, 2, postal, adltest::Text(c.postalBefore), 0), 0);
        ASSERT_GT(ADL_ChgRecordItem(rid, 2, line1, adltest::Text(c.line1Before), 0), 0);
        ASSERT_GT(ADL_ChgRecordItem(rid, 2, ADL_GetAddrTab2Item(11, 107), adltest::Text(u""), 0), 0);
        GoTo(c.typedItem);
        Retype(c.typed);
        EXPECT_EQ(Item(rid, postal), c.postalAfter);
        EXPECT_EQ(Item(rid, line1), c.line1After);
        ASSERT_EQ(ADL_ExeUndo(), 0);
        EXPECT_EQ(Item(rid, postal), c.postalBefore) << "one step";
        EXPECT_EQ(Item(rid, line1), c.line1Before) << "one step";
    }
}

TEST_F(PaneTest, EscapeAndUnchangedTextsWriteNothing)
{
    GoTo(kItemReading);
    const int rid = ADL_GetRidNow(1);
    SetFocus(pane_.ListWindow());
    SendMessageW(pane_.ListWindow(), WM_KEYDOWN, VK_F2, 0);  // edit with the old text
    ASSERT_TRUE(pane_.IsEditing());
    Type(L"ア");
    Press(VK_ESCAPE);
    EXPECT_FALSE(pane_.IsEditing());
    EXPECT_EQ(Item(rid, kItemReading), u"サトウ タロウ");

    // Committed without a change: no undo step is left behind.
    SendMessageW(pane_.ListWindow(), WM_KEYDOWN, VK_F2, 0);
    pane_.CommitEdit();
    EXPECT_EQ(Item(rid, kItemReading), u"サトウ タロウ");
}

TEST_F(PaneTest, TheEditorFollowsTheCellWhenTheListScrolls)
{
    GoTo(kItemName);
    SetFocus(pane_.ListWindow());
    SendMessageW(pane_.ListWindow(), WM_KEYDOWN, VK_F2, 0);
    ASSERT_TRUE(pane_.IsEditing());
    RECT cell{}, editor{};
    ASSERT_EQ(ADL_SetViewZoom(150), 0);
    ASSERT_EQ(ADL_GetCurrentPosition(&cell), 0);
    GetWindowRect(pane_.EditorWindow(), &editor);
    EXPECT_EQ(editor.left, cell.left);
    EXPECT_EQ(editor.top, cell.top);
    // Leaving the editor writes what was typed.
    Type(L"様");
    SetFocus(pane_.ListWindow());
    EXPECT_FALSE(pane_.IsEditing());
    EXPECT_EQ(Item(ADL_GetRidNow(1), kItemName), u"佐藤　太郎様");
}

TEST_F(PaneTest, SpaceTogglesAMarkAndPrintedMarksOfTheDeceasedStay)
{
    GoTo(kItemFrontPrinted);
    const int rid = ADL_GetRidNow(1);
    ASSERT_EQ(Item(rid, kItemFrontPrinted), u"済");
    SetFocus(pane_.ListWindow());
    SendMessageW(pane_.ListWindow(), WM_CHAR, L' ', 0);
    EXPECT_FALSE(pane_.IsEditing());
    EXPECT_EQ(Item(rid, kItemFrontPrinted), u"");
    SendMessageW(pane_.ListWindow(), WM_CHAR, L' ', 0);
    EXPECT_EQ(Item(rid, kItemFrontPrinted), u"×");

    // The sixth sample record is a deceased grandfather.
    for (int i = 0; i < 5; ++i) SendMessageW(pane_.ListWindow(), WM_KEYDOWN, VK_DOWN, 0);
    const int deceased = ADL_GetRidNow(1);
    ASSERT_EQ(Item(deceased, 17), u"(故)祖父");
    const std::u16string mark = Item(deceased, kItemFrontPrinted);
    SendMessageW(pane_.ListWindow(), WM_CHAR, L' ', 0);
    EXPECT_EQ(Item(deceased, kItemFrontPrinted), mark);
}

// The card follows the record the cursor rests on: quick moves over the
// records tell it once, at the end; moves inside a record and moves while the
// card does not follow tell it nothing.
TEST_F(PaneTest, TheCardHearsOfTheRecordOnceTheCursorRests)
{
    std::vector<int> followed;
    pane_.SetRecordFollower([&](int record) { followed.push_back(record); });
    const auto rest = [] { pctest::PumpFor(3 * CAddrListPane::kFollowDelay); };
    SetFocus(pane_.ListWindow());
    for (int i = 0; i < 3; ++i) Press(VK_DOWN);
    rest();
    const int fourth = ADL_GetRidNow(1);
    EXPECT_EQ(followed, std::vector<int>{fourth});

    Press(VK_RIGHT);
    rest();
    EXPECT_EQ(followed.size(), 1u) << "the same record";

    SetCardFollowFlag(false);
    Press(VK_DOWN);
    rest();
    EXPECT_EQ(followed.size(), 1u) << "while the card does not follow";
    SetCardFollowFlag(true);
    Press(VK_DOWN);
    rest();
    const int sixth = ADL_GetRidNow(1);
    EXPECT_NE(sixth, fourth);
    EXPECT_EQ(followed, (std::vector<int>{fourth, sixth}));
}

// A command that shows every view the current record again (a delete, an
// undo) leaves the card on that record: going back to the record the card
// followed before brings the card back to it.
TEST_F(PaneTest, TheCardFollowsBackToARecordAfterACommandShowedAnother)
{
    std::vector<int> followed;
    pane_.SetRecordFollower([&](int record) { followed.push_back(record); });
    const auto rest = [] { pctest::PumpFor(3 * CAddrListPane::kFollowDelay); };
    SetFocus(pane_.ListWindow());
    Press(VK_DOWN);
    rest();
    const int second = ADL_GetRidNow(1);
    ASSERT_EQ(followed, std::vector<int>{second});
    // The command moves the cursor itself and has every view show its record.
    {
        CCardFollowPause pause;
        ASSERT_EQ(ADL_JmpRecordNext(), 0);
        ASSERT_EQ(ADL_JmpRecordNext(), 0);
    }
    RefreshAllViews();
    rest();
    Press(VK_UP);
    Press(VK_UP);
    rest();
    ASSERT_EQ(ADL_GetRidNow(1), second);
    EXPECT_EQ(followed, (std::vector<int>{second, second})) << "the card stayed on the record the command showed";
}

// A sort moves the list under the card: the card is not sent through the
// records on the way, and it follows the list again once the sort is done.
TEST_F(PaneTest, ASortDoesNotDragTheCardAlongAndTheCardFollowsAfterwards)
{
    std::vector<int> followed;
    pane_.SetRecordFollower([&](int record) { followed.push_back(record); });
    const auto rest = [] { pctest::PumpFor(3 * CAddrListPane::kFollowDelay); };
    SetFocus(pane_.ListWindow());
    Press(VK_DOWN);
    Press(VK_DOWN);
    rest();
    ASSERT_EQ(followed.size(), 1u);
    const struct {
        const char* what;
        int order, item;
    } sorts[] = {{"by reading, descending", 2, 15}, {"by relation", 1, 17}, {"registration order", 1, 0}};
    for (const auto& sort : sorts) {
        followed.clear();
        const int before = ADL_GetRidNow(1);
        ASSERT_EQ(SortList(sort.order, sort.item), 0) << sort.what;
        rest();
        EXPECT_TRUE(followed.empty()) << sort.what << ": moved from " << before << " to " << ADL_GetRidNow(1);
        EXPECT_TRUE(IsCardFollowing()) << sort.what;
        Press(VK_DOWN);
        rest();
        EXPECT_EQ(followed, std::vector<int>{ADL_GetRidNow(1)}) << sort.what << ": the card follows again";
    }
}

TEST(ListEditorSetup, InputModesOpenOrCloseTheInputMethod)
{
    struct Case {
        int mode;
        DWORD expected;
    };
    const Case cases[] = {
        {0, qn::ime::kImeModeClosed},      {2, qn::ime::kImeModeClosed},   {4, qn::ime::kImeModeHiragana},
        {5, qn::ime::kImeModeKatakana},    {6, qn::ime::kImeModeWideLatin}, {7, qn::ime::kImeModeHalfKatakana},
        {8, qn::ime::kImeModeLatin},       {1, 0},                          {3, 0},
    };
    for (const Case& c : cases) EXPECT_EQ(ListEditorImeMode(c.mode), c.expected) << c.mode;
}

TEST(ListEditorSetup, KindsChooseTheEditorAndDatesTakeTwentyCharacters)
{
    ASSERT_EQ(ADL_AppInit(), 0);
    EXPECT_EQ(ReadListEditorSetup(kItemName).editor, ListEditorKind::Text);
    EXPECT_EQ(ReadListEditorSetup(kItemName).maxLength, 100);
    EXPECT_EQ(ReadListEditorSetup(16).editor, ListEditorKind::Choice);  // honorific
    EXPECT_EQ(ReadListEditorSetup(kItemFrontPrinted).editor, ListEditorKind::None);
    EXPECT_EQ(ReadListEditorSetup(176).editor, ListEditorKind::None);  // the update date is the engine's
    EXPECT_EQ(ReadListEditorSetup(36).twoLines, true);                 // the memo keeps line breaks
    CSprData birthday;
    ASSERT_EQ(ADL_GetMandataRow(2, 2, birthday), 0);
    int dateItem = 0;
    for (int item = 10; item < 250 && !dateItem; ++item)
        if (item != 176 && IntOf(birthday, item) == 4) dateItem = item;
    ASSERT_NE(dateItem, 0);
    EXPECT_EQ(ReadListEditorSetup(dateItem).maxLength, 20);
    ADL_AppTerm();
}

}  // namespace

namespace {

struct SortCase {
    unsigned command;
    std::u16string first;  // name of the first displayed record afterwards
};

TEST_F(PaneTest, SortCommandsOrderTheListAndRegistrationOrderRestoresIt)
{
    const SortCase cases[] = {
        {ID_フリガナ順, u"伊藤　花子"},       // イトウ first by reading
        {ID_登録順で並べ替え, u"佐藤　太郎"},  // back to the order they were entered
    };
    for (const SortCase& c : cases) {
        ASSERT_TRUE(RunListViewCommand(c.command));
        EXPECT_EQ(Item(ADL_ChgRdno2Rid(1, -3, -3, -1), kItemName), c.first) << c.command;
    }
    // Descending by the cursor's column: names go by their readings.
    GoTo(kItemName);
    ASSERT_TRUE(RunListViewCommand(ID_降順で並べ替え));
    std::u16string previous = u"\xFFFF";
    for (int n = 1; n <= 8; ++n) {
        const std::u16string reading = Item(ADL_ChgRdno2Rid(n, -3, -3, -1), kItemReading);
        EXPECT_LE(reading, previous);
        previous = reading;
    }
}

// Widths and the fixed column are the book's: a book saved and opened again
// in a new list shows the same columns at the same places.
TEST_F(PaneTest, WidthsAndFixedColumnsAreKeptAcrossARestart)
{
    CSprData widths;
    ASSERT_EQ(ADL_GetMandataRow(2, 13, widths), 0);
    const int standard = IntOf(widths, kItemReading);
    GoTo(kItemReading);
    ASSERT_TRUE(RunListViewCommand(ID_項目幅の最適化_カレントセル));
    ASSERT_TRUE(RunListViewCommand(ID_氏名の左固定));
    EXPECT_EQ(ADL_GetFixLeft(2), kItemName);
    ASSERT_EQ(ADL_GetMandataRow(2, 13, widths), 0);
    EXPECT_NE(IntOf(widths, kItemReading), standard);  // fitted to "ワタナベ マユミ" and the like
    const auto& layout = qn::adl::AttachedGrid()->Layout();
    ASSERT_EQ(layout.fixedCount(), 1);
    const std::vector<qn::adl::GridColumn> before = layout.columns();

    pctest::TempDir dir;
    const std::wstring path = (dir.path() / L"widths.qnr").wstring();
    ASSERT_EQ(ADL_WriteJyusyo(path.c_str(), L"", 0, L"", L""), 0);
    host_.DestroyWindow();
    ADL_AppTerm();
    ASSERT_EQ(ADL_AppInit(), 0);
    ASSERT_GE(ADL_ReadJyusyo(path.c_str(), L"", 0, 2, 0), 0);
    CAddrListPane again;
    CFwWnd host;
    ASSERT_TRUE(host.CreateEx(0, nullptr, "list", WS_POPUP | WS_VISIBLE, 0, 0, 700, 360, nullptr, 0));
    ASSERT_TRUE(again.Create(&host, RECT{0, 0, 700, 360}));
    const auto& reopened = qn::adl::AttachedGrid()->Layout();
    EXPECT_EQ(ADL_GetFixLeft(2), kItemName);
    EXPECT_EQ(reopened.fixedCount(), 1);
    ASSERT_EQ(reopened.columns().size(), before.size());
    for (size_t c = 0; c < before.size(); ++c) {
        EXPECT_EQ(reopened.columns()[c].item, before[c].item);
        EXPECT_EQ(reopened.columns()[c].width, before[c].width);
    }
    // Unfixing and resetting go back to the defaults.
    ASSERT_TRUE(RunListViewCommand(ID_左固定解除));
    ASSERT_TRUE(RunListViewCommand(ID_項目幅を標準に戻す_すべて));
    ASSERT_EQ(ADL_GetMandataRow(2, 13, widths), 0);
    EXPECT_EQ(IntOf(widths, kItemReading), standard);
    EXPECT_EQ(reopened.fixedCount(), 0);
    host.DestroyWindow();
}

}  // namespace

namespace {

// A host that runs the list's commands the way the main window's routing does.
class CommandHost : public CFwWnd {
protected:
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override
    {
        return RunListViewCommand(LOWORD(wParam)) ? TRUE : CFwWnd::OnCommand(wParam, lParam);
    }
};

struct KanaCase {
    int tab;
    std::vector<std::u16string> readings;  // shown afterwards, in order
};

// Readings as users type them: voiced and small kana, half-width kana,
// hiragana, Latin letters and digits.
TEST(KanaIndexBar, TabsFilterTheListByTheFirstKanaOfTheReading)
{
    ASSERT_EQ(ADL_AppInit(), 0);
    const char16_t* readings[] = {u"ガトウ ケン", u"ぁゆみ",  u"アオキ ハナ", u"ｶﾞﾝﾀﾞ ｼﾞﾛｳ", u"ヴァン ユキ",
                                  u"パク ソヨン", u"Smith",   u"123 ショウジ", u"きむら",       u"ワダ"};
    for (const char16_t* r : readings)
        ASSERT_GT(ADL_ChgRecordItem(0, 2, kItemReading, adltest::Text(r), 0), 0);
    CommandHost host;
    ASSERT_TRUE(host.CreateEx(0, nullptr, "host", WS_POPUP | WS_VISIBLE, 0, 0, 600, 60, nullptr, 0));
    CKanaIndexBar bar;
    ASSERT_TRUE(bar.Create(&host, 600));
    EXPECT_GT(bar.Height(), 10);
    const KanaCase cases[] = {
        {1, {u"ぁゆみ", u"アオキ ハナ", u"ヴァン ユキ"}},  // ぁ and ヴ under あ
        {2, {u"ガトウ ケン", u"ｶﾞﾝﾀﾞ ｼﾞﾛｳ", u"きむら"}},   // ガ under か
        {6, {u"パク ソヨン"}},                              // パ under は
        {10, {u"ワダ"}},
        {11, {u"Smith"}},
        {12, {u"123 ショウジ"}},
        {0, {}},  // 全: everything again
    };
    for (const KanaCase& c : cases) {
        // Choosing a tab as the user does: the control tells its parent.
        SendMessageW(bar.Tabs(), TCM_SETCURSEL, static_cast<WPARAM>(c.tab), 0);
        NMHDR change{bar.Tabs(), 10200, TCN_SELCHANGE};
        SendMessageW(bar.m_hWnd, WM_NOTIFY, 10200, reinterpret_cast<LPARAM>(&change));
        EXPECT_EQ(ADL_GetIndexAbstractStatus(), c.tab);
        const int shown = ADL_GetRecordCount(-3, -3, -1);
        if (c.tab == 0) {
            EXPECT_EQ(shown, 10);
            continue;
        }
        std::vector<std::u16string> seen;
        for (int n = 1; n <= shown; ++n) seen.push_back(Item(ADL_ChgRdno2Rid(n, -3, -3, -1), kItemReading));
        EXPECT_EQ(seen, c.readings) << "tab " << c.tab;
    }
    // A filter set elsewhere moves the tab without a command coming back.
    ASSERT_EQ(ADL_ExeIndexAbstract(3), 0);
    bar.SyncWithEngine();
    EXPECT_EQ(SendMessageW(bar.Tabs(), TCM_GETCURSEL, 0, 0), 3);
    EXPECT_EQ(ADL_GetIndexAbstractStatus(), 3);
    host.DestroyWindow();
    ADL_AppTerm();
}

}  // namespace

// The status bar's count is the cursor's place among the records the
// filters leave, and "新規" on the new-record line.
TEST_F(PaneTest, TheRecordCountFollowsMovesAndFilters)
{
    struct Step {
        const char* what;
        int (*act)();
        const char16_t* count;
    };
    const Step steps[] = {
        {"top", [] { return ADL_JmpRecordTopItemTop(); }, u"1/8件"},
        {"next", [] { return ADL_JmpRecordNext(); }, u"2/8件"},
        {"bottom", [] { return ADL_JmpRecordBottom(); }, u"8/8件"},
        {"new line", [] { return ADL_JmpNullRecordItemTop(); }, u"新規/8件"},
        // サトウ and スズキ are under さ; タカハシ and タナカ under た.
        {"さ row", [] { return ADL_ExeIndexAbstract(3) + ADL_JmpRecordTop(); }, u"1/2件"},
        {"next under さ", [] { return ADL_JmpRecordNext(); }, u"2/2件"},
        {"た row", [] { return ADL_ExeIndexAbstract(4) + ADL_JmpRecordBottom(); }, u"2/2件"},
        {"ら row, nothing under it", [] { return ADL_ExeIndexAbstract(9); }, u"新規/0件"},
        {"all again", [] { return ADL_ExeIndexAbstract(0) + ADL_JmpRecordBottom(); }, u"8/8件"},
    };
    for (const Step& step : steps) {
        ASSERT_EQ(step.act(), 0) << step.what;
        EXPECT_EQ(LastCount(), step.count) << step.what;
    }
    // The bar's tab (told the row at the hand-over) and the kana indicator
    // followed the filters.
    EXPECT_EQ(g_indexRows, (std::vector<int>{0, 3, 4, 9, 0}));
    EXPECT_NE(std::find(g_status.begin(), g_status.end(), std::pair<int, std::u16string>{31, u"さ行"}), g_status.end());
}

TEST_F(PaneTest, TheRecordCountFollowsKeysAndANewRecordTypedOnTheList)
{
    ADL_JmpRecordTopItemTop();
    SetFocus(pane_.ListWindow());
    Press(VK_DOWN);
    Press(VK_DOWN);
    EXPECT_EQ(LastCount(), u"3/8件");
    ADL_JmpNullRecordItemTop();
    EXPECT_EQ(LastCount(), u"新規/8件");
    // A name typed on the new-record line makes a ninth record.
    for (int i = 0; i < 200 && CurrentItem() != kItemName; ++i)
        SendMessageW(pane_.ListWindow(), WM_KEYDOWN, VK_RIGHT, 0);
    ASSERT_EQ(CurrentItem(), kItemName);
    SetFocus(pane_.ListWindow());
    SendMessageW(pane_.ListWindow(), WM_CHAR, L'松', 0);
    Type(L"本　清");
    Press(VK_RETURN);
    EXPECT_EQ(ADL_GetRecordCount(-3, -3, -1), 9);
    const std::u16string count = LastCount();
    EXPECT_EQ(count.substr(count.find(u'/')), u"/9件") << std::string(count.begin(), count.end());
}

// The command states of the cursor's cell: first and last column. (The
// searches that need an address field ask the focused field when they are
// asked for: the frame's condition source.)
TEST_F(PaneTest, CellCommandStatesFollowTheCursor)
{
    const int postal = ADL_GetAddrTab2Item(11, 105);
    ADL_JmpRecordTopItemTop();
    EXPECT_EQ(conditions_[0x0F80005A], 1) << "first column";
    EXPECT_EQ(conditions_[0x0F800059], 0);
    GoTo(postal);
    EXPECT_EQ(conditions_[0x0F80005A], 0);
    ASSERT_EQ(ADL_JmpItemBottom(), 0);
    EXPECT_EQ(conditions_[0x0F800059], 1) << "last column";
    EXPECT_EQ(conditions_[0x0F80005A], 0);
}

TEST_F(PaneTest, SelectionCommandStatesAndHint)
{
    ADL_JmpRecordTopItemTop();
    ASSERT_EQ(ADL_SelOneRecord(), 0);
    EXPECT_EQ(conditions_[0x0F800029], 1);
    EXPECT_EQ(conditions_[0x0F80002A], 0);
    EXPECT_EQ(conditions_[0x0F80002D], 0);
    EXPECT_EQ(hints_, std::vector<int>{13});
    // Nothing selected, on a record: the record commands act on it.
    ASSERT_EQ(ADL_SelOneRecord(), 0);
    EXPECT_EQ(conditions_[0x0F800029], 0);
    EXPECT_EQ(conditions_[0x0F80002A], 1);
    EXPECT_EQ(conditions_[0x0F80002D], 0);
    // Selected, then cleared on the new-record line: nothing to act on.
    ASSERT_EQ(ADL_SelOneRecord(), 0);
    ASSERT_EQ(ADL_JmpNullRecordItemTop(), 0);
    ASSERT_EQ(ADL_SelRecord(ADL_ChgRdno2Rid(1, -3, -3, -1), 1), 0);
    EXPECT_EQ(conditions_[0x0F80002D], 1);
    EXPECT_EQ(hints_.size(), 4u);
}

TEST_F(PaneTest, ZoomHintScalesTheEditorFont)
{
    ADL_JmpRecordTopItemTop();
    GoTo(kItemName);
    ASSERT_TRUE(pane_.BeginEdit(true));
    LOGFONTW at100{}, at150{};
    ASSERT_TRUE(GetObjectW(pane_.EditorFont(), sizeof at100, &at100));
    Type(L"子");
    // Zoomed while editing: what was typed is written, then the font follows.
    ASSERT_EQ(ADL_SetViewZoom(150), 0);
    pane_.OnHint(CAddrListPane::kHintZoom);
    EXPECT_FALSE(pane_.IsEditing());
    EXPECT_EQ(Item(ADL_ChgRdno2Rid(1, -3, -3, -1), kItemName), u"佐藤　太郎子");
    ASSERT_TRUE(GetObjectW(pane_.EditorFont(), sizeof at150, &at150));
    EXPECT_EQ(std::abs(at150.lfHeight), std::abs(at100.lfHeight) * 3 / 2);
}

// The entries of the popup menu this thread shows; the menu is closed.
std::vector<std::wstring> g_menuShown;

BOOL CALLBACK ReadShownMenu(HWND window, LPARAM)
{
    wchar_t cls[16] = {};
    GetClassNameW(window, cls, 16);
    if (lstrcmpW(cls, L"#32768") != 0 || !IsWindowVisible(window)) return TRUE;
    HMENU menu = reinterpret_cast<HMENU>(SendMessageW(window, MN_GETHMENU, 0, 0));
    for (int i = 0; i < GetMenuItemCount(menu); ++i) {
        wchar_t text[64] = {};
        GetMenuStringW(menu, static_cast<UINT>(i), text, 64, MF_BYPOSITION);
        g_menuShown.emplace_back(text);
    }
    EndMenu();
    return FALSE;
}

void CALLBACK SpyMenu(HWND, UINT, UINT_PTR timer, DWORD)
{
    EnumThreadWindows(GetCurrentThreadId(), &ReadShownMenu, 0);
    if (!g_menuShown.empty()) KillTimer(nullptr, timer);
}

TEST_F(PaneTest, ARightClickOpensTheMenuOfTheClickedCell)
{
    constexpr int kItemAddressee = 12;
    GoTo(kItemAddressee);
    RECT cell{};
    ASSERT_EQ(ADL_GetCurrentPosition(&cell), 0);
    MapWindowPoints(nullptr, pane_.ListWindow(), reinterpret_cast<POINT*>(&cell), 2);
    GoTo(kItemName);  // the cursor elsewhere: the menu is the clicked cell's
    g_menuShown.clear();
    const UINT_PTR timer = SetTimer(nullptr, 0, 50, &SpyMenu);
    const POINT at{(cell.left + cell.right) / 2, (cell.top + cell.bottom) / 2};
    pctest::PostMouse(pane_.ListWindow(), WM_RBUTTONDOWN, at, MK_RBUTTON);
    pctest::PostMouse(pane_.ListWindow(), WM_RBUTTONUP, at);
    pctest::PumpUntil([] { return !g_menuShown.empty(); }, 3000);
    KillTimer(nullptr, timer);
    // The addressee menu with as many addressee entries as the book has tabs.
    CSprData tabs;
    const int tabCount = ADL_GetAddrTabArray(tabs);
    ASSERT_GE(tabCount, 2);
    ASSERT_GE(g_menuShown.size(), 2u);
    EXPECT_EQ(g_menuShown[0], L"自宅宛(&H)");
    EXPECT_EQ(g_menuShown[1], L"勤務先宛(&O)");
    EXPECT_EQ(static_cast<int>(g_menuShown.size()), std::min(tabCount, 5));
}

// Which menu a right click opens.
TEST(ListContextMenu, MenusByPlaceKindRoleAndSelection)
{
    struct Case {
        ListMenuClick click;
        int menu;
    };
    const Case cases[] = {
        {{1, 14, 1, 1, false}, 255},       {{1, 14, 1, 1, true}, 289},
        {{1, 30, 1, 105, false}, 287},     {{1, 31, 1, 106, true}, 288},
        {{1, 12, 3, 301, false}, 260},     {{1, 12, 3, 301, true}, 290},
        {{1, 20, 3, 303, false}, 262},     {{1, 10, 3, 305, true}, 292},
        {{1, 117, 3, 307, false}, 298},    {{1, 61, 3, 308, true}, 317},
        {{1, 174, 3, 309, false}, 327},    {{1, 175, 3, 309, true}, 326},
        {{1, 99, 3, 0, false}, 0},          // a mark of no known role
        {{1, 103, 7, 306, false, 1}, 311}, {{1, 104, 7, 0, true, 1}, 303},
        {{1, 103, 7, 306, true, 2}, 305},  {{1, 104, 7, 0, false, 2}, 313},
        {{1, 103, 7, 306, false, -1}, 0},   // the engine knows no such column
        {{1, 176, 1, 0, false}, 0},         // the update date
        {{2, 14, 1, 1, false}, 256},       {{3, 14, 1, 1, true}, 258},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ListContextMenuId(c.click), c.menu) << c.click.where << " item " << c.click.item;
}

TEST(ListContextMenu, EntriesBeyondTheBookAreRemovedAndEveryMenuLoads)
{
    for (int id : {255, 256, 258, 260, 262, 264, 287, 288, 289, 290, 291, 292, 298, 300, 302, 303, 305, 307, 309,
                   311, 313, 315, 317, 319, 326, 327}) {
        HMENU bar = LoadMenuW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(id));
        ASSERT_NE(bar, nullptr) << id;
        EXPECT_GT(GetMenuItemCount(GetSubMenu(bar, 0)), 0) << id;
        DestroyMenu(bar);
    }
    struct Case {
        int menu, role, tabs, marks;
        std::vector<std::wstring> kept;  // the first entries left, in order
        int count;
    };
    const Case cases[] = {
        {260, 301, 3, 0, {L"自宅宛(&H)", L"勤務先宛(&O)", L"住所3宛(&3)"}, 3},
        {260, 301, 5, 0, {L"自宅宛(&H)", L"勤務先宛(&O)", L"住所3宛(&3)", L"住所4宛(&4)", L"住所5宛(&5)"}, 5},
        {260, 301, 1, 0, {L"自宅宛(&H)", L"勤務先宛(&O)"}, 2},  // the two first tabs always stay
        {327, 309, 0, 4, {L"文書を印刷しない(&N)", L"文書1にする", L"文書2にする", L"文書3にする"}, 4},
        {327, 309, 0, 40, {L"文書を印刷しない(&N)"}, 17},
    };
    for (const Case& c : cases) {
        HMENU bar = LoadMenuW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(c.menu));
        HMENU popup = GetSubMenu(bar, 0);
        TrimListContextMenu(popup, c.role, c.tabs, c.marks);
        EXPECT_EQ(GetMenuItemCount(popup), c.count) << c.menu << " " << c.tabs << " " << c.marks;
        for (size_t i = 0; i < c.kept.size(); ++i) {
            wchar_t text[64] = {};
            GetMenuStringW(popup, static_cast<UINT>(i), text, 64, MF_BYPOSITION);
            EXPECT_EQ(std::wstring(text), c.kept[i]);
        }
        DestroyMenu(bar);
    }
}

// Cells with a list of choices (honorifics, relations) are edited in a
// combo box: typed, stepped with the arrows or picked with the mouse.
class ChoiceTest : public PaneTest {
protected:
    static constexpr int kItemHonorific = 16;
    static constexpr int kItemRelation = 17;
    void SetUp() override
    {
        PaneTest::SetUp();
        CSprData honorifics;
        auto& list = honorifics.MakeAssoc();
        const char16_t* entries[] = {u"様", u"殿", u"先生", u"御中", u"さま"};
        for (int i = 0; i < 5; ++i) list.Insert(qn::spr::Key::Int(i + 1)).SetText(entries[i]);
        ASSERT_EQ(ADL_SetListArray(3, 1, honorifics), 0);
        first_ = ADL_ChgRdno2Rid(1, -3, -3, -1);
    }
    std::wstring ChoiceText() const
    {
        wchar_t text[64] = {};
        GetWindowTextW(pane_.ChoiceWindow(), text, 64);
        return text;
    }
    std::vector<std::wstring> Choices() const
    {
        std::vector<std::wstring> out;
        const int n = static_cast<int>(SendMessageW(pane_.ChoiceWindow(), CB_GETCOUNT, 0, 0));
        for (int i = 0; i < n; ++i) {
            wchar_t text[64] = {};
            SendMessageW(pane_.ChoiceWindow(), CB_GETLBTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(text));
            out.emplace_back(text);
        }
        return out;
    }
    int first_ = 0;
};

TEST_F(ChoiceTest, TypedHonorificIsWrittenAndUndoneAndTheCursorMovesOn)
{
    ASSERT_EQ(ADL_SetRegistryOption(6, 2), 0);  // Enter goes to the next record
    GoTo(kItemHonorific);
    const std::u16string before = Item(first_, kItemHonorific);
    SetFocus(pane_.ListWindow());
    Press(VK_F2);
    ASSERT_TRUE(pane_.IsEditing());
    EXPECT_TRUE(IsWindowVisible(pane_.ChoiceWindow()));
    EXPECT_FALSE(IsWindowVisible(pane_.EditorWindow()));
    EXPECT_EQ(Choices(), (std::vector<std::wstring>{L"様", L"殿", L"先生", L"御中", L"さま"}));
    SetWindowTextW(pane_.ChoiceWindow(), L"");
    Type(L"先輩");
    Press(VK_RETURN);
    EXPECT_FALSE(pane_.IsEditing());
    EXPECT_FALSE(IsWindowVisible(pane_.ChoiceWindow()));
    EXPECT_EQ(Item(first_, kItemHonorific), u"先輩");
    CSprData cursor;
    ADL_GetRecordItemNow(cursor);
    EXPECT_EQ(std::make_pair(IntOf(cursor, 22), IntOf(cursor, 1)),
              std::make_pair(ADL_ChgRdno2Rid(2, -3, -3, -1), kItemHonorific))
        << "Enter moves on";
    ASSERT_EQ(ADL_ExeUndo(), 0);
    EXPECT_EQ(Item(first_, kItemHonorific), before);
}

TEST_F(ChoiceTest, ArrowsStepThroughTheChoicesUntilEnter)
{
    GoTo(kItemHonorific);
    ASSERT_TRUE(pane_.BeginEdit(true));
    SendMessageW(pane_.ChoiceWindow(), CB_SELECTSTRING, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(L"様"));
    Press(VK_DOWN);
    Press(VK_DOWN);
    EXPECT_TRUE(pane_.IsEditing()) << "stepping does not write";
    EXPECT_EQ(ChoiceText(), L"先生");
    Press(VK_RETURN);
    EXPECT_EQ(Item(first_, kItemHonorific), u"先生");
}

TEST_F(ChoiceTest, AChoicePickedWithTheMouseIsWritten)
{
    GoTo(kItemHonorific);
    ASSERT_TRUE(pane_.BeginEdit(true));
    // The library's combo: its drop button opens the list.
    auto* combo = dynamic_cast<CQNCombo*>(CFwWnd::FromHandlePermanent(pane_.ChoiceWindow()));
    ASSERT_NE(combo, nullptr);
    const RECT button = combo->ButtonRect();
    pctest::SendClick(pane_.ChoiceWindow(), (button.left + button.right) / 2, (button.top + button.bottom) / 2);
    ASSERT_TRUE(combo->IsOpen());
    HWND popup = combo->PopupWindow();
    RedrawWindow(popup, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    pctest::PumpFor(200);
    pctest::SaveScreenshot(pctest::CaptureWithPopups(host_.m_hWnd, {popup}), "address-list-choice");
    EXPECT_TRUE(pane_.IsEditing()) << "opening the list writes nothing";
    const RECT row = combo->Engine().Layout().CellRect(3 - combo->Engine().Top());  // 御中
    SendMessageW(popup, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(row.left + 5, row.top + 2));
    SendMessageW(popup, WM_LBUTTONUP, 0, MAKELPARAM(row.left + 5, row.top + 2));
    pctest::PumpPending();
    EXPECT_EQ(Item(first_, kItemHonorific), u"御中");
    EXPECT_FALSE(pane_.IsEditing());
    EXPECT_FALSE(IsWindowVisible(pane_.ChoiceWindow()));
}

// With the list open, Enter takes the highlighted row and the edit ends with
// it; Escape closes the list and the edit goes on.
TEST_F(ChoiceTest, TheOpenListTakesEnterAndEscape)
{
    ASSERT_EQ(ADL_SetRegistryOption(6, 2), 0);  // Enter goes to the next record
    GoTo(kItemHonorific);
    ASSERT_TRUE(pane_.BeginEdit(true));
    auto* combo = dynamic_cast<CQNCombo*>(CFwWnd::FromHandlePermanent(pane_.ChoiceWindow()));
    ASSERT_NE(combo, nullptr);
    Press(VK_F4);
    ASSERT_TRUE(combo->IsOpen());
    Press(VK_ESCAPE);
    EXPECT_FALSE(combo->IsOpen());
    EXPECT_TRUE(pane_.IsEditing()) << "Escape closed the list only";
    SetWindowTextW(pane_.ChoiceWindow(), L"先");
    Press(VK_F4);
    ASSERT_TRUE(combo->IsOpen());
    EXPECT_EQ(combo->Highlighted(), 2) << "the first row the text begins";
    Press(VK_DOWN);
    Press(VK_RETURN);
    EXPECT_FALSE(pane_.IsEditing());
    EXPECT_EQ(Item(first_, kItemHonorific), u"御中");
    CSprData cursor;
    ADL_GetRecordItemNow(cursor);
    EXPECT_EQ(IntOf(cursor, 22), ADL_ChgRdno2Rid(2, -3, -3, -1)) << "one Enter, one move";
}

TEST_F(ChoiceTest, EscapeWritesNothingAndANewRecordStartsWithTheDefaultHonorific)
{
    GoTo(kItemHonorific);
    const std::u16string before = Item(first_, kItemHonorific);
    ASSERT_TRUE(pane_.BeginEdit(true));
    SetWindowTextW(pane_.ChoiceWindow(), L"御中");
    Press(VK_ESCAPE);
    EXPECT_FALSE(pane_.IsEditing());
    EXPECT_EQ(Item(first_, kItemHonorific), before);
    // The new-record line offers the options' honorific.
    ASSERT_EQ(ADL_JmpNullRecordItemTop(), 0);
    for (int i = 0; i < 200 && CurrentItem() != kItemHonorific; ++i)
        SendMessageW(pane_.ListWindow(), WM_KEYDOWN, VK_RIGHT, 0);
    ASSERT_TRUE(pane_.BeginEdit(true));
    EXPECT_EQ(ChoiceText(), L"殿");
    Press(VK_ESCAPE);
    EXPECT_EQ(ADL_GetRecordCount(-3, -3, -1), 8) << "no record was made";
}

TEST_F(ChoiceTest, ATypedRelationJoinsItsListForTheNextRecord)
{
    ASSERT_EQ(ADL_SetRegistryOption(3, 1), 0);  // the options' automatic lists
    GoTo(kItemRelation);
    ASSERT_TRUE(pane_.BeginEdit(true));
    SetWindowTextW(pane_.ChoiceWindow(), L"");
    Type(L"茶道の先生");
    Press(VK_RETURN);
    EXPECT_EQ(Item(first_, kItemRelation), u"茶道の先生");
    ADL_JmpRecordNext();
    ASSERT_TRUE(pane_.BeginEdit(true));
    const std::vector<std::wstring> offered = Choices();
    EXPECT_NE(std::find(offered.begin(), offered.end(), L"茶道の先生"), offered.end());
    pane_.CancelEdit();
}

namespace {

// A name typed in the list's editor takes the reading of what was typed
// along, where the book fills readings in. Wine has no Japanese input
// method: compositions are set and completed through the input context,
// which sends the real message sequence.
class ReadingTest : public PaneTest {
protected:
    void SetUp() override
    {
        PaneTest::SetUp();
        ASSERT_EQ(ADL_SetRegistryOption(4, adltest::Int(1)), 0);  // readings follow names
        first_ = ADL_ChgRdno2Rid(1, -3, -3, -1);
        GoTo(kItemName);
    }
    void TearDown() override
    {
        ClearPendingReading();
        PaneTest::TearDown();
    }
    // Composes each text in turn in the focused editor and completes the last.
    bool Compose(std::initializer_list<const wchar_t*> steps) { return Compose(std::vector<const wchar_t*>(steps)); }
    bool Compose(const std::vector<const wchar_t*>& steps) { return imetest::ComposeInFocus(steps); }
    void SetName(const char16_t* name, const char16_t* reading)
    {
        ASSERT_GT(ADL_ChgRecordItem(first_, 2, kItemName, adltest::Text(name), 0), 0);
        ASSERT_GT(ADL_ChgRecordItem(first_, 2, kItemReading, adltest::Text(reading), 0), 0);
        ClearPendingReading();
    }
    int first_ = 0;
};

TEST_F(ReadingTest, ATypedNameTakesItsReadingAlong)
{
    struct Case {
        const char* what;
        const char16_t* name;
        const char16_t* reading;
        bool keepName;                               // edited with its text, or typed anew
        std::vector<std::vector<const wchar_t*>> typed;  // compositions, each completed
        const char16_t* nameAfter;
        const char16_t* readingAfter;
    };
    const Case cases[] = {
        {"typed anew: the old reading goes", u"佐藤　太郎", u"サトウ タロウ", false,
         {{L"よしだ", L"𠮷田"}}, u"𠮷田", u"ﾖｼﾀﾞ"},
        {"kept: the reading goes on from the record's", u"髙橋", u"たかはし", true, {{L"まこと", L"誠"}}, u"髙橋誠",
         u"たかはしﾏｺﾄ"},
        {"voiced half-width kana keep their marks", u"佐藤　太郎", u"サトウ タロウ", false,
         {{L"かぶしきがいしゃ", L"株式会社"}, {L"がいど", L"ｶﾞｲﾄﾞ"}}, u"株式会社ｶﾞｲﾄﾞ", u"ｶﾌﾞｼｷｶﾞｲｼｬｶﾞｲﾄﾞ"},
    };
    for (const Case& c : cases) {
        SetName(c.name, c.reading);
        GoTo(kItemName);
        ASSERT_TRUE(pane_.BeginEdit(c.keepName)) << c.what;
        for (const auto& steps : c.typed)
            if (!Compose(steps))
                GTEST_SKIP() << "no input context in this prefix";
        Press(VK_RETURN);
        EXPECT_FALSE(pane_.IsEditing()) << c.what;
        EXPECT_EQ(Item(first_, kItemName), c.nameAfter) << c.what;
        EXPECT_EQ(Item(first_, kItemReading), c.readingAfter) << c.what;
        EXPECT_FALSE(HasPendingReading()) << c.what;
    }
    // The name and its reading are one step: undo takes both back.
    ASSERT_EQ(ADL_ExeUndo(), 0);
    EXPECT_EQ(Item(first_, kItemName), u"佐藤　太郎");
    EXPECT_EQ(Item(first_, kItemReading), u"サトウ タロウ");
}

TEST_F(ReadingTest, AnEmptiedNameStartsAfreshAndAGivenUpEditLeavesNoReadingBehind)
{
    SetName(u"鈴木　一郎", u"スズキ イチロウ");
    GoTo(kItemName);
    ASSERT_TRUE(pane_.BeginEdit(true));
    // Backspace over the whole name: its reading is void.
    for (int i = 0; i < 5; ++i) {
        Press(VK_BACK);
        SendMessageW(GetFocus(), WM_CHAR, L'\b', 0);
    }
    ASSERT_EQ(Item(first_, kItemName), u"鈴木　一郎") << "nothing written yet";
    if (!Compose({L"かとう", L"加藤"})) GTEST_SKIP() << "no input context in this prefix";
    Press(VK_RETURN);
    EXPECT_EQ(Item(first_, kItemName), u"加藤");
    EXPECT_EQ(Item(first_, kItemReading), u"ｶﾄｳ");

    // Escape: nothing written, and no reading waits for the next name.
    GoTo(kItemName);
    ASSERT_TRUE(pane_.BeginEdit(false));
    ASSERT_TRUE(Compose({L"ごとう", L"後藤"}));
    EXPECT_TRUE(HasPendingReading());
    Press(VK_ESCAPE);
    EXPECT_FALSE(HasPendingReading());
    EXPECT_EQ(Item(first_, kItemName), u"加藤");
    EXPECT_EQ(Item(first_, kItemReading), u"ｶﾄｳ");

    // Another item captures nothing.
    GoTo(kItemReading);
    ASSERT_TRUE(pane_.BeginEdit(false));
    ASSERT_TRUE(Compose({L"かとう", L"カトウ"}));
    EXPECT_FALSE(HasPendingReading());
    Press(VK_RETURN);
    EXPECT_EQ(Item(first_, kItemReading), u"カトウ");
}

TEST_F(ReadingTest, WithoutTheBooksOptionTheReadingStaysAsItWas)
{
    ASSERT_EQ(ADL_SetRegistryOption(4, adltest::Int(0)), 0);
    SetName(u"佐藤　太郎", u"サトウ タロウ");
    GoTo(kItemName);
    ASSERT_TRUE(pane_.BeginEdit(false));
    if (!Compose({L"よしだ", L"𠮷田"})) GTEST_SKIP() << "no input context in this prefix";
    Press(VK_RETURN);
    EXPECT_EQ(Item(first_, kItemName), u"𠮷田");
    EXPECT_EQ(Item(first_, kItemReading), u"サトウ タロウ");
}

// "(故)" at the start of the relation keeps the record from being printed:
// setting it crosses out both printed marks, taking it away clears them, in
// the same undo step as the relation.
TEST_F(ChoiceTest, ADeceasedRelationCrossesOutThePrintedMarks)
{
    struct Step {
        const wchar_t* relation;
        const char16_t* front;  // items 10 and 11 afterwards
        const char16_t* back;
    };
    ASSERT_EQ(Item(first_, kItemFrontPrinted), u"済");
    const auto enter = [this](const wchar_t* relation) {
        GoTo(kItemRelation);
        ASSERT_TRUE(pane_.BeginEdit(true));
        SetWindowTextW(pane_.ChoiceWindow(), L"");
        Type(relation);
        Press(VK_RETURN);
    };
    // The marks and the relation are one step: undo takes all back.
    const std::u16string back = Item(first_, kItemBackPrinted);
    enter(L"(故)父");
    ASSERT_EQ(Item(first_, kItemFrontPrinted), u"×");
    ASSERT_EQ(ADL_ExeUndo(), 0);
    EXPECT_EQ(Item(first_, kItemRelation), u"友人");
    EXPECT_EQ(Item(first_, kItemFrontPrinted), u"済");
    EXPECT_EQ(Item(first_, kItemBackPrinted), back);

    const Step steps[] = {
        {L"(故)父", u"×", u"×"},
        {L"(故)祖父", u"×", u"×"},  // still deceased: left alone
        {L"父", u"", u""},
        {L"伯父(故)", u"", u""},      // "(故)" later in the text: alive
    };
    for (const Step& step : steps) {
        enter(step.relation);
        const std::wstring typed(step.relation);
        const std::u16string relation(typed.begin(), typed.end());
        EXPECT_EQ(Item(first_, kItemRelation), relation);
        EXPECT_EQ(Item(first_, kItemFrontPrinted), step.front) << pctest::Utf8(relation);
        EXPECT_EQ(Item(first_, kItemBackPrinted), step.back) << pctest::Utf8(relation);
    }

    // On the new-record line the marks go to the record the relation made.
    ASSERT_EQ(ADL_JmpNullRecordItemTop(), 0);
    for (int i = 0; i < 200 && CurrentItem() != kItemRelation; ++i)
        SendMessageW(pane_.ListWindow(), WM_KEYDOWN, VK_RIGHT, 0);
    ASSERT_TRUE(pane_.BeginEdit(true));
    SetWindowTextW(pane_.ChoiceWindow(), L"");
    Type(L"(故)祖母");
    Press(VK_RETURN);
    ASSERT_EQ(ADL_GetRecordCount(-3, -3, -1), 9) << "one record made";
    const int made = ADL_ChgRdno2Rid(9, -3, -3, -1);
    EXPECT_EQ(Item(made, kItemRelation), u"(故)祖母");
    EXPECT_EQ(Item(made, kItemFrontPrinted), u"×");
    EXPECT_EQ(Item(made, kItemBackPrinted), u"×");
}

// The entry helper's popups on the list's editors, as on the card: place
// names on the first address line, personal names on the name (surnames
// first) and the joint names; nothing on other items.
class EntryAssistTest : public ReadingTest {
protected:
    void SetUp() override
    {
        ReadingTest::SetUp();
        CEntryHelper& helper = CEntryHelper::Instance();
        oldAddress_ = helper.IsKindEnabled(kEntryAddress);
        oldName_ = helper.IsKindEnabled(kEntryName);
        helper.SetKindEnabled(kEntryAddress, true);
        helper.SetKindEnabled(kEntryName, true);
    }
    void TearDown() override
    {
        if (HWND editor = pane_.EditorWindow())
            if (HIMC context = ImmGetContext(editor)) {
                ImmNotifyIME(context, NI_COMPOSITIONSTR, CPS_CANCEL, 0);
                ImmReleaseContext(editor, context);
            }
        pane_.CancelEdit();
        CEntryHelper::Instance().SetKindEnabled(kEntryAddress, oldAddress_);
        CEntryHelper::Instance().SetKindEnabled(kEntryName, oldName_);
        ReadingTest::TearDown();
    }
    // The first shown column of an item role, or 0.
    int ShownItemOfRole(int role)
    {
        ADL_JmpRecordTopItemTop();
        for (int i = 0; i < 200; ++i) {
            const int item = CurrentItem();
            if (GetItemRole(item) == role) return item;
            SendMessageW(pane_.ListWindow(), WM_KEYDOWN, VK_RIGHT, 0);
            if (CurrentItem() == item) break;
        }
        return 0;
    }
    bool oldAddress_ = true, oldName_ = false;
};

TEST_F(EntryAssistTest, TheAddressAndTheNamesAreWatchedAndNothingElse)
{
    const int address = ShownItemOfRole(kRoleAddress1);
    ASSERT_NE(address, 0) << "the list shows the first address line";
    struct Case {
        const char* what;
        int item;
        bool watched;
    } cases[] = {
        {"name", kItemName, true},
        {"first address line", address, true},
        {"reading", kItemReading, false},
        {"honorific (a choice)", 16, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        GoTo(c.item);
        ASSERT_TRUE(pane_.BeginEdit(true));
        EXPECT_EQ(CEntryHelper::Instance().CurrentField(), c.watched ? pane_.EditorWindow() : nullptr);
        Press(VK_ESCAPE);
        EXPECT_EQ(CEntryHelper::Instance().CurrentField(), nullptr) << "let go with the editor";
    }
}

// Composing a surname's reading in the name offers names; the one chosen
// goes into the editor, and its reading is written with it.
TEST_F(EntryAssistTest, AChosenNameGoesInWithItsReading)
{
    SetName(u"佐藤　太郎", u"サトウ タロウ");
    GoTo(kItemName);
    ASSERT_TRUE(pane_.BeginEdit(false));
    HWND editor = pane_.EditorWindow();
    HIMC context = ImmGetContext(editor);
    if (!context) GTEST_SKIP() << "no input context in this prefix";
    ImmSetOpenStatus(context, TRUE);
    std::wstring reading = L"たかはし";
    ASSERT_TRUE(ImmSetCompositionStringW(context, SCS_SETSTR, reading.data(),
                                         static_cast<DWORD>(reading.size() * sizeof(wchar_t)), nullptr, 0));
    ImmReleaseContext(editor, context);
    ASSERT_TRUE(pctest::PumpUntil([] { return CEntryHelper::Instance().IsNamePopupVisible(); }, 3000))
        << "the name popup opens on the composed reading";
    CCandidatePopup* popup = CEntryHelper::Instance().Popup(kEntryName);
    ASSERT_NE(popup, nullptr);
    pctest::SaveScreenshot(pctest::CaptureWithPopups(host_.m_hWnd, {popup->m_hWnd}), "address-list-name-popup");
    const auto rows = popup->Rows();
    std::size_t at = 0;
    while (at < rows.size() && rows[at].first != u"髙橋") ++at;
    if (at == rows.size()) {
        at = 0;
        while (at < rows.size() && rows[at].first != u"高橋") ++at;
    }
    ASSERT_LT(at, rows.size()) << rows.size() << " names offered";
    const std::u16string chosen = rows[at].first;
    // Keys go to the popup while it shows: the editor's edit goes on.
    for (std::size_t i = 0; i < at; ++i) Press(VK_DOWN);
    EXPECT_TRUE(pane_.IsEditing());
    Press(VK_RETURN);
    pctest::PumpPending();
    EXPECT_TRUE(pane_.IsEditing()) << "Enter took the name, not the cell";
    EXPECT_FALSE(CEntryHelper::Instance().IsNamePopupVisible());
    Press(VK_RETURN);
    EXPECT_FALSE(pane_.IsEditing());
    EXPECT_EQ(Item(first_, kItemName), chosen);
    EXPECT_EQ(Item(first_, kItemReading), u"ﾀｶﾊｼ");
}

}  // namespace
