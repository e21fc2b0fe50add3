/*
 * Puts one set of row operations over a standard list box or combo box, with Msg choosing the LB_
 * or CB_ message by m_bSelect. WindowProc answers requests for a row's text with the name from
 * RowName, while RowText and InsertRow go round that answer through TextProc to reach the row's
 * stored text. Notifications reflected from the parent arrive in OnChildNotify, which hands them
 * to virtual methods. Row operations need an attached window, though RowCount and CurSel also
 * answer without one.
 */
#include "controls/list/QNStyleControl.h"

#include <cstring>
#include <cwchar>
#include <string>

#include "controls/list/ListMessages.h"
#include "controls/list/StyleSelectAccessible.h"
#include "ime/win/ImeLibrary.h"
#include "uilib/controls/QxControlClass.h"
#include "uilib/text/WideString.h"

FW_IMPLEMENT_DYNAMIC(CQNStyleControl, CQxCustomControl)

namespace {

bool IsOldPlatform() {
    OSVERSIONINFOW info{};
    // GetVersionExW fails unless the structure's size is set first; a failed query counts as not
    // old.
    info.dwOSVersionInfoSize = sizeof(info);
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"
    if (!::GetVersionExW(&info))
        return false;
#pragma GCC diagnostic pop
    // Version 3.51 passes this test and 4.0 does not.
    return info.dwPlatformId == VER_PLATFORM_WIN32_NT && info.dwMajorVersion < 4;
}

}  // namespace

CQNStyleControl::CQNStyleControl(bool select) : m_bSelect(select), m_bOldPlatform(IsOldPlatform()) {
    UseWindowColours();
}

CQNStyleControl::~CQNStyleControl() = default;

std::wstring CQNStyleControl::LibraryText(UINT id) {
    const wchar_t* resource = nullptr;
    // A buffer size of 0 makes LoadStringW hand back a pointer into the resource instead of
    // copying. The text there need not end in a null, so the returned length decides how much is
    // taken; a missing string gives an empty one.
    int length = ::LoadStringW(::GetModuleHandleW(nullptr), id, reinterpret_cast<wchar_t*>(&resource), 0);
    return std::wstring(resource ? resource : L"", resource && length > 0 ? static_cast<size_t>(length) : 0);
}

int CQNStyleControl::RowCount() const {
    LRESULT count = m_hWnd ? ::SendMessageW(m_hWnd, Msg(LB_GETCOUNT, CB_GETCOUNT), 0, 0) : 0;
    // An error code from the control is negative and counts as no rows.
    return count < 0 ? 0 : static_cast<int>(count);
}

int CQNStyleControl::CurSel() const {
    return m_hWnd ? static_cast<int>(::SendMessageW(m_hWnd, Msg(LB_GETCURSEL, CB_GETCURSEL), 0, 0)) : -1;
}

bool CQNStyleControl::SetCurSel(int row) {
    LRESULT result = ::SendMessageW(m_hWnd, Msg(LB_SETCURSEL, CB_SETCURSEL), static_cast<WPARAM>(row), 0);
    // Clearing the selection with -1 makes the control return -1 even on success, so that case is
    // not read as a failure.
    return row == -1 || result != -1;
}

LPARAM CQNStyleControl::RowData(int row) const {
    LRESULT data = ::SendMessageW(m_hWnd, Msg(LB_GETITEMDATA, CB_GETITEMDATA), static_cast<WPARAM>(row), 0);
    // -1 is both the error code and a value a row may hold. It is turned into 0 only when the row
    // is out of range; a valid row holding -1 returns -1.
    return data == -1 && (row < 0 || row >= RowCount()) ? 0 : static_cast<LPARAM>(data);
}

// Index -1 makes the control append the row at the end.
int CQNStyleControl::AddRow(const wchar_t* text, LPARAM data) { return InsertRow(-1, text, data); }

int CQNStyleControl::InsertRow(int row, const wchar_t* text, LPARAM data) {
    LRESULT index = ::CallWindowProcW(TextProc(), m_hWnd, Msg(LB_INSERTSTRING, CB_INSERTSTRING),
                                      static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(text ? text : L""));
    // The index in the answer is the real one: asking for -1 in a control of 4 rows gives 4.
    if (index < 0)
        return -1;
    // A row is not left behind without its data: if the data cannot be stored, the row goes again
    // and the caller gets -1.
    if (::SendMessageW(m_hWnd, Msg(LB_SETITEMDATA, CB_SETITEMDATA), static_cast<WPARAM>(index), data) < 0) {
        DeleteRow(static_cast<int>(index));
        return -1;
    }
    return static_cast<int>(index);
}

void CQNStyleControl::DeleteRow(int row) {
    ::SendMessageW(m_hWnd, Msg(LB_DELETESTRING, CB_DELETESTRING), static_cast<WPARAM>(row), 0);
}

void CQNStyleControl::ResetRows() { ::SendMessageW(m_hWnd, Msg(LB_RESETCONTENT, CB_RESETCONTENT), 0, 0); }

// Reads the procedure of the window class, not of the window, so subclassing this window does not
// change the answer.
WNDPROC CQNStyleControl::TextProc() const {
    // The standard control keeps its strings in UTF-16 but converts them to
    // code page 932 and back for an ANSI window (every dialog item here):
    // its own wide procedure takes font names 932 cannot hold unchanged.
    auto wide = reinterpret_cast<WNDPROC>(::GetClassLongPtrW(m_hWnd, GCLP_WNDPROC));
    return wide && wide != &QxControlWndProc ? wide : m_pfnSuper;
}

std::wstring CQNStyleControl::RowText(int row) const {
    // Straight to the standard control: our own answer is the composed name.
    UINT lengthMessage = Msg(LB_GETTEXTLEN, CB_GETLBTEXTLEN), textMessage = Msg(LB_GETTEXT, CB_GETLBTEXT);
    WPARAM index = static_cast<WPARAM>(row);
    WNDPROC proc = TextProc();
    LRESULT length = ::CallWindowProcW(proc, m_hWnd, lengthMessage, index, 0);
    if (length <= 0)
        return {};
    std::wstring text(static_cast<size_t>(length) + 1, L'\0');
    LRESULT got = ::CallWindowProcW(proc, m_hWnd, textMessage, index, reinterpret_cast<LPARAM>(text.data()));
    // The length reported first may exceed the real text, so the string is cut at the terminator
    // or at the count copied; an error leaves it empty.
    text.resize(got < 0 ? 0 : wcsnlen(text.c_str(), static_cast<size_t>(got)));
    return text;
}

// The search starts at after + 1, so -1 begins with row 0, and it does not wrap round to the top.
int CQNStyleControl::FindRow(const std::wstring& text, int after, bool whole) const {
    int count = RowCount();
    for (int row = after + 1; row < count; ++row) {
        std::wstring candidate = RowText(row);
        // The comparison below looks at text.size() characters only, so lengths are settled first:
        // "Ar" finds "Arial" as a prefix, but as a whole text only a row of two characters.
        if (whole ? candidate.size() != text.size() : candidate.size() < text.size())
            continue;
        if (_wcsnicmp(candidate.c_str(), text.c_str(), text.size()) == 0)
            return row;
    }
    return -1;
}

bool CQNStyleControl::IsDroppedDown() const {
    return m_bSelect && ::SendMessageW(m_hWnd, CB_GETDROPPEDSTATE, 0, 0) != 0;
}

// By default no row has a composed name, so AnswerRowText leaves the reply to the standard
// control.
bool CQNStyleControl::RowName(int, std::wstring&) const { return false; }

int CQNStyleControl::TextHeight() const {
    HDC dc = ::GetDC(m_hWnd);
    if (!dc)
        return 12;
    // WM_GETFONT gives null for a control that uses the system font, so that font is measured
    // instead.
    auto font = reinterpret_cast<HFONT>(::SendMessageW(m_hWnd, WM_GETFONT, 0, 0));
    HGDIOBJ old = ::SelectObject(dc, font ? static_cast<HGDIOBJ>(font) : ::GetStockObject(SYSTEM_FONT));
    TEXTMETRICW metrics{};
    ::GetTextMetricsW(dc, &metrics);
    ::SelectObject(dc, old);
    ::ReleaseDC(m_hWnd, dc);
    return metrics.tmHeight > 0 ? metrics.tmHeight : 12;
}

void CQNStyleControl::SetVisibleRows(int rows) {
    if (rows == m_nVisibleRows || rows <= 0)
        return;
    m_nVisibleRows = rows;
    // Without a window the number is only stored; OnAttached applies it later.
    if (m_bSelect && m_hWnd)
        SizeSelect(rows);
}

void CQNStyleControl::SizeSelect(int rows) {
    int height = TextHeight();
    ::SendMessageW(m_hWnd, CB_SETITEMHEIGHT, 0, height);
    ::SendMessageW(m_hWnd, CB_SETITEMHEIGHT, static_cast<WPARAM>(-1), height + (m_bOldPlatform ? 8 : 2));
    // The field is measured after the height messages because they change it. The height set on a
    // combo box includes its drop-down list: 7 rows of 12 pixels and a field of 20 make 7 * 12 +
    // 20 + 2 = 106.
    RECT field{}, window{};
    ::GetClientRect(m_hWnd, &field);
    ::GetWindowRect(m_hWnd, &window);
    ::SetWindowPos(m_hWnd, nullptr, 0, 0, window.right - window.left,
                   rows * height + (field.bottom - field.top) + 2, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

CQNStyleControl::RowColours CQNStyleControl::ColoursFor(UINT itemState) const {
    bool enabled = ::IsWindowEnabled(m_hWnd) && m_xDispatch.GetEnabled() && itemState != ODS_DISABLED;
    bool selected = (itemState & ODS_SELECTED) != 0;
    if (!enabled && m_bSelect)
        return {::GetSysColor(m_bOldPlatform ? COLOR_WINDOW : COLOR_BTNFACE), ::GetSysColor(COLOR_GRAYTEXT)};
    // A selected row in a disabled list keeps the highlight background and only its text turns
    // grey.
    COLORREF background = ::GetSysColor(selected ? COLOR_HIGHLIGHT : COLOR_WINDOW);
    if (!enabled)
        return {background, ::GetSysColor(COLOR_GRAYTEXT)};
    return {background, ::GetSysColor(selected ? COLOR_HIGHLIGHTTEXT : COLOR_WINDOWTEXT)};
}

void CQNStyleControl::DrawFocus(HDC dc, RECT rect) const {
    // The rectangle came by value, so growing it does not affect the caller.
    if (m_bSelect && m_bOldPlatform)
        ::InflateRect(&rect, 1, 1);
    ::DrawFocusRect(dc, &rect);
}

void CQNStyleControl::MeasureItem(MEASUREITEMSTRUCT& item) { item.itemHeight = static_cast<UINT>(TextHeight()); }

void CQNStyleControl::PreSubclassWindow() {
    // The base class goes first; OnAttached is virtual and sends messages, so it needs the window
    // already attached.
    CQxCustomControl::PreSubclassWindow();
    OnAttached();
}

void CQNStyleControl::OnAttached() {
    // A null context detaches the input method from the window.
    if (DetachesInputMethod())
        ImeAssociateContext(m_hWnd, nullptr);
    // Heights are set here because a standard control may ask for them while it is being created,
    // before this object is attached to it.
    if (m_bSelect)
        SizeSelect(m_nVisibleRows);
    else
        ::SendMessageW(m_hWnd, LB_SETITEMHEIGHT, 0, TextHeight());
}

BOOL CQNStyleControl::OnChildNotify(UINT msg, WPARAM wParam, LPARAM lParam, LRESULT* result) {
    switch (msg) {
    case WM_DRAWITEM:
        DrawItem(*reinterpret_cast<const DRAWITEMSTRUCT*>(lParam));
        *result = TRUE;
        return TRUE;
    case WM_MEASUREITEM:
        MeasureItem(*reinterpret_cast<MEASUREITEMSTRUCT*>(lParam));
        *result = TRUE;
        return TRUE;
    case WM_DELETEITEM:
        DeleteItem(*reinterpret_cast<const DELETEITEMSTRUCT*>(lParam));
        *result = TRUE;
        return TRUE;
    case WM_COMMAND:
        // The high word carries the notification code; FALSE reports it as not handled.
        return OnCommandCode(HIWORD(wParam)) ? TRUE : FALSE;
    default:
        return CQxCustomControl::OnChildNotify(msg, wParam, lParam, result);
    }
}

// True means result is final, even when it is an error; false sends the message on to the standard
// control.
bool CQNStyleControl::AnswerRowText(UINT msg, WPARAM wParam, LPARAM lParam, LRESULT& result) {
    int row = static_cast<int>(wParam);
    if (row < 0 || row >= RowCount()) {
        // -1 is both LB_ERR and CB_ERR.
        result = -1;
        return true;
    }
    std::wstring name;
    if (!RowName(row, name))
        return false;  // the row's own text
    bool lengthOnly = msg == LB_GETTEXTLEN || msg == CB_GETLBTEXTLEN;
    // The caller's buffer holds the length asked before and a terminator.
    if (::IsWindowUnicode(m_hWnd)) {
        if (!lengthOnly && lParam)
            std::wmemcpy(reinterpret_cast<wchar_t*>(lParam), name.c_str(), name.size() + 1);
        result = static_cast<LRESULT>(name.size());
        return true;
    }
    // An ANSI window counts in bytes, for the length as for the text: "罫線3" is 3 wide characters
    // but 2 + 2 + 1 = 5 bytes in code page 932.
    std::string bytes = WideToCp932(name);
    if (!lengthOnly && lParam)
        std::memcpy(reinterpret_cast<char*>(lParam), bytes.c_str(), bytes.size() + 1);
    result = static_cast<LRESULT>(bytes.size());
    return true;
}

LRESULT CQNStyleControl::WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) {
    bool rowText = m_bSelect ? (msg == CB_GETLBTEXT || msg == CB_GETLBTEXTLEN)
                             : (msg == LB_GETTEXT || msg == LB_GETTEXTLEN);
    LRESULT result = 0;
    if (rowText && AnswerRowText(msg, wParam, lParam, result))
        return result;
    if (m_bSelect && msg == WM_GETOBJECT) {
        // A zero answer means the request was not met here, and the base class gets it.
        if (LRESULT answer = AnswerGetObject(m_accessible, *this, wParam, lParam))
            return answer;
    } else if (msg == WM_NCDESTROY) {
        // The accessible object refers to this control and a client may still hold it, so it is
        // cut off when the window goes.
        DisconnectAccessible(m_accessible);
    }
    return CQxCustomControl::WindowProc(msg, wParam, lParam);
}
