#pragma once
// The box of the folder to look in: an owner-drawn drop-down list of the
// dialog, subclassed. Closed, it holds the folder listed; opened, it offers
// the special folders, the drives and the chain down to the folder listed,
// indented by level. Choosing one lists it.
#include <windows.h>
#include <commctrl.h>

#include <memory>
#include <string>
#include <vector>

#include "filer/core/PlaceList.h"

namespace filer {

class CFilerEnumWnd;
class CFolderComboAccessible;
struct PaneSubclass;

// What one item of the combo draws; owned by the combo, freed with the item.
struct FilerComboEntry {
    int indent = 0;
    int image = -1;
    std::wstring name;
    std::wstring path;
};

class CFilerFolderCombo {
public:
    CFilerFolderCombo();
    ~CFilerFolderCombo();
    CFilerFolderCombo(const CFilerFolderCombo&) = delete;
    CFilerFolderCombo& operator=(const CFilerFolderCombo&) = delete;

    bool Attach(CFilerEnumWnd* listing, int controlId, HWND parent);
    void Detach();
    HWND GetSafeHwnd() const { return m_hwnd; }

    // The folder listed becomes the one entry of the closed box.
    void SetCurrent(const std::wstring& path);
    // On drop-down: every place, the folder listed selected.
    void FillPlaces();
    // On close-up: the place chosen is listed unless it is the current one.
    void ClosePlaces();
    int CurrentIndex() const { return m_currentIndex; }
    // CB_GETLBTEXTLEN / CB_GETLBTEXT: -1 for no entry, else the name's length.
    LRESULT GetEntryText(int index, wchar_t* buffer) const;
    // The name of the entry shown in the box; empty for none.
    std::wstring CurrentName() const;
    // The places the box offers at its top level: the special folders, then the drives.
    static std::vector<Place> TopPlaces();

private:
    static PaneSubclass Subclass();
    static LRESULT CALLBACK ComboProc(HWND, UINT, WPARAM, LPARAM, UINT_PTR, DWORD_PTR);
    static LRESULT CALLBACK ParentProc(HWND, UINT, WPARAM, LPARAM, UINT_PTR, DWORD_PTR);
    LRESULT OnComboMessage(UINT message, WPARAM wParam, LPARAM lParam, bool& handled);
    void AddEntry(const Place& place);
    const FilerComboEntry* Entry(int index) const;
    void DrawItem(const DRAWITEMSTRUCT& item) const;
    bool IsOpen() const;

    HWND m_hwnd = nullptr;
    HWND m_parent = nullptr;
    int m_controlId = 0;
    CFilerEnumWnd* m_listing = nullptr;
    HIMAGELIST m_images = nullptr;
    std::wstring m_current;
    int m_currentIndex = -1;
    bool m_placesShown = false;
    std::unique_ptr<CFolderComboAccessible> m_accessible;
};

}  // namespace filer
