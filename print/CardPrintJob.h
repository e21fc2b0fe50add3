#pragma once
// One card print run of the active card document: the records the print
// dialog chose (the card shown, every displayed record, positions from-to,
// or the selection), filtered, printed through the card print loop with the
// dialog's options. The job lives for one command.
#include <windows.h>

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "layout/Pcx.h"
#include "print/CardRecordFiller.h"
#include "print/PrintProgress.h"
#include "print/PrintRecordFilter.h"

class CCardDocument;
class CCardPrinter;
class CPrintJobChannel;
struct PrintProgressSpan;

// Whether a document whose frames reach past the printable area is asked
// about before it prints. On when the program starts; the print dialog's
// check box turns it off (or on again) until the program ends.
bool& PrintableAreaWarning();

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
    int firstSide = 0;         // two-sided: the back leads
    int outputMethod = 0;      // the output settings (0 GDI, 1 PostScript code, 2 suited to PDF)
    int gradationOutput = 0;   // 0 vector, 1 image
};

// The printer of a two-sided run: its name and a device mode per side.
struct BothSidesPrinter {
    std::wstring device;
    std::vector<BYTE> frontMode;
    std::vector<BYTE> backMode;
    const DEVMODEW* Front() const { return Mode(frontMode); }
    const DEVMODEW* Back() const { return Mode(backMode); }
    static const DEVMODEW* Mode(const std::vector<BYTE>& block)
    {
        return block.size() >= sizeof(DEVMODEW) ? reinterpret_cast<const DEVMODEW*>(block.data()) : nullptr;
    }
};

// Each sheet of a two-sided run is printed once: one copy, no collation in
// both device modes, merged by the driver. False when the printer cannot
// be opened (the modes are then left as they were).
bool ForceSingleCopies(BothSidesPrinter& printer);

// The record ids to print for the side, in list order. The card shown is
// left out only when its person is deceased; the other ranges go through
// the whole filter, and what it leaves out is added to skipped. nullopt
// when a selected record has no id.
std::optional<std::vector<int>> ChoosePrintRecords(const CardPrintChoice& choice, int side, std::vector<int>* skipped);
// The same for front and back together: a record must pass the filter for
// both sides; the card shown is printed unfiltered.
std::optional<std::vector<int>> ChooseBothSidesRecords(const CardPrintChoice& choice, std::vector<int>* skipped);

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
    // Front and back of each chosen record's card in one job; true when the
    // engine printed. No record left: message 0x0F80108B. A named printer's
    // device modes are set to one copy first.
    bool PrintBothSides(PCXDOC front, PCXDOC back, BothSidesPrinter printer, CPrintJobChannel& jobs);

    // The per-addressee road: each record printed on the document its
    // document mark names for the side shown, consecutive records of one
    // document printed together. Display positions first..last (last -1 or
    // past the list: to its end), or the selection. A mark naming a missing
    // document is asked about (0x0F80117D) once per mark; a document whose
    // frames leave the printable area is asked about (0x0F8011A9) once per
    // run: print, skip its records, or stop. A stopped or failed group ends
    // the run with 0x01010A2B; groups printed before stay printed.
    bool PrintRecordRange(CCardDocument& cards, int first, int last);
    bool PrintSelectedRecords(CCardDocument& cards);
    // The questions above; ask returns the answer (tests answer here).
    using Ask = std::function<int(std::uint32_t code, const std::u16string& insert)>;
    void SetAsk(Ask ask) { ask_ = std::move(ask); }
    // The documents printed, one entry per engine print, in order.
    const std::vector<int>& PrintedGroups() const { return groups_; }

    // The records the filter left out, and those the printer took.
    const std::vector<int>& Skipped() const { return skipped_; }
    const std::vector<int>& Printed() const { return printed_; }

private:
    // A printer set from the choice prints the ids, joined to the card view
    // for the run.
    template <class Print>
    bool RunPrinter(const std::optional<std::vector<int>>& ids, Print&& print);
    // The printer set from the choice runs print over ids (not empty).
    template <class Print>
    int PrintWithPrinter(const std::vector<int>& ids, Print&& print);
    // The two passes over the records: position/selection number → id.
    bool PrintRecordGroups(CCardDocument& cards, int first, int end, bool selection);
    // One group: true when printed or skipped at the user's answer.
    bool PrintRecordGroup(CCardDocument& cards, int side, int document, const std::vector<int>& ids,
                          const PrintProgressSpan& span, std::vector<int>& warned);

    CardPrintChoice choice_;
    CCardRecordFiller& filler_;
    CPrintProgress& progress_;
    std::function<void(std::uint32_t)> showError_;
    PrinterLink connect_;
    std::vector<int> skipped_;
    std::vector<int> printed_;
    std::vector<int> groups_;
    Ask ask_;
};
