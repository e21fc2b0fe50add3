#pragma once
// Which face a list-print font field takes from the faces the printer
// offers: the stored one, else the standard Japanese face, else the first
// fixed-pitch face that writes Japanese (column widths are counted in
// half-width characters, as in the standard face), else the first face
// that writes Japanese, else the first face. A machine without the
// standard face would otherwise print the names in a Latin face.
#include <string>
#include <vector>

inline constexpr char16_t kStandardListPrintFace[] = u"ＭＳ ゴシック";

struct ListPrintFace {
    std::u16string name;
    bool japanese = false;  // offered with the Shift-JIS character set
    bool fixedPitch = false;
};

// Empty only when nothing is offered.
std::u16string ChooseListPrintFace(const std::vector<ListPrintFace>& offered, const std::u16string& wanted);
