/*
 * Adds each class reported by the registry walk to the first list box found on page 0 of the
 * owning dialog and attaches the class id to the new item. A class is dropped when it has no
 * ProgID, is excluded by its prefix, or finds no page window or list box to go into.
 */
#include "controls/dialog/ole/CdlgRegistry.h"

#include <cwchar>

#include "uilib/dialog/QxTabbedDialog.h"
#include "uilib/dialog/QxTabbedPage.h"
#include "uilib/text/WideString.h"

FW_IMPLEMENT_DYNCREATE(CCdlgRegistry, CQxOleRegistry)

namespace {

// Classes whose ProgID starts with this are kept off the list; empty keeps
// every class on it.
constexpr wchar_t kExcludedProgIdPrefix[] = L"";

// The length test is needed because comparing zero characters reports a match.
bool IsExcluded(const wchar_t* progId) {
    size_t length = std::wcslen(kExcludedProgIdPrefix);
    return length > 0 && std::wcsncmp(progId, kExcludedProgIdPrefix, length) == 0;
}

BOOL CALLBACK FindListBox(HWND window, LPARAM found) {
    char name[16] = {};
    ::GetClassNameA(window, name, sizeof name);
    if (::lstrcmpiA(name, "ListBox") != 0)
        return TRUE;
    *reinterpret_cast<HWND*>(found) = window;
    return FALSE;
}

}  // namespace

void CCdlgRegistry::OnInsertableClass(REFCLSID classId, const std::wstring& displayName) {
    if (!m_pOwner)
        return;
    LPOLESTR progId = nullptr;
    if (FAILED(::ProgIDFromCLSID(classId, &progId)) || !progId)
        return;
    bool excluded = IsExcluded(progId);
    ::CoTaskMemFree(progId);
    if (excluded || m_pOwner->GetPageCount() < 1)
        return;
    CQxTabbedPage* page = m_pOwner->GetPage(0);
    HWND list = nullptr;
    if (page->m_hWnd)
        ::EnumChildWindows(page->m_hWnd, &FindListBox, reinterpret_cast<LPARAM>(&list));
    if (!list)
        return;
    std::string name = WideToCp932(displayName.c_str());
    LRESULT index = ::SendMessageA(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(name.c_str()));
    // LB_ERR and LB_ERRSPACE are negative, so a failed insertion returns before the class id is
    // copied.
    if (index < 0)
        return;
    auto* copy = static_cast<CLSID*>(::CoTaskMemAlloc(sizeof(CLSID)));
    // If the allocation fails, the item stays in the list with null data.
    if (copy)
        *copy = classId;
    ::SendMessageA(list, LB_SETITEMDATA, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(copy));
}
