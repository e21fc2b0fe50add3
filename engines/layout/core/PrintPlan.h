#pragma once
// Where the cards of a print run land: the print values the program fills
// before every print, and the pages and labels the cards go to.
#include <cstdint>

#include "layout/core/PcxRecords.h"

namespace qn::pcx {

struct PrintValues {
    std::int32_t copies = 1;
    std::int32_t offsetX = 0;  // 0.01 mm, right positive
    std::int32_t offsetY = 0;  // 0.01 mm, down positive
    std::int32_t firstLabel = 1;  // the tack-seal start, 1-based
    // Order of the labels on a sheet: first value 2 fills columns before
    // rows; second value 1 runs each row from the right. 0, 0 (and 1, 0)
    // go row by row from the top left.
    std::int16_t order[2] = {0, 0};

    static PrintValues From(const PcxCardPrintParams& params);
};

// One card of a run: its page (0-based in the run), its top left on that
// page and whether it opens or closes the page.
struct CardPlace {
    int page = 0;
    std::int32_t x = 0;
    std::int32_t y = 0;
    bool opensPage = true;
    bool closesPage = true;
};

class PrintSheet {
public:
    // The document's paper: one card a page, or a sheet of labels when its
    // label counts give more than one.
    explicit PrintSheet(const PcxDocumentData& record);

    bool IsLabelSheet() const { return columns_ * rows_ > 1; }
    int LabelsPerPage() const { return columns_ * rows_; }
    // One card (a label on a label sheet, an envelope without its flap)
    // and the whole page, 0.01 mm.
    std::int32_t CardWidth() const { return cardWidth_; }
    std::int32_t CardHeight() const { return cardHeight_; }
    std::int32_t PageWidth() const { return pageWidth_; }
    std::int32_t PageHeight() const { return pageHeight_; }
    // What one card takes of a page: a label, or the whole page with an
    // envelope's opened flap.
    std::int32_t CellWidth() const { return IsLabelSheet() ? cardWidth_ : pageWidth_; }
    std::int32_t CellHeight() const { return IsLabelSheet() ? cardHeight_ : pageHeight_; }

    // The n-th card (0-based) of a run; on a label sheet the first card
    // goes to the label values.firstLabel (a start past the sheet's labels
    // begins on the first).
    CardPlace Place(int n, const PrintValues& values) const;

private:
    int columns_ = 1;
    int rows_ = 1;
    std::int32_t cardWidth_ = 0, cardHeight_ = 0;
    std::int32_t pageWidth_ = 0, pageHeight_ = 0;
    std::int32_t marginLeft_ = 0, marginTop_ = 0;
    std::int32_t gapX_ = 0, gapY_ = 0;
};

}  // namespace qn::pcx
