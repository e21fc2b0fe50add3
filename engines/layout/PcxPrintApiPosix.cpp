// Printing and picture export need Windows; elsewhere there is no printer.
#include "layout/PcxApiSupport.h"

using namespace qn::pcx;
using namespace qn::pcx::api;

int PCX_API PCX_Print(PCXDOC doc, const PcxCardPrintParams*)
{
    return WithDoc(doc, 0, [](Document& d) { return Flag(d, kNoPrinter); });
}

int PCX_API PCX_PrintBoth(void*, int, PCXDOC front, PCXDOC, const PcxCardPrintParams*, const PcxCardPrintParams*,
                          const void*, const void*)
{
    return WithDoc(front, 0, [](Document& d) { return Flag(d, kNoPrinter); });
}

int PCX_API PCX_GetMinMargin(PCXDOC doc, int* left, int* top, int* right, int* bottom)
{
    // Without a printer the minimum margins are 0.
    return WithDoc(doc, 0, [&](Document& d) {
        for (int* p : {left, top, right, bottom})
            if (p)
                *p = 0;
        return Flag(d, kOk);
    });
}

int PCX_API PCX_SaveToImage(PCXDOC doc, int, int, const PcxChar*, IUnknown*) { return NotAvailable(doc, 0); }
