#include "card/format/LayoutStepPage.h"

using layoutstep::Kind;

namespace {

int EntryOf(Kind kind) {
    switch (kind) {
    case Kind::Start: return layoutstep::kStart;
    case Kind::Length: return layoutstep::kLength;
    case Kind::Ratio: return layoutstep::kRatio;
    case Kind::Gap: return layoutstep::kGapAfter;
    }
    return layoutstep::kStart;
}

constexpr const wchar_t* kVerticalStart[3] = {L"上開始位置", L"上へ", L"下へ"};
constexpr const wchar_t* kHorizontalStart[3] = {L"左開始位置", L"左へ", L"右へ"};

}  // namespace

std::int32_t& CLayoutStepPage::Value(const StepRow& row, std::int32_t** partner) const {
    PcxAreaRecord& r = m_owner.WorkingLayout().layout;
    if (partner)
        *partner = nullptr;
    if (row.item == kNameGap)
        return r.nameGap;
    if (row.item == kSuffixGap)
        return r.suffixGap;
    std::int32_t* entry = r.itemLayout[row.item];
    // A start and a length of one item must fit the line together.
    if (partner && row.kind == Kind::Start)
        *partner = &entry[layoutstep::kLength];
    if (partner && row.kind == Kind::Length)
        *partner = &entry[layoutstep::kStart];
    return entry[EntryOf(row.kind)];
}

void CLayoutStepPage::Refresh() {
    if (!m_window)
        return;
    for (const StepRow& row : m_rows) {
        const std::int32_t value = Value(row);
        ::EnableWindow(::GetDlgItem(m_window, row.down), layoutstep::CanStep(row.kind, false, value));
        ::EnableWindow(::GetDlgItem(m_window, row.up), layoutstep::CanStep(row.kind, true, value));
    }
}

void CLayoutStepPage::OnCommand(int id, int code) {
    if (id == IDOK || id == IDCANCEL) {
        if (id == IDOK)
            m_owner.OnPageOk();
        else
            m_owner.OnPageCancel();
        return;
    }
    if (code != BN_CLICKED)
        return;
    for (const StepRow& row : m_rows) {
        if (id != row.down && id != row.up)
            continue;
        std::int32_t* partner = nullptr;
        std::int32_t& value = Value(row, &partner);
        layoutstep::Step(row.kind, id == row.up, value, partner);
        Refresh();
        m_pending = true;
        // Setting the timer again restarts it: one preview after the last press.
        ::SetTimer(m_window, kPreviewTimer, kPreviewDelay, nullptr);
        return;
    }
}

void CLayoutStepPage::OnTimer(UINT_PTR id) {
    if (id != kPreviewTimer)
        return;
    ::KillTimer(m_window, kPreviewTimer);
    if (!m_pending)
        return;
    m_pending = false;
    m_owner.LayoutChanged();
}

CAddresseeStartLengthPage::CAddresseeStartLengthPage(IAddresseeLayoutOwner& owner)
    : CLayoutStepPage(kTemplateId, owner,
                      {{kStartDown[0], kStartUp[0], Kind::Start, 0},
                       {kStartDown[1], kStartUp[1], Kind::Start, 1},
                       {kStartDown[2], kStartUp[2], Kind::Start, 2},
                       {kLengthDown[0], kLengthUp[0], Kind::Length, 0},
                       {kLengthDown[1], kLengthUp[1], Kind::Length, 1},
                       {kLengthDown[2], kLengthUp[2], Kind::Length, 2}}) {}

void CAddresseeStartLengthPage::OnInit() {
    const bool horizontal = m_owner.WorkingLayout().layout.writingDirection == 2;
    const auto& captions = horizontal ? kHorizontalStart : kVerticalStart;
    ::SetDlgItemTextW(m_window, kStartGroup, captions[0]);
    for (int i = 0; i < 3; ++i) {
        ::SetDlgItemTextW(m_window, kStartDown[i], captions[1]);
        ::SetDlgItemTextW(m_window, kStartUp[i], captions[2]);
    }
}

void CAddresseeStartLengthPage::RestoreInitial() {
    const CAddresseeLayoutProfile& kept = m_owner.LayoutProfile();
    PcxAreaRecord& r = m_owner.WorkingLayout().layout;
    for (int item = 0; item < 3; ++item) {
        r.itemLayout[item][layoutstep::kStart] = kept.initialItemLayout[item][layoutstep::kStart];
        r.itemLayout[item][layoutstep::kLength] = kept.initialItemLayout[item][layoutstep::kLength];
    }
    Refresh();
}

CAddresseeWidthGapPage::CAddresseeWidthGapPage(IAddresseeLayoutOwner& owner)
    : CLayoutStepPage(kTemplateId, owner,
                      {{kCompanyRatioDown, kCompanyRatioUp, Kind::Ratio, 1},
                       {kNameRatioDown, kNameRatioUp, Kind::Ratio, 2},
                       {kCompanyGapDown, kCompanyGapUp, Kind::Gap, 1},
                       {kNameGapDown, kNameGapUp, Kind::Gap, kNameGap},
                       {kSuffixGapDown, kSuffixGapUp, Kind::Gap, kSuffixGap}}) {}

void CAddresseeWidthGapPage::RestoreInitial() {
    const CAddresseeLayoutProfile& kept = m_owner.LayoutProfile();
    PcxAreaRecord& r = m_owner.WorkingLayout().layout;
    r.nameGap = kept.initialNameGap;
    r.suffixGap = kept.initialSuffixGap;
    r.itemLayout[1][layoutstep::kGapAfter] = kept.initialItemLayout[1][layoutstep::kGapAfter];
    for (int item = 0; item < 3; ++item)
        r.itemLayout[item][layoutstep::kRatio] = kept.initialItemLayout[item][layoutstep::kRatio];
    Refresh();
}
