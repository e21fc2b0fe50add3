#pragma once
// CLayoutStepPage: a page of step buttons over the working layout of a
// layout dialog. Each press is one step of one value; the card shows the
// result once, 500 ms after the last press, and only with preview on, so
// that a run of clicks does not lay the frame out again each time.
#include <cstdint>
#include <vector>

#include "card/format/FormatPage.h"
#include "card/format/LayoutSteps.h"
#include "layout/Pcx.h"

// What a layout dialog offers its pages.
class ILayoutStepOwner {
public:
    virtual PcxAreaRecord& WorkingRecord() = 0;
    // The kept initial value "初期化" goes back to: an item's entry value,
    // or the name gap (item -1) and the gap before the honorific or remark (-2).
    virtual std::int32_t InitialValue(int item, int entry) const = 0;
    // Shows the working layout on the card when preview is on.
    virtual void LayoutChanged() = 0;
    virtual void OnPageOk() = 0;
    virtual void OnPageCancel() = 0;

protected:
    ~ILayoutStepOwner() = default;
};

// Enter and Escape inside a page act on the whole dialog: true when the id
// was OK or Cancel and the owner was told.
inline bool PassOkOrCancel(ILayoutStepOwner& owner, int id) {
    if (id == IDOK)
        owner.OnPageOk();
    else if (id == IDCANCEL)
        owner.OnPageCancel();
    else
        return false;
    return true;
}

// The initial value of a profile (either dialog's) by the numbering of
// ILayoutStepOwner::InitialValue.
template <typename Profile>
std::int32_t InitialLayoutValue(const Profile& profile, int item, int entry) {
    if (item == -1)
        return profile.initialNameGap;
    if (item == -2)
        return profile.initialSuffixGap;
    return item >= 0 && item < 4 && entry >= 0 && entry < 5 ? profile.initialItemLayout[item][entry] : 0;
}

class CLayoutStepPage : public CFormatPage {
public:
    static constexpr UINT_PTR kPreviewTimer = 9;
    static constexpr UINT kPreviewDelay = 500;
    // Values that are not one item's entry: the two name gaps, and the gap
    // after the item at a place of the item order (kAfterOrder - place).
    static constexpr int kNameGap = -1, kSuffixGap = -2, kAfterOrder = -10;

    // Two buttons and the value they step: an item's entry value (its kind
    // tells which), or one of the values above.
    struct StepRow {
        int down, up;
        layoutstep::Kind kind;
        int item;
    };

    // startGroup: the box whose caption and start buttons follow the
    // writing direction (0 for none).
    CLayoutStepPage(UINT templateId, ILayoutStepOwner& owner, std::vector<StepRow> rows, int startGroup = 0)
        : CFormatPage(templateId), m_owner(owner), m_rows(std::move(rows)), m_startGroup(startGroup) {}
    // Enables each button that can still move its value.
    void Refresh() override;
    // Puts every value the page steps back to its kept initial one ("初期化").
    virtual void RestoreInitial();
    bool PreviewPending() const { return m_pending; }

protected:
    void OnInit() override;
    void OnCommand(int id, int code) override;
    void OnTimer(UINT_PTR id) override;
    std::int32_t& Value(const StepRow& row, std::int32_t** partner = nullptr) const;
    ILayoutStepOwner& m_owner;

private:
    // The item and entry a row steps (item as in InitialValue).
    std::pair<int, int> Target(const StepRow& row) const;
    std::vector<StepRow> m_rows;
    int m_startGroup;
    bool m_pending = false;
};

// 開始位置・長さ of the addressee: where the address, the company and the
// name start along the line and how much of it each may take.
class CAddresseeStartLengthPage : public CLayoutStepPage {
public:
    static constexpr UINT kTemplateId = 9478;
    static constexpr int kStartGroup = 9418;
    static constexpr int kStartDown[4] = {9404, 9406, 9409, 9417}, kStartUp[4] = {9405, 9408, 9410, 9419};
    static constexpr int kLengthUp[4] = {9411, 9413, 9415, 9420}, kLengthDown[4] = {9412, 9414, 9416, 9421};

    explicit CAddresseeStartLengthPage(ILayoutStepOwner& owner)
        : CAddresseeStartLengthPage(kTemplateId, owner, 3, kStartGroup) {}

protected:
    CAddresseeStartLengthPage(UINT templateId, ILayoutStepOwner& owner, int items, int startGroup);
};

// The sender's: four items, and buttons that line all starts up at once.
class CSenderStartLengthPage : public CAddresseeStartLengthPage {
public:
    static constexpr UINT kTemplateId = 2077;
    static constexpr int kStartGroup = 9424;
    static constexpr int kAlignStart = 9425, kAlignEnd = 9422, kCentre = 9423;

    explicit CSenderStartLengthPage(ILayoutStepOwner& owner)
        : CAddresseeStartLengthPage(kTemplateId, owner, 4, kStartGroup) {}

protected:
    void OnCommand(int id, int code) override;
};

// 幅・間隔 of the addressee: at a company, the widths of the company and the
// name and the gap between them; the gaps between family and given name and
// before the honorific.
class CAddresseeWidthGapPage : public CLayoutStepPage {
public:
    static constexpr UINT kTemplateId = 9480;
    static constexpr int kCompanyRatioUp = 9288, kCompanyRatioDown = 9286, kNameRatioUp = 9294,
                         kNameRatioDown = 9290, kCompanyGapUp = 9305, kCompanyGapDown = 9307, kNameGapUp = 9310,
                         kNameGapDown = 9315, kSuffixGapUp = 9319, kSuffixGapDown = 9323;

    explicit CAddresseeWidthGapPage(ILayoutStepOwner& owner);
    // The address's width goes back too, though the page does not show it.
    void RestoreInitial() override;
};

// 幅・間隔 of the sender: the width of each of the four items, the gaps
// between them in their order, and the name gaps (the one before the remark
// only while the remark stands on the name's line).
class CSenderWidthGapPage : public CLayoutStepPage {
public:
    static constexpr UINT kTemplateId = 9471;
    static constexpr int kRatioUp[4] = {9288, 9294, 9296, 9298}, kRatioDown[4] = {9286, 9290, 9292, 9301};
    static constexpr int kGapUp[3] = {9305, 9310, 9319}, kGapDown[3] = {9307, 9315, 9323};
    static constexpr int kGapLabels[3] = {9516, 9348, 9255};
    static constexpr int kNameGapUp = 9326, kNameGapDown = 9329, kRemarkGapUp = 9335, kRemarkGapDown = 9338,
                         kRemarkGapLabel = 9425;

    explicit CSenderWidthGapPage(ILayoutStepOwner& owner);
    void Refresh() override;
};

// The names of the four item types, as the pages show them.
extern const wchar_t* const kLayoutItemNames[4];
