#pragma once
// What the address-book commands of the main frame need around the engine:
// questions and messages by code, the panes' refresh and change events, the
// list's pending edit and card-follow flag, the command status's flags. The
// main frame gives the real one; tests give a recording one.
#include <windows.h>

#include <cstdint>
#include <string>

class IBookCommandUi {
public:
    virtual ~IBookCommandUi() = default;
    // The answer of the message's buttons: 5 yes, 6 no, 4 cancel, -1 failed.
    virtual int Ask(DWORD code) = 0;
    virtual void ShowError(DWORD code) = 0;
    virtual void ShowInfo(DWORD code) = 0;
    // A plain message box with a fixed text.
    virtual void ShowText(const std::wstring& text) = 0;
    // Ends a cell edit in the list (what was typed is written first).
    virtual void FinishPendingEdits() = 0;
    // Stops the list from refreshing every pane when its record changes.
    virtual void ClearCardFollow() = 0;
    virtual void RefreshAllPanes(int reload, int redrawList) = 0;
    // Announces that an item of the current record changed.
    virtual void NotifyItemChanged(int item) = 0;
    // A change event to every open pane.
    virtual void NotifyAll(int event, std::intptr_t data = 0) = 0;
    virtual void PlaySoundEffect(int sound) = 0;
    // A state flag of the command status (set: the commands it guards are off).
    virtual bool IsConditionSet(std::uint32_t id) = 0;
    // Lets the pasting state of the address part follow the clipboard.
    virtual void SetCondition(std::uint32_t id, bool set) = 0;
    // 0 front design, 1 back design, 2 address book.
    virtual int Mode() = 0;
    // Opens the group filter window (2511), or brings the open one forward.
    virtual void ShowGroupFilter() = 0;
    // Opens the text search window (2505) or the replace window (2506), or
    // brings the open one forward.
    virtual void ShowTextSearch(bool replace) = 0;
};

// Shows the engine's last error.
void ShowEngineError(IBookCommandUi& ui);
