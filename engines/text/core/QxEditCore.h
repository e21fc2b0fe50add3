#pragma once
// CQxEditCore: the editing model behind the library's text controls, portable.
// The text is one UTF-16 string with "\r\n" at each hard line break (so every
// length and offset counts a break as two characters, as callers see it),
// a width per unit (a surrogate pair's width sits on its first unit), and the
// display lines laid out over it: wrapped by width in multi-line mode with
// the Japanese line-breaking rules, never inside a pair or a "\r\n".
// The windowed engine adds drawing, the caret, scroll bars and the clipboard.
#include <algorithm>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

class CQxEditCore {
public:
    // Width in pixels of one character (one unit, or a surrogate pair).
    using Measure = std::function<int(std::u16string_view ch)>;

    // What the host hears of (the windowed engine turns them into messages).
    struct Listener {
        virtual ~Listener() = default;
        // A typed character is about to be inserted (change notification on).
        virtual void OnCharInserting(std::u16string_view) {}
        // An edit left the text empty (change notification on).
        virtual void OnTextEmptied() {}
        // A selection started (true) or ended (false).
        virtual void OnSelectionChanged(bool) {}
    };

    struct Line {
        std::size_t start = 0, end = 0;  // units, the break not included
        bool hardBreak = false;          // "\r\n" follows end
    };

    // Results of typing a character.
    enum TypeResult { kTyped = 1, kNothing = 0, kOverLimit = -1, kRefused = -2 };
    enum UndoKind { kUndoNone = 0, kUndoTyped = 1, kUndoDeleted = 2, kUndoDeletedBack = 3 };

    CQxEditCore();

    void SetListener(Listener* listener) { m_listener = listener; }
    void SetMeasure(Measure measure);
    // Width available to a line, 0 for no wrapping (the host decides when the
    // engine wraps: multi-line, no horizontal bar, wide enough).
    void SetWrapWidth(int pixels);
    int WrapWidth() const { return m_wrapWidth; }
    void SetLineHeight(int pixels);
    int LineHeight() const { return m_lineHeight; }

    // Settings; each answers true when the value changed.
    bool SetMaxLength(int length);  // not below the current length, at most 65535
    int MaxLength() const { return m_maxLength; }
    bool SetMultiLine(bool on);
    bool IsMultiLine() const { return m_multiLine; }
    bool SetReadOnly(bool on);
    bool IsReadOnly() const { return m_readOnly; }
    bool SetModify(bool on);
    bool IsModified() const { return m_modified; }
    bool SetPasswordChar(char16_t ch);
    char16_t PasswordChar() const { return m_passwordChar; }
    bool SetAllowedChars(std::u16string_view chars);
    bool SetRefusedChars(std::u16string_view chars);
    const std::u16string& AllowedChars() const { return m_allowed; }
    const std::u16string& RefusedChars() const { return m_refused; }
    void SetSelectionEnabled(bool on) { m_selectionEnabled = on; }
    bool IsSelectionEnabled() const { return m_selectionEnabled; }
    void SetChangeNotification(bool on) { m_changeNotification = on; }

    // Whole text. SetText replaces everything by the insertion rules, clears
    // the undo record and the modified flag; 0 only for null text.
    int SetText(const char16_t* text);
    const std::u16string& Text() const { return m_text; }
    int Length() const { return static_cast<int>(m_text.size()); }
    bool IsEmpty() const { return m_text.empty(); }
    // What is drawn and measured: the text, or the password mask.
    std::u16string DisplayText(std::size_t start, std::size_t end) const;

    // Inserts at the caret, replacing the selection (unless read-only), by
    // the rules: control characters dropped except a "\r\n" pair (a break in
    // multi-line mode), refused characters dropped, insertion stopped at the
    // maximum length; a pair is never split. Answers the units inserted.
    int InsertFiltered(std::u16string_view text);
    // Typing one character (a pair counts as one): kTyped, kRefused,
    // kOverLimit or kNothing.
    TypeResult TypeChar(std::u16string_view ch);
    bool NewLine();      // Enter in multi-line mode
    bool Backspace();
    bool DeleteKey();    // Delete: the selection, else the character after the caret
    bool DeleteSelection();
    bool Undo();
    bool CanUndo() const { return m_undoKind != kUndoNone; }
    UndoKind LastUndoKind() const { return m_undoKind; }
    const std::u16string& UndoText() const { return m_undoText; }
    void ClearUndo();

    // Caret and selection (offsets in units).
    std::size_t Caret() const { return m_caret; }
    bool HasSelection() const { return m_anchor != m_caret; }
    std::size_t SelectionStart() const { return std::min(m_anchor, m_caret); }
    std::size_t SelectionEnd() const { return std::max(m_anchor, m_caret); }
    std::u16string SelectedText() const;
    bool IsAllSelected() const { return !m_text.empty() && SelectionStart() == 0 && SelectionEnd() == m_text.size(); }
    // Moves the caret; extend keeps the anchor (starting a selection).
    void MoveCaret(std::size_t offset, bool extend);
    void SelectAll();
    // Whole-text offsets: -1 start clears; (0, -1) all; else start..end
    // inclusive. false when out of range.
    bool SetSel(int start, int end);
    void ClearSelection() { MoveCaret(m_caret, false); }

    // Keys (virtual-key codes of the navigation keys); false when nothing moved.
    bool MoveKey(unsigned vk, bool shift, bool ctrl);
    void SelectWordAt(std::size_t offset);

    // Lines.
    const std::vector<Line>& Lines() const { return m_lines; }
    int LineCount() const { return static_cast<int>(m_lines.size()); }
    int LineOf(std::size_t offset) const;        // the display line holding the caret at offset
    int CaretLine() const { return LineOf(m_caret); }
    int CaretColumn() const { return static_cast<int>(m_caret - m_lines[CaretLine()].start); }
    // Offset of (line, column), clamped; (-1, -1) is the end of the text.
    std::size_t OffsetOf(int line, int column) const;
    // Line of an offset (-1 outside 0..length); at a break, a start belongs
    // to the following line and an end to the preceding one.
    int LineFromChar(int offset, bool asStart = true) const;
    int LineEndOffset(int line) const;   // offset after the line and its break, 0 when none
    int LineLengthWithBreak(int line) const;  // -1 when none
    std::u16string LineText(int line, bool withBreak) const;

    // Geometry (text coordinates: lines start at x 3, the first at y 3).
    int XOf(std::size_t offset) const;   // of the caret at offset, within its line
    int LineWidth(int line) const;
    int WidestLine() const;
    int ColumnAtX(int line, int x) const;
    int LineAtY(int y) const;            // clamped to the lines
    int WidthOf(std::size_t offset) const { return offset < m_widths.size() ? m_widths[offset] : 0; }

    // Attribute bytes, one per unit, kept with their characters through
    // edits and layout; inserted text gets 0. kUnderlined marks characters
    // drawn with a line under them (text still being composed).
    enum : unsigned char { kUnderlined = 1 };
    int Attribute(std::size_t offset) const { return offset < m_attrs.size() ? m_attrs[offset] : -1; }
    // Ignored outside the text.
    void SetAttribute(std::size_t offset, unsigned char value);
    // The whole text's bytes; false (nothing set) unless there is one per unit.
    bool SetAttributes(const std::vector<unsigned char>& bytes);
    const std::vector<unsigned char>& Attributes() const { return m_attrs; }

private:
    bool CanInsertHere() const { return !m_readOnly; }
    void Relayout();
    void InsertRaw(std::size_t at, std::u16string_view text);
    std::u16string EraseRaw(std::size_t from, std::size_t to);
    std::size_t SnapOffset(std::size_t offset) const;  // never inside a pair or a "\r\n"
    std::size_t NextStop(std::size_t offset) const;
    std::size_t PrevStop(std::size_t offset) const;
    std::size_t WordLeft(std::size_t offset) const;
    std::size_t WordRight(std::size_t offset) const;
    void AfterDeletion(std::size_t removed);
    void RecordUndo(UndoKind kind, std::u16string_view text, std::size_t at);
    bool IsAllowed(std::u16string_view ch) const;
    int Measured(std::u16string_view ch) const;

    Measure m_measure;
    Listener* m_listener = nullptr;
    std::u16string m_text;
    std::vector<int> m_widths;
    std::vector<unsigned char> m_attrs;
    std::vector<Line> m_lines;
    std::size_t m_caret = 0, m_anchor = 0;
    int m_preferredX = -1;
    int m_wrapWidth = 0;
    int m_lineHeight = 16;
    int m_maxLength = 1024;
    bool m_multiLine = false;
    bool m_readOnly = false;
    bool m_modified = false;
    bool m_selectionEnabled = true;
    bool m_changeNotification = false;
    char16_t m_passwordChar = 0;
    std::u16string m_allowed, m_refused;
    UndoKind m_undoKind = kUndoNone;
    std::u16string m_undoText;
    std::size_t m_undoAt = 0;  // typed: the end of the run; deleted: where it was
};
