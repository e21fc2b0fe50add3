#pragma once
// CPaperMarginDlg: "用紙マージンの設定" (template 4013). The four margins of
// the card's printable area, each between the printer's minimum and what
// leaves 5 mm printable beside the opposite one; on a label sheet the card
// is one label. OK sets them on the document as one undo step.
#include <windows.h>

#include <cstdint>
#include <memory>

#include "layout/Pcx.h"
#include "print/core/PaperMargins.h"
#include "uilib/units/LengthFields.h"

class CPaperMarginDlg {
public:
    static constexpr UINT kTemplate = 4013;
    // Per edge, in the order of CPaperMargins::Edge: value field, unit
    // button, lower and upper range label.
    static constexpr int kFields[4][4] = {
        {13109, 13110, 13111, 13112},
        {13114, 13115, 13116, 13117},
        {13119, 13121, 13123, 13125},
        {13129, 13131, 13133, 13136},
    };

    CPaperMarginDlg(HWND parent, PCXDOC doc) : parent_(parent), doc_(doc) {}
    // IDOK after setting the margins, IDCANCEL without change, 3 with
    // PendingError() when the engine refused them.
    INT_PTR Run();
    std::uint32_t PendingError() const { return pendingError_; }
    const CPaperMargins* Margins() const { return margins_.get(); }

private:
    static INT_PTR CALLBACK DialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
    bool OnInit();
    bool OnCommand(int id, int code);
    // The field's value into the margins (not shown again).
    void Commit(CPaperMargins::Edge edge);
    void ShowFields();
    bool Apply();

    HWND parent_;
    HWND dialog_ = nullptr;
    PCXDOC doc_;
    std::unique_ptr<CPaperMargins> margins_;
    CLengthFields fields_{CLengthFields::PaperFormat()};
    bool showing_ = false;
    bool typed_[4] = {};  // typed in and not yet left
    std::uint32_t pendingError_ = 0;
};

// The printable card's width and height, 0.01 mm: one label of a label
// sheet, else the page as it is turned.
SIZE PrintableCardSize(const PcxDocumentData& data);
