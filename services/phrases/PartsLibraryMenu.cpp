#include "services/phrases/PartsLibraryMenu.h"

#include <string>
#include <vector>

#include "services/content/PartsLibraryManager.h"
#include "misc/core/Cp932.h"
#include "misc/win/WideText.h"

int ChoosePartsLibraryFromMenu(CPartsLibraryManager& libraries, int kind, HWND owner, HWND button,
                               UINT firstCommand) {
    std::vector<std::string> names;
    libraries.ListLibraries(kind, names, true);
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
    return chosen >= firstCommand ? static_cast<int>(chosen - firstCommand) : -1;
}
