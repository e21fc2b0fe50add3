/*
 * Applies numbered format commands and text input to a text whose character formats are kept as
 * runs and whose paragraph formats are kept as a list. An edit of characters snaps the selection
 * to whole characters, lets Expand spread the runs over one Unit per UTF-16 unit, changes those
 * units, and has Store pack them into runs again. With only a caret, a character format goes into
 * the selection's typingFormat, which the next Insert uses up. A 縦中横 group is a set of units that
 * share a number.
 */
#include "layout/core/CharFormatEditor.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <set>

#include "layout/core/GraphemeClusters.h"
#include "layout/core/PcxCodes.h"

namespace qn::pcx {
namespace {

// The standard character sizes in tenths of a point.
constexpr std::int32_t kStandardPointTenths[] = {
    30,   50,   70,   80,   90,   100,  105,  110,  120,  130,  140,  150,  160,  170,  180,  190,
    200,  220,  240,  260,  280,  300,  320,  340,  360,  380,  400,  420,  440,  460,  480,  500,
    550,  600,  650,  700,  750,  800,  850,  900,  950,  1000, 1100, 1200, 1300, 1400, 1500, 1600,
    1700, 1800, 1900, 2000, 2100, 2200, 2300, 2400, 2500, 3000, 3500, 4000, 4500, 5000};
static_assert(std::size(kStandardPointTenths) == 62);

// Sizes are in hundredths of a millimetre and a point is 25.4/72 mm; adding half the divisor
// rounds to the nearest. 105 tenths give (26670 + 36) / 72 = 370, that is 3.70 mm.
std::int32_t PointTenthsToSize(std::int32_t tenths) { return (tenths * 254 + 36) / 72; }

const std::int32_t kMinSize = PointTenthsToSize(30);
const std::int32_t kMaxSize = PointTenthsToSize(5000);
constexpr std::int32_t kMaxSpacing = 500;

bool IsLineBreak(char16_t ch) { return ch == u'\n' || ch == u'\r'; }

CharFormat WithoutGroup(CharFormat f)
{
    f.tateChuYoko = false;
    return f;
}

}  // namespace

std::int32_t NextStandardSize(std::int32_t size, bool larger)
{
    if (larger) {
        for (std::int32_t tenths : kStandardPointTenths)
            if (PointTenthsToSize(tenths) > size)
                return PointTenthsToSize(tenths);
        return std::max(size, kMaxSize);
    }
    for (auto it = std::rbegin(kStandardPointTenths); it != std::rend(kStandardPointTenths); ++it)
        if (PointTenthsToSize(*it) < size)
            return PointTenthsToSize(*it);
    return std::min(size, kMinSize);
}

// Only line feeds count, so the \r of a \r\n still belongs to the paragraph it ends. In "a\r\nb"
// position 2 is in paragraph 0 and position 3 in paragraph 1.
std::size_t ParagraphAt(std::u16string_view text, std::size_t pos)
{
    pos = std::min(pos, text.size());
    return static_cast<std::size_t>(std::count(text.begin(), text.begin() + static_cast<std::ptrdiff_t>(pos), u'\n'));
}

// "a\nb" becomes "a\r\nb" with begin = 0, 1, 3, 4, so a run {1, 1} over the line feed turns into
// {1, 2}. The extra last entry serves positions at the end of the text; those beyond it are moved
// there.
std::u16string PlainTextWithCrLf(std::u16string_view text, FormatRuns& runs, TextSelection& selection)
{
    // Where each unit's characters begin in the new text (a \r put before a
    // lone \n belongs to that \n).
    std::vector<std::size_t> begin(text.size() + 1);
    std::u16string out;
    out.reserve(text.size() + text.size() / 8);
    for (std::size_t i = 0; i < text.size(); ++i) {
        begin[i] = out.size();
        if (text[i] == u'\n' && (i == 0 || text[i - 1] != u'\r'))
            out += u'\r';
        out += text[i];
    }
    begin[text.size()] = out.size();
    auto moved = [&](std::size_t pos) { return begin[std::min(pos, text.size())]; };
    for (FormatRun& r : runs) {
        // Worked out in old positions, before start is overwritten. The length is cut to what the
        // text has left, so the sum cannot overflow and a run past the end becomes empty.
        const std::size_t end = r.start + std::min(r.length, text.size() - std::min(r.start, text.size()));
        r.start = moved(r.start);
        r.length = moved(end) - r.start;
    }
    selection.anchor = moved(selection.anchor);
    selection.caret = moved(selection.caret);
    return out;
}

CharFormatEditor::CharFormatEditor(std::u16string& text, FormatRuns& runs, ParagraphFormats& paragraphs,
                                   TextSelection& selection, const FrameStandard& standard)
    : text_(text), runs_(runs), paragraphs_(paragraphs), selection_(selection), standard_(standard)
{
}

void SnapSelection(std::u16string_view text, TextSelection& s)
{
    if (s.anchor == s.caret) {
        s.anchor = s.caret = ClusterNearest(text, s.caret);
        return;
    }
    // A selection takes in the whole of every character it touches.
    std::size_t& start = s.anchor < s.caret ? s.anchor : s.caret;
    // Both are references to anchor and caret, so a selection made backwards keeps its direction.
    std::size_t& end = s.anchor < s.caret ? s.caret : s.anchor;
    start = ClusterFloor(text, start);
    end = ClusterCeil(text, end);
}

void CharFormatEditor::ClampSelection() { SnapSelection(text_, selection_); }

// Later runs overwrite earlier ones, and units outside every run keep the default format. A group
// gets its run's index plus 1, since 0 stands for no group; it counts only if the text holds its
// whole length and this is from 2 to kMaxTateChuYoko.
CharFormatEditor::Units CharFormatEditor::Expand() const
{
    Units units(text_.size());
    std::vector<std::size_t> groupLength(runs_.size() + 1, 0);
    for (std::size_t n = 0; n < runs_.size(); ++n) {
        const FormatRun& r = runs_[n];
        if (r.start >= units.size())
            continue;
        const std::size_t end = r.start + std::min(r.length, units.size() - r.start);
        const bool group = r.format.tateChuYoko && end - r.start == r.length && r.length >= 2 &&
                           r.length <= kMaxTateChuYoko;
        for (std::size_t i = r.start; i < end; ++i) {
            units[i].format = r.format;
            units[i].format.tateChuYoko = group;
            units[i].group = group ? static_cast<std::uint32_t>(n + 1) : 0;
        }
        if (group)
            groupLength[n + 1] = r.length;
    }
    // A group that a later run cut into is no group any more.
    std::vector<std::size_t> count(runs_.size() + 1, 0);
    for (const Unit& u : units)
        ++count[u.group];
    // Say run 0 is a group over units 0 to 2 and run 1 covers unit 2: only two units still carry
    // number 1, not three, so both lose the group.
    for (Unit& u : units)
        if (u.group && count[u.group] != groupLength[u.group]) {
            u.group = 0;
            u.format.tateChuYoko = false;
        }
    return units;
}

// The units must match text_ in length, because the runs are positions in it. Neighbours with
// equal formats but different group numbers stay separate runs, or two groups side by side would
// merge into one. Ungrouped units in the default format get no run.
void CharFormatEditor::Store(const Units& units)
{
    runs_.clear();
    for (std::size_t i = 0; i < units.size();) {
        std::size_t j = i + 1;
        while (j < units.size() && units[j].group == units[i].group && units[j].format == units[i].format)
            ++j;
        if (units[i].group || !(units[i].format == CharFormat{}))
            runs_.push_back({i, j - i, units[i].format});
        i = j;
    }
    while (!paragraphs_.empty() && paragraphs_.back().IsPlain())
        paragraphs_.pop_back();
}

CharFormat CharFormatEditor::SelectionFormat() const
{
    const std::size_t start = std::min(selection_.Start(), text_.size());
    const std::size_t end = std::min(selection_.End(), text_.size());
    if (start == end && selection_.typingFormat)
        return *selection_.typingFormat;
    if (text_.empty())
        return {};
    const Units units = Expand();
    // A selection reports its first character; a caret reports the character before it, or the
    // first one at the start of the text.
    const std::size_t at = start < end ? start : start > 0 ? start - 1 : 0;
    return units[at].format;
}

ParagraphFormat CharFormatEditor::SelectionParagraph() const
{
    const std::size_t p = ParagraphAt(text_, selection_.Start());
    return p < paragraphs_.size() ? paragraphs_[p] : ParagraphFormat{};
}

// With an empty selection the runs stay as they are: the change goes into typingFormat, built on
// what SelectionFormat reports, so several commands in a row add up before anything is typed.
template <typename Change>
void CharFormatEditor::ChangeCharacters(Change&& change)
{
    ClampSelection();
    const std::size_t start = selection_.Start(), end = selection_.End();
    if (start == end) {
        CharFormat typing = WithoutGroup(SelectionFormat());
        change(typing);
        selection_.typingFormat = typing;
        return;
    }
    Units units = Expand();
    for (std::size_t i = start; i < end; ++i) {
        // The change may replace the whole format, as command 17 does, so the group flag is put
        // back after it.
        const bool group = units[i].format.tateChuYoko;
        change(units[i].format);
        units[i].format.tateChuYoko = group;
    }
    Store(units);
}

// The list is first grown with plain entries to reach the last paragraph touched. In "a\nb" a
// selection from 0 to 2 changes paragraph 0 only; a caret changes the paragraph it is in.
template <typename Change>
void CharFormatEditor::ChangeParagraphs(Change&& change)
{
    ClampSelection();
    const std::size_t start = selection_.Start(), end = selection_.End();
    const std::size_t first = ParagraphAt(text_, start);
    // A selection that ends just after a line feed does not reach the next paragraph.
    const std::size_t last = end > start && text_[end - 1] == u'\n' ? ParagraphAt(text_, end - 1)
                                                                    : ParagraphAt(text_, end);
    if (paragraphs_.size() <= last)
        paragraphs_.resize(last + 1);
    for (std::size_t p = first; p <= last; ++p)
        change(paragraphs_[p]);
    while (!paragraphs_.empty() && paragraphs_.back().IsPlain())
        paragraphs_.pop_back();
}

// The checks come before the first change, so a refused selection leaves the formats as they were.
// Switching off where nothing is grouped still gives kOk.
std::uint32_t CharFormatEditor::SetGroup(bool on)
{
    ClampSelection();
    const std::size_t start = selection_.Start(), end = selection_.End();
    // A 縦中横 cell holds characters of one unit each (no pair, no marks).
    auto singleUnit = [&](std::size_t i) { return !IsLineBreak(text_[i]) && ClusterEnd(text_, i) == i + 1; };
    if (on && (end - start < 2 || end - start > kMaxTateChuYoko))
        return kInvalidArgument;
    for (std::size_t i = start; on && i < end; ++i)
        if (!singleUnit(i))
            return kInvalidArgument;
    Units units = Expand();
    // Groups the selection (or the characters beside the caret) touches come apart.
    const std::size_t from = start == end && start > 0 ? start - 1 : start;
    const std::size_t to = std::min(start == end ? end + 1 : end, units.size());
    std::set<std::uint32_t> touched;
    for (std::size_t i = from; i < to; ++i)
        if (units[i].group)
            touched.insert(units[i].group);
    std::uint32_t next = 1;
    for (Unit& u : units) {
        // Read before the number is cleared, so next ends up above every number in use and the new
        // group cannot merge with another: groups 1 and 3 give 4.
        next = std::max(next, u.group + 1);
        if (touched.count(u.group)) {
            u.group = 0;
            u.format.tateChuYoko = false;
        }
    }
    if (on) {
        // One cell has one format: the first character's.
        CharFormat format = units[start].format;
        format.tateChuYoko = true;
        for (std::size_t i = start; i < end; ++i)
            units[i] = {format, next};
    }
    Store(units);
    return kOk;
}

std::uint32_t CharFormatEditor::Apply(int command, const FormatValue& v)
{
    const std::int32_t n = v.number;
    auto step = [](std::optional<std::int32_t>& field, std::int32_t standard, std::int32_t by) {
        // A field not set yet starts from the frame's standard, and the result stays within 0 to
        // kMaxSpacing.
        field = std::clamp(field.value_or(standard) + by, 0, kMaxSpacing);
    };
    switch (command) {
    case 1:
        if (v.face.empty() || v.face == u"標準")
            return Cancel(1);
        ChangeCharacters([&](CharFormat& f) { f.face = v.face; });
        return kOk;
    case 2:
        ChangeCharacters([&](CharFormat& f) { f.bold = n != 0; });
        return kOk;
    case 3:
        ChangeCharacters([&](CharFormat& f) { f.italic = n != 0; });
        return kOk;
    case 4: {
        // Written as a negation so that NaN, for which the comparison is false, is refused too.
        if (!(v.real >= 0) || v.real > 10000)
            return kInvalidArgument;
        // Millimetres to hundredths: 3.7 gives 370. What rounds to 0 cancels the size, and 1 to
        // 105 are raised to kMinSize, 106.
        const auto size = static_cast<std::int32_t>(std::lround(v.real * 100));
        if (size == 0)
            return Cancel(4);
        ChangeCharacters([&](CharFormat& f) { f.size = std::clamp(size, kMinSize, kMaxSize); });
        return kOk;
    }
    case 6:
        ChangeCharacters([&](CharFormat& f) { f.color = static_cast<std::uint32_t>(n); });
        return kOk;
    case 7:
        ChangeCharacters([&](CharFormat& f) { f.shadow = n != 0; });
        return kOk;
    case 8:
        ChangeCharacters([&](CharFormat& f) { f.shadowColor = static_cast<std::uint32_t>(n); });
        return kOk;
    case 9:
    case 10:
        if (n < 50 || n > 200)
            return kInvalidArgument;
        ChangeCharacters([&](CharFormat& f) { (command == 9 ? f.scaleAcross : f.scaleAlong) = n; });
        return kOk;
    case 11:
        if (n < 0 || n > 15)
            return kInvalidArgument;
        ChangeCharacters([&](CharFormat& f) { f.underline = n; });
        return kOk;
    case 12:
        if (n != 0 && (n < 10 || n > 107))
            return kInvalidArgument;
        ChangeCharacters([&](CharFormat& f) { f.fill = n; });
        return kOk;
    case 13:
        ChangeCharacters([&](CharFormat& f) { f.fillColor = static_cast<std::uint32_t>(n); });
        return kOk;
    case 14:
        // The % operator keeps the sign of n, hence the added full turn: -90 becomes 270.
        ChangeCharacters([&](CharFormat& f) { f.rotation = ((n % 360) + 360) % 360; });
        return kOk;
    case 15:
        if (n < 0 || n > 2)
            return kInvalidArgument;
        ChangeParagraphs([&](ParagraphFormat& p) { p.basePosition = n; });
        return kOk;
    case 16:
        if (n < 0 || n > 3)
            return kInvalidArgument;
        ChangeParagraphs([&](ParagraphFormat& p) { p.alignment = n; });
        return kOk;
    case 17:
        // Every character attribute goes; a 縦中横 group stays one.
        ChangeCharacters([](CharFormat& f) { f = CharFormat{}; });
        return kOk;
    case 18:
    case 19:
        ChangeParagraphs([&](ParagraphFormat& p) {
            step(p.lineSpacing, standard_.lineSpacing, command == 18 ? kSpacingStep : -kSpacingStep);
        });
        return kOk;
    case 20:
    case 21:
        ChangeCharacters([&](CharFormat& f) {
            f.size = NextStandardSize(f.size > 0 ? f.size : standard_.charSize, command == 20);
        });
        return kOk;
    case 22:
    case 23:
        return SetGroup(command == 22);
    case 24:
    case 25:
        ChangeParagraphs([&](ParagraphFormat& p) {
            step(p.charSpacing, standard_.charSpacing, command == 24 ? kSpacingStep : -kSpacingStep);
        });
        return kOk;
    case 26:
        ChangeParagraphs([](ParagraphFormat& p) { p = ParagraphFormat{}; });
        return kOk;
    default:
        return kInvalidArgument;
    }
}

// Works through ChangeCharacters, so at a caret it clears the field in typingFormat. Bold, italic
// and shadow have no case here and are refused.
std::uint32_t CharFormatEditor::Cancel(int command)
{
    // Each cancellable command's field; an empty field is the frame's.
    auto reset = [&](auto field) {
        ChangeCharacters([&](CharFormat& f) { f.*field = {}; });
        return kOk;
    };
    switch (command) {
    case 1:
        return reset(&CharFormat::face);
    case 4:
        return reset(&CharFormat::size);
    case 6:
        return reset(&CharFormat::color);
    case 8:
        return reset(&CharFormat::shadowColor);
    case 9:
        return reset(&CharFormat::scaleAcross);
    case 10:
        return reset(&CharFormat::scaleAlong);
    case 11:
        return reset(&CharFormat::underline);
    case 12:
        return reset(&CharFormat::fill);
    case 13:
        return reset(&CharFormat::fillColor);
    case 14:
        return reset(&CharFormat::rotation);
    default:
        return kInvalidArgument;
    }
}

void CharFormatEditor::Insert(std::u16string_view inserted, bool replace)
{
    ClampSelection();
    Units units = Expand();
    // Taken before the removal, so text that replaces a selection gets the format of its first
    // character.
    const CharFormat format = WithoutGroup(SelectionFormat());
    std::size_t pos = selection_.caret;
    auto dissolve = [&](std::uint32_t group) {
        for (Unit& u : units)
            if (group && u.group == group) {
                u.group = 0;
                u.format.tateChuYoko = false;
            }
    };
    const std::size_t start = selection_.Start(), end = selection_.End();
    if (replace && start < end) {
        // A group cut by the removal would be left incomplete, so its units outside the selection
        // lose it too.
        for (std::size_t i = start; i < end; ++i)
            dissolve(units[i].group);
        // Removing line feeds joins the paragraphs after them to the first one, whose format
        // stays. When units 0 to 3 of "a\nb\nc" go, two line feeds go with them, and so do entries
        // 1 and 2.
        const std::size_t paragraph = ParagraphAt(text_, start);
        const auto removed = static_cast<std::size_t>(std::count(
            text_.begin() + static_cast<std::ptrdiff_t>(start), text_.begin() + static_cast<std::ptrdiff_t>(end), u'\n'));
        if (paragraph + 1 < paragraphs_.size())
            paragraphs_.erase(paragraphs_.begin() + static_cast<std::ptrdiff_t>(paragraph + 1),
                              paragraphs_.begin() +
                                  static_cast<std::ptrdiff_t>(std::min(paragraph + 1 + removed, paragraphs_.size())));
        units.erase(units.begin() + static_cast<std::ptrdiff_t>(start), units.begin() + static_cast<std::ptrdiff_t>(end));
        text_.erase(start, end - start);
        pos = start;
    }
    // Text typed into a 縦中横 group breaks it up.
    if (pos > 0 && pos < units.size() && units[pos].group && units[pos].group == units[pos - 1].group)
        dissolve(units[pos].group);
    // Each new line feed starts a paragraph with the format of the one it splits; without these
    // copies the entries behind would belong to the wrong paragraphs. A paragraph past the end of
    // the list is plain and needs none.
    const std::size_t paragraph = ParagraphAt(text_, pos);
    const auto added = static_cast<std::size_t>(std::count(inserted.begin(), inserted.end(), u'\n'));
    if (added && paragraph < paragraphs_.size())
        paragraphs_.insert(paragraphs_.begin() + static_cast<std::ptrdiff_t>(paragraph + 1), added,
                           paragraphs_[paragraph]);
    units.insert(units.begin() + static_cast<std::ptrdiff_t>(pos), inserted.size(), Unit{format, 0});
    text_.insert(pos, inserted);
    selection_.anchor = selection_.caret = pos + inserted.size();
    selection_.typingFormat.reset();
    Store(units);
}

}  // namespace qn::pcx
