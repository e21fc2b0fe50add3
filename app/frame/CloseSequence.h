#pragma once
// CCloseSequence: the fixed order in which the main frame closes. The steps
// are the frame's; keeping the order here lets it be checked on its own.
#include <cstdint>

enum class SaveQuestion : int { All = 0, AddressBook = 1, Cards = 2 };

class CCloseSteps {
public:
    virtual ~CCloseSteps() = default;
    virtual bool StartFinished() = 0;
    // False while the address book cannot be ended (a dialog still holds its
    // undo step open): the close is refused before anything is asked.
    virtual bool BookCanEnd() = 0;
    virtual void SaveState() = 0;
    // False when the user cancelled: nothing may be closed then.
    virtual bool AskSave(SaveQuestion question, std::intptr_t argument) = 0;
    virtual void ProcessPendingCommandLines() = 0;
    virtual void TakeInitLock() = 0;
    virtual void ReleaseInitLock() = 0;
    virtual void ReleaseSingleInstance() = 0;
    virtual void SaveProfileData() = 0;
    virtual void PlayEndSound() = 0;
    // True when it hid anything (more than one column was shown).
    virtual bool HideColumnPanes() = 0;
    // Shows the panes again after a refused close.
    virtual void RestoreColumnPanes() = 0;
    // 0 when the address-book engine ended.
    virtual int EndAddressBookEngine() = 0;
    // True when the window no longer exists afterwards; its destruction
    // also destroys both menus.
    virtual bool CloseWindow() = 0;
    virtual void ReleasePendingObjects() = 0;
};

class CCloseSequence {
public:
    // Runs the close of the given kind (0 all, 1 address book, 2 cards with
    // the argument); true when the frame closed.
    static bool Run(CCloseSteps& steps, int kind, std::intptr_t argument);
};
