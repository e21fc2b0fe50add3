#pragma once
// CFrameHold: while one lives, the main frame's hold counter is raised and
// the automatic backup waits (message boxes and modal work hold it).
class CFrameHold {
public:
    CFrameHold();
    ~CFrameHold();
    CFrameHold(const CFrameHold&) = delete;
    CFrameHold& operator=(const CFrameHold&) = delete;
};

// The hold raised or lowered once, for holders that cannot keep a scope
// (the dialog registry around a modal dialog).
void RaiseFrameHold(bool raise);
