#pragma once
// CMailSoftChoiceDialog (3061 "メールソフトの選択"): which of the two
// installed mail programs sends, asked the first time a message goes out.
#include <windows.h>

class CMailSoftChoiceDialog {
public:
    static constexpr UINT kTemplateId = 3061;
    static constexpr int kFirst = 11172, kSecond = 11174;

    // Runs modally; afterwards GetChoice tells the choice, however the dialog was closed.
    INT_PTR DoModal(HWND owner);
    // 1 the first program (the start), 2 the second.
    int GetChoice() const { return m_choice; }

private:
    static INT_PTR CALLBACK DialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
    int m_choice = 1;
};

// Asks with the dialog over the window; the choice (1 or 2).
int AskMailSoftChoice(HWND owner);
