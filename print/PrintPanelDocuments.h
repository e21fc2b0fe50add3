#pragma once
// The documents the print panel offers for one side of a two-sided job:
// those whose paper suits the side, labelled as the sheet tabs label them
// ("①" and the name), each with its place among the side's sheets.
#include <string>
#include <vector>

class CCardDocument;

struct PanelDocumentEntry {
    std::wstring text;
    int position = 0;  // among the side's sheets, from 0
};

// allowTurned: a turned front card may be offered.
std::vector<PanelDocumentEntry> ListBothSidesDocuments(const CCardDocument& cards, int side, bool allowTurned);
