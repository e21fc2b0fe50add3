/*
 * Runs an on-screen keyboard that types into a field while leaving it the focus. A click reaches
 * OnCommand, which turns the button's id into text; the text goes to the host as a KanaKeyPress,
 * or into the field's input-method composition while the kana kind is unconfirmed. Place names the
 * target field and may run before a window exists. Panel, kinds, case and arrangement are members,
 * and captions are redrawn from them after a change. Typing starts with GiveFocusBack, which
 * clears m_target once the field is gone, so the target is tested after it. The arrangement is
 * saved when the window is destroyed.
 */
#include "address/assist/KanaKeyboard.h"

#include <algorithm>

#include "address/assist/core/AlphaKeyLayout.h"
#include "address/assist/core/KanaKeyLayout.h"
#include "address/assist/core/KanaKeys.h"
#include "services/settings/DialogProfile.h"
#include "ime/core/ImeReading.h"
#include "ime/win/ImeLibrary.h"
#include "misc/win/WideText.h"

#include <commctrl.h>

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

// The key cells in dialog units, below the row of the frame's buttons (and
// the item line). Docked the keys are a little lower and their two bands
// stand apart a little.
constexpr int kKeyCell = 14, kDockedKeyHeight = 12, kBandGap = 2, kKeysLeft = 4, kItemLineHeight = 16;
constexpr int kDockedKeysTop = 36;

// The id follows the logical row and column, not the place on screen; OnCommand gets both back
// with a division and a remainder.
int KeyIdAt(int row, int column) {
    return CFloatingKanaKeyboardDlg::kFirstKey + row * qn::assist::kKanaKeyColumns + column;
}

// The alphanumeric panel: a row of toggles, then four rows of keys: the
// digit block (three keys a row), the letters (seven a row) and the symbol
// cells (eight a row).
constexpr int kDigitColumns = 3, kLetterColumns = 7;
// Indexed by the key's offset from kFirstDigitKey: offsets 0 to 8 are the digits 1 to 9, offset 9
// is 0, offsets 10 and 11 the two signs. kDigitKeys leaves out the terminating zero.
constexpr char16_t kDigitBlock[] = u"1234567890-/";
constexpr int kDigitKeys = 12, kLetterKeys = 26;

// A button pressed with the mouse leaves the focus in the field typed into:
// a plain button takes it, and the field's unconfirmed text would be put in
// or lost. The click is told to the keyboard as a plain button's is.
LRESULT CALLBACK KeyboardButtonProc(HWND button, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR id, DWORD_PTR) {
    const auto inside = [&] {
        RECT area{};
        ::GetClientRect(button, &area);
        // With the mouse captured the point may lie left of or above the button. The casts keep
        // such coordinates negative: 0xFFFF becomes -1, not 65535.
        const POINT at{static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))};
        return ::PtInRect(&area, at) != FALSE;
    };
    switch (message) {
    case WM_LBUTTONDOWN:
    // The second press of a quick pair arrives as a double click; taken as a press, it lets the
    // same key be typed twice in a row.
    case WM_LBUTTONDBLCLK:
        if (!::IsWindowEnabled(button))
            break;
        ::SetCapture(button);
        ::SendMessageW(button, BM_SETSTATE, TRUE, 0);
        return 0;
    case WM_MOUSEMOVE:
        if (::GetCapture() != button)
            break;
        ::SendMessageW(button, BM_SETSTATE, inside(), 0);
        return 0;
    case WM_LBUTTONUP:
        if (::GetCapture() != button)
            break;
        {
            // A press released outside the button is dropped, as with a plain button.
            const bool clicked = inside();
            ::ReleaseCapture();
            if (clicked)
                ::SendMessageW(::GetParent(button), WM_COMMAND, MAKEWPARAM(::GetDlgCtrlID(button), BN_CLICKED),
                               reinterpret_cast<LPARAM>(button));
        }
        return 0;
    // ReleaseCapture above brings this message too, so the button is raised here both after a
    // normal release and when another window takes the capture in the middle of a press.
    case WM_CAPTURECHANGED:
        ::SendMessageW(button, BM_SETSTATE, FALSE, 0);
        break;
    // The subclass has to be removed before the window is gone; the message still goes on to the
    // button's own procedure.
    case WM_NCDESTROY:
        ::RemoveWindowSubclass(button, &KeyboardButtonProc, id);
        break;
    default: break;
    }
    return ::DefSubclassProc(button, message, wParam, lParam);
}

// Called for each child of the dialog, so it covers the template's buttons as well as the keys
// made in code. The class name is compared without regard to case, and other controls are left
// alone.
BOOL CALLBACK KeepFocusOffButton(HWND child, LPARAM) {
    wchar_t cls[16] = {};
    ::GetClassNameW(child, cls, 16);
    if (::lstrcmpiW(cls, L"Button") == 0)
        ::SetWindowSubclass(child, &KeyboardButtonProc, 1, 0);
    return TRUE;
}

// cell in pixels.
HWND MakeKeyboardButton(HWND parent, int id, RECT cell, DWORD style, HFONT font) {
    // The button is hidden unless style holds WS_VISIBLE. The alphanumeric keys are made without
    // it and wait for ShowPanel.
    HWND button = ::CreateWindowExW(0, L"BUTTON", L"", WS_CHILD | style, cell.left, cell.top, cell.right - cell.left,
                                    cell.bottom - cell.top, parent, reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)),
                                    ::GetModuleHandleW(nullptr), nullptr);
    ::SendMessageW(button, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
    return button;
}

void SetKeyboardButtonText(HWND button, const std::u16string& text) {
    ::SetWindowTextW(button, std::wstring(text.begin(), text.end()).c_str());
}

}  // namespace

// The window goes while the object is still whole, because WM_DESTROY reads m_arrangement to save
// it.
CFloatingKanaKeyboardDlg::~CFloatingKanaKeyboardDlg() { Destroy(); }

HWND CFloatingKanaKeyboardDlg::Create(HWND parent, const std::wstring& title, bool itemLine, int type) {
    // Docking needs the item line as well as the type. m_docked and m_keysTop are set before the
    // window is made, because OnInit lays out the keys with them while CreateDialogParamW is still
    // running.
    m_docked = itemLine && type == kKanaDocked;
    // In dialog units: 36 docked, 22 for the plain keyboard, 22 + 16 = 38 for a floating one with
    // the item line.
    m_keysTop = m_docked ? kDockedKeysTop : 22 + (itemLine ? kItemLineHeight : 0);
    const UINT templateId = m_docked ? kDockedTemplateId : itemLine ? kItemLineTemplateId : kTemplateId;
    m_hWnd = ::CreateDialogParamW(::GetModuleHandleW(nullptr), MAKEINTRESOURCEW(templateId), parent, &DialogProc,
                                  reinterpret_cast<LPARAM>(this));
    if (!m_hWnd)
        return nullptr;
    if (m_docked)
        ::SetWindowPos(m_hWnd, nullptr, 0, 4, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    if (type == kKanaFloatingOnly)
        ::ShowWindow(::GetDlgItem(m_hWnd, kDisplaySwitch), SW_HIDE);
    if (!m_docked && !title.empty()) {
        wchar_t caption[64] = {};
        ::GetWindowTextW(m_hWnd, caption, 64);
        ::SetWindowTextW(m_hWnd, (std::wstring(caption) + L"－" + title).c_str());
    }
    return m_hWnd;
}

// Can be called again or after the parent has taken the window down: WM_DESTROY has cleared m_hWnd
// by then, and nothing happens.
void CFloatingKanaKeyboardDlg::Destroy() {
    if (m_hWnd && ::IsWindow(m_hWnd))
        ::DestroyWindow(m_hWnd);
    m_hWnd = nullptr;
}

// The order matters. Both sets of keys must exist before the buttons are enumerated, or the later
// ones would take the focus when clicked. ShowPanel comes last, since it shows, hides and captions
// the keys made above.
void CFloatingKanaKeyboardDlg::OnInit() {
    m_arrangement = qn::assist::KanaArrangementOf(CKanaKeyboardProfile().arrangement);
    HFONT font = reinterpret_cast<HFONT>(::SendMessageW(m_hWnd, WM_GETFONT, 0, 0));
    for (int id = kFirstKey; id < kFirstKey + qn::assist::kKanaKeyRows * qn::assist::kKanaKeyColumns; ++id)
        MakeKeyboardButton(m_hWnd, id, {}, WS_VISIBLE | BS_PUSHBUTTON, font);
    PlaceKanaKeys();
    MakeAlphaKeys(font);
    ::EnumChildWindows(m_hWnd, &KeepFocusOffButton, 0);
    AddKindTips();
    ShowPanel(qn::assist::kKanaPanel);
}

// The result is in dialog units. Row 2, column 3 of a plain floating keyboard lies at x = 4 + 3 *
// 14 = 46 and y = 22 + 2 * 14 = 50; docked it is y = 36 + 2 * 12 = 60. Rows from kKanaKeyRows on
// are moved down by the gap of 2 as well.
POINT CFloatingKanaKeyboardDlg::CellOrigin(int row, int column) const {
    const int height = m_docked ? kDockedKeyHeight : kKeyCell;
    return {kKeysLeft + column * kKeyCell, m_keysTop + row * height + (row >= qn::assist::kKanaKeyRows ? kBandGap : 0)};
}

// MapDialogRect turns dialog units into pixels by the dialog's font, so m_hWnd must be set.
// Callers can hand the result straight to window functions.
RECT CFloatingKanaKeyboardDlg::CellRect(int row, int column, int span) const {
    const POINT origin = CellOrigin(row, column);
    RECT place{origin.x, origin.y, origin.x + span * kKeyCell, origin.y + (m_docked ? kDockedKeyHeight : kKeyCell)};
    ::MapDialogRect(m_hWnd, &place);
    return place;
}

void CFloatingKanaKeyboardDlg::PlaceKanaKeys() {
    // Docked and mirrored, the keys change places with the arrangement.
    for (int row = 0; row < qn::assist::kKanaKeyRows; ++row)
        for (int column = 0; column < qn::assist::kKanaKeyColumns; ++column) {
            // Only the place changes. The button keeps the id of its logical row and column, so
            // captions and clicks need not know about the mirroring.
            const qn::assist::KeyCell cell = qn::assist::KanaKeyCell(m_arrangement, row, column, m_docked);
            const RECT place = CellRect(cell.row, cell.column, 1);
            ::SetWindowPos(::GetDlgItem(m_hWnd, KeyIdAt(row, column)), nullptr, place.left, place.top,
                           place.right - place.left, place.bottom - place.top, SWP_NOZORDER | SWP_NOACTIVATE);
        }
}

// The tip window is owned by the keyboard and is destroyed with it, so its handle is not kept. If
// it cannot be made, the keyboard works without tips.
void CFloatingKanaKeyboardDlg::AddKindTips() {
    // Two buttons read "あ": the tips tell them apart.
    HWND tips = ::CreateWindowExW(WS_EX_TOPMOST, TOOLTIPS_CLASSW, nullptr, WS_POPUP | TTS_ALWAYSTIP, CW_USEDEFAULT,
                                  CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, m_hWnd, nullptr,
                                  ::GetModuleHandleW(nullptr), nullptr);
    if (!tips)
        return;
    const struct {
        int id;
        const wchar_t* text;
    } kinds[] = {{kHiragana, L"ひらがなで入力"},   {kHalfKatakana, L"半角のカタカナで入力"},
                 {kFullKatakana, L"全角のカタカナで入力"}, {kHalfWidth, L"半角で入力"},
                 {kFullWidth, L"全角で入力"},        {kUnconfirmed, L"未確定文字で入力"}};
    for (const auto& kind : kinds) {
        TOOLINFOW info{};
        info.cbSize = sizeof(info);
        // uId holds the button's window handle instead of a number, and the tip window subclasses
        // the button to see the mouse over it, so no messages need relaying.
        info.uFlags = TTF_IDISHWND | TTF_SUBCLASS;
        info.hwnd = m_hWnd;
        info.uId = reinterpret_cast<UINT_PTR>(::GetDlgItem(m_hWnd, kind.id));
        info.lpszText = const_cast<wchar_t*>(kind.text);
        ::SendMessageW(tips, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&info));
    }
}

void CFloatingKanaKeyboardDlg::MakeAlphaKeys(HFONT font) {
    // The toggles take row 0, the keys rows 1-4.
    const auto cell = [this](int column, int row, int span) {
        // The lambda takes the column first and AlphaKeyCell the row first. Docked, the cell
        // returned may differ from the one asked for, so the rectangle is built from the result.
        const qn::assist::KeyCell at = qn::assist::AlphaKeyCell(row, column, m_docked);
        return CellRect(at.row, at.column, span);
    };
    const struct {
        int id;
        const wchar_t* text;
    } toggles[] = {{kKanjiDigits, L"漢数字"}, {kUpperCase, L"大文字"}, {kLowerCase, L"小文字"}};
    // The toggles start at columns 0, 3 and 6 and are three cells wide. BS_CHECKBOX does not
    // change its own mark on a click; ShowAlphaCaptions sets it from the members.
    for (int i = 0; i < 3; ++i)
        ::SetWindowTextW(MakeKeyboardButton(m_hWnd, toggles[i].id, cell(i * 3, 0, 3), BS_CHECKBOX | BS_PUSHLIKE, font),
                         toggles[i].text);
    // Offset 10, the minus sign, lands in column 10 % 3 = 1 and row 1 + 10 / 3 = 4.
    for (int i = 0; i < kDigitKeys; ++i)
        MakeKeyboardButton(m_hWnd, kFirstDigitKey + i, cell(i % kDigitColumns, 1 + i / kDigitColumns, 1), BS_PUSHBUTTON,
                           font);
    // The letters start right of the digit block: J (9) lands in column 3 + 9 % 7 = 5 and row 1 +
    // 9 / 7 = 2, Z (25) in column 7 and row 4.
    for (int i = 0; i < kLetterKeys; ++i)
        MakeKeyboardButton(m_hWnd, kFirstLetterKey + i,
                           cell(kDigitColumns + i % kLetterColumns, 1 + i / kLetterColumns, 1), BS_PUSHBUTTON, font);
    for (int i = 0; i < qn::assist::kSymbolKeyRows * qn::assist::kSymbolKeyColumns; ++i)
        MakeKeyboardButton(m_hWnd, kFirstSymbolKey + i, SymbolCellRect(i, 1), BS_PUSHBUTTON, font);
}

// The symbols start at column 3 + 7 = 10. With eight to a row, index 10 lies in row 1 + 10 / 8 = 2
// and column 10 + 10 % 8 = 12.
RECT CFloatingKanaKeyboardDlg::SymbolCellRect(int index, int span) const {
    const qn::assist::KeyCell at =
        qn::assist::AlphaKeyCell(1 + index / qn::assist::kSymbolKeyColumns,
                                 kDigitColumns + kLetterColumns + index % qn::assist::kSymbolKeyColumns, m_docked);
    return CellRect(at.row, at.column, span);
}

// Gives both the caption and the text typed, so the two cannot differ. An empty result means the
// id has nothing to type, and OnCommand then sends nothing.
std::u16string CFloatingKanaKeyboardDlg::AlphaKeyText(int id) const {
    if (id >= kFirstDigitKey && id < kFirstDigitKey + kDigitKeys) {
        const char16_t key = kDigitBlock[id - kFirstDigitKey];
        if (key >= u'0' && key <= u'9')
            return qn::assist::DigitKeyText(key - u'0', m_kanjiDigits, m_alphaKind);
        return qn::assist::SymbolKeyText(std::u16string_view(&key, 1), m_alphaKind);
    }
    if (id >= kFirstLetterKey && id < kFirstLetterKey + kLetterKeys)
        return qn::assist::LetterKeyText(static_cast<char>('A' + (id - kFirstLetterKey)), m_upperCase, m_alphaKind);
    const int cell = id - kFirstSymbolKey;
    const qn::assist::SymbolCells cells = qn::assist::SymbolCellsFor(m_keyFlags);
    // The range check also catches ids below the first symbol key, for which cell is negative. A
    // span of 0 marks a cell without a key of its own.
    if (cell >= 0 && cell < static_cast<int>(cells.size()) && cells[static_cast<std::size_t>(cell)].span > 0)
        return qn::assist::SymbolKeyText(cells[static_cast<std::size_t>(cell)].text, m_alphaKind);
    return {};
}

// Needs m_panel to be set already. The visibility of the symbol keys is decided here and not in
// ShowPanel, because it depends on the symbol set as well as on the panel.
void CFloatingKanaKeyboardDlg::ShowAlphaCaptions() {
    const bool shown = m_panel == qn::assist::kAlphaPanel;
    for (int id = kFirstDigitKey; id < kFirstSymbolKey; ++id)
        SetKeyboardButtonText(::GetDlgItem(m_hWnd, id), AlphaKeyText(id));
    // A symbol as wide as n cells covers the n-1 after it; cells beyond the set are hidden.
    const qn::assist::SymbolCells cells = qn::assist::SymbolCellsFor(m_keyFlags);
    for (int i = 0; i < static_cast<int>(cells.size()); ++i) {
        HWND key = ::GetDlgItem(m_hWnd, kFirstSymbolKey + i);
        const int span = cells[static_cast<std::size_t>(i)].span;
        // A key without a span is hidden below but still gets a place one cell wide. A span of 3
        // makes 3 * 14 = 42 dialog units.
        const RECT place = SymbolCellRect(i, std::max(span, 1));
        ::SetWindowPos(key, nullptr, place.left, place.top, place.right - place.left, place.bottom - place.top,
                       SWP_NOZORDER | SWP_NOACTIVATE);
        SetKeyboardButtonText(key, AlphaKeyText(kFirstSymbolKey + i));
        ::ShowWindow(key, shown && span > 0 ? SW_SHOWNA : SW_HIDE);
    }
    ::CheckDlgButton(m_hWnd, kKanjiDigits, m_kanjiDigits ? BST_CHECKED : BST_UNCHECKED);
    ::CheckDlgButton(m_hWnd, kUpperCase, m_upperCase ? BST_CHECKED : BST_UNCHECKED);
    ::CheckDlgButton(m_hWnd, kLowerCase, m_upperCase ? BST_UNCHECKED : BST_CHECKED);
    ::CheckDlgButton(m_hWnd, kHalfWidth, m_alphaKind == qn::assist::kAlphaHalfWidth ? BST_CHECKED : BST_UNCHECKED);
    ::CheckDlgButton(m_hWnd, kFullWidth, m_alphaKind == qn::assist::kAlphaFullWidth ? BST_CHECKED : BST_UNCHECKED);
}

// A value other than kAlphaPanel shows the kana panel. The two caption functions run last: they
// read m_panel and the members, and ShowAlphaCaptions also shows or hides the symbol keys, which
// the loops here leave out.
void CFloatingKanaKeyboardDlg::ShowPanel(int panel) {
    m_panel = panel == qn::assist::kAlphaPanel ? qn::assist::kAlphaPanel : qn::assist::kKanaPanel;
    const bool alpha = m_panel == qn::assist::kAlphaPanel;
    const auto show = [&](int id, bool shown) { ::ShowWindow(::GetDlgItem(m_hWnd, id), shown ? SW_SHOWNA : SW_HIDE); };
    for (int id = kFirstKey; id < kFirstKey + qn::assist::kKanaKeyRows * qn::assist::kKanaKeyColumns; ++id)
        show(id, !alpha);
    for (int id : {kHiragana, kHalfKatakana, kFullKatakana, kUnconfirmed, kArrangement})
        show(id, !alpha);
    for (int id = kFirstDigitKey; id < kFirstSymbolKey; ++id)
        show(id, alpha);
    for (int id : {kKanjiDigits, kUpperCase, kLowerCase, kHalfWidth, kFullWidth})
        show(id, alpha);
    ::CheckDlgButton(m_hWnd, kKanaPanelButton, alpha ? BST_UNCHECKED : BST_CHECKED);
    ::CheckDlgButton(m_hWnd, kAlphaPanelButton, alpha ? BST_CHECKED : BST_UNCHECKED);
    ShowCaptions();
    ShowAlphaCaptions();
}

// The target, flags, case and digit form are stored before ShowPanel, which draws the captions
// from them. Without a window only the members change.
void CFloatingKanaKeyboardDlg::Place(HWND field, int panel, int style, int keyFlags) {
    m_target = field;
    m_keyFlags = keyFlags;
    m_upperCase = qn::assist::KeysInUpperCase(keyFlags);
    m_kanjiDigits = qn::assist::KeysInKanjiDigits(keyFlags);
    panel = panel == qn::assist::kAlphaPanel ? qn::assist::kAlphaPanel : qn::assist::kKanaPanel;
    // Each panel has its own kind. The present one is passed in with the field's style and the
    // result is stored for that panel alone, so the other panel keeps its choice.
    const int kind = qn::assist::KindForInputStyle(panel, style, panel == qn::assist::kAlphaPanel ? m_alphaKind : m_kind);
    if (panel == qn::assist::kAlphaPanel)
        m_alphaKind = kind;
    else
        m_kind = kind;
    if (m_hWnd)
        ShowPanel(panel);
    else
        m_panel = panel;
    // Keys of the unconfirmed kind go into a composition, so the field's input method is opened
    // before the first press.
    if (panel == qn::assist::kKanaPanel && m_kind == qn::assist::kKanaUnconfirmed)
        OpenInputMethod();
}

void CFloatingKanaKeyboardDlg::SetItemName(const std::wstring& name) {
    if (m_hWnd)
        ::SetDlgItemTextW(m_hWnd, kItemName, name.c_str());
}

// The kind of the panel being shown; Type uses it when its caller names none.
int CFloatingKanaKeyboardDlg::Kind() const { return m_panel == qn::assist::kAlphaPanel ? m_alphaKind : m_kind; }

void CFloatingKanaKeyboardDlg::ShowCaptions() {
    for (int row = 0; row < qn::assist::kKanaKeyRows; ++row) {
        for (int column = 0; column < qn::assist::kKanaKeyColumns; ++column) {
            HWND key = ::GetDlgItem(m_hWnd, KeyIdAt(row, column));
            // The plain caption identifies the key and is what a press sends. Only the text on the
            // button is converted to the kind, and a position without a caption is disabled.
            const std::u16string_view caption = qn::assist::KanaKeyCaption(m_arrangement, row, column);
            const std::u16string shown = qn::assist::KanaKeyText(caption, m_kind);
            ::SetWindowTextW(key, std::wstring(shown.begin(), shown.end()).c_str());
            ::EnableWindow(key, !caption.empty());
        }
    }
    ::CheckDlgButton(m_hWnd, kHiragana, m_kind == qn::assist::kKanaHiragana ? BST_CHECKED : BST_UNCHECKED);
    ::CheckDlgButton(m_hWnd, kHalfKatakana, m_kind == qn::assist::kKanaHalfKatakana ? BST_CHECKED : BST_UNCHECKED);
    ::CheckDlgButton(m_hWnd, kFullKatakana, m_kind == qn::assist::kKanaFullKatakana ? BST_CHECKED : BST_UNCHECKED);
    ::CheckDlgButton(m_hWnd, kUnconfirmed, m_kind == qn::assist::kKanaUnconfirmed ? BST_CHECKED : BST_UNCHECKED);
}

// The two alphanumeric kinds go to m_alphaKind and other values to m_kind, so changing one panel's
// kind does not disturb the other's.
void CFloatingKanaKeyboardDlg::SetKind(int kind) {
    if (kind == qn::assist::kAlphaHalfWidth || kind == qn::assist::kAlphaFullWidth)
        m_alphaKind = kind;
    else
        m_kind = kind;
    if (m_hWnd) {
        ShowCaptions();
        ShowAlphaCaptions();
    }
    if (kind == qn::assist::kKanaUnconfirmed)
        OpenInputMethod();
}

void CFloatingKanaKeyboardDlg::OpenInputMethod() {
    if (m_target && ::IsWindow(m_target))
        ImeOpenInMode(m_target, qn::ime::kImeModeHiragana);
}

// Both steps are needed: the arrangement decides each key's caption and, when docked, its place
// too. The choice reaches the profile only when the window is destroyed.
void CFloatingKanaKeyboardDlg::SetArrangement(int arrangement) {
    m_arrangement = qn::assist::KanaArrangementOf(arrangement);
    if (m_hWnd) {
        PlaceKanaKeys();
        ShowCaptions();
    }
}

// Compares plain captions, not the converted text on the buttons. The first match wins, and null
// means the present arrangement has no such key.
HWND CFloatingKanaKeyboardDlg::KeyOf(std::u16string_view caption) const {
    for (int row = 0; row < qn::assist::kKanaKeyRows; ++row)
        for (int column = 0; column < qn::assist::kKanaKeyColumns; ++column)
            if (qn::assist::KanaKeyCaption(m_arrangement, row, column) == caption)
                return ::GetDlgItem(m_hWnd, KeyIdAt(row, column));
    return nullptr;
}

// Callers must test m_target after this call and not before, since a field that has been destroyed
// is forgotten here.
void CFloatingKanaKeyboardDlg::GiveFocusBack() {
    if (m_target && !::IsWindow(m_target))
        m_target = nullptr;  // the field is gone: input goes nowhere
    if (m_target)
        ::SetFocus(m_target);
}

// A negative kind stands for the kind of the panel shown. Without a field or a host nothing is
// typed.
void CFloatingKanaKeyboardDlg::Type(std::u16string_view caption, int kind) {
    GiveFocusBack();
    if (!m_target || !m_host)
        return;
    // Unconfirmed text goes in first, so that the key's text follows it.
    HIMC context = ImeGetContext(m_target);
    if (context && !ImeGetCompositionText(context).empty())
        ImeEndCompositionInto(m_target, context);
    ImeReleaseContext(m_target, context);
    // press lives on the stack and is passed by address, so the message has to be sent; a posted
    // one would arrive after it is gone.
    KanaKeyPress press{m_target, std::u16string(caption), kind < 0 ? Kind() : kind};
    ::SendMessageW(m_host, kMsgKanaKeyboard, kKanaInsertText, reinterpret_cast<LPARAM>(&press));
}

// Puts a key into the unconfirmed text of the field's input method. When the input method is
// closed there is no composition to add to, and the key is typed as ordinary text.
void CFloatingKanaKeyboardDlg::Compose(std::u16string_view caption) {
    GiveFocusBack();
    if (!m_target)
        return;
    HIMC context = ImeGetContext(m_target);
    if (!ImeIsOpen(context)) {
        // Released before Type, which gets a context of its own.
        ImeReleaseContext(m_target, context);
        Type(caption);
        return;
    }
    // The key is applied to the whole unconfirmed text, and the result replaces that text. The
    // reading is worked out again from the result so that the two stay in step.
    const std::u16string composed = qn::assist::ComposeKanaKey(qn::misc::AsU16(ImeGetCompositionText(context)), caption);
    ImeSetCompositionText(context, qn::misc::ToWide(composed), qn::misc::ToWide(qn::assist::CompositionReadingOf(composed)));
    ImeReleaseContext(m_target, context);
}

void CFloatingKanaKeyboardDlg::TypeSpace() {
    GiveFocusBack();
    if (!m_target)
        return;
    // The blank an open kana input method types: full width.
    HIMC context = ImeGetContext(m_target);
    const std::u16string blank = ImeIsOpenForKana(context) ? u"\u3000" : u" ";
    const std::wstring composing = ImeGetCompositionText(context);
    // While something is being composed the blank joins the end of it instead of going into the
    // field, which would first put the unconfirmed text in.
    if (!composing.empty()) {
        const std::u16string composed = qn::misc::ToU16(composing) + blank;
        ImeSetCompositionText(context, qn::misc::ToWide(composed), qn::misc::ToWide(qn::assist::CompositionReadingOf(composed)));
        ImeReleaseContext(m_target, context);
        return;
    }
    ImeReleaseContext(m_target, context);
    // The width of the blank is already decided above, so it goes with a fixed kind and not with
    // the one chosen on the panel.
    Type(blank, qn::assist::kKanaHiragana);
}

void CFloatingKanaKeyboardDlg::OnComposition(int id) {
    GiveFocusBack();
    HIMC context = m_target ? ImeGetContext(m_target) : nullptr;
    if (!context)
        return;
    // Read once, before anything acts on the composition. With nothing composed, convert and
    // cancel do nothing, while commit becomes an Enter.
    const bool composing = !ImeGetCompositionText(context).empty();
    if (id == kConvert && composing) {
        ImeConvertComposition(context);
    } else if (id == kCommit && composing) {
        ImeEndCompositionInto(m_target, context);
    } else if (id == kCommit) {
        // Nothing to put in: an Enter through the message loop, so that the
        // page's keys (on to the next field) see it.
        ::PostMessageW(m_target, WM_KEYDOWN, VK_RETURN, 1);
        ::PostMessageW(m_target, WM_KEYUP, VK_RETURN, 0xC0000001);
    } else if (id == kCancelComposition && composing) {
        ImeCancelComposition(context);
    }
    ImeReleaseContext(m_target, context);
}

// Tests the window itself because it does not begin with GiveFocusBack: the focus is moved only
// when there is text to put in.
void CFloatingKanaKeyboardDlg::CompleteComposition() {
    HIMC context = m_target && ::IsWindow(m_target) ? ImeGetContext(m_target) : nullptr;
    if (!context)
        return;
    if (!ImeGetCompositionText(context).empty()) {
        GiveFocusBack();
        ImeEndCompositionInto(m_target, context);
    }
    ImeReleaseContext(m_target, context);
}

// Backspace goes as WM_CHAR, because an edit field deletes on the character and no message loop
// translates a key sent directly; VK_BACK equals the character code 8. The arrows and Delete act
// on WM_KEYDOWN. In the key-up, 0xC0000001 is a repeat count of 1 with the bits for a key that was
// down and is now released.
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
    // The choice comes back as the return value, 0 if the menu was dismissed, and no WM_COMMAND is
    // sent that OnCommand could take for a button. The menu opens at the button's lower left
    // corner.
    const UINT chosen = static_cast<UINT>(::TrackPopupMenu(menu, TPM_RETURNCMD | TPM_NONOTIFY, button.left,
                                                          button.bottom, 0, m_hWnd, nullptr));
    ::DestroyMenu(menu);
    for (const auto& item : items)
        if (item.id == chosen)
            SetArrangement(item.arrangement);
    // Done after a dismissed menu too, so that typing can go on in the field.
    GiveFocusBack();
}

void CFloatingKanaKeyboardDlg::OnCommand(int id) {
    // One range for digits, letters and symbols, which relies on the symbol ids coming last.
    // AlphaKeyText sorts out which it is.
    if (id >= kFirstDigitKey && id < kFirstSymbolKey + qn::assist::kSymbolKeyRows * qn::assist::kSymbolKeyColumns) {
        const std::u16string text = AlphaKeyText(id);
        if (!text.empty())
            Type(text);
        return;
    }
    if (id >= kFirstKey && id < kFirstKey + qn::assist::kKanaKeyRows * qn::assist::kKanaKeyColumns) {
        // Undoes KeyIdAt: the quotient by the number of columns is the row, the remainder the
        // column.
        const int position = id - kFirstKey;
        const std::u16string_view caption = qn::assist::KanaKeyCaption(
            m_arrangement, position / qn::assist::kKanaKeyColumns, position % qn::assist::kKanaKeyColumns);
        if (caption.empty())
            return;
        // Only the unconfirmed kind goes through the input method; the other kinds are sent to the
        // host as finished text.
        if (m_kind == qn::assist::kKanaUnconfirmed)
            Compose(caption);
        else
            Type(caption);
        return;
    }
    switch (id) {
    case kSpace: TypeSpace(); break;
    case kConvert:
    case kCommit:
    case kCancelComposition: OnComposition(id); break;
    case kUnconfirmed: SetKind(qn::assist::kKanaUnconfirmed); GiveFocusBack(); break;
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
    case kDisplaySwitch:
        // The host opens it again the other way.
        GiveFocusBack();
        // Posted, so that this click is finished before the host acts on it. The value names the
        // form wanted, the opposite of the present one.
        if (m_host)
            ::PostMessageW(m_host, kMsgKanaKeyboard, kKanaReopen, m_docked ? kKanaFloating : kKanaDocked);
        break;
    case kPreviousItem:
    case kNextItem:
        // Unconfirmed kana belong to the field they were typed into: they go
        // in there before the focus moves on, never into the next field.
        CompleteComposition();
        // 1 moves to the previous item, 0 to the next.
        if (m_host)
            ::SendMessageW(m_host, kMsgKanaKeyboard, kKanaMoveItem, id == kPreviousItem ? 1 : 0);
        break;
    case kKanaPanelButton: ShowPanel(qn::assist::kKanaPanel); GiveFocusBack(); break;
    case kAlphaPanelButton: ShowPanel(qn::assist::kAlphaPanel); GiveFocusBack(); break;
    case kHalfWidth: SetKind(qn::assist::kAlphaHalfWidth); GiveFocusBack(); break;
    case kFullWidth: SetKind(qn::assist::kAlphaFullWidth); GiveFocusBack(); break;
    case kKanjiDigits:
        // The members are changed first and the captions and check marks drawn from them
        // afterwards.
        m_kanjiDigits = !m_kanjiDigits;
        ShowAlphaCaptions();
        GiveFocusBack();
        break;
    // Set from the button pressed, not toggled: pressing the one that is already on leaves it on.
    case kUpperCase:
    case kLowerCase:
        // The two always show opposite states.
        m_upperCase = id == kUpperCase;
        ShowAlphaCaptions();
        GiveFocusBack();
        break;
    // Closing only hides the window, so panel, kinds and arrangement are kept, and nothing is
    // written to the profile yet. WM_CLOSE comes through here as well.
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

// A message's own result goes into DWLP_MSGRESULT, and TRUE tells the dialog manager to use it;
// FALSE leaves the message to the default handling.
INT_PTR CFloatingKanaKeyboardDlg::OnMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_COMMAND:
        if (HIWORD(wParam) == BN_CLICKED)
            OnCommand(LOWORD(wParam));
        return TRUE;
    case WM_MOUSEACTIVATE:
        // The field being typed in keeps the activation.
        ::SetWindowLongPtrW(m_hWnd, DWLP_MSGRESULT, MA_NOACTIVATE);
        return TRUE;
    case WM_NCHITTEST: {
        // A floating keyboard is dragged by its background and its border too.
        if (m_docked)
            return FALSE;
        const LRESULT hit = ::DefWindowProcW(m_hWnd, message, wParam, lParam);
        // The codes from HTLEFT (10) to HTBORDER (18) are the edges and corners. Reported as
        // caption they drag the window instead of sizing it, while other hits, such as the close
        // button, pass unchanged.
        const bool border = hit >= HTLEFT && hit <= HTBORDER;
        ::SetWindowLongPtrW(m_hWnd, DWLP_MSGRESULT, hit == HTCLIENT || border ? HTCAPTION : hit);
        return TRUE;
    }
    // Handled here, the default drawing of the active caption does not run. The result must be
    // TRUE, since FALSE would refuse a change to inactive.
    case WM_NCACTIVATE:
        // Nor does the caption show the keyboard active.
        ::SetWindowLongPtrW(m_hWnd, DWLP_MSGRESULT, TRUE);
        return TRUE;
    case WM_CLOSE:
        OnCommand(kClose);
        return TRUE;
    // Runs however the window ends, also when its parent is destroyed, so the arrangement is saved
    // here.
    case WM_DESTROY: {
        // The constructor loads the stored record first; the present arrangement then replaces the
        // loaded one before saving. With DWLP_USER cleared, later messages such as WM_NCDESTROY no
        // longer reach the object.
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
        // CreateDialogParamW has not returned yet, and OnInit needs the handle to make and place
        // the keys.
        self->m_hWnd = dialog;
        self->OnInit();
        // FALSE keeps the dialog manager from giving the focus to a control of the keyboard.
        return FALSE;
    }
    // Null before WM_INITDIALOG and after WM_DESTROY; such messages get the default handling.
    auto* self = reinterpret_cast<CFloatingKanaKeyboardDlg*>(::GetWindowLongPtrW(dialog, DWLP_USER));
    return self ? self->OnMessage(message, wParam, lParam) : FALSE;
}
