#pragma once
// The printer object of one card print run: it walks the record ids by
// making each record current, lets the engine print the card for it (the
// engine asks for each next record through its next-record event), shows
// progress and, when asked, a question before each card, and afterwards
// marks the printed records and writes their send records.
//
// Only records the printer took are marked: a stopped run marks the cards
// printed before the stop, a failed job marks none, and Unprinted() gives
// the ids a resumed run starts from.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "layout/Pcx.h"
#include "print/CardRecordFiller.h"
#include "print/PrintProgress.h"

// A print over several record groups: records counted before this group
// and the overall total, and the flag set when this group is done.
struct PrintProgressSpan {
    int* counters = nullptr;  // {counted before, overall total}
    int* completed = nullptr;
};

class CCardPrinter {
public:
    CCardPrinter(bool confirmEach, CCardRecordFiller& filler, CPrintProgress& progress,
                 std::function<void(std::uint32_t)> showError);
    ~CCardPrinter();
    CCardPrinter(const CCardPrinter&) = delete;
    CCardPrinter& operator=(const CCardPrinter&) = delete;

    // Set by the caller before printing: the output settings, the print
    // position offsets (0.01 mm, right and down positive), the send record
    // and whether printed records are marked.
    int outputMethod = 0;
    int gradationOutput = 0;
    int offsetX = 0;
    int offsetY = 0;
    int sendRecord = 0;
    int printedMarks = 0;
    int sendYear = 0;
    int sendKind = 0;
    int sendMourning = 0;

    // Prints the document's card for each id; nonzero on success, 1 without
    // printing when every record was skipped, 0 on failure or when nothing
    // was printed (the code is shown).
    int PrintOneSide(PCXDOC doc, const std::vector<int>& ids, int copies, int tackStart,
                     const PrintProgressSpan* span, const std::int16_t* order);
    // The current record once, at the document's own print offsets.
    int PrintTestCard(PCXDOC doc);
    // One step of the loop; nonzero when the record now current prints.
    int ConfirmNextRecord(int advance, int* answer);
    // The answer to the engine's next-record event.
    bool OnEngineNextRecord(short value);

    // The ids of the last run the printer took, and those a resumed run
    // prints (in order; empty after a complete run).
    const std::vector<int>& Printed() const { return printed_; }
    const std::vector<int>& Unprinted() const { return unprinted_; }
    // "%d / %d件目"
    std::wstring FormatProgress() const;

private:
    bool MoveToRecord(int index);
    void SkipCurrent();
    // Takes the ids from index on out of the run.
    void DropFrom(int index);
    bool WritePrintedMarks(int item);
    bool WriteSendRecords();
    std::wstring RecordDisplayName() const;
    void CloseProgress();
    // After the engine's print: marks, send records and the record that
    // was current before; the run's result.
    int Finish(PCXDOC doc, int result, int before);

    int position_ = 0;
    int confirmEach_ = 0;
    int reentered_ = 0;
    int total_ = 0;
    int reached_ = 0;
    bool progressShown_ = false;
    std::vector<int> ids_;
    std::vector<int> printed_;
    std::vector<int> unprinted_;
    const PrintProgressSpan* span_ = nullptr;
    PCXDOC doc_ = nullptr;
    CCardRecordFiller& filler_;
    CPrintProgress& progress_;
    std::function<void(std::uint32_t)> showError_;
};
