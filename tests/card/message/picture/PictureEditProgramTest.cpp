// 書式 > 絵や写真の効果･編集 > 編集 in the running program, as a user does
// it: a photo from the user's folder on a new card, the user's own picture
// editor chosen in ツール > 連携ソフトの設定 (a stand-in built with the tests,
// kept in a folder with blanks and kanji; it records its arguments, takes a
// while, and turns the picture's colours round), the wait dialog while it
// works, the edited picture back in the frame, one undo step; an editor
// that is not there, the maker's tool that 効果 needs and 写真補正 on a
// picture that is no JPEG are reported and the card stays as it was; a wait the
// user releases takes nothing back; the work copies are gone when the
// program ends. 書式 > 背景の効果･編集 > 編集 does the same with the card's
// background picture.
#include <windows.h>

#include <algorithm>
#include <filesystem>
#include <initializer_list>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "CardProgramKit.h"
#include "PictureScreenKit.h"
#include "commands/MenuKeysKit.h"
#include "commands/CommandIds.h"
#include "common/TestSupport.h"

namespace {

namespace fs = std::filesystem;
using picturescreen::CardPixels;
using picturescreen::OrangePixels;

constexpr int kToolText = 11145;
// The background screen: its kind buttons, the picture sources' tabs and the folder's tab.
constexpr int kBackgroundNone = 6027, kBackgroundPicture = 6028, kBackgroundTabs = 6031, kBackgroundFolderTab = 2;

void ForgetLinkedSoft() {
    running::ForgetLastMode();
    ::RegDeleteTreeW(HKEY_CURRENT_USER, L"Software\\Corvanta\\PORTACD\\1.0\\USER\\Dialog\\102");
}

// The user's own picture editor, kept in a folder with blanks and kanji in
// dir: the stand-in built with the tests.
fs::path InstallEditTool(const pctest::TempDir& dir) {
    const fs::path folder = dir.path() / fs::path(L"画像 編集 (x86)");
    fs::create_directories(folder);
    const fs::path tool = folder / L"edit tool.exe";
    fs::copy_file(pctest::WindowsPath(pctest::PathFromEnvironment("PC_TOOL_STAND_IN")), tool);
    return tool;
}

// The sunrise with its colours turned round by the editor: a deep sky blue.
bool IsTurnedSunrise(int red, int green, int blue) { return red < 80 && green > 90 && green < 180 && blue > 190; }
int TurnedPixels(HWND frame) { return CardPixels(frame, IsTurnedSunrise); }

std::wstring Wide(const std::string& utf8) {
    const int size = ::MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), nullptr, 0);
    std::wstring out(static_cast<size_t>(size), L'\0');
    ::MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), out.data(), size);
    return out;
}

std::vector<std::wstring> Lines(const fs::path& file) {
    std::vector<std::wstring> lines;
    const std::wstring text = Wide(pctest::ReadFileBytes(file));
    size_t start = 0;
    for (size_t end; (end = text.find(L'\n', start)) != std::wstring::npos; start = end + 1)
        lines.push_back(text.substr(start, end - start));
    return lines;
}

// A left click at a screen point, as the user gives it.
void ClickAt(HWND window, POINT screen) {
    ::SetForegroundWindow(::GetAncestor(window, GA_ROOT));
    pctest::MoveMouse(screen);
    pctest::PumpFor(100);
    pctest::MouseButton(MOUSEEVENTF_LEFTDOWN);
    pctest::MouseButton(MOUSEEVENTF_LEFTUP);
    pctest::PumpFor(300);
}

// The sunrise's box on the frame's client (its middle and extent); empty
// when it is not on the card.
RECT SunriseBox(HWND frame) {
    const pctest::Capture capture = pctest::CaptureClient(frame);
    RECT box{capture.width, capture.height, -1, -1};
    // On the card only: the picture screen's folder page shows the photo too.
    HWND view = shown::ShownCardView(frame);
    RECT card{0, 0, capture.width, capture.height};
    if (view) {
        ::GetWindowRect(view, &card);
        ::MapWindowPoints(nullptr, frame, reinterpret_cast<POINT*>(&card), 2);
    }
    for (int y = std::max<int>(0, card.top); y < std::min<int>(capture.height, card.bottom); ++y)
        for (int x = std::max<int>(0, card.left); x < std::min<int>(capture.width, card.right); ++x) {
            const COLORREF c = capture.At(x, y);
            if (picturescreen::IsSunrise(GetRValue(c), GetGValue(c), GetBValue(c))) {
                box.left = std::min<LONG>(box.left, x), box.top = std::min<LONG>(box.top, y);
                box.right = std::max<LONG>(box.right, x), box.bottom = std::max<LONG>(box.bottom, y);
            }
        }
    return box;
}

// The selection's solid black handles on the sunrise's four corners (the
// frame's dashed line alone blackens no square): its frame is selected.
bool SunriseSelected(HWND frame, const RECT& box) {
    const pctest::Capture capture = pctest::CaptureClient(frame);
    const auto handleAt = [&](LONG cx, LONG cy) {
        int black = 0;
        for (LONG y = cy - 3; y <= cy + 3; ++y)
            for (LONG x = cx - 3; x <= cx + 3; ++x)
                black += x >= 0 && y >= 0 && x < capture.width && y < capture.height && capture.At(x, y) == RGB(0, 0, 0);
        return black >= 20;
    };
    return handleAt(box.left, box.top) && handleAt(box.right, box.top) && handleAt(box.left, box.bottom) &&
           handleAt(box.right, box.bottom);
}

// A click on the paper beside the sunrise (nothing selected, the card in
// front), then on the sunrise, again when a busy machine took a click as the
// window's activation: its frame is selected.
void ClickOnTheSunrise(HWND frame) {
    HWND view = shown::ShownCardView(frame);
    ASSERT_NE(view, nullptr);
    const RECT box = SunriseBox(frame);
    ASSERT_LT(box.left, box.right) << "no sunrise on the card";
    for (int attempt = 0; attempt < 3; ++attempt) {
        POINT paper{box.left - 30, (box.top + box.bottom) / 2};
        POINT sunrise{(box.left + box.right) / 2, (box.top + box.bottom) / 2};
        ::ClientToScreen(frame, &paper);
        ::ClientToScreen(frame, &sunrise);
        ClickAt(view, paper);
        pctest::WaitUntil([&] { return !SunriseSelected(frame, box); }, 3000);
        ClickAt(view, sunrise);
        if (pctest::WaitUntil([&] { return SunriseSelected(frame, box); }, 3000))
            return;
    }
    FAIL() << "the sunrise's frame is not selected";
}

// ツール > 連携ソフトの設定: the user's own tool typed in place of what the
// box held, then OK.
void ChooseOwnTool(const running::Program& program, const std::wstring& command) {
    HWND dialog = nullptr, text = nullptr;
    for (int attempt = 0; attempt < 3 && !dialog; ++attempt) {
        menukeys::MenuKeys(program.frame, {'T', 'K'});
        pctest::WaitUntil(
            [&] {
                for (HWND window : running::OtherWindows(program))
                    if ((text = pctest::FindDescendantById(window, kToolText)) != nullptr)
                        return (dialog = window) != nullptr;
                return false;
            },
            8000);
    }
    ASSERT_NE(dialog, nullptr) << "no linked-software dialog";
    // Typed again when a busy machine gave the keys before the box had the caret.
    bool typed = false;
    for (int attempt = 0; attempt < 3 && !typed; ++attempt) {
        RECT rc{};
        ::GetWindowRect(text, &rc);
        ClickAt(text, {(rc.left + rc.right) / 2, (rc.top + rc.bottom) / 2});
        menukeys::PressKey(VK_END);
        menukeys::SendKeys({{VK_SHIFT, false}, {VK_HOME, false}, {VK_HOME, true}, {VK_SHIFT, true}});
        menukeys::PressKey(VK_DELETE);
        pctest::PressKeysOf(command);
        typed = pctest::WaitUntil([&] { return cardprogram::TextOf(text) == command; }, 15000);
    }
    pctest::SaveScreenshot(pctest::CaptureClient(dialog), "picture-edit-tool-chosen");
    ASSERT_TRUE(typed) << running::Utf8(cardprogram::TextOf(text)) << " / " << running::Utf8(command);
    menukeys::PressKey(VK_RETURN);
    ASSERT_TRUE(pctest::WaitUntil([&] { return !::IsWindow(dialog); }, 5000));
}

// A menu command by its letters, given again when a busy machine lost the
// keys: the window whose text holds part, or null.
HWND MenuUntilWindow(const running::Program& program, std::initializer_list<WORD> letters, const wchar_t* part) {
    for (int attempt = 0; attempt < 3; ++attempt) {
        menukeys::MenuKeys(program.frame, letters);
        if (HWND window = running::WaitForOtherWindow(program, part, 10000))
            return window;
    }
    return nullptr;
}

// 書式 > 絵や写真の効果･編集 > 編集 (E) or 効果 (F).
HWND EditPictureByMenu(const running::Program& program, WORD item, const wchar_t* part) {
    return MenuUntilWindow(program, {'O', 'I', item}, part);
}

// The message of the menu command, answered with OK after its screenshot.
void AnswerMessage(const running::Program& program, std::initializer_list<WORD> letters, const wchar_t* part,
                   const char* screenshot) {
    HWND message = MenuUntilWindow(program, letters, part);
    ASSERT_NE(message, nullptr) << running::Utf8(running::OtherWindowTexts(program));
    pctest::SaveScreenshot(pctest::CaptureClient(message), screenshot);
    ::PostMessageW(message, WM_COMMAND, IDOK, 0);
    ASSERT_TRUE(pctest::WaitUntil([&] { return !::IsWindow(message); }, 5000));
}

TEST(PictureEditProgram, APictureEditedInTheUsersOwnToolComesBackIntoItsFrameAsOneUndoStep) {
    ForgetLinkedSoft();
    picturescreen::ForgetPictureOptions();
    pctest::TempDir dir;
    const fs::path tool = InstallEditTool(dir);
    const fs::path toolFolder = tool.parent_path();
    const fs::path photos = dir.path() / fs::path(L"年賀 2027");
    ASSERT_FALSE(picturescreen::SunriseIn(photos).empty());

    running::Program program = picturescreen::StartOnNewBackCard();
    ASSERT_NE(program.frame, nullptr);
    ASSERT_NE(picturescreen::AddPictureFromFolder(program, photos), nullptr);
    ASSERT_TRUE(pctest::WaitUntil([&] { return OrangePixels(program.frame) > 500; }, 10000));
    const int orange = OrangePixels(program.frame);
    EXPECT_EQ(TurnedPixels(program.frame), 0);

    ChooseOwnTool(program, L"\"" + tool.wstring() + L"\" /record /wait=2500 \"%1\"");
    ClickOnTheSunrise(program.frame);
    HWND wait = EditPictureByMenu(program, 'E', L"イメージ編集中");
    if (!wait)
        pctest::SaveScreenshot(pctest::CaptureClient(program.frame), "picture-edit-no-wait");
    ASSERT_NE(wait, nullptr) << "no wait dialog: " << running::Utf8(running::OtherWindowTexts(program));
    pctest::SaveScreenshot(pctest::CaptureClient(wait), "picture-edit-wait");
    ASSERT_TRUE(pctest::WaitUntil([&] { return !::IsWindow(wait); }, 30000)) << "the wait does not end";
    // The editor had the switches the user gave and the work copy, whole.
    const std::vector<std::wstring> got = Lines(toolFolder / L"arguments.txt");
    ASSERT_EQ(got.size(), 3u);
    EXPECT_TRUE(got[0] == L"/record");
    EXPECT_TRUE(got[1] == L"/wait=2500");
    const fs::path copy = got[2];
    EXPECT_TRUE(copy.filename().wstring().starts_with(L"イラスト")) << running::Utf8(got[2]);
    EXPECT_EQ(copy.extension(), L".bmp");
    EXPECT_TRUE(fs::exists(copy));

    ASSERT_TRUE(pctest::WaitUntil([&] { return TurnedPixels(program.frame) > orange / 2; }, 10000))
        << "the edited picture is not in the frame: " << TurnedPixels(program.frame);
    EXPECT_LT(OrangePixels(program.frame), 20);
    pctest::SaveScreenshot(pctest::CaptureClient(program.frame), "picture-edit-done");

    // One undo step (Ctrl+Z on the card) gives the sunrise back.
    ::SetForegroundWindow(program.frame);
    menukeys::SendKeys({{VK_CONTROL, false}, {'Z', false}, {'Z', true}, {VK_CONTROL, true}});
    EXPECT_TRUE(pctest::WaitUntil([&] { return OrangePixels(program.frame) > orange / 2; }, 10000));
    EXPECT_EQ(TurnedPixels(program.frame), 0);

    // An editor that is not there: said so, and the card stays.
    ChooseOwnTool(program, L"\"" + (toolFolder / L"ない.exe").wstring() + L"\" \"%1\"");
    ClickOnTheSunrise(program.frame);
    ASSERT_NO_FATAL_FAILURE(AnswerMessage(program, {'O', 'I', 'E'}, L"レタッチツールが設定されていないか", "picture-edit-no-tool"));
    EXPECT_GT(OrangePixels(program.frame), orange / 2);
    // 効果 needs the maker's retouch tool, which is not installed here.
    ClickOnTheSunrise(program.frame);
    ASSERT_NO_FATAL_FAILURE(
        AnswerMessage(program, {'O', 'I', 'F'}, L"フォトレタッチツールがインストールされていません", "picture-effects-no-tool"));
    EXPECT_GT(OrangePixels(program.frame), orange / 2);
    // 書式 > 写真補正 takes JPEG photos only; the sunrise is a bitmap.
    ClickOnTheSunrise(program.frame);
    ASSERT_NO_FATAL_FAILURE(AnswerMessage(program, {'O', 'P'}, L"JPEG形式ではないため", "picture-camera-not-jpeg"));
    EXPECT_GT(OrangePixels(program.frame), orange / 2);

    // A wait the user releases (解除, the dialog's default button) takes
    // nothing back, not even when the editor saves later.
    ChooseOwnTool(program, L"\"" + tool.wstring() + L"\" /record /wait=6000 \"%1\"");
    ClickOnTheSunrise(program.frame);
    wait = EditPictureByMenu(program, 'E', L"イメージ編集中");
    ASSERT_NE(wait, nullptr) << "no wait dialog";
    ::SetForegroundWindow(wait);
    pctest::PumpFor(200);
    menukeys::PressKey(VK_RETURN);
    ASSERT_TRUE(pctest::WaitUntil([&] { return !::IsWindow(wait); }, 5000)) << "the wait is not released";
    const std::vector<std::wstring> later = Lines(toolFolder / L"arguments.txt");
    ASSERT_EQ(later.size(), 3u);
    const fs::path secondCopy = later[2];
    EXPECT_NE(secondCopy, copy) << "a work copy of its own";
    // The editor saves its copy some seconds later.
    ASSERT_TRUE(pctest::WaitUntil(
        [&] {
            const std::string bytes = pctest::ReadFileBytes(secondCopy);
            return bytes.size() > 60 && static_cast<unsigned char>(bytes[60]) == 255 - 20;
        },
        20000));
    pctest::PumpFor(500);
    EXPECT_GT(OrangePixels(program.frame), orange / 2);
    EXPECT_EQ(TurnedPixels(program.frame), 0);

    ::PostMessageW(program.frame, WM_CLOSE, 0, 0);
    running::AnswerCloseQuestions(program);
    EXPECT_FALSE(fs::exists(copy)) << "the work copy stays after the end";
    EXPECT_FALSE(fs::exists(secondCopy)) << "the released work copy stays after the end";
    ForgetLinkedSoft();
}

// 書式 > 背景の効果･編集 > 編集 on a card whose background is the sunrise,
// chosen on the background screen's folder tab: the editor gets a work copy
// named as a background, the edited picture becomes the card's background,
// and one undo step gives the sunrise back.
TEST(PictureEditProgram, TheCardsBackgroundEditedInTheUsersOwnToolComesBackAsOneUndoStep) {
    ForgetLinkedSoft();
    pctest::TempDir dir;
    const fs::path tool = InstallEditTool(dir);
    const fs::path toolFolder = tool.parent_path();
    const fs::path pictures = dir.path() / fs::path(L"背景の素材");
    ASSERT_FALSE(picturescreen::SunriseIn(pictures).empty());

    running::Program program = picturescreen::StartOnNewBackCard();
    ASSERT_NE(program.frame, nullptr);
    // 表示 > 設定画面 > 背景, 画像, the folder tab, the sunrise.
    ::PostMessageW(program.frame, WM_COMMAND, ID_背景設定を表示, 0);
    HWND kinds = nullptr;
    ASSERT_TRUE(pctest::WaitUntil(
        [&] { return (kinds = picturescreen::VisibleDescendant(program.frame, kBackgroundNone)) != nullptr; }, 10000))
        << "no background screen";
    HWND panel = ::GetParent(kinds);
    HWND tabs = nullptr;
    for (int attempt = 0; attempt < 3 && !tabs; ++attempt) {
        picturescreen::ClickButton(::GetDlgItem(panel, kBackgroundPicture));
        pctest::WaitUntil([&] { return (tabs = picturescreen::VisibleDescendant(panel, kBackgroundTabs)) != nullptr; },
                          5000);
    }
    ASSERT_NE(tabs, nullptr) << "画像 shows the picture sources";
    picturescreen::ClickTabOf(tabs, kBackgroundFolderTab);
    HWND list = nullptr;
    ASSERT_TRUE(pctest::WaitUntil(
        [&] { return (list = picturescreen::VisibleDescendant(panel, picturescreen::kFolderList)) != nullptr; }, 10000));
    picturescreen::ShowFolderWithOnePicture(list, pictures);
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_TRUE(pctest::WaitUntil([&] { return OrangePixels(program.frame) > 5000; }, 10000))
        << "the sunrise is not the card's background";
    const int orange = OrangePixels(program.frame);

    ChooseOwnTool(program, L"\"" + tool.wstring() + L"\" /record /wait=1500 \"%1\"");
    HWND wait = MenuUntilWindow(program, {'O', 'B', 'E'}, L"イメージ編集中");
    ASSERT_NE(wait, nullptr) << "no wait dialog: " << running::Utf8(running::OtherWindowTexts(program));
    ASSERT_TRUE(pctest::WaitUntil([&] { return !::IsWindow(wait); }, 30000)) << "the wait does not end";
    const std::vector<std::wstring> got = Lines(toolFolder / L"arguments.txt");
    ASSERT_EQ(got.size(), 3u);
    const fs::path copy = got[2];
    EXPECT_TRUE(copy.filename().wstring().starts_with(L"背景")) << running::Utf8(got[2]);
    EXPECT_EQ(copy.extension(), L".bmp");
    ASSERT_TRUE(pctest::WaitUntil([&] { return TurnedPixels(program.frame) > orange / 2; }, 10000))
        << "the edited picture is not the background: " << TurnedPixels(program.frame);
    EXPECT_LT(OrangePixels(program.frame), orange / 20);
    pctest::SaveScreenshot(pctest::CaptureClient(program.frame), "background-edit-done");

    // One undo step (編集 > 取り消し) gives the sunrise back.
    menukeys::MenuKeys(program.frame, {'E', 'U'});
    EXPECT_TRUE(pctest::WaitUntil([&] { return OrangePixels(program.frame) > orange / 2; }, 10000));
    EXPECT_EQ(TurnedPixels(program.frame), 0);

    ::PostMessageW(program.frame, WM_CLOSE, 0, 0);
    running::AnswerCloseQuestions(program);
    EXPECT_FALSE(fs::exists(copy)) << "the work copy stays after the end";
    ForgetLinkedSoft();
}

}  // namespace
