/*
 * Runs a text box window around m_engine, which holds the text, caret and selection. Keys,
 * characters, input-method results, menu commands and replacing calls change the engine and then
 * report to Edited, which marks the text modified and fires event 1; SetText bypasses that. Text
 * that arrives before the window, or from the stored properties, waits in m_pendingText until
 * painting or focus moves it into the engine. Setup has to tie the engine to the window first, so
 * both PreSubclassWindow and WindowProc see to it. GetProperty, PutProperty and Invoke offer the
 * same state by dispatch id.
 */
#include "controls/dialog/text/QNEditText.h"
#include "uilib/controls/DispatchParams.h"

#include <cstdarg>

#include "controls/dialog/text/ControlText.h"
#include "controls/dialog/text/EditMenu.h"
#include "controls/dialog/text/QNEditTextAccessible.h"
#include "controls/list/ListMessages.h"
#include "framework/FwPropExchange.h"
#include "uilib/text/TextCut.h"
#include "ime/win/ImeLibrary.h"
#include "uilib/accessibility/AccessibilityEvents.h"

FW_IMPLEMENT_DYNAMIC(CQNEditText, CQxCustomControl)

namespace {


// Text of a blob property: a 32-bit presence word, then UTF-16 text.
std::optional<std::wstring> BlobText(HGLOBAL blob) {
    if (!blob)
        return std::nullopt;
    std::optional<std::wstring> text;
    SIZE_T size = ::GlobalSize(blob);
    if (auto* p = static_cast<const BYTE*>(::GlobalLock(blob))) {
        DWORD present = 0;
        // A blob shorter than the word leaves present at 0, so the size subtraction below can't
        // wrap.
        if (size >= sizeof present)
            memcpy(&present, p, sizeof present);
        if (present) {
            auto* chars = reinterpret_cast<const wchar_t*>(p + sizeof present);
            // The length is bounded by the blob, so no terminator is needed. A 10-byte blob holds
            // at most (10 - 4) / 2 = 3 characters; an earlier null ends the text sooner.
            text = std::wstring(chars, wcsnlen(chars, (size - sizeof present) / sizeof(wchar_t)));
        }
        ::GlobalUnlock(blob);
    }
    ::GlobalFree(blob);
    return text;
}

}  // namespace

CQNEditText::CQNEditText() { m_xDispatch.m_ulStockProps = 0xFF; }

CQNEditText::~CQNEditText() = default;

void CQNEditText::PreSubclassWindow() {
    CQxCustomControl::PreSubclassWindow();
    Setup();
}

void CQNEditText::Setup() {
    // Two callers can get here, so a second call for the same window does nothing.
    if (m_engine.Host() == m_hWnd)
        return;
    // Set first: WindowProc compares the host with the window, and messages that arrive during the
    // steps below must not start Setup again.
    m_engine.SetHost(m_hWnd);
    HWND parent = ::GetParent(m_hWnd);
    auto font = reinterpret_cast<HFONT>(parent ? ::SendMessageA(parent, WM_GETFONT, 0, 0) : 0);
    m_engine.SetFont(font);
    RECT rc{};
    ::GetClientRect(m_hWnd, &rc);
    m_engine.Resize(rc.right, rc.bottom);
    m_engine.SetEnabled(::IsWindowEnabled(m_hWnd) != FALSE);
}

// Without a window the text is only stored, with null taken as empty. With one, older pending text
// is dropped, or the next paint would put it over the new text.
void CQNEditText::SetText(const wchar_t* text) {
    if (m_hWnd) {
        m_pendingText.reset();
        m_engine.SetText(text);
    } else {
        m_pendingText = text ? text : L"";
    }
}

// Pending text is newer than what the engine holds, so it wins. With neither pending text nor a
// window the result is empty.
std::wstring CQNEditText::GetText() const {
    if (m_pendingText)
        return *m_pendingText;
    return m_hWnd ? m_engine.GetText() : std::wstring();
}

// The undo history is cleared even if the mode stays the same, so no undo reaches back past this
// call.
bool CQNEditText::SetReadOnly(bool on) {
    bool changed = m_engine.SetReadOnly(on);
    m_engine.Core().ClearUndo();
    return changed;
}

bool CQNEditText::SetPasswordMode(bool on) { return m_engine.SetPasswordChar(on ? L'*' : 0); }

// The flag is kept here for OnImeComposition and passed to the engine as well, so the two must be
// changed together.
void CQNEditText::SetEnabledKana(bool on) {
    m_enabledKana = on;
    m_engine.SetChangeNotification(on);
}

bool CQNEditText::SetMaxLength(int length) { return m_engine.Core().SetMaxLength(length); }
bool CQNEditText::SetScrollBars(int mode) { return m_engine.SetScrollBars(mode); }
bool CQNEditText::SetBorderStyle(int style) { return m_engine.SetBorderStyle(style); }

bool CQNEditText::SetMultiLine(bool on) {
    bool changed = m_engine.SetMultiLine(on);
    if (changed)
        m_engine.Invalidate();
    return changed;
}

// Event 1 goes out even without a window; the accessibility event needs one.
void CQNEditText::NotifyChange() {
    m_xDispatch.FireEvent(1, kNoParams);
    if (m_hWnd)
        CallNotifyWinEvent(EVENT_OBJECT_VALUECHANGE, m_hWnd, OBJID_CLIENT, CHILDID_SELF);
}

// Stops when nothing changed, so moving the caret fires no event. Scrolling and the modify flag
// come first, so a handler of event 1 finds the control in its final state.
void CQNEditText::Edited(bool changed) {
    if (!changed)
        return;
    m_engine.ScrollCaretIntoView();
    m_engine.Core().SetModify(true);
    NotifyChange();
}

bool CQNEditText::ReplaceSelection(const wchar_t* text) {
    if (m_engine.Core().IsReadOnly())
        return false;
    bool changed = m_engine.InsertString(text);
    Edited(changed);
    return changed;
}

// Deletion and insertion share one Edited call, so replacing the whole text fires event 1 once
// from here. Either half counts: replacing "abc" with an empty text is a change because of the
// deletion.
bool CQNEditText::ReplaceAll(const wchar_t* text) {
    if (m_engine.Core().IsReadOnly())
        return false;
    m_engine.SelectAll();
    bool deleted = m_engine.DeleteSelection();
    bool inserted = m_engine.InsertString(text ? text : L"");
    Edited(deleted || inserted);
    return deleted || inserted;
}

void CQNEditText::SelectUnits(int start, int end) {
    CQxEditCore& core = m_engine.Core();
    const std::u16string& text = core.Text();
    // -1 as the start: no selection; -1 as the end: to the end. Never between
    // the two halves of a character outside the basic plane.
    auto place = [&text](int at) {
        // Positions past the end are cut to it: in a text of 5 units, 9 and -1 both give 5.
        std::size_t offset = at < 0 ? text.size() : std::min(static_cast<std::size_t>(at), text.size());
        // Moves past a low surrogate: with a pair at offsets 1 and 2, position 2 becomes 3.
        if (offset > 0 && offset < text.size() && text[offset] >= 0xDC00 && text[offset] <= 0xDFFF)
            ++offset;
        return offset;
    };
    // Moving the caret to where it is, without extending, drops the selection and leaves the caret
    // in place.
    if (start == -1) {
        core.MoveCaret(core.Caret(), false);
    } else {
        // The first move sets the fixed end, the second extends to the caret. An end before the
        // start is allowed and leaves the caret on the left.
        core.MoveCaret(place(start), false);
        core.MoveCaret(place(end), true);
    }
    m_engine.ScrollCaretIntoView();
    m_engine.Invalidate();
}

bool CQNEditText::DeleteSelection() {
    bool changed = m_engine.DeleteSelection();
    Edited(changed);
    return changed;
}

// Shared by the context menu and the dispatch methods, so both report a change in the same way.
bool CQNEditText::RunEditCommand(UINT id) {
    bool changed = RunEngineEditCommand(m_engine, id);
    Edited(changed);
    return changed;
}

void CQNEditText::NotifyReading(const wchar_t* reading) {
    if (m_hWnd)
        NotifyFieldReading(m_hWnd, reading);
}

// WM_KEYDOWN drops Return in an editable multi-line box before the base class sees it, so the key
// event is fired here, with VK_RETURN and the shift state, and only if the line went in. Event 1
// follows from Edited.
bool CQNEditText::InsertLine() {
    bool changed = m_engine.Char(13);
    if (changed) {
        const BYTE types[] = {0x40 | VT_I2, VT_I2, 0};
        short key = VK_RETURN;
        m_xDispatch.FireEvent(-602, types, &key, static_cast<int>(CurrentShiftState()));
        Edited(true);
    }
    return changed;
}

LRESULT CQNEditText::OnImeComposition(WPARAM wParam, LPARAM lParam) {
    QxImeComposition data;
    const std::optional<std::wstring> reading = m_reading.Take(m_hWnd, lParam, data);
    // Without a result string or a reading, the message goes on to the base class unchanged.
    if ((lParam & GCS_RESULTSTR) && reading) {
        if (m_enabledKana) {
            // A result that replaces everything voids the old reading first
            // (the engine reports that as it deletes), then this one follows.
            if (m_engine.Core().IsAllSelected())
                m_pendingReading = *reading;
            else
                NotifyReading(reading->c_str());
        }
        // If this deletes a selection, the engine may send kNotifyText from inside the call.
        // WindowProc then sends the engine's reading first and the pending one after it, and
        // clears m_pendingReading.
        bool changed = m_engine.InsertString(data.result.c_str());
        Edited(changed);
        if (m_pendingReading) {
            // Nothing was deleted (an empty text, or a refused result): the
            // reading still goes.
            std::wstring pending = *m_pendingReading;
            // Cleared before the call, so the same reading can't go out twice if the notification
            // leads back here.
            m_pendingReading.reset();
            NotifyReading(pending.c_str());
        }
        // The result is already in the text. With these bits left on, default handling would send
        // it again as WM_IME_CHAR and it would be inserted twice; the other composition flags
        // still pass.
        lParam &= ~CQxEditEngine::kImeResultKinds;
    }
    return CQxCustomControl::WindowProc(WM_IME_COMPOSITION, wParam, lParam);
}

void CQNEditText::ShowEditMenu(LPARAM point) {
    POINT pt{static_cast<short>(LOWORD(point)), static_cast<short>(HIWORD(point))};
    // -1 means the keyboard asked for the menu, which has no mouse position, so the middle of the
    // window is used.
    if (point == -1) {
        RECT rc{};
        ::GetWindowRect(m_hWnd, &rc);
        pt = {(rc.left + rc.right) / 2, (rc.top + rc.bottom) / 2};
    }
    UINT state = EditMenuState(m_engine);
    // A read-only box keeps at most these two state bits; the rest are switched off.
    if (m_engine.Core().IsReadOnly())
        state &= 0x04 | 0x20;
    TrackEditMenu(m_hWnd, pt, state);
}

LRESULT CQNEditText::WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) {
    // Catches a window whose engine is not tied to it yet. The two messages left out arrive while
    // the window is still being created.
    if (m_hWnd && m_engine.Host() != m_hWnd && msg != WM_NCCREATE && msg != WM_NCCALCSIZE)
        Setup();
    switch (msg) {
    case WM_SIZE:
        CQxCustomControl::WindowProc(msg, wParam, lParam);
        m_engine.Resize(LOWORD(lParam), HIWORD(lParam));
        return 0;
    case WM_PAINT: {
        // Pending text goes in before BeginPaint, so a redraw it causes is covered by this same
        // paint. It is copied and cleared first, so that GetText reads the engine from then on.
        if (m_pendingText) {
            std::wstring text = *m_pendingText;
            m_pendingText.reset();
            m_engine.SetText(text.c_str());
        }
        PAINTSTRUCT ps;
        HDC dc = ::BeginPaint(m_hWnd, &ps);
        RECT rc{};
        ::GetClientRect(m_hWnd, &rc);
        m_engine.Draw(dc, rc);
        ::EndPaint(m_hWnd, &ps);
        return 0;
    }
    // Reports the background as erased, which avoids flicker, since WM_PAINT draws the whole
    // client area.
    case WM_ERASEBKGND:
        return 1;
    case WM_SETFOCUS: {
        LRESULT result = CQxCustomControl::WindowProc(msg, wParam, lParam);
        // Has to come before SelectAll below, which would otherwise select the old text.
        if (m_pendingText) {
            std::wstring text = *m_pendingText;
            m_pendingText.reset();
            m_engine.SetText(text.c_str());
        }
        m_engine.TakeHostFont();
        m_engine.Activate();
        // False when a click brought the focus: the click then places the caret instead of
        // selecting everything.
        if (m_focusByKeyboard)
            m_engine.SelectAll();
        return result;
    }
    case WM_KILLFOCUS: {
        LRESULT result = CQxCustomControl::WindowProc(msg, wParam, lParam);
        m_engine.Deactivate();
        return result;
    }
    case WM_KEYDOWN:
        if (wParam == VK_RETURN && m_engine.Core().IsMultiLine() && !m_engine.Core().IsReadOnly())
            return 0;  // the character that follows inserts the line
        Edited(m_engine.KeyDown(static_cast<UINT>(wParam)));
        return CQxCustomControl::WindowProc(msg, wParam, lParam);
    case WM_CHAR:
        if (wParam == 13) {
            // In a single-line box Return is swallowed, so no control character gets into the
            // text.
            if (m_engine.Core().IsMultiLine())
                InsertLine();
            return 0;
        }
        Edited(m_engine.Char(static_cast<UINT>(wParam)));
        return CQxCustomControl::WindowProc(msg, wParam, lParam);
    case WM_IME_CHAR:
        Edited(m_engine.ImeChar(static_cast<UINT>(wParam)));
        return 0;
    case WM_IME_STARTCOMPOSITION:
        m_engine.HideCaret();
        // Starts each composition afresh, so no part of an earlier reading is carried into it.
        m_reading.Reset();
        return CQxCustomControl::WindowProc(msg, wParam, lParam);
    case WM_IME_COMPOSITION:
        return OnImeComposition(wParam, lParam);
    case WM_LBUTTONDOWN:
        // Must be cleared before SetFocus, which runs WM_SETFOCUS before it returns. Releasing the
        // button sets it back for the next focus change.
        m_focusByKeyboard = false;
        if (::GetFocus() != m_hWnd)
            ::SetFocus(m_hWnd);
        // The capture keeps mouse moves and the button release coming when a drag leaves the
        // window; WM_MOUSEMOVE extends the selection only while m_mouseDown is set.
        m_mouseDown = true;
        ::SetCapture(m_hWnd);
        m_engine.MouseDown(static_cast<UINT>(wParam), {static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))});
        return CQxCustomControl::WindowProc(msg, wParam, lParam);
    case WM_LBUTTONUP:
        m_mouseDown = false;
        m_focusByKeyboard = true;
        // Released only if this window still holds it, so another window's capture is left alone.
        if (::GetCapture() == m_hWnd)
            ::ReleaseCapture();
        return CQxCustomControl::WindowProc(msg, wParam, lParam);
    case WM_LBUTTONDBLCLK:
        m_engine.DoubleClick({static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))});
        return CQxCustomControl::WindowProc(msg, wParam, lParam);
    case WM_MOUSEMOVE:
        if (m_mouseDown && ::GetFocus() == m_hWnd)
            m_engine.MouseMove(static_cast<UINT>(wParam),
                               {static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))});
        return CQxCustomControl::WindowProc(msg, wParam, lParam);
    case WM_RBUTTONDOWN:
        if (::GetFocus() != m_hWnd)
            ::SetFocus(m_hWnd);
        return CQxCustomControl::WindowProc(msg, wParam, lParam);
    case WM_HSCROLL:
        m_engine.HScroll(LOWORD(wParam), static_cast<short>(HIWORD(wParam)));
        return 0;
    case WM_VSCROLL:
        m_engine.VScroll(LOWORD(wParam), static_cast<short>(HIWORD(wParam)));
        return 0;
    case WM_MOUSEWHEEL:
        // Only a read-only box scrolls with the wheel, by one line per message whatever the
        // distance turned. A positive delta means the wheel was turned away from the user, which
        // scrolls up.
        if (m_engine.Core().IsReadOnly())
            m_engine.VScroll(static_cast<short>(HIWORD(wParam)) > 0 ? SB_LINEUP : SB_LINEDOWN, 0);
        return 1;
    case WM_SETCURSOR:
        // wParam names the window under the pointer, and the hit test leaves out borders and
        // scroll bars. Otherwise the base class chooses the pointer.
        if (m_enabledMousePointer && reinterpret_cast<HWND>(wParam) == m_hWnd && LOWORD(lParam) == HTCLIENT) {
            ::SetCursor(::LoadCursor(nullptr, IDC_IBEAM));
            return TRUE;
        }
        break;
    case WM_ENABLE:
        CQxCustomControl::WindowProc(msg, wParam, lParam);
        m_engine.FollowHostEnabled(wParam != 0);
        return 0;
    case WM_GETDLGCODE: {
        LRESULT code = DLGC_WANTCHARS;
        auto* key = reinterpret_cast<const MSG*>(lParam);
        bool upDown = key && key->message == WM_KEYDOWN && (key->wParam == VK_UP || key->wParam == VK_DOWN);
        // Up and Down move between fields unless the box has lines.
        if (m_engine.Core().IsMultiLine() || !upDown)
            code |= DLGC_WANTARROWS;
        // Claims Return, so the dialog doesn't press its default button and the key can start a
        // new line instead.
        if (key && key->message == WM_KEYDOWN && key->wParam == VK_RETURN && m_engine.Core().IsMultiLine() &&
            !m_engine.Core().IsReadOnly())
            code |= DLGC_WANTMESSAGE;
        return code;
    }
    // The selection messages of an edit box, for code that works on any
    // field (the entry helper puts its candidates in at the caret).
    case EM_GETSEL: {
        const CQxEditCore& core = m_engine.Core();
        // Offsets count from the start of the whole text, in UTF-16 units.
        const auto start = static_cast<DWORD>(core.SelectionStart()), end = static_cast<DWORD>(core.SelectionEnd());
        if (wParam)
            *reinterpret_cast<DWORD*>(wParam) = start;
        if (lParam)
            *reinterpret_cast<DWORD*>(lParam) = end;
        // The packed result has 16 bits for each end, so an end of 70000 returns -1; the two
        // pointers still receive the full values.
        return end > 0xFFFF ? -1 : MAKELONG(start, end);
    }
    case EM_SETSEL:
        // The casts turn an all-ones parameter back into -1, which SelectUnits treats specially.
        SelectUnits(static_cast<int>(wParam), static_cast<int>(lParam));
        return 0;
    case EM_REPLACESEL:
        ReplaceSelection(MessageText(lParam).c_str());
        return 0;
    case WM_GETTEXT:
        // A buffer of size 0 has no room even for the terminator, so it is not touched.
        if (wParam == 0)
            return 0;
        return CopyTextCut(GetText(), reinterpret_cast<wchar_t*>(lParam), static_cast<int>(wParam));
    case WM_GETTEXTLENGTH:
        return static_cast<LRESULT>(GetText().size());
    case WM_SETTEXT:
        // The window text is the control's text, as WM_GETTEXT reads it.
        SetText(MessageText(lParam).c_str());
        return TRUE;
    case WM_CONTEXTMENU:
        if (m_enabledMenu)
            ShowEditMenu(lParam);
        return 0;
    case WM_COMMAND:
        // A zero lParam rules out notifications from child controls, and the range leaves other
        // commands to the base class.
        if (lParam == 0 && LOWORD(wParam) >= 32001 && LOWORD(wParam) <= 32006) {
            RunEditCommand(LOWORD(wParam));
            return 0;
        }
        break;
    case CQxEditEngine::kNotifyText:
        // The engine's own reading goes first and the pending one second. OnImeComposition relies
        // on this order when a result replaces the whole text: the old reading is voided, then the
        // new one follows.
        NotifyReading(reinterpret_cast<const wchar_t*>(lParam));
        if (m_pendingReading) {
            std::wstring pending = *m_pendingReading;
            m_pendingReading.reset();
            NotifyReading(pending.c_str());
        }
        return 0;
    case CQxEditEngine::kNotifySelection:
        m_xDispatch.FireEvent(3, kI4, static_cast<long>(lParam));
        return 0;
    case WM_GETOBJECT:
        return AnswerGetObject(m_accessible, *this, wParam, lParam);
    case WM_NCDESTROY:
        // Done at the window's last message, while m_hWnd is still valid; the base class gets the
        // message afterwards.
        ImeFreeInputMode(m_hWnd);
        DisconnectAccessible(m_accessible);
        break;
    default:
        break;
    }
    return CQxCustomControl::WindowProc(msg, wParam, lParam);
}

// ---- properties and methods ----

void CQNEditText::LoadProperties(CFwPropExchange* px) {
    DWORD version = 0x10002;
    px->ExchangeVersion(version, 0x10002, TRUE);
    CQxCustomControl::LoadProperties(px);
    // Past this point the code only reads. An exchange that is not loading gets the version and
    // the base class's properties.
    if (!px->IsLoading())
        return;
    // These locals hold the defaults until the values are applied further down, after everything
    // has been read.
    BOOL ambient = TRUE, kana = FALSE, menu = TRUE, pointer = TRUE, multi = FALSE;
    short border = 1, bars = 0;
    long maxLength = 1024;
    const BOOL yes = TRUE, no = FALSE;
    const short one = 1, zero = 0;
    const long defaultMax = 1024;
    px->ExchangeProp("Ambient", VT_BOOL, &ambient, &yes);
    px->ExchangeProp("EnabledKana", VT_BOOL, &kana, &no);
    px->ExchangeProp("EnabledMenu", VT_BOOL, &menu, &yes);
    px->ExchangeProp("EnabledMousePointer", VT_BOOL, &pointer, &yes);
    px->ExchangeProp("MultiLine", VT_BOOL, &multi, &no);
    px->ExchangeProp("BorderStyle", VT_I2, &border, &one);
    px->ExchangeProp("ScrollBars", VT_I2, &bars, &zero);
    px->ExchangeProp("MaxLength", VT_I4, &maxLength, &defaultMax);
    HGLOBAL text = nullptr, permit = nullptr, forbid = nullptr;
    px->ExchangeBlobProp("Text", &text);
    px->ExchangeBlobProp("PermitString", &permit);
    px->ExchangeBlobProp("ForbidString", &forbid);
    SetEnabledKana(kana != FALSE);
    m_enabledMenu = menu != FALSE;
    m_enabledMousePointer = pointer != FALSE;
    m_engine.SetMultiLine(multi != FALSE);
    m_engine.SetBorderStyle(border);
    m_engine.SetScrollBars(bars);
    m_engine.Core().SetMaxLength(maxLength);
    // The text waits in m_pendingText even if a window exists, and the next paint or focus hands
    // it to the engine. If none was stored, pending text from before stays.
    if (auto value = BlobText(text))
        m_pendingText = *value;
    // wchar_t is 16 bits on Windows, so copying unit by unit loses nothing. With nothing stored,
    // the current set stays as it is.
    if (auto value = BlobText(permit))
        m_engine.Core().SetAllowedChars(std::u16string(value->begin(), value->end()));
    if (auto value = BlobText(forbid))
        m_engine.Core().SetRefusedChars(std::u16string(value->begin(), value->end()));
    if (m_hWnd)
        m_engine.SetEnabled(::IsWindowEnabled(m_hWnd) != FALSE);
}

// The type argument is not checked for the ids handled here: the caller must supply a long for
// numbers and flags and a CString for texts, which go out as ANSI.
HRESULT CQNEditText::GetProperty(DISPID id, VARTYPE type, void* value) {
    const CQxEditCore& core = m_engine.Core();
    auto asLong = [value](long v) { *static_cast<long*>(value) = v; };
    auto asText = [value](const std::wstring& text) { *static_cast<CString*>(value) = ToAnsiText(text).c_str(); };
    switch (id) {
    case 1: asLong(core.IsMultiLine()); return S_OK;
    case 2: asLong(core.MaxLength()); return S_OK;
    case 3: asLong(m_engine.ScrollBars()); return S_OK;
    case 4: asText(std::wstring(core.AllowedChars().begin(), core.AllowedChars().end())); return S_OK;
    case 5: asText(std::wstring(core.RefusedChars().begin(), core.RefusedChars().end())); return S_OK;
    case 6: asText(m_engine.GetSelectedText()); return S_OK;
    case 8: asLong(m_enabledMenu); return S_OK;
    case 9: asText(GetText()); return S_OK;
    case 10: asLong(m_enabledMousePointer); return S_OK;
    case 11: asLong(m_enabledKana); return S_OK;
    case 12: asLong(m_engine.BorderStyle()); return S_OK;
    default: return CQxCustomControl::GetProperty(id, type, value);
    }
}

HRESULT CQNEditText::PutProperty(DISPID id, VARTYPE type, va_list args) {
    va_list copy;
    // Cases read from a copy, so the default branch can still hand the untouched argument list to
    // the base class.
    va_copy(copy, args);
    HRESULT hr = S_OK;
    // Each call takes the next argument off the list, so only the string cases may use it, and
    // only once.
    auto text = [&copy]() {
        std::wstring w = FromAnsiText(va_arg(copy, const char*));
        return std::u16string(w.begin(), w.end());
    };
    switch (id) {
    case 1: SetMultiLine(va_arg(copy, int) != 0); break;
    // Read as long, while flags and short values are read as int, the type they are promoted to in
    // a variable argument list.
    case 2: SetMaxLength(static_cast<int>(va_arg(copy, long))); break;
    case 3: SetScrollBars(va_arg(copy, int)); break;
    case 4: m_engine.Core().SetAllowedChars(text()); break;
    case 5: m_engine.Core().SetRefusedChars(text()); break;
    case 8: m_enabledMenu = va_arg(copy, int) != 0; break;
    case 9: SetText(FromAnsiText(va_arg(copy, const char*)).c_str()); break;
    case 10: m_enabledMousePointer = va_arg(copy, int) != 0; break;
    case 11: SetEnabledKana(va_arg(copy, int) != 0); break;
    case 12:
        // Repaints only when the style really changed and there is a window to repaint.
        if (SetBorderStyle(va_arg(copy, int)) && m_hWnd)
            ::InvalidateRect(m_hWnd, nullptr, FALSE);
        break;
    default: hr = CQxCustomControl::PutProperty(id, type, args); break;
    }
    va_end(copy);
    return hr;
}

HRESULT CQNEditText::Invoke(DISPID id, WORD flags, VARTYPE returnType, void* result, const BYTE* paramTypes,
                            va_list args) {
    CQxEditCore& core = m_engine.Core();
    va_list copy;
    va_copy(copy, args);
    // Callers may pass no result pointer if they don't want the value.
    auto ret = [result](long v) {
        if (result)
            *static_cast<long*>(result) = v;
    };
    HRESULT hr = S_OK;
    switch (id) {
    case 13: {
        // Separate declarators are evaluated from left to right, so line is read before column.
        // Two va_arg calls inside one argument list would have no fixed order; the other
        // multi-argument cases are written the same way.
        int line = va_arg(copy, int), column = va_arg(copy, int);
        m_engine.SetCaret(line, column);
        break;
    }
    case 14: ret(m_engine.FirstVisibleLine()); break;
    case 15: ret(core.LineCount()); break;
    case 16: ret(core.LineFromChar(va_arg(copy, int))); break;
    case 17: ret(core.LineEndOffset(va_arg(copy, int))); break;
    case 18: ret(core.LineLengthWithBreak(va_arg(copy, int))); break;
    case 19: {
        int start = va_arg(copy, int), end = va_arg(copy, int);
        m_engine.SetSel(start, end);
        break;
    }
    case 20: ReplaceSelection(FromAnsiText(va_arg(copy, const char*)).c_str()); break;
    case 21: {
        int line = va_arg(copy, int), position = va_arg(copy, int);
        // The line is checked first, so OffsetOf is asked only about lines that exist; others give
        // -1.
        ret(line < 0 || line >= core.LineCount() ? -1 : core.XOf(core.OffsetOf(line, position)));
        break;
    }
    case 22: ret(core.CaretLine()); break;
    case 23: ret(core.CaretColumn()); break;
    case 24:
        // The converted text is a temporary that lives to the end of the statement, long enough
        // for the CString to copy it. Without a result pointer nothing is read.
        if (result)
            *static_cast<CString*>(result) = ToAnsiText(std::wstring(
                [&] { auto t = core.LineText(va_arg(copy, int), true); return std::wstring(t.begin(), t.end()); }()))
                                                 .c_str();
        break;
    case 25: DeleteSelection(); break;
    case 26: core.ClearUndo(); break;
    case 27: {
        int line = va_arg(copy, int), position = va_arg(copy, int), extend = va_arg(copy, int);
        // This moves the caret on the core directly, so the scrolling and redrawing have to follow
        // here. A nonzero extend keeps the fixed end of the selection.
        core.MoveCaret(core.OffsetOf(line, position), extend != 0);
        m_engine.ScrollCaretIntoView();
        m_engine.Invalidate();
        break;
    }
    case 28: {
        long* line = va_arg(copy, long*);
        long* column = va_arg(copy, long*);
        // Either pointer may be null if the caller wants only one of the two values.
        if (line)
            *line = core.CaretLine();
        if (column)
            *column = core.CaretColumn();
        break;
    }
    case 29: RunEditCommand(32002); break;
    case 30: RunEditCommand(32003); break;
    case 31:
        if (m_hWnd)
            RunEditCommand(32004);
        break;
    // The base class gets the original args, from which nothing has been taken.
    default: hr = CQxCustomControl::Invoke(id, flags, returnType, result, paramTypes, args); break;
    }
    va_end(copy);
    return hr;
}

bool SetEditFont(HWND window, HFONT font) {
    // Gives null, and so false, for a null handle, a window without a permanent wrapper object, or
    // a control of another class.
    auto* control = dynamic_cast<CQNEditText*>(window ? CFwWnd::FromHandlePermanent(window) : nullptr);
    if (!control || !font)
        return false;
    // The control's own font too: taking the focus makes the engine follow it.
    ::SendMessageW(window, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
    // Sets the engine's font at once, instead of waiting for the next focus change. WM_SETFONT was
    // sent without a redraw, so one invalidation covers both.
    control->Engine().SetFont(font);
    ::InvalidateRect(window, nullptr, TRUE);
    return true;
}
