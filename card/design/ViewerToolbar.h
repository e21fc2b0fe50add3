#pragma once
// CViewerToolbar: the toolbar of the picture browser pages (control 504):
// list and details view, and a sort button whose picture and tip follow the
// order last chosen from its drop-down (menu 505). The page sends what the
// toolbar decides to its browser.
#include <windows.h>

#include <commctrl.h>

class CViewerToolbar {
public:
    enum : int {
        kId = 504,
        kList = 42000, kDetails = 42001, kSort = 42002,
        kByName = 42003, kByKind = 42004, kBySize = 42005, kByDate = 42006,
    };
    static constexpr UINT kSortMenu = 505;

    // A sort order: its command, the browser's sort code, the bitmap the
    // sort button then shows, and the page's own code (1 name, 2 kind,
    // 3 size, 4 date; the tip is string kSort + that code).
    struct SortOrder {
        int command;
        int viewerCode;
        int bitmap;
        int pageCode;
    };
    // The order of a sort command, or null.
    static const SortOrder* OrderOf(int command);

    CViewerToolbar() = default;
    ~CViewerToolbar();
    CViewerToolbar(const CViewerToolbar&) = delete;
    CViewerToolbar& operator=(const CViewerToolbar&) = delete;

    bool Create(HWND page);
    HWND Window() const { return toolbar_; }
    // Right-aligned `gap` to the left of the button and centred on it
    // vertically, as wide as its buttons and as high as one.
    void PlaceBeside(HWND button, int gap);
    // Presses list (mode 1) or details (any other mode).
    void PressMode(int mode);
    bool DetailsPressed() const;
    // The order shown now: name at the start.
    const SortOrder& CurrentOrder() const { return *current_; }
    // Makes the order current: the sort button takes its picture.
    void ShowOrder(const SortOrder& order);
    // The sort menu under the sort button; the command chosen, or 0.
    int DropSortMenu();
    // The tip of a button: the text before the line break of its string
    // (the sort button's names the current order); empty without one.
    std::wstring TipOf(int command) const;

private:
    HWND toolbar_ = nullptr;
    HIMAGELIST images_ = nullptr;
    int imageOf_[6] = {};  // image index by bitmap 589-594
    const SortOrder* current_ = nullptr;
};
