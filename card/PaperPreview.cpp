#include "card/PaperPreview.h"

#include <algorithm>
#include <utility>

#include "card/LengthText.h"

namespace {

constexpr COLORREF kSheetPaperColour = RGB(0xFF, 0xFF, 0xFF);
constexpr COLORREF kSheetLineColour = RGB(0x5A, 0x5A, 0x5A);
constexpr COLORREF kSheetShadeColour = RGB(0xB4, 0xB4, 0xB4);

void FillSheetRect(HDC dc, const RECT& r, COLORREF colour)
{
    HBRUSH brush = CreateSolidBrush(colour);
    FillRect(dc, &r, brush);
    DeleteObject(brush);
}

}  // namespace

PaperPreviewValues TurnedSheet(const PaperPreviewValues& portrait)
{
    // Turned to the left: the portrait's left edge becomes the bottom.
    PaperPreviewValues turned = portrait;
    turned.width = portrait.height;
    turned.height = portrait.width;
    turned.columns = portrait.rows;
    turned.rows = portrait.columns;
    turned.gapAcross = portrait.gapDown;
    turned.gapDown = portrait.gapAcross;
    turned.left = portrait.top;
    turned.right = portrait.bottom;
    turned.top = portrait.right;
    turned.bottom = portrait.left;
    return turned;
}

void DrawPaperPreview(const DRAWITEMSTRUCT& item, const PaperPreviewValues& sheet, bool shown)
{
    HDC dc = item.hDC;
    const RECT area = item.rcItem;
    FillRect(dc, &area, GetSysColorBrush(COLOR_BTNFACE));
    if (!shown || sheet.width <= 0 || sheet.height <= 0)
        return;
    const int boxW = area.right - area.left - 8, boxH = area.bottom - area.top - 8;
    if (boxW <= 0 || boxH <= 0)
        return;
    const double scale = std::min(static_cast<double>(boxW) / sheet.width, static_cast<double>(boxH) / sheet.height);
    const int pw = static_cast<int>(sheet.width * scale), ph = static_cast<int>(sheet.height * scale);
    const int x = area.left + (area.right - area.left - pw) / 2, y = area.top + (area.bottom - area.top - ph) / 2;
    FillSheetRect(dc, {x + 3, y + 3, x + pw + 3, y + ph + 3}, kSheetShadeColour);
    FillSheetRect(dc, {x, y, x + pw, y + ph}, kSheetPaperColour);
    HBRUSH line = CreateSolidBrush(kSheetLineColour);
    const RECT whole{x, y, x + pw, y + ph};
    FrameRect(dc, &whole, line);
    if (sheet.labels && sheet.columns >= 1 && sheet.rows >= 1) {
        // Labels share what the margins and gaps leave.
        const std::int32_t labelW =
            (sheet.width - sheet.left - sheet.right - (sheet.columns - 1) * sheet.gapAcross) / sheet.columns;
        const std::int32_t labelH =
            (sheet.height - sheet.top - sheet.bottom - (sheet.rows - 1) * sheet.gapDown) / sheet.rows;
        if (labelW > 0 && labelH > 0 && sheet.columns * sheet.rows <= 2000)
            for (int r = 0; r < sheet.rows; ++r)
                for (int c = 0; c < sheet.columns; ++c) {
                    const std::int32_t lx = sheet.left + c * (labelW + sheet.gapAcross);
                    const std::int32_t ly = sheet.top + r * (labelH + sheet.gapDown);
                    const RECT label{x + static_cast<int>(lx * scale), y + static_cast<int>(ly * scale),
                                     x + static_cast<int>((lx + labelW) * scale),
                                     y + static_cast<int>((ly + labelH) * scale)};
                    FrameRect(dc, &label, line);
                }
    }
    DeleteObject(line);
}

PaperPreviewValues SheetOfPaper(const PcxDocumentData& paper)
{
    PaperPreviewValues sheet;
    sheet.width = paper.paperRect.right - paper.paperRect.left;
    sheet.height = paper.paperRect.bottom - paper.paperRect.top;
    sheet.columns = std::max(1, paper.labelCounts[1]);
    sheet.rows = std::max(1, paper.labelCounts[0]);
    sheet.labels = sheet.columns * sheet.rows > 1 && paper.labelSize[0] > 0 && paper.labelSize[1] > 0;
    if (sheet.labels) {
        sheet.gapAcross = paper.labelGaps[0];
        sheet.gapDown = paper.labelGaps[1];
        sheet.left = paper.labelMargins[0];
        sheet.top = paper.labelMargins[1];
        // What the labels leave on the far sides.
        sheet.right = sheet.width - sheet.left - sheet.columns * paper.labelSize[0] - (sheet.columns - 1) * sheet.gapAcross;
        sheet.bottom = sheet.height - sheet.top - sheet.rows * paper.labelSize[1] - (sheet.rows - 1) * sheet.gapDown;
    }
    return paper.paperOrientation ? TurnedSheet(sheet) : sheet;
}

std::wstring PaperSizeText(std::int32_t width, std::int32_t height)
{
    return FormatBoxLength(width) + L" x " + FormatBoxLength(height) + L" mm";
}

std::wstring LabelCountText(int across, int down)
{
    return std::to_wstring(across) + L" x " + std::to_wstring(down) + L" 枚";
}
