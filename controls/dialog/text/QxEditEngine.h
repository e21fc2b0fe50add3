#pragma once
// CQxEditEngine: the windowless text engine that the text edit and the two
// combos embed. It edits through its CQxEditCore (the text, lines, caret,
// selection, undo and the insertion rules) and adds what needs the host
// window: drawing, the caret, scrolling and scroll bars, the clipboard, the
// input method, and the host notifications WM_USER+1 (a typed character, or
// null when an edit emptied the text) and WM_USER+2 (selection on/off).
#include <windows.h>
#include <imm.h>

#include <string>

#include "text/core/QxEditCore.h"

class CQxEditEngine : private CQxEditCore::Listener {
public:
    enum : UINT { kNotifyText = WM_USER + 1, kNotifySelection = WM_USER + 2 };

    explicit CQxEditEngine(HWND host = nullptr);
    ~CQxEditEngine() override;
    CQxEditEngine(const CQxEditEngine&) = delete;
    CQxEditEngine& operator=(const CQxEditEngine&) = delete;

    void SetHost(HWND host) { m_host = host; }
    HWND Host() const { return m_host; }
    CQxEditCore& Core() { return m_core; }
    const CQxEditCore& Core() const { return m_core; }

    // Font (not owned): widths and the line height follow it.
    void SetFont(HFONT font);
    HFONT Font() const { return m_font; }
    // The area the engine owns in the host's client area (its origin too).
    void Resize(int cx, int cy);
    void SetOrigin(int x, int y) { m_origin = {x, y}; }

    // Settings that change the layout (true when changed).
    bool SetMultiLine(bool on);
    bool SetScrollBars(int mode);   // 0 none, 1 horizontal, 2 vertical, 3 both with a size box
    int ScrollBars() const { return m_scrollBars; }
    bool SetBorderStyle(int style);  // 0 none, 1 sunken, 2 frame
    int BorderStyle() const { return m_borderStyle; }
    bool SetEnabled(bool on);
    // WM_ENABLE of the host: the engine follows and the host repaints.
    void FollowHostEnabled(bool on);
    bool IsEnabled() const { return m_enabled; }
    bool SetReadOnly(bool on);
    bool SetPasswordChar(wchar_t ch);
    void SetChangeNotification(bool on) { m_core.SetChangeNotification(on); }

    // Whole text (UTF-16).
    void SetText(const wchar_t* text);
    std::wstring GetText() const;
    std::wstring GetSelectedText() const;

    // Input from the host; each answers true when the text changed.
    bool KeyDown(UINT vk);
    bool Char(UINT code);      // WM_CHAR: one UTF-16 unit (a pair comes in two)
    bool ImeChar(UINT code);   // WM_IME_CHAR: one UTF-16 unit, inserted as it is
    bool InsertString(const wchar_t* text);  // at the caret, by the text rules
    bool Copy();
    bool Cut();
    bool Paste();
    bool Undo();
    bool DeleteSelection();
    void SelectAll();
    bool SetSel(int start, int end);
    void SetCaret(int line, int column);
    void MouseDown(UINT keys, POINT pt);
    void MouseMove(UINT keys, POINT pt);
    void DoubleClick(POINT pt);
    void HScroll(int code, int pos);
    void VScroll(int code, int pos);
    void ScrollCaretIntoView();
    int FirstVisibleLine() const { return m_firstLine; }

    // WM_IME_COMPOSITION of a host that reports no readings: a result string
    // goes into the text and its kinds leave lParam, so that the default
    // processing does not insert it a second time. True when the text changed.
    bool TakeImeResult(LPARAM* lParam);
    // The kinds of a result, taken out of WM_IME_COMPOSITION once it is inserted.
    static constexpr LPARAM kImeResultKinds = GCS_RESULTREADSTR | GCS_RESULTREADCLAUSE | GCS_RESULTSTR | GCS_RESULTCLAUSE;
    // Follows the host window's font (WM_GETFONT) when it has one.
    void TakeHostFont();

    // Painting and activation.
    void Draw(HDC dc, const RECT& rc);
    void Activate();    // the host took the focus
    void Deactivate();  // the host lost it
    bool IsActive() const { return m_active; }
    void ShowCaretAt();
    void HideCaret();
    RECT TextRect() const { return m_textRect; }
    void Invalidate() const;

private:
    void OnSelectionChanged(bool on) override;
    void OnTextEmptied() override;
    void OnCharInserting(std::u16string_view ch) override;
    void Remeasure();
    void LayoutScrollBars();
    void UpdateScrollBars();
    bool AfterEdit(bool changed);
    // A whole character once a unit completes one (true), else false.
    bool TakeUnit(UINT code, std::u16string* ch);
    POINT CaretPoint() const;  // host client coordinates
    void DrawUnderlines(HDC dc, int x, int y, size_t from, size_t to, COLORREF color) const;
    bool DrawThemedBorder(HDC dc, const RECT& rc) const;
    size_t OffsetAt(POINT pt) const;
    int VisibleLines() const;

    CQxEditCore m_core;
    HWND m_host;
    HFONT m_font = nullptr;
    int m_lineHeight = 16;
    int m_maxCharWidth = 16;
    SIZE m_size{};
    POINT m_origin{};
    RECT m_textRect{3, 3, 3, 3};
    int m_scrollX = 0;      // pixels, never positive
    int m_firstLine = 0;
    int m_scrollBars = 0;
    int m_borderStyle = 1;
    bool m_enabled = true;
    bool m_active = false;
    bool m_caretMade = false;
    HWND m_vbar = nullptr, m_hbar = nullptr, m_sizeBox = nullptr;
    char16_t m_highSurrogate = 0;  // first half of a surrogate pair typed
};
