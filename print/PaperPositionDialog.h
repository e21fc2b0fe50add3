#pragma once
// CPaperPositionDialog: "用紙全体の位置補正" (template 2002). Moves the whole
// print up to 20 mm up or down and left or right in tenths of a
// millimetre, with arrow buttons, a preview of the card and its shifted
// frame in whole millimetres, and a test print of the current record. OK
// stores the offsets in profile 45 and in the document's print values.
#include <windows.h>

#include <cstdint>
#include <functional>

#include "layout/Pcx.h"
#include "print/PaperPosition.h"

class CPaperPositionDialog {
public:
    static constexpr UINT kTemplate = 2002;
    enum : int {
        kVerticalBox = 9019, kHorizontalBox = 9022, kUp = 9266, kDown = 9267, kLeft = 9268, kRight = 9269,
        kArrowUp = 9198, kArrowDown = 9201, kArrowRight = 9204, kArrowLeft = 9207,
        kPreview = 9208, kTestPrint = 9209,
    };

    // testPrint prints the current record at the offsets given (0.01 mm,
    // vertical then horizontal); nonzero when it printed.
    using TestPrint = std::function<int(std::int32_t vertical, std::int32_t horizontal)>;
    CPaperPositionDialog(HWND parent, PCXDOC doc, TestPrint testPrint)
        : parent_(parent), doc_(doc), testPrint_(std::move(testPrint)) {}

    // IDOK, IDCANCEL, or 3 with PendingError().
    INT_PTR Run();
    std::uint32_t PendingError() const { return pendingError_; }
    // What the dialog shows now, for the preview and the tests.
    const PositionAxis& Vertical() const { return vertical_; }
    const PositionAxis& Horizontal() const { return horizontal_; }

private:
    static INT_PTR CALLBACK DialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
    bool OnInit();
    bool OnCommand(int id, int code);
    void Show();
    // The boxes and radios into the two axes; false when a box is out of range.
    bool Read();
    void Store() const;
    void DrawPreview(const DRAWITEMSTRUCT& item) const;
    void OnTestPrint();

    HWND parent_;
    HWND dialog_ = nullptr;
    PCXDOC doc_;
    TestPrint testPrint_;
    PositionAxis vertical_;
    PositionAxis horizontal_;
    bool showing_ = false;
    std::uint32_t pendingError_ = 0;
};
