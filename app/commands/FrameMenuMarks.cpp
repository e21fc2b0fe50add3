#include "app/commands/FrameMenuMarks.h"

#include <string>

#include "uilib/commands/QxCmdInfo.h"

namespace {
constexpr UINT kCloseSettingScreen = 32966;
constexpr UINT kPreviousSettingScreen = 34769;
// Commands whose menu text the command table gives.
constexpr UINT kTableTextCommands[] = {32842, 34816, 34522};

struct TextPair {
    UINT id;
    const wchar_t* paper;
    const wchar_t* printable;
};
// The frame-size commands speak of the printable area while frames are kept
// inside it.
constexpr TextPair kMarginTexts[] = {
    {34785, L"用紙全面(&F)", L"印字全面(&F)"},
    {34852, L"用紙長(&H)", L"印字長(&H)"},
    {34851, L"用紙幅(&W)", L"印字幅(&W)"},
};

void SetItem(HMENU popup, int position, UINT id, const wchar_t* text) {
    MENUITEMINFOW info{};
    info.cbSize = sizeof info;
    info.fMask = MIIM_ID | MIIM_STRING;
    info.wID = id;
    info.dwTypeData = const_cast<wchar_t*>(text);
    ::SetMenuItemInfoW(popup, static_cast<UINT>(position), TRUE, &info);
}
}  // namespace

bool IsCurrentSettingScreen(UINT command, const FrameMenuState& state) {
    return (state.mode == 0 ? state.frontScreen : state.backScreen) == command;
}

int FrameMenuCheck(UINT id, const FrameMenuState& state) {
    switch (id) {
    case 32901:
    case 32902:
    case 32903: return state.mode == static_cast<int>(id - 32901);
    case 32794:
    case 32795:
    case 32857:
    case 32905:
    case 32906:
    case 32993:
    case 34817: return IsCurrentSettingScreen(id, state);
    case 34522: return IsCurrentSettingScreen(state.mode == 0 ? 32792 : 32793, state);
    case 34830: return state.toolBox;
    case 32850: return state.toolBar;
    case 34869: return state.wideToolBar;
    case 32852: return state.kanaIndexBar;
    case 32851: return state.statusBar;
    case 34907: return state.indexTabs;
    case 34838: return state.sound;
    case 35038: return state.addressIcon;
    case 34794: return state.limitMargin;
    default: return -1;
    }
}

void ApplyFrameMenuMarks(HMENU popup, const FrameMenuState& state) {
    const int count = ::GetMenuItemCount(popup);
    for (int i = 0; i < count; ++i) {
        if (::GetSubMenu(popup, i))
            continue;
        const UINT id = ::GetMenuItemID(popup, i);
        if (id == kCloseSettingScreen && state.columnCount == 1)
            SetItem(popup, i, kPreviousSettingScreen, L"直前の設定画面を表示(&X)");
        else if (id == kPreviousSettingScreen && state.columnCount > 1)
            SetItem(popup, i, kCloseSettingScreen, L"設定画面を閉じる(&X)");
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
