// ツール - 効果音を使用する in the running program, reached by the menu keys
// alone: a new user's sounds are on; the command turns them off and on
// again, and the choice is what the next start finds.
#include <windows.h>

#include <optional>

#include <gtest/gtest.h>

#include "app/frame/RunningProgram.h"
#include "common/WindowTestKit.h"
#include "MenuKeysKit.h"

namespace {

std::optional<DWORD> SoundSetting() { return running::ReadState(L"Sound"); }

// ツール, then 効果音を使用する; the setting once it has changed from before.
std::optional<DWORD> ToggleSound(const running::Program& program, std::optional<DWORD> before) {
    std::optional<DWORD> now;
    for (int attempt = 0; attempt < 3 && (!now || now == before); ++attempt) {
        menukeys::MenuKeys(program.frame, {'T', 'E'});
        pctest::WaitUntil([&] { return (now = SoundSetting()) && now != before; }, 5000);
    }
    return now;
}

TEST(SoundProgram, TheToolsMenuTurnsTheSoundsOffAndOnAndTheNextStartKeepsIt) {
    running::ForgetLastMode();
    running::WriteState(L"Sound", std::nullopt);
    running::Program program = running::Start();
    ASSERT_NE(program.frame, nullptr);
    const std::optional<DWORD> first = SoundSetting();
    EXPECT_TRUE(!first || *first == 1) << "a new user hears the sounds";

    EXPECT_EQ(ToggleSound(program, first.value_or(1)), std::optional<DWORD>(0));
    EXPECT_EQ(ToggleSound(program, 0), std::optional<DWORD>(1));
    EXPECT_EQ(ToggleSound(program, 1), std::optional<DWORD>(0));
    running::Close(program);

    // The next start keeps the sounds off, and the command turns them on.
    program = running::Start();
    ASSERT_NE(program.frame, nullptr);
    EXPECT_EQ(SoundSetting(), std::optional<DWORD>(0));
    EXPECT_EQ(ToggleSound(program, 0), std::optional<DWORD>(1));
    running::Close(program);
    running::WriteState(L"Sound", std::nullopt);
}

}  // namespace
