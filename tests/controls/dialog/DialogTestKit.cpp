/*
 * Sets up a process-wide application object, control factories and a plain parent window, so that
 * library controls can be created by class name and driven with sent messages. CreateTestParent
 * has to run before CreateTableControl, because it installs the factories that give those class
 * names their controls.
 */
#include "DialogTestKit.h"

#include <cstring>
#include <string>

#include "controls/dialog/DialogControls.h"
#include "framework/FwException.h"
#include "framework/FwWinApp.h"
#include "uilib/controls/QxControlClass.h"
#include "uilib/controls/QxControlFactories.h"

void PrintTo(const ControlEvent& e, std::ostream* os) {
    *os << "{" << e.id << ", " << e.dispid << ", " << e.a << ", " << e.b << "}";
}

namespace {

class DialogTestApp : public CFwWinApp {
public:
    DialogTestApp() : CFwWinApp("DialogControlTest") {}
    LRESULT ProcessWndProcException(CFwException* e, const MSG* msg) override {
        return CFwWinApp::DefaultWndProcException(e, msg, FALSE);
    }
};

}  // namespace

HFONT TestDialogFont() {
    static HFONT font = ::CreateFontW(-12, 0, 0, 0, FW_NORMAL, 0, 0, 0, SHIFTJIS_CHARSET, 0, 0, 0, 0, L"MS UI Gothic");
    return font;
}

bool CreateTestParent(CFwWnd& parent, int x, int y, int width, int height) {
    // The function-local static makes one application on the first call and keeps it for later
    // tests. Registering the window class again just fails, and CreateEx then uses the class
    // already there.
    static DialogTestApp app;
    InstallControlFactories();
    InstallDialogControls();
    WNDCLASSA wc{};
    wc.lpfnWndProc = &::DefWindowProcA;
    wc.hInstance = ::GetModuleHandleA(nullptr);
    wc.hbrBackground = ::GetSysColorBrush(COLOR_BTNFACE);
    wc.lpszClassName = "DialogTestParent";
    ::RegisterClassA(&wc);
    BOOL ok = parent.CreateEx(0, "DialogTestParent", "parent", WS_POPUP | WS_VISIBLE | WS_CLIPCHILDREN, x, y, width,
                              height, nullptr, 0);
    if (ok)
        ::SetForegroundWindow(parent.m_hWnd);
    return ok != FALSE;
}

HWND CreateTableControl(HWND parent, const char* className, int id, int x, int y, int cx, int cy, DWORD style) {
    HINSTANCE instance = ::GetModuleHandleA(nullptr);
    // Widening char by char is right only for ASCII class names.
    std::wstring wide(className, className + std::strlen(className));
    if (!RegisterLibraryClassByName(wide.c_str(), instance))
        return nullptr;
    return ::CreateWindowExA(0, className, "", style, x, y, cx, cy, parent,
                             reinterpret_cast<HMENU>(static_cast<UINT_PTR>(id)), instance, nullptr);
}

// The key-up lParam sets the previous-state and transition bits and a repeat count of 1. No
// WM_CHAR follows, since nothing translates the messages.
void PressKey(HWND window, UINT vk) {
    ::SendMessageA(window, WM_KEYDOWN, vk, 1);
    ::SendMessageA(window, WM_KEYUP, vk, 0xC0000001);
}
