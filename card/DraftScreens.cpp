/*
 * Translates between a screen command and its stored number by the command's place in one fixed
 * table, with a separate number for the list beside a floating card.
 */
#include "card/DraftScreens.h"

#include <array>

#include "commands/CommandIds.h"

namespace {

constexpr int kListWithFloatingCard = 14;

// Numbers 1 to 12, in order; the numbers are stored in headers.
constexpr std::array<UINT, 12> kScreens = {
    ID_おもてレイアウト設定を表示, ID_うらレイアウト設定を表示, ID_イラスト設定を表示, ID_文章設定を表示,
    ID_背景設定を表示,           ID_差出人設定を表示,         ID_宛先設定を表示,   ID_印刷確認を表示,
    ID_ひと言入力を表示,         ID_設定画面を閉じる,         ID_住所録カードを表示, ID_一覧表表示,
};

}  // namespace

int DraftScreenIndex(UINT command, bool floatingCardOpen) {
    if (command == ID_一覧表表示 && floatingCardOpen)
        return kListWithFloatingCard;
    // Position 0 gives 1, since 0 stands for no screen.
    for (std::size_t i = 0; i < kScreens.size(); ++i)
        if (kScreens[i] == command)
            return static_cast<int>(i) + 1;
    return 0;
}

UINT DraftScreenCommand(int index) {
    // Tested before the range check, which would turn 14 away along with 13.
    if (index == kListWithFloatingCard)
        return ID_一覧表表示;
    if (index < 1 || index > static_cast<int>(kScreens.size()))
        return 0;
    return kScreens[static_cast<std::size_t>(index) - 1];
}
