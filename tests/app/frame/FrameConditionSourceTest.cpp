// The frame's answers to the command status: the mail-to-addressee
// condition follows the maker's mail program being installed where setup
// says, in a version that can take a message; the card's conditions follow
// what the card commands answer of the card shown.
#include <windows.h>

#include <cwchar>
#include <filesystem>

#include <gtest/gtest.h>

#include "app/frame/FrameConditionSource.h"
#include "commands/CommandIds.h"
#include "common/TestSupport.h"
#include "services/commands/CardConditions.h"
#include "uilib/commands/QxCmdInfo.h"
#include "uilib/commands/W2CmdStatus.h"

namespace {

constexpr wchar_t kSetupKey[] = L"SOFTWARE\\Corvanta\\Common\\SETUP\\Folder";
constexpr std::uint32_t kNoMailProgram = 0x0F800066;
constexpr std::uint32_t kNoFontEffect = 0x0F800041;

// The status of command table 108 attached with the frame's source; the
// setup conditions are read at the attach.
struct FrameStatus {
    FrameStatus() {
        status.SetConditionSource(&source);
        EXPECT_EQ(0, info.LoadDefaultTable(108));
        attached = info.AttachStatus(&status);
        EXPECT_TRUE(attached);
    }
    ~FrameStatus() { info.DetachStatus(); }
    CFrameConditionSource source;
    CW2CmdStatus status;
    CQxCmdInfo info;
    bool attached = false;
};

// Whether the condition is set once the status is attached.
bool ConditionSetAtAttach(std::uint32_t condition) { return FrameStatus().status.IsConditionSet(condition); }

TEST(FrameConditionSource, MailToAddresseesNeedsTheMakersMailProgramInstalled) {
    struct Case {
        const wchar_t* file;  // put in setup's "Internet" folder; null: none
        bool conditionSet;
    };
    const Case cases[] = {
        {nullptr, true},
        {L"QnvMail.exe", false},
        // The second program without a version it can be told by is too old.
        {L"NugMail.exe", true},
        {L"QnvMail.txt", true},
    };
    for (const Case& c : cases) {
        pctest::TempDir dir;
        const std::wstring folder = dir.path().wstring();
        ::RegSetKeyValueW(HKEY_LOCAL_MACHINE, kSetupKey, L"Internet", REG_SZ, folder.c_str(),
                          static_cast<DWORD>((folder.size() + 1) * sizeof(wchar_t)));
        if (c.file)
            pctest::WriteFileBytes(dir.path() / c.file, "MZ");
        EXPECT_EQ(ConditionSetAtAttach(kNoMailProgram), c.conditionSet) << (c.file ? "with a file" : "without one");
        ::RegDeleteKeyValueW(HKEY_LOCAL_MACHINE, kSetupKey, L"Internet");
    }
}

// フォントエフェクト is offered once the font-effect component's setup has
// registered its class under its name.
TEST(FrameConditionSource, FontEffectsNeedTheirClassRegisteredWithItsName) {
    struct Case {
        const wchar_t* name;  // the class key's own text; null: no class key
        bool conditionSet;
    };
    const Case cases[] = {
        {nullptr, true},
        {L"", true},
        {L"フォントエフェクト", false},
    };
    for (const Case& c : cases) {
        ::RegDeleteTreeW(HKEY_CLASSES_ROOT, L"QNVelo.Art.2");
        if (c.name)
            ::RegSetValueW(HKEY_CLASSES_ROOT, L"QNVelo.Art.2", REG_SZ, c.name,
                           static_cast<DWORD>(std::wcslen(c.name) * sizeof(wchar_t)));
        EXPECT_EQ(ConditionSetAtAttach(kNoFontEffect), c.conditionSet) << (c.name ? "with a class key" : "without one");
    }
    ::RegDeleteTreeW(HKEY_CLASSES_ROOT, L"QNVelo.Art.2");
}

// A card as the card commands would describe it.
class FakeCard : public ICardConditions {
public:
    int GetSheetCondition(std::uint32_t) override { return -1; }
    int GetAreaCount() override { return areas; }
    bool SenderCheckAllows() override { return sender; }
    bool BackgroundCheckAllows() override { return background; }
    int areas = -1;
    bool sender = false;
    bool background = false;
};

// The card's view, which the status asks its questions through.
class QuietView : public IQxStatusCallback {
public:
    long Invoke(int, const void*, void*) override { return -1; }
};

TEST(FrameConditionSource, TheCardsFrameSenderAndBackgroundCommandsFollowTheCardShown) {
    struct Case {
        const char* label;
        bool registered;
        int areas;
        bool sender, background;
        // What QueryCommand answers for 枠最上へ and すべての枠を選択, 差出人の追加, 背景の編集.
        int arrangeCommands, addSender, editBackground;
    };
    const Case cases[] = {
        {"no card commands", false, 3, true, true, 0, 0, 0},
        {"no card", true, -1, false, false, 0, 0, 0},
        {"a card without frames", true, 0, true, false, 0, 1, 0},
        {"one frame", true, 1, true, false, 1, 1, 0},
        {"frames and a background picture", true, 12, false, true, 1, 0, 1},
    };
    for (const Case& c : cases) {
        FakeCard card;
        card.areas = c.areas;
        card.sender = c.sender;
        card.background = c.background;
        SetCardConditions(c.registered ? &card : nullptr);
        FrameStatus frame;
        ASSERT_TRUE(frame.attached);
        CW2CmdStatus& status = frame.status;
        SetModeConditions(status, 0);
        QuietView view;
        QxContextRequest request;
        request.owner = 0x0101;
        request.kind = 3;
        request.viewKey = 1;
        request.documentKey = 1;
        request.callback = &view;
        ASSERT_GT(status.FindOrCreateContext(request), 0);
        EXPECT_EQ(status.QueryCommand(ID_枠最上へ), c.arrangeCommands) << c.label;
        EXPECT_EQ(status.QueryCommand(ID_すべての枠を選択), c.arrangeCommands) << c.label;
        EXPECT_EQ(status.QueryCommand(ID_差出人の追加), c.addSender) << c.label;
        EXPECT_EQ(status.QueryCommand(ID_背景の編集), c.editBackground) << c.label;
    }
    SetCardConditions(nullptr);
}

}  // namespace
