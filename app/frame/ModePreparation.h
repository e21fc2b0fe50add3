#pragma once
// CModePreparation: what the first switch to each of the other modes would
// make while the user waits (the mode's command bar buttons, its screens)
// is made while the program is idle, one piece per idle turn, so that a
// key or click is never held up by more than one piece.
#include <set>
#include <vector>

class IModePreparationHost {
public:
    // kNotNow: not made, to be asked again at a later idle turn.
    enum class Outcome { kThere, kMade, kFailed, kNotNow };

    virtual ~IModePreparationHost() = default;
    // The mode shown now (0 front, 1 back, 2 address book); -1 before the
    // first mode stands or while the start screen is up.
    virtual int CurrentMode() const = 0;
    // Gives a mode's command bar its buttons, hidden, and then makes the
    // edit bar a card mode shows.
    virtual Outcome PrepareModeBar(int mode) = 0;
    // The panes the mode shows with the screens chosen now.
    virtual std::vector<int> ModePanes(int mode) const = 0;
    // Makes a pane, hidden; for a pane made already, the next piece its
    // first showing would make (kThere once nothing is left).
    virtual Outcome PreparePane(int id) = 0;
};

class CModePreparation {
public:
    // Makes the next piece not made yet; false once nothing is left for
    // now. The screens chosen are asked each time, so a later call may find
    // more (the user chose another screen). A piece that failed is not
    // tried again here: the switch itself tries it and reports the failure.
    bool RunNext(IModePreparationHost& host);

private:
    bool Take(IModePreparationHost::Outcome outcome, int key);

    std::set<int> m_failed;
};
