// The card document's file commands in the running program, driven from
// outside: a card named on the command line, closed with each answer of the
// save question, opened again from the File menu's recent files, kept or
// saved on exit, and written as a picture.
#include <windows.h>

#include <commctrl.h>
#include <gdiplus.h>
#include <shlobj.h>

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "CardProgramKit.h"
#include "LayoutFixtures.h"
#include "MailProgramForTest.h"
#include "RunningProgram.h"
#include "ShownCard.h"
#include "TestSupport.h"
#include "WindowTestKit.h"
#include "commands/CommandIds.h"
#include "layout/Pcx.h"
#include "layout/win/PictureCache.h"
#include "print/PaperSelectDlg.h"
#include "uilib/text/WideString.h"

namespace {

constexpr int kYesButton = 1008, kNoButton = 1009, kCancelButton = 1010;
constexpr int kFileTypeCombo = running::kFileFormatBox;  // the image output saves
constexpr int kFileNameBox = running::kFileNameBox;
const wchar_t kSaveQuestion[] = L"変更を保存しますか";

using shown::ShownCardTitle;

bool WaitForCardTitle(HWND frame, const std::wstring& title) {
    return pctest::WaitUntil([&] { return ShownCardTitle(frame) == title; }, 10000);
}

// The number of text frames the card file holds; -1 when it cannot be read.
int TextFramesInFile(const std::filesystem::path& file) {
    PCXDOC doc = PCX_Open();
    pcxtest::Request request(file);
    int frames = -1;
    if (doc && PCX_Load(doc, request.get(), nullptr) != 0) {
        frames = 0;
        for (int i = 0; i < PCX_GetAreaCount(doc); ++i)
            frames += PCX_GetAreaData(doc, i)->areaType == 6 ? 1 : 0;
    }
    PCX_Close(doc);
    return frames;
}

// Answers the save question the command brought up with the button.
bool AnswerSaveQuestion(const running::Program& program, int button) {
    HWND box = running::WaitForOtherWindow(program, kSaveQuestion);
    if (!box) {
        pctest::SaveScreenshot(pctest::CaptureWithPopups(program.frame, running::OtherWindows(program)), "cardcmds-debug");
        return false;
    }
    ::PostMessageW(box, WM_COMMAND, static_cast<WPARAM>(button), 0);
    return pctest::WaitUntil([&] { return !::IsWindow(box); }, 10000);
}

// A card with one text frame, saved under a Japanese name.
std::filesystem::path SaveCard(const pctest::TempDir& dir, const wchar_t* name) {
    const std::filesystem::path file = dir.path() / std::filesystem::path(name);
    pcxtest::CardFixture card;
    pcxtest::Request request(file);
    EXPECT_NE(PCX_SaveAs(card.doc, request.get(), 0), 0);
    return file;
}

TEST(CardDocumentProgram, CardFromTheCommandLineIsClosedWithEachAnswerAndAskedAboutOnExit) {
    pctest::TempDir dir;
    const std::filesystem::path file = SaveCard(dir, L"三重県津市　叔母へ年賀.pco");
    const int framesAtFirst = TextFramesInFile(file);
    ASSERT_GT(framesAtFirst, 0);
    const std::wstring title = L"おもて面：三重県津市　叔母へ年賀";

    running::Program program = running::Launch(L"\"" + file.wstring() + L"\"", SW_SHOWMAXIMIZED);
    ASSERT_NE(program.frame, nullptr);
    if (!WaitForCardTitle(program.frame, title)) {
        pctest::SaveScreenshot(pctest::CaptureWithPopups(program.frame, running::OtherWindows(program)), "cardcmds-debug");
        FAIL() << WideToCp932(ShownCardTitle(program.frame)) << " / " << WideToCp932(running::OtherWindowTexts(program));
    }
    const auto change = [&] {
        // The open must have finished before the next command comes.
        ::WaitForInputIdle(program.process.Handle(), 5000);
        ::SendMessageW(program.frame, WM_COMMAND, ID_文章作成, 0);
        pctest::PumpFor(200);
    };

    // Cancel keeps the changed card open and the file as it was.
    change();
    ::PostMessageW(program.frame, WM_COMMAND, ID_閉じる, 0);
    HWND box = running::WaitForOtherWindow(program, kSaveQuestion);
    ASSERT_NE(box, nullptr);
    EXPECT_NE(running::WindowTexts(box).find(L"'三重県津市　叔母へ年賀.pco'"), std::wstring::npos);
    pctest::SaveScreenshot(pctest::CaptureWithPopups(program.frame, {box}), "cardcmds-close-question");
    ::PostMessageW(box, WM_COMMAND, kCancelButton, 0);
    ASSERT_TRUE(pctest::WaitUntil([&] { return !::IsWindow(box); }, 10000));
    pctest::PumpFor(300);
    EXPECT_EQ(ShownCardTitle(program.frame), title + L" *");
    EXPECT_EQ(TextFramesInFile(file), framesAtFirst);

    // No closes it unsaved; the front side gets a new empty card.
    ::PostMessageW(program.frame, WM_COMMAND, ID_閉じる, 0);
    ASSERT_TRUE(AnswerSaveQuestion(program, kNoButton));
    EXPECT_TRUE(pctest::WaitUntil([&] { return ShownCardTitle(program.frame) == L"おもて面"; }, 10000))
        << ShownCardTitle(program.frame).size();
    // The caption names the new card at once, as it names a card made new.
    EXPECT_EQ(running::FrameTitle(program.frame).rfind(L"ポルタカード - [無題 / ", 0), 0u)
        << WideToCp932(running::FrameTitle(program.frame));
    EXPECT_EQ(TextFramesInFile(file), framesAtFirst);

    // Opened again from the File menu's first recent card, changed, and
    // closed with yes: the change is in the file.
    ::PostMessageW(program.frame, WM_COMMAND, ID_はがきファイル履歴1, 0);
    ASSERT_TRUE(WaitForCardTitle(program.frame, title));
    change();
    ::PostMessageW(program.frame, WM_COMMAND, ID_閉じる, 0);
    ASSERT_TRUE(AnswerSaveQuestion(program, kYesButton));
    // The file is read only once the card has closed: a read while the
    // program writes it would make its save fail.
    EXPECT_TRUE(WaitForCardTitle(program.frame, L"おもて面")) << WideToCp932(ShownCardTitle(program.frame));
    EXPECT_EQ(TextFramesInFile(file), framesAtFirst + 1);

    // Exit with a changed card asks too: cancel keeps the program running,
    // yes saves and ends it.
    ::PostMessageW(program.frame, WM_COMMAND, ID_はがきファイル履歴1, 0);
    ASSERT_TRUE(WaitForCardTitle(program.frame, title));
    change();
    EXPECT_EQ(ShownCardTitle(program.frame), title + L" *");
    pctest::SaveScreenshot(pctest::CaptureClient(program.frame), "cardcmds-before-exit");
    ::PostMessageW(program.frame, WM_COMMAND, ID_ポルタカードの終了, 0);
    ASSERT_TRUE(AnswerSaveQuestion(program, kCancelButton));
    pctest::PumpFor(500);
    EXPECT_TRUE(::IsWindow(program.frame));
    EXPECT_EQ(TextFramesInFile(file), framesAtFirst + 1);
    ::PostMessageW(program.frame, WM_COMMAND, ID_ポルタカードの終了, 0);
    ASSERT_TRUE(AnswerSaveQuestion(program, kYesButton));
    EXPECT_EQ(program.process.WaitForExit(30000), 0u);
    program = running::Program{};
    EXPECT_EQ(TextFramesInFile(file), framesAtFirst + 2);
}

// A card on A4, a paper the addressee side does not offer, named on the
// command line: it opens as it is and the user is told which paper it is.
std::vector<char> FileBytes(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// 上書保存 with the backup option on, as a new user has it: the file written
// over stays beside the card, its extension's first letter made "$".
TEST(CardDocumentProgram, AnOverwriteSaveKeepsTheFileItWritesOverBesideIt) {
    pctest::TempDir dir;
    const std::filesystem::path file = dir.path() / std::filesystem::path(L"年賀状2027（実家あて）.pcu");
    const std::filesystem::path kept = dir.path() / std::filesystem::path(L"年賀状2027（実家あて）.$cu");
    running::Program program = running::Start();
    ASSERT_NE(program.frame, nullptr);
    ASSERT_NE(cardprogram::NewBackCardSavedAs(program, file), nullptr);
    EXPECT_FALSE(std::filesystem::exists(kept)) << "save as writes no backup of a new file";
    const std::vector<char> first = FileBytes(file);
    const int framesBefore = TextFramesInFile(file);
    ASSERT_GE(framesBefore, 0);
    ASSERT_TRUE(cardprogram::AddTextFrameTyped(program, L"謹賀新年　旧年中は大変お世話になりました"));
    ASSERT_TRUE(cardprogram::PostOverwriteSave(program, file, 15000));
    ASSERT_TRUE(pctest::WaitUntil([&] { return TextFramesInFile(file) == framesBefore + 1; }, 10000));
    ASSERT_TRUE(std::filesystem::exists(kept));
    EXPECT_EQ(FileBytes(kept), first) << "the backup is the card as it was saved before";
    EXPECT_EQ(TextFramesInFile(kept), framesBefore);
    // A second change and save: the backup is the first save's card now.
    const std::vector<char> second = FileBytes(file);
    ASSERT_TRUE(cardprogram::AddTextFrameTyped(program, L"本年もどうぞよろしくお願い申し上げます"));
    ASSERT_TRUE(cardprogram::PostOverwriteSave(program, file, 15000));
    ASSERT_TRUE(pctest::WaitUntil([&] { return TextFramesInFile(file) == framesBefore + 2; }, 10000))
        << running::Utf8(running::OtherWindowTexts(program));
    EXPECT_EQ(FileBytes(kept), second);
    EXPECT_EQ(TextFramesInFile(kept), framesBefore + 1);
    running::Close(program);
}

TEST(CardDocumentProgram, CardOnAPaperItsSideDoesNotOfferOpensWithANotice) {
    pctest::TempDir dir;
    const std::filesystem::path file = dir.path() / std::filesystem::path(L"年賀状2027（家族）.pco");
    {
        pcxtest::CardFixture card;
        PcxDocumentData* record = PCX_GetDocumentData(card.doc);
        record->paperId = 40;  // A4 in the shipped dictionary: the message side's paper
        record->paperRect = {0, 0, 21000, 29700};
        pcxtest::Request request(file);
        ASSERT_NE(PCX_SaveAs(card.doc, request.get(), 0), 0);
    }
    running::Program program = running::Launch(L"\"" + file.wstring() + L"\"", SW_SHOWMAXIMIZED);
    ASSERT_NE(program.frame, nullptr);
    HWND box = running::WaitForOtherWindow(program, L"この面ではポルタカードで使えない用紙です", 20000);
    ASSERT_NE(box, nullptr) << WideToCp932(running::OtherWindowTexts(program));
    EXPECT_NE(running::WindowTexts(box).find(L"このはがきの用紙「A4」は"), std::wstring::npos)
        << WideToCp932(running::WindowTexts(box));
    pctest::SaveScreenshot(pctest::CaptureWithPopups(program.frame, {box}), "card-paper-notice");
    ::PostMessageW(box, WM_COMMAND, kYesButton, 0);  // the box's one button
    ASSERT_TRUE(pctest::WaitUntil([&] { return !::IsWindow(box); }, 10000));
    EXPECT_TRUE(WaitForCardTitle(program.frame, L"おもて面：年賀状2027（家族）")) << WideToCp932(ShownCardTitle(program.frame));
    EXPECT_TRUE(running::OtherWindows(program).empty()) << WideToCp932(running::OtherWindowTexts(program));
    running::Close(program);
}

// A write-protected card: 上書き保存 says why it cannot write there and asks
// for another name; the protected file keeps what it had.
TEST(CardDocumentProgram, AWriteProtectedCardIsSavedUnderAnotherName) {
    pctest::TempDir dir;
    const std::filesystem::path file = SaveCard(dir, L"喪中はがき　髙橋家.pco");
    const std::filesystem::path other = dir.path() / std::filesystem::path(L"喪中はがき　髙橋家（控え）.pco");
    const int framesAtFirst = TextFramesInFile(file);
    ASSERT_GT(framesAtFirst, 0);
    ASSERT_TRUE(::SetFileAttributesW(file.c_str(), FILE_ATTRIBUTE_READONLY));
    struct Writable {
        std::wstring path;
        ~Writable() { ::SetFileAttributesW(path.c_str(), FILE_ATTRIBUTE_NORMAL); }
    } writable{file.wstring()};

    running::Program program = running::Launch(L"\"" + file.wstring() + L"\"", SW_SHOWMAXIMIZED);
    ASSERT_NE(program.frame, nullptr);
    ASSERT_TRUE(WaitForCardTitle(program.frame, L"おもて面：喪中はがき　髙橋家"));
    ::WaitForInputIdle(program.process.Handle(), 5000);
    ::SendMessageW(program.frame, WM_COMMAND, ID_文章作成, 0);
    ASSERT_TRUE(WaitForCardTitle(program.frame, L"おもて面：喪中はがき　髙橋家 *"));

    ::PostMessageW(program.frame, WM_COMMAND, ID_はがき上書き保存, 0);
    HWND box = running::WaitForOtherWindow(program, L"上書き保存できません");
    ASSERT_NE(box, nullptr) << WideToCp932(running::OtherWindowTexts(program));
    EXPECT_NE(running::WindowTexts(box).find(L"「喪中はがき　髙橋家.pco」"), std::wstring::npos)
        << WideToCp932(running::WindowTexts(box));
    pctest::SaveScreenshot(pctest::CaptureWithPopups(program.frame, {box}), "card-save-protected");
    ::PostMessageW(box, WM_COMMAND, kYesButton, 0);  // the box's one button
    ASSERT_TRUE(running::AnswerFileDialog(program, other.wstring()));
    ASSERT_TRUE(WaitForCardTitle(program.frame, L"おもて面：喪中はがき　髙橋家（控え）"))
        << WideToCp932(ShownCardTitle(program.frame)) << " / " << WideToCp932(running::OtherWindowTexts(program));
    EXPECT_EQ(TextFramesInFile(other), framesAtFirst + 1);
    EXPECT_EQ(TextFramesInFile(file), framesAtFirst);
    running::Close(program);
}

BOOL CALLBACK FindShownPaneNamed(HWND window, LPARAM data) {
    auto* wanted = reinterpret_cast<std::pair<const wchar_t*, bool>*>(data);
    wchar_t text[64] = {};
    ::GetWindowTextW(window, text, 64);
    if (::IsWindowVisible(window) && std::wstring(text) == wanted->first)
        wanted->second = true;
    return TRUE;
}

// Whether a window of the frame with that text is on screen: a pane by its
// window name, a button by its label.
bool ShownWindowNamed(HWND frame, const wchar_t* name) {
    std::pair<const wchar_t*, bool> wanted{name, false};
    ::EnumChildWindows(frame, &FindShownPaneNamed, reinterpret_cast<LPARAM>(&wanted));
    return wanted.second;
}

// A double click on a card's address frame opens the screen that sets it
// up: the address entry card, or on the reply half of a reply card (whose
// addressee frames carry the sender) the sender screen.
TEST(CardDocumentProgram, DoubleClickOnTheAddressFrameOpensItsScreen) {
    struct Row {
        std::int32_t paper;  // in the shipped dictionary
        double width;        // its width, 0.01 mm
        const wchar_t* shown;  // a window of the screen that opens
        const char* shot;
    };
    const Row rows[] = {{2, 10000, L"CardView", "card-address-frame-screen"},        // 年賀はがき
                        {7, 20000, L"差出人枠を追加", "card-address-frame-reply-screen"}};   // 往復はがき（返信）
    for (const Row& row : rows) {
        pctest::TempDir dir;
        const std::filesystem::path file = dir.path() / std::filesystem::path(L"三重県四日市市の𠮷田様.pco");
        PcxRect address{};
        {
            pcxtest::CardFixture card;
            PcxDocumentData* record = PCX_GetDocumentData(card.doc);
            record->paperId = row.paper;
            for (int i = 0; i < PCX_GetAreaCount(card.doc); ++i)
                if (PCX_GetAreaData(card.doc, i)->areaType == 1)
                    address = PCX_GetAreaData(card.doc, i)->rect;
            pcxtest::Request request(file);
            ASSERT_NE(PCX_SaveAs(card.doc, request.get(), 0), 0);
        }
        running::Program program = running::Launch(L"\"" + file.wstring() + L"\"", SW_SHOWMAXIMIZED);
            ASSERT_NE(program.frame, nullptr);
        ASSERT_TRUE(WaitForCardTitle(program.frame, L"おもて面：三重県四日市市の𠮷田様")) << row.paper;
        ASSERT_FALSE(ShownWindowNamed(program.frame, row.shown)) << row.paper;
        HWND view = shown::ShownCardView(program.frame);
        ASSERT_NE(view, nullptr);
        // The paper, once painted in its own proportions (a reply card is
        // laid out across after loading).
        const RECT paper = shown::WaitForShownPaper(program.frame, view, row.width / 14800.0);
        ASSERT_GT(paper.right, 0) << row.paper;
        const double unitsPerPixel = row.width / double(paper.right - paper.left);
        const int x = paper.left + int((address.left + address.right) / 2 / unitsPerPixel);
        const int y = paper.top + int((address.top + address.bottom) / 2 / unitsPerPixel);
        pctest::SendClick(view, x, y, true);
        EXPECT_TRUE(pctest::WaitUntil([&] { return ShownWindowNamed(program.frame, row.shown); }, 10000))
            << row.paper << WideToCp932(running::WindowTexts(program.frame));
        ::WaitForInputIdle(program.process.Handle(), 5000);
        pctest::SaveScreenshot(pctest::CaptureClient(program.frame), row.shot);
        // Closed from the address book: closed beside the entry card, the
        // program faults (see the disabled case below).
        ::SendMessageW(program.frame, WM_COMMAND, ID_住所録編集, 0);
        running::Close(program);
    }
}

// Closing with the address entry card shown beside an opened card: the card
// window must not call the address card's view after it is gone (an access
// violation shows in the exit code).
TEST(CardDocumentProgram, ClosingWithTheAddressEntryCardBesideAnOpenedCardEndsCleanly) {
    pctest::TempDir dir;
    const std::filesystem::path file = SaveCard(dir, L"年賀状2027（家族）.pco");
    running::Program program = running::Launch(L"\"" + file.wstring() + L"\"", SW_SHOWMAXIMIZED);
    ASSERT_NE(program.frame, nullptr);
    ASSERT_TRUE(WaitForCardTitle(program.frame, L"おもて面：年賀状2027（家族）"));
    ::SendMessageW(program.frame, WM_COMMAND, ID_宛先設定を表示, 0);
    EXPECT_TRUE(pctest::WaitUntil([&] { return ShownWindowNamed(program.frame, L"CardView"); }, 10000));
    ::WaitForInputIdle(program.process.Handle(), 5000);
    running::Close(program);
}

// A picture of the whole 100 × 148 mm card at 100 % (378 × 559 dots) with
// something drawn on it.
void ExpectPictureOfTheCard(const std::filesystem::path& picture, UINT width = 378, UINT height = 559) {
    ASSERT_TRUE(qn::pcx::StartGdiPlus());
    Gdiplus::Bitmap read(picture.c_str());
    ASSERT_EQ(read.GetLastStatus(), Gdiplus::Ok);
    EXPECT_EQ(read.GetWidth(), width);
    EXPECT_EQ(read.GetHeight(), height);
    int inked = 0;
    for (UINT y = 0; y < read.GetHeight(); y += 2)
        for (UINT x = 0; x < read.GetWidth(); x += 2) {
            Gdiplus::Color color;
            read.GetPixel(static_cast<INT>(x), static_cast<INT>(y), &color);
            inked += (color.GetR() < 200 || color.GetG() < 200 || color.GetB() < 200) ? 1 : 0;
        }
    EXPECT_GT(inked, 50) << "the picture is blank";
}

TEST(CardDocumentProgram, ImageOutputWritesThePictureOfTheShownCard) {
    pctest::TempDir dir;
    const std::filesystem::path file = SaveCard(dir, L"髙橋家　寒中見舞い.pco");
    const std::filesystem::path picture = dir.path() / std::filesystem::path(L"寒中見舞いの画像.png");
    running::Program program = running::Launch(L"\"" + file.wstring() + L"\"", SW_SHOWMAXIMIZED);
    ASSERT_NE(program.frame, nullptr);
    ASSERT_TRUE(WaitForCardTitle(program.frame, L"おもて面：髙橋家　寒中見舞い"));

    ::PostMessageW(program.frame, WM_COMMAND, ID_画像形式で保存, 0);
    HWND dialog = running::WaitForOtherWindow(program, L"", 15000, kFileTypeCombo);
    ASSERT_NE(dialog, nullptr);
    // The PNG type chosen in the type box, the name typed without extension.
    HWND types = ::GetDlgItem(dialog, kFileTypeCombo);
    const LRESULT png = ::SendMessageW(types, CB_FINDSTRING, static_cast<WPARAM>(-1),
                                       reinterpret_cast<LPARAM>(L"PNG"));
    ASSERT_GE(png, 0);
    ::SendMessageW(types, CB_SETCURSEL, static_cast<WPARAM>(png), 0);
    // What a user's pick sends: the choice confirmed, then changed.
    for (WORD code : {WORD{CBN_SELENDOK}, WORD{CBN_SELCHANGE}})
        ::SendMessageW(dialog, WM_COMMAND, MAKEWPARAM(kFileTypeCombo, code), reinterpret_cast<LPARAM>(types));
    pctest::PumpFor(200);
    pctest::SaveScreenshot(pctest::CaptureWithPopups(program.frame, {dialog}), "cardcmds-image-dialog");
    // The dialog starts beside the card, under the card's name, which takes
    // the picked type's extension.
    wchar_t shown[MAX_PATH] = {};
    ::GetDlgItemTextW(dialog, kFileNameBox, shown, MAX_PATH);
    EXPECT_EQ(std::wstring(shown), L"髙橋家　寒中見舞い.png");
    const std::wstring typed = (dir.path() / std::filesystem::path(L"寒中見舞いの画像")).wstring();
    ::SetDlgItemTextW(dialog, kFileNameBox, typed.c_str());
    ::PostMessageW(dialog, WM_COMMAND, IDOK, 0);
    if (!pctest::WaitUntil([&] { return std::filesystem::exists(picture); }, 15000)) {
        pctest::SaveScreenshot(pctest::CaptureWithPopups(program.frame, running::OtherWindows(program)), "cardcmds-debug2");
        std::string names;
        for (const auto& entry : std::filesystem::directory_iterator(dir.path()))
            names += WideToCp932(entry.path().filename().wstring()) + " ";
        FAIL() << WideToCp932(running::OtherWindowTexts(program)) << " files: " << names;
    }
    pctest::PumpFor(300);

    ExpectPictureOfTheCard(picture);
    // A copy for a person to look at beside the screenshots.
    std::error_code error;
    const std::string shots = pctest::OptionalPathFromEnvironment("PC_SCREENSHOT_DIR");
    if (!shots.empty())
        std::filesystem::copy_file(picture, std::filesystem::path(pctest::WindowsPath(shots)) / "cardcmds-image-output.png",
                                   std::filesystem::copy_options::overwrite_existing, error);
    running::Close(program);
}

// A send-to destination of its own for the test, gone afterwards: a folder
// in the user's SendTo folder, whose name sorts before any other there.
struct SendToDestinationForTest {
    std::filesystem::path folder;
    SendToDestinationForTest() {
        PWSTR path = nullptr;
        if (SUCCEEDED(::SHGetKnownFolderPath(FOLDERID_SendTo, KF_FLAG_CREATE, nullptr, &path)) && path)
            folder = std::filesystem::path(path) / (L"!年賀状の控え（三重県）" + std::to_wstring(::GetCurrentProcessId()));
        ::CoTaskMemFree(path);
        std::error_code error;
        if (!folder.empty())
            std::filesystem::create_directories(folder, error);
    }
    ~SendToDestinationForTest() {
        std::error_code error;
        if (!folder.empty())
            std::filesystem::remove_all(folder, error);
    }
};

// Where the program writes the pictures it sends (its work folder when no
// folder module is installed, as in the tests).
std::filesystem::path SendPictureWorkFolder() {
    wchar_t appData[MAX_PATH] = {};
    if (FAILED(::SHGetFolderPathW(nullptr, CSIDL_APPDATA, nullptr, SHGFP_TYPE_CURRENT, appData)))
        return {};
    return std::filesystem::path(appData) / L"Corvanta" / L"PORTACD" / L"WORK";
}

std::wstring SendDialogText(HWND dialog, int id) {
    wchar_t text[64] = {};
    ::GetDlgItemTextW(dialog, id, text, 64);
    return text;
}

// 送信 with 画像の大きさ: the card goes to the destination as a picture of
// the dots the size dialog told.
TEST(CardDocumentProgram, SendGoesOutAtThePictureSizeChosen) {
    constexpr int kSendList = 11000, kSizeButton = 11108, kRatio = 11116, kPercent = 11117, kAcross = 11118,
                  kDown = 11119;
    pctest::TempDir dir;
    const SendToDestinationForTest destination;
    ASSERT_FALSE(destination.folder.empty());
    const std::filesystem::path file = SaveCard(dir, L"年賀状2027（𠮷田家）.pco");
    const std::filesystem::path work = SendPictureWorkFolder();
    const std::wstring pictureName = L"年賀状2027（𠮷田家）.gif";
    std::error_code error;
    // A picture left by an earlier run would make this one another name.
    std::filesystem::remove(work / pictureName, error);
    running::Program program = running::Launch(L"\"" + file.wstring() + L"\"", SW_SHOWMAXIMIZED);
    ASSERT_NE(program.frame, nullptr);
    ASSERT_TRUE(WaitForCardTitle(program.frame, L"おもて面：年賀状2027（𠮷田家）"));

    ::PostMessageW(program.frame, WM_COMMAND, ID_送信, 0);
    HWND send = running::WaitForOtherWindow(program, L"", 15000, kSendList);
    ASSERT_NE(send, nullptr) << WideToCp932(running::OtherWindowTexts(program));
    HWND list = ::GetDlgItem(send, kSendList);
    ASSERT_GE(::SendMessageW(list, LVM_GETITEMCOUNT, 0, 0), 1);
    ::PostMessageW(list, WM_KEYDOWN, VK_HOME, 0);
    ASSERT_TRUE(pctest::WaitUntil([&] { return ::SendMessageW(list, LVM_GETNEXTITEM, static_cast<WPARAM>(-1), LVNI_SELECTED) == 0; }, 5000));

    ::PostMessageW(send, WM_COMMAND, kSizeButton, 0);
    HWND size = running::WaitForOtherWindow(program, L"", 10000, kRatio);
    ASSERT_NE(size, nullptr) << WideToCp932(running::OtherWindowTexts(program));
    EXPECT_EQ(SendDialogText(size, kPercent), L"100%");
    EXPECT_EQ(SendDialogText(size, kAcross), L"378");
    EXPECT_EQ(SendDialogText(size, kDown), L"559");
    HWND slider = ::GetDlgItem(size, kRatio);
    ::SendMessageW(slider, TBM_SETPOS, TRUE, 75);
    ::PostMessageW(size, WM_HSCROLL, MAKEWPARAM(TB_ENDTRACK, 0), reinterpret_cast<LPARAM>(slider));
    ASSERT_TRUE(pctest::WaitUntil([&] { return SendDialogText(size, kPercent) == L"75%"; }, 5000));
    const std::wstring across = SendDialogText(size, kAcross), down = SendDialogText(size, kDown);
    EXPECT_EQ(across, L"284");
    EXPECT_EQ(down, L"420");
    pctest::SaveScreenshot(pctest::CaptureWithPopups(program.frame, {send, size}), "cardcmds-send-size");
    ::PostMessageW(size, WM_COMMAND, IDOK, 0);
    ASSERT_TRUE(pctest::WaitUntil([&] { return !::IsWindow(size); }, 10000));
    ::PostMessageW(send, WM_COMMAND, IDOK, 0);

    // The picture is written into the work folder and dropped on the
    // destination, whose shell object may copy it (Wine's leaves it).
    std::filesystem::path picture;
    const auto sent = [&] {
        for (const std::filesystem::path& folder : {destination.folder, work})
            if (std::filesystem::exists(folder / pictureName))
                picture = folder / pictureName;
        return !picture.empty() && !::IsWindow(send);
    };
    if (!pctest::WaitUntil(sent, 15000)) {
        pctest::SaveScreenshot(pctest::CaptureWithPopups(program.frame, running::OtherWindows(program)), "cardcmds-debug3");
        FAIL() << WideToCp932(running::OtherWindowTexts(program));
    }
    ASSERT_TRUE(qn::pcx::StartGdiPlus());
    ASSERT_TRUE(pctest::WaitUntil(
        [&] {
            Gdiplus::Bitmap read(picture.c_str());
            return read.GetLastStatus() == Gdiplus::Ok && std::to_wstring(read.GetWidth()) == across &&
                   std::to_wstring(read.GetHeight()) == down;
        },
        10000));
    EXPECT_TRUE(running::OtherWindows(program).empty()) << WideToCp932(running::OtherWindowTexts(program));
    running::Close(program);
    std::filesystem::remove(work / pictureName, error);
}

// A list box's entry, read from outside.
std::wstring ListText(HWND list, LRESULT index) {
    const LRESULT length = ::SendMessageW(list, LB_GETTEXTLEN, static_cast<WPARAM>(index), 0);
    if (length <= 0 || length > 200)
        return {};
    wchar_t text[208] = {};
    ::SendMessageW(list, LB_GETTEXT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(text));
    return text;
}

// 用紙設定: the card shown goes on the paper named product, looked for under
// each maker in turn. False when the dialog or the paper never came.
bool ChooseCardPaper(const running::Program& program, const std::wstring& product) {
    ::PostMessageW(program.frame, WM_COMMAND, ID_用紙設定, 0);
    HWND dialog = running::WaitForOtherWindow(program, L"", 10000, CPaperSelectDlg::kProducts);
    if (!dialog)
        return false;
    HWND makers = ::GetDlgItem(dialog, CPaperSelectDlg::kMakers);
    HWND products = ::GetDlgItem(dialog, CPaperSelectDlg::kProducts);
    bool found = false;
    for (LRESULT m = 0, makerCount = ::SendMessageW(makers, LB_GETCOUNT, 0, 0); m < makerCount && !found; ++m) {
        ::SendMessageW(makers, LB_SETCURSEL, static_cast<WPARAM>(m), 0);
        ::SendMessageW(dialog, WM_COMMAND, MAKEWPARAM(CPaperSelectDlg::kMakers, LBN_SELCHANGE),
                       reinterpret_cast<LPARAM>(makers));
        for (LRESULT p = 0, n = ::SendMessageW(products, LB_GETCOUNT, 0, 0); p < n && !found; ++p) {
            if (ListText(products, p) != product)
                continue;
            ::SendMessageW(products, LB_SETCURSEL, static_cast<WPARAM>(p), 0);
            ::SendMessageW(dialog, WM_COMMAND, MAKEWPARAM(CPaperSelectDlg::kProducts, LBN_SELCHANGE),
                           reinterpret_cast<LPARAM>(products));
            found = true;
        }
    }
    ::PostMessageW(dialog, WM_COMMAND, found ? IDOK : IDCANCEL, 0);
    return pctest::WaitUntil([&] { return !::IsWindow(dialog); }, 10000) && found;
}

constexpr int kSendImageSize = 11199, kSendImageChange = 11201, kImageRatio = 11116, kImagePercent = 11117;

// メール画像送信 with the maker's mail program installed: a message side on
// plain postcard paper is refused; on 絵入りはがき the dialog offers the
// picture with its longer side 800 dots, 変更... makes it half the card's
// size, and OK starts the mail program with a new message and the picture
// (in the work folder under the time it was sent), which shows the card and
// is gone once the program has ended.
TEST(CardDocumentProgram, SendByMailHandsTheCardsPictureToTheMailProgram) {
    pctest::TempDir dir;
    const mailtest::MailProgramForTest mail(dir);
    const std::filesystem::path file = dir.path() / std::filesystem::path(L"三重県　伊勢の叔父へ.pcu");
    running::Program program = running::Start();
    ASSERT_NE(program.frame, nullptr);
    ASSERT_NE(cardprogram::NewBackCardSavedAs(program, file), nullptr);
    ASSERT_TRUE(cardprogram::AddTextFrameTyped(program, L"謹賀新年　伊勢より"));

    ::PostMessageW(program.frame, WM_COMMAND, ID_メール画像送信, 0);
    HWND refusal = running::WaitForOtherWindow(program, L"絵入りはがき", 15000);
    ASSERT_NE(refusal, nullptr) << WideToCp932(running::OtherWindowTexts(program));
    pctest::SaveScreenshot(pctest::CaptureClient(refusal), "cardcmds-mail-picture-refused");
    ::PostMessageW(refusal, WM_COMMAND, IDOK, 0);
    ASSERT_TRUE(pctest::WaitUntil([&] { return !::IsWindow(refusal); }, 10000));
    EXPECT_TRUE(mail.Given().empty()) << "the mail program was started for a refused card";

    ASSERT_TRUE(ChooseCardPaper(program, L"絵入りはがき"));
    ::PostMessageW(program.frame, WM_COMMAND, ID_メール画像送信, 0);
    HWND send = running::WaitForOtherWindow(program, L"", 15000, kSendImageSize);
    ASSERT_NE(send, nullptr) << WideToCp932(running::OtherWindowTexts(program));
    // 100 x 148 mm at 96 dpi is 378 x 559 dots; 800 / 559 gives 143 %.
    EXPECT_EQ(SendDialogText(send, kSendImageSize), L"横： 541 ×縦： 800 ドット");
    ::PostMessageW(send, WM_COMMAND, kSendImageChange, 0);
    HWND size = running::WaitForOtherWindow(program, L"", 10000, kImageRatio);
    ASSERT_NE(size, nullptr) << WideToCp932(running::OtherWindowTexts(program));
    EXPECT_EQ(SendDialogText(size, kImagePercent), L"143%");
    HWND slider = ::GetDlgItem(size, kImageRatio);
    ::SendMessageW(slider, TBM_SETPOS, TRUE, 50);
    ::PostMessageW(size, WM_HSCROLL, MAKEWPARAM(TB_ENDTRACK, 0), reinterpret_cast<LPARAM>(slider));
    ASSERT_TRUE(pctest::WaitUntil([&] { return SendDialogText(size, kImagePercent) == L"50%"; }, 5000));
    ::PostMessageW(size, WM_COMMAND, IDOK, 0);
    ASSERT_TRUE(pctest::WaitUntil([&] { return !::IsWindow(size); }, 10000));
    ASSERT_TRUE(pctest::WaitUntil([&] { return SendDialogText(send, kSendImageSize) == L"横： 189 ×縦： 280 ドット"; }, 5000))
        << WideToCp932(SendDialogText(send, kSendImageSize));
    pctest::SaveScreenshot(pctest::CaptureClient(send), "cardcmds-mail-picture-dialog");
    ::PostMessageW(send, WM_COMMAND, IDOK, 0);

    std::vector<std::wstring> given;
    if (!pctest::WaitUntil([&] { return (given = mail.Given()).size() == 2; }, 20000)) {
        pctest::SaveScreenshot(pctest::CaptureWithPopups(program.frame, running::OtherWindows(program)), "cardcmds-debug4");
        FAIL() << WideToCp932(running::OtherWindowTexts(program)) << " given " << given.size();
    }
    // A message to no one yet, in the template the mail program reads.
    EXPECT_EQ(std::filesystem::path(given[0]).filename().wstring().substr(0, 3), L"メール");
    EXPECT_EQ(pctest::ReadFileBytes(given[0]), "To: \nX-QnvMail-Template-Style: not set body\n");
    const std::filesystem::path picture = given[1];
    const std::wstring name = picture.filename().wstring();
    EXPECT_TRUE(name.size() == 19 && name.front() == L'h' && name.substr(15) == L".jpg" &&
                name.find_first_not_of(L"0123456789", 1) == 15)
        << WideToCp932(name);
    ExpectPictureOfTheCard(picture, 189, 280);
    const std::string shots = pctest::OptionalPathFromEnvironment("PC_SCREENSHOT_DIR");
    std::error_code copied;
    if (!shots.empty())
        std::filesystem::copy_file(picture, std::filesystem::path(pctest::WindowsPath(shots)) / "cardcmds-mail-picture.jpg",
                                   std::filesystem::copy_options::overwrite_existing, copied);
    EXPECT_TRUE(running::OtherWindows(program).empty()) << WideToCp932(running::OtherWindowTexts(program));
    ASSERT_TRUE(cardprogram::PostOverwriteSave(program, file, 15000));
    running::Close(program);
    EXPECT_FALSE(std::filesystem::exists(picture)) << "the sent picture outlived the program";
    std::error_code error;
    std::filesystem::remove(given[0], error);
}

}  // namespace

// 読込: another card's content goes into the card shown, which then is a new
// card: its own file stays as it was and a save asks for a name.
TEST(CardDocumentProgram, ReadPutsAnotherCardIntoTheShownOne) {
    pctest::TempDir dir;
    const std::filesystem::path shownFile = SaveCard(dir, L"三重県　伊勢の叔父へ.pco");
    const std::filesystem::path readFile = dir.path() / std::filesystem::path(L"𠮷田家へ年賀.pco");
    {
        pcxtest::CardFixture card;
        const int name = pcxtest::AddArea(card.doc, 6, PcxRect{-1, -1, -1, -1});
        pcxtest::Assign(PCX_GetAreaData(card.doc, name)->frameText, u"𠮷田 三郎 様");
        pcxtest::Request request(readFile);
        ASSERT_NE(PCX_SaveAs(card.doc, request.get(), 0), 0);
    }
    ASSERT_EQ(TextFramesInFile(shownFile), 1);
    ASSERT_EQ(TextFramesInFile(readFile), 2);
    running::Program program = running::Launch(L"\"" + shownFile.wstring() + L"\"", SW_SHOWMAXIMIZED);
    ASSERT_NE(program.frame, nullptr);
    const std::wstring title = L"おもて面：三重県　伊勢の叔父へ";
    ASSERT_TRUE(WaitForCardTitle(program.frame, title)) << WideToCp932(ShownCardTitle(program.frame));

    ::PostMessageW(program.frame, WM_COMMAND, ID_はがきファイル読込, 0);
    ASSERT_TRUE(running::AnswerFileDialog(program, readFile.wstring()));
    ASSERT_TRUE(pctest::WaitUntil(
        [&] {
            const std::wstring now = ShownCardTitle(program.frame);
            return !now.empty() && now.find(L"伊勢の叔父") == std::wstring::npos;
        },
        10000))
        << WideToCp932(ShownCardTitle(program.frame)) << " / " << WideToCp932(running::OtherWindowTexts(program));
    ::WaitForInputIdle(program.process.Handle(), 5000);
    pctest::SaveScreenshot(pctest::CaptureWithPopups(program.frame, running::OtherWindows(program)), "card-read");
    EXPECT_TRUE(running::OtherWindows(program).empty()) << WideToCp932(running::OtherWindowTexts(program));
    EXPECT_EQ(TextFramesInFile(shownFile), 1) << "the card's file is left alone";

    // Saved, it asks for a name and holds the card read in.
    const std::filesystem::path saved = dir.path() / std::filesystem::path(L"読み込んだ年賀.pco");
    ::PostMessageW(program.frame, WM_COMMAND, ID_はがき上書き保存, 0);
    ASSERT_TRUE(running::AnswerFileDialog(program, saved.wstring()));
    ASSERT_TRUE(pctest::WaitUntil([&] { return TextFramesInFile(saved) == 2; }, 10000));
    EXPECT_EQ(TextFramesInFile(shownFile), 1);
    ::PostMessageW(program.frame, WM_COMMAND, ID_ポルタカードの終了, 0);
    EXPECT_EQ(program.process.WaitForExit(30000), 0u) << WideToCp932(running::OtherWindowTexts(program));
}

namespace {

// The turn and mirror of the card file's first picture; {-1, -1} when unreadable.
std::pair<int, int> PictureTurnInFile(const std::filesystem::path& file) {
    std::pair<int, int> turn{-1, -1};
    PCXDOC doc = PCX_Open();
    pcxtest::Request request(file);
    if (doc && PCX_Load(doc, request.get(), nullptr) != 0)
        for (int i = 0; i < PCX_GetAreaCount(doc); ++i)
            if (PCX_GetAreaData(doc, i)->areaType == 5) {
                turn = {PCX_GetRotatePicture(doc, i) % 360, PCX_GetMirrorPicture(doc, i)};
                break;
            }
    PCX_Close(doc);
    return turn;
}

}  // namespace

// 右へ90度回転 and 上下ミラー on the selected frames: the picture turns and
// mirrors, the text and addressee frames stay, and the card keeps it saved.
TEST(CardDocumentProgram, PicturesTurnAndMirrorFromTheMenu) {
    pctest::TempDir dir;
    const std::filesystem::path file = SaveCard(dir, L"四日市の叔父へ謹賀新年.pco");
    ASSERT_EQ(PictureTurnInFile(file), (std::pair<int, int>{0, 0}));
    running::Program program = running::Launch(L"\"" + file.wstring() + L"\"", SW_SHOWMAXIMIZED);
    ASSERT_NE(program.frame, nullptr);
    const std::wstring title = L"おもて面：四日市の叔父へ謹賀新年";
    ASSERT_TRUE(WaitForCardTitle(program.frame, title)) << WideToCp932(ShownCardTitle(program.frame));
    ::WaitForInputIdle(program.process.Handle(), 5000);
    ::SendMessageW(program.frame, WM_COMMAND, ID_すべての枠を選択, 0);
    ::SendMessageW(program.frame, WM_COMMAND, ID_右へ90度回転, 0);
    ::SendMessageW(program.frame, WM_COMMAND, ID_上下ミラー, 0);
    ASSERT_TRUE(WaitForCardTitle(program.frame, title + L" *")) << WideToCp932(running::OtherWindowTexts(program));
    ::WaitForInputIdle(program.process.Handle(), 5000);
    ::RedrawWindow(program.frame, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
    pctest::SaveScreenshot(pctest::CaptureClient(program.frame), "card-picture-turned");
    EXPECT_TRUE(running::OtherWindows(program).empty()) << WideToCp932(running::OtherWindowTexts(program));

    ::PostMessageW(program.frame, WM_COMMAND, ID_はがき上書き保存, 0);
    ASSERT_TRUE(pctest::WaitUntil([&] { return PictureTurnInFile(file).first == 90; }, 10000))
        << PictureTurnInFile(file).first;
    EXPECT_NE(PictureTurnInFile(file).second, 0) << "mirrored too";
    EXPECT_EQ(TextFramesInFile(file), 1);
    ::PostMessageW(program.frame, WM_COMMAND, ID_ポルタカードの終了, 0);
    EXPECT_EQ(program.process.WaitForExit(30000), 0u) << WideToCp932(running::OtherWindowTexts(program));
}

// F1 in each card file dialog asks for that dialog's topic: a new user's
// program has no help file, so it says so and names the file; the dialog
// stays for the choice, and a cancel leaves it.
TEST(CardDocumentProgram, F1InTheCardFileDialogsAsksForTheirHelp) {
    const struct {
        UINT command;
        const char* shot;
    } cases[] = {
        {ID_はがきファイル開く, "card-file-help-open"},
        {ID_はがき名前を付けて保存, "card-file-help-save-as"},
        {ID_画像形式で保存, "card-file-help-image"},
    };
    running::Program program = running::Start();
    ASSERT_NE(program.frame, nullptr);
    ::SendMessageW(program.frame, WM_COMMAND, ID_うら編集, 0);
    ASSERT_TRUE(pctest::WaitUntil([&] { return ShownCardTitle(program.frame).starts_with(L"うら面"); }, 10000))
        << WideToCp932(ShownCardTitle(program.frame));
    for (const auto& c : cases)
        EXPECT_TRUE(running::F1InTheCommandsFileDialogSaysTheHelpFileIsMissing(program, c.command, c.shot))
            << c.shot << ": " << WideToCp932(running::OtherWindowTexts(program));
    EXPECT_TRUE(running::OtherWindows(program).empty()) << WideToCp932(running::OtherWindowTexts(program));
    running::Close(program);
}
