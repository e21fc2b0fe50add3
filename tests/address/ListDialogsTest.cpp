// The list's dialogs on the real engine: the zoom dialog previews, keeps the
// range and puts the opening zoom back on Cancel.
#include <gtest/gtest.h>

#include <ctime>
#include <string>
#include <vector>

#include <windows.h>
#include <commctrl.h>

#include "TestSupport.h"
#include "WindowTestKit.h"
#include "address/dialogs/ListSendRecvColumnsDlg.h"
#include "address/dialogs/ListZoomDlg.h"
#include "address/EngineValues.h"
#include "addressbook/Adl.h"
#include "engines/addressbook/SampleBook.h"
#include "uilib/base/MessageTable.h"
#include "uilib/dialog/QxMessageBox.h"

namespace {

// What the message boxes said; each is closed as soon as it is laid out.
std::vector<std::string> g_boxes;

void CloseBox(HWND box, const MessageBoxData& data)
{
    g_boxes.emplace_back(data.lines[0].GetString());
    PostMessageW(box, WM_CLOSE, 0, 0);
}

// A book of a few records, the program's messages, and boxes that close.
class DialogTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_EQ(ADL_AppInit(), 0);
        ASSERT_EQ(adltest::FillSampleBook(3), 3);
        FreeMessageTables();
        ASSERT_EQ(AddMessageTable(pctest::WindowsPath(pctest::PathFromEnvironment("PC_PO_JEM_TABLE")).c_str()), 0);
        SetMessageBoxObserver(&CloseBox);
        g_boxes.clear();
    }
    void TearDown() override
    {
        SetMessageBoxObserver(nullptr);
        ADL_AppTerm();
    }
};

class ZoomDialogTest : public DialogTest {
protected:
    void SetUp() override
    {
        DialogTest::SetUp();
        ASSERT_EQ(ADL_SetViewZoom(100), 0);
        ASSERT_TRUE(dialog_.Create(CListZoomDlg::kTemplateId));
        combo_ = GetDlgItem(dialog_.m_hWnd, CListZoomDlg::kZoomBox);
        CheckDlgButton(dialog_.m_hWnd, CListZoomDlg::kPreview, BST_CHECKED);
    }
    void TearDown() override
    {
        if (dialog_.m_hWnd) dialog_.DestroyWindow();
        DialogTest::TearDown();
    }
    void Choose(const wchar_t* preset)
    {
        SendMessageW(combo_, CB_SELECTSTRING, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(preset));
        Notify(CBN_SELCHANGE);
    }
    void Type(const wchar_t* text)
    {
        SetWindowTextW(combo_, text);
        Notify(CBN_EDITCHANGE);
    }
    void Notify(WORD code)
    {
        SendMessageW(dialog_.m_hWnd, WM_COMMAND, MAKEWPARAM(CListZoomDlg::kZoomBox, code),
                     reinterpret_cast<LPARAM>(combo_));
    }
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
    wchar_t first[8] = {}, last[8] = {};
    SendMessageW(combo_, CB_GETLBTEXT, 0, reinterpret_cast<LPARAM>(first));
    SendMessageW(combo_, CB_GETLBTEXT, 12, reinterpret_cast<LPARAM>(last));
    EXPECT_STREQ(first, L"10");
    EXPECT_STREQ(last, L"400");
}

TEST_F(ZoomDialogTest, PreviewFollowsPresetsAndTypedValuesAndCancelRestores)
{
    Choose(L"150");
    EXPECT_EQ(ADL_GetViewZoom(), 150) << "a preset shows at once";
    Type(L"5");
    pctest::PumpFor(900);
    EXPECT_EQ(ADL_GetViewZoom(), 150) << "5 % is out of range";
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
        ClickPreview(false);
        Type(c.typed);
        g_boxes.clear();
        SendMessageW(dialog_.m_hWnd, WM_COMMAND, IDOK, 0);
        EXPECT_EQ(ADL_GetViewZoom(), c.zoom) << "typed " << c.typed;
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
    const int next = local.tm_year + 1900 + 1;
    Set(0, 1, next);
    Set(1, 2, 2024);
    Set(2, 1, next);
    SendMessageW(dialog_.m_hWnd, WM_COMMAND, IDOK, 0);
    ASSERT_EQ(g_boxes.size(), 1u) << "column 1 and 3 alike";
    EXPECT_EQ(dialog_.Chosen()[0].year, 0) << "nothing confirmed";
    Set(2, 1, next - 1);
    SendMessageW(dialog_.m_hWnd, WM_COMMAND, IDOK, 0);
    EXPECT_EQ(g_boxes.size(), 1u);
    const SendRecvColumns chosen = dialog_.Chosen();
    EXPECT_EQ(chosen[0], (SendRecvColumn{1, next}));
    EXPECT_EQ(chosen[1], (SendRecvColumn{2, 2024}));
    EXPECT_EQ(chosen[2], (SendRecvColumn{1, next - 1}));
    WriteSendRecvColumns(chosen, true);
    const std::u16string year = [&] {
        const std::string digits = std::to_string(next);
        return std::u16string(digits.begin(), digits.end());
    }();
    // The list's columns 103-111 follow: send, receive and comment of each.
    EXPECT_EQ(ColumnName(103), year + u"年賀状送");
    EXPECT_EQ(ColumnName(107), u"2024暑中見舞受");
}

TEST_F(SendRecvDialogTest, YearsStayInTheirRange)
{
    Set(0, 1, 1980);
    Set(1, 1, 2100);
    EXPECT_EQ(Year(0), CListSendRecvColumnsDlg::kFirstYear);
    EXPECT_EQ(Year(1), CListSendRecvColumnsDlg::LastYear());
    EXPECT_GE(CListSendRecvColumnsDlg::LastYear(), 2025);
}

}  // namespace
