#pragma once
// What the print loop shows while it runs: the progress window with its
// 中止 button and the question before each card. The program's windows
// stand behind this; tests answer through a stand-in.
#include <string>

class CPrintProgress {
public:
    // The progress window's state and the answers to the question.
    enum : int { kRunning = 1, kPrintAll = 1, kPrintThis = 2, kSkip = 3, kStop = 4 };

    virtual ~CPrintProgress() = default;
    // Shows (or moves back on screen) the progress window with the text.
    virtual void Show(const std::wstring& text) = 0;
    // Lets the window's messages through; false when the program is quitting.
    virtual bool Pump() = 0;
    // kRunning, or kStop after the user pressed 中止.
    virtual int State() = 0;
    // Asks about the card for name; one of the answers.
    virtual int Confirm(const std::wstring& progressText, const std::wstring& name) = 0;
    virtual void Close() = 0;
};
