/*
 * Runs one option pane whose controls depend on the kind given at construction. The controls hold
 * the current choice: OnInit loads them from the profile and Store writes them back, while Show
 * and Read convert between them and a frame's format and line-break codes. These four methods
 * switch on the same kind, so a new kind with controls needs a case in each. A user's change is
 * only announced through the callback; the values are fetched separately with Read.
 */
#include "card/format/FieldOptionPopup.h"

#include <initializer_list>

#include "card/core/ItemFrameChoice.h"

namespace {

using namespace itemframe;

// A position in this list is the format code itself, 2 for "名のみ", and is also what the profile
// stores. Reordering would change the meaning of saved settings and frames.
constexpr const wchar_t* kNameFormats[] = {L"姓名", L"姓のみ", L"名のみ"};
// Sized by kLineBreakEntries, so an entry too many fails to compile. LineBreakCodeAt and
// LineBreakPositionOf translate the positions, so the order must agree with them.
constexpr const wchar_t* kLineBreaks[kLineBreakEntries] = {L"(指定しない)", L"，(ｶﾝﾏ)", L"／",          L"＊",
                                                           L"　(ｽﾍﾟｰｽ)",   L"￥",        L"！",          L"：(ｺﾛﾝ)",
                                                           L"；(ｾﾐｺﾛﾝ)"};
constexpr const wchar_t* kJoins[] = {L"そのままつなげる", L"間に空白を入れる", L"間に改行を入れる"};
// Positions 0 to 3 are the format codes for dates; the ages below follow on as codes 4 and 5.
constexpr const wchar_t* kDateFormats[] = {L"mm月dd日", L"yyyy年mm月dd日", L"mm/dd", L"yyyy/mm/dd"};
constexpr const wchar_t* kAges[] = {L"現在の年齢", L"現在の年齢+1"};

constexpr UINT kPictureNote = 1529, kNoOptionNote = 1530;

// Profile values of the pop-ups' controls.
enum : int {
    // These index the profile's item values. Renumbering one would make a stored setting appear in
    // another control.
    kNameValue = 5,
    kLineBreakValue = 6,
    kJoinValue = 7,
    kJoinBreakValue = 8,
    kDateOrAgeValue = 9,
    kDateValue = 10,
    kAgeValue = 11,
    kDateFormatValue = 12,
    kJointNameValue = 13,
};

// The entry count comes from the array's type. Entries are appended without clearing the list, so
// each combo should be filled once, as OnInit does.
template <std::size_t N>
void Fill(HWND dialog, int id, const wchar_t* const (&texts)[N]) {
    for (const wchar_t* text : texts)
        ::SendDlgItemMessageW(dialog, id, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text));
}

}  // namespace

// The picture kind borrows the no-option template, but m_popup keeps the kind asked for, so OnInit
// can still pick the picture's own note.
CFieldOptionPopup::CFieldOptionPopup(int popup, CInsertFieldProfile& profile, std::function<void()> changed)
    : CDraftDialog(static_cast<UINT>(popup == kPicturePopup ? static_cast<int>(kNoOptionPopup) : popup)),
      m_popup(popup),
      m_profile(profile),
      m_changed(std::move(changed)) {}

// No selection (CB_ERR) counts as the first entry, so Read and Store never see a negative
// position.
int CFieldOptionPopup::Position(int id) const {
    const auto position = ::SendDlgItemMessageW(GetHwnd(), id, CB_GETCURSEL, 0, 0);
    return position < 0 ? 0 : static_cast<int>(position);
}

// A position outside the list selects the first entry: a stored 7 in a list of three gives 0. The
// list must be filled first, since the check uses its current count.
void CFieldOptionPopup::Select(int id, int position) {
    const auto count = ::SendDlgItemMessageW(GetHwnd(), id, CB_GETCOUNT, 0, 0);
    ::SendDlgItemMessageW(GetHwnd(), id, CB_SETCURSEL, position >= 0 && position < count ? position : 0, 0);
}

void CFieldOptionPopup::OnInit() {
    HWND dialog = GetHwnd();
    const auto& v = m_profile.item;
    switch (m_popup) {
    case kNamePopup:
        Fill(dialog, kNameCombo, kNameFormats);
        Select(kNameCombo, v[kNameValue]);
        break;
    case kLineBreakPopup:
        Fill(dialog, kLineBreakCombo, kLineBreaks);
        Select(kLineBreakCombo, v[kLineBreakValue]);
        break;
    case kJoinPopup:
        Fill(dialog, kJoinBreakCombo, kLineBreaks);
        Fill(dialog, kJoinCombo, kJoins);
        // The break list of this pane has a profile value of its own, so it does not follow the
        // separate line-break pane.
        Select(kJoinCombo, v[kJoinValue]);
        Select(kJoinBreakCombo, v[kJoinBreakValue]);
        break;
    case kJointNamePopup: ::CheckDlgButton(dialog, kJointNameCheck, v[kJointNameValue] ? BST_CHECKED : BST_UNCHECKED); break;
    case kDatePopup:
        Fill(dialog, kDateCombo, kDateFormats);
        Fill(dialog, kAgeCombo, kAges);
        Select(kDateCombo, v[kDateValue]);
        Select(kAgeCombo, v[kAgeValue]);
        ::CheckRadioButton(dialog, kDateRadio, kAgeRadio, v[kDateOrAgeValue] == 1 ? kAgeRadio : kDateRadio);
        // Reads the radio buttons, so it must come after CheckRadioButton; setting them from code
        // sends no BN_CLICKED that would bring OnCommand here.
        ShowDateOrAge();
        break;
    case kDateFormatPopup:
        Fill(dialog, kDateFormatCombo, kDateFormats);
        Select(kDateFormatCombo, v[kDateFormatValue]);
        break;
    // Serves both the picture and the no-option kind. The buffer starts zeroed, so a string that
    // cannot be loaded leaves the label empty.
    default: {
        wchar_t note[200] = {};
        ::LoadStringW(::GetModuleHandleW(nullptr), m_popup == kPicturePopup ? kPictureNote : kNoOptionNote, note,
                      static_cast<int>(std::size(note)));
        ::SetDlgItemTextW(dialog, kNoOptionLabel, note);
        break;
    }
    }
}

// Only visibility changes; each combo keeps its selection, so switching to the other radio button
// and back loses nothing.
void CFieldOptionPopup::ShowDateOrAge() {
    const bool age = ::IsDlgButtonChecked(GetHwnd(), kAgeRadio) == BST_CHECKED;
    ::ShowWindow(::GetDlgItem(GetHwnd(), kDateCombo), age ? SW_HIDE : SW_SHOW);
    ::ShowWindow(::GetDlgItem(GetHwnd(), kAgeCombo), age ? SW_SHOW : SW_HIDE);
}

bool CFieldOptionPopup::OnCommand(int id, int code) {
    if (id == kDateRadio || id == kAgeRadio) {
        // The right combo is shown before the callback runs. Other notices from these buttons are
        // consumed without a report.
        if (code == BN_CLICKED) {
            ShowDateOrAge();
            m_changed();
        }
        return true;
    }
    if (id == kJointNameCheck) {
        if (code == BN_CLICKED)
            m_changed();
        return true;
    }
    // The id is not tested, because a new selection in any combo of the pane is reported in the
    // same way.
    if (code == CBN_SELCHANGE) {
        m_changed();
        return true;
    }
    // The pane's hidden default button and Esc belong to the dialog around it.
    if (id == IDOK || id == IDCANCEL) {
        ::SendMessageW(::GetParent(GetHwnd()), WM_COMMAND, MAKEWPARAM(id == IDOK ? 8071 : IDCANCEL, BN_CLICKED), 0);
        return true;
    }
    return false;
}

// Panes without the matching control leave the defaults, format 0 and line-break code -1. Only the
// join pane sets both from its controls.
void CFieldOptionPopup::Read(int& format, int& wrapCode) const {
    format = 0;
    wrapCode = -1;
    switch (m_popup) {
    case kNamePopup: format = Position(kNameCombo); break;
    case kLineBreakPopup: wrapCode = LineBreakCodeAt(Position(kLineBreakCombo)); break;
    case kJoinPopup:
        format = Position(kJoinCombo);
        wrapCode = LineBreakCodeAt(Position(kJoinBreakCombo));
        break;
    case kJointNamePopup: format = ::IsDlgButtonChecked(GetHwnd(), kJointNameCheck) == BST_CHECKED ? 1 : 0; break;
    case kDatePopup:
        // The single format code carries date or age: "現在の年齢+1" at position 1 gives 4 + 1 = 5,
        // while "yyyy/mm/dd" at position 3 gives 3.
        format = ::IsDlgButtonChecked(GetHwnd(), kAgeRadio) == BST_CHECKED ? 4 + Position(kAgeCombo)
                                                                           : Position(kDateCombo);
        break;
    case kDateFormatPopup: format = Position(kDateFormatCombo); break;
    default: break;
    }
}

// The reverse of Read. It neither writes the profile nor calls m_changed, so showing a frame's
// codes does not count as an edit.
void CFieldOptionPopup::Show(int format, int wrapCode) {
    HWND dialog = GetHwnd();
    switch (m_popup) {
    case kNamePopup: Select(kNameCombo, format); break;
    case kLineBreakPopup: Select(kLineBreakCombo, LineBreakPositionOf(wrapCode)); break;
    case kJoinPopup:
        Select(kJoinBreakCombo, LineBreakPositionOf(wrapCode));
        Select(kJoinCombo, format);
        break;
    case kJointNamePopup: ::CheckDlgButton(dialog, kJointNameCheck, format == 1 ? BST_CHECKED : BST_UNCHECKED); break;
    case kDatePopup: {
        const bool age = format == 4 || format == 5;
        ::CheckRadioButton(dialog, kDateRadio, kAgeRadio, age ? kAgeRadio : kDateRadio);
        // The list not in use returns to its first entry: format 5 selects age entry 1 and date
        // entry 0, format 2 selects date entry 2 and age entry 0.
        Select(kAgeCombo, age ? format - 4 : 0);
        Select(kDateCombo, !age && format >= 1 && format <= 3 ? format : 0);
        ShowDateOrAge();
        break;
    }
    case kDateFormatPopup: Select(kDateFormatCombo, format >= 1 && format <= 3 ? format : 0); break;
    default: break;
    }
}

// Stores list positions, not the codes Read gives, because OnInit feeds them straight to Select.
// Only the values of this pane's kind are touched, so panes can share one profile without
// overwriting each other.
void CFieldOptionPopup::Store() const {
    HWND dialog = GetHwnd();
    auto& v = m_profile.item;
    switch (m_popup) {
    case kNamePopup: v[kNameValue] = Position(kNameCombo); break;
    case kLineBreakPopup: v[kLineBreakValue] = Position(kLineBreakCombo); break;
    case kJoinPopup:
        v[kJoinValue] = Position(kJoinCombo);
        v[kJoinBreakValue] = Position(kJoinBreakCombo);
        break;
    case kJointNamePopup: v[kJointNameValue] = ::IsDlgButtonChecked(dialog, kJointNameCheck) == BST_CHECKED ? 1 : 0; break;
    case kDatePopup:
        // Both lists are stored whichever radio button is on, so the hidden one's choice also
        // comes back next time.
        v[kDateOrAgeValue] = ::IsDlgButtonChecked(dialog, kAgeRadio) == BST_CHECKED ? 1 : 0;
        v[kDateValue] = Position(kDateCombo);
        v[kAgeValue] = Position(kAgeCombo);
        break;
    case kDateFormatPopup: v[kDateFormatValue] = Position(kDateFormatCombo); break;
    default: break;
    }
}
