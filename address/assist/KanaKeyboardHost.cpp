/*
 * Keeps at most one keyboard window and keeps the page's toggle button in step with it. SetTarget
 * stores what the next Open uses; Open builds the window hidden, Place aims it at a field and Show
 * makes it visible. InsertKanaKey uses none of that state: it edits the field named in the key
 * press through edit control messages.
 */
#include "address/assist/KanaKeyboardHost.h"

#include <algorithm>
#include <vector>

#include "address/assist/ImeNoticeDialog.h"
#include "address/assist/core/KanaKeys.h"

void CKanaKeyboardHost::SetTarget(const std::wstring& title, HWND owner, HWND toggle, bool itemLine) {
    m_title = title;
    m_itemLine = itemLine;
    m_owner = owner;
    m_toggle = toggle;
}

bool CKanaKeyboardHost::Open(HWND parent, int type, bool checkInputMethod) {
    // Dropping the old keyboard first also zeroes m_dockedHeight, so a floating or failed open
    // reports no docked room.
    Close();
    if (checkInputMethod)
        CImeNoticeDialog::Show(parent ? parent : m_owner);
    m_frame = std::make_unique<CFloatingKanaKeyboardDlg>(m_owner);
    if (!m_frame->Create(parent, m_title, m_itemLine, type)) {
        m_frame.reset();
        UpdateToggle();
        return false;
    }
    RECT frame{};
    if (m_frame->Docked()) {
        ::GetWindowRect(m_frame->Window(), &frame);
        ::MapWindowPoints(nullptr, parent, reinterpret_cast<POINT*>(&frame), 2);
        // In parent client coordinates the bottom edge includes the gap above the keyboard: top 4
        // and height 100 give 104.
        m_dockedHeight = frame.bottom;
        UpdateToggle();
        return true;
    }
    // Over the lower part of the page's window, inside the screen.
    RECT owner{}, work{};
    ::GetWindowRect(parent ? parent : m_owner, &owner);
    ::GetWindowRect(m_frame->Window(), &frame);
    ::SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
    const int width = frame.right - frame.left, height = frame.bottom - frame.top;
    int x = owner.left + 16, y = owner.bottom - height - 16;
    // The work area's left and top are applied last, so they win when the keyboard is larger than
    // the screen.
    x = std::max<int>(work.left, std::min<int>(x, work.right - width));
    y = std::max<int>(work.top, std::min<int>(y, work.bottom - height));
    ::SetWindowPos(m_frame->Window(), nullptr, x, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    UpdateToggle();
    return true;
}

void CKanaKeyboardHost::SetToggle(HWND toggle) {
    m_toggle = toggle;
    UpdateToggle();
}

void CKanaKeyboardHost::Place(HWND field, int panel, int style, int keyFlags, const std::wstring& itemName) {
    if (!IsOpen())
        return;
    m_frame->Place(field, panel ? panel : 1, style ? style : 4, keyFlags ? keyFlags : 1);
    if (!itemName.empty())
        m_frame->SetItemName(itemName);
}

void CKanaKeyboardHost::Show() {
    if (IsOpen())
        ::ShowWindow(m_frame->Window(), SW_SHOWNOACTIVATE);
    UpdateToggle();
}

void CKanaKeyboardHost::Close() {
    m_frame.reset();
    m_dockedHeight = 0;
    UpdateToggle();
}

void CKanaKeyboardHost::UpdateToggle() {
    // The page may have destroyed its button while this handle was kept, hence the IsWindow test.
    if (m_toggle && ::IsWindow(m_toggle))
        ::SendMessageW(m_toggle, BM_SETCHECK, IsOpen() ? BST_CHECKED : BST_UNCHECKED, 0);
}

void InsertKanaKey(const KanaKeyPress& press) {
    HWND field = press.target;
    if (!field || !::IsWindow(field))
        return;
    wchar_t cls[16] = {};
    ::GetClassNameW(field, cls, 16);
    if (::lstrcmpiW(cls, L"ComboBox") == 0)
        field = ::FindWindowExW(field, nullptr, L"Edit", nullptr);
    if (!field)
        return;
    std::vector<wchar_t> buffer(static_cast<std::size_t>(::GetWindowTextLengthW(field)) + 1, L'\0');
    ::GetWindowTextW(field, buffer.data(), static_cast<int>(buffer.size()));
    DWORD start = 0, end = 0;
    ::SendMessageW(field, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
    // The caret is capped at the length of the text read, so the range copied below stays inside
    // the buffer.
    start = std::min<DWORD>(start, static_cast<DWORD>(buffer.size() - 1));
    const std::u16string before(buffer.begin(), buffer.begin() + start);
    const qn::assist::KanaInsertion insertion = qn::assist::KanaKeyInsertion(before, press.caption, press.kind);
    // Widening the selection to the left swallows the kana being joined: with the caret at 1 and
    // replaceBefore 1, from is 0. The cap at start keeps the unsigned subtraction from wrapping.
    const DWORD from = start - static_cast<DWORD>(std::min<std::size_t>(insertion.replaceBefore, start));
    ::SendMessageW(field, EM_SETSEL, from, end);
    const std::wstring text(insertion.text.begin(), insertion.text.end());
    ::SendMessageW(field, EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>(text.c_str()));
}
