/*
 * Lays out the address side of a card: postal digits, the addressee's address and name frames and
 * the sender's frame, each becoming glyph runs in a display list. The entry point picks a layout
 * by area type. Each text frame turns its record into a Frame and gives FitSize a build callback,
 * which refills a shared list of lines at a trial size and reports whether they fit. The lines
 * left by the last build go to Emit, which places them right to left or top to bottom. ElementsOf
 * and ContextFromDocument gather the input these layouts read.
 */
#include "layout/text/AddressLayout.h"

#include <algorithm>
#include <array>
#include <climits>

#include "layout/core/Area.h"
#include "layout/core/PrintPlan.h"
#include "layout/core/RecordText.h"
#include "layout/text/AddressRules.h"
#include "layout/text/AddressSeams.h"
#include "layout/text/NumeralConversion.h"
#include "layout/text/TextLayout.h"

namespace qn::pcx::text {
namespace {

// Lengths are hundredths of a millimetre: 17640 / 500 gives 35.28 to the point, so this floor is 1
// mm, or about 2.8 points.
constexpr std::int32_t kMinSize = 100;
constexpr std::int32_t kMaxSize = 17640;  // 500 points
constexpr std::int32_t kUnit = 32767;   // item layout values are fractions of this
constexpr std::int32_t kDefaultLineGap = 30;  // percent, when the frame sets none

// A piece of text at one size, placed at `along` inside its line.
struct Segment {
    CellText cells;
    std::int32_t size = 0;
    std::int32_t along = 0;
    // Extra length for PlaceLine to share out, set only by AlignGivenName for evenly spread given
    // names.
    std::int32_t spread = 0;
    // Kind and index are copied to the glyph run, so a run can be traced to its element. -1 marks
    // text that belongs to none, such as the separator between the sender's names.
    std::int32_t kind = -1;
    std::int32_t index = -1;
};

// One column (vertical) or row (horizontal) of the frame.
struct Line {
    std::vector<Segment> segments;
    std::int32_t width = 0;      // across the line
    // Counts only when another line follows; AcrossUsed and Emit leave out the gap of the last
    // line.
    std::int32_t gapAfter = 0;
};

// An area's rectangle less its margins, expressed in the direction of writing so that the layouts
// need not care about it. An inner rectangle 3000 wide and 9000 high gives along 9000 and across
// 3000 when vertical, and the reverse when horizontal.
struct Frame {
    PcxRect inner;
    bool vertical = true;
    std::int32_t along = 0;   // inner length along the lines
    std::int32_t across = 0;
    std::uint32_t color = 0;
    RunFont font;
    std::int32_t lineGap = kDefaultLineGap;
};

Frame FrameOf(const PcxAreaRecord& r)
{
    Frame f;
    f.inner = {r.rect.left + r.margins.left, r.rect.top + r.margins.top, r.rect.right - r.margins.right,
               r.rect.bottom - r.margins.bottom};
    // Only 2 means rows; every other value, 0 included, is set in columns.
    f.vertical = r.writingDirection != 2;
    // Margins larger than the rectangle give a length of 0 here, never a negative one. Emit relies
    // on that when it compares line ends with the frame.
    const std::int32_t w = std::max(f.inner.right - f.inner.left, 0);
    const std::int32_t h = std::max(f.inner.bottom - f.inner.top, 0);
    f.along = f.vertical ? h : w;
    f.across = f.vertical ? w : h;
    f.color = r.textColor;
    f.font = FontFromName(TextView(r.japaneseFontSpec.text));
    // Zero or a negative value means not set and takes the default of 30 percent; the cap keeps a
    // stray value from pushing the lines far apart.
    f.lineGap = r.lineSpacing > 0 ? std::min(r.lineSpacing, 500) : kDefaultLineGap;
    return f;
}

// Start and length of an item's region along the lines.
struct Region {
    std::int32_t start = 0;
    std::int32_t length = 0;
};

Region RegionOf(const PcxAreaRecord& r, int item, std::int32_t along)
{
    const std::int32_t* e = r.itemLayout[item];
    // The layout pages keep start <= 29490 and length >= 3276; hold records to that.
    const std::int32_t start = std::clamp(e[0], 0, 29490);
    // The upper bound of the clamp can't drop below its lower one: with start at most 29490, kUnit
    // - start is at least 3277. A length of 0 or less means the rest of the line. With along
    // 10000, start 3277 and no length, the region starts at 1000 and is 8999 long.
    const std::int32_t length = e[2] > 0 ? std::clamp(e[2], 3276, kUnit - start) : kUnit - start;
    return {static_cast<std::int32_t>(static_cast<std::int64_t>(along) * start / kUnit),
            static_cast<std::int32_t>(static_cast<std::int64_t>(along) * length / kUnit)};
}

// Takes `value` as a share of `size`, where 32767 is the whole: 16384 of a size of 2000 gives
// 1000. Negative values count as 0 and the result never exceeds twice the size. The product is
// formed in 64 bits, as it can pass the 32-bit range.
std::int32_t Fraction(std::int32_t size, std::int32_t value)
{
    return static_cast<std::int32_t>(static_cast<std::int64_t>(size) * std::clamp(value, 0, 2 * kUnit) / kUnit);
}

std::int32_t Measure(const CellText& cells, std::int32_t size, bool vertical, const FontMetrics& metrics)
{
    const LineStyle ls{vertical, size, 0, 0, {}};
    return MeasureCells(cells, 0, cells.size(), ls, metrics);
}

// A size at which `cells` fits `length`, at most `size`.
std::int32_t ShrinkToFit(const CellText& cells, std::int32_t size, std::int32_t length, bool vertical,
                         const FontMetrics& metrics)
{
    // Assumes that the length grows in proportion to the size: 6000 long at size 2000, with room
    // for 4500, gives 1500. Text without length keeps its size, which also avoids dividing by
    // zero. Below kMinSize nothing shrinks further, so the result may still run over.
    const std::int32_t len = Measure(cells, size, vertical, metrics);
    if (len <= length || len == 0)
        return size;
    return std::max<std::int32_t>(kMinSize, static_cast<std::int32_t>(static_cast<std::int64_t>(size) * length / len));
}

// Names, honorifics, separators and contact headings come through here, so the document's numeral
// settings, which drive the conversion of addresses and company lines, do not reach them.
CellText Names(std::u16string_view text, bool vertical)
{
    return PrepareAddressText(text, NumeralConversion::Keep, vertical);
}

std::int32_t AcrossUsed(const std::vector<Line>& lines)
{
    std::int32_t used = 0;
    for (std::size_t i = 0; i < lines.size(); ++i)
        used += lines[i].width + (i + 1 < lines.size() ? lines[i].gapAfter : 0);
    return used;
}

// Works on the lines left by the last build and changes their gaps and positions before placing
// them, so it is meant to run once per layout. `centre` centres the block of lines across the
// frame, which only the name frame asks for; the others start at the right edge in vertical
// writing and at the top in horizontal.
void Emit(std::vector<Line>& lines, const Frame& f, bool centre, const FontMetrics& metrics, DisplayList& out)
{
    // Even the smallest size did not fit: close up the gaps between lines,
    // and pull lines that run past the end back into the frame.
    std::int32_t widths = 0, gaps = 0;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        widths += lines[i].width;
        gaps += i + 1 < lines.size() ? lines[i].gapAfter : 0;
    }
    // Gaps share what the widths leave: across 3000 with widths of 2700 and gaps of 600 leaves
    // 300, so each gap is halved. When the widths alone are too much, the gaps become 0. Testing
    // gaps > 0 also guards the division.
    if (widths + gaps > f.across && gaps > 0) {
        const std::int64_t room = std::max(0, f.across - widths);
        for (Line& line : lines)
            line.gapAfter = static_cast<std::int32_t>(line.gapAfter * room / gaps);
    }
    for (Line& line : lines) {
        std::int32_t end = 0;
        for (const Segment& s : line.segments)
            end = std::max(end, s.along + Measure(s.cells, s.size, f.vertical, metrics));
        // The shift stops when the first segment reaches the frame's start. With 9000 along, an
        // end at 9600 and a first segment at 400, the line moves by 400 and still ends 200 past. A
        // line without segments has end 0 and never gets here, so `first` is a real position.
        if (end > f.along) {
            std::int32_t first = INT32_MAX;
            for (const Segment& s : line.segments)
                first = std::min(first, s.along);
            const std::int32_t shift = std::min(end - f.along, first);
            for (Segment& s : line.segments)
                s.along -= shift;
        }
    }
    // Lines wider than the frame in total would give a negative start; they begin at the edge
    // instead.
    std::int32_t cursor = centre ? std::max(0, (f.across - AcrossUsed(lines)) / 2) : 0;
    for (const Line& line : lines) {
        for (const Segment& s : line.segments) {
            if (s.cells.empty())
                continue;
            const std::int32_t inset = (line.width - s.size) / 2;
            // Columns run from right to left, so the cursor counts back from the right edge: with
            // right at 9000, cursor 0, width 2000 and inset 400 the segment lands at 7400.
            const std::int32_t across =
                f.vertical ? f.inner.right - cursor - line.width + inset : f.inner.top + cursor + inset;
            const std::int32_t along = (f.vertical ? f.inner.top : f.inner.left) + s.along;
            const LineStyle ls{f.vertical, s.size, 0, f.color, f.font};
            GlyphRun run = PlaceLine(s.cells, 0, s.cells.size(), across, along, ls, metrics, s.spread);
            run.elementKind = s.kind;
            run.elementIndex = s.index;
            out.runs.push_back(std::move(run));
        }
        cursor += line.width + line.gapAfter;
    }
}

// Gap that follows a line of this size: 2000 at 30 percent gives 600.
std::int32_t Pitch(std::int32_t size, const Frame& f) { return size * f.lineGap / 100; }

// A count of characters from a record (indents), kept to what a line can hold.
std::int32_t Characters(std::int32_t count) { return std::clamp(count, 0, 100); }

// Adds a line holding one segment, `width` across.
void PushLine(std::vector<Line>& lines, Segment segment, std::int32_t width, const Frame& f)
{
    Line l;
    // The width is separate from the segment's own size. Text that ShrinkToFit made smaller still
    // takes a full line, so the lines keep an even pitch, and Emit centres it across.
    l.width = width;
    l.gapAfter = Pitch(width, f);
    l.segments.push_back(std::move(segment));
    lines.push_back(std::move(l));
}

// The text as it is, or its pieces between wrap characters when asked to break there.
std::vector<std::u16string> WrapPieces(std::u16string_view text, bool breakAtWrapChar, std::int32_t wrapChar)
{
    // Without a usable wrap character the switch has no effect and the whole text is one piece.
    if (breakAtWrapChar && WrapCharacter(wrapChar))
        return SplitAtWrap(text, wrapChar);
    return {std::u16string(text)};
}

// A cell that holds a second character is never blank, even if its first one is a space.
bool IsBlankCell(const Cell& c) { return !c.ch2 && (c.ch == u' ' || c.ch == u'　'); }

// Lines of an address from its units (cells up to each of unitEnds): as many
// whole units as fit `length` on each line, blanks at a line's end dropped. A
// unit longer than a line is broken inside only as a last resort, and then
// `fits` is cleared so that the frame shrinks until it no longer has to be.
std::vector<LineSpan> PackAddressUnits(const CellText& cells, const std::vector<std::size_t>& unitEnds,
                                       std::int32_t length, const LineStyle& ls, const FontMetrics& metrics,
                                       bool& fits)
{
    std::vector<LineSpan> spans;
    // `from` is where the current line starts and `taken` the end of the last whole unit that fits
    // on it. With room for 10 equal cells and units ending at 4, 9 and 13, the first line takes
    // cells 0 to 9 and the second 9 to 13.
    std::size_t from = 0, taken = 0;
    // Blanks at the end are not measured either, so a unit whose trailing blank alone would run
    // over still fits. Trimming stops at `from`, so a stretch of blanks becomes empty and never
    // reaches into the line before.
    auto trimmed = [&](std::size_t end) {
        while (end > from && IsBlankCell(cells[end - 1]))
            --end;
        return end;
    };
    auto fitsLine = [&](std::size_t end) { return MeasureCells(cells, from, trimmed(end), ls, metrics) <= length; };
    for (const std::size_t end : unitEnds) {
        if (fitsLine(end)) {
            taken = end;
            continue;
        }
        // The line is closed before the unit that ran over, and that unit is tried again at the
        // start of a new line. Only when it doesn't fit there either does the code below break it.
        if (taken > from) {
            spans.emplace_back(from, trimmed(taken));
            from = taken;
            if (fitsLine(end)) {
                taken = end;
                continue;
            }
        }
        fits = false;
        const CellText unit(cells.begin() + static_cast<std::ptrdiff_t>(from),
                            cells.begin() + static_cast<std::ptrdiff_t>(end));
        // BreakLines counts from the start of `unit`, so its spans are moved by `from` to become
        // positions in `cells`.
        for (const auto& [a, b] : BreakLines(unit, length, ls, metrics))
            spans.emplace_back(from + a, from + b);
        // The next unit starts a line of its own and does not fill up the last part of the broken
        // one.
        from = taken = end;
    }
    // Text without cells still yields one empty span, so the caller always has a span to place.
    if (taken > from || spans.empty())
        spans.emplace_back(from, trimmed(taken));
    return spans;
}

// The largest size at most `start` for which build(size) reports a fit, found
// in coarse steps down and fine steps back up; build has run last at the result.
template <class Build>
std::int32_t FitSize(std::int32_t start, Build&& build)
{
    std::int32_t size = std::max(start, kMinSize);
    // Ends at kMinSize even if the build still fails there; the lines are drawn all the same, and
    // Emit does what it can to keep them inside.
    while (!build(size) && size > kMinSize)
        size = std::max(kMinSize, size * 4 / 5);
    // The step before was 5/4 of this size and failed, so there is nothing to look for beyond it.
    // If sizes up to 700 fit and start is 1000, the search tries 1000, 800 and 640, climbs to 665
    // and 691, and stops as 718 fails.
    const std::int32_t ceiling = std::min(start, size * 5 / 4);
    for (std::int32_t next = size * 26 / 25; next <= ceiling && build(next); next = size * 26 / 25)
        size = next;
    // The climb usually ends with a failed build at a larger size, whose lines are still in the
    // caller's list. This call replaces them with those of the size returned.
    build(size);
    return size;
}

// Address lines 1 and 2 (address frame, and the address item of the sender).
// Returns false when a line cannot fit its region at this size.
bool AddAddressLines(const PcxAreaRecord& r, const AddressContext& ctx, std::u16string_view line1,
                     std::u16string_view line2, std::u16string_view postalPrefix, bool postalOwnLine,
                     std::int32_t size, const Region& region, const Frame& f, const FontMetrics& metrics,
                     std::vector<Line>& lines)
{
    // A misfit only clears this flag and the lines are still added, because at the smallest size
    // they are drawn even though they do not fit.
    bool fits = true;
    const LineStyle ls{f.vertical, size, 0, f.color, f.font};
    auto add = [&](CellText cells, std::int32_t along, std::int32_t kind, std::int32_t index) {
        PushLine(lines, {std::move(cells), size, along, 0, kind, index}, size, f);
    };
    if (!postalPrefix.empty()) {
        // Only the sender's frame passes a postal prefix; the addressee's address frame passes an
        // empty one and skips this block.
        const NumeralConversion pc = ConversionFor(NumeralGroup::PostalCode, f.vertical, ctx.numeralWord, ctx.kumimojiWord);
        CellText cells = PrepareAddressText(postalPrefix, pc, f.vertical);
        if (postalOwnLine) {
            if (Measure(cells, size, f.vertical, metrics) > region.length)
                fits = false;
            add(std::move(cells), region.start, 0, 0);
        } else {
            // Written at the head of address line 1, with a blank after it.
            CellText head = std::move(cells);
            head.push_back({u'　', 0});
            const std::int32_t len = Measure(head, size, f.vertical, metrics);
            add(std::move(head), region.start, 0, 0);
            // Address line 1 continues on the same line.
            lines.back().segments.back().along = region.start;
            const NumeralConversion c1 = ConversionFor(NumeralGroup::Address1, f.vertical, ctx.numeralWord, ctx.kumimojiWord);
            CellText rest = PrepareAddressText(line1, c1, f.vertical);
            Segment s;
            s.cells = std::move(rest);
            s.size = size;
            s.along = region.start + len;
            s.kind = 1;
            s.index = 0;
            if (len + Measure(s.cells, size, f.vertical, metrics) > region.length)
                fits = false;
            lines.back().segments.push_back(std::move(s));
            line1 = {};
        }
    }
    for (int index = 0; index < 2; ++index) {
        const std::u16string_view text = index == 0 ? line1 : line2;
        if (text.empty())
            continue;
        const bool wrapAtChar = index == 0 ? r.wrapAddress1 != 0 : r.wrapAddress2 != 0;
        const NumeralConversion conv = ConversionFor(index == 0 ? NumeralGroup::Address1 : NumeralGroup::Address2,
                                                     f.vertical, ctx.numeralWord, ctx.kumimojiWord);
        const std::vector<std::u16string> pieces = WrapPieces(text, wrapAtChar, r.wrapChar);
        // Set once per address line, not per piece: only the very first line gets the starting
        // position, and pieces after a wrap character are placed as carried-over text.
        bool first = true;
        for (const std::u16string& piece : pieces) {
            std::vector<std::size_t> ends;
            if (r.autoWrapAddress)
                ends = AddressSeams(piece, KnownPlaceNames(piece));
            // Closes the last unit. Without it, the text after the last seam would belong to no
            // unit and be lost in packing.
            ends.push_back(piece.size());
            std::vector<std::size_t> unitEnds;
            // Seams are positions in the piece's text, but packing works on cells, and conversion
            // can change their number. The call therefore returns the seams as cell positions in
            // unitEnds.
            const CellText cells = PrepareAddressText(piece, conv, f.vertical, ends, unitEnds);
            // Without automatic wrapping the piece stays on one line, and one that is too long
            // makes the frame shrink.
            std::vector<LineSpan> spans{{0, cells.size()}};
            if (r.autoWrapAddress)
                spans = PackAddressUnits(cells, unitEnds, region.length, ls, metrics, fits);
            for (const auto& [from, to] : spans) {
                CellText part(cells.begin() + static_cast<std::ptrdiff_t>(from),
                              cells.begin() + static_cast<std::ptrdiff_t>(to));
                const std::int32_t len = Measure(part, size, f.vertical, metrics);
                if (len > region.length)
                    fits = false;
                std::int32_t offset = 0;
                if (index == 0 && first) {
                    offset = 0;
                } else if (index == 1 && first) {
                    // Address line 2 starts lower than line 1.
                    if (r.address2Start == 2)
                        offset = Characters(r.address2Indent) * size;
                    else if (r.address2Start == 3)
                        offset = 2 * size;
                    else
                        offset = std::max(2 * size, region.length - len);
                } else {
                    // What is carried over ends at the end of the region.
                    offset = region.length - len;
                }
                // Keeps the end of the text inside the region: text 9500 long in 10000 moves from
                // an offset of 1000 to 500. The inner max keeps the bounds in order when the text
                // is longer than the region, and the offset is then 0.
                offset = std::clamp(offset, 0, std::max(0, region.length - len));
                add(std::move(part), region.start + offset, 1, index);
                first = false;
            }
        }
    }
    return fits;
}

// The addressee's address frame.
std::u16string AddressLine1(std::u16string_view address, std::int32_t flags, const AddressContext& ctx)
{
    // The two routes exclude each other. With bit 0x08 set, a prefecture source at hand and no
    // prefecture in front, the prefecture is looked up by the addressee's postal code and added;
    // in every other case the flags are applied against the sender's address.
    if ((flags & 0x08) && ctx.prefectures && LeadingPrefecture(address).empty())
        return AddMissingPrefecture(address, flags, ctx.prefectures->PrefectureOf(ctx.addresseePostalCode));
    return ApplyPrefectureFlags(address, flags, ctx.senderAddress, MunicipalityKindOf(KnownPlaceNames(address), address));
}

// Uses the region of item 0 and looks for the largest size at which each line fits its region and
// all lines together fit across the frame.
void LayoutAddressFrame(const PcxAreaRecord& r, const AddressElements& el, const AddressContext& ctx,
                        const FontMetrics& metrics, DisplayList& out)
{
    const Frame f = FrameOf(r);
    const Region region = RegionOf(r, 0, f.along);
    const std::u16string line1 = AddressLine1(ElementText(el, 1, 0), r.prefectureFlags, ctx);
    const std::u16string_view line2 = ElementText(el, 1, 1);
    // Without a size in the record, a third of the frame's extent across is tried first: 6000
    // gives 2000. FitSize only goes down from there, so this is also the upper limit.
    std::int32_t size = r.charSize > 0 ? std::min(r.charSize, kMaxSize) : std::max(kMinSize, f.across / 3);
    std::vector<Line> lines;
    auto build = [&](std::int32_t size) {
        // FitSize calls this many times, so every build starts from an empty list; otherwise lines
        // of the sizes tried before would be drawn too.
        lines.clear();
        const bool fits = AddAddressLines(r, ctx, line1, line2, {}, false, size, region, f, metrics, lines);
        return fits && AcrossUsed(lines) <= f.across;
    };
    FitSize(size, build);
    Emit(lines, f, false, metrics, out);
}

// A name ready for measuring, split so that the parts can line up in columns. `index` is the
// name's element index, which can differ from its position in the list when names are empty or
// left out.
struct NameParts {
    CellText family, given, honorific;
    std::int32_t index = 0;
};

// Puts a given name `length` long into the column of given names that starts
// at `start` and is `longest` long, as the joint-name alignment asks: 0 top,
// 1 bottom, 2 centre, 3 spread evenly (a single character is centred).
void AlignGivenName(Segment& given, std::int32_t start, std::int32_t longest, std::int32_t length,
                    std::int32_t jointAlign)
{
    // For a column 4000 long and a name of 2000, bottom adds 2000 to the start, centre adds 1000,
    // and spreading keeps the start and hands 2000 to PlaceLine. A single character has no gap to
    // widen, hence the centring.
    given.along = start;
    if (jointAlign == 1)
        given.along += longest - length;
    else if (jointAlign == 2 || (jointAlign == 3 && given.cells.size() < 2))
        given.along += (longest - length) / 2;
    else if (jointAlign == 3)
        given.spread = longest - length;
}

// The addressee's name frame: company, departments, title, names, honorifics.
void LayoutNameFrame(const PcxAreaRecord& r, const AddressElements& el, const AddressContext& ctx,
                     const FontMetrics& metrics, DisplayList& out)
{
    const Frame f = FrameOf(r);
    // The record keeps separate regions for the organisation lines (item 1) and the name lines
    // (item 2), so each block is measured against its own length.
    const Region orgRegion = RegionOf(r, 1, f.along);
    const Region nameRegion = RegionOf(r, 2, f.along);
    const NumeralConversion orgConv = ConversionFor(NumeralGroup::Company, f.vertical, ctx.numeralWord, ctx.kumimojiWord);

    std::u16string company(ElementText(el, 2, 0));
    if (r.expandCorporate)
        company = ExpandCorporate(company);
    const std::u16string_view title = ElementText(el, 4, 0);

    std::vector<NameParts> names;
    for (int i = 0; i <= 4; ++i) {
        const std::u16string_view name = ElementText(el, 5, i);
        if (name.empty())
            continue;
        // Joint names are left out for a company address unless the card says otherwise.
        if (i > 0 && !company.empty() && r.companyFlag && !ctx.jointNamesWithCompany)
            continue;
        // The second argument tells SplitName that this is a joint name and not the main one.
        const PersonName pn = SplitName(name, i > 0);
        std::u16string_view honorific = ElementText(el, 6, i);
        // Each name written without an honorific gets 様, joint names included.
        if (honorific.empty())
            honorific = u"様";
        names.push_back({Names(pn.family, f.vertical), Names(pn.given, f.vertical), Names(honorific, f.vertical), i});
    }
    // The title needs its own line if no name is there to carry it, if position 2 asks for it, or
    // if position 3 does and the title is long enough: with a threshold of 4, 部長 stays beside the
    // name and 代表取締役 moves to its own line.
    const bool titleOwnLine = !title.empty() && (names.empty() || r.titlePosition == 2 ||
                                                 (r.titlePosition == 3 && static_cast<std::int32_t>(title.size()) >= r.titleThreshold));
    // Relative sizes of the organisation lines and the names, of which only the quotient is used.
    // The defaults are 19660 and 32767, so names at 2000 go with organisation lines at 1199.
    const std::int32_t r1 = r.itemLayout[1][4] > 0 ? std::min(r.itemLayout[1][4], 2 * kUnit) : kUnit * 6 / 10;
    const std::int32_t r2 = r.itemLayout[2][4] > 0 ? std::min(r.itemLayout[2][4], 2 * kUnit) : kUnit;

    // Starts from the whole extent across, so a single name grows to fill the frame unless its
    // length or other lines stop it.
    std::int32_t size = r.charSize > 0 ? std::min(r.charSize, kMaxSize) : std::max(kMinSize, f.across);
    std::vector<Line> lines;
    auto build = [&](std::int32_t size) {
        lines.clear();
        bool fits = true;
        const std::int32_t orgSize = std::max<std::int32_t>(kMinSize, static_cast<std::int32_t>(static_cast<std::int64_t>(size) * r1 / r2));
        auto orgLine = [&](std::u16string_view text, std::int32_t indent, std::int32_t kind, std::int32_t index) {
            Segment s;
            s.cells = PrepareAddressText(text, orgConv, f.vertical);
            // Each organisation line shrinks by itself to fit what its indent leaves, so a long
            // company name does not make the names smaller.
            s.size = ShrinkToFit(s.cells, orgSize, std::max(0, orgRegion.length - indent * orgSize), f.vertical, metrics);
            // The indent gives way when the text needs the room, so the line still ends inside the
            // region.
            s.along = orgRegion.start + std::min(indent * orgSize, std::max(0, orgRegion.length - Measure(s.cells, s.size, f.vertical, metrics)));
            s.kind = kind;
            s.index = index;
            PushLine(lines, std::move(s), orgSize, f);
        };
        if (!company.empty())
            orgLine(company, 0, 2, 0);
        for (int d = 0; d < 2; ++d) {
            const std::u16string_view dept = ElementText(el, 3, d);
            if (dept.empty())
                continue;
            // The department indent applies only below a company, while the step is added to the
            // second department in either case. With both at 1, the departments start 1 and 2
            // characters in below a company, and 0 and 1 without one.
            const std::int32_t indent =
                (company.empty() ? 0 : Characters(r.departmentIndent)) + (d == 1 ? Characters(r.departmentStep) : 0);
            for (const std::u16string& piece : WrapPieces(dept, r.wrapDepartment != 0, r.wrapChar))
                orgLine(piece, std::max(indent, 0), 3, d);
        }
        if (titleOwnLine)
            orgLine(title, 0, 4, 0);
        if (names.empty() && !lines.empty()) {
            // Nobody named: the organisation itself takes the honorific.
            const std::int32_t lastKind = lines.back().segments.back().kind;
            const std::u16string& h = lastKind == 4 ? ctx.titleHonorific
                                      : lastKind == 3 ? ctx.departmentHonorific
                                                      : ctx.companyHonorific;
            // `last` refers into the segment vector, so it has to be read before the push_back
            // below, which may move the segments.
            Segment& last = lines.back().segments.back();
            Segment s;
            s.cells = Names(h, f.vertical);
            s.size = last.size;
            s.along = last.along + Measure(last.cells, last.size, f.vertical, metrics) + Fraction(last.size, r.suffixGap);
            s.kind = 6;
            s.index = 0;
            // This line has already been fitted without the honorific, so the added length is
            // checked here; a misfit shrinks the whole frame.
            if (s.along + Measure(s.cells, s.size, f.vertical, metrics) > orgRegion.start + orgRegion.length)
                fits = false;
            lines.back().segments.push_back(std::move(s));
        }
        // Sets the organisation block apart from the names by the larger of the normal gap and the
        // record's own. At size 2000 a value of 16384 asks for 1000, which wins over the 359 that
        // follows a line of 1199.
        if (!lines.empty())
            lines.back().gapAfter = std::max(lines.back().gapAfter, Fraction(size, r.itemLayout[1][3]));

        if (!names.empty()) {
            // Every given name starts at one place; every honorific stands level.
            CellText titleCells;
            std::int32_t titleLen = 0;
            if (!title.empty() && !titleOwnLine) {
                titleCells = PrepareAddressText(title, orgConv, f.vertical);
                // The title is set at the organisation size, followed by half a name character of
                // space. Every name is moved by this length, though only the first line shows the
                // title, so the joint names stay level with it.
                titleLen = Measure(titleCells, orgSize, f.vertical, metrics) + size / 2;
            }
            std::int32_t famMax = 0, givMax = 0, honMax = 0;
            for (const NameParts& n : names) {
                famMax = std::max(famMax, Measure(n.family, size, f.vertical, metrics));
                givMax = std::max(givMax, Measure(n.given, size, f.vertical, metrics));
                // A honorific of three or more cells takes the room of two name characters when
                // the record asks for it; the drawing size below is chosen to match.
                const std::int32_t hl = (r.longHonorific == 2 && n.honorific.size() >= 3)
                                            ? 2 * size
                                            : Measure(n.honorific, size, f.vertical, metrics);
                honMax = std::max(honMax, hl);
            }
            // A gap is needed only if there are both family and given names to keep apart.
            const std::int32_t nameGap = givMax > 0 && famMax > 0 ? Fraction(size, r.nameGap) : 0;
            // At size 2000, with no title, families up to 4000, a gap of 1000 and given names up
            // to 4000, the given names start at 5000 and the honorifics at 9000 plus their own
            // gap.
            const std::int32_t givenStart = titleLen + famMax + nameGap;
            const std::int32_t honorStart = givenStart + givMax + Fraction(size, r.suffixGap);
            // All names share these columns, so one check with the longest parts covers every
            // line.
            if (honorStart + honMax > nameRegion.length)
                fits = false;
            for (std::size_t k = 0; k < names.size(); ++k) {
                const NameParts& n = names[k];
                Line l;
                l.width = size;
                l.gapAfter = Pitch(size, f);
                const std::int32_t base = nameRegion.start;
                if (k == 0 && !titleCells.empty()) {
                    Segment t;
                    t.cells = titleCells;
                    t.size = orgSize;
                    t.along = base;
                    t.kind = 4;
                    l.segments.push_back(std::move(t));
                    l.segments.back().index = 0;
                }
                Segment fam;
                fam.cells = n.family;
                fam.size = size;
                // Family names end level, next to the given names: one 2000 long in a column of
                // 4000 starts 2000 further on. A joint name without a family part just leaves the
                // column empty.
                fam.along = base + titleLen + famMax - Measure(n.family, size, f.vertical, metrics);
                fam.kind = 5;
                fam.index = n.index;
                Segment giv;
                giv.cells = n.given;
                giv.size = size;
                AlignGivenName(giv, base + givenStart, givMax, Measure(n.given, size, f.vertical, metrics), r.jointAlign);
                giv.kind = 5;
                giv.index = n.index;
                Segment hon;
                hon.cells = n.honorific;
                // Three cells at a name size of 2000 are drawn at 1333, which together stay within
                // the 4000 set aside above.
                hon.size = (r.longHonorific == 2 && n.honorific.size() >= 3)
                               ? static_cast<std::int32_t>(2 * size / static_cast<std::int32_t>(n.honorific.size()))
                               : size;
                hon.along = base + honorStart;
                hon.kind = 6;
                hon.index = n.index;
                l.segments.push_back(std::move(fam));
                l.segments.push_back(std::move(giv));
                l.segments.push_back(std::move(hon));
                lines.push_back(std::move(l));
            }
        }
        return fits && AcrossUsed(lines) <= f.across;
    };
    size = FitSize(size, build);
    Emit(lines, f, true, metrics, out);
}

// The code after one 〒, whether or not the user typed the mark into the field.
std::u16string WithPostalMark(std::u16string_view code)
{
    // Strips any mix of marks and blanks at the front, so a mark typed twice or followed by a
    // space still comes out as one.
    while (!code.empty() && (code.front() == u'〒' || code.front() == u' ' || code.front() == u'　'))
        code.remove_prefix(1);
    return u"〒" + std::u16string(code);
}

// Names per line of the sender's arrangement codes.
std::vector<int> NamesPerLine(std::int32_t arrangement)
{
    // Every list adds up to five, the number of names AddSenderNames looks for. A list with a
    // smaller sum would leave out the last names.
    switch (arrangement) {
    case 1: return {2, 2, 1};
    case 2: return {1, 2, 2};
    case 3: return {2, 3};
    case 4: return {1, 1, 3};
    default: return {1, 1, 1, 1, 1};
    }
}

// The sender's four items (address, company, name, contact) in the frame's
// order, each once. A slot that repeats an item or names none takes the first
// item not yet placed: an order such as 0,0,0,0 (a frame made without its
// layout) would otherwise draw the address four times and no name.
std::array<int, 4> SenderItemOrder(const PcxAreaRecord& r)
{
    // An order of 2, 2, 0, 9 first fixes slots 0 and 2; the repeated 2 and the unknown 9 leave
    // slots 1 and 3 open, which take items 1 and 3, giving 2, 1, 0, 3.
    std::array<int, 4> order{};
    std::array<bool, 4> placed{}, taken{};
    for (int slot = 0; slot < 4; ++slot) {
        const std::int32_t item = r.itemOrder[slot];
        if (item >= 0 && item < 4 && !placed[static_cast<std::size_t>(item)]) {
            order[static_cast<std::size_t>(slot)] = item;
            placed[static_cast<std::size_t>(item)] = taken[static_cast<std::size_t>(slot)] = true;
        }
    }
    int next = 0;
    for (int slot = 0; slot < 4; ++slot) {
        if (taken[static_cast<std::size_t>(slot)])
            continue;
        // Cannot run past the last item, as there are always as many items left to place as open
        // slots.
        while (placed[static_cast<std::size_t>(next)])
            ++next;
        order[static_cast<std::size_t>(slot)] = next;
        placed[static_cast<std::size_t>(next)] = true;
    }
    return order;
}

// The sender's names, as many a line as the arrangement says. A name alone
// on its line stands as family and given name, and the joint names beside it
// line up with the given name as the addressee's do. False when a line runs
// past the region.
bool AddSenderNames(const PcxAreaRecord& r, const AddressElements& el, const Region& region, const Frame& f,
                    std::int32_t size, NumeralConversion remarkConv, const FontMetrics& metrics, std::vector<Line>& lines)
{
    bool fits = true;
    std::vector<std::vector<int>> nameLines;
    {
        // Empty names are skipped before the lines are filled, so the arrangement counts written
        // names only: names 0, 2 and 3 with arrangement 3 give one line with 0 and 2 and one with
        // 3.
        std::vector<int> present;
        for (int i = 0; i <= 4; ++i)
            if (!ElementText(el, 5, i).empty())
                present.push_back(i);
        std::size_t next = 0;
        for (int count : NamesPerLine(r.arrangement)) {
            if (next >= present.size())
                break;
            nameLines.emplace_back();
            for (int c = 0; c < count && next < present.size(); ++c, ++next)
                nameLines.back().push_back(present[next]);
        }
    }
    const auto nameSize = [&](int i) {
        // In mode 2 joint names are set at 85 percent, 1700 beside a main name of 2000, but never
        // below kMinSize.
        return (r.nameSizeMode == 2 && i > 0) ? std::max(kMinSize, size * 85 / 100) : size;
    };
    // Indexed by the name's element index, not by line; only names that stand alone on a line are
    // filled in.
    std::vector<NameParts> alone(5);
    std::int32_t famMax = 0, givMax = 0;
    for (const std::vector<int>& names : nameLines) {
        if (names.size() != 1)
            continue;
        const int i = names.front();
        const PersonName pn = SplitName(ElementText(el, 5, i), i > 0);
        NameParts& n = alone[static_cast<std::size_t>(i)];
        n.family = Names(pn.family, f.vertical);
        n.given = Names(pn.given, f.vertical);
        // Each name is measured at its own size, since joint names may be smaller. Names that
        // share a line take no part in the common columns.
        famMax = std::max(famMax, Measure(n.family, nameSize(i), f.vertical, metrics));
        givMax = std::max(givMax, Measure(n.given, nameSize(i), f.vertical, metrics));
    }
    const std::int32_t givenStart = famMax + (famMax > 0 && givMax > 0 ? Fraction(size, r.nameGap) : 0);
    for (const std::vector<int>& names : nameLines) {
        Line l;
        l.width = size;
        l.gapAfter = Pitch(size, f);
        // Runs along the line past each name, separator and remark beside a name; at the end it
        // tells whether the line fits.
        std::int32_t pos = region.start;
        // Remarks with a line of their own wait here until the name line is finished, so they
        // follow it even when several names share it.
        std::vector<Line> remarkLines;
        for (std::size_t c = 0; c < names.size(); ++c) {
            const int i = names[c];
            const std::int32_t nsize = nameSize(i);
            if (c > 0) {
                Segment sep;
                // A record without a separator gets a full-width blank between the names.
                sep.cells = Names(r.jointSeparator ? std::u16string(1, static_cast<char16_t>(r.jointSeparator))
                                                   : std::u16string(u"　"),
                                  f.vertical);
                sep.size = nsize;
                sep.along = pos;
                pos += Measure(sep.cells, nsize, f.vertical, metrics);
                l.segments.push_back(std::move(sep));
            }
            Segment s;
            s.size = nsize;
            s.kind = 5;
            s.index = i;
            if (names.size() == 1) {
                const NameParts& n = alone[static_cast<std::size_t>(i)];
                if (!n.family.empty()) {
                    Segment fam = s;
                    // Family names end level here too, as in the addressee's frame.
                    fam.cells = n.family;
                    fam.along = region.start + famMax - Measure(n.family, nsize, f.vertical, metrics);
                    l.segments.push_back(std::move(fam));
                }
                s.cells = n.given;
                const std::int32_t length = Measure(n.given, nsize, f.vertical, metrics);
                AlignGivenName(s, region.start + givenStart, givMax, length, r.jointAlign);
                // Includes the spread, so a remark set beside the name starts after its last
                // character.
                pos = s.along + length + s.spread;
            } else {
                // Names that share a line are not split: each is drawn as written, right behind
                // the separator.
                s.cells = Names(ElementText(el, 5, i), f.vertical);
                s.along = pos;
                pos += Measure(s.cells, nsize, f.vertical, metrics);
            }
            if (!s.cells.empty())
                l.segments.push_back(std::move(s));
            const std::u16string_view remark = ElementText(el, 6, i);
            if (!remark.empty()) {
                Segment rs;
                rs.cells = PrepareAddressText(remark, remarkConv, f.vertical);
                rs.size = nsize;
                rs.kind = 6;
                rs.index = i;
                // Position 3 puts the remark behind the name after the suffix gap; any other value
                // gives it a line of its own.
                if (r.remarkPosition == 3) {
                    pos += Fraction(nsize, r.suffixGap);
                    rs.along = pos;
                    pos += Measure(rs.cells, nsize, f.vertical, metrics);
                    l.segments.push_back(std::move(rs));
                } else {
                    // A remark on its own line starts level with the segment added last, which for
                    // a name alone on its line is the given name, or the family name if there is
                    // no given one.
                    rs.along = l.segments.empty() ? region.start : l.segments.back().along;
                    PushLine(remarkLines, std::move(rs), nsize, f);
                }
            }
        }
        if (pos - region.start > region.length)
            fits = false;
        lines.push_back(std::move(l));
        for (Line& rl : remarkLines)
            lines.push_back(std::move(rl));
    }
    return fits;
}

// Places the four items in the record's order, each with its own region, size and gap, and fits
// them together by searching one base size from which all the item sizes are derived.
void LayoutSenderFrame(const PcxAreaRecord& r, const AddressElements& el, const AddressContext& ctx,
                       const FontMetrics& metrics, DisplayList& out)
{
    const Frame f = FrameOf(r);
    std::u16string company(ElementText(el, 2, 0));
    if (r.expandCorporate)
        company = ExpandCorporate(company);
    const std::u16string_view postal = ElementText(el, 0, 0);
    // Stays empty unless the placement is 4 and there is a code, and AddAddressLines then writes
    // no postal code.
    std::u16string postalText;
    if (ctx.senderPostalPlacement == 4 && !postal.empty())
        postalText = WithPostalMark(postal);
    const NumeralConversion orgConv = ConversionFor(NumeralGroup::Company, f.vertical, ctx.numeralWord, ctx.kumimojiWord);
    const NumeralConversion remarkConv = ConversionFor(NumeralGroup::Remark, f.vertical, ctx.numeralWord, ctx.kumimojiWord);
    const NumeralConversion contactConv = ConversionFor(NumeralGroup::Contact, f.vertical, ctx.numeralWord, ctx.kumimojiWord);

    // Without a size in the record, a quarter of the extent across is tried first, leaving room
    // for several lines.
    std::int32_t base = r.charSize > 0 ? std::min(r.charSize, kMaxSize) : std::max(kMinSize, f.across / 4);
    std::vector<Line> lines;
    auto build = [&](std::int32_t base) {
        lines.clear();
        bool fits = true;
        for (const int item : SenderItemOrder(r)) {
            const Region region = RegionOf(r, item, f.along);
            // The item's share of the base size: 16384 at a base of 2000 gives 1000. A value of 0
            // or less means the full base size, and no share counts for more than double.
            std::int32_t size = std::max<std::int32_t>(
                kMinSize, static_cast<std::int32_t>(static_cast<std::int64_t>(base) *
                                                    (r.itemLayout[item][4] > 0 ? std::min(r.itemLayout[item][4], 2 * kUnit) : kUnit) / kUnit));
            // Mode 1 makes everything but the names smaller, 1700 instead of 2000; mode 2 leaves
            // this alone and shrinks the joint names in AddSenderNames.
            if (r.nameSizeMode == 1 && item != 2)
                size = std::max(kMinSize, size * 85 / 100);
            // Remembered to tell whether the item adds any lines. Without the check, an empty item
            // would widen the gap after the item before it.
            const std::size_t before = lines.size();
            auto single = [&](CellText cells, std::int32_t indent, std::int32_t kind, std::int32_t index,
                              int align) {
                Segment s;
                s.cells = std::move(cells);
                // A line that is too long shrinks by itself, so company, department, title and
                // contact lines do not lower the common size by their length; they do so only by
                // the room they take across.
                s.size = ShrinkToFit(s.cells, size, std::max(0, region.length - indent), f.vertical, metrics);
                const std::int32_t len = Measure(s.cells, s.size, f.vertical, metrics);
                // In a region 10000 long, text of 4000 is offset by 3000 when centred (2) and by
                // 6000 when set to the end (1); any other value keeps the indent.
                std::int32_t offset = indent;
                if (align == 2)
                    offset = (region.length - len) / 2;
                else if (align == 1)
                    offset = region.length - len;
                s.along = region.start + std::clamp(offset, 0, std::max(0, region.length - len));
                s.kind = kind;
                s.index = index;
                PushLine(lines, std::move(s), size, f);
            };
            if (item == 0) {
                // `&=` always makes the call, where `fits && ...` would skip it after an earlier
                // misfit and leave the lines out of the frame at the smallest size.
                fits &= AddAddressLines(r, ctx, ElementText(el, 1, 0), ElementText(el, 1, 1), postalText,
                                        r.postalPosition != 1, size, region, f, metrics, lines);
            } else if (item == 1) {
                if (!company.empty())
                    single(PrepareAddressText(company, orgConv, f.vertical), 0, 2, 0, 0);
                for (int d = 0; d < 2; ++d) {
                    const std::u16string_view dept = ElementText(el, 3, d);
                    if (dept.empty())
                        continue;
                    // Multiplied by the size here, because `single` expects a length, while
                    // orgLine in the name frame takes a count of characters.
                    const std::int32_t indent =
                        ((company.empty() ? 0 : Characters(r.departmentIndent)) + (d ? Characters(r.departmentStep) : 0)) * size;
                    for (const std::u16string& p : WrapPieces(dept, r.wrapDepartment != 0, r.wrapChar))
                        single(PrepareAddressText(p, orgConv, f.vertical), std::max(indent, 0), 3, d, 0);
                }
            } else if (item == 2) {
                const std::u16string_view title = ElementText(el, 4, 0);
                if (!title.empty())
                    single(PrepareAddressText(title, orgConv, f.vertical), 0, 4, 0, 0);
                fits &= AddSenderNames(r, el, region, f, size, remarkConv, metrics, lines);
            } else {
                // Only the low 16 bits hold the alignment; anything in the upper half is ignored.
                const int align = r.contactAlign & 0xFFFF;
                for (int c = 0; c < 3; ++c) {
                    const std::u16string_view contact = ElementText(el, 7, c);
                    if (contact.empty())
                        continue;
                    // A heading is drawn before the contact for 1 and after it for 3, with a
                    // full-width blank between them. Any other value, -1 included, shows the
                    // contact alone.
                    const std::u16string_view heading = r.contactHeading == -1 ? std::u16string_view{} : ElementText(el, 8, c);
                    CellText cells;
                    const CellText body = PrepareAddressText(contact, contactConv, f.vertical);
                    const CellText head = Names(heading, f.vertical);
                    if (!head.empty() && r.contactHeading == 1) {
                        cells = head;
                        cells.push_back({u'　', 0});
                    }
                    cells.insert(cells.end(), body.begin(), body.end());
                    if (!head.empty() && r.contactHeading == 3) {
                        cells.push_back({u'　', 0});
                        cells.insert(cells.end(), head.begin(), head.end());
                    }
                    single(std::move(cells), 0, 7, c, align);
                }
            }
            // This gap is a share of the base size, not of the item's own, so equal values give
            // equal gaps between items of different size.
            if (lines.size() > before)
                lines.back().gapAfter = std::max(lines.back().gapAfter, Fraction(base, r.itemLayout[item][3]));
        }
        return fits && AcrossUsed(lines) <= f.across;
    };
    FitSize(base, build);
    Emit(lines, f, false, metrics, out);
}

// Works on a copy, so the context's boxes stay as they are. A rectangle with a negative corner or
// without width leaves the boxes at the position they came with.
PostalBoxFrame AtFrameOrigin(PostalBoxFrame boxes, const PcxRect& rect)
{
    // The frame's top left is where the boxes start (the position pages read it back).
    if (rect.left >= 0 && rect.top >= 0 && rect.right > rect.left) {
        boxes.x = rect.left;
        boxes.y = rect.top;
    }
    return boxes;
}

}  // namespace

// The layouts here read kind 0 as the postal code, 1 address lines, 2 company, 3 departments, 4
// title, 5 names, 6 honorifics (remarks for the sender), 7 contacts and 8 their headings. The
// first match wins if there are duplicates, and a missing element reads like an empty one. The
// result is a view, so `elements` must outlive it.
std::u16string_view ElementText(const AddressElements& elements, std::int32_t kind, std::int32_t index)
{
    for (const AddressElement& e : elements)
        if (e.kind == kind && e.index == index)
            return e.text;
    return {};
}

// Copies the texts, so the layout does not depend on the area's buffers staying in place;
// positions without a record are skipped.
AddressElements ElementsOf(Area& area)
{
    AddressElements out;
    for (int n = 0; n < area.ElementCount(); ++n)
        if (const PcxElementRecord* e = area.ElementAt(n))
            out.push_back({e->kind, e->index, TextOf(e->text)});
    return out;
}

// Fills in only what the document record holds. The addresses, the addressee's postal code, the
// sender's boxes and the prefecture source are not set here and remain for the caller.
AddressContext ContextFromDocument(const PcxDocumentData& d)
{
    AddressContext c;
    c.numeralWord = d.numeralWord;
    c.kumimojiWord = d.kumimojiWord;
    c.companyHonorific = TextOf(d.companyHonorific);
    c.departmentHonorific = TextOf(d.departmentHonorific);
    c.titleHonorific = TextOf(d.titleHonorific);
    c.jointNamesWithCompany = d.jointNamesWithCompany != 0;
    c.senderPostalPlacement = d.senderPostalPlacement;
    // Anything but 5 counts as the full seven boxes.
    c.postalBoxCount = d.postalBoxCount == 5 ? 5 : 7;
    // The boxes sit on the card, which on a label sheet is one label.
    const std::int32_t width = PrintSheet(d).CardWidth();
    // Without a usable card width the boxes keep the values the context starts with.
    if (width > 0)
        c.addresseeBoxes = StandardAddresseeBoxes(width);
    return c;
}

void LayoutAddressSideArea(const PcxAreaRecord& record, const AddressElements& elements,
                           const AddressContext& context, const FontMetrics& metrics, DisplayList& out)
{
    // Types 0 and 4 are the postal digits of addressee and sender: both read element 0 of kind 0
    // and differ only in the set of boxes. An unknown type adds nothing to `out`.
    switch (record.areaType) {
    case 0:
        LayoutPostalDigits(ElementText(elements, 0, 0), AtFrameOrigin(context.addresseeBoxes, record.rect),
                           context.postalBoxCount, record.charSize, record.textColor, context.guides, metrics, out,
                           FontFromName(TextView(record.japaneseFontSpec.text)));
        break;
    case 1:
        LayoutAddressFrame(record, elements, context, metrics, out);
        break;
    case 2:
        LayoutNameFrame(record, elements, context, metrics, out);
        break;
    case 3:
        LayoutSenderFrame(record, elements, context, metrics, out);
        break;
    case 4:
        LayoutPostalDigits(ElementText(elements, 0, 0), AtFrameOrigin(context.senderBoxes, record.rect),
                           context.postalBoxCount, record.charSize, record.textColor, context.guides, metrics, out,
                           FontFromName(TextView(record.japaneseFontSpec.text)));
        break;
    default:
        break;
    }
}

}  // namespace qn::pcx::text
