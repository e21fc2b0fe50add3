/*
 * Measures, wraps and draws a list-print job with GDI. Prepare comes first: it takes the column
 * widths from the job's source, lets the layout place bands and columns, makes the fonts at the
 * layout's heights and builds the item-name row. RenderPage then draws one page of one part: the
 * bands, the item names, the records from the given start, and the borders on top. Cell texts are
 * measured on a separate memory DC and drawn with those advances, so their line breaks do not
 * depend on the resolution of dc_.
 */
#include "print/ListPrintRenderer.h"

#include <algorithm>
#include <cmath>

#include "print/PrinterInfoCache.h"
#include "text/core/LineBreak.h"

namespace {

// 0.1 pt to 0.01 mm.
int TenthsToHundredthsMm(int tenths)
{
    // 10.5 pt comes as 105 and gives 105 * 2540 / 720 = 370, that is 3.70 mm; the fraction is cut
    // off.
    return static_cast<int>(static_cast<long long>(tenths) * 2540 / 720);
}

// Keeps a GDI object selected for a scope and puts the former one back at its end. The scope must
// end before the object is deleted, since a pen, brush or font must not be deleted while a DC
// holds it.
class Selected {
public:
    Selected(HDC dc, HGDIOBJ object) : dc_(dc), previous_(SelectObject(dc, object)) {}
    ~Selected() { SelectObject(dc_, previous_); }
    Selected(const Selected&) = delete;
    Selected& operator=(const Selected&) = delete;

private:
    HDC dc_;
    HGDIOBJ previous_;
};

}  // namespace

CListPrintRenderer::CListPrintRenderer(CListPrintJob& job, HDC dc, POINT origin) : job_(job), dc_(dc), origin_(origin) {}

// dc_ belongs to the caller and is not deleted. The memory DC gets its first font back before it
// goes, so no DC holds unitFont_ when it is deleted.
CListPrintRenderer::~CListPrintRenderer()
{
    if (unitDc_) {
        if (unitPrevious_)
            SelectObject(unitDc_, unitPrevious_);
        DeleteDC(unitDc_);
    }
    if (unitFont_)
        DeleteObject(unitFont_);
    if (body_)
        DeleteObject(body_);
    if (title_)
        DeleteObject(title_);
}

HFONT CListPrintRenderer::MakeFont(const ListPrintFontRecord& record, int height) const
{
    LOGFONTW font{};
    // A negative height asks for the character height without internal leading; 0 would mean a
    // default size, hence at least 1.
    font.lfHeight = -std::max(1, height);
    font.lfWeight = record.bold ? FW_BOLD : FW_NORMAL;
    font.lfItalic = record.italic ? TRUE : FALSE;
    font.lfCharSet = SHIFTJIS_CHARSET;
    font.lfQuality = DEFAULT_QUALITY;
    const std::wstring face = record.face.substr(0, LF_FACESIZE - 1);
    std::copy(face.begin(), face.end(), font.lfFaceName);
    return CreateFontIndirectW(&font);
}

void CListPrintRenderer::BeginPage()
{
    SetMapMode(dc_, MM_ANISOTROPIC);
    const int scale = layout_.Scale() > 0 ? layout_.Scale() : 100;
    // 254000 units of 0.01 mm are 100 inches, which at full scale take dpi * 100 pixels. At 600
    // dpi an inch (2540 units) is 600 pixels at scale 100 and 480 at scale 80. The extents take
    // effect only because MM_ANISOTROPIC is set before them.
    SetWindowExtEx(dc_, 254000, 254000, nullptr);
    SetViewportExtEx(dc_, GetDeviceCaps(dc_, LOGPIXELSX) * scale, GetDeviceCaps(dc_, LOGPIXELSY) * scale, nullptr);
    SetViewportOrgEx(dc_, -origin_.x, -origin_.y, nullptr);
    SetBkMode(dc_, TRANSPARENT);
    SetTextAlign(dc_, TA_TOP | TA_LEFT | TA_NOUPDATECP);
    SetROP2(dc_, R2_COPYPEN);
}

std::uint32_t CListPrintRenderer::Prepare(std::int32_t paperWidth, std::int32_t paperHeight, const CPageMargins& margins)
{
    if (!job_.source || job_.itemCount < 1)
        return list_print::kInvalid;
    SYSTEMTIME now{};
    // The time is taken once, so the headers and footers of all pages drawn after this Prepare
    // agree.
    GetLocalTime(&now);
    stamp_ = MakeListPrintStamp(now.wYear, now.wMonth, now.wDay, now.wHour, now.wMinute);

    std::vector<int> widths(job_.itemCount);
    for (int i = 0; i < job_.itemCount; ++i) {
        if (const int code = job_.source->GetColumnWidth(i, widths[i]))
            return static_cast<std::uint32_t>(code);
    }
    ListPrintPageSetup setup;
    setup.paperWidth = paperWidth;
    setup.paperHeight = paperHeight;
    setup.marginLeft = margins.left;
    setup.marginTop = margins.top;
    setup.marginRight = margins.right;
    setup.marginBottom = margins.bottom;
    setup.lineHeight = TenthsToHundredthsMm(job_.bodyFont.tenths);
    setup.titleHeight = TenthsToHundredthsMm(job_.titleFont.tenths);
    setup.lineSpacing = job_.lineSpacing;
    setup.shrinkToWidth = (job_.flags & CListPrintJob::kShrinkToWidth) != 0;
    setup.titleEveryPage = (job_.flags & CListPrintJob::kTitleEveryPage) != 0;
    setup.title = job_.titlePos >= 1 && job_.titlePos <= 3 && !job_.titleText.empty();
    setup.pageNumberPos = job_.pageNumberPos;
    setup.headerPos = job_.headerPos;
    setup.footerPos = job_.footerPos;
    if (const std::uint32_t code = layout_.Prepare(setup, widths))
        return code;
    job_.partCount = layout_.Parts();

    body_ = MakeFont(job_.bodyFont, layout_.LineHeight());
    title_ = MakeFont(job_.titleFont, layout_.TitleHeight());
    if (!body_ || !title_)
        return list_print::kInvalid;
    BeginPage();
    // A memory DC measures in plain pixels, untouched by the mapping and resolution of dc_. With a
    // font 1024 high, a width in pixels is also the width in 1/1024 of the height.
    unitDc_ = CreateCompatibleDC(nullptr);
    unitFont_ = MakeFont(job_.bodyFont, 1024);
    if (!unitDc_ || !unitFont_)
        return list_print::kInvalid;
    unitPrevious_ = SelectObject(unitDc_, unitFont_);
    TEXTMETRICW metrics{};
    // The flag set means a variable pitch.
    bodyFixedPitch_ = GetTextMetricsW(unitDc_, &metrics) && !(metrics.tmPitchAndFamily & TMPF_FIXED_PITCH);
    // One entry for each UTF-16 unit, so a character indexes it without a range check; -1 means
    // not measured yet. It must be filled before the first BuildRow, which measures.
    unitWidths_.assign(0x10000, -1);
    if (const std::uint32_t code = BuildRow(0, header_))
        return code;
    // The item names may wrap, so the layout can learn their line count only after the row is
    // built.
    return layout_.SetHeaderLines(header_.lines);
}

// Gives each UTF-16 unit its own advance, so the array can go to ExtTextOutW alongside the text. A
// surrogate pair has its whole width on the first half and 0 on the second.
void CListPrintRenderer::Measure(CListPrintCell& cell)
{
    const int h = layout_.LineHeight();
    cell.advances.resize(cell.text.size());
    for (std::size_t i = 0; i < cell.text.size(); ++i) {
        const char16_t c = cell.text[i];
        if (qn::text::IsHighSurrogate(c) && i + 1 < cell.text.size() && qn::text::IsLowSurrogate(cell.text[i + 1])) {
            cell.advances[i] = PairAdvance(cell.text.data() + i, h);
            cell.advances[++i] = 0;
            continue;
        }
        if (bodyFixedPitch_) {
            // A grid of half and whole line heights, as the widths are counted.
            cell.advances[i] = FixedPitchAdvance(c, h);
            continue;
        }
        // Widths in 1/1024 of the height, taken once per character.
        int& unit = unitWidths_[c];
        if (unit < 0) {
            SIZE size{};
            const wchar_t wide = static_cast<wchar_t>(c);
            unit = GetTextExtentPoint32W(unitDc_, &wide, 1, &size) ? size.cx : 1024;
        }
        // Rounded up: a width of 500 at height 370 is 180.66 and becomes 181, so a line is never
        // counted narrower than its scaled widths.
        cell.advances[i] = static_cast<int>((static_cast<long long>(unit) * h + 1023) / 1024);
    }
}

// A surrogate pair (𠮷) as one character: no wider than an ideograph, as
// some systems measure it as two missing-glyph boxes.
int CListPrintRenderer::PairAdvance(const char16_t* pair, int h)
{
    if (bodyFixedPitch_)
        return FixedPitchAdvance(pair[0], h);
    SIZE size{}, ideograph{};
    if (!GetTextExtentPoint32W(unitDc_, reinterpret_cast<const wchar_t*>(pair), 2, &size) ||
        !GetTextExtentPoint32W(unitDc_, L"国", 1, &ideograph))
        return h;
    const long long unit = std::min(size.cx, ideograph.cx);
    return static_cast<int>((unit * h + 1023) / 1024);
}

// Fetches, measures and wraps the cells of one row: row 0 holds the item names, later rows the
// records. On an error out is left half filled with its record number already set, so the caller
// must not reuse it.
std::uint32_t CListPrintRenderer::BuildRow(int row, Row& out)
{
    out.record = row;
    out.lines = 0;
    out.cells.resize(job_.itemCount);
    const bool unwrapped = row == 0 && (job_.flags & CListPrintJob::kKeepHeaderUnwrapped) != 0;
    CListPrintCell star{u"*", {}, {}};
    Measure(star);
    for (int i = 0; i < job_.itemCount; ++i) {
        bool number = false;
        std::wstring text;
        if (const int code = job_.source->GetCellText(row, i, number, text))
            return static_cast<std::uint32_t>(code);
        // A number cell shows the row's own number in place of the source's text, so record 12
        // shows 12.
        if (number)
            text = std::to_wstring(row);
        CListPrintCell& cell = out.cells[i];
        cell.text = unwrapped ? UnwrappedCellText(U16Of(text)) : U16Of(text);
        Measure(cell);
        BreakCellText(cell, layout_.CellCapacity(layout_.Columns()[i]), star.advances[0], unwrapped);
        // The cell with the most lines sets the row's height: cells of 1, 3 and 2 lines make 3.
        out.lines = std::max(out.lines, static_cast<int>(cell.lines.size()));
    }
    return 0;
}

void CListPrintRenderer::DrawShadowed(HFONT font, int height, int x, int y, const wchar_t* text, int length,
                                      const int* dx, const ListPrintRowStyle& style)
{
    const Selected selected(dc_, font);
    // The shadow goes first so that the text covers it. A height of 370 gives an offset of 370 / 5
    // / 1.414 = 52 each way.
    if (style.shadow) {
        // A fifth of the height, down and to the right at 45 degrees.
        const int offset = static_cast<int>(std::lround(height / 5.0 / std::sqrt(2.0)));
        SetTextColor(dc_, style.shadowColor);
        ExtTextOutW(dc_, x + offset, y + offset, 0, nullptr, text, length, dx);
    }
    SetTextColor(dc_, style.text);
    ExtTextOutW(dc_, x, y, 0, nullptr, text, length, dx);
}

void CListPrintRenderer::DrawLine(const CListPrintCell& cell, int line, int x, int y, const ListPrintRowStyle& style)
{
    if (line >= static_cast<int>(cell.lines.size()))
        return;
    const auto [start, length] = cell.lines[line];
    if (length <= 0)
        return;
    const auto* text = reinterpret_cast<const wchar_t*>(cell.text.data());
    const int* dx = cell.advances.data();
    const int h = layout_.LineHeight();
    // A pair (𠮷) is drawn by itself, clipped to its own place: some systems
    // draw its halves as two boxes side by side.
    int from = start;
    const int end = start + length;
    for (int i = start; i + 1 < end; ++i) {
        if (!qn::text::IsHighSurrogate(cell.text[i]) || !qn::text::IsLowSurrogate(cell.text[i + 1]))
            continue;
        if (i > from)
            DrawShadowed(body_, h, x, y, text + from, i - from, dx + from, style);
        for (int k = from; k < i; ++k)
            x += dx[k];
        // The clip would also cut whatever is drawn later, so the DC is saved and restored around
        // it. The pair is drawn without advances, which leaves its spacing to the font.
        const int saved = SaveDC(dc_);
        IntersectClipRect(dc_, x, y - 2 * h, x + dx[i], y + 2 * h);
        DrawShadowed(body_, h, x, y, text + i, 2, nullptr, style);
        RestoreDC(dc_, saved);
        x += dx[i];
        // Skips the second half: for a pair at 2 and 3, i becomes 3 and the next run starts at 4.
        from = ++i + 1;
    }
    if (end > from)
        DrawShadowed(body_, h, x, y, text + from, end - from, dx + from, style);
}

void CListPrintRenderer::DrawAligned(const std::wstring& text, HFONT font, int height, int y, int align,
                                     const ListPrintRowStyle& style)
{
    if (text.empty() || align < 1 || align > 3)
        return;
    const Selected selected(dc_, font);
    int fit = 0;
    std::vector<int> ends(text.size());
    SIZE size{};
    GetTextExtentExPointW(dc_, text.c_str(), static_cast<int>(text.size()), layout_.Width(), &fit, ends.data(), &size);
    // At least one character is drawn even in a band too narrow for it, which also keeps ends[fit
    // - 1] valid.
    fit = std::max(1, fit);
    const int width = ends[fit - 1];
    int x = layout_.Left();
    if (align == 2)
        x += (layout_.Width() - width) / 2;
    else if (align == 3)
        x += layout_.Width() - width;
    x = std::max(x, static_cast<int>(layout_.Left()));
    std::vector<int> dx(fit);
    // ends holds running totals while ExtTextOutW wants single steps: 100, 180, 300 becomes 100,
    // 80, 120.
    for (int i = 0; i < fit; ++i)
        dx[i] = ends[i] - (i ? ends[i - 1] : 0);
    if (style.fill > 0) {
        // Behind the text only, a little deeper for a shadow, never into the table.
        const int depth = style.shadow ? height * 11 / 10 : height;
        Fill(x, y, x + width, std::min(y + depth, layout_.TableTop(1)), style.fill, style.fillColor);
    }
    DrawShadowed(font, height, x, y, text.c_str(), fit, dx.data(), style);
}

void CListPrintRenderer::Fill(int left, int top, int right, int bottom, int pattern, COLORREF color)
{
    if (pattern <= 0 || right <= left || bottom <= top)
        return;
    // Patterns 1 to 7 are hatches, 17 a solid fill.
    HBRUSH brush = pattern >= 17 ? CreateSolidBrush(color) : CreateHatchBrush((pattern - 1) % 6, color);
    if (!brush)
        return;
    const RECT box{left, top, right, bottom};
    SetBkMode(dc_, TRANSPARENT);
    FillRect(dc_, &box, brush);
    DeleteObject(brush);
}

void CListPrintRenderer::DrawRowSlice(const Row& row, const std::vector<int>& columns, int page, int firstLine,
                                      int count, int pageLine, const ListPrintRowStyle& style)
{
    const auto& all = layout_.Columns();
    // The fill stops half a line width short of each edge, and the border lines drawn later cover
    // that strip. columns must not be empty; RenderPage turns that case away.
    const int inset = BorderLineWidth(job_.borderStyle) / 2;
    Fill(layout_.ColumnLeft(all[columns.front()]) + inset, layout_.LineEdge(page, pageLine) + inset,
         layout_.ColumnRight(all[columns.back()]) - inset, layout_.LineEdge(page, pageLine + count) - inset, style.fill,
         style.fillColor);
    for (int i = 0; i < count; ++i) {
        const int y = layout_.LineTop(page, pageLine + i);
        for (int c : columns)
            DrawLine(row.cells[c], firstLine + i, layout_.TextLeft(all[c]), y, style);
    }
}

// Has to run before RenderPage, as it paints over the whole sheet. A pen width of 0 is one pixel
// under any mapping.
void CListPrintRenderer::DrawPaper()
{
    HPEN pen = CreatePen(PS_SOLID, 0, RGB(255, 255, 255));
    HBRUSH brush = CreateSolidBrush(RGB(255, 255, 255));
    {
        const Selected p(dc_, pen), b(dc_, brush);
        Rectangle(dc_, 0, 0, layout_.PaperWidth(), layout_.PaperHeight());
    }
    DeleteObject(pen);
    DeleteObject(brush);
}

ListPrintPageEnd CListPrintRenderer::RenderPage(int page, int part, ListPrintState start)
{
    const std::vector<int> columns = layout_.ColumnsOfPart(part);
    ListPrintPageEnd end;
    end.next = start;
    if (columns.empty()) {
        end.code = list_print::kInvalid;
        return end;
    }
    const ListPrintRowStyle plain{0, 0, 0, false, 0};
    if (layout_.PageNumberY() >= 0) {
        const std::u16string number = PageNumberText(U16Of(job_.pageTemplate), page, part, layout_.Parts());
        // Positions 4 to 6 align like 1 to 3: 5 gives (5 - 1) % 3 + 1 = 2, centred.
        DrawAligned(WideOf(number), body_, layout_.LineHeight(), layout_.PageNumberY(), (job_.pageNumberPos - 1) % 3 + 1,
                    plain);
    }
    const auto expanded = [this](const std::wstring& text) {
        return WideOf(
            ExpandHeaderText(U16Of(text), U16Of(job_.bookName), stamp_, U16Of(job_.fileTitle)));
    };
    if (layout_.HeaderY() >= 0)
        DrawAligned(expanded(job_.headerText), body_, layout_.LineHeight(), layout_.HeaderY(), job_.headerPos, plain);
    if (layout_.FooterY() >= 0)
        DrawAligned(expanded(job_.footerText), body_, layout_.LineHeight(), layout_.FooterY(), job_.footerPos, plain);
    if (layout_.TitleOnPage(page))
        DrawAligned(job_.titleText, title_, layout_.TitleHeight(), layout_.TitleY(), job_.titlePos, job_.title);

    DrawRowSlice(header_, columns, page, 0, layout_.HeaderLines(), 0, job_.rows[kItemNameRow]);
    std::vector<int> rules;  // lines under the item names and between records
    int usedLines = layout_.HeaderLines();
    // The first callback loads a record into current_ and returns its line count; the second draws
    // slices from current_, so a record's slices must come before the next record is counted.
    // current_ outlives the call, so a record that continues on the next page need not be read
    // again.
    end = WalkListPrintPage(
        layout_, page, start, job_.printCount,
        [&](int record) -> long long {
            if (current_.record != record) {
                if (const std::uint32_t code = BuildRow(record, current_)) {
                    // BuildRow has already set the record number; clearing it keeps the half-built
                    // row from being taken as loaded. The code goes back negated to tell it from a
                    // line count.
                    current_.record = -1;
                    return -static_cast<long long>(code);
                }
            }
            return current_.lines;
        },
        [&](const ListPrintSlice& slice) {
            rules.push_back(slice.pageLine);
            DrawRowSlice(current_, columns, page, slice.firstLine, slice.count, slice.pageLine,
                         job_.rows[slice.record % 2 ? kOddRow : kEvenRow]);
            usedLines = slice.pageLine + slice.count;
        });

    const int width = BorderLineWidth(job_.borderStyle);
    if (width > 0) {
        const auto& all = layout_.Columns();
        LOGBRUSH brush{BS_SOLID, job_.borderColor, 0};
        HPEN pen = ExtCreatePen(PS_GEOMETRIC | PS_SOLID | PS_ENDCAP_FLAT | PS_JOIN_MITER, width, &brush, 0, nullptr);
        if (pen) {
            const Selected selected(dc_, pen);
            const Selected hollow(dc_, GetStockObject(NULL_BRUSH));
            const int inset = width / 2;
            const int left = layout_.ColumnLeft(all[columns.front()]);
            const int right = layout_.ColumnRight(all[columns.back()]);
            const int top = layout_.LineEdge(page, 0), bottom = layout_.LineEdge(page, usedLines);
            Rectangle(dc_, left + inset, top + inset, right - inset + 1, bottom - inset + 1);
            // The last column is left out, as the outer border already closes it.
            for (std::size_t i = 0; i + 1 < columns.size(); ++i) {
                const int x = layout_.ColumnRight(all[columns[i]]);
                MoveToEx(dc_, x, top + inset, nullptr);
                LineTo(dc_, x, bottom - inset);
            }
            for (int line : rules) {
                const int y = layout_.LineEdge(page, line);
                MoveToEx(dc_, left + inset, y, nullptr);
                LineTo(dc_, right - inset, y);
            }
        }
        DeleteObject(pen);
    }
    return end;
}
