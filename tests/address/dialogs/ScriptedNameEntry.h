#pragma once
// A list editor whose name entry is answered as a user would answer it: the
// scripted text is typed into the entry's field (the company box set when
// asked), OK pressed; an entry that refuses stays open and counts as
// cancelled. An empty script cancels.
#include <windows.h>

#include <deque>
#include <string>

#include "WindowTestKit.h"
#include "address/dialogs/NameEntryDlg.h"

struct ScriptedName {
    std::wstring typed;
    int company = -1;  // -1 leaves the box as the dialog set it
};

template <class Editor>
class Scripted : public Editor {
public:
    using Editor::Editor;
    std::deque<ScriptedName> script;
    std::wstring lastCaption;  // of the last entry shown
    std::wstring lastShown;    // what its field showed before typing

protected:
    INT_PTR RunNameEntry(CNameEntryDlg& entry) override
    {
        if (script.empty() || !entry.Create(entry.m_lpszTemplateName, this))
            return IDCANCEL;
        const ScriptedName answer = script.front();
        script.pop_front();
        HWND field = ::GetDlgItem(entry.m_hWnd, 12062);
        if (!field)
            field = ::GetDlgItem(entry.m_hWnd, 12032);
        wchar_t text[128] = {};
        ::GetWindowTextW(entry.m_hWnd, text, 128);
        lastCaption = text;
        ::GetWindowTextW(field, text, 128);
        lastShown = text;
        ::SetWindowTextW(field, answer.typed.c_str());
        if (answer.company >= 0)
            ::CheckDlgButton(entry.m_hWnd, 12025, answer.company ? BST_CHECKED : BST_UNCHECKED);
        ::ShowWindow(entry.m_hWnd, SW_SHOWNA);
        ::SendMessageW(entry.m_hWnd, WM_COMMAND, IDOK, 0);
        pctest::PumpPending();
        // OK hides an entry that took the name.
        const bool accepted = !::IsWindowVisible(entry.m_hWnd);
        entry.DestroyWindow();
        return accepted ? IDOK : IDCANCEL;
    }
};
