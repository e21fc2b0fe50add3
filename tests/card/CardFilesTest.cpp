/*
 * Saves, opens, reads, backs up, closes and exports postcard documents as real files in a
 * temporary folder, then compares bytes, picture sizes and message texts. The fixture makes one
 * card, whose document passes to the sheet list when a test adopts or saves it; from then on the
 * test works on the sheets of the document object. Loading reports a sheet count and an error
 * code, and the edit flag decides whether closing, leaving or reading asks about saving. Message
 * boxes are answered by observer functions that take the button from a global, which has to be set
 * before the command runs.
 */
#include <windows.h>
#include <commctrl.h>
#include <gdiplus.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <thread>

#include "LayoutFixtures.h"
#include "PictureFixtures.h"
#include "TestSupport.h"
#include "WindowTestKit.h"
#include "app/SettingsTestRoot.h"
#include "card/CardDocument.h"
#include "commands/CommandIds.h"
#include "card/CardFileCommands.h"
#include "card/CardFileDialogs.h"
#include "app/commands/CardDocumentCommands.h"
#include "app/commands/CardSendPicture.h"
#include "app/commands/SendToTargets.h"
#include "card/SendDialog.h"
#include "card/ImageSizeDialog.h"
#include "card/CardSheetBackups.h"
#include "app/frame/AutoBackupTimers.h"
#include "card/CardSheetView.h"
#include "layout/win/CardViewControl.h"
#include "card/CardThumbnail.h"
#include "card/FilePasswordDialog.h"
#include "card/PngDibReader.h"
#include "uilib/dialog/QxMessageBox.h"
#include "uilib/dialog/QxMessageDialog.h"
#include "uilib/text/WideString.h"
#include "docinfo/core/DocInfo.h"
#include "layout/core/CardFile.h"
#include "layout/core/Engine.h"
#include "layout/win/PictureCache.h"
#include "EngineDocument.h"

namespace {

// The codes expected from LoadFile and LoadFromPackage when they refuse a file. Success leaves 0
// in the same variable.
constexpr std::uint32_t kNotCardFile = 0x0F800848;
constexpr std::uint32_t kDamaged = 0x01010880;
constexpr std::uint32_t kWrongPassword = 0x01010881;

// What a card file keeps of a document, as bytes: equal bytes, equal card.
std::vector<std::uint8_t> ReadAll(const std::filesystem::path& path) {
    // Binary mode keeps line-end bytes from being translated. A file that cannot be opened gives
    // an empty vector, so a comparison with real content then fails instead of stopping the test.
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// Files a card file may turn into: empty, foreign, cut short, a byte of its
// text ("謹賀新年") damaged. code 0: damaged or not a card, either will do.
struct DamagedCase {
    // The name becomes part of the file name written and is printed when a check fails.
    const char* name;
    std::vector<std::uint8_t> bytes;
    std::uint32_t code;
};

// Looks for the text as UTF-16 bytes, 8 of them for its four characters. When the text is not
// found or the file is very small, the result is empty; callers assert that it is not, so that a
// loop over no cases cannot pass unnoticed.
std::vector<DamagedCase> DamagedCopiesOf(const std::vector<std::uint8_t>& bytes) {
    const std::u16string text = u"謹賀新年";
    const auto* pattern = reinterpret_cast<const std::uint8_t*>(text.data());
    const auto at = std::search(bytes.begin(), bytes.end(), pattern, pattern + text.size() * 2);
    if (bytes.size() <= 200 || at == bytes.end())
        return {};
    std::vector<DamagedCase> cases;
    cases.push_back({"empty", {}, kNotCardFile});
    cases.push_back({"text", {'N', 'e', 'n', 'g', 'a'}, kNotCardFile});
    cases.push_back({"png", {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A, 0, 0, 0, 0}, kNotCardFile});
    // One cut takes away half the file, the other just its last byte.
    for (std::size_t cut : {bytes.size() / 2, bytes.size() - 1})
        cases.push_back({"cut", {bytes.begin(), bytes.begin() + static_cast<long>(cut)}, 0});
    auto flipped = bytes;
    // The second byte of the first character is its high byte: U+8B39 is stored as 39 8B, and 8B
    // xor 5A is D1, which makes it U+D139. The file keeps its length and differs in this one byte.
    flipped[static_cast<std::size_t>(at - bytes.begin()) + 1] ^= 0x5A;
    cases.push_back({"flipped", flipped, 0});
    return cases;
}

// Gives each test a document with no sheets, a hidden owner window and a card not yet in any
// sheet. The card becomes a sheet through AdoptFixtureCard or SaveFixtureCard, one of which can be
// used once in a test.
class CardFilesTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The control's window class is registered before the document exists, so it is there when
        // a sheet view is created.
        qn::pcx::RegisterCardViewControl();
        owner = ::CreateWindowExW(0, L"STATIC", L"card owner", WS_POPUP, 0, 0, 600, 400, nullptr, nullptr, nullptr,
                                  nullptr);
        document = std::make_unique<CCardDocument>(owner, nullptr, &CreateCardSheetView);
        // Set for the length of one test; TearDown takes it away again so that later tests do not
        // paint through it.
        qn::pcx::SetThumbnailFunction(&PaintCardThumbnail);
    }
    void TearDown() override {
        qn::pcx::SetThumbnailFunction(nullptr);
        // The document was built on the owner window, so it goes first; otherwise its sheets would
        // be torn down with the window already destroyed.
        document.reset();
        ::DestroyWindow(owner);
    }
    // The fixture's front card with its pictures becomes a sheet.
    int AdoptFixtureCard() {
        // AddSheet returns the new number of sheets, so the added one has the index one below
        // that.
        const int count = document->AddSheet(fixture.doc);
        fixture.doc = nullptr;  // the sheet owns it now
        document->SelectIndex(count - 1);
        return count - 1;
    }
    // Makes the fixture's card a sheet and saves it under the given name, protected when a
    // password is given. The sheet stays open and active, so a test that wants to open the file
    // afresh closes it first.
    std::filesystem::path SaveFixtureCard(const char16_t* name, const std::wstring& password = {}) {
        const int index = AdoptFixtureCard();
        CardFileRequest request;
        const auto path = fixture.dir.path() / qn::pcx::PathOf(name);
        request.path = path.wstring();
        request.password = password;
        EXPECT_TRUE(document->SaveAs(index, request, 0));
        return path;
    }
    // An empty password stands for a request that names none.
    CardFileRequest RequestFor(const std::filesystem::path& path, const std::wstring& password = {}) {
        CardFileRequest request;
        request.path = path.wstring();
        request.password = password;
        return request;
    }

    SettingsTestRoot settings;
    pcxtest::CardFixture fixture;
    HWND owner = nullptr;
    std::unique_ptr<CCardDocument> document;
};

TEST_F(CardFilesTest, MadeSavedClosedAndOpenedCardIsTheSameCard) {
    const auto path = SaveFixtureCard(u"年賀　髙橋様へ.pco");
    const std::vector<std::uint8_t> saved = pcxtest::CardContent(document->GetActiveDoc());
    ASSERT_FALSE(saved.empty());
    // The size of the picture in area 3 is noted before closing, to be compared with the picture
    // read back from the file.
    PcxSize pictureBefore{};
    ASSERT_EQ(PCX_GetPictureSize(document->GetActiveDoc(), 3, &pictureBefore), 0);
    ASSERT_GT(pictureBefore.cx, 0);
    document->CloseSheet(0);
    ASSERT_EQ(document->GetCount(), 0);

    // Starts at 1, so the 0 expected below must have been written by LoadFile.
    std::uint32_t code = 1;
    ASSERT_EQ(document->LoadFile(RequestFor(path), code), 1);
    EXPECT_EQ(code, 0u);
    PCXDOC doc = document->GetActiveDoc();
    EXPECT_EQ(pcxtest::CardContent(doc), saved);  // every field the file keeps, pictures included
    EXPECT_EQ(document->GetCurrentKind(), 0);
    EXPECT_EQ(pcxtest::Text(PCX_GetDocumentData(doc)->title), u"年賀　髙橋様へ");
    EXPECT_EQ(PCX_GetEditFlag(doc), 0);
    // What a user reads back on the card.
    bool sawText = false, sawPicture = false;
    // The areas are searched by type, 6 for a text frame and 5 for a picture, so the check does
    // not depend on their order. The two flags make sure that both kinds were met, as a card
    // without areas would pass the loop.
    for (int i = 0; i < PCX_GetAreaCount(doc); ++i) {
        const PcxAreaRecord* area = PCX_GetAreaData(doc, i);
        if (area->areaType == 6) {
            sawText = true;
            EXPECT_EQ(pcxtest::Text(area->frameText), u"謹賀新年");
        }
        if (area->areaType == 5) {
            sawPicture = true;
            PcxSize size{};
            ASSERT_EQ(PCX_GetPictureSize(doc, i, &size), 0);
            EXPECT_EQ(size.cx, pictureBefore.cx);
            EXPECT_EQ(size.cy, pictureBefore.cy);
        }
    }
    EXPECT_TRUE(sawText && sawPicture);
    std::wstring title;
    EXPECT_TRUE(document->GetActiveSheetTitle(title));
    EXPECT_EQ(title, L"年賀　髙橋様へ");
}

// The summary and the thumbnail are read from the file alone, without the open document: the title
// follows the file name without its extension, and the class names the front side.
TEST_F(CardFilesTest, SavedCardCarriesItsSummaryAndThumbnail) {
    const auto path = SaveFixtureCard(u"三重県の親戚.pco");
    qn::doc::FileSummary summary;
    ASSERT_EQ(qn::doc::ReadFileSummary(path, summary), qn::vda::ContainerError::Ok);
    EXPECT_EQ(summary.documentClass, u"PostCardV3.0Omote");
    EXPECT_EQ(summary.title, u"三重県の親戚");
    EXPECT_TRUE(summary.hasThumbnail);
    // Masked before comparing, so other flags in the summary do not matter.
    EXPECT_EQ(summary.info.flags & qn::doc::kInfoFlagOriginal, qn::doc::kInfoFlagOriginal);
    std::vector<std::uint8_t> png;
    // The card was saved without a password, so an empty one reads the thumbnail. It is laid on
    // white when decoded.
    ASSERT_EQ(qn::doc::ReadThumbnail(path, u"", png), qn::vda::ContainerError::Ok);
    CPictureDib thumb = LoadPngPicture(png, RGB(255, 255, 255));
    ASSERT_TRUE(thumb);
    // A 100 x 148 mm postcard, upright, with its long side at the thumbnail's size.
    EXPECT_EQ(thumb.Height(), kThumbnailLongSide);
    EXPECT_EQ(thumb.Width(), 100);
}

// CardSaveFlags works from its arguments alone, so no fixture is needed. The template flag takes
// all of three things: saving under a new name, the template extension in upper or lower case, and
// the extension of the card's own side, .pto for 0 and .ptu for 1. The backup flag follows keep in
// every row.
TEST(CardSaveFlags, TemplateBySaveAsNameAndBackupBySetting) {
    const struct {
        const wchar_t* path;
        int side;
        bool saveAs, keep;
        std::uint32_t flags;
    } cases[] = {
        {L"C:\\はがき\\年賀2027.pco", 0, true, false, 0},
        {L"C:\\はがき\\年賀2027.pco", 0, true, true, kCardSaveKeepBackup},
        {L"C:\\はがき\\喪中ひな形.pto", 0, true, false, kCardSaveTemplate},
        {L"C:\\はがき\\喪中ひな形.PTO", 0, true, true, kCardSaveTemplate | kCardSaveKeepBackup},
        {L"C:\\はがき\\暑中見舞い.ptu", 1, true, false, kCardSaveTemplate},
        // The other side's template extension is no template of this side.
        {L"C:\\はがき\\暑中見舞い.ptu", 0, true, false, 0},
        {L"C:\\はがき\\喪中ひな形.pto", 1, true, false, 0},
        // An overwrite keeps the class the file has; only the backup follows the setting.
        {L"C:\\はがき\\喪中ひな形.pto", 0, false, true, kCardSaveKeepBackup},
        {L"C:\\はがき\\喪中ひな形.pto", 0, false, false, 0},
        {L"C:\\はがき.pto\\年賀", 0, true, false, 0},  // a folder's dot is no extension
    };
    for (const auto& c : cases)
        EXPECT_EQ(CardSaveFlags(c.path, c.side, c.saveAs, c.keep), c.flags)
            << WideToCp932(c.path) << " side " << c.side << " saveAs " << c.saveAs << " keep " << c.keep;
}

TEST_F(CardFilesTest, SavingWithTheBackupKeepsTheFileItWritesOver) {
    const auto path = SaveFixtureCard(u"佐藤家への年賀状.pco");
    const std::vector<std::uint8_t> first = ReadAll(path);
    // The backup lies beside the card, with the first letter of the extension replaced: .pco
    // becomes .$co.
    const std::filesystem::path kept = path.parent_path() / L"佐藤家への年賀状.$co";
    ASSERT_FALSE(std::filesystem::exists(kept));
    ASSERT_TRUE(document->Save(0, RequestFor(path), CardSaveFlags(path.wstring(), 0, false, true)));
    EXPECT_EQ(ReadAll(kept), first) << "the backup is the file as it was before the save";
    const std::vector<std::uint8_t> second = ReadAll(path);
    // Two saves of the same card have to differ in bytes, or the check after the next save could
    // not tell which of them the backup holds.
    EXPECT_NE(second, first);
    // The next save replaces the backup with the file it writes over.
    ASSERT_TRUE(document->Save(0, RequestFor(path), CardSaveFlags(path.wstring(), 0, false, true)));
    EXPECT_EQ(ReadAll(kept), second);
    // Without the setting the backup stays as the last save left it.
    const std::vector<std::uint8_t> third = ReadAll(path);
    ASSERT_TRUE(document->Save(0, RequestFor(path), CardSaveFlags(path.wstring(), 0, false, false)));
    EXPECT_EQ(ReadAll(kept), second);
    // The file just written over differs from the backup, which shows that the backup was left
    // alone and not refreshed with equal bytes.
    EXPECT_NE(ReadAll(kept), third);
    // Saved as a template, the file carries the template class.
    const auto model = path.parent_path() / L"年賀ひな形.pto";
    // The template name and saving as a new file together set the template flag; the class read
    // back below shows that it reached the file.
    ASSERT_TRUE(document->SaveAs(0, RequestFor(model), CardSaveFlags(model.wstring(), 0, true, true)));
    qn::doc::FileSummary summary;
    ASSERT_EQ(qn::doc::ReadFileSummary(model, summary), qn::vda::ContainerError::Ok);
    EXPECT_EQ(summary.documentClass, u"PostCardV3.0OmoteTemplate");
}

TEST_F(CardFilesTest, ProtectedCardOpensOnlyWithItsPassword) {
    const auto path = SaveFixtureCard(u"secret.pco", L"髙島屋2026");
    document->CloseSheet(0);

    // Near misses of the password: none at all, the common form 高 for the variant 髙, a blank added
    // at the end, and only the beginning. Each must be refused, so neither trimming nor matching
    // of similar characters takes place.
    for (const wchar_t* wrong : {L"", L"高島屋2026", L"髙島屋2026 ", L"髙島屋"}) {
        std::uint32_t code = 0;
        EXPECT_EQ(document->LoadFile(RequestFor(path, wrong), code), -1);
        EXPECT_EQ(code, kWrongPassword);
        EXPECT_EQ(document->GetCount(), 0);
    }
    CFilePasswordDialog prompt(path.wstring());
    EXPECT_TRUE(prompt.IsProtected());
    // Accept returns 0 for the right password and a message code otherwise. The password is handed
    // out only after it was accepted, which is why GetPassword is still empty after the two
    // refusals.
    EXPECT_EQ(prompt.Accept(L""), CFilePasswordDialog::kEmptyPassword);
    EXPECT_EQ(prompt.Accept(L"高島屋2026"), CFilePasswordDialog::kWrongPassword);
    EXPECT_TRUE(prompt.GetPassword().empty());
    EXPECT_EQ(prompt.Accept(L"髙島屋2026"), 0u);

    std::uint32_t code = 1;
    ASSERT_EQ(document->LoadFile(RequestFor(path, prompt.GetPassword()), code), 1);
    EXPECT_EQ(code, 0u);

    // Saving it again without a new password keeps the protection.
    PCX_SetEditFlag(document->GetActiveDoc(), 1);
    // The request carries no password, and the file must still ask for the old one afterwards.
    ASSERT_TRUE(document->Save(0, RequestFor(path), 0));
    EXPECT_EQ(qn::doc::GetProtectionKind(path), 1);
    EXPECT_EQ(qn::doc::CheckDocInfoPassword(path, u"髙島屋2026"), 0);
}

// DoModal blocks this thread, so a second thread plays the user. Its messages are sent, which
// waits until the dialog has dealt with them, so visibility and text can be read straight after.
// The last OK is posted, because the dialog closes on it.
TEST_F(CardFilesTest, PasswordPromptTakesFifteenCharactersAndStaysOpenUntilTheRightOne) {
    const auto path = SaveFixtureCard(u"typed.pco", L"髙島屋の年賀2026");  // 10 characters
    CFilePasswordDialog dialog(path.wstring());
    // A value of -1 left at the end means that the step was not reached.
    int typedLength = -1, afterEmpty = -1, afterWrong = -1;
    bool openAfterWrong = false;
    std::thread user([&] {
        HWND prompt = pctest::WaitForProcessWindow(::GetCurrentProcessId(), "#32770", 10000);
        if (!prompt)
            return;
        HWND edit = ::GetDlgItem(prompt, CFilePasswordDialog::kPasswordEdit);
        // Typed one by one, because an edit control applies its length limit to typing but not to
        // text set by WM_SETTEXT.
        for (int i = 0; i < 16; ++i)
            ::SendMessageW(edit, WM_CHAR, L'a' + i, 0);
        typedLength = ::GetWindowTextLengthW(edit);
        ::SendMessageW(edit, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(L""));
        ::SendMessageW(prompt, WM_COMMAND, IDOK, 0);
        afterEmpty = ::IsWindowVisible(prompt) ? 1 : 0;
        ::SendMessageW(edit, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(L"高島屋の年賀2026"));
        ::SendMessageW(prompt, WM_COMMAND, IDOK, 0);
        openAfterWrong = ::IsWindowVisible(prompt) != 0;
        afterWrong = ::GetWindowTextLengthW(edit);
        ::SendMessageW(edit, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(L"髙島屋の年賀2026"));
        ::PostMessageW(prompt, WM_COMMAND, IDOK, 0);
    });
    const INT_PTR result = dialog.DoModal(owner);
    // The results are written by the other thread and may be read only after it has ended.
    user.join();
    EXPECT_EQ(typedLength, CFilePasswordDialog::kMaxLength);  // the sixteenth is refused
    EXPECT_EQ(afterEmpty, 1);
    EXPECT_TRUE(openAfterWrong);
    EXPECT_EQ(afterWrong, 0);  // a refused entry is emptied
    EXPECT_EQ(result, IDOK);
    EXPECT_EQ(dialog.GetPassword(), L"髙島屋の年賀2026");
}

TEST_F(CardFilesTest, PasswordPromptReadsTheProtectionOnce) {
    const auto path = SaveFixtureCard(u"once.pco", L"abc");
    CFilePasswordDialog prompt(path.wstring());
    EXPECT_TRUE(prompt.IsProtected());
    // With the file gone, a second look at it could not find the protection, so the answers below
    // must come from what the first call read.
    std::filesystem::remove(path);
    EXPECT_TRUE(prompt.IsProtected());
    EXPECT_EQ(prompt.GetProtectionKind(), 1);
    // A file that does not exist counts as unprotected.
    CFilePasswordDialog plain((fixture.dir.path() / "none.pco").wstring());
    EXPECT_FALSE(plain.IsProtected());
}

TEST_F(CardFilesTest, DamagedCutAndForeignFilesChangeNothing) {
    const auto good = SaveFixtureCard(u"good.pco");
    // The open card is modified; a failed open must leave it so.
    PCXDOC open = document->GetActiveDoc();
    pcxtest::Assign(PCX_GetAreaData(open, 4)->frameText, u"寒中見舞い〜");
    PCX_SetEditFlag(open, 1);
    // Taken after the change, so a failed open that brings back the saved state would show up as a
    // difference.
    const std::vector<std::uint8_t> before = pcxtest::CardContent(open);
    const std::vector<DamagedCase> cases = DamagedCopiesOf(ReadAll(good));
    ASSERT_FALSE(cases.empty());

    for (const DamagedCase& c : cases) {
        // Both cut cases share one name; the second overwrites the first file after that one has
        // been tried.
        const auto path = fixture.dir.path() / (std::string(c.name) + ".pco");
        pcxtest::WriteBytes(path, c.bytes);
        std::uint32_t code = 0;
        EXPECT_EQ(document->LoadFile(RequestFor(path), code), -1) << c.name;
        // For a file cut short or altered, either code is accepted, as the point at which reading
        // fails depends on where the damage lies.
        if (c.code)
            EXPECT_EQ(code, c.code) << c.name;
        else
            EXPECT_TRUE(code == kDamaged || code == kNotCardFile) << c.name << " " << std::hex << code;
        EXPECT_EQ(document->GetCount(), 1) << c.name;
        EXPECT_EQ(document->GetActiveDoc(), open) << c.name;
        EXPECT_EQ(pcxtest::CardContent(open), before) << c.name;
        EXPECT_EQ(PCX_GetEditFlag(open), 1) << c.name;
    }
}

// The files hold a class name and no streams, and end in .bin, so the class alone can decide the
// side. The comparison heeds upper and lower case: the lower-case name gives -1, as does the
// address class.
TEST_F(CardFilesTest, SideOfAFileByItsExactClass) {
    struct Case {
        const char16_t* cls;
        int side;
    } const cases[] = {
        {u"PostCardV3.0Omote", 0}, {u"PostCardV2.0OmoteTemplate", 0}, {u"PostCardV1.0Omote", 0},
        {u"PostCardV3.0Ura", 1},   {u"PostCardV1.0UraTemplate", 1},   {u"ZuriV8.0", 1},
        {u"ZuriV8.0Template", 1},  {u"postcardv3.0ura", -1},         {u"AddressV4.0", -1},
    };
    int n = 0;
    for (const Case& c : cases) {
        qn::vda::ContainerWriter writer(c.cls);
        const auto path = fixture.dir.path() / ("kind" + std::to_string(n++) + ".bin");
        ASSERT_EQ(writer.Save(path), qn::vda::ContainerError::Ok);
        std::wstring cls;
        EXPECT_EQ(CCardDocument::GetFileKind(path.wstring(), &cls), c.side);
        // A wchar_t has 16 bits on Windows, so the characters can be copied one by one for the
        // comparison.
        EXPECT_EQ(std::u16string(cls.begin(), cls.end()), c.cls);
        // Both Zuri classes count as word processor files, and as side 1 too.
        EXPECT_EQ(CCardDocument::IsWordProcessorFile(path.wstring()), std::u16string(c.cls).rfind(u"Zuri", 0) == 0);
    }
    // The class name is optional: null may be passed for it.
    EXPECT_EQ(CCardDocument::GetFileKind((fixture.dir.path() / "missing.pco").wstring(), nullptr), -1);
}

TEST_F(CardFilesTest, LoneUntouchedSheetTakesTheFileOthersGetANewSheet) {
    const auto path = SaveFixtureCard(u"reuse.pco");
    document->CloseSheet(0);
    std::uint32_t code = 0;
    ASSERT_GT(document->OpenNewSheet(0, true, &code, false, true), 0);
    PCXDOC blank = document->GetActiveDoc();
    ASSERT_EQ(document->LoadFile(RequestFor(path), code), 1);
    EXPECT_EQ(document->GetActiveDoc(), blank);  // the blank sheet took it

    // A modified sheet is never replaced.
    ASSERT_GT(document->OpenNewSheet(0, true, &code, false, true), 0);
    CardFileRequest request = RequestFor(path);
    PCX_SetEditFlag(document->GetActiveDoc(), 1);
    // Closing the loaded card leaves the new sheet as the only one, but modified. So it is the
    // edit flag, not the number of sheets, that keeps the file from going into it, and the load
    // makes a second sheet.
    document->CloseSheet(0);
    ASSERT_EQ(document->GetCount(), 1);
    EXPECT_EQ(document->LoadFile(request, code), 2);
    EXPECT_EQ(document->GetActiveIndex(), 1);
}

// The back sheet is shown and a front sheet exists when the open fails. Both the side shown and
// the number of sheets must come through unchanged.
TEST_F(CardFilesTest, FailedOpenOfTheOtherSideShowsThePreviousSideAgain) {
    std::uint32_t code = 0;
    ASSERT_GT(document->OpenNewSheet(1, true, &code, false, true), 0);
    ASSERT_GT(document->OpenNewSheet(0, true, &code, false, true), 0);
    document->SwitchToKind(1);
    const auto path = fixture.dir.path() / "front.pco";
    qn::vda::ContainerWriter writer(u"PostCardV3.0Omote");
    // The class is that of a real front card but the data is three bytes, so the file passes as a
    // front card and fails when its content is read.
    writer.AddStream(qn::vda::kDataStream, std::vector<std::uint8_t>{1, 2, 3});
    ASSERT_EQ(writer.Save(path), qn::vda::ContainerError::Ok);
    EXPECT_EQ(document->LoadFile(RequestFor(path), code), -1);
    EXPECT_EQ(code, kDamaged);
    EXPECT_EQ(document->GetCurrentKind(), 1);
    EXPECT_EQ(document->GetCount(), 2);
}

// The text of a card's first text frame; empty without one.
PcxWideBuffer* FirstTextFrame(PCXDOC doc) {
    // The result points into the document's own record, so assigning to it changes the card. The
    // tests ask for it again after a load instead of keeping it.
    for (int i = 0; i < PCX_GetAreaCount(doc); ++i)
        if (PcxAreaRecord* area = PCX_GetAreaData(doc, i); area && area->areaType == 6)
            return &area->frameText;
    return nullptr;
}

std::u16string FirstFrameText(PCXDOC doc) {
    const PcxWideBuffer* text = FirstTextFrame(doc);
    return text ? pcxtest::Text(*text) : std::u16string();
}

// Reading puts a file's card into the sheet shown, where opening would treat it as that file's
// card: the sheet keeps its document handle and place but loses its file path. The second sheet, a
// back card, is there to show that only the sheet shown is touched.
TEST_F(CardFilesTest, ReadPutsTheFilesCardIntoTheSheetShown) {
    const auto path = SaveFixtureCard(u"年賀状2027（𠮷田家）.pco");
    PCXDOC doc = document->GetActiveDoc();
    const std::vector<std::uint8_t> saved = pcxtest::CardContent(doc);
    std::uint32_t code = 0;
    ASSERT_GT(document->OpenNewSheet(1, true, &code, false, true), 0);
    PCXDOC back = document->GetActiveDoc();
    const std::vector<std::uint8_t> backBefore = pcxtest::CardContent(back);
    // The new back card became the active sheet, so the front has to be shown again before
    // reading.
    document->SwitchToKind(0);
    ASSERT_EQ(document->GetActiveDoc(), doc);
    ASSERT_NE(FirstTextFrame(doc), nullptr);
    pcxtest::Assign(*FirstTextFrame(doc), u"寒中見舞い申し上げます");
    PCX_SetEditFlag(doc, 1);

    ASSERT_TRUE(document->LoadFromPackage(RequestFor(path), code)) << std::hex << code;
    EXPECT_EQ(code, 0u);
    // The same sheet, in its place, holds the file's card byte for byte.
    EXPECT_EQ(document->GetActiveDoc(), doc);
    EXPECT_EQ(document->GetCount(), 2);
    EXPECT_EQ(document->GetCurrentKind(), 0);
    // Matches the state saved, not the text assigned since, so the unsaved change is gone.
    EXPECT_EQ(pcxtest::CardContent(doc), saved);
    EXPECT_EQ(FirstFrameText(doc), u"謹賀新年");
    EXPECT_EQ(PCX_GetEditFlag(doc), 0);
    EXPECT_EQ(PCX_GetLongValue(doc, 3), 0);
    // Read in, the card is a new one: saving it must not write over the file.
    EXPECT_TRUE(CardFilePath(doc).empty());
    std::wstring title;
    EXPECT_FALSE(document->GetActiveSheetTitle(title));
    EXPECT_EQ(pcxtest::CardContent(back), backBefore);
}

// 読込 into a back card that came from a sample: with the keep option on,
// the sample's underlay and paper stay and the read card's frames follow
// that paper; otherwise the read card comes as it is.
TEST_F(CardFilesTest, ReadIntoASampleKeepsItsUnderlayAndPaperWhileTheOptionIsOn) {
    std::uint32_t code = 0;
    // The card read: a back card on a reply postcard's paper, one text frame.
    ASSERT_GT(document->OpenNewSheet(1, true, &code, false, true), 0);
    PCXDOC made = document->GetActiveDoc();
    PcxDocumentData* madeRecord = PCX_GetDocumentData(made);
    madeRecord->labelWord = 0;
    madeRecord->paperRect.right = 14800;
    madeRecord->paperRect.bottom = 20000;
    // The frame runs from 20 % to 80 % of the paper in both directions: 2960 and 11840 of 14800,
    // 4000 and 16000 of 20000. This makes the scaled positions easy to work out further down.
    const int frame = pcxtest::AddArea(made, 6, PcxRect{2960, 4000, 11840, 16000});
    pcxtest::Assign(PCX_GetAreaData(made, frame)->frameText, u"謹賀新年　𠮷田家一同");
    const auto file = fixture.dir.path() / L"年賀状2027.pcu";
    ASSERT_TRUE(document->SaveAs(document->GetActiveIndex(), RequestFor(file), 0));
    const auto underlayFile = fixture.dir.path() / L"下絵の写真.png";
    pcxtest::WriteBytes(underlayFile, pcxtest::SmallPng());

    // Both conditions are needed for the underlay and paper to stay: the card comes from a sample
    // and the option is on. Each of the other two rows drops one of them.
    struct Row {
        const char* what;
        bool fromSample;
        int option;
        bool kept;
    };
    for (const Row& row : {Row{"sample, option on", true, 1, true}, Row{"sample, option off", true, 0, false},
                           Row{"own card, option on", false, 1, false}}) {
        ASSERT_GT(document->OpenNewSheet(1, true, &code, false, true), 0) << row.what;
        PCXDOC sample = document->GetActiveDoc();
        document->GetSheet(document->GetActiveIndex())->m_fromSample = row.fromSample;
        ASSERT_TRUE(PCX_SetSitae(sample, reinterpret_cast<const PcxChar*>(underlayFile.wstring().c_str())));
        PcxDocumentData* record = PCX_GetDocumentData(sample);
        // Gives the sample another paper than the file's, so it can be told afterwards which of
        // the two the sheet has.
        record->labelWord = 0;
        record->paperRect.right = 10000;
        record->paperRect.bottom = 14800;
        PCX_SetLongValue(sample, 4, row.option);

        ASSERT_TRUE(document->LoadFromPackage(RequestFor(file), code)) << row.what << std::hex << code;
        // The record is still at the same address, so the card was read into the existing
        // document.
        EXPECT_EQ(PCX_GetDocumentData(sample), record);
        EXPECT_EQ(PCX_GetLongValue(sample, 4), row.option) << row.what << ": the option stays as set";
        ASSERT_NE(FirstTextFrame(sample), nullptr) << row.what;
        EXPECT_EQ(FirstFrameText(sample), u"謹賀新年　𠮷田家一同") << row.what;
        // Copied by value, and found under the index the frame had in the card that was saved.
        const PcxRect rect = PCX_GetAreaData(sample, frame)->rect;
        PcxSitaeRecord underlay{};
        const bool hasUnderlay = PCX_GetSitae(sample, &underlay) != 0;
        EXPECT_EQ(hasUnderlay, row.kept) << row.what;
        if (row.kept) {
            // The sample's paper, and the frame scaled onto it.
            EXPECT_EQ(record->paperRect.right, 10000) << row.what;
            EXPECT_EQ(record->paperRect.bottom, 14800) << row.what;
            // The frame's 20 % and 80 % applied to the sample's paper of 10000 by 14800: 2000 and
            // 8000 across, 2960 and 11840 down. The margin of 2 allows for rounding.
            EXPECT_NEAR(rect.left, 2000, 2);
            EXPECT_NEAR(rect.top, 2960, 2);
            EXPECT_NEAR(rect.right, 8000, 2);
            EXPECT_NEAR(rect.bottom, 11840, 2);
            // The caller receives a memory handle of its own and has to free it. Its size equals
            // that of the picture file, so the underlay is carried as the file's bytes.
            HGLOBAL bytes = static_cast<HGLOBAL>(PCX_GetRSImageData(sample));
            ASSERT_NE(bytes, nullptr);
            EXPECT_EQ(::GlobalSize(bytes), pcxtest::SmallPng().size());
            ::GlobalFree(bytes);
            // The copy in the work folder has served and is gone.
            EXPECT_FALSE(std::filesystem::exists(std::filesystem::path(reinterpret_cast<const wchar_t*>(underlay.fileName))));
            // Unchanged since the read: nothing to ask on closing.
            EXPECT_EQ(PCX_GetEditFlag(sample), 0);
        } else {
            // The frame as the file has it.
            EXPECT_EQ(rect.left, 2960) << row.what;
            EXPECT_EQ(rect.bottom, 16000) << row.what;
        }
    }
}

TEST_F(CardFilesTest, ReadOfADamagedOrWrongFileLeavesTheSheetAsItWas) {
    const auto good = SaveFixtureCard(u"暑中見舞い　三重の祖母へ.pco");
    PCXDOC doc = document->GetActiveDoc();
    ASSERT_NE(FirstTextFrame(doc), nullptr);
    pcxtest::Assign(*FirstTextFrame(doc), u"残暑お見舞い申し上げます");
    PCX_SetEditFlag(doc, 1);
    // The changed text is part of this snapshot; each refused read must leave exactly this state.
    const std::vector<std::uint8_t> before = pcxtest::CardContent(doc);

    std::vector<DamagedCase> cases = DamagedCopiesOf(ReadAll(good));
    ASSERT_FALSE(cases.empty());
    {
        // A good card of the other side.
        qn::vda::ContainerWriter writer(u"PostCardV3.0Ura");
        // This file has the front extension but the back class, so the refusal must come from the
        // class.
        const auto back = fixture.dir.path() / "back-side.pco";
        ASSERT_EQ(writer.Save(back), qn::vda::ContainerError::Ok);
        cases.push_back({"back", ReadAll(back), kNotCardFile});
    }
    for (const DamagedCase& c : cases) {
        const auto path = fixture.dir.path() / (std::string("read-") + c.name + ".pco");
        pcxtest::WriteBytes(path, c.bytes);
        std::uint32_t code = 0;
        EXPECT_FALSE(document->LoadFromPackage(RequestFor(path), code)) << c.name;
        if (c.code)
            EXPECT_EQ(code, c.code) << c.name;
        else
            EXPECT_TRUE(code == kDamaged || code == kNotCardFile) << c.name << " " << std::hex << code;
        EXPECT_EQ(document->GetActiveDoc(), doc) << c.name;
        EXPECT_EQ(document->GetCount(), 1) << c.name;
        EXPECT_EQ(pcxtest::CardContent(doc), before) << c.name;
        EXPECT_EQ(FirstFrameText(doc), u"残暑お見舞い申し上げます") << c.name;
        EXPECT_EQ(PCX_GetEditFlag(doc), 1) << c.name;
        // A successful read empties the path, so a path still in place shows that the refusal came
        // before the sheet was given up as that file's card.
        EXPECT_EQ(CardFilePath(doc), good.wstring()) << c.name;
    }
    std::uint32_t code = 0;
    EXPECT_FALSE(document->LoadFromPackage(RequestFor(fixture.dir.path() / "無い.pco"), code));
    EXPECT_EQ(pcxtest::CardContent(doc), before);
}

// Sheet 0 is a new, untouched back card and sheet 1 is the fixture's card, marked as modified. An
// untouched sheet counts as backed up, so only sheet 1 is due.
TEST_F(CardFilesTest, BackupTimersWriteOnlyTheModifiedQuietSheet) {
    std::uint32_t code = 0;
    ASSERT_GT(document->OpenNewSheet(1, true, &code, false, true), 0);
    AdoptFixtureCard();
    PCX_SetEditFlag(document->GetDoc(1), 1);  // the fixture card has changes

    AutoBackupState state;
    state.settings.any = state.settings.card = true;
    state.settings.address = false;
    // Times are set so that they hold nothing back: no idle time is required, and both the idle
    // time and the lapse of each sheet are 10 seconds. What remains to tell the sheets apart is
    // whether they are backed up.
    state.settings.idle = 0;
    state.canBackUpNow = true;
    state.sheets = GetSheetBackupStates(*document);
    ASSERT_EQ(state.sheets.size(), 2u);
    EXPECT_TRUE(state.sheets[0].backedUp);
    EXPECT_FALSE(state.sheets[1].backedUp);
    state.idleSeconds = 10;
    for (auto& sheet : state.sheets)
        sheet.lapseSeconds = 10;
    const AutoBackupRunPlan plan = PlanAutoBackupRun(state);
    ASSERT_EQ(plan.action, AutoBackupRunPlan::Write);
    ASSERT_EQ(plan.writeSheets, std::vector<std::size_t>{1});

    EXPECT_TRUE(WriteSheetBackup(*document, 1));
    // The backup is recorded apart from the edit flag, so the user is still asked to save.
    EXPECT_TRUE(GetSheetBackupStates(*document)[1].backedUp);
    EXPECT_EQ(PCX_GetEditFlag(document->GetDoc(1)), 1);  // a backup is no save
    // There are two sheets, so index 2 lies just past the last one and nothing is written.
    EXPECT_FALSE(WriteSheetBackup(*document, 2));
}

}  // namespace

// The exit's question for modified cards, answered by a scripted user.
namespace savewalk {

// Shared with the observer, which takes no context argument. The button is set before each
// command, and the texts are cleared so that the number of questions can be counted.
int g_button = 0;
std::vector<std::string> g_asked;

// Keeps the first line of the message only, which is where these tests look. The answer is posted,
// so the box receives it in its own message loop.
void Answer(HWND dialog, const MessageBoxData& data) {
    g_asked.emplace_back(data.lines[0].GetString());
    ::PostMessageA(dialog, WM_COMMAND, static_cast<WPARAM>(g_button), 0);
}

// The ids of the three buttons follow each other. A box with a single button is answered with
// kYes, the first.
constexpr int kYes = IDC_QX_MSG_BUTTON1, kNo = IDC_QX_MSG_BUTTON1 + 1, kCancel = IDC_QX_MSG_BUTTON1 + 2;

// One answer to the save question and what it leads to: the command goes on
// (exit continues, the card closes) and the file is written.
struct Row {
    int button;
    bool goesOn;
    bool written;
};
// Yes comes last on purpose: until then the file stays as it was, so a test may compare every
// round with one copy taken before the loop.
constexpr Row kAnswers[] = {{kCancel, false, false}, {kNo, true, false}, {kYes, true, true}};

// The questions' texts come from the program's message table; the boxes are
// answered with g_button while this lives.
struct ScriptedQuestions {
    // Clears the tables before loading, so the texts are those of the table named in the
    // environment. The test asserts loaded, as a constructor cannot.
    ScriptedQuestions() {
        FreeMessageTables();
        loaded = AddMessageTable(pctest::WindowsPath(pctest::PathFromEnvironment("PC_PO_JEM_TABLE")).c_str()) == 0;
        SetMessageBoxObserver(&Answer);
    }
    // The observer is removed first, so that no later box is answered by this script.
    ~ScriptedQuestions() {
        SetMessageBoxObserver(nullptr);
        ReleaseCurrentMessage();
        FreeMessageTables();
    }
    bool loaded = false;
};

}  // namespace savewalk

TEST_F(CardFilesTest, ModifiedCardsAreAskedAboutAndSavedOnlyOnYes) {
    const auto path = SaveFixtureCard(u"喪中　三重の叔母へ.pco");
    const std::vector<std::uint8_t> onDisk = ReadAll(path);
    PCXDOC doc = document->GetActiveDoc();
    EXPECT_FALSE(HasModifiedCards(*document));
    const savewalk::ScriptedQuestions questions;
    ASSERT_TRUE(questions.loaded);
    // Raised before each use, giving 201, 202 and 203, so every round makes a real change and the
    // Yes round writes a file that differs from the one on disk.
    int margin = 200;
    for (const savewalk::Row& row : savewalk::kAnswers) {
        savewalk::g_asked.clear();
        savewalk::g_button = row.button;
        PCX_SetDocumentMargin(doc, ++margin, 300, 300, 300);
        PCX_SetEditFlag(doc, 1);
        ASSERT_TRUE(HasModifiedCards(*document));
        EXPECT_EQ(SaveModifiedCards(*document, owner), row.goesOn) << row.button;
        ASSERT_EQ(savewalk::g_asked.size(), 1u) << row.button;
        EXPECT_NE(savewalk::g_asked[0].find(WideToCp932(L"'喪中　三重の叔母へ.pco'")), std::string::npos);
        EXPECT_EQ(ReadAll(path) != onDisk, row.written) << row.button;
        // No lets the command go on but does not save, so the card still counts as modified and
        // the next round can ask again.
        EXPECT_EQ(HasModifiedCards(*document), !row.written) << row.button;
    }
    // A card that was never saved is named as its tab names it.
    savewalk::g_asked.clear();
    // The first card was saved in the Yes round, so the new card is the only one to be asked
    // about.
    savewalk::g_button = savewalk::kNo;
    std::uint32_t code = 0;
    ASSERT_GE(document->OpenNewSheet(1, true, &code, false, true), 0);
    PCX_SetEditFlag(document->GetActiveDoc(), 1);
    EXPECT_TRUE(SaveModifiedCards(*document, owner));
    ASSERT_EQ(savewalk::g_asked.size(), 1u);
    std::wstring tab;
    document->GetActiveSheetTitle(tab);
    ASSERT_FALSE(tab.empty());
    EXPECT_EQ(savewalk::g_asked[0], WideToCp932(L"はがき'" + tab + L"'は変更されています。")) << savewalk::g_asked[0];
}

// Closing a card: the same question as on exit, then the sheet goes; the
// side's last sheet gives way to a new empty one.
TEST_F(CardFilesTest, CloseAsksAboutChangesAndKeepsTheSideOpen) {
    const auto path = SaveFixtureCard(u"三重県津市　伊勢の叔父へ.pco");
    const savewalk::ScriptedQuestions questions;
    ASSERT_TRUE(questions.loaded);
    std::uint32_t code = 0;
    // Closing the last card of a side puts a new one in its place, which would leave the count as
    // it was. The second card keeps the expected count at one less.
    ASSERT_GT(document->OpenNewSheet(0, true, &code, false, true), 0);  // a second front card
    int margin = 400;
    for (const savewalk::Row& row : savewalk::kAnswers) {
        // Each round opens the saved card again and changes it.
        const std::vector<std::uint8_t> onDisk = ReadAll(path);
        // After Cancel the changed card is still the active one and the round goes on with it.
        // Otherwise the file is opened again, and it is read before this, as the last Yes may have
        // changed it.
        if (document->GetCount() < 2 || CardFilePath(document->GetActiveDoc()) != path.wstring()) {
            ASSERT_GT(document->LoadFile(RequestFor(path), code), 0);
        }
        ASSERT_EQ(CardFilePath(document->GetActiveDoc()), path.wstring());
        PCXDOC doc = document->GetActiveDoc();
        PCX_SetDocumentMargin(doc, ++margin, 300, 300, 300);
        PCX_SetEditFlag(doc, 1);
        const int before = document->GetCount();
        savewalk::g_asked.clear();
        savewalk::g_button = row.button;
        EXPECT_EQ(CloseActiveCard(*document, owner), row.goesOn) << row.button;
        ASSERT_EQ(savewalk::g_asked.size(), 1u) << row.button;
        EXPECT_NE(savewalk::g_asked[0].find(WideToCp932(L"'三重県津市　伊勢の叔父へ.pco'")), std::string::npos);
        // Cancel keeps all sheets, while No and Yes both take one away.
        EXPECT_EQ(document->GetCount(), row.goesOn ? before - 1 : before) << row.button;
        EXPECT_EQ(ReadAll(path) != onDisk, row.written) << row.button;
        if (!row.goesOn) {
            EXPECT_EQ(document->GetActiveDoc(), doc);
        }
    }
    // Unchanged cards close without a question; the last front card leaves a
    // new empty one in its place.
    savewalk::g_asked.clear();
    // Brings the side down to one card without a question. The close after the loop is the one
    // that must leave an empty card behind.
    while (document->CountSheetsOfKind(0) > 1)
        ASSERT_TRUE(CloseActiveCard(*document, owner));
    ASSERT_TRUE(CloseActiveCard(*document, owner));
    EXPECT_TRUE(savewalk::g_asked.empty());
    EXPECT_EQ(document->CountSheetsOfKind(0), 1);
    EXPECT_TRUE(CardFilePath(document->GetActiveDoc()).empty());
    EXPECT_EQ(PCX_GetEditFlag(document->GetActiveDoc()), 0);  // nothing to ask about on exit
    EXPECT_FALSE(HasModifiedCards(*document));
    EXPECT_EQ(document->GetCurrentKind(), 0);
    // The empty card takes the next card opened.
    ASSERT_EQ(document->LoadFile(RequestFor(path), code), 1);
}

// The read command: the save question first, then only a card of the side
// shown is read; the message names both sides.
TEST_F(CardFilesTest, ReadCommandAsksFirstAndRefusesTheOtherSide) {
    const auto own = SaveFixtureCard(u"年賀　髙橋様へ.pco");
    PCXDOC doc = document->GetActiveDoc();
    ASSERT_NE(FirstTextFrame(doc), nullptr);
    pcxtest::Assign(*FirstTextFrame(doc), u"暑中お見舞い申し上げます");
    // The changed text goes into a second file, while the card's own file keeps the old text. The
    // two can then be told apart by their first frame after a read.
    CardFileRequest copy = RequestFor(fixture.dir.path() / "暑中見舞い.pco");
    ASSERT_TRUE(document->SaveCopyAs(0, copy, 0));
    const savewalk::ScriptedQuestions questions;
    ASSERT_TRUE(questions.loaded);
    std::uint32_t code = 0;
    for (const savewalk::Row& row : savewalk::kAnswers) {
        // The round before may have put the other file's card into the sheet or left changes in
        // it, so each round starts from the card's own file again.
        document->CloseSheet(0);
        ASSERT_EQ(document->LoadFile(RequestFor(own), code), 1);
        doc = document->GetActiveDoc();
        // Taken anew in each round, directly after loading, as the file to compare with.
        const std::vector<std::uint8_t> onDisk = ReadAll(own);
        pcxtest::Assign(*FirstTextFrame(doc), u"謹賀新年　𠮷田");
        PCX_SetEditFlag(doc, 1);
        savewalk::g_asked.clear();
        savewalk::g_button = row.button;
        EXPECT_EQ(ReadCardFile(*document, owner, copy.path), row.goesOn) << row.button;
        ASSERT_EQ(savewalk::g_asked.size(), 1u) << row.button;
        EXPECT_NE(savewalk::g_asked[0].find(WideToCp932(L"'年賀　髙橋様へ.pco'")), std::string::npos);
        EXPECT_EQ(ReadAll(own) != onDisk, row.written) << row.button;
        // Cancel leaves the unsaved text in the sheet; after No and Yes the text of the copy is
        // there.
        EXPECT_EQ(FirstFrameText(doc), row.goesOn ? u"暑中お見舞い申し上げます" : u"謹賀新年　𠮷田") << row.button;
        EXPECT_EQ(document->GetActiveDoc(), doc);
    }
    // A back card while the front is shown: refused with both sides named.
    qn::vda::ContainerWriter writer(u"PostCardV3.0Ura");
    const auto back = fixture.dir.path() / "うら.pco";
    ASSERT_EQ(writer.Save(back), qn::vda::ContainerError::Ok);
    const std::vector<std::uint8_t> before = pcxtest::CardContent(doc);
    savewalk::g_asked.clear();
    // The sheet holds the card just read in and has no changes, so no save question comes first.
    // The one message counted below is the refusal.
    EXPECT_FALSE(ReadCardFile(*document, owner, back.wstring()));
    ASSERT_EQ(savewalk::g_asked.size(), 1u);
    EXPECT_NE(savewalk::g_asked[0].find(WideToCp932(L"表示中のおもてには、うらファイルや綴里はがきを読み込めません。")),
              std::string::npos)
        << savewalk::g_asked[0];
    EXPECT_EQ(pcxtest::CardContent(doc), before);
}

// A side holds 16 cards: the 17th, new or opened, is refused with the side named.
TEST_F(CardFilesTest, FullSideRefusesAnotherCardAndSaysWhichSide) {
    // This card is the first of the full side; the loop below adds new ones until the limit is
    // reached.
    const auto path = SaveFixtureCard(u"年賀　三重の祖父へ.pco");
    const savewalk::ScriptedQuestions questions;
    ASSERT_TRUE(questions.loaded);
    savewalk::g_asked.clear();
    savewalk::g_button = savewalk::kYes;  // the box's one button
    while (document->CountSheetsOfKind(0) < CCardDocument::GetMaxSheetsPerKind())
        ASSERT_TRUE(NewCardSheet(*document, 0));
    EXPECT_TRUE(savewalk::g_asked.empty());
    const int count = document->GetCount();
    // Creating and opening are both refused, with one message each and the number of sheets
    // unchanged.
    EXPECT_FALSE(NewCardSheet(*document, 0));
    EXPECT_FALSE(OpenCardFile(*document, owner, path.wstring()));
    EXPECT_EQ(document->GetCount(), count);
    ASSERT_EQ(savewalk::g_asked.size(), 2u);
    for (const std::string& asked : savewalk::g_asked)
        EXPECT_EQ(asked, WideToCp932(L"おもて面のはがきは、これ以上開けません。"));
    // The other side still has room.
    EXPECT_TRUE(NewCardSheet(*document, 1));
    EXPECT_EQ(savewalk::g_asked.size(), 2u);
}

namespace {

// A picture file read back: its size and how many of its pixels are not white.
struct ReadPicture {
    // GDI+ must be running before a picture is read. If the file cannot be loaded, size and count
    // stay 0, and the checks on them fail.
    explicit ReadPicture(const std::filesystem::path& file) {
        Gdiplus::Bitmap bitmap(file.c_str());
        if (bitmap.GetLastStatus() != Gdiplus::Ok)
            return;
        width = bitmap.GetWidth();
        height = bitmap.GetHeight();
        // Every second pixel in both directions is looked at, a quarter of the picture. That is
        // enough to tell a drawn card from a blank one, and inked is therefore a sample and not a
        // total.
        for (UINT y = 0; y < height; y += 2)
            for (UINT x = 0; x < width; x += 2) {
                Gdiplus::Color color;
                bitmap.GetPixel(static_cast<INT>(x), static_cast<INT>(y), &color);
                // A pixel counts when one of its colour parts is below 200, so very pale shades
                // are passed over.
                inked += (color.GetR() < 200 || color.GetG() < 200 || color.GetB() < 200) ? 1 : 0;
            }
    }
    UINT width = 0;
    UINT height = 0;
    int inked = 0;
};

}  // namespace

// Each card file dialog names its own help topic on its window (what F1
// in it opens).
TEST_F(CardFilesTest, EachCardFileDialogNamesItsOwnHelpTopic) {
    // The choosers want these to write to. They all return false here because the dialogs are
    // dismissed without a file being chosen.
    std::wstring path, type;
    const struct {
        const wchar_t* title;
        std::function<void()> run;
        DWORD topic;
    } cases[] = {
        {L"はがきファイルを開く", [&] { EXPECT_FALSE(ChooseCardFileToOpen(nullptr, path)); }, 10158},
        {L"名前を付けて保存", [&] { EXPECT_FALSE(ChooseCardFileToSave(nullptr, 1, L"年賀状2027", path)); }, 10162},
        {L"画像形式で保存", [&] { EXPECT_FALSE(ChooseCardImageFile(nullptr, L"年賀状2027", path, type)); }, 10164},
    };
    for (const auto& c : cases)
        EXPECT_EQ(pctest::ContextHelpIdOfDialogShownBy(c.title, c.run), c.topic);
}

TEST_F(CardFilesTest, ImageOutputWritesTheCardInTheChosenFormat) {
    ASSERT_TRUE(qn::pcx::StartGdiPlus());
    SaveFixtureCard(u"年賀　髙橋様へ.pco");
    struct Row {
        const wchar_t* type;
        int kind;
        // The first bytes of a file in that format, so the check looks at what was written and not
        // at the extension.
        std::string magic;
    };
    for (const Row& row : {Row{L"PNG", 5, "\x89PNG"}, Row{L"BMP", 1, "BM"}, Row{L"JPEG", 4, "\xFF\xD8"},
                           Row{L"GIF", 3, "GIF8"}}) {
        EXPECT_EQ(ImageKindOfType(row.type), row.kind);
        const auto file = fixture.dir.path() / (std::wstring(L"年賀状の画像.") + row.type);
        ASSERT_EQ(WriteActiveCardImage(*document, file.wstring(), row.kind), 0u) << row.kind;
        const std::vector<std::uint8_t> bytes = ReadAll(file);
        ASSERT_GE(bytes.size(), row.magic.size());
        EXPECT_EQ(std::string(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(row.magic.size())), row.magic);
        // A postcard at 100 % on a 96-dpi screen, with the card's text and
        // picture drawn on it.
        const ReadPicture picture(file);
        // The paper is 100 by 148 mm: 100 / 25.4 * 96 is 377.95 and gives 378, 148 / 25.4 * 96 is
        // 559.37 and gives 559.
        EXPECT_EQ(picture.width, 378u) << row.kind;
        EXPECT_EQ(picture.height, 559u) << row.kind;
        EXPECT_GT(picture.inked, 50) << row.kind;
    }
    // Names that are no format write nothing.
    for (const wchar_t* type : {L"", L"TIFF", L"png", L"PostCardV3.0Omote"})
        EXPECT_EQ(ImageKindOfType(type), 0) << type;
    // Checked before the call too, so that the file's absence afterwards says something about the
    // call.
    EXPECT_FALSE(std::filesystem::exists(fixture.dir.path() / "bad.tif"));
    // Kind 0, the answer for an unknown type name, must give an error code and leave no file. Type
    // names heed upper and lower case, so "png" is unknown as well.
    EXPECT_NE(WriteActiveCardImage(*document, (fixture.dir.path() / "bad.tif").wstring(), 0), 0u);
    EXPECT_FALSE(std::filesystem::exists(fixture.dir.path() / "bad.tif"));
}

// 画像の大きさ: the dots it tells for a ratio are the dots of the picture
// then written, on a postcard, a turned one and one label of a sheet.
TEST_F(CardFilesTest, ImageSizeDialogTellsTheDotsThePictureIsWrittenWith) {
    ASSERT_TRUE(qn::pcx::StartGdiPlus());
    SaveFixtureCard(u"年賀状2027（𠮷田家）.pco");
    PCXDOC card = document->GetActiveDoc();
    PcxDocumentData* record = PCX_GetDocumentData(card);
    ASSERT_NE(record, nullptr);
    const auto dialogText = [](HWND window, int id) {
        wchar_t text[32] = {};
        ::GetDlgItemTextW(window, id, text, 32);
        return std::wstring(text);
    };
    // Lengths are in hundredths of a millimetre. The label of 8636 by 4233 gives 86.36 / 25.4 * 96
    // = 326.4, so 326 dots, and 42.33 / 25.4 * 96 = 159.99, so 160. A count of one row and one
    // column means the whole paper is the picture, and turning it swaps the two sizes.
    struct Paper {
        const char* what;
        std::int32_t orientation;
        std::int32_t columns, rows, labelWidth, labelHeight;
        LONG width, height;  // at 100 %
    };
    int shot = 0;
    for (const Paper& paper : {Paper{"postcard", 0, 1, 1, 0, 0, 378, 559}, Paper{"turned", 1, 1, 1, 0, 0, 559, 378},
                               Paper{"label of a sheet", 0, 2, 6, 8636, 4233, 326, 160}}) {
        record->paperOrientation = paper.orientation;
        // The counts are kept rows first, but the sizes width first.
        record->labelCounts[0] = paper.rows;
        record->labelCounts[1] = paper.columns;
        record->labelSize[0] = paper.labelWidth;
        record->labelSize[1] = paper.labelHeight;
        const SIZE pixels = CardImagePixels(card, 96);
        EXPECT_EQ(pixels.cx, paper.width) << paper.what;
        EXPECT_EQ(pixels.cy, paper.height) << paper.what;
        // The dialog takes this variable by reference: its start value is shown, and OK writes the
        // chosen ratio back into it.
        int ratio = 100;
        CImageSizeDialog dialog(card, ratio);
        HWND window = dialog.CreateModeless(owner);
        ASSERT_NE(window, nullptr);
        EXPECT_EQ(dialogText(window, CImageSizeDialog::kPercent), L"100%") << paper.what;
        EXPECT_EQ(dialogText(window, CImageSizeDialog::kWidth), std::to_wstring(paper.width)) << paper.what;
        EXPECT_EQ(dialogText(window, CImageSizeDialog::kHeight), std::to_wstring(paper.height)) << paper.what;
        HWND slider = ::GetDlgItem(window, CImageSizeDialog::kRatio);
        // The ratio runs from 25 to 200; at each, the picture has the dots told.
        for (int wanted : {25, 75, 133, 200, 10, 400}) {
            ::SendMessageW(slider, TBM_SETPOS, TRUE, wanted);
            ::SendMessageW(window, WM_HSCROLL, MAKEWPARAM(TB_THUMBTRACK, wanted), reinterpret_cast<LPARAM>(slider));
            // 10 and 400 lie outside the slider's range and have to end up as 25 and 200. The
            // picture is written with the limited ratio, as that is the one the dialog shows.
            const int shown = std::clamp(wanted, 25, 200);
            EXPECT_EQ(dialogText(window, CImageSizeDialog::kPercent), std::to_wstring(shown) + L"%");
            // The running number gives each picture a file of its own over all papers and ratios.
            const auto file = fixture.dir.path() / (L"送る画像" + std::to_wstring(shot++) + L".png");
            ASSERT_EQ(WriteActiveCardImage(*document, file.wstring(), 5, shown), 0u) << paper.what << " " << shown;
            const ReadPicture picture(file);
            // Compares the dialog's text with the picture file itself, so both have to round a
            // part of a dot the same way.
            EXPECT_EQ(std::to_wstring(picture.width), dialogText(window, CImageSizeDialog::kWidth))
                << paper.what << " " << shown;
            EXPECT_EQ(std::to_wstring(picture.height), dialogText(window, CImageSizeDialog::kHeight))
                << paper.what << " " << shown;
        }
        // True once, after the six ratios of the first paper, so one screenshot is taken.
        if (shot == 6) {
            ::SendMessageW(slider, TBM_SETPOS, TRUE, 75);
            ::SendMessageW(window, WM_HSCROLL, MAKEWPARAM(TB_ENDTRACK, 0), reinterpret_cast<LPARAM>(slider));
            ::ShowWindow(window, SW_SHOW);
            pctest::PumpPending();
            pctest::SaveScreenshot(pctest::CaptureClient(window), "image-size");
        }
        // OK hands the ratio chosen back; a closed dialog leaves it.
        ::SendMessageW(slider, TBM_SETPOS, TRUE, 150);
        ::SendMessageW(window, WM_COMMAND, IDOK, 0);
        EXPECT_EQ(dialog.GetResult(), IDOK);
        EXPECT_EQ(ratio, 150);
    }
    {
        // 60 is none of the ratios tried above. Cancel must leave it as it is even though the
        // slider was moved to 180.
        int ratio = 60;
        CImageSizeDialog dialog(card, ratio);
        HWND window = dialog.CreateModeless(owner);
        ASSERT_NE(window, nullptr);
        // A ratio kept from before shows as it is.
        EXPECT_EQ(dialogText(window, CImageSizeDialog::kPercent), L"60%");
        ::SendDlgItemMessageW(window, CImageSizeDialog::kRatio, TBM_SETPOS, TRUE, 180);
        ::SendMessageW(window, WM_COMMAND, IDCANCEL, 0);
        EXPECT_EQ(dialog.GetResult(), IDCANCEL);
        EXPECT_EQ(ratio, 60);
    }
    // Without a card there is nothing to size: the dialog ends at once.
    int ratio = 100;
    CImageSizeDialog none(nullptr, ratio);
    none.CreateModeless(owner);
    // The result is there right after CreateModeless, without a button being pressed, and the
    // ratio is left alone.
    EXPECT_EQ(none.GetResult(), CImageSizeDialog::kNoCard);
    EXPECT_EQ(ratio, 100);
    EXPECT_EQ(CardImagePixels(nullptr, 96).cx, 0);
    // 559 * 75 / 100 is 419.25 and 420 is expected: the part of a dot counts as a whole one
    // instead of being rounded to the nearest.
    EXPECT_EQ(CardImageDots(559, 75), 420);
}

TEST_F(CardFilesTest, SendPicturesTakeTheCardsNameAndNeverReplaceAFile) {
    const auto path = SaveFixtureCard(u"喪中はがき　母方.pco");
    const std::wstring folder = fixture.dir.path().wstring();
    EXPECT_EQ(SendPictureBase(*document), L"喪中はがき　母方");
    std::vector<std::wstring> names;
    // The same card is written three times into one folder. The first picture gets the plain name,
    // and the next two get _1 and _2, because the names before them are taken.
    for (int i = 0; i < 3; ++i) {
        std::wstring written;
        ASSERT_EQ(WriteSendPicture(*document, folder, L"JPEG", written), 0u);
        names.push_back(std::filesystem::path(written).filename().wstring());
    }
    EXPECT_EQ(names, (std::vector<std::wstring>{L"喪中はがき　母方.jpg", L"喪中はがき　母方_1.jpg",
                                                  L"喪中はがき　母方_2.jpg"}));
    // When base and base_1 ... base_256 all exist there is no name left.
    for (int n = 3; n <= 256; ++n)
        pcxtest::WriteBytes(fixture.dir.path() / (L"喪中はがき　母方_" + std::to_wstring(n) + L".jpg"), {1});
    // The loop above has taken the names up to _256, so the write has to give up with an error
    // code instead of replacing one of the files.
    std::wstring none;
    EXPECT_EQ(WriteSendPicture(*document, folder, L"JPEG", none), 0x0F800870u);
    // The same base name is still free under another extension.
    EXPECT_EQ(FreeSendPictureName(folder, L"喪中はがき　母方", L"png"), (fixture.dir.path() / L"喪中はがき　母方.png").wstring());

    // A card never saved is named by its tab label.
    std::uint32_t code = 0;
    ASSERT_GT(document->OpenNewSheet(1, true, &code, false, true), 0);
    std::wstring label;
    document->GetActiveSheetTitle(label);
    EXPECT_FALSE(label.empty());
    EXPECT_EQ(SendPictureBase(*document), label);
}

// Send to: the destinations of a SendTo folder, the dialog that picks one
// and the picture handed to it.
TEST_F(CardFilesTest, SendToListsTheDestinationsAndHandsThePictureToTheChosenOne) {
    const auto sendTo = fixture.dir.path() / L"SendTo";
    const auto box = sendTo / L"年賀状の控え（三重県）";
    std::filesystem::create_directories(box);
    std::filesystem::create_directories(sendTo / L"お送り先 髙橋");
    // Windows keeps a hidden file of this name in folders such as SendTo; it must not show up
    // among the destinations.
    pcxtest::WriteBytes(sendTo / L"desktop.ini", {'[', ']'});
    ::SetFileAttributesW((sendTo / L"desktop.ini").c_str(), FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM);

    const std::vector<SendTarget> targets = ListSendTargets(sendTo.wstring());
    ASSERT_EQ(targets.size(), 2u);  // desktop.ini is no destination
    EXPECT_EQ(targets[0].path, (sendTo / L"お送り先 髙橋").wstring());
    EXPECT_EQ(targets[0].name, L"お送り先 髙橋");
    EXPECT_EQ(targets[1].path, box.wstring());
    // A destination is found by its whole name; the beginning of one is not enough and gives -1.
    EXPECT_EQ(FindSendTarget(targets, L"年賀状の控え（三重県）"), 1);
    EXPECT_EQ(FindSendTarget(targets, L"年賀状の控え"), -1);
    // The list has one icon for each destination and belongs to the test. Both dialogs below use
    // it, so it is destroyed after them.
    HIMAGELIST icons = MakeSendTargetIcons(targets);
    ASSERT_NE(icons, nullptr);
    EXPECT_EQ(::ImageList_GetImageCount(icons), 2);

    // The dialog: nothing chosen is refused; the last destination comes chosen.
    const savewalk::ScriptedQuestions questions;
    ASSERT_TRUE(questions.loaded);
    savewalk::g_button = savewalk::kYes;
    {
        // With -1 no destination is chosen beforehand, so OK has nothing to send to: it shows a
        // message and the result stays 0, the value of a dialog still running.
        CSendDialog dialog(targets, icons, -1);
        HWND window = dialog.CreateModeless(owner);
        ASSERT_NE(window, nullptr);
        savewalk::g_asked.clear();
        ::SendMessageW(window, WM_COMMAND, IDOK, 0);
        ASSERT_EQ(savewalk::g_asked.size(), 1u);
        EXPECT_EQ(savewalk::g_asked[0], WideToCp932(L"送信先を選択してください。"));
        EXPECT_EQ(dialog.GetResult(), 0) << "the dialog stays open";
        ::SendMessageW(window, WM_COMMAND, IDCANCEL, 0);
    }
    {
        CSendDialog dialog(targets, icons, 1);
        HWND window = dialog.CreateModeless(owner);
        ASSERT_NE(window, nullptr);
        HWND list = ::GetDlgItem(window, CSendDialog::kList);
        EXPECT_EQ(ListView_GetItemCount(list), 2);
        // The index given to the dialog comes up selected, so OK can be pressed right away.
        EXPECT_EQ(ListView_GetNextItem(list, -1, LVNI_SELECTED), 1);
        ::SendDlgItemMessageW(window, CSendDialog::kFormat, CB_SETCURSEL, 1, 0);
        ::ShowWindow(window, SW_SHOW);
        pctest::PumpPending();
        pctest::SaveScreenshot(pctest::CaptureClient(window), "send-to");
        ::SendMessageW(window, WM_COMMAND, IDOK, 0);
        EXPECT_EQ(dialog.GetResult(), IDOK);
        EXPECT_EQ(dialog.GetChosen(), 1);
        EXPECT_EQ(dialog.GetType(), L"JPEG");
    }
    ::ImageList_Destroy(icons);

    // The picture of the card is dropped on the destination, a folder here,
    // whose shell object takes it (what it then does with it is the shell's).
    SaveFixtureCard(u"年賀状2027（𠮷田家）.pco");
    // The picture is written to a folder of its own, apart from the card and the destinations.
    const auto work = fixture.dir.path() / L"work";
    std::filesystem::create_directories(work);
    std::wstring picture;
    ASSERT_EQ(WriteSendPicture(*document, work.wstring(), L"GIF", picture), 0u);
    // targets[1] is the folder for the copies. Only the hand-over is checked, not whether a copy
    // arrives.
    EXPECT_TRUE(HandFileToSendTarget(targets[1].path, picture));
    // A destination that is gone takes nothing.
    EXPECT_FALSE(HandFileToSendTarget((sendTo / L"無い送信先").wstring(), picture));
}

namespace papernotice {

// Papers as the shipped dictionary keeps them: offered on the front (20),
// on the back (21), a variant name (2) and the paper to use instead (36).
const char kDictionary[] =
    "[0]\n0 = \"はがき\"\n1 = \"年賀はがき\"\n2 = \"\"\n5 = 10000 14800\n20 = 1\n21 = 1\nbehavior31 = 1\n"
    "[20]\n0 = \"封筒\"\n1 = \"長形3号\"\n5 = 12000 23500\n20 = 1\n21 = 0\nbehavior31 = 4\n"
    "[30]\n0 = \"タック\"\n1 = \"汎用\"\n2 = \"A4 12面\"\n5 = 21000 29700\n20 = 1\n21 = 0\nbehavior31 = 1\n"
    "[31]\n0 = \"タック\"\n1 = \"汎用\"\n2 = \"A4 10面\"\n5 = 21000 29700\n20 = 0\n21 = 0\n36 = 30\nbehavior31 = 1\n"
    "[40]\n0 = \"用紙\"\n1 = \"A4\"\n5 = 21000 29700\n20 = 0\n21 = 1\nbehavior31 = 1\n"
    "[634]\n0 = \"はがき\"\n1 = \"未使用\"\n5 = 10000 14800\n20 = 0\n21 = 0\nbehavior31 = 1\n";

std::vector<std::string> g_shown;

// Joins the lines of the notice, so a sentence spread over several lines is still found, and
// closes the box with its first button.
void Record(HWND dialog, const MessageBoxData& data) {
    std::string text;
    for (int i = 0; i < data.lineCount; ++i)
        text += data.lines[i].GetString();
    g_shown.push_back(text);
    ::PostMessageA(dialog, WM_COMMAND, IDC_QX_MSG_BUTTON1, 0);
}

// A card of the side on the paper, as a file; it keeps the paper when read back.
struct Row {
    const char* what;
    int side;
    std::int32_t paper;
    int support;             // CheckPaperSupport's answer
    const wchar_t* message;  // what the notice says, or null for none
};
// The answers follow from the dictionary above. Paper 20 has 1 for the front and 0 for the back,
// so on the back it gives 0. Paper 31 has 0 for both and gives -1, and its entry 36 names paper 30
// as the one to use. Paper 634 also has 0 for both but no entry 36, so its notice suggests
// nothing.
const Row kRows[] = {
    {"a postcard on the front", 0, 0, 1, nullptr},
    {"a postcard on the back", 1, 0, 1, nullptr},
    {"the user's own size", 0, -1, 1, nullptr},
    {"A4 on the back", 1, 40, 1, nullptr},
    {"an envelope on the back", 1, 20, 0,
     L"このはがきの用紙「長形3号」は、この面ではポルタカードで使えない用紙です。印刷する前に、用紙選択で使える用紙に変更してください。"},
    {"A4 on the front", 0, 40, 0, L"このはがきの用紙「A4」は、この面ではポルタカードで使えない用紙です。"},
    {"a withdrawn label sheet naming its successor", 0, 31, -1,
     L"このはがきの用紙「汎用,A4 10面」は、ポルタカードでは使えなくなった用紙です。はがきはそのまま開きました。"
     L"印刷する前に、用紙選択で「汎用,A4 12面」に変更してください。"},
    {"a withdrawn paper naming none", 1, 634, -1, L"「未使用」は、ポルタカードでは使えなくなった用紙です。"},
};

}  // namespace papernotice

// A card read from a file whose paper its side does not offer is opened as
// it is, and the user is told which paper it is and what to use instead.
TEST_F(CardFilesTest, OpenedCardsOnPapersTheirSideDoesNotOfferAreToldAbout) {
    {
        // Written in a block of its own, so the stream is closed and the file complete before the
        // engine is pointed at it.
        std::ofstream out(fixture.dir.path() / "papers.dic", std::ios::binary);
        out << papernotice::kDictionary;
    }
    qn::pcx::Engine::Instance().ConfigureFiles(fixture.dir.path() / "papers.dic",
                                               fixture.dir.path() / "user" / "PaperDic.txt",
                                               fixture.dir.path() / "backup");
    FreeMessageTables();
    ASSERT_EQ(AddMessageTable(pctest::WindowsPath(pctest::PathFromEnvironment("PC_PO_JEM_TABLE")).c_str()), 0);
    // This test needs whole messages, not just the first line, so it sets its own observer and
    // clears it by hand at the end.
    SetMessageBoxObserver(&papernotice::Record);
    int n = 0;
    for (const papernotice::Row& row : papernotice::kRows) {
        // The card, written by the engine with that paper in its record.
        const auto path = fixture.dir.path() / ("用紙" + std::to_string(++n) + (row.side ? ".pcu" : ".pco"));
        {
            // The card is made and saved by the engine alone and closed again, so the document
            // under test meets it as a file for the first time.
            PCXDOC doc = PCX_Open();
            PcxDocumentData* record = PCX_GetDocumentData(doc);
            record->side = row.side;
            record->paperId = row.paper;
            record->paperRect = {0, 0, 10000, 14800};
            EXPECT_EQ(CCardDocument::CheckPaperSupport(doc), row.support) << row.what;
            pcxtest::Request request(path);
            ASSERT_NE(PCX_SaveAs(doc, request.get(), 0), 0) << row.what;
            PCX_Close(doc);
        }
        // Cleared after the card was saved, so the notices counted belong to the opening.
        papernotice::g_shown.clear();
        ASSERT_TRUE(OpenCardFile(*document, owner, path.wstring())) << row.what;
        PCXDOC opened = document->GetActiveDoc();
        // The paper is still the one from the file; it is not exchanged for the substitute.
        EXPECT_EQ(PCX_GetDocumentData(opened)->paperId, row.paper) << row.what;
        EXPECT_EQ(CCardDocument::CheckPaperSupport(opened), row.support) << row.what;
        if (!row.message) {
            EXPECT_TRUE(papernotice::g_shown.empty()) << row.what << ": " << papernotice::g_shown.front();
            continue;
        }
        ASSERT_EQ(papernotice::g_shown.size(), 1u) << row.what;
        EXPECT_NE(papernotice::g_shown[0].find(WideToCp932(row.message)), std::string::npos)
            << row.what << ": " << papernotice::g_shown[0];
        EXPECT_EQ(PCX_GetEditFlag(opened), 0) << row.what;  // told, not changed
    }
    SetMessageBoxObserver(nullptr);
    ReleaseCurrentMessage();
    FreeMessageTables();

    // The names: "name,variant", the substitute's number.
    PCXDOC doc = PCX_Open();
    PCX_GetDocumentData(doc)->paperId = 31;
    std::wstring used, instead;
    // Returns the number of the substitute, 30, and fills in both names. Paper 40 has no
    // substitute: the result is -1, its own name is still given, and the name left over from this
    // call is emptied.
    EXPECT_EQ(CCardDocument::DescribePaperSubstitute(doc, used, instead), 30);
    EXPECT_EQ(used, L"汎用,A4 10面");
    EXPECT_EQ(instead, L"汎用,A4 12面");
    PCX_GetDocumentData(doc)->paperId = 40;
    EXPECT_EQ(CCardDocument::DescribePaperSubstitute(doc, used, instead), -1);
    EXPECT_EQ(used, L"A4");
    EXPECT_TRUE(instead.empty());
    PCX_Close(doc);
}

// A double click on an addressee frame opens the screen that sets those
// frames up: on the reply half of a reply card they carry the sender.
TEST_F(CardFilesTest, AddresseeFramesOpenTheSenderScreenOnAReplyCardsSenderHalf) {
    struct Row {
        std::int32_t paper;  // in the fixture's dictionary
        UINT screen;
    };
    const Row rows[] = {{0, ID_宛先設定を表示},     // 通常はがき
                        {1, ID_差出人設定を表示},   // 往復はがき（返信）: its reply half carries the sender
                        {5, ID_宛先設定を表示},     // 長形3号
                        {-1, ID_宛先設定を表示}};   // the user's own size
    for (const Row& row : rows) {
        // The fixture's document is used directly, without becoming a sheet, and only its paper
        // number changes from row to row. That number alone therefore decides the screen.
        PCX_GetDocumentData(fixture.doc)->paperId = row.paper;
        EXPECT_EQ(AddresseeSettingsScreenFor(fixture.doc), row.screen) << row.paper;
    }
    // Without a card the answer is the addressee screen, the same as for an ordinary postcard.
    EXPECT_EQ(AddresseeSettingsScreenFor(nullptr), static_cast<UINT>(ID_宛先設定を表示));
}
