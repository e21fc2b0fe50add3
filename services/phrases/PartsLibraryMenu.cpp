/*
 * Lists the libraries of a kind in a popup menu, turns a menu index back into a name, and carries
 * names between Cp932 strings and a panel's wide-character field. The menu and
 * PartsLibraryOfMenuItem each fetch the list anew with the same arguments, so an index holds only
 * while that list is unchanged.
 */
#include "services/phrases/PartsLibraryMenu.h"

#include <algorithm>
#include <string>
#include <vector>

#include "services/content/PartsLibraryManager.h"
#include "misc/core/Cp932.h"
#include "misc/win/WideText.h"

std::string PartsLibraryOfMenuItem(const CPartsLibraryManager& libraries, int kind, int index) {
    std::vector<std::string> names;
    libraries.ListLibraries(kind, names, true);
    if (index < 0 || index >= static_cast<int>(names.size()))
        return {};
    return CContentLocator::StripCdSuffix(names[static_cast<std::size_t>(index)]);
}

std::string ShownPartsLibrary(HWND field) {
    const int length = ::GetWindowTextLengthW(field);
    // The extra character is room for the terminator; the text is then cut to what was really
    // copied.
    std::wstring text(static_cast<std::size_t>(std::max(length, 0)) + 1, L'\0');
    text.resize(static_cast<std::size_t>(::GetWindowTextW(field, text.data(), length + 1)));
    return CContentLocator::StripCdSuffix(qn::misc::Utf16ToCp932(qn::misc::ToU16(text)));
}

void ShowPartsLibrary(const CPartsLibraryManager& libraries, int kind, HWND field, const std::string& name) {
    std::string shown = name;
    if (!name.empty())
        libraries.GetDisplayName(kind, shown);
    ::SetWindowTextW(field, qn::misc::ToWide(qn::misc::Cp932ToUtf16(shown)).c_str());
}

int ChoosePartsLibraryFromMenu(CPartsLibraryManager& libraries, int kind, HWND owner, HWND button,
                               UINT firstCommand) {
    std::vector<std::string> names;
    libraries.ListLibraries(kind, names, true);
    // The current name is compared with the listed ones as an exact string to place the check
    // mark.
    std::string current;
    libraries.GetCurrentLibrary(kind, current, true);
    HMENU menu = ::CreatePopupMenu();
    for (std::size_t i = 0; i < names.size(); ++i) {
        const std::wstring text = qn::misc::ToWide(qn::misc::Cp932ToUtf16(names[i]));
        ::AppendMenuW(menu, MF_STRING | (names[i] == current ? MF_CHECKED : 0), firstCommand + i, text.c_str());
    }
    RECT place{};
    ::GetWindowRect(button, &place);
    const UINT chosen =
        ::TrackPopupMenu(menu, TPM_RETURNCMD | TPM_LEFTALIGN | TPM_TOPALIGN, place.left, place.bottom, 0, owner, nullptr);
    ::DestroyMenu(menu);
    // TPM_RETURNCMD gives 0 when nothing is chosen, so firstCommand must be above 0. With 100 as
    // the first command, 102 becomes index 2 and 0 becomes -1.
    return chosen >= firstCommand ? static_cast<int>(chosen - firstCommand) : -1;
}
