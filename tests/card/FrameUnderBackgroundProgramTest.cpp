// A photo put under the card's background in the running program: the
// picture bar's toggle hides it under the gradation and shows pressed, the
// saved card keeps it there, and the toggle brings it back.
#include <windows.h>
#include <commctrl.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "EngineDocument.h"
#include "LayoutFixtures.h"
#include "PictureFixtures.h"
#include "RunningProgram.h"
#include "ShownCard.h"
#include "TestSupport.h"
#include "commands/CommandIds.h"
#include "layout/Pcx.h"
#include "layout/core/FileBytes.h"
#include "uilib/text/WideString.h"

namespace frame_under_background_program {

// A small landscape: sky blue over green fields, as a bitmap file.
bool WriteLandscape(const std::filesystem::path& file) {
    const int w = 120, h = 90;
    std::vector<std::uint8_t> bmp = pcxtest::BitmapOf(w, h, 0);
    const std::size_t stride = (static_cast<std::size_t>(w) * 3 + 3) / 4 * 4;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            std::uint8_t* px = &bmp[54 + static_cast<std::size_t>(y) * stride + static_cast<std::size_t>(x) * 3];
            const bool sky = y > h / 3;  // rows are stored bottom-up
            px[0] = sky ? 250 : 60, px[1] = sky ? 190 : 150, px[2] = sky ? 110 : 60;
        }
    std::ofstream(file, std::ios::binary).write(reinterpret_cast<const char*>(bmp.data()),
                                                static_cast<std::streamsize>(bmp.size()));
    return std::filesystem::exists(file);
}

int SkyBluePixels(const pctest::Capture& capture, const RECT& rc) {
    int count = 0;
    for (int y = std::max(0, static_cast<int>(rc.top)); y < std::min(capture.height, static_cast<int>(rc.bottom)); ++y)
        for (int x = std::max(0, static_cast<int>(rc.left)); x < std::min(capture.width, static_cast<int>(rc.right));
             ++x) {
            const COLORREF c = capture.At(x, y);
            count += GetBValue(c) > 200 && GetRValue(c) < 150 ? 1 : 0;
        }
    return count;
}

struct ToolbarWithButton {
    UINT command;
    HWND found;
};

BOOL CALLBACK FindToolbarWithButton(HWND window, LPARAM param) {
    auto* search = reinterpret_cast<ToolbarWithButton*>(param);
    wchar_t name[32] = {};
    ::GetClassNameW(window, name, 32);
    if (std::wstring(name) == TOOLBARCLASSNAMEW && ::IsWindowVisible(window) &&
        ::SendMessageW(window, TB_COMMANDTOINDEX, search->command, 0) >= 0) {
        search->found = window;
        return FALSE;
    }
    return TRUE;
}

// Whether the picture bar's background toggle shows pressed; false without it.
bool ToggleShownPressed(HWND frame) {
    ToolbarWithButton search{ID_背景より上へ_下へ, nullptr};
    ::EnumChildWindows(frame, &FindToolbarWithButton, reinterpret_cast<LPARAM>(&search));
    return search.found && ::SendMessageW(search.found, TB_ISBUTTONCHECKED, ID_背景より上へ_下へ, 0) != 0;
}

bool ToggleShown(HWND frame) {
    ToolbarWithButton search{ID_背景より上へ_下へ, nullptr};
    ::EnumChildWindows(frame, &FindToolbarWithButton, reinterpret_cast<LPARAM>(&search));
    return search.found != nullptr;
}

TEST(FrameUnderBackgroundProgram, ThePictureBarsToggleHidesThePhotoUnderTheGradation) {
    pctest::TempDir dir;
    const std::filesystem::path photo = dir.path() / std::filesystem::path(L"四日市の海.bmp");
    const std::filesystem::path file = dir.path() / std::filesystem::path(L"謹賀新年.pcu");
    ASSERT_TRUE(WriteLandscape(photo));

    // A message side made by the program, then given a photo and a gradation.
    running::Program program = running::Start();
    ASSERT_NE(program.frame, nullptr);
    ::SendMessageW(program.frame, WM_COMMAND, ID_うら編集, 0);
    ::SendMessageW(program.frame, WM_COMMAND, ID_はがき新規作成, 0);
    ASSERT_TRUE(pctest::WaitUntil([&] { return shown::ShownCardView(program.frame) != nullptr; }, 10000));
    ::PostMessageW(program.frame, WM_COMMAND, ID_はがき名前を付けて保存, 0);
    ASSERT_TRUE(running::AnswerFileDialog(program, file.wstring()));
    ASSERT_TRUE(pctest::WaitUntil([&] { return std::filesystem::exists(file); }, 10000));
    running::Close(program);
    {
        PCXDOC card = PCX_Open();
        pcxtest::Request in(file);
        ASSERT_TRUE(card && PCX_Load(card, in.get(), nullptr));
        const int frame = pcxtest::AddArea(card, 5, {1500, 3000, 8500, 9000});
        pcxtest::Assign(PCX_GetAreaData(card, frame)->frameText, qn::pcx::PathText(photo));
        ASSERT_TRUE(PCX_LayoutExecute(card, frame));
        PcxDocBackground bg{};
        bg.kind = 2;
        bg.gradType = 1;
        bg.startColor = RGB(230, 60, 40);
        bg.endColor = RGB(250, 210, 60);
        ASSERT_TRUE(PCX_SetDocumentBackground(card, &bg));
        pcxtest::Request out(file);
        ASSERT_TRUE(PCX_SaveAs(card, out.get(), 0));
        PCX_Close(card);
    }

    program = running::Start();
    ASSERT_NE(program.frame, nullptr);
    ::PostMessageW(program.frame, WM_COMMAND, ID_はがきファイル開く, 0);
    ASSERT_TRUE(running::AnswerFileDialog(program, file.wstring()));
    ASSERT_TRUE(pctest::WaitUntil(
        [&] { return shown::ShownCardTitle(program.frame).find(L"謹賀新年") != std::wstring::npos; }, 10000))
        << WideToCp932(running::OtherWindowTexts(program));
    HWND view = shown::ShownCardView(program.frame);
    ASSERT_NE(view, nullptr);
    const auto skyShown = [&] {
        RECT card{};
        ::GetWindowRect(view, &card);
        ::MapWindowPoints(nullptr, program.frame, reinterpret_cast<POINT*>(&card), 2);
        return SkyBluePixels(pctest::CaptureClient(program.frame), card);
    };
    ASSERT_TRUE(pctest::WaitUntil([&] { return skyShown() > 500; }, 10000)) << "the photo over the gradation";

    // The photo selected (the card's only frame), then under the background.
    ::PostMessageW(program.frame, WM_COMMAND, ID_すべての枠を選択, 0);
    ASSERT_TRUE(pctest::WaitUntil([&] { return ToggleShown(program.frame); }, 10000)) << "the picture bar's toggle";
    EXPECT_FALSE(ToggleShownPressed(program.frame));
    ::PostMessageW(program.frame, WM_COMMAND, ID_背景より上へ_下へ, 0);
    EXPECT_TRUE(pctest::WaitUntil([&] { return skyShown() == 0; }, 10000)) << "hidden under the gradation";
    EXPECT_TRUE(pctest::WaitUntil([&] { return ToggleShownPressed(program.frame); }, 5000));
    pctest::SaveScreenshot(pctest::CaptureClient(program.frame), "card-photo-under-background");
    ::SendMessageW(program.frame, WM_COMMAND, ID_はがき上書き保存, 0);
    ASSERT_TRUE(pctest::WaitUntil(
        [&] { return shown::ShownCardTitle(program.frame).find(L" *") == std::wstring::npos; }, 10000));
    {
        PCXDOC card = PCX_Open();
        pcxtest::Request in(file);
        ASSERT_TRUE(card && PCX_Load(card, in.get(), nullptr));
        int under = 0;
        for (int i = 0; i < PCX_GetAreaCount(card); ++i)
            under += pcxtest::DocOf(card).AreaAt(i)->behindBackground ? 1 : 0;
        EXPECT_EQ(under, 1) << "the saved card keeps the photo under the background";
        PCX_Close(card);
    }

    // The toggle again: the photo over the gradation.
    ::PostMessageW(program.frame, WM_COMMAND, ID_背景より上へ_下へ, 0);
    EXPECT_TRUE(pctest::WaitUntil([&] { return skyShown() > 500; }, 10000));
    EXPECT_TRUE(pctest::WaitUntil([&] { return !ToggleShownPressed(program.frame); }, 5000));
    ::SendMessageW(program.frame, WM_COMMAND, ID_はがき上書き保存, 0);
    running::Close(program);
}

}  // namespace frame_under_background_program
