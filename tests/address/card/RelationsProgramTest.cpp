// The name page's かんたん慶弔お付き合い button and the memo page's
// 表示・設定 button in the running program: the wizard records a marriage
// (𠮷田 花子, maiden name 髙橋) and a child (𠮷田 翔太 くん) that the
// saved book keeps; the picture button chooses a picture from a folder,
// shows it in the image data dialog and clears it again.
#include <gtest/gtest.h>

#include <windows.h>

#include <commctrl.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "address/AddressProgramKit.h"
#include "TestSupport.h"
#include "WindowTestKit.h"
#include "app/frame/RunningProgram.h"
#include "imageviewer/ImageViewer.h"

namespace {

using addressprogram::TextOf;

constexpr int kRelationsButton = 16476, kPictureButton = 16687;
constexpr int kWizardTabs = 14000, kChooserTabs = 8121;
constexpr int kLayoutButton = 16690, kCardTabs = 16404, kFreeTab = 5;

// The tab control of another process is clicked on its tab, as a user does.
void ClickTabOf(HWND tabs, int index)
{
    RECT rect{};
    ASSERT_TRUE(pctest::SendWithBufferInProcess(tabs, TCM_GETITEMRECT, static_cast<WPARAM>(index), &rect, sizeof rect,
                                                nullptr));
    pctest::SendClick(tabs, (rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2);
}

void Screenshot(HWND window, const char* name)
{
    RedrawWindow(window, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
    pctest::WaitUntil([] { return false; }, 200);
    EXPECT_TRUE(pctest::SaveScreenshot(pctest::CaptureClient(window), name));
}

bool WaitClosed(HWND window) { return pctest::WaitUntil([&] { return !IsWindow(window) || !IsWindowVisible(window); }, 10000); }

TEST(RelationsProgram, TheWizardRecordsAMarriageAndAChildThatTheBookKeeps)
{
    pctest::TempDir dir;
    const std::filesystem::path book = dir.path() / L"髙橋家の慶弔.qnr";
    ASSERT_TRUE(addressprogram::WriteSampleBook(book, 3));
    HWND grid = nullptr;
    running::Program program = addressprogram::LaunchOnBook(book, grid);
    ASSERT_NE(program.frame, nullptr);
    HWND name = nullptr;
    ASSERT_TRUE(pctest::WaitUntil([&] { return (name = pctest::FindDescendantById(program.frame, 14)) != nullptr; },
                                  10000));
    ASSERT_TRUE(pctest::WaitUntil([&] { return TextOf(name) == L"佐藤　太郎"; }, 5000));
    SendMessageW(name, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(L"髙橋　花子"));
    pctest::WaitUntil([] { return false; }, 800);  // the name's commit after its pause

    HWND button = pctest::FindDescendantById(program.frame, kRelationsButton);
    ASSERT_NE(button, nullptr);
    EXPECT_TRUE(IsWindowVisible(button));
    PostMessageW(button, BM_CLICK, 0, 0);
    HWND wizard = running::WaitForOtherWindow(program, L"", 10000, kWizardTabs);
    ASSERT_NE(wizard, nullptr);
    HWND field = nullptr;
    ASSERT_TRUE(pctest::WaitUntil([&] { return (field = pctest::FindDescendantById(wizard, 65)) != nullptr; }, 5000));
    EXPECT_EQ(TextOf(pctest::FindDescendantById(wizard, 14)), L"髙橋　花子");
    SendMessageW(pctest::FindDescendantById(wizard, 14), WM_SETTEXT, 0, reinterpret_cast<LPARAM>(L"𠮷田　花子"));
    SendMessageW(field, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(L"髙橋"));
    Screenshot(wizard, "card-relations-program-marriage");

    ClickTabOf(GetDlgItem(wizard, kWizardTabs), 1);
    HWND child = nullptr;
    ASSERT_TRUE(pctest::WaitUntil([&] { return (child = pctest::FindDescendantById(wizard, 71)) != nullptr; }, 5000));
    SendMessageW(pctest::FindDescendantById(wizard, 18), WM_SETTEXT, 0, reinterpret_cast<LPARAM>(L"𠮷田　翔太"));
    HWND honorific = pctest::FindDescendantById(wizard, 19);
    ASSERT_NE(honorific, nullptr);
    SendMessageW(GetWindow(honorific, GW_CHILD), WM_SETTEXT, 0, reinterpret_cast<LPARAM>(L"くん"));
    Screenshot(wizard, "card-relations-program-children");
    PostMessageW(wizard, WM_COMMAND, IDOK, 0);
    ASSERT_TRUE(WaitClosed(wizard));
    // Every pane shows the record again: the card has the new name.
    EXPECT_TRUE(pctest::WaitUntil([&] { return TextOf(name) == L"𠮷田　花子"; }, 5000)) << TextOf(name).size();
    Screenshot(program.frame, "card-relations-program-after");

    PostMessageW(program.frame, WM_CLOSE, 0, 0);
    HWND question = running::WaitForOtherWindow(program, L"変更を保存しますか");
    ASSERT_NE(question, nullptr);
    PostMessageW(question, WM_COMMAND, 1008, 0);
    EXPECT_EQ(program.process.WaitForExit(30000), 0u);
    program = running::Program{};
    const std::u16string records = addressprogram::RecordsInBook(book, {14, 65, 18, 19});
    EXPECT_NE(records.find(u"𠮷田　花子|髙橋|𠮷田　翔太|くん\n"), std::u16string::npos) << records.size();
}

TEST(RelationsProgram, ThePictureButtonChoosesShowsAndClearsTheRecordsPicture)
{
    pctest::TempDir dir;
    const std::filesystem::path book = dir.path() / L"𠮷田家の写真帳.qnr";
    ASSERT_TRUE(addressprogram::WriteSampleBook(book, 3));
    const std::filesystem::path folder = dir.path() / L"𠮷田家の写真";
    std::filesystem::create_directories(folder);
    {
        // A 24-bit BMP of 40 x 30, blue.
        std::vector<char> bmp(54 + 40 * 30 * 3, '\0');
        auto put32 = [&](std::size_t at, std::uint32_t v) {
            for (int i = 0; i < 4; ++i) bmp[at + i] = static_cast<char>((v >> (8 * i)) & 0xFF);
        };
        bmp[0] = 'B';
        bmp[1] = 'M';
        put32(2, static_cast<std::uint32_t>(bmp.size()));
        put32(10, 54);
        put32(14, 40);
        put32(18, 40);
        put32(22, 30);
        bmp[26] = 1;
        bmp[28] = 24;
        for (std::size_t i = 54; i < bmp.size(); i += 3) bmp[i] = static_cast<char>(0xC0);
        std::ofstream(folder / L"三重県四日市市の庭.bmp", std::ios::binary).write(bmp.data(), static_cast<std::streamsize>(bmp.size()));
    }
    HWND grid = nullptr;
    running::Program program = addressprogram::LaunchOnBook(book, grid);
    ASSERT_NE(program.frame, nullptr);
    HWND name = nullptr;
    ASSERT_TRUE(pctest::WaitUntil([&] { return (name = pctest::FindDescendantById(program.frame, 14)) != nullptr; },
                                  10000));
    // The tabbed card's フリー tab holds the picture button.
    const auto tabbed = [&] { return pctest::FindDescendantById(program.frame, kCardTabs) != nullptr; };
    if (!tabbed()) {
        SendMessageW(pctest::FindDescendantById(program.frame, kLayoutButton), BM_CLICK, 0, 0);
        ASSERT_TRUE(pctest::WaitUntil(tabbed, 5000));
        WaitForInputIdle(program.process.Handle(), 5000);
    }
    ClickTabOf(pctest::FindDescendantById(program.frame, kCardTabs), kFreeTab);
    HWND button = nullptr;
    // The memo page's own button (the name page's → carries the same id).
    ASSERT_TRUE(pctest::WaitUntil([&] {
        HWND memo = pctest::FindDescendantById(program.frame, 112);
        button = memo ? GetDlgItem(GetParent(memo), kPictureButton) : nullptr;
        return button && IsWindowVisible(button);
    }, 5000));
    EXPECT_EQ(TextOf(button).find(L"表示・設定"), 0u) << TextOf(button).size();

    // No picture yet: the chooser comes at once; Enter on the picture in the
    // folder tab takes it.
    PostMessageW(button, BM_CLICK, 0, 0);
    HWND chooser = running::WaitForOtherWindow(program, L"", 10000, kChooserTabs);
    ASSERT_NE(chooser, nullptr);
    ClickTabOf(GetDlgItem(chooser, kChooserTabs), 1);
    HWND list = nullptr;
    ASSERT_TRUE(pctest::WaitUntil([&] {
        list = pctest::FindDescendantById(chooser, 100);
        return list && IsWindowVisible(list);
    }, 5000));
    std::wstring path = folder.wstring();
    path.resize(MAX_PATH, L'\0');
    ASSERT_TRUE(pctest::SendWithBufferInProcess(GetParent(list), QNIVIEW_FOLDER_REQUEST, QNIVIEW_FOLDER_GO, path.data(),
                                                path.size() * sizeof(wchar_t), nullptr));
    // The folder's list: ".." and the one picture.
    ASSERT_TRUE(pctest::WaitUntil([&] { return SendMessageW(list, LVM_GETITEMCOUNT, 0, 0) == 2; }, 5000));
    LVITEMW state{};
    state.stateMask = state.state = LVIS_SELECTED | LVIS_FOCUSED;
    ASSERT_TRUE(pctest::SendWithBufferInProcess(list, LVM_SETITEMSTATE, 1, &state, sizeof state, nullptr));
    Screenshot(chooser, "card-picture-program-chooser");
    PostMessageW(list, WM_KEYDOWN, VK_RETURN, 0);
    ASSERT_TRUE(WaitClosed(chooser));

    // With a picture the button shows it.
    PostMessageW(button, BM_CLICK, 0, 0);
    HWND data = running::WaitForOtherWindow(program, L"", 10000, 12051);
    ASSERT_NE(data, nullptr);
    EXPECT_TRUE(pctest::WaitUntil([&] { return TextOf(GetDlgItem(data, 12051)).find(L"庭.bmp") != std::wstring::npos; }, 5000))
        << TextOf(GetDlgItem(data, 12051)).size();
    Screenshot(data, "card-picture-program-data");
    PostMessageW(data, WM_COMMAND, 12014, 0);  // 設定解除
    EXPECT_TRUE(pctest::WaitUntil([&] { return TextOf(GetDlgItem(data, 12051)).empty(); }, 5000));
    PostMessageW(data, WM_COMMAND, IDCANCEL, 0);
    ASSERT_TRUE(WaitClosed(data));

    // Cleared: the chooser comes at once again.
    PostMessageW(button, BM_CLICK, 0, 0);
    chooser = running::WaitForOtherWindow(program, L"", 10000, kChooserTabs);
    ASSERT_NE(chooser, nullptr);
    PostMessageW(chooser, WM_COMMAND, IDCANCEL, 0);
    ASSERT_TRUE(WaitClosed(chooser));

    // Back to the stacked card for the tests that follow; nothing is kept.
    SendMessageW(pctest::FindDescendantById(program.frame, kLayoutButton), BM_CLICK, 0, 0);
    pctest::WaitUntil([&] { return !tabbed(); }, 5000);
    PostMessageW(program.frame, WM_CLOSE, 0, 0);
    if (HWND question = running::WaitForOtherWindow(program, L"変更を保存しますか"))
        PostMessageW(question, WM_COMMAND, 1009, 0);
    EXPECT_EQ(program.process.WaitForExit(30000), 0u);
    program = running::Program{};
}

}  // namespace
