// The greeting panel in the running program: on the ひと言入力 screen of the
// front side the list gets the panel; greetings typed there for two
// records in turn are in the book saved, and the panel puts the greeting
// frame on the card and takes it away again.
#include <gtest/gtest.h>

#include <windows.h>

#include <filesystem>
#include <string>

#include "address/AddressProgramKit.h"
#include "TestSupport.h"
#include "WindowTestKit.h"
#include "app/frame/RunningProgram.h"
#include "addressbook/Adl.h"
#include "commands/CommandIds.h"

namespace greetingpanelprogram {

constexpr int kGreeting = 16454, kName = 16485, kNext = 16687, kShowList = 7021, kInsertFrame = 7017,
              kDeleteFrame = 7028;
constexpr int kKeyboard = 16693, kShowCard = 7027, kCardNames = 16492;
constexpr int kAnswerYes = 1008, kAnswerNo = 1009;

// The greeting page's control (its ids are unique on the panel's page).
HWND PanelControl(HWND frame, int id)
{
    HWND showList = pctest::FindDescendantById(frame, kShowList);
    return showList ? GetDlgItem(GetParent(showList), id) : nullptr;
}

int FillGreetingBook(int count)
{
    const int filled = adltest::FillSampleBook(count);
    static const char16_t* const kNames[] = {u"𠮷田　三郎", u"髙橋　花子", u"ｶﾞｲﾄﾞ　次郎"};
    for (int i = 0; i < filled && i < 3; ++i)
        ADL_ChgRecordItem(ADL_ChgRdno2Rid(i + 1, -3, -3, -1), 2, 14, adltest::Text(kNames[i]));
    return filled;
}

// The greeting of a name's record in the book file, for the kind and year.
std::u16string GreetingInBook(const std::filesystem::path& book, const std::wstring& name, int year)
{
    std::u16string found = u"<no record>";
    if (ADL_AppInit() != 0) return found;
    if (ADL_ReadJyusyo(book.wstring().c_str(), L"", 1, 1, 0) >= 0) {
        for (int n = 1; n <= ADL_GetRecordCount(-2, -2, 0); ++n) {
            const int rid = ADL_ChgRdno2Rid(n, -3, -3, -1);
            CSprData value;
            ADL_GetRecordItem(rid, 2, 14, value, 1);
            const std::u16string shown = value.IsNil() ? std::u16string() : value.ToText().Str();
            if (shown != std::u16string(name.begin(), name.end())) continue;
            CSprString text;
            found = ADL_GetMimaiComment(rid, 1, year, text) == 0 ? text.Str() : u"<unreadable>";
        }
    }
    ADL_AppTerm();
    return found;
}

void Type(HWND field, const std::wstring& text)
{
    SendMessageW(field, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text.c_str()));
}

// Closes the program: the book is saved (はい), the card is not (いいえ).
void CloseSavingTheBook(running::Program& program)
{
    PostMessageW(program.frame, WM_CLOSE, 0, 0);
    for (int asked = 0; asked < 3; ++asked) {
        HWND question = running::WaitForOtherWindow(program, L"保存しますか", asked ? 3000 : 8000);
        if (!question) break;
        const bool card = running::WindowTexts(question).find(L"はがき") != std::wstring::npos;
        PostMessageW(question, WM_COMMAND, card ? kAnswerNo : kAnswerYes, 0);
        pctest::WaitUntil([&] { return !IsWindow(question); }, 5000);
    }
    ASSERT_EQ(program.process.WaitForExit(30000), 0u);
    program = running::Program{};
}

TEST(GreetingPanelProgram, GreetingsTypedForTwoRecordsAreSavedAndTheFrameComesAndGoes)
{
    pctest::TempDir dir;
    const std::filesystem::path book = dir.path() / L"年賀状 2027.qnr";
    ASSERT_TRUE(addressprogram::WriteSampleBook(book, 3, &FillGreetingBook));
    HWND grid = nullptr;
    running::Program program = addressprogram::LaunchOnBook(book, grid);
    ASSERT_NE(program.frame, nullptr);
    PostMessageW(program.frame, WM_COMMAND, ID_おもて編集, 0);
    PostMessageW(program.frame, WM_COMMAND, ID_ひと言入力を表示, 0);
    HWND field = nullptr;
    const bool shown = pctest::WaitUntil([&] { return (field = PanelControl(program.frame, kGreeting)) != nullptr; }, 15000);
    if (!shown) pctest::SaveScreenshot(pctest::CaptureClient(program.frame), "card-greeting-panel-missing");
    ASSERT_TRUE(shown) << "no greeting panel; windows open: " << running::OtherWindows(program).size();
    HWND name = PanelControl(program.frame, kName);
    std::wstring firstName;
    ASSERT_TRUE(pctest::WaitUntil([&] { return !(firstName = addressprogram::TextOf(name)).empty(); }, 5000));
    const int year = static_cast<int>(GetDlgItemInt(GetParent(field), 16458, nullptr, FALSE));
    ASSERT_GE(year, 2026);

    const std::wstring first = L"謹賀新年　旧年中は大変お世話になりました〜本年もご家族の皆様にとって良い年になりますように";
    Type(field, first);
    // The next record: what was typed is written before the card moves on.
    PostMessageW(GetParent(field), WM_COMMAND, MAKEWPARAM(kNext, BN_CLICKED),
                 reinterpret_cast<LPARAM>(PanelControl(program.frame, kNext)));
    std::wstring secondName;
    ASSERT_TRUE(pctest::WaitUntil(
        [&] { return (secondName = addressprogram::TextOf(name)) != firstName && !secondName.empty(); }, 5000));
    EXPECT_TRUE(pctest::WaitUntil([&] { return addressprogram::TextOf(field).empty(); }, 3000));
    const std::wstring second = L"ｶﾞｲﾄﾞの件ありがとうございました";
    Type(field, second);
    pctest::WaitUntil([] { return false; }, 800);  // the commit after the pause

    // The greeting frame goes onto the card and comes off again.
    PostMessageW(GetParent(field), WM_COMMAND, MAKEWPARAM(kInsertFrame, BN_CLICKED),
                 reinterpret_cast<LPARAM>(PanelControl(program.frame, kInsertFrame)));
    HWND remove = PanelControl(program.frame, kDeleteFrame);
    EXPECT_TRUE(pctest::WaitUntil([&] { return IsWindowVisible(remove) != FALSE; }, 5000))
        << "no frame; windows open: " << running::OtherWindows(program).size();
    RedrawWindow(program.frame, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
    EXPECT_TRUE(pctest::SaveScreenshot(pctest::CaptureClient(program.frame), "card-greeting-panel-program"));
    PostMessageW(GetParent(field), WM_COMMAND, MAKEWPARAM(kDeleteFrame, BN_CLICKED), reinterpret_cast<LPARAM>(remove));
    EXPECT_TRUE(pctest::WaitUntil([&] { return IsWindowVisible(PanelControl(program.frame, kInsertFrame)) != FALSE; }, 5000));

    // The kana keyboard opens over the page for the greeting.
    const auto click = [&](int id) {
        PostMessageW(GetParent(field), WM_COMMAND, MAKEWPARAM(id, BN_CLICKED),
                     reinterpret_cast<LPARAM>(PanelControl(program.frame, id)));
    };
    click(kKeyboard);
    EXPECT_TRUE(pctest::WaitUntil(
        [&] { return SendMessageW(PanelControl(program.frame, kKeyboard), BM_GETCHECK, 0, 0) == BST_CHECKED; }, 5000));
    pctest::WaitUntil([] { return false; }, 300);
    RedrawWindow(program.frame, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
    EXPECT_TRUE(pctest::SaveScreenshot(pctest::CaptureWithPopups(program.frame, running::OtherWindows(program)),
                                       "card-greeting-panel-keyboard-program"));
    click(kKeyboard);
    EXPECT_TRUE(pctest::WaitUntil(
        [&] { return SendMessageW(PanelControl(program.frame, kKeyboard), BM_GETCHECK, 0, 0) == BST_UNCHECKED; }, 5000));

    // カード: the addressee's card stands in the list's place; 一覧 brings the list back.
    click(kShowCard);
    EXPECT_TRUE(pctest::WaitUntil(
        [&] { return pctest::FindDescendantById(program.frame, kCardNames) != nullptr && !IsWindowVisible(grid); }, 5000));
    RedrawWindow(program.frame, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
    EXPECT_TRUE(pctest::SaveScreenshot(pctest::CaptureClient(program.frame), "card-greeting-panel-card-program"));
    field = PanelControl(program.frame, kGreeting);
    click(kShowList);
    EXPECT_TRUE(pctest::WaitUntil([&] { return IsWindowVisible(grid) != FALSE; }, 5000));

    // The book is saved (はい); the card is not (いいえ).
    CloseSavingTheBook(program);
    if (HasFatalFailure()) return;
    EXPECT_EQ(GreetingInBook(book, firstName, year), std::u16string(first.begin(), first.end()));
    EXPECT_EQ(GreetingInBook(book, secondName, year), std::u16string(second.begin(), second.end()));
}

// 文例: the shipped example sentences stand in the list's place; one chosen
// and 反映 goes into the greeting, which the saved book keeps.
TEST(GreetingPanelProgram, ASampleSentenceChosenGoesIntoTheGreeting)
{
    constexpr int kShowSamples = 7023, kApplySample = 7029, kFirstList = 6251, kSentences = 6021;
    pctest::TempDir dir;
    const std::filesystem::path book = dir.path() / L"文例 2027.qnr";
    ASSERT_TRUE(addressprogram::WriteSampleBook(book, 3, &FillGreetingBook));
    HWND grid = nullptr;
    running::Program program = addressprogram::LaunchOnBook(book, grid);
    ASSERT_NE(program.frame, nullptr);
    PostMessageW(program.frame, WM_COMMAND, ID_おもて編集, 0);
    PostMessageW(program.frame, WM_COMMAND, ID_ひと言入力を表示, 0);
    HWND field = nullptr;
    ASSERT_TRUE(pctest::WaitUntil([&] { return (field = PanelControl(program.frame, kGreeting)) != nullptr; }, 15000))
        << "no greeting panel; windows open: " << running::OtherWindows(program).size();
    HWND name = PanelControl(program.frame, kName);
    std::wstring firstName;
    ASSERT_TRUE(pctest::WaitUntil([&] { return !(firstName = addressprogram::TextOf(name)).empty(); }, 5000));
    const int year = static_cast<int>(GetDlgItemInt(GetParent(field), 16458, nullptr, FALSE));
    const auto click = [&](int id) {
        PostMessageW(GetParent(field), WM_COMMAND, MAKEWPARAM(id, BN_CLICKED),
                     reinterpret_cast<LPARAM>(PanelControl(program.frame, id)));
    };
    ASSERT_TRUE(pctest::WaitUntil([&] { return IsWindowEnabled(PanelControl(program.frame, kShowSamples)) != FALSE; }, 5000));
    click(kShowSamples);
    HWND sentences = nullptr;
    const bool listed = pctest::WaitUntil([&] {
        sentences = pctest::FindDescendantById(program.frame, kSentences);
        return sentences && IsWindowVisible(sentences) && SendMessageW(sentences, LB_GETCOUNT, 0, 0) > 1;
    }, 10000);
    if (!listed) pctest::SaveScreenshot(pctest::CaptureClient(program.frame), "card-greeting-samples-missing");
    ASSERT_TRUE(listed) << "no sample sentences (list " << (sentences ? "made" : "not made") << "); windows open: "
                        << running::OtherWindows(program).size();
    EXPECT_FALSE(IsWindowVisible(grid)) << "the samples stand in the list's place";
    // The card is made again for the new display type: its controls are new,
    // with 反映 shown.
    HWND apply = nullptr;
    ASSERT_TRUE(pctest::WaitUntil([&] {
        apply = PanelControl(program.frame, kApplySample);
        return apply && IsWindowVisible(apply);
    }, 10000));
    field = PanelControl(program.frame, kGreeting);
    ASSERT_NE(field, nullptr);
    HWND categories = pctest::FindDescendantById(program.frame, kFirstList);
    EXPECT_GE(SendMessageW(categories, LB_GETCOUNT, 0, 0), 8) << "the shipped categories";
    // The list found above may have gone with the card made again.
    ASSERT_TRUE(pctest::WaitUntil([&] {
        sentences = pctest::FindDescendantById(program.frame, kSentences);
        return sentences && IsWindowVisible(sentences) && SendMessageW(sentences, LB_GETCOUNT, 0, 0) > 1;
    }, 10000));

    // The first sentence of the first category, 反映 into the empty greeting.
    // The card may still be made again once more: its list and 反映 are found
    // and the sentence chosen anew until 反映 takes it.
    ASSERT_TRUE(pctest::WaitUntil([&] {
        sentences = pctest::FindDescendantById(program.frame, kSentences);
        apply = PanelControl(program.frame, kApplySample);
        if (!sentences || !apply)
            return false;
        if (IsWindowEnabled(apply))
            return true;
        SendMessageW(sentences, LB_SETCURSEL, 0, 0);
        PostMessageW(GetParent(sentences), WM_COMMAND, MAKEWPARAM(kSentences, LBN_SELCHANGE), reinterpret_cast<LPARAM>(sentences));
        pctest::PumpFor(300);
        return IsWindowEnabled(apply) != FALSE;
    }, 10000));
    field = PanelControl(program.frame, kGreeting);
    ASSERT_NE(field, nullptr);
    Type(field, L"");
    click(kApplySample);
    const std::wstring expected = L"謹んで新年のお慶びを申し上げます";
    EXPECT_TRUE(pctest::WaitUntil([&] { return addressprogram::TextOf(field) == expected; }, 5000))
        << "greeting: " << addressprogram::TextOf(field).size() << " characters; windows open: "
        << running::OtherWindows(program).size() << "; answers: " << [&] {
               DWORD_PTR r = 0;
               return SendMessageTimeoutW(program.frame, WM_NULL, 0, 0, SMTO_ABORTIFHUNG, 3000, &r) != 0;
           }() << "; field " << (IsWindow(field) ? "alive" : "gone");
    RedrawWindow(program.frame, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
    EXPECT_TRUE(pctest::SaveScreenshot(pctest::CaptureWithPopups(program.frame, running::OtherWindows(program)),
                                       "card-greeting-samples-program"));

    // The trailing empty line leaves 反映 greyed.
    const auto count = SendMessageW(sentences, LB_GETCOUNT, 0, 0);
    SendMessageW(sentences, LB_SETCURSEL, static_cast<WPARAM>(count - 1), 0);
    PostMessageW(GetParent(sentences), WM_COMMAND, MAKEWPARAM(kSentences, LBN_SELCHANGE), reinterpret_cast<LPARAM>(sentences));
    EXPECT_TRUE(pctest::WaitUntil([&] { return IsWindowEnabled(apply) == FALSE; }, 5000));
    click(kShowList);
    EXPECT_TRUE(pctest::WaitUntil([&] { return IsWindowVisible(grid) != FALSE; }, 5000));

    CloseSavingTheBook(program);
    if (HasFatalFailure()) return;
    EXPECT_EQ(GreetingInBook(book, firstName, year), std::u16string(expected.begin(), expected.end()));
}

}  // namespace greetingpanelprogram
