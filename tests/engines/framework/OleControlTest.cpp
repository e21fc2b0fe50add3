// The control container: controls by CLSID from dialog templates and from
// code, their sites, and events back through the site's sink.
#include <gtest/gtest.h>

#include "OleTestSupport.h"
#include "framework/FwArchive.h"
#include "framework/FwDialog.h"
#include "framework/FwEventSinkMap.h"
#include "framework/FwFile.h"
#include "framework/FwOleControlContainer.h"
#include "framework/FwOleControlManager.h"
#include "framework/FwOleControlSite.h"
#include "framework/FwPropExchange.h"

namespace {

// {6B1F3D40-7A0C-4E57-9C21-3D5A8E9F0B11}
const CLSID kTestControl = {0x6B1F3D40, 0x7A0C, 0x4E57, {0x9C, 0x21, 0x3D, 0x5A, 0x8E, 0x9F, 0x0B, 0x11}};

// What CreateTestControl saw. count grows with each creation, while the fields from version on are
// written only when the control is given stored data and otherwise keep their defaults.
struct Made {
    int count = 0;
    UINT persistKind = 0;
    DWORD version = 0;
    long extentX = 0;
    long extentY = 0;
    ULONG mask = 0;
    BOOL enabled = FALSE;
};
// Global because the creation callback is a plain function without a context argument. SetUp
// resets it, so counts do not leak from one test into the next.
Made g_made;
oletest::TestDispatch g_dispatch;

// The test control: an edit window; its stored data starts with a count of
// UTF-16 units to skip, then the stock properties.
HWND CreateTestControl(REFCLSID, const FwControlCreateParams& p, IDispatch** dispatch) {
    // p.rect holds edges, so width and height are differences. The control ID travels in the menu
    // argument, as for any child window, and this is what lets GetDlgItem find the control later.
    HWND hwnd = CreateWindowExA(0, "EDIT", p.windowName, (p.style & ~WS_VISIBLE) | WS_CHILD | WS_VISIBLE,
                                p.rect.left, p.rect.top, p.rect.right - p.rect.left, p.rect.bottom - p.rect.top,
                                p.parent, reinterpret_cast<HMENU>(static_cast<UINT_PTR>(p.id)), nullptr, nullptr);
    ++g_made.count;
    g_made.persistKind = p.persistKind;
    if (p.persist) {
        // The archive and the property exchange below read the same stream in sequence, so the
        // order of the reads is the storage format. A read added, dropped or moved shifts every
        // value after it.
        CFwArchive ar(p.persist, CFwArchive::load, 4096);
        DWORD units = 0;
        ar >> units;
        // The prefix is counted in 16-bit units and not in bytes: a count of 3 skips 6 bytes.
        for (DWORD i = 0; i < units; ++i) {
            WORD skipped;
            ar >> skipped;
        }
        CFwArchivePropExchange px(ar);
        px.ExchangeVersion(g_made.version, 0x00010000, TRUE);
        FwPropLong(&px, "_ExtentX", g_made.extentX);
        FwPropLong(&px, "_ExtentY", g_made.extentY);
        FwPropULong(&px, "_StockProps", g_made.mask);
        OLE_COLOR fore = 0;
        OLE_COLOR back = 0;
        FwPropColor(&px, "ForeColor", fore);
        FwPropColor(&px, "BackColor", back);
        // The font is a single byte taken directly from the archive between the colours and
        // Enabled. Without this read, Enabled would start one byte too early.
        BYTE noFont = 0;
        ar >> noFont;
        FwPropBool(&px, "Enabled", g_made.enabled);
    }
    // The caller receives a counted reference, as COM requires of an out parameter. The object
    // itself is a global that outlives the controls.
    g_dispatch.AddRef();
    *dispatch = &g_dispatch;
    return hwnd;
}

// Registers the test control for the length of each test. The base class is set up first and torn
// down last, so registration and revocation both happen inside its lifetime.
class OleControlTest : public oletest::OleTest {
protected:
    void SetUp() override {
        OleTest::SetUp();
        g_made = Made{};
        FwSetControlContainerSupport(TRUE);
        FwRegisterInProcControl(kTestControl, &CreateTestControl);
    }
    void TearDown() override {
        FwRevokeInProcControl(kTestControl);
        FwSetControlContainerSupport(FALSE);
        OleTest::TearDown();
    }
};

// Checks the dialog at WM_INITDIALOG, when the controls must already exist.
class HostDialog : public CFwDialog {
public:
    explicit HostDialog(UINT id) : CFwDialog(id) {}
    BOOL OnInitDialog() override {
        // The base call comes first; the lookup of the site below depends on the controls having
        // been made by then.
        CFwDialog::OnInitDialog();
        // m_pCtrlCont stays null when the dialog has no control container, and then the results
        // below keep their defaults.
        site = m_pCtrlCont ? m_pCtrlCont->FindSite(341) : nullptr;
        if (site) {
            // Checks both ways to the control: the site holds a live window, and the dialog finds
            // that same window by its ID.
            hadWindow = ::IsWindow(site->m_hWnd) && ::GetDlgItem(m_hWnd, 341) == site->m_hWnd;
            CString text;
            site->GetWindowText(text);
            title = text;
            // Must follow the saving of the title, which it overwrites.
            site->SetWindowText(CString(L"変更"));
            site->EnableWindow(FALSE);
            disabled = !::IsWindowEnabled(site->m_hWnd);
            site->ShowWindow(SW_HIDE);
            hidden = !::IsWindowVisible(site->m_hWnd);
            // The position is relative to the dialog's client area. GetWindowRect answers in
            // screen coordinates, so the rectangle is mapped back as two points before the test
            // compares it with 3, 4 and a width of 50.
            site->SetWindowPos(nullptr, 3, 4, 50, 20, SWP_NOZORDER);
            ::GetWindowRect(site->m_hWnd, &placed);
            ::MapWindowPoints(nullptr, m_hWnd, reinterpret_cast<POINT*>(&placed), 2);
            // Reads the text from the window itself and not through the site, which proves that
            // the site's SetWindowText reached the control.
            char buffer[32] = {};
            ::GetWindowTextA(site->m_hWnd, buffer, sizeof(buffer));
            changed = buffer;
            // Ends up in g_dispatch, where the test reads 42 from longValue after the dialog has
            // closed.
            site->SetProperty(oletest::kLong, VT_I4, 42L);
            // Tab order follows the template: the edit, then the control.
            afterEdit = ::GetWindow(::GetDlgItem(m_hWnd, 100), GW_HWNDNEXT) == site->m_hWnd;
        }
        // Ending the dialog during its initialisation makes DoModal return without any user input,
        // so the test cannot hang.
        EndDialog(IDOK);
        return TRUE;
    }
    CFwOleControlSite* site = nullptr;
    BOOL hadWindow = FALSE;
    BOOL disabled = FALSE;
    BOOL hidden = FALSE;
    BOOL afterEdit = FALSE;
    RECT placed{};
    CString title;
    CString changed;
};

TEST_F(OleControlTest, TemplateControlCreatedAtInitDialogWithItsStream) {
    HostDialog dialog(501);
    EXPECT_EQ(dialog.DoModal(), IDOK);
    // Only compared with null: the container went away with the window, so the site must not be
    // dereferenced here. This is why HostDialog copies its findings into members.
    ASSERT_NE(dialog.site, nullptr);
    EXPECT_EQ(g_made.count, 1);
    EXPECT_EQ(g_made.persistKind, static_cast<UINT>(WM_OCC_LOADFROMSTREAM));
    EXPECT_EQ(g_made.version, 0x00010002u);
    EXPECT_EQ(g_made.extentX, 5927);
    EXPECT_EQ(g_made.extentY, 487);
    EXPECT_EQ(g_made.mask, 0x4Du);
    EXPECT_TRUE(g_made.enabled);
    EXPECT_TRUE(dialog.hadWindow);
    EXPECT_STREQ(dialog.title, CString(L"住所(&J)"));
    EXPECT_STREQ(dialog.changed, CString(L"変更"));
    EXPECT_TRUE(dialog.disabled);
    EXPECT_TRUE(dialog.hidden);
    EXPECT_EQ(dialog.placed.left, 3);
    EXPECT_EQ(dialog.placed.top, 4);
    EXPECT_EQ(dialog.placed.right - dialog.placed.left, 50);
    EXPECT_TRUE(dialog.afterEdit);
    EXPECT_EQ(g_dispatch.longValue, 42);
    EXPECT_EQ(dialog.m_pCtrlCont, nullptr);  // gone with the window
}

TEST_F(OleControlTest, UnknownClsidFailsTheDialog) {
    CFwDialog dialog(502);
    EXPECT_EQ(dialog.DoModal(), -1);
    // The factory was never called, so the failure comes from the lookup of the CLSID and not from
    // creating the control.
    EXPECT_EQ(g_made.count, 0);
    // Without container support the template cannot be created either.
    FwSetControlContainerSupport(FALSE);
    CFwDialog plain(501);
    EXPECT_EQ(plain.DoModal(), -1);
}

// Receives the key event of control 77. The key comes by pointer, so the handler can replace it
// for the control, and its return value becomes the VARIANT result of the event.
class EventParent : public CFwWnd {
public:
    BOOL OnKey(short* key, short shift) {
        seenKey = *key;
        seenShift = shift;
        *key = 'B';
        return TRUE;
    }
    short seenKey = 0;
    short seenShift = 0;
    FW_DECLARE_EVENTSINK_MAP()
};

FW_BEGIN_EVENTSINK_MAP(EventParent, CFwWnd)
    FW_ON_EVENT(EventParent, 77, FW_DISPID_KEYPRESS, OnKey, reinterpret_cast<const BYTE*>("\x42\x02"))
FW_END_EVENTSINK_MAP()

TEST_F(OleControlTest, ControlFromCodeWithMnemonicAndEvents) {
    EventParent parent;
    ASSERT_TRUE(parent.CreateEx(0, nullptr, "parent", WS_POPUP, 0, 0, 300, 200, nullptr, 0));
    CFwWnd control;
    // Without a dialog template there is no stored data, so the control is told to start new;
    // persistKind shows this below.
    ASSERT_TRUE(control.CreateOleControl(kTestControl, "印刷(&P)", WS_VISIBLE, RECT{5, 5, 105, 25}, &parent, 77));
    ASSERT_NE(control.m_pCtrlSite, nullptr);
    EXPECT_EQ(control.m_hWnd, GetDlgItem(parent.m_hWnd, 77));
    EXPECT_EQ(g_made.persistKind, static_cast<UINT>(WM_OCC_INITNEW));
    CFwOleControlSite* site = parent.m_pCtrlCont->FindSite(77);
    ASSERT_EQ(site, control.m_pCtrlSite);
    EXPECT_EQ(parent.m_pCtrlCont->FindSite(78), nullptr);

    // Alt+P matches the "&P" of the control's text; Alt+Q does not.
    MSG alt{control.m_hWnd, WM_SYSKEYDOWN, 'P', 0x20000000, 0, {0, 0}};
    // Bit 29 of lParam is set, which is how WM_SYSKEYDOWN reports that Alt is held.
    EXPECT_TRUE(site->IsMatchingMnemonic(&alt));
    alt.wParam = 'Q';
    EXPECT_FALSE(site->IsMatchingMnemonic(&alt));

    // An event from the control through the site's sink, by-reference key.
    short key = 'A';
    VARIANT args[2];
    args[1].vt = VT_BYREF | VT_I2;  // the first parameter comes last
    // Points at the local variable, so the 'B' written by OnKey shows up in key after Invoke.
    args[1].piVal = &key;
    args[0].vt = VT_I2;
    args[0].iVal = 4;
    DISPPARAMS params{args, nullptr, 2, 0};
    VARIANT result;
    VariantInit(&result);
    ASSERT_EQ(site->GetEventSink()->Invoke(FW_DISPID_KEYPRESS, IID_NULL, 0, DISPATCH_METHOD, &params, &result,
                                           nullptr, nullptr),
              S_OK);
    EXPECT_EQ(parent.seenKey, 'A');
    EXPECT_EQ(parent.seenShift, 4);
    EXPECT_EQ(key, 'B');
    EXPECT_EQ(result.vt, VT_BOOL);
    EXPECT_EQ(result.boolVal, VARIANT_TRUE);
    // An event nobody handles answers FALSE.
    ASSERT_EQ(site->GetEventSink()->Invoke(FW_DISPID_CLICK, IID_NULL, 0, DISPATCH_METHOD, nullptr, &result,
                                           nullptr, nullptr),
              S_OK);
    EXPECT_EQ(result.boolVal, VARIANT_FALSE);

    // Destroying the parent also clears the site pointer of the control object, which outlives its
    // window and would otherwise keep a dangling pointer.
    parent.DestroyWindow();
    EXPECT_EQ(control.m_pCtrlSite, nullptr);
}

TEST_F(OleControlTest, DlgInitRecordsAreWalkedToTheEnd) {
    // Each record is a 2-byte ID, a 2-byte message, a 4-byte length and then that many bytes of
    // data. The first takes 8 + 2 = 10 bytes, the second has no data and takes 8, and a zero ID
    // ends the list.
    const BYTE data[] = {0x05, 0x00, 0x76, 0x03, 0x02, 0x00, 0x00, 0x00, 0xAA, 0xBB,
                         0x07, 0x00, 0x78, 0x03, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00};
    const BYTE* cursor = data;
    FwDlgInitRecord record;
    // Each successful call moves the cursor to the next record: from offset 0 to 10, then to 18,
    // where the terminator makes the third call fail.
    ASSERT_TRUE(FwNextDlgInitRecord(cursor, &record));
    EXPECT_EQ(record.id, 5);
    EXPECT_EQ(record.message, WM_OCC_LOADFROMSTREAM);
    EXPECT_EQ(record.length, 2u);
    EXPECT_EQ(record.data[1], 0xBB);
    ASSERT_TRUE(FwNextDlgInitRecord(cursor, &record));
    EXPECT_EQ(record.id, 7);
    EXPECT_EQ(record.length, 0u);
    EXPECT_FALSE(FwNextDlgInitRecord(cursor, &record));
}

}  // namespace
