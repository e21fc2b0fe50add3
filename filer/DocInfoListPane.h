#pragma once
// The file dialog's document-information list (view 3): label, ":" and the
// value of each property of the focused file.
#include <windows.h>

#include <string>

namespace filer {

class CDocInfoListPane {
public:
    // A hidden report list, child of parent with that id.
    bool Create(HWND parent, int id);
    HWND GetSafeHwnd() const { return m_hwnd; }
    // Fills the rows for path; the same path again changes nothing.
    void ShowFile(const std::wstring& path);
    void Clear();
    // The value of the row whose label is label (empty when none).
    std::wstring Value(const std::wstring& label) const;

private:
    std::wstring Cell(int row, int column) const;
    HWND m_hwnd = nullptr;
    std::wstring m_path;
};

}  // namespace filer
