#pragma once
// The on-screen kana keyboard "マウスで入力", docked in the strip under the
// page or as a window of its own: kana
// keys in the arrangement the user chose (kept in profile 106) with the
// character kind buttons あ/ｱ/ア, or the alphanumeric keys (digits, letters,
// the symbols the field asks for) with 半角/全角, 漢数字, 大文字 and 小文字;
// かな/英数 switch between them. SPACE, BS, DEL and the arrows serve both. A click
// types into the field the page names as the target; the keyboard never takes
// the activation, and the field gets the focus back after every click. What
// a key types is handed to the host window (kMsgKanaKeyboard, notice
// kKanaInsertText), which puts it into the field. In the fourth kind (the
// second あ, "未確定文字で入力") the kana go to the field's input method as
// unconfirmed text instead, for 変換 to turn into kanji and 確定 to put in.
#include <windows.h>

#include <string>

#include "services/panes/KanaKeyboardLink.h"

struct KanaKeyPress {
    HWND target = nullptr;
    std::u16string caption;  // the key's hiragana, the alphanumeric key's text, or " " for SPACE
    int kind = 0;            // the character kind it is typed in
};

class CFloatingKanaKeyboardDlg {
public:
    static constexpr UINT kTemplateId = 7010;
    static constexpr UINT kItemLineTemplateId = 7006;  // with the item line
    static constexpr UINT kDockedTemplateId = 7003;    // docked, with the item line
    static constexpr int kDisplaySwitch = 7230;
    static constexpr int kItemName = 7209, kPreviousItem = 7211, kNextItem = 7212;
    static constexpr int kFirstKey = 7001;
    // The alphanumeric keys: 0-9, "-" and "/", A-Z, then the symbol cells.
    static constexpr int kFirstDigitKey = 7101, kFirstLetterKey = 7113, kFirstSymbolKey = 7139;
    static constexpr int kKanjiDigits = 7227, kUpperCase = 7228, kLowerCase = 7229;
    static constexpr int kKanaPanelButton = 7223, kAlphaPanelButton = 7224, kFullWidth = 7220, kHalfWidth = 7221;
    static constexpr int kSpace = 7200, kBackspace = 7201, kClose = 7202, kDelete = 7203, kArrangement = 7207,
                         kLeft = 7213, kRight = 7214, kDown = 7215, kUp = 7216, kHiragana = 7217,
                         kFullKatakana = 7218, kHalfKatakana = 7219, kUnconfirmed = 7222;
    // What the input method holds: convert it, put it in, take it back.
    static constexpr int kConvert = 7204, kCommit = 7205, kCancelComposition = 7206;
    static constexpr UINT kArrangementMenuRows = 43023, kArrangementMenuLeft = 43022,
                          kArrangementMenuRight = 43021;

    explicit CFloatingKanaKeyboardDlg(HWND host) : m_host(host) {}
    ~CFloatingKanaKeyboardDlg();
    CFloatingKanaKeyboardDlg(const CFloatingKanaKeyboardDlg&) = delete;
    CFloatingKanaKeyboardDlg& operator=(const CFloatingKanaKeyboardDlg&) = delete;

    // Hidden; a popup of parent's, where a title follows the caption:
    // "マウスで入力－title". With the item line the field's name shows, with
    // ＜前 and 次＞; only such a keyboard docks: a child of parent at x 0, y 4.
    HWND Create(HWND parent, const std::wstring& title, bool itemLine = false, int type = kKanaFloatingOnly);
    void Destroy();
    HWND Window() const { return m_hWnd; }
    bool Docked() const { return m_docked; }

    void SetTarget(HWND field) { m_target = field; }
    // The field's keys: the panel (1 kana, 2 alphanumeric), its input style
    // (which character kind) and key flags (symbols, letter case, kanji digits).
    void Place(HWND field, int panel, int style, int keyFlags);
    // The field's name on the item line (nothing without one).
    void SetItemName(const std::wstring& name);
    int Panel() const { return m_panel; }
    HWND Target() const { return m_target; }
    // The kind of the panel shown.
    int Kind() const;
    void SetKind(int kind);
    int Arrangement() const { return m_arrangement; }
    void SetArrangement(int arrangement);
    // The key of a hiragana caption in the current arrangement, or null.
    HWND KeyOf(std::u16string_view caption) const;

private:
    static INT_PTR CALLBACK DialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
    INT_PTR OnMessage(UINT message, WPARAM wParam, LPARAM lParam);
    void OnInit();
    void ShowCaptions();
    void ShowAlphaCaptions();
    void ShowPanel(int panel);
    void MakeAlphaKeys(HFONT font);
    std::u16string AlphaKeyText(int id) const;
    void OnCommand(int id);
    // kind < 0: the kind shown.
    void Type(std::u16string_view caption, int kind = -1);
    // Kind 5: the kana added to the field's unconfirmed text while its input
    // method is open; typed as text otherwise.
    void Compose(std::u16string_view caption);
    void TypeSpace();
    // 変換, 確定 and 取消 on the field's input method.
    void OnComposition(int id);
    // What the field's input method holds put into the field (nothing when
    // it holds nothing).
    void CompleteComposition();
    // The field's input method opened for kana, when kind 5 is chosen.
    void OpenInputMethod();
    void PressKey(UINT key, bool asCharacter);
    void ChooseArrangement();
    void AddKindTips();
    void GiveFocusBack();
    // The top-left corner of a key cell (row, column of the form), in dialog
    // units; its rectangle span cells wide, in pixels.
    POINT CellOrigin(int row, int column) const;
    RECT CellRect(int row, int column, int span) const;
    RECT SymbolCellRect(int index, int span) const;
    void PlaceKanaKeys();

    HWND m_hWnd = nullptr;
    HWND m_host = nullptr;
    HWND m_target = nullptr;
    int m_kind = 0;       // of the kana panel
    int m_alphaKind = 3;  // of the alphanumeric panel
    int m_panel = 1;
    int m_keyFlags = 1;
    bool m_upperCase = true;
    bool m_kanjiDigits = false;
    int m_arrangement = 4;
    bool m_docked = false;
    int m_keysTop = 22;  // dialog units: below the buttons (and the item line)
};
