#pragma once
// The font fields of the list-print panels and pages: the printer's faces
// (the screen's when no printer is at hand), the face taken as
// ChooseListPrintFace says.
#include <windows.h>

#include <string>
#include <vector>

#include "print/core/ListPrintFaceChoice.h"

// Each face once, no vertical ones, in the order of their names.
std::vector<ListPrintFace> PrinterFaces();
// The face a font setting takes on this printer.
std::u16string ChoosePrinterFace(const std::u16string& wanted);
// Fills the combo with the printer's faces.
void FillListPrintFaces(HWND combo);
// Selects wanted, else the fallback face; the name selected (empty when
// the combo holds nothing).
std::u16string SelectListPrintFace(HWND combo, const std::u16string& wanted);
