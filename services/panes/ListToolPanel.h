#pragma once
// The tool panel at the top of the list window while the side's setting
// screen is the print screen (the print panel). Its library lies above this
// one, so the program installs the maker at start-up; without one the list
// window shows no panel.
#include <windows.h>

#include <functional>
#include <memory>

class IListToolPanel {
public:
    virtual ~IListToolPanel() = default;
    virtual HWND Window() const = 0;
    // Brings its texts and lists up to date before it is shown again.
    virtual void Refresh() = 0;
    // Whether what the panel would print holds address data, so that walking
    // through the records (the check bar under the list) changes the card.
    virtual bool PrintsAddressData() const { return true; }
    // Each addressee is printed with the document their record names.
    virtual bool PerRecordMode() const { return false; }
    // Called when the panel's height changed, so the window lays it out.
    virtual void SetRelayout(std::function<void()>) {}
};

// The list window that holds the panel: the print screen's command asks it to
// make or close the panel after it changed the setting screen.
class IListToolPanelHolder {
public:
    virtual void UpdateToolPanel() = 0;

protected:
    ~IListToolPanelHolder() = default;
};

using ListToolPanelMaker = std::unique_ptr<IListToolPanel> (*)(HWND parent);

void SetListToolPanelMaker(ListToolPanelMaker maker);
// A new panel, child of parent; null without a maker or when it fails.
std::unique_ptr<IListToolPanel> MakeListToolPanel(HWND parent);
