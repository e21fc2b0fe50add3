#include "DropDownTestSupport.h"

#include <ostream>

#include "controls/dialog/DialogControls.h"
#include "framework/FwException.h"
#include "framework/FwWinApp.h"
#include "uilib/controls/QxControlClass.h"
#include "uilib/controls/QxControlFactories.h"

namespace {

class DropTestApp : public CFwWinApp {
public:
    DropTestApp() : CFwWinApp("DropDownControlTest") {}
    LRESULT ProcessWndProcException(CFwException* e, const MSG* msg) override {
        return CFwWinApp::DefaultWndProcException(e, msg, FALSE);
    }
};

HFONT DialogFont() {
    static HFONT font = ::CreateFontW(-12, 0, 0, 0, FW_NORMAL, 0, 0, 0, SHIFTJIS_CHARSET, 0, 0, 0, 0, L"MS UI Gothic");
    return font;
}

}  // namespace

void PrintTo(const DropEvent& e, std::ostream* os) {
    *os << "{" << e.id << ", " << e.dispid << ", " << e.a << ", " << e.b << "}";
}

LRESULT DropEventParent::WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg == WM_GETFONT)
        return reinterpret_cast<LRESULT>(DialogFont());
    return CFwWnd::WindowProc(msg, wParam, lParam);
}

FW_BEGIN_EVENTSINK_MAP(DropEventParent, CFwWnd)
    FW_ON_EVENT_RANGE(DropEventParent, 1, 0xFFFF, 2, OnOpening, reinterpret_cast<const BYTE*>(""))
    FW_ON_EVENT_RANGE(DropEventParent, 1, 0xFFFF, 5, OnClosed, reinterpret_cast<const BYTE*>("\x03\x0B"))
    FW_ON_EVENT_RANGE(DropEventParent, 1, 0xFFFF, 6, OnChanged, reinterpret_cast<const BYTE*>("\x03\x03"))
FW_END_EVENTSINK_MAP()

bool CreateDropParent(DropEventParent& parent, int x, int y, int width, int height) {
    static DropTestApp app;
    InstallControlFactories();
    InstallDialogControls();
    WNDCLASSA wc{};
    wc.lpfnWndProc = &::DefWindowProcA;
    wc.hInstance = ::GetModuleHandleA(nullptr);
    wc.hbrBackground = ::GetSysColorBrush(COLOR_BTNFACE);
    wc.lpszClassName = "DropTestParent";
    ::RegisterClassA(&wc);
    BOOL ok = parent.CreateEx(0, "DropTestParent", "parent", WS_POPUP | WS_VISIBLE | WS_CLIPCHILDREN, x, y, width,
                              height, nullptr, 0);
    if (ok)
        ::SetForegroundWindow(parent.m_hWnd);
    return ok != FALSE;
}

HWND CreateDropControl(HWND parent, const char* className, int id, int x, int y, int cx, int cy) {
    HINSTANCE instance = ::GetModuleHandleA(nullptr);
    std::wstring wide(className, className + strlen(className));
    if (!RegisterLibraryClassByName(wide.c_str(), instance))
        return nullptr;
    return ::CreateWindowExA(0, className, "", WS_CHILD | WS_VISIBLE | WS_TABSTOP, x, y, cx, cy, parent,
                             reinterpret_cast<HMENU>(static_cast<UINT_PTR>(id)), instance, nullptr);
}

void PressKey(HWND window, UINT vk) {
    ::SendMessageA(window, WM_KEYDOWN, vk, 1);
    ::SendMessageA(window, WM_KEYUP, vk, 0xC0000001);
}

void PressAltKey(HWND window, UINT vk) {
    ::SendMessageA(window, WM_SYSKEYDOWN, vk, 1 | (1 << 29));
    ::SendMessageA(window, WM_SYSKEYUP, vk, 0xE0000001);
}

void SendMouse(HWND window, UINT msg, POINT point, WPARAM keys) {
    ::SendMessageA(window, msg, keys, MAKELPARAM(point.x, point.y));
}

POINT MapPoint(HWND from, HWND to, POINT point) {
    ::MapWindowPoints(from, to, &point, 1);
    return point;
}

POINT Centre(const RECT& rc) { return {(rc.left + rc.right) / 2, (rc.top + rc.bottom) / 2}; }

// ---- the colour select ----

ColourSelect::ColourSelect() : CQNDropDownSelectBase(std::make_unique<CQNLeadItemSelectPopup>()) {}

COLORREF ColourSelect::Colour(int index) {
    return RGB((index * 53) % 256, (index * 97 + 40) % 256, (index * 31 + 120) % 256);
}

namespace {
void Fill(HDC dc, const RECT& rect, COLORREF colour) {
    ::SetBkColor(dc, colour);
    ::ExtTextOutW(dc, 0, 0, ETO_OPAQUE, &rect, nullptr, 0, nullptr);
}
}  // namespace

void ColourSelect::DrawValue(HDC dc, const RECT& rect) {
    Fill(dc, rect, ::GetSysColor(COLOR_WINDOW));
    if (GetCurSel() < 0)
        return;
    RECT swatch = rect;
    ::InflateRect(&swatch, -3, -3);
    Fill(dc, swatch, Colour(GetCurSel()));
}

void ColourSelect::DrawItem(HDC dc, int index, const RECT& rect, bool selected) {
    Fill(dc, rect, ::GetSysColor(selected ? COLOR_HIGHLIGHT : COLOR_WINDOW));
    RECT swatch = rect;
    ::InflateRect(&swatch, -2, -2);
    Fill(dc, swatch, Colour(index));
}

void ColourSelect::PaintBackground(HDC dc, const RECT& rect) { Fill(dc, rect, ::GetSysColor(COLOR_WINDOW)); }

void InstallColourSelect() { InstallControlFactory(L"CQNDropDownColorSelect", &CreateLibraryControl<ColourSelect>); }
