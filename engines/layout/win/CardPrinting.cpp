/*
 * Prints the cards of a document through a PrintTarget and tells whether a card has anything to
 * print. PrintCards lays out the current record, starts a job only if something would show, and
 * then draws copies and further records into the places that PrintSheet hands out. PrintCardPage
 * draws one card as a page and leaves starting and ending the job to its caller. Both go through
 * DrawCard, which clips to the card's cell, with a scale that CardScale builds for that place.
 */
#include "layout/win/CardPrinting.h"

#include <cmath>

#include "layout/core/Engine.h"
#include "layout/core/PcxCodes.h"
#include "layout/text/AreaTypesetting.h"
#include "layout/win/CardPainter.h"
#include "layout/win/PaintScale.h"

namespace qn::pcx {
namespace {

// Guide boxes are the one kind of item that does not count, so a card that holds nothing else is
// treated as blank.
bool HasPrintedItems(const DisplayList& list)
{
    if (!list.runs.empty() || !list.lines.empty() || !list.images.empty() || !list.gradients.empty())
        return true;
    for (const BoxItem& box : list.boxes) {
        if (box.role != BoxRole::Guide)
            return true;
    }
    return false;
}

std::vector<text::AreaDisplay> Display(Document& document)
{
    return text::CardDisplay(document, &Engine::Instance().Dictionary(), text::EngineMetrics());
}

bool HasPrintableContent(const Document& document, const std::vector<text::AreaDisplay>& areas)
{
    if (document.Record().documentBackground.kind != 0)
        return true;
    for (const text::AreaDisplay& shown : areas) {
        if (shown.list && HasPrintedItems(*shown.list))
            return true;
        // An object frame prints its object's picture.
        const Area* area = document.AreaAt(shown.index);
        if (area && area->Live().areaType == 8 && area->objectStorage)
            return true;
    }
    return false;
}

void DrawCard(HDC dc, const PaintScale& scale, CardPainter& painter, Document& document,
              const std::vector<text::AreaDisplay>& areas, const PcxRect& shown)
{
    const int saved = SaveDC(dc);
    IntersectClipRect(dc, scale.X(shown.left), scale.Y(shown.top), scale.X(shown.right), scale.Y(shown.bottom));
    painter.PaintCard(dc, scale, document, areas, false);
    RestoreDC(dc, saved);
}

// The card's top left at (x, y) on the sheet (0.01 mm from its corner); the
// device's origin is the corner of its printable area.
PaintScale CardScale(const PrintDevice& device, std::int32_t x, std::int32_t y)
{
    PaintScale scale;
    // Positions are in 0.01 mm, 2540 to the inch. At 600 dpi x = 1000 (10 mm) becomes 236.2
    // pixels, less the device's own offset.
    scale.pixelsPerUnit = device.dpiX / 2540.0;
    scale.originX = x * scale.pixelsPerUnit - device.offsetX;
    scale.originY = y * (device.dpiY / 2540.0) - device.offsetY;
    return scale;
}

std::uint32_t Abandon(PrintTarget& target)
{
    target.AbortJob();
    return kPrintFailed;
}

}  // namespace

void DrawPrintedCard(HDC dc, const PaintScale& scale, CardPainter& painter, Document& document, const PcxRect& shown)
{
    DrawCard(dc, scale, painter, document, Display(document), shown);
}

std::uint32_t PrintCards(Document& document, PrintTarget& target, const PrintValues& values,
                         const std::wstring& title)
{
    auto areas = Display(document);
    // Tested before StartJob, so a blank first card leaves no job to abandon. Later records are
    // not tested.
    if (!HasPrintableContent(document, areas))
        return kNothingPrintable;
    if (!target.StartJob(title))
        return Abandon(target);
    const PrintSheet sheet(document.Record());
    const PrintDevice device = target.Device();
    CardPainter painter;
    painter.SetForPrinter(true);
    HDC page = nullptr;
    // n counts places over copies and records and does not restart, so the next record goes on
    // where the last one stopped. With two copies, the first record takes places 0 and 1 and the
    // second 2 and 3.
    for (int n = 0;;) {
        for (int copy = 0; copy < values.copies; ++copy, ++n) {
            const CardPlace place = sheet.Place(n, values);
            if (place.opensPage) {
                if (page && !target.EndPage())
                    return Abandon(target);
                page = target.StartPage();
                if (!page)
                    return Abandon(target);
            }
            DrawCard(page, CardScale(device, place.x + values.offsetX, place.y + values.offsetY), painter, document,
                     areas, {0, 0, sheet.CellWidth(), sheet.CellHeight()});
            // Clearing page marks the sheet as ended; otherwise the next opensPage or the code
            // after the loop would end it a second time.
            if (place.closesPage) {
                page = nullptr;
                if (!target.EndPage())
                    return Abandon(target);
            }
        }
        // The program makes the next record current and fills the card for it.
        if (!document.view || !document.view->NextRecord())
            break;
        // The areas still hold the last record's layout until they are built again.
        areas = Display(document);
    }
    if (page && !target.EndPage())
        return Abandon(target);
    return target.EndJob() ? kOk : kPrintFailed;
}

bool IsPrintable(Document& document) { return HasPrintableContent(document, Display(document)); }

std::uint32_t PrintCardPage(Document& document, PrintTarget& target, const PrintValues& values,
                            const DEVMODEW* mode)
{
    const auto areas = Display(document);
    const PrintSheet sheet(document.Record());
    target.UseMode(mode);
    HDC page = target.StartPage();
    if (!page)
        return kPrintFailed;
    CardPainter painter;
    painter.SetForPrinter(true);
    const CardPlace place = sheet.Place(0, values);
    DrawCard(page, CardScale(target.Device(), place.x + values.offsetX, place.y + values.offsetY), painter, document,
             areas, {0, 0, sheet.CellWidth(), sheet.CellHeight()});
    return target.EndPage() ? kOk : kPrintFailed;
}

// The right and bottom borders are what the offset and the printable area leave over. A sheet 4960
// pixels wide with 4760 printable and an offset of 100 leaves 100, which at 600 dpi is 423 units.
// A negative remainder or a dpi of zero gives 0.
PcxRect MinimumMargins(const PrintDevice& device)
{
    auto units = [](int pixels, int dpi) {
        return dpi > 0 ? static_cast<std::int32_t>(std::lround(pixels * 2540.0 / dpi)) : 0;
    };
    const int right = device.sheetWidth - device.printableWidth - device.offsetX;
    const int bottom = device.sheetHeight - device.printableHeight - device.offsetY;
    return {units(device.offsetX, device.dpiX), units(device.offsetY, device.dpiY),
            units(right > 0 ? right : 0, device.dpiX), units(bottom > 0 ? bottom : 0, device.dpiY)};
}

}  // namespace qn::pcx
