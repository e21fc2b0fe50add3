/*
 * Holds the text, caret, selection, line layout and one-step undo of an edit control, without
 * drawing anything. m_text, m_widths and m_attrs run in parallel with one entry per UTF-16 unit,
 * and m_lines is derived from them. Edits go through InsertRaw and EraseRaw, which keep the three
 * in step and call Relayout; the calling method then places the caret, records the undo and
 * informs the listener. Caret moves go through MoveCaret, which keeps offsets out of the middle of
 * surrogate pairs and line breaks.
 */
#include "text/core/QxEditCore.h"

#include "text/core/LineBreak.h"

using qn::text::CharUnitsAt;
using qn::text::PreviousCharStart;
using qn::text::WordClass;
using qn::text::WordClassOf;

namespace {

// These equal the Windows virtual-key codes, so the vk given to MoveKey needs no translation.
constexpr unsigned kVkEnd = 0x23, kVkHome = 0x24, kVkLeft = 0x25, kVkUp = 0x26, kVkRight = 0x27, kVkDown = 0x28;
// XOf adds the left margin and ColumnAtX counts from it, so both must use the same value or clicks
// and caret drift apart.
constexpr int kTextLeft = 3, kTextTop = 3;

// Tab, a lone CR and a lone LF count as control characters too. InsertFiltered therefore has to
// recognise a CR LF pair before it makes this test.
bool IsControl(char16_t ch) { return ch < 0x20 || ch == 0x7F || (ch >= 0x80 && ch <= 0x9F); }

bool IsBreakAt(const std::u16string& text, std::size_t i) {
    return i + 1 < text.size() && text[i] == u'\r' && text[i + 1] == u'\n';
}

}  // namespace

CQxEditCore::CQxEditCore() { Relayout(); }

void CQxEditCore::SetMeasure(Measure measure) {
    m_measure = std::move(measure);
    // A character's width is stored at its first unit. The second unit of a pair and both units of
    // a line break stay 0, so a plain sum over units gives the width of a range.
    m_widths.assign(m_text.size(), 0);
    for (std::size_t i = 0; i < m_text.size();) {
        std::size_t units = IsBreakAt(m_text, i) ? 2 : CharUnitsAt(m_text, i);
        if (!IsBreakAt(m_text, i))
            m_widths[i] = Measured(std::u16string_view(m_text).substr(i, units));
        i += units;
    }
    Relayout();
}

int CQxEditCore::Measured(std::u16string_view ch) const {
    if (!m_measure || ch.empty() || ch[0] == u'\r' || ch[0] == u'\n')
        return 0;
    if (m_passwordChar)
        return m_measure(std::u16string_view(&m_passwordChar, 1));
    return m_measure(ch);
}

void CQxEditCore::SetWrapWidth(int pixels) {
    if (pixels == m_wrapWidth)
        return;
    m_wrapWidth = pixels > 0 ? pixels : 0;
    Relayout();
}

// LineAtY divides by the line height, hence the minimum of 1.
void CQxEditCore::SetLineHeight(int pixels) { m_lineHeight = pixels > 0 ? pixels : 1; }

bool CQxEditCore::SetMaxLength(int length) {
    // The limit counts UTF-16 units and cannot be set below the present length, so text is never
    // cut by a new limit.
    if (length < Length() || length > 65535 || length == m_maxLength)
        return false;
    m_maxLength = length;
    return true;
}

bool CQxEditCore::SetMultiLine(bool on) {
    if (on == m_multiLine)
        return false;
    m_multiLine = on;
    if (!on) {
        // A single line holds no breaks: lay the text out again by the rules,
        // with the attributes of the characters that stay.
        std::u16string text = m_text;
        std::vector<unsigned char> kept;
        for (std::size_t i = 0; i < text.size(); ++i) {
            if (IsBreakAt(text, i))
                ++i;
            else
                kept.push_back(m_attrs[i]);
        }
        // SetText clears m_text before it reads its argument, so it must be given the local copy.
        // It also drops the undo record and the modified flag.
        SetText(text.c_str());
        // If the character lists now refuse some of the old text, the sizes differ, SetAttributes
        // changes nothing and the attributes stay 0.
        SetAttributes(kept);
    }
    Relayout();
    return true;
}

bool CQxEditCore::SetReadOnly(bool on) {
    // The undo record goes even when the state does not change.
    ClearUndo();
    if (on == m_readOnly)
        return false;
    m_readOnly = on;
    return true;
}

bool CQxEditCore::SetModify(bool on) {
    if (on == m_modified)
        return false;
    m_modified = on;
    return true;
}

bool CQxEditCore::SetPasswordChar(char16_t ch) {
    if (ch == m_passwordChar)
        return false;
    m_passwordChar = ch;
    // Each stored width depends on the mask character, so all are measured again. SetMeasure takes
    // its argument by value, which makes it possible to hand it the member it is about to
    // overwrite.
    SetMeasure(m_measure);
    return true;
}

bool CQxEditCore::SetAllowedChars(std::u16string_view chars) {
    if (chars == m_allowed)
        return false;
    m_allowed = chars;
    return true;
}

bool CQxEditCore::SetRefusedChars(std::u16string_view chars) {
    if (chars == m_refused)
        return false;
    m_refused = chars;
    return true;
}

bool CQxEditCore::IsAllowed(std::u16string_view ch) const {
    // The refused list wins over the allowed one, and an empty allowed list admits everything. A
    // surrogate pair is looked up as a sequence of two units.
    if (!m_refused.empty() && m_refused.find(ch) != std::u16string::npos)
        return false;
    return m_allowed.empty() || m_allowed.find(ch) != std::u16string::npos;
}

std::u16string CQxEditCore::DisplayText(std::size_t start, std::size_t end) const {
    std::u16string text = m_text.substr(start, end - start);
    // The mask is repeated once per unit, so offsets into the result still match m_text.
    if (m_passwordChar)
        text.assign(text.size(), m_passwordChar);
    return text;
}

// ---- layout ----

void CQxEditCore::Relayout() {
    // There is at least one line afterwards, even for empty text, and text that ends in a break
    // gets an empty last line. LineOf and the clamps on LineCount() - 1 rely on this.
    m_lines.clear();
    const std::u16string_view text(m_text);
    std::size_t paragraph = 0;
    for (;;) {
        std::size_t breakAt = text.find(u"\r\n", paragraph);
        std::size_t end = breakAt == std::u16string_view::npos ? text.size() : breakAt;
        std::size_t lineStart = paragraph;
        if (m_wrapWidth > 0) {
            const int limit = m_wrapWidth - 2;
            int x = 0;
            for (std::size_t i = paragraph; i < end;) {
                int w = m_widths[i];
                // With a wrap width of 32 the limit is 30, so three characters 10 wide fit and the
                // fourth starts a new line. Because i must lie past lineStart, a line takes at
                // least one character even if that alone is too wide.
                if (x + w > limit && i > lineStart) {
                    // The text is cut at the paragraph's end so that the rule does not look at the
                    // break. The start of the text stays, because all offsets count from there.
                    std::size_t at = qn::text::AdjustBreak(text.substr(0, end), lineStart, i);
                    m_lines.push_back({lineStart, at, false});
                    lineStart = at;
                    x = 0;
                    // The characters from the break up to i already belong to the new line. Their
                    // widths start its sum, and i is then tested again without moving on.
                    for (std::size_t k = at; k < i; ++k)
                        x += m_widths[k];
                    continue;
                }
                x += w;
                i += CharUnitsAt(text, i);
            }
        }
        m_lines.push_back({lineStart, end, breakAt != std::u16string_view::npos});
        if (breakAt == std::u16string_view::npos)
            break;
        paragraph = breakAt + 2;
    }
    // The text may have become shorter or changed around the caret, so both ends of the selection
    // are brought back to valid offsets.
    m_caret = SnapOffset(m_caret);
    m_anchor = SnapOffset(m_anchor);
}

// Does not check the limit, move the caret past the new text or record an undo; that is the
// caller's part. New units get attribute 0.
void CQxEditCore::InsertRaw(std::size_t at, std::u16string_view text) {
    m_text.insert(at, text);
    std::vector<int> widths(text.size(), 0);
    for (std::size_t i = 0; i < text.size();) {
        std::size_t units = CharUnitsAt(text, i);
        widths[i] = Measured(text.substr(i, units));
        i += units;
    }
    m_widths.insert(m_widths.begin() + static_cast<std::ptrdiff_t>(at), widths.begin(), widths.end());
    m_attrs.insert(m_attrs.begin() + static_cast<std::ptrdiff_t>(at), text.size(), 0);
    Relayout();
}

std::u16string CQxEditCore::EraseRaw(std::size_t from, std::size_t to) {
    std::u16string removed = m_text.substr(from, to - from);
    m_text.erase(from, to - from);
    m_widths.erase(m_widths.begin() + static_cast<std::ptrdiff_t>(from),
                   m_widths.begin() + static_cast<std::ptrdiff_t>(to));
    m_attrs.erase(m_attrs.begin() + static_cast<std::ptrdiff_t>(from), m_attrs.begin() + static_cast<std::ptrdiff_t>(to));
    // An offset behind the erased range moves down by its length, and one inside it falls to its
    // start: with 2 to 5 erased, 7 becomes 4 and 3 becomes 2. This must come before Relayout,
    // which clamps offsets to the shorter text.
    if (m_caret > from)
        m_caret = m_caret >= to ? m_caret - (to - from) : from;
    if (m_anchor > from)
        m_anchor = m_anchor >= to ? m_anchor - (to - from) : from;
    Relayout();
    return removed;
}

// Moves back to the start of the pair or break, never forward, and clamps an offset past the end.
std::size_t CQxEditCore::SnapOffset(std::size_t offset) const {
    if (offset > m_text.size())
        return m_text.size();
    if (offset > 0 && offset < m_text.size()) {
        if (m_text[offset - 1] == u'\r' && m_text[offset] == u'\n')
            return offset - 1;
        if (qn::text::IsLowSurrogate(m_text[offset]) && qn::text::IsHighSurrogate(m_text[offset - 1]))
            return offset - 1;
    }
    return offset;
}

std::size_t CQxEditCore::NextStop(std::size_t offset) const {
    if (IsBreakAt(m_text, offset))
        return offset + 2;
    return offset + CharUnitsAt(m_text, offset);
}

std::size_t CQxEditCore::PrevStop(std::size_t offset) const {
    if (offset >= 2 && IsBreakAt(m_text, offset - 2))
        return offset - 2;
    return PreviousCharStart(m_text, offset);
}

// ---- attributes ----

void CQxEditCore::SetAttribute(std::size_t offset, unsigned char value) {
    if (offset < m_attrs.size())
        m_attrs[offset] = value;
}

bool CQxEditCore::SetAttributes(const std::vector<unsigned char>& bytes) {
    if (bytes.size() != m_text.size())
        return false;
    m_attrs = bytes;
    return true;
}

// ---- whole text ----

int CQxEditCore::SetText(const char16_t* text) {
    // Null leaves the present text alone, while an empty string clears it.
    if (!text)
        return 0;
    m_text.clear();
    m_widths.clear();
    m_attrs.clear();
    m_caret = m_anchor = 0;
    Relayout();
    bool readOnly = m_readOnly;
    // InsertFiltered refuses to work while the control is read-only, so the flag is lifted for
    // this call and then put back.
    m_readOnly = false;
    InsertFiltered(text);
    m_readOnly = readOnly;
    if (m_readOnly)
        m_caret = m_anchor = 0;
    // InsertFiltered has just recorded the new text as typed; without this, Undo would erase the
    // whole text.
    ClearUndo();
    m_modified = false;
    return 1;
}

int CQxEditCore::InsertFiltered(std::u16string_view text) {
    if (m_readOnly)
        return 0;
    // The selection goes first so that its units do not count against the limit. It is gone even
    // if nothing is inserted afterwards.
    DeleteSelection();
    std::u16string run;
    std::size_t length = m_text.size();
    for (std::size_t i = 0; i < text.size();) {
        char16_t ch = text[i];
        if (ch == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n') {
            i += 2;
            if (!m_multiLine)
                continue;
            // A break goes in whole or not at all: with a limit of 10 and 9 units present, the
            // insertion ends here.
            if (length + 2 > static_cast<std::size_t>(m_maxLength))
                break;
            run += u"\r\n";
            length += 2;
            continue;
        }
        std::size_t units = CharUnitsAt(text, i);
        std::u16string_view one = text.substr(i, units);
        i += units;
        // Control characters and halves of a broken pair never go in.
        if (IsControl(ch) || (units == 1 && (qn::text::IsHighSurrogate(ch) || qn::text::IsLowSurrogate(ch))))
            continue;
        if (!IsAllowed(one))
            continue;
        if (length + units > static_cast<std::size_t>(m_maxLength)) {
            // The limit never leaves a kana without its voicing mark.
            if (!run.empty() && qn::text::IsVoicingOf(run.back(), ch))
                run.pop_back();
            break;
        }
        run += one;
        length += units;
    }
    if (run.empty())
        return 0;
    std::size_t at = m_caret;
    InsertRaw(at, run);
    m_caret = m_anchor = at + run.size();
    RecordUndo(kUndoTyped, run, m_caret);
    return static_cast<int>(run.size());
}

CQxEditCore::TypeResult CQxEditCore::TypeChar(std::u16string_view ch) {
    if (m_readOnly || ch.empty())
        return kNothing;
    // The selection goes even when the character is then refused.
    DeleteSelection();
    if (IsControl(ch[0]) || (ch.size() == 1 && (qn::text::IsHighSurrogate(ch[0]) || qn::text::IsLowSurrogate(ch[0]))))
        return kNothing;
    if (!IsAllowed(ch))
        return kRefused;
    if (m_text.size() + ch.size() > static_cast<std::size_t>(m_maxLength))
        return kOverLimit;
    // The listener is told before the text changes, and m_caret is read after the call.
    if (m_changeNotification && m_listener)
        m_listener->OnCharInserting(ch);
    std::size_t at = m_caret;
    InsertRaw(at, ch);
    m_caret = m_anchor = at + ch.size();
    RecordUndo(kUndoTyped, ch, m_caret);
    m_modified = true;
    return kTyped;
}

bool CQxEditCore::NewLine() {
    if (!m_multiLine || m_readOnly)
        return false;
    DeleteSelection();
    // The selection has already been deleted at this point, so false does not mean that the text
    // is unchanged.
    if (m_text.size() + 2 > static_cast<std::size_t>(m_maxLength))
        return false;
    std::size_t at = m_caret;
    InsertRaw(at, u"\r\n");
    m_caret = m_anchor = at + 2;
    RecordUndo(kUndoTyped, u"\r\n", m_caret);
    m_modified = true;
    return true;
}

bool CQxEditCore::Backspace() {
    if (m_readOnly)
        return false;
    if (HasSelection())
        return DeleteSelection();
    if (m_caret == 0)
        return false;
    // PrevStop treats a break or a surrogate pair as one step, so no half of either is left
    // behind.
    std::size_t from = PrevStop(m_caret);
    std::u16string removed = EraseRaw(from, m_caret);
    m_caret = m_anchor = from;
    RecordUndo(kUndoDeletedBack, removed, from);
    AfterDeletion(removed.size());
    return true;
}

bool CQxEditCore::DeleteKey() {
    if (m_readOnly)
        return false;
    if (HasSelection())
        return DeleteSelection();
    if (m_caret >= m_text.size())
        return false;
    std::size_t at = m_caret;
    std::u16string removed = EraseRaw(at, NextStop(at));
    m_caret = m_anchor = at;
    RecordUndo(kUndoDeleted, removed, at);
    AfterDeletion(removed.size());
    return true;
}

bool CQxEditCore::DeleteSelection() {
    if (m_readOnly || !HasSelection())
        return false;
    std::size_t from = SelectionStart(), to = SelectionEnd();
    std::u16string removed = EraseRaw(from, to);
    m_caret = m_anchor = from;
    // A deleted selection is recorded like the Delete key, so pressing Delete at the same place
    // afterwards extends the same record.
    RecordUndo(kUndoDeleted, removed, from);
    if (m_listener)
        m_listener->OnSelectionChanged(false);
    AfterDeletion(removed.size());
    return true;
}

void CQxEditCore::AfterDeletion(std::size_t) {
    m_modified = true;
    // Called only when a deletion has left no text at all, and only with change notifications on.
    if (m_text.empty() && m_changeNotification && m_listener)
        m_listener->OnTextEmptied();
}

// ---- undo ----

void CQxEditCore::ClearUndo() {
    m_undoKind = kUndoNone;
    m_undoText.clear();
    m_undoAt = 0;
}

// For typed text, at is the offset after it; for deletions it is the place where the text stood.
// Typing two letters from offset 5 records 6 and then 7, and since 6 + 1 is 7 they join. Two
// backspaces from 7 record 6 and then 5, and join likewise.
void CQxEditCore::RecordUndo(UndoKind kind, std::u16string_view text, std::size_t at) {
    // Only edits that continue at the same place join the record.
    bool joins = false;
    if (kind == kUndoTyped)
        joins = m_undoKind == kUndoTyped && m_undoAt + text.size() == at;
    else if (kind == kUndoDeleted)
        joins = m_undoKind == kUndoDeleted && m_undoAt == at;
    else if (kind == kUndoDeletedBack)
        joins = m_undoKind == kUndoDeletedBack && m_undoAt == at + text.size();
    if (!joins)
        m_undoText.clear();
    // Backspace removes text from right to left, so each new piece belongs in front of the earlier
    // ones.
    if (kind == kUndoDeletedBack)
        m_undoText.insert(0, text);
    else
        m_undoText += text;
    m_undoKind = kind;
    m_undoAt = at;
}

// The reverse edit is recorded each time, so a second call restores what the first one took back.
bool CQxEditCore::Undo() {
    if (m_readOnly || m_undoKind == kUndoNone)
        return false;
    std::u16string text = m_undoText;
    if (m_undoKind == kUndoTyped) {
        std::size_t to = std::min(m_undoAt, m_text.size());
        // The recorded offset is the end of the typed text: three units that end at 8 are erased
        // from 5 to 8.
        std::size_t from = to >= text.size() ? to - text.size() : 0;
        MoveCaret(from, false);
        std::u16string removed = EraseRaw(from, to);
        m_caret = m_anchor = from;
        // Clearing first keeps the reverse edit from joining the record that has just been used.
        ClearUndo();
        RecordUndo(kUndoDeleted, removed, from);
        AfterDeletion(removed.size());
        return true;
    }
    // A deletion comes back as it was, or not at all.
    if (m_text.size() + text.size() > static_cast<std::size_t>(m_maxLength))
        return false;
    std::size_t at = std::min(m_undoAt, m_text.size());
    MoveCaret(at, false);
    InsertRaw(at, text);
    ClearUndo();
    RecordUndo(kUndoTyped, text, at + text.size());
    // Set after InsertRaw, because an offset past the old text would have been clamped before the
    // insertion. The restored text is left selected where selection is enabled.
    m_caret = at + text.size();
    m_anchor = m_selectionEnabled ? at : m_caret;
    if (m_listener && HasSelection())
        m_listener->OnSelectionChanged(true);
    m_modified = true;
    return true;
}

// ---- caret and selection ----

std::u16string CQxEditCore::SelectedText() const { return m_text.substr(SelectionStart(), SelectionEnd() - SelectionStart()); }

// The listener hears of a selection that appears or disappears, not of one that merely changes its
// size.
void CQxEditCore::MoveCaret(std::size_t offset, bool extend) {
    bool had = HasSelection();
    m_caret = SnapOffset(offset);
    if (!extend || !m_selectionEnabled)
        m_anchor = m_caret;
    bool has = HasSelection();
    if (had != has && m_listener)
        m_listener->OnSelectionChanged(has);
}

void CQxEditCore::SelectAll() {
    bool had = HasSelection();
    m_anchor = 0;
    m_caret = m_text.size();
    if (!had && HasSelection() && m_listener)
        m_listener->OnSelectionChanged(true);
}

bool CQxEditCore::SetSel(int start, int end) {
    if (start == -1) {
        ClearSelection();
        return true;
    }
    if (start == 0 && end == -1) {
        // SelectAll does not look at m_selectionEnabled itself, so the test is made here.
        if (!m_selectionEnabled)
            return false;
        SelectAll();
        return true;
    }
    // end names the last selected character, not the offset behind it: 2 and 4 select three plain
    // characters, offsets 2 to 5. It must therefore lie inside the text.
    if (start < 0 || end < start || end >= Length())
        return false;
    MoveCaret(static_cast<std::size_t>(start), false);
    std::size_t last = static_cast<std::size_t>(end);
    MoveCaret(last + (IsBreakAt(m_text, last) ? 2 : std::max<std::size_t>(CharUnitsAt(m_text, last), 1)), true);
    return true;
}

std::size_t CQxEditCore::WordLeft(std::size_t offset) const {
    // Directly after a line break the move crosses only that break; otherwise it stops at the
    // start of the line.
    if (offset >= 2 && IsBreakAt(m_text, offset - 2))
        return offset - 2;
    std::size_t p = offset;
    auto stopsAt = [&](std::size_t at) { return at == 0 || (at >= 2 && IsBreakAt(m_text, at - 2)); };
    // Separators are skipped first and then one run of a single class, so from the end of "foo bar
    // " the caret goes to the b at offset 4.
    while (!stopsAt(p) && WordClassOf(m_text[PreviousCharStart(m_text, p)]) == WordClass::Separator)
        p = PreviousCharStart(m_text, p);
    if (stopsAt(p))
        return p;
    WordClass cls = WordClassOf(m_text[PreviousCharStart(m_text, p)]);
    while (!stopsAt(p) && WordClassOf(m_text[PreviousCharStart(m_text, p)]) == cls)
        p = PreviousCharStart(m_text, p);
    return p;
}

std::size_t CQxEditCore::WordRight(std::size_t offset) const {
    if (IsBreakAt(m_text, offset))
        return offset + 2;
    std::size_t p = offset;
    auto stopsAt = [&](std::size_t at) { return at >= m_text.size() || IsBreakAt(m_text, at); };
    // The order is the reverse of WordLeft: first the run under the caret, then the separators
    // behind it. From the start of "foo bar" this also gives offset 4.
    if (!stopsAt(p)) {
        WordClass cls = WordClassOf(m_text[p]);
        if (cls != WordClass::Separator)
            while (!stopsAt(p) && WordClassOf(m_text[p]) == cls)
                p += CharUnitsAt(m_text, p);
    }
    while (!stopsAt(p) && WordClassOf(m_text[p]) == WordClass::Separator)
        p += CharUnitsAt(m_text, p);
    return p;
}

void CQxEditCore::SelectWordAt(std::size_t offset) {
    if (!m_selectionEnabled || m_text.empty())
        return;
    offset = SnapOffset(offset);
    std::size_t at = offset;
    // At the end of a line or of the text there is no character under the offset, so the one
    // before it decides. An empty line has neither and selects nothing.
    if (at >= m_text.size() || IsBreakAt(m_text, at)) {
        if (at == 0 || (at >= 2 && IsBreakAt(m_text, at - 2)))
            return;
        at = PreviousCharStart(m_text, at);
    }
    WordClass cls = WordClassOf(m_text[at]);
    if (cls == WordClass::Separator)
        return;
    std::size_t from = at, to = at;
    while (from > 0 && !(from >= 2 && IsBreakAt(m_text, from - 2)) &&
           WordClassOf(m_text[PreviousCharStart(m_text, from)]) == cls)
        from = PreviousCharStart(m_text, from);
    while (to < m_text.size() && !IsBreakAt(m_text, to) && WordClassOf(m_text[to]) == cls)
        to += CharUnitsAt(m_text, to);
    MoveCaret(from, false);
    MoveCaret(to, true);
}

bool CQxEditCore::MoveKey(unsigned vk, bool shift, bool ctrl) {
    if (m_text.empty())
        return false;
    const bool extend = shift && m_selectionEnabled;
    const std::size_t oldCaret = m_caret, oldAnchor = m_anchor;
    int line = CaretLine();
    std::size_t target = m_caret;
    int preferredX = -1;
    switch (vk) {
    case kVkLeft:
        target = ctrl ? WordLeft(m_caret) : PrevStop(m_caret);
        break;
    case kVkRight:
        target = ctrl ? WordRight(m_caret) : NextStop(m_caret);
        break;
    case kVkUp:
    case kVkDown: {
        int next = line + (vk == kVkUp ? -1 : 1);
        if (next < 0 || next >= LineCount())
            return false;
        // Successive up and down moves keep the x of the first one, so crossing a short line does
        // not lose the column. The other keys handled here set it back to -1.
        preferredX = m_preferredX >= 0 ? m_preferredX : XOf(m_caret);
        target = m_lines[next].start + ColumnAtX(next, preferredX);
        break;
    }
    case kVkHome:
        target = ctrl ? 0 : m_lines[line].start;
        break;
    case kVkEnd:
        if (ctrl) {
            target = m_text.size();
        } else {
            // When a wrapped line ends at 10, LineOf(10) already names the next line, so End goes
            // to the start of the last character instead, offset 9 for a plain one.
            const Line& l = m_lines[line];
            // A wrapped line shares its end with the next line's start.
            target = !l.hardBreak && line + 1 < LineCount() && l.end > l.start ? PreviousCharStart(m_text, l.end)
                                                                               : l.end;
        }
        break;
    default:
        return false;
    }
    MoveCaret(target, extend);
    m_preferredX = preferredX;
    // Collapsing a selection counts as a change even if the caret itself stays where it was.
    return m_caret != oldCaret || m_anchor != oldAnchor;
}

// ---- lines and geometry ----

int CQxEditCore::LineOf(std::size_t offset) const {
    int lo = 0, hi = LineCount() - 1;
    while (lo < hi) {
        // The middle is rounded up because lo = mid must make progress: with lo 0 and hi 1,
        // rounding down would repeat the same step forever. An offset shared by two wrapped lines
        // belongs to the later one.
        int mid = (lo + hi + 1) / 2;
        if (m_lines[mid].start <= offset)
            lo = mid;
        else
            hi = mid - 1;
    }
    return lo;
}

std::size_t CQxEditCore::OffsetOf(int line, int column) const {
    if (line == -1 && column == -1)
        return m_text.size();
    line = std::clamp(line, 0, LineCount() - 1);
    const Line& l = m_lines[line];
    std::size_t length = l.end - l.start;
    // The column is clamped to the line without its break, so the result lies at most just before
    // the CR LF.
    std::size_t col = column < 0 ? 0 : std::min<std::size_t>(static_cast<std::size_t>(column), length);
    return SnapOffset(l.start + col);
}

int CQxEditCore::LineFromChar(int offset, bool asStart) const {
    if (offset < 0 || offset > Length())
        return -1;
    int line = LineOf(SnapOffset(static_cast<std::size_t>(offset)));
    // Without asStart, an offset at the very start of a line counts as the end of the line before:
    // where a line starts at 10, offset 10 gives that line with asStart and the previous one
    // without.
    if (!asStart && line > 0 && m_lines[line].start == static_cast<std::size_t>(offset))
        return line - 1;
    return line;
}

int CQxEditCore::LineEndOffset(int line) const {
    if (line < 0 || line >= LineCount())
        return 0;
    const Line& l = m_lines[line];
    return static_cast<int>(l.end + (l.hardBreak ? 2 : 0));
}

int CQxEditCore::LineLengthWithBreak(int line) const {
    if (line < 0 || line >= LineCount())
        return -1;
    const Line& l = m_lines[line];
    return static_cast<int>(l.end - l.start + (l.hardBreak ? 2 : 0));
}

std::u16string CQxEditCore::LineText(int line, bool withBreak) const {
    if (line < 0 || line >= LineCount())
        return {};
    const Line& l = m_lines[line];
    std::u16string text = m_text.substr(l.start, l.end - l.start);
    if (withBreak && l.hardBreak)
        text += u"\r\n";
    return text;
}

int CQxEditCore::XOf(std::size_t offset) const {
    const Line& l = m_lines[LineOf(offset)];
    int x = kTextLeft;
    // The sum stops at the line's end, so an offset inside the break gets the x of the end of the
    // visible text.
    for (std::size_t i = l.start; i < offset && i < l.end; ++i)
        x += m_widths[i];
    return x;
}

// line must be a valid index; unlike LineText, this does no range check.
int CQxEditCore::LineWidth(int line) const {
    const Line& l = m_lines[line];
    int width = 0;
    for (std::size_t i = l.start; i < l.end; ++i)
        width += m_widths[i];
    return width;
}

int CQxEditCore::WidestLine() const {
    int widest = 0;
    for (int i = 0; i < LineCount(); ++i)
        widest = std::max(widest, LineWidth(i));
    return widest;
}

int CQxEditCore::ColumnAtX(int line, int x) const {
    const Line& l = m_lines[line];
    if (l.end == l.start || x < kTextLeft)
        return 0;
    int left = kTextLeft;
    for (std::size_t i = l.start; i < l.end;) {
        std::size_t units = CharUnitsAt(m_text, i);
        int w = m_widths[i];
        if (x < left + w)
            return static_cast<int>(i - l.start + (2 * (x - left) >= w ? units : 0));
        left += w;
        i += units;
    }
    return static_cast<int>(l.end - l.start);
}

int CQxEditCore::LineAtY(int y) const {
    if (y < kTextTop)
        return 0;
    return std::min((y - kTextTop) / m_lineHeight, LineCount() - 1);
}
