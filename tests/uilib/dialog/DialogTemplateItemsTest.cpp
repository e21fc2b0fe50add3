/*
 * Follows dialog templates from raw bytes to parsed items, to a changed order of those items, and
 * finally to item objects bound to live windows. Small templates are built in memory, and larger
 * ones are read from the test program's own dialog resources. The order is checked twice where it
 * matters, by parsing the bytes again and by letting the system create the dialog and walking its
 * children in z-order. The library options are shared state, so the tests that change them run in
 * a fixture that puts them back.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/FwDialogTemplateBuilder.h"
#include "uilib/dialog/DialogTemplateItems.h"
#include "uilib/dialog/QxDialog.h"
#include "uilib/dialog/QxDlgItemList.h"
#include "WindowTestKit.h"
#include "uilib/base/ResourceChain.h"

namespace {

// The ordinals that a dialog template stores for the predefined window classes in place of a class
// name.
constexpr WORD kButton = 0x0080, kEdit = 0x0081, kStatic = 0x0082;

// The builder hands out only a pointer, so the length is measured from the template itself. The
// result is a copy that can be cut or reordered without touching the builder.
std::vector<BYTE> Bytes(const CFwDialogTemplateBuilder& builder) {
    const auto* data = reinterpret_cast<const BYTE*>(builder.Get());
    return std::vector<BYTE>(data, data + DialogTemplateSize(data, 0x10000));
}

// ASSERT macros cannot be used in a function that returns a value, so a template that fails to
// parse is reported with EXPECT and the ids read so far are returned.
std::vector<WORD> Ids(const std::vector<BYTE>& bytes) {
    QxTemplateHeader header;
    std::vector<QxTemplateItem> items;
    EXPECT_TRUE(ReadTemplateItems(bytes.data(), bytes.size(), header, items));
    std::vector<WORD> ids;
    for (const QxTemplateItem& item : items)
        ids.push_back(item.id);
    return ids;
}

// Returning TRUE for WM_INITDIALOG lets the system set the first focus, and FALSE for the rest
// leaves them to its default handling. No library code takes part, so the windows show what the
// template alone produces.
INT_PTR CALLBACK PlainDialogProc(HWND, UINT msg, WPARAM, LPARAM) { return msg == WM_INITDIALOG; }

TEST(DialogTemplateItemsTest, ReadsEveryFieldOfEachItem) {
    CFwDialogTemplateBuilder builder(WS_POPUP | WS_CAPTION, L"Items", 200, 120, L"Tahoma", 9);
    builder.Add(kButton, BS_GROUPBOX, 10, L"Box", 3, 4, 100, 50).Add(kEdit, ES_AUTOHSCROLL, 11, L"", -2, 7, 30, 12);
    std::vector<BYTE> bytes = Bytes(builder);
    QxTemplateHeader header;
    std::vector<QxTemplateItem> items;
    ASSERT_TRUE(ReadTemplateItems(bytes.data(), bytes.size(), header, items));
    ASSERT_EQ(items.size(), 2u);
    EXPECT_FALSE(header.extended);
    EXPECT_TRUE(items[0].IsGroupBox());
    EXPECT_EQ(items[0].classAtom, kButton);
    EXPECT_EQ(items[0].cx, 100);
    // Coordinates are signed 16-bit values; read as unsigned, -2 would come out as 65534.
    EXPECT_EQ(items[1].x, -2);
    EXPECT_EQ(items[1].id, 11);
    EXPECT_EQ(items[1].style & ES_AUTOHSCROLL, static_cast<DWORD>(ES_AUTOHSCROLL));
    EXPECT_FALSE(items[1].IsGroupBox());
    // Items in a template start on a DWORD boundary, and the last one has to end exactly where the
    // measured bytes do.
    EXPECT_EQ(items[1].offset % 4, 0u);
    EXPECT_EQ(items[1].offset + items[1].length, bytes.size());
    // Cut inside the last item, the template is refused.
    EXPECT_FALSE(ReadTemplateItems(bytes.data(), bytes.size() - 3, header, items));
}

// A box is moved up past the items directly before it for as long as they belong to it. With the
// box at 5,5 sized 80 by 70, the edit at 10,10 is passed but the one at 150,150 ends the search,
// so 1, 2, 9 becomes 1, 9, 2.
TEST(DialogTemplateItemsTest, GroupBoxesMoveAheadOfTheItemsInside) {
    struct Item {
        WORD atom;
        DWORD style;
        WORD id;
        short x, y, cx, cy;
    };
    // In the overlap row both small items cover 0 to 20 by 0 to 10 and the box starts at 10,5. The
    // static is passed because it touches the box, while the edit, which is not wholly inside,
    // stops it.
    struct Case {
        const char* label;
        std::vector<Item> items;
        std::vector<WORD> order;  // empty: not reordered
        std::vector<WORD> moved;
    } cases[] = {
        {"a template of one box", {{kButton, BS_GROUPBOX, 9, 0, 0, 100, 100}}, {}, {}},
        {"box after three items inside",
         {{kButton, BS_AUTORADIOBUTTON, 1, 10, 10, 40, 10},
          {kEdit, 0, 2, 10, 30, 40, 10},
          {kStatic, 0, 3, 10, 50, 40, 10},
          {kButton, BS_GROUPBOX, 9, 5, 5, 80, 70}},
         {9, 1, 2, 3},
         {9}},
        {"stops at the first item outside",
         {{kEdit, 0, 1, 150, 150, 20, 10},
          {kEdit, 0, 2, 10, 10, 40, 10},
          {kButton, BS_GROUPBOX, 9, 5, 5, 80, 70}},
         {1, 9, 2},
         {9}},
        {"a static overlapping the box counts, an edit does not",
         {{kEdit, 0, 1, 0, 0, 20, 10}, {kStatic, 0, 2, 0, 0, 20, 10}, {kButton, BS_GROUPBOX, 9, 10, 5, 80, 70}},
         {1, 9, 2},
         {9}},
        {"box before its items stays", {{kButton, BS_GROUPBOX, 9, 5, 5, 80, 70}, {kEdit, 0, 1, 10, 10, 40, 10}}, {}, {}},
        {"a push button is no box",
         {{kEdit, 0, 1, 10, 10, 40, 10}, {kButton, BS_PUSHBUTTON, 9, 5, 5, 80, 70}},
         {},
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        CFwDialogTemplateBuilder builder(WS_POPUP, L"Boxes", 200, 200, L"Tahoma", 9);
        for (const Item& item : c.items)
            builder.Add(item.atom, item.style, item.id, L"x", item.x, item.y, item.cx, item.cy);
        std::vector<BYTE> bytes = Bytes(builder);
        std::vector<BYTE> out;
        std::vector<WORD> moved;
        // The return value tells whether anything was moved. When it is false the row ends without
        // looking at the output buffer.
        ASSERT_EQ(ReorderGroupBoxes(bytes.data(), bytes.size(), out, &moved), !c.order.empty());
        EXPECT_EQ(moved, c.moved);
        if (c.order.empty())
            continue;
        EXPECT_EQ(Ids(out), c.order);
        // The system creates the controls in the new order: the box is first in z-order.
        HWND dialog = ::CreateDialogIndirectParamW(::GetModuleHandleA(nullptr),
                                                   reinterpret_cast<const DLGTEMPLATE*>(out.data()), nullptr,
                                                   PlainDialogProc, 0);
        ASSERT_NE(dialog, nullptr);
        std::vector<WORD> created;
        // GW_CHILD gives the topmost child and GW_HWNDNEXT goes down from there, which for a new
        // dialog is the order its controls were created in.
        for (HWND child = ::GetWindow(dialog, GW_CHILD); child; child = ::GetWindow(child, GW_HWNDNEXT))
            created.push_back(static_cast<WORD>(::GetDlgCtrlID(child)));
        EXPECT_EQ(created, c.order);
        ::DestroyWindow(dialog);
    }
}

// Without 0x40 the help button style is always removed, even if the template lacks it. With 0x40
// it is added only where the template asked for it, so 0x40 alone with a plain template changes
// nothing.
TEST(DialogTemplateItemsTest, HelpButtonFollowsOption0x40) {
    struct Case {
        DWORD options, templateExStyle, exAdd, exRemove;
    } cases[] = {
        {0x33, WS_EX_CONTEXTHELP, 0, WS_EX_CONTEXTHELP},
        {0x33, 0, 0, WS_EX_CONTEXTHELP},
        {0x73, WS_EX_CONTEXTHELP, WS_EX_CONTEXTHELP, 0},
        {0x40, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.options << " " << c.templateExStyle);
        // New masks for every row, since the rows that expect 0 rely on them starting out empty.
        QxStyleMasks masks;
        AddHelpButtonMask(c.options, c.templateExStyle, masks);
        EXPECT_EQ(masks.exAdd, c.exAdd);
        EXPECT_EQ(masks.exRemove, c.exRemove);
    }
}

}  // namespace

namespace {

// Saves the library options before each test and restores them afterwards. TearDown also runs
// after a failed ASSERT, so a changed option cannot leak into later tests.
class TemplateItemsDialogTest : public testing::Test {
protected:
    void SetUp() override { saved_ = GetLibraryOptions(); }
    void TearDown() override { SetLibraryOptions(saved_); }
    // Lists real child windows only; items that the dialog draws itself do not appear here.
    std::vector<WORD> CreatedOrder(CQxDialog& dialog) {
        std::vector<WORD> ids;
        for (HWND child = ::GetWindow(dialog.m_hWnd, GW_CHILD); child; child = ::GetWindow(child, GW_HWNDNEXT))
            ids.push_back(static_cast<WORD>(::GetDlgCtrlID(child)));
        return ids;
    }
    DWORD saved_ = 0;
};

TEST_F(TemplateItemsDialogTest, ExtendedTemplateLosesHelpButtonAndReordersBoxesWithoutWindowlessItems) {
    // Classic mode: the radios, the box and the push button are drawn by the
    // dialog (only the edit is a window) and nothing is reordered.
    struct Case {
        const char* label;
        // The first value works out to 0x33 and the second to 0x72, so the rows differ in bit
        // 0x40, the help button, and in bit 0x1, which is set only in the classic row.
        DWORD options;
        bool helpButton;
        std::vector<WORD> windows;
        std::vector<WORD> items;
    } cases[] = {
        {"help option clear, classic: not reordered", 0x73 & ~0x40u, false, {303}, {301, 302, 303, 300, 304}},
        {"help option set, not classic: box first", 0x72 | 0x40u, true, {300, 301, 302, 303, 304},
         {300, 301, 302, 303, 304}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        // The options have to be in place before Create, which is where the template is read and
        // the controls are made.
        SetLibraryOptions(c.options);
        CQxDialog dialog;
        ASSERT_TRUE(dialog.Create(210));
        EXPECT_EQ((dialog.GetExStyle() & WS_EX_CONTEXTHELP) != 0, c.helpButton);
        EXPECT_EQ(CreatedOrder(dialog), c.windows);
        std::vector<WORD> items;
        // The item list holds windowless items as well, so in the classic row it has five entries
        // although only 303 is a window.
        for (CQxDlgItem* item = dialog.GetItemList().GetFirst(); item; item = item->GetNext())
            items.push_back(static_cast<WORD>(item->GetId()));
        EXPECT_EQ(items, c.items);
        dialog.DestroyWindow();
    }
}

}  // namespace

namespace {

// Type 5 is RT_DIALOG. The data is copied out, and a resource that is not found gives an empty
// vector, which the caller has to check.
std::vector<BYTE> ResourceTemplate(UINT id) {
    DWORD size = 0;
    const auto* data = static_cast<const BYTE*>(
        LockResourceData(::GetModuleHandleA(nullptr), MAKEINTRESOURCEA(id), MAKEINTRESOURCEA(5), &size));
    return data ? std::vector<BYTE>(data, data + size) : std::vector<BYTE>();
}

using pctest::WindowTextA;

// Parses a template and lets the system create a dialog from the same bytes, so that items and
// windows match. Nothing is bound yet; each test does that itself.
class DlgItemListTest : public testing::Test {
protected:
    void SetUp() override {
        bytes_ = ResourceTemplate(211);
        ASSERT_FALSE(bytes_.empty());
        ASSERT_TRUE(ReadTemplateItems(bytes_.data(), bytes_.size(), header_, items_));
        dialog_ = ::CreateDialogIndirectParamW(::GetModuleHandleA(nullptr),
                                               reinterpret_cast<const DLGTEMPLATE*>(bytes_.data()), nullptr,
                                               PlainDialogProc, 0);
        ASSERT_NE(dialog_, nullptr);
    }
    void TearDown() override {
        // The handle is still null if SetUp failed before creating the dialog, and TearDown runs
        // even then.
        if (dialog_)
            ::DestroyWindow(dialog_);
    }
    std::vector<BYTE> bytes_;
    QxTemplateHeader header_;
    std::vector<QxTemplateItem> items_;
    HWND dialog_ = nullptr;
};

// Looking up a window by id finds the first match every time, which would bind all statics that
// share an id to one window. The different texts show that each item got its own, in template
// order.
TEST_F(DlgItemListTest, UnnamedStaticsBindToDifferentWindowsInTemplateOrder) {
    CQxDlgItemList list;
    list.AddTemplateItems(items_);
    ASSERT_EQ(list.GetCount(), 5u);
    EXPECT_EQ(list.BindAll(dialog_), 5);
    // The null entry stands for an item whose text is not compared.
    const char* expected[] = {"first", nullptr, "second", "third", "OK"};
    for (size_t i = 0; i < list.GetCount(); ++i) {
        SCOPED_TRACE(i);
        HWND window = list.GetAt(i)->GetSafeHwnd();
        ASSERT_NE(window, nullptr);
        EXPECT_TRUE(list.GetAt(i)->IsBound());
        EXPECT_EQ(CQxDlgItemWindow::FromHandle(window), list.GetAt(i));
        if (expected[i]) {
            EXPECT_EQ(WindowTextA(window), expected[i]);
        }
    }
    CQxDlgItem* edit = list.FindDlgItem(401);
    ASSERT_NE(edit, nullptr);
    EXPECT_EQ(edit->GetSafeHwnd(), ::GetDlgItem(dialog_, 401));
    EXPECT_EQ(list.FindDlgItem(999), nullptr);
    EXPECT_EQ(::GetWindowContextHelpId(list.FindDlgItem(IDOK)->GetSafeHwnd()), 0xB95ED581u);

    RECT rc;
    ::GetWindowRect(edit->GetSafeHwnd(), &rc);
    // A point just inside the edit's corner, turned into the dialog's client coordinates because
    // that is what HitTestItem expects.
    POINT inside = {rc.left + 2, rc.top + 2};
    ::ScreenToClient(dialog_, &inside);
    EXPECT_EQ(list.HitTestItem(inside), edit);
    ::ShowWindow(edit->GetSafeHwnd(), SW_HIDE);
    // The edit's rectangle has not changed, so the miss is due to its being hidden.
    EXPECT_EQ(list.HitTestItem(inside), nullptr);
}

// No control has the id 777, so Bind fails and also clears the dialog that was passed to the
// constructor. The inner block ends the life of the bound item while its window lives on, so the
// null result afterwards shows that the item's destructor removed the entry.
TEST_F(DlgItemListTest, ItemWithoutWindowLosesItsDialogAndDeadItemsLeaveTheMap) {
    HWND edit = ::GetDlgItem(dialog_, 401);
    {
        CQxDlgItemWindow missing(777, dialog_, 0, 0);
        EXPECT_FALSE(missing.Bind());
        EXPECT_EQ(missing.GetDialog(), nullptr);
        EXPECT_FALSE(missing.IsBound());
        CQxDlgItemWindow item(401, dialog_, 0, 0);
        ASSERT_TRUE(item.Bind());
        EXPECT_EQ(CQxDlgItemWindow::FromHandle(edit), &item);
    }
    EXPECT_EQ(CQxDlgItemWindow::FromHandle(edit), nullptr);
}

// Only the OK button is given anchor options, and the edit serves as the control that must stay
// put.
TEST_F(DlgItemListTest, AnchoredItemsFollowTheEdges) {
    CQxDlgItemList list;
    list.AddTemplateItems(items_);
    list.BindAll(dialog_);
    CQxDlgItem* ok = list.FindDlgItem(IDOK);
    CQxDlgItem* edit = list.FindDlgItem(401);
    ok->m_wOptions = 0x1 | 0x2 | 0x8;  // moves with the right and bottom edges
    RECT okBefore, okAfter, editBefore, editAfter;
    ::GetWindowRect(ok->GetSafeHwnd(), &okBefore);
    ::GetWindowRect(edit->GetSafeHwnd(), &editBefore);
    // The arguments are how far the right and bottom edges moved. The dialog itself stays where it
    // is, so differences in screen coordinates equal the distance each item was moved.
    list.MoveAnchored(10, 20);
    ::GetWindowRect(ok->GetSafeHwnd(), &okAfter);
    ::GetWindowRect(edit->GetSafeHwnd(), &editAfter);
    EXPECT_EQ(okAfter.left - okBefore.left, 10);
    EXPECT_EQ(okAfter.top - okBefore.top, 20);
    // The width stays the same, so the button was shifted and not stretched.
    EXPECT_EQ(okAfter.right - okAfter.left, okBefore.right - okBefore.left);
    EXPECT_TRUE(::EqualRect(&editAfter, &editBefore));
}

}  // namespace
