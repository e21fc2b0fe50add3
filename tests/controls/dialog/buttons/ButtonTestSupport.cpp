/*
 * Gives the button tests a real dialog that records what its controls report, ways to send them
 * mouse input, and means to read back their pixels and accessible properties. SetUp installs the
 * control classes before it creates the dialog, since the template's items need them. Messages
 * sent to a control reach RecordingDialog as notifications, which go into heard and come out again
 * through Codes. Render works on a memory bitmap, so its result does not depend on what covers the
 * window.
 */
#include "ButtonTestSupport.h"

#include "WindowTestKit.h"
#include "framework/FwException.h"
#include "framework/FwWinApp.h"
#include "controls/dialog/DialogControls.h"
#include "controls/dialog/buttons/QNPopupMenuButton.h"
#include "controls/dialog/buttons/QNStateButton.h"
#include "uilib/accessibility/QxAccessibleBase.h"
#include "uilib/controls/QxControlFactories.h"

namespace {

// The framework's windows need an application; exceptions in window
// procedures are not shown in tests.
class ButtonTestApp : public CFwWinApp {
public:
    ButtonTestApp() : CFwWinApp("ButtonTest") {}
    LRESULT ProcessWndProcException(CFwException* e, const MSG* msg) override {
        return CFwWinApp::DefaultWndProcException(e, msg, FALSE);
    }
};

}  // namespace

BOOL RecordingDialog::OnCommand(WPARAM wParam, LPARAM lParam) {
    // lParam is the control's window; it is 0 for commands from menus and accelerators, which are
    // not recorded.
    if (lParam) {
        HWND from = reinterpret_cast<HWND>(lParam);
        auto* button = dynamic_cast<CQNStateButton*>(CFwWnd::FromHandlePermanent(from));
        // Library buttons are asked directly and system buttons by message. This happens inside
        // the notification, so a test can tell whether a toggle flipped before or after it told
        // its parent.
        int check = button ? button->GetCheck() : static_cast<int>(::SendMessageA(from, BM_GETCHECK, 0, 0));
        heard.push_back({WM_COMMAND, LOWORD(wParam), HIWORD(wParam), 0, check});
    }
    return CQxDialog::OnCommand(wParam, lParam);
}

BOOL RecordingDialog::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) {
    auto* record = reinterpret_cast<const NMPOPUPMENUBUTTON*>(lParam);
    heard.push_back({WM_NOTIFY, static_cast<int>(wParam), record->hdr.code, record->nID, 0});
    // This notification wants an answer, so the test's prepared value is returned and the base
    // class does not see it.
    if (record->hdr.code == kPopupMenuChar) {
        *result = menuCharAnswer;
        return TRUE;
    }
    return CQxDialog::OnNotify(wParam, lParam, result);
}

COLORREF Rendered::At(int x, int y) const {
    DWORD p = pixels[static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)];
    // A DIB pixel is 0x00RRGGBB while a COLORREF is 0x00BBGGRR, so red and blue change places:
    // 0x00FF0000 becomes RGB(255, 0, 0), which is 0x000000FF.
    return RGB((p >> 16) & 0xFF, (p >> 8) & 0xFF, p & 0xFF);
}

// The right and bottom edges are exclusive, and the rectangle must lie within the picture because
// At does not check its arguments.
bool Rendered::Contains(const RECT& rc, COLORREF colour) const {
    for (int y = rc.top; y < rc.bottom; ++y)
        for (int x = rc.left; x < rc.right; ++x)
            if (At(x, y) == colour)
                return true;
    return false;
}

Rendered Render(HWND window) {
    Rendered out;
    RECT client = {};
    ::GetClientRect(window, &client);
    out.width = client.right;
    out.height = client.bottom;
    BITMAPINFO info = {};
    info.bmiHeader.biSize = sizeof(info.bmiHeader);
    info.bmiHeader.biWidth = out.width;
    // A negative height makes the rows run from top to bottom, which the index y * width + x in At
    // depends on. At 32 bits a row needs no padding.
    info.bmiHeader.biHeight = -out.height;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    void* bits = nullptr;
    HDC screen = ::GetDC(nullptr);
    HDC dc = ::CreateCompatibleDC(screen);
    ::ReleaseDC(nullptr, screen);
    HBITMAP dib = ::CreateDIBSection(dc, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    HGDIOBJ old = ::SelectObject(dc, dib);
    ::SendMessageA(window, WM_PRINTCLIENT, reinterpret_cast<WPARAM>(dc), PRF_CLIENT);
    ::GdiFlush();
    // GDI may queue its drawing, so the bits are read only after GdiFlush. They are copied here
    // because deleting the bitmap also frees them.
    auto* p = static_cast<const DWORD*>(bits);
    out.pixels.assign(p, p + static_cast<size_t>(out.width) * static_cast<size_t>(out.height));
    ::SelectObject(dc, old);
    ::DeleteObject(dib);
    ::DeleteDC(dc);
    return out;
}

void ButtonDialogTest::SetUp() {
    static ButtonTestApp app;
    // Being static, this runs once, on the thread of the first test, and COM stays initialised for
    // the later ones.
    static const HRESULT com = ::CoInitialize(nullptr);  // accessibility objects cross COM
    (void)com;
    InstallControlFactories();
    InstallDialogControls();
    ASSERT_TRUE(dialog.Create(7100));
    dialog.ShowWindow(SW_SHOW);
    ::SetForegroundWindow(dialog.m_hWnd);
    pctest::PumpPending();
}

void ButtonDialogTest::TearDown() {
    // A test that stops in the middle of a press leaves the capture set, which would carry over
    // into the next test.
    if (::GetCapture())
        ::ReleaseCapture();
    dialog.DestroyWindow();
    pctest::PumpPending();
}

void ButtonDialogTest::Press(HWND window, int x, int y) {
    ::SendMessageA(window, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(x, y));
}

void ButtonDialogTest::Move(HWND window, int x, int y) {
    ::SendMessageA(window, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(x, y));
}

void ButtonDialogTest::Release(HWND window, int x, int y) {
    ::SendMessageA(window, WM_LBUTTONUP, 0, MAKELPARAM(x, y));
}

// Keeps the order of arrival and covers both WM_COMMAND and WM_NOTIFY codes of the control.
std::vector<UINT> ButtonDialogTest::Codes(int id) const {
    std::vector<UINT> codes;
    for (const Heard& h : dialog.heard)
        if (h.id == id)
            codes.push_back(h.code);
    return codes;
}

// The caller owns the reference and has to release it.
IAccessible* AccessibleOf(HWND window) {
    if (!IsAccessibilityAvailable())  // loads the accessibility library
        return nullptr;
    void* object = nullptr;
    if (FAILED(CallAccessibleObjectFromWindow(window, static_cast<DWORD>(OBJID_CLIENT), kIAccessible, &object)))
        return nullptr;
    return static_cast<IAccessible*>(object);
}

namespace {

// Takes over the string and frees it in every case; SysFreeString accepts null. A failed call and
// an empty text both come out as an empty string.
std::wstring Take(HRESULT hr, BSTR text) {
    std::wstring out = SUCCEEDED(hr) && text ? std::wstring(text, ::SysStringLen(text)) : std::wstring();
    ::SysFreeString(text);
    return out;
}

// -1 stands for a failed call or a value that is not a VT_I4.
long TakeLong(HRESULT hr, VARIANT& v) { return SUCCEEDED(hr) && v.vt == VT_I4 ? v.lVal : -1; }

}  // namespace

std::wstring AccName(IAccessible* acc) {
    BSTR text = nullptr;
    HRESULT hr = acc->get_accName(ChildIdVariant(0), &text);
    return Take(hr, text);
}

std::wstring AccShortcut(IAccessible* acc) {
    BSTR text = nullptr;
    HRESULT hr = acc->get_accKeyboardShortcut(ChildIdVariant(0), &text);
    return Take(hr, text);
}

std::wstring AccDefaultAction(IAccessible* acc) {
    BSTR text = nullptr;
    HRESULT hr = acc->get_accDefaultAction(ChildIdVariant(0), &text);
    return Take(hr, text);
}

long AccRole(IAccessible* acc) {
    VARIANT v;
    ::VariantInit(&v);
    // v goes in by reference, so TakeLong sees what the call stored in it.
    return TakeLong(acc->get_accRole(ChildIdVariant(0), &v), v);
}

long AccState(IAccessible* acc) {
    VARIANT v;
    ::VariantInit(&v);
    return TakeLong(acc->get_accState(ChildIdVariant(0), &v), v);
}

// The bitmap must not be selected into another DC, or it cannot be selected here and the pixel
// read is not its own.
COLORREF BitmapPixel(HBITMAP bitmap, int x, int y) {
    HDC dc = ::CreateCompatibleDC(nullptr);
    HGDIOBJ old = ::SelectObject(dc, bitmap);
    COLORREF colour = ::GetPixel(dc, x, y);
    ::SelectObject(dc, old);
    ::DeleteDC(dc);
    return colour;
}
