// The list's dialogs on the real engine: the zoom dialog previews, keeps the
// range and puts the opening zoom back on Cancel; the columns dialog's
// choice shows in the grid and stays with the saved book; the sort dialog
// orders readings as a Japanese dictionary does.
#include <gtest/gtest.h>

#include <algorithm>
#include <ctime>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <windows.h>
#include <commctrl.h>

#include "ListBoxLines.h"
#include "TestSupport.h"
#include "WindowTestKit.h"
#include "address/AddrListPane.h"
#include "address/dialogs/ListColumnLayout.h"
#include "address/dialogs/ListColumnsDlg.h"
#include "address/dialogs/ListSendRecvColumnsDlg.h"
#include "address/dialogs/ListZoomDlg.h"
#include "address/dialogs/SortDlg.h"
#include "address/EngineValues.h"
#include "addressbook/Adl.h"
#include "addressbook/win/AdlGrid.h"
#include "addressbook/win/AdlGridControl.h"
#include "engines/addressbook/AdlTestValues.h"
#include "engines/addressbook/SampleBook.h"
#include "framework/FwOleControlManager.h"
#include "uilib/base/MessageTable.h"
#include "uilib/dialog/QxMessageBox.h"

namespace {

// What the message boxes said; each is closed as soon as it is laid out.
std::vector<std::string> g_boxes;

// Keeps the first line of each box, so the size of g_boxes counts the boxes shown. The close is
// posted, not sent: it waits in the queue until this observer has returned and the box handles its
// messages.
void CloseBox(HWND box, const MessageBoxData& data)
{
    g_boxes.emplace_back(data.lines[0].GetString());
    PostMessageW(box, WM_CLOSE, 0, 0);
}

// A book of a few records, the program's messages, and boxes that close.
class DialogTest : public ::testing::Test {
protected:
    // The engine has to run before the records go in. The observer is set before any dialog
    // exists, so a message box cannot stop a test waiting for a user.
    void SetUp() override
    {
        ASSERT_EQ(ADL_AppInit(), 0);
        ASSERT_EQ(adltest::FillSampleBook(3), 3);
        // Message tables outlive a single test, so what an earlier test loaded is dropped before
        // the table is added again.
        FreeMessageTables();
        ASSERT_EQ(AddMessageTable(pctest::WindowsPath(pctest::PathFromEnvironment("PC_PO_JEM_TABLE")).c_str()), 0);
        SetMessageBoxObserver(&CloseBox);
        g_boxes.clear();
    }
    // Derived fixtures destroy their windows first and call this last, because the dialogs and the
    // pane work on the engine that ends here.
    void TearDown() override
    {
        SetMessageBoxObserver(nullptr);
        ADL_AppTerm();
    }
};

// Drives one zoom dialog by the messages its controls would send, and reads the effect back from
// the engine with ADL_GetViewZoom.
class ZoomDialogTest : public DialogTest {
protected:
    void SetUp() override
    {
        DialogTest::SetUp();
        // Must come before Create: the dialog takes its opening zoom from the engine, and the
        // tests expect 100 both at the start and after Cancel.
        ASSERT_EQ(ADL_SetViewZoom(100), 0);
        ASSERT_TRUE(dialog_.Create(CListZoomDlg::kTemplateId));
        combo_ = GetDlgItem(dialog_.m_hWnd, CListZoomDlg::kZoomBox);
        // CheckDlgButton sends no BN_CLICKED, so this sets the starting state without running the
        // dialog's click handling.
        CheckDlgButton(dialog_.m_hWnd, CListZoomDlg::kPreview, BST_CHECKED);
    }
    void TearDown() override
    {
        if (dialog_.m_hWnd) dialog_.DestroyWindow();
        DialogTest::TearDown();
    }
    // CB_SELECTSTRING matches by prefix from the top of the list and sends no CBN_SELCHANGE to the
    // dialog, so the notification follows by hand.
    void Choose(const wchar_t* preset)
    {
        SendMessageW(combo_, CB_SELECTSTRING, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(preset));
        Notify(CBN_SELCHANGE);
    }
    // Replaces the whole text at once, so each call stands for the box's content after one
    // keystroke.
    void Type(const wchar_t* text)
    {
        SetWindowTextW(combo_, text);
        Notify(CBN_EDITCHANGE);
    }
    // Sent, not posted: the dialog has handled the notification when this returns, so a test may
    // check the zoom on the next line.
    void Notify(WORD code)
    {
        SendMessageW(dialog_.m_hWnd, WM_COMMAND, MAKEWPARAM(CListZoomDlg::kZoomBox, code),
                     reinterpret_cast<LPARAM>(combo_));
    }
    // The box is changed before the click is reported, the order a real automatic check box keeps,
    // so the dialog finds the new state when it looks.
    void ClickPreview(bool on)
    {
        CheckDlgButton(dialog_.m_hWnd, CListZoomDlg::kPreview, on ? BST_CHECKED : BST_UNCHECKED);
        SendMessageW(dialog_.m_hWnd, WM_COMMAND, MAKEWPARAM(CListZoomDlg::kPreview, BN_CLICKED), 0);
    }

    CListZoomDlg dialog_;
    HWND combo_ = nullptr;
};

TEST_F(ZoomDialogTest, OpensOnTheListsZoomAndOffersThePresets)
{
    EXPECT_EQ(dialog_.Value(), 100);
    EXPECT_EQ(SendMessageW(combo_, CB_GETCOUNT, 0, 0), 13);
    // Entries are counted from 0, so 12 is the last of the 13. The first and last presets are also
    // the lowest and highest values that OK accepts.
    wchar_t first[8] = {}, last[8] = {};
    SendMessageW(combo_, CB_GETLBTEXT, 0, reinterpret_cast<LPARAM>(first));
    SendMessageW(combo_, CB_GETLBTEXT, 12, reinterpret_cast<LPARAM>(last));
    EXPECT_STREQ(first, L"10");
    EXPECT_STREQ(last, L"400");
}

// The box keeps its text while the preview goes off and on, which is why 250 comes back. Cancel is
// pressed with 250 on show, so the final 100 can come from nothing but the restore.
TEST_F(ZoomDialogTest, PreviewFollowsPresetsAndTypedValuesAndCancelRestores)
{
    Choose(L"150");
    EXPECT_EQ(ADL_GetViewZoom(), 150) << "a preset shows at once";
    Type(L"5");
    // A typed value is applied after a delay, so messages must be pumped, and for longer than that
    // delay. Without the wait the check would pass before the dialog had judged the 5.
    pctest::PumpFor(900);
    EXPECT_EQ(ADL_GetViewZoom(), 150) << "5 % is out of range";
    // Three keystrokes with no pumping between them, so the delay cannot run out on 2 or on 25,
    // which is itself in range. Just 250 is left to apply.
    Type(L"2");
    Type(L"25");
    Type(L"250");
    pctest::PumpFor(900);
    EXPECT_EQ(ADL_GetViewZoom(), 250) << "typed, after the pause";
    ClickPreview(false);
    EXPECT_EQ(ADL_GetViewZoom(), 100) << "preview off shows the opening zoom";
    ClickPreview(true);
    EXPECT_EQ(ADL_GetViewZoom(), 250);
    SendMessageW(dialog_.m_hWnd, WM_COMMAND, IDCANCEL, 0);
    EXPECT_EQ(ADL_GetViewZoom(), 100);
}

// The bounds 10 and 400 are accepted, while 9, 401 and an empty box are refused and leave the zoom
// at 100. Leading zeros do no harm: 0175 gives 175. One window serves all the cases, so the loop
// relies on it staying usable after an accepted OK.
TEST_F(ZoomDialogTest, OkWritesAValueInRangeAndRefusesOthers)
{
    struct Case {
        const wchar_t* typed;
        int zoom;       // the list's zoom after OK
        bool refused;   // the range message showed
    };
    const Case cases[] = {{L"9", 100, true}, {L"401", 100, true}, {L"", 100, true}, {L"10", 10, false},
                          {L"400", 400, false}, {L"0175", 175, false}};
    for (const Case& c : cases) {
        ASSERT_EQ(ADL_SetViewZoom(100), 0);
        // With the preview off, typed text cannot reach the list by itself, so a changed zoom must
        // come from OK.
        ClickPreview(false);
        Type(c.typed);
        g_boxes.clear();
        SendMessageW(dialog_.m_hWnd, WM_COMMAND, IDOK, 0);
        EXPECT_EQ(ADL_GetViewZoom(), c.zoom) << "typed " << c.typed;
        // Fatal on a mismatch, since the lines below read g_boxes[0].
        ASSERT_EQ(g_boxes.size(), c.refused ? 1u : 0u) << "typed " << c.typed;
        // The range is filled into the message.
        if (c.refused) {
            EXPECT_NE(g_boxes[0].find("10"), std::string::npos);
            EXPECT_NE(g_boxes[0].find("400"), std::string::npos);
        }
    }
}

std::u16string ColumnName(int item)
{
    CSprData name;
    return ADL_GetMandataOne(2, item, 20, name) == 0 ? TextOf(name, 0) : u"<none>";
}

class SendRecvDialogTest : public DialogTest {
protected:
    void SetUp() override
    {
        DialogTest::SetUp();
        ASSERT_TRUE(dialog_.Create(CListSendRecvColumnsDlg::kTemplateId));
    }
    void TearDown() override
    {
        if (dialog_.m_hWnd) dialog_.DestroyWindow();
        DialogTest::TearDown();
    }
    // Columns count from 0 and kinds from 1, so kind 2 selects combo entry 1. The boxes and spins
    // of the three columns need consecutive ids. The spin holds the year within its own range, so
    // an outside year is changed here without an error.
    void Set(int column, int kind, int year)
    {
        SendDlgItemMessageW(dialog_.m_hWnd, CListSendRecvColumnsDlg::kFirstKindBox + column, CB_SETCURSEL,
                            static_cast<WPARAM>(kind - 1), 0);
        SendDlgItemMessageW(dialog_.m_hWnd, CListSendRecvColumnsDlg::kFirstYearSpin + column, UDM_SETPOS32, 0, year);
    }
    int Year(int column) const
    {
        return static_cast<int>(
            SendDlgItemMessageW(dialog_.m_hWnd, CListSendRecvColumnsDlg::kFirstYearSpin + column, UDM_GETPOS32, 0, 0));
    }
    CListSendRecvColumnsDlg dialog_;
};

// The engine numbers the columns from 1 and the controls from 0, hence column + 1. In each item,
// key 1 holds the kind, also from 1, and key 2 the year.
TEST_F(SendRecvDialogTest, OpensOnTheBooksColumnsWithItsKinds)
{
    const std::vector<std::wstring> kinds = ReadSendRecvKindNames();
    EXPECT_EQ(kinds, (std::vector<std::wstring>{L"年賀状", L"暑中見舞"}));
    for (int column = 0; column < 3; ++column) {
        CSprData item;
        ASSERT_EQ(ADL_GetMimaiDispInfoOne(column + 1, item), 0);
        HWND box = GetDlgItem(dialog_.m_hWnd, CListSendRecvColumnsDlg::kFirstKindBox + column);
        EXPECT_EQ(SendMessageW(box, CB_GETCOUNT, 0, 0), 2);
        EXPECT_EQ(SendMessageW(box, CB_GETCURSEL, 0, 0) + 1, IntOf(item, 1)) << column;
        EXPECT_EQ(Year(column), IntOf(item, 2)) << column;
    }
}

TEST_F(SendRecvDialogTest, TheSameKindAndYearTwiceIsRefusedAndAChoiceIsWrittenWithItsNames)
{
    // Next year's cards are chosen while this year ends.
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_s(&local, &now);
    // tm_year counts from 1900: in 2025 it is 125, and 125 + 1900 + 1 gives 2026. The test needs
    // this year to lie within the spin's range, or Set would store a different one.
    const int next = local.tm_year + 1900 + 1;
    // Columns 0 and 2 get the same kind and year, which is the pair the dialog must refuse. Column
    // 1 differs in both.
    Set(0, 1, next);
    Set(1, 2, 2024);
    Set(2, 1, next);
    SendMessageW(dialog_.m_hWnd, WM_COMMAND, IDOK, 0);
    ASSERT_EQ(g_boxes.size(), 1u) << "column 1 and 3 alike";
    // A year of 0 is the value before any confirmation, so a refused OK must not fill even a part
    // of the choice.
    EXPECT_EQ(dialog_.Chosen()[0].year, 0) << "nothing confirmed";
    // Changing the year alone settles the conflict: a kind may appear twice as long as its years
    // differ.
    Set(2, 1, next - 1);
    SendMessageW(dialog_.m_hWnd, WM_COMMAND, IDOK, 0);
    // The list of boxes was not cleared, so a count still at 1 means the second OK raised no
    // message.
    EXPECT_EQ(g_boxes.size(), 1u);
    const SendRecvColumns chosen = dialog_.Chosen();
    EXPECT_EQ(chosen[0], (SendRecvColumn{1, next}));
    EXPECT_EQ(chosen[1], (SendRecvColumn{2, 2024}));
    EXPECT_EQ(chosen[2], (SendRecvColumn{1, next - 1}));
    WriteSendRecvColumns(chosen, true);
    // Decimal digits are ASCII, so widening them one char at a time gives correct UTF-16.
    const std::u16string year = [&] {
        const std::string digits = std::to_string(next);
        return std::u16string(digits.begin(), digits.end());
    }();
    // The list's columns 103-111 follow: send, receive and comment of each.
    EXPECT_EQ(ColumnName(103), year + u"年賀状送");
    // Each dialog column owns three items, so the second starts at 103 + 3 = 106 and its receive
    // item is 107. Kind 2 supplies the name 暑中見舞.
    EXPECT_EQ(ColumnName(107), u"2024暑中見舞受");
}

// Both years pass through the spin, which moves them to the nearest end of its range. No OK is
// sent, so the rule against equal pairs plays no part.
TEST_F(SendRecvDialogTest, YearsStayInTheirRange)
{
    Set(0, 1, 1980);
    Set(1, 1, 2100);
    EXPECT_EQ(Year(0), CListSendRecvColumnsDlg::kFirstYear);
    EXPECT_EQ(Year(1), CListSendRecvColumnsDlg::LastYear());
    EXPECT_GE(CListSendRecvColumnsDlg::LastYear(), 2025);
}

}  // namespace

namespace {

// A book's columns as the engine gives them; unoffered columns (state -1)
// sit between the others.
std::vector<ListColumn> SampleColumns()
{
    return {{14, u"氏名", 1},     {15, u"フリガナ", 1}, {16, u"敬称", 1},   {17, u"関係", -1},
            {105, u"郵便番号", 1}, {20, u"会社名", 0},   {64, u"誕生日", 0}, {106, u"住所1", 1},
            {112, u"メモ", 0}};
}

// One operation on a fresh layout and the state expected after it. The change function also checks
// the operation's own return value.
struct LayoutCase {
    const char* what;
    std::function<void(CListColumnLayout&)> change;
    std::vector<std::u16string> shown;
    std::vector<std::u16string> hidden;
    int fixed;
};

TEST(ListColumnLayout, ShowHideAndMovesKeepTheOtherColumnsInOrder)
{
    const std::vector<std::u16string> shown{u"氏名", u"フリガナ", u"敬称", u"郵便番号", u"住所1"};
    const std::vector<std::u16string> hidden{u"会社名", u"誕生日", u"メモ"};
    // Show takes a hidden line and the shown line to insert before; Hide takes them the other way
    // round. One past the last line is the end line: a valid target, as in Show(2, 5), but not a
    // column to move, as in Show(3, 0). The move calls return the new line, or -1 when nothing can
    // move.
    const LayoutCase cases[] = {
        {"show before a shown line", [](auto& l) { EXPECT_TRUE(l.Show(0, 1)); },
         {u"氏名", u"会社名", u"フリガナ", u"敬称", u"郵便番号", u"住所1"}, {u"誕生日", u"メモ"}, 2},
        {"show at the end line", [](auto& l) { EXPECT_TRUE(l.Show(2, 5)); },
         {u"氏名", u"フリガナ", u"敬称", u"郵便番号", u"住所1", u"メモ"}, {u"会社名", u"誕生日"}, 2},
        {"the end line cannot be shown", [](auto& l) { EXPECT_FALSE(l.Show(3, 0)); }, shown, hidden, 2},
        {"hide before a hidden line", [](auto& l) { EXPECT_TRUE(l.Hide(3, 1)); },
         {u"氏名", u"フリガナ", u"敬称", u"住所1"}, {u"会社名", u"郵便番号", u"誕生日", u"メモ"}, 2},
        {"hiding a fixed column leaves the count while columns remain", [](auto& l) { EXPECT_TRUE(l.Hide(0, 0)); },
         {u"フリガナ", u"敬称", u"郵便番号", u"住所1"}, {u"氏名", u"会社名", u"誕生日", u"メモ"}, 2},
        {"up", [](auto& l) { EXPECT_EQ(l.MoveUp(3), 2); },
         {u"氏名", u"フリガナ", u"郵便番号", u"敬称", u"住所1"}, hidden, 2},
        {"down over hidden and unoffered columns", [](auto& l) { EXPECT_EQ(l.MoveDown(2), 3); },
         {u"氏名", u"フリガナ", u"郵便番号", u"敬称", u"住所1"}, hidden, 2},
        {"to the top", [](auto& l) { EXPECT_EQ(l.MoveToTop(4), 0); },
         {u"住所1", u"氏名", u"フリガナ", u"敬称", u"郵便番号"}, hidden, 2},
        {"the first cannot go up, the last not down",
         [](auto& l) { EXPECT_EQ(l.MoveUp(0), -1); EXPECT_EQ(l.MoveDown(4), -1); EXPECT_EQ(l.MoveToTop(0), -1); },
         shown, hidden, 2},
        {"all shown but one may be fixed", [](auto& l) { l.SetFixedCount(9); }, shown, hidden, 4},
    };
    for (const LayoutCase& c : cases) {
        CListColumnLayout layout(SampleColumns(), 15);  // fixed up to フリガナ
        c.change(layout);
        EXPECT_EQ(layout.Names(CListColumnLayout::kShown), c.shown) << c.what;
        EXPECT_EQ(layout.Names(CListColumnLayout::kHidden), c.hidden) << c.what;
        // At least one shown column stays unfixed: asking for 9 with five shown gives 4. Hiding
        // one of two fixed columns leaves four shown, so the count of 2 still fits and the next
        // column becomes fixed.
        EXPECT_EQ(layout.FixedCount(), c.fixed) << c.what;
        // Operations change order and state but drop nothing, so all nine columns remain, 関係
        // included.
        EXPECT_EQ(layout.Columns().size(), 9u) << c.what;
    }
}

// The fixed part is stored as the id of its last column and turned into a count of shown columns.
// Up to 105 there are 14, 15, 16 and 105, which makes 4, because the unoffered 17 does not count.
// An id that is not in the list fixes nothing.
TEST(ListColumnLayout, FixedCountFollowsTheLastFixedColumnAndTheShownOnes)
{
    EXPECT_EQ(CListColumnLayout(SampleColumns(), 15).FixedCount(), 2);
    EXPECT_EQ(CListColumnLayout(SampleColumns(), 105).FixedCount(), 4);
    EXPECT_EQ(CListColumnLayout(SampleColumns(), 112).FixedCount(), 0) << "the last column fixes nothing";
    EXPECT_EQ(CListColumnLayout(SampleColumns(), 999).FixedCount(), 0);
    EXPECT_EQ(CListColumnLayout(SampleColumns(), 0).LastFixedId(), 0);
    EXPECT_EQ(CListColumnLayout(SampleColumns(), 105).LastFixedId(), 105);

    // A column shown in place: only hidden and unoffered columns stand
    // between it and its target, so the order does not change.
    CListColumnLayout layout({{1, u"A", 1}, {2, u"B", 0}, {3, u"C", -1}, {4, u"D", 1}}, 0);
    ASSERT_TRUE(layout.Show(0, 1));
    EXPECT_EQ(layout.Columns(), (std::vector<ListColumn>{{1, u"A", 1}, {2, u"B", 1}, {3, u"C", -1}, {4, u"D", 1}}));
    // Hiding down to one shown column unfixes; none shown fixes nothing.
    layout.SetFixedCount(2);
    // A, B and D are shown with two fixed. Hiding A leaves room for one fixed column, and hiding B
    // leaves D alone, where none may be fixed.
    ASSERT_TRUE(layout.Hide(0, 0));
    ASSERT_TRUE(layout.Hide(0, 0));
    EXPECT_EQ(layout.FixedCount(), 0);
    // With no column shown, the limit of shown columns less one would be -1; the count must stay
    // at 0.
    ASSERT_TRUE(layout.Hide(0, 0));
    EXPECT_EQ(layout.LineCount(CListColumnLayout::kShown), 0);
    EXPECT_EQ(layout.FixedCount(), 0);
}

using listtest::ListLines;

// A fixed column's line is its name, a tab and the mark. Matching the name plus the tab finds it
// without also taking a longer name that starts the same way. The result is -1 when the name is
// not in the list.
int LineOf(HWND list, const std::u16string& name)
{
    const std::vector<std::u16string> lines = ListLines(list);
    for (size_t i = 0; i < lines.size(); ++i)
        if (lines[i] == name || lines[i].rfind(name + u"\t", 0) == 0) return static_cast<int>(i);
    return -1;
}

// The item ids in the grid's own column order. It uses the attached grid without a check, so a
// pane must be open.
std::vector<int> GridItems()
{
    std::vector<int> items;
    for (const qn::adl::GridColumn& c : qn::adl::AttachedGrid()->Layout().columns()) items.push_back(c.item);
    return items;
}

// The list pane on a sample book, as the program shows it.
class ColumnsDialogTest : public DialogTest {
protected:
    // Control support and the list control are set up before the pane is created. The dialog is
    // left to each test, because it reads the book on opening and a test may need to change the
    // book first.
    void SetUp() override
    {
        DialogTest::SetUp();
        FwSetControlContainerSupport(TRUE);
        qn::adl::RegisterAddressListControl();
        OpenPane();
    }
    // Windows go before the support they use: the dialog, then the host with the pane inside it,
    // then control support, and the engine last.
    void TearDown() override
    {
        if (dialog_.m_hWnd) dialog_.DestroyWindow();
        host_.DestroyWindow();
        FwSetControlContainerSupport(FALSE);
        DialogTest::TearDown();
    }
    // Also used for a second run within one test; the host window must be destroyed and pane_
    // replaced before that. Pumping lets messages posted during creation be handled before a test
    // looks at the grid.
    void OpenPane()
    {
        ASSERT_TRUE(host_.CreateEx(0, nullptr, "list", WS_POPUP | WS_VISIBLE, 0, 0, 900, 300, nullptr, 0));
        ASSERT_TRUE(pane_->Create(&host_, RECT{0, 0, 900, 300}));
        pctest::PumpPending();
    }
    // BN_CLICKED is 0, so the same call with IDOK is exactly the command of the OK button.
    void Click(int id) { SendMessageW(dialog_.m_hWnd, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), 0); }
    // LB_SETCURSEL sends no LBN_SELCHANGE, so the dialog is told by hand; otherwise its buttons
    // would not follow the new line.
    void Select(int list, int line)
    {
        SendDlgItemMessageW(dialog_.m_hWnd, list, LB_SETCURSEL, static_cast<WPARAM>(line), 0);
        SendMessageW(dialog_.m_hWnd, WM_COMMAND, MAKEWPARAM(list, LBN_SELCHANGE), 0);
    }
    HWND List(int id) const { return GetDlgItem(dialog_.m_hWnd, id); }
    bool Enabled(int id) const { return IsWindowEnabled(GetDlgItem(dialog_.m_hWnd, id)) != FALSE; }

    CFwWnd host_;
    // Held by pointer so that a test can put a fresh pane in its place for a second run. As it is
    // declared after host_, it is destroyed before it.
    std::unique_ptr<CAddrListPane> pane_ = std::make_unique<CAddrListPane>();
    CListColumnsDlg dialog_;
};

TEST_F(ColumnsDialogTest, ChosenAndReorderedColumnsShowInTheGridAndStayWithTheSavedBook)
{
    ASSERT_TRUE(dialog_.Create(CListColumnsDlg::kTemplateId));
    const std::vector<std::u16string> initial = ListLines(List(CListColumnsDlg::kShownList));
    const std::vector<std::u16string> hidden = ListLines(List(CListColumnsDlg::kHiddenList));
    ASSERT_GE(hidden.size(), 2u) << "some item is not a column yet";
    EXPECT_EQ(hidden.back(), u"") << "the end line";
    const std::u16string added = hidden[0];
    // Shown after 氏名, then moved to the top; フリガナ goes to the hidden list.
    Select(CListColumnsDlg::kHiddenList, 0);
    Select(CListColumnsDlg::kShownList, 1);
    Click(CListColumnsDlg::kShow);
    EXPECT_EQ(LineOf(List(CListColumnsDlg::kShownList), added), 1);
    EXPECT_EQ(SendMessageW(List(CListColumnsDlg::kShownList), LB_GETCURSEL, 0, 0), 2) << "stays on the same column";
    Select(CListColumnsDlg::kShownList, 1);
    Click(CListColumnsDlg::kToTop);
    EXPECT_EQ(LineOf(List(CListColumnsDlg::kShownList), added), 0);
    const int reading = LineOf(List(CListColumnsDlg::kShownList), ColumnName(15));
    ASSERT_GT(reading, 0);
    Select(CListColumnsDlg::kShownList, reading);
    Click(CListColumnsDlg::kHide);
    EXPECT_GE(LineOf(List(CListColumnsDlg::kHiddenList), ColumnName(15)), 0);
    // Two columns fixed: both carry the mark.
    SetDlgItemTextW(dialog_.m_hWnd, CListColumnsDlg::kFixedCount, L"2");
    // Read before OK: the marks must follow the number in the box without a button being pressed.
    // The same lines are compared again after the book is reopened.
    const std::vector<std::u16string> shown = ListLines(List(CListColumnsDlg::kShownList));
    EXPECT_EQ(shown[0], added + u"\t左固定");
    // The first column, now second, had no mark in its opening line, so the sample book starts
    // with nothing fixed.
    EXPECT_EQ(shown[1], initial[0] + u"\t左固定");
    EXPECT_EQ(shown[2].find(u"左固定"), std::u16string::npos);
    Click(IDOK);
    ASSERT_TRUE(g_boxes.empty());
    // OK leaves the choice in Layout(); this call brings it to the book and the grid, which the
    // checks below read separately.
    ASSERT_TRUE(ApplyListColumns(dialog_.Layout()));

    std::vector<int> want;
    for (const ListColumn& c : dialog_.Layout().Columns())
        if (c.state == 1) want.push_back(c.id);
    EXPECT_EQ(GridItems(), want);
    EXPECT_EQ(qn::adl::AttachedGrid()->Layout().fixedCount(), 2);
    // Checked first because the comparison on the next line would also hold if both ids were 0,
    // meaning nothing fixed.
    EXPECT_NE(ADL_GetFixLeft(2), 0);
    EXPECT_EQ(ADL_GetFixLeft(2), dialog_.Layout().LastFixedId());
    RedrawWindow(host_.m_hWnd, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
    pctest::PumpPending();
    pctest::SaveScreenshot(pctest::CaptureClient(host_.m_hWnd), "list-columns-applied");

    // Saved, and opened again by a new run of the list.
    pctest::TempDir dir;
    const std::wstring path = (dir.path() / L"columns.qnr").wstring();
    ASSERT_EQ(ADL_WriteJyusyo(path.c_str(), L"", 0, L"", L""), 0);
    // The windows close before the engine ends. After the restart the columns can come from
    // nowhere but the file, which is what the second half of the test proves.
    dialog_.DestroyWindow();
    host_.DestroyWindow();
    ADL_AppTerm();
    ASSERT_EQ(ADL_AppInit(), 0);
    ASSERT_GE(ADL_ReadJyusyo(path.c_str(), L"", 0, 2, 0), 0);
    pane_ = std::make_unique<CAddrListPane>();
    OpenPane();
    EXPECT_EQ(GridItems(), want);
    EXPECT_EQ(qn::adl::AttachedGrid()->Layout().fixedCount(), 2);
    // The dialog opens on what the book keeps.
    ASSERT_TRUE(dialog_.Create(CListColumnsDlg::kTemplateId));
    // The lines include the 左固定 marks, so this compares order, choice and fixed count in one step.
    EXPECT_EQ(ListLines(List(CListColumnsDlg::kShownList)), shown);
}

TEST_F(ColumnsDialogTest, DocumentMarkColumnsMoveButNeverHide)
{
    // The front document mark as a column of the book.
    ASSERT_EQ(ADL_SetMandataOne(2, 174, 12, adltest::Int(1)), 0);
    ASSERT_TRUE(dialog_.Create(CListColumnsDlg::kTemplateId));
    const std::u16string mark = ColumnName(174);
    // The mark may open in either list; if it is hidden, it is shown first so that the checks
    // below have a shown line to work on.
    if (const int hidden = LineOf(List(CListColumnsDlg::kHiddenList), mark); hidden >= 0) {
        Select(CListColumnsDlg::kHiddenList, hidden);
        Click(CListColumnsDlg::kShow);
    }
    const int line = LineOf(List(CListColumnsDlg::kShownList), mark);
    // The line must not be 0, because the first column cannot move up and the check on the Up
    // button would then fail for another reason.
    ASSERT_GT(line, 0);
    Select(CListColumnsDlg::kShownList, line);
    EXPECT_FALSE(Enabled(CListColumnsDlg::kHide));
    EXPECT_TRUE(Enabled(CListColumnsDlg::kUp));
    // A double-click reaches the dialog without the Hide button, so disabling that button would
    // not cover it. It is sent directly for that reason.
    SendMessageW(dialog_.m_hWnd, WM_COMMAND, MAKEWPARAM(CListColumnsDlg::kShownList, LBN_DBLCLK), 0);
    EXPECT_EQ(LineOf(List(CListColumnsDlg::kShownList), mark), line) << "a double-click does not hide it either";
    // An ordinary column at the top gives the opposite picture: it may be hidden but has nowhere
    // higher to go.
    Select(CListColumnsDlg::kShownList, 0);
    EXPECT_TRUE(Enabled(CListColumnsDlg::kHide));
    EXPECT_FALSE(Enabled(CListColumnsDlg::kUp));
    EXPECT_FALSE(Enabled(CListColumnsDlg::kToTop));
    ShowWindow(dialog_.m_hWnd, SW_SHOW);
    pctest::PumpPending();
    pctest::SaveScreenshot(pctest::CaptureClient(dialog_.m_hWnd), "list-columns-dialog");
}

// Readings as people type them: voiced kana, the same reading under two
// forms of 高, a record with no reading.
constexpr struct {
    const char16_t* name;
    // Hiragana and half-width katakana appear beside full-width katakana, so the expected order
    // holds only if the sort treats the forms alike.
    const char16_t* reading;
} kSortPeople[] = {
    {u"賀藤　由美", u"ガトウ ユミ"}, {u"名無しの権兵衛", u""},        {u"加藤　由美", u"カトウ ユミ"},
    {u"髙橋　誠", u"タカハシ マコト"}, {u"青木　さくら", u"あおき さくら"}, {u"高橋　誠", u"タカハシ マコト"},
    {u"後藤　健太", u"ゴトウ ケンタ"}, {u"河野　翔", u"ｺｳﾉ ｼｮｳ"},        {u"片山　恵子", u"カタヤマ ケイコ"},
};

class SortDialogTest : public DialogTest {
protected:
    // Does not call the base SetUp, whose three sample records would mix with these people and
    // spoil the expected orders. The rest of the base's work is repeated here, since the base
    // TearDown undoes it.
    void SetUp() override
    {
        ASSERT_EQ(ADL_AppInit(), 0);
        for (const auto& person : kSortPeople) {
            CSprData values = adltest::List({{14, adltest::Text(person.name)}, {15, adltest::Text(person.reading)}});
            ASSERT_GT(ADL_ChgRecord(0, 2, values, 0), 0);
        }
        FreeMessageTables();
        ASSERT_EQ(AddMessageTable(pctest::WindowsPath(pctest::PathFromEnvironment("PC_PO_JEM_TABLE")).c_str()), 0);
        SetMessageBoxObserver(&CloseBox);
        g_boxes.clear();
        ASSERT_TRUE(dialog_.Create(CSortDlg::kTemplateId));
    }
    void TearDown() override
    {
        if (dialog_.m_hWnd) dialog_.DestroyWindow();
        DialogTest::TearDown();
    }
    // Key k (0-2) on an item, its order and blank place, used or not.
    void SetKey(int k, int item, bool ascending, bool blanksFirst, bool used = true)
    {
        HWND d = dialog_.m_hWnd;
        CheckDlgButton(d, CSortDlg::kUsed[k], used ? BST_CHECKED : BST_UNCHECKED);
        const std::u16string name = ColumnName(item);
        // An entry's position depends on the book's items, so it is looked up by exact name,
        // searching from the top. The cast works because wchar_t is 16 bits on Windows.
        const LRESULT at = SendDlgItemMessageW(d, CSortDlg::kItemBox[k], CB_FINDSTRINGEXACT, static_cast<WPARAM>(-1),
                                               reinterpret_cast<LPARAM>(reinterpret_cast<const wchar_t*>(name.c_str())));
        ASSERT_GE(at, 0) << "item " << item;
        SendDlgItemMessageW(d, CSortDlg::kItemBox[k], CB_SETCURSEL, static_cast<WPARAM>(at), 0);
        // CheckRadioButton clears every button between the two ids and sets one, so the ids of a
        // pair must enclose no other button.
        CheckRadioButton(d, CSortDlg::kAscending[k], CSortDlg::kDescending[k],
                         ascending ? CSortDlg::kAscending[k] : CSortDlg::kDescending[k]);
        CheckRadioButton(d, CSortDlg::kBlanksFirst[k], CSortDlg::kBlanksLast[k],
                         blanksFirst ? CSortDlg::kBlanksFirst[k] : CSortDlg::kBlanksLast[k]);
        // The click is reported last, when the item, order and blank place are all set, so the
        // dialog sees the finished key.
        SendMessageW(d, WM_COMMAND, MAKEWPARAM(CSortDlg::kUsed[k], BN_CLICKED), 0);
    }
    // Reads names in the list's current order: numbers run from 1 to the count, and each is turned
    // into a record id first. A sort is judged by comparing two such readings.
    static std::vector<std::u16string> Names()
    {
        std::vector<std::u16string> names;
        for (int n = 1; n <= ADL_GetRecordCount(-3, -3, -1); ++n) {
            CSprData value;
            ADL_GetRecordItem(ADL_ChgRdno2Rid(n, -3, -3, -1), 2, 14, value);
            names.push_back(TextOf(value, 0));
        }
        return names;
    }
    CSortDlg dialog_;
};

TEST_F(SortDialogTest, ReadingsSortInDictionaryOrderWithBlanksWhereChosen)
{
    // カタヤマ precedes カトウ because タ comes before ト; カトウ and ガトウ differ in voicing alone, so the
    // unvoiced one leads. コウノ precedes ゴトウ because ウ comes before ト, whatever the voicing of the
    // first kana.
    const std::vector<std::u16string> ascending{
        u"青木　さくら", u"片山　恵子", u"加藤　由美", u"賀藤　由美", u"河野　翔",
        u"後藤　健太",   u"髙橋　誠",   u"高橋　誠",   u"名無しの権兵衛"};
    SetKey(0, 15, true, false);
    SetKey(1, 14, true, false, false);
    SetKey(2, 14, true, false, false);
    SendMessageW(dialog_.m_hWnd, WM_COMMAND, IDOK, 0);
    EXPECT_TRUE(g_boxes.empty());
    EXPECT_EQ(Names(), ascending) << "ガ after カ of the same reading, 髙橋 and 高橋 together in entry order";

    // Descending with the blank reading first.
    ASSERT_TRUE(dialog_.Create(CSortDlg::kTemplateId));
    SetKey(0, 15, false, true);
    SendMessageW(dialog_.m_hWnd, WM_COMMAND, IDOK, 0);
    const std::vector<std::u16string> descending = Names();
    ASSERT_EQ(descending.size(), ascending.size());
    EXPECT_EQ(descending.front(), u"名無しの権兵衛");
    // Equal readings keep their entry order in a descending sort too: 髙橋 stays ahead of 高橋, so the
    // result is not simply the first list reversed.
    EXPECT_EQ(descending[1], u"髙橋　誠");
    EXPECT_EQ(descending.back(), u"青木　さくら");
    const int gatou = static_cast<int>(std::find(descending.begin(), descending.end(), u"賀藤　由美") - descending.begin());
    // ガトウ now comes directly before カトウ: the voicing rule turns round with the direction, unlike
    // the order of equal readings.
    EXPECT_EQ(descending[static_cast<size_t>(gatou + 1)], u"加藤　由美");
}

// Both ways to be refused must show one message, keep the dialog usable for a correction and leave
// the records where they were.
TEST_F(SortDialogTest, TheSameItemTwiceOrNoKeyIsRefusedAndNothingMoves)
{
    const std::vector<std::u16string> before = Names();
    struct Case {
        const char* what;
        bool secondUsed;
        bool firstUsed;
    };
    const Case cases[] = {{"reading twice", true, true}, {"no key", false, false}};
    for (const Case& c : cases) {
        g_boxes.clear();
        SetKey(0, 15, true, false, c.firstUsed);
        // The second key sorts the other way from the first, yet it is still a conflict: the item
        // decides, not the direction.
        SetKey(1, 15, false, false, c.secondUsed);
        SetKey(2, 14, true, false, false);
        SendMessageW(dialog_.m_hWnd, WM_COMMAND, IDOK, 0);
        EXPECT_EQ(g_boxes.size(), 1u) << c.what;
        EXPECT_TRUE(IsWindow(dialog_.m_hWnd) && IsWindowEnabled(GetDlgItem(dialog_.m_hWnd, IDOK))) << c.what;
        EXPECT_EQ(Names(), before) << c.what;
    }
    // The same item on an unused key is no conflict; only key 3 used goes first.
    g_boxes.clear();
    // All three keys name the reading but two are switched off, so there is no conflict, and a gap
    // before the used key is allowed.
    SetKey(0, 15, true, false, false);
    SetKey(1, 15, true, false, false);
    SetKey(2, 15, true, false, true);
    SendMessageW(dialog_.m_hWnd, WM_COMMAND, IDOK, 0);
    EXPECT_TRUE(g_boxes.empty());
    EXPECT_EQ(Names().front(), u"青木　さくら");
}

// Rows are numbered from 1 and hold the item under key 1, the order under 2 and the blank place
// under 3. So {15, 1, 2} is the reading, ascending with blanks last, and {17, 2, 1} is descending
// with blanks first.
TEST(SortTable, CheckedKeysFillTheRowsWithoutGaps)
{
    const CSprData table = BuildSortTable({{15, 1, 2}, {17, 2, 1}});
    const CSprData* first = table.Find(1);
    const CSprData* second = table.Find(2);
    const CSprData* third = table.Find(3);
    ASSERT_TRUE(first && second && third);
    EXPECT_EQ((std::vector<int>{IntOf(*first, 1), IntOf(*first, 2), IntOf(*first, 3)}), (std::vector<int>{15, 1, 2}));
    EXPECT_EQ((std::vector<int>{IntOf(*second, 1), IntOf(*second, 2), IntOf(*second, 3)}), (std::vector<int>{17, 2, 1}));
    // The row after them keeps its start values: no item, ascending, blanks last.
    EXPECT_EQ(IntOf(*third, 1, -1), -1);
    EXPECT_EQ(IntOf(*third, 2), 1);
    EXPECT_EQ(IntOf(*third, 3), 2);
}

}  // namespace
