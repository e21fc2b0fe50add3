// Printing and picture export of cards: PCX_Print, PCX_PrintBoth,
// PCX_GetMinMargin, PCX_SaveToImage.
#include <windows.h>

#include "layout/PcxApiSupport.h"
#include "layout/core/FileBytes.h"
#include "layout/core/PrintPlan.h"
#include "layout/win/CardImage.h"
#include "layout/win/CardPrinting.h"
#include "layout/win/PrintTarget.h"
#include "printer/Ppm.h"

using namespace qn::pcx;
using namespace qn::pcx::api;

namespace {

// The title is copied unit by unit from char16_t to wchar_t. Both are 16 bits wide on Windows, so
// surrogate pairs come through intact.
std::wstring JobTitle(const Document& d)
{
    std::u16string title = TextOf(d.Record().title);
    if (title.empty())
        title = u"PostCard";
    return std::wstring(title.begin(), title.end());
}

// The result refers either to the caller's struct or to the document's own record, so it must not
// outlive either. Parameters given by the caller win for this call and are not stored in the
// document.
const PcxCardPrintParams& ParamsOf(const Document& d, const PcxCardPrintParams* given)
{
    return given ? *given : d.Record().printParams;
}

}  // namespace

int PCX_API PCX_Print(PCXDOC doc, const PcxCardPrintParams* params)
{
    return WithDoc(doc, 0, [&](Document& d) {
        // The program's handlers run inside the run and may close the document.
        Engine::BusyScope busy(&d);
        if (!IsPrintable(d))
            return Flag(d, kNothingPrintable);
        // Set beforehand, so a target that comes back null without a code of its own still reports
        // a missing printer.
        std::uint32_t failure = kNoPrinter;
        auto target = OpenPrintTarget(d.Record(), failure);
        if (!target)
            return Flag(d, failure);
        return Flag(d, PrintCards(d, *target, PrintValues::From(ParamsOf(d, params)), JobTitle(d)));
    });
}

// Every code from here on is recorded on the front document, also when the back one fails. The job
// is neither started nor ended here: the two sides are only drawn into it as pages.
int PCX_API PCX_PrintBoth(void* job, int backFirst, PCXDOC front, PCXDOC back, const PcxCardPrintParams* frontParams,
                          const PcxCardPrintParams* backParams, const void* frontMode, const void* backMode)
{
    return WithDoc(front, 0, [&](Document& f) {
        Document* b = TheEngine().Find(back);
        if (!b)
            return Flag(f, kInvalidArgument);
        // Refused only when both sides are blank. With one blank side, both still go through
        // PrintCardPage.
        if (!IsPrintable(f) && !IsPrintable(*b))
            return Flag(f, kNothingPrintable);
        HDC dc = PPM_GetJobDC(static_cast<PPM_JOB>(job));
        struct Side {
            Document* document;
            const PcxCardPrintParams* params;
            const DEVMODEW* mode;
        };
        const Side sides[2] = {{&f, frontParams, static_cast<const DEVMODEW*>(frontMode)},
                               {b, backParams, static_cast<const DEVMODEW*>(backMode)}};
        for (int i = 0; i < 2; ++i) {
            // With backFirst set, i = 0 picks sides[1], the back, and i = 1 picks sides[0].
            const Side& side = sides[backFirst ? 1 - i : i];
            std::uint32_t failure = kInvalidArgument;
            // Each side gets a target of its own for its own record. A target on the job's device
            // context does not own it, so destroying the first leaves the context usable for the
            // second.
            auto target = JobPrintTarget(dc, side.document->Record(), failure);
            if (!target)
                return Flag(f, failure);
            const std::uint32_t code =
                PrintCardPage(*side.document, *target, PrintValues::From(ParamsOf(*side.document, side.params)),
                              side.mode);
            // A failed first side ends the call before the second is drawn.
            if (code != kOk)
                return Flag(f, code);
        }
        return Flag(f, kOk);
    });
}

int PCX_API PCX_GetMinMargin(PCXDOC doc, int* left, int* top, int* right, int* bottom)
{
    return WithDoc(doc, 0, [&](Document& d) {
        // Without a printer there is no unprintable border.
        std::uint32_t failure = kOk;
        // The failure code is dropped on purpose: no printer gives four zeros and kOk.
        auto target = OpenPrintTarget(d.Record(), failure);
        const PcxRect m = target ? MinimumMargins(target->Device()) : PcxRect{0, 0, 0, 0};
        const int values[4] = {m.left, m.top, m.right, m.bottom};
        int* outs[4] = {left, top, right, bottom};
        // The caller may pass null for any edge it does not need.
        for (int i = 0; i < 4; ++i)
            if (outs[i])
                *outs[i] = values[i];
        return Flag(d, kOk);
    });
}

int PCX_API PCX_SaveToImage(PCXDOC doc, int format, int percent, const PcxChar* fileName, IUnknown* target)
{
    return WithDoc(doc, 0, [&](Document& d) {
        // Writing through a document-information object is not offered: a
        // caller with one gets a refusal, never a silent success.
        if (target || !fileName || !*fileName)
            return Flag(d, kInvalidArgument);
        return Flag(d, SaveCardImage(d, format, percent, PathOf(TextOf(fileName))));
    });
}
