#pragma once
// A file dialog run modeless inside a test: made, shown, pumped until its
// list shows what the test waits for; message boxes answered by a button
// the test picks, their first lines kept.
#include <windows.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "filer/QxFileBaseDialog.h"

namespace filertest {

// The message tables the dialogs' messages come from.
void LoadDialogMessages();

// A 10 x 14 card picture (PNG): a grey border and a red block near the top.
extern const std::vector<std::uint8_t> kRedBlockCardPicture;

// Once a visible dialog titled title shows (checked every 50 ms), hands it to
// drive; for modal dialogs whose call does not return until they close.
void DriveDialogWhenShown(const wchar_t* title, std::function<void(HWND)> drive);

// Answers every message box with button (1-based) and keeps what they said.
class MessageAnswers {
public:
    explicit MessageAnswers(int button);
    ~MessageAnswers();
    void Answer(int button);
    std::vector<std::string> asked;  // first lines, UTF-8
};

class DialogRun {
public:
    explicit DialogRun(std::unique_ptr<filer::CQxFileBaseDialog> dialog);
    ~DialogRun();
    filer::CQxFileBaseDialog& operator*() { return *m_dialog; }
    filer::CQxFileBaseDialog* operator->() { return m_dialog.get(); }
    HWND Hwnd() const { return m_hwnd; }
    HWND Item(int id) const { return GetDlgItem(m_hwnd, id); }

    // Pumps until the dialog lists folder with name among the list's texts (or
    // any items when name is empty).
    bool WaitListing(const std::wstring& folder, const std::wstring& name = {});
    std::vector<std::wstring> ListNames() const;
    int ListIndex(const std::wstring& name) const;
    // The list's focus and selection on the item named name (false: not listed).
    bool FocusItem(const std::wstring& name);
    void TypeName(const std::wstring& name);
    void PressOk();
    // A key as the dialog's own loop would see it; true when it ran a command.
    bool Key(HWND target, UINT key, bool ctrl = false);

private:
    std::unique_ptr<filer::CQxFileBaseDialog> m_dialog;
    HWND m_hwnd = nullptr;
};

}  // namespace filertest
