#pragma once
// CLayoutStepPage: a page of step buttons over the addressee's working
// layout. Each press is one step of one value; the card shows the result
// once, 500 ms after the last press, and only with preview on, so that a
// run of clicks does not lay the frames out again each time.
#include <cstdint>
#include <vector>

#include "card/format/AddresseeLayoutPages.h"
#include "card/format/LayoutSteps.h"

class CLayoutStepPage : public CFormatPage {
public:
    static constexpr UINT_PTR kPreviewTimer = 9;
    static constexpr UINT kPreviewDelay = 500;
    // Values that are not part of an item's entry.
    static constexpr int kNameGap = -1, kSuffixGap = -2;

    // Two buttons and the value they step: an item's entry value (its kind
    // tells which), or kNameGap / kSuffixGap.
    struct StepRow {
        int down, up;
        layoutstep::Kind kind;
        int item;
    };

    CLayoutStepPage(UINT templateId, IAddresseeLayoutOwner& owner, std::vector<StepRow> rows)
        : CFormatPage(templateId), m_owner(owner), m_rows(std::move(rows)) {}
    // Enables each button that can still move its value.
    void Refresh() override;
    // Puts this page's values back to the kept initial ones ("初期化").
    virtual void RestoreInitial() = 0;
    bool PreviewPending() const { return m_pending; }

protected:
    void OnCommand(int id, int code) override;
    void OnTimer(UINT_PTR id) override;
    std::int32_t& Value(const StepRow& row, std::int32_t** partner = nullptr) const;
    IAddresseeLayoutOwner& m_owner;

private:
    std::vector<StepRow> m_rows;
    bool m_pending = false;
};

// 開始位置・長さ: where the address, the company and the name start along
// the line and how much of it each may take.
class CAddresseeStartLengthPage : public CLayoutStepPage {
public:
    static constexpr UINT kTemplateId = 9478;
    static constexpr int kStartGroup = 9418;
    static constexpr int kStartDown[3] = {9404, 9406, 9409}, kStartUp[3] = {9405, 9408, 9410};
    static constexpr int kLengthUp[3] = {9411, 9413, 9415}, kLengthDown[3] = {9412, 9414, 9416};

    explicit CAddresseeStartLengthPage(IAddresseeLayoutOwner& owner);
    void RestoreInitial() override;

protected:
    // Captions follow the writing direction (上/下 or 左/右).
    void OnInit() override;
};

// 幅・間隔: at a company, the widths of the company and the name and the gap
// between them; the gaps between family and given name and the honorific.
class CAddresseeWidthGapPage : public CLayoutStepPage {
public:
    static constexpr UINT kTemplateId = 9480;
    static constexpr int kCompanyRatioUp = 9288, kCompanyRatioDown = 9286, kNameRatioUp = 9294,
                         kNameRatioDown = 9290, kCompanyGapUp = 9305, kCompanyGapDown = 9307, kNameGapUp = 9310,
                         kNameGapDown = 9315, kSuffixGapUp = 9319, kSuffixGapDown = 9323;

    explicit CAddresseeWidthGapPage(IAddresseeLayoutOwner& owner);
    void RestoreInitial() override;
};
