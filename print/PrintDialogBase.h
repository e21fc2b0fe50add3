#pragma once
// The part the two print dialogs share ("印刷", 2061 for one card document
// and 2269 for front and back together): which records (the card shown,
// all displayed records, positions from-to, the selection), the send record
// to write, one-by-one confirmation and the records to leave out,
// remembered in profile 51. OK fills a CardPrintChoice.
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

class CPrintDialogBase {
public:
    enum : int {
        kShownCard = 2113, kAllShown = 2114, kSelected = 2115, kFromTo = 2116,
        kCountText = 2117, kSelectedText = 2118, kKindCombo = 2119, kSendCheck = 2120,
        kFromBox = 2121, kToBox = 2122, kSendYearBox = 2125, kReceiveYearBox = 2127,
        kConfirmEach = 9253, kSkipPrinted = 9255, kSkipMourning = 9256,
        kReceiveLabel = 9644, kReceiveYearText = 9645, kReceiveKindText = 9646,
        kFromText = 9647, kToText = 9648,
    };
    static constexpr int kFirstYear = 1990, kLastYear = 2025;

    virtual ~CPrintDialogBase() = default;
    CPrintDialogBase(const CPrintDialogBase&) = delete;
    CPrintDialogBase& operator=(const CPrintDialogBase&) = delete;

    // IDOK with Choice() filled, IDCANCEL, or 3 with PendingError().
    INT_PTR Run();
    const CardPrintChoice& Choice() const { return choice_; }
    // Per addressee: "表示しているはがき" is not offered (set before Run).
    void SetPerRecord(bool on) { perRecord_ = on; }
    std::uint32_t PendingError() const { return pendingError_; }

protected:
    // hasFrames: the document (or both documents) has addressee frames.
    CPrintDialogBase(UINT templateId, HWND parent, bool hasFrames)
        : templateId_(templateId), parent_(parent), hasFrames_(hasFrames)
    {
    }
    // The dialog's own opening after the shared one; false ends it with 3.
    virtual bool OnInitDialog() { return true; }
    // The dialog's own part of OK; false keeps the dialog open, with
    // endWith set to another result: the dialog ends with it.
    virtual bool ValidateOwn(CardPrintChoice& choice, INT_PTR& endWith) = 0;
    virtual bool OnCommand(WORD) { return false; }
    // After the range choice changed (and at opening).
    virtual void OnRangeChanged(int) {}

    int Number(int id) const;
    bool Checked(int id) const;
    void Enable(int id, bool on) const;
    HWND dialog_ = nullptr;
    std::uint32_t pendingError_ = 0;

private:
    static INT_PTR CALLBACK DialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
    bool OnInit();
    void UpdateEnabling();
    int RangeIndex() const;
    // False (and the dialog stays or ends with endWith) when a value is refused.
    bool Validate(INT_PTR& endWith);
    // The year boxes take up to the default year even past the stored limit.
    int LastYear() const;

    UINT templateId_;
    HWND parent_;
    bool hasFrames_;
    bool perRecord_ = false;
    int defaultYear_ = 0;
    CardPrintChoice choice_;
};
