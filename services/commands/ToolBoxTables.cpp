/*
 * Decides which buttons the tool box panels offer and how wide three of them are. ToolSetCode
 * folds mode, frame type and embedded control into one code, and the button and width functions
 * look that code up in their own lists; the edit box goes by the mode instead. A new code must
 * therefore be added to each list it belongs in. An empty list and nullopt are different answers:
 * a panel without buttons, and a code the panel has no entry for.
 */
#include "services/commands/ToolBoxTables.h"

#include "commands/CommandIds.h"

namespace {

constexpr ToolBoxButton kSeparator{-1, 0};

bool IsOneOf(int code, std::initializer_list<int> codes) {
    for (int c : codes) {
        if (c == code)
            return true;
    }
    return false;
}

}  // namespace

// Modes 0 to 2 are their own codes; any other mode is treated as 0.
int ToolSetCodeForMode(int mode) { return mode >= 0 && mode <= 2 ? mode : 0; }

int ToolSetCode(int mode, int frameType, EmbeddedKind embedded) {
    const int plain = ToolSetCodeForMode(mode);
    const bool back = mode == 1;
    // The address-book mode has its own table only for the personal message.
    if (mode == 2)
        return frameType == 10 ? 110 : plain;
    // Only mode 1 takes the back codes: type 3 gives 104 there and 107 in mode 0 or an unknown
    // mode.
    switch (frameType) {
    case 0:
    case 1:
    case 2: return back ? 112 : 108;
    case 3:
    case 4: return back ? 104 : 107;
    case 5: return back ? 103 : 106;
    case 6: return back ? 102 : 105;
    case 7: return back ? 118 : 119;
    case 8:
        if (embedded == EmbeddedKind::kStamp)
            return back ? 116 : 114;
        // Only the front has a barcode table; on the back it is any control.
        if (embedded == EmbeddedKind::kBarcode && !back)
            return 113;
        return back ? 117 : 115;
    case 9: return back ? 111 : 109;
    case 10: return back ? 112 : 110;
    // A type without a table, such as -1, leaves the mode's own code: 1 on the back, otherwise 0.
    default: return plain;
    }
}

// The type alone picks the picture except for 8, which looks at embedded, and 9, which looks at
// personal. Types not listed, 7 among them, share 357 with a plain control.
UINT FrameKindPicture(int frameType, EmbeddedKind embedded, bool personal) {
    switch (frameType) {
    case -1: return 347;
    case 0:
    case 1:
    case 2: return 355;
    case 3:
    case 4: return 354;
    case 5: return 348;
    case 6: return 349;
    case 10: return 356;
    case 8:
        if (embedded == EmbeddedKind::kStamp)
            return 367;
        return embedded == EmbeddedKind::kBarcode ? 368 : 357;
    case 9: return personal ? 369 : 370;
    default: return 357;
    }
}

ToolBoxButtons EditBoxButtons(int mode, bool noFrameSelected) {
    if (mode != 0 && mode != 1)
        return {};
    // Number 11 stays the same while its command changes: select all frames when none is selected,
    // otherwise drop the selection.
    const ToolBoxButton selection{11, static_cast<UINT>(noFrameSelected ? ID_すべての枠を選択 : ID_枠選択解除)};
    ToolBoxButtons buttons{{0, ID_取り消し}, {1, ID_取り消しを戻す}, kSeparator, {2, ID_削除}, kSeparator,
                           {3, ID_枠の位置_サイズ合わせ}, kSeparator};
    // Only the front has a standard layout to go back to.
    if (mode == 0)
        buttons.insert(buttons.end(), {{4, ID_標準の配置に戻す}, kSeparator});
    // With separators counted, mode 0 ends up with 16 entries and mode 1 with 14.
    buttons.insert(buttons.end(), {{5, ID_住所録ファイル切替}, {6, ID_先頭レコードへ}, {7, ID_前のレコードへ},
                                   {8, ID_後ろのレコードへ}, kSeparator, selection, kSeparator});
    return buttons;
}

std::optional<ToolBoxButtons> FormatBoxButtons(int code) {
    if (code == 0)
        return ToolBoxButtons{{1, ID_宛先のレイアウト}, {2, ID_差出人のレイアウト}};
    if (IsOneOf(code, {102, 105, 109, 110, 111, 112, 114, 116}))
        return ToolBoxButtons{{0, ID_フォント_書式}};
    if (IsOneOf(code, {104, 107}))
        return ToolBoxButtons{{0, ID_フォント_書式}, {2, ID_差出人のレイアウト}};
    if (code == 108)
        return ToolBoxButtons{{0, ID_フォント_書式}, {1, ID_宛先のレイアウト}};
    if (IsOneOf(code, {1, 103, 106, 113, 115, 117, 118, 119}))
        return ToolBoxButtons{};
    // Of the codes ToolSetCode can give, only 2 ends here.
    return std::nullopt;
}

std::optional<ToolBoxButtons> SenderBoxButtons(int code) {
    if (code == 104)
        return ToolBoxButtons{{1, ID_宛先_差出人の数字変換設定}};
    // 107 is the front of the frame types that 104 covers on the back; only the front adds the
    // postal code adjustment.
    if (code == 107)
        return ToolBoxButtons{{1, ID_宛先_差出人の数字変換設定}, {2, ID_郵便番号枠位置微調整}};
    if (code == 103 || code == 106)
        return ToolBoxButtons{};
    return std::nullopt;
}

std::optional<ToolBoxButtons> DecorBoxButtons(int code, bool mapMissing) {
    if (code == 1) {
        ToolBoxButtons buttons{{1, ID_イラストを描く}};
        if (!mapMissing)
            buttons.push_back({2, ID_テラノート});
        return buttons;
    }
    if (IsOneOf(code, {102, 105, 110, 112}))
        return ToolBoxButtons{{3, ID_枠飾り}};
    if (IsOneOf(code, {104, 107, 114, 115, 116, 117}))
        return ToolBoxButtons{{0, ID_枠飾り}};
    if (code == 109 || code == 111)
        return ToolBoxButtons{{3, ID_枠飾り}, {4, ID_住所録_差出人項目の変更}};
    // The font command for 113 sits in this box; FormatBoxButtons answers that code with an empty
    // list.
    if (code == 113)
        return ToolBoxButtons{{6, ID_フォント_書式}};
    if (code == 118 || code == 119)
        return ToolBoxButtons{{-2, 0}};  // one button without image and command
    if (IsOneOf(code, {0, 103, 106, 108}))
        return ToolBoxButtons{};
    return std::nullopt;
}

std::optional<ToolBoxButtons> InsertBoxButtons(int code, bool mapMissing) {
    if (IsOneOf(code, {0, 107, 108})) {
        ToolBoxButtons buttons{{0, ID_宛先_差出人の数字変換設定}};
        // 107 and 108 stop after the one button; code 0 goes on to the full list.
        if (code != 0)
            return buttons;
        buttons.insert(buttons.end(), {{1, ID_郵便番号枠位置微調整}, kSeparator, {2, ID_カスタマバーコードの挿入},
                                       {3, ID_イラストを描く}});
        if (!mapMissing)
            buttons.push_back({6, ID_テラノート});
        // Added after the map button to keep the order: code 0 has 9 entries with the map and 8
        // without, the separator included.
        buttons.insert(buttons.end(),
                       {{4, ID_フォントエフェクト}, {5, ID_住所録_差出人項目の追加}, {11, ID_住所氏名印の追加}});
        return buttons;
    }
    if (code == 1)
        return ToolBoxButtons{{4, ID_フォントエフェクト}, {5, ID_住所録_差出人項目の追加}, {11, ID_住所氏名印の追加},
                              {9, ID_フォリアントで画像の整理}};
    if (IsOneOf(code, {102, 104, 105, 109, 110, 111, 112}))
        return ToolBoxButtons{{7, ID_文字の方向}};
    if (code == 103 || code == 106)
        return ToolBoxButtons{{8, ID_背景より上へ_下へ}};
    // 118 and 119 lie outside this range and get nullopt, although DecorBoxButtons has an entry
    // for them.
    if (code >= 113 && code <= 117)
        return ToolBoxButtons{};
    return std::nullopt;
}

std::optional<ToolBoxButtons> EffectBoxButtons(int code) {
    if (code == 103 || code == 106)
        return ToolBoxButtons{{0, ID_イラストの効果}, {1, ID_イラストをレタッチツールで編集}};
    return std::nullopt;
}

// These lists repeat the split in FormatBoxButtons, two buttons at 212 and one at 106, so a change
// there must be made here as well.
int FormatBoxWidth(int code) {
    if (IsOneOf(code, {0, 104, 107, 108}))
        return 212;
    if (IsOneOf(code, {102, 105, 109, 110, 111, 112, 114, 116}))
        return 106;
    return 0;
}

int DecorBoxWidth(int code, bool mapMissing) {
    std::optional<ToolBoxButtons> buttons = DecorBoxButtons(code, mapMissing);
    // Each entry takes 87, the one without a command too: code 1 is 174 wide with the map button
    // and 87 without it, code 118 is 87. An empty list and nullopt both give 0.
    return buttons ? 87 * static_cast<int>(buttons->size()) : 0;
}

// Fixed widths that do not depend on the map button: code 0 is 270 either way.
int InsertBoxWidth(int code) {
    switch (code) {
    case 0: return 270;
    case 1: return 135;
    case 103:
    case 106: return 27;
    case 108: return 54;
    default: return 0;
    }
}
