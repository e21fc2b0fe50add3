#pragma once
// One card print run of the active card document: the records the print
// dialog chose (the card shown, every displayed record, positions from-to,
// or the selection), filtered, printed through the card print loop with the
// dialog's options. The job lives for one command.
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "layout/Pcx.h"
#include "print/CardRecordFiller.h"
#include "print/PrintProgress.h"
#include "print/PrintRecordFilter.h"

class CCardPrinter;

// What the print dialog hands over, and the stored print position.
struct CardPrintChoice {
    enum Range : int { kShownCard = 0, kAllShown = 1, kFromTo = 2, kSelected = 3 };
    int range = kShownCard;
    int rangeFrom = 1;  // 1-based display positions
    int rangeTo = 1;
    bool sendRecord = false;
    std::int32_t sendKind = 1;
    std::int32_t sendYear = 0;
    bool sendMourning = false;
    bool confirmEach = false;
    bool hasFrames = false;  // the document has addressee frames
    PrintFilterOptions filter;
    int copies = 1;
    int tackStart = 1;
    std::int16_t printOrder[2] = {0, 0};
    std::int32_t offsetX = 0;  // 0.01 mm, right positive
    std::int32_t offsetY = 0;  // 0.01 mm, down positive
};

// The record ids to print for the side, in list order. The card shown is
// left out only when its person is deceased; the other ranges go through
// the whole filter, and what it leaves out is added to skipped. nullopt
// when a selected record has no id.
std::optional<std::vector<int>> ChoosePrintRecords(const CardPrintChoice& choice, int side, std::vector<int>* skipped);

class CCardPrintJob {
public:
    // connect is called with the printer before the engine prints and with
    // null afterwards: the card view's next-record event must reach it.
    using PrinterLink = std::function<void(CCardPrinter*)>;

    CCardPrintJob(const CardPrintChoice& choice, CCardRecordFiller& filler, CPrintProgress& progress,
                  std::function<void(std::uint32_t)> showError, PrinterLink connect);

    // Prints the document for each chosen record; true when the engine
    // printed. No record left: message 0x0F80108B.
    bool PrintCurrentDocument(PCXDOC doc);

    // The records the filter left out, and those the printer took.
    const std::vector<int>& Skipped() const { return skipped_; }
    const std::vector<int>& Printed() const { return printed_; }

private:
    CardPrintChoice choice_;
    CCardRecordFiller& filler_;
    CPrintProgress& progress_;
    std::function<void(std::uint32_t)> showError_;
    PrinterLink connect_;
    std::vector<int> skipped_;
    std::vector<int> printed_;
};
