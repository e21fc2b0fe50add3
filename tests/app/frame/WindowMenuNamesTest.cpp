// The window list of the frame's window menu names each child window as the
// user knows it, on a real MDI client whose children have no captions.
#include <windows.h>

#include <map>
#include <string>

#include <gtest/gtest.h>

#include "app/frame/WindowMenuNames.h"
#include "framework/FwMDIFrameWnd.h"

namespace {

// DefFrameProcW needs the MDI client's handle to do its share of the MDI work. It is looked up for
// each message, so it is simply null until SetUp has created the client.
LRESULT CALLBACK FrameProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    return ::DefFrameProcW(hwnd, ::FindWindowExW(hwnd, nullptr, L"MDICLIENT", nullptr), msg, wParam, lParam);
}

// MDI children must end in DefMDIChildProcW, not DefWindowProcW, so that the client can keep
// activation and its window list in step.
LRESULT CALLBACK ChildProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    return ::DefMDIChildProcW(hwnd, msg, wParam, lParam);
}

// A frame with a menu bar of one popup that the client keeps its list in.
class WindowMenu : public testing::Test {
protected:
    void SetUp() override {
        WNDCLASSW frameClass{};
        frameClass.lpfnWndProc = &FrameProc;
        frameClass.hInstance = ::GetModuleHandleW(nullptr);
        frameClass.lpszClassName = L"WindowMenuTestFrame";
        ::RegisterClassW(&frameClass);
        WNDCLASSW childClass = frameClass;
        childClass.lpfnWndProc = &ChildProc;
        childClass.lpszClassName = L"WindowMenuTestChild";
        ::RegisterClassW(&childClass);
        // The menus come first because the frame takes the bar at creation and the client takes
        // the popup.
        bar = ::CreateMenu();
        popup = ::CreatePopupMenu();
        ::AppendMenuW(popup, MF_STRING, 100, L"おもて作成モード(&A)");
        ::AppendMenuW(bar, MF_POPUP, reinterpret_cast<UINT_PTR>(popup), L"モード(&M)");
        frame = ::CreateWindowExW(0, L"WindowMenuTestFrame", L"frame", WS_OVERLAPPEDWINDOW, 0, 0, 600, 400, nullptr,
                                  bar, ::GetModuleHandleW(nullptr), nullptr);
        ASSERT_NE(frame, nullptr);
        // The client appends its window list to this popup, numbering children upwards from the
        // given id. That range must stay clear of other commands, such as the 100 used above.
        CLIENTCREATESTRUCT ccs{popup, FW_IDM_FIRST_MDICHILD};
        client = ::CreateWindowExW(0, L"MDICLIENT", nullptr, WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN, 0, 0, 600, 400,
                                   frame, nullptr, ::GetModuleHandleW(nullptr), &ccs);
        ASSERT_NE(client, nullptr);
    }
    // Destroying the frame also destroys the client, its children and the menu bar with its popup,
    // so nothing else is freed. It runs after a failed SetUp too, hence the null check.
    void TearDown() override {
        if (frame)
            ::DestroyWindow(frame);
    }

    // Children are created through WM_MDICREATE so that the client gives them an id and a menu
    // item. The title is empty, so a name found in the menu can only come from
    // NameWindowMenuItems.
    HWND AddChild() {
        MDICREATESTRUCTW mcs{};
        mcs.szClass = L"WindowMenuTestChild";
        mcs.szTitle = L"";
        mcs.hOwner = ::GetModuleHandleW(nullptr);
        mcs.x = mcs.y = mcs.cx = mcs.cy = CW_USEDEFAULT;
        return reinterpret_cast<HWND>(::SendMessageW(client, WM_MDICREATE, 0, reinterpret_cast<LPARAM>(&mcs)));
    }

    // Gives an empty string when the popup has no item with this id, since the buffer starts
    // zeroed.
    std::wstring ItemText(UINT id) const {
        wchar_t text[128] = {};
        ::GetMenuStringW(popup, id, text, 128, MF_BYCOMMAND);
        return text;
    }

    HMENU bar = nullptr, popup = nullptr;
    HWND frame = nullptr, client = nullptr;
};

TEST_F(WindowMenu, EachChildIsListedByItsNameAndKeepsItsCheck) {
    HWND list = AddChild();
    HWND card = AddChild();
    ASSERT_NE(list, nullptr);
    ASSERT_NE(card, nullptr);
    const UINT first = FW_IDM_FIRST_MDICHILD;
    ASSERT_NE(::GetMenuState(popup, first + 1, MF_BYCOMMAND), static_cast<UINT>(-1)) << "the client lists both";
    // Only the check bit is kept, to prove later that rewriting an item's text leaves its check
    // mark alone.
    const UINT checkedBefore = ::GetMenuState(popup, first + 1, MF_BYCOMMAND) & MF_CHECKED;
    std::map<HWND, std::wstring> names{{list, L"住所録2027.qnr"}, {card, L"年賀状&うら"}};
    NameWindowMenuItems(popup, client, [&](HWND child) { return names[child]; });
    // A child's control id is also its menu command id, which links window and item. The number
    // shown is the id less the first id plus one: first + 1 gives "&2 " before the name, with the
    // digit as the access key.
    const UINT listId = static_cast<UINT>(::GetDlgCtrlID(list)), cardId = static_cast<UINT>(::GetDlgCtrlID(card));
    EXPECT_EQ(ItemText(listId), L"&" + std::to_wstring(listId - first + 1) + L" 住所録2027.qnr");
    EXPECT_EQ(ItemText(cardId), L"&" + std::to_wstring(cardId - first + 1) + L" 年賀状&&うら")
        << "an ampersand in a name is shown";
    EXPECT_EQ(::GetMenuState(popup, first + 1, MF_BYCOMMAND) & MF_CHECKED, checkedBefore);
    EXPECT_EQ(ItemText(100), L"おもて作成モード(&A)") << "other items stay";

    // A child without a name keeps what the client wrote.
    const std::wstring before = ItemText(cardId);
    // An empty name means leave the item alone, so the text set by the first naming call must
    // survive the second.
    names[card].clear();
    NameWindowMenuItems(popup, client, [&](HWND child) { return names[child]; });
    EXPECT_EQ(ItemText(cardId), before);
}

}  // namespace
