#pragma once
// The notice that a phone number was brought up to date (2527): the old and
// the new number, and a box that keeps it from showing again in this run.
#include <windows.h>

#include <string>

class CCodeChangeNoticeDlg {
public:
    static constexpr UINT kTemplateId = 2527;
    static constexpr int kIcon = 10437, kNumbers = 10436, kDoNotShow = 10434;

    // The dialog's result; 0 without showing when old and new are the same
    // or the user asked not to see it again.
    static INT_PTR Show(HWND owner, const std::wstring& oldNumber, const std::wstring& newNumber);
    // The line of numbers: 「old」　→　「new」.
    static std::wstring NumbersLine(const std::wstring& oldNumber, const std::wstring& newNumber);
    // For tests: the run starts with the notice wanted.
    static void ResetForTests() { s_doNotShow = false; }

private:
    static bool s_doNotShow;
};
