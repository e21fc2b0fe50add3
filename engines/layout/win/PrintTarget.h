#pragma once
// What the engine prints on: a job of pages, each drawn into a device
// context. The program prints on the current printer; tests hand the engine
// a provider of their own (a metafile per page).
#include <windows.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "layout/core/PcxRecords.h"

namespace qn::pcx {

// A page's device in its pixels: resolution, the unprintable border before
// the printable area (the physical offsets) and the whole sheet.
struct PrintDevice {
    int dpiX = 96;
    int dpiY = 96;
    int offsetX = 0;
    int offsetY = 0;
    int sheetWidth = 0;
    int sheetHeight = 0;
    int printableWidth = 0;
    int printableHeight = 0;
};

class PrintTarget {
public:
    virtual ~PrintTarget() = default;
    virtual PrintDevice Device() const = 0;
    virtual bool StartJob(const std::wstring& title) = 0;
    // The page's device context, null when the page could not start.
    virtual HDC StartPage() = 0;
    virtual bool EndPage() = 0;
    virtual bool EndJob() = 0;
    virtual void AbortJob() = 0;
    // The device mode of the pages that follow (a side of a two-sided job).
    virtual void UseMode(const DEVMODEW* mode) { (void)mode; }
};

// The target of a print of the document on its paper (record's paper
// size and orientation); null with the failure code when there is none.
using PrintTargetProvider =
    std::function<std::unique_ptr<PrintTarget>(const PcxDocumentData& record, std::uint32_t& failure)>;

// Replaces the current printer as the engine's target (empty: the printer again).
void SetPrintTargetProvider(PrintTargetProvider provider);
std::unique_ptr<PrintTarget> OpenPrintTarget(const PcxDocumentData& record, std::uint32_t& failure);
// A job someone else opened (two-sided printing): pages only, on the job's
// device context or, when a provider is set, on the provider's target.
std::unique_ptr<PrintTarget> JobPrintTarget(HDC job, const PcxDocumentData& record, std::uint32_t& failure);

// The device of a printer or of any device context.
PrintDevice DeviceOf(HDC dc);

}  // namespace qn::pcx
