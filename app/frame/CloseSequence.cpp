#include "app/frame/CloseSequence.h"

bool CCloseSequence::Run(CCloseSteps& steps, int kind, std::intptr_t argument) {
    // The engine would refuse to end further down, after the save question
    // had been answered: a question whose answer is then ignored.
    if (!steps.BookCanEnd())
        return false;
    if (steps.StartFinished()) {
        steps.SaveState();
        const SaveQuestion question = kind == 1   ? SaveQuestion::AddressBook
                                      : kind == 2 ? SaveQuestion::Cards
                                                  : SaveQuestion::All;
        if (!steps.AskSave(question, argument))
            return false;
    }
    steps.ProcessPendingCommandLines();
    steps.TakeInitLock();
    // The mutex has no owner: this does not end it, a new start still finds
    // it until the process closes its handle at exit.
    steps.ReleaseSingleInstance();
    steps.SaveProfileData();
    steps.PlayEndSound();
    const bool hidden = steps.HideColumnPanes();
    if (steps.EndAddressBookEngine() != 0) {
        // The frame stays: it must not stay with its panes gone.
        if (hidden)
            steps.RestoreColumnPanes();
        steps.ReleaseInitLock();
        return false;
    }
    if (!steps.CloseWindow()) {
        if (hidden)
            steps.RestoreColumnPanes();
        steps.ReleaseInitLock();
        return false;
    }
    steps.ReleasePendingObjects();
    steps.ReleaseInitLock();
    return true;
}
