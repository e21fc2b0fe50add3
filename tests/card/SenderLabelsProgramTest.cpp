// The sender frames of a card opened again in the running program: they show
// the sender chosen now, not the one the card was saved with.
#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <filesystem>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include "AddresseeSideFixture.h"
#include "LayoutFixtures.h"
#include "RunningProgram.h"
#include "ShownCard.h"
#include "TestSupport.h"
#include "address/assist/SenderStore.h"
#include "services/senders/core/SenderFields.h"
#include "card/design/AddressLayoutProfiles.h"
#include "services/settings/UserSettings.h"
#include "commands/CommandIds.h"
#include "layout/Pcx.h"
#include "uilib/text/WideString.h"

namespace sender_labels_program {

constexpr wchar_t kStoredSenders[] = L"Software\\Corvanta\\PORTACD\\1.0\\USER\\System\\SENDERVIEWMANAGE";

// 𠮷田 三郎 of 四日市, kept as the one current sender of the program's settings.
bool StoreYoshidaAsTheSender() {
    ::RegDeleteTreeW(HKEY_CURRENT_USER, kStoredSenders);
    CUserSettings settings;
    if (!settings.Open("PORTACD", "1.0"))
        return false;
    CSprData record;
    ResetSenderRecord(record);
    for (const auto& [kind, text] : {std::pair{10, u"𠮷田　三郎"}, std::pair{12, u"5100822"},
                                     std::pair{13, u"三重県四日市市芝田1丁目2番3号"}})
        record.At(kind).SetText(text);
    CSenderStore store(settings);
    return store.Save(u"四日市の家", record) && store.MakeCurrent(u"四日市の家");
}

bool SaveShownCardAs(running::Program& program, const std::filesystem::path& file) {
    ::PostMessageW(program.frame, WM_COMMAND, ID_はがき名前を付けて保存, 0);
    return running::AnswerFileDialog(program, file.wstring()) &&
           pctest::WaitUntil([&] { return std::filesystem::exists(file); }, 10000);
}

// The first sender frame of a saved card as the engine lays it out: the text
// of its name and address, and the columns each takes (left and right edge).
struct LaidOutSender {
    std::u16string name, address;
    std::int32_t nameRight = 0, addressLeft = 0;
};

LaidOutSender ReadSenderOf(const std::filesystem::path& file) {
    LaidOutSender shown;
    PCXDOC card = PCX_Open();
    pcxtest::Request in(file);
    if (!card || !PCX_Load(card, in.get(), nullptr))
        return shown;
    shown.name = addresseetest::LaidOutText(card, 3, 5, 0);
    shown.address = addresseetest::LaidOutText(card, 3, 1, 0);
    shown.addressLeft = INT32_MAX;
    for (const qn::pcx::GlyphRun* run : addresseetest::LaidOutRuns(card, 3, 1, 0))
        shown.addressLeft = std::min(shown.addressLeft, run->Bounds().left);
    for (const qn::pcx::GlyphRun* run : addresseetest::LaidOutRuns(card, 3, 5, 0))
        shown.nameRight = std::max(shown.nameRight, run->Bounds().right);
    PCX_Close(card);
    return shown;
}

// Yoshida's name once, in its own column left of his address, shown once.
void ExpectYoshidaShownOnce(const LaidOutSender& shown) {
    EXPECT_NE(shown.name.find(u"𠮷田"), std::u16string::npos) << addresseetest::Utf8(shown.name);
    const std::size_t first = shown.address.find(u"四日市市");
    EXPECT_NE(first, std::u16string::npos) << addresseetest::Utf8(shown.address);
    EXPECT_EQ(shown.address.find(u"四日市市", first + 1), std::u16string::npos)
        << "the address is drawn more than once: " << addresseetest::Utf8(shown.address);
    EXPECT_LE(shown.nameRight, shown.addressLeft) << "the name stands left of the address";
}

// A new front card of the running program, saved as file; the program closed.
bool SaveNewFrontCard(const std::filesystem::path& file) {
    running::Program program = running::Launch(L"", SW_SHOWMAXIMIZED);
    if (!program.frame)
        return false;
    ::SendMessageW(program.frame, WM_COMMAND, ID_おもて編集, 0);
    ::SendMessageW(program.frame, WM_COMMAND, ID_はがき新規作成, 0);
    const bool saved = pctest::WaitUntil([&] { return shown::ShownCardView(program.frame) != nullptr; }, 10000) &&
                       SaveShownCardAs(program, file);
    running::Close(program);
    return saved;
}

// The program started and file opened in it; false when no card titled with
// title came.
bool OpenInNewProgram(running::Program& program, const std::filesystem::path& file, const wchar_t* title) {
    program = running::Launch(L"", SW_SHOWMAXIMIZED);
    if (!program.frame)
        return false;
    ::PostMessageW(program.frame, WM_COMMAND, ID_はがきファイル開く, 0);
    return running::AnswerFileDialog(program, file.wstring()) &&
           pctest::WaitUntil(
               [&] { return shown::ShownCardTitle(program.frame).find(title) != std::wstring::npos; }, 10000);
}

// The saved card gets a sender frame naming 鈴木 花子 of Tokyo, made as the
// program makes one (its place and layout from the settings, or an item
// order naming the address four times); senderWord, when given, is the
// card's sender choice (2: no sender printed).
bool GiveAnEarlierSenderFrame(const std::filesystem::path& saved, std::int32_t senderWord, bool damagedItemOrder) {
    PCXDOC card = PCX_Open();
    pcxtest::Request in(saved);
    if (!card || !PCX_Load(card, in.get(), nullptr))
        return false;
    const std::int32_t type[2] = {3, 0};
    const int frame = PCX_CreateNewArea(card, type) - 1;
    bool made = frame >= 0 && InitAreaDefaults(card, frame) == 0;
    if (made && damagedItemOrder)
        std::fill(std::begin(PCX_GetAreaData(card, frame)->itemOrder), std::end(PCX_GetAreaData(card, frame)->itemOrder),
                  0);
    for (const auto& [kind, text] : {std::pair{5, u"鈴木　花子"}, std::pair{1, u"東京都千代田区丸の内1-1-1"}}) {
        const std::int32_t pair[2] = {kind, 0};
        const int count = made ? PCX_CreateNewElement(card, frame, pair) : 0;
        made = made && count > 0;
        if (made)
            pcxtest::Assign(PCX_GetElementData(card, frame, count - 1)->text, text);
    }
    if (senderWord)
        PCX_GetDocumentData(card)->senderMode = senderWord;
    made = made && PCX_LayoutExecute(card, frame);
    pcxtest::Request out(saved);
    made = made && PCX_SaveAs(card, out.get(), 0);
    PCX_Close(card);
    return made;
}

// A new front card of the program, given an earlier sender's frame (and the
// sender word, when not 0), opened again with 𠮷田 as the current sender and
// saved again as reopened. Neither a message nor an edit comes with the opening.
void ReopenWithYoshidaAsTheSender(const std::filesystem::path& saved, const std::filesystem::path& reopened,
                                  std::int32_t senderWord, const char* screenshot, bool damagedItemOrder = false) {
    ::RegDeleteTreeW(HKEY_CURRENT_USER, kStoredSenders);
    ASSERT_TRUE(SaveNewFrontCard(saved));
    ASSERT_TRUE(GiveAnEarlierSenderFrame(saved, senderWord, damagedItemOrder));
    ASSERT_TRUE(StoreYoshidaAsTheSender());

    running::Program program;
    const std::wstring title = saved.stem().wstring();
    ASSERT_TRUE(OpenInNewProgram(program, saved, title.c_str())) << WideToCp932(running::OtherWindowTexts(program));
    pctest::PumpFor(500);
    pctest::SaveScreenshot(pctest::CaptureClient(program.frame), screenshot);
    EXPECT_EQ(WideToCp932(running::OtherWindowTexts(program)), "") << "a message came with the opened card";
    EXPECT_EQ(shown::ShownCardTitle(program.frame).find(L" *"), std::wstring::npos)
        << "showing the sender is no edit of the card";
    ASSERT_TRUE(SaveShownCardAs(program, reopened));
    running::Close(program);
    ::RegDeleteTreeW(HKEY_CURRENT_USER, kStoredSenders);
}

TEST(SenderLabelsProgram, ACardOpenedAgainShowsTheSenderChosenNow) {
    pctest::TempDir dir;
    const std::filesystem::path saved = dir.path() / std::filesystem::path(L"年賀状2027.pco");
    const std::filesystem::path reopened = dir.path() / std::filesystem::path(L"年賀状2027_開き直し.pco");
    // The card as an earlier sender left it: its sender frame names 鈴木 花子 of Tokyo.
    ReopenWithYoshidaAsTheSender(saved, reopened, 0, "addressee-sender-reopened");
    ASSERT_FALSE(::testing::Test::HasFatalFailure());

    PCXDOC card = PCX_Open();
    pcxtest::Request in(reopened);
    ASSERT_TRUE(card && PCX_Load(card, in.get(), nullptr));
    int sender = -1;
    for (int i = 0; i < PCX_GetAreaCount(card); ++i)
        if (PCX_GetAreaData(card, i)->areaType == 3)
            sender = i;
    ASSERT_GE(sender, 0);
    const std::int32_t namePair[2] = {5, 0};
    const int name = PCX_GetNumber(card, namePair, sender);
    ASSERT_GE(name, 0);
    const PcxWideBuffer& held = PCX_GetElementData(card, sender, name)->text;
    EXPECT_EQ(addresseetest::Utf8(std::u16string(reinterpret_cast<const char16_t*>(held.text),
                                                 static_cast<std::size_t>(held.length))),
              addresseetest::Utf8(u"𠮷田　三郎"));
    const std::u16string address = addresseetest::LaidOutText(card, 3, 1, 0);
    EXPECT_NE(address.find(u"三重県四日市市芝田"), std::u16string::npos) << addresseetest::Utf8(address);
    EXPECT_EQ(address.find(u"東京都"), std::u16string::npos) << "the earlier sender's address does not stay";
    PCX_Close(card);
    ExpectYoshidaShownOnce(ReadSenderOf(reopened));
}

// A frame whose item order names the address four times (a card made without
// the sender settings) still shows the name and the address once each.
TEST(SenderLabelsProgram, ADamagedItemOrderStillShowsNameAndAddressOnce) {
    pctest::TempDir dir;
    const std::filesystem::path saved = dir.path() / std::filesystem::path(L"年賀状2027.pco");
    const std::filesystem::path reopened = dir.path() / std::filesystem::path(L"年賀状2027_開き直し.pco");
    ReopenWithYoshidaAsTheSender(saved, reopened, 0, "addressee-sender-damaged-order", true);
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    ExpectYoshidaShownOnce(ReadSenderOf(reopened));
}

TEST(SenderLabelsProgram, ACardWhoseSenderWasSwitchedOffOpensWithoutOne) {
    pctest::TempDir dir;
    const std::filesystem::path saved = dir.path() / std::filesystem::path(L"髙橋家へ2027.pco");
    const std::filesystem::path reopened = dir.path() / std::filesystem::path(L"髙橋家へ2027_開き直し.pco");
    // A sender frame kept, but the user chose to print no sender (なし).
    ReopenWithYoshidaAsTheSender(saved, reopened, 2, "addressee-sender-off-reopened");
    ASSERT_FALSE(::testing::Test::HasFatalFailure());

    // Saved again, it still prints no sender: opening did not switch it back on.
    PCXDOC card = PCX_Open();
    pcxtest::Request in(reopened);
    ASSERT_TRUE(card && PCX_Load(card, in.get(), nullptr));
    EXPECT_EQ(PCX_GetDocumentData(card)->senderMode, 2);
    PCX_Close(card);
}

// With 𠮷田 三郎 of 四日市 as the current sender, a new front card shows him
// at once: his name and address in a sender frame, his postal code in the
// sender's boxes. Making it is no edit of the card.
TEST(SenderLabelsProgram, ANewCardShowsTheCurrentSender) {
    pctest::TempDir dir;
    const std::filesystem::path saved = dir.path() / std::filesystem::path(L"𠮷田家より2027.pco");
    ASSERT_TRUE(StoreYoshidaAsTheSender());
    running::Program program = running::Launch(L"", SW_SHOWMAXIMIZED);
    ASSERT_NE(program.frame, nullptr);
    ::SendMessageW(program.frame, WM_COMMAND, ID_おもて編集, 0);
    ::SendMessageW(program.frame, WM_COMMAND, ID_はがき新規作成, 0);
    ASSERT_TRUE(pctest::WaitUntil([&] { return shown::ShownCardView(program.frame) != nullptr; }, 10000));
    pctest::PumpFor(500);
    pctest::SaveScreenshot(pctest::CaptureClient(program.frame), "addressee-new-card-sender");
    EXPECT_EQ(shown::ShownCardTitle(program.frame).find(L" *"), std::wstring::npos)
        << "showing the sender is no edit of the card";
    ASSERT_TRUE(SaveShownCardAs(program, saved));
    running::Close(program);
    ::RegDeleteTreeW(HKEY_CURRENT_USER, kStoredSenders);

    ExpectYoshidaShownOnce(ReadSenderOf(saved));
    PCXDOC card = PCX_Open();
    pcxtest::Request in(saved);
    ASSERT_TRUE(card && PCX_Load(card, in.get(), nullptr));
    EXPECT_EQ(PCX_GetDocumentData(card)->senderMode, 1);
    EXPECT_EQ(addresseetest::LaidOutText(card, 4, 0, 0), u"5100822") << "in the sender's postal-code boxes";
    const std::u16string address = addresseetest::LaidOutText(card, 3, 1, 0);
    EXPECT_NE(address.find(u"三重県四日市市芝田"), std::u16string::npos) << addresseetest::Utf8(address);
    EXPECT_EQ(address.find(u"3重県"), std::u16string::npos) << addresseetest::Utf8(address);
    PCX_Close(card);
}

}  // namespace sender_labels_program
