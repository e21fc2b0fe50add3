#pragma once
// The print command's two-sided road: the front and the back document the
// print panel chose, checked, their printer asked for each side's paper,
// dialog 2269, then front and back of each chosen record in one job.
#include <windows.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "layout/Pcx.h"
#include "print/CardPrintJob.h"

class CCardDocument;

// The printer the printer library sets up for the document's paper: its
// name and device mode. False when there is none.
bool ReadPrinterForPaper(const PcxDocumentData& data, std::wstring& device, std::vector<BYTE>& mode);

// Runs the road; print runs the job with the dialog's choice and printer.
// Messages go to showError.
void PrintBothSidesFromPanel(HWND owner, CCardDocument& cards, int frontChoice, int backChoice,
                             const std::function<void(std::uint32_t)>& showError,
                             const std::function<void(const CardPrintChoice&, PCXDOC, PCXDOC, const BothSidesPrinter&)>& print);
