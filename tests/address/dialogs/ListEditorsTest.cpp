// The editors of the book's own lists on the real engine: send/receive kinds,
// address types and user item names change what the book holds (records keep
// their data through renames and reordering), fixed entries cannot be changed,
// names are checked (empty, taken, too long: cut in sight, never inside a
// character); the print marks become send records of the chosen kind and year.
#include <windows.h>
#include <commctrl.h>

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "ScriptedNameEntry.h"
#include "TestSupport.h"
#include "WindowTestKit.h"
#include "address/EngineValues.h"
#include "address/card/core/MimaiMarks.h"
#include "address/dialogs/AddressTypesDlg.h"
#include "address/dialogs/LimitEditToChars.h"
#include "address/dialogs/NameEntryDlg.h"
#include "address/dialogs/PrintedToSentDlg.h"
#include "address/dialogs/SendRecvItemsDlg.h"
#include "address/dialogs/UserItemNamesDlg.h"
#include "addressbook/Adl.h"
#include "engines/addressbook/SampleBook.h"
#include "uilib/base/MessageTable.h"
#include "uilib/dialog/QxMessageBox.h"
#include "uilib/dialog/QxMessageDialog.h"
#include "AnsweredBoxes.h"
#include "RefusingListBox.h"
#include "uilib/text/WideString.h"

namespace {

constexpr int kYes = IDC_QX_MSG_BUTTON1, kNo = IDC_QX_MSG_BUTTON1 + 1;

using dialogtest::g_boxes;
int g_answer = kYes;

void AnswerBox(HWND dialog, const MessageBoxData&)
{
    dialogtest::KeepBoxLine(dialog);
    ::PostMessageW(dialog, WM_COMMAND, g_answer, 0);
}

std::wstring Wide(const std::u16string& text) { return std::wstring(text.begin(), text.end()); }

// The names of the kinds in use, in slot order.
std::vector<std::wstring> KindNames()
{
    CSprData all;
    std::vector<std::wstring> names;
    if (ADL_GetMimaiInfoAll(all) == -1) return {L"<failed>"};
    for (int slot = 1; slot <= 10; ++slot)
        if (const CSprData* row = all.Deref().Find(slot); row && IntOf(*row, 1) == 1) names.push_back(Wide(TextOf(*row, 3)));
    return names;
}

std::vector<std::wstring> TabNames()
{
    CSprData ids;
    std::vector<std::wstring> names;
    for (int i = 1; i <= ADL_GetAddrTabArray(ids); ++i) {
        CSprString name;
        ADL_GetAddrTab2Name(IntOf(ids, i), name);
        names.push_back(std::to_wstring(IntOf(ids, i)) + L":" + Wide(name.Str()));
    }
    return names;
}

int SendMark(int rid, int slot, int year)
{
    ADLT_MIMAI_DATA cell{};
    return ADL_GetMimaiDataOne(rid, slot, year, &cell) == -1 ? -1 : cell.send;
}

class ListEditorTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_EQ(ADL_AppInit(), 0);
        ASSERT_EQ(adltest::FillSampleBook(6), 6);
        for (int p = 1; p <= 6; ++p) rids_.push_back(ADL_ChgRdno2Rid(p, -3, -3, -1));
        FreeMessageTables();
        ASSERT_EQ(AddMessageTable(pctest::WindowsPath(pctest::PathFromEnvironment("PC_PO_JEM_TABLE")).c_str()), 0);
        SetMessageBoxObserver(&AnswerBox);
        g_boxes.clear();
        g_answer = kYes;
    }
    void TearDown() override
    {
        SetMessageBoxObserver(nullptr);
        FreeMessageTables();
        ADL_AppTerm();
    }
    // Chooses a line of a list dialog, then presses a button (0: none).
    static void Press(CQxDialog& dialog, int list, int line, int button)
    {
        SendDlgItemMessageW(dialog.m_hWnd, list, LB_SETCURSEL, static_cast<WPARAM>(line), 0);
        SendMessageW(dialog.m_hWnd, WM_COMMAND, MAKEWPARAM(list, LBN_SELCHANGE), 0);
        if (button) SendMessageW(dialog.m_hWnd, WM_COMMAND, MAKEWPARAM(button, BN_CLICKED), 0);
    }
    static bool Enabled(CQxDialog& dialog, int id) { return IsWindowEnabled(GetDlgItem(dialog.m_hWnd, id)) != FALSE; }

    std::vector<int> rids_;
};

// ---- names ----

TEST(NameCut, NeverInsideACharacter)
{
    const struct {
        const char* what;
        std::wstring name;
        std::size_t max;
        std::size_t kept;
    } cases[] = {
        {"short enough", L"寒中見舞い", 12, 5},
        {"exactly the limit", L"勤務先（本社）お客様窓口", 12, 12},
        {"a pair across the limit", L"日のご挨拶、寒中見舞い𠮷", 12, 11},
        {"pairs only", L"𠮷𠮷𠮷𠮷𠮷𠮷𠮷", 11, 10},
        {"half-width voicing mark", L"ｻﾏｰｷｬﾝﾍﾟｰﾝのﾊﾞｽ", 12, 11},
        {"combining voicing mark", L"おかあさんのか\u3099", 7, 6},
        {"ascii", L"New Year greetings", 12, 12},
    };
    for (const auto& c : cases) EXPECT_EQ(NameCutLength(c.name, c.max), c.kept) << c.what;
}

TEST_F(ListEditorTest, TheKindNameFieldStopsAtTwelveCharactersWhileTyping)
{
    CAddSendRecvItemDlg dialog(L"", {});
    ASSERT_TRUE(dialog.Create(CAddSendRecvItemDlg::kTemplateId));
    HWND edit = GetDlgItem(dialog.m_hWnd, CAddSendRecvItemDlg::kNameEdit);
    const bool unicode = IsWindowUnicode(edit) != FALSE;
    const struct {
        const char* what;
        std::wstring typed;
        std::wstring shown;
        UINT ansiLimit, unicodeLimit;  // bytes of code page 932 / UTF-16 units
    } cases[] = {
        {"room left", L"年賀状", L"年賀状", 24, 12},
        {"twelve wide", L"喪中はがき・寒中見舞い状", L"喪中はがき・寒中見舞い状", 24, 12},
        {"twelve half-width", L"ｻﾏｰｸﾞﾘｰﾃｨﾝｸﾞ", L"ｻﾏｰｸﾞﾘｰﾃｨﾝｸﾞ", 12, 12},
        {"thirteen cut", L"暑中見舞い・残暑見舞い状況", L"暑中見舞い・残暑見舞い状", 24, 12},
        {"voicing kept with its kana", L"ﾎﾞｰﾅｽｷｬﾝﾍﾟｰﾊﾞ", L"ﾎﾞｰﾅｽｷｬﾝﾍﾟｰ", 11, 11},
    };
    for (const auto& c : cases) {
        SetWindowTextW(edit, c.typed.c_str());  // EN_CHANGE as typing sends it
        wchar_t shown[64] = {};
        GetWindowTextW(edit, shown, 64);
        EXPECT_EQ(shown, c.shown) << c.what;
        EXPECT_EQ(SendMessageW(edit, EM_GETLIMITTEXT, 0, 0), unicode ? c.unicodeLimit : c.ansiLimit) << c.what;
    }
    dialog.DestroyWindow();
}

TEST_F(ListEditorTest, TheFormatNameRefusesTheReservedNameAndAsksBeforeReplacingAFormat)
{
    const struct {
        const char* what;
        std::wstring typed;
        int answer;
        std::wstring name;  // empty: the dialog stays open
    } cases[] = {
        {"reserved", L"(自動割付)", kYes, L""},
        {"existing, replaced", L"筆まめ形式", kYes, L"筆まめ形式"},
        {"existing, kept", L"筆まめ形式", kNo, L""},
        {"new", L"年賀状リスト", kYes, L"年賀状リスト"},
    };
    for (const auto& c : cases) {
        g_boxes.clear();
        g_answer = c.answer;
        CNameEntryDlg dialog(CNameEntryDlg::kFormatTemplate, L"", {L"筆まめ形式", L"CSV（自宅）"}, FormatNameRules());
        ASSERT_TRUE(dialog.Create(CNameEntryDlg::kFormatTemplate));
        SetDlgItemTextW(dialog.m_hWnd, CNameEntryDlg::kNameEdit, c.typed.c_str());
        SendMessageW(dialog.m_hWnd, WM_COMMAND, IDOK, 0);
        EXPECT_EQ(dialog.Name(), c.name) << c.what;
        EXPECT_EQ(g_boxes.size(), c.typed == L"年賀状リスト" ? 0u : 1u) << c.what;
        dialog.DestroyWindow();
    }
}

// ---- send/receive kinds ----

class SendRecvKinds : public ListEditorTest {
protected:
    void SetUp() override
    {
        ListEditorTest::SetUp();
        // 喪中はがき and 寒中見舞い in slots 3 and 4; one record has 寒中見舞い of 2026 sent.
        CSprData row;
        auto& a = row.MakeAssoc();
        a.Insert(qn::spr::Key::Int(1)).SetLong(1);
        a.Insert(qn::spr::Key::Int(2)).SetLong(0);
        a.Insert(qn::spr::Key::Int(3)).SetText(u"喪中はがき");
        ASSERT_EQ(ADL_SetMimaiInfoOne(3, row), 0);
        a.Insert(qn::spr::Key::Int(3)).SetText(u"寒中見舞い");
        ASSERT_EQ(ADL_SetMimaiInfoOne(4, row), 0);
        const ADLT_MIMAI_DATA sent{2026, 1, 0};
        ASSERT_EQ(ADL_SetMimaiDataOne(rids_[1], 4, &sent), rids_[1]);
        const ADLT_MIMAI_DATA mourning{2026, 1, 0};
        ASSERT_EQ(ADL_SetMimaiDataOne(rids_[2], 3, &mourning), rids_[2]);
        ASSERT_EQ(KindNames(), (std::vector<std::wstring>{L"年賀状", L"暑中見舞", L"喪中はがき", L"寒中見舞い"}));
        ASSERT_TRUE(dialog_.Create(CSendRecvItemsDlg::kTemplateId));
    }
    void TearDown() override
    {
        if (dialog_.m_hWnd) dialog_.DestroyWindow();
        ListEditorTest::TearDown();
    }
    Scripted<CSendRecvItemsDlg> dialog_;
};

TEST_F(SendRecvKinds, TheFixedKindsCannotBeChangedAndTheListStopsAtTen)
{
    EXPECT_EQ(dialog_.Selection(), 0) << "the first line comes chosen";
    for (int line : {0, 1}) {
        Press(dialog_, CSendRecvItemsDlg::kList, line, 0);
        EXPECT_FALSE(Enabled(dialog_, CBookListDlg::kChange)) << line;
        EXPECT_FALSE(Enabled(dialog_, CBookListDlg::kDelete)) << line;
        EXPECT_TRUE(Enabled(dialog_, CBookListDlg::kAdd)) << line;
    }
    Press(dialog_, CSendRecvItemsDlg::kList, 2, 0);
    EXPECT_TRUE(Enabled(dialog_, CBookListDlg::kChange));
    // The Delete key on a fixed kind does nothing.
    Press(dialog_, CSendRecvItemsDlg::kList, 0, 0);
    MSG key{GetDlgItem(dialog_.m_hWnd, CSendRecvItemsDlg::kList), WM_KEYDOWN, VK_DELETE, 0, 0, {}};
    EXPECT_TRUE(dialog_.PreTranslateMessage(&key));
    EXPECT_EQ(dialog_.Kinds().size(), 4u);
    // On 喪中はがき it deletes, after the question.
    g_boxes.clear();
    Press(dialog_, CSendRecvItemsDlg::kList, 2, 0);
    EXPECT_TRUE(dialog_.PreTranslateMessage(&key));
    EXPECT_EQ(g_boxes.size(), 1u);
    EXPECT_EQ(dialog_.Kinds().size(), 3u);
    for (const wchar_t* name :
         {L"喪中はがき", L"残暑見舞い", L"寒中お見舞い", L"お中元", L"お歳暮", L"誕生日", L"クリスマス", L"余分"})
        dialog_.script.push_back({name});
    for (int i = 0; i < 8; ++i) Press(dialog_, CSendRecvItemsDlg::kList, 0, CBookListDlg::kAdd);
    EXPECT_EQ(dialog_.Kinds().size(), 10u);
    EXPECT_FALSE(Enabled(dialog_, CBookListDlg::kAdd));
    EXPECT_EQ(dialog_.script.size(), 1u) << "the eleventh was never asked";
}

TEST_F(SendRecvKinds, ChangesReachTheBookAndTheRecordsKeepTheirMarks)
{
    dialog_.script = {{L"𠮷日のご挨拶"}, {L"年賀状"}, {L"寒中見舞い（返信）"}, {L"暑中見舞い"}};
    Press(dialog_, CSendRecvItemsDlg::kList, 0, CBookListDlg::kAdd);     // 𠮷日のご挨拶 appended
    g_boxes.clear();
    Press(dialog_, CSendRecvItemsDlg::kList, 3, CBookListDlg::kChange);  // 年賀状 is taken
    EXPECT_EQ(dialog_.lastCaption, L"送受項目名の変更");
    EXPECT_EQ(dialog_.lastShown, L"寒中見舞い");
    ASSERT_EQ(g_boxes.size(), 1u);
    EXPECT_NE(g_boxes[0].find(L"送受項目"), std::wstring::npos);
    Press(dialog_, CSendRecvItemsDlg::kList, 3, CBookListDlg::kChange);  // 寒中見舞い（返信）
    g_boxes.clear();
    Press(dialog_, CSendRecvItemsDlg::kList, 2, CBookListDlg::kDelete);  // 喪中はがき, asked
    EXPECT_EQ(g_boxes.size(), 1u);
    Press(dialog_, CSendRecvItemsDlg::kList, 0, CBookListDlg::kAdd);     // 暑中見舞い (the book says 暑中見舞)
    g_boxes.clear();
    Press(dialog_, CSendRecvItemsDlg::kList, 4, CBookListDlg::kDelete);  // added here: no question
    EXPECT_TRUE(g_boxes.empty());
    const std::vector<CSendRecvItemsDlg::Kind> want{
        {1, L"年賀状"}, {2, L"暑中見舞"}, {4, L"寒中見舞い（返信）"}, {-1, L"𠮷日のご挨拶"}};
    EXPECT_EQ(dialog_.Kinds(), want);
    EXPECT_EQ(dialog_.DeletedSlots(), std::vector<int>{3});
    EXPECT_EQ(KindNames().size(), 4u) << "nothing written before OK";
    ShowWindow(dialog_.m_hWnd, SW_SHOW);
    pctest::PumpPending();
    pctest::SaveScreenshot(pctest::CaptureClient(dialog_.m_hWnd), "list-sendrecv-kinds-dialog");

    wchar_t line[32] = {};
    SendDlgItemMessageW(dialog_.m_hWnd, CSendRecvItemsDlg::kList, LB_GETTEXT, 3, reinterpret_cast<LPARAM>(line));
    EXPECT_EQ(std::wstring(line), L"𠮷日のご挨拶") << "the list shows the name as it is";
    ASSERT_EQ(WriteSendRecvKinds(dialog_.Kinds(), dialog_.DeletedSlots()), 0);
    EXPECT_EQ(KindNames(), (std::vector<std::wstring>{L"年賀状", L"暑中見舞", L"寒中見舞い（返信）", L"𠮷日のご挨拶"}));
    EXPECT_EQ(SendMark(rids_[1], 3, 2026), 1) << "寒中見舞い's mark moved with it to slot 3";
    EXPECT_EQ(SendMark(rids_[2], 3, 2026), 0) << "喪中はがき's mark went with it";
    EXPECT_EQ(SendMark(rids_[1], 4, 2026), 0) << "the new kind starts empty";
}

TEST_F(SendRecvKinds, ALineTheListRefusesIsReportedAndTheKindsStayAsTheyWere)
{
    const std::vector<CSendRecvItemsDlg::Kind> before = dialog_.Kinds();
    HWND list = GetDlgItem(dialog_.m_hWnd, CSendRecvItemsDlg::kList);
    const struct {
        const char* what;
        LRESULT refusal;
        int line, button;
        DWORD code;
    } cases[] = {
        {"add, list error", LB_ERR, 0, CBookListDlg::kAdd, CBookListDlg::kListError},
        {"add, out of memory", LB_ERRSPACE, 0, CBookListDlg::kAdd, CBookListDlg::kOutOfMemory},
        {"rename, list error", LB_ERR, 3, CBookListDlg::kChange, CBookListDlg::kListError},
        {"rename, out of memory", LB_ERRSPACE, 3, CBookListDlg::kChange, CBookListDlg::kOutOfMemory},
    };
    for (const auto& c : cases) {
        g_boxes.clear();
        dialog_.script = {{L"寒中お見舞い"}};
        {
            dialogtest::RefusingListBox refusing(list, c.refusal);
            Press(dialog_, CSendRecvItemsDlg::kList, c.line, c.button);
        }
        EXPECT_TRUE(dialog_.script.empty()) << c.what << ": the name was asked";
        ASSERT_EQ(g_boxes.size(), 1u) << c.what;
        EXPECT_EQ(g_boxes[0], dialogtest::MessageFirstLine(c.code)) << c.what;
        EXPECT_EQ(dialog_.Kinds(), before) << c.what;
        EXPECT_EQ(SendMessageW(list, LB_GETCOUNT, 0, 0), 4) << c.what;
        wchar_t shown[32] = {};
        SendMessageW(list, LB_GETTEXT, 3, reinterpret_cast<LPARAM>(shown));
        EXPECT_EQ(std::wstring(shown), L"寒中見舞い") << c.what;
    }
    // With the list box taking lines again, the same rename goes through.
    dialog_.script = {{L"寒中お見舞い"}};
    Press(dialog_, CSendRecvItemsDlg::kList, 3, CBookListDlg::kChange);
    EXPECT_EQ(dialog_.Kinds()[3].name, L"寒中お見舞い");
    EXPECT_EQ(dialog_.Selection(), 3);
}

TEST_F(SendRecvKinds, ARenameWithoutAChosenLineIsReportedAndAsksNothing)
{
    g_boxes.clear();
    dialog_.script = {{L"寒中お見舞い"}};
    SendDlgItemMessageW(dialog_.m_hWnd, CSendRecvItemsDlg::kList, LB_SETCURSEL, static_cast<WPARAM>(-1), 0);
    SendMessageW(dialog_.m_hWnd, WM_COMMAND, MAKEWPARAM(CBookListDlg::kChange, BN_CLICKED), 0);
    ASSERT_EQ(g_boxes.size(), 1u);
    EXPECT_EQ(g_boxes[0], dialogtest::MessageFirstLine(CBookListDlg::kListError));
    EXPECT_EQ(dialog_.script.size(), 1u) << "no name entry opened";
    EXPECT_EQ(dialog_.Kinds().size(), 4u);
}

// ---- address types ----

class AddressTypes : public ListEditorTest {
protected:
    void SetUp() override
    {
        ListEditorTest::SetUp();
        ASSERT_EQ(ADL_AddAddrTab(13, L"実家", 0), 0);
        ASSERT_EQ(ADL_AddAddrTab(14, L"勤務先（本社）", 1), 0);
        line1Of13_ = ADL_GetAddrTab2Item(13, 106);
        ASSERT_GT(line1Of13_, 0);
        CSprData value;
        value.SetText(u"三重県伊勢市宇治館町1");
        ASSERT_GE(ADL_ChgRecordItem(rids_[0], 2, line1Of13_, value), 0);
        ASSERT_EQ(TabNames(), (std::vector<std::wstring>{L"11:自宅", L"12:勤務先", L"13:実家", L"14:勤務先（本社）"}));
        ASSERT_TRUE(dialog_.Create(CAddressTypesDlg::kTemplateId));
    }
    void TearDown() override
    {
        if (dialog_.m_hWnd) dialog_.DestroyWindow();
        ListEditorTest::TearDown();
    }
    Scripted<CAddressTypesDlg> dialog_;
    int line1Of13_ = 0;
};

TEST_F(AddressTypes, HomeAndWorkAreFixedAndFiveIsTheMost)
{
    for (int line : {0, 1}) {
        Press(dialog_, CAddressTypesDlg::kList, line, 0);
        EXPECT_FALSE(Enabled(dialog_, CBookListDlg::kChange)) << line;
        EXPECT_FALSE(Enabled(dialog_, CBookListDlg::kDelete)) << line;
    }
    dialog_.script = {{L"別荘", 0}};
    Press(dialog_, CAddressTypesDlg::kList, 2, CBookListDlg::kAdd);
    EXPECT_EQ(dialog_.Types().size(), 5u);
    EXPECT_FALSE(Enabled(dialog_, CBookListDlg::kAdd));
    ShowWindow(dialog_.m_hWnd, SW_SHOW);
    pctest::PumpPending();
    pctest::SaveScreenshot(pctest::CaptureClient(dialog_.m_hWnd), "list-address-types-dialog");
}

TEST_F(AddressTypes, ARenameKeepsTheAddressesAndANewTypeTakesTheFirstFreeTab)
{
    g_boxes.clear();
    dialog_.script = {{L"自宅"}, {L"実家（三重）"}};
    Press(dialog_, CAddressTypesDlg::kList, 2, CBookListDlg::kChange);  // 自宅 is taken
    ASSERT_EQ(g_boxes.size(), 1u);
    EXPECT_NE(g_boxes[0].find(L"住所"), std::wstring::npos);
    Press(dialog_, CAddressTypesDlg::kList, 2, CBookListDlg::kChange);
    EXPECT_EQ(dialog_.lastCaption, L"宛先住所の変更");
    // 勤務先（本社） gives way; a new type with company items comes after.
    Press(dialog_, CAddressTypesDlg::kList, 3, CBookListDlg::kDelete);
    dialog_.script = {{L"単身赴任先", 1}};
    Press(dialog_, CAddressTypesDlg::kList, 0, CBookListDlg::kAdd);
    EXPECT_EQ(dialog_.DeletedTabs(), std::vector<int>{14});
    ASSERT_EQ(WriteAddressTypes(dialog_.Types(), dialog_.DeletedTabs()), 0);
    EXPECT_EQ(TabNames(), (std::vector<std::wstring>{L"11:自宅", L"12:勤務先", L"13:実家（三重）", L"14:単身赴任先"}));
    EXPECT_NE(ADL_GetAddrExistKaisya(14), 0);
    EXPECT_EQ(ADL_GetAddrExistKaisya(13), 0);
    CSprData value;
    ASSERT_TRUE(ADL_GetRecordItem(rids_[0], 2, line1Of13_, value) >= 0);
    EXPECT_EQ(Wide(std::u16string(value.Deref().ToText().View())), L"三重県伊勢市宇治館町1");
}

TEST_F(AddressTypes, GivingUpTheCompanyItemsIsAskedFirst)
{
    for (int answer : {kNo, kYes}) {
        g_boxes.clear();
        g_answer = answer;
        dialog_.script = {{L"勤務先（本社）", 0}};
        Press(dialog_, CAddressTypesDlg::kList, 3, CBookListDlg::kChange);
        EXPECT_EQ(g_boxes.size(), 1u);
        EXPECT_EQ(dialog_.Types()[3].company, answer == kNo) << "いいえ keeps the items";
    }
    ASSERT_EQ(WriteAddressTypes(dialog_.Types(), dialog_.DeletedTabs()), 0);
    EXPECT_EQ(ADL_GetAddrExistKaisya(14), 0);
}

// ---- user item names ----

class UserItemNames : public ListEditorTest {
protected:
    void SetUp() override
    {
        ListEditorTest::SetUp();
        ASSERT_TRUE(ReadUserItemNames(before_));
    }
    // Types the names and presses OK; true when the dialog took them.
    bool Enter(const CUserItemNamesDlg::Names& names)
    {
        CUserItemNamesDlg dialog(before_);
        if (!dialog.Create(CUserItemNamesDlg::kTemplateId)) return false;
        ShowWindow(dialog.m_hWnd, SW_SHOWNA);
        for (std::size_t i = 0; i < names.size(); ++i)
            SetDlgItemTextW(dialog.m_hWnd, CUserItemNamesDlg::kEdits[i], names[i].c_str());
        pctest::PumpPending();
        pctest::SaveScreenshot(pctest::CaptureClient(dialog.m_hWnd), "list-user-item-names-dialog");
        g_boxes.clear();
        SendMessageW(dialog.m_hWnd, WM_COMMAND, IDOK, 0);
        const bool taken = !IsWindowVisible(dialog.m_hWnd);
        if (taken) after_ = dialog.NewNames();
        dialog.DestroyWindow();
        return taken;
    }
    CUserItemNamesDlg::Names before_, after_;
};

TEST_F(UserItemNames, NamesAreCheckedAndWrittenAsOneUndoStep)
{
    CUserItemNamesDlg::Names swapped = before_;
    std::swap(swapped[0], swapped[1]);
    const struct {
        const char* what;
        std::size_t field;
        std::wstring name;
        bool taken;
    } cases[] = {
        {"empty", 2, L"", false},
        {"an address item's name", 0, L"氏名", false},
        {"two alike", 6, L"年賀状送付済", false},  // with field 5 below
        {"a new name", 4, L"喪中はがき受領", true},
    };
    for (const auto& c : cases) {
        CUserItemNamesDlg::Names names = before_;
        names[c.field] = c.name;
        if (std::string(c.what) == "two alike") names[5] = c.name;
        EXPECT_EQ(Enter(names), c.taken) << c.what;
        EXPECT_EQ(g_boxes.size(), c.taken ? 0u : 1u) << c.what;
    }
    ASSERT_TRUE(Enter(swapped)) << "two user items may trade names";
    ASSERT_EQ(WriteUserItemNames(after_), 0);
    CUserItemNamesDlg::Names read;
    ASSERT_TRUE(ReadUserItemNames(read));
    EXPECT_EQ(read, swapped);
    ASSERT_EQ(ADL_ExeUndo(), 0);
    ASSERT_TRUE(ReadUserItemNames(read));
    EXPECT_EQ(read, before_) << "one undo brings all seven back";
}

// ---- print marks into send records ----

class PrintedToSentDialog : public ListEditorTest {
protected:
    void SetUp() override
    {
        ListEditorTest::SetUp();
        // What an earlier run chose is not this run's start.
        CPrintedToSentProfile profile;
        profile.kindIndex = profile.year = profile.target = 0;
        ASSERT_TRUE(profile.Save());
        dialog_ = std::make_unique<CPrintedToSentDlg>();
    }
    void TearDown() override
    {
        if (dialog_ && dialog_->m_hWnd) dialog_->DestroyWindow();
        ListEditorTest::TearDown();
    }
    std::vector<std::wstring> Values() const
    {
        std::vector<std::wstring> values;
        for (LRESULT i = 0; i < SendDlgItemMessageW(dialog_->m_hWnd, CPrintedToSentDlg::kValueBox, CB_GETCOUNT, 0, 0); ++i) {
            wchar_t text[16] = {};
            SendDlgItemMessageW(dialog_->m_hWnd, CPrintedToSentDlg::kValueBox, CB_GETLBTEXT, static_cast<WPARAM>(i),
                                reinterpret_cast<LPARAM>(text));
            values.emplace_back(text);
        }
        return values;
    }
    void ChooseKind(int line)
    {
        SendDlgItemMessageW(dialog_->m_hWnd, CPrintedToSentDlg::kKindBox, CB_SETCURSEL, static_cast<WPARAM>(line), 0);
        SendMessageW(dialog_->m_hWnd, WM_COMMAND, MAKEWPARAM(CPrintedToSentDlg::kKindBox, CBN_SELCHANGE), 0);
    }
    std::unique_ptr<CPrintedToSentDlg> dialog_;
};

TEST_F(PrintedToSentDialog, MourningIsOfferedOnlyForItsKindAndThePrintedRecordsGetTheMark)
{
    ASSERT_TRUE(dialog_->Create(CPrintedToSentDlg::kTemplateId));
    int lowest = 0, highest = 0;
    SendDlgItemMessageW(dialog_->m_hWnd, CPrintedToSentDlg::kYearSpin, UDM_GETRANGE32, reinterpret_cast<WPARAM>(&lowest),
                        reinterpret_cast<LPARAM>(&highest));
    EXPECT_EQ(highest, std::max(2025, ThisCalendarYear() + 1)) << "next year's cards can be recorded";
    SYSTEMTIME now{};
    GetLocalTime(&now);
    EXPECT_EQ(GetDlgItemInt(dialog_->m_hWnd, CPrintedToSentDlg::kYear, nullptr, FALSE), static_cast<UINT>(GreetingYear(now)));
    ChooseKind(0);  // 年賀状 takes 喪
    EXPECT_EQ(Values(), (std::vector<std::wstring>{L"送", L"喪"}));
    SendDlgItemMessageW(dialog_->m_hWnd, CPrintedToSentDlg::kValueBox, CB_SETCURSEL, 1, 0);
    ChooseKind(1);
    EXPECT_EQ(Values(), std::vector<std::wstring>{L"送"});
    EXPECT_EQ(SendDlgItemMessageW(dialog_->m_hWnd, CPrintedToSentDlg::kValueBox, CB_GETCURSEL, 0, 0), 0);
    ChooseKind(0);
    SendDlgItemMessageW(dialog_->m_hWnd, CPrintedToSentDlg::kValueBox, CB_SETCURSEL, 1, 0);
    SendDlgItemMessageW(dialog_->m_hWnd, CPrintedToSentDlg::kTargetBox, CB_SETCURSEL, 1, 0);  // 表が印刷済み
    SetDlgItemInt(dialog_->m_hWnd, CPrintedToSentDlg::kYear, 2026, FALSE);
    ShowWindow(dialog_->m_hWnd, SW_SHOW);
    pctest::PumpPending();
    pctest::SaveScreenshot(pctest::CaptureClient(dialog_->m_hWnd), "list-printed-to-sent-dialog");
    SendMessageW(dialog_->m_hWnd, WM_COMMAND, IDOK, 0);
    const PrintedToSent& choice = dialog_->Choice();
    EXPECT_EQ(choice.slot, 1);
    EXPECT_EQ(choice.year, 2026);
    EXPECT_EQ(choice.target, 1);
    EXPECT_EQ(choice.value, 1);
    ASSERT_EQ(ApplyPrintedToSent(choice), 0);
    // The sample book marks every third record's front as printed.
    for (std::size_t i = 0; i < rids_.size(); ++i)
        EXPECT_EQ(SendMark(rids_[i], 1, 2026), i % 3 == 0 ? 2 : 0) << "record " << i;
    // The choice is remembered for the next time.
    CPrintedToSentDlg again;
    ASSERT_TRUE(again.Create(CPrintedToSentDlg::kTemplateId));
    EXPECT_EQ(GetDlgItemInt(again.m_hWnd, CPrintedToSentDlg::kYear, nullptr, FALSE), 2026u);
    EXPECT_EQ(SendDlgItemMessageW(again.m_hWnd, CPrintedToSentDlg::kTargetBox, CB_GETCURSEL, 0, 0), 1);
    again.DestroyWindow();
}

}  // namespace

