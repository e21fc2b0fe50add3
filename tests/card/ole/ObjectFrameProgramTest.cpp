// An object of another program on a card, in the running program: inserted
// from the 挿入 menu, edited by double click, saved, opened again and printed.
#include <windows.h>

#include <gtest/gtest.h>

#include <cwchar>
#include <filesystem>
#include <string>

#include "CardProgramKit.h"
#include "LayoutFixtures.h"
#include "PdfPages.h"
#include "RunningProgram.h"
#include "ShownCard.h"
#include "SpooledPdfs.h"
#include "TestSupport.h"
#include "WindowTestKit.h"
#include "commands/MenuKeysKit.h"
#include "card/ole/EmbeddedObject.h"
#include "card/ole/ObjectStorage.h"
#include "card/ole/PictureServerFixture.h"
#include "commands/CommandIds.h"
#include "layout/Pcx.h"
#include "layout/core/Engine.h"

namespace {

using pctest::kPictureColours;
using pctest::kSketchColours;

constexpr int kClassList = 8010, kShowAsIcon = 8007, kResultText = 8006;
// The convert dialog's and the change-icon dialog's controls.
constexpr int kConvertShowAsIcon = 3022, kConvertClassList = 3024, kConvertResult = 3027, kConvertChangeIcon = 3026;
constexpr int kIconDefault = 3001, kIconLabel = 3005;

std::wstring ListEntry(HWND list, int at) {
    wchar_t text[256] = {};
    ::SendMessageW(list, LB_GETTEXT, at, reinterpret_cast<LPARAM>(text));
    return text;
}

// The colour the card file's object frame draws at its centre; CLR_INVALID
// when the file holds no object frame or cannot be read. `asIcon` tells
// whether that object is shown as an icon.
COLORREF SavedObjectColour(const std::filesystem::path& file, bool* asIcon = nullptr) {
    PCXDOC doc = PCX_Open();
    pcxtest::Request request(file);
    COLORREF colour = CLR_INVALID;
    if (doc && PCX_Load(doc, request.get(), nullptr)) {
        for (int i = 0; i < PCX_GetAreaCount(doc); ++i) {
            if (PCX_GetAreaData(doc, i)->areaType != 8)
                continue;
            auto bytes = qn::pcx::Engine::Instance().Find(doc)->AreaAt(i)->objectStorage;
            auto storage = bytes ? CObjectStorage::Open(*bytes) : nullptr;
            auto object = CEmbeddedObject::Load(storage ? storage->Storage() : nullptr);
            HDC screen = ::GetDC(nullptr);
            HDC dc = ::CreateCompatibleDC(screen);
            HBITMAP bitmap = ::CreateCompatibleBitmap(screen, 200, 150);
            ::ReleaseDC(nullptr, screen);
            HGDIOBJ old = ::SelectObject(dc, bitmap);
            object->Draw(dc, RECT{0, 0, 200, 150});
            if (asIcon)
                *asIcon = object->ShownAsIcon();
            colour = ::GetPixel(dc, 50, 75);
            ::SelectObject(dc, old);
            ::DeleteObject(bitmap);
            ::DeleteDC(dc);
        }
    }
    PCX_Close(doc);
    return colour;
}

COLORREF SaveAndReadColour(const running::Program& program, const std::filesystem::path& file) {
    cardprogram::PostOverwriteSave(program, file, 15000);
    COLORREF colour = CLR_INVALID;
    pctest::WaitUntil([&] { return (colour = SavedObjectColour(file)) != CLR_INVALID; }, 10000, 200);
    return colour;
}

// Where the card view shows the colour, in the view's client coordinates
// (the view is captured through the main window, as the user sees it);
// empty when it shows none.
RECT ShownColour(HWND frame, COLORREF colour) {
    HWND view = shown::ShownCardView(frame);
    if (!view)
        return {};
    RECT card{};
    ::GetClientRect(view, &card);
    ::MapWindowPoints(view, frame, reinterpret_cast<POINT*>(&card), 2);
    const pctest::Capture capture = pctest::CaptureClient(frame);
    RECT found = capture.Find(card, colour);
    if (::IsRectEmpty(&found))
        return {};
    ::MapWindowPoints(frame, view, reinterpret_cast<POINT*>(&found), 2);
    return found;
}

// How many pixels of the page are near the colour.
int PixelsNear(const pdfpages::PageImage& page, COLORREF colour) {
    int count = 0;
    for (int y = 0; y < page.height; ++y)
        for (int x = 0; x < page.width; ++x)
            if (page.channels >= 3 && std::abs(page.At(x, y, 0) - GetRValue(colour)) < 40 &&
                std::abs(page.At(x, y, 1) - GetGValue(colour)) < 40 && std::abs(page.At(x, y, 2) - GetBValue(colour)) < 40)
                ++count;
    return count;
}

// 挿入 > その他のオブジェクト: the test's class is offered by its name and
// chosen with the mouse (shown as an icon when asked); OK makes the frame.
// The dialog's picture goes to the screenshot named.
void InsertTestObject(const running::Program& program, const char* dialogShot, bool asIcon = false) {
    ::PostMessageW(program.frame, WM_COMMAND, ID_OLEオブジェクト作成, 0);
    HWND dialog = running::WaitForOtherWindow(program, L"", 15000, kShowAsIcon);
    ASSERT_TRUE(dialog) << "no insert-object dialog";
    HWND list = nullptr;
    const auto isClassList = [](HWND child) { return ::GetDlgCtrlID(child) == kClassList; };
    ASSERT_TRUE(pctest::WaitUntil([&] { return (list = running::FindVisibleChild(dialog, isClassList)) != nullptr; }, 5000));
    const LRESULT at = ::SendMessageW(list, LB_FINDSTRINGEXACT, static_cast<WPARAM>(-1),
                                      reinterpret_cast<LPARAM>(L"テスト用の絵"));
    ASSERT_GE(at, 0) << "the test's class is not listed";
    ::SendMessageW(list, LB_SETTOPINDEX, at, 0);
    RECT item{};
    ::SendMessageW(list, LB_GETITEMRECT, at, reinterpret_cast<LPARAM>(&item));
    ASSERT_TRUE(pctest::WaitUntil(
        [&] {
            pctest::SendClick(list, item.left + 5, (item.top + item.bottom) / 2);
            return ::SendMessageW(list, LB_GETCURSEL, 0, 0) == at;
        },
        5000, 300));
    EXPECT_EQ(ListEntry(list, static_cast<int>(at)), L"テスト用の絵");
    wchar_t result[256] = {};
    ASSERT_TRUE(pctest::WaitUntil(
        [&] {
            ::GetDlgItemTextW(dialog, kResultText, result, 256);
            return std::wstring(result).find(L"テスト用の絵") != std::wstring::npos;
        },
        5000));
    EXPECT_EQ(std::wstring(result), L"新しい テスト用の絵 として文書に貼り付けます。");
    if (asIcon) {
        HWND check = ::GetDlgItem(dialog, kShowAsIcon);
        pctest::SendClick(check, 5, 5);
        ASSERT_TRUE(pctest::WaitUntil(
            [&] {
                ::GetDlgItemTextW(dialog, kResultText, result, 256);
                return std::wstring(result).find(L"アイコンとして表示") != std::wstring::npos;
            },
            5000));
        EXPECT_EQ(std::wstring(result),
                  L"新しい テスト用の絵 として文書に貼り付けます。貼り付けられたデータは、アイコンとして表示されます。");
    }
    pctest::SaveScreenshot(pctest::CaptureClient(dialog), dialogShot);
    pctest::SendClick(::GetDlgItem(dialog, IDOK), 5, 5);
    ASSERT_TRUE(pctest::WaitUntil([&] { return !::IsWindow(dialog); }, 10000));
}

class ObjectFrameProgramTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_HRESULT_SUCCEEDED(OleInitialize(nullptr));
        // The object's program is installed on this machine, as a user's would be.
        ASSERT_TRUE(server_.Register());
    }
    void TearDown() override {
        running::Close(program_);
        server_.Unregister();
        OleUninitialize();
    }

    // A fresh program with a new card saved as `file` holding the test's
    // object; `drawn` is where the card shows its picture.
    void StartWithObjectOnNewCard(const std::filesystem::path& file, const char* insertShot, RECT& drawn) {
        program_ = running::Start();
        ASSERT_TRUE(program_.frame);
        ASSERT_TRUE(cardprogram::NewBackCardSavedAs(program_, file));
        ASSERT_NO_FATAL_FAILURE(InsertTestObject(program_, insertShot));
        ASSERT_TRUE(pctest::WaitUntil(
            [&] { return !::IsRectEmpty(&(drawn = ShownColour(program_.frame, kPictureColours[0]))); }, 10000, 300));
    }

    pctest::PictureServer server_;
    running::Program program_;
    pctest::TempDir dir_;
};

TEST_F(ObjectFrameProgramTest, AnObjectInsertedFromTheMenuIsEditedByDoubleClickSavedAndPrinted) {
    program_ = running::Start();
    ASSERT_TRUE(program_.frame);
    const std::filesystem::path file = dir_.path() / L"オブジェクト入りの年賀状.pcu";
    HWND view = cardprogram::NewBackCardSavedAs(program_, file);
    ASSERT_TRUE(view);

    ASSERT_NO_FATAL_FAILURE(InsertTestObject(program_, "ole-insert-dialog"));

    // The new frame shows the object's picture; the file keeps the object.
    RECT drawn{};
    const bool shown = pctest::WaitUntil(
        [&] { return !::IsRectEmpty(&(drawn = ShownColour(program_.frame, kPictureColours[0]))); }, 10000, 300);
    pctest::SaveScreenshot(pctest::CaptureWithPopups(program_.frame, running::OtherWindows(program_)), "ole-inserted");
    ASSERT_TRUE(shown) << "the object's picture is not on the card: " << running::Utf8(running::OtherWindowTexts(program_));
    EXPECT_EQ(SaveAndReadColour(program_, file), kPictureColours[0]);

    // A double click on the picture runs the object's verb: its next colour.
    const int x = (drawn.left + drawn.right) / 2, y = (drawn.top + drawn.bottom) / 2;
    view = shown::ShownCardView(program_.frame);
    pctest::SendClick(view, x, y);
    pctest::SendClick(view, x, y, true);
    ASSERT_TRUE(pctest::WaitUntil(
        [&] { return !::IsRectEmpty(&(drawn = ShownColour(program_.frame, kPictureColours[1]))); }, 10000, 300))
        << "the double click did not edit the object";
    pctest::SaveScreenshot(pctest::CaptureClient(program_.frame), "ole-edited");
    EXPECT_EQ(SaveAndReadColour(program_, file), kPictureColours[1]);

    // Opened again in a fresh program, the card shows and prints the edit.
    running::Close(program_);
    program_ = running::Start();
    ASSERT_TRUE(program_.frame);
    ::PostMessageW(program_.frame, WM_COMMAND, ID_はがきファイル開く, 0);
    ASSERT_TRUE(running::AnswerFileDialog(program_, file.wstring()));
    ASSERT_TRUE(pctest::WaitUntil([&] { return shown::ShownCardView(program_.frame) != nullptr; }, 15000));
    ASSERT_TRUE(pctest::WaitUntil(
        [&] { return !::IsRectEmpty(&(drawn = ShownColour(program_.frame, kPictureColours[1]))); }, 15000, 300))
        << "the reopened card does not show the object";
    pctest::SaveScreenshot(pctest::CaptureClient(program_.frame), "ole-reopened");
    const std::filesystem::path pdf = cardprogram::PrintShownCard(program_, "ole-print-dialog",
                                                                   spooled::TitledAs(file.stem().wstring()));
    ASSERT_FALSE(pdf.empty()) << "nothing was printed";
    spooled::KeepArtifact(pdf, "ole-print.pdf");
    const std::filesystem::path image = dir_.path() / "page";
    ASSERT_TRUE(pdfpages::RunOnHost("pdftoppm -r 60 -singlefile '" + pdfpages::HostPath(pdf) + "' '" +
                                        pdfpages::HostPath(image) + "'",
                                    dir_));
    const pdfpages::PageImage page = pdfpages::ReadPageImage(image.string() + ".ppm");
    EXPECT_GT(PixelsNear(page, kPictureColours[1]), 100) << "the object's picture is not on the page";
    EXPECT_EQ(PixelsNear(page, kPictureColours[0]), 0) << "the page shows the object before its edit";
}

// A card opened where the object's program is not installed: the user is
// told, and the frame shows the picture the card kept of the object.
TEST_F(ObjectFrameProgramTest, WithoutItsProgramTheUserIsToldAndTheKeptPictureIsShown) {
    program_ = running::Start();
    ASSERT_TRUE(program_.frame);
    const std::filesystem::path file = dir_.path() / L"暑中見舞いと地図.pcu";
    ASSERT_TRUE(cardprogram::NewBackCardSavedAs(program_, file));
    ASSERT_NO_FATAL_FAILURE(InsertTestObject(program_, "ole-insert-dialog-2"));
    EXPECT_EQ(SaveAndReadColour(program_, file), kPictureColours[0]);
    running::Close(program_);

    server_.Unregister();
    program_ = running::Start();
    ASSERT_TRUE(program_.frame);
    ::PostMessageW(program_.frame, WM_COMMAND, ID_はがきファイル開く, 0);
    ASSERT_TRUE(running::AnswerFileDialog(program_, file.wstring()));
    HWND notice = running::WaitForOtherWindow(program_, L"読み込めないオブジェクト", 15000);
    ASSERT_TRUE(notice) << "the user was not told: " << running::Utf8(running::OtherWindowTexts(program_));
    pctest::SaveScreenshot(pctest::CaptureWithPopups(program_.frame, running::OtherWindows(program_)),
                           "ole-missing-program");
    ::PostMessageW(notice, WM_COMMAND, IDOK, 0);
    ASSERT_TRUE(pctest::WaitUntil([&] { return !::IsWindow(notice); }, 10000));
    RECT drawn{};
    ASSERT_TRUE(pctest::WaitUntil(
        [&] { return !::IsRectEmpty(&(drawn = ShownColour(program_.frame, kPictureColours[0]))); }, 15000, 300))
        << "the kept picture is not shown";
    pctest::SaveScreenshot(pctest::CaptureClient(program_.frame), "ole-missing-program-card");
}

// その他のオブジェクト with アイコンで表示: the frame shows the class's icon
// in place of the object's picture, and the card keeps it so.
TEST_F(ObjectFrameProgramTest, AnObjectChosenAsAnIconIsShownAndKeptAsAnIcon) {
    program_ = running::Start();
    ASSERT_TRUE(program_.frame);
    const std::filesystem::path file = dir_.path() / L"アイコンの年賀状.pcu";
    ASSERT_TRUE(cardprogram::NewBackCardSavedAs(program_, file));
    ASSERT_NO_FATAL_FAILURE(InsertTestObject(program_, "ole-insert-dialog-icon", true));
    pctest::PumpFor(500);
    pctest::SaveScreenshot(pctest::CaptureClient(program_.frame), "ole-inserted-icon");
    const RECT picture = ShownColour(program_.frame, kPictureColours[0]);
    EXPECT_TRUE(::IsRectEmpty(&picture)) << "the object's picture is shown, not its icon";
    cardprogram::PostOverwriteSave(program_, file, 15000);
    bool asIcon = false;
    ASSERT_TRUE(pctest::WaitUntil([&] { return SavedObjectColour(file, &asIcon) != CLR_INVALID; }, 10000, 200));
    EXPECT_TRUE(asIcon);
}

// Registers a class name of another program for the test's picture class,
// as that program's setup would, and removes it again.
class ClassNameAlias {
public:
    ClassNameAlias(const wchar_t* progId, const wchar_t* name) : progId_(progId), name_(name) {}
    ~ClassNameAlias() { ::RegDeleteTreeW(HKEY_CLASSES_ROOT, progId_); }
    bool Register() const {
        CLSID id;
        wchar_t text[40] = {};
        if (FAILED(::CLSIDFromProgID(pctest::kPictureProgId, &id)) || !::StringFromGUID2(id, text, 40))
            return false;
        return ::RegSetValueW(HKEY_CLASSES_ROOT, progId_, REG_SZ, name_,
                              static_cast<DWORD>(std::wcslen(name_) * sizeof(wchar_t))) == ERROR_SUCCESS &&
               ::RegSetValueW(HKEY_CLASSES_ROOT, (std::wstring(progId_) + L"\\CLSID").c_str(), REG_SZ, text,
                              static_cast<DWORD>(std::wcslen(text) * sizeof(wchar_t))) == ERROR_SUCCESS;
    }

private:
    const wchar_t* progId_;
    const wchar_t* name_;
};

// 挿入 > フォントエフェクト, offered because its class is installed, makes an
// object frame of that class; the map program's item is not offered without
// the map program (the menu's screenshot shows it).
TEST_F(ObjectFrameProgramTest, AnInstalledClassWithItsOwnCommandIsInsertedFromTheInsertMenu) {
    ClassNameAlias fontEffect(L"QNVelo.Art.2", L"フォントエフェクト");
    ASSERT_TRUE(fontEffect.Register());
    program_ = running::Start();
    ASSERT_TRUE(program_.frame);
    const std::filesystem::path file = dir_.path() / L"フォントエフェクトの寒中見舞い.pcu";
    ASSERT_TRUE(cardprogram::NewBackCardSavedAs(program_, file));

    menukeys::MenuKeys(program_.frame, {'I'});
    HWND menu = nullptr;
    ASSERT_TRUE(pctest::WaitUntil([&] { return (menu = running::ShownWindowOfClass(program_, L"#32768")) != nullptr; },
                                  10000));
    pctest::PumpFor(300);
    pctest::SaveScreenshot(pctest::CaptureWithPopups(program_.frame, {menu}), "ole-insert-menu");
    menukeys::PressKey('E');
    RECT drawn{};
    ASSERT_TRUE(pctest::WaitUntil(
        [&] { return !::IsRectEmpty(&(drawn = ShownColour(program_.frame, kPictureColours[0]))); }, 15000, 300))
        << "no object frame: " << running::Utf8(running::OtherWindowTexts(program_));
    pctest::SaveScreenshot(pctest::CaptureClient(program_.frame), "ole-fixed-class");
    EXPECT_EQ(SaveAndReadColour(program_, file), kPictureColours[0]);
}

// The card's object frame is selected (a click on its picture at `drawn`);
// 編集 > (the object's name) オブジェクトの修正 > オブジェクトの変換 opens
// the convert dialog, which is returned.
HWND OpenConvertDialog(const running::Program& program, const RECT& drawn, const char* menuShot) {
    HWND view = shown::ShownCardView(program.frame);
    pctest::SendClick(view, (drawn.left + drawn.right) / 2, (drawn.top + drawn.bottom) / 2);
    menukeys::MenuKeys(program.frame, {'E'});
    HWND menu = nullptr;
    if (!pctest::WaitUntil([&] { return (menu = running::ShownWindowOfClass(program, L"#32768")) != nullptr; }, 10000))
        return nullptr;
    pctest::PumpFor(200);
    menukeys::PressKey('O');
    pctest::PumpFor(300);
    pctest::SaveScreenshot(pctest::CaptureWithPopups(program.frame, running::OtherWindows(program, false)), menuShot);
    menukeys::PressKey('T');
    return running::WaitForOtherWindow(program, L"", 15000, kConvertShowAsIcon);
}

// Clicks the entry of a list box whose text is `text`; false when it is not listed.
bool ChooseListEntry(HWND list, const wchar_t* text) {
    const LRESULT at = ::SendMessageW(list, LB_FINDSTRINGEXACT, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(text));
    if (at < 0)
        return false;
    RECT item{};
    ::SendMessageW(list, LB_GETITEMRECT, at, reinterpret_cast<LPARAM>(&item));
    return pctest::WaitUntil(
        [&] {
            pctest::SendClick(list, item.left + 5, (item.top + item.bottom) / 2);
            return ::SendMessageW(list, LB_GETCURSEL, 0, 0) == at;
        },
        5000, 300);
}

std::wstring ItemText(HWND dialog, int id) {
    wchar_t text[512] = {};
    ::GetDlgItemTextW(dialog, id, text, 512);
    return text;
}

// 編集 > オブジェクトの変換: the picture becomes the sketch, one undo step
// (undone and done again); the card keeps the sketch.
TEST_F(ObjectFrameProgramTest, AnObjectIsConvertedFromTheEditMenuAsOneUndoStep) {
    const std::filesystem::path file = dir_.path() / L"変換した年賀状.pcu";
    RECT drawn{};
    ASSERT_NO_FATAL_FAILURE(StartWithObjectOnNewCard(file, "ole-insert-dialog-3", drawn));

    HWND dialog = OpenConvertDialog(program_, drawn, "ole-object-menu");
    ASSERT_TRUE(dialog) << "no convert dialog: " << running::Utf8(running::OtherWindowTexts(program_));
    HWND list = nullptr;
    const auto isClassList = [](HWND child) { return ::GetDlgCtrlID(child) == kConvertClassList; };
    ASSERT_TRUE(pctest::WaitUntil([&] { return (list = running::FindVisibleChild(dialog, isClassList)) != nullptr; }, 5000));
    EXPECT_EQ(ListEntry(list, 0), L"テスト用の絵") << "the object's own class comes first";
    ASSERT_TRUE(ChooseListEntry(list, L"テスト用のスケッチ")) << "the class that reads the picture's data is not offered";
    ASSERT_TRUE(pctest::WaitUntil([&] { return ItemText(dialog, kConvertResult).find(L"スケッチ") != std::wstring::npos; }, 5000));
    EXPECT_EQ(ItemText(dialog, kConvertResult), L"テスト用の絵 から テスト用のスケッチ へ変更されます。");
    pctest::SaveScreenshot(pctest::CaptureClient(dialog), "ole-convert-dialog");
    pctest::SendClick(::GetDlgItem(dialog, IDOK), 5, 5);
    ASSERT_TRUE(pctest::WaitUntil([&] { return !::IsWindow(dialog); }, 10000));
    ASSERT_TRUE(pctest::WaitUntil(
        [&] { return !::IsRectEmpty(&(drawn = ShownColour(program_.frame, kSketchColours[0]))); }, 10000, 300))
        << "the card does not show the converted object: " << running::Utf8(running::OtherWindowTexts(program_));
    pctest::SaveScreenshot(pctest::CaptureClient(program_.frame), "ole-converted");

    // One undo step takes the conversion back; 取り消しを戻す does it again.
    menukeys::MenuKeys(program_.frame, {'E', 'U'});
    ASSERT_TRUE(pctest::WaitUntil(
        [&] { return !::IsRectEmpty(&(drawn = ShownColour(program_.frame, kPictureColours[0]))); }, 10000, 300))
        << "undo did not bring the picture back";
    menukeys::MenuKeys(program_.frame, {'E', 'R'});
    ASSERT_TRUE(pctest::WaitUntil(
        [&] { return !::IsRectEmpty(&(drawn = ShownColour(program_.frame, kSketchColours[0]))); }, 10000, 300))
        << "redo did not convert again";
    EXPECT_EQ(SaveAndReadColour(program_, file), kSketchColours[0]);
}

// オブジェクトの変換 > アイコンで表示 > アイコンの変更: the change-icon
// dialog opens over the convert dialog, its label is typed, and the card
// shows the object as an icon under that label, kept in the file.
TEST_F(ObjectFrameProgramTest, TheIconChosenInsideTheConvertDialogIsWhatTheCardKeeps) {
    const std::filesystem::path file = dir_.path() / L"アイコンを変えた年賀状.pcu";
    RECT drawn{};
    ASSERT_NO_FATAL_FAILURE(StartWithObjectOnNewCard(file, "ole-insert-dialog-4", drawn));

    HWND dialog = OpenConvertDialog(program_, drawn, "ole-object-menu-2");
    ASSERT_TRUE(dialog) << "no convert dialog: " << running::Utf8(running::OtherWindowTexts(program_));
    HWND change = ::GetDlgItem(dialog, kConvertChangeIcon);
    pctest::SendClick(::GetDlgItem(dialog, kConvertShowAsIcon), 5, 5);
    ASSERT_TRUE(pctest::WaitUntil([&] { return ::IsWindowEnabled(change) != FALSE; }, 5000))
        << "アイコンで表示 did not offer アイコンの変更";
    // Posted: the button's answer is the modal change-icon dialog.
    pctest::PostClick(change, 5, 5);
    HWND icons = running::WaitForOtherWindow(program_, L"", 15000, kIconLabel);
    ASSERT_TRUE(icons) << "no change-icon dialog: " << running::Utf8(running::OtherWindowTexts(program_));
    HWND label = ::GetDlgItem(icons, kIconLabel);
    ::SendMessageW(label, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(L""));
    running::PostTypedText(label, L"家族の写真");
    ASSERT_TRUE(pctest::WaitUntil([&] { return ItemText(icons, kIconLabel) == L"家族の写真"; }, 10000))
        << "the label reads " << running::Utf8(ItemText(icons, kIconLabel));
    pctest::SendClick(::GetDlgItem(icons, kIconDefault), 5, 5);
    ASSERT_TRUE(pctest::WaitUntil([&] { return ::IsDlgButtonChecked(icons, kIconDefault) == BST_CHECKED; }, 5000));
    pctest::SaveScreenshot(pctest::CaptureClient(icons), "ole-change-icon-dialog");
    pctest::SendClick(::GetDlgItem(icons, IDOK), 5, 5);
    ASSERT_TRUE(pctest::WaitUntil([&] { return !::IsWindow(icons); }, 10000)) << "the change-icon dialog stayed";
    // The convert dialog still answers: its window thread runs.
    DWORD_PTR answer = 0;
    ASSERT_TRUE(::SendMessageTimeoutW(dialog, WM_NULL, 0, 0, SMTO_ABORTIFHUNG, 5000, &answer))
        << "the program stopped answering after the change-icon dialog";
    pctest::SaveScreenshot(pctest::CaptureClient(dialog), "ole-convert-dialog-changed-icon");
    pctest::SendClick(::GetDlgItem(dialog, IDOK), 5, 5);
    ASSERT_TRUE(pctest::WaitUntil([&] { return !::IsWindow(dialog); }, 10000));

    ASSERT_TRUE(pctest::WaitUntil(
        [&] { return ::IsRectEmpty(&(drawn = ShownColour(program_.frame, kPictureColours[0]))); }, 10000, 300))
        << "the card still shows the object's picture, not its icon";
    pctest::SaveScreenshot(pctest::CaptureClient(program_.frame), "ole-changed-icon");
    cardprogram::PostOverwriteSave(program_, file, 15000);
    bool asIcon = false;
    ASSERT_TRUE(pctest::WaitUntil([&] { return SavedObjectColour(file, &asIcon) != CLR_INVALID; }, 10000, 200));
    EXPECT_TRUE(asIcon);
}

}  // namespace
