#pragma once
// CPaperSelectDlg: "用紙選択" (template 4011). Every paper of the dictionary
// offered here: the standard sizes under "定型", then each maker's label
// sheets and cards, filtered by usage. OK puts the card on the chosen paper,
// upright or turned, and moves the frames with it when asked.
#include <windows.h>

#include <cstdint>
#include <string>

#include "layout/Pcx.h"
#include "card/PaperPreview.h"

class CCardDocument;

class CPaperSelectDlg {
public:
    static constexpr UINT kTemplate = 4011;
    static constexpr int kMakers = 13027, kProducts = 13028, kUsage = 13154, kSize = 13023, kLabelCount = 13024,
                         kPortrait = 13025, kLandscape = 13026, kPreview = 13107, kNoProduct = 13159,
                         kReposition = 13155;
    static constexpr wchar_t kStandard[] = L"定型";

    CPaperSelectDlg(HWND parent, const CCardDocument& cards, PCXDOC doc) : parent_(parent), cards_(cards), doc_(doc) {}
    // IDOK after putting the card on the paper, IDCANCEL without change, 3
    // with PendingError() when the engine refused the paper.
    INT_PTR Run();
    std::uint32_t PendingError() const { return pendingError_; }

    // The dictionary entry of a maker ("定型" for the standard sizes) and
    // product offered here; -1 when there is none.
    static int FindEntry(const std::u16string& maker, const std::u16string& product);

private:
    static INT_PTR CALLBACK DialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
    void OnInit();
    bool OnCommand(int id, int code);
    void FillMakers();
    void FillProducts();
    void ShowChosen();
    bool Apply();
    std::u16string Selected(int list) const;
    bool Landscape() const;

    HWND parent_;
    HWND dialog_ = nullptr;
    const CCardDocument& cards_;
    PCXDOC doc_;
    PaperPreviewValues preview_;
    bool previewShown_ = false;
    std::uint32_t pendingError_ = 0;
};
