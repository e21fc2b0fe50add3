#include "app/commands/FrameMenuMarks.h"

#include <string>

#include "address/EngineValues.h"
#include "addressbook/Adl.h"
#include "app/commands/CellMarkCommands.h"
#include "commands/CommandIds.h"
#include "services/records/RecordItems.h"
#include "uilib/commands/QxCmdInfo.h"

namespace {
constexpr UINT kCloseSettingScreen = ID_設定画面を閉じる;
constexpr UINT kPreviousSettingScreen = ID_直前の設定画面を表示;
// Commands whose menu text the command table gives.
// 枠飾り by what it decorates (W2CmdStatus::DecorationKind).
constexpr const wchar_t* kDecorationTexts[] = {L"枠飾り(&K)...", L"枠飾り・便せん(&K)...", L"枠飾り・写真フレーム(&K)..."};
constexpr UINT kTableTextCommands[] = {ID_はがき新規作成, ID_取り消し_取り消しを戻す, ID_はがきorデザイン選択};

struct TextPair {
    UINT id;
    const wchar_t* paper;
    const wchar_t* printable;
};
// The frame-size commands speak of the printable area while frames are kept
// inside it.
constexpr TextPair kMarginTexts[] = {
    {ID_枠を全面に配置, L"用紙全面(&F)", L"印字全面(&F)"},
    {ID_枠を用紙長にあわせる, L"用紙長(&H)", L"印字長(&H)"},
    {ID_枠を用紙幅にあわせる, L"用紙幅(&W)", L"印字幅(&W)"},
};

void SetItem(HMENU popup, int position, UINT id, const wchar_t* text) {
    MENUITEMINFOW info{};
    info.cbSize = sizeof info;
    info.fMask = MIIM_ID | MIIM_STRING;
    info.wID = id;
    info.dwTypeData = const_cast<wchar_t*>(text);
    ::SetMenuItemInfoW(popup, static_cast<UINT>(position), TRUE, &info);
}
// フォント・書式 as a plain item, or as the 書式 popup of an item frame.
void SetFormatItem(HMENU popup, int position, bool itemFrame) {
    HMENU sub = ::GetSubMenu(popup, position);
    const bool isPopup = sub && ::GetMenuItemID(sub, 0) == ID_フォント_書式;
    if (!isPopup && (sub || ::GetMenuItemID(popup, position) != ID_フォント_書式))
        return;
    if (isPopup == itemFrame)
        return;
    ::DeleteMenu(popup, static_cast<UINT>(position), MF_BYPOSITION);
    if (!itemFrame) {
        ::InsertMenuW(popup, static_cast<UINT>(position), MF_BYPOSITION | MF_STRING, ID_フォント_書式,
                      L"フォント・書式(&F)...");
        return;
    }
    HMENU format = ::CreatePopupMenu();
    ::AppendMenuW(format, MF_STRING, ID_フォント_書式, L"フォント・書式(&F)...");
    ::AppendMenuW(format, MF_STRING, ID_住所録_差出人項目の変更, L"住所録・差出人項目の変更(&E)...");
    ::InsertMenuW(popup, static_cast<UINT>(position), MF_BYPOSITION | MF_POPUP | MF_STRING,
                  reinterpret_cast<UINT_PTR>(format), L"書式(&F)");
}

}  // namespace

bool IsCurrentSettingScreen(UINT command, const FrameMenuState& state) {
    return (state.mode == 0 ? state.frontScreen : state.backScreen) == command;
}

int FrameMenuCheck(UINT id, const FrameMenuState& state) {
    switch (id) {
    case ID_おもて編集:
    case ID_うら編集:
    case ID_住所録編集: return state.mode == static_cast<int>(id - ID_おもて編集);
    case ID_宛先設定を表示:
    case ID_差出人設定を表示:
    case ID_背景設定を表示:
    case ID_イラスト設定を表示:
    case ID_文章設定を表示:
    case ID_印刷確認を表示:
    case ID_ひと言入力を表示: return IsCurrentSettingScreen(id, state);
    case ID_はがきorデザイン選択: return IsCurrentSettingScreen(state.mode == 0 ? ID_おもてレイアウト設定を表示 : ID_うらレイアウト設定を表示, state);
    case ID_ツールボックス表示On_Off: return state.toolBox;
    case ID_ツールバー表示On_Off: return state.toolBar;
    case ID_ツールボックスをワイド型にする: return state.wideToolBar;
    case ID_50音インデックス表示On_Off: return state.kanaIndexBar;
    case ID_ステータスバー表示On_Off: return state.statusBar;
    case ID_50音インデックスをタブ型にする: return state.indexTabs;
    case ID_効果音の設定: return state.sound;
    case ID_住所録アイコン表示: return state.addressIcon;
    case ID_印字領域に配置する: return state.limitMargin;
    case ID_カード画面設定_ポップアップ: return state.cardPopup;
    case ID_印刷イメージモード: return state.printImage;
    case ID_自宅宛:
    case ID_勤務先宛:
    case ID_住所3宛:
    case ID_住所4宛:
    case ID_住所5宛: return state.destinationTab == kTabHome + static_cast<int>(id - ID_自宅宛);
    default: break;
    }
    // A mark command is ticked when the cell it writes into already holds
    // its mark; on a cell of another kind of item it is not.
    if (const int position = CCellMarkCommands::MarkPosition(id) + CCellMarkCommands::SendRecvPosition(id)) {
        const std::vector<std::u16string>& marks = state.cell.marks;
        return CCellMarkCommands::MarksItem(id, state.cell.role, state.cell.kind) &&
               position <= static_cast<int>(marks.size()) &&
               marks[static_cast<std::size_t>(position - 1)] == state.cell.value;
    }
    return -1;
}

namespace {
CardMenuFacts (*g_cardFacts)() = nullptr;
}  // namespace

void SetCardMenuFactsSource(CardMenuFacts (*source)()) { g_cardFacts = source; }

CardMenuFacts ReadCardMenuFacts() { return g_cardFacts ? g_cardFacts() : CardMenuFacts{}; }

CellMarkState ReadCurrentCellMarks() {
    CellMarkState state;
    CSprData cell;
    if (ADL_GetRecordItemNow(cell) != 0)
        return state;
    const int item = IntOf(cell, 1);
    const int record = IntOf(cell, 22);
    int role = 0, kind = 0;
    if (item <= 0 || record <= 0 || !GetItemDefInt(item, kDefRole, role) || !GetItemDefInt(item, kDefKind, kind))
        return state;
    CSprData value;
    for (int position = 1; ADL_GetMarkVal(2, item, position, value) == 0; ++position)
        state.marks.push_back(TextOf(value, 0));
    if (state.marks.empty() || !ADL_GetRecordItem(record, 2, item, value))
        return state;
    state.value = TextOf(value, 0);
    state.role = role;
    state.kind = kind;
    return state;
}

void ApplyFrameMenuMarks(HMENU popup, const FrameMenuState& state) {
    const int count = ::GetMenuItemCount(popup);
    for (int i = 0; i < count; ++i) {
        SetFormatItem(popup, i, state.itemFrameSelected);
        if (::GetSubMenu(popup, i))
            continue;
        const UINT id = ::GetMenuItemID(popup, i);
        if (id == kCloseSettingScreen && state.columnCount == 1)
            SetItem(popup, i, kPreviousSettingScreen, L"直前の設定画面を表示(&X)");
        else if (id == kPreviousSettingScreen && state.columnCount > 1)
            SetItem(popup, i, kCloseSettingScreen, L"設定画面を閉じる(&X)");
        if (id == ID_枠飾り)
            SetItem(popup, i, id, kDecorationTexts[state.decorationKind == 2 ? 2 : state.decorationKind == 1 ? 1 : 0]);
        // Bulk entry keeps its text but sets documents while the list prints
        // each record with its own.
        if (id == ID_ﾃﾞｰﾀ一括入力 || id == ID_文書一括設定) {
            const UINT wanted = state.perRecordDocuments ? ID_文書一括設定 : ID_ﾃﾞｰﾀ一括入力;
            if (wanted != id) {
                wchar_t text[128] = {};
                ::GetMenuStringW(popup, static_cast<UINT>(i), text, 128, MF_BYPOSITION);
                SetItem(popup, i, wanted, text);
            }
        }
        // The direction command turns the selected frame the other way.
        if (id == ID_文字の方向)
            SetItem(popup, i, id, state.textDirection == 1 ? L"横書きにする(&H)" : L"縦書きにする(&H)");
        for (const TextPair& pair : kMarginTexts) {
            if (pair.id == id)
                SetItem(popup, i, id, state.limitMargin ? pair.printable : pair.paper);
        }
        const int check = FrameMenuCheck(::GetMenuItemID(popup, i), state);
        if (check >= 0)
            ::CheckMenuItem(popup, static_cast<UINT>(i), MF_BYPOSITION | (check ? MF_CHECKED : MF_UNCHECKED));
    }
}

void SetMenuTextsFromCommandTable(HMENU popup, const CQxCmdInfo& info) {
    const int count = ::GetMenuItemCount(popup);
    for (int i = 0; i < count; ++i) {
        const UINT id = ::GetMenuItemID(popup, i);
        bool listed = false;
        for (UINT command : kTableTextCommands)
            listed |= command == id;
        if (!listed)
            continue;
        std::wstring text = info.GetMenuText(id, CQxCmdInfo::kWithOverrideAndKeys | CQxCmdInfo::kWithMnemonic);
        if (text.empty())
            continue;
        if (!info.GetMnemonic(id)) {
            wchar_t old[256] = {};
            ::GetMenuStringW(popup, static_cast<UINT>(i), old, 256, MF_BYPOSITION);
            const std::wstring label = std::wstring(old).substr(0, std::wstring(old).find(L'\t'));
            const std::size_t key = label.rfind(L"(&");
            if (key != std::wstring::npos && key + 4 == label.size()) {
                const std::size_t tab = text.find(L'\t');
                text.insert(tab == std::wstring::npos ? text.size() : tab, label.substr(key));
            }
        }
        SetItem(popup, i, id, text.c_str());
    }
}
