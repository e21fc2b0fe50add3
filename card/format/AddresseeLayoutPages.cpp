/*
 * Moves addressee layout settings between the controls of two dialog pages and the owner's working
 * layout. OnInit fills the lists, Refresh shows the stored values, and OnCommand writes a changed
 * control straight back and then calls LayoutChanged. Both pages reach the one working layout
 * through the owner and keep no copy, so what one page writes is what the other shows at its next
 * Refresh.
 */
#include "card/format/AddresseeLayoutPages.h"

#include "card/format/LayoutGroups.h"
#include "card/format/PrefectureOmissionDialog.h"

namespace {

// The union of the three bits below, 0x08 + 0x10 + 0x20 = 0x38, so one mask clears whichever
// choice is set.
constexpr std::int32_t kPrefectureChoiceBits = 0x38;
// Bit i belongs to list entry i + 1; entry 0 has no bit. The order here and in the entry list must
// stay in step.
constexpr std::int32_t kPrefectureBits[3] = {0x08, 0x10, 0x20};
constexpr const wchar_t* kPrefectureEntries[4] = {L"何もしない", L"必ず付ける", L"必ず省略", L"指定する"};


// Both ways of reading make room for one character more than the reported length, because the call
// also writes a terminating null, and then shrink to the count returned. A list notice with no
// selection falls through to the edit text.
std::wstring ComboText(HWND page, int id, int code) {
    HWND combo = ::GetDlgItem(page, id);
    // A list choice is not in the edit yet when its notice comes.
    if (code == CBN_SELCHANGE) {
        const LRESULT sel = ::SendMessageW(combo, CB_GETCURSEL, 0, 0);
        if (sel >= 0) {
            std::wstring text(static_cast<std::size_t>(::SendMessageW(combo, CB_GETLBTEXTLEN, sel, 0)) + 1, L'\0');
            text.resize(static_cast<std::size_t>(
                ::SendMessageW(combo, CB_GETLBTEXT, sel, reinterpret_cast<LPARAM>(text.data()))));
            return text;
        }
    }
    std::wstring text(static_cast<std::size_t>(::GetWindowTextLengthW(combo)) + 1, L'\0');
    text.resize(static_cast<std::size_t>(::GetWindowTextW(combo, text.data(), static_cast<int>(text.size()))));
    return text;
}

}  // namespace

// Refresh and OnCommand turn the list position into a flag bit, so the entries must go in in table
// order.
void CAddresseeBasicPage::OnInit() {
    for (const wchar_t* entry : kPrefectureEntries)
        ::SendDlgItemMessageW(m_window, kPrefecture, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(entry));
    layoutgroup::FillWrapChars(m_window, kWrapChar);
}

void CAddresseeBasicPage::Refresh() {
    if (!m_window)
        return;
    const PcxAreaRecord& r = m_owner.WorkingLayout().layout;
    Check(m_window, kAutoWrap, r.autoWrapAddress != 0);
    Check(m_window, kWrap1, r.wrapAddress1 != 0);
    Check(m_window, kWrap2, r.wrapAddress2 != 0);
    Check(m_window, kWrapDepartment, r.wrapDepartment != 0);
    // Any stored value but -1 shows as ticked, while ticking the box stores 2. Another stored
    // value therefore survives until the user clicks.
    Check(m_window, kLongHonorific, r.longHonorific != -1);
    ::SendDlgItemMessageW(m_window, kWrapChar, CB_SETCURSEL, r.wrapChar >= 0 && r.wrapChar <= 2 ? r.wrapChar : 0, 0);
    // A word with none of the choice bits but omission bits leaves the list alone.
    int prefecture = r.prefectureFlags == 0 ? 0 : -1;
    // The lowest bit wins: flags 0x30 match 0x10 at i = 1 and give entry 2. Zero flags start at
    // entry 0 and skip the loop.
    for (int i = 0; i < 3 && prefecture < 0; ++i)
        if (r.prefectureFlags & kPrefectureBits[i])
            prefecture = i + 1;
    if (prefecture >= 0)
        ::SendDlgItemMessageW(m_window, kPrefecture, CB_SETCURSEL, static_cast<WPARAM>(prefecture), 0);
    // Reads the list's selection, so it has to follow CB_SETCURSEL, which sends no selection
    // notice of its own.
    EnableOmissionButton();
    layoutgroup::Show(m_window, layoutgroup::kJointAlignGroup, r);
}

void CAddresseeBasicPage::OnCommand(int id, int code) {
    if (PassOkOrCancel(m_owner, id))
        return;
    PcxAreaRecord& r = m_owner.WorkingLayout().layout;
    // A case that breaks goes on to LayoutChanged; one that returns leaves the owner untold, as
    // the lists do for notices other than a new selection.
    switch (id) {
    case kAutoWrap: r.autoWrapAddress = Checked(m_window, id) ? 1 : 0; break;
    case kWrap1: r.wrapAddress1 = Checked(m_window, id) ? 1 : 0; break;
    case kWrap2: r.wrapAddress2 = Checked(m_window, id) ? 1 : 0; break;
    case kWrapDepartment: r.wrapDepartment = Checked(m_window, id) ? 1 : 0; break;
    case kLongHonorific: r.longHonorific = Checked(m_window, id) ? 2 : -1; break;
    case kWrapChar:
    case kPrefecture: {
        if (code != CBN_SELCHANGE)
            return;
        const int sel = static_cast<int>(::SendDlgItemMessageW(m_window, id, CB_GETCURSEL, 0, 0));
        if (sel < 0)
            return;
        if (id == kWrapChar) {
            r.wrapChar = sel;
        } else {
            // The omission bits stay for the next time "指定する" is chosen.
            r.prefectureFlags &= ~kPrefectureChoiceBits;
            // Entry 0 is stored by the clearing alone. With flags 0x09 and entry 3, the clearing
            // leaves 0x01 and 0x20 is added, giving 0x21.
            if (sel > 0)
                r.prefectureFlags |= kPrefectureBits[sel - 1];
            EnableOmissionButton();
        }
        break;
    }
    case kPrefectureOmission: {
        if (code != BN_CLICKED)
            return;
        CPrefectureOmissionDialog dialog(r.prefectureFlags);
        dialog.DoModal(::GetAncestor(m_window, GA_ROOT));
        break;  // previewed whatever the answer: Cancel leaves the same values
    }
    default:
        // Ids not listed above are offered to the joint-name alignment group; a false answer ends
        // the call without a preview.
        if (!layoutgroup::Take(m_window, layoutgroup::kJointAlignGroup, id, code, r))
            return;
        break;
    }
    m_owner.LayoutChanged();
}

// Position 3 is "指定する". With no selection the list answers CB_ERR, which also disables the button.
void CAddresseeBasicPage::EnableOmissionButton() {
    const LRESULT sel = ::SendDlgItemMessageW(m_window, kPrefecture, CB_GETCURSEL, 0, 0);
    ::EnableWindow(::GetDlgItem(m_window, kPrefectureOmission), sel == 3);
}

void CAddresseeWorkPage::OnInit() {
    for (int id : kHonorifics)
        for (const std::wstring& entry : m_list)
            ::SendDlgItemMessageW(m_window, id, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(entry.c_str()));
}

void CAddresseeWorkPage::Refresh() {
    if (!m_window)
        return;
    const AddresseeLayoutValues& v = m_owner.WorkingLayout();
    // OnCommand returns at once while this is set, so notices raised by the writes below are not
    // taken for the user's edits. An early return added before the reset would leave the page
    // ignoring its controls.
    m_refreshing = true;
    Check(m_window, kExpandCorporate, v.layout.expandCorporate != 0);
    Check(m_window, kJointNames, v.jointNamesWithCompany != 0);
    for (int i = 0; i < 3; ++i)
        ::SetDlgItemTextW(m_window, kHonorifics[i], v.honorifics[i].c_str());
    m_refreshing = false;
}

void CAddresseeWorkPage::OnCommand(int id, int code) {
    if (m_refreshing)
        return;
    AddresseeLayoutValues& v = m_owner.WorkingLayout();
    if (id == kExpandCorporate) {
        v.layout.expandCorporate = Checked(m_window, id) ? 1 : 0;
    } else if (id == kJointNames) {
        v.jointNamesWithCompany = Checked(m_window, id) ? 1 : 0;
    } else if (PassOkOrCancel(m_owner, id)) {
        return;
    } else {
        // Only a text or selection change in one of the honorific combos sets which; focus and
        // drop-down notices leave it at -1 and end here.
        int which = -1;
        for (int i = 0; i < 3; ++i)
            if (id == kHonorifics[i] && (code == CBN_EDITCHANGE || code == CBN_SELCHANGE))
                which = i;
        if (which < 0)
            return;
        v.honorifics[which] = ComboText(m_window, id, code);
    }
    m_owner.LayoutChanged();
}
