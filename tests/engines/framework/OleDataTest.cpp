// Clipboard and drop transfer, the array enumerator and the message filter.
#include <cstring>
#include <olectl.h>
#include <shlobj.h>

#include <gtest/gtest.h>

#include "OleTestSupport.h"
#include "framework/FwEnumArray.h"
#include "framework/FwOleDataObject.h"
#include "framework/FwOleDataSource.h"
#include "framework/FwOleDropTarget.h"
#include "framework/FwOleMessageFilter.h"
#include "framework/FwState.h"
#include "framework/FwWnd.h"

namespace {

class OleDataTest : public oletest::OleTest {};

// Returns a movable block, the kind that clipboard transfer expects. The size includes the
// terminating null, which GlobalString relies on to find the end.
HGLOBAL GlobalText(const char* text) {
    size_t n = strlen(text) + 1;
    HGLOBAL g = GlobalAlloc(GMEM_MOVEABLE, n);
    memcpy(GlobalLock(g), text, n);
    GlobalUnlock(g);
    return g;
}

// Copies the text out and leaves the block to the caller, who still has to free it.
std::string GlobalString(HGLOBAL g) {
    std::string s(static_cast<const char*>(GlobalLock(g)));
    GlobalUnlock(g);
    return s;
}

// A CF_HDROP block naming one file.
HGLOBAL DropFiles(const wchar_t* path) {
    // Two characters more than the path: its own terminator and the empty string that ends the
    // file list. wcscpy writes only the first null; the second comes from GMEM_ZEROINIT.
    size_t chars = wcslen(path) + 2;
    HGLOBAL g = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, sizeof(DROPFILES) + chars * sizeof(wchar_t));
    auto* drop = static_cast<DROPFILES*>(GlobalLock(g));
    // Offset of the names from the start of the block; they follow the header directly.
    drop->pFiles = sizeof(DROPFILES);
    drop->fWide = TRUE;
    wcscpy(reinterpret_cast<wchar_t*>(drop + 1), path);
    GlobalUnlock(g);
    return g;
}

TEST_F(OleDataTest, ClipboardRoundTripOfTwoFormats) {
    CLIPFORMAT custom = static_cast<CLIPFORMAT>(RegisterClipboardFormatA("FwOleTest Private"));
    auto* source = new CFwOleDataSource;
    source->CacheGlobal(CF_TEXT, GlobalText("postcard"));
    source->CacheGlobal(custom, GlobalText("\x94\x4E\x89\xEA\x8F\xF3"));  // 年賀状
    ASSERT_TRUE(source->SetClipboard());

    CFwOleDataObject clipboard;
    ASSERT_TRUE(clipboard.AttachToClipboard());
    EXPECT_TRUE(clipboard.IsDataAvailable(CF_TEXT));
    EXPECT_TRUE(clipboard.IsDataAvailable(custom));
    EXPECT_FALSE(clipboard.IsDataAvailable(CF_DIB));
    HGLOBAL text = clipboard.GetGlobal(CF_TEXT);
    HGLOBAL mine = clipboard.GetGlobal(custom);
    ASSERT_NE(text, nullptr);
    ASSERT_NE(mine, nullptr);
    EXPECT_EQ(GlobalString(text), "postcard");
    EXPECT_EQ(GlobalString(mine), "\x94\x4E\x89\xEA\x8F\xF3");
    // Blocks returned by GetGlobal belong to the caller.
    GlobalFree(text);
    GlobalFree(mine);

    // Both formats are listed by the source itself.
    CFwOleDataObject direct;
    direct.Attach(source->GetDataObject(), FALSE);
    direct.BeginEnumFormats();
    FORMATETC fe;
    int seen = 0;
    while (direct.GetNextFormat(&fe)) {
        // One bit for each expected format and 4 for anything else, so a result of 3 means that
        // both were listed and nothing besides. A format listed twice would go unnoticed.
        seen |= fe.cfFormat == CF_TEXT ? 1 : fe.cfFormat == custom ? 2 : 4;
    }
    EXPECT_EQ(seen, 3);
    // Emptying the clipboard makes OLE release the data object, so this comes after the last use
    // of source.
    EXPECT_EQ(OleSetClipboard(nullptr), S_OK);
}

// Renders CF_TEXT only when asked.
class DelayedSource : public CFwOleDataSource {
public:
    int renders = 0;
protected:
    BOOL OnRenderGlobal(FORMATETC* fe, HGLOBAL* global) override {
        if (fe->cfFormat != CF_TEXT) {
            // Refusing a format that was offered makes GetGlobal return null to the reader, which
            // the test checks with CF_UNICODETEXT.
            return FALSE;
        }
        ++renders;
        *global = GlobalText("later");
        return TRUE;
    }
};

TEST_F(OleDataTest, DelayedRenderingAndUnknownFormats) {
    DelayedSource source;
    // Only announces the format. No data exists until a reader asks, so renders is still 0 after
    // attaching and becomes 1 with the first GetGlobal.
    source.DelayRenderData(CF_TEXT);
    source.DelayRenderData(CF_UNICODETEXT);
    CFwOleDataObject data;
    data.Attach(source.GetDataObject(), FALSE);
    EXPECT_EQ(source.renders, 0);
    HGLOBAL g = data.GetGlobal(CF_TEXT);
    ASSERT_NE(g, nullptr);
    EXPECT_EQ(GlobalString(g), "later");
    GlobalFree(g);
    EXPECT_EQ(source.renders, 1);
    EXPECT_EQ(data.GetGlobal(CF_UNICODETEXT), nullptr);  // offered but refused
    EXPECT_EQ(data.GetGlobal(CF_HDROP), nullptr);
    data.Detach();
}

// Accepts files only, and always answers copy; whether a copy is allowed at all is settled by the
// caller of these overrides.
class FileDropTarget : public CFwOleDropTarget {
public:
    BOOL switched = FALSE;
    int enters = 0;
    std::wstring dropped;
    DROPEFFECT OnDragEnter(CFwWnd*, CFwOleDataObject* data, DWORD, CFwPoint) override {
        ++enters;
        // Recorded inside the callback, because the state is switched only while the callback
        // runs.
        switched = FwGetModuleState() == FwAppModuleState();
        return data->IsDataAvailable(CF_HDROP) ? DROPEFFECT_COPY : DROPEFFECT_NONE;
    }
    DROPEFFECT OnDragOver(CFwWnd*, CFwOleDataObject* data, DWORD, CFwPoint) override {
        return data->IsDataAvailable(CF_HDROP) ? DROPEFFECT_COPY : DROPEFFECT_NONE;
    }
    BOOL OnDrop(CFwWnd*, CFwOleDataObject* data, DROPEFFECT, CFwPoint) override {
        HGLOBAL g = data->GetGlobal(CF_HDROP);
        if (!g) {
            return FALSE;
        }
        wchar_t path[MAX_PATH] = {};
        // An HDROP is the handle of the DROPFILES block itself, so the cast is enough. Index 0
        // asks for the first file, the only one that DropFiles stores.
        DragQueryFileW(static_cast<HDROP>(g), 0, path, MAX_PATH);
        dropped = path;
        GlobalFree(g);
        return TRUE;
    }
};

// Calls the COM interface directly with a data object, so that no mouse and no modal drag loop are
// needed.
TEST_F(OleDataTest, DropTargetFedThroughItsInterface) {
    CFwWnd window;
    ASSERT_TRUE(window.CreateEx(0, nullptr, "drop", WS_POPUP, 0, 0, 100, 100, nullptr, 0));
    FileDropTarget target;
    ASSERT_TRUE(target.Register(&window));
    CFwOleDataSource source;
    source.CacheGlobal(CF_HDROP, DropFiles(L"C:\\年賀\\宛名.csv"));

    // Another module state is current; the callbacks must switch it.
    FwModuleState other;
    {
        CFwModuleStateScope scope(&other);
        IDropTarget* drop = target.GetDropTarget();
        POINTL pt{10, 10};
        // On entry effect holds what the source allows, on return what the target chose. Copy or
        // move allowed and copy answered gives copy; in the next step only move is allowed, so the
        // same answer comes out as none.
        DWORD effect = DROPEFFECT_COPY | DROPEFFECT_MOVE;
        ASSERT_EQ(drop->DragEnter(source.GetDataObject(), MK_LBUTTON, pt, &effect), S_OK);
        EXPECT_EQ(effect, static_cast<DWORD>(DROPEFFECT_COPY));
        effect = DROPEFFECT_MOVE;  // the source no longer allows copying
        ASSERT_EQ(drop->DragOver(MK_LBUTTON, pt, &effect), S_OK);
        EXPECT_EQ(effect, static_cast<DWORD>(DROPEFFECT_NONE));
        effect = DROPEFFECT_COPY;
        ASSERT_EQ(drop->Drop(source.GetDataObject(), 0, pt, &effect), S_OK);
        EXPECT_EQ(effect, static_cast<DWORD>(DROPEFFECT_COPY));
        // The callbacks must put back the state they found, or the caller would go on in the wrong
        // module.
        EXPECT_EQ(FwGetModuleState(), &other);
    }
    EXPECT_TRUE(target.switched);
    EXPECT_EQ(target.dropped, L"C:\\年賀\\宛名.csv");

    // Text only: refused.
    CFwOleDataSource text;
    text.CacheGlobal(CF_TEXT, GlobalText("x"));
    DWORD effect = DROPEFFECT_COPY;
    target.GetDropTarget()->DragEnter(text.GetDataObject(), 0, POINTL{0, 0}, &effect);
    EXPECT_EQ(effect, static_cast<DWORD>(DROPEFFECT_NONE));
    target.GetDropTarget()->DragLeave();

    // Must happen while the window still exists. The second revocation fails with
    // DRAGDROP_E_NOTREGISTERED, which proves that the first one took effect.
    target.Revoke();
    EXPECT_EQ(RevokeDragDrop(window.m_hWnd), DRAGDROP_E_NOTREGISTERED);
    window.DestroyWindow();
}

TEST(EnumArray, NextSkipResetAndClone) {
    const CLSID ids[3] = {CLSID_StdFont, CLSID_StdPicture, IID_IUnknown};
    auto* list = new CFwEnumArray(IID_IEnumCLSID, sizeof(CLSID), ids, 3, TRUE);
    IEnumCLSID* e = nullptr;
    ASSERT_EQ(list->GetInterface()->QueryInterface(IID_IEnumCLSID, reinterpret_cast<void**>(&e)), S_OK);
    list->ComRelease();
    list->ComRelease();
    CLSID got[3];
    ULONG fetched = 0;
    EXPECT_EQ(e->Next(2, got, &fetched), S_OK);
    EXPECT_EQ(fetched, 2u);
    EXPECT_TRUE(IsEqualCLSID(got[1], CLSID_StdPicture));
    IEnumCLSID* clone = nullptr;
    // The clone starts at the current position and not at the beginning. Two of three elements are
    // already taken, so its Next(2) finds one, reports fetched as 1 and returns S_FALSE.
    ASSERT_EQ(e->Clone(&clone), S_OK);
    e->Release();  // the clone keeps the array alive
    EXPECT_EQ(clone->Next(2, got, &fetched), S_FALSE);
    EXPECT_EQ(fetched, 1u);
    EXPECT_TRUE(IsEqualCLSID(got[0], IID_IUnknown));
    EXPECT_EQ(clone->Reset(), S_OK);
    // Skipping exactly to the end still succeeds; only a step beyond it gives S_FALSE.
    EXPECT_EQ(clone->Skip(3), S_OK);
    EXPECT_EQ(clone->Skip(1), S_FALSE);
    clone->Release();
}

// Answers the busy dialog by pressing one of its buttons.
UINT g_pressId = 0;
// Looks for a visible window of the class that Windows uses for dialogs. Returning FALSE stops the
// enumeration at the first match, and found stays null if there is none.
BOOL CALLBACK FindDialog(HWND hwnd, LPARAM found) {
    char name[16] = {};
    GetClassNameA(hwnd, name, sizeof(name));
    if (strcmp(name, "#32770") == 0 && IsWindowVisible(hwnd)) {
        *reinterpret_cast<HWND*>(found) = hwnd;
        return FALSE;
    }
    return TRUE;
}
// Runs from the message loop of the busy dialog. The timer repeats, so a tick that comes before
// the dialog is visible does nothing and the next one tries again.
void CALLBACK PressButton(HWND, UINT, UINT_PTR timer, DWORD) {
    HWND dialog = nullptr;
    EnumThreadWindows(GetCurrentThreadId(), &FindDialog, reinterpret_cast<LPARAM>(&dialog));
    if (dialog) {
        // Stops the timer before pressing, so that the button is pressed only once. The command is
        // posted, which lets this callback return before the dialog handles it.
        KillTimer(nullptr, timer);
        PostMessageA(dialog, WM_COMMAND, MAKEWPARAM(g_pressId, BN_CLICKED), 0);
    }
}

TEST_F(OleDataTest, MessageFilterAnswers) {
    CFwOleMessageFilter* filter = FwGetMessageFilter();
    ASSERT_NE(filter, nullptr);
    ASSERT_TRUE(filter->IsRegistered());
    IMessageFilter* f = filter->GetMessageFilter();
    EXPECT_EQ(f->HandleInComingCall(CALLTYPE_TOPLEVEL, nullptr, 0, nullptr), static_cast<DWORD>(SERVERCALL_ISHANDLED));
    filter->BeginBusyState();
    // The answer counts only between BeginBusyState and EndBusyState; before and after, calls are
    // handled as usual.
    filter->SetBusyAnswer(SERVERCALL_REJECTED);
    EXPECT_EQ(f->HandleInComingCall(CALLTYPE_TOPLEVEL, nullptr, 0, nullptr), static_cast<DWORD>(SERVERCALL_REJECTED));
    EXPECT_EQ(f->HandleInComingCall(CALLTYPE_TOPLEVEL_CALLPENDING, nullptr, 0, nullptr),
              static_cast<DWORD>(SERVERCALL_REJECTED));
    // Calls nested in one of ours still go through.
    EXPECT_EQ(f->HandleInComingCall(CALLTYPE_NESTED, nullptr, 0, nullptr), static_cast<DWORD>(SERVERCALL_ISHANDLED));
    filter->EndBusyState();
    EXPECT_EQ(f->HandleInComingCall(CALLTYPE_TOPLEVEL, nullptr, 0, nullptr), static_cast<DWORD>(SERVERCALL_ISHANDLED));

    // COM reads the return value as follows: -1 cancels the call, 0 to 99 retries at once, and a
    // larger number is a wait in milliseconds. A rejected call is cancelled without asking.
    EXPECT_EQ(f->RetryRejectedCall(nullptr, 0, SERVERCALL_REJECTED), static_cast<DWORD>(-1));
    filter->SetRetryAnswer(5000);
    // 100 ms have passed out of 5000, so no dialog appears. As the value is unsigned, a cancel
    // would be 0xFFFFFFFF and fail this comparison.
    EXPECT_LT(f->RetryRejectedCall(nullptr, 100, SERVERCALL_RETRYLATER), 1000u);  // waits quietly first

    // Past the retry time the busy dialog decides: retry now, or cancel.
    struct Case {
        UINT button;
        DWORD answer;
    };
    for (Case c : {Case{101, 0u}, Case{IDCANCEL, static_cast<DWORD>(-1)}}) {
        g_pressId = c.button;
        // A timer without a window gets its ID from the system, and PressButton receives that ID
        // and uses it to stop the timer. It must be set before the call below, which blocks until
        // the dialog is closed.
        SetTimer(nullptr, 0, 50, &PressButton);
        EXPECT_EQ(f->RetryRejectedCall(nullptr, 6000, SERVERCALL_RETRYLATER), c.answer) << c.button;
        // The flag must be down again once the dialog has closed, whichever button was pressed.
        EXPECT_FALSE(filter->m_bUnblocking);
    }
    filter->AllowBusyDialog(FALSE);
    // 6000 ms is past the limit, but with the dialog switched off the filter just keeps waiting.
    // No timer is set here, so a dialog would block the test.
    EXPECT_LT(f->RetryRejectedCall(nullptr, 6000, SERVERCALL_RETRYLATER), 1000u);
    // The filter was not created by this test, so the dialog is switched on again for later users.
    filter->AllowBusyDialog(TRUE);
}

}  // namespace
