// The message side's picture screen in the running program, as a user makes
// a card with it: F4's back side, the picture screen, a photo from a folder
// as a new frame, the photo laid out across the card and kept, undone and
// redone, the card saved and opened again.
#include <windows.h>
#include <commctrl.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "LayoutFixtures.h"
#include "MappedDrive.h"
#include "PictureFixtures.h"
#include "RunningProgram.h"
#include "CardProgramKit.h"
#include "PictureScreenKit.h"
#include "ShownCard.h"
#include "SpooledPdfs.h"
#include "TestSupport.h"
#include "card/TrimmingDialog.h"
#include "card/message/picture/IllustPanel.h"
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
    ASSERT_FALSE(SunriseIn(folder).empty());
    const std::filesystem::path file = dir.path() / std::filesystem::path(L"うら面 初日の出.pcu");

    running::Program program = StartOnNewBackCard();
    ASSERT_NE(shown::ShownCardView(program.frame), nullptr);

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
    program = running::StartWithOwnColumns();
    ASSERT_NE(program.frame, nullptr);
    ::PostMessageW(program.frame, WM_COMMAND, ID_はがきファイル開く, 0);
    ASSERT_TRUE(running::AnswerFileDialog(program, file.wstring()));
    EXPECT_TRUE(pctest::WaitUntil([&] { return OrangePixels(program.frame) > one * 3 / 2; }, 15000))
        << WideToCp932(running::OtherWindowTexts(program));
    pctest::SaveScreenshot(pctest::CaptureClient(program.frame), "message-side-picture-reopened");

    // 印刷 on the test's PDF printer: one postcard page with the photos on it.
    const std::filesystem::path pdf = cardprogram::PrintShownCard(program, "message-side-picture-print-dialog",
                                                                   spooled::TitledAs(file.stem().wstring()));
    ASSERT_FALSE(pdf.empty()) << "nothing reached the printer; " << WideToCp932(running::OtherWindowTexts(program));
    EXPECT_GE(spooled::PdfPageCount(pdf), 1);
    EXPECT_NE(spooled::PdfBytes(pdf).find("/Image"), std::string::npos) << "the page holds the photo";
    spooled::KeepArtifact(pdf, "message-side-picture.pdf");
    std::error_code error;
    std::filesystem::remove(pdf, error);
    ::PostMessageW(program.frame, WM_CLOSE, 0, 0);
    running::AnswerCloseQuestions(program);
}

// 挿入 > 絵や写真の追加 as a new user finds it: a frame with the program's
// placeholder picture comes with the picture screen, and the photo
// double-clicked on the folder page takes its place in that frame, one undo
// step; the saved card holds the photo alone.
TEST(PictureScreenProgram, InsertedPictureIsAPlaceholderThatAPhotoFromAFolderReplacesInPlace) {
    pctest::TempDir dir;
    const std::filesystem::path folder = dir.path() / std::filesystem::path(L"家族の写真 2026");
    const std::filesystem::path photo = SunriseIn(folder);
    ASSERT_FALSE(photo.empty());
    const std::filesystem::path file = dir.path() / std::filesystem::path(L"年賀状 初日の出.pcu");

    running::Program program = StartOnNewBackCard();
    ASSERT_NE(shown::ShownCardView(program.frame), nullptr);

    HWND panel = InsertPictureFromFolder(program, folder);
    ASSERT_NE(panel, nullptr) << WideToCp932(running::OtherWindowTexts(program));
    int sunrise = 0;
    ASSERT_TRUE(pctest::WaitUntil([&] { return (sunrise = OrangePixels(program.frame)) > 200; }, 10000)) << sunrise;
    pctest::SaveScreenshot(pctest::CaptureClient(program.frame), "message-side-insert-photo");
    ::PostMessageW(program.frame, WM_COMMAND, ID_はがき名前を付けて保存, 0);
    ASSERT_TRUE(running::AnswerFileDialog(program, file.wstring()));
    ASSERT_TRUE(pctest::WaitUntil([&] { return std::filesystem::exists(file); }, 10000));
    const std::vector<PcxRect> withPhoto = SavedPictureFrames(file);
    ASSERT_EQ(withPhoto.size(), 1u) << "the photo took the placeholder's frame";
    const std::vector<std::wstring> names = SavedPictureFiles(file);
    ASSERT_EQ(names.size(), 1u);
    EXPECT_EQ(names[0], photo.wstring());

    // 取り消し brings the placeholder back in the same frame; 取り消しを戻す the photo.
    ::PostMessageW(program.frame, WM_COMMAND, ID_取り消し, 0);
    EXPECT_TRUE(pctest::WaitUntil([&] { return PlaceholderPixels(program.frame) > 200; }, 10000));
    EXPECT_LT(OrangePixels(program.frame), 20);
    pctest::SaveScreenshot(pctest::CaptureClient(program.frame), "message-side-insert-placeholder");
    ::PostMessageW(program.frame, WM_COMMAND, ID_はがき上書き保存, 0);
    std::vector<std::wstring> placeholder;
    EXPECT_TRUE(pctest::WaitUntil(
        [&] {
            placeholder = SavedPictureFiles(file);
            return placeholder.size() == 1 && placeholder[0] != photo.wstring();
        },
        10000));
    ASSERT_EQ(placeholder.size(), 1u);
    EXPECT_EQ(std::filesystem::path(placeholder[0]).filename().wstring(), L"default.jpg");
    EXPECT_EQ(std::filesystem::path(placeholder[0]).parent_path().filename().wstring(), L"PCARD");
    const std::vector<PcxRect> withPlaceholder = SavedPictureFrames(file);
    ASSERT_EQ(withPlaceholder.size(), 1u);
    EXPECT_TRUE(withPlaceholder[0].left == withPhoto[0].left && withPlaceholder[0].top == withPhoto[0].top &&
                withPlaceholder[0].right == withPhoto[0].right && withPlaceholder[0].bottom == withPhoto[0].bottom)
        << "the photo keeps the placeholder's frame";
    ::PostMessageW(program.frame, WM_COMMAND, ID_取り消しを戻す, 0);
    EXPECT_TRUE(pctest::WaitUntil([&] { return OrangePixels(program.frame) > sunrise * 9 / 10; }, 10000));
    EXPECT_LT(PlaceholderPixels(program.frame), 20);
    ::PostMessageW(program.frame, WM_CLOSE, 0, 0);
    running::AnswerCloseQuestions(program);
}

// A photo on a memory card: the folder page's path box drops down the
// drives, the card's drive is chosen with the mouse, its folder opened and
// the photo double-clicked; it goes on the card as a new frame, by its path
// on that drive.
TEST(PictureScreenProgram, APhotoOnAMemoryCardIsReachedThroughThePathBoxAndGoesOnTheCard) {
    pctest::TempDir dir;
    const std::filesystem::path card = dir.path() / std::filesystem::path(L"SDカード");
    const std::filesystem::path photos = card / std::filesystem::path(L"写真");
    std::filesystem::create_directories(photos);
    pctest::Capture sunrise;
    sunrise.width = 160, sunrise.height = 120;
    sunrise.pixels.assign(160 * 120, 0xF07814u);  // orange as BGRA: r 240, g 120, b 20
    ASSERT_TRUE(pctest::WritePng(sunrise, (photos / std::filesystem::path(L"年賀状2027.png")).wstring()));
    const std::vector<std::uint8_t> jpeg = pcxtest::SmallJpeg();
    std::ofstream(photos / std::filesystem::path(L"家族写真 (1).jpg"), std::ios::binary)
        .write(reinterpret_cast<const char*>(jpeg.data()), static_cast<std::streamsize>(jpeg.size()));
    pctest::MappedDrive drive(card);
    ASSERT_NE(drive.Letter(), 0) << "no drive letter for the memory card";
    const std::wstring onCard = drive.Root() + L"写真\\年賀状2027.png";
    const std::filesystem::path file = dir.path() / std::filesystem::path(L"うら面 SDカードの写真.pcu");

    running::Program program = StartOnNewBackCard();
    ASSERT_NE(shown::ShownCardView(program.frame), nullptr);
    HWND panel = nullptr, list = nullptr;
    OpenFolderTab(program, panel, list);
    ASSERT_NE(list, nullptr);
    HWND viewer = ::GetParent(list);

    // The path box's arrow drops down the places; the card's drive is clicked.
    HWND box = ::GetDlgItem(viewer, kFolderPathBox);
    wchar_t boxClass[32] = {};
    ::GetClassNameW(box, boxClass, 32);
    ASSERT_EQ(std::wstring(boxClass), L"ComboBox") << "no path box above the folder's list";
    COMBOBOXINFO parts{};
    parts.cbSize = sizeof parts;
    ASSERT_TRUE(pctest::SendWithBufferInProcess(box, CB_GETCOMBOBOXINFO, 0, &parts, sizeof parts, nullptr));
    pctest::SendClick(box, (parts.rcButton.left + parts.rcButton.right) / 2,
                      (parts.rcButton.top + parts.rcButton.bottom) / 2);
    ASSERT_TRUE(pctest::WaitUntil([&] { return ::SendMessageW(box, CB_GETDROPPEDSTATE, 0, 0) != 0; }, 5000));
    pctest::SaveScreenshot(pctest::CaptureWithPopups(program.frame, {parts.hwndList}), "picture-screen-drives");
    // The combo box's own messages are carried between processes by the system.
    const int count = static_cast<int>(::SendMessageW(box, CB_GETCOUNT, 0, 0));
    int driveEntry = -1;
    std::wstring shown;
    for (int i = 0; i < count; ++i) {
        wchar_t text[MAX_PATH] = {};
        ::SendMessageW(box, CB_GETLBTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(text));
        if (drive.Root() == text)
            driveEntry = i;
        shown += std::wstring(text) + L" ";
    }
    ASSERT_GE(driveEntry, 0) << "the memory card is not among the drives: " << WideToCp932(shown);
    RECT entry{};
    ASSERT_NE(::SendMessageW(parts.hwndList, LB_GETITEMRECT, static_cast<WPARAM>(driveEntry), reinterpret_cast<LPARAM>(&entry)),
              LB_ERR);
    pctest::SendClick(parts.hwndList, (entry.left + entry.right) / 2, (entry.top + entry.bottom) / 2);
    // The drive's root holds the one folder, opened with a double-click.
    ASSERT_TRUE(pctest::WaitUntil([&] { return ::SendMessageW(list, LVM_GETITEMCOUNT, 0, 0) == 1; }, 5000))
        << "the memory card's folder is not listed";
    RECT item{};
    item.left = LVIR_LABEL;
    ASSERT_TRUE(pctest::SendWithBufferInProcess(list, LVM_GETITEMRECT, 0, &item, sizeof item, nullptr));
    pctest::SendClick(list, (item.left + item.right) / 2, (item.top + item.bottom) / 2, true);
    ASSERT_TRUE(pctest::WaitUntil([&] { return ::SendMessageW(list, LVM_GETITEMCOUNT, 0, 0) == 3; }, 5000))
        << "\"..\" and the two photos";
    pctest::SaveScreenshot(pctest::CaptureClient(program.frame), "picture-screen-memory-card");

    // The new year photo, found by clicking, then double-clicked.
    int photo = -1;
    for (int i = 1; i < 3 && photo < 0; ++i) {
        ::SendMessageW(list, LVM_ENSUREVISIBLE, static_cast<WPARAM>(i), FALSE);
        item = RECT{LVIR_LABEL, 0, 0, 0};
        ASSERT_TRUE(pctest::SendWithBufferInProcess(list, LVM_GETITEMRECT, static_cast<WPARAM>(i), &item, sizeof item, nullptr));
        pctest::SendClick(list, (item.left + item.right) / 2, (item.top + item.bottom) / 2);
        wchar_t selected[MAX_PATH] = {};
        pctest::SendWithBufferInProcess(viewer, QNIVIEW_FOLDER_REQUEST, QNIVIEW_FOLDER_SELECTED_PATH, selected,
                                        sizeof selected, nullptr);
        if (onCard == selected)
            photo = i;
    }
    ASSERT_GE(photo, 1) << "the photo cannot be selected";
    pctest::SendClick(list, (item.left + item.right) / 2, (item.top + item.bottom) / 2, true);
    int orange = 0;
    ASSERT_TRUE(pctest::WaitUntil([&] { return (orange = OrangePixels(program.frame)) > 200; }, 10000))
        << WideToCp932(running::OtherWindowTexts(program)) << " orange " << orange;
    pctest::SaveScreenshot(pctest::CaptureClient(program.frame), "picture-screen-memory-card-photo");

    ::PostMessageW(program.frame, WM_COMMAND, ID_はがき名前を付けて保存, 0);
    ASSERT_TRUE(running::AnswerFileDialog(program, file.wstring()));
    ASSERT_TRUE(pctest::WaitUntil([&] { return std::filesystem::exists(file); }, 10000));
    EXPECT_EQ(SavedPictureFiles(file), std::vector<std::wstring>{onCard});
    ::PostMessageW(program.frame, WM_CLOSE, 0, 0);
    running::AnswerCloseQuestions(program);
}

// 自動確認 under the folder's list: from the picture selected there, each
// further picture of the folder goes into the selected picture frame in
// turn, one undo step each, and the review stops after the last.
TEST(PictureScreenProgram, TheFolderReviewPutsEachPictureIntoTheSelectedFrameInTurn) {
    pctest::TempDir dir;
    const std::filesystem::path first = dir.path() / std::filesystem::path(L"家族の写真 2026");
    ASSERT_FALSE(SunriseIn(first).empty());
    const std::filesystem::path pictures = dir.path() / std::filesystem::path(L"候補の写真");
    std::filesystem::create_directories(pictures);
    const struct {
        const wchar_t* name;
        std::uint8_t r, g, b;
    } photos[] = {{L"1_紅梅.bmp", 200, 30, 90}, {L"2_若竹.bmp", 40, 190, 60}, {L"3_瑠璃.bmp", 40, 60, 210}};
    for (const auto& photo : photos)
        ASSERT_TRUE(WritePlainPicture(pictures / std::filesystem::path(photo.name), photo.r, photo.g, photo.b));
    running::Program program = StartOnNewBackCard();
    ASSERT_NE(shown::ShownCardView(program.frame), nullptr);
    const auto shows = [&](int index) {
        const auto& p = photos[index];
        return CardPixels(program.frame, [&](int r, int g, int b) {
                   return std::abs(r - p.r) < 30 && std::abs(g - p.g) < 30 && std::abs(b - p.b) < 30;
               }) > 200;
    };

    // Without a picture frame the review stops at once and says why.
    {
        HWND screen = nullptr, folderList = nullptr;
        OpenFolderTab(program, screen, folderList);
        ASSERT_FALSE(HasFatalFailure());
        ShowFolderAndSelectFirst(folderList, pictures, 4);
        ASSERT_FALSE(HasFatalFailure());
        HWND review = VisibleDescendant(screen, CIllustPanel::kBrowserReview);
        ASSERT_NE(review, nullptr);
        PostClick(review);
        HWND told = running::WaitForOtherWindow(program, L"絵や写真の枠を1つ選んでから", 10000);
        ASSERT_NE(told, nullptr) << WideToCp932(running::OtherWindowTexts(program));
        pctest::SaveScreenshot(pctest::CaptureWithPopups(program.frame, {told}), "message-side-folder-review-no-frame");
        ::PostMessageW(told, WM_COMMAND, IDOK, 0);
        EXPECT_TRUE(pctest::WaitUntil([&] { return running::OtherWindows(program).empty(); }, 5000));
        wchar_t text[32] = {};
        ::GetWindowTextW(review, text, 32);
        EXPECT_EQ(std::wstring(text), L"自動確認") << "the review stopped";
        EXPECT_FALSE(shows(0)) << "no frame was added";
    }

    // A frame with a photo, selected, as 挿入 > 絵や写真の追加 leaves it.
    HWND panel = InsertPictureFromFolder(program, first);
    ASSERT_NE(panel, nullptr) << WideToCp932(running::OtherWindowTexts(program));
    ASSERT_TRUE(pctest::WaitUntil([&] { return OrangePixels(program.frame) > 200; }, 10000));
    HWND list = VisibleDescendant(panel, kFolderList);
    ASSERT_NE(list, nullptr);
    ShowFolderAndSelectFirst(list, pictures, 4);
    ASSERT_FALSE(HasFatalFailure());
    pctest::PumpFor(300);
    EXPECT_FALSE(shows(0)) << "a click on the folder's list only selects";

    HWND review = VisibleDescendant(panel, CIllustPanel::kBrowserReview);
    ASSERT_NE(review, nullptr) << "自動確認 under the folder's list";
    EXPECT_TRUE(::IsWindowEnabled(review));
    ClickButton(review);
    EXPECT_TRUE(pctest::WaitUntil([&] { return shows(0); }, 10000)) << "the selected photo first";
    EXPECT_TRUE(pctest::WaitUntil([&] { return shows(1); }, 15000)) << "the second photo";
    pctest::SaveScreenshot(pctest::CaptureClient(program.frame), "message-side-folder-review");
    EXPECT_TRUE(pctest::WaitUntil([&] { return shows(2); }, 15000)) << "the third photo";
    EXPECT_TRUE(pctest::WaitUntil(
        [&] {
            wchar_t text[32] = {};
            ::GetWindowTextW(review, text, 32);
            return std::wstring(text) == L"自動確認";
        },
        15000))
        << "the review stops after the last photo";
    EXPECT_EQ(OrangePixels(program.frame), 0) << "the frame's photo was replaced, no frame added";
    EXPECT_TRUE(running::OtherWindows(program).empty()) << WideToCp932(running::OtherWindowTexts(program));
    pctest::SaveScreenshot(pctest::CaptureClient(program.frame), "message-side-folder-review-end");

    // Each photo was one step: 取り消し brings back the second.
    ::PostMessageW(program.frame, WM_COMMAND, ID_取り消し, 0);
    EXPECT_TRUE(pctest::WaitUntil([&] { return shows(1); }, 10000)) << "one step back: the second photo";
    ::PostMessageW(program.frame, WM_CLOSE, 0, 0);
    running::AnswerCloseQuestions(program);
}

// The photo boxes' registration asked of the main window (as the photo
// organiser's command does): the picture screen comes on its photo boxes'
// tab, whatever tab it showed, and asks which photos to register.
TEST(PictureScreenProgram, RegisteringPhotosShowsThePhotoBoxesTabAndAsksForThePhotos) {
    running::Program program = StartOnNewBackCard();
    ASSERT_NE(shown::ShownCardView(program.frame), nullptr);
    HWND panel = nullptr, list = nullptr;
    ASSERT_NO_FATAL_FAILURE(OpenFolderTab(program, panel, list));
    HWND tabs = ::GetDlgItem(panel, kTabs);
    ASSERT_EQ(::SendMessageW(tabs, TCM_GETCURSEL, 0, 0), kFolderTab) << "on the folder tab";

    ::PostMessageW(program.frame, WM_COMMAND, ID_イラストの登録, 0);
    // The system's open dialog, under the title the photo boxes give it.
    HWND ask = nullptr;
    ASSERT_TRUE(pctest::WaitUntil(
        [&] {
            for (HWND window : running::OtherWindows(program))
                if (running::FrameTitle(window) == L"写真を登録")
                    ask = window;
            return ask != nullptr;
        },
        10000))
        << WideToCp932(running::OtherWindowTexts(program));
    EXPECT_EQ(::SendMessageW(tabs, TCM_GETCURSEL, 0, 0), kPhotoBoxTab) << "the photo boxes' tab";
    EXPECT_FALSE(::IsWindowVisible(list)) << "the folder page is hidden";
    pctest::PumpFor(800);
    pctest::SaveScreenshot(pctest::CaptureWithPopups(program.frame, {ask}), "message-side-register-photos");
    ::PostMessageW(ask, WM_COMMAND, IDCANCEL, 0);
    EXPECT_TRUE(pctest::WaitUntil([&] { return !::IsWindow(ask); }, 5000));
    ::PostMessageW(program.frame, WM_CLOSE, 0, 0);
    running::AnswerCloseQuestions(program);
}

// The program's message with that text answered; its texts when it came.
std::wstring AnswerMessage(running::Program& program, const std::wstring& part, const std::string& screenshot,
                           HWND dialog = nullptr) {
    HWND box = running::WaitForOtherWindow(program, part, 10000);
    if (!box)
        return L"";
    const std::wstring texts = running::OtherWindowTexts(program);
    std::vector<HWND> shown{box};
    if (dialog)
        shown.insert(shown.begin(), dialog);
    pctest::SaveScreenshot(pctest::CaptureWithPopups(program.frame, shown), screenshot);
    ::PostMessageW(box, WM_COMMAND, kYes, 0);
    pctest::WaitUntil([&] { return !::IsWindow(box); }, 5000);
    return texts;
}

// Bad pictures and a folder gone from under the picture screen, and a layout
// asked for without a picture frame chosen: each a clear message, and the
// card keeps only the photo added before.
TEST(PictureScreenProgram, BadPicturesAVanishedFolderAndALayoutWithoutAFrameLeaveTheCardAsItWas) {
    pctest::TempDir dir;
    const auto folderWith = [&](const wchar_t* name, const wchar_t* picture, const std::vector<std::uint8_t>& bytes) {
        const std::filesystem::path folder = dir.path() / std::filesystem::path(name);
        std::filesystem::create_directories(folder);
        std::ofstream(folder / std::filesystem::path(picture), std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        return folder;
    };
    const std::filesystem::path good = dir.path() / std::filesystem::path(L"年賀状の写真");
    ASSERT_FALSE(SunriseIn(good).empty());
    // A photo whose file stops after its first marks.
    const std::filesystem::path damaged =
        folderWith(L"壊れた写真", L"富士山.jpg", {0xFF, 0xD8, 0xFF, 0xE0, 0x00, 0x10, 'J', 'F', 'I', 'F', 0x00, 0x01});
    // A bitmap whose header claims 30000 x 30000 pixels (2.7 GB) in 70 bytes.
    std::vector<std::uint8_t> huge = pcxtest::BitmapOf(4, 4, 0);
    const auto put32 = [&](std::size_t at, std::int32_t v) {
        for (int i = 0; i < 4; ++i)
            huge[at + i] = static_cast<std::uint8_t>(v >> (8 * i));
    };
    put32(18, 30000);
    put32(22, 30000);
    const std::filesystem::path large = folderWith(L"巨大な写真", L"初日の出 30000×30000.bmp", huge);
    std::vector<std::uint8_t> sunrise;
    {
        std::ifstream in(good / std::filesystem::path(L"初日の出.bmp"), std::ios::binary);
        sunrise.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    const std::filesystem::path vanishing = folderWith(L"USBメモリの写真", L"雪景色.bmp", sunrise);
    const std::filesystem::path file = dir.path() / std::filesystem::path(L"うら面 写真ひとつ.pcu");

    running::Program program = StartOnNewBackCard();
    ASSERT_NE(shown::ShownCardView(program.frame), nullptr);
    HWND panel = nullptr, list = nullptr;
    ASSERT_NO_FATAL_FAILURE(OpenFolderTab(program, panel, list));

    ASSERT_NO_FATAL_FAILURE(ShowFolderWithOnePicture(list, good));
    ClickButton(::GetDlgItem(panel, kAddButton));
    int one = 0;
    ASSERT_TRUE(pctest::WaitUntil([&] { return (one = OrangePixels(program.frame)) > 200; }, 10000))
        << WideToCp932(running::OtherWindowTexts(program));
    pctest::PumpFor(300);
    one = OrangePixels(program.frame);

    struct Bad {
        std::filesystem::path folder;
        const wchar_t* message;
        const char* screenshot;
    } const bads[] = {
        {damaged, L"画像ファイルが壊れているか", "message-side-picture-damaged"},
        {large, L"画像が大きすぎる", "message-side-picture-too-large"},
    };
    for (const Bad& bad : bads) {
        SCOPED_TRACE(WideToCp932(bad.folder.filename().wstring()));
        ASSERT_NO_FATAL_FAILURE(ShowFolderWithOnePicture(list, bad.folder));
        // Posted: the click ends in a message that waits for its answer.
        ::PostMessageW(::GetDlgItem(panel, kAddButton), BM_CLICK, 0, 0);
        EXPECT_NE(AnswerMessage(program, bad.message, bad.screenshot), L"")
            << WideToCp932(running::OtherWindowTexts(program));
        EXPECT_TRUE(running::OtherWindows(program).empty()) << WideToCp932(running::OtherWindowTexts(program));
    }

    // The memory card taken out while its folder is shown.
    ASSERT_NO_FATAL_FAILURE(ShowFolderWithOnePicture(list, vanishing));
    std::filesystem::remove_all(vanishing);
    ::PostMessageW(::GetDlgItem(panel, kAddButton), BM_CLICK, 0, 0);
    EXPECT_NE(AnswerMessage(program, L"絵や写真のファイルが見つかりません", "message-side-picture-vanished"), L"")
        << WideToCp932(running::OtherWindowTexts(program));
    EXPECT_TRUE(running::OtherWindows(program).empty()) << WideToCp932(running::OtherWindowTexts(program));
    pctest::PumpFor(300);
    EXPECT_NEAR(OrangePixels(program.frame), one, one / 20) << "the card shows the one photo as before";

    // A click on the paper away from the photo leaves no frame chosen: the
    // layout says so and makes nothing.
    HWND view = shown::ShownCardView(program.frame);
    ASSERT_NE(view, nullptr);
    RECT card{};
    ::GetClientRect(view, &card);
    pctest::SendClick(view, card.right / 2, card.bottom / 8);
    pctest::PumpFor(300);
    ::PostMessageW(program.frame, WM_COMMAND, ID_イラスト枠のレイアウト, 0);
    HWND layout = running::WaitForOtherWindow(program, L"", 10000, kRunLayout);
    ASSERT_NE(layout, nullptr) << WideToCp932(running::OtherWindowTexts(program));
    ClickButton(::GetDlgItem(layout, kRowType));
    ::PostMessageW(::GetDlgItem(layout, kRunLayout), BM_CLICK, 0, 0);
    EXPECT_NE(AnswerMessage(program, L"絵や写真の枠を1つ選んでから", "message-side-picture-layout-without-frame", layout),
              L"")
        << WideToCp932(running::OtherWindowTexts(program));
    ::PostMessageW(::GetDlgItem(layout, kCloseLayout), BM_CLICK, 0, 0);
    EXPECT_TRUE(pctest::WaitUntil([&] { return !::IsWindow(layout) || !::IsWindowVisible(layout); }, 5000));
    EXPECT_NEAR(OrangePixels(program.frame), one, one / 20) << "no copies";

    ::PostMessageW(program.frame, WM_COMMAND, ID_はがき名前を付けて保存, 0);
    ASSERT_TRUE(running::AnswerFileDialog(program, file.wstring()));
    ASSERT_TRUE(pctest::WaitUntil([&] { return std::filesystem::exists(file); }, 10000));
    pctest::PumpFor(300);
    ::PostMessageW(program.frame, WM_CLOSE, 0, 0);
    running::AnswerCloseQuestions(program);
    EXPECT_EQ(SavedPictureFrames(file).size(), 1u) << "only the photo added before";
}

// The program's popup menu while one is open; null otherwise.
HWND OpenPopupMenu(const running::Program& program) {
    struct Search {
        DWORD process;
        HWND found;
    } search{::GetProcessId(program.process.Handle()), nullptr};
    ::EnumWindows(
        [](HWND window, LPARAM param) -> BOOL {
            auto* s = reinterpret_cast<Search*>(param);
            DWORD process = 0;
            ::GetWindowThreadProcessId(window, &process);
            wchar_t name[16] = {};
            ::GetClassNameW(window, name, 16);
            if (process == s->process && std::wstring(name) == L"#32768" && ::IsWindowVisible(window)) {
                s->found = window;
                return FALSE;
            }
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&search));
    return search.found;
}

// The picture screen's other buttons on a photo the user added: 顔サーチ
// says its program is not here and changes nothing; トリミングを実行 chosen
// as the replace method makes the next photo put into the frame open the
// trimming step, and the choice is shown beside its button.
TEST(PictureScreenProgram, FaceSearchSaysItIsMissingAndTheChosenReplaceMethodOpensTheTrimming) {
    pctest::TempDir dir;
    const std::filesystem::path first = dir.path() / std::filesystem::path(L"初詣");
    const std::filesystem::path second = dir.path() / std::filesystem::path(L"門松と鏡餅");
    ASSERT_FALSE(SunriseIn(first, L"初詣の朝.bmp").empty());
    ASSERT_FALSE(SunriseIn(second, L"門松.bmp").empty());
    ForgetPictureOptions();
    running::Program program = StartOnNewBackCard();
    ASSERT_NE(shown::ShownCardView(program.frame), nullptr);
    ::SetForegroundWindow(program.frame);
    HWND panel = AddPictureFromFolder(program, first);
    ASSERT_NE(panel, nullptr) << WideToCp932(running::OtherWindowTexts(program));
    int one = 0;
    ASSERT_TRUE(pctest::WaitUntil([&] { return (one = OrangePixels(program.frame)) > 200; }, 10000));
    pctest::PumpFor(300);
    one = OrangePixels(program.frame);

    ::PostMessageW(::GetDlgItem(panel, CIllustPanel::kFaceSearch), BM_CLICK, 0, 0);
    EXPECT_NE(AnswerMessage(program, L"顔サーチのプログラムがインストールされていない", "message-side-face-search"), L"")
        << WideToCp932(running::OtherWindowTexts(program));
    pctest::PumpFor(300);
    EXPECT_NEAR(OrangePixels(program.frame), one, one / 20) << "the card as it was";
    EXPECT_TRUE(running::OtherWindows(program).empty()) << WideToCp932(running::OtherWindowTexts(program));

    // 絵や写真変更方法, below the screen's fold: the pane scrolled down, the
    // first of its menu, トリミングを実行.
    ::SendMessageW(::GetParent(panel), WM_VSCROLL, SB_BOTTOM, 0);
    pctest::PumpFor(300);
    HWND method = ::GetDlgItem(panel, CIllustPanel::kMethodButton);
    ASSERT_TRUE(::IsWindowEnabled(method)) << "枠サイズ固定で置き換える is on at first";
    RECT button{};
    ::GetClientRect(method, &button);
    pctest::PostMouse(method, WM_LBUTTONDOWN, {button.right / 2, button.bottom / 2}, MK_LBUTTON);
    pctest::PostMouse(method, WM_LBUTTONUP, {button.right / 2, button.bottom / 2});
    HWND menu = nullptr;
    ASSERT_TRUE(pctest::WaitUntil([&] { return (menu = OpenPopupMenu(program)) != nullptr; }, 10000)) << "no menu";
    pctest::PumpFor(300);
    pctest::SaveScreenshot(pctest::CaptureWithPopups(program.frame, {menu}), "message-side-replace-method-menu");
    cardprogram::PressKey(VK_DOWN);
    cardprogram::PressKey(VK_RETURN);
    EXPECT_TRUE(pctest::WaitUntil([&] { return OpenPopupMenu(program) == nullptr; }, 10000));
    const auto methodShown = [&] {
        wchar_t text[64] = {};
        ::SendMessageW(::GetDlgItem(panel, CIllustPanel::kMethodText), WM_GETTEXT, 64, reinterpret_cast<LPARAM>(text));
        return std::wstring(text);
    };
    EXPECT_TRUE(pctest::WaitUntil([&] { return methodShown() == L"トリミングを実行"; }, 5000))
        << WideToCp932(methodShown());

    // The other photo into the selected frame: the trimming step comes.
    HWND list = VisibleDescendant(panel, kFolderList);
    ASSERT_NE(list, nullptr);
    ASSERT_NO_FATAL_FAILURE(ShowFolderWithOnePicture(list, second));
    const POINT at = FolderPicturePoint(list);
    ASSERT_GE(at.x, 0);
    // Posted: the double-click ends in the trimming step, which waits for the user.
    pctest::PostMouse(list, WM_LBUTTONDOWN, at, MK_LBUTTON);
    pctest::PostMouse(list, WM_LBUTTONUP, at);
    pctest::PostMouse(list, WM_LBUTTONDBLCLK, at, MK_LBUTTON);
    pctest::PostMouse(list, WM_LBUTTONUP, at);
    HWND trimming = running::WaitForOtherWindow(program, L"", 10000, CTrimmingDialog::kLargest);
    ASSERT_NE(trimming, nullptr) << WideToCp932(running::OtherWindowTexts(program));
    pctest::PumpFor(500);
    pctest::SaveScreenshot(pctest::CaptureWithPopups(program.frame, {trimming}), "message-side-replace-trimming");
    ::PostMessageW(trimming, WM_COMMAND, IDCANCEL, 0);
    EXPECT_TRUE(pctest::WaitUntil([&] { return !::IsWindow(trimming); }, 10000));
    EXPECT_TRUE(running::OtherWindows(program).empty()) << WideToCp932(running::OtherWindowTexts(program));
    ::PostMessageW(program.frame, WM_CLOSE, 0, 0);
    running::AnswerCloseQuestions(program);
    ForgetPictureOptions();
}

}  // namespace picture_screen_program

namespace picture_screen_samples {

using namespace picturescreen;

void PressIn(HWND window, WPARAM key) {
    ::PostMessageW(window, WM_KEYDOWN, key, 1);
    ::PostMessageW(window, WM_KEYUP, key, 0xC0000001);
}

// The samples tab: an illustration from the library's tree onto the card,
// the same one kept in the favourites, and from the favourites tab into the
// card's selected frame; the card saved keeps the favourite's picture.
TEST(PictureScreenProgram, AnIllustrationFromTheSamplesAndOneFromTheFavouritesGoOnTheCard) {
    pctest::TempDir dir;
    const std::filesystem::path file = dir.path() / std::filesystem::path(L"うら面 イラスト.pcu");
    running::Program program = StartOnNewBackCard();
    ASSERT_NE(shown::ShownCardView(program.frame), nullptr);

    ::PostMessageW(program.frame, WM_COMMAND, ID_イラスト設定を表示, 0);
    HWND tabs = nullptr, tree = nullptr, grid = nullptr;
    ASSERT_TRUE(pctest::WaitUntil(
        [&] {
            tabs = picturescreen::PictureTabs(program.frame);
            tree = VisibleDescendant(program.frame, 6220);
            grid = VisibleDescendant(program.frame, 6039);
            return tabs && tree && grid && ::SendMessageW(tree, TVM_GETCOUNT, 0, 0) >= 3;
        },
        15000))
        << "no sample tree on the first tab";
    EXPECT_EQ(::SendMessageW(tabs, TCM_GETCURSEL, 0, 0), kSamplesTab);
    pctest::PumpFor(800);
    pctest::SaveScreenshot(pctest::CaptureClient(program.frame), "samples-illust-tree");

    // Enter on the first picture of the first category: a new frame.
    ::SetForegroundWindow(program.frame);
    ::SetFocus(grid);
    PressIn(grid, VK_RETURN);
    pctest::PumpFor(1500);
    pctest::SaveScreenshot(pctest::CaptureClient(program.frame), "samples-illust-added");

    // お気に入りに追加: copied, and the program says so.
    // Posted: the notice holds the click until it is answered.
    HWND add = VisibleDescendant(program.frame, 7005);
    ASSERT_NE(add, nullptr);
    ASSERT_TRUE(::IsWindowEnabled(add));
    pctest::PostMouse(add, WM_LBUTTONDOWN, {6, 6}, MK_LBUTTON);
    pctest::PostMouse(add, WM_LBUTTONUP, {6, 6});
    HWND notice = running::WaitForOtherWindow(program, L"お気に入りに追加しました", 10000);
    ASSERT_NE(notice, nullptr) << "no notice after the copy";
    pctest::SaveScreenshot(pctest::CaptureWithPopups(program.frame, {notice}), "samples-favourite-added");
    ::PostMessageW(notice, WM_COMMAND, IDOK, 0);
    ASSERT_TRUE(pctest::WaitUntil([&] { return !::IsWindow(notice); }, 5000));

    // The favourites tab lists it; Enter puts it into the selected frame.
    ClickTabOf(tabs, kFavouritesTab);
    HWND favourites = nullptr;
    ASSERT_TRUE(pctest::WaitUntil([&] { return (favourites = VisibleDescendant(program.frame, 6324)) != nullptr; }, 10000));
    pctest::PumpFor(800);
    pctest::SaveScreenshot(pctest::CaptureClient(program.frame), "samples-favourites");
    ::SetFocus(favourites);
    PressIn(favourites, VK_RETURN);
    pctest::PumpFor(1500);
    EXPECT_TRUE(running::OtherWindows(program).empty()) << WideToCp932(running::OtherWindowTexts(program));

    ::PostMessageW(program.frame, WM_COMMAND, ID_はがき名前を付けて保存, 0);
    ASSERT_TRUE(running::AnswerFileDialog(program, file.wstring()));
    ASSERT_TRUE(pctest::WaitUntil([&] { return std::filesystem::exists(file); }, 10000));
    pctest::PumpFor(500);
    const std::vector<std::wstring> pictures = SavedPictureFiles(file);
    ASSERT_FALSE(pictures.empty()) << "the sample's frame is in the card";
    EXPECT_NE(pictures.back().find(L"Favorite"), std::wstring::npos)
        << "the favourite's picture: " << WideToCp932(pictures.back());
    ::PostMessageW(program.frame, WM_CLOSE, 0, 0);
    running::AnswerCloseQuestions(program);
}

// A root item of the samples tree as the program holds it.
struct RootItem {
    LPARAM data = 0;
    int image = -1, selectedImage = -1;
    bool hasChildren = false;
    RECT text{};  // its label, in the tree's client coordinates
};

std::vector<RootItem> RootItems(HWND tree) {
    std::vector<RootItem> items;
    for (auto item = reinterpret_cast<HTREEITEM>(::SendMessageW(tree, TVM_GETNEXTITEM, TVGN_ROOT, 0)); item;
         item = reinterpret_cast<HTREEITEM>(::SendMessageW(tree, TVM_GETNEXTITEM, TVGN_NEXT, reinterpret_cast<LPARAM>(item)))) {
        TVITEMW data{};
        data.mask = TVIF_HANDLE | TVIF_PARAM | TVIF_IMAGE | TVIF_SELECTEDIMAGE | TVIF_CHILDREN;
        data.hItem = item;
        RECT text{};
        *reinterpret_cast<HTREEITEM*>(&text) = item;
        if (!pctest::SendWithBufferInProcess(tree, TVM_GETITEMW, 0, &data, sizeof data, nullptr) ||
            !pctest::SendWithBufferInProcess(tree, TVM_GETITEMRECT, TRUE, &text, sizeof text, nullptr))
            break;
        items.push_back({data.lParam, data.iImage, data.iSelectedImage, data.cChildren != 0, text});
    }
    return items;
}

// The button of the samples page with that id (the panel's tab control
// shares the search button's id).
HWND SamplePageButton(HWND frame, int id) {
    struct Search {
        int id;
        HWND found;
    } search{id, nullptr};
    ::EnumChildWindows(
        frame,
        [](HWND child, LPARAM param) -> BOOL {
            auto* s = reinterpret_cast<Search*>(param);
            wchar_t name[16] = {};
            ::GetClassNameW(child, name, 16);
            if (::GetDlgCtrlID(child) != s->id || !::IsWindowVisible(child) || std::wstring(name) != L"Button")
                return TRUE;
            s->found = child;
            return FALSE;
        },
        reinterpret_cast<LPARAM>(&search));
    return search.found;
}

// The samples tree shows each kind of item with its own picture: categories
// of categories a folder, categories of pictures a picture, the recently used
// node a clock; its テンプレート検索 over our own library says to install the
// booklet's 2016 libraries and opens nothing.
TEST(PictureScreenProgram, TheSampleTreeShowsItsItemPicturesAndTheBookletSearchAsksForItsLibraries) {
    running::Program program = StartOnNewBackCard();
    ASSERT_NE(shown::ShownCardView(program.frame), nullptr);
    ::PostMessageW(program.frame, WM_COMMAND, ID_イラスト設定を表示, 0);
    HWND tree = nullptr;
    ASSERT_TRUE(pctest::WaitUntil(
        [&] { return (tree = VisibleDescendant(program.frame, 6220)) && ::SendMessageW(tree, TVM_GETCOUNT, 0, 0) >= 3; },
        15000))
        << "no sample tree on the first tab";
    pctest::PumpFor(800);
    const std::vector<RootItem> items = RootItems(tree);
    ASSERT_GE(items.size(), 2u);
    EXPECT_EQ(items.back().data, -2) << "the recently used node comes last";

    // Each picture's own colour: the folder's yellow, the picture's sky, the clock's red hand.
    struct Kind {
        const char* what;
        int image, selectedImage;
        COLORREF colour;
    };
    const Kind folder{"a category of categories", 0, 1, RGB(235, 180, 40)};
    const Kind pictures{"a category of pictures", 2, 3, RGB(100, 190, 230)};
    const Kind recent{"the recently used node", 4, 5, RGB(200, 40, 40)};
    const pctest::Capture shot = pctest::CaptureClient(program.frame);
    for (const RootItem& item : items) {
        const Kind& kind = item.data == -2 ? recent : item.hasChildren ? folder : pictures;
        SCOPED_TRACE(kind.what);
        EXPECT_EQ(item.image, kind.image);
        EXPECT_EQ(item.selectedImage, kind.selectedImage);
        // The picture stands left of the label (the frame's pixels: those a user sees).
        RECT icon{std::max(0L, item.text.left - 20), item.text.top, item.text.left, item.text.bottom};
        ::MapWindowPoints(tree, program.frame, reinterpret_cast<POINT*>(&icon), 2);
        const RECT found = shot.Find(icon, kind.colour);
        EXPECT_FALSE(::IsRectEmpty(&found)) << "no picture of its own left of the label at x " << item.text.left;
    }
    pctest::SaveScreenshot(pctest::CaptureClient(program.frame), "samples-illust-tree-pictures");

    HWND search = SamplePageButton(program.frame, 6221);
    ASSERT_NE(search, nullptr) << "no テンプレート検索 on the samples page";
    HWND told = nullptr;
    // A click the busy machine delivered before the page took it is made again.
    for (int attempt = 0; attempt < 3 && !told; ++attempt) {
        PostClick(search);
        told = running::WaitForOtherWindow(program, L"のサンプルをインストールしてください。", 5000);
    }
    ASSERT_NE(told, nullptr) << WideToCp932(running::OtherWindowTexts(program));
    EXPECT_NE(running::OtherWindowTexts(program).find(L"ポルタカード2016のサンプルをインストールしてください。"),
              std::wstring::npos);
    pctest::SaveScreenshot(pctest::CaptureWithPopups(program.frame, {told}), "samples-illust-booklet-search");
    ::PostMessageW(told, WM_COMMAND, IDOK, 0);
    EXPECT_TRUE(pctest::WaitUntil([&] { return running::OtherWindows(program).empty(); }, 5000))
        << "the search dialog does not open; " << WideToCp932(running::OtherWindowTexts(program));
    ::PostMessageW(program.frame, WM_CLOSE, 0, 0);
    running::AnswerCloseQuestions(program);
}

}  // namespace picture_screen_samples
