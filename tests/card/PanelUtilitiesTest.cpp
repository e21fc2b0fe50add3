// Small pieces the card's panels share: the current colour palette's key,
// the list of colours (its order and drawing), a camera's picture folders,
// a file offered by drag and drop, telling a drag from a click, and what
// the picture panel remembers.
#include <gtest/gtest.h>

#include <windows.h>
#include <shellapi.h>
#include <shlobj.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "SettingsTestRoot.h"
#include "card/CameraFolders.h"
#include "card/ColorListBox.h"
#include "card/ColorPalettes.h"
#include "card/FileDrag.h"
#include "card/IllustPanelSettings.h"
#include "common/TestSupport.h"
#include "uilib/text/WideString.h"

namespace {

struct PaletteValue {
    const char* key;  // null: the palette root itself
    const char* name;
    std::wstring text;  // empty: an int
    int number;
};

void WritePalettes(const std::vector<PaletteValue>& values) {
    CProfileStore store;
    ASSERT_TRUE(store.Open("Common\\ColorPalette", qn::misc::kStoreOpenWrite));
    for (const PaletteValue& v : values) {
        if (v.text.empty())
            store.SetInt(v.key, v.name, v.number);
        else
            store.SetString(v.key, v.name, WideToCp932(v.text).c_str());
    }
}

TEST(ColorPalettes, CurrentPaletteKey) {
    struct Case {
        const char* label;
        std::vector<PaletteValue> values;
        bool found;
        std::string key;
    };
    const std::vector<PaletteValue> three = {{"Palette1", "Name", L"基本", 0},
                                             {"Palette2", "Name", L"秋の色", 0},
                                             {"Palette3", "Name", L"春の色", 0}};
    auto with = [&](std::vector<PaletteValue> more) {
        std::vector<PaletteValue> all = three;
        all.insert(all.end(), more.begin(), more.end());
        return all;
    };
    const Case cases[] = {
        {"ThirdPalette", with({{nullptr, "Count", L"", 3}, {nullptr, "Current2", L"春の色", 0}}), true,
         "ColorPalette\\Palette3"},
        {"FirstPalette", with({{nullptr, "Count", L"", 3}, {nullptr, "Current2", L"基本", 0}}), true,
         "ColorPalette\\Palette1"},
        {"BeyondTheCount", with({{nullptr, "Count", L"", 2}, {nullptr, "Current2", L"春の色", 0}}), false, ""},
        {"NoCurrentName", with({{nullptr, "Count", L"", 3}}), false, ""},
        {"NoCount", with({{nullptr, "Current2", L"春の色", 0}}), false, ""},
        {"ExactComparison", with({{nullptr, "Count", L"", 3}, {nullptr, "Current2", L"春の色 ", 0}}), false, ""},
        {"AMissingNameEndsTheWalk",
         {{nullptr, "Count", L"", 3}, {nullptr, "Current2", L"春の色", 0}, {"Palette1", "Name", L"基本", 0},
          {"Palette3", "Name", L"春の色", 0}},
         false, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        SettingsTestRoot root;
        WritePalettes(c.values);
        std::string key = "stale";
        EXPECT_EQ(FindCurrentPaletteKey(key), c.found);
        EXPECT_EQ(key, c.key);
    }
}

TEST(ColorListBox, Order) {
    struct Case {
        COLORREF first, second;
        int expected;
    };
    const Case cases[] = {
        {RGB(0, 0, 0), RGB(255, 255, 255), -1},   // the darker first
        {RGB(255, 255, 255), RGB(0, 0, 0), 1},
        {RGB(200, 10, 10), RGB(200, 10, 10), 0},  // a colour equals itself
        // Equal sums: the second's blue and green both at least the first's,
        // its red smaller: first -1; its red not smaller: 1.
        {RGB(100, 20, 30), RGB(50, 40, 60), -1},
        {RGB(40, 60, 50), RGB(150, 0, 0), -1},    // the second's green is smaller: -1
        {RGB(10, 20, 30), RGB(10, 20, 30), 0},
        {RGB(30, 30, 30), RGB(60, 15, 15), -1},
        {RGB(0, 90, 0), RGB(0, 0, 90), -1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CompareColors(c.first, c.second), c.expected) << std::hex << c.first << " " << c.second;
}

// Draws into a 40 x 20 bitmap and reads the pixels back.
class ColorItemCanvas {
public:
    ColorItemCanvas() {
        BITMAPINFO info{};
        info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
        info.bmiHeader.biWidth = 40;
        info.bmiHeader.biHeight = -20;
        info.bmiHeader.biPlanes = 1;
        info.bmiHeader.biBitCount = 32;
        info.bmiHeader.biCompression = BI_RGB;
        m_dc = ::CreateCompatibleDC(nullptr);
        m_bitmap = ::CreateDIBSection(m_dc, &info, DIB_RGB_COLORS, reinterpret_cast<void**>(&m_bits), nullptr, 0);
        m_old = ::SelectObject(m_dc, m_bitmap);
    }
    ~ColorItemCanvas() {
        ::SelectObject(m_dc, m_old);
        ::DeleteObject(m_bitmap);
        ::DeleteDC(m_dc);
    }
    void Draw(COLORREF colour, UINT action, UINT state) {
        ::GdiFlush();
        DrawColorItem(m_dc, RECT{0, 0, 40, 20}, colour, action, state);
        ::GdiFlush();
    }
    COLORREF At(int x, int y) const {
        const std::uint32_t p = m_bits[y * 40 + x];
        return RGB((p >> 16) & 0xFF, (p >> 8) & 0xFF, p & 0xFF);
    }

private:
    HDC m_dc = nullptr;
    HBITMAP m_bitmap = nullptr;
    HGDIOBJ m_old = nullptr;
    std::uint32_t* m_bits = nullptr;
};

TEST(ColorListBox, ItemsDrawnFilledAndFramedWhenSelected) {
    ColorItemCanvas canvas;
    const COLORREF red = RGB(220, 30, 40);
    canvas.Draw(red, ODA_DRAWENTIRE, 0);
    EXPECT_EQ(canvas.At(0, 0), red);
    EXPECT_EQ(canvas.At(20, 10), red);

    canvas.Draw(red, ODA_SELECT, ODS_SELECTED);
    const COLORREF inverted = RGB(35, 225, 215);
    EXPECT_EQ(canvas.At(0, 0), inverted);
    EXPECT_EQ(canvas.At(2, 10), inverted) << "three pixels wide";
    EXPECT_EQ(canvas.At(3, 10), red);
    EXPECT_EQ(canvas.At(39, 19), inverted);

    canvas.Draw(red, ODA_SELECT, 0);
    EXPECT_EQ(canvas.At(0, 0), red) << "the frame goes with the selection";

    // White shows a grey rectangle two pixels inside; it comes back after the selection leaves.
    canvas.Draw(RGB(255, 255, 255), ODA_DRAWENTIRE, ODS_SELECTED);
    EXPECT_EQ(canvas.At(0, 0), RGB(0, 0, 0));
    EXPECT_EQ(canvas.At(20, 2), RGB(0, 0, 0)) << "the frame covers the grey line";
    canvas.Draw(RGB(255, 255, 255), ODA_SELECT, 0);
    EXPECT_EQ(canvas.At(0, 0), RGB(255, 255, 255));
    EXPECT_EQ(canvas.At(20, 2), RGB(0xA0, 0xA0, 0xA0));
    EXPECT_EQ(canvas.At(20, 10), RGB(255, 255, 255));

    MEASUREITEMSTRUCT measure{};
    CColorListBox::OnMeasureItem(measure);
    EXPECT_EQ(measure.itemHeight, 20u);
}

TEST(CameraFolders, FolderNamesAndDriveOrder) {
    struct Name {
        const wchar_t* name;
        bool camera;
    };
    const Name names[] = {{L"100ABCDE", true}, {L"999_____", true}, {L"100CANON", true}, {L"123A1B2C", true},
                          {L"100abcde", false}, {L"099ABCDE", false}, {L"100ABCD", false},  {L"100ABCDEF", false},
                          {L"１００ABCDE", false}, {L"100ABC-E", false}};
    for (const Name& n : names)
        EXPECT_EQ(IsCameraFolderName(n.name), n.camera) << WideToCp932(n.name);

    const std::vector<std::wstring> roots = {L"C:\\", L"a:\\", L"D:\\", L"B:\\"};
    EXPECT_EQ(CameraDriveOrder(roots, false), (std::vector<std::wstring>{L"C:\\", L"D:\\"}))
        << "without the setting drive A is never looked at";
    EXPECT_EQ(CameraDriveOrder(roots, true), (std::vector<std::wstring>{L"C:\\", L"D:\\", L"a:\\", L"B:\\"}));
}

void TouchFile(const std::filesystem::path& file) {
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << "jpeg";
}

TEST(CameraFolders, PictureFoldersOfTheFirstCard) {
    pctest::TempDir dir;
    const std::filesystem::path none = dir.path() / L"ドライブC", card = dir.path() / L"メモリーカード",
                                later = dir.path() / L"ドライブE";
    std::filesystem::create_directories(none / L"写真");
    TouchFile(card / L"DCIM" / L"100abcde" / L"IMG_0001.JPG");   // not a camera folder
    TouchFile(card / L"DCIM" / L"099ABCDE" / L"IMG_0002.JPG");   // nor this
    TouchFile(card / L"DCIM" / L"101ABCDE" / L"img_0003.jpg");   // lower-case: no picture
    TouchFile(card / L"DCIM" / L"102ABCDE" / L"IMG_0004.JPG");
    TouchFile(later / L"DCIM" / L"100LATER" / L"IMG_0005.JPG");
    const auto rootsOf = [](std::vector<std::filesystem::path> paths) {
        return [paths] {
            std::vector<std::wstring> roots;
            for (const auto& p : paths)
                roots.push_back(p.wstring() + L"\\");
            return roots;
        };
    };
    std::vector<std::wstring> found;
    ASSERT_TRUE(FindCameraImageFolders(&found, false, rootsOf({none, card, later})));
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(std::filesystem::path(found[0]).filename(), L"102ABCDE");
    EXPECT_TRUE(FindCameraImageFolders(nullptr, false, rootsOf({none, card})));
    EXPECT_FALSE(FindCameraImageFolders(&found, false, rootsOf({none})));

    // No folder holds pictures: the first camera folder is still offered.
    std::filesystem::remove(card / L"DCIM" / L"102ABCDE" / L"IMG_0004.JPG");
    std::filesystem::remove(card / L"DCIM" / L"102ABCDE");
    found.clear();
    ASSERT_TRUE(FindCameraImageFolders(&found, false, rootsOf({card})));
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(std::filesystem::path(found[0]).filename(), L"101ABCDE");
}

TEST(FileDrag, TheDroppedFileKeepsItsName) {
    const std::wstring paths[] = {L"C:\\写真\\\U00020BB7田家\\富士山.jpg", L"C:\\a.pco"};
    for (const std::wstring& path : paths) {
        HGLOBAL global = MakeFileDropData(path);
        ASSERT_NE(global, nullptr);
        auto* drop = static_cast<DROPFILES*>(::GlobalLock(global));
        EXPECT_EQ(drop->pFiles, 20u);
        EXPECT_EQ(drop->pt.x, 0);
        EXPECT_FALSE(drop->fNC);
        ::GlobalUnlock(global);
        HDROP files = static_cast<HDROP>(global);
        EXPECT_EQ(::DragQueryFileW(files, 0xFFFFFFFF, nullptr, 0), 1u);
        wchar_t name[MAX_PATH] = {};
        ASSERT_GT(::DragQueryFileW(files, 0, name, MAX_PATH), 0u);
        EXPECT_EQ(std::wstring(name), path);
        ::GlobalFree(global);
    }
}

TEST(FileDrag, ADragStartsOnlyOutsideTheDragRectangle) {
    struct Case {
        const char* label;
        UINT message;
        int away;  // pixels from where the button went down
        WPARAM key;
        bool drag;
    };
    const int distance = 4 * std::max(::GetSystemMetrics(SM_CXDRAG), ::GetSystemMetrics(SM_CYDRAG));
    const Case cases[] = {
        {"MovedAway", WM_MOUSEMOVE, distance, 0, true},
        {"ButtonUp", WM_LBUTTONUP, 0, 0, false},
        {"OtherButtonDown", WM_RBUTTONDOWN, 0, 0, false},
        {"Escape", WM_KEYDOWN, 0, VK_ESCAPE, false},
    };
    HWND window = ::CreateWindowExW(0, L"STATIC", L"drag", WS_POPUP | WS_VISIBLE, 0, 0, 400, 400, nullptr,
                                    nullptr, nullptr, nullptr);
    ASSERT_NE(window, nullptr);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        POINT at{};
        ::GetCursorPos(&at);
        POINT here = at;
        ::ScreenToClient(window, &here);
        at.x += c.away;
        at.y += c.away;
        ::ScreenToClient(window, &at);
        MSG stale{};
        while (::PeekMessageW(&stale, window, WM_KEYFIRST, WM_MOUSELAST, PM_REMOVE)) {
        }
        if (c.message == WM_KEYDOWN) {
            ::PostMessageW(window, WM_KEYDOWN, c.key, 0);
        } else {
            ::PostMessageW(window, WM_MOUSEMOVE, 0, MAKELPARAM(here.x, here.y));  // still inside: nothing
            ::PostMessageW(window, c.message, 0, MAKELPARAM(at.x, at.y));
        }
        EXPECT_EQ(TrackDragStart(window), c.drag);
        EXPECT_NE(::GetCapture(), window) << "the capture is released";
    }
    ::DestroyWindow(window);
}

TEST(IllustPanelSettings, RememberedTextsAndNumber) {
    SettingsTestRoot root;
    {
        CIllustPanelSettings fresh;
        ASSERT_TRUE(fresh.Read());
        EXPECT_EQ(fresh.number, 3);
        EXPECT_TRUE(fresh.texts[0].IsEmpty());
        fresh.texts[0] = WideToCp932(L"C:\\写真\\富士山.jpg").c_str();
        fresh.texts[49] = WideToCp932(L"謹賀新年").c_str();
        fresh.number = 5;
        ASSERT_TRUE(fresh.Write());
    }
    CIllustPanelSettings again;
    ASSERT_TRUE(again.Read());
    EXPECT_EQ(std::string(again.texts[0]), WideToCp932(L"C:\\写真\\富士山.jpg"));
    EXPECT_EQ(std::string(again.texts[49]), WideToCp932(L"謹賀新年"));
    EXPECT_TRUE(again.texts[1].IsEmpty());
    EXPECT_EQ(again.number, 5);
}

}  // namespace
