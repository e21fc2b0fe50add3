// Unfinished cards: the header's bytes, the store's folders and the keeping
// and taking up of real cards of both sides.
#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "LayoutFixtures.h"
#include "TestSupport.h"
#include "WindowTestKit.h"
#include "app/SettingsTestRoot.h"
#include "card/CardDocument.h"
#include "card/CardFileCommands.h"
#include "card/CardSheetView.h"
#include "commands/CommandIds.h"
#include "card/DraftHeader.h"
#include "card/DraftOperations.h"
#include "card/DraftScreens.h"
#include "card/DraftStore.h"
#include "card/PrintPanelSheets.h"
#include "addressbook/Adl.h"
#include "layout/core/CardFile.h"
#include "layout/core/Engine.h"
#include "layout/win/CardViewControl.h"
#include "uilib/base/MessageTable.h"
#include "uilib/dialog/QxMessageBox.h"
#include "uilib/text/WideString.h"
#include "EngineDocument.h"

namespace fs = std::filesystem;

namespace {

std::u16string TextOfFrame(PCXDOC doc) {
    for (int i = 0; i < PCX_GetAreaCount(doc); ++i)
        if (PCX_GetAreaData(doc, i)->areaType == 6)
            return pcxtest::Text(PCX_GetAreaData(doc, i)->frameText);
    return {};
}

void SetTextOfFrame(PCXDOC doc, std::u16string_view text) {
    for (int i = 0; i < PCX_GetAreaCount(doc); ++i)
        if (PCX_GetAreaData(doc, i)->areaType == 6)
            pcxtest::Assign(PCX_GetAreaData(doc, i)->frameText, text);
}

CDraftSheetEntry Entry(const wchar_t* data, const wchar_t* original, std::uint32_t flags) {
    CDraftSheetEntry entry;
    entry.dataPath = data;
    entry.originalPath = original;
    entry.editFlag = 1;
    entry.sheetValue = 7;
    entry.infoFlag = original[0] ? 1 : 0;
    entry.fileTime = 0x01DB2F0012345678;
    entry.flags = flags;
    return entry;
}

CDraftHeader SampleHeader() {
    CDraftHeader header;
    header.savedSide = 1;
    header.frontActive = 1;
    header.backActive = 0;
    header.mode = 1;
    header.front = {Entry(L"C:\\作業\\書きかけ\\年賀状2027（家族）\\PTTMP0.JYT", L"", 1),
                    Entry(L"Z:\\はがき\\三重県の叔母へ.pco", L"Z:\\はがき\\三重県の叔母へ.pco", 0)};
    header.back = {Entry(L"C:\\作業\\書きかけ\\年賀状2027（家族）\\PTTMP1.JYT", L"Z:\\ソ表\\𠮷田様.pcu", 1)};
    header.addressBook = L"Z:\\住所録\\家族と親戚.pab";
    header.compulsory = 1;
    header.addressBookTime = 0x01DB2F00AABBCCDD;
    header.screen = 14;
    header.perRecordDocuments = 1;
    return header;
}

bool SameEntry(const CDraftSheetEntry& a, const CDraftSheetEntry& b) {
    return a.dataPath == b.dataPath && a.originalPath == b.originalPath && a.editFlag == b.editFlag &&
           a.sheetValue == b.sheetValue && a.infoFlag == b.infoFlag && a.fileTime == b.fileTime && a.flags == b.flags;
}

}  // namespace

TEST(DraftHeader, RoundTripsEveryField) {
    const CDraftHeader header = SampleHeader();
    const auto parsed = CDraftHeader::Parse(header.Serialize());
    ASSERT_TRUE(parsed);
    EXPECT_EQ(parsed->savedSide, 1);
    EXPECT_EQ(parsed->frontActive, 1);
    EXPECT_EQ(parsed->mode, 1);
    ASSERT_EQ(parsed->front.size(), 2u);
    ASSERT_EQ(parsed->back.size(), 1u);
    EXPECT_TRUE(SameEntry(parsed->front[0], header.front[0]));
    EXPECT_TRUE(SameEntry(parsed->front[1], header.front[1]));
    EXPECT_TRUE(SameEntry(parsed->back[0], header.back[0]));  // a surrogate pair kept whole
    EXPECT_EQ(parsed->addressBook, header.addressBook);
    EXPECT_EQ(parsed->compulsory, 1);
    EXPECT_EQ(parsed->addressBookTime, header.addressBookTime);
    EXPECT_EQ(parsed->screen, 14);
    EXPECT_EQ(parsed->perRecordDocuments, 1);
}

TEST(DraftHeader, DamagedBytesAreRefusedNotRead) {
    const std::vector<std::uint8_t> bytes = SampleHeader().Serialize();
    // Cut anywhere, the header is no header.
    for (std::size_t size = 0; size < bytes.size(); ++size)
        EXPECT_FALSE(CDraftHeader::Parse(std::span(bytes.data(), size))) << size;
    std::vector<std::uint8_t> longer = bytes;
    longer.push_back(0);
    EXPECT_FALSE(CDraftHeader::Parse(longer));
    // A count of sheets far past what a card window holds.
    std::vector<std::uint8_t> huge = bytes;
    huge[10] = 0xFF, huge[11] = 0xFF, huge[12] = 0xFF, huge[13] = 0x7F;
    EXPECT_FALSE(CDraftHeader::Parse(huge));
}

TEST(DraftHeader, EntriesOfAnOlderVersionCountAsKeptInTheFolder) {
    // Entries with no version: the third word is the edit flag; there is no
    // time and no flags, and the header stops after the back sheets.
    std::vector<std::uint8_t> bytes = {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0};
    const auto text = [&](std::u16string_view s) {
        for (int i = 0; i < 4; ++i)
            bytes.push_back(static_cast<std::uint8_t>((s.size() >> (8 * i)) & 0xFF));
        for (char16_t c : s)
            bytes.push_back(static_cast<std::uint8_t>(c & 0xFF)), bytes.push_back(static_cast<std::uint8_t>(c >> 8));
    };
    const auto word = [&](std::uint32_t v) {
        for (int i = 0; i < 4; ++i)
            bytes.push_back(static_cast<std::uint8_t>((v >> (8 * i)) & 0xFF));
    };
    text(u"C:\\古い\\PTTMP0.JYT");
    text(u"");
    word(1);   // edit flag
    word(3);   // sheet value
    word(0);   // information flag
    word(0);   // no back sheets
    const auto parsed = CDraftHeader::Parse(bytes);
    ASSERT_TRUE(parsed);
    ASSERT_EQ(parsed->front.size(), 1u);
    const CDraftSheetEntry& entry = parsed->front[0];
    EXPECT_EQ(entry.version, 256u);
    EXPECT_EQ(entry.editFlag, 1);
    EXPECT_EQ(entry.sheetValue, 3);
    EXPECT_EQ(entry.fileTime, 0);
    EXPECT_TRUE(entry.IsInFolder());
    EXPECT_TRUE(parsed->addressBook.empty());
}

TEST(DraftStore, NamesAreOneFolderName) {
    struct Case {
        const wchar_t* name;
        bool usable;
    };
    const Case cases[] = {
        {L"年賀状2027（家族）", true}, {L"ソ表の下書き", true},  // ソ and 表 end in 0x5C in code page 932
        {L"前回の続き", true},         {L"𠮷田家へ", true},     {L"", false},
        {L"..", false},                {L".", false},           {L"家族\\親戚", false},
        {L"家族/親戚", false},         {L"C:年賀", false},      {L"年賀?", false},
        {L"年賀.", false},             {L" 年賀", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CDraftStore::IsUsableName(c.name), c.usable) << fs::path(c.name).string();
}

class DraftCards : public ::testing::Test {
protected:
    void SetUp() override {
        qn::pcx::RegisterCardViewControl();
        owner = ::CreateWindowExW(0, L"STATIC", L"card owner", WS_POPUP, 0, 0, 600, 400, nullptr, nullptr, nullptr,
                                  nullptr);
        document = MakeDocument();
        FreeMessageTables();
        AddMessageTable(pctest::WindowsPath(pctest::PathFromEnvironment("PC_PO_JEM_TABLE")).c_str());
        SetMessageBoxObserver(&Record);
        g_shown.clear();
        g_answer = 1008;
    }
    void TearDown() override {
        SetMessageBoxObserver(nullptr);
        FreeMessageTables();
        other.reset();
        document.reset();
        ::DestroyWindow(owner);
    }
    std::unique_ptr<CCardDocument> MakeDocument() {
        return std::make_unique<CCardDocument>(owner, nullptr, &CreateCardSheetView);
    }
    // A card of the fixture as a sheet of the document, its text replaced.
    int Adopt(CCardDocument& cards, pcxtest::CardFixture& card, std::u16string_view text) {
        SetTextOfFrame(card.doc, text);
        const int count = cards.AddSheet(card.doc);
        card.doc = nullptr;
        cards.SelectIndex(count - 1);
        return count - 1;
    }
    // 謹賀新年 saved under the name, then changed to 寒中お見舞い申し上げます
    // and not saved again; its index, or -1.
    int AdoptChangedAfterSave(const wchar_t* name, CardFileRequest& file) {
        const int index = Adopt(*document, newYear, u"謹賀新年");
        file.path = (cardsDir.path() / name).wstring();
        if (!document->SaveAs(index, file, 0))
            return -1;
        SetTextOfFrame(document->GetDoc(index), u"寒中お見舞い申し上げます");
        PCX_SetEditFlag(document->GetDoc(index), 1);
        return index;
    }
    static void Record(HWND dialog, const MessageBoxData& data) {
        g_shown.push_back(Cp932ToWide(data.lines[0].GetString()));
        ::PostMessageW(dialog, WM_COMMAND, static_cast<WPARAM>(g_answer), 0);
    }
    std::vector<fs::path> FilesOf(const std::wstring& name) const {
        std::vector<fs::path> files;
        for (const auto& file : fs::directory_iterator(root.path() / name))
            files.push_back(file.path().filename());
        std::sort(files.begin(), files.end());
        return files;
    }

    static inline std::vector<std::wstring> g_shown;
    static inline int g_answer = 1008;  // はい, or the box's one button
    SettingsTestRoot settings;
    pctest::TempDir root;
    pctest::TempDir cardsDir;
    CDraftStore store{root.path().wstring()};
    pcxtest::CardFixture newYear;
    pcxtest::CardFixture yoshida;
    HWND owner = nullptr;
    std::unique_ptr<CCardDocument> document;
    std::unique_ptr<CCardDocument> other;
};

TEST_F(DraftCards, EveryCardOfBothSidesComesBackAsItWasKept) {
    const std::wstring name = L"年賀状2027（家族）";
    // Front: an unsaved, changed card, and one saved under its own name.
    const int unsaved = Adopt(*document, newYear, u"謹賀新年");
    PCX_SetEditFlag(document->GetDoc(unsaved), 1);
    const int named = Adopt(*document, yoshida, u"𠮷田 三郎 様");
    CardFileRequest file;
    file.path = (cardsDir.path() / L"ソ表の𠮷田様.pco").wstring();
    ASSERT_TRUE(document->SaveAs(named, file, 0));
    const std::vector<std::uint8_t> unsavedContent = pcxtest::CardContent(document->GetDoc(unsaved));
    const std::vector<std::uint8_t> namedContent = pcxtest::CardContent(document->GetDoc(named));
    // Back: a new card, changed; it is the side shown when kept.
    std::uint32_t code = 0;
    ASSERT_GE(document->OpenNewSheet(1, true, &code, false, true), 0) << std::hex << code;
    PCX_SetEditFlag(document->GetActiveDoc(), 1);
    document->SelectSheet(0, 0, false);
    document->SwitchToKind(1);

    ASSERT_EQ(CDraftOperations(*document, store).SaveDraftSheets(name, 1, {1, 0}), 0u);
    EXPECT_EQ(FilesOf(name), (std::vector<fs::path>{L"PTTMP0.JYT", L"PTTMP1.JYT", L"RESUME.DAT"}));
    // Keeping changes nothing of the open cards.
    EXPECT_EQ(PCX_GetEditFlag(document->GetDoc(unsaved)), 1);
    EXPECT_TRUE(CardFilePath(document->GetDoc(unsaved)).empty());

    other = MakeDocument();
    DraftWindowState window;
    ASSERT_TRUE(CDraftOperations(*other, store).ResumeDraft(name, window));
    EXPECT_TRUE(g_shown.empty());
    EXPECT_EQ(window.mode, 1);
    ASSERT_EQ(other->CountSheetsOfKind(0), 2);
    ASSERT_EQ(other->CountSheetsOfKind(1), 1);
    EXPECT_EQ(other->GetCurrentKind(), 1);
    PCXDOC front0 = other->GetDoc(other->FindSheet(0, 0));
    PCXDOC front1 = other->GetDoc(other->FindSheet(0, 1));
    EXPECT_EQ(TextOfFrame(front0), u"謹賀新年");
    EXPECT_EQ(pcxtest::CardContent(front0), unsavedContent);
    EXPECT_EQ(PCX_GetEditFlag(front0), 1);
    EXPECT_TRUE(CardFilePath(front0).empty()) << "the copy must not become the card's file";
    EXPECT_EQ(TextOfFrame(front1), u"𠮷田 三郎 様");
    EXPECT_EQ(pcxtest::CardContent(front1), namedContent);
    EXPECT_EQ(CardFilePath(front1), file.path);
    EXPECT_EQ(PCX_GetEditFlag(front1), 0);
    EXPECT_EQ(PCX_GetEditFlag(other->GetActiveDoc()), 1);
    // The front side's active card was the first.
    EXPECT_EQ(other->GetActiveIndexOfKind(0), other->FindSheet(0, 0));
}

TEST_F(DraftCards, ChangedCardWithItsOwnFileIsSavedThereOrKeptAsACopy) {
    CardFileRequest file;
    const int index = AdoptChangedAfterSave(L"三重県の叔母へ.pco", file);
    ASSERT_GE(index, 0);

    // Keep as a copy: the file stays as it was, the copy carries the change
    // and the card's own name. The file is untouched since, so resuming asks
    // whether to take it instead: いいえ keeps the change.
    ASSERT_EQ(CDraftOperations(*document, store).SaveDraftSheets(L"叔母", 1, {0, 0}), 0u);
    other = MakeDocument();
    DraftWindowState window;
    g_answer = 1009;
    ASSERT_TRUE(CDraftOperations(*other, store).ResumeDraft(L"叔母", window));
    ASSERT_EQ(g_shown.size(), 1u);
    EXPECT_NE(g_shown[0].find(L"「三重県の叔母へ.pco」は、書きかけとして残したあと変更されていません。"), std::wstring::npos)
        << WideToCp932(g_shown[0]);
    EXPECT_EQ(TextOfFrame(other->GetActiveDoc()), u"寒中お見舞い申し上げます");
    EXPECT_EQ(CardFilePath(other->GetActiveDoc()), file.path);
    EXPECT_EQ(PCX_GetEditFlag(other->GetActiveDoc()), 1);
    {
        auto onDisk = MakeDocument();
        std::uint32_t code = 0;
        ASSERT_GE(onDisk->LoadFile(file, code), 0);
        EXPECT_EQ(TextOfFrame(onDisk->GetActiveDoc()), u"謹賀新年");
    }

    // Update the file: the change goes to the card's file, no copy is kept.
    ASSERT_EQ(CDraftOperations(*document, store).SaveDraftSheets(L"叔母", 0, {0, 0}), 0u);
    EXPECT_EQ(FilesOf(L"叔母"), std::vector<fs::path>{L"RESUME.DAT"}) << "the earlier copy is gone";
    auto onDisk = MakeDocument();
    std::uint32_t code = 0;
    ASSERT_GE(onDisk->LoadFile(file, code), 0);
    EXPECT_EQ(TextOfFrame(onDisk->GetActiveDoc()), u"寒中お見舞い申し上げます");
}

TEST_F(DraftCards, FailedSaveUnderTheSameNameKeepsTheEarlierUnfinishedCard) {
    const std::wstring name = L"前回の続き";
    PCX_SetEditFlag(document->GetDoc(Adopt(*document, newYear, u"謹賀新年")), 1);
    ASSERT_EQ(CDraftOperations(*document, store).SaveDraftSheets(name, 1, {0, 0}), 0u);
    // Every temporary name taken: the next save cannot write its copy.
    for (int n = 1; n < CDraftStore::kMaxTempFiles; ++n)
        pcxtest::WriteBytes(root.path() / name / (L"PTTMP" + std::to_wstring(n) + L".JYT"), {1, 2, 3});
    SetTextOfFrame(document->GetActiveDoc(), u"暑中お見舞い申し上げます");
    EXPECT_EQ(CDraftOperations(*document, store).SaveDraftSheets(name, 1, {0, 0}), CDraftOperations::kNoTempName);

    other = MakeDocument();
    DraftWindowState window;
    ASSERT_TRUE(CDraftOperations(*other, store).ResumeDraft(name, window));
    EXPECT_EQ(TextOfFrame(other->GetActiveDoc()), u"謹賀新年");
}

TEST_F(DraftCards, LoneEmptyCardIsNotKept) {
    std::uint32_t code = 0;
    ASSERT_GE(document->OpenNewSheet(0, true, &code, false, true), 0);
    ASSERT_EQ(CDraftOperations(*document, store).SaveDraftSheets(L"空", 1, {0, 0}), 0u);
    const auto header = store.ReadHeader(L"空");
    ASSERT_TRUE(header);
    EXPECT_TRUE(header->front.empty());
    EXPECT_TRUE(header->back.empty());
    EXPECT_EQ(FilesOf(L"空"), std::vector<fs::path>{L"RESUME.DAT"});
}

TEST_F(DraftCards, DamagedUnfinishedCardsAreReportedAndSkipped) {
    PCX_SetEditFlag(document->GetDoc(Adopt(*document, newYear, u"謹賀新年")), 1);
    PCX_SetEditFlag(document->GetDoc(Adopt(*document, yoshida, u"𠮷田 三郎 様")), 1);
    ASSERT_EQ(CDraftOperations(*document, store).SaveDraftSheets(L"年賀状2027（家族）", 1, {0, 0}), 0u);
    ASSERT_EQ(CDraftOperations(*document, store).SaveDraftSheets(L"ソ表", 1, {0, 0}), 0u);
    // One header cut short, one card copy overwritten with rubbish.
    const fs::path header = root.path() / L"ソ表" / L"RESUME.DAT";
    const auto size = fs::file_size(header);
    fs::resize_file(header, size / 2);
    pcxtest::WriteBytes(root.path() / L"年賀状2027（家族）" / L"PTTMP1.JYT", {'P', 'K', 0, 0, 1});

    const DraftList list = store.List();
    ASSERT_EQ(list.drafts.size(), 1u);
    EXPECT_EQ(list.drafts[0].name, L"年賀状2027（家族）");
    EXPECT_EQ(list.damaged, std::vector<std::wstring>{L"ソ表"});
    EXPECT_TRUE(fs::exists(header)) << "a damaged unfinished card stays for the user";
    EXPECT_TRUE(store.AnyDraftExists());

    DraftWindowState window;
    other = MakeDocument();
    EXPECT_FALSE(CDraftOperations(*other, store).ResumeDraft(L"ソ表", window));
    ASSERT_EQ(g_shown.size(), 1u);
    EXPECT_EQ(g_shown[0], L"ファイルを読み込めませんでした。");
    g_shown.clear();
    ASSERT_TRUE(CDraftOperations(*other, store).ResumeDraft(L"年賀状2027（家族）", window));
    ASSERT_EQ(g_shown.size(), 1u);
    EXPECT_EQ(g_shown[0], L"書きかけ「年賀状2027（家族）」のはがきのうち、読み込めなかったものがあります。");
    ASSERT_EQ(other->CountSheetsOfKind(0), 1);
    EXPECT_EQ(TextOfFrame(other->GetActiveDoc()), u"謹賀新年");
}

// Taking up a damaged or half-missing unfinished card reads it and nothing
// more: every file of the store stays as it was.
TEST_F(DraftCards, ResumeOfADamagedOrMissingCardLeavesTheStoreAsItWas) {
    PCX_SetEditFlag(document->GetDoc(Adopt(*document, newYear, u"謹賀新年")), 1);
    PCX_SetEditFlag(document->GetDoc(Adopt(*document, yoshida, u"𠮷田 三郎 様")), 1);
    struct Case {
        const wchar_t* name;
        void (*damage)(const fs::path& folder);
        const wchar_t* message;
    } const cases[] = {
        {L"見出しが半分", [](const fs::path& f) { fs::resize_file(f / L"RESUME.DAT", fs::file_size(f / L"RESUME.DAT") / 2); },
         L"ファイルを読み込めませんでした。"},
        {L"見出しが無い", [](const fs::path& f) { fs::remove(f / L"RESUME.DAT"); }, L"ファイルを読み込めませんでした。"},
        {L"写しが無い", [](const fs::path& f) { fs::remove(f / L"PTTMP0.JYT"); },
         L"書きかけ「写しが無い」のはがきのうち、読み込めなかったものがあります。"},
        {L"写しが壊れた", [](const fs::path& f) { fs::resize_file(f / L"PTTMP1.JYT", 40); },
         L"書きかけ「写しが壊れた」のはがきのうち、読み込めなかったものがあります。"},
    };
    for (const Case& c : cases) {
        ASSERT_EQ(CDraftOperations(*document, store).SaveDraftSheets(c.name, 1, {0, 0}), 0u);
        c.damage(root.path() / c.name);
    }
    const auto snapshot = [&] {
        std::vector<std::pair<fs::path, std::vector<std::uint8_t>>> files;
        for (const auto& entry : fs::recursive_directory_iterator(root.path())) {
            std::ifstream in(entry.path(), std::ios::binary);
            files.emplace_back(entry.path(), std::vector<std::uint8_t>(std::istreambuf_iterator<char>(in), {}));
        }
        std::sort(files.begin(), files.end());
        return files;
    };
    const auto before = snapshot();
    for (const Case& c : cases) {
        g_shown.clear();
        other = MakeDocument();
        DraftWindowState window;
        CDraftOperations(*other, store).ResumeDraft(c.name, window);
        ASSERT_EQ(g_shown.size(), 1u) << WideToCp932(c.name);
        EXPECT_EQ(g_shown[0], c.message) << WideToCp932(c.name);
        EXPECT_EQ(snapshot(), before) << WideToCp932(c.name);
    }
}

TEST(DraftScreens, RecordedNumbersStandForTheSameScreensInEveryHeader) {
    struct Case {
        int index;
        UINT command;
    } const cases[] = {
        {1, ID_おもてレイアウト設定を表示}, {2, ID_うらレイアウト設定を表示}, {3, ID_イラスト設定を表示},
        {4, ID_文章設定を表示},             {5, ID_背景設定を表示},         {6, ID_差出人設定を表示},
        {7, ID_宛先設定を表示},             {8, ID_印刷確認を表示},         {9, ID_ひと言入力を表示},
        {10, ID_設定画面を閉じる},          {11, ID_住所録カードを表示},     {12, ID_一覧表表示},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(DraftScreenIndex(c.command, false), c.index) << c.index;
        EXPECT_EQ(DraftScreenCommand(c.index), c.command) << c.index;
    }
    // The list with the floating card open is a number of its own.
    EXPECT_EQ(DraftScreenIndex(ID_一覧表表示, true), 14);
    EXPECT_EQ(DraftScreenIndex(ID_住所録カードを表示, true), 11);
    EXPECT_EQ(DraftScreenCommand(14), static_cast<UINT>(ID_一覧表表示));
    // No screen, and numbers a header should not hold, give no command.
    for (int index : {0, 13, 15, -1, 255})
        EXPECT_EQ(DraftScreenCommand(index), 0u) << index;
    EXPECT_EQ(DraftScreenIndex(ID_はがき新規作成, false), 0);
}

TEST_F(DraftCards, DeleteRemovesTheFolder) {
    PCX_SetEditFlag(document->GetDoc(Adopt(*document, newYear, u"謹賀新年")), 1);
    ASSERT_EQ(CDraftOperations(*document, store).SaveDraftSheets(L"年賀状2027（家族）", 1, {0, 0}), 0u);
    EXPECT_TRUE(store.Exists(L"年賀状2027（家族）"));
    EXPECT_TRUE(store.DeleteDraft(L"年賀状2027（家族）"));
    EXPECT_FALSE(fs::exists(root.path() / L"年賀状2027（家族）"));
    EXPECT_FALSE(store.AnyDraftExists());
    EXPECT_FALSE(store.DeleteDraft(L"..")) << "never a folder outside the store";
}

// A changed card kept as a copy beside its own file: on resume its file,
// when untouched since, is offered instead of the copy; a file in use or
// write-protected is left unbound so that no save writes over it; a file
// changed since is not asked about.
TEST_F(DraftCards, ResumeOffersTheCardsOwnFileOnlyWhenItCanBeTakenSafely) {
    CardFileRequest file;
    ASSERT_GE(AdoptChangedAfterSave(L"𠮷田家へ.pco", file), 0);
    ASSERT_EQ(CDraftOperations(*document, store).SaveDraftSheets(L"年賀状2027（家族）", 1, {0, 0}), 0u);
    // Message texts are 8-bit: 𠮷 reaches the box as code page 932 gives it.
    const std::wstring asked =
        Cp932ToWide(WideToCp932(L"「𠮷田家へ.pco」は、書きかけとして残したあと変更されていません。"));
    const std::wstring inUse = Cp932ToWide(WideToCp932(L"「𠮷田家へ.pco」は、ほかで使用中か、書き込みが禁止されています。"));

    struct Row {
        const char* what;
        int answer;
        DWORD share;              // how another program holds the file; ~0: not held
        bool readOnly;
        bool touched;             // the file was written after the card was kept
        const wchar_t* message;   // what is shown, or null
        const char16_t* text;     // what the card then holds
        bool bound;               // the card saves to its own file
        int edited;
    };
    const Row rows[] = {
        {"untouched, はい", 1008, ~0u, false, false, asked.c_str(), u"謹賀新年", true, 0},
        {"untouched, いいえ", 1009, ~0u, false, false, asked.c_str(), u"寒中お見舞い申し上げます", true, 1},
        {"held open by another program", 1008, FILE_SHARE_READ, false, false, inUse.c_str(), u"寒中お見舞い申し上げます",
         false, 1},
        {"write-protected", 1008, ~0u, true, false, inUse.c_str(), u"寒中お見舞い申し上げます", false, 1},
        {"written since", 1008, ~0u, false, true, nullptr, u"寒中お見舞い申し上げます", true, 1},
    };
    for (const Row& row : rows) {
        if (row.touched) {
            FILETIME later{};
            HANDLE touch = ::CreateFileW(file.path.c_str(), FILE_WRITE_ATTRIBUTES, FILE_SHARE_READ, nullptr,
                                         OPEN_EXISTING, 0, nullptr);
            ASSERT_NE(touch, INVALID_HANDLE_VALUE);
            ::GetSystemTimeAsFileTime(&later);
            ::SetFileTime(touch, nullptr, nullptr, &later);
            ::CloseHandle(touch);
        }
        if (row.readOnly)
            ::SetFileAttributesW(file.path.c_str(), FILE_ATTRIBUTE_READONLY);
        HANDLE held = INVALID_HANDLE_VALUE;
        if (row.share != ~0u)
            held = ::CreateFileW(file.path.c_str(), GENERIC_READ, row.share, nullptr, OPEN_EXISTING, 0, nullptr);
        g_shown.clear();
        g_answer = row.answer;
        other = MakeDocument();
        DraftWindowState window;
        EXPECT_TRUE(CDraftOperations(*other, store).ResumeDraft(L"年賀状2027（家族）", window)) << row.what;
        if (held != INVALID_HANDLE_VALUE)
            ::CloseHandle(held);
        ::SetFileAttributesW(file.path.c_str(), FILE_ATTRIBUTE_NORMAL);
        if (row.message) {
            ASSERT_EQ(g_shown.size(), 1u) << row.what;
            EXPECT_NE(g_shown[0].find(row.message), std::wstring::npos) << row.what << ": " << WideToCp932(g_shown[0]);
        } else {
            EXPECT_TRUE(g_shown.empty()) << row.what;
        }
        ASSERT_EQ(other->CountSheetsOfKind(0), 1) << row.what;
        PCXDOC card = other->GetActiveDoc();
        EXPECT_EQ(TextOfFrame(card), row.text) << row.what;
        EXPECT_EQ(CardFilePath(card), row.bound ? file.path : std::wstring()) << row.what;
        EXPECT_EQ(PCX_GetEditFlag(card), row.edited) << row.what;
        other.reset();
    }
    // Whatever was chosen, the kept change is still there for the next resume.
    g_answer = 1009;
    other = MakeDocument();
    DraftWindowState window;
    ASSERT_TRUE(CDraftOperations(*other, store).ResumeDraft(L"年賀状2027（家族）", window));
    EXPECT_EQ(TextOfFrame(other->GetActiveDoc()), u"寒中お見舞い申し上げます");
}

// While the cards are taken up the card window does not draw; a question
// about a card's own file is asked over a window that draws again, and the
// window draws once all cards are back, with or without a question.
TEST_F(DraftCards, TheCardsWindowDrawsUnderAQuestionAndAfterTheResume) {
    static HWND shownOwner = nullptr;
    static std::vector<bool> drawnAtMessage;
    CardFileRequest file;
    ASSERT_GE(AdoptChangedAfterSave(L"三重県の叔母へ.pco", file), 0);
    ASSERT_EQ(CDraftOperations(*document, store).SaveDraftSheets(L"叔母へ", 1, {0, 0}), 0u);
    ::ShowWindow(owner, SW_SHOWNA);
    shownOwner = owner;
    SetMessageBoxObserver([](HWND dialog, const MessageBoxData&) {
        drawnAtMessage.push_back(::IsWindowVisible(shownOwner) != FALSE);
        ::PostMessageW(dialog, WM_COMMAND, 1009, 0);
    });
    const struct {
        const char* what;
        bool touched;  // written since: nothing is asked
    } rows[] = {{"asked about its own file", false}, {"nothing asked", true}};
    for (const auto& row : rows) {
        if (row.touched) {
            HANDLE touch = ::CreateFileW(file.path.c_str(), FILE_WRITE_ATTRIBUTES, FILE_SHARE_READ, nullptr,
                                         OPEN_EXISTING, 0, nullptr);
            ASSERT_NE(touch, INVALID_HANDLE_VALUE);
            FILETIME later{};
            ::GetSystemTimeAsFileTime(&later);
            ::SetFileTime(touch, nullptr, nullptr, &later);
            ::CloseHandle(touch);
        }
        drawnAtMessage.clear();
        DraftWindowState window;
        EXPECT_TRUE(CDraftOperations(*document, store).ResumeDraft(L"叔母へ", window)) << row.what;
        EXPECT_EQ(drawnAtMessage, std::vector<bool>(row.touched ? 0 : 1, true)) << row.what;
        EXPECT_TRUE(::IsWindowVisible(owner)) << row.what;
    }
    ::ShowWindow(owner, SW_HIDE);
    // A hidden card window stays hidden.
    DraftWindowState window;
    EXPECT_TRUE(CDraftOperations(*document, store).ResumeDraft(L"叔母へ", window));
    EXPECT_FALSE(::IsWindowVisible(owner));
}

// An earlier version kept its one unfinished card in the work folder itself:
// listing takes it over as 2000書きかけ (2000書きかけ1, 2, ... when taken),
// and it resumes with its card. The old files go only once all are in place;
// a header that cannot be read moves too and is listed as damaged.
TEST_F(DraftCards, AnEarlierVersionsUnfinishedCardInTheWorkFolderIsTakenOver) {
    const fs::path work = root.path() / L"WORK";
    const CDraftStore drafts{(work / L"書きかけ").wstring()};
    const int index = Adopt(*document, newYear, u"謹賀新年　三重県四日市市");
    PCX_SetEditFlag(document->GetDoc(index), 1);
    ASSERT_EQ(CDraftOperations(*document, drafts).SaveDraftSheets(L"前回", 1, {0, 0}), 0u);
    // Its files laid out as the earlier version kept them.
    const auto layOutFrom = [&](const std::wstring& name) {
        for (const auto& file : fs::directory_iterator(work / L"書きかけ" / name))
            fs::copy_file(file.path(), work / file.path().filename(), fs::copy_options::overwrite_existing);
    };
    layOutFrom(L"前回");
    ASSERT_TRUE(drafts.DeleteDraft(L"前回"));
    const auto names = [&] {
        std::vector<std::wstring> listed;
        for (const DraftListing& draft : drafts.List().drafts)
            listed.push_back(draft.name);
        return listed;
    };

    EXPECT_EQ(names(), std::vector<std::wstring>{L"2000書きかけ"});
    EXPECT_FALSE(fs::exists(work / L"RESUME.DAT"));
    EXPECT_FALSE(fs::exists(work / L"PTTMP0.JYT"));
    other = MakeDocument();
    DraftWindowState window;
    ASSERT_TRUE(CDraftOperations(*other, drafts).ResumeDraft(L"2000書きかけ", window));
    EXPECT_EQ(TextOfFrame(other->GetActiveDoc()), u"謹賀新年　三重県四日市市");
    EXPECT_EQ(PCX_GetEditFlag(other->GetActiveDoc()), 1);

    // The name taken: the next number.
    layOutFrom(L"2000書きかけ");
    EXPECT_EQ(names(), (std::vector<std::wstring>{L"2000書きかけ", L"2000書きかけ1"}));

    // A copy that cannot be read just now: nothing moves, nothing is lost.
    layOutFrom(L"2000書きかけ");
    const std::string copyBytes = pctest::ReadFileBytes(work / L"PTTMP0.JYT");
    HANDLE held = ::CreateFileW((work / L"PTTMP0.JYT").c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(held, INVALID_HANDLE_VALUE);
    EXPECT_EQ(names().size(), 2u);
    ::CloseHandle(held);
    EXPECT_TRUE(fs::exists(work / L"RESUME.DAT"));
    EXPECT_EQ(pctest::ReadFileBytes(work / L"PTTMP0.JYT"), copyBytes);
    EXPECT_FALSE(fs::exists(work / L"書きかけ" / L"2000書きかけ2"));
    EXPECT_EQ(names().size(), 3u) << "taken over once it can be read";

    // A damaged header is kept, under the next name, as a damaged unfinished card.
    pctest::WriteFileBytes(work / L"RESUME.DAT", "PK\x03\x04 broken");
    const DraftList list = drafts.List();
    EXPECT_EQ(list.drafts.size(), 3u);
    EXPECT_EQ(list.damaged, std::vector<std::wstring>{L"2000書きかけ3"});
    EXPECT_EQ(pctest::ReadFileBytes(work / L"書きかけ" / L"2000書きかけ3" / L"RESUME.DAT"), "PK\x03\x04 broken");
    EXPECT_FALSE(fs::exists(work / L"RESUME.DAT"));
}

namespace {

// Kept while the list printed per addressee: taken up again it prints so,
// and the caller learns whether the address book changed since (its marks
// may then name other cards). Kept otherwise: the list prints one card.
TEST_F(DraftCards, PerAddresseePrintingComesBackWithTheCards) {
    ASSERT_EQ(ADL_AppInit(), 0);
    ASSERT_EQ(ADL_InitJyusyo(), 0);
    const fs::path book = cardsDir.path() / L"𠮷田家と髙橋家.qnr";
    ASSERT_EQ(ADL_WriteJyusyo(book.wstring().c_str(), L"", 0, L"", L""), 0);
    Adopt(*document, newYear, u"謹賀新年");
    struct Case {
        const char* name;
        bool keptPerAddressee;
        bool touchBook;
        bool modeBefore;  // the list's mode when taken up
        bool perAddressee;
        bool bookChanged;
    };
    const Case cases[] = {
        {"kept per addressee, book as it was", true, false, false, true, false},
        {"kept per addressee, book saved since", true, true, false, true, true},
        {"kept with one card: the mode goes back to one card", false, false, true, false, false},
    };
    for (const Case& c : cases) {
        CurrentPrintPanelMode() = {};
        CurrentPrintPanelMode().perRecord = c.keptPerAddressee;
        ASSERT_EQ(CDraftOperations(*document, store).SaveDraftSheets(L"宛先ごと", 1, {0, 0}), 0u) << c.name;
        if (c.touchBook) {
            HANDLE file = ::CreateFileW(book.wstring().c_str(), FILE_WRITE_ATTRIBUTES, 0, nullptr, OPEN_EXISTING, 0, nullptr);
            ASSERT_NE(file, INVALID_HANDLE_VALUE);
            FILETIME later{};
            ::GetFileTime(file, nullptr, nullptr, &later);
            later.dwHighDateTime += 1;
            ::SetFileTime(file, nullptr, nullptr, &later);
            ::CloseHandle(file);
        }
        CurrentPrintPanelMode() = {};
        CurrentPrintPanelMode().perRecord = c.modeBefore;
        other = MakeDocument();
        DraftWindowState window;
        ASSERT_TRUE(CDraftOperations(*other, store).ResumeDraft(L"宛先ごと", window)) << c.name;
        EXPECT_EQ(IsPerRecordDocumentMode(), c.perAddressee) << c.name;
        EXPECT_EQ(window.bookChangedSinceKept, c.bookChanged) << c.name;
    }
    CurrentPrintPanelMode() = {};
    ADL_AppTerm();
}

}  // namespace
