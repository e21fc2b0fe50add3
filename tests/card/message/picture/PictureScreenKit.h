#pragma once
// What the program tests of the message side's pictures do as a user does:
// a photo written into the user's own folder, the picture screen's folder
// page showing it, 自動レイアウト run as a row and kept, and how much of the
// card the photo covers on screen.
#include <windows.h>
#include <commctrl.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "PictureFixtures.h"
#include "RunningProgram.h"
#include "ShownCard.h"
#include "WindowTestKit.h"
#include "card/LayoutDataHelpers.h"
#include "commands/CommandIds.h"
#include "imageviewer/ImageViewer.h"
#include "layout/Pcx.h"

namespace picturescreen {

constexpr int kTabs = 6221, kAddButton = 6041, kFolderList = 100, kFolderPathBox = 101;
constexpr int kRunLayout = 8174, kRowType = 8157, kCloseLayout = 8;
constexpr int kYes = 1008;

// A bitmap file of one colour all over.
inline bool WritePlainPicture(const std::filesystem::path& file, std::uint8_t r, std::uint8_t g, std::uint8_t b,
                              int w = 160, int h = 120) {
    std::vector<std::uint8_t> bmp = pcxtest::BitmapOf(w, h, 0);
    const std::size_t stride = (static_cast<std::size_t>(w) * 3 + 3) / 4 * 4;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            std::uint8_t* px = &bmp[54 + static_cast<std::size_t>(y) * stride + static_cast<std::size_t>(x) * 3];
            px[0] = b, px[1] = g, px[2] = r;
        }
    std::ofstream(file, std::ios::binary).write(reinterpret_cast<const char*>(bmp.data()),
                                                static_cast<std::streamsize>(bmp.size()));
    return std::filesystem::exists(file);
}

// A sunrise photo: orange over the whole picture, as a bitmap file.
inline bool WriteSunrise(const std::filesystem::path& file) { return WritePlainPicture(file, 240, 120, 20); }

// folder/name (folder made) holding the sunrise; empty when it was not written.
inline std::filesystem::path SunriseIn(const std::filesystem::path& folder, const wchar_t* name = L"初日の出.bmp") {
    std::filesystem::create_directories(folder);
    const std::filesystem::path photo = folder / std::filesystem::path(name);
    return WriteSunrise(photo) ? photo : std::filesystem::path();
}

// How a replaced picture is fitted, kept by the program across starts:
// forgotten, a start has the program's own choice whatever an earlier case chose.
inline void ForgetPictureOptions() {
    ::RegDeleteKeyValueW(HKEY_CURRENT_USER, L"Software\\Corvanta\\PORTACD\\1.0\\USER\\System\\VozodoOption",
                         L"VozodoOption");
}

// The program started as tools/run starts it, on a new back card (F4's side);
// the caller checks that the card is shown.
inline running::Program StartOnNewBackCard() {
    running::Program program = running::StartWithOwnColumns();
    if (program.frame) {
        ::SendMessageW(program.frame, WM_COMMAND, ID_うら編集, 0);
        ::SendMessageW(program.frame, WM_COMMAND, ID_はがき新規作成, 0);
        pctest::WaitUntil([&] { return shown::ShownCardView(program.frame) != nullptr; }, 10000);
    }
    return program;
}

// The sunrise's orange, give or take what scaling and printing make of it.
inline bool IsSunrise(int red, int green, int blue) { return red > 200 && green > 80 && green < 170 && blue < 80; }

// The pixels of the card window that match: how much of the card a picture covers.
template <typename Match>
int CardPixels(HWND frame, Match match) {
    HWND view = shown::ShownCardView(frame);
    if (!view)
        return 0;
    RECT card{};
    ::GetWindowRect(view, &card);
    ::MapWindowPoints(nullptr, frame, reinterpret_cast<POINT*>(&card), 2);
    const pctest::Capture capture = pctest::CaptureClient(frame);
    int count = 0;
    for (int y = std::max(0, static_cast<int>(card.top)); y < std::min(capture.height, static_cast<int>(card.bottom)); ++y)
        for (int x = std::max(0, static_cast<int>(card.left)); x < std::min(capture.width, static_cast<int>(card.right));
             ++x) {
            const COLORREF c = capture.At(x, y);
            count += match(GetRValue(c), GetGValue(c), GetBValue(c)) ? 1 : 0;
        }
    return count;
}

// Orange pixels of the card window: how much of the card the sunrise covers.
inline int OrangePixels(HWND frame) { return CardPixels(frame, IsSunrise); }

// The pale green hills of the program's placeholder picture, give or take
// what scaling makes of them.
inline bool IsPlaceholderHill(int red, int green, int blue) {
    return red > 130 && red < 190 && green > 170 && green < 220 && blue > 120 && blue < 180 && green - red > 15;
}
inline int PlaceholderPixels(HWND frame) { return CardPixels(frame, IsPlaceholderHill); }

inline void ClickTabOf(HWND tabs, int index) {
    RECT rect{};
    ASSERT_TRUE(pctest::SendWithBufferInProcess(tabs, TCM_GETITEMRECT, static_cast<WPARAM>(index), &rect, sizeof rect,
                                                nullptr));
    pctest::SendClick(tabs, (rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2);
}

inline void ClickButton(HWND button) {
    RECT rect{};
    ::GetClientRect(button, &rect);
    pctest::SendClick(button, rect.right / 2, rect.bottom / 2);
}

// A click posted to a button whose answer may wait on a message the test
// must then answer.
inline void PostClick(HWND button) {
    RECT rect{};
    ::GetClientRect(button, &rect);
    pctest::PostClick(button, rect.right / 2, rect.bottom / 2);
}

// The visible descendant of parent with the id.
inline HWND VisibleDescendant(HWND parent, int id) { return pctest::FindShownDescendantById(parent, id); }

// The picture screen's tab control: the visible tab control with its id
// (the sample panels' search buttons share the id).
inline HWND PictureTabs(HWND frame) {
    struct Search {
        HWND found;
    } search{nullptr};
    ::EnumChildWindows(
        frame,
        [](HWND child, LPARAM param) -> BOOL {
            wchar_t name[32] = {};
            ::GetClassNameW(child, name, 32);
            if (::GetDlgCtrlID(child) != kTabs || !::IsWindowVisible(child) || std::wstring(name) != WC_TABCONTROLW)
                return TRUE;
            reinterpret_cast<Search*>(param)->found = child;
            return FALSE;
        },
        reinterpret_cast<LPARAM>(&search));
    return search.found;
}

// The picture frames of a saved card file.
inline std::vector<PcxRect> SavedPictureFrames(const std::filesystem::path& file) {
    std::vector<PcxRect> frames;
    PCXDOC card = PCX_Open();
    pcxtest::Request in(file);
    if (card && PCX_Load(card, in.get(), nullptr))
        for (int i = 0; i < PCX_GetAreaCount(card); ++i)
            if (const PcxAreaRecord* area = PCX_GetAreaData(card, i); area && area->areaType == 5)
                frames.push_back(area->rect);
    PCX_Close(card);
    return frames;
}

// The picture files of a saved card file's picture frames, in frame order.
inline std::vector<std::wstring> SavedPictureFiles(const std::filesystem::path& file) {
    std::vector<std::wstring> names;
    PCXDOC card = PCX_Open();
    pcxtest::Request in(file);
    if (card && PCX_Load(card, in.get(), nullptr))
        for (int i = 0; i < PCX_GetAreaCount(card); ++i)
            if (const PcxAreaRecord* area = PCX_GetAreaData(card, i); area && area->areaType == 5)
                names.push_back(WideBufferText(area->frameText));
    PCX_Close(card);
    return names;
}

// The tabs of the picture screen: the samples first (the program is
// installed with its illustration library), then the photo boxes, the
// folder and the favourites.
constexpr int kSamplesTab = 0, kPhotoBoxTab = 1, kFolderTab = 2, kFavouritesTab = 3;

// 表示 > 設定画面 > 絵や写真 on its folder tab: the picture panel and the
// folder page's list.
inline void OpenFolderTab(const running::Program& program, HWND& panel, HWND& list) {
    ::PostMessageW(program.frame, WM_COMMAND, ID_イラスト設定を表示, 0);
    HWND tabs = nullptr;
    ASSERT_TRUE(pctest::WaitUntil([&] { return (tabs = PictureTabs(program.frame)) != nullptr; }, 10000))
        << "no picture screen";
    EXPECT_EQ(::SendMessageW(tabs, TCM_GETITEMCOUNT, 0, 0), 4);
    panel = ::GetParent(tabs);
    ClickTabOf(tabs, kFolderTab);
    ASSERT_TRUE(pctest::WaitUntil([&] { return (list = VisibleDescendant(panel, kFolderList)) != nullptr; }, 10000))
        << "no folder list";
}

// The folder page's list gone to folder, showing `items` entries ("..",
// then the pictures), its first picture selected.
inline void ShowFolderAndSelectFirst(HWND list, const std::filesystem::path& folder, int items) {
    std::wstring path = folder.wstring();
    path.resize(MAX_PATH, L'\0');
    ASSERT_TRUE(pctest::SendWithBufferInProcess(::GetParent(list), QNIVIEW_FOLDER_REQUEST, QNIVIEW_FOLDER_GO, path.data(),
                                                path.size() * sizeof(wchar_t), nullptr));
    ASSERT_TRUE(pctest::WaitUntil([&] { return ::SendMessageW(list, LVM_GETITEMCOUNT, 0, 0) == items; }, 5000))
        << "the folder's list: \"..\" and " << items - 1 << " pictures";
    LVITEMW state{};
    state.stateMask = state.state = LVIS_SELECTED | LVIS_FOCUSED;
    ASSERT_TRUE(pctest::SendWithBufferInProcess(list, LVM_SETITEMSTATE, 1, &state, sizeof state, nullptr));
}

// The folder page shown at folder, its one picture selected.
inline void ShowFolderWithOnePicture(HWND list, const std::filesystem::path& folder) {
    ShowFolderAndSelectFirst(list, folder, 2);
}

// The picture screen's folder page gone to folder and its one picture chosen;
// the picture panel, null when a step failed.
inline HWND ChooseFolderPicture(const running::Program& program, const std::filesystem::path& folder) {
    HWND panel = nullptr, list = nullptr;
    OpenFolderTab(program, panel, list);
    if (::testing::Test::HasFatalFailure() || !list)
        return nullptr;
    ShowFolderWithOnePicture(list, folder);
    return ::testing::Test::HasFatalFailure() ? nullptr : panel;
}

// The one picture of folder added as a new frame from the picture screen's
// folder page (絵や写真枠を追加); the picture panel, or null.
inline HWND AddPictureFromFolder(const running::Program& program, const std::filesystem::path& folder) {
    HWND panel = ChooseFolderPicture(program, folder);
    if (panel)
        ClickButton(::GetDlgItem(panel, kAddButton));
    return panel;
}

// The middle of the folder page's picture that ShowFolderWithOnePicture
// selected, in the list's client coordinates; (-1, -1) when unknown.
inline POINT FolderPicturePoint(HWND list) {
    RECT item{};
    item.left = LVIR_ICON;
    if (!pctest::SendWithBufferInProcess(list, LVM_GETITEMRECT, 1, &item, sizeof item, nullptr))
        return {-1, -1};
    return {(item.left + item.right) / 2, (item.top + item.bottom) / 2};
}

// Double-clicks that picture.
inline void DoubleClickFolderPicture(HWND list) {
    const POINT at = FolderPicturePoint(list);
    ASSERT_GE(at.x, 0) << "no picture in the folder list";
    pctest::SendClick(list, at.x, at.y, true);
}

// 挿入 > 絵や写真の追加 as a user puts a photo on the card: a new frame with
// the program's placeholder comes with the picture screen; on its folder
// page the one picture of folder is double-clicked and takes the
// placeholder's place. The picture panel, or null when a step failed.
inline HWND InsertPictureFromFolder(const running::Program& program, const std::filesystem::path& folder) {
    ::PostMessageW(program.frame, WM_COMMAND, ID_イラスト作成, 0);
    HWND tabs = nullptr;
    const bool screen =
        pctest::WaitUntil([&] { return (tabs = PictureTabs(program.frame)) != nullptr; }, 10000);
    EXPECT_TRUE(screen) << "no picture screen";
    const bool placeholder = pctest::WaitUntil([&] { return PlaceholderPixels(program.frame) > 200; }, 10000);
    EXPECT_TRUE(placeholder) << "no placeholder";
    if (!screen || !placeholder)
        return nullptr;
    HWND panel = ::GetParent(tabs), list = nullptr;
    ClickTabOf(tabs, kFolderTab);
    EXPECT_TRUE(pctest::WaitUntil([&] { return (list = VisibleDescendant(panel, kFolderList)) != nullptr; }, 10000))
        << "no folder list";
    if (!list)
        return nullptr;
    ShowFolderWithOnePicture(list, folder);
    if (::testing::Test::HasFatalFailure())
        return nullptr;
    DoubleClickFolderPicture(list);
    if (::testing::Test::HasFatalFailure())
        return nullptr;
    const bool replaced = pctest::WaitUntil([&] { return PlaceholderPixels(program.frame) < 20; }, 10000);
    EXPECT_TRUE(replaced) << "the placeholder stays";
    return replaced ? panel : nullptr;
}

// 書式 > 自動レイアウト with a row across the paper chosen; the dialog, or null.
inline HWND OpenRowLayout(const running::Program& program) {
    ::PostMessageW(program.frame, WM_COMMAND, ID_イラスト枠のレイアウト, 0);
    HWND layout = running::WaitForOtherWindow(program, L"", 10000, kRunLayout);
    if (layout)
        ClickButton(::GetDlgItem(layout, kRowType));
    return layout;
}

// Runs the layout and keeps it; whether the question came and went.
inline bool RunLayoutAndKeep(const running::Program& program, HWND layout) {
    // Posted: the run ends in a question that waits for its answer.
    ::PostMessageW(::GetDlgItem(layout, kRunLayout), BM_CLICK, 0, 0);
    HWND keep = running::WaitForOtherWindow(program, L"このレイアウトでよろしいですか", 15000);
    if (!keep)
        return false;
    ::PostMessageW(keep, WM_COMMAND, kYes, 0);
    return pctest::WaitUntil([&] { return !::IsWindow(keep); }, 5000);
}

}  // namespace picturescreen
