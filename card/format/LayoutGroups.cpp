/*
 * Maps groups of layout controls on a page to fields of a PcxAreaRecord and back. The caller
 * passes a mask of the groups its page has; Show fills those controls from the record, and Take
 * handles one notification by reading the affected group back. Both end by enabling the number
 * fields that depend on a radio choice.
 */
#include "card/format/LayoutGroups.h"

#include "card/format/FormatPage.h"

namespace layoutgroup {
namespace {

// Stored values in button order: the first button stands for 3, the second for 0, the third for 2.
// A stored 1 matches none and leaves all three unchecked.
constexpr std::int32_t kAddress2Values[3] = {3, 0, 2};
constexpr const wchar_t* kWrapEntries[3] = {L"\u3000（スペース）", L"，（カンマ）", L"／"};
constexpr const wchar_t* kVerticalAlign[2] = {L"上(&T)", L"下(&B)"};
constexpr const wchar_t* kHorizontalAlign[2] = {L"左(&T)", L"右(&B)"};
constexpr std::int32_t kTitleValues[3] = {1, 2, 3};

// Where the value (a stored value, or a control id) stands in the group; -1 for nowhere.
int IndexOf(const std::int32_t (&values)[3], std::int32_t value) {
    for (int i = 0; i < 3; ++i)
        if (values[i] == value)
            return i;
    return -1;
}

int CheckedIndex(HWND page, const int (&ids)[3]) {
    for (int i = 0; i < 3; ++i)
        if (Checked(page, ids[i]))
            return i;
    return -1;
}

void ShowChoice(HWND page, const int (&ids)[3], int index) {
    for (int i = 0; i < 3; ++i)
        Check(page, ids[i], i == index);
}

// An empty or non-numeric field reads as 0, because the success flag is not asked for.
std::int32_t Number(HWND page, int id) {
    return static_cast<std::int32_t>(::GetDlgItemInt(page, id, nullptr, FALSE));
}

void SetNumber(HWND page, int id, std::int32_t value) {
    ::SetDlgItemInt(page, id, static_cast<UINT>(value), FALSE);
}

// Each number field is usable only while the third button of its group is checked, so this must
// run after the buttons are set.
void EnableNumbers(HWND page, unsigned groups) {
    if (groups & kAddress2Group)
        ::EnableWindow(::GetDlgItem(page, kAddress2Indent), Checked(page, kAddress2[2]));
    if (groups & kTitleGroup)
        ::EnableWindow(::GetDlgItem(page, kTitleThreshold), Checked(page, kTitle[2]));
}

}  // namespace

void FillWrapChars(HWND page, int list) {
    for (const wchar_t* entry : kWrapEntries)
        ::SendDlgItemMessageW(page, list, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(entry));
}

// Setting a number makes its edit control send EN_CHANGE while Show is still running, so the
// page's handler can be entered with later controls not yet filled.
void Show(HWND page, unsigned groups, const PcxAreaRecord& r) {
    if (groups & kJointAlignGroup) {
        const bool vertical = r.writingDirection != 2;
        for (int i = 0; i < 2; ++i)
            ::SetDlgItemTextW(page, kJointAlign[i], vertical ? kVerticalAlign[i] : kHorizontalAlign[i]);
        // Values outside 1 to 3 show as the first button: 3 checks the fourth, 7 the first.
        const int align = r.jointAlign >= 1 && r.jointAlign <= 3 ? r.jointAlign : 0;
        for (int i = 0; i < 4; ++i)
            Check(page, kJointAlign[i], i == align);
    }
    if (groups & kAddress2Group) {
        ShowChoice(page, kAddress2, IndexOf(kAddress2Values, r.address2Start));
        SetNumber(page, kAddress2Indent, r.address2Indent);
    }
    if (groups & kDepartmentGroup) {
        SetNumber(page, kDepartmentIndent, r.departmentIndent);
        SetNumber(page, kDepartmentStep, r.departmentStep);
    }
    if (groups & kTitleGroup) {
        ShowChoice(page, kTitle, IndexOf(kTitleValues, r.titlePosition));
        SetNumber(page, kTitleThreshold, r.titleThreshold);
    }
    EnableNumbers(page, groups);
}

// Returns true only when the record was written, so the caller can tell a layout change from other
// notifications. A change to one control rereads its whole group.
bool Take(HWND page, unsigned groups, int id, int code, PcxAreaRecord& r) {
    const bool number = code == EN_CHANGE;
    const bool clicked = code == BN_CLICKED;
    if ((groups & kAddress2Group) &&
        ((clicked && IndexOf(kAddress2, id) >= 0) || (number && id == kAddress2Indent))) {
        const int index = CheckedIndex(page, kAddress2);
        // With no button checked, as after an unmatched stored value, typing a number leaves the
        // record alone.
        if (index < 0)
            return false;
        r.address2Start = kAddress2Values[index];
        r.address2Indent = Number(page, kAddress2Indent);
    } else if ((groups & kDepartmentGroup) && number && (id == kDepartmentIndent || id == kDepartmentStep)) {
        r.departmentIndent = Number(page, kDepartmentIndent);
        r.departmentStep = Number(page, kDepartmentStep);
    } else if ((groups & kTitleGroup) && ((clicked && IndexOf(kTitle, id) >= 0) || (number && id == kTitleThreshold))) {
        const int index = CheckedIndex(page, kTitle);
        if (index < 0)
            return false;
        r.titlePosition = kTitleValues[index];
        r.titleThreshold = Number(page, kTitleThreshold);
    } else if ((groups & kJointAlignGroup) && clicked) {
        // Stays -1 for a click on a button outside this group, which then counts as not handled.
        // The index is the stored value, so the third button stores 2.
        int align = -1;
        for (int i = 0; i < 4; ++i)
            if (id == kJointAlign[i] && Checked(page, id))
                align = i;
        if (align < 0)
            return false;
        r.jointAlign = align;
    } else {
        return false;
    }
    EnableNumbers(page, groups);
    return true;
}

}  // namespace layoutgroup
