#pragma once
// CDialogRegistry: the program's open dialogs by the resource id they were
// run with, so that the exit can close what is still open and a mode switch
// can close particular ones. A dialog handed in runs modally; without one,
// the tool dialog of the id is made and shown modeless.
#include <windows.h>

#include <functional>
#include <memory>
#include <vector>

class CFwDialog;
class CQxDialog;

class CDialogRegistry {
public:
    // Makes the modeless tool dialog of an id; null when there is none.
    using ToolDialogFactory = std::unique_ptr<CFwDialog> (*)(UINT id);

    // Raised (true) before a modal dialog runs and lowered (false) after it:
    // the main frame's hold, so that the automatic backup waits.
    using ModalHold = void (*)(bool raise);

    static CDialogRegistry& Instance();
    void SetToolDialogFactory(ToolDialogFactory factory) { m_factory = factory; }
    void SetModalHold(ModalHold hold) { m_hold = hold; }

    // The modal result of a given dialog, or the creation result of the
    // modeless one (FALSE when none could be made).
    INT_PTR Run(UINT id, CFwDialog* dialog, HWND parent);
    void Add(UINT id, CFwDialog* dialog, bool modal, std::unique_ptr<CFwDialog> owned = nullptr);
    // Closes the first record of the id (a modeless window is destroyed);
    // always 1, also when there is none or it is closing already.
    int Close(UINT id);
    // The records of a dialog whose window went by another way (its own
    // close button, its owner's end): removed, the window left alone.
    void Forget(const CFwDialog* dialog);
    // The window of the first open record of the id, or null.
    HWND Find(UINT id) const;
    // Every modeless dialog still open, at exit.
    void DestroyAll();
    int Count() const { return static_cast<int>(m_records.size()); }

private:
    struct Record {
        UINT id = 0;
        bool modal = true;
        CFwDialog* dialog = nullptr;
        std::unique_ptr<CFwDialog> owned;
        bool closing = false;
    };
    void CloseRecord(Record* record);

    std::vector<std::unique_ptr<Record>> m_records;
    // Modeless dialogs closed from their own handlers live on until the next
    // dialog is added: deleting one under its own message would pull the
    // object from under the code still running on it.
    std::vector<std::unique_ptr<CFwDialog>> m_retired;
    ToolDialogFactory m_factory = nullptr;
    ModalHold m_hold = nullptr;
};

// Closes the address list's modeless dialogs that are open (the card popup
// 1040, 2505, 2506 and the group filter 2511): they act on the list, which
// the card modes do not show. True when none is left open.
bool CloseListDialogs();

// Opens the one modeless window of an id, made by make and kept by the
// registry, or brings the open one to the front (false then, and when it
// could not be made).
bool ShowToolWindow(UINT id, HWND frame, const std::function<std::unique_ptr<CQxDialog>()>& make);
