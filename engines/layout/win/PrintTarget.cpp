/*
 * Provides the device that cards are printed on: the printer chosen for the document's paper, a
 * job opened by someone else, or whatever an installed provider returns. Both opening functions
 * ask the provider first and reach the printer only when none is set. One class wraps a printer's
 * device context in both cases, and a flag decides whether it may abort the job and delete the
 * context. DeviceOf reads the measurements from which page positions and margins are worked out.
 */
#include "layout/win/PrintTarget.h"

#include <utility>

#include "layout/core/PageExtent.h"
#include "layout/core/PcxCodes.h"
#include "printer/Ppm.h"

namespace qn::pcx {
namespace {

PrintTargetProvider& Provider()
{
    // Built on first use, so a provider can be set during static initialisation too. It starts
    // empty, which means the printer.
    static PrintTargetProvider provider;
    return provider;
}

// A printer's device context: the whole job, or only pages of a job its
// owner started and ends.
class PrinterTarget final : public PrintTarget {
public:
    PrinterTarget(HDC dc, bool ownsJob) : dc_(dc), ownsJob_(ownsJob) {}
    // A job that was started but not ended is cancelled here, so leaving early prints no partial
    // job. A borrowed context is left to its owner.
    ~PrinterTarget() override
    {
        if (ownsJob_ && dc_) {
            if (started_)
                AbortDoc(dc_);
            DeleteDC(dc_);
        }
    }
    PrintDevice Device() const override { return DeviceOf(dc_); }
    bool StartJob(const std::wstring& title) override
    {
        DOCINFOW doc{};
        doc.cbSize = sizeof doc;
        doc.lpszDocName = title.c_str();
        started_ = StartDocW(dc_, &doc) > 0;
        return started_;
    }
    // The :: is needed: without it the name would find this member and call itself.
    HDC StartPage() override { return ::StartPage(dc_) > 0 ? dc_ : nullptr; }
    bool EndPage() override { return ::EndPage(dc_) > 0; }
    bool EndJob() override
    {
        // Cleared before EndDoc, so the destructor does not abort a job that was already ended,
        // whatever EndDoc returns.
        started_ = false;
        return EndDoc(dc_) > 0;
    }
    void AbortJob() override
    {
        // Does nothing for a job this object did not start, so a borrowed job is not cancelled
        // from here.
        if (started_)
            AbortDoc(dc_);
        started_ = false;
    }
    void UseMode(const DEVMODEW* mode) override
    {
        // ResetDC is not allowed between StartPage and EndPage, so the mode must be set before the
        // page starts. Null keeps the current mode.
        if (mode)
            ResetDCW(dc_, mode);
    }

private:
    HDC dc_;
    bool ownsJob_;
    bool started_ = false;
};

// Frees the printer's name and mode blocks on every way out of OpenPrintTarget.
struct GlobalBlock {
    HGLOBAL handle = nullptr;
    ~GlobalBlock()
    {
        if (handle)
            GlobalFree(handle);
    }
};

std::int32_t PageWidth(const PcxDocumentData& r) { return PageExtent(r).width; }
std::int32_t PageHeight(const PcxDocumentData& r) { return PageExtent(r).height; }

}  // namespace

void SetPrintTargetProvider(PrintTargetProvider provider) { Provider() = std::move(provider); }

std::unique_ptr<PrintTarget> OpenPrintTarget(const PcxDocumentData& record, std::uint32_t& failure)
{
    if (Provider())
        return Provider()(record, failure);
    const std::int32_t w = PageWidth(record), h = PageHeight(record);
    GlobalBlock names, mode;
    // Paper wider than long asks for landscape; a square one counts as portrait.
    const int code = PPM_GetPrinterForPaper(w, h, w > h ? DMORIENT_LANDSCAPE : DMORIENT_PORTRAIT, &names.handle,
                                            &mode.handle);
    if (code != PPM_OK) {
        failure = code == PPM_NO_MEMORY || code == PPM_LOCK_FAILED ? kOutOfMemory : kNoPrinter;
        return nullptr;
    }
    const auto* n = static_cast<const DEVNAMES*>(GlobalLock(names.handle));
    const auto* m = static_cast<const DEVMODEW*>(GlobalLock(mode.handle));
    // wDeviceOffset counts characters from the start of DEVNAMES, not bytes, hence the cast before
    // the addition. The blocks stay locked until the context exists, as n and m point into them.
    HDC dc = n && m ? CreateDCW(L"WINSPOOL", reinterpret_cast<const wchar_t*>(n) + n->wDeviceOffset, nullptr, m)
                    : nullptr;
    GlobalUnlock(names.handle);
    GlobalUnlock(mode.handle);
    if (!dc) {
        failure = kNoPrinter;
        return nullptr;
    }
    return std::make_unique<PrinterTarget>(dc, true);
}

std::unique_ptr<PrintTarget> JobPrintTarget(HDC job, const PcxDocumentData& record, std::uint32_t& failure)
{
    if (Provider())
        return Provider()(record, failure);
    if (!job) {
        failure = kInvalidArgument;
        return nullptr;
    }
    return std::make_unique<PrinterTarget>(job, false);
}

PrintDevice DeviceOf(HDC dc)
{
    // The far borders are not stored but follow from these: a sheet of 4960 with offset 100 and
    // printable width 4760 leaves 100 on the right.
    PrintDevice d;
    d.dpiX = GetDeviceCaps(dc, LOGPIXELSX);
    d.dpiY = GetDeviceCaps(dc, LOGPIXELSY);
    d.offsetX = GetDeviceCaps(dc, PHYSICALOFFSETX);
    d.offsetY = GetDeviceCaps(dc, PHYSICALOFFSETY);
    d.printableWidth = GetDeviceCaps(dc, HORZRES);
    d.printableHeight = GetDeviceCaps(dc, VERTRES);
    d.sheetWidth = GetDeviceCaps(dc, PHYSICALWIDTH);
    d.sheetHeight = GetDeviceCaps(dc, PHYSICALHEIGHT);
    // A display has no sheet: the printable area is the whole of it.
    if (d.sheetWidth <= 0 || d.sheetHeight <= 0) {
        d.sheetWidth = d.printableWidth;
        d.sheetHeight = d.printableHeight;
    }
    return d;
}

}  // namespace qn::pcx
