// Drawing one addressee side (postal code, a two-line vertical address, two
// names with the honorific, the sender) into a memory DC at 100 %, against a
// plain BitBlt of the same size in the same run. Run under Wine:
//   tools/wine/wine-run out/win64/tests/engines/layout/layout_paint_bench.exe [rounds]
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "layout/Pcx.h"
#include "layout/core/Engine.h"
#include "layout/text/AreaTypesetting.h"
#include "layout/win/CardPainter.h"
#include "layout/win/GdiFontMetrics.h"

using namespace qn::pcx;

namespace {

// Gives the buffer its own malloc'd, zero-terminated copy: u"5100085" copies 8 units, and length
// says 7. The old pointer is overwritten without being freed, so this is for a buffer that holds
// no text yet.
void SetText(PcxWideBuffer& buffer, const char16_t* text)
{
    const std::size_t n = std::char_traits<char16_t>::length(text);
    buffer.text = static_cast<PcxChar*>(std::malloc((n + 1) * sizeof(PcxChar)));
    std::memcpy(buffer.text, text, (n + 1) * sizeof(PcxChar));
    buffer.length = static_cast<std::int32_t>(n);
}

// The current count of the type serves as the new area's number within it. PCX_CreateNewArea
// answers the new total, so one less is the index.
int AddArea(PCXDOC doc, int type, const PcxRect& rect)
{
    const std::int32_t pair[2] = {type, PCX_GetDocumentData(doc)->areaCounts[type]};
    const int index = PCX_CreateNewArea(doc, pair) - 1;
    PCX_GetAreaData(doc, index)->rect = rect;
    return index;
}

void AddElement(PCXDOC doc, int area, int kind, int number, const char16_t* text)
{
    const std::int32_t pair[2] = {kind, number};
    const int count = PCX_CreateNewElement(doc, area, pair);
    SetText(PCX_GetElementData(doc, area, count - 1)->text, text);
}

// Layout runs after the last text is in, so each area is laid out complete. The caller closes the
// document.
PCXDOC AddresseeSide()
{
    PCXDOC doc = PCX_Open();
    const int postal = AddArea(doc, 0, {4360, 1200, 9200, 2000});
    const int address = AddArea(doc, 1, {6000, 2500, 9300, 11500});
    const int name = AddArea(doc, 2, {3000, 2500, 6000, 12500});
    const int sender = AddArea(doc, 3, {300, 7000, 3000, 13000});
    AddElement(doc, postal, 0, 0, u"5100085");
    AddElement(doc, address, 1, 0, u"三重県四日市市諏訪町一丁目２番３号");
    AddElement(doc, address, 1, 1, u"髙橋コーポ（北棟）１０１号室");
    AddElement(doc, name, 5, 0, u"髙橋　一郎");
    AddElement(doc, name, 5, 1, u"花子");
    AddElement(doc, name, 6, 0, u"様");
    AddElement(doc, sender, 1, 0, u"東京都千代田区霞が関一丁目１番１号");
    AddElement(doc, sender, 5, 0, u"山田　太郎");
    for (int i = 0; i < PCX_GetAreaCount(doc); ++i)
        PCX_LayoutExecute(doc, i);
    return doc;
}

// Ticks over ticks per second: 25,000 ticks at 10 MHz are 2.5 ms.
double Millis(LARGE_INTEGER a, LARGE_INTEGER b, LARGE_INTEGER frequency)
{
    return 1000.0 * static_cast<double>(b.QuadPart - a.QuadPart) / static_cast<double>(frequency.QuadPart);
}

// Sorts its own copy. An even count takes the upper middle, element 100 of 200. The vector must
// not be empty, which main's minimum of 10 rounds ensures.
double Median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

}  // namespace

int main(int argc, char** argv)
{
    const int rounds = argc > 1 ? std::max(10, std::atoi(argv[1])) : 200;
    // The metrics must be in place before AddresseeSide lays the card out.
    text::InstallGdiMetrics();
    PCXDOC doc = AddresseeSide();
    Document& document = *Engine::Instance().Find(doc);
    const PaintScale scale = PaintScale::Of(100, 96);
    const int width = scale.X(10000) + 1, height = scale.Y(14800) + 1;

    HDC screen = GetDC(nullptr);
    HDC target = CreateCompatibleDC(screen);
    // Made from the screen DC because a new memory DC still holds a monochrome bitmap, and a
    // bitmap compatible with that would be monochrome too.
    HBITMAP targetBitmap = CreateCompatibleBitmap(screen, width, height);
    SelectObject(target, targetBitmap);
    HDC source = CreateCompatibleDC(screen);
    HBITMAP sourceBitmap = CreateCompatibleBitmap(screen, width, height);
    SelectObject(source, sourceBitmap);
    ReleaseDC(nullptr, screen);

    CardPainter painter;
    // Built once outside the timed loop, so the rounds measure painting and not typesetting.
    const auto areas = text::CardDisplay(document, &Engine::Instance().Dictionary(), text::EngineMetrics());
    // The first drawing makes the fonts; a redraw is what the view repeats.
    painter.PaintCard(target, scale, document, areas);
    GdiFlush();

    LARGE_INTEGER frequency, a, b;
    QueryPerformanceFrequency(&frequency);
    std::vector<double> draw, blit;
    // Drawing and copying alternate, so a change in the machine's load falls on both medians.
    for (int i = 0; i < rounds; ++i) {
        QueryPerformanceCounter(&a);
        painter.PaintCard(target, scale, document, areas);
        // GDI queues calls; flushing before the clock is read counts the drawing itself, not just
        // its queuing.
        GdiFlush();
        QueryPerformanceCounter(&b);
        draw.push_back(Millis(a, b, frequency));
        QueryPerformanceCounter(&a);
        BitBlt(target, 0, 0, width, height, source, 0, 0, SRCCOPY);
        GdiFlush();
        QueryPerformanceCounter(&b);
        blit.push_back(Millis(a, b, frequency));
    }
    const double d = Median(draw), c = Median(blit);
    std::printf("addressee side %dx%d px at 100 %%, %d rounds\n", width, height, rounds);
    std::printf("draw   median %.3f ms\n", d);
    std::printf("bitblt median %.3f ms\n", c);
    // A copy too short for the timer gives 0.0 here instead of a division by zero.
    std::printf("ratio  %.1f\n", c > 0 ? d / c : 0.0);
    PCX_Close(doc);
    return 0;
}
