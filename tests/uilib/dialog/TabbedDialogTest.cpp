// Tabbed dialogs: the placeholder, pages made on demand, switching by mouse
// and keys, a page that refuses to be left, and OK / Cancel / Apply.
#include <windows.h>
#include <commctrl.h>

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "KeyboardTestSupport.h"
#include "WindowTestKit.h"
#include "uilib/accessibility/QxAccessibleBase.h"
#include "uilib/dialog/QxDlgItem.h"
#include "uilib/dialog/QxDlgItemRef.h"
#include "uilib/dialog/QxTabbedDialog.h"
#include "uilib/dialog/QxHelp.h"
#include "uilib/dialog/QxTabbedPage.h"
#include "uilib/dialog/QxTabbedPageAccessible.h"

namespace {

constexpr UINT kSettingsTemplate = 700, kOtherTabTemplate = 701, kSystemPlaceholderTemplate = 702;
constexpr UINT kAddresseePage = 720, kSenderPage = 721, kPostalPage = 722;
constexpr int kApplyId = 12321;

// A page whose validation can be refused; it writes what happened to a log.
class LoggingPage : public CQxTabbedPage {
public:
    LoggingPage(UINT templateId, std::vector<std::string>* log) : CQxTabbedPage(templateId), m_log(log) {
        m_dwOptions &= ~static_cast<DWORD>(kQxOptionClassic);
    }
    BOOL Validate() override {
        m_log->push_back("validate " + std::to_string(GetTemplateId()));
        return valid;
    }
    BOOL CanCancel() override {
        m_log->push_back("can-cancel " + std::to_string(GetTemplateId()));
        return cancellable;
    }
    // Typing in a page makes Apply available, as the program's pages do.
    LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override {
        if (msg == WM_COMMAND && HIWORD(wParam) == EN_CHANGE && GetOwner() && GetOwner()->m_hWnd)
            if (CQxDlgItem* apply = GetOwner()->FindDlgItem(kApplyId))
                EnableDlgItem(*apply, TRUE);
        return CQxTabbedPage::WindowProc(msg, wParam, lParam);
    }
    BOOL valid = TRUE;
    BOOL cancellable = TRUE;

private:
    std::vector<std::string>* m_log;
};

class SettingsDialog : public CQxTabbedDialog {
public:
    // Most cases want the buttons as windows; classic keeps the program's mode.
    explicit SettingsDialog(UINT templateId = kSettingsTemplate, int initial = 0, bool classic = false)
        : CQxTabbedDialog(templateId), m_nInitial(initial) {
        if (!classic)
            m_dwOptions &= ~static_cast<DWORD>(kQxOptionClassic);
    }
    int GetInitialPage() override { return m_nInitial; }
    LoggingPage* Add(UINT templateId) {
        auto* page = new LoggingPage(templateId, &log);
        AddPage(page);
        return page;
    }
    void EndDialog(int result) override {
        log.push_back("end " + std::to_string(result));
        CQxTabbedDialog::EndDialog(result);
    }
    // Posted steps run inside the modal loop.
    BOOL OnInitDialog() override {
        BOOL result = CQxTabbedDialog::OnInitDialog();
        for (const auto& step : steps)
            ::PostMessageA(m_hWnd, step.message, step.wParam, 0);
        return result;
    }
    LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override {
        if (msg == WM_APP)
            static_cast<LoggingPage*>(GetActivePage())->valid = TRUE;
        if (msg == WM_APP + 1)
            static_cast<LoggingPage*>(GetActivePage())->cancellable = TRUE;
        return CQxTabbedDialog::WindowProc(msg, wParam, lParam);
    }
    struct Step {
        UINT message;
        WPARAM wParam;
    };
    std::vector<Step> steps;
    std::vector<std::string> log;

private:
    int m_nInitial;
};

// A shown modeless settings dialog with its three pages.
class TabbedDialogTest : public ::testing::Test {
protected:
    void SetUp() override {
        addressee = dialog.Add(kAddresseePage);
        sender = dialog.Add(kSenderPage);
        postal = dialog.Add(kPostalPage);
        ASSERT_TRUE(dialog.Create(kSettingsTemplate));
        dialog.ShowWindow(SW_SHOW);
        pctest::PumpPending();
    }
    void TearDown() override {
        pctest::SetKeyHeld(VK_CONTROL, false);
        pctest::SetKeyHeld(VK_SHIFT, false);
        pctest::SetKeyHeld(VK_MENU, false);
        dialog.DestroyWindow();
    }
    HWND Tabs() { return dialog.GetTabControl().m_hWnd; }
    void ClickTab(int index) {
        RECT rc = {};
        ASSERT_TRUE(::SendMessageA(Tabs(), TCM_GETITEMRECT, index, reinterpret_cast<LPARAM>(&rc)));
        pctest::SendClick(Tabs(), (rc.left + rc.right) / 2, (rc.top + rc.bottom) / 2);
    }
    bool Shown(CQxTabbedPage* page) { return page->m_hWnd && ::IsWindowVisible(page->m_hWnd); }

    SettingsDialog dialog;
    LoggingPage* addressee = nullptr;
    LoggingPage* sender = nullptr;
    LoggingPage* postal = nullptr;
};

TEST(TabbedPlaceholderTest, OnlyTheLibrarysClassOrIdMakesAPlaceholder) {
    struct Case {
        UINT templateId;
        bool placeholder;
        int keptId;  // a control that stays in the dialog, 0 none
    } cases[] = {
        {kSettingsTemplate, true, 0},
        {kOtherTabTemplate, false, 100},
        {kSystemPlaceholderTemplate, true, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.templateId);
        SettingsDialog dialog(c.templateId, -1);
        ASSERT_TRUE(dialog.Create(c.templateId));
        EXPECT_EQ(dialog.GetPlaceholderIndex() >= 0, c.placeholder);
        HWND tabs = ::GetDlgItem(dialog.m_hWnd, 0x7C00);
        ASSERT_NE(tabs, nullptr);
        char name[32] = {};
        ::GetClassNameA(tabs, name, sizeof name);
        EXPECT_STREQ(name, "QfexTabControl");
        if (c.keptId) {
            ::GetClassNameA(::GetDlgItem(dialog.m_hWnd, c.keptId), name, sizeof name);
            EXPECT_STREQ(name, "SysTabControl32");
        }
        // Without a placeholder the strip still exists, first in z-order.
        if (!c.placeholder) {
            EXPECT_EQ(::GetWindow(dialog.m_hWnd, GW_CHILD), tabs);
        }
        dialog.DestroyWindow();
    }
}

TEST_F(TabbedDialogTest, PagesAreMadeWhenFirstShownAndSitBelowTheTabs) {
    EXPECT_EQ(dialog.GetActiveIndex(), 0);
    EXPECT_TRUE(Shown(addressee));
    EXPECT_EQ(sender->m_hWnd, nullptr);
    EXPECT_EQ(postal->m_hWnd, nullptr);
    EXPECT_EQ(::GetParent(addressee->m_hWnd), dialog.m_hWnd);
    EXPECT_TRUE(addressee->GetStyle() & WS_CHILD);
    EXPECT_FALSE(addressee->GetStyle() & WS_CAPTION);
    EXPECT_EQ(addressee->GetCaption(), L"宛名");
    EXPECT_EQ(postal->GetCaption(), L"郵便番号");
    // The page fills the area under the strip less the margins 1, 0, 2, 4.
    RECT tabs = {}, page = {};
    ::GetWindowRect(Tabs(), &tabs);
    ::GetWindowRect(addressee->m_hWnd, &page);
    int height = dialog.GetTabControl().GetHeight();
    EXPECT_EQ(tabs.bottom - tabs.top, height);
    EXPECT_EQ(page.left, tabs.left + 1);
    EXPECT_EQ(page.right, tabs.right - 2);
    EXPECT_EQ(page.top, tabs.top + height);
    RECT area = dialog.GetPageArea();
    EXPECT_EQ(page.bottom - page.top, area.bottom - area.top - height - 4);
    // The strip sits where the placeholder was: after the label, before OK.
    EXPECT_EQ(::GetWindow(::GetDlgItem(dialog.m_hWnd, 710), GW_HWNDNEXT), Tabs());
    EXPECT_FALSE(::IsWindowEnabled(::GetDlgItem(dialog.m_hWnd, kApplyId)));
}

TEST_F(TabbedDialogTest, MouseKeysAndDigitsSwitchPages) {
    ClickTab(1);
    EXPECT_EQ(dialog.GetActiveIndex(), 1);
    EXPECT_TRUE(Shown(sender));
    EXPECT_FALSE(Shown(addressee));
    // The same place as the first page.
    RECT first = {}, second = {};
    ::GetWindowRect(addressee->m_hWnd, &first);
    ::GetWindowRect(sender->m_hWnd, &second);
    EXPECT_TRUE(::EqualRect(&first, &second));

    struct Case {
        bool shift, alt;
        WPARAM key;
        int expected;
        bool consumed;  // by the page switch
    } cases[] = {
        {false, false, VK_TAB, 2, true},   // Ctrl+Tab
        {false, false, VK_TAB, 0, true},   // wraps
        {true, false, VK_TAB, 2, true},    // Ctrl+Shift+Tab wraps back
        {false, true, '2', 1, true},       // Ctrl+Alt+2: the second page
        {false, true, '1', 0, true},
        {false, true, '0', 0, false},      // no tenth page: nothing changes
        {false, true, '5', 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.key << (c.shift ? " shift" : "") << (c.alt ? " alt" : ""));
        pctest::SetKeyHeld(VK_CONTROL, true);
        pctest::SetKeyHeld(VK_SHIFT, c.shift);
        pctest::SetKeyHeld(VK_MENU, c.alt);
        HWND focus = ::GetFocus();
        BOOL consumed = PressKey(dialog, WM_KEYDOWN, c.key, focus ? focus : dialog.m_hWnd);
        if (c.consumed) {
            EXPECT_TRUE(consumed);
        }
        EXPECT_EQ(dialog.GetActiveIndex(), c.expected);
        EXPECT_EQ(dialog.GetTabControl().GetCurSel(), c.expected);
        // Keys from inside a page move the focus into the new page.
        if (c.consumed && focus != Tabs()) {
            EXPECT_TRUE(::IsChild(dialog.GetActivePage()->m_hWnd, ::GetFocus()));
        }
    }
    pctest::SetKeyHeld(VK_MENU, false);
    pctest::SetKeyHeld(VK_SHIFT, false);
    // Without Ctrl, Tab is the dialog's ordinary focus move.
    pctest::SetKeyHeld(VK_CONTROL, false);
    PressKey(dialog, WM_KEYDOWN, VK_TAB, ::GetFocus());
    EXPECT_EQ(dialog.GetActiveIndex(), 0);
}

// In the program's classic mode the dialog draws its buttons: the apply
// button still starts disabled, and a page's OK or Cancel (Enter, Esc) is
// refused while the dialog's button is disabled.
TEST(TabbedClassicTest, ButtonsDrawnByTheDialogKeepTheirRules) {
    struct Case {
        const char* label;
        int disabledId;  // 0 none
        UINT command;
        const char* heard;  // what reaches the tabbed dialog, "" nothing
    } cases[] = {
        {"OK enabled", 0, IDOK, "validate 720"},
        {"OK disabled", IDOK, IDOK, ""},
        {"Cancel enabled", 0, IDCANCEL, "can-cancel 720"},
        {"Cancel disabled", IDCANCEL, IDCANCEL, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        SettingsDialog dialog(kSettingsTemplate, 0, true);
        LoggingPage* page = dialog.Add(kAddresseePage);
        ASSERT_TRUE(dialog.Create(kSettingsTemplate));
        CQxDlgItem* apply = dialog.FindDlgItem(kApplyId);
        ASSERT_NE(apply, nullptr);
        EXPECT_EQ(apply->GetSafeHwnd(), nullptr);
        EXPECT_TRUE(apply->GetStyle() & WS_DISABLED);
        if (!c.disabledId && c.command == IDOK) {
            dialog.ShowWindow(SW_SHOW);
            pctest::PumpPending();
            pctest::SaveScreenshot(pctest::CaptureClient(dialog.m_hWnd), "tabbed-dialog-classic");
        }
        if (c.disabledId)
            EnableDlgItem(*dialog.FindDlgItem(c.disabledId), FALSE);
        page->SendMessage(WM_COMMAND, c.command, 0);
        EXPECT_EQ(dialog.log.empty() ? std::string() : dialog.log.back(), c.heard);
        dialog.DestroyWindow();
    }
}

TEST(TabbedDigitTest, CtrlAltZeroShowsTheTenthPage) {
    SettingsDialog dialog;
    const UINT templates[] = {kAddresseePage, kSenderPage, kPostalPage};
    for (int i = 0; i < 10; ++i)
        dialog.Add(templates[i % 3]);
    ASSERT_TRUE(dialog.Create(kSettingsTemplate));
    pctest::SetKeyHeld(VK_CONTROL, true);
    pctest::SetKeyHeld(VK_MENU, true);
    EXPECT_TRUE(PressKey(dialog, WM_KEYDOWN, '0', dialog.m_hWnd));
    EXPECT_EQ(dialog.GetActiveIndex(), 9);
    EXPECT_EQ(dialog.GetTabControl().GetCurSel(), 9);
    pctest::SetKeyHeld(VK_CONTROL, false);
    pctest::SetKeyHeld(VK_MENU, false);
    dialog.DestroyWindow();
}

TEST_F(TabbedDialogTest, ArrowKeysOnTheStripSwitchPagesAndEnterInAPageIsOk) {
    ::SetFocus(Tabs());
    ::SendMessageA(Tabs(), WM_KEYDOWN, VK_RIGHT, 0);
    EXPECT_EQ(dialog.GetActiveIndex(), 1);
    EXPECT_EQ(::GetFocus(), Tabs());  // the focus stays on the strip
    ::SendMessageA(Tabs(), WM_KEYDOWN, VK_LEFT, 0);
    ::SendMessageA(Tabs(), WM_KEYDOWN, VK_LEFT, 0);
    EXPECT_EQ(dialog.GetActiveIndex(), 2);
    // A page's OK goes to the tabbed dialog, which validates its current page.
    postal->SendMessage(WM_COMMAND, IDOK, 0);
    ASSERT_FALSE(dialog.log.empty());
    EXPECT_EQ(dialog.log.back(), "validate 722");
}

TEST_F(TabbedDialogTest, APageThatDoesNotValidateKeepsItsTab) {
    addressee->valid = FALSE;
    ClickTab(2);
    EXPECT_EQ(dialog.GetActiveIndex(), 0);
    EXPECT_EQ(dialog.GetTabControl().GetCurSel(), 0);
    EXPECT_TRUE(Shown(addressee));
    EXPECT_EQ(postal->m_hWnd, nullptr);
    pctest::SetKeyHeld(VK_CONTROL, true);
    PressKey(dialog, WM_KEYDOWN, VK_TAB, ::GetFocus());
    EXPECT_EQ(dialog.GetActiveIndex(), 0);
    EXPECT_FALSE(dialog.SetActivePage(1));
    EXPECT_EQ(dialog.log, (std::vector<std::string>{"validate 720", "validate 720", "validate 720"}));
    addressee->valid = TRUE;
    EXPECT_TRUE(dialog.SetActivePage(1));
    EXPECT_TRUE(Shown(sender));
}

TEST_F(TabbedDialogTest, ModelessOkValidatesButStaysOpen) {
    dialog.SendMessage(WM_COMMAND, IDOK, 0);
    dialog.SendMessage(WM_COMMAND, IDCANCEL, 0);
    EXPECT_EQ(dialog.log, (std::vector<std::string>{"validate 720", "can-cancel 720"}));
    EXPECT_TRUE(dialog.IsWindowVisible());
}

TEST_F(TabbedDialogTest, RemovingTheCurrentLastPageShowsTheFirst) {
    dialog.SetActivePage(2);
    dialog.RemovePage(2);
    EXPECT_EQ(dialog.GetPageCount(), 2);
    EXPECT_EQ(dialog.GetActiveIndex(), 0);
    EXPECT_EQ(dialog.GetTabControl().GetCurSel(), 0);
    EXPECT_TRUE(Shown(addressee));
    EXPECT_EQ(::GetFocus(), Tabs());
    // Removing a page before the current one moves the index down.
    dialog.SetActivePage(1);
    dialog.RemovePage(0);
    EXPECT_EQ(dialog.GetActiveIndex(), 0);
    EXPECT_EQ(dialog.GetActivePage(), sender);
}

TEST_F(TabbedDialogTest, PagesAnswerAsPageTabsWhileShown) {
    ASSERT_TRUE(IsAccessibilityAvailable());
    ::CoInitialize(nullptr);
    ClickTab(1);
    ClickTab(0);
    auto object = [](HWND window) {
        IAccessible* found = nullptr;
        CallAccessibleObjectFromWindow(window, static_cast<DWORD>(OBJID_CLIENT), IID_IAccessible,
                                       reinterpret_cast<void**>(&found));
        return found;
    };
    IAccessible* first = object(addressee->m_hWnd);
    IAccessible* second = object(sender->m_hWnd);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    VARIANT self = ChildIdVariant(0), out;
    EXPECT_EQ(first->get_accRole(self, &out), S_OK);
    EXPECT_EQ(out.lVal, ROLE_SYSTEM_PAGETAB);
    EXPECT_EQ(first->get_accState(self, &out), S_OK);
    EXPECT_EQ(second->get_accState(self, &out), S_FALSE);  // hidden behind the first
    long x, y, w, h;
    EXPECT_EQ(second->accLocation(&x, &y, &w, &h, self), S_FALSE);
    // Walking: the next page that has a window, back to the strip.
    struct Case {
        IAccessible* from;
        long direction;
        HRESULT hr;
    } cases[] = {{first, NAVDIR_NEXT, S_OK}, {second, NAVDIR_PREVIOUS, S_OK}, {first, NAVDIR_PREVIOUS, S_OK}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.direction);
        EXPECT_EQ(c.from->accNavigate(c.direction, self, &out), c.hr);
        EXPECT_EQ(out.vt, VT_DISPATCH);
        ::VariantClear(&out);
    }
    // From the strip, NEXT is the first page.
    IAccessible* strip = object(Tabs());
    ASSERT_NE(strip, nullptr);
    EXPECT_EQ(strip->accNavigate(NAVDIR_NEXT, self, &out), S_OK);
    EXPECT_EQ(out.vt, VT_DISPATCH);
    ::VariantClear(&out);
    strip->Release();
    first->Release();
    second->Release();
    ::CoUninitialize();
}

std::vector<DWORD> g_topics;
bool RecordTopic(HWND, HWND, DWORD context) {
    g_topics.push_back(context);
    return false;
}

TEST_F(TabbedDialogTest, F1OnTheStripOpensTheCurrentTabsTopic) {
    SetHelpRequestProc(RecordTopic);
    dialog.m_dwOptions |= kQxOptionF1Help;
    dialog.GetTabControl().SetItemData(0, 4711);
    dialog.GetTabControl().SetItemData(1, 4712);
    for (int tab : {1, 0}) {
        SCOPED_TRACE(tab);
        ClickTab(tab);
        ::SetFocus(Tabs());
        g_topics.clear();
        // F1 on the focused strip: the strip's own WM_HELP goes up to the dialog.
        HELPINFO info = {sizeof info, HELPINFO_WINDOW, 0x7C00, Tabs(), 0, {}};
        pctest::SetKeyHeld(VK_F1, true);
        ::SendMessageA(Tabs(), WM_HELP, 0, reinterpret_cast<LPARAM>(&info));
        pctest::SetKeyHeld(VK_F1, false);
        EXPECT_EQ(g_topics, std::vector<DWORD>{static_cast<DWORD>(4711 + tab)});
    }
    SetHelpRequestProc(nullptr);
}

TEST_F(TabbedDialogTest, ScreenshotOfTheSettingsDialog) {
    ClickTab(1);
    ::SetWindowTextW(::GetDlgItem(sender->m_hWnd, 1011), L"東京都千代田区千代田１－１");
    ClickTab(0);
    ::SetWindowTextW(::GetDlgItem(addressee->m_hWnd, 1001), L"山田 太郎");
    ::SetWindowTextW(::GetDlgItem(addressee->m_hWnd, 1002), L"様");
    ::RedrawWindow(dialog.m_hWnd, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
    pctest::PumpFor(200);
    pctest::Capture capture = pctest::CaptureClient(dialog.m_hWnd);
    ASSERT_GT(capture.width, 0);
    EXPECT_TRUE(pctest::SaveScreenshot(capture, "controls-tabs"));
}

TEST(TabbedModalTest, OkAndCancelEndTheRunOnlyOnceThePageAgrees) {
    struct Case {
        const char* name;
        std::vector<SettingsDialog::Step> steps;
        INT_PTR result;
        std::vector<std::string> log;
    } cases[] = {
        {"ok refused, then accepted",
         {{WM_COMMAND, IDOK}, {WM_APP, 0}, {WM_COMMAND, IDOK}},
         IDOK,
         {"validate 720", "validate 720", "end 1"}},
        {"cancel refused, then accepted",
         {{WM_COMMAND, IDCANCEL}, {WM_APP + 1, 0}, {WM_CLOSE, 0}},
         IDCANCEL,
         {"can-cancel 720", "can-cancel 720", "end 2"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SettingsDialog dialog;
        LoggingPage* page = dialog.Add(kAddresseePage);
        dialog.Add(kSenderPage);
        page->valid = FALSE;
        page->cancellable = FALSE;
        dialog.steps = c.steps;
        EXPECT_EQ(dialog.DoModal(), c.result);
        EXPECT_EQ(dialog.log, c.log);
    }
}

// A tool that walks down from the dialog ends on a page and goes on into its
// items; from a page it walks page by page back to the strip, and past the
// last page made to the buttons.
TEST_F(TabbedDialogTest, ToolsWalkFromTheDialogIntoThePages) {
    ASSERT_TRUE(IsAccessibilityAvailable());
    ::CoInitialize(nullptr);
    auto client = [](HWND window) {
        IAccessible* found = nullptr;
        CallAccessibleObjectFromWindow(window, static_cast<DWORD>(OBJID_CLIENT), IID_IAccessible,
                                       reinterpret_cast<void**>(&found));
        return found;
    };
    auto asAccessible = [](VARIANT& v) {
        IAccessible* object = nullptr;
        if (v.vt == VT_DISPATCH && v.pdispVal)
            v.pdispVal->QueryInterface(IID_IAccessible, reinterpret_cast<void**>(&object));
        ::VariantClear(&v);
        return object;
    };
    // The page behind an object, told by the items it routes to.
    auto pageOf = [&](IAccessible* object) -> CQxTabbedPage* {
        long count = 0;
        if (!object || object->get_accChildCount(&count) != S_OK)
            return nullptr;
        const std::pair<CQxTabbedPage*, int> probes[] = {{addressee, 1001}, {sender, 1011}, {postal, 1021}};
        for (auto [page, id] : probes) {
            IDispatch* item = nullptr;
            HRESULT hr = object->get_accChild(ChildIdVariant(id), &item);
            if (item)
                item->Release();
            if (page->m_hWnd && count == static_cast<long>(page->GetItemList().GetCount()) && SUCCEEDED(hr))
                return page;
        }
        return nullptr;
    };
    // The window an object stands for (the system's window objects say so).
    auto windowOf = [](IAccessible* object) -> HWND {
        IOleWindow* window = nullptr;
        HWND found = nullptr;
        if (object && SUCCEEDED(object->QueryInterface(IID_IOleWindow, reinterpret_cast<void**>(&window)))) {
            window->GetWindow(&found);
            window->Release();
        }
        return found;
    };
    VARIANT self = ChildIdVariant(0), out;
    IAccessible* top = client(dialog.m_hWnd);
    ASSERT_NE(top, nullptr);

    // Only the first page made: the last child is that page.
    ASSERT_EQ(top->accNavigate(NAVDIR_LASTCHILD, self, &out), S_OK);
    IAccessible* last = asAccessible(out);
    ASSERT_NE(last, nullptr);
    EXPECT_EQ(pageOf(last), addressee);
    VARIANT role;
    EXPECT_EQ(last->get_accRole(self, &role), S_OK);
    EXPECT_EQ(role.lVal, ROLE_SYSTEM_PAGETAB);
    // Down into the page: its first item that answers, and its children are
    // the page's items (氏名, 敬称, 連名 and their labels).
    EXPECT_EQ(last->accNavigate(NAVDIR_FIRSTCHILD, self, &out), S_OK);
    IAccessible* firstItem = asAccessible(out);
    EXPECT_EQ(::GetParent(windowOf(firstItem)), addressee->m_hWnd);
    if (firstItem)
        firstItem->Release();
    long children = 0;
    EXPECT_EQ(last->get_accChildCount(&children), S_OK);
    EXPECT_EQ(children, 5);
    last->Release();

    // Pages 0 and 2 made (page 1 never shown), page 0 shown again: the last
    // page made is the last child, though hidden; walking back goes to the
    // shown page, skipping the page that has no window, then to the strip.
    ClickTab(2);
    ClickTab(0);
    ASSERT_EQ(sender->m_hWnd, nullptr);
    ASSERT_EQ(top->accNavigate(NAVDIR_LASTCHILD, self, &out), S_OK);
    last = asAccessible(out);
    ASSERT_NE(last, nullptr);
    EXPECT_EQ(pageOf(last), postal);
    EXPECT_EQ(last->get_accState(self, &out), S_FALSE);  // hidden behind the first
    ASSERT_EQ(last->accNavigate(NAVDIR_PREVIOUS, self, &out), S_OK);
    IAccessible* previous = asAccessible(out);
    EXPECT_EQ(pageOf(previous), addressee);
    ASSERT_NE(previous, nullptr);
    EXPECT_EQ(previous->get_accState(self, &out), S_OK);
    ASSERT_EQ(previous->accNavigate(NAVDIR_PREVIOUS, self, &out), S_OK);
    IAccessible* strip = asAccessible(out);
    ASSERT_NE(strip, nullptr);
    EXPECT_EQ(windowOf(strip), Tabs());
    // The strip's own object leads to the first page.
    IAccessible* stripClient = client(Tabs());
    ASSERT_NE(stripClient, nullptr);
    ASSERT_EQ(stripClient->accNavigate(NAVDIR_NEXT, self, &out), S_OK);
    IAccessible* first = asAccessible(out);
    EXPECT_EQ(pageOf(first), addressee);
    // Past the last page made: the next tab stop after it, OK.
    ASSERT_EQ(last->accNavigate(NAVDIR_NEXT, self, &out), S_OK);
    IAccessible* after = asAccessible(out);
    EXPECT_EQ(windowOf(after), ::GetDlgItem(dialog.m_hWnd, IDOK));
    if (after)
        after->Release();
    // The first child is still the dialog's first item, the label.
    ASSERT_EQ(top->accNavigate(NAVDIR_FIRSTCHILD, self, &out), S_OK);
    IAccessible* label = asAccessible(out);
    EXPECT_EQ(windowOf(label), ::GetDlgItem(dialog.m_hWnd, 710));
    if (label)
        label->Release();
    for (IAccessible* object : {first, stripClient, strip, previous, last, top})
        if (object)
            object->Release();
    ::CoUninitialize();
}

// A settings dialog run modally and used from the keyboard alone: typing,
// Ctrl+Tab, a page that will not be left, access keys on the page and on the
// dialog's buttons, Apply, then Enter for OK.
TEST(TabbedModalTest, ASettingsDialogRunsFromTheKeyboard) {
    constexpr UINT kStep = WM_APP + 20;
    class Scripted : public SettingsDialog {
    public:
        std::vector<std::function<void()>> script;
        BOOL OnInitDialog() override {
            BOOL result = SettingsDialog::OnInitDialog();
            ::PostMessageW(m_hWnd, kStep, 0, 0);
            return result;
        }
        LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override {
            if (msg == kStep) {
                // Keys the step posts are handled before the next step runs.
                script[wParam]();
                if (wParam + 1 < script.size())
                    ::PostMessageW(m_hWnd, kStep, wParam + 1, 0);
                return 0;
            }
            if (msg == WM_COMMAND && LOWORD(wParam) == kApplyId) {
                if (GetActivePage()->Validate()) {
                    log.push_back("apply");
                    EnableDlgItem(*FindDlgItem(kApplyId), FALSE);
                }
                return 0;
            }
            return SettingsDialog::WindowProc(msg, wParam, lParam);
        }
    } dialog;
    LoggingPage* addressee = dialog.Add(kAddresseePage);
    LoggingPage* sender = dialog.Add(kSenderPage);
    dialog.Add(kPostalPage);
    auto post = [](UINT msg, WPARAM key) {
        LPARAM data = (msg == WM_SYSKEYDOWN || msg == WM_SYSCHAR) ? (KF_ALTDOWN << 16) | 1 : 1;
        ::PostMessageW(::GetFocus(), msg, key, data);
    };
    auto ctrlTab = [&] {
        pctest::SetKeyHeld(VK_CONTROL, true);
        post(WM_KEYDOWN, VK_TAB);
    };
    auto accessKey = [&](wchar_t key) {
        pctest::SetKeyHeld(VK_CONTROL, false);
        pctest::SetKeyHeld(VK_MENU, true);
        post(WM_SYSCHAR, key);
    };
    auto applyEnabled = [&] { return !(dialog.FindDlgItem(kApplyId)->GetStyle() & WS_DISABLED); };
    dialog.script = {
        [&] {
            EXPECT_EQ(::GetFocus(), ::GetDlgItem(addressee->m_hWnd, 1001));
            EXPECT_FALSE(applyEnabled());
            for (wchar_t c : std::wstring(L"髙橋"))
                post(WM_CHAR, c);
        },
        [&] {
            wchar_t text[16] = {};
            ::GetDlgItemTextW(addressee->m_hWnd, 1001, text, 16);
            EXPECT_STREQ(text, L"髙橋");
            EXPECT_TRUE(applyEnabled());
            ctrlTab();
        },
        [&] {
            EXPECT_EQ(dialog.GetActiveIndex(), 1);
            EXPECT_EQ(::GetFocus(), ::GetDlgItem(sender->m_hWnd, 1011));
            sender->valid = FALSE;
            ctrlTab();
        },
        [&] {
            EXPECT_EQ(dialog.GetActiveIndex(), 1);
            EXPECT_EQ(dialog.GetTabControl().GetCurSel(), 1);
            accessKey(L'p');  // 差出人を印刷する(&P)
        },
        [&] {
            EXPECT_EQ(::IsDlgButtonChecked(sender->m_hWnd, 1012), BST_CHECKED);
            accessKey(L'n');  // 氏名(&N) lies on the hidden first page
        },
        [&] {
            EXPECT_TRUE(::IsChild(sender->m_hWnd, ::GetFocus()));
            accessKey(L'a');  // 適用(&A): the page still refuses
        },
        [&] {
            EXPECT_TRUE(applyEnabled());
            sender->valid = TRUE;
            accessKey(L'a');
        },
        [&] {
            EXPECT_FALSE(applyEnabled());
            pctest::SetKeyHeld(VK_MENU, false);
            ::SetFocus(::GetDlgItem(sender->m_hWnd, 1011));
            post(WM_KEYDOWN, VK_RETURN);
        },
    };
    EXPECT_EQ(dialog.DoModal(), IDOK);
    pctest::SetKeyHeld(VK_CONTROL, false);
    pctest::SetKeyHeld(VK_MENU, false);
    EXPECT_EQ(dialog.log, (std::vector<std::string>{"validate 720", "validate 721", "validate 721", "validate 721",
                                                     "apply", "validate 721", "end 1"}));
}

}  // namespace
