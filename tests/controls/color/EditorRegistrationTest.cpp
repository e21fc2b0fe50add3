// A plain dialog template that names the gradation bar, the line-style and
// hatching controls and the display icon by window class gets the
// library's controls behind its items.
#include "PickerTestKit.h"

#include <cstring>
#include <string>
#include <vector>

#include "controls/color/QNDispIconControl.h"
#include "controls/color/QNGradationBar.h"
#include "controls/color/QNHatchingPatternEdit.h"
#include "controls/color/QNHatchingPatternView.h"
#include "controls/color/QNLineStyleEdit.h"
#include "controls/color/QNLineStyleView.h"

namespace pickertest {
namespace {

// A DLGTEMPLATE whose items name their window classes as text.
class NamedClassTemplate {
public:
    // Writes the header in the fixed order of the format: the structure, no menu, the standard
    // dialog class, an empty title, then font size and face. DS_SETFONT makes the last two part of
    // the header; without that style they would be read as the start of an item.
    NamedClassTemplate() {
        DLGTEMPLATE head{};
        head.style = WS_POPUP | WS_VISIBLE | DS_SETFONT;
        head.cx = 300;
        head.cy = 200;
        Raw(&head, sizeof head);
        Word(0);
        Word(0);
        Text(L"");
        Word(9);
        Text(L"MS UI Gothic");
    }
    void Item(const wchar_t* className, int id, short y, DWORD style = 0) {
        // Items have to start on a four-byte boundary. The header takes 52 bytes and needs no
        // padding, but an item of class QNLineStyleView10 takes 58, so two zero bytes go before
        // the next one.
        while (m_bytes.size() % 4)
            m_bytes.push_back(0);
        DLGITEMTEMPLATE item{};
        item.style = WS_CHILD | WS_VISIBLE | style;
        item.x = 5;
        item.y = y;
        item.cx = 120;
        item.cy = 24;
        item.id = static_cast<WORD>(id);
        Raw(&item, sizeof item);
        Text(className);
        Text(L"");
        // The item has no creation data.
        Word(0);
        const WORD count = ++m_count;
        // The item count in the header is updated with each item, so the template can be used
        // after any call.
        std::memcpy(m_bytes.data() + offsetof(DLGTEMPLATE, cdit), &count, sizeof count);
    }
    // The pointer lasts until the next Item call, which may move the bytes.
    const DLGTEMPLATE* Get() const { return reinterpret_cast<const DLGTEMPLATE*>(m_bytes.data()); }

private:
    void Raw(const void* data, std::size_t size) {
        const auto* p = static_cast<const BYTE*>(data);
        m_bytes.insert(m_bytes.end(), p, p + size);
    }
    void Word(WORD w) { Raw(&w, sizeof w); }
    // The terminating null is copied too, since the format finds the end of a text by it.
    void Text(const wchar_t* text) { Raw(text, (std::wcslen(text) + 1) * sizeof(wchar_t)); }

    std::vector<BYTE> m_bytes;
    WORD m_count = 0;
};

// TRUE for WM_INITDIALOG lets the dialog manager set the first focus; FALSE leaves other messages
// to its default handling.
INT_PTR CALLBACK PlainProc(HWND, UINT msg, WPARAM, LPARAM) { return msg == WM_INITDIALOG; }

class EditorRegistrationTest : public PickerTest {};

TEST_F(EditorRegistrationTest, DialogTemplatesNameTheControlsByClass) {
    NamedClassTemplate dialog;
    const wchar_t* classes[] = {L"QNGradationBar10", L"QNLineStyleView10", L"QNLineStyleEdit10",
                                L"QNHatchingPatternView10", L"QNHatchingPatternEdit10", L"QNDispIcon10"};
    // Items are 24 units high and 28 apart, so the six do not overlap. Their ids, 900 to 905,
    // follow the order of the class names.
    for (int i = 0; i < 6; ++i)
        dialog.Item(classes[i], 900 + i, static_cast<short>(5 + 28 * i));
    // Without DS_NOFAILCREATE one unknown window class makes the whole dialog fail, so a window
    // here already shows that the six classes are registered.
    HWND window = ::CreateDialogIndirectParamW(::GetModuleHandleW(nullptr), dialog.Get(), parent.m_hWnd, &PlainProc, 0);
    ASSERT_NE(window, nullptr) << ::GetLastError();
    EXPECT_NE(ControlOf<CQNGradationBar>(::GetDlgItem(window, 900)), nullptr);
    EXPECT_NE(ControlOf<CQNLineStyleView>(::GetDlgItem(window, 901)), nullptr);
    EXPECT_NE(ControlOf<CQNLineStyleEdit>(::GetDlgItem(window, 902)), nullptr);
    EXPECT_NE(ControlOf<CQNHatchingPatternView>(::GetDlgItem(window, 903)), nullptr);
    EXPECT_NE(ControlOf<CQNHatchingPatternEdit>(::GetDlgItem(window, 904)), nullptr);
    EXPECT_NE(ControlOf<CQNDispIconControl>(::GetDlgItem(window, 905)), nullptr);
    for (int i = 0; i < 6; ++i) {
        wchar_t name[64] = {};
        ::GetClassNameW(::GetDlgItem(window, 900 + i), name, 64);
        EXPECT_EQ(::GetClassLongW(::GetDlgItem(window, 900 + i), GCL_STYLE) & CS_PARENTDC,
                  static_cast<DWORD>(CS_PARENTDC))
            << std::string(name, name + std::wcslen(name));
    }
    ::DestroyWindow(window);
}

// Tabbing onto a view moves the focus on to the next control; a click does not give it the focus.
TEST_F(EditorRegistrationTest, TheViewsPassTheFocusOnInADialog) {
    for (const wchar_t* view : {L"QNLineStyleView10", L"QNHatchingPatternView10"}) {
        NamedClassTemplate dialog;
        // An edit field stands on either side of the view, so passing the focus forward to 912 can
        // be told from going back to 910.
        dialog.Item(L"EDIT", 910, 5, WS_TABSTOP | WS_BORDER);
        dialog.Item(view, 911, 35, WS_TABSTOP);
        dialog.Item(L"EDIT", 912, 65, WS_TABSTOP | WS_BORDER);
        HWND window =
            ::CreateDialogIndirectParamW(::GetModuleHandleW(nullptr), dialog.Get(), parent.m_hWnd, &PlainProc, 0);
        ASSERT_NE(window, nullptr);
        ::SetFocus(::GetDlgItem(window, 911));
        // The dialog's own message loop: the posted Tab goes through IsDialogMessage.
        const DWORD until = ::GetTickCount() + 2000;
        // Ends when the focus arrives or after two seconds, so a view that keeps the focus fails
        // the check below instead of hanging the test.
        while (::GetFocus() != ::GetDlgItem(window, 912) && ::GetTickCount() < until) {
            MSG msg;
            if (!::PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
                ::MsgWaitForMultipleObjects(0, nullptr, FALSE, 20, QS_ALLINPUT);
                // The wait ends after 20 ms at the latest, so the time limit is looked at again
                // even when no message comes.
                continue;
            }
            if (!::IsDialogMessageW(window, &msg)) {
                ::TranslateMessage(&msg);
                ::DispatchMessageW(&msg);
            }
        }
        EXPECT_EQ(::GetFocus(), ::GetDlgItem(window, 912)) << std::string(view, view + std::wcslen(view));
        ::DestroyWindow(window);
    }
}

}  // namespace
}  // namespace pickertest
