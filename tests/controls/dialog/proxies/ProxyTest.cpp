// Typed proxies on the controls behind a dialog's members: reading and
// writing each control in process, and answering 0 on a plain system window.
#include <windows.h>
#include <commctrl.h>

#include <gtest/gtest.h>

#include <string>

#include "controls/dialog/DialogControls.h"
#include "controls/dialog/buttons/QNDIBLabel.h"
#include "controls/dialog/buttons/QNDIBLabelProxy.h"
#include "controls/dialog/buttons/QNMultiBitmapLabel.h"
#include "controls/dialog/buttons/QNMultiBitmapLabelProxy.h"
#include "controls/dialog/buttons/QNPictureOptionButtonProxy.h"
#include "WindowTestKit.h"
#include "controls/dialog/dropdown/QNDropDownList.h"
#include "controls/dialog/proxies/QNDropDownListProxy.h"
#include "controls/dialog/proxies/QNFontInformationSelectProxy.h"
#include "controls/dialog/proxies/QNImageListProxy.h"
#include "controls/dialog/proxies/StyleControlAliases.h"
#include "controls/dialog/text/TextControlProxies.h"
#include "uilib/controls/ComboBoxEx.h"
#include "controls/dialog/proxies/QNListBoxProxy.h"
#include "controls/list/QNImageList.h"
#include "controls/list/ListControls.h"
#include "framework/FwException.h"
#include "framework/FwWinApp.h"
#include "uilib/controls/QxControlClass.h"
#include "uilib/controls/QxCustomControl.h"
#include "uilib/text/QxFontList.h"
#include "uilib/text/WideString.h"

namespace {

class ProxyTestApp : public CFwWinApp {
public:
    ProxyTestApp() : CFwWinApp("ProxyTests") {}
    LRESULT ProcessWndProcException(CFwException* e, const MSG* msg) override {
        return CFwWinApp::DefaultWndProcException(e, msg, FALSE);
    }
};

// A proxy bound to a window for one test, let go before it is destroyed.
template <class Proxy>
struct Bound : Proxy {
    // The handle is simply stored and the window is not subclassed. The this-> is needed because
    // the base depends on the template parameter.
    explicit Bound(HWND window) { this->m_hWnd = window; }
    // Runs before the proxy's own destructor, which then finds no window to act on. The window
    // itself stays with the fixture's parent.
    ~Bound() override { this->m_hWnd = nullptr; }
};

class ProxyTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Built once on the first SetUp and kept to the end of the process, so later tests use the
        // same application object.
        static ProxyTestApp app;
        InstallDialogControls();
        InstallListControls();
        HINSTANCE instance = ::GetModuleHandleA(nullptr);
        for (const wchar_t* name : {L"QNListBox10", L"QNImageList10", L"QNPictureOptionButton10",
                                    L"QNMultiBitmapLabel10", L"QNDIBLabel10", L"QNDropDownList10"})
            ASSERT_TRUE(RegisterLibraryClassByName(name, instance));
        ASSERT_TRUE(parent.CreateEx(0, nullptr, "proxies", WS_POPUP | WS_VISIBLE, 0, 0, 400, 300, nullptr, 0));
        // A system button with no library control behind it, used to see what a proxy answers when
        // it finds nothing.
        plain = Create("BUTTON", 99);
    }
    // Takes the child windows along. The proxies are locals of the test body and have let go of
    // their handles by then.
    void TearDown() override { parent.DestroyWindow(); }
    // The menu parameter holds the id of a child window, and going through UINT_PTR widens the int
    // to pointer size first.
    HWND Create(const char* windowClass, int id, DWORD style = WS_CHILD | WS_VISIBLE) {
        return ::CreateWindowExA(0, windowClass, "", style, 10, 10, 200, 150, parent.m_hWnd,
                                 reinterpret_cast<HMENU>(static_cast<UINT_PTR>(id)), ::GetModuleHandleA(nullptr),
                                 nullptr);
    }
    CFwWnd parent;
    HWND plain = nullptr;
};

TEST_F(ProxyTest, ListBoxItemsAreReadAndWrittenWithOneBasedIndices) {
    Bound<CQNListBoxProxy> list(Create("QNListBox10", 10));
    // Control finds the library object behind the handle; null would mean that the calls below
    // reach nothing.
    ASSERT_NE(list.Control(), nullptr);
    EXPECT_EQ(list.GetCount(), 0);
    // Indices start at 1, so 0 means no selection.
    EXPECT_EQ(list.GetCurSel(), 0);
    // Names as an address book holds them, one outside code page 932.
    for (const wchar_t* name : {L"山田 太郎", L"佐藤 花子", L"𠮷田 一郎"})
        list.AddString(name);
    // Goes in as row 2 and moves the later rows down: the former second name becomes row 3 and the
    // third row 4.
    list.InsertString(L"髙橋 次郎", 2);
    list.InsertString(L"どこにも", 6);  // count + 2: nothing
    list.InsertString(L"末尾", 5);      // count + 1 appends
    EXPECT_EQ(list.GetCount(), 5);
    struct Case {
        int index;
        const wchar_t* text;
    } cases[] = {{1, L"山田 太郎"}, {2, L"髙橋 次郎"}, {3, L"佐藤 花子"}, {4, L"𠮷田 一郎"}, {5, L"末尾"}, {6, L""},
                 {0, L""}};
    // Both ways of reading must agree, the returned text and the one filled in. Rows 0 and 6 lie
    // just outside the five and give an empty text.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.index);
        EXPECT_EQ(list.GetItemText(c.index), c.text);
        CWideString copy;
        list.GetItemTextString(c.index, copy);
        EXPECT_STREQ(copy.GetText(), c.text);
    }
    EXPECT_EQ(list.FindString(L"𠮷田 一郎"), 4);
    EXPECT_EQ(list.FindString(L"吉田 一郎"), 0);  // not folded into the common form
    // A null pointer is told apart from a name that is not there: -1 against 0.
    EXPECT_EQ(list.FindString(nullptr), -1);
    EXPECT_EQ(list.SetCurSel(3), 3);
    EXPECT_EQ(list.GetCurSel(), 3);
    EXPECT_TRUE(list.IsSelected(3));
    list.SetItemText(3, L"佐藤 花子（旧姓 鈴木）");
    EXPECT_EQ(list.GetItemText(3), L"佐藤 花子（旧姓 鈴木）");
    // Row 1, column 1: a further column next to the item's own text.
    list.SetSubItemText(1, 1, L"東京都千代田区");
    CWideString sub;
    list.GetSubItemText(1, 1, sub);
    EXPECT_STREQ(sub.GetText(), L"東京都千代田区");
    EXPECT_TRUE(list.SetCheck(2, TRUE));
    EXPECT_TRUE(list.GetCheck(2));
    EXPECT_FALSE(list.GetCheck(1));
    // Row 2, which holds the check, moves up to row 1.
    list.DeleteString(1);
    EXPECT_EQ(list.GetCount(), 4);
    EXPECT_EQ(list.GetItemText(1), L"髙橋 次郎");
    EXPECT_TRUE(list.GetCheck(1));  // the check went with its item
    list.SetNotify(1);
    EXPECT_EQ(list.GetNotify(), 1);
    list.SetNotify(2);  // ignored
    EXPECT_EQ(list.GetNotify(), 1);
    // The rectangle starts with values in it, so an empty one afterwards shows that the call
    // cleared it.
    RECT rc = {1, 2, 3, 4};
    list.GetItemRect(1, 5, &rc);  // no such column
    EXPECT_TRUE(::IsRectEmpty(&rc));
    list.ResetContent();
    EXPECT_EQ(list.GetCount(), 0);
}

TEST_F(ProxyTest, ImageListItemsAreFoundByNameAndPoint) {
    HWND window = Create("QNImageList10", 14);
    Bound<CQNImageListProxy> images(window);
    // Items are added through the control object, and the proxy on the same window must see them.
    auto* list = dynamic_cast<CQNImageList*>(CQxCustomControl::FromHandle(window));
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(images.HitTest(5, 5, FALSE), 0);  // empty
    list->AddItem(L"C:\\nowhere\\a.png", L"年賀Card");
    list->AddItem(L"C:\\nowhere\\b.png", L"暑中見舞い");
    EXPECT_EQ(images.GetCount(), 2);
    CString name;
    images.GetItemText(2, name);
    // The proxy gives the name in code page 932, so it is turned into wide text before comparing.
    EXPECT_EQ(Cp932ToWide(static_cast<const char*>(name)), L"暑中見舞い");
    // The name still holds the second item's text, so the empty result shows that an index past
    // the end clears it.
    images.GetItemText(3, name);
    EXPECT_STREQ(static_cast<const char*>(name), "");
    // Latin letters match in either case, but the whole name has to match: the last name without
    // its final character finds nothing, and neither does an empty text.
    struct Case {
        std::wstring text;
        int expected;
    } cases[] = {{L"年賀card", 1}, {L"年賀CARD", 1}, {L"暑中見舞い", 2}, {L"暑中見舞", 0}, {L"", 0}};
    for (const Case& c : cases)
        EXPECT_EQ(images.FindItem(WideToCp932(c.text).c_str()), c.expected) << WideToCp932(c.text);
    EXPECT_EQ(images.FindItem(nullptr), 0);
    ::UpdateWindow(window);
    EXPECT_EQ(images.HitTest(8, 8, FALSE), 1);
    // The same point in screen coordinates; the last argument TRUE says so, and the item found
    // must not change.
    POINT screen = {8, 8};
    ::ClientToScreen(window, &screen);
    EXPECT_EQ(images.HitTest(screen.x, screen.y, TRUE), 1);
}

TEST_F(ProxyTest, ImageListLayoutValuesAndItemFrames) {
    HWND window = Create("QNImageList10", 16);
    Bound<CQNImageListProxy> images(window);
    auto* list = dynamic_cast<CQNImageList*>(CQxCustomControl::FromHandle(window));
    ASSERT_NE(list, nullptr);
    list->AddItem(L"C:\\nowhere\\年賀状.png", L"年賀状");
    list->AddItem(L"C:\\nowhere\\寒中見舞い.png", L"寒中見舞い");
    // Rows, columns, margin; a value below 1 row or column changes nothing.
    images.SetLayoutValue1(2);
    images.SetLayoutValue2(3);
    // Refused, so the row count stays at the 2 set before.
    images.SetLayoutValue1(0);
    images.SetLayoutValue3(9);
    EXPECT_EQ(list->Engine().WantedRows(), 2);
    EXPECT_EQ(list->Engine().WantedColumns(), 3);
    EXPECT_EQ(list->Engine().m_margin, 9);
    // The second picture now sits in the second column of the first row.
    RECT client;
    ::GetClientRect(window, &client);
    ::UpdateWindow(window);
    // With three columns the first ends at a third of the width, so 5 pixels further on is inside
    // the second.
    EXPECT_EQ(images.HitTest(client.right / 3 + 5, 5, FALSE), 2);

    // A three-pixel red frame round each cell, then none.
    const COLORREF red = RGB(220, 0, 0);
    // Switching the frame off removes it although the width is still 3.
    struct Case {
        int width;
        BOOL on;
        int redColumns;  // at the first cell's left edge
    } cases[] = {{3, TRUE, 3}, {1, TRUE, 1}, {3, FALSE, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.width);
        images.SetItemBorder(c.width, red);
        images.SetItemBorderFlag(c.on);
        ::RedrawWindow(window, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
        pctest::Capture capture = pctest::CaptureClient(window);
        ASSERT_GT(capture.width, 5);
        // With two rows a quarter of the height is the middle of the first row, clear of the
        // frame's top and bottom edges.
        int y = client.bottom / 4, redColumns = 0;
        // Twelve pixels hold the widest frame tried but stay far from the right edge of a cell
        // about 66 pixels wide, so only the left edge is counted.
        for (int x = 0; x < 12; ++x)
            redColumns += capture.At(x, y) == red ? 1 : 0;
        EXPECT_EQ(redColumns, c.redColumns);
    }
    Bound<CQNImageListProxy> none(plain);
    none.SetLayoutValue1(4);  // not an image list: nothing
}

TEST_F(ProxyTest, DropDownListThroughItsProxy) {
    HWND window = Create("QNDropDownList10", 17, WS_CHILD | WS_VISIBLE | WS_TABSTOP);
    ::MoveWindow(window, 10, 10, 160, 24, TRUE);
    Bound<CQNDropDownListProxy> drop(window);
    ASSERT_NE(drop.Control(), nullptr);
    EXPECT_EQ(drop.GetCurSel(), 0);  // empty
    EXPECT_EQ(drop.GetCount(), 0);
    // The answer is the new item's index, counted from 1.
    EXPECT_EQ(drop.AddString(L"様"), 1);
    EXPECT_EQ(drop.AddString(L"殿"), 2);
    drop.AddItemString(CWideString(L"御中"));
    EXPECT_EQ(drop.AddString(L"𠮷田様方"), 4);
    EXPECT_EQ(drop.GetCount(), 4);
    // The rows build on one another. After 3 is selected, 5 and -1 answer 0 and leave 3 in place,
    // while 0 also answers 0 but really clears the selection.
    struct Case {
        int set;
        long result, current;
    } cases[] = {{3, 3, 3}, {5, 0, 3}, {-1, 0, 3}, {4, 4, 4}, {0, 0, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.set);
        EXPECT_EQ(drop.SetCurSel(c.set), c.result);
        EXPECT_EQ(drop.GetCurSel(), c.current);
    }
    struct Text {
        int index;
        const wchar_t* text;
    } texts[] = {{1, L"様"}, {3, L"御中"}, {4, L"𠮷田様方"}, {0, L""}, {5, L""}};
    for (const Text& t : texts) {
        // Starts with other text, so an empty result for 0 or 5 means that the call cleared it.
        CWideString out(L"前の値");
        drop.GetItemText(t.index, out);
        EXPECT_STREQ(out.GetText(), t.text) << t.index;
    }
    ::SetFocus(window);
    drop.ShowDropDown(TRUE);
    auto* control = dynamic_cast<CQNDropDownList*>(drop.Control());
    ASSERT_NE(control, nullptr);
    EXPECT_TRUE(control->IsOpen());
    drop.ShowDropDown(FALSE);
    EXPECT_FALSE(control->IsOpen());
    drop.ResetContent();
    EXPECT_EQ(drop.GetCount(), 0);
    EXPECT_EQ(drop.GetCurSel(), 0);

    // Without a drop-down list behind the window the numbers come back as 0, and the text is still
    // emptied.
    Bound<CQNDropDownListProxy> none(plain);
    EXPECT_EQ(none.AddString(L"様"), 0);
    EXPECT_EQ(none.GetCount(), 0);
    EXPECT_EQ(none.GetCurSel(), 0);
    CWideString out(L"前の値");
    none.GetItemText(1, out);
    EXPECT_STREQ(out.GetText(), L"");
}

TEST_F(ProxyTest, AliasesBindStyleControlsToTemplateWindows) {
    // System windows such as a dialog template creates; an alias puts the library control on them
    // afterwards.
    HWND list = Create("LISTBOX", 18, 0xA00151 | WS_CHILD | WS_VISIBLE);
    HWND select = Create("COMBOBOX", 19, 0x200213 | WS_CHILD | WS_VISIBLE);
    ASSERT_NE(list, nullptr);
    ASSERT_NE(select, nullptr);
    CQxAliasWnd plainAlias;
    EXPECT_EQ(plainAlias.AttachControl(list), 0);  // binds nothing
    {
        // Lives in a block of its own, so its destructor runs while the window still exists.
        CQNDecorationPatternListAlias patterns;
        ASSERT_EQ(patterns.AttachControl(list), 1);
        EXPECT_EQ(patterns.m_hWnd, list);
        EXPECT_NE(dynamic_cast<CQNDecorationPatternList*>(CQxCustomControl::FromHandle(list)), nullptr);
        // A second attach is refused and answers 0, the same as the base alias that binds nothing.
        EXPECT_EQ(patterns.AttachControl(list), 0);  // bound once
    }
    // The alias went first: the window and its control stay, and no longer
    // point back at the alias.
    ASSERT_TRUE(::IsWindow(list));
    CQxCustomControl* control = CQxCustomControl::FromHandle(list);
    ASSERT_NE(control, nullptr);
    // A pointer left here would lead to the destroyed alias as soon as the control used it.
    EXPECT_EQ(control->Dispatch().m_pOwningProxy, nullptr);
    ::DestroyWindow(list);

    // The opposite order to the block above: this alias outlives its window.
    CQNFontInformationSelectAlias fonts;
    ASSERT_EQ(fonts.AttachControl(select), 1);
    auto* fontSelect = dynamic_cast<CQNFontInformationSelect*>(CQxCustomControl::FromHandle(select));
    ASSERT_NE(fontSelect, nullptr);
    EXPECT_TRUE(fontSelect->AddName(L"游明朝"));
    EXPECT_EQ(fontSelect->Count(), 1);
    // The window went first: the alias lets go of it.
    ::DestroyWindow(select);
    EXPECT_EQ(fonts.m_hWnd, nullptr);
}

TEST_F(ProxyTest, FontSelectThroughItsAliasAndProxy) {
    HWND window = Create("COMBOBOX", 20, 0x200213 | WS_CHILD | WS_VISIBLE);
    // The alias creates the control on the system combo box. The proxy below merely holds the same
    // handle and finds the control through it.
    CQNFontInformationSelectAlias alias;
    ASSERT_EQ(alias.AttachControl(window), 1);
    Bound<CQNFontInformationSelectProxy> fonts(window);
    // Names as a Japanese system lists them, one that code page 932 cannot hold.
    QxFontEnumerator previous = SetFontEnumerator([](HDC, DWORD, std::vector<QxFontRecord>& records) {
        records.clear();
        for (const wchar_t* name : {L"ＭＳ 明朝", L"游明朝", L"游明朝 Demibold", L"𠮷祥寺ゴシック"})
            records.push_back({0x400, 0, name});
        return true;
    });
    CQxFontList list;
    // Reads the four names from the replaced enumerator, so the result does not depend on the
    // fonts installed.
    ASSERT_TRUE(list.Enumerate(0x1F, 0, 0, 0));
    // The enumerator is shared by the whole process, so it is put back as soon as the list has its
    // names.
    SetFontEnumerator(previous);
    EXPECT_TRUE(fonts.AddFonts(list));
    EXPECT_EQ(fonts.GetCount(), 4);
    EXPECT_TRUE(fonts.AddFonts(list));
    EXPECT_EQ(fonts.GetCount(), 4) << "names already listed are not added again";
    // Dialog items are ANSI windows; the name 932 cannot hold keeps its row intact.
    auto* select = dynamic_cast<CQNFontInformationSelect*>(CQxCustomControl::FromHandle(window));
    ASSERT_NE(select, nullptr);
    // Counted from 1, so 4 is the last of the names, the one that code page 932 cannot hold.
    select->SetCurrentIndex(4);
    EXPECT_EQ(select->SelectedText(), L"𠮷祥寺ゴシック");
    EXPECT_TRUE(fonts.AddFontName(WideToCp932(L"ＭＳ ゴシック").c_str()));
    EXPECT_EQ(fonts.GetCount(), 5);
    // The typed text may be the start of a name: adding " D" to the plain name moves the choice to
    // the Demibold one. A start that no name has gives index 0.
    struct Case {
        const wchar_t* typed;
        const wchar_t* chosen;
    } cases[] = {{L"游明朝", L"游明朝"}, {L"游明朝 D", L"游明朝 Demibold"}, {L"ＭＳ ゴ", L"ＭＳ ゴシック"},
                 {L"IPA", nullptr}};
    for (const Case& c : cases) {
        SCOPED_TRACE(WideToCp932(c.typed));
        int index = fonts.SelectString(WideToCp932(c.typed).c_str());
        CString text;
        EXPECT_TRUE(fonts.GetSelectedText(text));
        if (!c.chosen) {
            EXPECT_EQ(index, 0);
            // What text stays selected after a failed search is left open, so it is not compared.
            continue;
        }
        EXPECT_GT(index, 0);
        EXPECT_EQ(Cp932ToWide(static_cast<const char*>(text)), c.chosen);
    }
    // The lines shown when open decide the select's height.
    RECT seven{}, three{};
    ::SendMessageW(window, CB_GETDROPPEDCONTROLRECT, 0, reinterpret_cast<LPARAM>(&seven));
    fonts.SetDropDownLines(3);
    ::SendMessageW(window, CB_GETDROPPEDCONTROLRECT, 0, reinterpret_cast<LPARAM>(&three));
    // Fewer lines must give a lower control, measured by the rectangle of the dropped state before
    // and after.
    EXPECT_LT(three.bottom - three.top, seven.bottom - seven.top);
    fonts.ResetContent();
    EXPECT_EQ(fonts.GetCount(), 0);

    Bound<CQNFontInformationSelectProxy> none(plain);
    // The list still holds its fonts, so the refusal is due to the window.
    EXPECT_FALSE(none.AddFonts(list));
    EXPECT_EQ(none.SelectString("a"), 0);
    // Starts with text so that the failed call can be seen to empty it.
    CString text("前");
    EXPECT_FALSE(none.GetSelectedText(text));
    EXPECT_STREQ(static_cast<const char*>(text), "");
}

TEST_F(ProxyTest, ButtonsAndLabelsThroughTheirProxies) {
    Bound<CQNPictureOptionButtonProxy> option(Create("QNPictureOptionButton10", 11));
    ASSERT_NE(option.Control(), nullptr);
    EXPECT_FALSE(option.GetCheck());
    // Only state 1 counts as checked. States 2 and 0 both follow a checked button, so each has to
    // clear it.
    struct Case {
        int state;
        BOOL checked;
    } cases[] = {{1, TRUE}, {2, FALSE}, {1, TRUE}, {0, FALSE}};
    for (const Case& c : cases) {
        option.SetCheck(c.state, TRUE);
        EXPECT_EQ(option.GetCheck(), c.checked) << c.state;
    }

    HWND labelWindow = Create("QNMultiBitmapLabel10", 12);
    Bound<CQNMultiBitmapLabelProxy> label(labelWindow);
    auto* control = dynamic_cast<CQNMultiBitmapLabel*>(CQxCustomControl::FromHandle(labelWindow));
    ASSERT_NE(control, nullptr);
    HDC screen = ::GetDC(nullptr);
    HBITMAP first = ::CreateCompatibleBitmap(screen, 8, 8), second = ::CreateCompatibleBitmap(screen, 8, 8);
    ::ReleaseDC(nullptr, screen);
    EXPECT_TRUE(label.AddBitmapHandle(first, FALSE, TRUE));
    EXPECT_TRUE(label.AddBitmapHandle(second, FALSE, TRUE));
    // A null handle is refused and not counted, which leaves two bitmaps.
    EXPECT_FALSE(label.AddBitmapHandle(nullptr, FALSE, TRUE));
    EXPECT_EQ(control->GetCount(), 2);
    label.SetCurrentBitmap(2, FALSE);
    // Bitmaps count from 1. The indices 3 and 0 lie just outside the two and leave the second one
    // current.
    EXPECT_EQ(control->GetCurrent(), 2);
    label.SetCurrentBitmap(3, FALSE);  // ignored
    label.SetCurrentBitmap(0, FALSE);
    EXPECT_EQ(control->GetCurrent(), 2);

    HWND dibWindow = Create("QNDIBLabel10", 13);
    Bound<CQNDIBLabelProxy> dib(dibWindow);
    dib.SetStyleBits(0x05, FALSE);
    // The style word also carries window bits such as WS_CHILD, so the low byte alone is compared.
    EXPECT_EQ(::GetWindowLongA(dibWindow, GWL_STYLE) & 0xFF, 0x05);
    dib.SetStyleBits(0x100, FALSE);  // beyond the style byte: ignored
    EXPECT_EQ(::GetWindowLongA(dibWindow, GWL_STYLE) & 0xFF, 0x05);
}

TEST_F(ProxyTest, TheWideComboBoxTakesTextAndCaretItself) {
    INITCOMMONCONTROLSEX init = {sizeof init, ICC_USEREX_CLASSES};
    // The ComboBoxEx32 window class does not exist until the common controls library has
    // registered it.
    ASSERT_TRUE(::InitCommonControlsEx(&init));
    HWND window = ::CreateWindowExW(0, L"ComboBoxEx32", L"", WS_CHILD | WS_VISIBLE | CBS_DROPDOWN, 10, 10, 200, 150,
                                    parent.m_hWnd, reinterpret_cast<HMENU>(15), nullptr, nullptr);
    ASSERT_NE(window, nullptr);
    CComboBoxEx combo;
    ASSERT_TRUE(combo.SubclassWindow(window));
    EXPECT_NE(RememberComboBoxExAtom(window), 0);
    // The stored atom is already set by the call above, so even a button's window is answered with
    // the combo box's value.
    EXPECT_EQ(RememberComboBoxExAtom(plain), RememberComboBoxExAtom(window));  // the first one stays
    Bound<CQNComboProxy> proxy(window);
    proxy.SetEditText(L"𠮷野 太郎");
    wchar_t text[32] = {};
    ::GetWindowTextW(combo.GetEditWindow(), text, 32);
    EXPECT_STREQ(text, L"𠮷野 太郎");
    // Positions count UTF-16 units and the first character is a surrogate pair, so 3 is behind the
    // second character.
    proxy.SetCaretPos(3);
    DWORD start = 0, end = 0;
    ::SendMessageW(combo.GetEditWindow(), EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
    // Equal start and end mean a bare caret with nothing selected.
    EXPECT_EQ(start, 3u);
    EXPECT_EQ(end, 3u);
    COMBOBOXEXITEMW item = {};
    item.mask = CBEIF_TEXT;
    // An index of -1 appends the item at the end.
    item.iItem = -1;
    item.pszText = const_cast<wchar_t*>(L"様");
    ::SendMessageW(window, CBEM_INSERTITEMW, 0, reinterpret_cast<LPARAM>(&item));
    // The answer is the number of items left, so removing the only one gives 0, while the empty
    // list gives CB_ERR.
    EXPECT_EQ(ComboDeleteString(window, 0), 0);
    EXPECT_EQ(ComboDeleteString(window, 0), CB_ERR);
    // The window lives on until TearDown, so it must stop calling into combo before that local
    // goes away.
    combo.UnsubclassWindow();
}

TEST_F(ProxyTest, APlainSystemWindowAnswersNothing) {
    Bound<CQNListBoxProxy> list(plain);
    // Adding comes first, so the count of 0 below shows that the text went nowhere.
    list.AddString(L"山田");
    EXPECT_EQ(list.GetCount(), 0);
    EXPECT_EQ(list.GetCurSel(), 0);
    EXPECT_EQ(list.FindItemString(CWideString(L"山田")), 0);
    EXPECT_EQ(list.GetItemText(1), L"");
    RECT rc = {1, 2, 3, 4};
    list.GetItemRect(1, 0, &rc);
    // With no list behind the window the rectangle is not written at all, unlike the missing
    // column of a real list, which empties it.
    EXPECT_EQ(rc.right, 3);  // untouched
    EXPECT_EQ(list.GetNotify(), 0);
    Bound<CQNPictureOptionButtonProxy> option(plain);
    option.SetCheck(1, FALSE);
    EXPECT_FALSE(option.GetCheck());
    Bound<CQNImageListProxy> images(plain);
    EXPECT_EQ(images.GetCount(), 0);
    EXPECT_EQ(images.FindItem("a"), 0);
    Bound<CQNMultiBitmapLabelProxy> label(plain);
    EXPECT_FALSE(label.AddBitmapResource(1, FALSE));
    // The button was created with an empty low style byte, so any bit here would have been set by
    // one of the proxies.
    EXPECT_EQ(::GetWindowLongA(plain, GWL_STYLE) & 0xFF, 0);
}

}  // namespace
