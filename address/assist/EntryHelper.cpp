#include "address/assist/EntryHelper.h"

#include <algorithm>

#include "address/assist/CandidatePopup.h"
#include "address/assist/PersonNamePopup.h"
#include "address/assist/PlaceNamePopup.h"
#include "services/settings/SettingsForwarders.h"
#include "ime/win/ImeLibrary.h"

namespace {

HHOOK g_keyboardHook = nullptr;
HHOOK g_callWndHook = nullptr;
// Set while and after a key is offered to a popup; the page's key filter
// reads it for the same key message.
LRESULT g_keyToPopup = 0;
// The last key press the keyboard hook saw. Keys posted to a window do not
// pass the hook everywhere (Wine's), so the key filter offers those itself.
struct SeenKey {
    bool seen = false;
    WPARAM vk = 0;
    LPARAM data = 0;
} g_hookKey;

bool IsPlaceKind(int kind) { return kind == kEntryAddress || kind == kEntrySenderAddress; }

std::u16string WindowText(HWND window) {
    const int length = ::GetWindowTextLengthW(window);
    std::wstring text(static_cast<std::size_t>(std::max(length, 0)) + 1, L'\0');
    const int got = ::GetWindowTextW(window, text.data(), length + 1);
    text.resize(static_cast<std::size_t>(std::max(got, 0)));
    return {text.begin(), text.end()};
}

LRESULT CALLBACK CallWndHookProc(int code, WPARAM wParam, LPARAM lParam) {
    if (code == HC_ACTION && lParam)
        CEntryHelper::Instance().OnCallWndMessage(*reinterpret_cast<const CWPSTRUCT*>(lParam));
    return ::CallNextHookEx(g_callWndHook, code, wParam, lParam);
}

}  // namespace

LRESULT CALLBACK InputAssistKeyboardProc(int code, WPARAM wParam, LPARAM lParam) {
    g_keyToPopup = 0;
    if (code == HC_ACTION && (static_cast<DWORD>(lParam) & 0x80000000u) == 0) {
        g_hookKey = {true, wParam, lParam};
        g_keyToPopup = CEntryHelper::Instance().OnHookKey(wParam);
    }
    return ::CallNextHookEx(g_keyboardHook, code, wParam, lParam);
}

CEntryHelper& CEntryHelper::Instance() {
    static CEntryHelper helper;
    return helper;
}

CEntryHelper::CEntryHelper() { Initialize(); }

CEntryHelper::~CEntryHelper() {
    RemoveHooks();
    DestroyPopups(0);
    m_fields.clear();
}

void CEntryHelper::Initialize() {
    m_enabled[kEntryAddress] = GetAddressHelper(1) != 0;
    m_enabled[kEntrySenderAddress] = GetAddressHelper(2) != 0;
    m_enabled[kEntryName] = GetSeimeiHelper(1) != 0;
    m_enabled[kEntrySenderName] = GetSeimeiHelper(2) != 0;
}

CCandidatePopup* CEntryHelper::PopupOf(int kind) const {
    return IsPlaceKind(kind) ? m_placePopup.get() : m_namePopup.get();
}

CCandidatePopup* CEntryHelper::GetPopup(int kind) {
    const bool place = IsPlaceKind(kind);
    std::unique_ptr<CCandidatePopup>& popup = place ? m_placePopup : m_namePopup;
    bool& recreate = place ? m_recreatePlace : m_recreateName;
    if (recreate) {
        recreate = false;
        DestroyPopups(place ? 1 : 2);
    }
    // A popup whose window went with the window that owned it is made anew.
    if (popup && (!popup->m_hWnd || !::IsWindow(popup->m_hWnd)))
        DestroyPopups(place ? 1 : 2);
    if (!popup) {
        std::unique_ptr<CCandidatePopup> made;
        if (place)
            made = std::make_unique<CPlaceNamePopup>(*this, m_fontSize);
        else
            made = std::make_unique<CPersonNamePopup>(*this, m_fontSize);
        if (!made->CreatePopup())
            return nullptr;
        popup = std::move(made);
    }
    return popup.get();
}

void CEntryHelper::DestroyPopups(int which) {
    if ((which == 0 || which == 1) && m_placePopup) {
        m_placePopup->DestroyPopup();
        m_placePopup.reset();
    }
    if ((which == 0 || which == 2) && m_namePopup) {
        m_namePopup->DestroyPopup();
        m_namePopup.reset();
    }
}

bool CEntryHelper::IsVisible(const CCandidatePopup* popup) const {
    return popup && popup->m_hWnd && ::IsWindowVisible(popup->m_hWnd);
}

LRESULT CEntryHelper::Send(CCandidatePopup* popup, int code, LPARAM lParam) const {
    if (!popup || !popup->m_hWnd)
        return 0;
    return ::SendMessageW(popup->m_hWnd, kMsgEntryHelper, static_cast<WPARAM>(code), lParam);
}

const CEntryHelper::Field* CEntryHelper::CurrentEntry() const {
    if (!m_current)
        return nullptr;
    const auto it = m_fields.find(m_current);
    return it == m_fields.end() ? nullptr : &it->second;
}

std::int32_t CEntryHelper::CurrentFieldValue() const {
    const Field* field = CurrentEntry();
    return field ? field->value : 0;
}

int CEntryHelper::ActivateField(HWND field, int kind, std::int32_t value) {
    if (!field || kind < kEntryAddress || kind > kEntrySenderName)
        return 0;
    if (!m_enabled[kind] || field == m_current)
        return 1;
    if (m_current)
        DeactivateField(m_current);
    CCandidatePopup* popup = GetPopup(kind);
    if (!popup)
        return 0;
    m_fields[field] = {kind, value};
    m_current = field;
    InstallHooks();
    // The input method's assist switch is left alone: the input methods
    // here have none.
    if (!popup->m_hWnd)
        return 0;
    const std::u16string text = WindowText(field);
    Send(popup, kEntryStart, reinterpret_cast<LPARAM>(&text));
    return 1;
}

int CEntryHelper::ActivateAndRefresh(HWND field, int kind, std::int32_t value) {
    ActivateField(field, kind, value);
    RefreshPopup();
    return 1;
}

int CEntryHelper::DeactivateField(HWND field) {
    if (!field || field != m_current)
        return 0;
    const Field* entry = CurrentEntry();
    if (!entry)
        return 0;
    CCandidatePopup* popup = PopupOf(entry->kind);
    if (IsVisible(popup)) {
        // The focus went into the popup, or nowhere new: keep watching.
        if (::GetActiveWindow() == popup->m_hWnd || ::GetFocus() == field)
            return 0;
        Send(popup, kEntryHide, 0);
    } else {
        // A hidden popup lets its dictionary go with the field.
        Send(popup, kEntryClear, 0);
    }
    m_current = nullptr;
    RemoveHooks();
    return 1;
}

void CEntryHelper::ForgetFieldsOf(HWND window) {
    for (auto it = m_fields.begin(); it != m_fields.end();) {
        if (window && ::IsChild(window, it->first)) {
            if (it->first == m_current) {
                if (CCandidatePopup* popup = PopupOf(it->second.kind); IsVisible(popup))
                    ::ShowWindow(popup->m_hWnd, SW_HIDE);
                Send(PopupOf(it->second.kind), kEntryClear, 0);
                m_current = nullptr;
                RemoveHooks();
            }
            it = m_fields.erase(it);
        } else {
            ++it;
        }
    }
}

std::u16string CEntryHelper::SearchTextOf(HWND field) const {
    const std::u16string text = WindowText(field);
    DWORD start = 0, end = 0;
    ::SendMessageW(field, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
    start = std::min<DWORD>(start, static_cast<DWORD>(text.size()));
    end = std::min<DWORD>(std::max(start, end), static_cast<DWORD>(text.size()));
    std::u16string search = qn::assist::SearchText(text, std::u16string_view(text).substr(start, end - start), end);
    // Where the edit shows the composition inline (Wine's does), the text
    // before the caret ends in it; it is the reading's, not the prefix's.
    std::u16string composition;
    if (GetCompositionText(composition) && !composition.empty() && search.ends_with(composition))
        search.resize(search.size() - composition.size());
    return search;
}

void CEntryHelper::RefreshPopup(bool restart) {
    const Field* entry = CurrentEntry();
    if (!entry)
        return;
    CCandidatePopup* popup = PopupOf(entry->kind);
    if (!popup || !popup->m_hWnd)
        return;
    std::wstring wideReading;
    ImeGetCompositionReading(m_current, &wideReading);
    const std::u16string reading(wideReading.begin(), wideReading.end());
    const std::u16string search = SearchTextOf(m_current);
    const bool visible = IsVisible(popup);
    if (search.size() >= qn::assist::kMaxSearchText) {
        if (restart && visible)
            Send(popup, kEntryHide, 0);
        return;
    }
    if (const auto request = qn::assist::MakeRequest(search, reading, entry->value))
        Send(popup, visible && !restart ? kEntryUpdate : kEntrySearch, reinterpret_cast<LPARAM>(&*request));
    else
        Send(popup, visible ? kEntryHide : kEntryClear, 0);
}

void CEntryHelper::OnFieldTextChanged(HWND field) {
    const Field* entry = CurrentEntry();
    if (!field || field != m_current || ::GetFocus() != field || !entry || !m_enabled[entry->kind])
        return;
    if (m_skipChange) {
        m_skipChange = false;
        return;
    }
    // An edit that shows the composition inline (Wine's) changes its text
    // while a word is composed: the popup follows the composition then.
    std::u16string composition;
    if (GetCompositionText(composition) && !composition.empty()) {
        RefreshPopup();
        return;
    }
    // Typed text starts the search again from the text; the popup is not
    // closed in between, so its dictionary is not read anew per keystroke.
    CCandidatePopup* popup = PopupOf(entry->kind);
    ::InvalidateRect(field, nullptr, FALSE);
    if (!SearchTextOf(field).empty())
        RefreshPopup(true);
    else if (IsVisible(popup))
        Send(popup, kEntryHide, 0);
}

LRESULT CEntryHelper::OnHookKey(WPARAM vk) {
    const Field* entry = CurrentEntry();
    if (!entry || !m_enabled[entry->kind])
        return 0;
    CCandidatePopup* popup = PopupOf(entry->kind);
    if (!IsVisible(popup) || ::GetActiveWindow() == popup->m_hWnd)
        return 0;
    g_keyToPopup = 1;
    return Send(popup, kEntryKey, static_cast<LPARAM>(vk));
}

bool CEntryHelper::ShouldPassMessage(HWND page, const MSG* msg) {
    if (msg && msg->message == WM_KEYDOWN && msg->hwnd == m_current && m_current) {
        const bool hookSawIt = g_hookKey.seen && g_hookKey.vk == msg->wParam && g_hookKey.data == msg->lParam;
        if (!hookSawIt)
            g_keyToPopup = OnHookKey(msg->wParam);
        g_hookKey = {};
    }
    if (!g_keyToPopup)
        return true;
    if (m_current && page && ::IsChild(page, m_current)) {
        g_keyToPopup = 0;
        return false;
    }
    return true;
}

void CEntryHelper::OnCallWndMessage(const CWPSTRUCT& message) {
    // The input method may send its messages to its own window first: any
    // of them counts while the field has the focus.
    if (g_keyToPopup || !m_current || ::GetFocus() != m_current)
        return;
    const Field* entry = CurrentEntry();
    if (!entry || !m_enabled[entry->kind])
        return;
    CCandidatePopup* popup = PopupOf(entry->kind);
    if (message.message == WM_IME_ENDCOMPOSITION) {
        if (SearchTextOf(m_current).empty() && IsVisible(popup))
            Send(popup, kEntryCompositionEnded, 0);
    } else if (message.message == WM_IME_COMPOSITION && popup) {
        BYTE attribute = 0;
        bool converted = false;
        if (HIMC context = ImeGetContext(m_current)) {
            converted = ::ImmGetCompositionStringW(context, GCS_COMPATTR, &attribute, 1) > 0 &&
                        attribute == ATTR_TARGET_CONVERTED;
            ImeReleaseContext(m_current, context);
        }
        if (!converted)
            RefreshPopup();
        else if (IsVisible(popup))
            Send(popup, kEntryConverting, 0);
    }
}

void CEntryHelper::InstallHooks() {
    if (!m_current)
        return;
    if (!g_keyboardHook) {
        HWND parent = ::GetParent(m_current);
        g_keyboardHook = ::SetWindowsHookExW(WH_KEYBOARD, InputAssistKeyboardProc, nullptr,
                                             ::GetWindowThreadProcessId(parent ? parent : m_current, nullptr));
    }
    if (!g_callWndHook)
        g_callWndHook = ::SetWindowsHookExW(WH_CALLWNDPROC, CallWndHookProc, nullptr,
                                            ::GetWindowThreadProcessId(m_current, nullptr));
}

void CEntryHelper::RemoveHooks() {
    if (g_keyboardHook)
        ::UnhookWindowsHookEx(g_keyboardHook);
    if (g_callWndHook)
        ::UnhookWindowsHookEx(g_callWndHook);
    g_keyboardHook = g_callWndHook = nullptr;
    g_hookKey = {};
}

void CEntryHelper::SetKindEnabled(int kind, bool on) {
    if (kind < kEntryAddress || kind > kEntrySenderName)
        return;
    if (!on) {
        if (CCandidatePopup* popup = PopupOf(kind); IsVisible(popup))
            Send(popup, kEntryHide, 0);
    }
    // Stored whether or not the popup was ever made, so the choice is kept.
    const int store = IsPlaceKind(kind) ? (kind == kEntryAddress ? 1 : 2) : (kind == kEntryName ? 1 : 2);
    if (IsPlaceKind(kind))
        SetAddressHelper(store, on ? 1 : 0);
    else
        SetSeimeiHelper(store, on ? 1 : 0);
    m_enabled[kind] = on;
}

bool CEntryHelper::IsKindEnabled(int kind) const {
    return kind >= kEntryAddress && kind <= kEntrySenderName && m_enabled[kind];
}

bool CEntryHelper::IsPlacePopupVisible() const { return IsVisible(m_placePopup.get()); }
bool CEntryHelper::IsNamePopupVisible() const { return IsVisible(m_namePopup.get()); }

int CEntryHelper::GetPlacePopupFocus() const {
    if (!m_placePopup || !m_placePopup->m_hWnd)
        return 0;
    HWND focus = ::GetFocus();
    if (focus && focus == m_placePopup->List())
        return 1;
    if (focus && focus == ::GetDlgItem(m_placePopup->m_hWnd, CCandidatePopup::kCloseButton))
        return 2;
    return 0;
}

void CEntryHelper::SetPopupFontSize(int points) {
    if (points == m_fontSize)
        return;
    DestroyPopups(0);
    m_fontSize = points;
}

void CEntryHelper::InsertCandidate(const std::u16string& text, const std::u16string& reading, int flag) {
    HWND field = m_current;
    if (!field)
        return;
    m_skipChange = flag != 0;
    // The composition is taken back, not completed: the candidate stands for
    // what was being typed.
    if (HIMC context = ImeGetContext(field)) {
        ImeCancelComposition(context);
        ImeReleaseContext(field, context);
    }
    const std::wstring wide(text.begin(), text.end());
    ::SendMessageW(field, EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>(wide.c_str()));
    ::SetFocus(field);
    DWORD start = 0, end = 0;
    ::SendMessageW(field, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
    ::SendMessageW(field, EM_SETSEL, end, end);
    CandidateChoice choice{::GetDlgCtrlID(field), text, reading, flag};
    if (HWND page = ::GetParent(field))
        ::SendMessageW(page, kMsgEntryHelper, kEntryInserted, reinterpret_cast<LPARAM>(&choice));
}

LRESULT CEntryHelper::NotifyPopupClosed() {
    if (!m_current)
        return 0;
    HWND page = ::GetParent(m_current);
    return page ? ::SendMessageW(page, kMsgEntryHelper, kEntryClosed, ::GetDlgCtrlID(m_current)) : 0;
}

POINT CEntryHelper::GetPopupPosition(HWND popup) const {
    RECT field{}, box{}, screen{};
    if (m_current)
        ::GetWindowRect(m_current, &field);
    ::GetWindowRect(popup, &box);
    HDC dc = ::GetDC(nullptr);
    ::GetClipBox(dc, &screen);
    ::ReleaseDC(nullptr, dc);
    const std::size_t length = m_current ? SearchTextOf(m_current).size() : 0;
    const qn::assist::ScreenPoint at =
        qn::assist::PopupPosition({field.left, field.top, field.right, field.bottom}, box.right - box.left,
                                  box.bottom - box.top, length, {screen.left, screen.top, screen.right, screen.bottom});
    return {at.x, at.y};
}

bool CEntryHelper::GetCompositionText(std::u16string& out) const {
    out.clear();
    if (!m_current)
        return false;
    HIMC context = ImeGetContext(m_current);
    if (!context)
        return false;
    QxImeComposition composition;
    ImeGetComposition(context, GCS_COMPSTR, &composition);
    ImeReleaseContext(m_current, context);
    out.assign(composition.composition.begin(), composition.composition.end());
    return true;
}

void CEntryHelper::OnNameSizeToggle() {
    const Field* entry = CurrentEntry();
    if (!entry)
        return;
    if (CCandidatePopup* popup = PopupOf(entry->kind); IsVisible(popup))
        Send(popup, kEntryHide, 0);
    (IsPlaceKind(entry->kind) ? m_recreatePlace : m_recreateName) = true;
    HWND field = m_current;
    m_current = nullptr;  // the page activates it anew, which builds the popup again
    RemoveHooks();
    if (HWND page = ::GetParent(field))
        ::PostMessageW(page, kMsgEntryHelper, kEntryReactivate, reinterpret_cast<LPARAM>(field));
}
