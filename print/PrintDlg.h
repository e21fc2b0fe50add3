#pragma once
// CPrintDlg: the print dialog (template 2061, "印刷") of one card document:
// which records (the card shown, all displayed records, positions from-to,
// the selection), copies, the send record to write, one-by-one
// confirmation and the records to leave out. The choices are remembered in
// profile 51; OK fills a CardPrintChoice.
#include <windows.h>

#include <cstdint>
#include <string>
#include <vector>

#include "print/CardPrintJob.h"

// An entry of the send-kind list: the kind's name, and its mourning entry
// (the name followed by "喪中", code with the mourning bit).
struct SendKindEntry {
    std::wstring text;
    std::int32_t code = 0;
};
// The kinds in use in the open address book; false when the book cannot say.
bool ReadSendKindEntries(std::vector<SendKindEntry>& out);
// The year a New Year card is written for: this year, the next from September.
int DefaultPrintYear(const SYSTEMTIME& now);

class CPrintDlg {
public:
    static constexpr UINT kTemplate = 2061;
    enum : int {
        kShownCard = 2113, kAllShown = 2114, kSelected = 2115, kFromTo = 2116,
        kCountText = 2117, kSelectedText = 2118, kKindCombo = 2119, kSendCheck = 2120,
        kFromBox = 2121, kToBox = 2122, kCopiesBox = 2123, kSendYearBox = 2125, kReceiveYearBox = 2127,
        kCopiesText = 2135, kConfirmEach = 9253, kSkipPrinted = 9255, kSkipMourning = 9256,
        kReceiveLabel = 9644, kReceiveYearText = 9645, kReceiveKindText = 9646,
        kFromText = 9647, kToText = 9648,
    };
    static constexpr int kMaxCopies = 999;
    static constexpr int kFirstYear = 1990, kLastYear = 2025;

    // hasFrames: the document has addressee frames.
    CPrintDlg(HWND parent, bool hasFrames) : parent_(parent), hasFrames_(hasFrames) {}

    // IDOK with Choice() filled, IDCANCEL, or 3 with PendingError().
    INT_PTR Run();
    const CardPrintChoice& Choice() const { return choice_; }
    std::uint32_t PendingError() const { return pendingError_; }

private:
    static INT_PTR CALLBACK DialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
    bool OnInit();
    void UpdateEnabling();
    int RangeIndex() const;
    // False (and the dialog stays) when a value is refused.
    bool Validate();
    int Number(int id) const;
    bool Checked(int id) const;
    void Enable(int id, bool on) const;
    // The year boxes take up to the default year even past the stored limit.
    int LastYear() const;

    HWND parent_;
    HWND dialog_ = nullptr;
    bool hasFrames_;
    int defaultYear_ = 0;
    CardPrintChoice choice_;
    std::uint32_t pendingError_ = 0;
};
