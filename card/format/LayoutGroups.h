#pragma once
// Groups of controls that more than one layout page shows: where address
// line 2 starts (with its indent), the department indents, and where the
// title stands (with its length). Each shows the record's fields and, on a
// change of one of its controls, writes all of its fields at once.
#include <windows.h>

#include "layout/Pcx.h"

namespace layoutgroup {

// 住所2の開始位置: おまかせ・やや上, おまかせ・やや下, the given indent.
inline constexpr int kAddress2[3] = {9497, 9495, 9487};
inline constexpr int kAddress2Indent = 9146;
// 部署名の開始位置.
inline constexpr int kDepartmentIndent = 9144, kDepartmentStep = 9143;
// 役職名の位置: the name's line, the line before, before from a length on.
inline constexpr int kTitle[3] = {9136, 9141, 9138};
inline constexpr int kTitleThreshold = 9139;

// 連名の文字揃え: top (left), bottom (right), centre, spread; captioned by
// the writing direction.
inline constexpr int kJointAlign[4] = {9238, 9240, 9243, 9245};

enum Group : unsigned { kAddress2Group = 1, kDepartmentGroup = 2, kTitleGroup = 4, kJointAlignGroup = 8 };

// The wrap characters a list offers, in the order of their codes.
void FillWrapChars(HWND page, int list);

// Shows the fields of the groups; numbers are enabled with their choice.
void Show(HWND page, unsigned groups, const PcxAreaRecord& record);
// A control's notice: true when it belonged to one of the groups and its
// group's fields were written.
bool Take(HWND page, unsigned groups, int id, int code, PcxAreaRecord& record);

}  // namespace layoutgroup
