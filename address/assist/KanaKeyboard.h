#pragma once
// The on-screen kana keyboard "マウスで入力" as a window of its own: kana
// keys in the arrangement the user chose (kept in profile 106), the character
// kind buttons あ/ｱ/ア and the keys SPACE, BS, DEL and the arrows. A click
// types into the field the page names as the target; the keyboard never takes
// the activation, and the field gets the focus back after every click. What
// a key types is handed to the host window (kMsgKanaKeyboard, notice
// kKanaInsertText), which puts it into the field.
#include <windows.h>

#include <string>

inline constexpr UINT kMsgKanaKeyboard = WM_USER + 15;

// Notices to the host (wParam), lParam as given.
enum KanaKeyboardNotice : int {
    kKanaInsertText = 101,  // lParam: const KanaKeyPress*
    kKanaClosed = 102,      // the user closed the keyboard
};

struct KanaKeyPress {
    HWND target = nullptr;
    std::u16string caption;  // the key's hiragana (or " " for SPACE)
    int kind = 0;            // the character kind it is typed in
};

class CFloatingKanaKeyboardDlg {
public:
    static constexpr UINT kTemplateId = 7010;
    static constexpr int kFirstKey = 7001;
    static constexpr int kSpace = 7200, kBackspace = 7201, kClose = 7202, kDelete = 7203, kArrangement = 7207,
                         kLeft = 7213, kRight = 7214, kDown = 7215, kUp = 7216, kHiragana = 7217,
                         kFullKatakana = 7218, kHalfKatakana = 7219;
    static constexpr UINT kArrangementMenuRows = 43023, kArrangementMenuLeft = 43022,
                          kArrangementMenuRight = 43021;

    explicit CFloatingKanaKeyboardDlg(HWND host) : m_host(host) {}
    ~CFloatingKanaKeyboardDlg();
    CFloatingKanaKeyboardDlg(const CFloatingKanaKeyboardDlg&) = delete;
    CFloatingKanaKeyboardDlg& operator=(const CFloatingKanaKeyboardDlg&) = delete;

    // A hidden popup of parent's; a title follows the caption: "マウスで入力－title".
    HWND Create(HWND parent, const std::wstring& title);
    void Destroy();
    HWND Window() const { return m_hWnd; }

    void SetTarget(HWND field) { m_target = field; }
    HWND Target() const { return m_target; }
    int Kind() const { return m_kind; }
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
    void OnCommand(int id);
    void Type(std::u16string_view caption);
    void PressKey(UINT key, bool asCharacter);
    void ChooseArrangement();
    void GiveFocusBack();

    HWND m_hWnd = nullptr;
    HWND m_host = nullptr;
    HWND m_target = nullptr;
    int m_kind = 0;
    int m_arrangement = 4;
};
