#pragma once
// What the key table needs of the window that shows the function-key guide
// (the status bar): one cell per row (0 none, 1 Shift, 2 Ctrl, 3 Ctrl+Shift)
// and function key.
#include <windows.h>

#include <string>

class IQxGuideHost {
public:
    virtual ~IQxGuideHost() = default;
    virtual void SetGuideCell(int row, int key, const std::wstring& label, UINT command, bool assigned) = 0;
    virtual UINT GetGuideCellCommand(int row, int key) const = 0;
    virtual void SetGuideCellGreyed(int row, int key, bool greyed) = 0;
    // keyCount 0 hides the guide.
    virtual void ShowGuide(int keyCount) = 0;
    virtual void RedrawGuide() = 0;
};
