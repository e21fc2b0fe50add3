// The frame's answers to the command status about companion programs: the
// mail-to-addressee condition follows the maker's mail program being
// installed where setup says, in a version that can take a message.
#include <windows.h>

#include <cwchar>
#include <filesystem>

#include <gtest/gtest.h>

#include "app/frame/FrameConditionSource.h"
#include "common/TestSupport.h"
#include "uilib/commands/QxCmdInfo.h"
#include "uilib/commands/W2CmdStatus.h"

namespace {

constexpr wchar_t kSetupKey[] = L"SOFTWARE\\Corvanta\\Common\\SETUP\\Folder";
constexpr std::uint32_t kNoMailProgram = 0x0F800066;
constexpr std::uint32_t kNoFontEffect = 0x0F800041;

// Whether the condition is set once the status of command table 108 is
// attached with the frame's source; the setup conditions are read at the attach.
bool ConditionSetAtAttach(std::uint32_t condition) {
    CFrameConditionSource source;
    CW2CmdStatus status;
    status.SetConditionSource(&source);
    CQxCmdInfo info;
    EXPECT_EQ(0, info.LoadDefaultTable(108));
    EXPECT_TRUE(info.AttachStatus(&status));
    const bool set = status.IsConditionSet(condition);
    info.DetachStatus();
    return set;
}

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

}  // namespace
