// The message side's text screen in the running program, reached as a user
// does: the back design from the menu, the 文章 screen, typing into its box,
// its buttons, the card's undo and redo, save and open again; and a whole
// message side made as a new user makes it, from F4 to the printed postcard.
#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "CardProgramKit.h"
#include "LayoutFixtures.h"
#include "PdfPages.h"
#include "PictureScreenKit.h"
#include "RunningProgram.h"
#include "TestSupport.h"
#include "WindowTestKit.h"
#include "address/assist/KanaKeyboard.h"
#include "card/message/TextPanel.h"
#include "commands/CommandIds.h"
#include "layout/Pcx.h"
#include "uilib/text/WideString.h"

namespace {

// What a saved card holds of its text frames, in area order.
struct TextFrame {
    std::u16string text;
    int direction = 0;
    PcxRect rect{};
};

std::string Describe(const std::vector<TextFrame>& frames) {
    std::string all;
    for (const TextFrame& f : frames)
        all += "[" + std::to_string(f.direction) + "] " + WideToCp932(std::wstring(f.text.begin(), f.text.end())) + "\n";
    return all;
}

// The file may still be being written when its time has changed: it is
// read until the engine can load it.
std::vector<TextFrame> SavedTextFrames(const std::filesystem::path& file) {
    std::vector<TextFrame> frames;
    pctest::WaitUntil(
        [&] {
            PCXDOC doc = PCX_Open();
            pcxtest::Request request(file);
            const bool loaded = doc && PCX_Load(doc, request.get(), nullptr);
            frames.clear();
            for (int i = 0; loaded && i < PCX_GetAreaCount(doc); ++i)
                if (const PcxAreaRecord* area = PCX_GetAreaData(doc, i); area && area->areaType == 6)
                    frames.push_back({std::u16string(reinterpret_cast<const char16_t*>(area->frameText.text),
                                                     static_cast<std::size_t>(area->frameText.length)),
                                      area->writingDirection, area->rect});
            PCX_Close(doc);
            return loaded;
        },
        5000);
    return frames;
}

// The text panel's control of that id once the screen shows it, or null.
HWND PanelItem(HWND frame, int id) {
    HWND item = pctest::FindDescendantById(frame, id);
    return item && ::IsWindowVisible(item) ? item : nullptr;
}

void Menu(HWND frame, UINT id) { ::PostMessageW(frame, WM_COMMAND, id, 0); }

// A click on a control of the panel, as the mouse gives it: posted, so that
// it comes after the keys posted before it.
void Click(HWND control) {
    RECT rc{};
    ::GetClientRect(control, &rc);
    const POINT middle{rc.right / 2, rc.bottom / 2};
    pctest::PostMouse(control, WM_LBUTTONDOWN, middle, MK_LBUTTON);
    pctest::PostMouse(control, WM_LBUTTONUP, middle);
}


std::u16string u16(const std::wstring& text) { return std::u16string(text.begin(), text.end()); }

std::wstring BoxText(HWND box) { return cardprogram::TextOf(box); }

bool BoxShows(HWND box, const std::u16string& expected) {
    return pctest::WaitUntil([&] { return BoxText(box) == std::wstring(expected.begin(), expected.end()); }, 10000);
}

using cardprogram::FocusOf;

// The one text frame of the saved card (an empty one, with a failure, when
// there is not exactly one).
TextFrame OnlyFrame(const std::filesystem::path& file) {
    const std::vector<TextFrame> frames = SavedTextFrames(file);
    if (frames.size() != 1) {
        ADD_FAILURE() << frames.size() << " text frames:\n" << Describe(frames);
        return {};
    }
    return frames.front();
}

bool PutOnClipboard(const std::wstring& text) {
    if (!::OpenClipboard(nullptr))
        return false;
    ::EmptyClipboard();
    HGLOBAL data = ::GlobalAlloc(GMEM_MOVEABLE, (text.size() + 1) * sizeof(wchar_t));
    if (auto* p = static_cast<wchar_t*>(::GlobalLock(data))) {
        std::copy(text.c_str(), text.c_str() + text.size() + 1, p);
        ::GlobalUnlock(data);
    }
    const bool put = ::SetClipboardData(CF_UNICODETEXT, data) != nullptr;
    ::CloseClipboard();
    return put;
}

// The example-sentence panel's list of sentences.
constexpr int kSentenceList = 6021;

const std::u16string kGreeting = u"謹賀新年\r\n旧年中は大変お世話になりました。\r\n本年もよろしくお願い申し上げます。";

TEST(MessageSideProgram, GreetingIsTypedTurnedUndoneSavedAndOpenedAgainThroughTheTextScreen) {
    pctest::TempDir dir;
    const std::filesystem::path file = dir.path() / std::filesystem::path(L"𠮷田家の年賀状.pcu");
    running::Program program = running::Start();
    ASSERT_NE(program.frame, nullptr);
    ASSERT_NE(cardprogram::NewBackCardSavedAs(program, file), nullptr);

    // 表示 > 設定画面 > 文章: the text screen with its box.
    Menu(program.frame, ID_文章設定を表示);
    HWND box = nullptr;
    ASSERT_TRUE(pctest::WaitUntil([&] { return (box = PanelItem(program.frame, CTextPanel::kTextBox)) != nullptr; },
                                  10000));
    HWND horizontal = PanelItem(program.frame, CTextPanel::kHorizontal);
    HWND vertical = PanelItem(program.frame, CTextPanel::kVertical);
    HWND newFrame = PanelItem(program.frame, CTextPanel::kNewFrame);
    ASSERT_TRUE(horizontal && vertical && newFrame);
    EXPECT_EQ(::SendMessageW(vertical, BM_GETCHECK, 0, 0), BST_CHECKED) << "a back card writes vertically at first";
    // The screen is taller than the pane: the pane scrolls it, across its width.
    HWND panel = ::GetParent(box), form = ::GetParent(panel);
    RECT panelRect{}, formClient{};
    ::GetClientRect(panel, &panelRect);
    ::GetClientRect(form, &formClient);
    EXPECT_EQ(panelRect.right, formClient.right);
    if (panelRect.bottom > formClient.bottom) {
        EXPECT_TRUE(::GetWindowLongW(form, GWL_STYLE) & WS_VSCROLL);
    }

    // Typed with no frame there, then a new frame takes what was typed,
    // written across as the buttons say.
    ::SetForegroundWindow(program.frame);
    Click(horizontal);
    Click(box);
    ASSERT_TRUE(pctest::WaitUntil([&] { return FocusOf(box) == box; }, 10000));
    cardprogram::PressKeysOf(L"謹賀新年");
    cardprogram::PressKey(VK_RETURN);
    cardprogram::PressKeysOf(L"旧年中は大変お世話になりました。");
    cardprogram::PressKey(VK_RETURN);
    cardprogram::PressKeysOf(L"本年もよろしくお願い申し上げます。");
    ASSERT_TRUE(BoxShows(box, kGreeting)) << WideToCp932(BoxText(box));
    Click(newFrame);
    ASSERT_TRUE(cardprogram::PostOverwriteSave(program, file, 15000));
    std::vector<TextFrame> frames = SavedTextFrames(file);
    ASSERT_EQ(frames.size(), 1u) << Describe(frames);
    EXPECT_EQ(frames[0].text, kGreeting);
    EXPECT_EQ(frames[0].direction, 2);

    // Turned vertical from the panel; undone and redone from the menu.
    Click(vertical);
    ASSERT_TRUE(cardprogram::PostOverwriteSave(program, file, 15000));
    EXPECT_EQ(OnlyFrame(file).direction, 1);
    Menu(program.frame, ID_取り消し);
    ASSERT_TRUE(cardprogram::PostOverwriteSave(program, file, 15000));
    EXPECT_EQ(OnlyFrame(file).direction, 2) << "undo";
    Menu(program.frame, ID_取り消しを戻す);
    ASSERT_TRUE(cardprogram::PostOverwriteSave(program, file, 15000));
    EXPECT_EQ(OnlyFrame(file).direction, 1) << "redo";

    // Typing alone writes nothing by itself; Enter writes a moment later, a
    // command (上書き保存 here) at once, and so does leaving the box.
    const auto cardEdited = [&] {
        wchar_t caption[512] = {};
        ::GetWindowTextW(program.frame, caption, 512);
        return std::wstring(caption).find(L" * / ") != std::wstring::npos;
    };
    Click(box);
    ASSERT_TRUE(pctest::WaitUntil([&] { return FocusOf(box) == box; }, 10000));
    cardprogram::PressKey(VK_END, true);
    cardprogram::PressKeysOf(L"　令和九年　元旦");
    ASSERT_TRUE(BoxShows(box, kGreeting + u"　令和九年　元旦")) << WideToCp932(BoxText(box));
    EXPECT_FALSE(pctest::WaitUntil(cardEdited, 1000)) << "typed without Enter";
    cardprogram::PressKey(VK_RETURN);
    EXPECT_TRUE(pctest::WaitUntil(cardEdited, 10000)) << "Enter alone";
    const std::u16string signed_ = kGreeting + u"　令和九年　元旦\r\n";
    ASSERT_TRUE(cardprogram::PostOverwriteSave(program, file, 15000));
    EXPECT_EQ(OnlyFrame(file).text, signed_) << "Enter alone";
    cardprogram::PressKeysOf(L"より");
    ASSERT_TRUE(BoxShows(box, signed_ + u"より")) << WideToCp932(BoxText(box));
    ASSERT_TRUE(cardprogram::PostOverwriteSave(program, file, 15000));
    EXPECT_EQ(OnlyFrame(file).text, signed_ + u"より") << "typed, then saved";
    // Enter, then the box left: written when the box is left.
    cardprogram::PressKey(VK_RETURN);
    cardprogram::PressKey(VK_TAB);
    ASSERT_TRUE(pctest::WaitUntil([&] { return FocusOf(box) != box; }, 10000));
    ASSERT_TRUE(cardprogram::PostOverwriteSave(program, file, 15000));
    EXPECT_EQ(OnlyFrame(file).text, signed_ + u"より\r\n") << "Enter, then the box left";

    // 8,001 characters pasted: a message, the box and the card as they were.
    ASSERT_TRUE(PutOnClipboard(std::wstring(8001, L'賀')));
    Click(box);
    ASSERT_TRUE(pctest::WaitUntil([&] { return FocusOf(box) == box; }, 10000));
    cardprogram::PressKey('V', true);
    HWND refused = running::WaitForOtherWindow(program, L"入力データが長すぎます", 10000);
    ASSERT_NE(refused, nullptr) << WideToCp932(running::OtherWindowTexts(program));
    pctest::SaveScreenshot(pctest::CaptureClient(refused), "message-side-text-too-long");
    ::PostMessageW(refused, WM_COMMAND, 1008, 0);
    ASSERT_TRUE(pctest::WaitUntil([&] { return !::IsWindow(refused) || !::IsWindowVisible(refused); }, 10000));
    const std::u16string kept = signed_ + u"より\r\n";
    EXPECT_EQ(BoxText(box), std::wstring(kept.begin(), kept.end())) << "the box as it was";
    ASSERT_TRUE(cardprogram::PostOverwriteSave(program, file, 15000));
    EXPECT_EQ(OnlyFrame(file).text, kept) << "the card as it was";

    pctest::PumpFor(300);
    pctest::SaveScreenshot(pctest::CaptureClient(program.frame), "message-side-text");

    // Nothing selected: the box empties, and a new frame says what to do.
    HWND view = shown::ShownCardView(program.frame);
    ASSERT_NE(view, nullptr);
    pctest::PostMouse(view, WM_LBUTTONDOWN, {4, 4}, MK_LBUTTON);
    pctest::PostMouse(view, WM_LBUTTONUP, {4, 4});
    ASSERT_TRUE(BoxShows(box, u"")) << WideToCp932(BoxText(box));
    Click(newFrame);
    ASSERT_TRUE(cardprogram::PostOverwriteSave(program, file, 15000));
    std::vector<TextFrame> two = SavedTextFrames(file);
    ASSERT_EQ(two.size(), 2u) << Describe(two);
    EXPECT_EQ(two[1].text, u"文章を入力してください");

    // Both frames selected: one write gives both the text, each its own undo step.
    Menu(program.frame, ID_すべての枠を選択);
    Click(box);
    ASSERT_TRUE(pctest::WaitUntil([&] { return FocusOf(box) == box; }, 10000));
    cardprogram::PressKey(VK_END, true);
    const std::u16string before = u16(BoxText(box));
    cardprogram::PressKeysOf(L"！");
    cardprogram::PressKey(VK_RETURN);
    cardprogram::PressKey(VK_TAB);
    ASSERT_TRUE(pctest::WaitUntil([&] { return FocusOf(box) != box; }, 10000));
    ASSERT_TRUE(cardprogram::PostOverwriteSave(program, file, 15000));
    const std::u16string both = before + u"！\r\n";
    two = SavedTextFrames(file);
    ASSERT_EQ(two.size(), 2u) << Describe(two);
    EXPECT_EQ(two[0].text, both);
    EXPECT_EQ(two[1].text, both);
    EXPECT_EQ(two[1].direction, 1) << "the box's direction goes with the text";
    Menu(program.frame, ID_取り消し);
    ASSERT_TRUE(cardprogram::PostOverwriteSave(program, file, 15000));
    two = SavedTextFrames(file);
    ASSERT_EQ(two.size(), 2u) << Describe(two);
    EXPECT_EQ(two[0].text, both) << "one undo takes back one frame's write";
    EXPECT_EQ(two[1].text, u"文章を入力してください");
    Menu(program.frame, ID_取り消しを戻す);
    ASSERT_TRUE(cardprogram::PostOverwriteSave(program, file, 15000));

    // The example sentences open below the box; the screen's choice is kept
    // for the next time, but the first screen after a start leaves them shut.
    HWND samples = PanelItem(program.frame, CTextPanel::kSamples);
    ASSERT_NE(samples, nullptr);
    Click(samples);
    ASSERT_TRUE(pctest::WaitUntil([&] { return PanelItem(program.frame, kSentenceList) != nullptr; }, 10000));
    HWND reflect = PanelItem(program.frame, CTextPanel::kReflect);
    ASSERT_NE(reflect, nullptr) << "↑反映 shows with them";
    // A sentence chosen with the mouse and ↑反映: it goes into the box and
    // at once into the selected frames.
    const std::wstring boxBefore = BoxText(box);
    Click(PanelItem(program.frame, kSentenceList));
    ASSERT_TRUE(pctest::WaitUntil([&] { return ::IsWindowEnabled(reflect) != FALSE; }, 10000));
    Click(reflect);
    ASSERT_TRUE(pctest::WaitUntil([&] { return BoxText(box) != boxBefore; }, 10000));
    ASSERT_TRUE(cardprogram::PostOverwriteSave(program, file, 15000));
    two = SavedTextFrames(file);
    ASSERT_EQ(two.size(), 2u) << Describe(two);
    EXPECT_EQ(two[0].text, u16(BoxText(box)));
    EXPECT_EQ(two[1].text, u16(BoxText(box)));
    running::Close(program);

    // Opened again: the card holds the text, vertical, and the screen shows it.
    frames = SavedTextFrames(file);
    ASSERT_EQ(frames.size(), 2u) << Describe(frames);
    EXPECT_EQ(frames[0].direction, 1);
    program = running::Launch(L"\"" + file.wstring() + L"\"");
    ASSERT_NE(program.frame, nullptr);
    Menu(program.frame, ID_文章設定を表示);
    Menu(program.frame, ID_すべての枠を選択);
    ASSERT_TRUE(pctest::WaitUntil([&] { return (box = PanelItem(program.frame, CTextPanel::kTextBox)) != nullptr; },
                                  10000));
    EXPECT_TRUE(BoxShows(box, frames[0].text)) << WideToCp932(BoxText(box));
    vertical = PanelItem(program.frame, CTextPanel::kVertical);
    ASSERT_NE(vertical, nullptr);
    EXPECT_EQ(::SendMessageW(vertical, BM_GETCHECK, 0, 0), BST_CHECKED);
    EXPECT_EQ(::SendMessageW(PanelItem(program.frame, CTextPanel::kSamples), BM_GETCHECK, 0, 0), BST_UNCHECKED);
    EXPECT_EQ(PanelItem(program.frame, kSentenceList), nullptr);
    running::Close(program);
}

// 挿入 > 文章の追加 leaves the keyboard in the text screen's box; its
// マウスで入力 opens the on-screen kana keyboard over the screen, whose keys
// type into the box in place of the new frame's text and write it into the
// frame after the pause, as Enter would; the button closes it again. The
// first opening of the run is preceded by the input-method notice, whose box
// keeps it away from the next.
TEST(MessageSideProgram, TheOnScreenKeyboardTypesIntoTheTextScreen) {
    using Keys = CFloatingKanaKeyboardDlg;
    pctest::TempDir dir;
    const std::filesystem::path file = dir.path() / std::filesystem::path(L"四日市の叔父へ.pcu");
    running::Program program = running::Start();
    ASSERT_NE(program.frame, nullptr);
    ASSERT_NE(cardprogram::NewBackCardSavedAs(program, file), nullptr);

    Menu(program.frame, ID_文章作成);
    HWND box = cardprogram::FocusedTextBox(program);
    ASSERT_NE(box, nullptr) << "the keyboard goes into the text screen's box";
    EXPECT_EQ(BoxText(box), CTextPanel::kDefaultFrameText) << "a new frame says what to do";
    HWND button = PanelItem(program.frame, CTextPanel::kKeyboard);
    ASSERT_NE(button, nullptr);
    ::SetForegroundWindow(program.frame);
    Click(button);
    // The maker's input method is not in use: a notice comes first, which
    // its box keeps away for the rest of the run.
    constexpr int kNoticeText = 12074, kNoticeOff = 12070;
    HWND notice = running::WaitForOtherWindow(program, L"WIMEが選択されていません", 10000);
    ASSERT_NE(notice, nullptr) << WideToCp932(running::OtherWindowTexts(program));
    EXPECT_NE(running::WindowTexts(notice).find(L"WIMEのご使用をおすすめします。"), std::wstring::npos);
    EXPECT_NE(::GetDlgItem(notice, kNoticeText), nullptr);
    ::RedrawWindow(notice, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
    pctest::SaveScreenshot(pctest::CaptureClient(notice), "message-side-keyboard-ime-notice");
    ::SendMessageW(::GetDlgItem(notice, kNoticeOff), BM_SETCHECK, BST_CHECKED, 0);
    ::PostMessageW(notice, WM_COMMAND, IDOK, 0);
    ASSERT_TRUE(pctest::WaitUntil([&] { return !::IsWindow(notice); }, 10000));
    HWND keyboard = running::WaitForOtherWindow(program, L"", 10000, Keys::kHiragana);
    ASSERT_NE(keyboard, nullptr);
    wchar_t caption[64] = {};
    ::GetWindowTextW(keyboard, caption, 64);
    EXPECT_EQ(std::wstring(caption), L"マウスで入力－文章");
    pctest::PumpFor(300);
    ::RedrawWindow(program.frame, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
    pctest::SaveScreenshot(pctest::CaptureWithPopups(program.frame, {keyboard}), "message-side-keyboard");
    EXPECT_TRUE(pctest::WaitUntil([&] { return ::SendMessageW(button, BM_GETCHECK, 0, 0) == BST_CHECKED; }, 5000));

    const auto press = [&](int id) {
        HWND key = ::GetDlgItem(keyboard, id);
        pctest::PostMouse(key, WM_LBUTTONDOWN, {4, 4}, MK_LBUTTON);
        pctest::PostMouse(key, WM_LBUTTONUP, {4, 4});
    };
    press(Keys::kHiragana);
    // よ っ か い ち in the rows arrangement (row * 18 + column after the first key).
    for (int key : {2 * 18 + 9, 2 * 18 + 17, 1 * 18 + 0, 0 * 18 + 1, 3 * 18 + 1})
        press(Keys::kFirstKey + key);
    ASSERT_TRUE(BoxShows(box, u"よっかいち")) << WideToCp932(BoxText(box));
    ::RedrawWindow(program.frame, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
    pctest::PumpFor(300);
    pctest::SaveScreenshot(pctest::CaptureClient(program.frame), "message-side-keyboard-text");
    // Written by itself a moment after the last key.
    EXPECT_TRUE(pctest::WaitUntil(
        [&] { return cardprogram::PostOverwriteSave(program, file, 15000) && OnlyFrame(file).text == u"よっかいち"; },
        10000, 600));

    Click(button);
    EXPECT_TRUE(pctest::WaitUntil([&] { return !::IsWindow(keyboard) || !::IsWindowVisible(keyboard); }, 10000));
    EXPECT_TRUE(pctest::WaitUntil([&] { return ::SendMessageW(button, BM_GETCHECK, 0, 0) == BST_UNCHECKED; }, 5000));
    // Opened again: straight to the keyboard, with no notice.
    Click(button);
    HWND again = running::WaitForOtherWindow(program, L"", 10000, Keys::kHiragana);
    ASSERT_NE(again, nullptr) << WideToCp932(running::OtherWindowTexts(program));
    // The notice would have come before the keyboard.
    for (HWND shown : running::OtherWindows(program))
        EXPECT_EQ(running::WindowTexts(shown).find(L"WIMEが選択されていません"), std::wstring::npos);
    Click(button);
    EXPECT_TRUE(pctest::WaitUntil([&] { return !::IsWindow(again) || !::IsWindowVisible(again); }, 10000));
    running::Close(program);
}

// A new user's message side, from a start with nothing prepared: F3 for the
// back of a new card, 挿入 > 文章の追加, a New Year greeting typed into the
// text screen and turned across and upright again, a photo of their own
// folder added from the picture screen and laid out in a row, the layout
// undone and redone; saved, opened again and printed on a postcard on the
// PDF printer, whose page shows the greeting and the photo.
TEST(MessageSideProgram, ANewUsersGreetingAndPhotoAreSavedOpenedAgainAndPrinted) {
    pctest::TempDir dir;
    const std::filesystem::path folder = dir.path() / std::filesystem::path(L"家族の写真");
    std::filesystem::create_directories(folder);
    ASSERT_TRUE(picturescreen::WriteSunrise(folder / std::filesystem::path(L"元旦の朝.bmp")));
    const std::filesystem::path file = dir.path() / std::filesystem::path(L"令和九年　𠮷田家の年賀状.pcu");

    running::ForgetLastMode();
    running::Program program = running::Start();
    ASSERT_NE(program.frame, nullptr);
    // The front design a new user's start shows; its F3 is the back (F4 the
    // address book, whose own F4 is the back).
    ::WaitForInputIdle(program.process.Handle(), 5000);
    pctest::PumpFor(500);
    ::PostMessageW(program.frame, WM_KEYDOWN, VK_F3, 1);
    ::PostMessageW(program.frame, WM_KEYUP, VK_F3, 0xC0000001);
    ASSERT_TRUE(pctest::WaitUntil([&] { return shown::ShownCardTitle(program.frame).starts_with(L"うら面"); }, 10000))
        << "F3 shows the back of a new card: " << WideToCp932(shown::ShownCardTitle(program.frame));
    pctest::PumpFor(500);

    Menu(program.frame, ID_文章作成);
    HWND box = cardprogram::FocusedTextBox(program);
    ASSERT_NE(box, nullptr) << "the keyboard goes into the text screen's box";
    EXPECT_EQ(BoxText(box), CTextPanel::kDefaultFrameText);
    cardprogram::PressKeysOf(L"謹賀新年");
    cardprogram::PressKey(VK_RETURN);
    cardprogram::PressKeysOf(L"旧年中は大変お世話になりました。");
    cardprogram::PressKey(VK_RETURN);
    cardprogram::PressKeysOf(L"本年もよろしくお願い申し上げます。");
    ASSERT_TRUE(cardprogram::WriteTextBox(program, box, std::wstring(kGreeting.begin(), kGreeting.end())))
        << WideToCp932(BoxText(box));
    Menu(program.frame, ID_はがき名前を付けて保存);
    ASSERT_TRUE(running::AnswerFileDialog(program, file.wstring()));
    ASSERT_TRUE(pctest::WaitUntil([&] { return std::filesystem::exists(file); }, 10000));
    const TextFrame added = OnlyFrame(file);
    EXPECT_EQ(added.text, kGreeting);
    // Upright on the upright card: a column of vertical text, standing in
    // the middle of the 100 x 148 mm card.
    EXPECT_EQ(added.direction, 1);
    const PcxRect& at = added.rect;
    EXPECT_GT(at.bottom - at.top, 3 * (at.right - at.left) / 2) << at.left << " " << at.top << " " << at.right << " " << at.bottom;
    EXPECT_TRUE(at.left > 0 && at.right < 10000 && at.top > 0 && at.bottom < 14800);
    EXPECT_NEAR((at.left + at.right) / 2, 5000, 100);
    EXPECT_NEAR((at.top + at.bottom) / 2, 7400, 100);
    pctest::SaveScreenshot(pctest::CaptureClient(program.frame), "message-side-new-text");

    // Across, then upright again, from the screen's buttons.
    HWND horizontal = PanelItem(program.frame, CTextPanel::kHorizontal);
    HWND vertical = PanelItem(program.frame, CTextPanel::kVertical);
    ASSERT_TRUE(horizontal && vertical);
    Click(horizontal);
    ASSERT_TRUE(cardprogram::PostOverwriteSave(program, file, 15000));
    EXPECT_EQ(OnlyFrame(file).direction, 2);
    Click(vertical);
    ASSERT_TRUE(cardprogram::PostOverwriteSave(program, file, 15000));
    EXPECT_EQ(OnlyFrame(file).direction, 1);
    // The greeting to the top of the card, out of the way of the photos.
    Menu(program.frame, ID_枠を上端に配置);

    // The photo from the family's folder, laid out in a row and kept; one
    // undo takes the whole layout back, redo brings it.
    HWND pictures = picturescreen::ChooseFolderPicture(program, folder);
    ASSERT_NE(pictures, nullptr) << WideToCp932(running::OtherWindowTexts(program));
    picturescreen::ClickButton(::GetDlgItem(pictures, picturescreen::kAddButton));
    int one = 0;
    ASSERT_TRUE(pctest::WaitUntil([&] { return (one = picturescreen::OrangePixels(program.frame)) > 200; }, 10000))
        << WideToCp932(running::OtherWindowTexts(program));
    HWND layout = picturescreen::OpenRowLayout(program);
    ASSERT_NE(layout, nullptr) << WideToCp932(running::OtherWindowTexts(program));
    ASSERT_TRUE(picturescreen::RunLayoutAndKeep(program, layout)) << WideToCp932(running::OtherWindowTexts(program));
    ::PostMessageW(::GetDlgItem(layout, picturescreen::kCloseLayout), BM_CLICK, 0, 0);
    const auto laidOut = [&] { return picturescreen::OrangePixels(program.frame) > one * 3 / 2; };
    EXPECT_TRUE(pctest::WaitUntil(laidOut, 10000)) << "a row of photos";
    Menu(program.frame, ID_取り消し);
    EXPECT_TRUE(pctest::WaitUntil([&] { return picturescreen::OrangePixels(program.frame) < one * 5 / 4; }, 10000))
        << "undo";
    Menu(program.frame, ID_取り消しを戻す);
    EXPECT_TRUE(pctest::WaitUntil(laidOut, 10000)) << "redo";
    ASSERT_TRUE(cardprogram::PostOverwriteSave(program, file, 15000));
    pctest::PumpFor(300);
    pctest::SaveScreenshot(pctest::CaptureClient(program.frame), "message-side");
    running::Close(program);
    EXPECT_EQ(OnlyFrame(file).text, kGreeting);
    EXPECT_GE(picturescreen::SavedPictureFrames(file).size(), 2u) << "the photo and its copies";

    // Opened again and printed: the page shows the greeting and the photo.
    program = running::Start();
    ASSERT_NE(program.frame, nullptr);
    Menu(program.frame, ID_はがきファイル開く);
    ASSERT_TRUE(running::AnswerFileDialog(program, file.wstring()));
    EXPECT_TRUE(pctest::WaitUntil(laidOut, 15000)) << WideToCp932(running::OtherWindowTexts(program));
    const std::filesystem::path pdf = cardprogram::PrintShownCard(program, "message-side-print-dialog",
                                                                   spooled::TitledAs(file.stem().wstring()));
    ASSERT_FALSE(pdf.empty()) << "nothing reached the printer; " << WideToCp932(running::OtherWindowTexts(program));
    spooled::KeepArtifact(pdf, "message-side.pdf");
    EXPECT_EQ(spooled::PdfPageCount(pdf), 1);
    ASSERT_TRUE(pdfpages::RunOnHost("pdftoppm -r 100 -singlefile '" + pdfpages::HostPath(pdf) + "' '" +
                                        pdfpages::HostPath(dir.path() / "page") + "'; pdftoppm -png -r 100 -singlefile '" +
                                        pdfpages::HostPath(pdf) + "' '" + pdfpages::HostPath(dir.path() / "page") +
                                        "'; pdftotext -raw '" + pdfpages::HostPath(pdf) + "' '" +
                                        pdfpages::HostPath(dir.path() / "page.txt") + "'",
                                    dir));
    spooled::KeepArtifact(dir.path() / "page.png", "message-side.png");
    const pdfpages::PageImage page = pdfpages::ReadPageImage(dir.path() / "page.ppm");
    ASSERT_EQ(page.channels, 3) << "no page in colour";
    int photo = 0;
    for (int y = 0; y < page.height; ++y)
        for (int x = 0; x < page.width; ++x)
            photo += picturescreen::IsSunrise(page.At(x, y, 0), page.At(x, y, 1), page.At(x, y, 2)) ? 1 : 0;
    EXPECT_GT(photo, page.width * page.height / 50) << "the photos on the page";
    std::ifstream in(dir.path() / "page.txt", std::ios::binary);
    std::string printed((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    printed.erase(std::remove_if(printed.begin(), printed.end(), [](char c) { return c == ' ' || c == '\n' || c == '\r'; }),
                  printed.end());
    // The kanji of each line (the kana come out of the PDF as shapes, not as text).
    for (const char* word : {"謹賀新年", "旧年中", "大変", "世話", "本年"})
        EXPECT_NE(printed.find(word), std::string::npos) << word << " is not printed: " << printed;
    std::error_code error;
    std::filesystem::remove(pdf, error);
    running::Close(program);
}

// A photo put on the back, moved to the left edge from the menu and then
// nudged twice with the arrow keys: each is one undo step, taken back and
// done again in turn, whatever the program records for a moved frame.
TEST(MessageSideProgram, EachMoveOfAPhotoIsOneUndoStep) {
    pctest::TempDir dir;
    const std::filesystem::path folder = dir.path() / std::filesystem::path(L"三室の写真");
    ASSERT_FALSE(picturescreen::SunriseIn(folder).empty());
    const std::filesystem::path file = dir.path() / std::filesystem::path(L"齋藤家　寒中見舞い.pcu");
    running::Program program = running::Start();
    ASSERT_NE(program.frame, nullptr);
    HWND view = cardprogram::NewBackCardSavedAs(program, file);
    ASSERT_NE(view, nullptr);
    ASSERT_NE(picturescreen::AddPictureFromFolder(program, folder), nullptr);
    ASSERT_TRUE(pctest::WaitUntil([&] { return picturescreen::OrangePixels(program.frame) > 200; }, 10000));
    // The photo's left edge in the card saved now.
    const auto left = [&] {
        if (!cardprogram::PostOverwriteSave(program, file, 15000))
            return -1;
        const std::vector<PcxRect> frames = picturescreen::SavedPictureFrames(file);
        return frames.size() == 1 ? static_cast<int>(frames[0].left) : -1;
    };
    const int placed = left();
    ASSERT_GT(placed, 100);
    Menu(program.frame, ID_枠を左端に配置);
    ASSERT_EQ(left(), 0);
    ::SetForegroundWindow(program.frame);
    ::SetFocus(view);
    std::vector<int> seen{placed, 0};
    for (int press = 0; press < 2; ++press) {
        ::PostMessageW(view, WM_KEYDOWN, VK_RIGHT, 1);
        ::PostMessageW(view, WM_KEYUP, VK_RIGHT, 0xC0000001);
        seen.push_back(left());
        ASSERT_GT(seen.back(), seen[seen.size() - 2]) << "the arrow key moves the photo";
    }
    for (std::size_t step = seen.size() - 1; step-- > 0;) {
        Menu(program.frame, ID_取り消し);
        EXPECT_EQ(left(), seen[step]) << "undo to step " << step;
    }
    for (std::size_t step = 1; step < seen.size(); ++step) {
        Menu(program.frame, ID_取り消しを戻す);
        EXPECT_EQ(left(), seen[step]) << "redo to step " << step;
    }
    running::Close(program);
}

// A greeting typed into the text screen's box as a user types it, at the
// pace of fingers and of an input method that confirms whole words, with
// pauses longer than the write's, a correction inside a line, and no Enter
// after the last line, then the box left the ways a user leaves it: Tab, a
// click on the card, on another frame, on a button of the screen, or a
// command that shows another frame in the box. Every character is in the
// frame it was typed for, and the other frame keeps its own.
TEST(MessageSideProgram, EveryCharacterTypedReachesItsFrameHoweverTheBoxIsLeft) {
    pctest::TempDir dir;
    const std::filesystem::path file = dir.path() / std::filesystem::path(L"令和九年　髙橋家の年賀状.pcu");
    running::Program program = running::Start();
    ASSERT_NE(program.frame, nullptr);
    HWND view = cardprogram::NewBackCardSavedAs(program, file);
    ASSERT_NE(view, nullptr);
    ::SetForegroundWindow(program.frame);

    // The card's first frame, over the whole paper: the other frame a click reaches.
    const std::wstring first = L"賀正";
    ASSERT_TRUE(cardprogram::AddTextFrameTyped(program, first));
    Menu(program.frame, ID_枠を全面に配置);
    HWND box = PanelItem(program.frame, CTextPanel::kTextBox);
    HWND vertical = PanelItem(program.frame, CTextPanel::kVertical);
    ASSERT_TRUE(box && vertical);

    enum class Leave { Tab, ClickCard, ClickOtherFrame, PanelButton, SelectAllFromMenu };
    // A typing step: keys at the pace (ms after each), words confirmed by an
    // input method, a key, or a pause.
    struct Step {
        enum { Keys, Words, Key, Pause } kind;
        std::wstring text;
        int pace = 0;
    };
    struct Case {
        const char* name;
        std::vector<Step> steps;
        Leave leave;
        std::wstring expected;
    };
    const Case cases[] = {
        {"keys at 60 ms from the menu command on, Tab",
         {{Step::Keys, L"謹んで新春のお慶びを申し上げます", 60}},
         Leave::Tab,
         L"謹んで新春のお慶びを申し上げます"},
        {"lines at 30 ms, no Enter after the last, a click on the card",
         {{Step::Keys, L"謹賀新年", 30},
          {Step::Key, L"\r"},
          {Step::Keys, L"旧年中は大変お世話になりました", 30},
          {Step::Key, L"\r"},
          {Step::Keys, L"本年もよろしくお願い申し上げます", 30}},
         Leave::ClickCard,
         L"謹賀新年\r\n旧年中は大変お世話になりました\r\n本年もよろしくお願い申し上げます"},
        {"words of an input method at 60 ms, a pause to convert, a click on the other frame",
         {{Step::Words, L"皆様の|ご健康と|ご多幸を", 60},
          {Step::Pause, L"", 900},
          {Step::Words, L"お祈り|いたします。", 60}},
         Leave::ClickOtherFrame,
         L"皆様のご健康とご多幸をお祈りいたします。"},
        {"a correction inside the line, the screen's 縦書き button",
         {{Step::Keys, L"本年もよろしくお願いします", 60},
          {Step::Key, L"\x25\x25\x25"},  // three times Left, before します
          {Step::Key, L"\x2E"},          // Delete: し
          {Step::Keys, L"申し上げ", 60}},
         Leave::PanelButton,
         L"本年もよろしくお願い申し上げます"},
        {"Enter, the write's pause, then more at 60 ms, Tab",
         {{Step::Keys, L"寒中お見舞い申し上げます", 60},
          {Step::Key, L"\r"},
          {Step::Pause, L"", 900},
          {Step::Keys, L"𠮷田 太郎・花子", 60}},
         Leave::Tab,
         L"寒中お見舞い申し上げます\r\n𠮷田 太郎・花子"},
        {"words as fast as they come, then すべての枠を選択 from the menu",
         {{Step::Words, L"三重県|四日市市|芝田|一丁目|より", 0}},
         Leave::SelectAllFromMenu,
         L"三重県四日市市芝田一丁目より"},
    };
    std::size_t frameCount = 1;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // 挿入 > 文章の追加, and the typing starts at once.
        Menu(program.frame, ID_文章作成);
        ::Sleep(150);
        for (const Step& step : c.steps) {
            switch (step.kind) {
            case Step::Keys:
                for (std::size_t i = 0; i < step.text.size(); ++i) {
                    // A character outside the basic plane is one key.
                    const bool pair = IS_HIGH_SURROGATE(step.text[i]) && i + 1 < step.text.size();
                    cardprogram::PressKeysOf(step.text.substr(i, pair ? 2 : 1));
                    i += pair ? 1 : 0;
                    ::Sleep(static_cast<DWORD>(step.pace));
                }
                break;
            case Step::Words: {
                // An input method confirms into the box that has the keyboard.
                EXPECT_TRUE(pctest::WaitUntil([&] { return FocusOf(box) == box; }, 10000));
                std::wstring word;
                for (std::size_t i = 0; i <= step.text.size(); ++i) {
                    if (i < step.text.size() && step.text[i] != L'|') {
                        word += step.text[i];
                        continue;
                    }
                    running::PostTypedText(box, word, WM_IME_CHAR);
                    word.clear();
                    ::Sleep(static_cast<DWORD>(step.pace));
                }
                break;
            }
            case Step::Key:
                for (wchar_t key : step.text)
                    cardprogram::PressKey(key == L'\r' ? VK_RETURN : static_cast<WORD>(key));
                break;
            case Step::Pause: ::Sleep(static_cast<DWORD>(step.pace)); break;
            }
        }
        ASSERT_TRUE(BoxShows(box, u16(c.expected))) << WideToCp932(BoxText(box));
        ++frameCount;
        switch (c.leave) {
        case Leave::Tab: cardprogram::PressKey(VK_TAB); break;
        case Leave::ClickCard:
            pctest::PostMouse(view, WM_LBUTTONDOWN, {4, 4}, MK_LBUTTON);
            pctest::PostMouse(view, WM_LBUTTONUP, {4, 4});
            break;
        case Leave::ClickOtherFrame: {
            // Beside the new frame, which stands upright in the card's
            // middle a fifth of the card wide: only the first frame lies there.
            RECT rc{};
            ::GetClientRect(view, &rc);
            const POINT middle{rc.right / 2 - rc.right / 8, rc.bottom / 2};
            pctest::PostMouse(view, WM_LBUTTONDOWN, middle, MK_LBUTTON);
            pctest::PostMouse(view, WM_LBUTTONUP, middle);
            break;
        }
        case Leave::PanelButton: Click(vertical); break;
        case Leave::SelectAllFromMenu: Menu(program.frame, ID_すべての枠を選択); break;
        }
        // (The direction button gives the keyboard back to the box.)
        if (c.leave != Leave::SelectAllFromMenu && c.leave != Leave::PanelButton) {
            EXPECT_TRUE(pctest::WaitUntil([&] { return FocusOf(box) != box; }, 10000)) << "the box was not left";
        }
        if (c.leave == Leave::ClickOtherFrame) {
            EXPECT_TRUE(BoxShows(box, u16(first))) << "the other frame's text shows: " << WideToCp932(BoxText(box));
        }
        ASSERT_TRUE(cardprogram::PostOverwriteSave(program, file, 15000));
        const std::vector<TextFrame> frames = SavedTextFrames(file);
        ASSERT_EQ(frames.size(), frameCount) << Describe(frames);
        EXPECT_EQ(WideToCp932(std::wstring(frames.back().text.begin(), frames.back().text.end())),
                  WideToCp932(c.expected));
        EXPECT_EQ(frames.front().text, u16(first)) << "the other frame keeps its own";
    }
    pctest::SaveScreenshot(pctest::CaptureClient(program.frame), "message-side-typed-frames");
    running::Close(program);
}

}  // namespace
