// Items dragged between toolbars: where a dropped item lands and which group
// it joins (a table of cases on the bare rule), and real OLE drags driven by
// the mouse: moved to another toolbar, copied with Ctrl, refused by another
// family, removed off every toolbar, kept on Escape, moved on its own bar,
// with the bytes the source's owner adds travelling along.
#include <windows.h>
#include <ole2.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "common/WindowTestKit.h"
#include "uilib/bars/QxToolInsertion.h"
#include "uilib/bars/QxToolMessages.h"

namespace {

// A row of four 24-pixel items A B | C D (C starts a group, gap 9), or the
// same as a column.
std::vector<ToolSlot> FourItems(bool horizontal) {
    // The items cover 0-24, 24-48, 57-81 and 81-105, so their centres lie at 12, 36, 69 and 93.
    // The drop positions in the case table are measured from these centres.
    const int starts[] = {0, 24, 57, 81};
    std::vector<ToolSlot> items;
    for (int i = 0; i < 4; ++i) {
        const int s = starts[i];
        items.push_back({horizontal ? RECT{s, 0, s + 24, 24} : RECT{0, s, 24, s + 24}, i == 2});
    }
    return items;
}

// "B C* D A": the items in their new order, * for a group start.
std::string Describe(const std::vector<ToolSlot>& items, const std::vector<int>& order) {
    // The slots are already in their new order, while order[i] gives the old index of the item now
    // at place i. With order {1, 2, 3, 0} and a group start at place 1 the result is "B C* D A".
    std::string out;
    for (size_t i = 0; i < items.size(); ++i) {
        if (!out.empty())
            out += ' ';
        out += static_cast<char>('A' + order[i]);
        if (items[i].groupStart)
            out += '*';
    }
    return out;
}

// The rectangle of a 24 by 24 item centred on the drop. Along 40 and across 12 give {28, 0, 52,
// 24} in a row; in a column the two axes change places.
RECT DropAt(int along, int across, bool horizontal) {
    const POINT c = horizontal ? POINT{along, across} : POINT{across, along};
    return {c.x - 12, c.y - 12, c.x + 12, c.y + 12};
}

struct InsertionCase {
    const char* what;
    bool horizontal;
    int moving;
    int along, across;  // the drop's centre
    const char* expected;
};

// A nudge is the distance from the item's own centre: B rests at 36, so a drop at 40 is 4 forward,
// and C rests at 69, so 65 is 4 back. A near half lies before a neighbour's centre, as 30 does for
// B at 36. Across 80 is well below the row, which ends at 24.
const InsertionCase kInsertionCases[] = {
    {"B nudged 4 forward starts a group", true, 1, 40, 12, "A B* C* D"},
    {"B nudged 12 forward joins C's group", true, 1, 48, 12, "A B C D"},
    {"B nudged 2 forward stays as it was", true, 1, 38, 12, "A B C* D"},
    {"C nudged 4 back gives its group to D as well", true, 2, 65, 12, "A B C* D*"},
    {"C nudged 12 back leaves its group", true, 2, 57, 12, "A B C D"},
    {"A dropped on B's near half starts a group", true, 0, 30, 12, "A* B C* D"},
    {"B dropped on A's near half goes first", true, 1, 5, 12, "B A C* D"},
    {"A dropped past D's centre goes last without a group", true, 0, 100, 12, "B C* D A"},
    {"C dropped first hands its group start to D", true, 2, 4, 12, "C A B D*"},
    {"A dropped before C takes C's group start", true, 0, 60, 12, "B A* C D"},
    {"A dropped below every row goes last", true, 0, 40, 80, "B C* D A"},
    {"in a column, A dropped past D's centre goes last", false, 0, 100, 12, "B C* D A"},
    {"in a column, D dropped on A's near half goes first", false, 3, 4, 12, "D A B C*"},
};

TEST(ToolInsertionRule, PlacesAndRegroupsTheDroppedItem) {
    for (const InsertionCase& c : kInsertionCases) {
        // Built anew for each case, because the placing rule rewrites the slots it is given.
        std::vector<ToolSlot> items = FourItems(c.horizontal);
        // The returned order and the changed group starts in items are two halves of one result,
        // and Describe needs both. The last argument is the gap between groups, 9 as in FourItems.
        const std::vector<int> order = PlaceToolItem(items, c.moving, DropAt(c.along, c.across, c.horizontal), c.horizontal, 9);
        EXPECT_EQ(Describe(items, order), c.expected) << c.what;
    }
}

TEST(ToolInsertionRule, AGapBelowSixUsesFiveAsTheJump) {
    // gap 4: nudge 3, jump 5; B 6 forward (past 5) with C starting a group joins it.
    std::vector<ToolSlot> items = FourItems(true);
    // B's centre rests at 36, so a drop at 42 is the 6 forward. Only the gap argument differs from
    // the table above; the slots are the same.
    const std::vector<int> order = PlaceToolItem(items, 1, DropAt(42, 12, true), true, 4);
    EXPECT_EQ(Describe(items, order), "A B C D");
}

// Two toolbars in one window, dragged between with the real mouse.
class ToolDragTest : public ::testing::Test {
protected:
    // One recorded notification. extra stays empty unless the notification is one of the three
    // whose dragged bytes are read.
    struct Seen {
        HWND from;
        UINT code;
        std::string extra;
    };
    // The window procedure of the parent, which plays the owner of both toolbars: it supplies the
    // extra bytes, records what the toolbars tell it and decides whether the source may delete its
    // item.
    static LRESULT CALLBACK NotifyProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
        if (msg != WM_NOTIFY)
            return ::DefWindowProcW(hwnd, msg, wParam, lParam);
        const auto* header = reinterpret_cast<const NMHDR*>(lParam);
        // Notifications outside the drag range are answered with 0 and not recorded, so the exact
        // lists the tests compare hold drag codes only.
        if (header->code < TWN_BEGINDRAGQUERY || header->code > TWN_ENDDRAG)
            return 0;
        Seen seen{header->hwndFrom, header->code, {}};
        // Answered before anything is recorded, which is why TWN_GETDRAGDATA is missing from the
        // expected lists.
        if (header->code == TWN_GETDRAGDATA) {
            auto* data = reinterpret_cast<ToolDragDataNotify*>(lParam);
            if (s_extra.empty())
                return 0;
            data->extraLength = static_cast<std::int32_t>(s_extra.size());
            // Points into the static string itself, so s_extra must not change while a drag is
            // under way.
            data->extra = s_extra.data();
            return 1;
        }
        // Only these codes are read as ToolDragDataNotify. For the others just the header is used.
        if (header->code == TWN_INSERTED || header->code == TWN_MOVED || header->code == TWN_INSERTQUERY) {
            const auto* data = reinterpret_cast<const ToolDragDataNotify*>(lParam);
            // Copied by length, since the bytes need not end in a zero.
            if (data->extra && data->extraLength > 0)
                seen.extra.assign(static_cast<const char*>(data->extra), static_cast<size_t>(data->extraLength));
        }
        s_seen.push_back(seen);
        // A nonzero answer to the delete query makes the source keep its item. Every other
        // recorded code gets 0.
        return header->code == TWN_DELETEQUERY ? s_keepOnDelete : 0;
    }

    void SetUp() override {
        // OLE drag and drop needs this on the thread that owns the windows and runs the drag loop.
        // S_FALSE, for a thread already initialised, counts as success too, and TearDown undoes
        // each call.
        ASSERT_TRUE(SUCCEEDED(::OleInitialize(nullptr)));
        HINSTANCE instance = ::GetModuleHandleA(nullptr);
        ASSERT_TRUE(RegisterToolWindowClass(instance));
        WNDCLASSW wc{};
        wc.lpfnWndProc = &NotifyProc;
        wc.hInstance = instance;
        wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
        // Each test registers this class again. Later attempts in the same process fail because
        // the class exists, so the result is not checked; the CreateWindowExW check below catches
        // a class that is really absent.
        wc.lpszClassName = L"ToolDragTestParent";
        ::RegisterClassW(&wc);
        // The record and the answers are static because the window procedure has no fixture
        // object, so they outlive a test and must be reset here.
        s_seen.clear();
        s_extra.clear();
        s_keepOnDelete = 0;
        // Without a caption or border, so the bars' positions count from the window's corner. The
        // bars take 10 to 50 and 90 to 130 of its 160 pixels, and the window ends at 520, 260 on
        // the screen.
        parent = ::CreateWindowExW(0, L"ToolDragTestParent", L"", WS_POPUP | WS_VISIBLE, 100, 100, 420, 160, nullptr,
                                   nullptr, instance, nullptr);
        ASSERT_NE(parent, nullptr);
        ::SetForegroundWindow(parent);
        source = MakeBar(10, {L"住所", L"氏名", L"〒"});
        target = MakeBar(90, {L"髙橋", L"𠮷田"});
        // Lets the new windows handle their waiting messages before the real mouse is aimed at
        // them.
        pctest::PumpFor(100);
    }
    void TearDown() override {
        ::DestroyWindow(parent);
        ::OleUninitialize();
    }

    // Builds a toolbar that can both give and take items. The layout is committed last, once all
    // items, texts and styles are set, because the tests take their mouse positions from the item
    // rectangles.
    HWND MakeBar(int y, const std::vector<const wchar_t*>& texts) {
        HWND bar = ::CreateWindowExW(0, kToolWindowClassW, L"", WS_CHILD | WS_VISIBLE, 10, y, 400, 40, parent, nullptr,
                                     ::GetModuleHandleA(nullptr), nullptr);
        SIZE size{48, 24};
        ::SendMessageW(bar, TWM_SETBUTTONSIZE, 0, reinterpret_cast<LPARAM>(&size));
        for (size_t i = 0; i < texts.size(); ++i) {
            // The insert message takes the item as a packed block of bytes, not as the structure.
            // The commands differ between the bars: y 10 gives 33100 to 33102 and y 90 gives 33900
            // and 33901.
            std::uint8_t bytes[kButtonInfoSize];
            PackToolItemInfo(NewButtonInfo(static_cast<UINT>(33000 + 10 * y + i), 0, kButtonText, kButtonEnabled, 0, 0, 0),
                             bytes, sizeof bytes);
            // Position -1 appends. The returned index is then used to give that item its text.
            const LRESULT index = ::SendMessageW(bar, TWM_INSERTBUTTON, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(bytes));
            ::SendMessageW(bar, TWM_SETBUTTONTEXT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(texts[i]));
        }
        EXPECT_EQ(::SendMessageW(bar, TWM_SETSTYLE, 0, kToolStyleFlat | kToolStyleDragOut | kToolStyleDropIn), 1);
        ::SendMessageW(bar, TWM_SETDRAGFAMILY, 0, 7);
        Commit(bar);
        return bar;
    }
    static void Commit(HWND bar) {
        ToolLayoutRequest request{static_cast<std::uint16_t>(kLayoutRow | kLayoutCommit), 0, 0, 0};
        ::SendMessageW(bar, TWM_CALCLAYOUT, 0, reinterpret_cast<LPARAM>(&request));
    }
    // The bar's texts from first to last, read back through messages, so they show what the
    // toolbar now holds. The message carries no buffer size, so texts must stay under 64
    // characters.
    static std::vector<std::wstring> Texts(HWND bar) {
        std::vector<std::wstring> texts;
        const LRESULT count = ::SendMessageW(bar, TWM_GETITEMCOUNT, 0, 0);
        for (LRESULT i = 0; i < count; ++i) {
            wchar_t text[64] = {};
            ::SendMessageW(bar, TWM_GETBUTTONTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(text));
            texts.push_back(text);
        }
        return texts;
    }
    // The item's centre in screen coordinates, moved sideways by dx. A negative dx aims at the
    // near half, so the drop goes before the item; a positive one aims at the far half and goes
    // after it.
    static POINT ScreenPoint(HWND bar, int index, int dx = 0) {
        RECT r{};
        ::SendMessageW(bar, TWM_GETITEMRECT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&r));
        POINT pt{(r.left + r.right) / 2 + dx, (r.top + r.bottom) / 2};
        ::ClientToScreen(bar, &pt);
        return pt;
    }
    // Goes into the system's real input, so each key pressed must also be let go, or it stays down
    // for the tests that follow.
    static void Key(WORD key, bool up) {
        INPUT input{};
        input.type = INPUT_KEYBOARD;
        input.ki.wVk = key;
        input.ki.dwFlags = up ? KEYEVENTF_KEYUP : 0;
        ::SendInput(1, &input, sizeof input);
    }
    enum class End { Drop, CtrlDrop, Escape };
    // Presses at from, moves to to in steps and ends there; this thread runs
    // the drag loop meanwhile.
    static void Drag(POINT from, POINT to, End end = End::Drop) {
        // As at the drop, the pointer is set twice so that the press lands there.
        pctest::MoveMouse({from.x, from.y + 1});
        pctest::PumpFor(150);
        pctest::MoveMouse(from);
        pctest::PumpFor(250);
        // One signal in each direction: handDone tells this thread that the input is finished,
        // back tells the hand that pumping has ended.
        std::atomic<bool> handDone{false}, back{false};
        // The points and the ending are copied, but the two flags are references to locals, so the
        // thread must be joined before this function returns.
        std::thread hand([=, &handDone, &back] {
            pctest::MouseButton(MOUSEEVENTF_LEFTDOWN);
            for (int step = 1; step <= 8; ++step) {
                ::Sleep(40);
                // Multiplied before dividing, so step 8 lands exactly on the target. From 100 to
                // 180 the stops are 110, 120 and so on up to 180.
                pctest::MoveMouse({from.x + (to.x - from.x) * step / 8, from.y + (to.y - from.y) * step / 8});
            }
            // The drag loop drops where its last move message was: the last
            // step is sent once more after a pixel aside, so that one arrives.
            ::Sleep(150);
            pctest::MoveMouse({to.x, to.y + 1});
            ::Sleep(150);
            pctest::MoveMouse(to);
            ::Sleep(250);
            // Ctrl goes down only once the pointer has arrived and comes up after the button, so
            // it is held at the moment of the drop but not at the press.
            if (end == End::CtrlDrop)
                Key(VK_CONTROL, false);
            if (end == End::Escape) {
                // Sent while the button is still down, so the drag is cancelled before the release
                // could count as a drop.
                Key(VK_ESCAPE, false);
                ::Sleep(40);
                Key(VK_ESCAPE, true);
            }
            ::Sleep(80);
            pctest::MouseButton(MOUSEEVENTF_LEFTUP);
            ::Sleep(40);
            if (end == End::CtrlDrop)
                Key(VK_CONTROL, true);
            // Set after the last key is up, so the pumping does not stop with input still to come.
            handDone = true;
            pctest::NudgeMouseUntil(back, to);
        });
        // Pump until the hand is done: on a busy machine its sleeps run long,
        // and a press left queued while this thread waits is only seen after
        // the button is up again, when there is nothing left to drag.
        pctest::PumpUntil([&] { return handDone.load(); }, 20000);
        // Must come before the join: the hand's last call takes this flag as its sign to stop, and
        // joining first would wait on it.
        back = true;
        hand.join();
        // Handles what the drag left in the queue before the test looks at the bars and the
        // record.
        pctest::PumpFor(100);
    }
    // The codes one bar sent, in order. Each bar's sequence is checked by itself, so the tests do
    // not fix how the two interleave.
    std::vector<UINT> Codes(HWND from) const {
        std::vector<UINT> codes;
        for (const Seen& s : s_seen)
            if (s.from == from)
                codes.push_back(s.code);
        return codes;
    }

    HWND parent = nullptr, source = nullptr, target = nullptr;
    static inline std::vector<Seen> s_seen;
    static inline std::string s_extra;
    static inline LRESULT s_keepOnDelete = 0;
};

TEST_F(ToolDragTest, AButtonDraggedToAnotherBarMovesThereAtThePlaceItWasDropped) {
    s_extra = "CT:髙橋";
    // Onto the near half of 𠮷田: it goes before it.
    Drag(ScreenPoint(source, 1), ScreenPoint(target, 1, -10));
    EXPECT_EQ(Texts(source), (std::vector<std::wstring>{L"住所", L"〒"}));
    EXPECT_EQ(Texts(target), (std::vector<std::wstring>{L"髙橋", L"氏名", L"𠮷田"}));
    EXPECT_EQ(Codes(source), (std::vector<UINT>{TWN_BEGINDRAGQUERY, TWN_BEGINDRAG, TWN_DELETEQUERY, TWN_DELETED, TWN_ENDDRAG}));
    // One insert query is expected, however many moves the pointer makes over the target.
    EXPECT_EQ(Codes(target), (std::vector<UINT>{TWN_INSERTQUERY, TWN_INSERTED}));
    // Guards the loop below, which would pass without checking anything on an empty record.
    ASSERT_FALSE(s_seen.empty());
    for (const Seen& s : s_seen) {
        if (s.code == TWN_INSERTED) {
            EXPECT_EQ(s.extra, "CT:髙橋") << "the owner's bytes travel with the item";
        }
    }
}

TEST_F(ToolDragTest, WithCtrlTheButtonIsCopiedAndTheSourceKeepsIt) {
    Drag(ScreenPoint(source, 0), ScreenPoint(target, 1, 10), End::CtrlDrop);
    EXPECT_EQ(Texts(source), (std::vector<std::wstring>{L"住所", L"氏名", L"〒"}));
    EXPECT_EQ(Texts(target), (std::vector<std::wstring>{L"髙橋", L"𠮷田", L"住所"}));
}

TEST_F(ToolDragTest, ABarOfAnotherFamilyTakesNothing) {
    ::SendMessageW(target, TWM_SETDRAGFAMILY, 0, 8);
    Drag(ScreenPoint(source, 2), ScreenPoint(target, 0));
    EXPECT_EQ(Texts(source), (std::vector<std::wstring>{L"住所", L"氏名", L"〒"}));
    EXPECT_EQ(Texts(target), (std::vector<std::wstring>{L"髙橋", L"𠮷田"}));
    // Not even an insert query: a bar of another family never asks its owner. On failure the first
    // code it sent is printed.
    EXPECT_TRUE(Codes(target).empty()) << (Codes(target).empty() ? 0 : Codes(target)[0]);
}

TEST_F(ToolDragTest, TheSourceMayKeepItsCopyWhenAskedToDeleteIt) {
    // The target has its item by the time the source is asked, so refusing the deletion leaves the
    // button on both bars.
    s_keepOnDelete = 1;
    Drag(ScreenPoint(source, 1), ScreenPoint(target, 0, -10));
    EXPECT_EQ(Texts(source), (std::vector<std::wstring>{L"住所", L"氏名", L"〒"}));
    EXPECT_EQ(Texts(target), (std::vector<std::wstring>{L"氏名", L"髙橋", L"𠮷田"}));
}

TEST_F(ToolDragTest, OffEveryToolbarARemovingBarLosesTheButtonButEscapeKeepsIt) {
    ::SendMessageW(source, TWM_SETSTYLE, 0, kToolStyleFlat | kToolStyleDragOut | kToolStyleDropIn | kToolStyleDropRemoves);
    RECT window{};
    ::GetWindowRect(parent, &window);
    // 60 pixels past the window's corner, so over neither toolbar.
    const POINT outside{window.right + 60, window.bottom + 60};
    // Ends at the same point as the removing drag below, so only Escape makes the difference.
    Drag(ScreenPoint(source, 0), outside, End::Escape);
    EXPECT_EQ(Texts(source), (std::vector<std::wstring>{L"住所", L"氏名", L"〒"})) << "Escape cancels";
    // Forgets the cancelled drag, whose notifications would otherwise stand in front of the second
    // one's.
    s_seen.clear();
    Drag(ScreenPoint(source, 0), outside);
    EXPECT_EQ(Texts(source), (std::vector<std::wstring>{L"氏名", L"〒"}));
    // The same sequence as a move to another bar: the source is asked before it loses the button,
    // though no bar took it.
    EXPECT_EQ(Codes(source), (std::vector<UINT>{TWN_BEGINDRAGQUERY, TWN_BEGINDRAG, TWN_DELETEQUERY, TWN_DELETED, TWN_ENDDRAG}));
}

TEST_F(ToolDragTest, ABarThatDoesNotRemoveKeepsAButtonDroppedNowhere) {
    RECT window{};
    ::GetWindowRect(parent, &window);
    // MakeBar does not set kToolStyleDropRemoves, so the same drop outside that removes a button
    // in the test above leaves this one.
    Drag(ScreenPoint(source, 0), {window.right + 60, window.bottom + 60});
    EXPECT_EQ(Texts(source), (std::vector<std::wstring>{L"住所", L"氏名", L"〒"}));
}

TEST_F(ToolDragTest, DraggedAlongItsOwnBarTheButtonMovesAndIsNotDeleted) {
    Drag(ScreenPoint(source, 0), ScreenPoint(source, 2, 10));
    EXPECT_EQ(Texts(source), (std::vector<std::wstring>{L"氏名", L"〒", L"住所"}));
    // A move within the bar is reported by TWN_MOVED in place of the delete query and the
    // deletion.
    EXPECT_EQ(Codes(source), (std::vector<UINT>{TWN_BEGINDRAGQUERY, TWN_BEGINDRAG, TWN_MOVED, TWN_ENDDRAG}));
}

TEST_F(ToolDragTest, WithAltRequiredAPlainPressClicksInsteadOfDragging) {
    ::SendMessageW(source, TWM_SETDRAGALT, 0, 1);
    // Asks the bar directly instead of dragging. The Alt key must not be held while this runs.
    EXPECT_EQ(::SendMessageW(source, TWM_CANDRAG, MK_LBUTTON, 0), 0);
    ::SendMessageW(source, TWM_SETDRAGALT, 0, 0);
    EXPECT_EQ(::SendMessageW(source, TWM_CANDRAG, MK_LBUTTON, 0), 1);
    EXPECT_EQ(::SendMessageW(source, TWM_CANDRAG, 0, 0), 0) << "only with the left button";
    ::SendMessageW(source, TWM_SETSTYLE, 0, kToolStyleFlat);
    // The style set just before leaves out kToolStyleDragOut, and that alone turns the answer to 0
    // with the left button down.
    EXPECT_EQ(::SendMessageW(source, TWM_CANDRAG, MK_LBUTTON, 0), 0) << "not without style 0x100";
}

}  // namespace
