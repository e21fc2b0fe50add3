/*
 * Implements the properties, methods, events and message handling that custom controls share.
 * Border, edge, text and enabled state are applied to the owner's window, while colours, font and
 * extent are kept in this object. Messages enter through OnWindowMessage, which raises the events
 * enabled in m_dwEventMask and passes most messages on to the previous window procedure.
 * FireEventV packs the event arguments into VARIANTs and routes them to the handlers. A handler
 * can destroy the window, so the message code compares the handle again after raising an event.
 * The handle is read from the owner each time, so the owner must outlive this object.
 */
#include "uilib/controls/QxStockDispatch.h"

#include <olectl.h>

#include <cstring>
#include <vector>

#include "framework/FwArchive.h"
#include "framework/FwEventSinkMap.h"
#include "framework/FwException.h"
#include "framework/FwPropExchange.h"
#include "framework/FwWinApp.h"
#include "framework/FwWnd.h"
#include "uilib/base/QxWindowMaps.h"
#include "uilib/text/WideString.h"

namespace {

// A UTF-16 unit as a code page 932 code (lead << 8 | trail for two bytes).
UINT Cp932CodeOf(wchar_t ch) {
    // For example, U+3042 converts to the bytes 82 A0 and yields 0x82A0, while 'A' yields 0x41. An
    // empty conversion yields 0.
    const std::string bytes = WideToCp932(std::wstring_view(&ch, 1));
    if (bytes.size() == 2)
        return static_cast<UINT>(static_cast<BYTE>(bytes[0])) << 8 | static_cast<BYTE>(bytes[1]);
    return bytes.empty() ? 0 : static_cast<BYTE>(bytes[0]);
}

WPARAM WideOfCp932Code(UINT code) {
    std::string bytes;
    // The reverse of Cp932CodeOf: 0x82A0 is split into 82 and A0, lead byte first, and a code up
    // to 0xFF stays one byte. Only the first UTF-16 unit of the result is returned.
    if (code > 0xFF)
        bytes.push_back(static_cast<char>(code >> 8));
    bytes.push_back(static_cast<char>(code & 0xFF));
    const std::wstring wide = Cp932ToWide(bytes);
    return wide.empty() ? 0 : wide[0];
}

// 16-bit values are stored sign-extended (Appearance, BorderStyle).
long FlagValue(bool on) { return static_cast<long>(static_cast<short>(on ? 1 : 0)); }

void StoreLong(void* out, long value) { *static_cast<long*>(out) = value; }

bool HasStyleBit(HWND hwnd, bool extended, DWORD bit) {
    return (::GetWindowLongPtrW(hwnd, extended ? GWL_EXSTYLE : GWL_STYLE) & bit) != 0;
}

// Sets or clears a style bit; true when it changed.
bool SetStyleBit(HWND hwnd, bool extended, DWORD bit, bool on) {
    // A null window counts as unchanged, so callers skip the frame update.
    if (!hwnd || HasStyleBit(hwnd, extended, bit) == on)
        return false;
    if (extended)
        CFwWnd::ModifyStyleEx(hwnd, on ? 0 : bit, on ? bit : 0, 0);
    else
        CFwWnd::ModifyStyle(hwnd, on ? 0 : bit, on ? bit : 0, 0);
    return true;
}

// A persisted OLE colour, kept as a colour reference.
void LoadColor(CFwPropExchange* px, const char* name, OLE_COLOR& target) {
    // Read into a local first, so target keeps its old colour if the translation fails. A system
    // colour is fixed at load time: 0x80000005 becomes the RGB value COLOR_WINDOW has at that
    // moment and does not follow later scheme changes.
    OLE_COLOR color = 0;
    FwPropColor(px, name, color);
    COLORREF translated = 0;
    if (SUCCEEDED(::OleTranslateColor(color, nullptr, &translated)))
        target = translated;
}

// A persisted 16-bit flag applied to a style bit of the window.
void LoadStyleFlag(CFwPropExchange* px, const char* name, HWND hwnd, bool extended, DWORD bit) {
    // The value is exchanged even when there is no window; only SetStyleBit then does nothing.
    short value = 0;
    FwPropShort(px, name, value);
    SetStyleBit(hwnd, extended, bit, value != 0);
}

// The caller owns the result and frees it with SysFreeString. Null text is converted as an empty
// string.
BSTR NewBstrFromAnsi(const char* text) {
    const std::wstring wide = Cp932ToWide(text ? text : "");
    return ::SysAllocStringLen(wide.data(), static_cast<UINT>(wide.size()));
}

}  // namespace

UINT GetControlQueryMessage() {
    // Registered once per process. Windows gives the same number to everyone who registers the
    // same string, so the text must not change.
    static const UINT message = ::RegisterWindowMessageA("Qfex Window Message for Getting IQxCtrl");
    return message;
}

IQxControlDispatch* FindControlDispatch(HWND hwnd) {
    if (!hwnd)
        return nullptr;
    return static_cast<IQxControlDispatch*>(CQxControlMap::Instance().Find(hwnd));
}

short CurrentShiftState() {
    short state = 0;
    // GetKeyState sets the high bit of a short while the key is down, which makes it negative.
    // Shift and Ctrl together give 1 | 2 = 3.
    if (::GetKeyState(VK_SHIFT) < 0)
        state |= 1;
    if (::GetKeyState(VK_CONTROL) < 0)
        state |= 2;
    if (::GetKeyState(VK_MENU) < 0)
        state |= 4;
    return state;
}

HRESULT IQxControlDispatch::CallPutProperty(DISPID id, VARTYPE type, ...) {
    va_list args;
    va_start(args, type);
    // PutProperty is virtual and takes a va_list, so overrides in derived controls also see calls
    // made through this variadic wrapper.
    HRESULT hr = PutProperty(id, type, args);
    va_end(args);
    return hr;
}

HRESULT IQxControlDispatch::CallInvoke(DISPID id, WORD flags, VARTYPE returnType, void* result,
                                       const BYTE* paramTypes, ...) {
    va_list args;
    va_start(args, paramTypes);
    HRESULT hr = Invoke(id, flags, returnType, result, paramTypes, args);
    va_end(args);
    return hr;
}

CQxStockDispatch::CQxStockDispatch(CFwWnd* owner)
    : m_pOwner(owner), m_backColor(::GetSysColor(COLOR_WINDOW)), m_foreColor(::GetSysColor(COLOR_WINDOWTEXT)) {
    // The colours start as plain RGB values taken from the system, not as system indexes, until a
    // property or setter replaces them.
    m_font.InitializeFont();
}

// Unregistering reads m_hWnd from the owner, so this must run before the owner's CFwWnd part is
// gone. An embedded member meets that, since members are destroyed before base classes.
CQxStockDispatch::~CQxStockDispatch() { UnregisterWindow(); }

HWND CQxStockDispatch::GetSafeHwnd() const { return m_pOwner ? m_pOwner->m_hWnd : nullptr; }

BOOL CQxStockDispatch::GetEnabled() const {
    HWND hwnd = GetSafeHwnd();
    // With no window the style reads as 0, so the control reports itself enabled. The result is
    // exactly 0 or 1, which PutProperty relies on when comparing.
    return (::GetWindowLongPtrW(hwnd, GWL_STYLE) & WS_DISABLED) ? 0 : 1;
}

COLORREF CQxStockDispatch::TranslatedBackColor() const {
    // Stays 0, which is black, if the stored value cannot be translated.
    COLORREF color = 0;
    ::OleTranslateColor(m_backColor, nullptr, &color);
    return color;
}

COLORREF CQxStockDispatch::TranslatedForeColor() const {
    COLORREF color = 0;
    ::OleTranslateColor(m_foreColor, nullptr, &color);
    return color;
}

void CQxStockDispatch::Invalidate() {
    if (HWND hwnd = GetSafeHwnd())
        ::InvalidateRect(hwnd, nullptr, TRUE);
}

// Windows caches the frame measurements, so a changed border or edge style shows only after
// SWP_FRAMECHANGED makes it recalculate the non-client area. Position, size, order and activation
// are left alone.
void CQxStockDispatch::ReapplyFrame() {
    ::SetWindowPos(GetSafeHwnd(), nullptr, 0, 0, 0, 0,
                   SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
}

HRESULT CQxStockDispatch::RegisterWindow(HWND hwnd) {
    // The handle must be the owner's current one, because UnregisterWindow later looks the entry
    // up by that same handle.
    if (!hwnd || !m_pOwner || m_pOwner->m_hWnd != hwnd)
        return E_INVALIDARG;
    // Stored as the interface pointer, the same type that FindControlDispatch casts back to.
    CQxControlMap::Instance().Set(hwnd, static_cast<IQxControlDispatch*>(this));
    return S_OK;
}

HRESULT CQxStockDispatch::UnregisterWindow() {
    HWND hwnd = GetSafeHwnd();
    // Only our own entry: the handle may already belong to another control.
    if (hwnd && CQxControlMap::Instance().Find(hwnd) == static_cast<IQxControlDispatch*>(this))
        CQxControlMap::Instance().Remove(hwnd);
    return S_OK;
}

HRESULT CQxStockDispatch::GetProperty(DISPID id, VARTYPE, void* value) {
    HWND hwnd = GetSafeHwnd();
    switch (id) {
    case kQxDispidAppearance:
        StoreLong(value, FlagValue(HasStyleBit(hwnd, true, WS_EX_CLIENTEDGE)));
        return S_OK;
    case kQxDispidCaption:
    case kQxDispidText: {
        // Always the live text: the window may have been changed directly.
        m_strText.Empty();
        if (m_pOwner && hwnd)
            m_pOwner->GetWindowText(m_strText);
        *static_cast<CString*>(value) = m_strText;
        return S_OK;
    }
    case kQxDispidEnabled:
        StoreLong(value, GetEnabled());
        return S_OK;
    case kQxDispidForeColor:
        StoreLong(value, static_cast<long>(m_foreColor));
        return S_OK;
    case kQxDispidBorderStyle:
        StoreLong(value, FlagValue(HasStyleBit(hwnd, false, WS_BORDER)));
        return S_OK;
    case kQxDispidBackColor:
        StoreLong(value, static_cast<long>(m_backColor));
        return S_OK;
    default:
        // An unknown id leaves value untouched.
        return E_INVALIDARG;
    }
}

HRESULT CQxStockDispatch::PutProperty(DISPID id, VARTYPE, va_list args) {
    HWND hwnd = GetSafeHwnd();
    switch (id) {
    case kQxDispidAppearance:
    case kQxDispidBorderStyle: {
        // A short passed through variable arguments is promoted to int, so it must be fetched as
        // int and narrowed afterwards.
        bool on = static_cast<short>(va_arg(args, int)) != 0;
        bool extended = id == kQxDispidAppearance;
        if (SetStyleBit(hwnd, extended, extended ? WS_EX_CLIENTEDGE : WS_BORDER, on)) {
            ReapplyFrame();
            Invalidate();
        }
        return S_OK;
    }
    case kQxDispidCaption:
    case kQxDispidText: {
        const char* text = va_arg(args, const char*);
        if (!text)
            text = "";
        if (std::strcmp(text, m_strText) != 0) {
            if (m_pOwner && hwnd)
                m_pOwner->SetWindowText(text);
            m_strText = text;
            Invalidate();
        }
        return S_OK;
    }
    case kQxDispidEnabled: {
        // Reduced to 0 or 1 to match GetEnabled. A caller passing -1 for true would otherwise
        // always look like a change.
        BOOL enable = va_arg(args, int) != 0;
        if (hwnd && enable != GetEnabled()) {
            ::EnableWindow(hwnd, enable);
            Invalidate();
        }
        return S_OK;
    }
    case kQxDispidForeColor:
    case kQxDispidBackColor: {
        // Stored without translation, so a system colour keeps its index and is resolved when it
        // is used. This differs from LoadColor, which stores the resolved RGB value.
        auto color = static_cast<OLE_COLOR>(va_arg(args, long));
        OLE_COLOR& target = id == kQxDispidForeColor ? m_foreColor : m_backColor;
        if (color != target) {
            target = color;
            Invalidate();
        }
        return S_OK;
    }
    default:
        return E_INVALIDARG;
    }
}

HRESULT CQxStockDispatch::Invoke(DISPID id, WORD flags, VARTYPE returnType, void* result, const BYTE* paramTypes,
                                 va_list args) {
    // The flags must be exactly one of the three values. A combination such as DISPATCH_METHOD |
    // DISPATCH_PROPERTYGET, which is 3, matches no case and is refused.
    switch (flags) {
    case DISPATCH_METHOD:
        // A click raised this way does not depend on kQxEventClick in the event mask, unlike one
        // made with the mouse.
        if (id == kQxDispidDoClick)
            FireEvent(FW_DISPID_CLICK, reinterpret_cast<const BYTE*>(""));
        else if (id == kQxDispidRefresh)
            Invalidate();
        else
            return E_INVALIDARG;
        return S_OK;
    case DISPATCH_PROPERTYGET:
        if (paramTypes && *paramTypes)
            return E_INVALIDARG;
        // A virtual call, so properties that a derived control adds are reached through its own
        // override. A get takes no parameters, hence the check above.
        return GetProperty(id, returnType, result);
    case DISPATCH_PROPERTYPUT:
        // A put needs exactly one parameter type: the first byte must be set and the second must
        // be the terminator.
        if (!paramTypes || !paramTypes[0] || paramTypes[1])
            return E_INVALIDARG;
        return PutProperty(id, paramTypes[0], args);
    default:
        return E_INVALIDARG;
    }
}

void CQxStockDispatch::LoadProperties(CFwPropExchange* px) {
    ExchangeExtent(px);
    ExchangeStockProps(px);
}

void CQxStockDispatch::ExchangeExtent(CFwPropExchange* px) {
    FwPropLong(px, "_ExtentX", m_lExtentX);
    FwPropLong(px, "_ExtentY", m_lExtentY);
}

void CQxStockDispatch::ExchangeStockProps(CFwPropExchange* px) {
    // The mask comes first because it decides which of the properties below are exchanged at all.
    // A value of 0x09, for instance, brings in only ForeColor and BackColor. The exchanges follow
    // the order written here, not the order of the bits.
    FwPropULong(px, "_StockProps", m_ulStockProps);
    HWND hwnd = GetSafeHwnd();
    bool changed = false;
    // Caption and Text share m_strText, so if both bits are set, the Text exchanged last is what
    // the window gets.
    if (m_ulStockProps & (kQxStockCaption | kQxStockText)) {
        if (m_ulStockProps & kQxStockCaption)
            FwPropString(px, "Caption", m_strText);
        if (m_ulStockProps & kQxStockText)
            FwPropString(px, "Text", m_strText);
        if (m_pOwner && hwnd) {
            // A failure to set the window text is reported here and goes no further, so the
            // remaining properties are still exchanged.
            try {
                m_pOwner->SetWindowText(m_strText);
            } catch (CFwException* e) {
                e->ReportError();
                e->Delete();
            }
        }
        changed = true;
    }
    if (m_ulStockProps & kQxStockForeColor) {
        LoadColor(px, "ForeColor", m_foreColor);
        changed = true;
    }
    if (m_ulStockProps & kQxStockBackColor) {
        LoadColor(px, "BackColor", m_backColor);
        changed = true;
    }
    if (m_ulStockProps & kQxStockFont) {
        // Only m_font changes. A font already held in m_hWindowFont stays in use, because
        // WindowFont looks at m_font only when that is null.
        FwPropFont(px, "Font", m_font);
        changed = true;
    }
    if (m_ulStockProps & kQxStockBorderStyle) {
        LoadStyleFlag(px, "BorderStyle", hwnd, false, WS_BORDER);
        changed = true;
    }
    if (m_ulStockProps & kQxStockEnabled) {
        BOOL enabled = TRUE;
        FwPropBool(px, "Enabled", enabled, TRUE);
        if (hwnd)
            ::EnableWindow(hwnd, enabled);
        changed = true;
    }
    if (m_ulStockProps & kQxStockAppearance) {
        LoadStyleFlag(px, "Appearance", hwnd, true, WS_EX_CLIENTEDGE);
        changed = true;
    }
    // One repaint covers all the properties changed above.
    if (changed)
        Invalidate();
}

HRESULT CQxStockDispatch::LoadFromArchive(CFwArchive& archive) {
    try {
        CFwArchivePropExchange px(archive);
        // A virtual call, so a derived control loads its own properties too. If an exception ends
        // it early, the properties already exchanged keep their new values and the caller gets
        // E_FAIL.
        LoadProperties(&px);
    } catch (CFwException* e) {
        e->Delete();
        return E_FAIL;
    }
    if (archive.IsLoading())
        Invalidate();
    return S_OK;
}

// ---------------------------------------------------------------------------
// Events

void CQxStockDispatch::FireEvent(DISPID id, const BYTE* paramTypes, ...) {
    va_list args;
    va_start(args, paramTypes);
    FireEventV(id, paramTypes, args);
    va_end(args);
}

void CQxStockDispatch::FireEventV(DISPID id, const BYTE* paramTypes, va_list args) {
    HWND hwnd = GetSafeHwnd();
    // Events go to the parent's handlers, so without a window or a parent there is nobody to
    // receive them.
    if (!hwnd || !::GetParent(hwnd))
        return;
    // The type list is a zero-terminated byte string, one byte per argument: "\x42\x02" describes
    // two.
    size_t count = paramTypes ? std::strlen(reinterpret_cast<const char*>(paramTypes)) : 0;
    std::vector<VARIANT> variants(count);
    // Last parameter first.
    for (size_t i = 0; i < count; ++i) {
        // Automation expects the arguments in reverse. For the four mouse arguments, the button (i
        // = 0) goes to variants[3] and the y coordinate (i = 3) to variants[0].
        VARIANT& v = variants[count - 1 - i];
        ::VariantInit(&v);
        BYTE type = paramTypes[i];
        // For example, 0x42 becomes VT_BYREF | VT_I2. The handler then writes into the caller's
        // own variable, which is how the key events get a changed key back.
        if (type & 0x40) {
            v.vt = static_cast<VARTYPE>((type & ~0x40) | VT_BYREF);
            v.byref = va_arg(args, void*);
            continue;
        }
        switch (type) {
        case VT_I2:
        case VT_BOOL:
            v.vt = type;
            // VT_BOOL uses this branch too, since boolVal and iVal share the same storage in the
            // union.
            v.iVal = static_cast<short>(va_arg(args, int));
            break;
        case VT_I4:
        case VT_ERROR:
            v.vt = type;
            v.lVal = va_arg(args, long);
            break;
        case VT_R4:
            v.vt = VT_R4;
            // A float is promoted to double in a variable argument list, so it has to be fetched
            // as one.
            v.fltVal = static_cast<float>(va_arg(args, double));
            break;
        case VT_DISPATCH:
        case VT_UNKNOWN:
            v.vt = type;
            // The pointer is borrowed without AddRef, and so it is not released after the event.
            v.punkVal = static_cast<IUnknown*>(va_arg(args, void*));
            break;
        case VT_VARIANT:
            // A VARIANT passed by pointer goes by reference.
            v.vt = VT_BYREF | VT_VARIANT;
            v.pvarVal = static_cast<VARIANT*>(va_arg(args, void*));
            break;
        case VT_R8:
        case VT_DATE:
            v.vt = type;
            v.dblVal = va_arg(args, double);
            break;
        case VT_CY:
            v.vt = VT_CY;
            v.cyVal.int64 = va_arg(args, LONGLONG);
            break;
        case VT_BSTR:
        case 14:  // an 8-bit string, delivered as a BSTR as well
            v.vt = VT_BSTR;
            v.bstrVal = NewBstrFromAnsi(va_arg(args, const char*));
            break;
        default:
            break;  // an empty variant, no argument taken
        }
    }
    // No named arguments. The parameters and the event live on this stack frame and are gone once
    // this method returns.
    DISPPARAMS params = {variants.empty() ? nullptr : variants.data(), nullptr, static_cast<UINT>(count), 0};
    CFwControlEvent event;
    event.m_dispid = id;
    event.m_pDispParams = &params;
    FwRouteControlEvent(hwnd, &event);
    // Only the strings allocated above are freed. Values by reference and interface pointers
    // belong to the caller.
    for (VARIANT& v : variants)
        if (v.vt == VT_BSTR)
            ::SysFreeString(v.bstrVal);
}

// ---------------------------------------------------------------------------
// Messages

LRESULT CQxStockDispatch::CallDefault(UINT msg, WPARAM wParam, LPARAM lParam, WNDPROC previous) {
    HWND hwnd = GetSafeHwnd();
    if (previous)
        return ::CallWindowProcW(previous, hwnd, msg, wParam, lParam);
    return ::DefWindowProcW(hwnd, msg, wParam, lParam);
}

HFONT CQxStockDispatch::WindowFont() {
    if (!m_hWindowFont) {
        HWND hwnd = GetSafeHwnd();
        // Stays all zero without a window, which selects the unscaled font below.
        RECT client = {};
        ::GetClientRect(hwnd, &client);
        // When both heights are known, the font is requested with the ratio of client height to
        // persisted extent, so it follows the size the control really has.
        HFONT font = (m_lExtentY > 0 && client.bottom > 0) ? m_font.GetFontHandle(client.bottom, m_lExtentY)
                                                          : m_font.GetFontHandle();
        // This message normally comes back through OnWindowMessage, which stores the font in
        // m_hWindowFont. The assignment below covers the case where it did not, such as when there
        // is no window.
        if (font && hwnd)
            ::SendMessageA(hwnd, WM_SETFONT, reinterpret_cast<WPARAM>(font), 0);
        if (!m_hWindowFont)
            m_hWindowFont = font;
    }
    return m_hWindowFont;
}

LRESULT CQxStockDispatch::OnKeyEvent(DISPID id, DWORD enableBit, UINT msg, WPARAM wParam, LPARAM lParam,
                                     WNDPROC previous) {
    if (m_dwEventMask & enableBit) {
        HWND hwnd = GetSafeHwnd();
        short key = static_cast<short>(wParam);
        // The key goes by reference and the shift state by value, so a handler can replace the key
        // or set it to 0 to swallow it.
        FireEvent(id, reinterpret_cast<const BYTE*>("\x42\x02"), &key, static_cast<int>(CurrentShiftState()));
        if (GetSafeHwnd() != hwnd || key == 0)
            return 0;
        // Widened through WORD so that a key value with its high bit set is not sign-extended. The
        // original msg is kept, so system keys still reach the default handling as system keys.
        wParam = static_cast<WORD>(key);
    }
    return CallDefault(msg, wParam, lParam, previous);
}

LRESULT CQxStockDispatch::OnChar(WPARAM wParam, LPARAM lParam, WNDPROC previous) {
    if (!(m_dwEventMask & kQxEventKeyPress))
        return CallDefault(WM_CHAR, wParam, lParam, previous);
    HWND hwnd = GetSafeHwnd();
    // The window gets UTF-16; KeyPress speaks code page 932, a double-byte
    // character as one code.
    const UINT received = Cp932CodeOf(static_cast<wchar_t>(wParam));
    // A double-byte code turns negative here: 0x82A0 becomes -32096. The cast through WORD below
    // restores 0x82A0; without it the comparison with received would fail for an unchanged
    // character.
    short ch = static_cast<short>(received);
    FireEvent(-603, reinterpret_cast<const BYTE*>("\x42"), &ch);
    if (GetSafeHwnd() != hwnd)
        return 0;
    const UINT now = static_cast<WORD>(ch);
    if (now == 0)
        return 0;
    // A key the handler left alone passes as typed (a surrogate half too).
    return CallDefault(WM_CHAR, now == received ? wParam : WideOfCp932Code(now), lParam, previous);
}

void CQxStockDispatch::ButtonDown(WORD button, WPARAM wParam, LPARAM lParam) {
    constexpr DWORD kMouseEvents = kQxEventClick | kQxEventDblClick | kQxEventMouseDown | kQxEventMouseUp;
    if (!(m_dwEventMask & kMouseEvents))
        return;
    // Capture is taken with the first button only, and it brings the release here even if the
    // mouse has left the window by then.
    if (!m_wButtonState && !(m_dwEventMask & kQxEventNoFocus))
        ::SetCapture(GetSafeHwnd());
    m_wButtonState |= button;
    if (m_dwEventMask & kQxEventMouseDown)
        FireEvent(-605, reinterpret_cast<const BYTE*>("\x02\x02\x03\x03"), static_cast<int>(button),
                  static_cast<int>(CurrentShiftState()), static_cast<long>(static_cast<short>(LOWORD(lParam))),
                  static_cast<long>(static_cast<short>(HIWORD(lParam))));
    // A new single press ends the double-click state, so the release of this button can count as a
    // click again.
    m_wDblClickState &= static_cast<WORD>(~button);
    (void)wParam;
}

void CQxStockDispatch::ButtonUp(WORD button, WPARAM, LPARAM lParam) {
    // Cleared before the events, so handlers already see the button as up.
    m_wButtonState &= static_cast<WORD>(~button);
    // The coordinates are signed: with the mouse captured, a release one pixel left of the window
    // arrives as 0xFFFF and must become -1.
    POINT pt = {static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))};
    if (m_dwEventMask & kQxEventMouseUp)
        FireEvent(-607, reinterpret_cast<const BYTE*>("\x02\x02\x03\x03"), static_cast<int>(button),
                  static_cast<int>(CurrentShiftState()), static_cast<long>(pt.x), static_cast<long>(pt.y));
    // Click follows MouseUp and is left out for the release that ends a double click. That mark is
    // set only when DblClick events are enabled; without them the second release raises another
    // Click.
    if ((m_dwEventMask & kQxEventClick) && !(m_wDblClickState & button)) {
        RECT client = {};
        // Read again because the MouseUp handler may have destroyed the window. PtInRect excludes
        // the right and bottom edges, so in a client area 100 wide a release at x = 100 is no
        // click.
        HWND hwnd = GetSafeHwnd();
        if (hwnd && ::GetClientRect(hwnd, &client) && ::PtInRect(&client, pt))
            FireEvent(FW_DISPID_CLICK, reinterpret_cast<const BYTE*>(""));
    }
    m_wDblClickState &= static_cast<WORD>(~button);
}

void CQxStockDispatch::ButtonDblClk(WORD button, WPARAM, LPARAM) {
    constexpr DWORD kMouseEvents = kQxEventClick | kQxEventDblClick | kQxEventMouseDown | kQxEventMouseUp;
    if (!(m_dwEventMask & kMouseEvents))
        return;
    if (!m_wButtonState && !(m_dwEventMask & kQxEventNoFocus))
        ::SetCapture(GetSafeHwnd());
    m_wButtonState |= button;
    // The second press raises DblClick but no MouseDown.
    if (m_dwEventMask & kQxEventDblClick) {
        FireEvent(FW_DISPID_DBLCLICK, reinterpret_cast<const BYTE*>(""));
        m_wDblClickState |= button;
    }
}

void CQxStockDispatch::ReleaseCaptureIfIdle() {
    // Capture is kept until the last button is up, and a capture held by another window is left
    // alone.
    if (!m_wButtonState && !(m_dwEventMask & kQxEventNoFocus) && ::GetCapture() == GetSafeHwnd())
        ::ReleaseCapture();
}

LRESULT CQxStockDispatch::OnWindowMessage(UINT msg, WPARAM wParam, LPARAM lParam, WNDPROC previous) {
    HWND hwnd = GetSafeHwnd();
    // A registered message number is known only at run time, so it cannot be a case label. The
    // pointer returned is meaningful only inside this process.
    if (msg == GetControlQueryMessage())
        return reinterpret_cast<LRESULT>(static_cast<IQxControlDispatch*>(this));
    switch (msg) {
    case WM_SETFONT:
        // The message is not passed on to the previous procedure; the font is just remembered for
        // WM_GETFONT.
        m_hWindowFont = reinterpret_cast<HFONT>(wParam);
        Invalidate();
        return 0;
    case WM_GETFONT:
        return reinterpret_cast<LRESULT>(WindowFont());
    case WM_NCDESTROY:
        // Done while the owner still holds the handle, since the map entry is found through it.
        UnregisterWindow();
        return CallDefault(msg, wParam, lParam, previous);
    case WM_GETDLGCODE: {
        LRESULT code = CallDefault(msg, wParam, lParam, previous);
        // Asks the dialog for character input, which it might otherwise take as mnemonics before
        // KeyPress could be raised.
        return (m_dwEventMask & kQxEventKeyPress) ? (code | DLGC_WANTCHARS) : code;
    }
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN:
        return OnKeyEvent(-602, kQxEventKeyDown, msg, wParam, lParam, previous);
    case WM_KEYUP:
    case WM_SYSKEYUP:
        return OnKeyEvent(-604, kQxEventKeyUp, msg, wParam, lParam, previous);
    case WM_CHAR:
        return OnChar(wParam, lParam, previous);
    case WM_MOUSEMOVE:
        if (m_dwEventMask & kQxEventMouseMove) {
            // The button argument is the set of all buttons recorded as down, so left and right
            // together give 3. MouseDown and MouseUp pass just the one button concerned.
            FireEvent(-606, reinterpret_cast<const BYTE*>("\x02\x02\x03\x03"), static_cast<int>(m_wButtonState),
                      static_cast<int>(CurrentShiftState()), static_cast<long>(static_cast<short>(LOWORD(lParam))),
                      static_cast<long>(static_cast<short>(HIWORD(lParam))));
            if (GetSafeHwnd() != hwnd)
                return 0;
        }
        return CallDefault(msg, wParam, lParam, previous);
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
    case WM_MBUTTONDOWN: {
        // Only the left button takes the focus, and it does so before MouseDown is raised.
        if (msg == WM_LBUTTONDOWN && !(m_dwEventMask & kQxEventNoFocus))
            ::SetFocus(hwnd);
        WORD button = msg == WM_LBUTTONDOWN ? 1 : msg == WM_RBUTTONDOWN ? 2 : 4;
        ButtonDown(button, wParam, lParam);
        if (GetSafeHwnd() != hwnd)
            return 0;
        return CallDefault(msg, wParam, lParam, previous);
    }
    case WM_LBUTTONUP:
    case WM_RBUTTONUP:
    case WM_MBUTTONUP: {
        WORD button = msg == WM_LBUTTONUP ? 1 : msg == WM_RBUTTONUP ? 2 : 4;
        // A release whose press was not recorded here raises no MouseUp and no Click.
        if (!(m_wButtonState & button))
            return CallDefault(msg, wParam, lParam, previous);
        ButtonUp(button, wParam, lParam);
        if (GetSafeHwnd() != hwnd)
            return 0;
        // The previous procedure sees the release while the capture is still held. It may destroy
        // the window as well, hence the second check before ReleaseCaptureIfIdle.
        CallDefault(msg, wParam, lParam, previous);
        if (GetSafeHwnd() == hwnd)
            ReleaseCaptureIfIdle();
        return 0;
    }
    case WM_LBUTTONDBLCLK:
    case WM_RBUTTONDBLCLK:
        ButtonDblClk(msg == WM_LBUTTONDBLCLK ? 1 : 2, wParam, lParam);
        if (GetSafeHwnd() != hwnd)
            return 0;
        return CallDefault(msg, wParam, lParam, previous);
    case WM_MBUTTONDBLCLK:
        if (m_wButtonState & 4) {
            m_wButtonState &= static_cast<WORD>(~4);
            ReleaseCaptureIfIdle();
        } else {
            ButtonDblClk(4, wParam, lParam);
            if (GetSafeHwnd() != hwnd)
                return 0;
        }
        return CallDefault(msg, wParam, lParam, previous);
    default:
        return CallDefault(msg, wParam, lParam, previous);
    }
}
