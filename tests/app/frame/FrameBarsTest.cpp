// The running program's bars: the command bar of each mode with the status
// bar below, and a command bar dragged to another side comes back there at
// the next start; the kana index bar narrows the address list to a kana row.
#include <windows.h>
#include <commctrl.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <optional>
#include <map>
#include <span>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "RunningProgram.h"
#include "address/AddressProgramKit.h"
#include "app/frame/CommandBar.h"
#include "app/frame/ScreenDpi.h"
#include "commands/CommandIds.h"
#include "uilib/bars/QxToolMessages.h"

namespace {

using running::Close;
using running::Program;
using running::Start;

constexpr int kFirstCommandBar = 59472;
constexpr int kStatusBar = 59393;

struct BarSearch {
    int id;
    const char* cls;
    HWND found;
};

BOOL CALLBACK MatchBar(HWND hwnd, LPARAM param) {
    auto* search = reinterpret_cast<BarSearch*>(param);
    char cls[64] = {};
    ::GetClassNameA(hwnd, cls, sizeof cls);
    if (::GetDlgCtrlID(hwnd) != search->id || (search->cls && std::string(cls) != search->cls))
        return TRUE;
    search->found = hwnd;
    return FALSE;
}

// A bar by its child id (and window class, when given), wherever it is
// docked (the dock bars hold them).
HWND FindBar(HWND frame, int id, const char* cls = nullptr) {
    BarSearch search{id, cls, nullptr};
    ::EnumChildWindows(frame, &MatchBar, reinterpret_cast<LPARAM>(&search));
    return search.found;
}

bool Shown(HWND bar) { return bar && ::IsWindowVisible(bar); }

struct ModeBars {
    UINT command;
    int bar;  // the command bar shown
    const char* screenshot;
};

const ModeBars kModeBars[] = {
    {ID_おもて編集, 0, "mode-front"},
    {ID_うら編集, 1, "mode-back"},
    {ID_住所録編集, 2, "mode-addressbook"},
};

TEST(FrameBars, EachModeShowsItsCommandBarAndTheStatusBar) {
    Program program = Start();
    ASSERT_NE(program.frame, nullptr);
    for (const ModeBars& mode : kModeBars) {
        ::SendMessageA(program.frame, WM_COMMAND, mode.command, 0);
        pctest::PumpFor(300);
        for (int kind = 0; kind < 4; ++kind) {
            HWND bar = FindBar(program.frame, kFirstCommandBar + kind);
            ASSERT_NE(bar, nullptr) << kind;
            char cls[64] = {};
            ::GetClassNameA(bar, cls, sizeof cls);
            EXPECT_STREQ(cls, "QfxToolbarWindow32");
            EXPECT_EQ(Shown(bar), kind == mode.bar) << mode.screenshot << " bar " << kind;
        }
        HWND status = FindBar(program.frame, kStatusBar);
        ASSERT_TRUE(Shown(status)) << mode.screenshot;
        // The status bar lies along the bottom of the frame, the command bar above the panes.
        RECT client{}, statusRect{}, barRect{};
        ::GetClientRect(program.frame, &client);
        ::MapWindowPoints(program.frame, nullptr, reinterpret_cast<POINT*>(&client), 2);
        ::GetWindowRect(status, &statusRect);
        ::GetWindowRect(FindBar(program.frame, kFirstCommandBar + mode.bar), &barRect);
        EXPECT_EQ(statusRect.bottom, client.bottom) << mode.screenshot;
        // Along the whole bottom, also beside a tool box docked on the left.
        EXPECT_EQ(statusRect.left, client.left) << mode.screenshot;
        EXPECT_EQ(statusRect.right, client.right) << mode.screenshot;
        EXPECT_GT(barRect.bottom - barRect.top, 30) << mode.screenshot;
        ::RedrawWindow(program.frame, nullptr, nullptr, RDW_INVALIDATE | RDW_ALLCHILDREN | RDW_UPDATENOW);
        pctest::PumpFor(200);
        EXPECT_TRUE(pctest::SaveScreenshot(pctest::CaptureClient(program.frame), mode.screenshot));
    }
    ::SendMessageA(program.frame, WM_COMMAND, ID_おもて編集, 0);
    Close(program);
}

// What fly-by help does when the pointer rests on a button: the frame shows
// the command's prompt in the status bar's message pane, and clears it again.
TEST(FrameBars, ACommandsPromptShowsInTheStatusBarAndGoesAgain) {
    Program program = Start();
    ASSERT_NE(program.frame, nullptr);
    HWND status = FindBar(program.frame, kStatusBar);
    ASSERT_NE(status, nullptr);
    constexpr UINT kSetMessageString = 0x0362, kPopMessageString = 0x0375, kIdlePrompt = 0xE001;
    ::SendMessageA(program.frame, kSetMessageString, ID_はがき上書き保存, 0);
    // The bar answers WM_GETTEXT itself; GetWindowText would read another
    // process's caption without asking it.
    wchar_t text[128] = {};
    ::SendMessageW(status, WM_GETTEXT, 128, reinterpret_cast<LPARAM>(text));
    EXPECT_STREQ(text, L"はがきを上書き保存します｡");
    ::SendMessageA(program.frame, kPopMessageString, kIdlePrompt, 0);
    ::SendMessageW(status, WM_GETTEXT, 128, reinterpret_cast<LPARAM>(text));
    EXPECT_STRNE(text, L"はがきを上書き保存します｡");
    Close(program);
}

// Pointing at a button with the real pointer, as a user does: the status bar
// shows the command's prompt and a tip with the command's tool tip comes up,
// on the command bar of each mode and on the edit bar's tool box.
std::wstring StatusText(HWND status) {
    wchar_t text[256] = {};
    ::SendMessageW(status, WM_GETTEXT, 256, reinterpret_cast<LPARAM>(text));
    return text;
}

// The text of the program's tip on screen; empty when none is shown.
std::wstring ShownTip(const Program& program) {
    HWND tip = running::ShownWindowOfClass(program, L"tooltips_class32");
    wchar_t text[256] = {};
    if (tip)
        ::SendMessageW(tip, WM_GETTEXT, 256, reinterpret_cast<LPARAM>(text));
    return text;
}

// Rests the pointer on each point in turn until the status bar shows the
// prompt; the pointer stays there, at the point returned. Null when no point
// brought it.
std::optional<POINT> RestOnButtonWithPrompt(HWND status, const std::vector<POINT>& points,
                                            const std::wstring& prompt) {
    // A busy machine can be slower to show a prompt than the first pass
    // waits: a second pass waits longer on each button.
    for (const DWORD wait : {1500, 5000}) {
        for (const POINT& at : points) {
            pctest::MoveMouse(at);
            if (pctest::WaitUntil([&] { return StatusText(status) == prompt; }, wait))
                return at;
        }
    }
    return std::nullopt;
}

// A program toolbar's item rectangles, in its client area.
std::vector<RECT> CommandBarRects(HWND bar) {
    std::vector<RECT> rects;
    for (int index = 0; index < 40; ++index) {
        RECT rect{};
        LRESULT found = 0;
        if (!pctest::SendWithBufferInProcess(bar, TWM_GETITEMRECT, static_cast<WPARAM>(index), &rect, sizeof rect,
                                             &found) ||
            !found)
            break;
        rects.push_back(rect);
    }
    return rects;
}

// The larger side of what is drawn on a button: the bounding box of the
// pixels other than its face (its most frequent colour), its edges left out
// (a checked button's frame).
int PictureExtent(const pctest::Capture& shot, const RECT& button) {
    const RECT inner{std::max(0L, button.left + 3), std::max(0L, button.top + 3),
                     std::min<LONG>(shot.width, button.right - 3), std::min<LONG>(shot.height, button.bottom - 3)};
    std::map<COLORREF, int> counts;
    for (int y = inner.top; y < inner.bottom; ++y)
        for (int x = inner.left; x < inner.right; ++x)
            ++counts[shot.At(x, y)];
    if (counts.empty())
        return 0;
    const COLORREF face =
        std::max_element(counts.begin(), counts.end(), [](auto& a, auto& b) { return a.second < b.second; })->first;
    RECT drawn{inner.right, inner.bottom, inner.left, inner.top};
    for (int y = inner.top; y < inner.bottom; ++y)
        for (int x = inner.left; x < inner.right; ++x)
            if (shot.At(x, y) != face)
                drawn = RECT{std::min<LONG>(drawn.left, x), std::min<LONG>(drawn.top, y),
                             std::max<LONG>(drawn.right, x + 1), std::max<LONG>(drawn.bottom, y + 1)};
    return std::max<int>(0, std::max(drawn.right - drawn.left, drawn.bottom - drawn.top));
}

// A new user's first start shows each mode's bar with a picture on every
// button, at the size of the screen's resolution, and the mode buttons take
// the user from bar to bar.
struct BarStep {
    int bar;        // the bar shown
    UINT command;   // the button clicked on it
    int next;       // the bar shown afterwards
    const char* screenshot;
};

const BarStep kBarSteps[] = {
    {0, ID_うら編集, 1, "command-bar-front"},
    {1, ID_住所録編集, 2, "command-bar-back"},
    {2, ID_おもて編集, 0, "command-bar-addressbook"},
};

// Clicks the step's mode button on its bar and waits for the next bar to
// take its place.
bool ClickToTheNextBar(const Program& program, HWND bar, const std::vector<RECT>& rects, const BarStep& step) {
    const std::span<const CommandBarItem> items = CPtaCommandBar::Items(step.bar);
    const auto clicked = std::find_if(items.begin(), items.end(),
                                      [&](const CommandBarItem& item) { return item.command == step.command; });
    const size_t index = static_cast<size_t>(clicked - items.begin());
    if (clicked == items.end() || index >= rects.size())
        return false;
    const RECT& button = rects[index];
    pctest::SendClick(bar, (button.left + button.right) / 2, (button.top + button.bottom) / 2);
    HWND next = FindBar(program.frame, kFirstCommandBar + step.next);
    return pctest::WaitUntil([&] { return Shown(next) && !Shown(bar); }, 5000);
}

TEST(FrameBars, AFreshStartShowsAPictureOnEveryButtonAndTheModeButtonsSwitchTheBar) {
    running::ForgetLastMode();
    Program program = Start();
    ASSERT_NE(program.frame, nullptr);
    const int side = CPtaCommandBar::PictureSide(ScreenDpi());
    for (const BarStep& step : kBarSteps) {
        SCOPED_TRACE(step.screenshot);
        HWND bar = FindBar(program.frame, kFirstCommandBar + step.bar);
        ASSERT_TRUE(pctest::WaitUntil([&] { return Shown(bar); }, 5000));
        pctest::PumpFor(200);
        const std::vector<RECT> rects = CommandBarRects(bar);
        const std::span<const CommandBarItem> items = CPtaCommandBar::Items(step.bar);
        ASSERT_EQ(rects.size(), items.size());
        ::RedrawWindow(program.frame, nullptr, nullptr, RDW_INVALIDATE | RDW_ALLCHILDREN | RDW_UPDATENOW);
        pctest::PumpFor(200);
        const pctest::Capture shot = pctest::CaptureClient(program.frame);
        EXPECT_TRUE(pctest::SaveScreenshot(shot, step.screenshot));
        int largest = 0;
        for (size_t i = 0; i < rects.size(); ++i) {
            EXPECT_GE(rects[i].right - rects[i].left, side) << items[i].image;
            EXPECT_GE(rects[i].bottom - rects[i].top, side) << items[i].image;
            RECT onFrame = rects[i];
            ::MapWindowPoints(bar, program.frame, reinterpret_cast<POINT*>(&onFrame), 2);
            const int extent = PictureExtent(shot, onFrame);
            EXPECT_GT(extent, side / 2) << items[i].image << ": a picture, not a plain face";
            largest = std::max(largest, extent);
        }
        // Drawn at the resolution's size, not a small icon in a large button.
        EXPECT_GT(largest, side * 3 / 4);
        EXPECT_TRUE(ClickToTheNextBar(program, bar, rects, step));
    }
    Close(program);
}

// A pane of the window table by its child id (0xE900 + pane id), shown or not.
HWND FindPane(HWND frame, int paneId) { return FindBar(frame, 0xE900 + paneId); }

// Clicks the button of the command on the command bar of that kind.
void ClickBarCommand(HWND bar, int kind, UINT command) {
    const std::vector<RECT> rects = CommandBarRects(bar);
    const std::span<const CommandBarItem> items = CPtaCommandBar::Items(kind);
    const auto item = std::find_if(items.begin(), items.end(), [&](const CommandBarItem& i) { return i.command == command; });
    ASSERT_NE(item, items.end());
    ASSERT_EQ(rects.size(), items.size());
    const RECT& button = rects[static_cast<size_t>(item - items.begin())];
    pctest::SendClick(bar, (button.left + button.right) / 2, (button.top + button.bottom) / 2);
}

// The windows of a class among the window's descendants.
std::vector<HWND> ChildrenOfClass(HWND parent, const char* cls) {
    struct Search {
        const char* cls;
        std::vector<HWND> found;
    } search{cls, {}};
    ::EnumChildWindows(
        parent,
        [](HWND hwnd, LPARAM param) {
            auto* s = reinterpret_cast<Search*>(param);
            char name[64] = {};
            ::GetClassNameA(hwnd, name, sizeof name);
            if (std::string(name) == s->cls)
                s->found.push_back(hwnd);
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&search));
    return search.found;
}

// While the program waits for the user after a start in the front, the back
// mode's bar gets its buttons and the back's layout screen and the address
// card are made, hidden; the first switches show those very windows.
TEST(FrameBars, TheOtherModesAreMadeWhileTheProgramIsIdleAndTheSwitchesShowThem) {
    running::ForgetLastMode();
    Program program = Start();
    ASSERT_NE(program.frame, nullptr);
    HWND backBar = FindBar(program.frame, kFirstCommandBar + 1);
    ASSERT_NE(backBar, nullptr);
    constexpr int kBackScreen = 3, kAddressCard = 2;
    const size_t backButtons = CPtaCommandBar::Items(1).size();
    // Nothing is switched: the idle turns alone make these.
    EXPECT_TRUE(pctest::WaitUntil(
        [&] {
            return CommandBarRects(backBar).size() == backButtons && FindPane(program.frame, kBackScreen) &&
                   FindPane(program.frame, kAddressCard);
        },
        20000))
        << "the back bar has " << CommandBarRects(backBar).size() << " of " << backButtons << " buttons";
    HWND backScreen = FindPane(program.frame, kBackScreen);
    HWND addressCard = FindPane(program.frame, kAddressCard);
    EXPECT_FALSE(Shown(backBar));
    EXPECT_FALSE(Shown(backScreen));
    EXPECT_FALSE(Shown(addressCard));

    // The mode buttons switch to the windows made ahead.
    HWND frontBar = FindBar(program.frame, kFirstCommandBar + 0);
    ClickBarCommand(frontBar, 0, ID_うら編集);
    // A screen made again would show in its place and leave this one hidden.
    EXPECT_TRUE(pctest::WaitUntil([&] { return Shown(backBar) && Shown(backScreen); }, 5000));
    ClickBarCommand(backBar, 1, ID_住所録編集);
    EXPECT_TRUE(pctest::WaitUntil([&] { return Shown(addressCard); }, 5000));
    ::RedrawWindow(program.frame, nullptr, nullptr, RDW_INVALIDATE | RDW_ALLCHILDREN | RDW_UPDATENOW);
    pctest::PumpFor(200);
    EXPECT_TRUE(pctest::SaveScreenshot(pctest::CaptureClient(program.frame), "modes-made-ahead-addressbook"));
    Close(program);
}

// A start in the address book (where the last run ended) shows no edit bar
// and no front screen. While the program waits for the user, the edit bar
// and the front layout screen are made, hidden, with the screen's page of
// the paper a new front card starts on; the first switch to the front shows
// those very windows, the page under the card's paper tab, and makes no
// second page.
TEST(FrameBars, AStartInTheAddressBookMakesTheFrontsEditBarAndPaperPageWhileIdle) {
    running::WriteState(L"Mode", 2u);
    Program program = Start();
    running::ForgetLastMode();
    ASSERT_NE(program.frame, nullptr);
    constexpr int kEditBar = 344, kFrontScreen = 4;
    HWND bookBar = FindBar(program.frame, kFirstCommandBar + 2);
    ASSERT_TRUE(pctest::WaitUntil([&] { return Shown(bookBar); }, 5000));
    HWND editBar = nullptr, frontScreen = nullptr;
    std::vector<HWND> pages;
    EXPECT_TRUE(pctest::WaitUntil(
        [&] {
            editBar = FindBar(program.frame, kEditBar, "#32770");
            frontScreen = FindPane(program.frame, kFrontScreen);
            pages = frontScreen ? ChildrenOfClass(frontScreen, "PortacdPaperPanel") : std::vector<HWND>{};
            return editBar && !pages.empty();
        },
        20000))
        << "edit bar " << editBar << ", front screen " << frontScreen;
    ASSERT_EQ(pages.size(), 1u);
    EXPECT_FALSE(Shown(editBar));
    EXPECT_FALSE(Shown(frontScreen));
    EXPECT_FALSE(Shown(pages[0]));

    ClickBarCommand(bookBar, 2, ID_おもて編集);
    EXPECT_TRUE(pctest::WaitUntil([&] { return Shown(editBar) && Shown(frontScreen) && Shown(pages[0]); }, 5000))
        << "edit bar " << Shown(editBar) << ", screen " << Shown(frontScreen) << ", page " << Shown(pages[0]);
    EXPECT_EQ(FindBar(program.frame, kEditBar, "#32770"), editBar);
    EXPECT_EQ(ChildrenOfClass(frontScreen, "PortacdPaperPanel"), pages);
    // A new card starts on the standard postcard: the first tab, はがき.
    const std::vector<HWND> tabs = ChildrenOfClass(frontScreen, "SysTabControl32");
    ASSERT_FALSE(tabs.empty());
    EXPECT_EQ(::SendMessageW(tabs[0], TCM_GETCURSEL, 0, 0), 0);
    ::RedrawWindow(program.frame, nullptr, nullptr, RDW_INVALIDATE | RDW_ALLCHILDREN | RDW_UPDATENOW);
    pctest::PumpFor(200);
    EXPECT_TRUE(pctest::SaveScreenshot(pctest::CaptureClient(program.frame), "front-after-book-start"));
    Close(program);
}

// Each button of the front bar stands on the background of its state: a
// plain button lights up under the pointer, the mode buttons have a warmer
// tone of their own (the address book's keeps it under the pointer), and the
// button of the setting screen on show stays pressed.
struct BackdropCase {
    UINT command;
    COLORREF normal;
    COLORREF hot;
};

constexpr COLORREF kPlainFace = RGB(236, 233, 226), kPlainHot = RGB(204, 226, 250);
constexpr COLORREF kPlainDown = RGB(160, 196, 236);
constexpr COLORREF kModeFace = RGB(240, 228, 196), kModeHot = RGB(252, 236, 180);

const BackdropCase kBackdropCases[] = {
    {ID_おもてレイアウト設定を表示, kPlainDown, kPlainDown},
    {ID_住所録編集, kModeFace, kModeFace},
    {ID_うら編集, kModeFace, kModeHot},
    {ID_はがき新規作成, kPlainFace, kPlainHot},
    {ID_宛先設定を表示, kPlainFace, kPlainHot},
};

TEST(FrameBars, TheCommandBarsButtonsStandOnTheirStatesBackground) {
    running::ForgetLastMode();
    Program program = Start();
    ASSERT_NE(program.frame, nullptr);
    HWND const bar = FindBar(program.frame, kFirstCommandBar);
    ASSERT_TRUE(pctest::WaitUntil([&] { return Shown(bar); }, 5000));
    const std::vector<RECT> rects = CommandBarRects(bar);
    const std::span<const CommandBarItem> items = CPtaCommandBar::Items(0);
    ASSERT_EQ(rects.size(), items.size());
    // A button's rectangle on the frame, where the capture shows it.
    const auto onFrame = [&](HWND of, RECT rect) {
        ::MapWindowPoints(of, program.frame, reinterpret_cast<POINT*>(&rect), 2);
        return rect;
    };
    // Away from every button: the status bar.
    RECT status{};
    ::GetWindowRect(FindBar(program.frame, kStatusBar), &status);
    const POINT away{(status.left + status.right) / 2, (status.top + status.bottom) / 2};
    const auto cornerOf = [&](const RECT& button) {
        return pctest::CaptureClient(program.frame).At(button.left + 1, button.top + 1);
    };
    for (const BackdropCase& c : kBackdropCases) {
        const auto found = std::find_if(items.begin(), items.end(), [&](const CommandBarItem& i) { return i.command == c.command; });
        ASSERT_NE(found, items.end());
        SCOPED_TRACE(found->image);
        const RECT button = onFrame(bar, rects[static_cast<size_t>(found - items.begin())]);
        pctest::MoveMouse(away);
        EXPECT_TRUE(pctest::WaitUntil([&] { return cornerOf(button) == c.normal; }, 5000))
            << std::hex << cornerOf(button);
        POINT on{(button.left + button.right) / 2, (button.top + button.bottom) / 2};
        ::ClientToScreen(program.frame, &on);
        pctest::MoveMouse(on);
        EXPECT_TRUE(pctest::WaitUntil([&] { return cornerOf(button) == c.hot; }, 5000)) << std::hex << cornerOf(button);
    }
    EXPECT_TRUE(pctest::SaveScreenshot(pctest::CaptureClient(program.frame), "command-bar-hot"));
    Close(program);
}

// The stretch between the last group of buttons and help is covered by the
// filler: a rail along its middle from end to end, on each mode's bar.
TEST(FrameBars, TheFillerCoversTheCommandBarsEmptyStretchBeforeHelp) {
    running::ForgetLastMode();
    Program program = Start();
    ASSERT_NE(program.frame, nullptr);
    constexpr COLORREF kRail = RGB(150, 146, 138);
    for (const BarStep& step : kBarSteps) {
        SCOPED_TRACE(step.screenshot);
        HWND bar = FindBar(program.frame, kFirstCommandBar + step.bar);
        ASSERT_TRUE(pctest::WaitUntil([&] { return Shown(bar); }, 5000));
        const size_t exit = static_cast<size_t>(CPtaCommandBar::ExitIndex(step.bar));
        std::vector<RECT> rects;
        RECT gap{};
        // Read afresh on each look: a bar just shown may still be laying out.
        const auto railed = [&] {
            rects = CommandBarRects(bar);
            if (rects.size() != exit + 1)
                return false;
            gap = RECT{rects[exit - 2].right, rects[exit - 1].top, rects[exit - 1].left, rects[exit - 1].bottom};
            ::MapWindowPoints(bar, program.frame, reinterpret_cast<POINT*>(&gap), 2);
            const int railRow = gap.top + (gap.bottom - gap.top) / 2 - 1;
            const pctest::Capture shot = pctest::CaptureClient(program.frame);
            for (int x = gap.left; x < gap.right; ++x)
                if (shot.At(x, railRow) != kRail)
                    return false;
            return true;
        };
        EXPECT_TRUE(pctest::WaitUntil(railed, 5000)) << gap.left << "-" << gap.right;
        ASSERT_EQ(rects.size(), exit + 1);
        EXPECT_GT(gap.right - gap.left, 16) << "room before help on the new user's window";
        EXPECT_TRUE(pctest::SaveScreenshot(pctest::CaptureClient(program.frame), std::string(step.screenshot) + "-filler"));
        ASSERT_TRUE(ClickToTheNextBar(program, bar, rects, step));
    }
    Close(program);
}

// Pictures stand in the gaps between each bar's groups (the one closing the
// mode buttons in the modes' tone), and on the front bar a band runs over the
// card screens' buttons, from the picture before them to the filler.
struct PictureLook {
    const char* image;
    COLORREF groove;  // the left line of its groove, under its top
};

constexpr COLORREF kGrooveWhite = RGB(255, 255, 255), kBandFace = RGB(236, 200, 110);
const PictureLook kPictureLooks[] = {
    {"DIVIDER", RGB(150, 146, 138)},
    {"DIVMODE", RGB(226, 202, 146)},
    {"DIVBAND", RGB(150, 146, 138)},
};

// A child of the bar by its id, in the bar's client coordinates.
RECT ChildRect(HWND bar, HWND child) {
    RECT rect{};
    ::GetWindowRect(child, &rect);
    ::MapWindowPoints(nullptr, bar, reinterpret_cast<POINT*>(&rect), 2);
    return rect;
}

TEST(FrameBars, PicturesStandBetweenTheGroupsAndABandRunsOverTheCardScreens) {
    running::ForgetLastMode();
    Program program = Start();
    ASSERT_NE(program.frame, nullptr);
    for (const BarStep& step : kBarSteps) {
        SCOPED_TRACE(step.screenshot);
        HWND bar = FindBar(program.frame, kFirstCommandBar + step.bar);
        ASSERT_TRUE(pctest::WaitUntil([&] { return Shown(bar); }, 5000));
        const std::span<const CommandBarItem> items = CPtaCommandBar::Items(step.bar);
        const std::span<const CommandBarPicture> pictures = CPtaCommandBar::Pictures(step.bar);
        ASSERT_FALSE(pictures.empty());
        std::vector<RECT> rects;
        // Every picture shown, in the gap after its button and level with it.
        const auto placed = [&] {
            rects = CommandBarRects(bar);
            if (rects.size() != items.size())
                return false;
            for (const CommandBarPicture& picture : pictures) {
                HWND window = ::GetDlgItem(bar, static_cast<int>(picture.controlId));
                const auto after = std::find_if(items.begin(), items.end(),
                                                [&](const CommandBarItem& i) { return i.command == picture.after; });
                if (!Shown(window) || after == items.end() || after + 1 == items.end())
                    return false;
                const RECT at = ChildRect(bar, window), left = rects[static_cast<size_t>(after - items.begin())],
                           right = rects[static_cast<size_t>(after - items.begin()) + 1];
                if (at.left < left.right || at.right > right.left || at.right - at.left < 4 || at.top != left.top ||
                    at.bottom != left.bottom)
                    return false;
            }
            return true;
        };
        EXPECT_TRUE(pctest::WaitUntil(placed, 5000));
        HWND band = ::GetDlgItem(bar, static_cast<int>(CPtaCommandBar::kBandId));
        RECT bandOnFrame{};
        if (step.bar == 0) {
            bandOnFrame = ChildRect(bar, band);
            ::MapWindowPoints(bar, program.frame, reinterpret_cast<POINT*>(&bandOnFrame), 2);
        }
        // Each picture's groove under its top and, on the front bar, the band
        // unbroken from end to end, as the screen shows them once painted.
        std::string wrong;
        const auto drawn = [&] {
            const pctest::Capture shot = pctest::CaptureClient(program.frame);
            wrong.clear();
            for (const CommandBarPicture& picture : pictures) {
                const auto look = std::find_if(std::begin(kPictureLooks), std::end(kPictureLooks),
                                               [&](const PictureLook& l) { return std::string(l.image) == picture.image; });
                RECT at = ChildRect(bar, ::GetDlgItem(bar, static_cast<int>(picture.controlId)));
                ::MapWindowPoints(bar, program.frame, reinterpret_cast<POINT*>(&at), 2);
                const int middle = (at.left + at.right) / 2, row = at.top + 6;
                if (look == std::end(kPictureLooks) || shot.At(middle - 1, row) != look->groove ||
                    shot.At(middle, row) != kGrooveWhite)
                    wrong += " picture " + std::to_string(picture.controlId);
            }
            for (int x = bandOnFrame.left; x < bandOnFrame.right; ++x)
                if (shot.At(x, bandOnFrame.top + 1) != kBandFace) {
                    wrong += " band at " + std::to_string(x);
                    break;
                }
            return wrong.empty();
        };
        EXPECT_TRUE(pctest::WaitUntil(drawn, 5000)) << wrong;
        EXPECT_TRUE(pctest::SaveScreenshot(pctest::CaptureClient(program.frame), std::string(step.screenshot) + "-pictures"));
        if (step.bar != 0) {
            EXPECT_FALSE(Shown(band)) << "only the front bar has the band";
        } else {
            HWND filler = ::GetDlgItem(bar, static_cast<int>(CPtaCommandBar::kFillerId));
            ASSERT_TRUE(Shown(band));
            ASSERT_TRUE(Shown(filler));
            const RECT bandAt = ChildRect(bar, band), fillerAt = ChildRect(bar, filler);
            const RECT before = ChildRect(bar, ::GetDlgItem(bar, static_cast<int>(pictures.back().controlId)));
            const auto first = std::find_if(items.begin(), items.end(),
                                            [](const CommandBarItem& i) { return i.command == ID_背景設定を表示; });
            ASSERT_NE(first, items.end());
            const RECT card = rects[static_cast<size_t>(first - items.begin())];
            EXPECT_EQ(bandAt.left, before.right);
            EXPECT_LE(bandAt.left, card.left);
            EXPECT_EQ(bandAt.right, fillerAt.left);
            EXPECT_EQ(bandAt.top, card.top);
            EXPECT_EQ(bandAt.bottom - bandAt.top, CPtaCommandBar::kBandHeight);
            // Pointing at a card screen's button lights it up under the band,
            // and the band stays whole.
            POINT on{(card.left + card.right) / 2, (card.top + card.bottom) / 2};
            ::ClientToScreen(bar, &on);
            pctest::MoveMouse(on);
            RECT cardOnFrame = card;
            ::MapWindowPoints(bar, program.frame, reinterpret_cast<POINT*>(&cardOnFrame), 2);
            const auto litUnderTheBand = [&] {
                const pctest::Capture shot = pctest::CaptureClient(program.frame);
                return shot.At(cardOnFrame.left + 1, cardOnFrame.bottom - 2) == kPlainHot &&
                       shot.At((cardOnFrame.left + cardOnFrame.right) / 2, bandOnFrame.top + 1) == kBandFace;
            };
            EXPECT_TRUE(pctest::WaitUntil(litUnderTheBand, 5000));
            EXPECT_TRUE(pctest::SaveScreenshot(pctest::CaptureClient(program.frame), "command-bar-band-hot"));
        }
        ASSERT_TRUE(ClickToTheNextBar(program, bar, rects, step));
    }
    Close(program);
}

// The centres of a program toolbar's items, on the screen.
std::vector<POINT> CommandBarPoints(HWND bar) {
    std::vector<POINT> points;
    for (const RECT& rect : CommandBarRects(bar)) {
        POINT at{(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2};
        ::ClientToScreen(bar, &at);
        points.push_back(at);
    }
    return points;
}

std::vector<POINT> CommonToolbarPoint(HWND toolbar, UINT command) {
    RECT rect{};
    if (!running::ToolbarButtonRect(toolbar, command, rect))
        return {};
    POINT at{(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2};
    ::ClientToScreen(toolbar, &at);
    return {at};
}

struct PointedButton {
    const char* label;
    UINT mode;
    int bar;          // the command bar's kind; -1 the edit bar's edit box, -2 the address book's tool box
    UINT command;     // the button's command
    const wchar_t* prompt;
    const wchar_t* tip;
};

const PointedButton kPointedButtons[] = {
    {"front_save_card", ID_おもて編集, 0, ID_はがき上書き保存, L"はがきを上書き保存します｡", L"はがきを上書き保存します。"},
    {"addressbook_save_book", ID_住所録編集, 2, ID_住所録上書き保存, L"住所録を上書き保存します｡",
     L"住所録を上書き保存します。"},
    {"edit_box_undo", ID_おもて編集, -1, ID_取り消し, L"直前の操作を取り消します｡", L"取り消し"},
    {"tool_box_search", ID_住所録編集, -2, ID_文字検索, L"文字を検索します｡", L"文字検索"},
};

TEST(FrameBars, PointingAtAButtonShowsItsPromptAndItsTip) {
    Program program = Start();
    ASSERT_NE(program.frame, nullptr);
    HWND status = FindBar(program.frame, kStatusBar);
    ASSERT_NE(status, nullptr);
    constexpr int kEditBar = 344, kEditBox = 346, kToolBox = 0xE820;
    for (const PointedButton& button : kPointedButtons) {
        ::SendMessageA(program.frame, WM_COMMAND, button.mode, 0);
        pctest::PumpFor(300);
        // From a neutral place, so that the first button counts as newly pointed at.
        RECT frame{};
        ::GetWindowRect(program.frame, &frame);
        pctest::MoveMouse(POINT{(frame.left + frame.right) / 2, (frame.top + frame.bottom) / 2});
        pctest::PumpFor(300);
        // The mode's bars fill their buttons once the mode has settled, which
        // a busy machine delays.
        std::vector<POINT> points;
        pctest::WaitUntil([&] {
            if (button.bar >= 0)
                points = CommandBarPoints(FindBar(program.frame, kFirstCommandBar + button.bar));
            else if (button.bar == -2)
                points = CommonToolbarPoint(FindBar(program.frame, kToolBox), button.command);
            else if (HWND editBar = FindBar(program.frame, kEditBar))
                points = CommonToolbarPoint(::GetDlgItem(editBar, kEditBox), button.command);
            return !points.empty();
        }, 10000);
        ASSERT_FALSE(points.empty()) << button.label << ": the button is not on its bar";
        const std::optional<POINT> pointed = RestOnButtonWithPrompt(status, points, button.prompt);
        ASSERT_TRUE(pointed)
            << button.label << ": the status bar shows \"" << testing::PrintToString(StatusText(status)) << "\"";
        // A tip that a busy machine let time out before it was read comes
        // again as it does for a user: the pointer leaves and comes back.
        bool tipShown = false;
        for (int rest = 0; rest < 3 && !tipShown; ++rest) {
            if (rest) {
                pctest::MoveMouse(POINT{(frame.left + frame.right) / 2, (frame.top + frame.bottom) / 2});
                pctest::PumpFor(300);
                pctest::MoveMouse(*pointed);
            }
            tipShown = pctest::WaitUntil([&] { return ShownTip(program) == button.tip; }, 4000);
        }
        EXPECT_TRUE(tipShown) << button.label << ": the tip reads " << testing::PrintToString(ShownTip(program));
        HWND tip = running::ShownWindowOfClass(program, L"tooltips_class32");
        const pctest::Capture shot =
            pctest::CaptureWithPopups(program.frame, tip ? std::vector<HWND>{tip} : std::vector<HWND>{});
        EXPECT_TRUE(pctest::SaveScreenshot(shot, std::string("pointed-") + button.label));
    }
    ::SendMessageA(program.frame, WM_COMMAND, ID_おもて編集, 0);
    Close(program);
}

// Drags the bar by its gripper (grab: from its top-left; left of its buttons
// by default) until its top-left is at the screen point; the drag runs in the
// program's own loop, fed by posted input.
void DragBar(HWND bar, POINT target, POINT grab = {4, 8}) {
    RECT window{};
    ::GetWindowRect(bar, &window);
    POINT grip{window.left + grab.x, window.top + grab.y};
    ::ScreenToClient(bar, &grip);
    ::PostMessageA(bar, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(grip.x, grip.y));
    pctest::PumpFor(200);
    POINT to{target.x + grab.x, target.y + grab.y};
    ::ScreenToClient(bar, &to);
    ::PostMessageA(bar, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(static_cast<WORD>(to.x), static_cast<WORD>(to.y)));
    ::PostMessageA(bar, WM_LBUTTONUP, 0, MAKELPARAM(static_cast<WORD>(to.x), static_cast<WORD>(to.y)));
    pctest::PumpFor(500);
}

TEST(FrameBars, ABarDraggedToTheLeftSideComesBackThereAfterARestart) {
    Program program = Start();
    ASSERT_NE(program.frame, nullptr);
    ::SendMessageA(program.frame, WM_COMMAND, ID_おもて編集, 0);
    pctest::PumpFor(300);
    HWND bar = FindBar(program.frame, kFirstCommandBar);
    ASSERT_TRUE(Shown(bar));
    RECT client{};
    ::GetClientRect(program.frame, &client);
    POINT middleLeft{0, client.bottom / 2};
    ::ClientToScreen(program.frame, &middleLeft);
    DragBar(bar, middleLeft);
    RECT rect{};
    ::GetWindowRect(bar, &rect);
    ASSERT_GT(rect.bottom - rect.top, rect.right - rect.left) << "the bar stands upright on the left";
    Close(program);

    program = Start();
    ASSERT_NE(program.frame, nullptr);
    ::SendMessageA(program.frame, WM_COMMAND, ID_おもて編集, 0);
    pctest::PumpFor(300);
    bar = FindBar(program.frame, kFirstCommandBar);
    ASSERT_TRUE(Shown(bar));
    RECT frameRect{};
    ::GetClientRect(program.frame, &frameRect);
    ::MapWindowPoints(program.frame, nullptr, reinterpret_cast<POINT*>(&frameRect), 2);
    ::GetWindowRect(bar, &rect);
    EXPECT_GT(rect.bottom - rect.top, rect.right - rect.left);
    EXPECT_EQ(rect.left, frameRect.left);
    // Upright, the gaps run down the bar: no picture stands across them.
    std::vector<int> pictureIds{static_cast<int>(CPtaCommandBar::kFillerId), static_cast<int>(CPtaCommandBar::kBandId)};
    for (const CommandBarPicture& picture : CPtaCommandBar::Pictures(0))
        pictureIds.push_back(static_cast<int>(picture.controlId));
    const auto picturesShown = [&] {
        int shown = 0;
        for (int id : pictureIds)
            shown += Shown(::GetDlgItem(bar, id));
        return shown;
    };
    EXPECT_EQ(picturesShown(), 0);
    // Back to the top for whoever starts next.
    POINT top{frameRect.left, frameRect.top};
    DragBar(bar, top);
    ::GetWindowRect(bar, &rect);
    EXPECT_GT(rect.right - rect.left, rect.bottom - rect.top);
    EXPECT_TRUE(pctest::WaitUntil([&] { return picturesShown() == static_cast<int>(pictureIds.size()); }, 5000))
        << picturesShown();
    Close(program);
}

constexpr int kToolBox = 0xE820;

// The dock bar a bar stands in, by the dock's child id (0: none, floating).
int DockOf(HWND bar) { return bar ? ::GetDlgCtrlID(::GetParent(bar)) : 0; }

RECT ScreenRectOf(HWND window) {
    RECT rect{};
    ::GetWindowRect(window, &rect);
    return rect;
}

HWND AddressBookToolBox(const Program& program) {
    ::SendMessageA(program.frame, WM_COMMAND, ID_住所録編集, 0);
    pctest::PumpFor(300);
    return FindBar(program.frame, kToolBox, "ToolbarWindow32");
}

// The address-book tool box taken by its border to the top, then to the
// right: each time the program starts again with it on that side, in sight,
// laid out along that side.
TEST(FrameBars, TheToolBoxMovedToAnotherSideComesBackThereAfterARestart) {
    running::WriteState(L"ToolBox", 1);
    running::WriteState(L"ToolPos", std::nullopt);  // on the left, as a new user has it
    Program program = Start();
    ASSERT_NE(program.frame, nullptr);
    HWND box = AddressBookToolBox(program);
    ASSERT_TRUE(Shown(box));
    EXPECT_EQ(DockOf(box), 0xE81C);
    const struct {
        int dock;
        bool horizontal;
        const char* screenshot;
    } steps[] = {{0xE81B, true, "mode-addressbook-toolbox-top"}, {0xE81D, false, "mode-addressbook-toolbox-right"}};
    for (const auto& step : steps) {
        RECT client{};
        ::GetClientRect(program.frame, &client);
        ::MapWindowPoints(program.frame, nullptr, reinterpret_cast<POINT*>(&client), 2);
        const RECT top = ScreenRectOf(::GetDlgItem(program.frame, 0xE81B));
        // On the top dock from the left; beside the right edge, below the top
        // dock, from the top.
        const POINT target = step.dock == 0xE81B ? POINT{client.left + 40, top.top}
                                                 : POINT{client.right - 2, top.bottom + 12};
        // By the corner of its border: the bar has no gripper.
        DragBar(box, target, {2, 2});
        ASSERT_EQ(DockOf(box), step.dock) << step.screenshot;
        Close(program);

        program = Start();
        ASSERT_NE(program.frame, nullptr);
        box = AddressBookToolBox(program);
        ASSERT_TRUE(Shown(box)) << step.screenshot;
        EXPECT_EQ(DockOf(box), step.dock) << step.screenshot;
        const RECT rect = ScreenRectOf(box);
        EXPECT_EQ(rect.right - rect.left > rect.bottom - rect.top, step.horizontal) << step.screenshot;
        // In sight: not pushed past the frame's edge by the command bar.
        ::GetClientRect(program.frame, &client);
        ::MapWindowPoints(program.frame, nullptr, reinterpret_cast<POINT*>(&client), 2);
        EXPECT_LE(rect.right, client.right) << step.screenshot;
        EXPECT_LE(rect.bottom, client.bottom) << step.screenshot;
        ::RedrawWindow(program.frame, nullptr, nullptr, RDW_INVALIDATE | RDW_ALLCHILDREN | RDW_UPDATENOW);
        pctest::PumpFor(200);
        EXPECT_TRUE(pctest::SaveScreenshot(pctest::CaptureClient(program.frame), step.screenshot));
    }
    Close(program);
    running::WriteState(L"ToolPos", std::nullopt);
}

// People as a user has them in a book: readings in katakana, hiragana and
// half-width kana, voiced first sounds, and a voiced sound inside a reading.
struct Person {
    const char16_t* name;
    const char16_t* reading;
};
const Person kPeople[] = {
    {u"相原　聡", u"アイハラ サトシ"},   {u"五十嵐　葵", u"イガラシ アオイ"}, {u"小川　結衣", u"おがわ ゆい"},
    {u"加藤　健太", u"カトウ ケンタ"},   {u"金子　陽子", u"かねこ ようこ"},   {u"工藤　誠", u"ｸﾄﾞｳ ﾏｺﾄ"},
    {u"後藤　拓也", u"ゴトウ タクヤ"},   {u"郡司　恵子", u"グンジ ケイコ"},   {u"斎藤　翔", u"サイトウ ショウ"},
    {u"高橋　美咲", u"タカハシ ミサキ"},
};

bool WriteBook(const std::filesystem::path& path) {
    bool written = ADL_AppInit() == 0 && ADL_InitJyusyo() == 0;
    for (const Person& person : kPeople) {
        CSprData values;
        auto& list = values.MakeAssoc();
        list.Insert(qn::spr::Key::Int(14)).SetText(person.name);
        list.Insert(qn::spr::Key::Int(15)).SetText(person.reading);
        written = written && ADL_ChgRecord(0, 2, values, 0) > 0;
    }
    written = written && ADL_WriteJyusyo(path.wstring().c_str(), L"", 0, L"", L"") == 0;
    ADL_AppTerm();
    return written;
}

// The current cell's text, as the list's editor opens on it (F2, then Escape).
std::wstring CurrentName(HWND grid) {
    HWND editor = ::GetDlgItem(::GetParent(grid), 7009);
    ::SendMessageW(grid, WM_KEYDOWN, VK_F2, 0);
    const std::wstring text = editor && ::IsWindowVisible(editor) ? addressprogram::TextOf(editor) : L"";
    if (editor)
        ::SendMessageW(editor, WM_KEYDOWN, VK_ESCAPE, 0);
    return text;
}

// The names from the current record down, count of them.
std::vector<std::wstring> NamesDown(HWND grid, size_t count) {
    std::vector<std::wstring> names;
    for (size_t i = 0; i < count; ++i) {
        if (i)
            ::SendMessageW(grid, WM_KEYDOWN, VK_DOWN, 0);
        names.push_back(CurrentName(grid));
    }
    return names;
}

constexpr int kKanaIndexBar = 0xE800;

TEST(FrameBars, AKanaButtonNarrowsTheListToItsRowVoicedReadingsIncluded) {
    pctest::TempDir dir;
    const std::filesystem::path book = dir.path() / L"友人 2027.qnr";
    ASSERT_TRUE(WriteBook(book));
    // The bar form of the index, as a new user has it.
    running::WriteState(L"IndexType", std::nullopt);
    HWND grid = nullptr;
    Program program = addressprogram::LaunchOnBook(book, grid);
    ASSERT_NE(program.frame, nullptr);
    ASSERT_NE(grid, nullptr);
    HWND bar = FindBar(program.frame, kKanaIndexBar, "ToolbarWindow32");
    if (!Shown(bar))
        ::SendMessageW(program.frame, WM_COMMAND, ID_50音インデックス表示On_Off, 0);
    bar = FindBar(program.frame, kKanaIndexBar, "ToolbarWindow32");
    if (!Shown(bar)) {
        // A message in the way is named (the program ends with the case).
        const std::wstring others = running::OtherWindowTexts(program);
        std::string utf8(others.size() * 3 + 1, '\0');
        utf8.resize(static_cast<size_t>(::WideCharToMultiByte(CP_UTF8, 0, others.c_str(), static_cast<int>(others.size()),
                                                               utf8.data(), static_cast<int>(utf8.size()), nullptr, nullptr)));
        ADD_FAILURE() << "no kana index bar; other windows: " << utf8;
        return;
    }
    RECT barRect{}, gridRect{};
    ::GetWindowRect(bar, &barRect);
    ::GetWindowRect(grid, &gridRect);
    EXPECT_GT(barRect.bottom - barRect.top, barRect.right - barRect.left) << "a column of kana";
    EXPECT_GE(barRect.left, gridRect.right) << "beside the list, not over it";

    // The bar shows the row the book's index is on (set at the next idle pass).
    auto onlyChecked = [&](UINT command) {
        for (UINT each = ID_全_50音; each <= ID_他_50音; ++each)
            if ((::SendMessageA(bar, TB_ISBUTTONCHECKED, each, 0) != 0) != (each == command))
                return false;
        return true;
    };
    ASSERT_TRUE(running::ClickToolbarButton(bar, ID_か行));
    EXPECT_TRUE(pctest::WaitUntil([&] { return onlyChecked(ID_か行); }, 5000));
    const std::vector<std::wstring> row = NamesDown(grid, 6);
    const std::vector<std::wstring> expected = {L"加藤　健太", L"金子　陽子", L"工藤　誠", L"後藤　拓也",
                                                L"郡司　恵子", L""};
    EXPECT_EQ(row, expected) << "か row only, voiced and half-width readings in it, then the new line";
    ::RedrawWindow(program.frame, nullptr, nullptr, RDW_INVALIDATE | RDW_ALLCHILDREN | RDW_UPDATENOW);
    pctest::PumpFor(200);
    EXPECT_TRUE(pctest::SaveScreenshot(pctest::CaptureClient(program.frame), "mode-addressbook-kana"));

    // "全" brings everyone back, from the first record.
    ASSERT_TRUE(running::ClickToolbarButton(bar, ID_全_50音));
    EXPECT_TRUE(pctest::WaitUntil([&] { return onlyChecked(ID_全_50音); }, 5000));
    ::SendMessageW(program.frame, WM_COMMAND, ID_先頭レコードへ, 0);
    EXPECT_EQ(CurrentName(grid), L"相原　聡");

    ::SendMessageW(program.frame, WM_COMMAND, ID_50音インデックス表示On_Off, 0);
    EXPECT_FALSE(Shown(bar));
    // Narrowing changes nothing in the book: no save question.
    ::PostMessageA(program.frame, WM_CLOSE, 0, 0);
    EXPECT_EQ(program.process.WaitForExit(30000), 0u);
}

// The index menu's entries (the list toolbar's "50音" menu) show the form they
// name; the edit bar follows its own switch and whether it is allowed in the
// card modes; the address-book icons switch is kept.
TEST(FrameBars, TheIndexEntriesShowTheFormTheyNameAndTheEditBarFollowsItsSwitches) {
    pctest::TempDir dir;
    const std::filesystem::path book = dir.path() / L"友人 2027.qnr";
    ASSERT_TRUE(WriteBook(book));
    running::WriteState(L"IndexType", std::nullopt);
    running::WriteState(L"AddressIcon", std::nullopt);
    HWND grid = nullptr;
    Program program = addressprogram::LaunchOnBook(book, grid);
    ASSERT_NE(program.frame, nullptr);
    ASSERT_NE(grid, nullptr);
    // The tab form is the list's own row above the grid.
    HWND tabs = ::FindWindowExW(::GetParent(::GetParent(grid)), nullptr, nullptr, L"KanaIndexBar");
    ASSERT_NE(tabs, nullptr);
    const auto bar = [&] { return Shown(FindBar(program.frame, kKanaIndexBar, "ToolbarWindow32")); };
    const struct {
        UINT command;
        bool bar, tabs;
    } steps[] = {
        {ID_インデックス非表示, false, false},
        {ID_インデックスをタブ型で表示, false, true},
        {ID_インデックスをバー型で表示, true, false},
        {ID_インデックスをバー型で表示, true, false},
        {ID_インデックス非表示, false, false},
        {ID_インデックス非表示, false, false},
    };
    for (const auto& step : steps) {
        ::SendMessageW(program.frame, WM_COMMAND, step.command, 0);
        EXPECT_EQ(bar(), step.bar) << step.command;
        EXPECT_EQ(Shown(tabs), step.tabs) << step.command;
    }

    // In a card mode: "タブ型で表示" from the bar form only shows the index
    // (the form is chosen in the address-book mode).
    ::SendMessageW(program.frame, WM_COMMAND, ID_おもて編集, 0);
    ::SendMessageW(program.frame, WM_COMMAND, ID_インデックスをタブ型で表示, 0);
    ::SendMessageW(program.frame, WM_COMMAND, ID_住所録編集, 0);
    EXPECT_TRUE(bar());
    EXPECT_FALSE(Shown(tabs));
    ::SendMessageW(program.frame, WM_COMMAND, ID_おもて編集, 0);
    constexpr int kEditBar = 344;
    ASSERT_TRUE(Shown(FindBar(program.frame, kEditBar)));
    {
        // Made on the first card mode after a start in the book, the edit bar
        // stands where it does after a start in a card mode: under the mode's
        // command bar, above the windows.
        RECT barRect{}, editRect{}, windowsRect{};
        ::GetWindowRect(FindBar(program.frame, kFirstCommandBar), &barRect);
        ::GetWindowRect(FindBar(program.frame, kEditBar), &editRect);
        ::GetWindowRect(::FindWindowExW(program.frame, nullptr, L"MDIClient", nullptr), &windowsRect);
        EXPECT_GE(editRect.top, barRect.bottom);
        EXPECT_LE(editRect.bottom, windowsRect.top);
        EXPECT_GT(editRect.bottom - editRect.top, 20);
        pctest::PumpFor(300);
        EXPECT_TRUE(pctest::SaveScreenshot(pctest::CaptureClient(program.frame), "edit-bar-after-book-start"));
    }
    for (UINT command : {ID_ツールバー表示On_Off, ID_ツールバー表示On_Off, ID_ツールボックスをワイド型にする,
                         ID_ツールボックスをワイド型にする}) {
        const bool before = Shown(FindBar(program.frame, kEditBar));
        ::SendMessageW(program.frame, WM_COMMAND, command, 0);
        EXPECT_NE(Shown(FindBar(program.frame, kEditBar)), before) << command;
    }
    // Not allowed in the card modes: the switch alone does not bring it.
    ::SendMessageW(program.frame, WM_COMMAND, ID_ツールボックスをワイド型にする, 0);
    ::SendMessageW(program.frame, WM_COMMAND, ID_ツールバー表示On_Off, 0);
    ::SendMessageW(program.frame, WM_COMMAND, ID_ツールバー表示On_Off, 0);
    EXPECT_FALSE(Shown(FindBar(program.frame, kEditBar)));
    ::SendMessageW(program.frame, WM_COMMAND, ID_ツールボックスをワイド型にする, 0);
    EXPECT_TRUE(Shown(FindBar(program.frame, kEditBar)));

    ::SendMessageW(program.frame, WM_COMMAND, ID_住所録アイコン表示, 0);
    EXPECT_EQ(running::ReadState(L"AddressIcon"), std::optional<DWORD>(0));
    ::SendMessageW(program.frame, WM_COMMAND, ID_住所録アイコン表示, 0);
    EXPECT_EQ(running::ReadState(L"AddressIcon"), std::optional<DWORD>(1));
    ::PostMessageA(program.frame, WM_CLOSE, 0, 0);
    EXPECT_EQ(program.process.WaitForExit(30000), 0u);
    running::WriteState(L"IndexType", std::nullopt);
    running::WriteState(L"IndexBar", std::nullopt);
}

}  // namespace

namespace {

// A toolbar message whose lParam carries bytes, sent into the program.
template <typename T>
bool AskToolbar(HWND bar, UINT message, WPARAM wParam, T& bytes) {
    LRESULT result = 0;
    return pctest::SendWithBufferInProcess(bar, message, wParam, &bytes, sizeof bytes, &result) && result != 0;
}

// What the screen shows over a window: another process's popup is only on
// the screen, not in the window's own pixels.
pctest::Capture CaptureScreenOver(HWND window) {
    RECT rc{};
    ::GetWindowRect(window, &rc);
    pctest::Capture capture;
    capture.width = rc.right - rc.left;
    capture.height = rc.bottom - rc.top;
    capture.pixels.resize(static_cast<size_t>(capture.width) * capture.height);
    BITMAPINFO info{};
    info.bmiHeader = {sizeof(BITMAPINFOHEADER), capture.width, -capture.height, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
    HDC screen = ::GetDC(nullptr);
    HDC memory = ::CreateCompatibleDC(screen);
    void* bits = nullptr;
    HBITMAP dib = ::CreateDIBSection(screen, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    HGDIOBJ old = ::SelectObject(memory, dib);
    ::BitBlt(memory, 0, 0, capture.width, capture.height, screen, rc.left, rc.top, SRCCOPY);
    ::GdiFlush();
    std::memcpy(capture.pixels.data(), bits, capture.pixels.size() * sizeof(DWORD));
    ::SelectObject(memory, old);
    ::DeleteObject(dib);
    ::DeleteDC(memory);
    ::ReleaseDC(nullptr, screen);
    return capture;
}

}  // namespace

// The address-book open dialog's toolbar is the library's toolbar window: its
// view button's drop-down part opens the palette of views, and choosing
// 詳細一覧 there shows the list in details (or 一覧 back to the list, when the
// dialog remembered details from an earlier run).
TEST(FrameBars, TheFileDialogsViewPaletteSwitchesItsList) {
    Program program = Start();
    ASSERT_NE(program.frame, nullptr);
    ::PostMessageW(program.frame, WM_COMMAND, ID_住所録ファイル開く, 0);
    HWND dialog = running::WaitForFileDialog(program);
    ASSERT_NE(dialog, nullptr) << running::OtherWindowTexts(program);
    HWND bar = ::GetDlgItem(dialog, 2092);
    ASSERT_NE(bar, nullptr);
    char cls[64] = {};
    ::GetClassNameA(bar, cls, sizeof cls);
    EXPECT_STREQ(cls, "QfxToolbarWindow32");
    // The view button, by its command.
    int view = -1;
    UINT shown = 0;
    const LRESULT count = ::SendMessageW(bar, TWM_GETITEMCOUNT, 0, 0);
    for (LRESULT i = 0; i < count && view < 0; ++i) {
        std::uint8_t bytes[kButtonInfoSize] = {};
        if (!AskToolbar(bar, TWM_GETBUTTONINFO, WPARAM(i), bytes))
            continue;
        shown = UnpackToolItemInfo(bytes, sizeof bytes).command;
        if (shown >= 60278 && shown <= 60281)
            view = static_cast<int>(i);
    }
    ASSERT_GE(view, 0);
    const bool toDetails = shown != 60279;
    const int choice = toDetails ? 1 : 0;
    RECT button{};
    ASSERT_TRUE(AskToolbar(bar, TWM_GETITEMRECT, WPARAM(view), button));
    ::PostMessageW(bar, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(button.right - 4, (button.top + button.bottom) / 2));
    HWND palette = nullptr;
    ASSERT_TRUE(pctest::WaitUntil([&] { return (palette = reinterpret_cast<HWND>(::SendMessageW(bar, TWM_GETOPENPOPUP, 0, 0))) != nullptr; }, 5000));
    EXPECT_EQ(::SendMessageW(palette, TWM_GETITEMCOUNT, 0, 0), 4);
    pctest::WaitUntil([&] { return ::IsWindowVisible(palette) != FALSE; }, 2000);
    ::Sleep(200);
    EXPECT_TRUE(pctest::SaveScreenshot(CaptureScreenOver(dialog), "program-file-dialog-views"));
    RECT details{};
    ASSERT_TRUE(AskToolbar(palette, TWM_GETITEMRECT, WPARAM(choice), details));
    const LPARAM at = MAKELPARAM((details.left + details.right) / 2, (details.top + details.bottom) / 2);
    ::PostMessageW(palette, WM_MOUSEMOVE, MK_LBUTTON, at);
    ::PostMessageW(palette, WM_LBUTTONUP, 0, at);
    HWND list = ::GetDlgItem(dialog, 2051);
    const LONG_PTR wanted = toDetails ? LVS_REPORT : LVS_LIST;
    EXPECT_TRUE(pctest::WaitUntil([&] { return (::GetWindowLongPtrW(list, GWL_STYLE) & LVS_TYPEMASK) == wanted; }, 5000));
    std::uint8_t bytes[kButtonInfoSize] = {};
    ASSERT_TRUE(AskToolbar(bar, TWM_GETBUTTONINFO, WPARAM(view), bytes));
    EXPECT_EQ(UnpackToolItemInfo(bytes, sizeof bytes).command, toDetails ? 60279u : 60278u)
        << "the view button shows the view chosen";
    ::PostMessageW(dialog, WM_COMMAND, IDCANCEL, 0);
    pctest::WaitUntil([&] { return !::IsWindow(dialog); }, 5000);
    Close(program);
}
