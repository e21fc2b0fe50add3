#include "address/assist/KanaKeyboard.h"

#include "address/assist/core/KanaKeyLayout.h"
#include "address/assist/core/KanaKeys.h"
#include "app/settings/DialogProfile.h"

namespace {

// Profile 106 item 1: the kana arrangement the keyboard shows.
class CKanaKeyboardProfile : public CDialogProfile {
public:
    CKanaKeyboardProfile() : CDialogProfile(106) { Load(kExchangeLoad); }
    void ExchangeItem(int item, int kind, int mode) override {
        if (item == 1 && kind == kItemShort)
            ExchangeShort(item, arrangement, kind, mode);
    }
    std::int16_t arrangement = 4;
};

// The key cells in dialog units, below the row of the frame's buttons.
constexpr int kKeyCell = 14, kKeysTop = 22, kKeysLeft = 4;

int KeyIdAt(int row, int column) {
    return CFloatingKanaKeyboardDlg::kFirstKey + row * qn::assist::kKanaKeyColumns + column;
}

}  // namespace

CFloatingKanaKeyboardDlg::~CFloatingKanaKeyboardDlg() { Destroy(); }

HWND CFloatingKanaKeyboardDlg::Create(HWND parent, const std::wstring& title) {
    m_hWnd = ::CreateDialogParamW(::GetModuleHandleW(nullptr), MAKEINTRESOURCEW(kTemplateId), parent, &DialogProc,
                                  reinterpret_cast<LPARAM>(this));
    if (m_hWnd && !title.empty()) {
        wchar_t caption[64] = {};
        ::GetWindowTextW(m_hWnd, caption, 64);
        ::SetWindowTextW(m_hWnd, (std::wstring(caption) + L"－" + title).c_str());
    }
    return m_hWnd;
}

void CFloatingKanaKeyboardDlg::Destroy() {
    if (m_hWnd && ::IsWindow(m_hWnd))
        ::DestroyWindow(m_hWnd);
    m_hWnd = nullptr;
}

void CFloatingKanaKeyboardDlg::OnInit() {
    m_arrangement = qn::assist::KanaArrangementOf(CKanaKeyboardProfile().arrangement);
    HFONT font = reinterpret_cast<HFONT>(::SendMessageW(m_hWnd, WM_GETFONT, 0, 0));
    for (int row = 0; row < qn::assist::kKanaKeyRows; ++row) {
        for (int column = 0; column < qn::assist::kKanaKeyColumns; ++column) {
            RECT cell{kKeysLeft + column * kKeyCell, kKeysTop + row * kKeyCell, kKeysLeft + (column + 1) * kKeyCell,
                      kKeysTop + (row + 1) * kKeyCell};
            ::MapDialogRect(m_hWnd, &cell);
            HWND key = ::CreateWindowExW(0, L"BUTTON", L"", WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON, cell.left, cell.top,
                                         cell.right - cell.left, cell.bottom - cell.top, m_hWnd,
                                         reinterpret_cast<HMENU>(static_cast<INT_PTR>(KeyIdAt(row, column))),
                                         ::GetModuleHandleW(nullptr), nullptr);
            ::SendMessageW(key, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
        }
    }
    ShowCaptions();
}

void CFloatingKanaKeyboardDlg::ShowCaptions() {
    for (int row = 0; row < qn::assist::kKanaKeyRows; ++row) {
        for (int column = 0; column < qn::assist::kKanaKeyColumns; ++column) {
            HWND key = ::GetDlgItem(m_hWnd, KeyIdAt(row, column));
            const std::u16string_view caption = qn::assist::KanaKeyCaption(m_arrangement, row, column);
            const std::u16string shown = qn::assist::KanaKeyText(caption, m_kind);
            ::SetWindowTextW(key, std::wstring(shown.begin(), shown.end()).c_str());
            ::EnableWindow(key, !caption.empty());
        }
    }
    ::CheckDlgButton(m_hWnd, kHiragana, m_kind == qn::assist::kKanaHiragana ? BST_CHECKED : BST_UNCHECKED);
    ::CheckDlgButton(m_hWnd, kHalfKatakana, m_kind == qn::assist::kKanaHalfKatakana ? BST_CHECKED : BST_UNCHECKED);
    ::CheckDlgButton(m_hWnd, kFullKatakana, m_kind == qn::assist::kKanaFullKatakana ? BST_CHECKED : BST_UNCHECKED);
}

void CFloatingKanaKeyboardDlg::SetKind(int kind) {
    m_kind = kind;
    if (m_hWnd)
        ShowCaptions();
}

void CFloatingKanaKeyboardDlg::SetArrangement(int arrangement) {
    m_arrangement = qn::assist::KanaArrangementOf(arrangement);
    if (m_hWnd)
        ShowCaptions();
}

HWND CFloatingKanaKeyboardDlg::KeyOf(std::u16string_view caption) const {
    for (int row = 0; row < qn::assist::kKanaKeyRows; ++row)
        for (int column = 0; column < qn::assist::kKanaKeyColumns; ++column)
            if (qn::assist::KanaKeyCaption(m_arrangement, row, column) == caption)
                return ::GetDlgItem(m_hWnd, KeyIdAt(row, column));
    return nullptr;
}

void CFloatingKanaKeyboardDlg::GiveFocusBack() {
    if (m_target && !::IsWindow(m_target))
        m_target = nullptr;  // the field is gone: input goes nowhere
    if (m_target)
        ::SetFocus(m_target);
}

void CFloatingKanaKeyboardDlg::Type(std::u16string_view caption) {
    GiveFocusBack();
    if (!m_target || !m_host)
        return;
    KanaKeyPress press{m_target, std::u16string(caption), m_kind};
    ::SendMessageW(m_host, kMsgKanaKeyboard, kKanaInsertText, reinterpret_cast<LPARAM>(&press));
}

void CFloatingKanaKeyboardDlg::PressKey(UINT key, bool asCharacter) {
    GiveFocusBack();
    if (!m_target)
        return;
    // To the field itself, never to whichever window the system's focus is on.
    if (asCharacter) {
        ::SendMessageW(m_target, WM_CHAR, key, 1);
        return;
    }
    ::SendMessageW(m_target, WM_KEYDOWN, key, 1);
    ::SendMessageW(m_target, WM_KEYUP, key, 0xC0000001);
}

void CFloatingKanaKeyboardDlg::ChooseArrangement() {
    HMENU menu = ::CreatePopupMenu();
    const struct {
        UINT id;
        int arrangement;
        const wchar_t* text;
    } items[] = {{kArrangementMenuRows, qn::assist::kKanaRows, L"かな横並び(&H)"},
                 {kArrangementMenuLeft, qn::assist::kKanaColumnsLeft, L"かな縦並び・左基準(&L)"},
                 {kArrangementMenuRight, qn::assist::kKanaColumnsRight, L"かな縦並び・右基準(&R)"}};
    for (const auto& item : items)
        ::AppendMenuW(menu, MF_STRING | (item.arrangement == m_arrangement ? MF_CHECKED : 0), item.id, item.text);
    RECT button{};
    ::GetWindowRect(::GetDlgItem(m_hWnd, kArrangement), &button);
    const UINT chosen = static_cast<UINT>(::TrackPopupMenu(menu, TPM_RETURNCMD | TPM_NONOTIFY, button.left,
                                                          button.bottom, 0, m_hWnd, nullptr));
    ::DestroyMenu(menu);
    for (const auto& item : items)
        if (item.id == chosen)
            SetArrangement(item.arrangement);
    GiveFocusBack();
}

void CFloatingKanaKeyboardDlg::OnCommand(int id) {
    if (id >= kFirstKey && id < kFirstKey + qn::assist::kKanaKeyRows * qn::assist::kKanaKeyColumns) {
        const int position = id - kFirstKey;
        const std::u16string_view caption = qn::assist::KanaKeyCaption(
            m_arrangement, position / qn::assist::kKanaKeyColumns, position % qn::assist::kKanaKeyColumns);
        if (!caption.empty())
            Type(caption);
        return;
    }
    switch (id) {
    case kSpace: Type(u" "); break;
    case kBackspace: PressKey(VK_BACK, true); break;
    case kDelete: PressKey(VK_DELETE, false); break;
    case kLeft: PressKey(VK_LEFT, false); break;
    case kRight: PressKey(VK_RIGHT, false); break;
    case kDown: PressKey(VK_DOWN, false); break;
    case kUp: PressKey(VK_UP, false); break;
    case kHiragana: SetKind(qn::assist::kKanaHiragana); GiveFocusBack(); break;
    case kHalfKatakana: SetKind(qn::assist::kKanaHalfKatakana); GiveFocusBack(); break;
    case kFullKatakana: SetKind(qn::assist::kKanaFullKatakana); GiveFocusBack(); break;
    case kArrangement: ChooseArrangement(); break;
    case kClose:
    case IDCANCEL:
        GiveFocusBack();
        ::ShowWindow(m_hWnd, SW_HIDE);
        if (m_host)
            ::PostMessageW(m_host, kMsgKanaKeyboard, kKanaClosed, 0);
        break;
    default: break;
    }
}

INT_PTR CFloatingKanaKeyboardDlg::OnMessage(UINT message, WPARAM wParam, LPARAM) {
    switch (message) {
    case WM_COMMAND:
        if (HIWORD(wParam) == BN_CLICKED)
            OnCommand(LOWORD(wParam));
        return TRUE;
    case WM_MOUSEACTIVATE:
        // The field being typed in keeps the activation.
        ::SetWindowLongPtrW(m_hWnd, DWLP_MSGRESULT, MA_NOACTIVATE);
        return TRUE;
    case WM_CLOSE:
        OnCommand(kClose);
        return TRUE;
    case WM_DESTROY: {
        CKanaKeyboardProfile profile;
        profile.arrangement = static_cast<std::int16_t>(m_arrangement);
        profile.Load(kExchangeSave);
        ::SetWindowLongPtrW(m_hWnd, DWLP_USER, 0);
        m_hWnd = nullptr;
        return FALSE;
    }
    default: return FALSE;
    }
}

INT_PTR CALLBACK CFloatingKanaKeyboardDlg::DialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_INITDIALOG) {
        ::SetWindowLongPtrW(dialog, DWLP_USER, lParam);
        auto* self = reinterpret_cast<CFloatingKanaKeyboardDlg*>(lParam);
        self->m_hWnd = dialog;
        self->OnInit();
        return FALSE;
    }
    auto* self = reinterpret_cast<CFloatingKanaKeyboardDlg*>(::GetWindowLongPtrW(dialog, DWLP_USER));
    return self ? self->OnMessage(message, wParam, lParam) : FALSE;
}
