#pragma once
// The printer object of one card print run: it walks the record ids by
// making each record current, lets the engine print the card for it (the
// engine asks for each next record through its next-record event), shows
// progress and, when asked, a question before each card, and afterwards
// marks the printed records and writes their send records.
//
// Only records the printer took are marked: a stopped run marks the cards
// printed before the stop, a failed job marks none, and Unprinted() gives
// the ids a resumed run starts from. The front's printed mark and the send
// record go only to records whose card carried their addressee, and a send
// cell marked 喪 keeps its mark.
#include <windows.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "layout/Pcx.h"
#include "print/CardRecordFiller.h"
#include "print/PrintProgress.h"

class CPrintJobChannel;

// Front and back of a two-sided run, each with the device mode it prints
// with (null: the printer's own).
struct BothSidesDocuments {
    PCXDOC front = nullptr;
    const DEVMODEW* frontMode = nullptr;
    PCXDOC back = nullptr;
    const DEVMODEW* backMode = nullptr;
};

// "PostCard-" and the two documents' file titles, the leading side first.
std::wstring BuildBothSidesJobName(PCXDOC front, PCXDOC back, int firstSide);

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
    // Front and back of each record's card in one job of the channel, the
    // back first when firstSide is set; both sides get their printed marks.
    // Results as for one side.
    int PrintBothSides(const BothSidesDocuments& docs, const std::vector<int>& ids, int firstSide,
                       CPrintJobChannel& jobs);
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
    // Whether the record's card carried its addressee when it was filled.
    bool IsAddressed(int id) const;
    void SkipCurrent();
    // Takes the ids from index on out of the run.
    void DropFrom(int index);
    bool WritePrintedMarks(int item);
    bool WriteSendRecords();
    std::wstring RecordDisplayName() const;
    void CloseProgress();
    // The list and the first card before the engine prints; false when
    // nothing is to print (result then holds the run's answer).
    bool Start(const std::vector<int>& ids, int* result);
    // After the engine's print: marks into the items, send records and the
    // record that was current before; the run's result. failure is the
    // engine's code when result is 0.
    int Finish(int result, std::uint32_t failure, const std::vector<int>& markItems);

    int position_ = 0;
    int confirmEach_ = 0;
    int reentered_ = 0;
    int total_ = 0;
    int reached_ = 0;
    bool progressShown_ = false;
    std::vector<int> ids_;
    std::vector<int> printed_;
    std::vector<int> unprinted_;
    std::vector<int> addressed_;
    const PrintProgressSpan* span_ = nullptr;
    int before_ = -1;
    PCXDOC doc_ = nullptr;
    PCXDOC backDoc_ = nullptr;
    CCardRecordFiller& filler_;
    CPrintProgress& progress_;
    std::function<void(std::uint32_t)> showError_;
};
