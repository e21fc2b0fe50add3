// The message side's background screen in the running program, as a user
// gives a New Year card its background: 表示 > 設定画面 > 背景, a colour, a
// two-colour and a multi-colour gradation, a picture from a folder tiled
// and stretched, and none; each saved, opened again, printed, and looked at
// on the printed page.
#include <windows.h>
#include <commctrl.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

#include "CardProgramKit.h"
#include "LayoutFixtures.h"
#include "PdfPages.h"
#include "PictureFixtures.h"
#include "PictureScreenKit.h"
#include "card/PngDibReader.h"
#include "RunningProgram.h"
#include "ShownCard.h"
#include "SpooledPdfs.h"
#include "TestSupport.h"
#include "commands/CommandIds.h"
#include "commands/MenuKeysKit.h"
#include "imageviewer/ImageViewer.h"
#include "layout/Pcx.h"
#include "layout/PcxApiSupport.h"
#include "layout/core/Document.h"
#include "layout/core/Picture.h"
#include "uilib/text/WideString.h"

namespace {

using picturescreen::ClickButton;
using picturescreen::ClickTabOf;
using picturescreen::VisibleDescendant;

constexpr int kSizeRule = 6034, kAnimation = 6277;
constexpr int kNoneButton = 6027, kPictureButton = 6028, kGradationButton = 6029, kColourButton = 6030;
constexpr int kColourGrid = 6033, kPatternGrid = 6036, kManyColours = 6249, kAddColour = 6250;
// The picture page's tabs: the shipped background samples, the photo boxes, a folder.
constexpr int kSamplesTab = 0, kFolderTab = 2;
constexpr int kSampleTree = 6296, kSampleGrid = 6032, kSampleReview = 7004;
constexpr int kIllustTree = 6220, kIllustGrid = 6039;
// The pattern dialog's 削除 button, the edit dialog's preview and its 箱状.
constexpr int kPatternDelete = 8132, kPatternEdit = 1225, kBoxShape = 1229;
constexpr int kPictureTabs = 6031, kFolderPlacement = 6282, kPatternSize = 6306, kLarger = 6307, kSmaller = 6308;

// The card's background as a saved file has it.
struct SavedBackground {
    bool read = false;
    PcxDocBackground record{};
    std::vector<std::uint32_t> stopColours;
};

SavedBackground ReadSavedBackground(const std::filesystem::path& file) {
    SavedBackground saved;
    PCXDOC card = PCX_Open();
    pcxtest::Request in(file);
    if (card && PCX_Load(card, in.get(), nullptr)) {
        const PcxDocBackground& bg = PCX_GetDocumentData(card)->documentBackground;
        saved.read = true;
        saved.record = bg;
        for (int i = 0; i < bg.extraStopCount; ++i)
            saved.stopColours.push_back(bg.stopColors[i]);
        saved.record.stopPositions = nullptr;
        saved.record.stopColors = nullptr;
        saved.record.picturePath = {};
    }
    PCX_Close(card);
    return saved;
}

// The picture file a saved card's background names; empty without one.
std::wstring SavedBackgroundFile(const std::filesystem::path& file) {
    std::wstring name;
    PCXDOC card = PCX_Open();
    pcxtest::Request in(file);
    if (card && PCX_Load(card, in.get(), nullptr))
        name = WideBufferText(PCX_GetDocumentData(card)->documentBackground.picturePath);
    PCX_Close(card);
    return name;
}

// The average colour (0xBBGGRR) of a picture's top or bottom row, read from
// the picture file itself; 0xFFFFFFFF when it could not be read.
std::uint32_t EdgeRowColour(const std::filesystem::path& picture, bool top) {
    std::ifstream in(picture, std::ios::binary);
    const std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const CPictureDib dib = LoadPngPicture(bytes, RGB(255, 255, 255));
    if (!dib || dib.BitCount() != 24)
        return 0xFFFFFFFF;
    const auto* base = static_cast<const std::uint8_t*>(::GlobalLock(dib.Get()));
    const int width = dib.Width(), height = dib.Height();
    // Rows are stored bottom-up after the 40-byte header.
    const std::uint8_t* row = base + 40 + static_cast<std::size_t>(top ? height - 1 : 0) * DibRowSize(24, width);
    long sum[3] = {0, 0, 0};
    for (int x = 0; x < width; ++x)
        for (int c = 0; c < 3; ++c)
            sum[c] += row[x * 3 + c];
    ::GlobalUnlock(dib.Get());
    return RGB(sum[2] / width, sum[1] / width, sum[0] / width);
}

// A tile of 40 x 40 pixels, its left half red and its right half blue.
std::vector<std::uint8_t> RedBlueTile() {
    std::vector<std::uint8_t> bmp = pcxtest::BitmapOf(40, 40, 0);
    const std::size_t stride = 40 * 3;
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 40; ++x) {
            std::uint8_t* px = &bmp[54 + static_cast<std::size_t>(y) * stride + static_cast<std::size_t>(x) * 3];
            px[0] = x < 20 ? 0 : 255;   // blue
            px[1] = 0;                  // green
            px[2] = x < 20 ? 255 : 0;   // red
        }
    return bmp;
}

bool Near(int a, int b, int tolerance = 40) { return std::abs(a - b) <= tolerance; }
bool NearColour(const pdfpages::PageImage& page, int x, int y, std::uint32_t colour, int tolerance = 40) {
    return Near(page.At(x, y, 0), static_cast<int>(colour & 0xFF), tolerance) &&
           Near(page.At(x, y, 1), static_cast<int>((colour >> 8) & 0xFF), tolerance) &&
           Near(page.At(x, y, 2), static_cast<int>((colour >> 16) & 0xFF), tolerance);
}
bool IsRed(const pdfpages::PageImage& p, int x, int y) { return p.At(x, y, 0) > 180 && p.At(x, y, 1) < 90 && p.At(x, y, 2) < 90; }
bool IsBlue(const pdfpages::PageImage& p, int x, int y) { return p.At(x, y, 2) > 180 && p.At(x, y, 0) < 90 && p.At(x, y, 1) < 90; }

// The page's pixels that are not white: the card's printed part.
RECT InkedArea(const pdfpages::PageImage& page) {
    RECT area{page.width, page.height, 0, 0};
    for (int y = 0; y < page.height; ++y)
        for (int x = 0; x < page.width; ++x)
            if (page.At(x, y, 0) < 245 || page.At(x, y, 1) < 245 || page.At(x, y, 2) < 245) {
                area.left = std::min<LONG>(area.left, x);
                area.top = std::min<LONG>(area.top, y);
                area.right = std::max<LONG>(area.right, x + 1);
                area.bottom = std::max<LONG>(area.bottom, y + 1);
            }
    return area;
}

// Red-to-blue changes along the middle row of the page.
int RedBlueChanges(const pdfpages::PageImage& page) {
    const int y = page.height / 2;
    int changes = 0, last = 0;
    for (int x = 0; x < page.width; ++x) {
        const int now = IsRed(page, x, y) ? 1 : IsBlue(page, x, y) ? 2 : 0;
        if (now && last && now != last)
            ++changes;
        if (now)
            last = now;
    }
    return changes;
}

// Red and blue pixels of the card window.
int RedBlueOnScreen(HWND frame) {
    return picturescreen::CardPixels(frame, [](int r, int g, int b) {
        return (r > 180 && g < 90 && b < 90) || (b > 180 && r < 90 && g < 90);
    });
}

class BackgroundProgram : public ::testing::Test {
protected:
    void SetUp() override {
        folder = dir.path() / std::filesystem::path(L"背景の素材");
        std::filesystem::create_directories(folder);
        pcxtest::WriteBytes(folder / std::filesystem::path(L"赤と青.bmp"), RedBlueTile());
        program = running::StartWithOwnColumns();
        ASSERT_NE(program.frame, nullptr);
        ::SendMessageW(program.frame, WM_COMMAND, ID_うら編集, 0);
        ::SendMessageW(program.frame, WM_COMMAND, ID_はがき新規作成, 0);
        ASSERT_TRUE(pctest::WaitUntil([&] { return shown::ShownCardView(program.frame) != nullptr; }, 10000));
        ::PostMessageW(program.frame, WM_COMMAND, ID_背景設定を表示, 0);
        ASSERT_TRUE(pctest::WaitUntil([&] { return (kinds = VisibleDescendant(program.frame, kNoneButton)) != nullptr; },
                                      10000))
            << "no background screen; " << WideToCp932(running::OtherWindowTexts(program));
        panel = ::GetParent(kinds);
    }
    void TearDown() override {
        if (program.frame)
            running::Close(program);
    }

    // A kind button pressed; the page it shows (a visible child with id).
    // Pressed again when the page has not come after a while: a busy
    // machine may deliver the click before the panel takes it.
    HWND PressKind(int button, int pageControl) {
        HWND control = nullptr;
        for (int attempt = 0; attempt < 3 && !control; ++attempt) {
            ClickButton(::GetDlgItem(panel, button));
            pctest::WaitUntil([&] { return (control = VisibleDescendant(panel, pageControl)) != nullptr; }, 5000);
        }
        return control;
    }

    // Saves the card as name (the first time) or over it; the file.
    std::filesystem::path Save(const wchar_t* name) {
        const std::filesystem::path file = dir.path() / std::filesystem::path(name);
        ::PostMessageW(program.frame, WM_COMMAND, ID_はがき名前を付けて保存, 0);
        EXPECT_TRUE(running::AnswerFileDialog(program, file.wstring()));
        EXPECT_TRUE(pctest::WaitUntil([&] { return std::filesystem::exists(file); }, 10000));
        pctest::PumpFor(300);
        return file;
    }

    // The card file opened in a fresh program and printed; the page's picture.
    pdfpages::PageImage ReopenAndPrint(const std::filesystem::path& file, const std::string& name) {
        running::Close(program);
        program = running::StartWithOwnColumns();
        EXPECT_NE(program.frame, nullptr);
        ::PostMessageW(program.frame, WM_COMMAND, ID_はがきファイル開く, 0);
        EXPECT_TRUE(running::AnswerFileDialog(program, file.wstring()));
        EXPECT_TRUE(pctest::WaitUntil([&] { return shown::ShownCardView(program.frame) != nullptr; }, 15000));
        pctest::PumpFor(500);
        pctest::SaveScreenshot(pctest::CaptureClient(program.frame), "background-" + name + "-reopened");
        const std::filesystem::path pdf = cardprogram::PrintShownCard(program, ("background-" + name + "-print").c_str(),
                                                                               spooled::TitledAs(file.stem().wstring()));
        if (pdf.empty()) {
            ADD_FAILURE() << "nothing reached the printer; " << WideToCp932(running::OtherWindowTexts(program));
            return {};
        }
        spooled::KeepArtifact(pdf, "background-" + name + ".pdf");
        const std::filesystem::path image = dir.path() / ("page-" + name);
        EXPECT_TRUE(pdfpages::RunOnHost("pdftoppm -r 40 -singlefile '" + pdfpages::HostPath(pdf) + "' '" +
                                            pdfpages::HostPath(image) + "'",
                                        dir));
        std::error_code error;
        std::filesystem::remove(pdf, error);
        return pdfpages::ReadPageImage(image.string() + ".ppm");
    }

    // The folder tab of the picture page gone to folder; its list, once it
    // shows `items` entries ("..", then the pictures), or null.
    HWND ShowFolderTab(const std::filesystem::path& folder, int items) {
        HWND tabs = PressKind(kPictureButton, kPictureTabs);
        if (!tabs)
            return nullptr;
        ClickTabOf(tabs, kFolderTab);
        HWND list = nullptr;
        if (!pctest::WaitUntil([&] { return (list = VisibleDescendant(panel, picturescreen::kFolderList)) != nullptr; },
                               10000))
            return nullptr;
        std::wstring path = folder.wstring();
        path.resize(MAX_PATH, L'\0');
        if (!pctest::SendWithBufferInProcess(::GetParent(list), QNIVIEW_FOLDER_REQUEST, QNIVIEW_FOLDER_GO, path.data(),
                                             path.size() * sizeof(wchar_t), nullptr))
            return nullptr;
        return pctest::WaitUntil([&] { return ::SendMessageW(list, LVM_GETITEMCOUNT, 0, 0) == items; }, 5000) ? list
                                                                                                             : nullptr;
    }

    void Shot(const std::string& name) {
        pctest::PumpFor(300);
        pctest::SaveScreenshot(pctest::CaptureClient(program.frame), "background-" + name);
    }

    pctest::TempDir dir;
    std::filesystem::path folder;
    running::Program program;
    HWND kinds = nullptr, panel = nullptr;
};

// The title row's animation plays: a small card with its dark edge, whose
// picture changes from one look to the next.
TEST_F(BackgroundProgram, TheTitleRowsAnimationPlays) {
    HWND animation = VisibleDescendant(panel, kAnimation);
    ASSERT_NE(animation, nullptr) << "no animation in the title row";
    RECT place{};
    ::GetClientRect(animation, &place);
    EXPECT_EQ(place.right, 27);
    EXPECT_EQ(place.bottom, 27);
    // What the screen shows there, looked at through the main window.
    ::MapWindowPoints(animation, program.frame, reinterpret_cast<POINT*>(&place), 2);
    const auto look = [&] {
        const pctest::Capture frame = pctest::CaptureClient(program.frame);
        std::vector<COLORREF> pixels;
        for (LONG y = place.top; y < place.bottom; ++y)
            for (LONG x = place.left; x < place.right; ++x)
                pixels.push_back(frame.At(x, y));
        return pixels;
    };
    // The first look once it is painted: a fresh start may show the screen
    // before the animation's first frame.
    std::vector<COLORREF> first;
    EXPECT_TRUE(pctest::WaitUntil([&] {
        first = look();
        return std::count(first.begin(), first.end(), RGB(90, 90, 110)) > 60;
    }, 5000)) << "the card's edge is drawn";
    EXPECT_TRUE(pctest::WaitUntil([&] { return look() != first; }, 3000)) << "the picture does not move";
    Shot("title-animation");
}

TEST_F(BackgroundProgram, APlainColourIsSavedAndPrintedOverTheCard) {
    Shot("screen");
    HWND grid = PressKind(kColourButton, kColourGrid);
    ASSERT_NE(grid, nullptr);
    // A double click on the grid's ninth colour makes it the background.
    pctest::SendClick(grid, 8 + 8 * 10, 8, true);
    Shot("colour");
    const std::filesystem::path file = Save(L"年賀状 色.pcu");
    const SavedBackground saved = ReadSavedBackground(file);
    ASSERT_TRUE(saved.read);
    EXPECT_EQ(saved.record.kind, 1);
    EXPECT_EQ(saved.record.sizeRule, 0) << "a new card's background covers the whole paper (用紙全面)";
    const std::uint32_t colour = saved.record.color & 0xFFFFFF;
    EXPECT_NE(colour, 0xFFFFFFu) << "a colour, not white";

    // 取り消し takes the colour off in one step; 取り消しを戻す brings it back.
    const auto coloured = [&] {
        return picturescreen::CardPixels(program.frame, [&](int r, int g, int b) {
            return Near(r, static_cast<int>(colour & 0xFF), 8) && Near(g, static_cast<int>((colour >> 8) & 0xFF), 8) &&
                   Near(b, static_cast<int>((colour >> 16) & 0xFF), 8);
        });
    };
    const int shown = coloured();
    EXPECT_GT(shown, 10000) << "the card shows the colour";
    ::PostMessageW(program.frame, WM_COMMAND, ID_取り消し, 0);
    EXPECT_TRUE(pctest::WaitUntil([&] { return coloured() < shown / 10; }, 5000)) << "undone";
    ::PostMessageW(program.frame, WM_COMMAND, ID_取り消しを戻す, 0);
    EXPECT_TRUE(pctest::WaitUntil([&] { return coloured() >= shown; }, 5000)) << "redone";

    // 背景サイズ 印刷領域: the same colour again, over the printable area.
    HWND sizeRule = ::GetDlgItem(panel, kSizeRule);
    ::SendMessageW(sizeRule, WM_KEYDOWN, VK_UP, 0);
    ::SendMessageW(sizeRule, WM_KEYUP, VK_UP, 0);
    ASSERT_TRUE(cardprogram::PostOverwriteSave(program, file));
    const SavedBackground ruled = ReadSavedBackground(file);
    EXPECT_EQ(ruled.record.kind, 1);
    EXPECT_EQ(ruled.record.sizeRule, 1) << "印刷領域";
    EXPECT_EQ(ruled.record.color & 0xFFFFFF, colour);

    const pdfpages::PageImage page = ReopenAndPrint(file, "colour");
    ASSERT_EQ(page.channels, 3);
    const RECT card = InkedArea(page);
    ASSERT_LT(card.left, card.right) << "the page is blank";
    int matching = 0, total = 0;
    for (int y = card.top + 4; y < card.bottom - 4; y += 3)
        for (int x = card.left + 4; x < card.right - 4; x += 3, ++total)
            matching += NearColour(page, x, y, colour) ? 1 : 0;
    EXPECT_GT(matching, total * 9 / 10) << "the card is printed in the colour " << std::hex << colour;
}

TEST_F(BackgroundProgram, TwoAndManyColourGradationsArePrintedFromEndToEnd) {
    HWND patterns = PressKind(kGradationButton, kPatternGrid);
    ASSERT_NE(patterns, nullptr);
    // The second pattern of the grid (the first is already current).
    pctest::SendClick(patterns, 8 + 28 + 56, 8 + 20);
    Shot("gradation");
    const std::filesystem::path two = Save(L"年賀状 2色.pcu");
    const SavedBackground saved = ReadSavedBackground(two);
    ASSERT_TRUE(saved.read);
    EXPECT_EQ(saved.record.kind, 2);
    EXPECT_EQ(saved.record.extraStopCount, 0);
    EXPECT_NE(saved.record.startColor, saved.record.endColor);

    // 多色: a third colour from the grid goes in front of the first.
    // A busy machine may take the click before the panel is back from the
    // save: pressed again while the push-like box is still up.
    HWND manyBox = ::GetDlgItem(::GetParent(patterns), kManyColours);
    HWND add = nullptr;
    for (int attempt = 0; attempt < 3 && !add; ++attempt) {
        if (::SendMessageW(manyBox, BM_GETCHECK, 0, 0) != BST_CHECKED)
            ClickButton(manyBox);
        pctest::WaitUntil([&] { return (add = VisibleDescendant(panel, kAddColour)) != nullptr; }, 5000);
    }
    ASSERT_NE(add, nullptr) << "多色 shows the add button";
    ASSERT_TRUE(pctest::WaitUntil([&] { return ::IsWindowEnabled(add) != FALSE; }, 5000));
    ClickButton(add);
    Shot("gradation-many");
    const std::filesystem::path many = Save(L"年賀状 多色.pcu");
    const SavedBackground three = ReadSavedBackground(many);
    ASSERT_TRUE(three.read);
    EXPECT_EQ(three.record.kind, 2);
    ASSERT_EQ(three.record.extraStopCount, 1) << "three colours: one inside";
    EXPECT_EQ(three.stopColours[0], saved.record.startColor) << "the old start moved inside";
    EXPECT_EQ(three.record.endColor, saved.record.endColor);

    for (const auto& [file, record, name] : {std::tuple{two, saved.record, std::string("gradation-two")},
                                             std::tuple{many, three.record, std::string("gradation-many")}}) {
        const pdfpages::PageImage page = ReopenAndPrint(file, name);
        ASSERT_EQ(page.channels, 3) << name;
        const RECT card = InkedArea(page);
        ASSERT_LT(card.left, card.right) << name << ": the page is blank";
        // Both ends of the gradation are on the page, and more between them.
        // How near the page comes to a colour: the largest channel difference
        // of the nearest pixel.
        const auto nearest = [&](std::uint32_t colour) {
            int best = 255;
            for (int y = card.top + 1; y < card.bottom - 1; ++y)
                for (int x = card.left + 1; x < card.right - 1; ++x) {
                    int worst = 0;
                    for (int channel = 0; channel < 3; ++channel)
                        worst = std::max(worst, std::abs(page.At(x, y, channel) -
                                                         static_cast<int>((colour >> (8 * channel)) & 0xFF)));
                    best = std::min(best, worst);
                }
            return best;
        };
        std::vector<int> seen;
        for (int y = card.top + 2; y < card.bottom - 2; y += 2)
            for (int x = card.left + 2; x < card.right - 2; x += 2)
                seen.push_back(page.At(x, y, 0) * 65536 + page.At(x, y, 1) * 256 + page.At(x, y, 2));
        std::sort(seen.begin(), seen.end());
        seen.erase(std::unique(seen.begin(), seen.end()), seen.end());
        EXPECT_LE(nearest(record.startColor), 32) << name << ": the start colour " << std::hex << record.startColor;
        EXPECT_LE(nearest(record.endColor), 32) << name << ": the end colour " << std::hex << record.endColor;
        EXPECT_GT(seen.size(), 10u) << name << ": the colours run from one end to the other";
    }
}

// The stored gradation patterns (every grid's list) go back to a first
// start's when the test ends, whatever it changed.
class GradationPatternsForgotten {
public:
    ~GradationPatternsForgotten() { ::RegDeleteTreeW(HKEY_CURRENT_USER, kGradationRoot); }
    static constexpr wchar_t kGradationRoot[] = L"Software\\Corvanta\\Common\\Gradation";
};

DWORD StoredNumber(const std::wstring& key, const wchar_t* name) {
    DWORD value = 0, size = sizeof value;
    if (::RegGetValueW(HKEY_CURRENT_USER, key.c_str(), name, RRF_RT_REG_DWORD, nullptr, &value, &size) != ERROR_SUCCESS)
        return 0xFFFFFFFF;
    return value;
}

// A pattern edited in ツール > グラデーションパターンの追加・編集 while the
// gradation page is open: the page's grid takes the edited list at once
// (without changing the card), and choosing that pattern then gives the card
// the edited shape, not the one the page was opened with.
TEST_F(BackgroundProgram, APatternEditedInThePatternDialogIsTheOneTheGradationPageApplies) {
    const GradationPatternsForgotten forgotten;
    HWND patterns = PressKind(kGradationButton, kPatternGrid);
    ASSERT_NE(patterns, nullptr);
    const std::wstring first = std::wstring(GradationPatternsForgotten::kGradationRoot) + L"\\Gradation1";
    ASSERT_EQ(StoredNumber(first, L"Type"), 0u) << "a first start's first pattern runs in a line";
    // Another pattern than the first on the card: the middle of the top row.
    RECT grid{};
    ::GetClientRect(patterns, &grid);
    pctest::SendClick(patterns, grid.right / 2, 8);
    pctest::PumpFor(300);
    const int other = ReadSavedBackground(Save(L"年賀状 グラデーション.pcu")).record.gradType;
    EXPECT_NE(other, 3);

    // The first pattern made a box in the pattern dialog (its 編集 opens on
    // the first pattern).
    menukeys::MenuKeys(program.frame, {'T', VK_UP, VK_UP, VK_UP, VK_UP, VK_RETURN});
    HWND dialog = running::WaitForOtherWindow(program, L"", 10000, kPatternDelete);
    ASSERT_NE(dialog, nullptr) << "ツール > グラデーションパターンの追加・編集";
    pctest::PumpFor(300);
    menukeys::AltKey('E');
    HWND edit = running::WaitForOtherWindow(program, L"", 10000, kPatternEdit);
    ASSERT_NE(edit, nullptr) << "編集 opens the first pattern";
    pctest::PumpFor(300);
    HWND box = ::GetDlgItem(edit, kBoxShape);
    for (int attempt = 0; attempt < 3 && ::SendMessageW(box, BM_GETCHECK, 0, 0) != BST_CHECKED; ++attempt) {
        menukeys::AltKey('S');
        pctest::WaitUntil([&] { return ::SendMessageW(box, BM_GETCHECK, 0, 0) == BST_CHECKED; }, 3000);
    }
    ASSERT_EQ(::SendMessageW(box, BM_GETCHECK, 0, 0), BST_CHECKED) << "箱状";
    menukeys::PressKey(VK_RETURN);
    ASSERT_TRUE(pctest::WaitUntil([&] { return !::IsWindow(edit); }, 10000)) << "OK";
    pctest::PumpFor(300);
    menukeys::PressKey(VK_ESCAPE);
    ASSERT_TRUE(pctest::WaitUntil([&] { return !::IsWindow(dialog); }, 10000)) << "閉じる";
    ASSERT_EQ(StoredNumber(first, L"Type"), 2u) << "the box is stored (kind - 1)";
    Shot("gradation-pattern-edited");
    EXPECT_EQ(ReadSavedBackground(Save(L"年賀状 パターン編集後.pcu")).record.gradType, other)
        << "the edited list alone changes nothing on the card";

    // The first pattern chosen on the page: the card takes the box.
    pctest::SendClick(patterns, 12, 8);
    pctest::PumpFor(300);
    EXPECT_EQ(ReadSavedBackground(Save(L"年賀状 箱状.pcu")).record.gradType, 3);
    Shot("gradation-pattern-applied");
}

std::wstring TextOfField(HWND field) {
    wchar_t text[16] = {};
    ::SendMessageW(field, WM_GETTEXT, 16, reinterpret_cast<LPARAM>(text));
    return text;
}

TEST_F(BackgroundProgram, AFolderPictureIsTiledThenStretchedAndNoneTakesItOff) {
    HWND tabs = PressKind(kPictureButton, kPictureTabs);
    ASSERT_NE(tabs, nullptr);
    EXPECT_EQ(::SendMessageW(tabs, TCM_GETITEMCOUNT, 0, 0), 3) << "the shipped samples, photo boxes, folder";
    ClickTabOf(tabs, kFolderTab);
    HWND list = nullptr;
    ASSERT_TRUE(pctest::WaitUntil([&] { return (list = VisibleDescendant(panel, picturescreen::kFolderList)) != nullptr; },
                                  10000));
    // Selecting the picture puts it on the card, repeated at its own size.
    picturescreen::ShowFolderWithOnePicture(list, folder);
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_TRUE(pctest::WaitUntil([&] { return RedBlueOnScreen(program.frame) > 1000; }, 10000))
        << "the picture on the card; " << WideToCp932(running::OtherWindowTexts(program));
    Shot("picture-tiled");
    const std::filesystem::path tiled = Save(L"年賀状 並べて.pcu");
    SavedBackground saved = ReadSavedBackground(tiled);
    ASSERT_TRUE(saved.read);
    EXPECT_EQ(saved.record.kind, 4);
    EXPECT_EQ(saved.record.singlePicture, 0);
    EXPECT_EQ(saved.record.patternSize, 100);
    HWND pattern = ::GetDlgItem(panel, kPatternSize);
    EXPECT_TRUE(::IsWindowEnabled(pattern)) << "a repeated picture takes a pattern size";

    // Typed sizes are taken a moment after the last key, within 10-400 %.
    HWND typed = ::FindWindowExW(pattern, nullptr, L"Edit", nullptr);
    ASSERT_NE(typed, nullptr);
    const struct {
        const wchar_t* keys;
        int size;
        int larger, smaller;  // whether + and - are enabled afterwards
    } sizes[] = {{L"999", 400, 0, 1}, {L"5", 10, 1, 0}, {L"60", 60, 1, 1}};
    for (const auto& c : sizes) {
        ::SendMessageW(typed, EM_SETSEL, 0, -1);
        running::PostTypedText(typed, c.keys);
        const auto shown = [&] {
            wchar_t text[16] = {};
            ::SendMessageW(typed, WM_GETTEXT, 16, reinterpret_cast<LPARAM>(text));
            return std::wstring(text);
        };
        EXPECT_TRUE(pctest::WaitUntil(
            [&] {
                return ::IsWindowEnabled(::GetDlgItem(panel, kLarger)) == (c.larger != 0) &&
                       ::IsWindowEnabled(::GetDlgItem(panel, kSmaller)) == (c.smaller != 0) &&
                       shown() == std::to_wstring(c.size);
            },
            5000))
            << WideToCp932(c.keys) << " shows " << WideToCp932(shown()) << " + "
            << ::IsWindowEnabled(::GetDlgItem(panel, kLarger)) << " - " << ::IsWindowEnabled(::GetDlgItem(panel, kSmaller));
    }
    // + adds one percent, to a size typed just before it too.
    ClickButton(::GetDlgItem(panel, kLarger));
    pctest::PumpFor(300);
    const std::filesystem::path sized = Save(L"年賀状 61.pcu");
    EXPECT_EQ(ReadSavedBackground(sized).record.patternSize, 61);
    ::SendMessageW(typed, EM_SETSEL, 0, -1);
    running::PostTypedText(typed, L"80");
    // + within the pause after the last key.
    ASSERT_TRUE(pctest::WaitUntil([&] { return TextOfField(typed) == L"80"; }, 5000, 10));
    ClickButton(::GetDlgItem(panel, kLarger));
    pctest::PumpFor(300);
    EXPECT_EQ(ReadSavedBackground(Save(L"年賀状 81.pcu")).record.patternSize, 81) << "80 typed, then +";
    Shot("picture-pattern-size");

    // 配置方法 全面: one picture over the card.
    HWND placement = VisibleDescendant(panel, kFolderPlacement);
    ASSERT_NE(placement, nullptr);
    ::SendMessageW(placement, WM_KEYDOWN, VK_DOWN, 0);
    ::SendMessageW(placement, WM_KEYUP, VK_DOWN, 0);
    pctest::PumpFor(300);
    Shot("picture-whole");
    const std::filesystem::path whole = Save(L"年賀状 全面.pcu");
    saved = ReadSavedBackground(whole);
    EXPECT_EQ(saved.record.kind, 4);
    EXPECT_EQ(saved.record.singlePicture, 1);
    EXPECT_FALSE(::IsWindowEnabled(pattern)) << "one picture has no pattern size";

    // 背景なし takes the background off at once.
    ClickButton(::GetDlgItem(panel, kNoneButton));
    pctest::PumpFor(300);
    Shot("none");
    EXPECT_FALSE(::IsWindowVisible(pattern)) << "no size controls without a background";
    EXPECT_EQ(picturescreen::OrangePixels(program.frame), 0);
    EXPECT_EQ(RedBlueOnScreen(program.frame), 0) << "nothing of the picture is left on the card";
    const std::filesystem::path none = Save(L"年賀状 背景なし.pcu");
    EXPECT_EQ(ReadSavedBackground(none).record.kind, 0);

    pdfpages::PageImage page = ReopenAndPrint(tiled, "picture-tiled");
    ASSERT_EQ(page.channels, 3);
    EXPECT_GE(RedBlueChanges(page), 8) << "the tile repeats across the card";
    page = ReopenAndPrint(whole, "picture-whole");
    ASSERT_EQ(page.channels, 3);
    const int changes = RedBlueChanges(page);
    EXPECT_GE(changes, 1) << "the picture is on the page";
    EXPECT_LE(changes, 2) << "one picture: red then blue once";
}

std::wstring TextOf(HWND window) {
    wchar_t text[64] = {};
    ::GetWindowTextW(window, text, 64);
    return text;
}

// The auto review of the folder tab: from the picture chosen, each further
// picture of the folder becomes the background in turn, one undo step each,
// and the review stops after the last.
TEST_F(BackgroundProgram, TheFolderReviewMakesEachPictureTheBackgroundInTurnAndStopsAfterTheLast) {
    const std::filesystem::path pictures = dir.path() / std::filesystem::path(L"年賀状の背景候補");
    std::filesystem::create_directories(pictures);
    const struct {
        const wchar_t* name;
        std::uint8_t r, g, b;
    } tiles[] = {{L"1_朱色.bmp", 230, 40, 30}, {L"2_若草色.bmp", 40, 200, 40}, {L"3_藍色.bmp", 30, 40, 220}};
    for (const auto& tile : tiles)
        ASSERT_TRUE(picturescreen::WritePlainPicture(pictures / std::filesystem::path(tile.name), tile.r, tile.g, tile.b, 40, 40));
    const auto shows = [&](int index) {
        const auto& t = tiles[index];
        return picturescreen::CardPixels(program.frame, [&](int r, int g, int b) {
                   return Near(r, t.r, 30) && Near(g, t.g, 30) && Near(b, t.b, 30);
               }) > 10000;
    };

    HWND list = ShowFolderTab(pictures, 4);
    ASSERT_NE(list, nullptr) << "\"..\" and the three pictures";
    HWND review = VisibleDescendant(panel, kSampleReview);
    ASSERT_NE(review, nullptr) << "自動確認 under the folder's list";
    EXPECT_TRUE(::IsWindowEnabled(review));
    // The first picture clicked: the card takes it.
    const POINT first = picturescreen::FolderPicturePoint(list);
    ASSERT_GE(first.x, 0);
    pctest::SendClick(list, first.x, first.y);
    ASSERT_TRUE(pctest::WaitUntil([&] { return shows(0); }, 10000)) << "the first picture on the card";

    // 自動確認: the second picture, then the third, a few seconds apart.
    ClickButton(review);
    EXPECT_TRUE(pctest::WaitUntil([&] { return TextOf(review) == L"停止"; }, 5000)) << "the review runs";
    EXPECT_TRUE(pctest::WaitUntil([&] { return shows(1); }, 15000)) << "the second picture";
    Shot("folder-review");
    EXPECT_TRUE(pctest::WaitUntil([&] { return shows(2); }, 15000)) << "the third picture";
    EXPECT_TRUE(pctest::WaitUntil([&] { return TextOf(review) == L"自動確認"; }, 15000))
        << "the review stops after the last picture";
    pctest::PumpFor(4000);
    EXPECT_TRUE(shows(2)) << "nothing after the last picture";
    Shot("folder-review-end");
    const int selected = static_cast<int>(::SendMessageW(list, LVM_GETNEXTITEM, static_cast<WPARAM>(-1), LVNI_SELECTED));
    EXPECT_EQ(selected, 3) << "the list followed the review";

    // Each picture was one step: 取り消し brings back the second, and the card saves it.
    ::PostMessageW(program.frame, WM_COMMAND, ID_取り消し, 0);
    EXPECT_TRUE(pctest::WaitUntil([&] { return shows(1); }, 5000)) << "one step back: the second picture";
    const std::filesystem::path file = Save(L"年賀状 自動確認.pcu");
    EXPECT_EQ(std::filesystem::path(SavedBackgroundFile(file)).filename().wstring(), tiles[1].name);
    EXPECT_EQ(ReadSavedBackground(file).record.kind, 4);
}

void Press(HWND window, WPARAM key) {
    ::PostMessageW(window, WM_KEYDOWN, key, 1);
    ::PostMessageW(window, WM_KEYUP, key, 0xC0000001);
}

// A press and release of the left button, posted: a tree follows the button
// until it sees the release.
void ClickAt(HWND window, POINT at) {
    pctest::PostMouse(window, WM_LBUTTONDOWN, at, MK_LBUTTON);
    pctest::PostMouse(window, WM_LBUTTONUP, at);
}

// The middle of the index-th cell (0-based) of a thumbnail grid's first
// page: its cells share its width in columns of at least 110 pixels (a
// 96-pixel thumbnail and its margin) and its height in rows of at least 126
// (with the caption), two of each at least.
POINT Cell(HWND grid, int index) {
    RECT area{};
    ::GetClientRect(grid, &area);
    const int scrollBar = ::GetSystemMetrics(SM_CXVSCROLL);
    const int columns = std::max<int>(2, (area.right - scrollBar) / 110);
    const int rows = std::max<int>(2, area.bottom / 126);
    const int width = (area.right - scrollBar) / columns, height = area.bottom / rows;
    return {(index % columns) * width + width / 2, (index / columns) * height + height / 2};
}

// The samples tab of 画像 with the backgrounds the program ships: the
// sixteenth gradation (chosen with the arrow keys and Enter) covers the
// card as one picture; a pattern from the next category is laid across the
// card, and 取り消し brings the gradation back in one step; an
// illustration from the picture screen's tree goes on top. Saved, opened
// again and printed, the page runs from the sample's top colour to its
// bottom colour.
TEST_F(BackgroundProgram, ASampleBackgroundAndATreeIllustrationArePrintedAsTheSampleShowsThem) {
    HWND tabs = PressKind(kPictureButton, kPictureTabs);
    ASSERT_NE(tabs, nullptr);
    EXPECT_EQ(::SendMessageW(tabs, TCM_GETITEMCOUNT, 0, 0), 3);
    EXPECT_EQ(::SendMessageW(tabs, TCM_GETCURSEL, 0, 0), kSamplesTab) << "the first opening shows the samples";
    HWND tree = nullptr, grid = nullptr, review = nullptr;
    ASSERT_TRUE(pctest::WaitUntil(
        [&] {
            tree = VisibleDescendant(panel, kSampleTree);
            grid = VisibleDescendant(panel, kSampleGrid);
            review = VisibleDescendant(panel, kSampleReview);
            // The review button comes on with the first category's thumbnails.
            return tree && grid && review && ::IsWindowEnabled(review) && ::SendMessageW(tree, TVM_GETCOUNT, 0, 0) >= 3;
        },
        15000))
        << "no background samples; " << WideToCp932(running::OtherWindowTexts(program));
    Shot("samples-tab");

    // Each click on a thumbnail puts that sample on the card at once: the
    // second, the third and the fourth in turn (the first is current).
    ::SetForegroundWindow(program.frame);
    const std::filesystem::path file = Save(L"年賀状 背景サンプル.pcu");
    for (int cell = 1; cell <= 3; ++cell) {
        ClickAt(grid, Cell(grid, cell));
        ASSERT_TRUE(cardprogram::PostOverwriteSave(program, file));
        wchar_t expected[16];
        ::swprintf(expected, 16, L"grad-%03d.png", cell + 1);
        EXPECT_EQ(std::filesystem::path(SavedBackgroundFile(file)).filename().wstring(), expected)
            << "click " << cell << " on the grid";
    }
    Shot("samples-clicked");

    // The grid has the keys: Home goes back to the first, fifteen steps to
    // the sixteenth.
    Press(grid, VK_HOME);
    for (int i = 0; i < 15; ++i)
        Press(grid, VK_RIGHT);
    Press(grid, VK_RETURN);
    // The save is posted behind the keys.
    ASSERT_TRUE(cardprogram::PostOverwriteSave(program, file));
    Shot("samples-gradation");
    const SavedBackground gradation = ReadSavedBackground(file);
    ASSERT_TRUE(gradation.read);
    EXPECT_EQ(gradation.record.kind, 3) << "a sample";
    EXPECT_EQ(gradation.record.singlePicture, 1) << "a gradation covers the card as one picture";
    const std::filesystem::path sample = SavedBackgroundFile(file);
    EXPECT_EQ(sample.filename(), std::filesystem::path(L"grad-016.png")) << "the sixteenth of the first category";
    EXPECT_TRUE(std::filesystem::exists(sample)) << WideToCp932(sample.wstring());
    EXPECT_FALSE(::IsWindowEnabled(::GetDlgItem(panel, kPatternSize))) << "one picture has no pattern size";

    // Down the tree to the patterns: the folder opens, its first category
    // lists its thumbnails, and Enter lays the first across the card.
    const auto item = [&](HTREEITEM from, WPARAM which) {
        return reinterpret_cast<HTREEITEM>(::SendMessageW(tree, TVM_GETNEXTITEM, which, reinterpret_cast<LPARAM>(from)));
    };
    const HTREEITEM folder = item(item(nullptr, TVGN_ROOT), TVGN_NEXT);
    ASSERT_NE(folder, nullptr) << "a second folder of backgrounds";
    // A click below the categories gives the tree the keys.
    RECT treeArea{};
    ::GetClientRect(tree, &treeArea);
    ClickAt(tree, {8, treeArea.bottom - 8});
    Press(tree, VK_DOWN);
    ASSERT_TRUE(pctest::WaitUntil([&] { return item(nullptr, TVGN_CARET) == folder; }, 5000));
    const auto expanded = [&] { return (::SendMessageW(tree, TVM_GETITEMSTATE, reinterpret_cast<WPARAM>(folder), TVIS_EXPANDED) & TVIS_EXPANDED) != 0; };
    // A folder chosen by key opens; where it has not yet, → opens it.
    if (!pctest::WaitUntil(expanded, 1500))
        Press(tree, VK_RIGHT);
    ASSERT_TRUE(pctest::WaitUntil([&] { return expanded() && item(folder, TVGN_CHILD) != nullptr; }, 5000));
    Press(tree, VK_DOWN);
    ASSERT_TRUE(pctest::WaitUntil(
        [&] { return item(nullptr, TVGN_CARET) == item(folder, TVGN_CHILD) && ::IsWindowEnabled(review); }, 5000))
        << "the first category of patterns listed";
    Press(grid, VK_RETURN);
    ASSERT_TRUE(pctest::WaitUntil([&] { return ::IsWindowEnabled(::GetDlgItem(panel, kPatternSize)) != FALSE; }, 10000))
        << "a pattern takes a pattern size";
    Shot("samples-pattern");
    ASSERT_TRUE(cardprogram::PostOverwriteSave(program, file));
    const SavedBackground pattern = ReadSavedBackground(file);
    EXPECT_EQ(pattern.record.kind, 3);
    EXPECT_EQ(pattern.record.singlePicture, 0) << "a pattern repeats across the card";
    EXPECT_NE(SavedBackgroundFile(file), sample.wstring());

    // 取り消し: the gradation again, in one step.
    ::PostMessageW(program.frame, WM_COMMAND, ID_取り消し, 0);
    pctest::PumpFor(500);
    ASSERT_TRUE(cardprogram::PostOverwriteSave(program, file));
    EXPECT_EQ(SavedBackgroundFile(file), sample.wstring()) << "one undo step back to the gradation";
    EXPECT_EQ(ReadSavedBackground(file).record.singlePicture, 1);
    Shot("samples-undone");

    // An illustration from the picture screen's sample tree, Enter on its
    // first picture: a new frame over the background.
    ::PostMessageW(program.frame, WM_COMMAND, ID_イラスト設定を表示, 0);
    HWND illustTree = nullptr, illustGrid = nullptr;
    ASSERT_TRUE(pctest::WaitUntil(
        [&] {
            illustTree = VisibleDescendant(program.frame, kIllustTree);
            illustGrid = VisibleDescendant(program.frame, kIllustGrid);
            return illustTree && illustGrid && ::SendMessageW(illustTree, TVM_GETCOUNT, 0, 0) >= 3;
        },
        15000))
        << "no illustration tree";
    pctest::PumpFor(800);
    ::SetForegroundWindow(program.frame);
    ::SetFocus(illustGrid);
    Press(illustGrid, VK_RETURN);
    ASSERT_TRUE(pctest::WaitUntil(
        [&] {
            if (!cardprogram::PostOverwriteSave(program, file))
                return false;
            const std::vector<std::wstring> pictures = picturescreen::SavedPictureFiles(file);
            return !pictures.empty() && pictures.back().find(L"Illust") != std::wstring::npos;
        },
        15000))
        << "the illustration's frame is in the card";
    Shot("samples-illustration");
    EXPECT_EQ(SavedBackgroundFile(file), sample.wstring());

    const std::uint32_t top = EdgeRowColour(sample, true), bottom = EdgeRowColour(sample, false);
    ASSERT_NE(top, 0xFFFFFFFFu) << "the sample picture could not be read";
    ASSERT_GT(std::abs(int{GetGValue(top)} - int{GetGValue(bottom)}), 60) << "a gradation from top to bottom";
    const pdfpages::PageImage page = ReopenAndPrint(file, "samples");
    ASSERT_EQ(page.channels, 3);
    const RECT card = InkedArea(page);
    ASSERT_LT(card.left, card.right) << "the page is blank";
    // The card's top and bottom bands, along both edges (the illustration
    // stands in the middle), show the sample's top and bottom colours.
    const auto matching = [&](int y, std::uint32_t colour) {
        int hits = 0, total = 0;
        const int band = std::max<int>(2, (card.right - card.left) / 6);
        for (int x = card.left + 1; x < card.right - 1; ++x) {
            if (x >= card.left + band && x < card.right - band)
                continue;
            ++total;
            hits += NearColour(page, x, y, colour) ? 1 : 0;
        }
        return total > 0 && hits * 10 >= total * 8;
    };
    EXPECT_TRUE(matching(card.top + 1, top)) << "top " << std::hex << top;
    EXPECT_TRUE(matching(card.bottom - 2, bottom)) << "bottom " << std::hex << bottom;
}

// A picture the engine refuses: its message once, and the card is left
// without a background (the colour before it goes, one undo step away).
TEST_F(BackgroundProgram, ARefusedPictureIsToldOnceAndLeavesNoBackground) {
    const std::filesystem::path broken = dir.path() / std::filesystem::path(L"壊れた素材");
    std::filesystem::create_directories(broken);
    std::vector<std::uint8_t> cut = RedBlueTile();
    cut.resize(80);
    pcxtest::WriteBytes(broken / std::filesystem::path(L"途中で切れた.bmp"), cut);

    HWND grid = PressKind(kColourButton, kColourGrid);
    ASSERT_NE(grid, nullptr);
    pctest::SendClick(grid, 8 + 8 * 10, 8, true);
    const auto notWhite = [&] {
        return picturescreen::CardPixels(program.frame, [](int r, int g, int b) { return r < 100 && g > 200 && b > 200; });
    };
    ASSERT_TRUE(pctest::WaitUntil([&] { return notWhite() > 10000; }, 5000)) << "the colour is on the card";

    HWND list = ShowFolderTab(broken, 2);
    ASSERT_NE(list, nullptr);
    // Posted: the selection's message waits for its answer.
    LVITEMW state{};
    state.stateMask = state.state = LVIS_SELECTED | LVIS_FOCUSED;
    std::thread select([&] { pctest::SendWithBufferInProcess(list, LVM_SETITEMSTATE, 1, &state, sizeof state, nullptr); });
    HWND told = running::WaitForOtherWindow(program, L"画像ファイルが壊れているか", 10000);
    ASSERT_NE(told, nullptr) << WideToCp932(running::OtherWindowTexts(program));
    pctest::SaveScreenshot(pctest::CaptureWithPopups(program.frame, {told}), "background-refused-picture");
    ::PostMessageW(told, WM_COMMAND, picturescreen::kYes, 0);
    select.join();
    EXPECT_TRUE(pctest::WaitUntil([&] { return !::IsWindow(told); }, 5000));
    EXPECT_EQ(running::WaitForOtherWindow(program, L"画像ファイルが壊れているか", 1500), nullptr) << "told once";
    EXPECT_TRUE(pctest::WaitUntil([&] { return notWhite() == 0; }, 5000)) << "no background is left";
    const std::filesystem::path file = Save(L"年賀状 壊れた画像.pcu");
    EXPECT_EQ(ReadSavedBackground(file).record.kind, 0);
    ::PostMessageW(program.frame, WM_COMMAND, ID_取り消し, 0);
    EXPECT_TRUE(pctest::WaitUntil([&] { return notWhite() > 10000; }, 5000)) << "undo brings the colour back";
    ASSERT_TRUE(cardprogram::PostOverwriteSave(program, file));
    EXPECT_EQ(ReadSavedBackground(file).record.kind, 1);
}

// The card file with its background replaced by a picture of bytes, as a
// card written elsewhere might carry it; false when it could not be written.
bool WithBackgroundBytes(const std::filesystem::path& from, const std::filesystem::path& to,
                         const std::vector<std::uint8_t>& bytes) {
    PCXDOC card = PCX_Open();
    pcxtest::Request in(from);
    bool written = false;
    if (card && PCX_Load(card, in.get(), nullptr)) {
        qn::pcx::Document* document = qn::pcx::api::TheEngine().Find(card);
        PcxDocBackground record = PCX_GetDocumentData(card)->documentBackground;
        record.kind = 4;
        record.picturePath = {};
        record.stopPositions = nullptr;
        record.stopColors = nullptr;
        record.extraStopCount = 0;
        auto picture = std::make_shared<qn::pcx::Picture>();
        picture->sourceName = u"C:\\写真\\富士山.bmp";
        picture->bytes = qn::pcx::PictureBytes(bytes);
        pcxtest::Request out(to);
        written = document && document->SetBackground(record, picture) == 0 && PCX_SaveAs(card, out.get(), 0);
    }
    PCX_Close(card);
    return written;
}

// A card whose background picture is damaged or too large to draw: opened,
// the user is told, the photo on it is still there and the card prints.
TEST(BackgroundBadInput, ADamagedOrHugeBackgroundPictureIsToldAndTheCardStillOpensAndPrints) {
    pctest::TempDir dir;
    const std::filesystem::path folder = dir.path() / std::filesystem::path(L"年賀状の写真");
    std::filesystem::create_directories(folder);
    ASSERT_TRUE(picturescreen::WriteSunrise(folder / std::filesystem::path(L"初日の出.bmp")));
    const std::filesystem::path good = dir.path() / std::filesystem::path(L"初日の出の年賀状.pcu");

    // A message side with a photo frame, made as a user makes it.
    running::Program program = running::StartWithOwnColumns();
    ASSERT_NE(program.frame, nullptr);
    ::SendMessageW(program.frame, WM_COMMAND, ID_うら編集, 0);
    ::SendMessageW(program.frame, WM_COMMAND, ID_はがき新規作成, 0);
    ASSERT_TRUE(pctest::WaitUntil([&] { return shown::ShownCardView(program.frame) != nullptr; }, 10000));
    HWND pictures = picturescreen::ChooseFolderPicture(program, folder);
    ASSERT_NE(pictures, nullptr) << WideToCp932(running::OtherWindowTexts(program));
    ClickButton(::GetDlgItem(pictures, picturescreen::kAddButton));
    ASSERT_TRUE(pctest::WaitUntil([&] { return picturescreen::OrangePixels(program.frame) > 200; }, 10000));
    ::PostMessageW(program.frame, WM_COMMAND, ID_はがき名前を付けて保存, 0);
    ASSERT_TRUE(running::AnswerFileDialog(program, good.wstring()));
    ASSERT_TRUE(pctest::WaitUntil([&] { return std::filesystem::exists(good); }, 10000));
    running::Close(program);

    // A bitmap cut short after its header, and one whose header claims
    // 30000 x 30000 pixels.
    std::vector<std::uint8_t> damaged = RedBlueTile();
    damaged.resize(70);
    std::vector<std::uint8_t> huge = RedBlueTile();
    for (std::size_t at : {std::size_t{18}, std::size_t{22}})
        for (int i = 0; i < 4; ++i)
            huge[at + static_cast<std::size_t>(i)] = static_cast<std::uint8_t>((30000 >> (8 * i)) & 0xFF);
    const struct {
        const char* name;
        std::vector<std::uint8_t> bytes;
    } cases[] = {{"damaged", damaged}, {"huge", huge}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::filesystem::path file =
            dir.path() / std::filesystem::path(L"背景が" + std::wstring(c.name, c.name + std::strlen(c.name)) + L".pcu");
        ASSERT_TRUE(WithBackgroundBytes(good, file, c.bytes));
        program = running::StartWithOwnColumns();
        ASSERT_NE(program.frame, nullptr);
        ::PostMessageW(program.frame, WM_COMMAND, ID_はがきファイル開く, 0);
        ASSERT_TRUE(running::AnswerFileDialog(program, file.wstring()));
        HWND told = running::WaitForOtherWindow(program, L"背景の画像が壊れているか大きすぎる", 15000);
        ASSERT_NE(told, nullptr) << WideToCp932(running::OtherWindowTexts(program));
        pctest::SaveScreenshot(pctest::CaptureWithPopups(program.frame, {told}),
                               std::string("background-bad-") + c.name + "-message");
        ::PostMessageW(told, WM_COMMAND, picturescreen::kYes, 0);
        EXPECT_TRUE(pctest::WaitUntil([&] { return !::IsWindow(told); }, 5000));
        EXPECT_TRUE(pctest::WaitUntil([&] { return picturescreen::OrangePixels(program.frame) > 200; }, 10000))
            << "the photo is still on the card";
        pctest::SaveScreenshot(pctest::CaptureClient(program.frame), std::string("background-bad-") + c.name);
        const std::filesystem::path pdf =
            cardprogram::PrintShownCard(program, (std::string("background-bad-") + c.name + "-print").c_str(),
                                        spooled::TitledAs(file.stem().wstring()));
        ASSERT_FALSE(pdf.empty()) << "nothing reached the printer; " << WideToCp932(running::OtherWindowTexts(program));
        spooled::KeepArtifact(pdf, std::string("background-bad-") + c.name + ".pdf");
        const std::filesystem::path image = dir.path() / (std::string("bad-") + c.name);
        ASSERT_TRUE(pdfpages::RunOnHost("pdftoppm -r 40 -singlefile '" + pdfpages::HostPath(pdf) + "' '" +
                                            pdfpages::HostPath(image) + "'",
                                        dir));
        const pdfpages::PageImage page = pdfpages::ReadPageImage(image.string() + ".ppm");
        ASSERT_EQ(page.channels, 3);
        int photo = 0;
        for (int y = 0; y < page.height; ++y)
            for (int x = 0; x < page.width; ++x)
                photo += picturescreen::IsSunrise(page.At(x, y, 0), page.At(x, y, 1), page.At(x, y, 2)) ? 1 : 0;
        EXPECT_GT(photo, 20) << "the photo is printed";
        EXPECT_EQ(RedBlueChanges(page), 0) << "nothing of the background is printed";
        std::error_code error;
        std::filesystem::remove(pdf, error);
        running::Close(program);
    }
}

}  // namespace
