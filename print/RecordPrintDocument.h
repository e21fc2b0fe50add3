#pragma once
// Which card document prints each address record on the per-addressee road:
// the record's document mark for the side (front item 174, back 175: "①"
// is the side's first document), after the print filter; and the checks of
// those documents before the run (one paper size and orientation, no
// multi-up paper, the customer barcode in range, something to print).
#include <cstdint>
#include <functional>
#include <string>

#include "layout/Pcx.h"
#include "print/BothSidesCheck.h"
#include "print/PrintRecordFilter.h"

class CCardDocument;

// The side printed and its documents, and the filter of the run.
struct RecordDocumentQuery {
    int side = 0;
    int documents = 0;  // documents the side has
    int wanted = -1;    // only this document, or -1 for any
    PrintFilterOptions filter;
};

// A mark that names a document the side does not have. ask shows
// 0x0F80117D with the mark's text and returns the answer: yes (5) skips
// every record with that mark for the rest of the run (asked keeps which),
// anything else cancels the run. Without ask the cancel flag is only set
// (the check before the run reports a missing document so).
struct MissingDocumentAsk {
    std::function<int(const std::u16string& markText)> ask;
    std::uint32_t asked = 0;  // bit n: mark n was answered with yes
    bool cancel = false;
};

// The side's document index for the record, or -1 when it does not print:
// filtered out, no mark or "設定なし", another document than wanted, or a
// missing document (missing: null leaves such records out silently).
int GetRecordPrintDocument(int record, const RecordDocumentQuery& query, MissingDocumentAsk* missing);
// The same for a display position; -1 with 0x01010001 shown when the
// position has no record.
int GetRowPrintDocument(int position, const RecordDocumentQuery& query, MissingDocumentAsk* missing,
                        const std::function<void(std::uint32_t)>& showError);

// The values the first checked document sets and the later ones are held to.
struct RecordDocumentBaseline {
    bool set = false;
    std::int32_t width = 0, height = 0;  // the paper, as printed (a card turned sideways swapped)
    std::int32_t direction = -1;
    std::int32_t paperId = -1;
};

// One document of the run against the baseline; false when it blocks
// printing (the result says why). A different orientation or paper only
// sets its flag.
bool CheckRecordDocument(PCXDOC doc, int wanted, PrintCheckResult& result, RecordDocumentBaseline& baseline);
// Every document that the records of display positions first..last name
// (first = last = -1: the selection), each once; true when none blocks.
bool CheckRecordDocuments(const CCardDocument& cards, int first, int last, const RecordDocumentQuery& query,
                          PrintCheckResult& result);

// The query for the side shown in the card window.
RecordDocumentQuery CurrentSideQuery(const CCardDocument& cards, const PrintFilterOptions& filter);
// The side's document of that index (null when there is none).
PCXDOC SideDocument(const CCardDocument& cards, int side, int index);
// The side's document of that index made the active one; true when it is.
bool SelectSideDocument(CCardDocument& cards, int side, int index);

// The number the record's document mark for the side gives (1 for "①"),
// 0 for "設定なし" or no mark, -1 when the record cannot be read.
int RecordDocumentMark(int record, int side);
// Per addressee, the card window shows the document the current record's
// mark names on the side shown; true when it switched. Nothing changes for
// a record without a mark or naming a document the side does not have.
bool FollowRecordDocument(CCardDocument& cards);
