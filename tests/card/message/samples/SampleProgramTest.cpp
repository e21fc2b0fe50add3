// The message side's samples in the running program, reached as a new user
// does: F3 for the back of a new card shows the sample screen with the
// libraries the program ships; a New Year design chosen there goes on the
// card with its pictures and text, in faces the machine has, its greeting
// filling its frame; laid over a plain colour it is saved and printed on a
// postcard on the PDF printer, the colour showing around its picture.
#include <windows.h>
#include <commctrl.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "CardProgramKit.h"
#include "EngineDocument.h"
#include "LayoutFixtures.h"
#include "PdfPages.h"
#include "RunningProgram.h"
#include "TestSupport.h"
#include "TextFill.h"
#include "WindowTestKit.h"
#include "card/message/TextPanel.h"
#include "card/message/samples/SampleListPanel.h"
#include "commands/CommandIds.h"
#include "layout/Pcx.h"
#include "layout/text/AreaTypesetting.h"
#include "uilib/text/WideString.h"

namespace {

// The background screen's 色 button and its colour grid.
constexpr int kColourButton = 6030, kColourGrid = 6033;

HWND PanelItem(HWND frame, int id) {
    HWND item = pctest::FindDescendantById(frame, id);
    return item && ::IsWindowVisible(item) ? item : nullptr;
}

void Menu(HWND frame, UINT id) { ::PostMessageW(frame, WM_COMMAND, id, 0); }

struct SavedFrames {
    bool loaded = false;
    int side = -1;
    int pictures = 0;
    std::vector<std::u16string> texts;
    std::vector<textfill::Fill> fills;  // of each text
    std::uint32_t background = 0xFFFFFFFF;  // a plain colour's, else none
    PcxRect picture{};                      // the first picture frame
};

SavedFrames ReadSaved(const std::filesystem::path& file) {
    SavedFrames saved;
    pctest::WaitUntil(
        [&] {
            saved = {};
            PCXDOC doc = PCX_Open();
            pcxtest::Request request(file);
            saved.loaded = doc && PCX_Load(doc, request.get(), nullptr);
            if (saved.loaded) {
                saved.side = PCX_GetDocumentData(doc)->side;
                const PcxDocBackground& background = PCX_GetDocumentData(doc)->documentBackground;
                if (background.kind == 1)
                    saved.background = background.color & 0xFFFFFF;
            }
            const auto shown = saved.loaded ? qn::pcx::text::CardDisplay(pcxtest::DocOf(doc),
                                                                        &qn::pcx::Engine::Instance().Dictionary(),
                                                                        qn::pcx::text::EngineMetrics())
                                            : std::vector<qn::pcx::text::AreaDisplay>{};
            for (const qn::pcx::text::AreaDisplay& shownArea : shown) {
                const PcxAreaRecord* area = PCX_GetAreaData(doc, shownArea.index);
                if (area && area->areaType == 5 && PCX_IsImageDataStoredFrame(doc, shownArea.index) &&
                    saved.pictures++ == 0)
                    saved.picture = area->rect;
                if (area && area->areaType == 6) {
                    saved.texts.push_back(pcxtest::Text(area->frameText));
                    saved.fills.push_back(textfill::FillOf(area->rect, *shownArea.list, area->writingDirection == 1));
                }
            }
            PCX_Close(doc);
            return saved.loaded;
        },
        5000);
    return saved;
}

// Pixels of the card view that are neither white nor grey: the pictures.
int ColouredPixels(HWND frame) {
    const pctest::Capture shot = pctest::CaptureClient(frame);
    int count = 0;
    for (int y = 0; y < shot.height; y += 2)
        for (int x = 0; x < shot.width; x += 2) {
            const COLORREF c = shot.At(x, y);
            const int r = GetRValue(c), g = GetGValue(c), b = GetBValue(c);
            count += std::max({r, g, b}) - std::min({r, g, b}) > 60 ? 1 : 0;
        }
    return count;
}

// The lowest red point of the card view, in its client coordinates: the
// New Year design's red heading stands below its picture. Read from the
// frame's picture, where the view is drawn.
std::optional<POINT> LowestRed(HWND frame, HWND view) {
    const pctest::Capture shot = pctest::CaptureClient(frame);
    RECT place{};
    ::GetClientRect(view, &place);
    ::MapWindowPoints(view, frame, reinterpret_cast<POINT*>(&place), 2);
    for (int y = std::min<int>(place.bottom, shot.height) - 1; y >= std::max<int>(place.top, 0); --y)
        for (int x = std::max<int>(place.left, 0); x < std::min<int>(place.right, shot.width); ++x) {
            const COLORREF c = shot.At(x, y);
            // Thin strokes come out lighter than the heading's colour.
            if (GetRValue(c) > 170 && GetRValue(c) - GetGValue(c) > 70 && GetRValue(c) - GetBValue(c) > 60)
                return POINT{x - place.left, y - place.top};
        }
    return std::nullopt;
}

// The program started as a new user starts it, F3 pressed for the back.
running::Program StartOnTheBack() {
    running::ForgetLastMode();
    running::Program program = running::Start();
    if (!program.frame)
        return program;
    ::WaitForInputIdle(program.process.Handle(), 5000);
    pctest::PumpFor(500);
    ::PostMessageW(program.frame, WM_KEYDOWN, VK_F3, 1);
    ::PostMessageW(program.frame, WM_KEYUP, VK_F3, 0xC0000001);
    return program;
}

TEST(SampleProgram, ANewYearSampleGoesOnTheCardAndIsPrinted) {
    pctest::TempDir dir;
    const std::filesystem::path file = dir.path() / std::filesystem::path(L"令和九年　見本からの年賀状.pcu");
    running::ForgetColumnWidths();
    running::Program program = StartOnTheBack();
    ASSERT_NE(program.frame, nullptr);
    ASSERT_TRUE(pctest::WaitUntil([&] { return shown::ShownCardTitle(program.frame).starts_with(L"うら面"); }, 10000))
        << WideToCp932(shown::ShownCardTitle(program.frame));

    // The back's first screen is the samples: the shipped library's
    // categories in the tree, the first New Year category open.
    HWND tree = nullptr, grid = nullptr;
    ASSERT_TRUE(pctest::WaitUntil(
        [&] {
            tree = PanelItem(program.frame, CSampleListPanel::kTree);
            grid = PanelItem(program.frame, CSampleListPanel::kGrid);
            return tree && grid && ::SendMessageW(tree, TVM_GETCOUNT, 0, 0) >= 5;
        },
        15000))
        << "no sample tree; notice shown: " << (PanelItem(program.frame, CSampleListPanel::kNotInstalled) != nullptr);
    EXPECT_EQ(PanelItem(program.frame, CSampleListPanel::kNotInstalled), nullptr);
    HWND selected = reinterpret_cast<HWND>(::SendMessageW(tree, TVM_GETNEXTITEM, TVGN_CARET, 0));
    EXPECT_NE(selected, nullptr) << "a category is open";
    EXPECT_NE(::SendMessageW(PanelItem(program.frame, CSampleListPanel::kBoth), BM_GETCHECK, 0, 0), BST_UNCHECKED)
        << "both orientations at first";
    pctest::PumpFor(800);
    pctest::SaveScreenshot(pctest::CaptureClient(program.frame), "samples-panel");
    const int before = ColouredPixels(program.frame);

    // Enter puts the current (first) design on the card, in faces the
    // machine has: no notice of missing fonts comes.
    ::SetForegroundWindow(program.frame);
    ::SetFocus(grid);
    ::PostMessageW(grid, WM_KEYDOWN, VK_RETURN, 0);
    ::PostMessageW(grid, WM_KEYUP, VK_RETURN, 0xC0000001);
    EXPECT_TRUE(pctest::WaitUntil([&] { return ColouredPixels(program.frame) > before + 200; }, 15000))
        << "the design's picture shows on the card; " << WideToCp932(running::OtherWindowTexts(program));
    if (HWND notice = running::WaitForOtherWindow(program, L"フォント", 1000)) {
        pctest::SaveScreenshot(pctest::CaptureWithPopups(program.frame, {notice}), "samples-font-notice");
        ADD_FAILURE() << "the first design names a face this machine lacks: "
                      << WideToCp932(running::OtherWindowTexts(program));
        ::PostMessageW(notice, WM_COMMAND, IDOK, 0);
        EXPECT_TRUE(pctest::WaitUntil([&] { return !::IsWindow(notice); }, 5000));
    }
    EXPECT_TRUE(running::OtherWindows(program).empty()) << WideToCp932(running::OtherWindowTexts(program));
    pctest::PumpFor(500);
    pctest::SaveScreenshot(pctest::CaptureClient(program.frame), "samples-loaded");

    // A plain colour under the design, from the 背景 screen: 色, then a
    // double click on the grid's ninth colour.
    Menu(program.frame, ID_背景設定を表示);
    HWND colours = nullptr;
    for (int attempt = 0; attempt < 3 && !colours; ++attempt) {
        HWND button = nullptr;
        ASSERT_TRUE(pctest::WaitUntil([&] { return (button = PanelItem(program.frame, kColourButton)) != nullptr; }, 10000))
            << "no background screen; " << WideToCp932(running::OtherWindowTexts(program));
        RECT rect{};
        ::GetClientRect(button, &rect);
        pctest::SendClick(button, rect.right / 2, rect.bottom / 2);
        pctest::WaitUntil([&] { return (colours = PanelItem(program.frame, kColourGrid)) != nullptr; }, 5000);
    }
    ASSERT_NE(colours, nullptr) << "no colour grid";
    pctest::SendClick(colours, 8 + 8 * 10, 8, true);
    pctest::PumpFor(500);
    pctest::SaveScreenshot(pctest::CaptureClient(program.frame), "samples-on-colour");

    // The greeting changed: a click on the heading, then the text screen.
    HWND view = shown::ShownCardView(program.frame);
    ASSERT_NE(view, nullptr);
    const std::optional<POINT> heading = LowestRed(program.frame, view);
    ASSERT_TRUE(heading) << "no red heading on the card";
    pctest::PostMouse(view, WM_LBUTTONDOWN, *heading, MK_LBUTTON);
    pctest::PostMouse(view, WM_LBUTTONUP, *heading);
    pctest::PumpFor(300);
    Menu(program.frame, ID_文章設定を表示);
    HWND box = nullptr;
    ASSERT_TRUE(pctest::WaitUntil(
        [&] { return (box = PanelItem(program.frame, CTextPanel::kTextBox)) && cardprogram::TextOf(box) == L"謹賀新年"; },
        10000))
        << "the text screen shows the heading: " << (box ? WideToCp932(cardprogram::TextOf(box)) : std::string());
    ::SetForegroundWindow(program.frame);
    pctest::PostMouse(box, WM_LBUTTONDOWN, {4, 4}, MK_LBUTTON);
    pctest::PostMouse(box, WM_LBUTTONUP, {4, 4});
    ASSERT_TRUE(pctest::WaitUntil([&] { return cardprogram::FocusOf(box) == box; }, 10000));
    cardprogram::PressKey(VK_HOME, true);
    cardprogram::PressKey(VK_END, true, true);
    cardprogram::PressKeysOf(L"迎春");
    ASSERT_TRUE(cardprogram::WriteTextBox(program, box, L"迎春")) << WideToCp932(cardprogram::TextOf(box));
    pctest::PumpFor(300);
    pctest::SaveScreenshot(pctest::CaptureClient(program.frame), "samples-greeting");

    Menu(program.frame, ID_はがき名前を付けて保存);
    ASSERT_TRUE(running::AnswerFileDialog(program, file.wstring()));
    ASSERT_TRUE(pctest::WaitUntil([&] { return std::filesystem::exists(file); }, 10000));
    const SavedFrames saved = ReadSaved(file);
    ASSERT_TRUE(saved.loaded);
    EXPECT_EQ(saved.side, 1) << "the message side";
    EXPECT_GE(saved.pictures, 1) << "the design's picture is kept in the card";
    ASSERT_EQ(saved.texts.size(), 2u);
    EXPECT_EQ(saved.texts[0], u"迎春") << "the changed greeting";
    EXPECT_NE(saved.texts[1].find(u"旧年中は大変お世話になりました"), std::u16string::npos);
    // Both fill their frames, the short new greeting too.
    for (const textfill::Fill& fill : saved.fills) {
        EXPECT_GE(fill.across, 0.75) << "a text reaches only " << fill.across << " across its frame";
        EXPECT_GE(std::max(fill.along, fill.across), 0.85) << "a text reaches only " << fill.along << " along its frame";
    }
    ASSERT_NE(saved.background, 0xFFFFFFFFu) << "the card has a plain colour under it";
    EXPECT_GT(saved.picture.right, saved.picture.left);

    // Printed: the page shows the greeting and the design's picture.
    const std::filesystem::path pdf =
        cardprogram::PrintShownCard(program, "samples-print-dialog", spooled::HoldsText("迎春"));
    ASSERT_FALSE(pdf.empty()) << "no printed page holds the greeting; " << WideToCp932(running::OtherWindowTexts(program));
    spooled::KeepArtifact(pdf, "samples.pdf");
    EXPECT_EQ(spooled::PdfPageCount(pdf), 1);
    ASSERT_TRUE(pdfpages::RunOnHost("pdftoppm -r 100 -singlefile '" + pdfpages::HostPath(pdf) + "' '" +
                                        pdfpages::HostPath(dir.path() / "page") + "'; pdftoppm -png -r 100 -singlefile '" +
                                        pdfpages::HostPath(pdf) + "' '" + pdfpages::HostPath(dir.path() / "page") +
                                        "'; pdftotext -raw '" +
                                        pdfpages::HostPath(pdf) + "' '" + pdfpages::HostPath(dir.path() / "page.txt") +
                                        "'",
                                    dir));
    spooled::KeepArtifact(dir.path() / "page.png", "samples.png");
    const pdfpages::PageImage page = pdfpages::ReadPageImage(dir.path() / "page.ppm");
    ASSERT_EQ(page.channels, 3) << "no page in colour";
    int coloured = 0;
    for (int y = 0; y < page.height / 2; ++y)
        for (int x = 0; x < page.width; ++x) {
            const int r = page.At(x, y, 0), g = page.At(x, y, 1), b = page.At(x, y, 2);
            coloured += std::max({r, g, b}) - std::min({r, g, b}) > 60 ? 1 : 0;
        }
    EXPECT_GT(coloured, page.width * page.height / 200) << "the picture in the upper half of the page";
    // Around the drawing the colour under the card shows: the picture is
    // no white box. The page is the postcard, 100 pixels an inch.
    const auto pixel = [](std::int32_t units) { return static_cast<int>(units * 100 / 2540); };
    const std::uint32_t ground = saved.background;
    int inFrame = 0, showing = 0, white = 0;
    for (int y = pixel(saved.picture.top) + 2; y < std::min(page.height, pixel(saved.picture.bottom) - 2); ++y)
        for (int x = pixel(saved.picture.left) + 2; x < std::min(page.width, pixel(saved.picture.right) - 2); ++x) {
            const int r = page.At(x, y, 0), g = page.At(x, y, 1), b = page.At(x, y, 2);
            ++inFrame;
            showing += std::abs(r - int(ground & 0xFF)) < 30 && std::abs(g - int((ground >> 8) & 0xFF)) < 30 &&
                               std::abs(b - int((ground >> 16) & 0xFF)) < 30
                           ? 1
                           : 0;
            white += r > 245 && g > 245 && b > 245 ? 1 : 0;
        }
    ASSERT_GT(inFrame, 1000);
    EXPECT_GT(showing, inFrame / 5) << "the background shows around the drawing";
    EXPECT_LT(white, inFrame / 5) << "a white box in the picture's frame";
    std::ifstream in(dir.path() / "page.txt", std::ios::binary);
    std::string printed((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    printed.erase(std::remove_if(printed.begin(), printed.end(), [](char c) { return c == ' ' || c == '\n' || c == '\r'; }),
                  printed.end());
    for (const char* word : {"迎春", "旧年中", "本年", "令和"})
        EXPECT_NE(printed.find(word), std::string::npos) << word << " is not printed: " << printed;
    std::error_code error;
    std::filesystem::remove(pdf, error);
    running::Close(program);
}

// テンプレート検索 beside the library's name: the shipped libraries are our
// own, not the booklet's 2016 ones, so the search says to install those and
// does not open.
TEST(SampleProgram, TheBookletSearchAsksForTheBookletsLibraries) {
    running::Program program = StartOnTheBack();
    ASSERT_NE(program.frame, nullptr);
    HWND search = nullptr;
    ASSERT_TRUE(pctest::WaitUntil(
        [&] { return (search = PanelItem(program.frame, CSampleListPanel::kCatalogSearch)) != nullptr; }, 15000))
        << "no テンプレート検索 on the sample screen";
    EXPECT_TRUE(::IsWindowEnabled(search));
    pctest::PumpFor(500);
    pctest::SaveScreenshot(pctest::CaptureClient(program.frame), "samples-booklet-search-button");
    // Posted: the click's answer waits for the message to be closed. A click
    // the busy machine delivered before the panel took it is made again.
    HWND told = nullptr;
    for (int attempt = 0; attempt < 3 && !told; ++attempt) {
        RECT rect{};
        ::GetClientRect(search, &rect);
        const LPARAM at = MAKELPARAM(rect.right / 2, rect.bottom / 2);
        ::PostMessageW(search, WM_LBUTTONDOWN, MK_LBUTTON, at);
        ::PostMessageW(search, WM_LBUTTONUP, 0, at);
        told = running::WaitForOtherWindow(program, L"のサンプルをインストールしてください。", 5000);
    }
    ASSERT_NE(told, nullptr) << WideToCp932(running::OtherWindowTexts(program));
    EXPECT_NE(running::OtherWindowTexts(program).find(L"ポルタカード2016のサンプルをインストールしてください。"),
              std::wstring::npos)
        << WideToCp932(running::OtherWindowTexts(program));
    pctest::SaveScreenshot(pctest::CaptureWithPopups(program.frame, {told}), "samples-booklet-search-not-installed");
    ::PostMessageW(told, WM_COMMAND, IDOK, 0);
    EXPECT_TRUE(pctest::WaitUntil([&] { return running::OtherWindows(program).empty(); }, 5000))
        << "the search dialog does not open; " << WideToCp932(running::OtherWindowTexts(program));
    running::Close(program);
}

}  // namespace
