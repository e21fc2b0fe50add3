// The old-address conversion run in-process on the real engine, the user's
// answers given by a script as each dialog comes up: a dictionary that is
// missing or damaged is told and changes nothing; スキップ leaves a record,
// 中止 stops the walk, an edited new address is what is written; an address
// fitting only a company's own code is left alone; the whole run is undone
// in one step.
#include <windows.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "TestSupport.h"
#include "WindowTestKit.h"
#include "../dialogs/AnsweredBoxes.h"
#include "address/EngineValues.h"
#include "address/tools/OldAddressDialogs.h"
#include "address/tools/OldAddressRun.h"
#include "addressbook/Adl.h"
#include "runtime/core/SprArray.h"
#include "uilib/base/ProgramFolder.h"

namespace {

using dialogtest::g_boxes;

// The convert, check and progress windows share this caption, so the script tells them apart by
// their controls.
constexpr wchar_t kCaption[] = L"旧住所一括変換";
// The 三ヶ日 entry is of kind 2 alone, with no ordinary code beside it, and nothing here covers 津市.
// Of the five records in SetUp that leaves three to convert.
constexpr char kDictionary[] =
    "#old-address 1\n"
    "兵庫県\t篠山市\t北新町\t6692332\t兵庫県\t丹波篠山市\t北新町\t1\t\n"
    "福岡県\t筑紫郡那珂川町\t片縄\t8111201\t福岡県\t那珂川市\t片縄\t1\t\n"
    "静岡県\t浜松市北区\t三ヶ日町三ヶ日\t4311497\t静岡県\t浜松市浜名区\t三ヶ日町三ヶ日\t2\t三ケ日町　農業協同組合\n"
    "静岡県\t浜松市中区\t鍛冶町\t4300933\t静岡県\t浜松市中央区\t鍛冶町\t1\t\n";

// What the scripted user does with the check of one record (1件ずつ確認).
enum class Check { Take, Edit, Skip, Stop, StopInProgress };
// Answers are used up from the front, one for each check shown; once the list is empty, every
// further check is taken.
std::vector<Check> g_checks;
bool g_confirm = false;
std::vector<std::wstring> g_seen;  // the record each check showed (old line 1)

std::wstring Text(HWND dialog, int id)
{
    wchar_t text[256] = {};
    ::GetDlgItemTextW(dialog, id, text, 256);
    return text;
}

// Looks for the window that has both the button and the status line. The click is posted, not
// sent, so it is handled later by the message loop and not inside this callback. FALSE ends the
// enumeration.
BOOL CALLBACK PressStop(HWND window, LPARAM)
{
    HWND button = ::GetDlgItem(window, COldAddrProgressDlg::kButton);
    if (!button || !::GetDlgItem(window, COldAddrProgressDlg::kStatus))
        return TRUE;
    ::PostMessageW(window, WM_COMMAND, MAKEWPARAM(COldAddrProgressDlg::kButton, BN_CLICKED), reinterpret_cast<LPARAM>(button));
    return FALSE;
}

// Answers at most one dialog per timer tick: TRUE passes on to the next window, FALSE stops after
// an answer.
BOOL CALLBACK AnswerDialog(HWND window, LPARAM)
{
    wchar_t caption[64] = {};
    ::GetWindowTextW(window, caption, 64);
    // A window that is hidden, or disabled while a modal dialog is open above it, isn't waiting
    // for input and is passed over.
    if (std::wstring(caption) != kCaption || !::IsWindowVisible(window) || !::IsWindowEnabled(window))
        return TRUE;
    if (::GetDlgItem(window, COldAddrConvertDlg::kTarget)) {
        ::CheckDlgButton(window, COldAddrConvertDlg::kConfirm, g_confirm ? BST_CHECKED : BST_UNCHECKED);
        ::PostMessageW(window, WM_COMMAND, IDOK, 0);
    } else if (::GetDlgItem(window, COldAddrEditDlg::kStop)) {
        // Noted before the answer is posted, so g_seen also holds the records that are then
        // skipped or stopped at.
        g_seen.push_back(Text(window, COldAddrEditDlg::kOld[1]));
        const Check check = g_checks.empty() ? Check::Take : g_checks.front();
        if (!g_checks.empty())
            g_checks.erase(g_checks.begin());
        if (check == Check::Edit)
            ::SetDlgItemTextW(window, COldAddrEditDlg::kNew[2], L"ハイツ篠山 102号");
        // 中止 of the progress window while this record is being checked.
        if (check == Check::StopInProgress)
            ::EnumThreadWindows(::GetCurrentThreadId(), &PressStop, 0);
        // Edit and StopInProgress end in IDOK as well, so the record on show is still taken.
        // Posted messages come before WM_TIMER, so the command is handled before another tick
        // could answer the same dialog twice.
        const WPARAM command = check == Check::Skip   ? IDCANCEL
                               : check == Check::Stop ? MAKEWPARAM(COldAddrEditDlg::kStop, BN_CLICKED)
                                                      : IDOK;
        ::PostMessageW(window, WM_COMMAND, command, 0);
    } else {
        return TRUE;  // the progress window: left for the run
    }
    return FALSE;
}

// Runs from whichever message loop is active on this thread, including that of a modal dialog,
// which is how the script gets in while Run() is still blocking.
void CALLBACK AnswerTimer(HWND, UINT, UINT_PTR, DWORD) { ::EnumThreadWindows(::GetCurrentThreadId(), &AnswerDialog, 0); }

// A failed read gives a visible marker, so it can't pass for an empty cell in a comparison.
std::u16string CellOf(int rid, int item)
{
    CSprData value;
    return ADL_GetRecordItem(rid, 2, item, value) < 0 ? u"<unread>" : TextOf(value, 0);
}

class OldAddressRun : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_EQ(ADL_AppInit(), 0);
        // The item numbers are looked up once the engine is started, and serve both to write the
        // records here and to read them back in Addresses().
        postal_ = ADL_GetAddrTab2Item(11, 105);
        line1_ = ADL_GetAddrTab2Item(11, 106);
        line2_ = ADL_GetAddrTab2Item(11, 107);
        const char16_t* const records[][3] = {
            {u"佐藤　花子", u"669-2332", u"兵庫県篠山市北新町41"},
            {u"鈴木　一郎", u"811-1201", u"福岡県筑紫郡那珂川町片縄3-12"},
            {u"高橋　美咲", u"431-1414", u"静岡県浜松市北区三ヶ日町三ヶ日885"},
            {u"田中　健一", u"430-0933", u"静岡県浜松市中区鍛冶町100-1"},
            {u"伊藤　由美", u"514-0004", u"三重県津市栄町1-891"},
        };
        for (const auto& r : records) {
            CSprData values;
            auto& list = values.MakeAssoc();
            list.Insert(qn::spr::Key::Int(14)).SetText(r[0]);
            list.Insert(qn::spr::Key::Int(postal_)).SetText(r[1]);
            list.Insert(qn::spr::Key::Int(line1_)).SetText(r[2]);
            ASSERT_GT(ADL_ChgRecord(0, 2, values, 0), 0);
        }
        // Positions 1 to 5 match the five records above; rids_ keeps their order, on which kBefore
        // and rids_[0] rely.
        for (int p = 1; p <= 5; ++p)
            rids_.push_back(ADL_ChgRdno2Rid(p, -3, -3, -1));
        ASSERT_TRUE(dialogtest::CloseBoxesFromTheTable());
        dictionary_ = std::filesystem::path(GetProgramFolderPath()) / L"qnpmconv.dic";
        g_checks.clear();
        g_seen.clear();
        g_confirm = false;
        // With no window given, the timer gets a new id, which TearDown needs to stop it.
        timer_ = ::SetTimer(nullptr, 0, 50, &AnswerTimer);
    }
    // The progress window outlives Run(), so it is destroyed here; otherwise the next test's
    // ProgressStatus() would find it. The dictionary goes too, since one test starts from a
    // missing file.
    void TearDown() override
    {
        ::KillTimer(nullptr, timer_);
        std::error_code ignored;
        std::filesystem::remove(dictionary_, ignored);
        if (HWND progress = ::FindWindowW(L"#32770", kCaption))
            ::DestroyWindow(progress);
        dialogtest::StopClosingBoxes();
        ADL_AppTerm();
    }
    // Binary mode keeps the bytes as given, and the temporary stream is closed at the end of the
    // statement, before Run() opens the file.
    void WriteDictionary(const std::string& text) { std::ofstream(dictionary_, std::ios::binary) << text; }
    // Postal code and line 1 of each record, "|" between, a line each.
    std::u16string Addresses() const
    {
        std::u16string out;
        for (int rid : rids_)
            out += CellOf(rid, postal_) + u"|" + CellOf(rid, line1_) + u"|" + CellOf(rid, line2_) + u"\n";
        return out;
    }
    std::wstring ProgressStatus() const
    {
        HWND progress = ::FindWindowW(L"#32770", kCaption);
        return progress ? Text(progress, COldAddrProgressDlg::kStatus) + L" " + Text(progress, COldAddrProgressDlg::kCount)
                        : L"<none>";
    }
    void Run() { RunOldAddressConversion([](int) {}); }

    int postal_ = 0, line1_ = 0, line2_ = 0;
    std::vector<int> rids_;
    std::filesystem::path dictionary_;
    UINT_PTR timer_ = 0;
};

// Must match the records of SetUp in text and order.
const std::u16string kBefore = u"669-2332|兵庫県篠山市北新町41|\n"
                               u"811-1201|福岡県筑紫郡那珂川町片縄3-12|\n"
                               u"431-1414|静岡県浜松市北区三ヶ日町三ヶ日885|\n"
                               u"430-0933|静岡県浜松市中区鍛冶町100-1|\n"
                               u"514-0004|三重県津市栄町1-891|\n";

TEST_F(OldAddressRun, AMissingOrDamagedDictionaryIsToldAndNothingChanges)
{
    // An empty file, one cut off inside the fifth field of its first entry, and one whose entry
    // has two fields instead of nine.
    const std::string damaged[] = {"", std::string(kDictionary).substr(0, 60), "#old-address 1\n兵庫県\t篠山市\n"};
    // Has to come before the loop, which leaves a file behind.
    Run();  // no file
    EXPECT_EQ(g_boxes, std::vector<std::wstring>{L"旧住所の辞書を開けませんでした。"});
    for (const std::string& text : damaged) {
        g_boxes.clear();
        WriteDictionary(text);
        Run();
        EXPECT_EQ(g_boxes, std::vector<std::wstring>{L"旧住所の辞書を開けませんでした。"}) << text.size();
    }
    EXPECT_EQ(Addresses(), kBefore);
    EXPECT_EQ(ProgressStatus(), L"<none>") << "no run started";
}

TEST_F(OldAddressRun, EveryOldNameIsConvertedAndTheWholeRunIsOneUndoStep)
{
    WriteDictionary(kDictionary);
    Run();
    // The text after << is evaluated only on failure, so g_boxes[0] isn't read while the list is
    // empty.
    EXPECT_TRUE(g_boxes.empty()) << g_boxes[0];
    // 三ヶ日: only the co-op's own code, and the record names no company.
    EXPECT_EQ(Addresses(), u"669-2332|兵庫県丹波篠山市北新町41|\n"
                           u"811-1201|福岡県那珂川市片縄3-12|\n"
                           u"431-1414|静岡県浜松市北区三ヶ日町三ヶ日885|\n"
                           u"430-0933|静岡県浜松市中央区鍛冶町100-1|\n"
                           u"514-0004|三重県津市栄町1-891|\n");
    // Five records less 三ヶ日 and 津市 make 3. The postal codes look untouched because the records
    // already hold the ones the dictionary gives.
    EXPECT_EQ(ProgressStatus(), L"変換が終了しました。 3 件");
    // A single undo must bring back all three records, not just the last one written.
    ASSERT_EQ(ADL_ExeUndo(), 0);
    EXPECT_EQ(Addresses(), kBefore);
}

TEST_F(OldAddressRun, EachRecordCheckedCanBeTakenEditedSkippedOrTheRunStopped)
{
    WriteDictionary(kDictionary);
    g_confirm = true;
    // The 三ヶ日 record brings up no check, so Stop falls on the fourth record, 鍛冶町, and not on the
    // third.
    g_checks = {Check::Edit, Check::Skip, Check::Stop};
    Run();
    EXPECT_EQ(g_seen, (std::vector<std::wstring>{L"兵庫県篠山市北新町41", L"福岡県筑紫郡那珂川町片縄3-12",
                                                 L"静岡県浜松市中区鍛冶町100-1"}));
    EXPECT_EQ(Addresses(), u"669-2332|兵庫県丹波篠山市北新町41|ハイツ篠山 102号\n"
                           u"811-1201|福岡県筑紫郡那珂川町片縄3-12|\n"
                           u"431-1414|静岡県浜松市北区三ヶ日町三ヶ日885|\n"
                           u"430-0933|静岡県浜松市中区鍛冶町100-1|\n"
                           u"514-0004|三重県津市栄町1-891|\n");
    // Only the edited record was written; the skipped one and the one stopped at don't count.
    EXPECT_EQ(ProgressStatus(), L"変換が終了しました。 1 件");
}

TEST_F(OldAddressRun, StopInTheProgressWindowEndsTheWalkAtTheNextRecord)
{
    WriteDictionary(kDictionary);
    g_confirm = true;
    // One answer is enough: had the stop been missed, the later records would be taken by default
    // and show up in g_seen and in the second record's address.
    g_checks = {Check::StopInProgress};
    Run();
    EXPECT_EQ(g_seen, std::vector<std::wstring>{L"兵庫県篠山市北新町41"}) << "no record after the stop is checked";
    EXPECT_EQ(CellOf(rids_[0], line1_), u"兵庫県丹波篠山市北新町41") << "the record being checked is still taken";
    EXPECT_EQ(CellOf(rids_[1], line1_), u"福岡県筑紫郡那珂川町片縄3-12");
    EXPECT_EQ(ProgressStatus(), L"変換が終了しました。 1 件");
}

TEST_F(OldAddressRun, ABookWithNothingToConvertSaysSoInTheList)
{
    // A well-formed dictionary, so the run does start, but it names no municipality found in the
    // book.
    WriteDictionary("#old-address 1\n北海道\t札幌市白石区\t栄通\t0030021\t北海道\t札幌市白石区\t栄通\t1\t\n");
    Run();
    EXPECT_EQ(Addresses(), kBefore);
    HWND progress = ::FindWindowW(L"#32770", kCaption);
    ASSERT_NE(progress, nullptr);
    EXPECT_EQ(::SendDlgItemMessageW(progress, COldAddrProgressDlg::kList, LB_GETCOUNT, 0, 0), 1);
    // LB_GETTEXT is given no buffer length, so the array has to be large enough for the whole
    // entry and its terminator.
    wchar_t line[64] = {};
    ::SendDlgItemMessageW(progress, COldAddrProgressDlg::kList, LB_GETTEXT, 0, reinterpret_cast<LPARAM>(line));
    EXPECT_STREQ(line, L"変換対象が見つかりませんでした。");
    // Once the run has ended, the button that stopped it reads 閉じる.
    EXPECT_EQ(Text(progress, COldAddrProgressDlg::kButton), L"閉じる");
}

}  // namespace
