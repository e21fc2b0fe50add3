/*
 * Creates library dialogs from the resource templates 210 to 214 and checks how their controls
 * become items in an ordered list. The tests cover the records that accompany a template, help
 * topics, double clicks, resizing, focus notices, z-order and hit tests. The main fixture switches
 * classic mode off so that controls stay windows, and restores the shared options afterwards. A
 * derived fixture also installs hooks that replace or rewrite template items, and the last test
 * drives the list alone, without a dialog.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "WindowTestKit.h"
#include "uilib/dialog/QxDialog.h"
#include "uilib/dialog/QxDlgItemList.h"
#include "uilib/dialog/QxHelp.h"
#include "uilib/dialog/TemplateItemHooks.h"

namespace {

using pctest::PumpPending;

using pctest::WindowTextA;

RECT ClientRectOf(HWND window, HWND parent) {
    // The rectangle is handled as two points, its corners, and moved from screen coordinates to
    // the parent's client area.
    RECT rc;
    ::GetWindowRect(window, &rc);
    ::MapWindowPoints(nullptr, parent, reinterpret_cast<POINT*>(&rc), 2);
    return rc;
}

// Records what the items tell the dialog and counts OK.
class ItemDialog : public CQxDialog {
public:
    using CQxDialog::CQxDialog;
    LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override {
        // WM_USER is 0x400, so these are the notices WM_USER - 1, focus gained, and WM_USER - 2,
        // focus lost. They are recorded and still passed on to the base class.
        if (msg == 0x3FF || msg == 0x3FE)
            focusEvents.emplace_back(msg, static_cast<int>(wParam));
        return CQxDialog::WindowProc(msg, wParam, lParam);
    }
    // The base class is not called, so the dialog stays open and one dialog can serve several
    // double-click cases.
    void OnOK() override { ++okCount; }
    std::vector<std::pair<UINT, int>> focusEvents;
    int okCount = 0;
};

std::vector<int> ItemIds(const CQxDlgItemList& list) {
    std::vector<int> ids;
    for (CQxDlgItem* item = list.GetFirst(); item; item = item->GetNext())
        ids.push_back(item->GetId());
    return ids;
}

// Library options without classic mode, so that every item stays a window.
class DialogItemsTest : public testing::Test {
protected:
    void SetUp() override {
        saved_ = GetLibraryOptions();
        SetLibraryOptions(saved_ & ~static_cast<DWORD>(kQxOptionClassic));
        dialog_.m_dwOptions = GetLibraryOptions();  // constructed before the change
    }
    void TearDown() override {
        if (dialog_.m_hWnd)
            dialog_.DestroyWindow();
        // Restored after the dialog is gone, because the options are shared with the tests that
        // follow.
        SetLibraryOptions(saved_);
    }
    DWORD saved_ = 0;
    ItemDialog dialog_;
};

TEST_F(DialogItemsTest, ItemsBindInTemplateOrderAndLeaveWithTheirWindows) {
    ASSERT_TRUE(dialog_.Create(211));
    CQxDlgItemList& items = dialog_.GetItemList();
    // The three -1 entries are statics, which cannot be told apart by id; the labels are what
    // proves the order.
    EXPECT_EQ(ItemIds(items), (std::vector<int>{-1, 401, -1, -1, IDOK}));
    const char* labels[] = {"first", nullptr, "second", "third", "OK"};
    size_t index = 0;
    for (CQxDlgItem* item = items.GetFirst(); item; item = item->GetNext(), ++index) {
        SCOPED_TRACE(index);
        ASSERT_NE(item->GetSafeHwnd(), nullptr);
        EXPECT_EQ(::GetParent(item->GetSafeHwnd()), dialog_.m_hWnd);
        if (labels[index]) {
            EXPECT_EQ(WindowTextA(item->GetSafeHwnd()), labels[index]);
        }
    }
    // Every static is centred vertically.
    EXPECT_TRUE(items.GetFirst()->GetStyle() & SS_CENTERIMAGE);
    EXPECT_EQ(dialog_.FindDlgItem(0), nullptr);
    EXPECT_EQ(::GetWindowContextHelpId(dialog_.m_hWnd), static_cast<DWORD>(-1));

    // An item goes with its window; the rest go with the dialog.
    HWND edit = dialog_.FindDlgItem(401)->GetSafeHwnd();
    ::DestroyWindow(edit);
    EXPECT_EQ(dialog_.FindDlgItem(401), nullptr);
    // The handle is stale by now and serves only as a key; it must no longer lead to an item.
    EXPECT_EQ(CQxDlgItemWindow::FromHandle(edit), nullptr);
    EXPECT_EQ(items.GetCount(), 4u);
    dialog_.DestroyWindow();
    EXPECT_EQ(items.GetCount(), 0u);
    EXPECT_EQ(dialog_.FindDlgItem(IDOK), nullptr);
}

TEST_F(DialogItemsTest, CompanionRecordsApplyToTheirItems) {
    ASSERT_TRUE(dialog_.Create(212));
    HWND first = ::GetDlgItem(dialog_.m_hWnd, 501);
    ASSERT_EQ(::SendMessageA(first, LB_GETCOUNT, 0, 0), 2);
    char text[16] = {};
    // The list box sorts: "abcd" fills its length, "xyz" too.
    ::SendMessageA(first, LB_GETTEXT, 0, reinterpret_cast<LPARAM>(text));
    EXPECT_STREQ(text, "abcd");
    ::SendMessageA(first, LB_GETTEXT, 1, reinterpret_cast<LPARAM>(text));
    EXPECT_STREQ(text, "xyz");
    EXPECT_EQ(::GetWindowContextHelpId(first), 0x1234u);

    struct Case {
        int id;
        // A sum of bits: 0x1 lets a double click press OK, 0x2 moves the item right with the
        // dialog's edge, 0x4 and 0x10 stretch it right and down. So 0x15 for the edit 503 is 0x10
        // + 0x4 + 0x1, and 0x03 for the button 505 is 0x2 + 0x1.
        WORD options;
    } cases[] = {{501, 0x01}, {502, 0x00}, {503, 0x15}, {505, 0x03}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        ASSERT_NE(dialog_.FindDlgItem(c.id), nullptr);
        EXPECT_EQ(dialog_.FindDlgItem(c.id)->m_wOptions, c.options);
    }
    CQxDlgItem* edit = dialog_.FindDlgItem(503);
    EXPECT_TRUE(edit->GetStyle() & ES_NUMBER);
    EXPECT_EQ(edit->m_wImeMode, 3);
    EXPECT_EQ(dialog_.FindDlgItem(502)->m_wImeMode, 3);  // list boxes take no text
    EXPECT_EQ(dialog_.m_nDefaultId, 505);
}

TEST_F(DialogItemsTest, LoneDialogHelpRecordGivesTheDialogItsHelpId) {
    ASSERT_TRUE(dialog_.Create(213));
    EXPECT_EQ(::GetWindowContextHelpId(dialog_.m_hWnd), 0x14321u);
    EXPECT_EQ(::GetWindowContextHelpId(::GetDlgItem(dialog_.m_hWnd, IDOK)), 0xB95ED581u);
}

// ヘルプ opens the topic the dialog names; a template whose companion names
// none opens the template's own topic rather than nothing.
std::vector<DWORD> g_helpTopics;
// The hook is a plain function with no argument for the test's own data, so the topic goes into a
// global that each case clears first.
bool RecordHelpTopic(HWND, HWND, DWORD context) {
    g_helpTopics.push_back(context);
    return false;
}

TEST_F(DialogItemsTest, TheHelpButtonOpensTheDialogsTopicElseItsTemplates) {
    // For 212 the fallback topic is computed from the template id: 0x20000 + 212 is 0x200D4.
    const struct {
        UINT templateId;
        DWORD topic;
    } cases[] = {
        {213, 0x14321u},         // its companion names the dialog's topic
        {212, 0x20000u + 212},   // its companion names items' only
    };
    SetHelpRequestProc(RecordHelpTopic);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.templateId);
        g_helpTopics.clear();
        ItemDialog dialog;
        ASSERT_TRUE(dialog.Create(c.templateId));
        ::SendMessageA(dialog.m_hWnd, WM_COMMAND, MAKEWPARAM(IDHELP, BN_CLICKED), 0);
        EXPECT_EQ(g_helpTopics, std::vector<DWORD>{c.topic});
        dialog.DestroyWindow();
    }
    // Taken out again so that help requests in later tests do not land in g_helpTopics.
    SetHelpRequestProc(nullptr);
}

TEST_F(DialogItemsTest, DoubleClickPressesOkUnlessTheItemOptionIsCleared) {
    ASSERT_TRUE(dialog_.Create(212));
    dialog_.ShowWindow(SW_SHOW);
    struct Case {
        int id;
        int oks;
    } cases[] = {
        {501, 1},  // list box
        {502, 0},  // list box whose record cleared option 0x1
        {504, 1},  // radio button
        {503, 0},  // an edit has no double click
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        dialog_.okCount = 0;
        // The messages below follow the order Windows uses for a double click: down, up, double
        // click, up.
        HWND item = ::GetDlgItem(dialog_.m_hWnd, c.id);
        ::SendMessageA(item, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(3, 3));
        ::SendMessageA(item, WM_LBUTTONUP, 0, MAKELPARAM(3, 3));
        ::SendMessageA(item, WM_LBUTTONDBLCLK, MK_LBUTTON, MAKELPARAM(3, 3));
        ::SendMessageA(item, WM_LBUTTONUP, 0, MAKELPARAM(3, 3));
        // Delivers what the click may have posted before the count is read.
        PumpPending();
        EXPECT_EQ(dialog_.okCount, c.oks);
    }
}

TEST_F(DialogItemsTest, AnchoredItemsFollowTheDialogsSize) {
    ASSERT_TRUE(dialog_.Create(212));
    HWND dialog = dialog_.m_hWnd;
    HWND ok = ::GetDlgItem(dialog, 505), edit = ::GetDlgItem(dialog, 503), list = ::GetDlgItem(dialog, 501);
    RECT okBefore = ClientRectOf(ok, dialog), editBefore = ClientRectOf(edit, dialog),
         listBefore = ClientRectOf(list, dialog);
    // Growing the whole window by 30 and 12 grows the client area by the same amounts, since the
    // frame keeps its thickness.
    RECT frame;
    ::GetWindowRect(dialog, &frame);
    ::SetWindowPos(dialog, nullptr, 0, 0, frame.right - frame.left + 30, frame.bottom - frame.top + 12,
                   SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    RECT okAfter = ClientRectOf(ok, dialog), editAfter = ClientRectOf(edit, dialog),
         listAfter = ClientRectOf(list, dialog);
    // The button (0x2) moves right; the edit (0x4 | 0x10) stretches right and down.
    EXPECT_EQ(okAfter.left - okBefore.left, 30);
    EXPECT_EQ(okAfter.right - okBefore.right, 30);
    EXPECT_EQ(okAfter.top, okBefore.top);
    EXPECT_EQ(editAfter.left, editBefore.left);
    EXPECT_EQ(editAfter.right - editBefore.right, 30);
    EXPECT_EQ(editAfter.top, editBefore.top);
    EXPECT_EQ(editAfter.bottom - editBefore.bottom, 12);
    EXPECT_TRUE(::EqualRect(&listAfter, &listBefore));

    // Minimising moves nothing, and the next size counts from the last one.
    dialog_.SendMessage(WM_SIZE, SIZE_MINIMIZED, 0);
    RECT client;
    ::GetClientRect(dialog, &client);
    // The size given is the client area's real, unchanged one, so the difference from the last
    // size counted is zero and the button must stay put.
    dialog_.SendMessage(WM_SIZE, SIZE_RESTORED, MAKELPARAM(client.right, client.bottom));
    EXPECT_EQ(ClientRectOf(ok, dialog).left, okAfter.left);
}

TEST_F(DialogItemsTest, ItemsTellTheDialogAboutFocus) {
    ASSERT_TRUE(dialog_.Create(212));
    dialog_.ShowWindow(SW_SHOW);
    ::SetActiveWindow(dialog_.m_hWnd);
    HWND edit = ::GetDlgItem(dialog_.m_hWnd, 503), list = ::GetDlgItem(dialog_.m_hWnd, 502);
    ::SetFocus(edit);
    EXPECT_EQ(GetCurrentDlgItem(), dialog_.FindDlgItem(503));
    dialog_.focusEvents.clear();
    ::SetFocus(list);
    EXPECT_EQ(GetCurrentDlgItem(), dialog_.FindDlgItem(502));
    // The loss is reported before the gain, each with the id of the item concerned.
    EXPECT_EQ(dialog_.focusEvents, (std::vector<std::pair<UINT, int>>{{0x3FE, 503}, {0x3FF, 502}}));
    dialog_.DestroyWindow();
    // Destroying the dialog takes the focused item with it, so the shared record of the current
    // item must be cleared as well.
    EXPECT_EQ(GetCurrentDlgItem(), nullptr);
}

TEST_F(DialogItemsTest, ListFollowsZOrderChanges) {
    ASSERT_TRUE(dialog_.Create(211));
    CQxDlgItemList& items = dialog_.GetItemList();
    CQxDlgItem* edit = dialog_.FindDlgItem(401);
    CQxDlgItem* ok = dialog_.FindDlgItem(IDOK);
    HWND editWindow = edit->GetSafeHwnd(), okWindow = ok->GetSafeHwnd();
    // Through the item: the list moves first and the window keeps its place.
    EXPECT_TRUE(edit->SetWindowPos(ok, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE));
    EXPECT_EQ(ItemIds(items), (std::vector<int>{-1, -1, -1, IDOK, 401}));
    // The edit's window is still the second child, directly behind the first, although its item is
    // now last in the list.
    EXPECT_EQ(::GetWindow(editWindow, GW_HWNDPREV), ::GetWindow(dialog_.m_hWnd, GW_CHILD));
    // SWP_NOZORDER makes the insert-after argument void, so the list keeps its order despite
    // g_itemTop.
    EXPECT_TRUE(edit->SetWindowPos(&g_itemTop, 1, 1, 0, 0, SWP_NOSIZE | SWP_NOZORDER));
    EXPECT_EQ(ItemIds(items), (std::vector<int>{-1, -1, -1, IDOK, 401}));
    EXPECT_TRUE(edit->SetWindowPos(&g_itemTop, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE));
    EXPECT_EQ(ItemIds(items), (std::vector<int>{401, -1, -1, -1, IDOK}));

    // Through the window: the list follows the new z-order.
    struct Case {
        const char* label;
        HWND window;
        HWND insertAfter;
        std::vector<int> order;
    } cases[] = {
        {"OK to the top", okWindow, HWND_TOP, {IDOK, 401, -1, -1, -1}},
        {"OK to the bottom", okWindow, HWND_BOTTOM, {401, -1, -1, -1, IDOK}},
        {"edit behind OK", editWindow, okWindow, {-1, -1, -1, IDOK, 401}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        ::SetWindowPos(c.window, c.insertAfter, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
        EXPECT_EQ(ItemIds(items), c.order);
    }
}

TEST_F(DialogItemsTest, MovedGroupBoxYieldsHitTests) {
    ASSERT_TRUE(dialog_.Create(210));
    // The group box 300 has been moved to the front: where boxes stay put, as in the classic case
    // of the hooks test below, the order is 301, 302, 303, 300, 304.
    EXPECT_EQ(ItemIds(dialog_.GetItemList()), (std::vector<int>{300, 301, 302, 303, 304}));
    CQxDlgItem* box = dialog_.FindDlgItem(300);
    CQxDlgItem* radio = dialog_.FindDlgItem(301);
    EXPECT_TRUE(box->YieldsHitTests());
    EXPECT_FALSE(radio->YieldsHitTests());
    RECT radioRect = ClientRectOf(radio->GetSafeHwnd(), dialog_.m_hWnd);
    RECT boxRect = ClientRectOf(box->GetSafeHwnd(), dialog_.m_hWnd);
    // The last argument is a set of bits. 0x4 adds the WM_NCHITTEST question, so 7 finds nothing
    // where 3 finds the box; 0x2 passes over disabled items, so 3 finds the box where 1 finds the
    // disabled radio button. This first call shows the box, though ahead in the list, giving way
    // to the radio button inside it.
    EXPECT_EQ(dialog_.HitTestItem(radioRect.left + 1, radioRect.top + 1, 7), radio);
    EXPECT_EQ(dialog_.HitTestItem(boxRect.right - 3, boxRect.bottom - 3, 3), box);
    // A group box answers WM_NCHITTEST with HTTRANSPARENT.
    EXPECT_EQ(dialog_.HitTestItem(boxRect.right - 3, boxRect.bottom - 3, 7), nullptr);
    ::EnableWindow(radio->GetSafeHwnd(), FALSE);
    EXPECT_EQ(dialog_.HitTestItem(radioRect.left + 1, radioRect.top + 1, 3), box);
    EXPECT_EQ(dialog_.HitTestItem(radioRect.left + 1, radioRect.top + 1, 1), radio);
}

TEST_F(DialogItemsTest, DialogInitDataWithoutControlManagerEndsTheDialog) {
    EXPECT_FALSE(dialog_.Create(214));
    EXPECT_EQ(dialog_.m_hWnd, nullptr);
    EXPECT_EQ(dialog_.GetItemList().GetCount(), 0u);
    // The modal path reports the failure through its return value, -1.
    ItemDialog modal(214);
    EXPECT_EQ(modal.DoModal(), -1);
}

// A windowless stand-in and a factory that renames a class, to show what the
// dialog does with the hooks' answers.
class StandInItem : public CQxDlgItem {
public:
    explicit StandInItem(int id) : CQxDlgItem(id, nullptr) {}
    HWND GetSafeHwnd() const override { return nullptr; }
    BOOL HitTest(POINT) const override { return FALSE; }
};

CQxDlgItem* ConvertButtons(const QxTemplateItem& item, const BYTE*, size_t, CQxDialog*) {
    // Atom 0x0080 is the system's button class, which covers radio buttons and group boxes as
    // well. Null leaves the item a window.
    return item.classAtom == 0x0080 ? new StandInItem(item.id) : nullptr;
}

BOOL EditFactory(QxTemplateItem& item, HINSTANCE, CQxDialog*, CFwWnd**) {
    if (item.classAtom != 0x0081)
        return FALSE;
    // The atom is cleared so that the class name counts instead, and the changed flag marks the
    // template item as rewritten.
    item.classAtom = 0;
    item.className = L"ListBox";
    // The edit's own style bits remain and are now read as list box styles.
    item.style |= LBS_NOTIFY;
    item.changed = true;
    return TRUE;
}

class HookedDialogTest : public DialogItemsTest {
protected:
    void SetUp() override {
        DialogItemsTest::SetUp();
        // A copy of the shared hooks, put back in TearDown once the dialog has been destroyed.
        savedHooks_ = TemplateItemHooks();
        TemplateItemHooks().convertToWindowless = ConvertButtons;
        TemplateItemHooks().resolveControlClass = EditFactory;
    }
    void TearDown() override {
        DialogItemsTest::TearDown();
        TemplateItemHooks() = savedHooks_;
    }
    QxTemplateItemHooks savedHooks_;
};

TEST_F(HookedDialogTest, WindowlessItemsLeaveTheTemplateAndFactoriesRewriteIt) {
    struct Case {
        const char* label;
        DWORD options;
        bool buttonsWindowless;
        bool editIsList;
        std::vector<int> order;  // boxes move only while buttons are windows
    } cases[] = {
        {"classic and factories", kQxOptionClassic | kQxOptionFactories, true, true, {301, 302, 303, 300, 304}},
        {"neither", 0, false, false, {300, 301, 302, 303, 304}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        // Replaces the options outright. The hooks are installed in both cases, so the options
        // alone decide whether they are used.
        SetLibraryOptions(c.options);
        ItemDialog dialog;
        ASSERT_TRUE(dialog.Create(210));
        EXPECT_EQ(ItemIds(dialog.GetItemList()), c.order);
        CQxDlgItem* radio = dialog.FindDlgItem(301);
        EXPECT_EQ(radio->GetSafeHwnd() == nullptr, c.buttonsWindowless);
        EXPECT_EQ(::GetDlgItem(dialog.m_hWnd, 301) == nullptr, c.buttonsWindowless);
        EXPECT_EQ(radio->m_wImeMode, c.buttonsWindowless ? 3 : 0);
        HWND edit = ::GetDlgItem(dialog.m_hWnd, 303);
        ASSERT_NE(edit, nullptr);
        char className[32] = {};
        ::GetClassNameA(edit, className, sizeof className);
        EXPECT_EQ(::lstrcmpiA(className, "ListBox") == 0, c.editIsList);
        EXPECT_EQ(dialog.FindDlgItem(303)->GetSafeHwnd(), edit);
        dialog.DestroyWindow();
        EXPECT_EQ(dialog.GetItemList().GetCount(), 0u);
    }
}

TEST(DlgItemListOrderTest, MovesKeepTheLinksConsistent) {
    struct Case {
        const char* label;
        int item;           // index of the item moved
        int after;          // index of the item it goes behind; -1 top, -2 bottom
        // MoveItem takes the position in the resulting list: moving 0 to position 2 turns 0, 1, 2,
        // 3 into 1, 2, 0, 3. A position past the end, such as 99, puts the item last.
        bool byPosition;    // MoveItem(item, after) instead
        std::vector<int> order;
    } cases[] = {
        {"last behind first", 3, 0, false, {0, 3, 1, 2}},
        {"first to the bottom", 0, -2, false, {1, 2, 3, 0}},
        {"last to the top", 3, -1, false, {3, 0, 1, 2}},
        {"behind itself", 1, 1, false, {0, 1, 2, 3}},
        {"to position 2", 0, 2, true, {1, 2, 0, 3}},
        {"past the end", 1, 99, true, {0, 2, 3, 1}},
        {"to position 0", 2, 0, true, {2, 0, 1, 3}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        CQxDlgItemList list;
        std::vector<CQxDlgItem*> made;
        for (int i = 0; i < 4; ++i) {
            made.push_back(new StandInItem(i));
            list.Append(made.back());
        }
        if (c.byPosition)
            list.MoveItem(made[c.item], static_cast<size_t>(c.after));
        else
            list.MoveAfter(made[c.item], c.after == -1 ? &g_itemTop : c.after == -2 ? &g_itemBottom : made[c.after]);
        EXPECT_EQ(ItemIds(list), c.order);
        // Following the back links from the end, each id is put in front, so the result must equal
        // the forward order; a move that updated only one direction shows here.
        std::vector<int> backwards;
        for (CQxDlgItem* item = list.GetLast(); item; item = item->GetPrev())
            backwards.insert(backwards.begin(), item->GetId());
        EXPECT_EQ(backwards, c.order);
        // The items' ids are their original indexes, so searching the order for c.item gives the
        // expected position.
        EXPECT_EQ(list.IndexOf(made[c.item]),
                  static_cast<int>(std::find(c.order.begin(), c.order.end(), c.item) - c.order.begin()));
        delete made[1];  // an item leaves its list when deleted
        EXPECT_EQ(list.GetCount(), 3u);
    }
}

}  // namespace
