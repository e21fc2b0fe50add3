#pragma once
// CPaperSizeDlg: "用紙サイズの変更" (template 4012). The card's sheet size on
// the page 用紙情報 (4014) and, for a label sheet, its labels on タック情報
// (4015): size, top and left margin, gaps and counts, each kept within what
// the others leave by the label geometry. A drawing of the sheet follows
// every change. OK puts the card on a paper of the user's own (paper -1).
#include <windows.h>

#include <cstdint>
#include <set>

#include "layout/Pcx.h"
#include "uilib/units/LengthFields.h"
#include "card/PaperPreview.h"
#include "print/core/LabelSheetGeometry.h"

class CCardDocument;

class CPaperSizeDlg {
public:
    static constexpr UINT kTemplate = 4012, kInfoPage = 4014, kTackPage = 4015;
    static constexpr int kTabs = 13122, kPreview = 13120, kReposition = 13144, kPaperName = 13161,
                         kSheetSize = 13172;
    // Sheet width and length (page 4014).
    static constexpr LengthFieldIds kWidth{13126, 13128, 13130, 13132}, kLength{13137, 13139, 13141, 13143};
    // Label width and length, top and left margin, gaps across and down (page 4015).
    static constexpr LengthFieldIds kLabelWidth{13168, 13169, 13171, 13173}, kLabelLength{13181, 13182, 13184, 13186},
        kTopMargin{13162, 13163, 13164, 13165}, kLeftMargin{13175, 13176, 13177, 13178},
        kGapAcross{13142, 13146, 13147, 13148}, kGapDown{13149, 13150, 13151, 13153};
    // Count fields with their lower and upper labels.
    static constexpr int kCountAcross[3] = {13170, 13180, 13183}, kCountDown[3] = {13187, 13189, 13190};
    // The sheet's limits (50.0 to 999.9 mm).
    static constexpr std::int32_t kSmallestSheet = 5000, kLargestSheet = 99990;

    CPaperSizeDlg(HWND parent, const CCardDocument& cards, PCXDOC doc) : parent_(parent), cards_(cards), doc_(doc) {}
    // IDOK after OK (changed or not), IDCANCEL, or 3 with PendingError()
    // when the engine refused the paper.
    INT_PTR Run();
    std::uint32_t PendingError() const { return pendingError_; }
    // The sheet as the dialog holds it (in the sheet's direction).
    const CLabelSheetGeometry& Geometry() const { return geometry_; }
    // The page window of tab 0 or 1 (null before the dialog opens).
    HWND Page(int tab) const { return pages_[tab]; }

private:
    static INT_PTR CALLBACK DialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
    static INT_PTR CALLBACK PageProc(HWND page, UINT message, WPARAM wParam, LPARAM lParam);
    bool OnInit();
    bool OnPageCommand(HWND page, int id, int code);
    bool ReadField(HWND page, int id, std::int32_t& value) const;
    void Store(int id, std::int32_t value);
    void Commit(HWND page, int id);
    void CommitTyped();
    void ShowPages();
    void ShowPage(int tab);
    void EnableGapRows();
    void PreviewChanged();
    bool Changed() const;
    bool Apply();

    HWND parent_;
    HWND dialog_ = nullptr;
    HWND pages_[2] = {};
    const CCardDocument& cards_;
    PCXDOC doc_;
    bool labels_ = false;
    CLengthFields fields_{CLengthFields::PaperFormat()};
    bool showing_ = false;
    std::set<int> typed_;  // fields typed in and not yet left
    LabelSheetRecord opened_{};
    CLabelSheetGeometry geometry_;
    std::uint32_t pendingError_ = 0;
};
