/*
 * Ties the controls of three pages to the one working record that their owner holds. Refresh
 * copies the record into the controls, and OnCommand copies a changed control back and then calls
 * LayoutChanged, which a command that changes nothing should not reach. Lists work by position:
 * some store the index itself, others translate it through a value table, so the entry texts and
 * those tables must keep the same order.
 */
#include "card/format/SenderLayoutPages.h"

#include <utility>

namespace {

constexpr const wchar_t* kNameSizes[3] = {L"全て同じｻｲｽﾞ", L"氏名以外を小さくする", L"連名2･3･4を小さくする"};
constexpr const wchar_t* kArrangementNames[5] = {L"1人ずつ", L"2人ずつ", L"1 / 1 / 3人", L"1 / 2 / 2人", L"2 / 3人"};
constexpr const wchar_t* kHeadingNames[3] = {L"連絡先の前", L"連絡先の後ろ", L"付けない"};
constexpr const wchar_t* kAlignNames[3] = {L"左揃え", L"中央揃え", L"右揃え"};

void Fill(HWND page, int list, const wchar_t* const* entries, int count) {
    for (int i = 0; i < count; ++i)
        ::SendDlgItemMessageW(page, list, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(entries[i]));
}

// Gives -1 when nothing is selected, so callers test the result before using it as an index.
int Selected(HWND page, int list) { return static_cast<int>(::SendDlgItemMessageW(page, list, CB_GETCURSEL, 0, 0)); }
void Select(HWND page, int list, int index) {
    ::SendDlgItemMessageW(page, list, CB_SETCURSEL, static_cast<WPARAM>(index), 0);
}

// Where a stored value stands in a list's values; -1 for nowhere.
template <std::size_t N>
int PositionOf(const std::int32_t (&values)[N], std::int32_t value) {
    for (std::size_t i = 0; i < N; ++i)
        if (values[i] == value)
            return static_cast<int>(i);
    // Passed on to Select, -1 clears the list's selection, so an unknown stored value shows as
    // blank.
    return -1;
}

}  // namespace

void CSenderBasicPage::OnInit() {
    layoutgroup::FillWrapChars(m_window, kWrapChar);
    Fill(m_window, kNameSize, kNameSizes, 3);
    Fill(m_window, kArrangement, kArrangementNames, 5);
}

void CSenderBasicPage::Refresh() {
    // Refresh can be called before the page has its window; the record then waits in the owner.
    if (!m_window)
        return;
    const PcxAreaRecord& r = m_owner.WorkingRecord();
    Check(m_window, kAutoWrap, r.autoWrapAddress != 0);
    Check(m_window, kWrap1, r.wrapAddress1 != 0);
    Check(m_window, kWrap2, r.wrapAddress2 != 0);
    Check(m_window, kWrapDepartment, r.wrapDepartment != 0);
    Check(m_window, kExpandCorporate, r.expandCorporate != 0);
    Check(m_window, kSeparator, r.jointSeparator != 0);
    // An unknown wrap character shows the first entry, while an unknown name size shows none. The
    // record itself is not corrected here.
    Select(m_window, kWrapChar, r.wrapChar >= 0 && r.wrapChar <= 2 ? r.wrapChar : 0);
    Select(m_window, kNameSize, r.nameSizeMode >= 0 && r.nameSizeMode <= 2 ? r.nameSizeMode : -1);
    Select(m_window, kArrangement, PositionOf(kArrangements, r.arrangement));
    ::EnableWindow(::GetDlgItem(m_window, kSeparator), r.arrangement != 0);
    layoutgroup::Show(m_window, layoutgroup::kJointAlignGroup, r);
}

void CSenderBasicPage::OnCommand(int id, int code) {
    if (PassOkOrCancel(m_owner, id))
        return;
    PcxAreaRecord& r = m_owner.WorkingRecord();
    const bool ticked = code == BN_CLICKED && Checked(m_window, id);
    switch (id) {
    case kAutoWrap: r.autoWrapAddress = ticked ? 1 : 0; break;
    case kWrap1: r.wrapAddress1 = ticked ? 1 : 0; break;
    case kWrap2: r.wrapAddress2 = ticked ? 1 : 0; break;
    case kWrapDepartment: r.wrapDepartment = ticked ? 1 : 0; break;
    case kExpandCorporate: r.expandCorporate = ticked ? 1 : 0; break;
    // The field holds the separator character itself and 0 for none, which is why Refresh tests it
    // against 0.
    case kSeparator: r.jointSeparator = ticked ? kSeparatorChar : 0; break;
    case kWrapChar:
    case kNameSize:
    case kArrangement: {
        const int sel = Selected(m_window, id);
        // Returns rather than breaks, so opening or closing a list does not lay out the card.
        if (code != CBN_SELCHANGE || sel < 0)
            return;
        if (id == kWrapChar)
            r.wrapChar = sel;
        else if (id == kNameSize)
            r.nameSizeMode = sel;
        else
            r.arrangement = kArrangements[sel];
        // Names one to a line have nothing to separate.
        ::EnableWindow(::GetDlgItem(m_window, kSeparator), r.arrangement != 0);
        break;
    }
    default:
        // Take reports whether the control belonged to the group and changed the record; otherwise
        // there is nothing to lay out.
        if (!layoutgroup::Take(m_window, layoutgroup::kJointAlignGroup, id, code, r))
            return;
        break;
    }
    m_owner.LayoutChanged();
}

void CSenderOrderPage::OnInit() { Fill(m_window, kContactHeading, kHeadingNames, 3); }

void CSenderOrderPage::ShowOrder(int selected) {
    const PcxAreaRecord& r = m_owner.WorkingRecord();
    HWND list = ::GetDlgItem(m_window, kOrder);
    ::SendMessageW(list, LB_RESETCONTENT, 0, 0);
    // A stored item outside 0 to 3 is shown under the first name, which keeps the index inside the
    // table.
    for (const std::int32_t item : r.itemOrder)
        ::SendMessageW(list, LB_ADDSTRING, 0,
                       reinterpret_cast<LPARAM>(kLayoutItemNames[item >= 0 && item < 4 ? item : 0]));
    ::SendMessageW(list, LB_SETCURSEL, static_cast<WPARAM>(selected), 0);
    ::EnableWindow(::GetDlgItem(m_window, kUp), selected > 0);
    ::EnableWindow(::GetDlgItem(m_window, kDown), selected >= 0 && selected < 3);
}

void CSenderOrderPage::Refresh() {
    if (!m_window)
        return;
    const PcxAreaRecord& r = m_owner.WorkingRecord();
    // Commands that arrive while the controls are being filled are dropped by OnCommand, so
    // showing the record cannot change it.
    m_refreshing = true;
    ShowOrder(static_cast<int>(::SendDlgItemMessageW(m_window, kOrder, LB_GETCURSEL, 0, 0)));
    // Each pair ticks neither button when the record holds some other position.
    Check(m_window, kPostalOnAddressLine, r.postalPosition == 1);
    Check(m_window, kPostalBefore, r.postalPosition == 2);
    Check(m_window, kRemarkOnNameLine, r.remarkPosition == 3);
    Check(m_window, kRemarkNextLine, r.remarkPosition == 0);
    Select(m_window, kContactHeading, PositionOf(kHeadings, r.contactHeading));
    layoutgroup::Show(m_window, layoutgroup::kTitleGroup, r);
    m_refreshing = false;
}

void CSenderOrderPage::Move(int by) {
    PcxAreaRecord& r = m_owner.WorkingRecord();
    const int from = static_cast<int>(::SendDlgItemMessageW(m_window, kOrder, LB_GETCURSEL, 0, 0));
    const int to = from + by;
    // The test of from matters on its own: with no selection it is -1, and Down would give to = 0,
    // a valid line.
    if (from < 0 || to < 0 || to > 3)
        return;
    std::swap(r.itemOrder[from], r.itemOrder[to]);
    ShowOrder(to);
}

void CSenderOrderPage::OnCommand(int id, int code) {
    if (PassOkOrCancel(m_owner, id) || m_refreshing)
        return;
    PcxAreaRecord& r = m_owner.WorkingRecord();
    const bool clicked = code == BN_CLICKED;
    // Requires the tick as well as the click, so a radio button writes its value only when it is
    // the one now set.
    const bool chosen = clicked && Checked(m_window, id);
    if (id == kOrder) {
        // Selecting a line changes no data; it is redrawn just to enable the right buttons.
        if (code == LBN_SELCHANGE)
            ShowOrder(static_cast<int>(::SendDlgItemMessageW(m_window, kOrder, LB_GETCURSEL, 0, 0)));
        return;
    }
    if (clicked && (id == kUp || id == kDown))
        Move(id == kUp ? -1 : 1);
    else if (chosen && (id == kPostalOnAddressLine || id == kPostalBefore))
        r.postalPosition = id == kPostalOnAddressLine ? 1 : 2;
    else if (chosen && (id == kRemarkOnNameLine || id == kRemarkNextLine))
        r.remarkPosition = id == kRemarkOnNameLine ? 3 : 0;
    else if (id == kContactHeading && code == CBN_SELCHANGE && Selected(m_window, id) >= 0)
        r.contactHeading = kHeadings[Selected(m_window, id)];
    else if (!layoutgroup::Take(m_window, layoutgroup::kTitleGroup, id, code, r))
        return;
    m_owner.LayoutChanged();
}

void CSenderStartPage::OnInit() {
    Fill(m_window, kContactAlign, kAlignNames, 3);
    Fill(m_window, kHeadingAlign, kAlignNames, 3);
}

void CSenderStartPage::Refresh() {
    if (!m_window)
        return;
    const PcxAreaRecord& r = m_owner.WorkingRecord();
    m_refreshing = true;
    layoutgroup::Show(m_window, layoutgroup::kAddress2Group | layoutgroup::kDepartmentGroup, r);
    // One word packs two alignments, the contact's in the low 16 bits and the heading's in the
    // high 16. For 0x00010002 the contact is 2 and the heading 1. The heading part can also hold
    // kNoHeading, which is no alignment and must be tested before the lookup.
    const std::int32_t contact = r.contactAlign & 0xFFFF;
    const std::int32_t heading = (r.contactAlign >> 16) & 0xFFFF;
    Select(m_window, kContactAlign, PositionOf(kAligns, contact));
    const bool headed = heading != kNoHeading;
    Check(m_window, kHeadingShown, headed);
    // Without a heading its list waits at the contact's own value, unmapped.
    Select(m_window, kHeadingAlign, headed ? PositionOf(kAligns, heading) : (contact >= 0 && contact <= 2 ? contact : -1));
    ::EnableWindow(::GetDlgItem(m_window, kHeadingAlign), headed);
    m_refreshing = false;
}

void CSenderStartPage::OnCommand(int id, int code) {
    if (PassOkOrCancel(m_owner, id) || m_refreshing)
        return;
    PcxAreaRecord& r = m_owner.WorkingRecord();
    const bool contactControl = ((id == kContactAlign || id == kHeadingAlign) && code == CBN_SELCHANGE) ||
                                (id == kHeadingShown && code == BN_CLICKED);
    // Controls outside the packed word belong to the address and department groups, which write
    // their own fields.
    if (!contactControl) {
        if (layoutgroup::Take(m_window, layoutgroup::kAddress2Group | layoutgroup::kDepartmentGroup, id, code, r))
            m_owner.LayoutChanged();
        return;
    }
    // All three controls are read whichever one changed, because they share the one word written
    // below.
    const int contact = Selected(m_window, kContactAlign);
    const int heading = Selected(m_window, kHeadingAlign);
    const bool headed = Checked(m_window, kHeadingShown);
    ::EnableWindow(::GetDlgItem(m_window, kHeadingAlign), headed);
    // A contact list without a selection keeps the stored low half, so touching the heading does
    // not lose a value the list cannot show. A shown heading without a selection falls back to 0.
    const std::int32_t low = contact >= 0 ? kAligns[contact] : (r.contactAlign & 0xFFFF);
    const std::int32_t high = headed ? (heading >= 0 ? kAligns[heading] : 0) : kNoHeading;
    // The reverse of the split in Refresh: high 1 and low 2 give 65536 + 2 = 65538, which is
    // 0x00010002.
    r.contactAlign = (high << 16) | low;
    m_owner.LayoutChanged();
}
