/*
 * Turns presses of paired down and up buttons into steps of values in the owner's working layout
 * record. A page holds a table of rows: a button id finds its row, Value resolves the row to a
 * reference into the record, and layoutstep::Step moves that number. Refresh then disables the
 * buttons that have no room left, and a timer holds back the owner's LayoutChanged until the
 * presses stop. The pages keep no copies of the values, so a change made to the record elsewhere
 * needs a Refresh before the buttons match it.
 */
#include "card/format/LayoutStepPage.h"

#include <string>

using layoutstep::Kind;

const wchar_t* const kLayoutItemNames[4] = {L"住所", L"会社名・部署名", L"役職名・氏名", L"連絡先"};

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

// Rows numbered from kAfterOrder down name a place, not an item: -11 is place 1, and with
// itemOrder[1] == 3 the row steps the gap after item 3. The order is read on each call, so the
// same buttons follow a changed order. An order entry outside 0 to 3 falls back to the place
// itself, which keeps the index into itemLayout in range.
std::pair<int, int> CLayoutStepPage::Target(const StepRow& row) const {
    if (row.item <= kAfterOrder) {
        const int place = kAfterOrder - row.item;
        const std::int32_t item = m_owner.WorkingRecord().itemOrder[place];
        return {item >= 0 && item < 4 ? item : place, layoutstep::kGapAfter};
    }
    return {row.item, EntryOf(row.kind)};
}

// The reference points into the owner's record, so writing through it changes the working layout
// directly. The two name gaps must be handled before Target, which would return their negative
// numbers as an item index.
std::int32_t& CLayoutStepPage::Value(const StepRow& row, std::int32_t** partner) const {
    PcxAreaRecord& r = m_owner.WorkingRecord();
    if (partner)
        *partner = nullptr;
    if (row.item == kNameGap)
        return r.nameGap;
    if (row.item == kSuffixGap)
        return r.suffixGap;
    const auto [item, entry] = Target(row);
    std::int32_t* values = r.itemLayout[item];
    // A start and a length of one item must fit the line together.
    if (partner && row.kind == Kind::Start)
        *partner = &values[layoutstep::kLength];
    if (partner && row.kind == Kind::Length)
        *partner = &values[layoutstep::kStart];
    return values[entry];
}

void CLayoutStepPage::OnInit() {
    if (!m_startGroup)
        return;
    const bool horizontal = m_owner.WorkingRecord().writingDirection == 2;
    const auto& captions = horizontal ? kHorizontalStart : kVerticalStart;
    ::SetDlgItemTextW(m_window, m_startGroup, captions[0]);
    for (const StepRow& row : m_rows)
        if (row.kind == Kind::Start) {
            ::SetDlgItemTextW(m_window, row.down, captions[1]);
            ::SetDlgItemTextW(m_window, row.up, captions[2]);
        }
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

// Changes the record and the buttons only. Telling the owner is left to the caller, which can
// restore several pages and then ask for one preview.
void CLayoutStepPage::RestoreInitial() {
    for (const StepRow& row : m_rows) {
        // The name gaps have no entry, so 0 fills the pair; InitialLayoutValue ignores the entry
        // for items -1 and -2.
        const auto [item, entry] = row.item == kNameGap || row.item == kSuffixGap ? std::pair{row.item, 0} : Target(row);
        Value(row) = m_owner.InitialValue(item, entry);
    }
    Refresh();
}

void CLayoutStepPage::OnCommand(int id, int code) {
    if (PassOkOrCancel(m_owner, id))
        return;
    if (code != BN_CLICKED)
        return;
    for (const StepRow& row : m_rows) {
        if (id != row.down && id != row.up)
            continue;
        std::int32_t* partner = nullptr;
        std::int32_t& value = Value(row, &partner);
        layoutstep::Step(row.kind, id == row.up, value, partner);
        // All rows are refreshed, not just this one, because a start or length step may have cut
        // its partner, whose buttons can then change state too.
        Refresh();
        m_pending = true;
        // Setting the timer again restarts it: one preview after the last press.
        ::SetTimer(m_window, kPreviewTimer, kPreviewDelay, nullptr);
        return;
    }
}

// A window timer keeps firing until it is killed, so it is stopped on its first tick.
void CLayoutStepPage::OnTimer(UINT_PTR id) {
    if (id != kPreviewTimer)
        return;
    ::KillTimer(m_window, kPreviewTimer);
    if (!m_pending)
        return;
    m_pending = false;
    m_owner.LayoutChanged();
}

namespace {

std::vector<CLayoutStepPage::StepRow> StartLengthRows(int items) {
    using Page = CAddresseeStartLengthPage;
    std::vector<CLayoutStepPage::StepRow> rows;
    for (int i = 0; i < items; ++i)
        rows.push_back({Page::kStartDown[i], Page::kStartUp[i], Kind::Start, i});
    for (int i = 0; i < items; ++i)
        rows.push_back({Page::kLengthDown[i], Page::kLengthUp[i], Kind::Length, i});
    return rows;
}

std::vector<CLayoutStepPage::StepRow> SenderWidthGapRows() {
    using Page = CSenderWidthGapPage;
    std::vector<CLayoutStepPage::StepRow> rows;
    for (int i = 0; i < 4; ++i)
        rows.push_back({Page::kRatioDown[i], Page::kRatioUp[i], Kind::Ratio, i});
    // Places 0, 1 and 2 become items -10, -11 and -12, which Target turns back into places.
    for (int place = 0; place < 3; ++place)
        rows.push_back({Page::kGapDown[place], Page::kGapUp[place], Kind::Gap, CLayoutStepPage::kAfterOrder - place});
    rows.push_back({Page::kNameGapDown, Page::kNameGapUp, Kind::Gap, CLayoutStepPage::kNameGap});
    rows.push_back({Page::kRemarkGapDown, Page::kRemarkGapUp, Kind::Gap, CLayoutStepPage::kSuffixGap});
    return rows;
}

}  // namespace

CAddresseeStartLengthPage::CAddresseeStartLengthPage(UINT templateId, ILayoutStepOwner& owner, int items,
                                                     int startGroup)
    : CLayoutStepPage(templateId, owner, StartLengthRows(items), startGroup) {}

void CSenderStartLengthPage::OnCommand(int id, int code) {
    if (code != BN_CLICKED || (id != kAlignStart && id != kAlignEnd && id != kCentre)) {
        CLayoutStepPage::OnCommand(id, code);
        return;
    }
    // Lining up acts on all four items and shows at once.
    for (std::int32_t* entry : m_owner.WorkingRecord().itemLayout) {
        // What the length leaves of the line. A length of 16383 leaves 16384: a start of 16384
        // puts the item at the end, 8192 in the centre.
        const std::int32_t free = layoutstep::kWhole - entry[layoutstep::kLength];
        entry[layoutstep::kStart] = id == kAlignStart ? 0 : id == kAlignEnd ? free : free / 2;
    }
    Refresh();
    m_owner.LayoutChanged();
}

CAddresseeWidthGapPage::CAddresseeWidthGapPage(ILayoutStepOwner& owner)
    : CLayoutStepPage(kTemplateId, owner,
                      {{kCompanyRatioDown, kCompanyRatioUp, Kind::Ratio, 1},
                       {kNameRatioDown, kNameRatioUp, Kind::Ratio, 2},
                       {kCompanyGapDown, kCompanyGapUp, Kind::Gap, 1},
                       {kNameGapDown, kNameGapUp, Kind::Gap, kNameGap},
                       {kSuffixGapDown, kSuffixGapUp, Kind::Gap, kSuffixGap}}) {}

void CAddresseeWidthGapPage::RestoreInitial() {
    m_owner.WorkingRecord().itemLayout[0][layoutstep::kRatio] = m_owner.InitialValue(0, layoutstep::kRatio);
    CLayoutStepPage::RestoreInitial();
}

CSenderWidthGapPage::CSenderWidthGapPage(ILayoutStepOwner& owner)
    : CLayoutStepPage(kTemplateId, owner, SenderWidthGapRows()) {}

void CSenderWidthGapPage::Refresh() {
    // The base must run first: it enables the remark buttons by their value alone, and the code
    // below then disables them while that gap does not count.
    CLayoutStepPage::Refresh();
    if (!m_window)
        return;
    const PcxAreaRecord& r = m_owner.WorkingRecord();
    // Same fallback as in Target, so a label names the item whose gap its buttons step.
    const auto name = [&](int place) {
        const std::int32_t item = r.itemOrder[place];
        return std::wstring(kLayoutItemNames[item >= 0 && item < 4 ? item : place]);
    };
    for (int place = 0; place < 3; ++place)
        ::SetDlgItemTextW(m_window, kGapLabels[place], (name(place) + L" ⇔ " + name(place + 1)).c_str());
    // The gap before the remark counts only with the remark on the name's line.
    const bool remarkOnNameLine = r.remarkPosition == 3;
    ::EnableWindow(::GetDlgItem(m_window, kRemarkGapLabel), remarkOnNameLine);
    if (!remarkOnNameLine) {
        ::EnableWindow(::GetDlgItem(m_window, kRemarkGapUp), FALSE);
        ::EnableWindow(::GetDlgItem(m_window, kRemarkGapDown), FALSE);
    }
}
