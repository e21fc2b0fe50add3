#pragma once
// IFrameServices: what the main frame asks of the application that made it.
// The application hands it (and the user settings) to the frame at creation,
// so that the frame never reaches up into the start-up.

class IFrameServices {
public:
    virtual ~IFrameServices() = default;
    // The start has finished: only then is the window state stored and are
    // the close's questions asked.
    virtual bool StartFinished() const = 0;
    // The mode the start asked for (3: none), handed over once.
    virtual int TakeRequestedStartMode() = 0;
    // Runs the command lines that later starts handed over meanwhile.
    virtual void ProcessPendingCommandLines() = 0;
    // The start-up lock, held while the frame closes so that a new start
    // waits for the close.
    virtual void TakeInitLock() = 0;
    virtual void ReleaseInitLock() = 0;
    // Lets a new start run as the single instance while this one closes.
    virtual void ReleaseSingleInstance() = 0;
    // The unsaved states the caption shows now, for the idle refresh.
    virtual void UpdateModifiedFlags(bool cardEdited, bool bookChanged) = 0;
};
