// The running program's card open dialog (読込): a card of the list shown
// in the viewer window and in 文書情報, and a protected card shown after
// "!" and its password.
#include <windows.h>
#include <commctrl.h>
#include <shlobj.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "FileDialogTestKit.h"
#include "RunningProgram.h"
#include "TestSupport.h"
#include "WindowTestKit.h"
#include "commands/CommandIds.h"
#include "viewsupport/core/DocContainer.h"

namespace {

constexpr wchar_t kProtectedCardPassword[] = L"ｶﾞｲﾄﾞ27";

bool WriteProgramCard(const std::filesystem::path& file, const std::wstring& password = {})
{
    qn::vda::ContainerWriter writer(u"PostCardV3.0Ura");
    writer.SetText(qn::vda::PropTag::Title, u"年賀状2027　𠮷田様");
    writer.SetText(qn::vda::PropTag::Author, u"髙橋 一郎");
    writer.AddStream(qn::vda::kDataStream, std::vector<std::uint8_t>{1, 2, 3});
    writer.AddStream(qn::vda::kThumbStream, filertest::kRedBlockCardPicture);
    if (!password.empty())
        writer.SetPassword(std::u16string(password.begin(), password.end()), 1000);
    return writer.Save(file) == qn::vda::ContainerError::Ok;
}

std::wstring ChildText(HWND window, int id)
{
    wchar_t text[512] = {};
    ::GetDlgItemTextW(window, id, text, 512);
    return text;
}

bool EndsWith(const std::wstring& text, const std::wstring& tail)
{
    return text.size() >= tail.size() && text.compare(text.size() - tail.size(), tail.size(), tail) == 0;
}

// The viewer's picture has the card's red block.
bool ViewerShowsRed(HWND viewer)
{
    HWND pane = ::GetDlgItem(viewer, 2011);
    if (!pane)
        return false;
    RECT r{};
    ::GetWindowRect(pane, &r);
    ::MapWindowPoints(nullptr, viewer, reinterpret_cast<POINT*>(&r), 2);
    const RECT red = pctest::CaptureClient(viewer).Find(r, RGB(0xC0, 0x20, 0x20));
    return red.right > red.left;
}

// The program's card open dialog, sent into folder; null when it did not come.
HWND OpenCardDialogIn(const running::Program& program, const std::filesystem::path& folder)
{
    ::PostMessageW(program.frame, WM_COMMAND, ID_はがきファイル開く, 0);
    HWND dialog = running::WaitForFileDialog(program);
    if (!dialog)
        return nullptr;
    ::SendMessageW(::GetDlgItem(dialog, running::kFileNameBox), WM_SETTEXT, 0,
                   reinterpret_cast<LPARAM>(folder.wstring().c_str()));
    ::PostMessageW(dialog, WM_COMMAND, IDOK, 0);
    return dialog;
}

// Shift+1 typed on the keyboard.
void TypeExclamation()
{
    std::vector<INPUT> keys;
    const auto key = [&](WORD code, bool up) {
        INPUT input{};
        input.type = INPUT_KEYBOARD;
        input.ki.wVk = code;
        input.ki.dwFlags = up ? KEYEVENTF_KEYUP : 0;
        keys.push_back(input);
    };
    key(VK_SHIFT, false);
    key('1', false);
    key('1', true);
    key(VK_SHIFT, true);
    ::SendInput(static_cast<UINT>(keys.size()), keys.data(), sizeof(INPUT));
}

}  // namespace

TEST(FileDialogProgram, ACardOfTheOpenDialogIsShownInTheViewerAndItsDocumentInformation)
{
    pctest::TempDir dir;
    const std::filesystem::path folder = dir.path() / std::filesystem::path(L"𠮷田家");
    std::filesystem::create_directory(folder);
    std::filesystem::create_directory(folder / std::filesystem::path(L"髙橋"));
    ASSERT_TRUE(WriteProgramCard(folder / std::filesystem::path(L"年賀状2027.pcu")));
    ASSERT_TRUE(WriteProgramCard(folder / std::filesystem::path(L"ｶﾞｲﾄﾞ.pcu"), kProtectedCardPassword));

    running::Program program = running::Start();
    ASSERT_NE(program.frame, nullptr);
    // The program starts in the mode of its last run; opening a card is a
    // command of the card window, which the address book mode does not have.
    ::SendMessageW(program.frame, WM_COMMAND, ID_うら編集, 0);
    HWND dialog = OpenCardDialogIn(program, folder);
    ASSERT_NE(dialog, nullptr);
    HWND list = ::GetDlgItem(dialog, 2051);
    ASSERT_TRUE(pctest::WaitUntil([&] { return ListView_GetItemCount(list) >= 3; }, 10000));

    // The viewer of the last card of the list.
    // (End again until the listing has put in all it found.)
    ASSERT_TRUE(pctest::WaitUntil(
        [&] {
            ::PostMessageW(list, WM_KEYDOWN, VK_END, 0);
            ::Sleep(200);
            return ListView_GetItemCount(list) >= 3 &&
                   ListView_GetNextItem(list, -1, LVNI_FOCUSED) == ListView_GetItemCount(list) - 1;
        },
        10000, 300));
    ::PostMessageW(dialog, WM_COMMAND, 60200, 0);
    HWND viewer = running::WaitForOtherWindow(program, L"ﾌｧｲﾙ名：", 10000);
    ASSERT_NE(viewer, nullptr);
    EXPECT_EQ(::GetWindow(viewer, GW_OWNER), dialog);
    // Up and down the list, the viewer shows what the list's focus is on.
    std::wstring last = ChildText(viewer, 2127);
    ::PostMessageW(list, WM_KEYDOWN, VK_UP, 0);
    ASSERT_TRUE(pctest::WaitUntil([&] { return ChildText(viewer, 2127) != last && !ChildText(viewer, 2127).empty(); }, 5000));
    HWND shownOn = nullptr;
    for (const wchar_t* name : {L"年賀状2027.pcu", L"ｶﾞｲﾄﾞ.pcu"})
        if (EndsWith(ChildText(viewer, 2127), name))
            shownOn = viewer;
    EXPECT_NE(shownOn, nullptr) << "label: " << filertest::Narrow(ChildText(viewer, 2127));
    // Go to the open card (whichever of the two the list shows first).
    const bool onOpenCard = EndsWith(ChildText(viewer, 2127), L"年賀状2027.pcu");
    if (!onOpenCard) {
        last = ChildText(viewer, 2127);
        ::PostMessageW(list, WM_KEYDOWN, VK_DOWN, 0);
        ASSERT_TRUE(pctest::WaitUntil([&] { return ChildText(viewer, 2127) != last; }, 5000));
    }
    ASSERT_TRUE(EndsWith(ChildText(viewer, 2127), L"年賀状2027.pcu"));
    EXPECT_TRUE(pctest::WaitUntil([&] { return ViewerShowsRed(viewer); }, 5000));
    pctest::SaveScreenshot(pctest::CaptureClient(viewer), "file-dialog-viewer");

    // Its document information: shown only, closed with 閉じる.
    ::PostMessageW(dialog, WM_COMMAND, 60199, 0);
    HWND info = running::WaitForOtherWindow(program, L"前回更新日時", 10000);
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(ChildText(info, 2127), L"年賀状2027.pcu");
    EXPECT_EQ(ChildText(info, 2131), L"髙橋 一郎");
    EXPECT_EQ(ChildText(info, 2120), L"年賀状2027　𠮷田様");
    EXPECT_EQ(ChildText(info, IDCANCEL), L"閉じる");
    EXPECT_EQ(ChildText(info, 2147), L"");  // the card carries no statistics
    pctest::SaveScreenshot(pctest::CaptureClient(info), "file-dialog-document-info");
    ::PostMessageW(info, WM_COMMAND, IDCANCEL, 0);
    EXPECT_TRUE(pctest::WaitUntil([&] { return !::IsWindow(info); }, 5000));

    // The protected card: no picture until "!" and its password.
    last = ChildText(viewer, 2127);
    ::PostMessageW(list, WM_KEYDOWN, onOpenCard ? VK_DOWN : VK_UP, 0);
    ASSERT_TRUE(pctest::WaitUntil([&] { return EndsWith(ChildText(viewer, 2127), L"ｶﾞｲﾄﾞ.pcu"); }, 5000));
    pctest::PumpFor(300);
    EXPECT_FALSE(ViewerShowsRed(viewer));
    HWND pane = ::GetDlgItem(viewer, 2011);
    ::SetForegroundWindow(viewer);
    RECT paneRect{};
    ::GetClientRect(pane, &paneRect);
    ::PostMessageW(pane, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(paneRect.right / 2, paneRect.bottom / 2));
    ::PostMessageW(pane, WM_LBUTTONUP, 0, MAKELPARAM(paneRect.right / 2, paneRect.bottom / 2));
    pctest::PumpFor(300);
    TypeExclamation();
    HWND prompt = running::WaitForOtherWindow(program, L"", 10000, 2101);
    ASSERT_NE(prompt, nullptr);
    ::SendMessageW(::GetDlgItem(prompt, 2101), WM_SETTEXT, 0, reinterpret_cast<LPARAM>(kProtectedCardPassword));
    ::PostMessageW(prompt, WM_COMMAND, IDOK, 0);
    EXPECT_TRUE(pctest::WaitUntil([&] { return !::IsWindow(prompt); }, 5000));
    EXPECT_TRUE(pctest::WaitUntil([&] { return ViewerShowsRed(viewer); }, 5000));
    pctest::SaveScreenshot(pctest::CaptureClient(viewer), "file-dialog-viewer-password");

    // Cancelling the open dialog takes the viewer with it.
    ::PostMessageW(dialog, WM_COMMAND, IDCANCEL, 0);
    EXPECT_TRUE(pctest::WaitUntil([&] { return !::IsWindow(dialog) && !::IsWindow(viewer); }, 5000));
    running::Close(program);
}

namespace {

std::string FileBytes(const std::filesystem::path& file)
{
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// The width and height a PNG file's header gives; 0 x 0 when it is no PNG.
SIZE PngSize(const std::filesystem::path& file)
{
    const std::string bytes = FileBytes(file);
    if (bytes.size() < 24 || bytes.compare(1, 3, "PNG") != 0)
        return {};
    const auto at = [&bytes](std::size_t i) {
        return LONG((std::uint8_t(bytes[i]) << 24) | (std::uint8_t(bytes[i + 1]) << 16) |
                    (std::uint8_t(bytes[i + 2]) << 8) | std::uint8_t(bytes[i + 3]));
    };
    return {at(16), at(20)};
}

// Saves the program's new back card as file through its own save dialog.
bool SaveNewBackCard(running::Program& program, const std::filesystem::path& file)
{
    ::SendMessageW(program.frame, WM_COMMAND, ID_うら編集, 0);
    ::PostMessageW(program.frame, WM_COMMAND, ID_はがき名前を付けて保存, 0);
    return running::AnswerFileDialog(program, file.wstring()) &&
           pctest::WaitUntil([&] { return std::filesystem::exists(file); }, 10000);
}

// The program started, with a new back card saved as file and shown.
bool StartWithSavedBackCard(running::Program& program, const std::filesystem::path& file)
{
    program = running::Start();
    if (!program.frame || !SaveNewBackCard(program, file))
        return false;
    pctest::PumpFor(300);
    return true;
}

// In the save dialog: the format named formatName chosen, name typed, OK pressed.
// False when the format is not offered.
bool SaveAsFormat(HWND save, const wchar_t* formatName, const std::filesystem::path& name)
{
    HWND formats = ::GetDlgItem(save, running::kFileFormatBox);
    const LRESULT format = ::SendMessageW(formats, CB_FINDSTRING, WPARAM(-1), LPARAM(formatName));
    if (format < 0)
        return false;
    ::SendMessageW(formats, CB_SETCURSEL, WPARAM(format), 0);
    ::SendMessageW(save, WM_COMMAND, MAKEWPARAM(running::kFileFormatBox, CBN_SELCHANGE), LPARAM(formats));
    ::SetDlgItemTextW(save, running::kFileNameBox, name.wstring().c_str());
    ::PostMessageW(save, WM_COMMAND, IDOK, 0);
    return true;
}

}  // namespace

TEST(FileDialogProgram, ACardOpenedForReferenceIsNotSavedOverByOverwriteSave)
{
    pctest::TempDir dir;
    const std::filesystem::path folder = dir.path() / std::filesystem::path(L"𠮷田家");
    std::filesystem::create_directory(folder);
    const std::filesystem::path file = folder / std::filesystem::path(L"年賀状2027.pcu");

    running::Program program = running::Start();
    ASSERT_NE(program.frame, nullptr);
    // A card of the program's own, saved under the family's folder.
    ASSERT_TRUE(SaveNewBackCard(program, file));
    pctest::PumpFor(300);
    const std::string saved = FileBytes(file);
    ASSERT_FALSE(saved.empty());

    // Opened again with 参照用として開く from the list.
    HWND dialog = OpenCardDialogIn(program, folder);
    ASSERT_NE(dialog, nullptr);
    HWND list = ::GetDlgItem(dialog, 2051);
    ASSERT_TRUE(pctest::WaitUntil(
        [&] {
            ::PostMessageW(list, WM_KEYDOWN, VK_END, 0);
            ::Sleep(200);
            // ".." and the card
            return ListView_GetItemCount(list) == 2 && ListView_GetNextItem(list, -1, LVNI_FOCUSED) == 1;
        },
        10000, 300))
        << ListView_GetItemCount(list);
    pctest::SaveScreenshot(pctest::CaptureClient(dialog), "file-dialog-reference-open");
    ::PostMessageW(dialog, WM_COMMAND, 60190, 0);
    HWND notice = running::WaitForOtherWindow(program, L"参照用として開きます", 10000);
    ASSERT_NE(notice, nullptr);
    pctest::SaveScreenshot(pctest::CaptureClient(notice), "file-dialog-reference-notice");
    ::PostMessageW(notice, WM_COMMAND, 1008, 0);
    ASSERT_TRUE(pctest::WaitUntil([&] { return !::IsWindow(notice); }, 5000));
    pctest::PumpFor(500);

    // 上書き保存 asks for a new name and leaves the file as it was.
    ::PostMessageW(program.frame, WM_COMMAND, ID_はがき上書き保存, 0);
    HWND save = running::WaitForFileDialog(program);
    ASSERT_NE(save, nullptr);
    pctest::PumpFor(500);
    pctest::SaveScreenshot(pctest::CaptureClient(save), "file-dialog-reference-save");
    EXPECT_EQ(FileBytes(file), saved);
    // Saved under a new name, the card is bound to that file.
    const std::filesystem::path copy = folder / std::filesystem::path(L"髙橋さんへ.pcu");
    ASSERT_TRUE(running::AnswerFileDialog(save, copy.wstring()));
    ASSERT_TRUE(pctest::WaitUntil([&] { return std::filesystem::exists(copy); }, 10000));
    EXPECT_EQ(FileBytes(file), saved);
    const auto copyTime = std::filesystem::last_write_time(copy);
    ::Sleep(1100);
    ::PostMessageW(program.frame, WM_COMMAND, ID_はがき上書き保存, 0);
    EXPECT_TRUE(pctest::WaitUntil([&] { return std::filesystem::last_write_time(copy) != copyTime; }, 10000));
    EXPECT_TRUE(running::OtherWindows(program).empty());
    running::Close(program);
}

TEST(FileDialogProgram, SavingACardOverAnEarlierVersionsFileAsksOnceAndNamesIt)
{
    pctest::TempDir dir;
    const std::filesystem::path folder = dir.path() / std::filesystem::path(L"髙橋家");
    std::filesystem::create_directory(folder);
    const std::filesystem::path old = folder / std::filesystem::path(L"𠮷田三郎様へ.pcu");
    {
        qn::vda::ContainerWriter writer(u"PostCardV2.0Ura");
        writer.SetText(qn::vda::PropTag::Title, u"年賀状2020");
        ASSERT_EQ(writer.Save(old), qn::vda::ContainerError::Ok);
    }
    const std::string oldBytes = FileBytes(old);

    running::Program program = running::Start();
    ASSERT_NE(program.frame, nullptr);
    ::SendMessageW(program.frame, WM_COMMAND, ID_うら編集, 0);
    ::PostMessageW(program.frame, WM_COMMAND, ID_はがき名前を付けて保存, 0);
    HWND save = running::WaitForFileDialog(program);
    ASSERT_NE(save, nullptr);
    ::SetDlgItemTextW(save, running::kFileNameBox, old.wstring().c_str());
    ::PostMessageW(save, WM_COMMAND, IDOK, 0);
    HWND question = running::WaitForOtherWindow(program, L"以前のバージョンのはがきファイル", 10000);
    ASSERT_NE(question, nullptr) << running::OtherWindowTexts(program);
    // Named by the file (its 𠮷 is beyond the message's code page), not by its folder.
    EXPECT_NE(running::WindowTexts(question).find(L"田三郎様へ.pcu"), std::wstring::npos);
    EXPECT_EQ(running::WindowTexts(question).find(L"髙橋家"), std::wstring::npos);
    pctest::SaveScreenshot(pctest::CaptureWithPopups(program.frame, {save, question}), "file-dialog-save-earlier-card");
    ::PostMessageW(question, WM_COMMAND, 1009, 0);  // いいえ: the dialog stays, the file as it was
    ASSERT_TRUE(pctest::WaitUntil([&] { return !::IsWindow(question); }, 5000));
    pctest::PumpFor(300);
    EXPECT_TRUE(::IsWindowVisible(save));
    EXPECT_EQ(FileBytes(old), oldBytes);

    ::PostMessageW(save, WM_COMMAND, IDOK, 0);
    question = running::WaitForOtherWindow(program, L"以前のバージョンのはがきファイル", 10000);
    ASSERT_NE(question, nullptr) << running::OtherWindowTexts(program);
    ::PostMessageW(question, WM_COMMAND, 1008, 0);  // はい: written over without a second question
    ASSERT_TRUE(pctest::WaitUntil([&] { return FileBytes(old) != oldBytes; }, 10000)) << running::OtherWindowTexts(program);
    pctest::PumpFor(500);
    EXPECT_TRUE(running::OtherWindows(program).empty()) << running::OtherWindowTexts(program);
    running::Close(program);
}

TEST(FileDialogProgram, TheImageOutputsSizeButtonSetsThePicturesSize)
{
    pctest::TempDir dir;
    const std::filesystem::path card = dir.path() / std::filesystem::path(L"𠮷田三郎様へ.pcu");
    const std::filesystem::path picture = dir.path() / std::filesystem::path(L"𠮷田三郎様へ.png");
    running::Program program;
    ASSERT_TRUE(StartWithSavedBackCard(program, card));

    ::PostMessageW(program.frame, WM_COMMAND, ID_画像形式で保存, 0);
    HWND save = running::WaitForFileDialog(program);
    ASSERT_NE(save, nullptr);
    HWND sizeButton = ::GetDlgItem(save, 2902);
    ASSERT_TRUE(pctest::WaitUntil([&] { return ::IsWindowVisible(sizeButton) != FALSE; }, 5000));
    EXPECT_EQ(ChildText(save, 2902), L"画像の大きさ(&S)...");
    EXPECT_EQ(ChildText(save, IDOK), L"画像形式で出力");
    pctest::PumpFor(300);
    pctest::SaveScreenshot(pctest::CaptureClient(save), "file-dialog-image-output");

    // The button opens 画像の大きさ over the file dialog; half the size is chosen.
    ::PostMessageW(save, WM_COMMAND, MAKEWPARAM(2902, BN_CLICKED), LPARAM(sizeButton));
    HWND size = running::WaitForOtherWindow(program, L"", 10000, 11116);
    ASSERT_NE(size, nullptr) << running::OtherWindowTexts(program);
    EXPECT_EQ(::GetWindow(size, GW_OWNER), save);
    HWND slider = ::GetDlgItem(size, 11116);
    ::SendMessageW(slider, TBM_SETPOS, TRUE, 50);
    ::SendMessageW(size, WM_HSCROLL, MAKEWPARAM(TB_THUMBPOSITION, 50), LPARAM(slider));
    ASSERT_TRUE(pctest::WaitUntil([&] { return ChildText(size, 11117) == L"50%"; }, 5000));
    const std::wstring width = ChildText(size, 11118), height = ChildText(size, 11119);
    pctest::SaveScreenshot(pctest::CaptureWithPopups(program.frame, {save, size}), "file-dialog-image-size");
    ::PostMessageW(size, WM_COMMAND, IDOK, 0);
    ASSERT_TRUE(pctest::WaitUntil([&] { return !::IsWindow(size); }, 5000));

    // PNG chosen, the picture written at the size the dialog showed.
    ASSERT_TRUE(SaveAsFormat(save, L"PNG", picture));
    ASSERT_TRUE(pctest::WaitUntil([&] { return PngSize(picture).cx > 0; }, 15000)) << running::OtherWindowTexts(program);
    pctest::PumpFor(300);
    const SIZE written = PngSize(picture);
    EXPECT_EQ(std::to_wstring(written.cx), width);
    EXPECT_EQ(std::to_wstring(written.cy), height);
    EXPECT_LT(written.cx, 378);  // a postcard at 100 % is 378 dots across
    running::Close(program);
}

namespace {

// The image output's dialog, answered as SaveAsFormat does; null when it did
// not come or does not offer the format.
HWND OutputImageAs(const running::Program& program, const wchar_t* formatName, const std::filesystem::path& name)
{
    ::PostMessageW(program.frame, WM_COMMAND, ID_画像形式で保存, 0);
    HWND save = running::WaitForFileDialog(program);
    return save && SaveAsFormat(save, formatName, name) ? save : nullptr;
}

}  // namespace

TEST(FileDialogProgram, TheImageOutputSavesInTheFormatTheTypedNameSaysAndAsksAboutTheFileWritten)
{
    pctest::TempDir dir;
    const std::filesystem::path card = dir.path() / std::filesystem::path(L"𠮷田三郎様へ.pcu");
    const std::filesystem::path gif = dir.path() / std::filesystem::path(L"card.gif");
    running::Program program;
    ASSERT_TRUE(StartWithSavedBackCard(program, card));

    // PNG chosen, "card.gif" typed: a GIF named card.gif, not card.gif.png.
    ASSERT_NE(OutputImageAs(program, L"PNG", gif), nullptr);
    ASSERT_TRUE(pctest::WaitUntil([&] { return FileBytes(gif).size() > 6; }, 15000)) << running::OtherWindowTexts(program);
    EXPECT_EQ(FileBytes(gif).substr(0, 4), "GIF8");
    EXPECT_FALSE(std::filesystem::exists(dir.path() / std::filesystem::path(L"card.gif.png")));
    pctest::PumpFor(300);

    // The same name again with JPEG chosen: asked about card.gif itself; いいえ
    // keeps the file and the dialog.
    const std::string written = FileBytes(gif);
    HWND save = OutputImageAs(program, L"JPEG", gif);
    ASSERT_NE(save, nullptr);
    HWND question = running::WaitForOtherWindow(program, L"上書きしますか", 10000);
    ASSERT_NE(question, nullptr) << running::OtherWindowTexts(program);
    EXPECT_NE(running::WindowTexts(question).find(L"「card.gif」"), std::wstring::npos) << running::WindowTexts(question);
    pctest::SaveScreenshot(pctest::CaptureWithPopups(program.frame, {save, question}), "file-dialog-image-overwrite");
    ::PostMessageW(question, WM_COMMAND, 1009, 0);
    ASSERT_TRUE(pctest::WaitUntil([&] { return !::IsWindow(question); }, 5000));
    pctest::PumpFor(300);
    EXPECT_TRUE(::IsWindowVisible(save));
    EXPECT_EQ(FileBytes(gif), written);
    EXPECT_EQ(ChildText(save, running::kFileNameBox), gif.wstring());

    // A read-only picture under the name the chosen format gives: refused, named.
    const std::filesystem::path readOnly = dir.path() / std::filesystem::path(L"髙橋家 ｶﾞｲﾄﾞ.gif");
    ASSERT_TRUE(std::ofstream(readOnly).good());
    ASSERT_TRUE(::SetFileAttributesW(readOnly.wstring().c_str(), FILE_ATTRIBUTE_READONLY));
    ::SetDlgItemTextW(save, running::kFileNameBox, (dir.path() / std::filesystem::path(L"髙橋家 ｶﾞｲﾄﾞ")).wstring().c_str());
    ::PostMessageW(save, WM_COMMAND, IDOK, 0);
    HWND refusal = running::WaitForOtherWindow(program, L"読み取り専用", 10000);
    ASSERT_NE(refusal, nullptr) << running::OtherWindowTexts(program);
    EXPECT_NE(running::WindowTexts(refusal).find(L"「髙橋家 ｶﾞｲﾄﾞ.gif」"), std::wstring::npos) << running::WindowTexts(refusal);
    ::PostMessageW(refusal, WM_COMMAND, 1008, 0);
    ASSERT_TRUE(pctest::WaitUntil([&] { return !::IsWindow(refusal); }, 5000));
    pctest::PumpFor(300);
    EXPECT_TRUE(::IsWindowVisible(save));
    EXPECT_EQ(std::filesystem::file_size(readOnly), 0u);
    ::SetFileAttributesW(readOnly.wstring().c_str(), FILE_ATTRIBUTE_NORMAL);
    ::PostMessageW(save, WM_COMMAND, IDCANCEL, 0);
    ASSERT_TRUE(pctest::WaitUntil([&] { return !::IsWindow(save) || !::IsWindowVisible(save); }, 5000));
    EXPECT_TRUE(running::OtherWindows(program).empty()) << running::OtherWindowTexts(program);
    running::Close(program);
}

namespace {

// The clipboard's text as the program left it; empty when it has none.
std::wstring ClipboardText()
{
    std::wstring text;
    if (!::OpenClipboard(nullptr))
        return text;
    if (HANDLE block = ::GetClipboardData(CF_UNICODETEXT))
        if (const auto* chars = static_cast<const wchar_t*>(::GlobalLock(block))) {
            text = chars;
            ::GlobalUnlock(block);
        }
    ::CloseClipboard();
    return text;
}

void EmptyTheClipboard()
{
    if (::OpenClipboard(nullptr)) {
        ::EmptyClipboard();
        ::CloseClipboard();
    }
}

// The first cell of each line of copied rows.
std::vector<std::wstring> FirstCells(const std::wstring& text)
{
    std::vector<std::wstring> cells;
    for (std::size_t at = 0; at < text.size();) {
        const std::size_t end = text.find(L"\r\n", at);
        const std::wstring line = text.substr(at, end - at);
        cells.push_back(line.substr(0, line.find(L'\t')));
        if (end == std::wstring::npos)
            break;
        at = end + 2;
    }
    return cells;
}

// A command of the dialog's menus, as choosing its item sends it; the
// clipboard's text once it changed (empty when it did not).
std::wstring CopiedBy(HWND dialog, int command)
{
    EmptyTheClipboard();
    ::PostMessageW(dialog, WM_COMMAND, command, 0);
    std::wstring text;
    pctest::WaitUntil([&] { return !(text = ClipboardText()).empty(); }, 5000);
    return text;
}

// A click on a heading of the details view, where a user clicks it.
void ClickHeading(HWND list, int column)
{
    HWND header = ListView_GetHeader(list);
    RECT area{};
    ::GetClientRect(header, &area);
    int left = 0;
    for (int i = 0; i < column; ++i)
        left += ListView_GetColumnWidth(list, i);
    const LPARAM at = MAKELPARAM(left + ListView_GetColumnWidth(list, column) / 2, (area.bottom - area.top) / 2);
    ::PostMessageW(header, WM_LBUTTONDOWN, MK_LBUTTON, at);
    ::PostMessageW(header, WM_LBUTTONUP, 0, at);
}

// Every name the list shows once it holds wanted (copied as the menu does).
std::vector<std::wstring> ListedOnceHolding(HWND dialog, const std::wstring& wanted)
{
    std::vector<std::wstring> listed;
    pctest::WaitUntil(
        [&] {
            listed = FirstCells(CopiedBy(dialog, 60288));
            return std::find(listed.begin(), listed.end(), wanted) != listed.end();
        },
        10000, 300);
    return listed;
}


}  // namespace

// The list's names copied as text from its menus: all of them, the selected
// ones, every column in the details view; and folders kept in name order
// while the files follow the size.
TEST(FileDialogProgram, TheListsNamesAreCopiedAsTextAndFoldersCanStayInNameOrder)
{
    pctest::TempDir dir;
    const std::filesystem::path folder = dir.path() / std::filesystem::path(L"年賀状 2027");
    std::filesystem::create_directory(folder);
    for (const wchar_t* sub : {L"𠮷田家", L"髙橋", L"青木"})
        std::filesystem::create_directory(folder / std::filesystem::path(sub));
    // Sizes apart so that the size order is plain: 喪中 the largest.
    const std::pair<const wchar_t*, std::size_t> files[] = {
        {L"ｶﾞｲﾄﾞ.pcu", 3000}, {L"喪中はがき.pcu", 9000}, {L"寒中見舞い.pcu", 6000}};
    for (const auto& [name, size] : files)
        pctest::WriteFileBytes(folder / std::filesystem::path(name), std::string(size, 'x'));

    running::Program program = running::Start();
    ASSERT_NE(program.frame, nullptr);
    ::SendMessageW(program.frame, WM_COMMAND, ID_うら編集, 0);
    HWND dialog = OpenCardDialogIn(program, folder);
    ASSERT_NE(dialog, nullptr);
    HWND list = ::GetDlgItem(dialog, 2051);
    ASSERT_TRUE(pctest::WaitUntil([&] { return ListView_GetItemCount(list) >= 7; }, 10000))
        << "three folders, three cards and the way up";
    // The list view (一覧, Ctrl+L), whatever view an earlier run left.
    ::PostMessageW(dialog, WM_COMMAND, 60202, 0);

    // ネットワークドライブの割り当て: the system's own dialog, if the system
    // has one, closed again; the list is read again and still there.
    ::PostMessageW(dialog, WM_COMMAND, 60290, 0);
    if (HWND system = running::WaitForOtherWindow(program, L"", 3000, IDCANCEL); system && system != dialog) {
        pctest::SaveScreenshot(pctest::CaptureClient(system), "filer-network-drive");
        ::PostMessageW(system, WM_COMMAND, IDCANCEL, 0);
    }
    EXPECT_EQ(ListedOnceHolding(dialog, L"喪中はがき.pcu").size(), 6u);
    EXPECT_TRUE(::IsWindowEnabled(dialog));

    // Every name, folders first, the up entry left out (copied again until
    // the list has left the folder it opened on).
    std::vector<std::wstring> listed;
    ASSERT_TRUE(pctest::WaitUntil(
        [&] {
            listed = FirstCells(CopiedBy(dialog, 60288));
            return std::find(listed.begin(), listed.end(), L"喪中はがき.pcu") != listed.end();
        },
        10000, 300));
    ASSERT_EQ(listed.size(), 6u) << filertest::Narrow(ClipboardText());
    const std::vector<std::wstring> folders(listed.begin(), listed.begin() + 3);
    for (const wchar_t* sub : {L"𠮷田家", L"髙橋", L"青木"})
        EXPECT_NE(std::find(folders.begin(), folders.end(), sub), folders.end()) << filertest::Narrow(sub);
    EXPECT_EQ(ClipboardText().find(L'\t'), std::wstring::npos) << "the list view copies names alone";

    // The selected card alone, picked with the keys (the way up is the first row).
    const auto row = std::find(listed.begin(), listed.end(), L"喪中はがき.pcu");
    ASSERT_NE(row, listed.end());
    ::SetForegroundWindow(dialog);
    ::PostMessageW(list, WM_KEYDOWN, VK_HOME, 0);
    for (auto i = listed.begin(); i <= row; ++i)
        ::PostMessageW(list, WM_KEYDOWN, VK_DOWN, 0);
    EXPECT_EQ(CopiedBy(dialog, 60289), L"喪中はがき.pcu\r\n");

    // Details (Ctrl+D from the menu bar's item), largest first: a second
    // click on サイズ turns the order round; the folders, all without a size,
    // follow their names backwards.
    ::PostMessageW(dialog, WM_COMMAND, 60203, 0);
    ASSERT_TRUE(pctest::WaitUntil([&] { return ListView_GetColumnWidth(list, 1) > 0; }, 5000));
    // Each click only once the one before has sorted the list: a busy machine
    // may take two together, and under Wine the first click after the view
    // changed can be lost, so a click is given again while the order has not
    // moved (the name order the list starts in is neither size order).
    const std::vector<std::wstring> bySizeUp = {folders[0], folders[1], folders[2],
                                                L"ｶﾞｲﾄﾞ.pcu", L"寒中見舞い.pcu", L"喪中はがき.pcu"};
    const std::vector<std::wstring> bySize = {folders[2], folders[1], folders[0],
                                              L"喪中はがき.pcu", L"寒中見舞い.pcu", L"ｶﾞｲﾄﾞ.pcu"};
    std::wstring details;
    const auto clickUntil = [&](const std::vector<std::wstring>& wanted) {
        const std::vector<std::wstring> before = FirstCells(CopiedBy(dialog, 60288));
        for (int click = 0; click < 3; ++click) {
            ClickHeading(list, 1);
            bool moved = false;
            pctest::WaitUntil(
                [&] {
                    const std::vector<std::wstring> now = FirstCells(details = CopiedBy(dialog, 60288));
                    moved = now != before;
                    return moved;
                },
                4000, 300);
            if (moved)
                break;
        }
        return pctest::WaitUntil([&] { return FirstCells(details = CopiedBy(dialog, 60288)) == wanted; }, 10000, 300);
    };
    ASSERT_TRUE(clickUntil(bySizeUp)) << filertest::Narrow(details);
    ASSERT_TRUE(clickUntil(bySize)) << filertest::Narrow(details);
    EXPECT_NE(details.find(L"喪中はがき.pcu\t"), std::wstring::npos) << "the details view copies every column";
    EXPECT_EQ(details.find(L"\t\r\n"), std::wstring::npos) << "no tab after the last column";
    pctest::SaveScreenshot(pctest::CaptureClient(dialog), "filer-copy-names");

    // フォルダは名前順に並べる: the folders back in name order, the files still by size.
    ::PostMessageW(dialog, WM_COMMAND, 60239, 0);
    const std::vector<std::wstring> foldersByName = {folders[0], folders[1], folders[2],
                                                     L"喪中はがき.pcu", L"寒中見舞い.pcu", L"ｶﾞｲﾄﾞ.pcu"};
    ASSERT_TRUE(pctest::WaitUntil([&] { return FirstCells(details = CopiedBy(dialog, 60288)) == foldersByName; }, 10000, 300))
        << filertest::Narrow(details);
    pctest::SaveScreenshot(pctest::CaptureClient(dialog), "filer-folders-by-name");

    // The menu bar's 表示 offers the views with a pane beside the list.
    const std::pair<int, int> panes[] = {{60204, 2012}, {60205, 2011}};
    for (const auto& [command, pane] : panes) {
        ::PostMessageW(dialog, WM_COMMAND, command, 0);
        EXPECT_TRUE(pctest::WaitUntil([&] { return ::IsWindowVisible(::GetDlgItem(dialog, pane)) != FALSE; }, 5000))
            << command;
        pctest::WaitUntil([] { return false; }, 500);
        pctest::SaveScreenshot(pctest::CaptureClient(dialog), command == 60204 ? "filer-view-docinfo" : "filer-view-viewer");
    }
    ::PostMessageW(dialog, WM_COMMAND, 60202, 0);

    ::PostMessageW(dialog, WM_COMMAND, IDCANCEL, 0);
    EXPECT_TRUE(pctest::WaitUntil([&] { return !::IsWindow(dialog); }, 5000));
    running::Close(program);
}

namespace {

// The question the dialog asked, answered はい; its text ("" when none came).
std::wstring AnswerYes(const running::Program& program, const wchar_t* part, const char* screenshot = nullptr)
{
    HWND question = running::WaitForOtherWindow(program, part, 10000);
    if (!question)
        return {};
    const std::wstring text = running::WindowTexts(question);
    if (screenshot)
        pctest::SaveScreenshot(pctest::CaptureClient(question), screenshot);
    ::PostMessageW(question, WM_COMMAND, 1008, 0);
    pctest::WaitUntil([&] { return !::IsWindow(question); }, 5000);
    return text;
}

}  // namespace

// The clip folder from the history button's menu: a card and the folder
// it lies in registered after a question each, both there as shortcuts
// when the clip folder is listed; the history files are a place of their own.
TEST(FileDialogProgram, ACardAndItsFolderRegisteredInTheClipFolderAreListedThere)
{
    pctest::TempDir dir;
    const std::filesystem::path folder = dir.path() / std::filesystem::path(L"寒中見舞い 2027");
    std::filesystem::create_directory(folder);
    for (const wchar_t* name : {L"𠮷田さんへ.pcu", L"髙橋先生へ.pcu"})
        pctest::WriteFileBytes(folder / std::filesystem::path(name), std::string(2000, 'x'));

    running::Program program = running::Start();
    ASSERT_NE(program.frame, nullptr);
    ::SendMessageW(program.frame, WM_COMMAND, ID_うら編集, 0);
    HWND dialog = OpenCardDialogIn(program, folder);
    ASSERT_NE(dialog, nullptr);
    HWND list = ::GetDlgItem(dialog, 2051);
    const std::vector<std::wstring> cards = ListedOnceHolding(dialog, L"髙橋先生へ.pcu");
    const auto row = std::find(cards.begin(), cards.end(), L"髙橋先生へ.pcu");
    ASSERT_NE(row, cards.end()) << "the folder was not listed";

    // 髙橋先生へ.pcu picked with the keys, then "…を登録".
    ::SetForegroundWindow(dialog);
    ::PostMessageW(list, WM_KEYDOWN, VK_HOME, 0);
    for (auto i = cards.begin(); i <= row; ++i)
        ::PostMessageW(list, WM_KEYDOWN, VK_DOWN, 0);
    std::wstring picked;
    ASSERT_TRUE(pctest::WaitUntil([&] { return FirstCells(picked = CopiedBy(dialog, 60289)) == std::vector<std::wstring>{L"髙橋先生へ.pcu"}; }, 5000, 300))
        << filertest::Narrow(picked) << " of " << cards.size();
    ::PostMessageW(dialog, WM_COMMAND, 60214, 0);
    const std::wstring asked = AnswerYes(program, L"クリップフォルダに登録しますか", "filer-clip-question");
    EXPECT_NE(asked.find(L"髙橋先生へ.pcu"), std::wstring::npos) << filertest::Narrow(asked);

    // The folder listed, after its own question.
    ::PostMessageW(dialog, WM_COMMAND, 60213, 0);
    const std::wstring askedFolder = AnswerYes(program, L"クリップフォルダに登録しますか");
    EXPECT_NE(askedFolder.find(L"寒中見舞い 2027"), std::wstring::npos) << filertest::Narrow(askedFolder);

    // クリップフォルダへ, its shortcuts shown with the name field's pattern.
    ::PostMessageW(dialog, WM_COMMAND, 60224, 0);
    ASSERT_TRUE(pctest::WaitUntil(
        [&] {
            const auto shown = FirstCells(CopiedBy(dialog, 60288));
            return std::find(shown.begin(), shown.end(), L"髙橋先生へ.pcu") == shown.end();
        },
        10000, 300))
        << "the list stayed in the card's folder";
    ::SendMessageW(::GetDlgItem(dialog, running::kFileNameBox), WM_SETTEXT, 0, reinterpret_cast<LPARAM>(L"*.lnk"));
    ::PostMessageW(dialog, WM_COMMAND, IDOK, 0);
    const std::vector<std::wstring> clipped = ListedOnceHolding(dialog, L"髙橋先生へ.pcu.lnk");
    EXPECT_NE(std::find(clipped.begin(), clipped.end(), L"髙橋先生へ.pcu.lnk"), clipped.end());
    EXPECT_NE(std::find(clipped.begin(), clipped.end(), L"寒中見舞い 2027.lnk"), clipped.end());
    ::SetForegroundWindow(dialog);
    ::RedrawWindow(dialog, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
    pctest::WaitUntil([] { return false; }, 500);
    pctest::SaveScreenshot(pctest::CaptureClient(dialog), "filer-clip-folder");

    // 履歴ファイルへ leaves the clip folder.
    ::PostMessageW(dialog, WM_COMMAND, 60210, 0);
    EXPECT_TRUE(pctest::WaitUntil(
        [&] {
            const auto shown = FirstCells(CopiedBy(dialog, 60288));
            return std::find(shown.begin(), shown.end(), L"髙橋先生へ.pcu.lnk") == shown.end();
        },
        10000, 300));
    ::SetForegroundWindow(dialog);
    ::RedrawWindow(dialog, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
    pctest::WaitUntil([] { return false; }, 500);
    pctest::SaveScreenshot(pctest::CaptureClient(dialog), "filer-history-files");

    ::PostMessageW(dialog, WM_COMMAND, IDCANCEL, 0);
    EXPECT_TRUE(pctest::WaitUntil([&] { return !::IsWindow(dialog); }, 5000));
    running::Close(program);
}

namespace {

// The program's shown popup menu, or null.
HWND ShownPopupMenu(const running::Program& program)
{
    return running::ShownWindowOfClass(program, L"#32768");
}

// A popup menu opened by a right click at client point of window; keys
// pressed in it once it shows (its picture saved first).
bool ChooseFromRightClickMenu(const running::Program& program, HWND window, POINT client, const std::vector<UINT>& keys,
                              HWND dialog, const char* screenshot)
{
    pctest::PostMouse(window, WM_RBUTTONDOWN, client, MK_RBUTTON);
    pctest::PostMouse(window, WM_RBUTTONUP, client);
    HWND menu = nullptr;
    if (!pctest::WaitUntil([&] { return (menu = ShownPopupMenu(program)) != nullptr; }, 5000))
        return false;
    pctest::SaveScreenshot(pctest::CaptureWithPopups(dialog, {menu}), screenshot);
    for (UINT key : keys)
        ::PostMessageW(menu, WM_KEYDOWN, key, 0);
    return pctest::WaitUntil([&] { return ShownPopupMenu(program) == nullptr; }, 5000);
}

}  // namespace

// The list's free space offers the columns to sort by and the direction;
// anywhere else in the dialog a right click offers the places, and the
// drive chosen there is listed.
TEST(FileDialogProgram, TheListIsSortedAndADriveReachedFromTheDialogsMenus)
{
    pctest::TempDir dir;
    const std::filesystem::path folder = dir.path() / std::filesystem::path(L"暑中見舞い 2027");
    std::filesystem::create_directory(folder);
    // Name order ｶﾞｲﾄﾞ, 喪中, 寒中 is neither size order.
    const std::pair<const wchar_t*, std::size_t> files[] = {
        {L"ｶﾞｲﾄﾞ.pcu", 5000}, {L"喪中はがき.pcu", 1000}, {L"寒中見舞い.pcu", 9000}};
    for (const auto& [name, size] : files)
        pctest::WriteFileBytes(folder / std::filesystem::path(name), std::string(size, 'x'));
    // The places start with the special folders found, then the drives (C:\ first here).
    int specials = 0;
    for (int csidl : {CSIDL_DESKTOPDIRECTORY, CSIDL_PERSONAL}) {
        wchar_t path[MAX_PATH] = {};
        specials += SUCCEEDED(::SHGetFolderPathW(nullptr, csidl, nullptr, SHGFP_TYPE_CURRENT, path)) && path[0];
    }

    running::Program program = running::Start();
    ASSERT_NE(program.frame, nullptr);
    ::SendMessageW(program.frame, WM_COMMAND, ID_うら編集, 0);
    HWND dialog = OpenCardDialogIn(program, folder);
    ASSERT_NE(dialog, nullptr);
    HWND list = ::GetDlgItem(dialog, 2051);
    ASSERT_EQ(ListedOnceHolding(dialog, L"寒中見舞い.pcu").size(), 3u);
    ::SetForegroundWindow(dialog);
    RECT area{};
    ::GetClientRect(list, &area);
    const POINT freeSpace{area.right - 12, area.bottom - 12};

    // サイズ: the fourth item up from the end of the list's menu (降順にする, 更新日時, 種類, サイズ).
    const std::vector<std::wstring> bySize = {L"喪中はがき.pcu", L"ｶﾞｲﾄﾞ.pcu", L"寒中見舞い.pcu"};
    std::vector<std::wstring> shown;
    ASSERT_TRUE(ChooseFromRightClickMenu(program, list, freeSpace, {VK_UP, VK_UP, VK_UP, VK_UP, VK_RETURN}, dialog,
                                         "filer-sort-menu"));
    EXPECT_TRUE(pctest::WaitUntil([&] { return (shown = FirstCells(CopiedBy(dialog, 60288))) == bySize; }, 10000, 300))
        << filertest::Narrow(ClipboardText());

    // 降順にする (S), the same column the other way round.
    const std::vector<std::wstring> bySizeDown(bySize.rbegin(), bySize.rend());
    ASSERT_TRUE(ChooseFromRightClickMenu(program, list, freeSpace, {'S'}, dialog, "filer-sort-menu-descending"));
    EXPECT_TRUE(pctest::WaitUntil([&] { return (shown = FirstCells(CopiedBy(dialog, 60288))) == bySizeDown; }, 10000, 300))
        << filertest::Narrow(ClipboardText());
    // The menu now offers 昇順にする: S turns it back.
    ASSERT_TRUE(ChooseFromRightClickMenu(program, list, freeSpace, {'S'}, dialog, "filer-sort-menu-ascending"));
    EXPECT_TRUE(pctest::WaitUntil([&] { return (shown = FirstCells(CopiedBy(dialog, 60288))) == bySize; }, 10000, 300))
        << filertest::Narrow(ClipboardText());

    // A right click beside the list: the places, numbered; the drive C:\ chosen by its number.
    // In the details view too the list takes the focus there, from the name box.
    ::PostMessageW(dialog, WM_COMMAND, 60203, 0);
    ASSERT_TRUE(pctest::WaitUntil([&] { return ListView_GetColumnWidth(list, 1) > 0; }, 5000));
    const auto focusedWindow = [&] {
        GUITHREADINFO info{};
        info.cbSize = sizeof info;
        return ::GetGUIThreadInfo(::GetWindowThreadProcessId(dialog, nullptr), &info) ? info.hwndFocus : nullptr;
    };
    HWND nameEdit = ::FindWindowExW(::GetDlgItem(dialog, running::kFileNameBox), nullptr, L"Edit", nullptr);
    ASSERT_NE(nameEdit, nullptr);
    pctest::PostMouse(nameEdit, WM_LBUTTONDOWN, POINT{4, 4}, MK_LBUTTON);
    pctest::PostMouse(nameEdit, WM_LBUTTONUP, POINT{4, 4});
    ASSERT_TRUE(pctest::WaitUntil([&] { return focusedWindow() == nameEdit; }, 5000));
    HWND label = ::GetDlgItem(dialog, 2002);
    ASSERT_NE(label, nullptr);
    ASSERT_TRUE(ChooseFromRightClickMenu(program, label, POINT{4, 4}, {UINT('1' + specials)}, dialog, "filer-places-menu"));
    const auto isWindows = [](const std::wstring& name) { return ::lstrcmpiW(name.c_str(), L"windows") == 0; };
    EXPECT_TRUE(pctest::WaitUntil(
        [&] {
            shown = FirstCells(CopiedBy(dialog, 60288));
            return std::find_if(shown.begin(), shown.end(), isWindows) != shown.end();
        },
        10000, 300))
        << filertest::Narrow(ClipboardText());
    EXPECT_EQ(std::find(shown.begin(), shown.end(), L"寒中見舞い.pcu"), shown.end());
    EXPECT_TRUE(pctest::WaitUntil([&] { return focusedWindow() == list; }, 3000)) << "the list did not take the focus";
    ::RedrawWindow(dialog, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
    pctest::SaveScreenshot(pctest::CaptureClient(dialog), "filer-places-drive");

    ::PostMessageW(dialog, WM_COMMAND, IDCANCEL, 0);
    EXPECT_TRUE(pctest::WaitUntil([&] { return !::IsWindow(dialog); }, 5000));
    running::Close(program);
}
