// Unfinished cards in the running program: a changed card kept at exit
// under a Japanese name comes back whole from the start screen at the next
// start, past an unfinished card that is damaged.
#include <windows.h>

#include <commctrl.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "LayoutFixtures.h"
#include "RunningProgram.h"
#include "ShownCard.h"
#include "TestSupport.h"
#include "WindowTestKit.h"
#include "card/DraftHeader.h"
#include "card/DraftListDialog.h"
#include "card/DraftQuitDialog.h"
#include "card/DraftStore.h"
#include "card/startscreen/StartScreenWindow.h"
#include "commands/CommandIds.h"
#include "layout/Pcx.h"
#include "uilib/text/WideString.h"

namespace fs = std::filesystem;

namespace {

constexpr int kYes = 1008, kNo = 1009;
constexpr int kFirstDraftAction = CStartScreenWindow::kFirstActionId;
const std::wstring kName = L"年賀状2027（家族）";
const std::wstring kDamaged = L"ソ表の下書き";
const std::wstring kTakenOver = L"2000書きかけ";
const std::wstring kListName = L"住所録の確認（𠮷田家）";

// The texts of the card file's text frames, in order; empty when unreadable.
std::vector<std::u16string> FrameTexts(const fs::path& file) {
    std::vector<std::u16string> texts;
    PCXDOC doc = PCX_Open();
    pcxtest::Request request(file);
    if (doc && PCX_Load(doc, request.get(), nullptr) != 0)
        for (int i = 0; i < PCX_GetAreaCount(doc); ++i)
            if (PCX_GetAreaData(doc, i)->areaType == 6)
                texts.push_back(pcxtest::Text(PCX_GetAreaData(doc, i)->frameText));
    PCX_Close(doc);
    return texts;
}

// The pixel sizes of the card file's pictures, in order.
std::vector<std::pair<long, long>> PictureSizes(const fs::path& file) {
    std::vector<std::pair<long, long>> sizes;
    PCXDOC doc = PCX_Open();
    pcxtest::Request request(file);
    if (doc && PCX_Load(doc, request.get(), nullptr) != 0) {
        for (int i = 0; i < PCX_GetAreaCount(doc); ++i) {
            PcxSize size{};
            if (PCX_GetAreaData(doc, i)->areaType == 5 && PCX_GetPictureSize(doc, i, &size) == 0)
                sizes.emplace_back(size.cx, size.cy);
        }
    }
    PCX_Close(doc);
    return sizes;
}

using shown::ShownCardTitle;

void Press(HWND window, int id) { ::PostMessageW(window, WM_COMMAND, static_cast<WPARAM>(id), 0); }

}  // namespace

// Outside the unnamed namespace: the test classes gtest derives from it are not in one.
class DraftProgram : public ::testing::Test {
protected:
    void SetUp() override {
        store = CDraftStore::ForUser();
        ASSERT_TRUE(store);
        store->DeleteDraft(kName);
        store->DeleteDraft(kDamaged);
        store->DeleteDraft(kTakenOver);
        savedMode = running::ReadState(L"Mode");
        savedCard = running::ReadState(L"Card");
    }
    void TearDown() override {
        if (program.process.Started() && program.process.Running())
            ::TerminateProcess(program.process.Handle(), 1);
        if (store) {
            store->DeleteDraft(kName);
            store->DeleteDraft(kDamaged);
            store->DeleteDraft(kTakenOver);
            store->DeleteDraft(kListName);
            ::DeleteFileW((fs::path(store->Root()).parent_path() / L"RESUME.DAT").c_str());
            ::DeleteFileW((fs::path(store->Root()).parent_path() / L"PTTMP0.JYT").c_str());
        }
        running::WriteState(L"Mode", savedMode);
        // A run that ends on the list alone must not leave the next program
        // of the prefix without its address card.
        running::WriteState(L"Card", savedCard);
        running::SetStartScreenShown(false);
    }
    void Shot(const char* name) {
        pctest::SaveScreenshot(pctest::CaptureWithPopups(program.frame, running::OtherWindows(program)), name);
    }

    std::optional<CDraftStore> store;
    std::optional<DWORD> savedMode, savedCard;
    running::Program program;
    pctest::TempDir dir;
};

TEST_F(DraftProgram, CardKeptAtExitComesBackFromTheStartScreen) {
    // A New Year card to 𠮷田 三郎, saved under its own name (the command
    // line takes names in code page 932 only).
    const fs::path file = dir.path() / L"三郎様へ年賀.pco";
    {
        pcxtest::CardFixture card;
        const int name = pcxtest::AddArea(card.doc, 6, PcxRect{-1, -1, -1, -1});
        pcxtest::Assign(PCX_GetAreaData(card.doc, name)->frameText, u"𠮷田 三郎 様");
        pcxtest::Request request(file);
        ASSERT_NE(PCX_SaveAs(card.doc, request.get(), 0), 0);
    }
    const std::vector<std::u16string> before = FrameTexts(file);
    ASSERT_EQ(before, (std::vector<std::u16string>{u"謹賀新年", u"𠮷田 三郎 様"}));
    const std::vector<std::pair<long, long>> pictures = PictureSizes(file);
    ASSERT_FALSE(pictures.empty());
    ASSERT_GT(pictures[0].first, 0);

    // Opened, changed (a text frame more) and kept as an unfinished card.
    program = running::Launch(L"\"" + file.wstring() + L"\"", SW_SHOWMAXIMIZED);
    ASSERT_NE(program.frame, nullptr);
    const std::wstring title = L"おもて面：三郎様へ年賀";
    ASSERT_TRUE(pctest::WaitUntil([&] { return ShownCardTitle(program.frame) == title; }, 15000))
        << WideToCp932(ShownCardTitle(program.frame)) << " / " << WideToCp932(running::OtherWindowTexts(program));
    ::WaitForInputIdle(program.process.Handle(), 5000);
    ::SendMessageW(program.frame, WM_COMMAND, ID_文章作成, 0);
    ASSERT_TRUE(pctest::WaitUntil([&] { return ShownCardTitle(program.frame) == title + L" *"; }, 10000));
    ::PostMessageW(program.frame, WM_COMMAND, ID_はがきの書きかけ終了, 0);
    HWND question = running::WaitForOtherWindow(program, L"書きかけとして保存して終了しますか");
    ASSERT_NE(question, nullptr) << WideToCp932(running::OtherWindowTexts(program));
    Press(question, kYes);
    HWND quit = running::WaitForOtherWindow(program, L"", 10000, CDraftQuitDialog::kKeepCopy);
    ASSERT_NE(quit, nullptr) << WideToCp932(running::OtherWindowTexts(program));
    EXPECT_TRUE(::IsWindowVisible(::GetDlgItem(quit, CDraftQuitDialog::kKeepCopy))) << "the card has a file";
    ::SetWindowTextW(::GetDlgItem(quit, CDraftQuitDialog::kName), kName.c_str());
    ::SendMessageW(::GetDlgItem(quit, CDraftQuitDialog::kKeepCopy), BM_CLICK, 0, 0);
    Shot("draft-quit-program");
    Press(quit, IDOK);
    ASSERT_EQ(program.process.WaitForExit(30000), 0u) << WideToCp932(running::OtherWindowTexts(program));
    program = running::Program{};
    EXPECT_EQ(FrameTexts(file), before) << "keeping a copy leaves the card's file alone";
    ASSERT_TRUE(store->Exists(kName));

    // A second unfinished card whose header is damaged.
    fs::create_directories(fs::path(store->Root()) / kDamaged);
    std::ofstream(fs::path(store->Root()) / kDamaged / L"RESUME.DAT", std::ios::binary) << "PK\x03\x04 broken";

    // The next start offers 書きかけの続き; the list names the damaged one
    // and offers the kept one.
    running::SetStartScreenShown(true);
    program = running::LaunchAsSet();
    ASSERT_NE(program.frame, nullptr);
    HWND screen = running::WaitForOtherWindow(program, L"", 20000, kFirstDraftAction + 6);
    ASSERT_NE(screen, nullptr);
    ASSERT_TRUE(::IsWindowEnabled(::GetDlgItem(screen, kFirstDraftAction + 8)));
    pctest::SaveScreenshot(pctest::CaptureClient(screen), "draft-start-screen");
    ::PostMessageW(::GetDlgItem(screen, kFirstDraftAction + 8), BM_CLICK, 0, 0);
    HWND damaged = running::WaitForOtherWindow(program, L"壊れているため");
    ASSERT_NE(damaged, nullptr) << WideToCp932(running::OtherWindowTexts(program));
    EXPECT_NE(running::WindowTexts(damaged).find(L"「" + kDamaged + L"」"), std::wstring::npos);
    Press(damaged, kYes);
    HWND list = running::WaitForOtherWindow(program, L"", 10000, CDraftListDialog::kList);
    ASSERT_NE(list, nullptr) << WideToCp932(running::OtherWindowTexts(program));
    HWND rows = ::GetDlgItem(list, CDraftListDialog::kList);
    EXPECT_EQ(::SendMessageW(rows, LVM_GETITEMCOUNT, 0, 0), 1);
    Shot("draft-list-program");
    Press(list, IDOK);

    // The card's file is as it was when the card was kept: the program offers
    // it in place of the kept changes; いいえ keeps them.
    HWND original = running::WaitForOtherWindow(program, L"書きかけとして残したあと変更されていません");
    ASSERT_NE(original, nullptr) << WideToCp932(running::OtherWindowTexts(program));
    EXPECT_NE(running::WindowTexts(original).find(L"「三郎様へ年賀.pco」"), std::wstring::npos)
        << WideToCp932(running::WindowTexts(original));
    pctest::SaveScreenshot(pctest::CaptureWithPopups(program.frame, {original}), "draft-original-question");
    Press(original, kNo);

    // The same card, changed as it was, bound to its own file.
    ASSERT_TRUE(pctest::WaitUntil([&] { return ShownCardTitle(program.frame) == title + L" *"; }, 15000))
        << WideToCp932(ShownCardTitle(program.frame)) << " / " << WideToCp932(running::OtherWindowTexts(program));
    ::WaitForInputIdle(program.process.Handle(), 5000);
    ::Sleep(500);
    Shot("draft-resumed");
    EXPECT_TRUE(running::OtherWindows(program).empty()) << WideToCp932(running::OtherWindowTexts(program));
    // Saved now, its file holds the greeting, the addressee and the new frame.
    ::SendMessageW(program.frame, WM_COMMAND, ID_はがき上書き保存, 0);
    EXPECT_TRUE(pctest::WaitUntil([&] { return FrameTexts(file).size() == before.size() + 1; }, 10000));
    const std::vector<std::u16string> after = FrameTexts(file);
    ASSERT_GE(after.size(), 2u);
    EXPECT_EQ(after[0], u"謹賀新年");
    EXPECT_EQ(after[1], u"𠮷田 三郎 様");
    EXPECT_EQ(PictureSizes(file), pictures) << "the picture came back with the card";
    ::PostMessageW(program.frame, WM_COMMAND, ID_ポルタカードの終了, 0);
    EXPECT_EQ(program.process.WaitForExit(30000), 0u) << WideToCp932(running::OtherWindowTexts(program));
    program = running::Program{};
    EXPECT_TRUE(store->Exists(kName)) << "continuing does not delete the unfinished card";
}

// An unfinished card an earlier version kept in the work folder itself: the
// start screen's 書きかけの続き lists it as 2000書きかけ and resumes it.
TEST_F(DraftProgram, AnEarlierVersionsUnfinishedCardIsListedAndResumed) {
    const fs::path work = fs::path(store->Root()).parent_path();
    fs::create_directories(work);
    const fs::path copy = work / L"PTTMP0.JYT";
    {
        pcxtest::CardFixture card;
        const int name = pcxtest::AddArea(card.doc, 6, PcxRect{-1, -1, -1, -1});
        pcxtest::Assign(PCX_GetAreaData(card.doc, name)->frameText, u"三重県四日市市の𠮷田様へ");
        pcxtest::Request request(copy);
        ASSERT_NE(PCX_SaveAs(card.doc, request.get(), 0), 0);
    }
    CDraftHeader header;
    header.savedSide = 0;
    CDraftSheetEntry entry;
    entry.dataPath = copy.wstring();
    entry.editFlag = 1;
    entry.flags = CDraftSheetEntry::kInFolder;
    header.front.push_back(entry);
    const std::vector<std::uint8_t> bytes = header.Serialize();
    pctest::WriteFileBytes(work / L"RESUME.DAT", std::string(bytes.begin(), bytes.end()));

    running::SetStartScreenShown(true);
    program = running::LaunchAsSet();
    ASSERT_NE(program.frame, nullptr);
    HWND screen = running::WaitForOtherWindow(program, L"", 20000, kFirstDraftAction + 6);
    ASSERT_NE(screen, nullptr);
    ASSERT_TRUE(::IsWindowEnabled(::GetDlgItem(screen, kFirstDraftAction + 8))) << "the taken-over card counts";
    ::PostMessageW(::GetDlgItem(screen, kFirstDraftAction + 8), BM_CLICK, 0, 0);
    HWND list = running::WaitForOtherWindow(program, L"", 10000, CDraftListDialog::kList);
    ASSERT_NE(list, nullptr) << WideToCp932(running::OtherWindowTexts(program));
    // Names sort by code page 932: the digits of 2000書きかけ put it first,
    // where the list's choice starts; the text saved below tells it was this one.
    EXPECT_GE(::SendMessageW(::GetDlgItem(list, CDraftListDialog::kList), LVM_GETITEMCOUNT, 0, 0), 1);
    ::WaitForInputIdle(program.process.Handle(), 5000);
    pctest::PumpFor(500);  // for the picture only: the list has painted
    pctest::SaveScreenshot(pctest::CaptureWithPopups(program.frame, {list}), "draft-taken-over-list");
    EXPECT_FALSE(fs::exists(work / L"RESUME.DAT"));
    EXPECT_TRUE(store->Exists(kTakenOver));
    Press(list, IDOK);
    ASSERT_TRUE(pctest::WaitUntil(
        [&] {
            const std::wstring title = ShownCardTitle(program.frame);
            return title.size() > 2 && title.ends_with(L" *");
        },
        15000))
        << WideToCp932(ShownCardTitle(program.frame)) << " / " << WideToCp932(running::OtherWindowTexts(program));
    ::WaitForInputIdle(program.process.Handle(), 5000);
    pctest::PumpFor(500);
    Shot("draft-taken-over-resumed");
    EXPECT_TRUE(running::OtherWindows(program).empty()) << WideToCp932(running::OtherWindowTexts(program));
    // Saved under a name, the card holds the text it was kept with.
    const fs::path saved = dir.path() / L"四日市の𠮷田様へ.pco";
    ::PostMessageW(program.frame, WM_COMMAND, ID_はがき名前を付けて保存, 0);
    ASSERT_TRUE(running::AnswerFileDialog(program, saved.wstring()));
    ASSERT_TRUE(pctest::WaitUntil([&] { return fs::exists(saved); }, 10000));
    const std::vector<std::u16string> texts = FrameTexts(saved);
    EXPECT_NE(std::find(texts.begin(), texts.end(), u"三重県四日市市の𠮷田様へ"), texts.end());
    ::PostMessageW(program.frame, WM_COMMAND, ID_ポルタカードの終了, 0);
    EXPECT_EQ(program.process.WaitForExit(30000), 0u) << WideToCp932(running::OtherWindowTexts(program));
    program = running::Program{};
}

// The address list kept with the address card floating over it comes back
// with the card floating again.
TEST_F(DraftProgram, TheFloatingAddressCardComesBackWithTheList) {
    constexpr wchar_t kCardWindow[] = L"カード切替";
    program = running::Launch(L"/AMJ");
    ASSERT_NE(program.frame, nullptr);
    ::SendMessageW(program.frame, WM_COMMAND, ID_一覧表表示, 0);
    ::PostMessageW(program.frame, WM_COMMAND, ID_カード表示On_Off, 0);
    HWND floating = running::WaitForOtherWindow(program, kCardWindow, 10000);
    ASSERT_NE(floating, nullptr) << WideToCp932(running::OtherWindowTexts(program));
    ::PostMessageW(program.frame, WM_COMMAND, ID_はがきの書きかけ終了, 0);
    HWND question = running::WaitForOtherWindow(program, L"書きかけとして保存して終了しますか");
    ASSERT_NE(question, nullptr) << WideToCp932(running::OtherWindowTexts(program));
    Press(question, kYes);
    HWND quit = running::WaitForOtherWindow(program, L"", 10000, CDraftQuitDialog::kName);
    ASSERT_NE(quit, nullptr) << WideToCp932(running::OtherWindowTexts(program));
    ::SetWindowTextW(::GetDlgItem(quit, CDraftQuitDialog::kName), kListName.c_str());
    Press(quit, IDOK);
    ASSERT_EQ(program.process.WaitForExit(30000), 0u) << WideToCp932(running::OtherWindowTexts(program));
    program = running::Program{};
    ASSERT_TRUE(store->Exists(kListName));

    running::SetStartScreenShown(true);
    program = running::LaunchAsSet();
    ASSERT_NE(program.frame, nullptr);
    HWND screen = running::WaitForOtherWindow(program, L"", 20000, kFirstDraftAction + 6);
    ASSERT_NE(screen, nullptr);
    ::PostMessageW(::GetDlgItem(screen, kFirstDraftAction + 8), BM_CLICK, 0, 0);
    HWND list = running::WaitForOtherWindow(program, L"", 10000, CDraftListDialog::kList);
    ASSERT_NE(list, nullptr) << WideToCp932(running::OtherWindowTexts(program));
    // The newest is last (oldest first): the one just kept.
    HWND rows = ::GetDlgItem(list, CDraftListDialog::kList);
    const LRESULT count = ::SendMessageW(rows, LVM_GETITEMCOUNT, 0, 0);
    ASSERT_GE(count, 1);
    ::PostMessageW(rows, WM_KEYDOWN, VK_END, 0);
    ASSERT_TRUE(pctest::WaitUntil(
        [&] { return ::SendMessageW(rows, LVM_GETNEXTITEM, static_cast<WPARAM>(-1), LVNI_FOCUSED) == count - 1; }, 5000));
    Press(list, IDOK);
    floating = running::WaitForOtherWindow(program, kCardWindow, 15000);
    ASSERT_NE(floating, nullptr) << WideToCp932(running::OtherWindowTexts(program));
    ::WaitForInputIdle(program.process.Handle(), 5000);
    ::RedrawWindow(program.frame, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
    ::RedrawWindow(floating, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
    pctest::SaveScreenshot(pctest::CaptureWithPopups(program.frame, {floating}), "draft-floating-card-resumed");
    EXPECT_EQ(running::OtherWindows(program).size(), 1u) << WideToCp932(running::OtherWindowTexts(program));
    running::Close(program);
    EXPECT_EQ(running::ReadState(L"Mode"), 2u);
}
