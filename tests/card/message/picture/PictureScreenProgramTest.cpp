// The message side's picture screen in the running program, as a user makes
// a card with it: F4's back side, the picture screen, a photo from a folder
// as a new frame, the photo laid out across the card and kept, undone and
// redone, the card saved and opened again.
#include <windows.h>
#include <commctrl.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "LayoutFixtures.h"
#include "PictureFixtures.h"
#include "RunningProgram.h"
#include "CardProgramKit.h"
#include "PictureScreenKit.h"
#include "ShownCard.h"
#include "SpooledPdfs.h"
#include "TestSupport.h"
#include "commands/CommandIds.h"
#include "imageviewer/ImageViewer.h"
#include "layout/Pcx.h"
#include "layout/core/FileBytes.h"
#include "uilib/text/WideString.h"

namespace picture_screen_program {

using namespace picturescreen;

TEST(PictureScreenProgram, APhotoFromAFolderIsLaidOutAcrossTheCardKeptUndoneRedoneAndSaved) {
    pctest::TempDir dir;
    const std::filesystem::path folder = dir.path() / std::filesystem::path(L"年賀状の写真");
    std::filesystem::create_directories(folder);
    ASSERT_TRUE(WriteSunrise(folder / std::filesystem::path(L"初日の出.bmp")));
    const std::filesystem::path file = dir.path() / std::filesystem::path(L"うら面 初日の出.pcu");

    running::Program program = running::Start();
    ASSERT_NE(program.frame, nullptr);
    ::SendMessageW(program.frame, WM_COMMAND, ID_うら編集, 0);
    ::SendMessageW(program.frame, WM_COMMAND, ID_はがき新規作成, 0);
    ASSERT_TRUE(pctest::WaitUntil([&] { return shown::ShownCardView(program.frame) != nullptr; }, 10000));

    // The picture screen's folder page with the photo chosen.
    HWND panel = ChooseFolderPicture(program, folder);
    ASSERT_NE(panel, nullptr) << WideToCp932(running::OtherWindowTexts(program));

    pctest::SaveScreenshot(pctest::CaptureClient(program.frame), "message-side-picture-screen");

    // 絵や写真枠を追加: the photo on the card.
    ClickButton(::GetDlgItem(panel, kAddButton));
    int one = 0;
    ASSERT_TRUE(pctest::WaitUntil([&] { return (one = OrangePixels(program.frame)) > 200; }, 10000))
        << WideToCp932(running::OtherWindowTexts(program)) << " orange " << one;
    pctest::SaveScreenshot(pctest::CaptureClient(program.frame), "message-side-picture-added");

    // 書式 > 自動レイアウト: a row across the paper, kept.
    HWND layout = OpenRowLayout(program);
    ASSERT_NE(layout, nullptr) << WideToCp932(running::OtherWindowTexts(program));
    pctest::SaveScreenshot(pctest::CaptureClient(layout), "message-side-picture-auto-layout");
    ASSERT_TRUE(RunLayoutAndKeep(program, layout)) << WideToCp932(running::OtherWindowTexts(program));
    int row = 0;
    EXPECT_TRUE(pctest::WaitUntil([&] { return (row = OrangePixels(program.frame)) > one * 3 / 2; }, 10000))
        << one << " " << row;
    ::PostMessageW(::GetDlgItem(layout, kCloseLayout), BM_CLICK, 0, 0);
    EXPECT_TRUE(pctest::WaitUntil([&] { return !::IsWindow(layout) || !::IsWindowVisible(layout); }, 5000));

    // The card bar's 取り消し takes the whole layout back in one step;
    // 取り消しを戻す brings it.
    ::PostMessageW(program.frame, WM_COMMAND, ID_取り消し, 0);
    EXPECT_TRUE(pctest::WaitUntil([&] { return OrangePixels(program.frame) < one * 5 / 4; }, 10000))
        << WideToCp932(running::OtherWindowTexts(program));
    ::PostMessageW(program.frame, WM_COMMAND, ID_取り消しを戻す, 0);
    EXPECT_TRUE(pctest::WaitUntil([&] { return OrangePixels(program.frame) > one * 3 / 2; }, 10000));
    pctest::SaveScreenshot(pctest::CaptureClient(program.frame), "message-side-picture");

    ::PostMessageW(program.frame, WM_COMMAND, ID_はがき名前を付けて保存, 0);
    ASSERT_TRUE(running::AnswerFileDialog(program, file.wstring()));
    ASSERT_TRUE(pctest::WaitUntil([&] { return std::filesystem::exists(file); }, 10000));
    ::PostMessageW(program.frame, WM_CLOSE, 0, 0);
    running::AnswerCloseQuestions(program);

    const std::vector<PcxRect> frames = SavedPictureFrames(file);
    ASSERT_GE(frames.size(), 2u) << "the photo and its copies are in the file";
    for (const PcxRect& r : frames) {
        EXPECT_EQ(r.right - r.left, frames[0].right - frames[0].left);
        EXPECT_EQ(r.top, frames[0].top) << "a row keeps its height";
    }

    // Opened again, the card shows the row.
    program = running::Start();
    ASSERT_NE(program.frame, nullptr);
    ::PostMessageW(program.frame, WM_COMMAND, ID_はがきファイル開く, 0);
    ASSERT_TRUE(running::AnswerFileDialog(program, file.wstring()));
    EXPECT_TRUE(pctest::WaitUntil([&] { return OrangePixels(program.frame) > one * 3 / 2; }, 15000))
        << WideToCp932(running::OtherWindowTexts(program));
    pctest::SaveScreenshot(pctest::CaptureClient(program.frame), "message-side-picture-reopened");

    // 印刷 on the test's PDF printer: one postcard page with the photos on it.
    const std::filesystem::path pdf = cardprogram::PrintShownCard(program, "message-side-picture-print-dialog");
    ASSERT_FALSE(pdf.empty()) << "nothing reached the printer; " << WideToCp932(running::OtherWindowTexts(program));
    EXPECT_GE(spooled::PdfPageCount(pdf), 1);
    EXPECT_NE(spooled::PdfBytes(pdf).find("/Image"), std::string::npos) << "the page holds the photo";
    spooled::KeepArtifact(pdf, "message-side-picture.pdf");
    std::error_code error;
    std::filesystem::remove(pdf, error);
    ::PostMessageW(program.frame, WM_CLOSE, 0, 0);
    running::AnswerCloseQuestions(program);
}

}  // namespace picture_screen_program
