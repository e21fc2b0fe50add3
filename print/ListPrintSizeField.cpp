/*
 * Fills the size combo box and reads it back. ListPrintSizeEntered tells when an entry is
 * complete, and ReadListPrintSize can then take it from the edit, changing the caller's points
 * only when the size is accepted.
 */
#include "print/ListPrintSizeField.h"

#include <cmath>
#include <cwchar>
#include <string>
#include <vector>

namespace {

std::vector<double> SizePresets()
{
    std::vector<double> sizes{3, 5, 7, 8, 9, 10, 10.5, 11};
    for (int s = 12; s <= 20; ++s) sizes.push_back(s);
    for (int s = 22; s <= 50; s += 2) sizes.push_back(s);
    for (int s = 55; s <= 100; s += 5) sizes.push_back(s);
    for (int s = 110; s <= 250; s += 10) sizes.push_back(s);
    for (int s = 300; s <= 500; s += 50) sizes.push_back(s);
    return sizes;
}

std::wstring SizeText(double points)
{
    wchar_t text[32];
    // Two decimals at most, and %g drops trailing zeros: 10.5 stays 10.5 and 12.0 becomes 12.
    std::swprintf(text, 32, L"%g", std::round(points * 100) / 100);
    return text;
}

}  // namespace

void FillListPrintSizes(HWND combo, double points)
{
    ::SendMessageW(combo, CB_RESETCONTENT, 0, 0);
    for (double size : SizePresets())
        ::SendMessageW(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(SizeText(size).c_str()));
    ::SetWindowTextW(combo, SizeText(points).c_str());
}

bool ReadListPrintSize(HWND combo, double& points)
{
    wchar_t text[32] = {};
    ::GetWindowTextW(combo, text, 32);
    // Text with no number gives 0 and fails the range check; text after a number is ignored, so
    // 12pt reads as 12.
    const double typed = std::wcstod(text, nullptr);
    if (typed < 3 || typed > 500) {
        ::SetWindowTextW(combo, SizeText(points).c_str());
        return false;
    }
    points = typed;
    return true;
}

void ShowChosenListPrintSize(HWND combo)
{
    const LRESULT at = ::SendMessageW(combo, CB_GETCURSEL, 0, 0);
    wchar_t text[32] = {};
    // A length under 32 leaves room for the terminator.
    if (at != CB_ERR && ::SendMessageW(combo, CB_GETLBTEXTLEN, static_cast<WPARAM>(at), 0) < 32) {
        ::SendMessageW(combo, CB_GETLBTEXT, static_cast<WPARAM>(at), reinterpret_cast<LPARAM>(text));
        ::SetWindowTextW(combo, text);
    }
}

bool ListPrintSizeEntered(HWND combo, int notification)
{
    // At this notification the edit still holds the former text, so reading it now would miss the
    // choice.
    if (notification == CBN_SELCHANGE)
        ShowChosenListPrintSize(combo);
    return notification == CBN_SELCHANGE || notification == CBN_KILLFOCUS;
}
