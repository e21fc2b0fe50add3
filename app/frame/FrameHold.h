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
