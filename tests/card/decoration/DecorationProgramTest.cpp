// The decoration dialogs in the running program, reached from the Format menu.
#include <windows.h>
#include <commctrl.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <span>
#include <string>
#include <vector>

#include "CardProgramKit.h"
#include "PdfPages.h"
#include "PictureScreenKit.h"
#include "ShownCard.h"
#include "SpooledPdfs.h"
#include "LayoutFixtures.h"
#include "RunningProgram.h"
#include "TestSupport.h"
#include "WindowTestKit.h"
#include "commands/CommandIds.h"
#include "card/decoration/core/DecorationRecords.h"
#include "layout/Pcx.h"
#include "misc/core/ByteStream.h"
#include "runtime/core/SprData.h"
#include "viewsupport/core/DocContainer.h"

namespace {

constexpr int kLeftField = 9025, kTopField = 9019, kLeftMaximum = 9225, kLeftUnit = 9375;

// A control's text in the program (asked of the control: an edit's text is
// not its window caption).
std::wstring ControlText(HWND control) {
    wchar_t text[256] = {};
    ::SendMessageW(control, WM_GETTEXT, 256, reinterpret_cast<LPARAM>(text));
    return text;
}

// What the saved card holds of its text frame.
struct SavedTextFrame {
    bool loaded = false;
    PcxRect margins{-1, -1, -1, -1};  // -1s: no text frame
    int decorationOn = -1, shape = -1, tailSide = -1, tailDirection = -1, shadowOn = -1;
    int charSize = 0, lineSpacing = 0;
    decoration::CFrameBackgroundData background;
    decoration::CLetterPaperData letterPaper;
};

SavedTextFrame ReadTextFrame(const std::filesystem::path& file) {
    SavedTextFrame saved;
    PCXDOC doc = PCX_Open();
    pcxtest::Request request(file);
    saved.loaded = doc && PCX_Load(doc, request.get(), nullptr);
    for (int i = 0; saved.loaded && i < PCX_GetAreaCount(doc); ++i)
        if (const PcxAreaRecord* area = PCX_GetAreaData(doc, i); area->areaType == 6) {
            saved = {true, area->margins, area->decorationOn, area->decorationShape, area->balloonTailSide,
                     area->balloonTailDirection, area->decorationShadowOn, area->charSize, area->lineSpacing, {}, {}};
            CSprData bag, paper;
            if (PCX_GetFrameBackground(doc, i, &bag))
                decoration::ReadBackgroundBag(bag, saved.background);
            if (PCX_GetFrameVincen(doc, i, &paper))
                decoration::ReadLetterPaperBag(paper, saved.letterPaper);
        }
    PCX_Close(doc);
    return saved;
}

// Saved from the menu and read back once the program has written it whole.
SavedTextFrame SaveAndRead(const running::Program& program, const std::filesystem::path& file) {
    cardprogram::PostOverwriteSave(program, file, 15000);
    SavedTextFrame saved;
    pctest::WaitUntil([&] { return (saved = ReadTextFrame(file)).loaded; }, 10000, 200);
    return saved;
}

PcxRect SaveAndReadMargins(const running::Program& program, const std::filesystem::path& file) {
    return SaveAndRead(program, file).margins;
}

// A new message side saved under file with a new text frame, selected; false
// when the frame did not reach the saved card. The frame goes to the card's
// left edge, where the dialogs opened over the card leave it in view.
bool NewCardWithTextFrame(running::Program& program, const std::filesystem::path& file) {
    HWND view = cardprogram::NewBackCardSavedAs(program, file);
    if (!view)
        return false;
    ::SendMessageW(program.frame, WM_COMMAND, ID_文章作成, 0);
    ::PostMessageW(view, WM_CHAR, 0x1B, 1);
    ::PostMessageW(program.frame, WM_COMMAND, ID_枠を左端に配置, 0);
    return pctest::WaitUntil([&] { return SaveAndReadMargins(program, file).left >= 0; }, 20000, 500);
}

// Picks a drop-down list's entry as a user does: click, Home, Down, Enter;
// once more when a busy machine took the keys before the list was open.
bool ChooseEntry(HWND list, int entry) {
    const auto dropped = [list] { return ::SendMessageW(list, CB_GETDROPPEDSTATE, 0, 0) != 0; };
    for (int attempt = 0; attempt < 3; ++attempt) {
        if (dropped())
            cardprogram::PressKey(VK_ESCAPE);
        pctest::WaitUntil([&] { return !dropped(); }, 2000);
        pctest::SendClick(list, 5, 5);
        if (!pctest::WaitUntil(dropped, 3000))
            continue;
        cardprogram::PressKey(VK_HOME);
        for (int i = 0; i < entry; ++i)
            cardprogram::PressKey(VK_DOWN);
        cardprogram::PressKey(VK_RETURN);
        if (pctest::WaitUntil([&] { return !dropped() && ::SendMessageW(list, CB_GETCURSEL, 0, 0) == entry; }, 3000))
            return true;
    }
    return false;
}

// The card file opened in a fresh program and printed on the test's PDF
// printer; the page's picture (empty when nothing was printed).
pdfpages::PageImage ReopenAndPrint(running::Program& program, const std::filesystem::path& file,
                                   const pctest::TempDir& dir, const std::string& name, int dpi = 60) {
    running::Close(program);
    program = running::StartWithOwnColumns();
    if (!program.frame)
        return {};
    ::PostMessageW(program.frame, WM_COMMAND, ID_はがきファイル開く, 0);
    if (!running::AnswerFileDialog(program, file.wstring()) ||
        !pctest::WaitUntil([&] { return shown::ShownCardView(program.frame) != nullptr; }, 15000))
        return {};
    pctest::PumpFor(500);
    pctest::SaveScreenshot(pctest::CaptureClient(program.frame), "decoration-" + name + "-reopened");
    const std::filesystem::path pdf = cardprogram::PrintShownCard(program, ("decoration-" + name + "-print").c_str(),
                                                                   spooled::TitledAs(file.stem().wstring()));
    if (pdf.empty())
        return {};
    spooled::KeepArtifact(pdf, "decoration-" + name + ".pdf");
    const std::filesystem::path image = dir.path() / ("page-" + name);
    if (!pdfpages::RunOnHost("pdftoppm -r " + std::to_string(dpi) + " -singlefile '" + pdfpages::HostPath(pdf) + "' '" +
                                 pdfpages::HostPath(image) + "'",
                             dir))
        return {};
    return pdfpages::ReadPageImage(image.string() + ".ppm");
}

// The saved card's frame background spoiled as a faulty writer might leave
// it: a type no version writes, the payload's checksum made again so that
// only the section is wrong. False when the card holds no background.
bool SpoilFrameBackground(const std::filesystem::path& file) {
    qn::vda::ContainerReader reader;
    std::vector<std::uint8_t> payload;
    if (reader.OpenFile(file) != qn::vda::ContainerError::Ok ||
        reader.ReadStream(qn::vda::kDataStream, payload) != qn::vda::ContainerError::Ok || payload.size() < 12)
        return false;
    const std::u16string documentClass = reader.DocumentClass();
    reader.Close();
    const char tag[] = {'F', 'B', 'G', 'D'};
    const auto at = std::search(payload.begin(), payload.end(), std::begin(tag), std::end(tag));
    if (at == payload.end())
        return false;
    at[8] = 9;
    const std::uint32_t crc = qn::misc::Crc32(std::span(payload.data(), payload.size() - 12));
    for (std::size_t i = 0; i < 4; ++i)
        payload[payload.size() - 4 + i] = static_cast<std::uint8_t>(crc >> (8 * i));
    qn::vda::ContainerWriter writer(documentClass);
    writer.AddStream(qn::vda::kDataStream, std::move(payload));
    return writer.Save(file) == qn::vda::ContainerError::Ok;
}

// In the open 枠飾り dialog: the 背景 tab, 色, and the grid's colour under
// the mouse at (40, 40); false when a page did not come.
constexpr int kBackgroundTab = 6065, kBackgroundColour = 6030, kColourGrid = 6033;
bool ChooseBackgroundColour(HWND dialog) {
    pctest::SendClick(::GetDlgItem(dialog, kBackgroundTab), 5, 5);
    HWND colour = nullptr, grid = nullptr;
    if (!pctest::WaitUntil([&] { return (colour = pctest::FindDescendantById(dialog, kBackgroundColour)) != nullptr; }, 5000))
        return false;
    pctest::SendClick(colour, 5, 5);
    if (!pctest::WaitUntil([&] { return (grid = pctest::FindDescendantById(dialog, kColourGrid)) != nullptr; }, 5000))
        return false;
    pctest::SendClick(grid, 40, 40);
    return true;
}

// On the letter-paper page: ライン, the first line style and the grid's
// colour under the mouse at (60, 12); false when the line page did not come.
bool ChooseFirstLines(HWND dialog, HWND lines, HWND& styles, HWND& grid) {
    constexpr int kStyles = 9536, kGrid = 6033;
    pctest::SendClick(lines, 5, 5);
    if (!pctest::WaitUntil([&] {
            styles = pctest::FindDescendantById(dialog, kStyles);
            grid = pctest::FindDescendantById(dialog, kGrid);
            return styles && grid;
        }, 5000))
        return false;
    pctest::SendClick(styles, 10, 5);
    if (!pctest::WaitUntil([&] { return ::SendMessageW(styles, LB_GETCURSEL, 0, 0) == 0; }, 5000))
        return false;
    pctest::SendClick(grid, 60, 12);
    return true;
}

HWND OpenDecoration(const running::Program& program) {
    ::PostMessageW(program.frame, WM_COMMAND, ID_枠飾り, 0);
    return running::WaitForOtherWindow(program, L"飾りをつける");
}

HWND OpenMargins(const running::Program& program) {
    ::PostMessageW(program.frame, WM_COMMAND, ID_枠のマージン, 0);
    return running::WaitForOtherWindow(program, L"上端");
}

}  // namespace

// 枠のマージン on a new text frame: the fields offer what the frame allows,
// 5 mm typed on the left is in the saved card and shown the next time, and
// one undo takes it back.
TEST(DecorationProgram, FrameMarginsPushTheTextInside) {
    pctest::TempDir dir;
    const std::filesystem::path file = dir.path() / std::filesystem::path(L"余白の便り.pcu");
    running::Program program = running::StartWithOwnColumns();
    ASSERT_NE(program.frame, nullptr);
    ASSERT_TRUE(NewCardWithTextFrame(program, file)) << "the new text frame";
    const PcxRect before = SaveAndReadMargins(program, file);
    EXPECT_EQ(before.left, 0);

    HWND dialog = OpenMargins(program);
    ASSERT_NE(dialog, nullptr) << "枠マージンの設定";
    HWND left = ::GetDlgItem(dialog, kLeftField);
    EXPECT_EQ(ControlText(left), L"0.0");
    const std::wstring largest = ControlText(::GetDlgItem(dialog, kLeftMaximum));
    EXPECT_NE(largest, L"0.0)") << "a new text frame has room for a margin";
    EXPECT_TRUE(::IsWindowVisible(::GetDlgItem(dialog, 9173))) << "the preview box, on its own";

    pctest::SendClick(left, 5, 5);
    ::SendMessageW(left, EM_SETSEL, 0, -1);
    running::PostTypedText(left, L"5");
    ASSERT_TRUE(pctest::WaitUntil([&] { return ControlText(left) == L"5"; }, 5000));
    // Leaving the field takes the value: the largest right margin shrinks by it.
    const std::wstring rightBefore = ControlText(::GetDlgItem(dialog, 9227));
    pctest::SendClick(::GetDlgItem(dialog, kTopField), 5, 5);
    EXPECT_TRUE(pctest::WaitUntil([&] { return ControlText(::GetDlgItem(dialog, 9227)) != rightBefore; }, 5000))
        << pctest::WindowTextA(::GetDlgItem(dialog, 9227));
    EXPECT_EQ(ControlText(left), L"5.0");
    pctest::SaveScreenshot(pctest::CaptureWithPopups(program.frame, {dialog}), "decoration-margins-dialog");
    pctest::SendClick(::GetDlgItem(dialog, IDOK), 5, 5);
    ASSERT_TRUE(pctest::WaitUntil([&] { return !::IsWindow(dialog); }, 10000));

    const PcxRect after = SaveAndReadMargins(program, file);
    EXPECT_EQ(after.left, 500);
    EXPECT_EQ(after.top, before.top);
    EXPECT_EQ(after.right, before.right);
    pctest::SaveScreenshot(pctest::CaptureClient(program.frame), "decoration-margins-text");

    // Shown again the next time, in inches after a click on the unit.
    dialog = OpenMargins(program);
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(ControlText(::GetDlgItem(dialog, kLeftField)), L"5.0");
    pctest::SendClick(::GetDlgItem(dialog, kLeftUnit), 5, 5);
    EXPECT_TRUE(pctest::WaitUntil([&] { return ControlText(::GetDlgItem(dialog, kLeftField)) == L"0.20"; }, 5000))
        << pctest::WindowTextA(::GetDlgItem(dialog, kLeftField));
    // Every field follows the unit, its caption and its range too.
    EXPECT_EQ(ControlText(::GetDlgItem(dialog, kLeftUnit)), L"in");
    EXPECT_EQ(ControlText(::GetDlgItem(dialog, kTopField)), L"0.00");
    EXPECT_NE(ControlText(::GetDlgItem(dialog, kLeftMaximum)).find(L" in"), std::wstring::npos)
        << pctest::WindowTextA(::GetDlgItem(dialog, kLeftMaximum));
    // 0.3 inches typed, then a space: the fields go back to millimetres with
    // the typed margin (7.62 mm shown with one decimal).
    left = ::GetDlgItem(dialog, kLeftField);
    pctest::SendClick(left, 5, 5);
    ::SendMessageW(left, EM_SETSEL, 0, -1);
    running::PostTypedText(left, L"0.3 ");
    EXPECT_TRUE(pctest::WaitUntil([&] { return ControlText(left) == L"7.6"; }, 5000)) << pctest::WindowTextA(left);
    EXPECT_EQ(ControlText(::GetDlgItem(dialog, kLeftUnit)), L"mm");
    pctest::SendClick(::GetDlgItem(dialog, IDCANCEL), 5, 5);
    ASSERT_TRUE(pctest::WaitUntil([&] { return !::IsWindow(dialog); }, 10000));
    EXPECT_EQ(SaveAndReadMargins(program, file).left, 500) << "Cancel changes nothing";

    // マージン inside 枠飾り: 8 mm taken there, then 枠飾り cancelled gives
    // the 5 mm back. The button opens its dialog from within the click, so
    // the click goes through the program's queue as a user's does (a sent
    // click would wait for that dialog to close).
    constexpr int kMarginsButton = 9519;
    ::PostMessageW(program.frame, WM_COMMAND, ID_枠飾り, 0);
    HWND decoration = running::WaitForOtherWindow(program, L"飾りをつける");
    ASSERT_NE(decoration, nullptr) << "枠飾り";
    HWND button = ::GetDlgItem(decoration, kMarginsButton);
    ASSERT_TRUE(pctest::WaitUntil([&] { return ::IsWindowEnabled(button) != FALSE; }, 5000)) << "マージン";
    ::PostMessageW(button, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 5));
    ::PostMessageW(button, WM_LBUTTONUP, 0, MAKELPARAM(5, 5));
    dialog = running::WaitForOtherWindow(program, L"", 10000, kLeftField);
    ASSERT_NE(dialog, nullptr) << "枠マージンの設定 from 枠飾り";
    left = ::GetDlgItem(dialog, kLeftField);
    EXPECT_EQ(ControlText(left), L"5.0");
    pctest::SendClick(left, 5, 5);
    ::SendMessageW(left, EM_SETSEL, 0, -1);
    running::PostTypedText(left, L"8");
    ASSERT_TRUE(pctest::WaitUntil([&] { return ControlText(left) == L"8"; }, 5000));
    pctest::SendClick(::GetDlgItem(dialog, IDOK), 5, 5);
    ASSERT_TRUE(pctest::WaitUntil([&] { return !::IsWindow(dialog); }, 10000));
    pctest::SaveScreenshot(pctest::CaptureWithPopups(program.frame, {decoration}), "decoration-margins-from-dialog");
    pctest::SendClick(::GetDlgItem(decoration, IDCANCEL), 5, 5);
    ASSERT_TRUE(pctest::WaitUntil([&] { return !::IsWindow(decoration); }, 10000));
    EXPECT_EQ(SaveAndReadMargins(program, file).left, 500) << "枠飾り cancelled gives the margins back";

    ::SendMessageW(program.frame, WM_COMMAND, ID_取り消し, 0);
    EXPECT_EQ(SaveAndReadMargins(program, file).left, 0) << "one undo step";
    running::Close(program);
}

// 枠飾り on a new text frame: a balloon with its tail on the left and a
// shadow, chosen with the mouse and keys, is in the saved card after OK;
// a change cancelled leaves it as it was.
TEST(DecorationProgram, ABalloonWithATailAndAShadowDecoratesATextFrame) {
    constexpr int kWith = 6028, kShape = 9483, kSide = 9274, kShadow = 9170;
    pctest::TempDir dir;
    const std::filesystem::path file = dir.path() / std::filesystem::path(L"吹き出しの便り.pcu");
    running::Program program = running::StartWithOwnColumns();
    ASSERT_NE(program.frame, nullptr);
    ASSERT_TRUE(NewCardWithTextFrame(program, file)) << "the new text frame";
    EXPECT_EQ(SaveAndRead(program, file).decorationOn, 0);

    HWND dialog = OpenDecoration(program);
    ASSERT_NE(dialog, nullptr) << "枠飾り";
    HWND design = ::GetParent(pctest::FindDescendantById(dialog, kWith));
    ASSERT_NE(design, nullptr);
    pctest::SendClick(::GetDlgItem(design, kWith), 5, 5);
    HWND shape = nullptr;
    ASSERT_TRUE(pctest::WaitUntil([&] { return (shape = pctest::FindDescendantById(dialog, kShape)) != nullptr; }, 5000))
        << "the decoration's details";
    HWND page = ::GetParent(shape);
    ASSERT_TRUE(ChooseEntry(shape, 5)) << "吹き出し";
    HWND side = ::GetDlgItem(page, kSide);
    ASSERT_TRUE(pctest::WaitUntil([&] { return ::IsWindowEnabled(side) != FALSE; }, 5000)) << "a balloon has a tail";
    ASSERT_TRUE(ChooseEntry(side, 2)) << "左";
    // A tail on a side leans up or down: the page has taken the new side.
    HWND direction = ::GetDlgItem(page, 9276);
    EXPECT_TRUE(pctest::WaitUntil([&] { return ControlText(direction) == L"下"; }, 5000));
    // The shadow as the last decoration confirmed left it: ticked here.
    if (::IsDlgButtonChecked(page, kShadow) != BST_CHECKED)
        pctest::SendClick(::GetDlgItem(page, kShadow), 5, 5);
    ASSERT_TRUE(pctest::WaitUntil([&] { return ::IsDlgButtonChecked(page, kShadow) == BST_CHECKED; }, 5000));
    pctest::SaveScreenshot(pctest::CaptureWithPopups(program.frame, {dialog}), "decoration-balloon-dialog");

    // Ruled letter paper behind the text: the third tab of a text frame.
    constexpr int kLetterPaperTab = 6066, kLines = 6029;
    pctest::SendClick(::GetDlgItem(dialog, kLetterPaperTab), 5, 5);
    HWND lines = nullptr;
    ASSERT_TRUE(pctest::WaitUntil([&] { return (lines = pctest::FindDescendantById(dialog, kLines)) != nullptr; }, 5000))
        << "the letter paper page";
    HWND styles = nullptr, grid = nullptr;
    ASSERT_TRUE(ChooseFirstLines(dialog, lines, styles, grid)) << "the line page";
    pctest::SaveScreenshot(pctest::CaptureWithPopups(program.frame, {dialog}), "decoration-letter-paper-dialog");
    pctest::SendClick(::GetDlgItem(dialog, IDOK), 5, 5);
    ASSERT_TRUE(pctest::WaitUntil([&] { return !::IsWindow(dialog); }, 10000));

    const SavedTextFrame decorated = SaveAndRead(program, file);
    EXPECT_EQ(decorated.decorationOn, 1);
    EXPECT_EQ(decorated.shape, 5);
    EXPECT_EQ(decorated.tailSide, 0) << "左";
    EXPECT_EQ(decorated.shadowOn, 1);
    EXPECT_EQ(decorated.letterPaper.type, 1) << "ruled lines";
    EXPECT_EQ(decorated.letterPaper.lineType, 1);
    pctest::SaveScreenshot(pctest::CaptureClient(program.frame), "decoration-balloon-card");

    // Another shape chosen and cancelled: the balloon stays.
    dialog = OpenDecoration(program);
    ASSERT_NE(dialog, nullptr);
    ASSERT_TRUE(pctest::WaitUntil([&] { return (shape = pctest::FindDescendantById(dialog, kShape)) != nullptr; }, 5000));
    EXPECT_EQ(::SendMessageW(shape, CB_GETCURSEL, 0, 0), 5) << "the dialog shows the frame's balloon";
    ASSERT_TRUE(ChooseEntry(shape, 1)) << "円";
    pctest::SendClick(::GetDlgItem(dialog, IDCANCEL), 5, 5);
    ASSERT_TRUE(pctest::WaitUntil([&] { return !::IsWindow(dialog); }, 10000));
    EXPECT_EQ(SaveAndRead(program, file).shape, 5) << "Cancel keeps the balloon";

    // Reopened and printed: the balloon's cream fill with the red ruled lines over it.
    const pdfpages::PageImage printed = ReopenAndPrint(program, file, dir, "balloon");
    ASSERT_EQ(printed.channels, 3) << "the printed page";
    int cream = 0, red = 0;
    for (int y = 0; y < printed.height; ++y)
        for (int x = 0; x < printed.width; ++x) {
            const int r = printed.At(x, y, 0), g = printed.At(x, y, 1), b = printed.At(x, y, 2);
            cream += r > 235 && g > 235 && b > 180 && b < 225;
            red += r > 170 && g < 110 && b < 110;
        }
    EXPECT_GT(cream, 100) << "the balloon's fill";
    EXPECT_GT(red, 20) << "the letter paper's lines";
    running::Close(program);
}

// The 背景 tab of 枠飾り on a new text frame: 色 and a colour of the grid
// give the frame that background in the saved card; 背景なし takes it away.
TEST(DecorationProgram, APlainColourBecomesTheFramesBackground) {
    constexpr int kNone = 6027;
    pctest::TempDir dir;
    const std::filesystem::path file = dir.path() / std::filesystem::path(L"色の便り.pcu");
    running::Program program = running::StartWithOwnColumns();
    ASSERT_NE(program.frame, nullptr);
    ASSERT_TRUE(NewCardWithTextFrame(program, file)) << "the new text frame";
    EXPECT_EQ(SaveAndRead(program, file).background.type, 0);

    HWND dialog = OpenDecoration(program);
    ASSERT_NE(dialog, nullptr) << "枠飾り";
    EXPECT_EQ(pctest::WindowTextA(::GetDlgItem(dialog, kBackgroundTab)).empty(), false);
    ASSERT_TRUE(ChooseBackgroundColour(dialog)) << "the background page and its colour grid";
    pctest::SaveScreenshot(pctest::CaptureWithPopups(program.frame, {dialog}), "decoration-background-dialog");
    pctest::SendClick(::GetDlgItem(dialog, IDOK), 5, 5);
    ASSERT_TRUE(pctest::WaitUntil([&] { return !::IsWindow(dialog); }, 10000));
    const decoration::CFrameBackgroundData coloured = SaveAndRead(program, file).background;
    EXPECT_EQ(coloured.type, 1) << "a plain colour";
    pctest::SaveScreenshot(pctest::CaptureClient(program.frame), "decoration-background-card");

    dialog = OpenDecoration(program);
    ASSERT_NE(dialog, nullptr);
    pctest::SendClick(::GetDlgItem(dialog, kBackgroundTab), 5, 5);
    HWND none = nullptr;
    ASSERT_TRUE(pctest::WaitUntil([&] { return (none = pctest::FindDescendantById(dialog, kNone)) != nullptr; }, 5000));
    EXPECT_EQ(::SendMessageW(pctest::FindDescendantById(dialog, kBackgroundColour), BM_GETCHECK, 0, 0), BST_CHECKED)
        << "the frame's colour shown";
    pctest::SendClick(none, 5, 5);
    pctest::SendClick(::GetDlgItem(dialog, IDOK), 5, 5);
    ASSERT_TRUE(pctest::WaitUntil([&] { return !::IsWindow(dialog); }, 10000));
    EXPECT_EQ(SaveAndRead(program, file).background.type, 0);
    running::Close(program);
}

// ヘルプ in 枠飾り opens the topic of the page shown: on a fresh start
// without the help file it says the file is missing, for the first page and
// again for the 背景 tab's colours; the dialog stays and Cancel leaves the
// frame as it was.
TEST(DecorationProgram, HelpNamesTheTopicOfThePageShown) {
    pctest::TempDir dir;
    const std::filesystem::path file = dir.path() / std::filesystem::path(L"ヘルプの便り.pcu");
    running::Program program = running::Start();
    ASSERT_NE(program.frame, nullptr);
    ASSERT_TRUE(NewCardWithTextFrame(program, file)) << "the new text frame";
    HWND dialog = OpenDecoration(program);
    ASSERT_NE(dialog, nullptr) << "枠飾り";
    const auto askHelp = [&](const char* shot) {
        // The button's own click (its row lies below the test's small desktop).
        ::PostMessageW(dialog, WM_COMMAND, MAKEWPARAM(IDHELP, BN_CLICKED),
                       reinterpret_cast<LPARAM>(::GetDlgItem(dialog, IDHELP)));
        HWND box = running::WaitForOtherWindow(program, L"ヘルプファイルが見つからない");
        if (!box) {
            pctest::SaveScreenshot(pctest::CaptureWithPopups(program.frame, {dialog}), std::string(shot) + "-none");
            return false;
        }
        EXPECT_NE(running::WindowTexts(box).find(L"PORTACD.CHM"), std::wstring::npos) << shot;
        pctest::SaveScreenshot(pctest::CaptureWithPopups(program.frame, {dialog, box}), shot);
        ::PostMessageW(box, WM_COMMAND, IDOK, 0);
        return pctest::WaitUntil([&] { return !::IsWindow(box); }, 5000);
    };
    EXPECT_TRUE(askHelp("decoration-help-first-page")) << "ヘルプ on the first page";
    ASSERT_TRUE(ChooseBackgroundColour(dialog)) << "the background page and its colour grid";
    EXPECT_TRUE(askHelp("decoration-help-background-colour")) << "ヘルプ on the colours";
    EXPECT_TRUE(::IsWindow(dialog));
    pctest::SendClick(::GetDlgItem(dialog, IDCANCEL), 5, 5);
    ASSERT_TRUE(pctest::WaitUntil([&] { return !::IsWindow(dialog); }, 10000));
    EXPECT_EQ(SaveAndRead(program, file).background.type, 0) << "cancelled";
    running::Close(program);
}

// The 背景 tab's グラデーション on a new text frame: 詳細, a colour of the
// grid added in front of the remembered ones and a pattern clicked give the
// frame a many-colour gradation; it is in the saved card, the dialog shows
// it again, and the printed page runs through its colours.
TEST(DecorationProgram, AManyColourGradationBecomesTheFramesBackground) {
    constexpr int kGradation = 6029, kPatterns = 6036, kTwoColours = 6247, kManyColours = 6249, kList = 6241,
                  kAdd = 6250, kGradationGrid = 6244;
    pctest::TempDir dir;
    const std::filesystem::path file = dir.path() / std::filesystem::path(L"グラデーションの便り.pcu");
    // The gradation page as a new user finds it, whatever an earlier case confirmed.
    ::RegDeleteTreeW(HKEY_CURRENT_USER, L"Software\\Corvanta\\PORTACD\\1.0\\USER\\Dialog\\108");
    running::Program program = running::StartWithOwnColumns();
    ASSERT_NE(program.frame, nullptr);
    ASSERT_TRUE(NewCardWithTextFrame(program, file)) << "the new text frame";

    HWND dialog = OpenDecoration(program);
    ASSERT_NE(dialog, nullptr) << "枠飾り";
    pctest::SendClick(::GetDlgItem(dialog, kBackgroundTab), 5, 5);
    HWND gradation = nullptr, patterns = nullptr;
    ASSERT_TRUE(pctest::WaitUntil([&] { return (gradation = pctest::FindDescendantById(dialog, kGradation)) != nullptr; }, 5000));
    pctest::SendClick(gradation, 5, 5);
    ASSERT_TRUE(pctest::WaitUntil([&] { return (patterns = pctest::FindDescendantById(dialog, kPatterns)) != nullptr; }, 5000))
        << "the gradation page";
    HWND page = ::GetParent(patterns);
    EXPECT_EQ(::IsDlgButtonChecked(page, kTwoColours), BST_CHECKED) << "a new user starts with two colours";
    EXPECT_FALSE(::IsWindowVisible(::GetDlgItem(page, kList)));
    pctest::SendClick(::GetDlgItem(page, kManyColours), 5, 5);
    HWND list = ::GetDlgItem(page, kList);
    ASSERT_TRUE(pctest::WaitUntil([&] { return ::IsWindowVisible(list) != FALSE; }, 5000)) << "詳細 shows the list";
    // The remembered colours and the empty place.
    const int remembered = static_cast<int>(::SendMessageW(list, LB_GETCOUNT, 0, 0)) - 1;
    ASSERT_GE(remembered, 2);
    EXPECT_EQ(::SendMessageW(list, LB_GETITEMDATA, static_cast<WPARAM>(remembered), 0), 0xFFFFFE);
    const auto start = static_cast<std::uint32_t>(::SendMessageW(list, LB_GETITEMDATA, 0, 0));
    pctest::SendClick(::GetDlgItem(page, kGradationGrid), 60, 12);
    HWND add = ::GetDlgItem(page, kAdd);
    ASSERT_TRUE(pctest::WaitUntil([&] { return ::IsWindowEnabled(add) != FALSE; }, 5000)) << "a grid colour to add";
    pctest::SendClick(add, 5, 5);
    ASSERT_TRUE(pctest::WaitUntil([&] { return ::SendMessageW(list, LB_GETCOUNT, 0, 0) == remembered + 2; }, 5000))
        << "色追加";
    std::vector<std::uint32_t> colours;
    for (int i = 0; i <= remembered; ++i)
        colours.push_back(static_cast<std::uint32_t>(::SendMessageW(list, LB_GETITEMDATA, static_cast<WPARAM>(i), 0)));
    EXPECT_NE(colours[0], start) << "the grid's colour went in front";
    EXPECT_EQ(colours[1], start);
    pctest::SendClick(patterns, 20, 20);
    pctest::SaveScreenshot(pctest::CaptureWithPopups(program.frame, {dialog}), "decoration-gradation-dialog");
    pctest::SendClick(::GetDlgItem(dialog, IDOK), 5, 5);
    ASSERT_TRUE(pctest::WaitUntil([&] { return !::IsWindow(dialog); }, 10000));

    const decoration::CFrameBackgroundData saved = SaveAndRead(program, file).background;
    EXPECT_EQ(saved.type, 2) << "a gradation";
    EXPECT_EQ(saved.centerColor, colours.front());
    EXPECT_EQ(saved.borderColor, colours.back());
    ASSERT_EQ(saved.gradColorCount, static_cast<int>(colours.size()) - 2);
    for (int i = 0; i < saved.gradColorCount; ++i) {
        EXPECT_EQ(saved.gradColorVal[static_cast<std::size_t>(i)], colours[static_cast<std::size_t>(i) + 1]) << i;
        EXPECT_GT(saved.gradColorPos[static_cast<std::size_t>(i)], i == 0 ? 0 : saved.gradColorPos[static_cast<std::size_t>(i) - 1]);
        EXPECT_LT(saved.gradColorPos[static_cast<std::size_t>(i)], 100);
    }
    pctest::SaveScreenshot(pctest::CaptureClient(program.frame), "decoration-gradation-card");

    // Opened again on the 背景 tab: the gradation's page in 詳細 with its colours.
    dialog = OpenDecoration(program);
    ASSERT_NE(dialog, nullptr);
    pctest::SendClick(::GetDlgItem(dialog, kBackgroundTab), 5, 5);
    ASSERT_TRUE(pctest::WaitUntil([&] { return (list = pctest::FindDescendantById(dialog, kList)) != nullptr; }, 5000));
    EXPECT_EQ(::IsDlgButtonChecked(::GetParent(list), kManyColours), BST_CHECKED);
    ASSERT_EQ(::SendMessageW(list, LB_GETCOUNT, 0, 0), static_cast<LRESULT>(colours.size()) + 1);
    for (std::size_t i = 0; i < colours.size(); ++i)
        EXPECT_EQ(static_cast<std::uint32_t>(::SendMessageW(list, LB_GETITEMDATA, i, 0)), colours[i]) << i;
    pctest::SendClick(::GetDlgItem(dialog, IDCANCEL), 5, 5);
    ASSERT_TRUE(pctest::WaitUntil([&] { return !::IsWindow(dialog); }, 10000));

    // Printed: the frame shows the start and the end colours.
    const pdfpages::PageImage printed = ReopenAndPrint(program, file, dir, "gradation");
    ASSERT_EQ(printed.channels, 3) << "the printed page";
    const auto close = [&](int x, int y, std::uint32_t colour) {
        return std::abs(printed.At(x, y, 0) - static_cast<int>(colour & 0xFF)) < 24 &&
               std::abs(printed.At(x, y, 1) - static_cast<int>((colour >> 8) & 0xFF)) < 24 &&
               std::abs(printed.At(x, y, 2) - static_cast<int>((colour >> 16) & 0xFF)) < 24;
    };
    int first = 0, last = 0;
    for (int y = 0; y < printed.height; ++y)
        for (int x = 0; x < printed.width; ++x) {
            first += close(x, y, colours[0]);
            last += close(x, y, colours.back());
        }
    EXPECT_GT(first, 20) << "the start colour";
    EXPECT_GT(last, 20) << "the end colour";
    running::Close(program);
}

// 便せん's rows and details on a new text frame, with the dialog's tabs
// stepped by Ctrl+Tab: the gap typed between the ruled lines, a top line and
// a shift are in the saved card; details cancelled change nothing.
TEST(DecorationProgram, LetterPaperLinesTakeTheirGapTopLineAndShift) {
    constexpr int kDecorationTab = 6064, kBackgroundTabButton = 6065, kLetterPaperTab = 6066, kLines = 6029,
                  kGap = 9609, kGapMaximum = 9612, kThickness = 9610, kDetails = 9613,
                  kTopLine = 9533, kAtMargins = 9560, kShift = 9614;
    pctest::TempDir dir;
    const std::filesystem::path file = dir.path() / std::filesystem::path(L"便せんの便り.pcu");
    // The dialog and the letter paper as a new user finds them, whatever an earlier case left.
    for (const wchar_t* profile : {L"88", L"110", L"111"})
        ::RegDeleteTreeW(HKEY_CURRENT_USER, (std::wstring(L"Software\\Corvanta\\PORTACD\\1.0\\USER\\Dialog\\") + profile).c_str());
    running::Program program = running::StartWithOwnColumns();
    ASSERT_NE(program.frame, nullptr);
    ASSERT_TRUE(NewCardWithTextFrame(program, file)) << "the new text frame";

    HWND dialog = OpenDecoration(program);
    ASSERT_NE(dialog, nullptr) << "枠飾り";
    const auto checked = [&](int tab) { return ::IsDlgButtonChecked(dialog, tab) == BST_CHECKED; };
    ASSERT_TRUE(pctest::WaitUntil([&] { return checked(kDecorationTab) && ::GetForegroundWindow() == dialog; }, 5000));
    cardprogram::PressKey(VK_TAB, true);
    EXPECT_TRUE(pctest::WaitUntil([&] { return checked(kBackgroundTabButton); }, 5000)) << "Ctrl+Tab: the next tab";
    cardprogram::PressKey(VK_TAB, true, true);
    ASSERT_TRUE(pctest::WaitUntil([&] { return checked(kDecorationTab); }, 5000)) << "Ctrl+Shift+Tab: back";
    cardprogram::PressKey(VK_TAB, true, true);
    ASSERT_TRUE(pctest::WaitUntil([&] { return checked(kLetterPaperTab); }, 5000)) << "round to the last tab";

    HWND lines = nullptr, styles = nullptr, grid = nullptr;
    ASSERT_TRUE(pctest::WaitUntil([&] { return (lines = pctest::FindDescendantById(dialog, kLines)) != nullptr; }, 5000));
    HWND page = ::GetParent(lines);
    EXPECT_FALSE(::IsWindowEnabled(::GetDlgItem(page, kGap))) << "no gap without letter paper";
    ASSERT_TRUE(ChooseFirstLines(dialog, lines, styles, grid)) << "the line page";
    HWND gap = ::GetDlgItem(page, kGap);
    ASSERT_TRUE(pctest::WaitUntil([&] { return ::IsWindowEnabled(gap) != FALSE; }, 5000)) << "ruled lines have a gap";
    EXPECT_FALSE(::IsWindowEnabled(::GetDlgItem(page, kThickness))) << "the thickness is a picture line's";
    EXPECT_NE(ControlText(::GetDlgItem(page, kGapMaximum)), L"0.0") << "room for a gap";
    pctest::SendClick(gap, 5, 5);
    ::SendMessageW(gap, EM_SETSEL, 0, -1);
    running::PostTypedText(gap, L"2.5");
    ASSERT_TRUE(pctest::WaitUntil([&] { return ControlText(gap) == L"2.5"; }, 5000));
    pctest::SendClick(styles, 10, 5);
    EXPECT_TRUE(pctest::WaitUntil([&] { return ControlText(gap) == L"2.5" && ::GetFocus() != gap; }, 5000));

    // 詳細: the top line and a shift of 1 mm up.
    HWND details = ::GetDlgItem(page, kDetails);
    ::PostMessageW(details, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 5));
    ::PostMessageW(details, WM_LBUTTONUP, 0, MAKELPARAM(5, 5));
    HWND detail = running::WaitForOtherWindow(program, L"先頭行の前に線を表示する", 10000);
    ASSERT_NE(detail, nullptr) << "便せん - 詳細";
    const bool atMargins = ::IsDlgButtonChecked(detail, kAtMargins) == BST_CHECKED;
    EXPECT_TRUE(atMargins) << "a new user's lines end at the margins";
    EXPECT_NE(::IsDlgButtonChecked(detail, kTopLine), BST_CHECKED) << "and have no top line";
    pctest::SendClick(::GetDlgItem(detail, kTopLine), 5, 5);
    ASSERT_TRUE(pctest::WaitUntil([&] { return ::IsDlgButtonChecked(detail, kTopLine) == BST_CHECKED; }, 5000));
    HWND shift = ::GetDlgItem(detail, kShift);
    pctest::SendClick(shift, 5, 5);
    ::SendMessageW(shift, EM_SETSEL, 0, -1);
    running::PostTypedText(shift, L"-1");
    ASSERT_TRUE(pctest::WaitUntil([&] { return ControlText(shift) == L"-1"; }, 5000));
    pctest::SaveScreenshot(pctest::CaptureWithPopups(program.frame, {dialog, detail}), "decoration-letter-paper-details");
    pctest::SendClick(::GetDlgItem(detail, IDOK), 5, 5);
    ASSERT_TRUE(pctest::WaitUntil([&] { return !::IsWindow(detail); }, 10000));

    pctest::SaveScreenshot(pctest::CaptureWithPopups(program.frame, {dialog}), "decoration-letter-paper");
    pctest::SendClick(::GetDlgItem(dialog, IDOK), 5, 5);
    ASSERT_TRUE(pctest::WaitUntil([&] { return !::IsWindow(dialog); }, 10000));

    const SavedTextFrame saved = SaveAndRead(program, file);
    EXPECT_EQ(saved.letterPaper.type, 1) << "ruled lines";
    EXPECT_TRUE(saved.letterPaper.topLine);
    EXPECT_EQ(saved.letterPaper.position, -100) << "1 mm up";
    EXPECT_EQ(saved.letterPaper.borderIsMargin, atMargins);
    ASSERT_GT(saved.charSize, 0);
    // The gap is kept as a whole percent of the characters: 2.5 mm within that step.
    const int gapKept = saved.charSize * saved.lineSpacing / 100;
    EXPECT_LE(std::abs(gapKept - 250), saved.charSize / 100 + 1) << saved.lineSpacing << " % of " << saved.charSize;
    pctest::SaveScreenshot(pctest::CaptureClient(program.frame), "decoration-letter-paper-card");

    // Opened again on 便せん; the details' change cancelled leaves the card as it was.
    dialog = OpenDecoration(program);
    ASSERT_NE(dialog, nullptr);
    pctest::SendClick(::GetDlgItem(dialog, kLetterPaperTab), 5, 5);
    HWND detailsButton = nullptr;
    ASSERT_TRUE(pctest::WaitUntil([&] { return (detailsButton = pctest::FindDescendantById(dialog, kDetails)) != nullptr; }, 5000));
    EXPECT_EQ(ControlText(pctest::FindDescendantById(dialog, kGap)), L"2.5");
    ::PostMessageW(detailsButton, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 5));
    ::PostMessageW(detailsButton, WM_LBUTTONUP, 0, MAKELPARAM(5, 5));
    detail = running::WaitForOtherWindow(program, L"先頭行の前に線を表示する", 10000);
    ASSERT_NE(detail, nullptr);
    EXPECT_EQ(ControlText(::GetDlgItem(detail, kShift)), L"-1.0");
    pctest::SendClick(::GetDlgItem(detail, kAtMargins), 5, 5);
    pctest::SendClick(::GetDlgItem(detail, kTopLine), 5, 5);
    ASSERT_TRUE(pctest::WaitUntil([&] { return ::IsDlgButtonChecked(detail, kTopLine) != BST_CHECKED; }, 5000));
    pctest::SendClick(::GetDlgItem(detail, IDCANCEL), 5, 5);
    ASSERT_TRUE(pctest::WaitUntil([&] { return !::IsWindow(detail); }, 10000));
    pctest::SendClick(::GetDlgItem(dialog, IDOK), 5, 5);
    ASSERT_TRUE(pctest::WaitUntil([&] { return !::IsWindow(dialog); }, 10000));
    const SavedTextFrame kept = SaveAndRead(program, file);
    EXPECT_TRUE(kept.letterPaper.topLine) << "the details cancelled";
    EXPECT_EQ(kept.letterPaper.borderIsMargin, atMargins);
    EXPECT_EQ(kept.letterPaper.position, -100);
    running::Close(program);
}

// 型抜き on a picture frame added from a folder: ハート from the masks the
// program is installed with cuts the photo to the heart on screen, and the
// saved card names that mask.
TEST(DecorationProgram, AHeartCutsThePhotoOfAPictureFrame) {
    constexpr int kCutoutTab = 6067, kChooseMask = 6029, kMasks = 9262, kHeart = 10;
    pctest::TempDir dir;
    const std::filesystem::path file = dir.path() / std::filesystem::path(L"ハートの写真.pcu");
    const std::filesystem::path photos = dir.path() / "photos";
    ASSERT_FALSE(picturescreen::SunriseIn(photos).empty());
    running::Program program = running::StartWithOwnColumns();
    ASSERT_NE(program.frame, nullptr);
    ASSERT_NE(cardprogram::NewBackCardSavedAs(program, file), nullptr);
    ASSERT_NE(picturescreen::AddPictureFromFolder(program, photos), nullptr);
    int whole = 0;
    ASSERT_TRUE(pctest::WaitUntil([&] { return (whole = picturescreen::OrangePixels(program.frame)) > 500; }, 15000))
        << "the photo on the card";

    HWND dialog = OpenDecoration(program);
    ASSERT_NE(dialog, nullptr) << "枠飾り";
    EXPECT_EQ(pctest::WindowTextA(::GetDlgItem(dialog, kCutoutTab)).empty(), false);
    pctest::SendClick(::GetDlgItem(dialog, kCutoutTab), 5, 5);
    HWND choose = nullptr;
    ASSERT_TRUE(pctest::WaitUntil([&] { return (choose = pctest::FindDescendantById(dialog, kChooseMask)) != nullptr; }, 5000))
        << "the cutout page";
    pctest::SendClick(choose, 5, 5);
    HWND masks = nullptr;
    ASSERT_TRUE(pctest::WaitUntil([&] { return (masks = pctest::FindDescendantById(dialog, kMasks)) != nullptr; }, 5000));
    ASSERT_GE(::SendMessageW(masks, LB_GETCOUNT, 0, 0), 40) << "the masks the program is installed with";
    pctest::SendClick(masks, 10, 5);
    cardprogram::PressKey(VK_HOME);
    for (int i = 0; i < kHeart; ++i)
        cardprogram::PressKey(VK_DOWN);
    ASSERT_TRUE(pctest::WaitUntil([&] { return ::SendMessageW(masks, LB_GETCURSEL, 0, 0) == kHeart; }, 5000));
    pctest::SaveScreenshot(pctest::CaptureWithPopups(program.frame, {dialog}), "decoration-cutout-dialog");
    pctest::SendClick(::GetDlgItem(dialog, IDOK), 5, 5);
    ASSERT_TRUE(pctest::WaitUntil([&] { return !::IsWindow(dialog); }, 10000));

    // The heart keeps the middle of the photo and cuts away its corners.
    int cut = 0;
    EXPECT_TRUE(pctest::WaitUntil([&] { return (cut = picturescreen::OrangePixels(program.frame)) < whole * 9 / 10; }, 10000))
        << cut << " of " << whole;
    EXPECT_GT(cut, whole / 4);
    pctest::SaveScreenshot(pctest::CaptureClient(program.frame), "decoration-cutout-card");
    cardprogram::PostOverwriteSave(program, file, 15000);
    std::wstring mask;
    pctest::WaitUntil([&] {
        PCXDOC doc = PCX_Open();
        pcxtest::Request request(file);
        bool loaded = doc && PCX_Load(doc, request.get(), nullptr);
        for (int i = 0; loaded && i < PCX_GetAreaCount(doc); ++i)
            if (const PcxAreaRecord* area = PCX_GetAreaData(doc, i); area->areaType == 5) {
                EXPECT_EQ(area->photoFrameCutout, 1) << "a mask, no photo frame";
                const std::u16string path = pcxtest::Text(area->maskFile);
                mask.assign(path.begin(), path.end());
            }
        PCX_Close(doc);
        return loaded;
    }, 10000, 200);
    EXPECT_NE(mask.find(L"heart.wmf"), std::wstring::npos);
    running::Close(program);
}

// The saved card's picture frame: its photo-frame and cutout word and the
// frame's picture file; false while the card cannot be read.
bool ReadPhotoFrame(const std::filesystem::path& file, int& word, std::u16string& framePath) {
    PCXDOC doc = PCX_Open();
    pcxtest::Request request(file);
    const bool loaded = doc && PCX_Load(doc, request.get(), nullptr);
    for (int i = 0; loaded && i < PCX_GetAreaCount(doc); ++i)
        if (const PcxAreaRecord* area = PCX_GetAreaData(doc, i); area->areaType == 5) {
            word = area->photoFrameCutout;
            framePath = pcxtest::Text(area->photoFrameFile);
        }
    PCX_Close(doc);
    return loaded;
}

// A photo frame of the user's: a pine-green border around a white middle, as a bitmap file.
bool WritePineFrame(const std::filesystem::path& file) {
    const int w = 160, h = 120, border = 18;
    std::vector<std::uint8_t> bmp = pcxtest::BitmapOf(w, h, 0);
    const std::size_t stride = (static_cast<std::size_t>(w) * 3 + 3) / 4 * 4;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            std::uint8_t* px = &bmp[54 + static_cast<std::size_t>(y) * stride + static_cast<std::size_t>(x) * 3];
            const bool edge = x < border || y < border || x >= w - border || y >= h - border;
            px[0] = edge ? 40 : 255, px[1] = edge ? 150 : 255, px[2] = edge ? 30 : 255;  // blue, green, red
        }
    std::ofstream(file, std::ios::binary).write(reinterpret_cast<const char*>(bmp.data()),
                                                static_cast<std::streamsize>(bmp.size()));
    return std::filesystem::exists(file);
}

bool IsPine(int red, int green, int blue) { return red < 90 && green > 110 && green < 190 && blue < 100; }

// How many pixels of the printed page are of the colour.
int PrintedPixels(const pdfpages::PageImage& printed, bool (*is)(int, int, int)) {
    int count = 0;
    for (int y = 0; y < printed.height; ++y)
        for (int x = 0; x < printed.width; ++x)
            count += is(printed.At(x, y, 0), printed.At(x, y, 1), printed.At(x, y, 2));
    return count;
}

// 写真フレーム on a picture frame added from a folder: フレームを選ぶ and a
// frame picture double-clicked in フォルダから選択 lay the frame over the
// photo; the saved card names it, and it is printed.
TEST(DecorationProgram, APhotoFrameFromAFolderGoesOverThePhoto) {
    constexpr int kPhotoFrameTab = 6066, kChoose = 6028, kSources = 6031, kFolderSource = 2;
    pctest::TempDir dir;
    const std::filesystem::path file = dir.path() / std::filesystem::path(L"写真フレームの便り.pcu");
    const std::filesystem::path photos = dir.path() / "photos", frames = dir.path() / std::filesystem::path(L"フレーム");
    ASSERT_FALSE(picturescreen::SunriseIn(photos).empty());
    std::filesystem::create_directories(frames);
    ASSERT_TRUE(WritePineFrame(frames / std::filesystem::path(L"松の額縁.bmp")));
    running::Program program = running::StartWithOwnColumns();
    ASSERT_NE(program.frame, nullptr);
    ASSERT_NE(cardprogram::NewBackCardSavedAs(program, file), nullptr);
    ASSERT_NE(picturescreen::AddPictureFromFolder(program, photos), nullptr);
    ASSERT_TRUE(pctest::WaitUntil([&] { return picturescreen::OrangePixels(program.frame) > 500; }, 15000))
        << "the photo on the card";
    EXPECT_EQ(picturescreen::CardPixels(program.frame, IsPine), 0);

    HWND dialog = OpenDecoration(program);
    ASSERT_NE(dialog, nullptr) << "枠飾り";
    EXPECT_EQ(ControlText(::GetDlgItem(dialog, kPhotoFrameTab)), L"写真フレーム");
    pctest::SendClick(::GetDlgItem(dialog, kPhotoFrameTab), 5, 5);
    HWND choose = nullptr, sources = nullptr, list = nullptr;
    ASSERT_TRUE(pctest::WaitUntil([&] { return (choose = pctest::FindDescendantById(dialog, kChoose)) != nullptr; }, 5000))
        << "the photo frame page";
    pctest::SendClick(choose, 5, 5);
    ASSERT_TRUE(pctest::WaitUntil([&] { return (sources = pctest::FindDescendantById(dialog, kSources)) != nullptr; }, 5000))
        << "the picture sources";
    EXPECT_EQ(::SendMessageW(sources, TCM_GETITEMCOUNT, 0, 0), 3) << "the samples, photo boxes and a folder";
    picturescreen::ClickTabOf(sources, kFolderSource);
    ASSERT_TRUE(pctest::WaitUntil([&] {
        return (list = picturescreen::VisibleDescendant(dialog, picturescreen::kFolderList)) != nullptr;
    }, 10000)) << "the folder's pictures";
    picturescreen::ShowFolderWithOnePicture(list, frames);
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    picturescreen::DoubleClickFolderPicture(list);
    int pine = 0;
    EXPECT_TRUE(pctest::WaitUntil([&] { return (pine = picturescreen::CardPixels(program.frame, IsPine)) > 100; }, 10000))
        << "the frame over the photo, previewed: " << pine;
    pctest::SaveScreenshot(pctest::CaptureWithPopups(program.frame, {dialog}), "decoration-photo-frame-dialog");
    pctest::SendClick(::GetDlgItem(dialog, IDOK), 5, 5);
    ASSERT_TRUE(pctest::WaitUntil([&] { return !::IsWindow(dialog); }, 10000));
    pctest::SaveScreenshot(pctest::CaptureClient(program.frame), "decoration-photo-frame-card");

    cardprogram::PostOverwriteSave(program, file, 15000);
    int word = -1;
    std::u16string framePath;
    ASSERT_TRUE(pctest::WaitUntil([&] { return ReadPhotoFrame(file, word, framePath); }, 10000, 200));
    EXPECT_EQ(word, 3) << "a photo frame, no cutout";
    EXPECT_NE(framePath.find(u"松の額縁.bmp"), std::u16string::npos);

    // Opened again and printed: the frame's green is on the page.
    const pdfpages::PageImage printed = ReopenAndPrint(program, file, dir, "photo-frame");
    ASSERT_EQ(printed.channels, 3) << "the printed page";
    const int printedPine = PrintedPixels(printed, &IsPine);
    EXPECT_GT(printedPine, 20) << "the photo frame printed";
    running::Close(program);
}

// On a picture page of 枠飾り (its 画像 option clicked first): the folder
// source gone to folder and its one picture double-clicked; false when a
// step did not come.
bool ChooseFolderImage(HWND dialog, HWND option, const std::filesystem::path& folder) {
    constexpr int kSources = 6031, kFolderSource = 2;
    HWND sources = nullptr, list = nullptr;
    pctest::SendClick(option, 5, 5);
    if (!pctest::WaitUntil([&] { return (sources = pctest::FindDescendantById(dialog, kSources)) != nullptr; }, 5000))
        return false;
    picturescreen::ClickTabOf(sources, kFolderSource);
    if (!pctest::WaitUntil([&] {
            return (list = picturescreen::VisibleDescendant(dialog, picturescreen::kFolderList)) != nullptr;
        }, 10000))
        return false;
    picturescreen::ShowFolderWithOnePicture(list, folder);
    if (::testing::Test::HasFatalFailure())
        return false;
    picturescreen::DoubleClickFolderPicture(list);
    return true;
}

// 背景 and 便せん from pictures of the user's folders on a new text frame:
// a sunrise laid over the whole frame (配置方法 全面) and a ruled picture
// line 3 mm thick are in the saved card.
TEST(DecorationProgram, AFolderPictureBecomesTheBackgroundAndAnotherTheLetterPaperLine) {
    constexpr int kPicture = 6028, kFolderPlacement = 6282, kThickness = 9610, kPatternSize = 6306, kLarger = 9605;
    pctest::TempDir dir;
    const std::filesystem::path file = dir.path() / std::filesystem::path(L"画像の便り.pcu");
    const std::filesystem::path backs = dir.path() / std::filesystem::path(L"背景"),
                                papers = dir.path() / std::filesystem::path(L"便せん");
    ASSERT_FALSE(picturescreen::SunriseIn(backs).empty());
    std::filesystem::create_directories(papers);
    ASSERT_TRUE(WritePineFrame(papers / std::filesystem::path(L"松の罫線.bmp")));
    running::Program program = running::StartWithOwnColumns();
    ASSERT_NE(program.frame, nullptr);
    ASSERT_TRUE(NewCardWithTextFrame(program, file)) << "the new text frame";

    HWND dialog = OpenDecoration(program);
    ASSERT_NE(dialog, nullptr) << "枠飾り";
    pctest::SendClick(::GetDlgItem(dialog, kBackgroundTab), 5, 5);
    HWND picture = nullptr;
    ASSERT_TRUE(pctest::WaitUntil([&] { return (picture = pctest::FindDescendantById(dialog, kPicture)) != nullptr; }, 5000));
    ASSERT_TRUE(ChooseFolderImage(dialog, picture, backs)) << "the background's folder source";
    HWND placement = nullptr;
    ASSERT_TRUE(pctest::WaitUntil([&] {
        placement = picturescreen::VisibleDescendant(dialog, kFolderPlacement);
        return placement && ::IsWindowEnabled(placement);
    }, 10000)) << "配置方法 once the frame shows a picture of the user's";
    // A repeated picture's tiles: one step larger, then 150 % typed.
    HWND larger = pctest::FindDescendantById(dialog, kLarger), pattern = pctest::FindDescendantById(dialog, kPatternSize);
    ASSERT_TRUE(larger && pattern);
    ASSERT_TRUE(pctest::WaitUntil([&] { return ::IsWindowEnabled(larger) != FALSE; }, 5000)) << "パターンサイズ";
    const std::wstring tiles = ControlText(pattern);
    pctest::SendClick(larger, 5, 5);
    EXPECT_TRUE(pctest::WaitUntil([&] { return ControlText(pattern) == std::to_wstring(std::stoi(tiles) + 1); }, 5000))
        << running::Utf8(ControlText(pattern));
    HWND patternEdit = ::GetWindow(pattern, GW_CHILD);
    pctest::SendClick(patternEdit, 5, 5);
    ::SendMessageW(patternEdit, EM_SETSEL, 0, -1);
    running::PostTypedText(patternEdit, L"150");
    ASSERT_TRUE(pctest::WaitUntil([&] { return ControlText(pattern) == L"150"; }, 5000));
    ASSERT_TRUE(ChooseEntry(placement, 1)) << "全面";
    EXPECT_TRUE(pctest::WaitUntil([&] { return !::IsWindowEnabled(larger); }, 5000)) << "one picture over the frame has no tiles";
    EXPECT_TRUE(pctest::WaitUntil([&] { return picturescreen::OrangePixels(program.frame) > 100; }, 10000))
        << "the sunrise behind the text, previewed";
    pctest::SaveScreenshot(pctest::CaptureWithPopups(program.frame, {dialog}), "decoration-picture-background-dialog");

    pctest::SendClick(::GetDlgItem(dialog, 6066), 5, 5);
    HWND paperPicture = nullptr;
    ASSERT_TRUE(pctest::WaitUntil([&] {
        paperPicture = pctest::FindDescendantById(dialog, kPicture);
        return paperPicture && pctest::FindDescendantById(dialog, kThickness);
    }, 5000)) << "the letter paper page";
    ASSERT_TRUE(ChooseFolderImage(dialog, paperPicture, papers)) << "the letter paper's folder source";
    HWND thickness = pctest::FindDescendantById(dialog, kThickness);
    ASSERT_TRUE(pctest::WaitUntil([&] { return ::IsWindowEnabled(thickness) != FALSE; }, 10000))
        << "a picture line has a thickness";
    pctest::SendClick(thickness, 5, 5);
    ::SendMessageW(thickness, EM_SETSEL, 0, -1);
    running::PostTypedText(thickness, L"3");
    ASSERT_TRUE(pctest::WaitUntil([&] { return ControlText(thickness) == L"3"; }, 5000));
    pctest::SaveScreenshot(pctest::CaptureWithPopups(program.frame, {dialog}), "decoration-picture-letter-paper-dialog");
    pctest::SendClick(::GetDlgItem(dialog, IDOK), 5, 5);
    ASSERT_TRUE(pctest::WaitUntil([&] { return !::IsWindow(dialog); }, 10000));

    const SavedTextFrame saved = SaveAndRead(program, file);
    EXPECT_EQ(saved.background.type, 3) << "a picture";
    EXPECT_NE(saved.background.imageFileName.find(u"初日の出"), std::u16string::npos);
    EXPECT_TRUE(saved.background.fitPaper) << "全面";
    EXPECT_EQ(saved.background.tileRatio, 150);
    EXPECT_EQ(saved.letterPaper.type, 2) << "a picture line";
    EXPECT_NE(saved.letterPaper.imageFileName.find(u"松の罫線"), std::u16string::npos);
    EXPECT_EQ(saved.letterPaper.width, 300) << "3 mm, taken with OK";
    pctest::SaveScreenshot(pctest::CaptureClient(program.frame), "decoration-picture-card");
    running::Close(program);
}

// A card whose text frame's background was damaged after it was saved opens
// through ファイル > 開く with a notice; the frame is there, undecorated, and
// the card saves sound again.
TEST(DecorationProgram, ACardWithADamagedDecorationOpensWithThatFrameUndecorated) {
    constexpr int kOkButton = 1008;
    pctest::TempDir dir;
    const std::filesystem::path file = dir.path() / std::filesystem::path(L"壊れた飾りの便り.pcu");
    running::Program program = running::StartWithOwnColumns();
    ASSERT_NE(program.frame, nullptr);
    ASSERT_TRUE(NewCardWithTextFrame(program, file)) << "the new text frame";

    HWND dialog = OpenDecoration(program);
    ASSERT_NE(dialog, nullptr) << "枠飾り";
    ASSERT_TRUE(ChooseBackgroundColour(dialog)) << "the background page and its colour grid";
    pctest::SendClick(::GetDlgItem(dialog, IDOK), 5, 5);
    ASSERT_TRUE(pctest::WaitUntil([&] { return !::IsWindow(dialog); }, 10000));
    ASSERT_EQ(SaveAndRead(program, file).background.type, 1) << "a plain colour";
    running::Close(program);
    ASSERT_TRUE(SpoilFrameBackground(file));

    program = running::StartWithOwnColumns();
    ASSERT_NE(program.frame, nullptr);
    ::PostMessageW(program.frame, WM_COMMAND, ID_はがきファイル開く, 0);
    ASSERT_TRUE(running::AnswerFileDialog(program, file.wstring()));
    HWND box = running::WaitForOtherWindow(program, L"枠飾りなしで開きました", 20000);
    ASSERT_NE(box, nullptr) << running::Utf8(running::OtherWindowTexts(program));
    EXPECT_NE(running::WindowTexts(box).find(L"枠飾りが壊れているか"), std::wstring::npos);
    pctest::SaveScreenshot(pctest::CaptureWithPopups(program.frame, {box}), "decoration-damaged-notice");
    pctest::SendClick(::GetDlgItem(box, kOkButton), 5, 5);
    ASSERT_TRUE(pctest::WaitUntil([&] { return !::IsWindow(box); }, 10000));
    ASSERT_TRUE(pctest::WaitUntil([&] { return shown::ShownCardView(program.frame) != nullptr; }, 15000));
    pctest::SaveScreenshot(pctest::CaptureClient(program.frame), "decoration-damaged-card");

    // Saved again: the text frame is there, without its background, and the
    // file reads whole.
    ASSERT_TRUE(cardprogram::PostOverwriteSave(program, file, 15000)) << "上書き保存";
    SavedTextFrame saved;
    int undecorated = -1;
    ASSERT_TRUE(pctest::WaitUntil([&] {
        saved = ReadTextFrame(file);
        PCXDOC doc = PCX_Open();
        pcxtest::Request request(file);
        undecorated = doc && PCX_Load(doc, request.get(), nullptr) ? PCX_GetUndecoratedFrameCount(doc) : -1;
        PCX_Close(doc);
        return saved.loaded && undecorated >= 0;
    }, 10000, 200));
    EXPECT_EQ(undecorated, 0);
    EXPECT_GE(saved.margins.left, 0) << "the text frame";
    EXPECT_EQ(saved.background.type, 0);
    EXPECT_EQ(saved.decorationOn, 0);
    running::Close(program);
}

namespace {

// The shipped samples' colours: the first gradation (桜, pink downwards), the
// third letter-paper line (green dots) and the first photo frame (a brown
// wooden frame). Shades are taken loosely: the screen and the printed page
// scale the pictures.
bool IsSakura(int r, int g, int b) { return r > 235 && g >= 160 && g <= 236 && b >= 180 && b <= 242 && r - g >= 12; }
bool IsGreen(int r, int g, int b) { return g > r + 40 && g > b + 30 && r < 120; }
bool IsWood(int r, int g, int b) {
    return r >= 120 && r <= 230 && r - g >= 30 && r - g <= 70 && g - b >= 25 && g - b <= 60;
}

// What a picture of the card shows of the frame with the pink background and
// green lines: the pink's box, how much of that box it fills, and how many
// lines cross it (runs of rows with green in them).
struct FrameLook {
    int left = 1 << 30, top = 1 << 30, right = -1, bottom = -1;
    int pink = 0, lines = 0, columns = 0;  // green lines across and down the pink box
    int closestColumns = 1 << 30;           // the least distance between two lines down it
    double Aspect() const { return right > left && bottom > top ? double(right - left) / (bottom - top) : 0; }
    double Fill() const { return right > left && bottom > top ? double(pink) / ((right - left) * (bottom - top)) : 0; }
};

// at(x, y, rgb) for a width x height picture.
template <typename At>
FrameLook LookOf(int width, int height, At at) {
    FrameLook look;
    int rgb[3] = {};
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            at(x, y, rgb);
            if (IsSakura(rgb[0], rgb[1], rgb[2])) {
                ++look.pink;
                look.left = std::min(look.left, x), look.right = std::max(look.right, x + 1);
                look.top = std::min(look.top, y), look.bottom = std::max(look.bottom, y + 1);
            }
        }
    bool inLine = false;
    for (int y = std::max(0, look.top); y < look.bottom; ++y) {
        int green = 0;
        for (int x = look.left; x < look.right; ++x) {
            at(x, y, rgb);
            green += IsGreen(rgb[0], rgb[1], rgb[2]) ? 1 : 0;
        }
        look.lines += green >= 3 && !inLine ? 1 : 0;
        inLine = green >= 3;
    }
    inLine = false;
    int lastColumn = -1;
    for (int x = std::max(0, look.left); x < look.right; ++x) {
        int green = 0;
        for (int y = look.top; y < look.bottom; ++y) {
            at(x, y, rgb);
            green += IsGreen(rgb[0], rgb[1], rgb[2]) ? 1 : 0;
        }
        if (green >= 3 && !inLine) {
            ++look.columns;
            if (lastColumn >= 0)
                look.closestColumns = std::min(look.closestColumns, x - lastColumn);
            lastColumn = x;
        }
        inLine = green >= 3;
    }
    return look;
}

FrameLook ScreenLook(HWND frame) {
    HWND view = shown::ShownCardView(frame);
    if (!view)
        return {};
    RECT card{};
    ::GetWindowRect(view, &card);
    ::MapWindowPoints(nullptr, frame, reinterpret_cast<POINT*>(&card), 2);
    const pctest::Capture capture = pctest::CaptureClient(frame);
    const int left = std::max(0, static_cast<int>(card.left)), top = std::max(0, static_cast<int>(card.top));
    const int width = std::min(capture.width, static_cast<int>(card.right)) - left;
    const int height = std::min(capture.height, static_cast<int>(card.bottom)) - top;
    return LookOf(width, height, [&](int x, int y, int* rgb) {
        const COLORREF c = capture.At(left + x, top + y);
        rgb[0] = GetRValue(c), rgb[1] = GetGValue(c), rgb[2] = GetBValue(c);
    });
}

FrameLook PrintedLook(const pdfpages::PageImage& page) {
    return LookOf(page.width, page.height, [&](int x, int y, int* rgb) {
        for (int i = 0; i < 3; ++i)
            rgb[i] = page.At(x, y, i);
    });
}

// On a picture page of 枠飾り: its 画像 option (or フレームを選ぶ) clicked,
// the サンプル source shown first with the shipped library's first category,
// and its first thumbnail clicked; false when a step did not come.
bool ChooseFirstSample(HWND dialog, HWND option) {
    constexpr int kSources = 6031, kGrid = 6032;
    HWND sources = nullptr, grid = nullptr;
    pctest::SendClick(option, 5, 5);
    if (!pctest::WaitUntil([&] { return (sources = pctest::FindDescendantById(dialog, kSources)) != nullptr; }, 5000))
        return false;
    EXPECT_EQ(::SendMessageW(sources, TCM_GETITEMCOUNT, 0, 0), 3) << "the samples, photo boxes and a folder";
    EXPECT_EQ(::SendMessageW(sources, TCM_GETCURSEL, 0, 0), 0) << "the samples first";
    if (!pctest::WaitUntil([&] {
            grid = picturescreen::VisibleDescendant(dialog, kGrid);
            return grid != nullptr;
        }, 10000))
        return false;
    pctest::PumpFor(300);
    pctest::SendClick(grid, 24, 24);
    return true;
}

// 枠飾り's 背景 tab: 画像 and the first shipped sample (a pink gradation),
// previewed behind the frame, then OK; false when a step did not come.
bool PutFirstBackgroundSample(const running::Program& program, const char* shot) {
    constexpr int kPicture = 6028;
    HWND dialog = OpenDecoration(program), picture = nullptr;
    if (!dialog)
        return false;
    pctest::SendClick(::GetDlgItem(dialog, kBackgroundTab), 5, 5);
    if (!pctest::WaitUntil([&] { return (picture = pctest::FindDescendantById(dialog, kPicture)) != nullptr; }, 5000) ||
        !ChooseFirstSample(dialog, picture))
        return false;
    EXPECT_TRUE(pctest::WaitUntil([&] { return picturescreen::CardPixels(program.frame, IsSakura) > 300; }, 10000))
        << "the gradation behind the lines, previewed";
    pctest::SaveScreenshot(pctest::CaptureWithPopups(program.frame, {dialog}), shot);
    pctest::SendClick(::GetDlgItem(dialog, IDOK), 5, 5);
    return pctest::WaitUntil([&] { return !::IsWindow(dialog); }, 10000);
}

}  // namespace

// 写真フレーム･型抜き (no menu entry: a key or button of the user's sends it)
// opens 枠飾り on a text frame's third tab, 便せん. A shipped line sample and
// then a shipped gradation as 背景 decorate the frame, each OK one undo
// step; saved, reopened and printed, the page shows the pink where the
// screen did, filling its box alike, crossed by as many lines.
TEST(DecorationProgram, SampleLetterPaperAndBackgroundPrintAsTheScreenShowsThem) {
    constexpr int kPicture = 6028, kLines = 6029, kThickness = 9610, kLetterPaperTab = 6066, kVariantPicture = 6201,
                  kSampleGrid = 6032;
    pctest::TempDir dir;
    const std::filesystem::path file = dir.path() / std::filesystem::path(L"サンプルの便り.pcu");
    running::Program program = running::StartWithOwnColumns();
    ASSERT_NE(program.frame, nullptr);
    ASSERT_TRUE(NewCardWithTextFrame(program, file)) << "the new text frame";
    // Written across, so that the letter paper's lines run across the frame.
    ::SendMessageW(program.frame, WM_COMMAND, ID_横書きにする, 0);

    ::PostMessageW(program.frame, WM_COMMAND, ID_写真フレーム_型抜き, 0);
    HWND dialog = running::WaitForOtherWindow(program, L"便せんなし");
    ASSERT_NE(dialog, nullptr) << "枠飾り on its letter paper";
    EXPECT_EQ(::IsDlgButtonChecked(dialog, kLetterPaperTab), BST_CHECKED);
    HWND picture = nullptr;
    ASSERT_TRUE(pctest::WaitUntil([&] {
        picture = pctest::FindDescendantById(dialog, kPicture);
        return picture && pctest::FindDescendantById(dialog, kThickness);
    }, 5000)) << "the letter paper page";
    // Without letter paper the page shows its picture of the frame.
    HWND none = pctest::FindDescendantById(dialog, kVariantPicture);
    ASSERT_NE(none, nullptr) << "the picture of a frame without letter paper";
    EXPECT_NE(::SendMessageW(none, STM_GETIMAGE, IMAGE_BITMAP, 0), 0);
    RECT pictureRect{};
    ::GetWindowRect(none, &pictureRect);
    ::MapWindowPoints(nullptr, program.frame, reinterpret_cast<POINT*>(&pictureRect), 2);
    // Once painted (a busy machine paints late).
    pctest::Capture noPaper;
    EXPECT_TRUE(pctest::WaitUntil([&] {
        noPaper = pctest::CaptureWithPopups(program.frame, {dialog});
        return noPaper.At(pictureRect.left + 3, pictureRect.top + 3) == ::GetSysColor(COLOR_BTNFACE);
    }, 5000, 250)) << "the picture's ground in the dialog's own colour";
    pctest::SaveScreenshot(noPaper, "decoration-no-letter-paper-dialog");
    ASSERT_TRUE(ChooseFirstSample(dialog, picture)) << "the letter paper's samples";
    EXPECT_EQ(pctest::FindDescendantById(dialog, kVariantPicture), nullptr) << "the picture goes with the variant";
    HWND thickness = pctest::FindDescendantById(dialog, kThickness);
    ASSERT_TRUE(pctest::WaitUntil([&] { return ::IsWindowEnabled(thickness) != FALSE; }, 10000))
        << "a picture line, chosen at the click";
    // → chooses the next sample; after ライン and 画像 again the samples
    // come back at it, and → goes on to the third.
    const auto right = [&] {
        HWND grid = picturescreen::VisibleDescendant(dialog, kSampleGrid);
        ::PostMessageW(grid, WM_KEYDOWN, VK_RIGHT, 1);
        ::PostMessageW(grid, WM_KEYUP, VK_RIGHT, 0xC0000001);
        pctest::PumpFor(300);
    };
    right();
    pctest::SendClick(pctest::FindDescendantById(dialog, kLines), 5, 5);
    ASSERT_TRUE(pctest::WaitUntil([&] { return picturescreen::VisibleDescendant(dialog, kSampleGrid) == nullptr; }, 5000));
    pctest::SendClick(picture, 5, 5);
    ASSERT_TRUE(pctest::WaitUntil([&] { return picturescreen::VisibleDescendant(dialog, kSampleGrid) != nullptr; }, 10000));
    pctest::PumpFor(300);
    right();
    pctest::SendClick(thickness, 5, 5);
    ::SendMessageW(thickness, EM_SETSEL, 0, -1);
    running::PostTypedText(thickness, L"3");
    ASSERT_TRUE(pctest::WaitUntil([&] { return ControlText(thickness) == L"3"; }, 5000));
    pctest::SaveScreenshot(pctest::CaptureWithPopups(program.frame, {dialog}), "decoration-sample-line-dialog");
    pctest::SendClick(::GetDlgItem(dialog, IDOK), 5, 5);
    ASSERT_TRUE(pctest::WaitUntil([&] { return !::IsWindow(dialog); }, 10000));

    ASSERT_TRUE(PutFirstBackgroundSample(program, "decoration-sample-background-dialog"));

    ::SendMessageW(program.frame, WM_COMMAND, ID_取り消し, 0);
    SavedTextFrame saved = SaveAndRead(program, file);
    EXPECT_EQ(saved.background.type, 0) << "one undo takes the background back";
    EXPECT_EQ(saved.letterPaper.type, 2) << "and leaves the letter paper";
    ::SendMessageW(program.frame, WM_COMMAND, ID_取り消しを戻す, 0);
    saved = SaveAndRead(program, file);
    EXPECT_EQ(saved.background.type, 3) << "a picture";
    EXPECT_NE(saved.background.imageFileName.find(u"grad-001.png"), std::u16string::npos);
    EXPECT_TRUE(saved.background.fitPaper) << "a gradation is one picture over the frame";
    EXPECT_EQ(saved.letterPaper.type, 2) << "a picture line";
    EXPECT_NE(saved.letterPaper.imageFileName.find(u"line-003.png"), std::u16string::npos)
        << "the third sample: the second page of samples came back at the second";
    EXPECT_FALSE(saved.letterPaper.fitLine) << "a line sample repeats along its line";
    EXPECT_EQ(saved.letterPaper.width, 300);

    // No selection handles over the frame while the screen is measured.
    ::SendMessageW(program.frame, WM_COMMAND, ID_枠選択解除, 0);
    pctest::PumpFor(500);
    const FrameLook screen = ScreenLook(program.frame);
    pctest::SaveScreenshot(pctest::CaptureClient(program.frame), "decoration-sample-card");
    const pdfpages::PageImage page = ReopenAndPrint(program, file, dir, "samples", 100);
    ASSERT_EQ(page.channels, 3) << "the printed page";
    const FrameLook printed = PrintedLook(page);
    ASSERT_GT(screen.pink, 300) << "the gradation on the screen";
    ASSERT_GT(printed.pink, 300) << "the gradation on the page";
    EXPECT_NEAR(printed.Aspect(), screen.Aspect(), screen.Aspect() * 0.08) << "the frame's shape";
    EXPECT_NEAR(printed.Fill(), screen.Fill(), 0.12) << "how much of the frame the gradation fills";
    EXPECT_GE(screen.lines, 2);
    EXPECT_EQ(printed.lines, screen.lines) << "the letter paper's lines";
    running::Close(program);
}

// 写真フレーム･型抜き on a picture frame opens on 写真フレーム; フレームを選ぶ
// and the first shipped frame lay a wooden frame over the photo, saved and
// printed.
TEST(DecorationProgram, AShippedPhotoFrameFromTheThirdTabGoesOverThePhoto) {
    constexpr int kPhotoFrameTab = 6066, kChoose = 6028;
    pctest::TempDir dir;
    const std::filesystem::path file = dir.path() / std::filesystem::path(L"額縁の写真.pcu");
    const std::filesystem::path photos = dir.path() / "photos";
    ASSERT_FALSE(picturescreen::SunriseIn(photos).empty());
    running::Program program = running::StartWithOwnColumns();
    ASSERT_NE(program.frame, nullptr);
    ASSERT_NE(cardprogram::NewBackCardSavedAs(program, file), nullptr);
    ASSERT_NE(picturescreen::AddPictureFromFolder(program, photos), nullptr);
    ASSERT_TRUE(pctest::WaitUntil([&] { return picturescreen::OrangePixels(program.frame) > 500; }, 15000))
        << "the photo on the card";
    EXPECT_LT(picturescreen::CardPixels(program.frame, IsWood), 20);

    ::PostMessageW(program.frame, WM_COMMAND, ID_写真フレーム_型抜き, 0);
    HWND dialog = running::WaitForOtherWindow(program, L"フレームなし");
    ASSERT_NE(dialog, nullptr) << "枠飾り on its photo frame";
    EXPECT_EQ(::IsDlgButtonChecked(dialog, kPhotoFrameTab), BST_CHECKED);
    HWND choose = nullptr;
    ASSERT_TRUE(pctest::WaitUntil([&] { return (choose = pctest::FindDescendantById(dialog, kChoose)) != nullptr; }, 5000));
    ASSERT_TRUE(ChooseFirstSample(dialog, choose)) << "the photo frames' samples";
    // The dialog covers most of the card: only the strip left of it shows,
    // narrower when a kept frame size makes the card smaller (175 there).
    int wood = 0;
    EXPECT_TRUE(pctest::WaitUntil([&] { return (wood = picturescreen::CardPixels(program.frame, IsWood)) > 100; }, 10000))
        << "the frame over the photo, previewed: " << wood;
    pctest::SaveScreenshot(pctest::CaptureWithPopups(program.frame, {dialog}), "decoration-sample-photo-frame-dialog");
    pctest::SendClick(::GetDlgItem(dialog, IDOK), 5, 5);
    ASSERT_TRUE(pctest::WaitUntil([&] { return !::IsWindow(dialog); }, 10000));

    cardprogram::PostOverwriteSave(program, file, 15000);
    int word = -1;
    std::u16string framePath;
    ASSERT_TRUE(pctest::WaitUntil([&] { return ReadPhotoFrame(file, word, framePath); }, 10000, 200));
    EXPECT_EQ(word, 3) << "a photo frame, no cutout";
    EXPECT_NE(framePath.find(u"frame-001.png"), std::u16string::npos);

    const pdfpages::PageImage printed = ReopenAndPrint(program, file, dir, "sample-photo-frame");
    ASSERT_EQ(printed.channels, 3) << "the printed page";
    const int printedWood = PrintedPixels(printed, &IsWood);
    EXPECT_GT(printedWood, 20) << "the photo frame printed";
    running::Close(program);
}

// The same on a frame written down the card: a 縦書き用 line sample (its
// lines turned to run down the frame) and the gradation behind it print as
// the screen shows them: lines down the frame, as many on the page as on the
// screen, evenly spaced on both (the screen drew a second line beside some
// where the repeated picture met the next column).
TEST(DecorationProgram, VerticalLetterPaperPrintsAsTheScreenShowsIt) {
    constexpr int kPicture = 6028, kTree = 6296, kSampleGrid = 6032;
    pctest::TempDir dir;
    const std::filesystem::path file = dir.path() / std::filesystem::path(L"縦書きの便り.pcu");
    running::Program program = running::StartWithOwnColumns();
    ASSERT_NE(program.frame, nullptr);
    ASSERT_TRUE(NewCardWithTextFrame(program, file)) << "the new text frame";
    ::SendMessageW(program.frame, WM_COMMAND, ID_縦書きにする, 0);

    ::PostMessageW(program.frame, WM_COMMAND, ID_写真フレーム_型抜き, 0);
    HWND dialog = running::WaitForOtherWindow(program, L"便せんなし");
    ASSERT_NE(dialog, nullptr) << "枠飾り on its letter paper";
    HWND picture = nullptr;
    ASSERT_TRUE(pctest::WaitUntil([&] { return (picture = pctest::FindDescendantById(dialog, kPicture)) != nullptr; },
                                  5000))
        << "the letter paper page";
    ASSERT_TRUE(ChooseFirstSample(dialog, picture)) << "the letter paper's samples";
    // Down the tree from 横書き用 to 縦書き用; its third sample (green) by the arrow keys.
    HWND tree = picturescreen::VisibleDescendant(dialog, kTree);
    ASSERT_NE(tree, nullptr) << "the samples' tree";
    ASSERT_TRUE(pctest::WaitUntil([&] { return ::SendMessageW(tree, TVM_GETNEXTITEM, TVGN_CARET, 0) != 0; }, 5000))
        << "横書き用 chosen first";
    const auto first = ::SendMessageW(tree, TVM_GETNEXTITEM, TVGN_CARET, 0);
    ::PostMessageW(tree, WM_KEYDOWN, VK_DOWN, 1);
    ::PostMessageW(tree, WM_KEYUP, VK_DOWN, 0xC0000001);
    ASSERT_TRUE(pctest::WaitUntil([&] { return ::SendMessageW(tree, TVM_GETNEXTITEM, TVGN_CARET, 0) != first; }, 5000))
        << "縦書き用 chosen in the tree";
    HWND grid = nullptr;
    ASSERT_TRUE(pctest::WaitUntil([&] { return (grid = picturescreen::VisibleDescendant(dialog, kSampleGrid)) != nullptr; },
                                  10000));
    pctest::PumpFor(300);
    pctest::SendClick(grid, 24, 24);
    for (int step = 0; step < 2; ++step) {
        pctest::PumpFor(300);
        ::PostMessageW(grid, WM_KEYDOWN, VK_RIGHT, 1);
        ::PostMessageW(grid, WM_KEYUP, VK_RIGHT, 0xC0000001);
    }
    pctest::PumpFor(300);
    pctest::SaveScreenshot(pctest::CaptureWithPopups(program.frame, {dialog}), "decoration-vertical-line-dialog");
    pctest::SendClick(::GetDlgItem(dialog, IDOK), 5, 5);
    ASSERT_TRUE(pctest::WaitUntil([&] { return !::IsWindow(dialog); }, 10000));
    EXPECT_NE(SaveAndRead(program, file).letterPaper.imageFileName.find(u"linev-003.png"), std::u16string::npos)
        << "the third 縦書き用 sample";

    ASSERT_TRUE(PutFirstBackgroundSample(program, "decoration-vertical-background-dialog"));
    const SavedTextFrame saved = SaveAndRead(program, file);
    EXPECT_EQ(saved.background.type, 3) << "the gradation sample";
    EXPECT_NE(saved.letterPaper.imageFileName.find(u"linev-003.png"), std::u16string::npos) << "and the lines kept";

    ::SendMessageW(program.frame, WM_COMMAND, ID_枠選択解除, 0);
    pctest::PumpFor(500);
    const FrameLook screen = ScreenLook(program.frame);
    pctest::SaveScreenshot(pctest::CaptureClient(program.frame), "decoration-vertical-card");
    const pdfpages::PageImage page = ReopenAndPrint(program, file, dir, "vertical", 100);
    ASSERT_EQ(page.channels, 3) << "the printed page";
    const FrameLook printed = PrintedLook(page);
    ASSERT_GT(screen.pink, 300) << "the gradation on the screen";
    ASSERT_GT(printed.pink, 300) << "the gradation on the page";
    EXPECT_NEAR(printed.Aspect(), screen.Aspect(), screen.Aspect() * 0.08) << "the frame's shape";
    EXPECT_GE(screen.columns, 2) << "the lines run down the frame";
    // The pink box's edges fall a pixel either side of a line on the screen.
    EXPECT_NEAR(printed.columns, screen.columns, 1) << "the letter paper's lines";
    // Evenly spaced on the screen as on the page: a picture line repeated
    // along each column must not show a second line beside the next one.
    const double spacing = double(screen.right - screen.left) / screen.columns;
    EXPECT_GT(screen.closestColumns, spacing / 2) << "a line drawn twice on the screen";
    EXPECT_GT(printed.closestColumns, double(printed.right - printed.left) / printed.columns / 2) << "on the page";
    running::Close(program);
}
