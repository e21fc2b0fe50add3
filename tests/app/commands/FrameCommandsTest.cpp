// The main frame's command layer on a main frame made in this process: menu
// states after WM_INITMENUPOPUP as the command status decides them, and keys
// of each mode's key set reaching their commands. (Menus of another process
// cannot be read; FrameTest.cpp presses a key in the running program.)
#include <windows.h>

#include <functional>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "TestSupport.h"
#include "WindowTestKit.h"
#include "addressbook/Adl.h"
#include "app/commands/AddressBookSave.h"
#include "services/commands/CmdStateBatch.h"
#include "app/commands/ExitSound.h"
#include "app/commands/FrameMenuMarks.h"
#include "app/commands/FrameTitle.h"
#include "app/frame/MainFrame.h"
#include "services/commands/PrinterChangeListeners.h"
#include "commands/CommandIds.h"
#include "framework/FwWinApp.h"
#include "uilib/commands/QxCmdInfo.h"
#include "uilib/commands/W2CmdStatus.h"

namespace {

class TestApp : public CFwWinApp {
public:
    TestApp() : CFwWinApp("FrameCommandsTest") {}
};

using pctest::PumpPending;

// The popup of the menu bar (or below it) that holds the command.
HMENU PopupOf(HMENU menu, UINT id) {
    const int count = ::GetMenuItemCount(menu);
    for (int i = 0; i < count; ++i) {
        HMENU sub = ::GetSubMenu(menu, i);
        if (!sub)
            continue;
        if (::GetMenuState(sub, id, MF_BYCOMMAND) != static_cast<UINT>(-1)) {
            // Deeper popups are searched first so that the direct owner is found.
            for (int j = 0; j < ::GetMenuItemCount(sub); ++j) {
                if (HMENU inner = ::GetSubMenu(sub, j); inner && PopupOf(inner, id))
                    return PopupOf(inner, id);
            }
            return sub;
        }
    }
    return nullptr;
}

class FrameCommands : public ::testing::Test {
protected:
    void SetUp() override {
        frame = new CMainFrame;
        ASSERT_TRUE(frame->CreateMain(0));
        hwnd = frame->m_hWnd;
        app.m_pMainWnd = frame;
        PumpPending();  // the first mode
        ASSERT_EQ(frame->GetMode(), kModeFront);
    }
    void TearDown() override {
        if (::IsWindow(hwnd))
            ::DestroyWindow(hwnd);
        app.m_pMainWnd = nullptr;
    }
    // The item's state as a menu that opens shows it: -1 when it is absent.
    UINT ItemState(UINT id) {
        HMENU popup = PopupOf(::GetMenu(hwnd), id);
        if (!popup)
            return static_cast<UINT>(-1);
        ::SendMessageW(hwnd, WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(popup), MAKELPARAM(0, FALSE));
        return ::GetMenuState(popup, id, MF_BYCOMMAND);
    }
    void SwitchTo(int mode) {
        ::SendMessageW(hwnd, WM_COMMAND, kCmdFrontDesignMode + static_cast<UINT>(mode), 0);
        ASSERT_EQ(frame->GetMode(), mode);
    }
    // A key as the message loop hands it to the frame; true when it was taken.
    bool PressKey(int virtualKey, HWND target = nullptr) {
        MSG msg{target ? target : hwnd, WM_KEYDOWN, static_cast<WPARAM>(virtualKey), 1, 0, {}};
        return frame->PreTranslateMessage(&msg) != FALSE;
    }

    TestApp app;
    CMainFrame* frame = nullptr;
    HWND hwnd = nullptr;
};

struct ItemCase {
    int mode;
    UINT id;
    bool enabled;
    bool checked;
};

// Modes 0 and 1 disable the address card command (0x0F800006), mode 2 the
// card file commands (0x0F800003, gone with menu 108); the mode items carry
// the check of the current mode.
const ItemCase kItems[] = {
    {kModeFront, ID_はがき上書き保存, true, false},  {kModeFront, ID_カード表示On_Off, false, false},
    {kModeFront, ID_おもて編集, true, true},   {kModeFront, ID_うら編集, true, false},
    {kModeBack, ID_はがき上書き保存, true, false},   {kModeBack, ID_カード表示On_Off, false, false},
    {kModeBack, ID_うら編集, true, true},    {kModeBack, ID_おもて編集, true, false},
    {kModeAddressBook, ID_カード表示On_Off, true, false}, {kModeAddressBook, ID_住所録編集, true, true},
    {kModeAddressBook, ID_おもて編集, true, false}, {kModeAddressBook, ID_はがき上書き保存, false, false},
};

TEST_F(FrameCommands, MenuItemsTakeTheStateTheCommandStatusGivesInEachMode) {
    for (const ItemCase& item : kItems) {
        SwitchTo(item.mode);
        const UINT state = ItemState(item.id);
        if (item.mode == kModeAddressBook && item.id == ID_はがき上書き保存) {
            EXPECT_EQ(state, static_cast<UINT>(-1)) << "menu 238 has no card file items";
            continue;
        }
        ASSERT_NE(state, static_cast<UINT>(-1)) << item.id;
        EXPECT_EQ((state & MF_GRAYED) == 0, item.enabled) << "mode " << item.mode << " item " << item.id;
        EXPECT_EQ((state & MF_CHECKED) != 0, item.checked) << "mode " << item.mode << " item " << item.id;
    }
}

TEST_F(FrameCommands, AModeSwitchChangesTheStatesOfTheSameItem) {
    SwitchTo(kModeFront);
    EXPECT_NE(ItemState(ID_カード表示On_Off) & MF_GRAYED, 0u);
    SwitchTo(kModeAddressBook);
    EXPECT_EQ(ItemState(ID_カード表示On_Off) & MF_GRAYED, 0u);
    SwitchTo(kModeBack);
    EXPECT_NE(ItemState(ID_カード表示On_Off) & MF_GRAYED, 0u);
}

// The address book's commands in every mode's menu: a command whose dialog
// is not in this build is greyed, never a silent no-op; pasting needs
// something cut or copied first; the options are always offered.
TEST_F(FrameCommands, AddressBookCommandsAreGreyedByTheirConditionsInEveryMode) {
    const struct {
        UINT id;
        bool enabled;
    } items[] = {
        {ID_条件を指定して絞り込み, true},  {ID_グループ絞り込み, true},  {ID_ﾃﾞｰﾀ一括入力, true},
        {ID_重複データのチェック, true},    {ID_項目編集_グループ, true}, {ID_文字検索, true},
        {ID_レコード貼り付け, false},       {ID_セル貼り付け, false},      {ID_住所貼り付け, false},
        {ID_住所録オプション, true},        {ID_オプション設定, true},     {ID_自宅宛抽出, true},
        {ID_すべてのレコードを選択, true},  {ID_グループ絞り込み解除, true},
        {ID_項目編集_見舞状名, true},       {ID_項目編集_住所, true},      {ID_項目名の変更, true},
        {ID_送記録の設定, true},
    };
    for (int mode : {kModeFront, kModeBack, kModeAddressBook}) {
        SwitchTo(mode);
        int found = 0;
        for (const auto& item : items) {
            const UINT state = ItemState(item.id);
            if (state == static_cast<UINT>(-1))
                continue;  // not on this mode's menu
            ++found;
            EXPECT_EQ((state & MF_GRAYED) == 0, item.enabled) << "mode " << mode << " item " << item.id;
        }
        EXPECT_GE(found, 2) << "mode " << mode;
    }
}

struct KeyCase {
    int mode;
    int key;
    int expectedMode;
};

// The function keys of the modes' key sets run the mode commands.
const KeyCase kKeys[] = {
    {kModeFront, VK_F3, kModeBack},        {kModeFront, VK_F4, kModeAddressBook},
    {kModeBack, VK_F2, kModeFront},        {kModeBack, VK_F4, kModeAddressBook},
    {kModeAddressBook, VK_F2, kModeFront}, {kModeAddressBook, VK_F4, kModeBack},
};

TEST_F(FrameCommands, KeysOfTheModesKeySetReachTheirCommands) {
    for (const KeyCase& key : kKeys) {
        SwitchTo(key.mode);
        EXPECT_TRUE(PressKey(key.key)) << "mode " << key.mode << " key " << key.key;
        EXPECT_EQ(frame->GetMode(), key.expectedMode) << "mode " << key.mode << " key " << key.key;
    }
}

TEST_F(FrameCommands, UnassignedKeysAndKeysOfOtherWindowsAreLeftToThem) {
    EXPECT_FALSE(PressKey('Q'));
    EXPECT_FALSE(PressKey(VK_F11));
    // A top-level window of its own, as a modeless dialog is.
    HWND other = ::CreateWindowExW(0, L"STATIC", L"", WS_POPUP, 0, 0, 10, 10, hwnd, nullptr, nullptr, nullptr);
    ASSERT_NE(other, nullptr);
    EXPECT_FALSE(PressKey(VK_F3, other));
    ::DestroyWindow(other);
    EXPECT_EQ(frame->GetMode(), kModeFront);
}

struct TextCase {
    int mode;
    UINT id;
    const wchar_t* text;
};

// The key names after the tab follow the key set of the mode: F3 runs the
// back design in the card design set, F4 in the address book's.
// The new-card item names the side of the card mode; the undo item keeps
// its access key, which the command table does not give, and shows the key
// of the undo it stands for.
const TextCase kTexts[] = {
    {kModeFront, ID_うら編集, L"うら作成モード(&B)\tF3"},
    {kModeAddressBook, ID_うら編集, L"うら作成モード(&B)\tF4"},
    {kModeAddressBook, ID_住所録編集, L"住所録モード(&J)"},
    {kModeFront, ID_はがき新規作成, L"おもて面の新規作成(&N)"},
    {kModeBack, ID_はがき新規作成, L"うら面の新規作成(&N)"},
    {kModeFront, ID_取り消し_取り消しを戻す, L"取り消し(&U)\tCtrl+Z"},
};

TEST_F(FrameCommands, MenuTextsShowTheKeysOfTheModesKeySet) {
    for (const TextCase& item : kTexts) {
        SwitchTo(item.mode);
        ASSERT_NE(ItemState(item.id), static_cast<UINT>(-1));
        wchar_t text[128] = {};
        ::GetMenuStringW(PopupOf(::GetMenu(hwnd), item.id), item.id, text, 128, MF_BYCOMMAND);
        EXPECT_EQ(std::wstring(text), item.text) << "mode " << item.mode << " item " << item.id;
    }
}

// The engine tells the frame's command status through the frame's adapter:
// a change to the book clears "no unsaved changes" (0x0F800036), saving sets
// it again, and the frame's own question follows.
TEST_F(FrameCommands, TheEnginesUnsavedChangesReachTheFramesCommandStatus) {
    CW2CmdStatus* status = &frame->GetCmdStatus();
    ASSERT_EQ(ADL_InitJyusyo(), 0);
    pctest::TempDir dir;
    const std::wstring path = (dir.path() / L"𠮷田家 2027.qnr").wstring();
    const struct {
        const char* step;
        std::function<bool()> act;
        bool changed;
    } steps[] = {
        {"a new book", [] { return true; }, false},
        {"a name written", [] {
             CSprData name;
             name.SetText(u"𠮷田　三郎");
             return ADL_ChgRecordItem(0, 2, 14, name, 1) > 0;
         }, true},
        {"saved", [&] { return ADL_WriteJyusyo(path.c_str(), L"", 0, L"", L"") == 0; }, false},
        {"an address written", [] {
             CSprData address;
             address.SetText(u"三重県四日市市芝田1丁目2番3号");
             return ADL_ChgRecordItem(ADL_GetRidTop(-2, -2, -2), 2, 34, address, 1) > 0;
         }, true},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.step);
        ASSERT_TRUE(step.act());
        EXPECT_EQ(status->IsConditionSet(0x0F800036), !step.changed);
        EXPECT_EQ(frame->AddressBookChanged(), step.changed);
    }
    ADL_TermJyusyo();
}

TEST_F(FrameCommands, TheCurrentSettingScreenIsCheckedInTheMenu) {
    frame->m_nFrontScreen = ID_差出人設定を表示;
    SwitchTo(kModeBack);
    SwitchTo(kModeFront);
    EXPECT_NE(ItemState(ID_差出人設定を表示) & MF_CHECKED, 0u);
    EXPECT_EQ(ItemState(ID_宛先設定を表示) & MF_CHECKED, 0u);
}

// Every popup of both menu bars as it opens: two items never read alike (the
// undo item once read like the redo item beside it), and a bar is ticked only
// while it is on screen, whatever the settings say.
TEST_F(FrameCommands, OpenedMenusShowEachTextOnceAndTickOnlyBarsOnScreen) {
    for (int mode : {kModeFront, kModeAddressBook}) {
        SwitchTo(mode);
        HMENU bar = ::GetMenu(hwnd);
        for (int i = 0; i < ::GetMenuItemCount(bar); ++i) {
            HMENU popup = ::GetSubMenu(bar, i);
            if (!popup)
                continue;
            ::SendMessageW(hwnd, WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(popup), MAKELPARAM(i, FALSE));
            std::set<std::wstring> seen;
            for (int j = 0; j < ::GetMenuItemCount(popup); ++j) {
                wchar_t text[128] = {};
                if (::GetSubMenu(popup, j) || !::GetMenuStringW(popup, static_cast<UINT>(j), text, 128, MF_BYPOSITION))
                    continue;
                const std::wstring label = std::wstring(text).substr(0, std::wstring(text).find(L'\t'));
                EXPECT_TRUE(seen.insert(label).second) << "mode " << mode << " popup " << i << " twice: " << j;
            }
        }
    }
    // The edit bar and the status bar are on screen in the front design; the
    // tool box is never made here.
    frame->m_nToolBar = frame->m_nToolBox = frame->m_nStatusBarShown = 1;
    SwitchTo(kModeFront);
    for (UINT id : {32850u, 32851u})
        EXPECT_NE(ItemState(id) & MF_CHECKED, 0u) << id;
    SwitchTo(kModeAddressBook);
    EXPECT_EQ(ItemState(34830) & MF_CHECKED, 0u);
    EXPECT_NE(ItemState(32851) & MF_CHECKED, 0u);
    // A hidden status bar is not ticked, whatever the setting says.
    frame->GetBars().ShowStatusBar(false);
    EXPECT_EQ(ItemState(32851) & MF_CHECKED, 0u);
    frame->GetBars().ShowStatusBar(true);
}

struct TitleCase {
    const char* label;
    FrameTitleParts parts;
    const wchar_t* expected;
};

const TitleCase kTitles[] = {
    {"front", {0, L"年賀状2027", false, L"住所録.qnr", false}, L"ポルタカード - [年賀状2027 / 住所録.qnr]"},
    {"back, both edited", {1, L"年賀状2027", true, L"住所録.qnr", true},
     L"ポルタカード - [年賀状2027 * / 住所録.qnr *]"},
    {"address book", {2, L"年賀状2027", true, L"住所録.qnr", true}, L"ポルタカード - [住所録.qnr *]"},
    {"no mode yet", {3, L"a", false, L"b", false}, L""},
};

TEST(FrameTitle, CaptionNamesCardAndBookOfTheMode) {
    for (const TitleCase& c : kTitles)
        EXPECT_EQ(FormatFrameTitle(c.parts), c.expected) << c.label;
}

TEST(FrameTitle, BookNameFromItsPath) {
    EXPECT_EQ(AddressBookTitle(L"C:\\年賀状\\親戚 2027.qnr", L"", true, false), L"親戚 2027.qnr");
    EXPECT_EQ(AddressBookTitle(L"C:\\年賀状\\親戚.qnr", L"", false, false), L"<親戚.qnr>");
    EXPECT_EQ(AddressBookTitle(L"", L"D:\\既定\\友人.qnr", true, false), L"友人.qnr");
    EXPECT_EQ(AddressBookTitle(L"", L"", true, false), L"新規住所録");
    EXPECT_EQ(AddressBookTitle(L"C:\\a.qnr", L"", true, true), L"a.qnr(自動バックアップされたファイル)");
}

struct SwapCase {
    UINT before;
    int columns;
    UINT after;
    const wchar_t* text;
};

TEST(FrameMenuMarks, TheCloseSettingScreenItemIsSwappedByTheColumnCount) {
    const SwapCase cases[] = {
        {ID_設定画面を閉じる, 1, ID_直前の設定画面を表示, L"直前の設定画面を表示(&X)"},
        {ID_直前の設定画面を表示, 2, ID_設定画面を閉じる, L"設定画面を閉じる(&X)"},
        {ID_設定画面を閉じる, 2, ID_設定画面を閉じる, L"old"},
        {ID_直前の設定画面を表示, 1, ID_直前の設定画面を表示, L"old"},
    };
    for (const SwapCase& c : cases) {
        HMENU popup = ::CreatePopupMenu();
        ::AppendMenuW(popup, MF_STRING, ID_宛先設定を表示, L"first");
        ::AppendMenuW(popup, MF_STRING, c.before, L"old");
        FrameMenuState state;
        state.columnCount = c.columns;
        ApplyFrameMenuMarks(popup, state);
        wchar_t text[64] = {};
        ::GetMenuStringW(popup, 1, text, 64, MF_BYPOSITION);
        EXPECT_EQ(::GetMenuItemID(popup, 1), c.after) << c.before << " with " << c.columns;
        EXPECT_EQ(std::wstring(text), c.text) << c.before << " with " << c.columns;
        ::DestroyMenu(popup);
    }
}

struct CheckCase {
    const char* label;
    FrameMenuState state;
    UINT id;
    int expected;
};

FrameMenuState With(void (*change)(FrameMenuState&)) {
    FrameMenuState state;
    change(state);
    return state;
}

// Setting screens are the front one's in mode 0 and the back one's in modes
// 1 and 2; bars and settings check their items; other commands get no mark.
const CheckCase kChecks[] = {
    {"front screen in mode 0", With([](FrameMenuState& s) { s.mode = 0; s.frontScreen = ID_差出人設定を表示; }), ID_差出人設定を表示, 1},
    {"back screen ignored in mode 0", With([](FrameMenuState& s) { s.mode = 0; s.backScreen = ID_差出人設定を表示; }), ID_差出人設定を表示, 0},
    {"back screen in mode 1", With([](FrameMenuState& s) { s.mode = 1; s.backScreen = ID_ひと言入力を表示; }), ID_ひと言入力を表示, 1},
    {"back screen in mode 2", With([](FrameMenuState& s) { s.mode = 2; s.backScreen = ID_印刷確認を表示; }), ID_印刷確認を表示, 1},
    {"samples of mode 0", With([](FrameMenuState& s) { s.mode = 0; }), ID_はがきorデザイン選択, 1},
    {"samples of mode 1", With([](FrameMenuState& s) { s.mode = 1; }), ID_はがきorデザイン選択, 1},
    {"no samples in mode 1", With([](FrameMenuState& s) { s.mode = 1; s.backScreen = ID_宛先設定を表示; }), ID_はがきorデザイン選択, 0},
    {"mode 2", With([](FrameMenuState& s) { s.mode = 2; }), ID_住所録編集, 1},
    {"not mode 0", With([](FrameMenuState& s) { s.mode = 2; }), ID_おもて編集, 0},
    {"status bar", With([](FrameMenuState& s) { s.statusBar = true; }), ID_ステータスバー表示On_Off, 1},
    {"first toolbar", With([](FrameMenuState& s) { s.toolBar = true; }), ID_ツールバー表示On_Off, 1},
    {"wide toolbar off", With([](FrameMenuState&) {}), ID_ツールボックスをワイド型にする, 0},
    {"index tabs", With([](FrameMenuState& s) { s.indexTabs = true; }), ID_50音インデックスをタブ型にする, 1},
    {"tool box", With([](FrameMenuState& s) { s.toolBox = true; }), ID_ツールボックス表示On_Off, 1},
    {"sound", With([](FrameMenuState& s) { s.sound = true; }), ID_効果音の設定, 1},
    {"address icon by default", With([](FrameMenuState&) {}), ID_住所録アイコン表示, 1},
    {"printable area", With([](FrameMenuState& s) { s.limitMargin = true; }), ID_印字領域に配置する, 1},
    {"floating card", With([](FrameMenuState& s) { s.cardPopup = true; }), ID_カード画面設定_ポップアップ, 1},
    {"docked card", With([](FrameMenuState&) {}), ID_カード画面設定_ポップアップ, 0},
    {"shown as it prints", With([](FrameMenuState& s) { s.printImage = true; }), ID_印刷イメージモード, 1},
    {"shown for editing", With([](FrameMenuState&) {}), ID_印刷イメージモード, 0},
    {"no mark of the frame", With([](FrameMenuState&) {}), ID_はがき上書き保存, -1},
    // The address tab the current record's card goes to.
    {"home address", With([](FrameMenuState& s) { s.destinationTab = 11; }), ID_自宅宛, 1},
    {"not the office", With([](FrameMenuState& s) { s.destinationTab = 11; }), ID_勤務先宛, 0},
    {"office address", With([](FrameMenuState& s) { s.destinationTab = 12; }), ID_勤務先宛, 1},
    {"address 5", With([](FrameMenuState& s) { s.destinationTab = 15; }), ID_住所5宛, 1},
    {"not address 4", With([](FrameMenuState& s) { s.destinationTab = 15; }), ID_住所4宛, 0},
    {"no record: no address ticked", With([](FrameMenuState&) {}), ID_自宅宛, 0},
};

TEST(FrameMenuMarks, ChecksFollowModeSettingScreenBarsAndSettings) {
    for (const CheckCase& c : kChecks)
        EXPECT_EQ(FrameMenuCheck(c.id, c.state), c.expected) << c.label;
}

TEST(FrameMenuMarks, FrameSizeItemsNameThePrintableAreaWhileFramesAreKeptInIt) {
    HMENU popup = ::CreatePopupMenu();
    ::AppendMenuW(popup, MF_STRING, ID_枠を全面に配置, L"x");
    ::AppendMenuW(popup, MF_STRING, ID_枠を用紙幅にあわせる, L"x");
    for (bool limit : {true, false}) {
        FrameMenuState state;
        state.limitMargin = limit;
        ApplyFrameMenuMarks(popup, state);
        wchar_t text[64] = {};
        ::GetMenuStringW(popup, ID_枠を全面に配置, text, 64, MF_BYCOMMAND);
        EXPECT_EQ(std::wstring(text), limit ? L"印字全面(&F)" : L"用紙全面(&F)");
        ::GetMenuStringW(popup, ID_枠を用紙幅にあわせる, text, 64, MF_BYCOMMAND);
        EXPECT_EQ(std::wstring(text), limit ? L"印字幅(&W)" : L"用紙幅(&W)");
    }
    ::DestroyMenu(popup);
}

// The direction item offers the other direction of the selected frame: a
// vertical frame is made horizontal, a horizontal one or none vertical.
TEST(FrameMenuMarks, TheDirectionItemNamesTheDirectionItWouldGive) {
    HMENU popup = ::CreatePopupMenu();
    ::AppendMenuW(popup, MF_STRING, ID_文字の方向, L"縦書きにする(&H)");
    const struct {
        int direction;
        const wchar_t* text;
    } cases[] = {{1, L"横書きにする(&H)"}, {2, L"縦書きにする(&H)"}, {0, L"縦書きにする(&H)"}, {1, L"横書きにする(&H)"}};
    for (const auto& c : cases) {
        FrameMenuState state;
        state.textDirection = c.direction;
        ApplyFrameMenuMarks(popup, state);
        wchar_t text[64] = {};
        ::GetMenuStringW(popup, ID_文字の方向, text, 64, MF_BYCOMMAND);
        EXPECT_EQ(std::wstring(text), c.text) << "direction " << c.direction;
    }
    ::DestroyMenu(popup);
}

// データ一括入力 keeps its text and sets documents while the list prints each
// record with its own document, and goes back when it does not.
TEST(FrameMenuMarks, BulkEntrySetsDocumentsWhileTheListPrintsEachRecordsOwn) {
    HMENU popup = ::CreatePopupMenu();
    ::AppendMenuW(popup, MF_STRING, ID_ﾃﾞｰﾀ一括入力, L"データ一括入力(&D)...");
    for (const bool perRecord : {true, true, false, true, false}) {
        FrameMenuState state;
        state.perRecordDocuments = perRecord;
        ApplyFrameMenuMarks(popup, state);
        EXPECT_EQ(::GetMenuItemID(popup, 0), static_cast<UINT>(perRecord ? ID_文書一括設定 : ID_ﾃﾞｰﾀ一括入力));
        wchar_t text[64] = {};
        ::GetMenuStringW(popup, 0, text, 64, MF_BYPOSITION);
        EXPECT_EQ(std::wstring(text), L"データ一括入力(&D)...");
    }
    ::DestroyMenu(popup);
}

// With an item frame selected the 書式 menu's フォント・書式 becomes a popup
// that also changes the frame's items; without one it is a plain item again.
TEST(FrameMenuMarks, TheFormatItemOffersTheItemFrameChangeWhileOneIsSelected) {
    HMENU popup = ::CreatePopupMenu();
    ::AppendMenuW(popup, MF_STRING, ID_フォント_書式, L"フォント・書式(&F)...");
    ::AppendMenuW(popup, MF_STRING, ID_枠飾り, L"枠飾り(&K)...");
    const auto commandsOf = [](HMENU menu) {
        std::vector<UINT> ids;
        for (int i = 0; i < ::GetMenuItemCount(menu); ++i)
            ids.push_back(::GetMenuItemID(menu, i));
        return ids;
    };
    for (bool selected : {true, true, false, false, true}) {
        FrameMenuState state;
        state.itemFrameSelected = selected;
        ApplyFrameMenuMarks(popup, state);
        ASSERT_EQ(::GetMenuItemCount(popup), 2) << selected;
        EXPECT_EQ(::GetMenuItemID(popup, 1), static_cast<UINT>(ID_枠飾り));
        HMENU sub = ::GetSubMenu(popup, 0);
        if (!selected) {
            EXPECT_EQ(sub, nullptr);
            EXPECT_EQ(::GetMenuItemID(popup, 0), static_cast<UINT>(ID_フォント_書式));
            continue;
        }
        ASSERT_NE(sub, nullptr);
        EXPECT_EQ(commandsOf(sub), (std::vector<UINT>{ID_フォント_書式, ID_住所録_差出人項目の変更}));
        wchar_t text[64] = {};
        ::GetMenuStringW(popup, 0, text, 64, MF_BYPOSITION);
        EXPECT_EQ(std::wstring(text), L"書式(&F)");
    }
    ::DestroyMenu(popup);
}

// Command-state batches on a status attached to the program's command table.
class StateBatch : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(info.LoadDefaultTable(108), 0);
        ASSERT_TRUE(info.AttachStatus(&status));
    }
    void TearDown() override { info.DetachStatus(); }
    CQxCmdInfo info;
    CW2CmdStatus status;
};

TEST_F(StateBatch, TheLastRecordOfAnIdWinsAndOneRefreshCoversTheBatch) {
    constexpr std::uint32_t a = 0x0F800016, b = 0x0F800019;
    const int before = status.GetRefreshCount();
    {
        CCmdStateBatch batch(&status);
        batch.Disable(a);
        batch.Enable(a);
        batch.Disable(a);
        batch.Disable(b);
        batch.Enable(b);
        EXPECT_EQ(status.IsConditionSet(a), 0) << "nothing applies before the scope ends";
    }
    EXPECT_EQ(status.IsConditionSet(a), 1);
    EXPECT_EQ(status.IsConditionSet(b), 0);
    EXPECT_EQ(status.GetRefreshCount(), before + 1);
}

TEST_F(StateBatch, ThirtyChangesRefreshOnceAndNoChangeRefreshesNothing) {
    std::vector<std::uint32_t> ids;
    for (std::uint32_t bit = 0x10; bit < 0x1F; ++bit)
        ids.push_back(0x0F800000 | bit);
    for (std::uint32_t bit = 0x70; bit < 0x7F; ++bit)
        ids.push_back(0x0F800000 | bit);
    ASSERT_EQ(ids.size(), 30u);
    for (std::uint32_t id : ids)
        ASSERT_EQ(status.IsConditionSet(id), 0) << std::hex << id;
    int before = status.GetRefreshCount();
    {
        CCmdStateBatch batch(&status);
        for (std::uint32_t id : ids)
            batch.Disable(id);
    }
    EXPECT_EQ(status.GetRefreshCount(), before + 1);
    for (std::uint32_t id : ids)
        EXPECT_EQ(status.IsConditionSet(id), 1) << std::hex << id;
    // Everything already set: the same batch changes nothing.
    before = status.GetRefreshCount();
    {
        CCmdStateBatch batch(&status);
        for (std::uint32_t id : ids)
            batch.Disable(id);
    }
    EXPECT_EQ(status.GetRefreshCount(), before);
}

TEST_F(StateBatch, ManyFormsSkipZeroIdsAndANullStatusAppliesNothing) {
    constexpr std::uint32_t a = 0x0F800070, b = 0x0F800071, c = 0x0F800072;
    {
        CCmdStateBatch batch(&status);
        batch.DisableMany(a, 0, b, 0, 0, 0, 0, c);
    }
    EXPECT_EQ(status.IsConditionSet(a) + status.IsConditionSet(b) + status.IsConditionSet(c), 3);
    {
        CCmdStateBatch batch(&status);
        batch.EnableMany(a, 0, b);
    }
    EXPECT_EQ(status.IsConditionSet(a), 0);
    EXPECT_EQ(status.IsConditionSet(b), 0);
    EXPECT_EQ(status.IsConditionSet(c), 1);
    {
        CCmdStateBatch batch(nullptr);
        batch.Enable(c);
        batch.Apply();
    }
    EXPECT_EQ(status.IsConditionSet(c), 1);
}

struct EditFlagCase {
    bool cutCopy;
    bool remove;
    int noCutCopySet;
    int noDeleteSet;
};

TEST_F(StateBatch, FrameEditFlagsDisableOnlyWhatTheSelectionMayNotDo) {
    const EditFlagCase cases[] = {{false, false, 1, 1}, {true, false, 0, 1}, {false, true, 1, 0}, {true, true, 0, 0}};
    for (const EditFlagCase& c : cases) {
        status.ClearConditions(0x0F80004B, 0x0F80004C);
        {
            CCmdStateBatch batch(&status);
            CFrameEditFlags flags;
            flags.m_bMayCutOrCopy = c.cutCopy;
            flags.m_bMayDelete = c.remove;
            flags.AddTo(batch);
        }
        EXPECT_EQ(status.IsConditionSet(0x0F80004B), c.noCutCopySet) << c.cutCopy << c.remove;
        EXPECT_EQ(status.IsConditionSet(0x0F80004C), c.noDeleteSet) << c.cutCopy << c.remove;
    }
}

enum class TextKind { Menu, Prompt, ToolTip };

struct StatusTextCase {
    int mode;
    std::uint32_t extra;  // a further condition set, 0 none
    UINT id;
    TextKind kind;
    const wchar_t* text;
};

// Texts of the moment replace the table's; the address-book mode and clear
// conditions leave the table's own.
const StatusTextCase kStatusTexts[] = {
    {kModeFront, 0, ID_はがき新規作成, TextKind::Menu, L"おもて面の新規作成"},
    {kModeBack, 0, ID_はがき新規作成, TextKind::ToolTip, L"新しいうら面を作成します｡"},
    {kModeBack, 0, ID_はがき新規作成, TextKind::Prompt, L"新しくはがきのうら面を作成します｡"},
    {kModeAddressBook, 0, ID_はがき新規作成, TextKind::Menu, L"はがき新規作成"},
    {kModeAddressBook, 0, ID_はがき新規作成, TextKind::Prompt, L"はがきを新しく作成します｡"},
    {kModeFront, 0, ID_はがきorデザイン選択, TextKind::Menu, L"はがき選択"},
    {kModeBack, 0, ID_はがきorデザイン選択, TextKind::Menu, L"サンプル選択"},
    {kModeFront, 0, ID_取り消し_取り消しを戻す, TextKind::Menu, L"取り消しを戻す"},
    {kModeFront, 0x0F800049, ID_取り消し_取り消しを戻す, TextKind::Menu, L"取り消し"},
    {kModeFront, 0, ID_住所録ファイル切替, TextKind::ToolTip, L"住所録切替"},
    {kModeFront, 0x0F80000C, ID_枠飾り, TextKind::ToolTip, L"枠飾り･便せん"},
    {kModeFront, 0x0F80000D, ID_枠飾り, TextKind::ToolTip, L"枠飾り･写真フレーム"},
    {kModeFront, 0x0F80005D, ID_フォント_書式, TextKind::ToolTip, L"書式"},
};

TEST_F(StateBatch, CommandTextsFollowTheModeAndTheConditions) {
    for (const StatusTextCase& c : kStatusTexts) {
        SetModeConditions(status, c.mode);
        if (c.extra)
            status.SetCondition(c.extra);
        std::wstring text;
        switch (c.kind) {
        case TextKind::Menu: text = info.GetMenuText(c.id, CQxCmdInfo::kWithOverrideAndKeys); break;
        case TextKind::Prompt: text = info.GetPrompt(c.id, CQxCmdInfo::kWithOverrideAndKeys); break;
        case TextKind::ToolTip: text = info.GetToolTip(c.id, CQxCmdInfo::kWithOverrideAndKeys); break;
        }
        EXPECT_EQ(text, c.text) << "mode " << c.mode << " item " << c.id;
        if (c.extra)
            status.ClearCondition(c.extra);
    }
}

// The 枠飾り item names what the selected frames let it decorate: a photo
// frame before the letter paper, the plain item otherwise.
TEST_F(StateBatch, TheDecorationItemNamesWhatTheSelectionDecorates) {
    const struct {
        std::vector<std::uint32_t> set;
        const wchar_t* text;
    } cases[] = {
        {{}, L"枠飾り(&K)..."},
        {{0x0F80000C}, L"枠飾り・便せん(&K)..."},
        {{0x0F800052}, L"枠飾り・便せん(&K)..."},
        {{0x0F80000D}, L"枠飾り・写真フレーム(&K)..."},
        {{0x0F80000C, 0x0F80000D}, L"枠飾り・写真フレーム(&K)..."},
        {{}, L"枠飾り(&K)..."},
    };
    HMENU popup = ::CreatePopupMenu();
    ::AppendMenuW(popup, MF_STRING, ID_枠飾り, L"枠飾り(&K)...");
    SetModeConditions(status, kModeFront);
    for (const auto& c : cases) {
        for (std::uint32_t id : c.set)
            status.SetCondition(id);
        FrameMenuState state;
        state.decorationKind = status.DecorationKind();
        ApplyFrameMenuMarks(popup, state);
        wchar_t text[64] = {};
        ::GetMenuStringW(popup, ID_枠飾り, text, 64, MF_BYCOMMAND);
        EXPECT_EQ(std::wstring(text), c.text) << c.set.size() << " conditions";
        for (std::uint32_t id : c.set)
            status.ClearCondition(id);
    }
    ::DestroyMenu(popup);
}

struct ScreenCase {
    UINT screen;
    bool wide;
    int noScreen;
    int notWide;
    int wideSet;
};

TEST_F(StateBatch, SettingScreenConditionsFollowTheScreenAndItsWidth) {
    const ScreenCase cases[] = {
        {ID_設定画面を閉じる, false, 1, 0, 0}, {ID_設定画面を閉じる, true, 1, 0, 0}, {ID_宛先設定を表示, false, 0, 1, 0}, {ID_イラスト設定を表示, true, 0, 0, 1}};
    for (const ScreenCase& c : cases) {
        {
            CCmdStateBatch batch(&status);
            AddSettingScreenConditions(batch, c.screen, c.wide);
        }
        EXPECT_EQ(status.IsConditionSet(0x0F80006A), c.noScreen) << c.screen << " " << c.wide;
        EXPECT_EQ(status.IsConditionSet(0x0F80006B), c.notWide) << c.screen << " " << c.wide;
        EXPECT_EQ(status.IsConditionSet(0x0F80006C), c.wideSet) << c.screen << " " << c.wide;
    }
}

TEST_F(FrameCommands, AModeSwitchSetsTheConditionsOfTheSettingScreen) {
    frame->m_nBackScreen = ID_設定画面を閉じる;
    SwitchTo(kModeBack);
    EXPECT_EQ(frame->GetCmdStatus().IsConditionSet(0x0F80006A), 1);
    SwitchTo(kModeFront);  // the front samples stand beside the card
    EXPECT_EQ(frame->GetCmdStatus().IsConditionSet(0x0F80006A), 0);
    EXPECT_EQ(frame->GetCmdStatus().IsConditionSet(0x0F80006B), 1);
}

// What the main window hears of the system's printers reaches the printing
// code's listener: a changed printer's settings with its name, a printer
// added, removed or made the default (a settings change) without one, and
// nothing for messages that are not about printers.
std::vector<std::wstring> g_printerChanges;
void RecordPrinterChange(const wchar_t* device) { g_printerChanges.push_back(device ? device : L"(none)"); }

TEST_F(FrameCommands, PrinterChangesReachTheListenersWithTheDeviceTheyName) {
    static const wchar_t kDevices[] = L"devices";
    static const wchar_t kPdf[] = L"PORTACD_PDF";
    static const wchar_t kEmpty[] = L"";
    const struct {
        const char* what;
        UINT message;
        const wchar_t* text;
        std::vector<std::wstring> heard;
    } cases[] = {
        {"a printer's settings changed", WM_DEVMODECHANGE, kPdf, {kPdf}},
        {"settings changed without a name", WM_DEVMODECHANGE, kEmpty, {L"(none)"}},
        {"a printer added or removed", WM_SETTINGCHANGE, kDevices, {L"(none)"}},
        {"another setting", WM_SETTINGCHANGE, nullptr, {L"(none)"}},
        {"fonts changed", WM_FONTCHANGE, nullptr, {}},
        {"nothing", WM_NULL, nullptr, {}},
    };
    AddPrinterChangeListener(&RecordPrinterChange);
    AddPrinterChangeListener(&RecordPrinterChange);  // once is enough
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        g_printerChanges.clear();
        ::SendMessageW(hwnd, c.message, 0, reinterpret_cast<LPARAM>(c.text));
        EXPECT_EQ(g_printerChanges, c.heard);
    }
    RemovePrinterChangeListener(&RecordPrinterChange);
    g_printerChanges.clear();
    ::SendMessageW(hwnd, WM_DEVMODECHANGE, 0, reinterpret_cast<LPARAM>(kPdf));
    EXPECT_TRUE(g_printerChanges.empty()) << "a removed listener hears nothing";
}

}  // namespace

TEST(ExitSound, TheExitButtonsClickOnlyWhenLeavingStopsAtSomethingUnsaved) {
    const std::wstring own = L"C:\\年賀状\\𠮷田家 2027.qnr";
    const std::wstring fallback = L"D:\\既定\\住所録.qnr";
    const struct {
        const char* name;
        ExitSoundState state;
        int answer;
    } cases[] = {
        {"nothing changed", {false, true, 1, own, L"", true, false}, 0},
        {"only a card changed", {false, true, 1, own, L"", true, true}, 1},
        {"book changed, saved automatically", {true, true, 1, own, L"", true, false}, 1},
        {"book changed, no autosave, own editable file", {true, false, 1, own, fallback, true, false}, 0},
        {"the same with a changed card", {true, false, 1, own, fallback, true, true}, 1},
        {"book changed, no autosave, read-only file", {true, false, 1, own, fallback, false, false}, 1},
        {"book changed, no autosave, the default file", {true, false, 1, fallback, fallback, true, false}, 1},
        {"book changed, no autosave, no file at all", {true, false, 1, L"", L"", true, false}, 1},
        {"book changed, path unreadable", {true, false, kSaveEngineError, L"", L"", true, false}, 255},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ExitSoundAnswer(c.state), c.answer) << c.name;
}
