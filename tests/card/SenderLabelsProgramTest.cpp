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
#include "address/assist/core/SenderFields.h"
#include "card/design/AddressLayoutProfiles.h"
#include "app/settings/UserSettings.h"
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

bool SaveShownCardAs(running::Program& program, const std::filesystem::path& file) {
    ::PostMessageW(program.frame, WM_COMMAND, ID_はがき名前を付けて保存, 0);
    return running::AnswerFileDialog(program, file.wstring()) &&
           pctest::WaitUntil([&] { return std::filesystem::exists(file); }, 10000);
}

// Saves a new card from the program, gives it a sender frame of 鈴木 花子 (its
// item order as the settings give it, or a damaged one), makes 𠮷田 三郎 the
// sender, opens the card in the program again and saves it as it is shown.
void OpenACardOfAnEarlierSender(bool damagedItemOrder, const char* screenshot) {
    pctest::TempDir dir;
    const std::filesystem::path saved = dir.path() / std::filesystem::path(L"年賀状2027.pco");
    const std::filesystem::path reopened = dir.path() / std::filesystem::path(L"年賀状2027_開き直し.pco");
    ::RegDeleteTreeW(HKEY_CURRENT_USER, kStoredSenders);

    running::Program program = running::Launch(L"", SW_SHOWMAXIMIZED);
    ASSERT_NE(program.frame, nullptr);
    ::SendMessageW(program.frame, WM_COMMAND, ID_おもて編集, 0);
    ::SendMessageW(program.frame, WM_COMMAND, ID_はがき新規作成, 0);
    ASSERT_TRUE(pctest::WaitUntil([&] { return shown::ShownCardView(program.frame) != nullptr; }, 10000));
    ASSERT_TRUE(SaveShownCardAs(program, saved));
    running::Close(program);

    // The card as an earlier sender left it: its sender frame names 鈴木 花子 of Tokyo.
    {
        PCXDOC card = PCX_Open();
        pcxtest::Request in(saved);
        ASSERT_TRUE(card && PCX_Load(card, in.get(), nullptr));
        // Made as the program makes a sender frame: its place and layout from the settings.
        const std::int32_t type[2] = {3, 0};
        const int frame = PCX_CreateNewArea(card, type) - 1;
        ASSERT_GE(frame, 0);
        ASSERT_EQ(InitAreaDefaults(card, frame), 0u);
        if (damagedItemOrder)
            std::fill(std::begin(PCX_GetAreaData(card, frame)->itemOrder),
                      std::end(PCX_GetAreaData(card, frame)->itemOrder), 0);
        for (const auto& [kind, text] : {std::pair{5, u"鈴木　花子"}, std::pair{1, u"東京都千代田区丸の内1-1-1"}}) {
            const std::int32_t pair[2] = {kind, 0};
            const int count = PCX_CreateNewElement(card, frame, pair);
            pcxtest::Assign(PCX_GetElementData(card, frame, count - 1)->text, text);
        }
        ASSERT_TRUE(PCX_LayoutExecute(card, frame));
        pcxtest::Request out(saved);
        ASSERT_TRUE(PCX_SaveAs(card, out.get(), 0));
        PCX_Close(card);
    }
    ASSERT_TRUE(StoreYoshidaAsTheSender());

    program = running::Launch(L"", SW_SHOWMAXIMIZED);
    ASSERT_NE(program.frame, nullptr);
    ::PostMessageW(program.frame, WM_COMMAND, ID_はがきファイル開く, 0);
    ASSERT_TRUE(running::AnswerFileDialog(program, saved.wstring()));
    ASSERT_TRUE(pctest::WaitUntil(
        [&] { return shown::ShownCardTitle(program.frame).find(L"年賀状2027") != std::wstring::npos; }, 10000))
        << WideToCp932(running::OtherWindowTexts(program));
    pctest::PumpFor(500);
    pctest::SaveScreenshot(pctest::CaptureClient(program.frame), screenshot);
    EXPECT_EQ(WideToCp932(running::OtherWindowTexts(program)), "") << "a message came with the opened card";
    EXPECT_EQ(shown::ShownCardTitle(program.frame).find(L" *"), std::wstring::npos)
        << "showing the sender is no edit of the card";
    ASSERT_TRUE(SaveShownCardAs(program, reopened));
    running::Close(program);
    ::RegDeleteTreeW(HKEY_CURRENT_USER, kStoredSenders);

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

TEST(SenderLabelsProgram, ACardOpenedAgainShowsTheSenderChosenNow) {
    OpenACardOfAnEarlierSender(false, "addressee-sender-reopened");
}

// A frame whose item order names the address four times (a card made without
// the sender settings) still shows the name and the address once each.
TEST(SenderLabelsProgram, ADamagedItemOrderStillShowsNameAndAddressOnce) {
    OpenACardOfAnEarlierSender(true, "addressee-sender-damaged-order");
}

}  // namespace sender_labels_program
