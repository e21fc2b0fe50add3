// Ctrl+Z and Ctrl+Y on the card sides, as the keyboard gives them to the
// running program: they take back and redo a change of the card also while
// the print panel beside the address list has the keys, and the 編集 menu
// shows the key of 取り消し.
#include <windows.h>

#include <functional>
#include <string>

#include <gtest/gtest.h>

#include "app/frame/RunningProgram.h"
#include "common/WindowTestKit.h"
#include "MenuKeysKit.h"
#include "ProgramProbe.h"

namespace {

constexpr UINT kUndoItem = 34816, kRedoItem = 32845;

void CtrlKey(HWND frame, WORD key) {
    ::SetForegroundWindow(frame);
    pctest::PumpFor(100);
    menukeys::SendKeys({{VK_CONTROL, false}, {key, false}, {key, true}, {VK_CONTROL, true}});
}

// Waits until the item's state as the menu shows it satisfies wanted.
template <typename Wanted>
bool MenuShows(const probe::Probe& probe, UINT id, Wanted wanted, DWORD timeoutMs = 10000) {
    return pctest::WaitUntil(
        [&] {
            const probe::Report report = probe.Read(probe::Probe::kMenus);
            const probe::MenuItem* item = report.Item(id);
            return item && wanted(*item);
        },
        timeoutMs, 200);
}

// The sample choice of the front side has the keys.
bool SamplesShown(const running::Program& program) {
    GUITHREADINFO info{};
    info.cbSize = sizeof info;
    wchar_t cls[64] = {};
    return ::GetGUIThreadInfo(::GetWindowThreadProcessId(program.frame, nullptr), &info) && info.hwndFocus &&
           ::GetClassNameW(info.hwndFocus, cls, 64) && std::wstring(cls) == L"PortacdFrontSelectView";
}

std::wstring MenuText(const probe::Probe& probe, UINT id) {
    const probe::Report report = probe.Read(probe::Probe::kMenus);
    const probe::MenuItem* item = report.Item(id);
    return item ? item->text : L"(no item)";
}

// On the card sides the keys take back and redo the card's change whichever
// screen beside the card has them: the sample choice the card starts with,
// and the print panel with the address list.
TEST(CardUndoKeysProgram, CtrlZAndCtrlYTakeBackAndRedoACardChangeBesideEveryScreen) {
    running::ForgetLastMode();
    running::Program program = running::Start();
    ASSERT_NE(program.frame, nullptr);
    probe::Probe probe(program);
    ASSERT_TRUE(probe.Hooked());
    auto enabled = [](const probe::MenuItem& item) { return !item.greyed; };
    auto greyed = [](const probe::MenuItem& item) { return item.greyed; };

    // 挿入 > 文章の追加: a text frame on the card, a step to take back.
    bool added = false;
    for (int attempt = 0; attempt < 3 && !added; ++attempt) {
        menukeys::MenuKeys(program.frame, {'I', 'T'});
        added = MenuShows(probe, kUndoItem, enabled, 8000);
    }
    ASSERT_TRUE(added) << "no text frame was added";

    // The screens beside the card, reached by the menu keys: 表示 > 選択
    // (the sample choice a new card starts with) and ファイル > 印刷 (the
    // print panel with the address list).
    const struct {
        const char* screen;
        WORD menu, item;
        std::function<bool()> shown;
    } screens[] = {
        {"samples", 'V', 'D', [&] { return SamplesShown(program); }},
        {"print-panel", 'F', 'P', [&] { return probe::PrintPanelRunButton(program) != nullptr; }},
    };
    for (const auto& [screen, menu, item, shown] : screens) {
        bool came = false;
        for (int attempt = 0; attempt < 3 && !came; ++attempt) {
            menukeys::MenuKeys(program.frame, {menu, item});
            came = pctest::WaitUntil(shown, 8000);
        }
        ASSERT_TRUE(came) << screen << " did not come";
        ASSERT_TRUE(MenuShows(probe, kRedoItem, greyed)) << screen << ": something to redo before Ctrl+Z";
        EXPECT_NE(MenuText(probe, kUndoItem).find(L"\tCtrl+Z"), std::wstring::npos)
            << screen << ": " << running::Utf8(MenuText(probe, kUndoItem));

        CtrlKey(program.frame, 'Z');
        EXPECT_TRUE(MenuShows(probe, kRedoItem, enabled)) << screen << ": Ctrl+Z took nothing back";
        pctest::SaveScreenshot(pctest::CaptureClient(program.frame), std::string("card-undo-keys-") + screen);
        CtrlKey(program.frame, 'Y');
        EXPECT_TRUE(MenuShows(probe, kRedoItem, greyed)) << screen << ": Ctrl+Y redid nothing";
    }

    ::PostMessageW(program.frame, WM_CLOSE, 0, 0);
    running::AnswerCloseQuestions(program);
}

}  // namespace
